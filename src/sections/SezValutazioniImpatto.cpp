/*
 * Stores the data protection impact assessments and checks whether one is needed. The fields,
 * three risks and decision of each assessment are written under keys ending in the assessment's
 * index. All measures form one flat list whose entries carry their owner's index, and
 * CaricaSezione regroups them under their assessments. CriteriImpatto scans the project's place,
 * software, hardware and data bank nodes to pre-answer a fixed list of criteria, and ValutaCriteri
 * turns the answered list into the outcome and its text.
 */
#include "sections/SezValutazioniImpatto.h"

#include "sections/Catalogo.h"
#include "sections/NodiGdpr.h"
#include "sections/SezBancaDati.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace {

struct Campo {
    std::string_view chiave;
    std::string ValutazioneImpatto::*valore;
    // A memo field spans several lines and goes through LeggiMemo/ScriviMemo. Other fields go
    // through the plain value functions.
    bool memo;
};

// Both CaricaSezione and SalvaSezione walk this table, so one entry added here is both read and
// written.
constexpr Campo kCampi[] = {
    {"ValutazioneTitolo", &ValutazioneImpatto::titolo, false},
    {"ValutazioneBanca", &ValutazioneImpatto::banca, false},
    {"ValutazioneAutore", &ValutazioneImpatto::autore, false},
    {"ValutazioneValutatore", &ValutazioneImpatto::valutatore, false},
    {"ValutazioneValidatore", &ValutazioneImpatto::validatore, false},
    {"ValutazioneCreata", &ValutazioneImpatto::creata, false},
    {"ValutazioneAggiornata", &ValutazioneImpatto::aggiornata, false},
    {"ValutazioneDescrizione", &ValutazioneImpatto::descrizione, true},
    {"ValutazioneFinalita", &ValutazioneImpatto::finalita, true},
    {"ValutazioneBaseGiuridica", &ValutazioneImpatto::baseGiuridica, true},
    {"ValutazioneNecessita", &ValutazioneImpatto::necessita, true},
    {"ValutazioneConservazione", &ValutazioneImpatto::conservazione, true},
    {"ValutazioneNomeRpd", &ValutazioneImpatto::nomeRpd, false},
    {"ValutazioneParereRpd", &ValutazioneImpatto::parereRpd, true},
    {"ValutazioneMotivoDecisione", &ValutazioneImpatto::motivoDecisione, true},
};

struct CampoRischio {
    std::string_view chiave;
    std::string RischioImpatto::*valore;
    bool memo;
};

constexpr CampoRischio kCampiRischio[] = {
    {"Impatti", &RischioImpatto::impatti, true},
    {"Minacce", &RischioImpatto::minacce, true},
    {"Fonti", &RischioImpatto::fonti, true},
    {"Misure", &RischioImpatto::misure, true},
    {"Gravita", &RischioImpatto::gravita, false},
    {"MotivoGravita", &RischioImpatto::motivoGravita, true},
    {"Probabilita", &RischioImpatto::probabilita, false},
    {"MotivoProbabilita", &RischioImpatto::motivoProbabilita, true},
};

// The index must follow the order of DecisioneImpatto. The load casts the matched index to the
// enum, and the save indexes this array by the enum value.
constexpr std::string_view kDecisioni[] = {"IN CORSO", "APPROVATA", "RESPINTA"};

// For example, Chiave("ValutazioneTitolo", 2) gives "ValutazioneTitolo2".
std::string Chiave(std::string_view base, std::size_t i) { return std::string(base) + std::to_string(i); }
// The risk index comes before the field name and the assessment index comes last. For example,
// r=1, "Gravita", i=0 gives "ValutazioneRischio1Gravita0".
std::string ChiaveRischio(std::size_t r, std::string_view campo, std::size_t i) {
    return "ValutazioneRischio" + std::to_string(r) + std::string(campo) + std::to_string(i);
}

std::string Leggi(const TDatiNodo& lista, const std::string& chiave, bool memo) {
    return memo ? LeggiMemo(lista, chiave) : LeggiValore(lista, chiave);
}

void Scrivi(TDatiNodo& d, const std::string& chiave, const std::string& valore, bool memo) {
    if (memo) {
        ScriviMemo(d, chiave, valore);
    } else {
        // Plain values are flattened with UnaRiga so that a stray line break cannot reach a
        // single-line key.
        ScriviValore(d, chiave, UnaRiga(valore));
    }
}

} // namespace

// A function-local static, built on the first call. Its order matches the index of
// ValutazioneImpatto::rischi.
const std::array<std::string, 3>& NomiRischiImpatto() {
    static const std::array<std::string, 3> nomi = {"Accesso illegittimo ai dati", "Modifica indesiderata dei dati",
                                                    "Scomparsa dei dati"};
    return nomi;
}

