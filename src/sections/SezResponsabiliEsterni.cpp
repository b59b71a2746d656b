/*
 * Keeps the list of external processors and turns it to and from the stored node, one indexed row
 * per processor. Load and save walk the same table of text fields, so both use the same keys in
 * the same order. Bank names are held as a vector and stored as one "; "-joined line. Helpers
 * split and join those names and build the ticked bank list for a row. Proposte collects candidate
 * names from other nodes, and each user change saves the section at once.
 */
#include "sections/SezResponsabiliEsterni.h"

#include "sections/Catalogo.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>

namespace custos {

namespace {

// A field's storage key paired with a pointer to the member that holds it, so one loop can read or
// write every text field.
struct Campo {
    std::string_view chiave;
    std::string ResponsabileEsterno::*valore;
};

constexpr Campo kTesti[] = {
    {"ResponsabileNome", &ResponsabileEsterno::nome},
    {"ResponsabilePartitaIva", &ResponsabileEsterno::partitaIva},
    {"ResponsabileIndirizzo", &ResponsabileEsterno::indirizzo},
    {"ResponsabilePec", &ResponsabileEsterno::pec},
    {"ResponsabileEmail", &ResponsabileEsterno::email},
    {"ResponsabileReferente", &ResponsabileEsterno::referente},
    {"ResponsabileServizio", &ResponsabileEsterno::servizio},
    {"ResponsabileDataContratto", &ResponsabileEsterno::dataContratto},
    {"ResponsabileDurata", &ResponsabileEsterno::durata},
};

bool Presente(const std::vector<ResponsabileEsterno>& voci, std::string_view nome) {
    // Both sides are trimmed and compared ignoring case, so " ACME " counts as present when "acme"
    // is listed.
    return std::any_of(voci.begin(), voci.end(),
                       [&](const ResponsabileEsterno& r) { return UgualiSenzaMaiuscole(Trim(r.nome), Trim(nome)); });
}

} // namespace

// For example, {" A ", "", "B"} gives "A; B": blanks are trimmed and empty names add no separator.
std::string UnisciNomi(const std::vector<std::string>& nomi) {
    std::string out;
    for (const auto& n : nomi) {
        const std::string t = Trim(n);
        if (t.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += "; ";
        }
        out += t;
    }
    return out;
}

std::vector<std::string> DividiNomi(std::string_view testo) {
    std::vector<std::string> out;
    std::size_t inizio = 0;
    // The test uses `<=` so the text after the last ';' is still read. When no ';' is left, find
    // returns npos, min clamps it to the size, and inizio then passes the end. "A;;B " gives {"A",
    // "B"}, and empty text gives nothing.
    while (inizio <= testo.size()) {
        const std::size_t fine = std::min(testo.find(';', inizio), testo.size());
        std::string nome = Trim(testo.substr(inizio, fine - inizio));
        if (!nome.empty()) {
            out.push_back(std::move(nome));
        }
        inizio = fine + 1;
    }
    return out;
}

ElencoSpuntato BancheDaScegliere(const std::vector<std::string>& progetto, const std::vector<std::string>& scelte) {
    auto contiene = [](const std::vector<std::string>& nomi, std::string_view nome) {
        return std::any_of(nomi.begin(), nomi.end(), [&](const std::string& n) { return UgualiSenzaMaiuscole(n, nome); });
    };
    // Project banks keep their order. A chosen name is appended only if no entry matches it
    // ignoring case, so each name appears once.
    std::vector<std::string> voci = progetto;
    for (const auto& b : scelte) {
        if (!contiene(voci, b)) {
            voci.push_back(b);
        }
    }
    ElencoSpuntato e;
    e.Imposta(voci);
    for (std::size_t i = 0; i < e.voci.size(); ++i) {
        // spunte is indexed by position in voci, so this relies on Imposta giving one tick per
        // entry.
        e.spunte[i] = contiene(scelte, e.voci[i]);
    }
    return e;
}

std::vector<std::string> VociSpuntate(const ElencoSpuntato& elenco) {
    std::vector<std::string> out;
    for (std::size_t i : elenco.Spuntate()) {
        out.push_back(elenco.voci[i]);
    }
    return out;
}

void SezResponsabiliEsterni::CaricaSezione(const TDatiNodo& lista) {
    voci.clear();
    // The old selection is cleared because it indexed the previous list.
    selezionata.reset();
    const int32_t n = ConteggioLista(lista, "NumResponsabili", interazione());
    for (int32_t i = 0; i < n; ++i) {
        ResponsabileEsterno r;
        for (const auto& c : kTesti) {
            r.*c.valore = LeggiValoreN(lista, c.chiave, i);
        }
        r.banche = DividiNomi(LeggiValoreN(lista, "ResponsabileBanche", i));
        r.subResponsabili = BoolDaTesto(LeggiValoreN(lista, "ResponsabileSubResponsabili", i));
        voci.push_back(std::move(r));
    }
}

TDatiNodo SezResponsabiliEsterni::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "NumResponsabili", std::to_string(voci.size()));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const int n = static_cast<int>(i);
        for (const auto& c : kTesti) {
            ScriviValoreN(d, c.chiave, n, UnaRiga(voci[i].*c.valore));
        }
        ScriviValoreN(d, "ResponsabileBanche", n, UnaRiga(UnisciNomi(voci[i].banche)));
        ScriviValoreN(d, "ResponsabileSubResponsabili", n, ValoreBool(voci[i].subResponsabili));
    }
    return d;
}

