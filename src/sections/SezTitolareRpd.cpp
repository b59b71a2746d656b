/*
 * Loads and saves the controller and DPO section through two tables of member pointers. Each key
 * is paired with its field only once, and both directions walk the same tables in the same order.
 * Texts are read as plain values and stored flattened to one line. Flags take their table default
 * when their key is absent from the stored list.
 */
#include "sections/SezTitolareRpd.h"

#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace {

struct Campo {
    std::string_view chiave;
    // A pointer to a string member of the section, applied to the current object with this->*.
    std::string SezTitolareRpd::*valore;
};

constexpr Campo kTesti[] = {
    {"TitolareCodiceFiscale", &SezTitolareRpd::xTitolareCodiceFiscale},
    {"TitolareCodiceIpa", &SezTitolareRpd::xTitolareCodiceIpa},
    {"TitolarePec", &SezTitolareRpd::xTitolarePec},
    {"TitolareEmail", &SezTitolareRpd::xTitolareEmail},
    {"TitolareTelefono", &SezTitolareRpd::xTitolareTelefono},
    {"TitolareSitoWeb", &SezTitolareRpd::xTitolareSitoWeb},
    {"RpdNome", &SezTitolareRpd::xRpdNome},
    {"RpdReferente", &SezTitolareRpd::xRpdReferente},
    {"RpdIndirizzo", &SezTitolareRpd::xRpdIndirizzo},
    {"RpdEmail", &SezTitolareRpd::xRpdEmail},
    {"RpdPec", &SezTitolareRpd::xRpdPec},
    {"RpdTelefono", &SezTitolareRpd::xRpdTelefono},
    {"RpdDataDesignazione", &SezTitolareRpd::xRpdDataDesignazione},
    {"RpdAttoDesignazione", &SezTitolareRpd::xRpdAttoDesignazione},
    {"RpdMotivazione", &SezTitolareRpd::xRpdMotivazione},
    {"RpdDataComunicazione", &SezTitolareRpd::xRpdDataComunicazione},
    {"RpdPubblicazione", &SezTitolareRpd::xRpdPubblicazione},
    {"ComunicazioneMittente", &SezTitolareRpd::xComunicazioneMittente},
    {"ComunicazioneEmail", &SezTitolareRpd::xComunicazioneEmail},
};

struct Scelta {
    std::string_view chiave;
    bool SezTitolareRpd::*valore;
    bool predefinito;
};

constexpr Scelta kScelte[] = {
    {"RpdEsterno", &SezTitolareRpd::xRpdEsterno, true},
    {"RpdSocieta", &SezTitolareRpd::xRpdSocieta, false},
    {"ComunicazioneDelega", &SezTitolareRpd::xComunicazioneDelega, false},
};

} // namespace

void SezTitolareRpd::CaricaSezione(const TDatiNodo& lista) {
    for (const auto& c : kTesti) {
        this->*c.valore = LeggiValore(lista, c.chiave);
    }
    for (const auto& s : kScelte) {
        // Presence is tested on the "#"-prefixed key. An older list without "RpdEsterno" therefore
        // loads that flag as true, not as whatever BoolDaTesto makes of an empty value.
        const bool presente = lista.Cerca("#" + std::string(s.chiave)) >= 0;
        this->*s.valore = presente ? BoolDaTesto(LeggiValore(lista, s.chiave)) : s.predefinito;
    }
}

TDatiNodo SezTitolareRpd::SalvaSezione() const {
    TDatiNodo d;
    for (const auto& c : kTesti) {
        // UnaRiga flattens each text to a single line before it is stored.
        ScriviValore(d, c.chiave, UnaRiga(this->*c.valore));
    }
    for (const auto& s : kScelte) {
        ScriviValore(d, s.chiave, ValoreBool(this->*s.valore));
    }
    return d;
}

} // namespace custos