void SezValutazioniImpatto::CaricaSezione(const TDatiNodo& lista) {
    // Cleared first so that loading replaces the assessments rather than appending to them.
    voci.clear();
    const int32_t n = ConteggioLista(lista, "NumValutazioni", interazione());
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        ValutazioneImpatto v;
        for (const auto& c : kCampi) {
            v.*c.valore = Leggi(lista, Chiave(c.chiave, i), c.memo);
        }
        for (std::size_t r = 0; r < v.rischi.size(); ++r) {
            for (const auto& c : kCampiRischio) {
                v.rischi[r].*c.valore = Leggi(lista, ChiaveRischio(r, c.chiave, i), c.memo);
            }
        }
        v.parereRpdFavorevole = BoolDaTesto(LeggiValore(lista, Chiave("ValutazioneParereFavorevole", i)));
        const std::string decisione = LeggiValore(lista, Chiave("ValutazioneDecisione", i));
        // An empty or unknown decision text leaves the default InCorso.
        for (std::size_t k = 0; k < std::size(kDecisioni); ++k) {
            if (decisione == kDecisioni[k]) {
                v.decisione = static_cast<DecisioneImpatto>(k);
            }
        }
        voci.push_back(std::move(v));
    }
    const int32_t m = ConteggioLista(lista, "NumMisureImpatto", interazione());
    // This runs after all assessments are in voci, because the owner check uses voci.size(). A
    // measure whose "MisuraValutazione" is not a number, is negative or is out of range is dropped
    // without notice.
    for (int32_t j = 0; j < m; ++j) {
        const auto quale = InteroValido(LeggiValoreN(lista, "MisuraValutazione", j));
        if (quale && *quale >= 0 && static_cast<std::size_t>(*quale) < voci.size()) {
            // The title is read as an indexed value and the description as the memo
            // "MisuraDescrizione" plus index, matching how SalvaSezione writes them.
            voci[static_cast<std::size_t>(*quale)].misure.push_back(
                {LeggiValoreN(lista, "MisuraTitolo", j), LeggiMemo(lista, Chiave("MisuraDescrizione", static_cast<std::size_t>(j)))});
        }
    }
}

TDatiNodo SezValutazioniImpatto::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "NumValutazioni", std::to_string(voci.size()));
    // Total number of measures across all assessments, stored afterwards as "NumMisureImpatto".
    std::size_t misure = 0;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const ValutazioneImpatto& v = voci[i];
        for (const auto& c : kCampi) {
            Scrivi(d, Chiave(c.chiave, i), v.*c.valore, c.memo);
        }
        for (std::size_t r = 0; r < v.rischi.size(); ++r) {
            for (const auto& c : kCampiRischio) {
                Scrivi(d, ChiaveRischio(r, c.chiave, i), v.rischi[r].*c.valore, c.memo);
            }
        }
        ScriviValore(d, Chiave("ValutazioneParereFavorevole", i), ValoreBool(v.parereRpdFavorevole));
        ScriviValore(d, Chiave("ValutazioneDecisione", i), kDecisioni[static_cast<std::size_t>(v.decisione)]);
        misure += v.misure.size();
    }
    ScriviValore(d, "NumMisureImpatto", std::to_string(misure));
    // j runs across all assessments. For example, two measures of assessment 0 and one of
    // assessment 1 get j = 0, 1, 2, with "MisuraValutazione" set to "0", "0" and "1".
    std::size_t j = 0;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        for (const auto& m : voci[i].misure) {
            ScriviValoreN(d, "MisuraValutazione", static_cast<int>(j), std::to_string(i));
            ScriviValoreN(d, "MisuraTitolo", static_cast<int>(j), UnaRiga(m.titolo));
            ScriviMemo(d, Chiave("MisuraDescrizione", j), m.descrizione);
            ++j;
        }
    }
    return d;
}

