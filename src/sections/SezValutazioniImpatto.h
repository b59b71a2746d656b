#pragma once

#include "sections/Sezione.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace custos {

class TabellaNodi;

// One of the three risks an impact assessment weighs for the persons concerned: illegitimate access,
// unwanted modification, disappearance of the data. Severity and likelihood use the questionnaire's steps:
// "M1".."M4" and "P1".."P4", empty until weighed.
struct RischioImpatto {
    std::string impatti, minacce, fonti, misure; // several entries, one per line
    std::string gravita, motivoGravita;
    std::string probabilita, motivoProbabilita;
    bool operator==(const RischioImpatto&) const = default;
};

struct MisuraImpatto {
    std::string titolo, descrizione;
    bool operator==(const MisuraImpatto&) const = default;
};

enum class DecisioneImpatto { InCorso, Approvata, Respinta };

// A data protection impact assessment (art. 35 GDPR) of one processing.
struct ValutazioneImpatto {
    std::string titolo;           // the processing, e.g. "Videosorveglianza dell'ingresso"
    std::string banca;            // the data bank it concerns, when one does
    std::string autore, valutatore, validatore;
    std::string creata, aggiornata; // "dd/mm/yyyy"
    std::string descrizione;      // art. 35(7)(a): the processing
    std::string finalita;         // art. 35(7)(a): its purposes
    std::string baseGiuridica;
    std::string necessita;        // art. 35(7)(b): necessity and proportionality
    std::string conservazione;
    std::array<RischioImpatto, 3> rischi{}; // art. 35(7)(c)
    std::vector<MisuraImpatto> misure;      // art. 35(7)(d)
    std::string nomeRpd, parereRpd;         // art. 35(2)
    bool parereRpdFavorevole = false;
    DecisioneImpatto decisione = DecisioneImpatto::InCorso;
    std::string motivoDecisione;
    bool operator==(const ValutazioneImpatto&) const = default;
};

// "Accesso illegittimo ai dati", "Modifica indesiderata dei dati", "Scomparsa dei dati".
const std::array<std::string, 3>& NomiRischiImpatto();

// The assessments' node "Valutazioni d'impatto" (frame TFrameValutazioniImpatto).
class SezValutazioniImpatto final : public ModelloSezione {
public:
    explicit SezValutazioniImpatto(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezValutazioniImpatto; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::vector<ValutazioneImpatto> voci;
};

// One criterion of "Serve una valutazione d'impatto?": the nine of the European data protection board's
// guidelines (WP248 rev.01) and the cases of the Garante's list (provv. n. 467 of 11 October 2018) that a school
// meets. `elenco`: a case of the Garante's list, which alone requires the assessment.
struct CriterioImpatto {
    std::string testo;
    bool elenco = false;
    bool presente = false;
    std::string dalProgetto; // why the project's data pre-answered it, empty when the user must answer
};

// The criteria, pre-answered where the project's data tell: video surveillance among the places, software or
// hardware; special or judicial data in a data bank; data of pupils (minors) or of staff.
std::vector<CriterioImpatto> CriteriImpatto(TabellaNodi& tabella);

struct EsitoImpatto {
    bool richiesta = false;
    std::string motivo;
};

// Required when a case of the Garante's list applies or two criteria or more do.
EsitoImpatto ValutaCriteri(const std::vector<CriterioImpatto>& criteri);

} // namespace custos
