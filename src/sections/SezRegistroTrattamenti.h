#pragma once

#include "sections/NodiGdpr.h"
#include "sections/Sezione.h"

#include <string>
#include <vector>

namespace custos {

// The legal basis of one purpose: the letter of art. 6(1) GDPR ("c", "e"...), for special or judicial data
// the letter of art. 9(2) or "art. 10", and the norm that provides for the processing.
struct BaseGiuridica {
    std::string finalita, art6, art9, norma;
    bool operator==(const BaseGiuridica&) const = default;
};

// How long one category of the bank's data is kept.
struct PeriodoConservazione {
    std::string categoria, periodo;
    bool operator==(const PeriodoConservazione&) const = default;
};

// The record-of-processing data of one data bank, found by the bank's name.
struct Trattamento {
    std::string banca;
    std::vector<BaseGiuridica> basi;
    std::vector<PeriodoConservazione> conservazione;
    std::string destinatari;      // besides those the bank's communication list ticks and the processors
    bool trasferimento = false;   // outside the EU
    std::string paesi, garanzie;  // where, and under which safeguard (art. 46 and following)
    std::string misure;           // art. 32 measures, several lines
    std::string creato, aggiornato; // "dd/mm/yyyy"
    bool operator==(const Trattamento&) const = default;
};

// The defaults of a state school for a bank, from its kind, its name and the purposes it has ticked:
// bases, special-data conditions and retention. `oggi` dates the entry.
Trattamento TrattamentoPredefinito(const BancaDatiProgetto& banca, const std::string& oggi);

// The register node (frame TFrameRegistroTrattamenti): one entry per data bank that has been edited; a bank
// without one reads as its defaults.
class SezRegistroTrattamenti final : public ModelloSezione {
public:
    explicit SezRegistroTrattamenti(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezRegistroTrattamenti; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::vector<Trattamento> voci;

    // The stored entry of a bank (name compared ignoring case), or null.
    const Trattamento* Voce(std::string_view banca) const;
    // The stored entry, else the bank's defaults.
    Trattamento VoceOPredefinita(const BancaDatiProgetto& banca, const std::string& oggi) const;
    // Stores `voce` in place of the bank's entry (added at the end when new), dated `oggi`, and saves.
    void Imposta(Trattamento voce, const std::string& oggi);
};

} // namespace custos
