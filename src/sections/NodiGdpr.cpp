/*
 * Creates the data-protection branch and its seven fixed child nodes in a project that lacks them,
 * and lists the project's data-bank nodes with their parsed data. Nodes are found by name alone,
 * so a node whose name differs is added anew.
 */
#include "sections/NodiGdpr.h"

#include "sections/Catalogo.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

namespace custos {

namespace {

struct NodoGdpr {
    std::string_view nome;
    int32_t tiposin;
    int32_t imgindex;
};

// The icons follow the branch's own range after the older kinds'.
constexpr NodoGdpr kFigli[] = {
    {kNodoTitolareRpd, kTipoTitolareRpd, 22},
    {kNodoRegistroTrattamenti, kTipoRegistroTrattamenti, 23},
    {kNodoResponsabiliEsterni, kTipoResponsabiliEsterni, 24},
    {kNodoAutorizzazioni, kTipoAutorizzazioni, 25},
    {kNodoViolazioni, kTipoViolazioni, 26},
    {kNodoValutazioniImpatto, kTipoValutazioniImpatto, 27},
    {kNodoMisureAgID, kTipoMisureAgID, 28},
};

// Takes the next free code from the table before inserting and returns it, so that the children
// can point at a branch created just now.
int32_t Inserisci(TabellaNodi& tabella, std::optional<int32_t> parent, std::string_view nome, int32_t tiposin,
                  int32_t imgindex) {
    TNodo n;
    n.codice = tabella.ProssimoCodiceNodo();
    n.parent = parent;
    n.nome = std::string(nome);
    n.imgindex = imgindex;
    n.tiposin = tiposin;
    tabella.Inserisci(n);
    return n.codice;
}

} // namespace

bool AggiungiNodiGdpr(TabellaNodi& tabella) {
    bool aggiunto = false;
    int32_t ramo = 0;
    // An existing branch is reused; the children are looked up by name anywhere in the tree, so a
    // child found elsewhere stays where it is.
    if (const auto n = tabella.NodoPerNome(kNodoGdpr)) {
        ramo = n->codice;
    } else {
        ramo = Inserisci(tabella, std::nullopt, kNodoGdpr, kTipoGdpr, 21);
        aggiunto = true;
    }
    for (const auto& f : kFigli) {
        if (!tabella.NodoPerNome(f.nome)) {
            Inserisci(tabella, ramo, f.nome, f.tiposin, f.imgindex);
            aggiunto = true;
        }
    }
    return aggiunto;
}

std::vector<BancaDatiProgetto> BancheDatiProgetto(TabellaNodi& tabella) {
    std::vector<BancaDatiProgetto> out;
    const auto radice = tabella.NodoPerNome(kNodoBancheDati);
    if (!radice) {
        return out;
    }
    for (const auto& n : tabella.Figli(radice->codice)) {
        // Only kinds 5 to 9 are data banks; other children of the root are skipped.
        if (n.tiposin < 5 || n.tiposin > 9) {
            continue;
        }
        out.push_back({n.codice, n.nome, n.tiposin, TDatiNodo::DaTesto(n.dati)});
    }
    return out;
}

} // namespace custos
