/*
 * Brings an older project's node data up to kVersioneFormato. Each step finds a node by name,
 * parses its text into lines with TDatiNodo, where a "#Name" line is followed by its value, edits
 * the lines by position and stores the text back with Aggiorna. MigraFormato stamps the new
 * version on the root before running the steps, and an Errore ends the remaining steps without
 * undoing what was stored.
 */
#include "store/Migrazione.h"

#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <iterator>

namespace custos {
namespace {

using Righe = std::vector<std::string>;

void Inserisci(Righe& r, std::size_t pos, std::initializer_list<std::string> nuove) {
    // A position past the end appends the lines.
    r.insert(r.begin() + static_cast<std::ptrdiff_t>(std::min(pos, r.size())), nuove);
}

void Imposta(Righe& r, std::size_t pos, std::string valore) {
    if (pos < r.size()) {
        r[pos] = std::move(valore);
    }
}

void MigraInstallatori(TabellaNodi& t) {
    auto nodo = t.NodoPerNome("Anagrafica");
    if (!nodo) {
        return;
    }
    TDatiNodo d = TDatiNodo::DaTesto(nodo->dati);
    const int a = d.Cerca("#InstallatoreNome");
    auto& r = d.Righe();
    // Nothing is migrated when there is no installer name key, no value line after it, or the
    // value is blank.
    if (d.Vuota() || a < 0 || static_cast<std::size_t>(a) + 1 >= r.size() || Trim(r[static_cast<std::size_t>(a) + 1]).empty()) {
        return;
    }
    const auto p = static_cast<std::size_t>(a);
    const std::string v = r[p + 1];
    r[p] = "#NumInstEsterni";
    r[p + 1] = "1";
    // The eight keys are renamed by position, every second line after the name pair. This assumes
    // the following pairs come in this order, and a line that does not exist is skipped.
    const char* nuovi[] = {"#InstallatoreProTempore0", "#InstallatoreIndirizzo0", "#InstallatoreComune0",
                           "#InstallatoreCap0",        "#InstallatoreProvincia0", "#InstallatoreDispNome0",
                           "#InstallatoreDispMat0",    "#InstallatoreDispDes0"};
    for (std::size_t k = 0; k < std::size(nuovi); ++k) {
        Imposta(r, p + 2 + 2 * k, nuovi[k]);
    }
    // Inserted after the renaming, so the renaming used the old positions. The result is
    // "#NumInstEsterni","1","#InstallatoreNome0",name, followed by the renamed pairs.
    Inserisci(r, p + 2, {"#InstallatoreNome0", v});
    nodo->dati = d.Testo();
    t.Aggiorna(*nodo);
}

void MigraBancheDati(TabellaNodi& t) {
    const auto gruppo = t.NodoPerNome("Banche dati personali trattate");
    if (!gruppo) {
        return;
    }
    for (auto nodo : t.Figli(gruppo->codice)) {
        TDatiNodo d = TDatiNodo::DaTesto(nodo.dati);
        if (d.Vuota()) {
            continue;
        }
        auto& r = d.Righe();
        const int a = d.Cerca("#Luogo");
        // An existing "#NumLuoghi" marks data already migrated. If "#Luogo" is the last line, the
        // place name is empty and "1" is appended.
        if (a >= 0 && d.Cerca("#NumLuoghi") < 0) {
            const auto p = static_cast<std::size_t>(a);
            const std::string v = p + 1 < r.size() ? r[p + 1] : std::string();
            r[p] = "#NumLuoghi";
            if (p + 1 < r.size()) {
                r[p + 1] = "1";
            } else {
                r.emplace_back("1");
            }
            Inserisci(r, p + 2, {"#LuoghiNome0", v});
        }
        // Searched after the first edit, so the index already counts the inserted pair. The new
        // pair goes just before it with the opposite value: "TRUE" gives "FALSE", and anything
        // else gives "TRUE".
        const int m = d.Cerca("#ModalitaNonInformatizzata");
        if (m >= 0) {
            const auto p = static_cast<std::size_t>(m);
            const bool nonInfo = p + 1 < r.size() && r[p + 1] == "TRUE";
            Inserisci(r, p, {"#ModalitaInformatizzata", nonInfo ? "FALSE" : "TRUE"});
        }
        nodo.dati = d.Testo();
        t.Aggiorna(nodo);
    }
}

// Gives every row of a list a link code equal to its index, right after the anchor's pair.
void MigraCollegamenti(TabellaNodi& t, const char* nomeNodo, const char* conteggio, const char* chiave,
                       const char* ancora, Interazione& interazione) {
    auto nodo = t.NodoPerNome(nomeNodo);
    if (!nodo) {
        return;
    }
    TDatiNodo d = TDatiNodo::DaTesto(nodo->dati);
    if (d.Vuota() || d.Cerca(std::string("#") + conteggio) < 0) {
        return;
    }
    const int n = ConteggioLista(d, conteggio, interazione);
    // Rows that already have their code, or lack their anchor, are left alone, so running this
    // again adds nothing. Example: "#HardwareSede2" and its value are followed by
    // "#HardwareCodCol2","2".
    for (int q = 0; q < n; ++q) {
        const std::string k = std::string("#") + chiave + std::to_string(q);
        const int f = d.Cerca(std::string("#") + ancora + std::to_string(q));
        if (d.Cerca(k) < 0 && f >= 0) {
            Inserisci(d.Righe(), static_cast<std::size_t>(f) + 2, {k, std::to_string(q)});
        }
    }
    nodo->dati = d.Testo();
    t.Aggiorna(*nodo);
}

} // namespace

void MigraFormato(TabellaNodi& t, Interazione& interazione) {
    try {
        auto radice = t.NodoPerNome("Dati progetto");
        // The version is stored first, so a run stopped by an error is not tried again on the next
        // open.
        if (!radice || radice->tipogbl >= kVersioneFormato) {
            return;
        }
        radice->tipogbl = kVersioneFormato;
        t.Aggiorna(*radice);
        MigraInstallatori(t);
        MigraBancheDati(t);
        MigraCollegamenti(t, "Hardware", "NumHardware", "HardwareCodCol", "HardwareSede", interazione);
        MigraCollegamenti(t, "Incarichi", "NumIncarichi", "IncarichiCodCol", "IncarichiResponsabile", interazione);
    } catch (const Errore&) {
        // The migration is best effort by design: what was written stays, the project still opens.
    }
}

} // namespace custos
