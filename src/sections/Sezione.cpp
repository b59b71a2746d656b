/*
 * Binds section models to the node store and reads and writes the two stored row layouts, key
 * families and positional blocks. CollegaNodo loads a node's data into the model and only then
 * points its save target at that node. The family helpers go through a count key and one indexed
 * value per key. The block helpers take the lines that follow a count name, `larghezza` at a time.
 */
#include "sections/Sezione.h"

#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <charconv>

namespace custos {

void CollegaNodo(ModelloSezione& modello, TabellaNodi& tabella, int32_t codice) {
    const auto nodo = tabella.Nodo(codice);
    // Cleared before loading, so a Salva triggered during CaricaSezione finds no target and writes
    // nothing, not even into the node shown before.
    modello.destinazione = nullptr;
    modello.CaricaSezione(nodo ? TDatiNodo::DaTesto(nodo->dati) : TDatiNodo());
    // The lambda holds tabella by reference, so the table must outlive this binding or the model
    // must be rebound first.
    modello.destinazione = [&tabella, codice](const TDatiNodo& lista) { tabella.ScriviLista(codice, lista); };
}

namespace stored {

int Conteggio(const TDatiNodo& lista, std::string_view chiave, Interazione& interazione) {
    const int n = ConteggioLista(lista, chiave, interazione);
    // Any negative result becomes 0, so callers' loops simply run no rows.
    return n < 0 ? 0 : n;
}

void LeggiFamiglia(const TDatiNodo& lista, std::string_view chiaveConteggio, const std::vector<std::string_view>& chiavi,
                   bool posizione, Elenco& elenco, Interazione& interazione) {
    const int n = Conteggio(lista, chiaveConteggio, interazione);
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> riga;
        // The first cell is the 1-based position, so the third row (i = 2) starts with "3"; the
        // stored values follow it.
        if (posizione) {
            riga.push_back(std::to_string(i + 1));
        }
        for (const auto chiave : chiavi) {
            riga.push_back(LeggiValoreN(lista, chiave, i));
        }
        elenco.Aggiungi(std::move(riga));
    }
}

void ScriviFamiglia(TDatiNodo& lista, std::string_view chiaveConteggio, const std::vector<std::string_view>& chiavi,
                    bool posizione, const Elenco& elenco) {
    ScriviValore(lista, chiaveConteggio, std::to_string(elenco.Conta()));
    // Passes 1 with posizione, matching the extra leading cell that LeggiFamiglia puts in each
    // row.
    lista.AccodaValoriN(chiavi, elenco.Righe(), posizione ? 1 : 0);
}

void LeggiBlocco(const TDatiNodo& lista, std::string_view chiaveConteggio, std::size_t larghezza, Elenco& elenco,
                 Interazione& interazione, std::string_view fine) {
    // The block begins at the line "#" plus the count name, and the next line holds the count.
    const int nome = lista.Cerca("#" + std::string(chiaveConteggio));
    if (nome < 0) {
        return;
    }
    const auto& righe = lista.Righe();
    std::size_t limite = righe.size();
    // The end marker limits the block only when it is found after the count name; otherwise the
    // list's end is the limit.
    if (!fine.empty()) {
        const int f = lista.Cerca(fine);
        if (f > nome) {
            limite = static_cast<std::size_t>(f);
        }
    }
    const std::size_t valore = static_cast<std::size_t>(nome) + 1;
    if (valore >= righe.size()) {
        return;
    }
    const int n = InteroDaTesto(righe[valore], interazione);
    std::size_t p = valore + 1;
    for (int i = 0; i < n && p + larghezza <= limite; ++i, p += larghezza) {
        elenco.Aggiungi(std::vector<std::string>(righe.begin() + static_cast<std::ptrdiff_t>(p),
                                                 righe.begin() + static_cast<std::ptrdiff_t>(p + larghezza)));
    }
}

void ScriviBlocco(TDatiNodo& lista, std::string_view chiaveConteggio, const Elenco& elenco) {
    // Rows are appended with no width check, and the reader takes larghezza lines per row, so a
    // row of another length would shift every row read after it.
    ScriviValore(lista, chiaveConteggio, std::to_string(elenco.Conta()));
    for (const auto& riga : elenco.Righe()) {
        lista.AccodaRighe(riga);
    }
}

} // namespace stored

} // namespace custos
