/*
 * Structural commands of the project tree, working on the nodes in a TabellaNodi. Siblings are
 * ordered by name ignoring case, then by key, and the move buttons find a node's neighbours in
 * that same order. Each command first reads its nodes through Leggi, which throws ErroreTabella
 * for a missing key, so nothing is written for an unknown node. Writes go through Inserisci,
 * Aggiorna and EliminaRamo. Duplicating, copying and swapping open a transaction and commit it
 * only after their last write.
 */
#include "shell/Navigatore.h"

#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>
#include <string_view>

namespace custos {

namespace {

// Names that NodoSpostabile refuses even in group 3. They are compared exactly, so a renamed or
// differently cased node no longer counts as fixed.
constexpr std::array<std::string_view, 10> kNodiFissi = {
    "Dati progetto", "Dati generali",  "Anagrafica",     "Software",       "Hardware",
    "Incarichi",     "Valutazione del rischio", "Conclusioni", "Gruppo privacy", "Banche dati personali trattate"};

// Turns a missing node into an exception, so each command that starts here stops before it opens a
// transaction or writes anything.
TNodo Leggi(TabellaNodi& t, int32_t codice) {
    auto n = t.Nodo(codice);
    if (!n) {
        throw ErroreTabella("Nodo " + std::to_string(codice) + " non trovato");
    }
    return *n;
}

// Finds the node among its parent's sorted children and steps `passo` places. For siblings A, B, C
// and node B, a step of -1 gives A. For node A, a step of -1 gives position -1 and so nothing. A
// node absent from its parent's children also gives nothing.
std::optional<int32_t> Vicino(TabellaNodi& t, const TNodo& nodo, int passo) {
    const auto fratelli = FigliOrdinati(t, nodo.parent);
    const auto it = std::find_if(fratelli.begin(), fratelli.end(), [&](const TNodo& n) { return n.codice == nodo.codice; });
    if (it == fratelli.end()) {
        return std::nullopt;
    }
    const auto pos = (it - fratelli.begin()) + passo;
    if (pos < 0 || pos >= static_cast<std::ptrdiff_t>(fratelli.size())) {
        return std::nullopt;
    }
    return fratelli[static_cast<std::size_t>(pos)].codice;
}

// The branch is read whole before the first insertion, so a copy placed inside it is never copied again.
int32_t CopiaRamo(TabellaNodi& t, const TNodo& nodo, std::optional<int32_t> parent, int livelli) {
    // A breadth-first walk with `livello` parallel to `ramo`. Children are read only below
    // `livelli`, so 1 takes the node and its children, and a very large value takes the whole
    // branch.
    std::vector<TNodo> ramo{nodo};
    std::vector<int> livello{0};
    std::set<int32_t> visti{nodo.codice};
    for (std::size_t i = 0; i < ramo.size(); ++i) {
        if (livello[i] < livelli) {
            for (auto& f : t.Figli(ramo[i].codice)) {
                // A node met again is a loop in the parent links: it is copied once.
                if (visti.insert(f.codice).second) {
                    ramo.push_back(std::move(f));
                    livello.push_back(livello[i] + 1);
                }
            }
        }
    }
    // Maps old keys to new ones. Because the walk is breadth-first, a node's parent comes before
    // it in `ramo` and already has its new key when the node is inserted.
    std::map<int32_t, int32_t> nuovi;
    for (auto n : ramo) {
        const int32_t vecchio = n.codice;
        n.codice = t.ProssimoCodiceNodo();
        // The branch's root goes under the given parent. Every other node goes under the copy of
        // the node it was read from.
        n.parent = vecchio == nodo.codice ? parent : std::optional<int32_t>(nuovi.at(*n.parent));
        nuovi[vecchio] = n.codice;
        t.Inserisci(n);
    }
    // The key the root's copy received.
    return nuovi.at(nodo.codice);
}

} // namespace

// Equal names fall back to the key, so the order is total and two sorts of the same siblings
// agree.
bool OrdineAlbero(const TNodo& a, const TNodo& b) {
    // Sorting a large tree compared names thousands of times: no upper-cased copies are made.
    const int c = ConfrontaSenzaMaiuscole(a.nome, b.nome);
    return c != 0 ? c < 0 : a.codice < b.codice;
}

std::vector<TNodo> FigliOrdinati(TabellaNodi& tabella, std::optional<int32_t> parent) {
    auto figli = tabella.Figli(parent);
    std::sort(figli.begin(), figli.end(), OrdineAlbero);
    return figli;
}

// Only group 3 may move, and not the fixed names.
bool NodoSpostabile(const TNodo& nodo) {
    return nodo.tipogbl == 3 && std::find(kNodiFissi.begin(), kNodiFissi.end(), nodo.nome) == kNodiFissi.end();
}

std::optional<int32_t> FratelloSuccessivo(TabellaNodi& tabella, const TNodo& nodo) { return Vicino(tabella, nodo, 1); }
std::optional<int32_t> FratelloPrecedente(TabellaNodi& tabella, const TNodo& nodo) { return Vicino(tabella, nodo, -1); }

int32_t InserisciNodo(TabellaNodi& tabella, int32_t parent, int32_t icona, int32_t tipo, int32_t gruppo) {
    TNodo n;
    n.codice = tabella.ProssimoCodiceNodo();
    n.parent = parent;
    // Type 9 gets a starting name; every other type starts unnamed.
    n.nome = tipo == 9 ? "nuova Banca Dati" : "";
    n.imgindex = icona;
    n.tiposin = tipo;
    n.tipogbl = gruppo;
    tabella.Inserisci(n);
    return n.codice;
}

std::optional<int32_t> EliminaNodo(TabellaNodi& tabella, int32_t codice, Interazione& interazione) {
    const TNodo n = Leggi(tabella, codice);
    // A node without a parent is the root and is never deleted; the user is told and nothing
    // changes.
    if (!n.parent) {
        interazione.Informazione("Eliminazione non permessa");
        return std::nullopt;
    }
    if (!interazione.DomandaSiNo("Confermi l'eliminazione?")) {
        return std::nullopt;
    }
    // The parent is returned so the caller can make it current once the branch is gone.
    tabella.EliminaRamo(codice);
    return n.parent;
}

int32_t DuplicaNodo(TabellaNodi& tabella, int32_t codice) {
    const TNodo n = Leggi(tabella, codice);
    auto tr = tabella.Transazione();
    // Depth 1 and the same parent: the node and its children are copied beside it, and
    // grandchildren are not.
    const int32_t copia = CopiaRamo(tabella, n, n.parent, 1);
    tr->Commit();
    return copia;
}

int32_t SpostaNodo(TabellaNodi& tabella, int32_t codice, int32_t vicino) {
    TNodo a = Leggi(tabella, codice);
    TNodo b = Leggi(tabella, vicino);
    // Both child lists are read before any write. After the first loop, Figli(vicino) would also
    // return A's children, which would then be moved back.
    const auto figliA = tabella.Figli(codice);
    const auto figliB = tabella.Figli(vicino);
    // One commit: a failure half-way must not leave two nodes with mixed-up children.
    auto tr = tabella.Transazione();
    // Example: node 10 with child 11, and neighbour 12 with child 13. Afterwards 10's data is
    // stored under 12 with child 11, and 12's data under 10 with child 13.
    std::swap(a.codice, b.codice);
    tabella.Aggiorna(a);
    tabella.Aggiorna(b);
    for (auto f : figliA) {
        f.parent = vicino;
        tabella.Aggiorna(f);
    }
    for (auto f : figliB) {
        f.parent = codice;
        tabella.Aggiorna(f);
    }
    tr->Commit();
    // The moved node's data now lives under its neighbour's key.
    return vicino;
}

// Walks up from the destination through parent links. It refuses when it meets `codice` itself (a
// drop onto itself or into its own branch), a key seen before (a loop) or a missing node.
// Otherwise the answer is whether `codice` exists.
bool TrascinamentoAmmesso(TabellaNodi& tabella, int32_t codice, int32_t destinazione) {
    std::optional<int32_t> c = destinazione;
    std::set<int32_t> visti;
    while (c) {
        // A branch above the destination that loops on itself is no place to drop anything.
        if (*c == codice || !visti.insert(*c).second) {
            return false;
        }
        const auto n = tabella.Nodo(*c);
        if (!n) {
            return false;
        }
        c = n->parent;
    }
    return tabella.Nodo(codice).has_value();
}

void SpostaSotto(TabellaNodi& tabella, int32_t codice, int32_t destinazione) {
    if (!TrascinamentoAmmesso(tabella, codice, destinazione)) {
        return;
    }
    // A single update, so no transaction is needed.
    TNodo n = Leggi(tabella, codice);
    n.parent = destinazione;
    tabella.Aggiorna(n);
}

int32_t CopiaSotto(TabellaNodi& tabella, int32_t codice, int32_t destinazione) {
    const TNodo n = Leggi(tabella, codice);
    auto tr = tabella.Transazione();
    // Unlimited depth copies the whole branch with new keys under the destination.
    const int32_t copia = CopiaRamo(tabella, n, destinazione, std::numeric_limits<int>::max());
    tr->Commit();
    return copia;
}

void RinominaNodo(TabellaNodi& tabella, int32_t codice, const std::string& nome) {
    TNodo n = Leggi(tabella, codice);
    // Cuts to kLunghezzaNome bytes; a shorter name is stored as it is.
    n.nome = nome.substr(0, kLunghezzaNome);
    tabella.Aggiorna(n);
}

} // namespace custos