std::vector<CriterioImpatto> CriteriImpatto(TabellaNodi& tabella) {
    // Where a camera would be named: the places, the software, the hardware.
    std::string dove;
    // The nodes are checked in this order. The first matching line wins, and the outer loop stops
    // once one is found.
    for (const auto nodo : {kNodoAnagrafica, kNodoSoftware, kNodoHardware}) {
        if (const auto d = tabella.DatiPerNome(nodo)) {
            for (const auto& riga : d->Righe()) {
                // The match runs on an uppercase copy, but dove keeps the line as written. Lines
                // that are empty or start with '#' are skipped.
                const std::string r = Maiuscole(riga);
                if (riga.empty() || riga.front() == '#') {
                    continue;
                }
                // "TELECAMER" matches both the singular and plural forms.
                if (r.find("VIDEOSORVEGLIANZA") != std::string::npos || r.find("TELECAMER") != std::string::npos) {
                    dove = riga;
                    break;
                }
            }
        }
        if (!dove.empty()) {
            break;
        }
    }
    std::string particolari, minori, personale;
    InterazioneScriptata muta;
    for (const auto& banca : BancheDatiProgetto(tabella)) {
        // A fresh section is built for each bank, and its type is set before its data are loaded.
        // The local InterazioneScriptata serves as the interaction of these temporary sections.
        SezBancaDati b(muta);
        b.ImpostaTipo(banca.tiposin);
        b.CaricaSezione(banca.dati);
        for (std::size_t i : b.xNaturaDati.Spuntate()) {
            // Only checked items with an index below 10 count as special or judicial data. Because
            // of the empty() test, the first such bank and item are kept.
            if (i < 10 && particolari.empty()) {
                particolari = banca.nome + ": " + b.xNaturaDati.voci[i];
            }
        }
        // The first bank of type 5 is the one named in the minors' texts, and the first bank of
        // type 6 or 7 is the one named in the staff texts.
        if (minori.empty() && banca.tiposin == 5) {
            minori = banca.nome;
        }
        if (personale.empty() && (banca.tiposin == 6 || banca.tiposin == 7)) {
            personale = banca.nome;
        }
    }
    // The same video sentence backs two criteria: systematic monitoring, and remote control of
    // staff.
    const std::string video = dove.empty() ? "" : "Il progetto cita la videosorveglianza: \"" + dove + "\".";
    // Nine guideline criteria (elenco false) come first, then four cases of the Garante's list
    // (elenco true). Every criterion starts with presente false except those the project data
    // pre-answer. Remote control of staff requires both a video mention and a staff bank.
    return {
        {"Valutazione o assegnazione di punteggi alle persone, compresa la profilazione", false, false, {}},
        {"Decisioni prese in modo automatico con effetti giuridici o di analoga importanza", false, false, {}},
        {"Monitoraggio sistematico delle persone, ad esempio con telecamere in aree frequentate", false, !dove.empty(),
         video},
        {"Dati particolari o giudiziari, o comunque di natura molto personale", false, !particolari.empty(),
         particolari.empty() ? "" : "Dati particolari o giudiziari nella " + particolari + "."},
        {"Trattamento su larga scala (molte persone, molti dati, lungo tempo o ampia area)", false, false, {}},
        {"Incrocio o combinazione di insiemi di dati raccolti per scopi diversi", false, false, {}},
        {"Dati di persone vulnerabili: minori, dipendenti, persone con disabilit\xE0", false,
         !minori.empty() || !personale.empty(),
         !minori.empty() ? "La " + minori + " riguarda alunni minorenni."
                         : (personale.empty() ? "" : "La " + personale + " riguarda i dipendenti.")},
        {"Uso innovativo di tecnologie: nuove piattaforme, strumenti di intelligenza artificiale", false, false, {}},
        {"Trattamento che pu\xF2 impedire alle persone di esercitare un diritto o di usare un servizio", false, false,
         {}},
        {"Elenco del Garante: controllo a distanza dell'attivit\xE0 dei dipendenti (videosorveglianza, "
         "geolocalizzazione, monitoraggio di posta o navigazione)",
         true, !dove.empty() && !personale.empty(),
         !dove.empty() && !personale.empty() ? video + " Le riprese possono riguardare il personale." : ""},
        {"Elenco del Garante: trattamento non occasionale di dati di persone vulnerabili, come i minori", true,
         !minori.empty(), minori.empty() ? "" : "La " + minori + " riguarda alunni minorenni, in modo continuativo."},
        {"Elenco del Garante: dati particolari o giudiziari trattati su larga scala", true, false, {}},
        {"Elenco del Garante: tecnologie innovative che monitorano studenti o personale", true, false, {}},
    };
}

EsitoImpatto ValutaCriteri(const std::vector<CriterioImpatto>& criteri) {
    std::size_t presenti = 0;
    std::string elenco, altri;
    for (const auto& c : criteri) {
        if (!c.presente) {
            continue;
        }
        // Cases of the Garante's list are gathered apart, and presenti counts only the guideline
        // criteria.
        if (c.elenco) {
            elenco += "\r\n- " + c.testo;
        } else {
            ++presenti;
            altri += "\r\n- " + c.testo;
        }
    }
    // Any case of the list decides on its own, whatever the count of guideline criteria.
    if (!elenco.empty()) {
        return {true, "La valutazione d'impatto \xE8 obbligatoria (art. 35, par. 4, del Regolamento): il trattamento "
                      "rientra nell'elenco del Garante (provvedimento n. 467 dell'11 ottobre 2018):" +
                          elenco};
    }
    // For example, two present guideline criteria give richiesta true. One gives false, with that
    // criterion listed in the text.
    if (presenti >= 2) {
        return {true, "La valutazione d'impatto \xE8 necessaria: ricorrono " + std::to_string(presenti) +
                          " criteri delle linee guida europee (WP248), e ne bastano due:" + altri};
    }
    if (presenti == 1) {
        return {false, "Ricorre un solo criterio:" + altri +
                           "\r\nDi norma la valutazione non \xE8 obbligatoria; conservare questa verifica e ripeterla "
                           "se il trattamento cambia."};
    }
    return {false, "Non ricorre alcun criterio: la valutazione d'impatto non \xE8 obbligatoria. Conservare questa "
                   "verifica e ripeterla se il trattamento cambia."};
}

} // namespace custos