std::vector<std::string> SezResponsabiliEsterni::Proposte(TabellaNodi& tabella,
                                                          const std::vector<ResponsabileEsterno>& voci) {
    std::vector<std::string> out;
    auto aggiungi = [&](const std::string& nome) {
        const std::string t = Trim(nome);
        // A name is proposed only if it is non-blank, not already a processor and not already
        // proposed, with case ignored throughout. Candidates keep the order they are met:
        // installers, external managers, then banks.
        if (!t.empty() && !Presente(voci, t) &&
            std::none_of(out.begin(), out.end(), [&](const std::string& o) { return UgualiSenzaMaiuscole(o, t); })) {
            out.push_back(t);
        }
    };
    // A project lacking either node simply adds no names from it.
    if (const auto anag = tabella.DatiPerNome(kNodoAnagrafica)) {
        for (int32_t i = 0, n = ConteggioListaMuto(*anag, "NumInstEsterni"); i < n; ++i) {
            aggiungi(LeggiValoreN(*anag, "InstallatoreNome", i));
        }
        for (int32_t i = 0, n = ConteggioListaMuto(*anag, "NumRespEsterno"); i < n; ++i) {
            aggiungi(LeggiValoreN(*anag, "RespEsternoResponsabile", i));
        }
    }
    if (const auto radice = tabella.NodoPerNome(kNodoBancheDati)) {
        for (const auto& b : tabella.Figli(radice->codice)) {
            const TDatiNodo d = TDatiNodo::DaTesto(b.dati);
            if (BoolDaTesto(LeggiValore(d, "RespEsterno"))) {
                aggiungi(LeggiValore(d, "RespNominativo"));
            }
        }
    }
    return out;
}

void SezResponsabiliEsterni::Aggiungi(ResponsabileEsterno voce) {
    voci.push_back(std::move(voce));
    // The new row becomes the selection.
    selezionata = voci.size() - 1;
    Salva();
}

void SezResponsabiliEsterni::Modifica(std::size_t i, ResponsabileEsterno voce) {
    // An index out of range is ignored without saving, and the selection is left as it was.
    if (i >= voci.size()) {
        return;
    }
    voci[i] = std::move(voce);
    Salva();
}

void SezResponsabiliEsterni::Elimina() {
    // `*selezionata` is read only after ConfermaEliminazione agrees, and it is told whether a
    // valid row is selected.
    const bool scelta = selezionata && *selezionata < voci.size();
    if (!ConfermaEliminazione(scelta, interazione())) {
        return;
    }
    voci.erase(voci.begin() + static_cast<std::ptrdiff_t>(*selezionata));
    selezionata.reset();
    Salva();
}

} // namespace custos
