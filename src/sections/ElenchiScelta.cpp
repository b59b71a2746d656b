/*
 * Builds the choice lists that dialogs offer, each read from the stored data list of another node.
 * Every list follows one pattern: a count key gives n, and LeggiValoreN reads an indexed key for
 * positions 0 to n-1, so results keep stored order. DatiNodoPerNome supplies a data list from the
 * node table by node name.
 */
#include "sections/ElenchiScelta.h"

#include "sections/Catalogo.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace {

// Choice lists never report a bad count: the section's own load already did.
int Conta(const TDatiNodo& d, std::string_view chiave) {
    return ConteggioListaMuto(d, chiave);
}

// Key names are the prefix plus a suffix, so prefix "RespInterno" reads "RespInternoCognome" and
// "RespInternoNome". When not trimmed, an empty name leaves a trailing blank.
std::vector<std::string> Persone(const TDatiNodo& d, std::string_view conteggio, std::string_view prefisso,
                                 bool trimmed) {
    std::vector<std::string> out;
    const std::string cognome = std::string(prefisso) + "Cognome";
    const std::string nome = std::string(prefisso) + "Nome";
    for (int i = 0, n = Conta(d, conteggio); i < n; ++i) {
        std::string v = LeggiValoreN(d, cognome, i) + " " + LeggiValoreN(d, nome, i);
        out.push_back(trimmed ? Trim(v) : v);
    }
    return out;
}

} // namespace

TDatiNodo DatiNodoPerNome(TabellaNodi& tabella, std::string_view nome) {
    const auto nodo = tabella.NodoPerNome(nome);
    // A missing node gives an empty default data list rather than an error, so callers get empty
    // choice lists.
    return nodo ? TDatiNodo::DaTesto(nodo->dati) : TDatiNodo();
}

std::vector<std::string> LuoghiAnagrafica(const TDatiNodo& anagrafica, bool trimmed) {
    std::vector<std::string> out;
    for (int i = 0, n = Conta(anagrafica, "NumLuoghi"); i < n; ++i) {
        const std::string v = LeggiValoreN(anagrafica, "LuoghiPresso", i);
        out.push_back(trimmed ? Trim(v) : v);
    }
    return out;
}

std::vector<std::string> ResponsabiliInterni(const TDatiNodo& anagrafica, bool trimmed) {
    return Persone(anagrafica, "NumRespInterno", "RespInterno", trimmed);
}

std::vector<std::string> ResponsabiliEsterni(const TDatiNodo& anagrafica) {
    std::vector<std::string> out;
    for (int i = 0, n = Conta(anagrafica, "NumRespEsterno"); i < n; ++i) {
        out.push_back(Trim(LeggiValoreN(anagrafica, "RespEsternoResponsabile", i)));
    }
    return out;
}

std::vector<std::string> IncaricatiAnagrafica(const TDatiNodo& anagrafica) {
    return Persone(anagrafica, "NumIncaricatiTrattamento", "IncaricatiTrattamento", false);
}

std::vector<PersonaScelta> PersoneGruppoPrivacy(const TDatiNodo& a) {
    std::vector<PersonaScelta> out;
    // These two come from single, unindexed keys. Presence is tested on the "#"-prefixed surname
    // key, and a missing one adds no entry.
    for (const char* vecchio : {"Custode", "Amministratore"}) {
        const std::string p(vecchio);
        if (a.Cerca("#" + p + "Cognome") >= 0) {
            out.push_back({Trim(LeggiValore(a, p + "Cognome")), Trim(LeggiValore(a, p + "Nome")),
                           Trim(LeggiValore(a, p + "Profilo"))});
        }
    }
    // The pairs hold std::string so that prefix + "Cognome" concatenates.
    for (const auto& [conteggio, prefisso] : {std::pair<std::string, std::string>{"NumRespInterno", "RespInterno"},
                                              {"NumIncaricatiTrattamento", "IncaricatiTrattamento"}}) {
        for (int i = 0, n = Conta(a, conteggio); i < n; ++i) {
            out.push_back({Trim(LeggiValoreN(a, prefisso + "Cognome", i)), Trim(LeggiValoreN(a, prefisso + "Nome", i)),
                           Trim(LeggiValoreN(a, prefisso + "Profilo", i))});
        }
    }
    return out;
}

std::vector<std::string> CodiciHardware(const TDatiNodo& hardware) {
    std::vector<std::string> out;
    for (int i = 0, n = Conta(hardware, "NumHardware"); i < n; ++i) {
        out.push_back(LeggiValoreN(hardware, "HardwareCodice", i));
    }
    return out;
}

std::vector<std::string> SoftwareApplicativi(const TDatiNodo& software) {
    std::vector<std::string> out;
    for (int i = 0, n = Conta(software, "NumSoftware"); i < n; ++i) {
        // Rows with any other flag value, empty included, are left out.
        if (LeggiValoreN(software, "SoftwareSO", i) == "NO") {
            out.push_back(LeggiValoreN(software, "SoftwareNome", i));
        }
    }
    return out;
}

std::vector<std::string> NomiBancheDati(TabellaNodi& tabella) {
    std::vector<std::string> out;
    const auto padre = tabella.NodoPerNome(kNodoBancheDati);
    if (!padre) {
        return out;
    }
    // Children come in the order Figli returns them. A missing parent gives an empty list.
    for (const auto& figlio : tabella.Figli(padre->codice)) {
        out.push_back(figlio.nome);
    }
    return out;
}

} // namespace custos
