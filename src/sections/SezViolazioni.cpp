/*
 * Keeps the register of personal data breaches. Each breach is stored under indexed keys:
 * single-line texts and flags as indexed values, multi-line texts and the history as memos under
 * key plus index. Aggiungi, Modifica, Chiudi and Elimina change the list, append timestamped
 * history lines and save at once, and a deletion only marks the entry. AvvisiViolazioni builds the
 * 72-hour notification warnings, either from a list or by loading the node from a table.
 */
#include "sections/SezViolazioni.h"

#include "sections/NodiGdpr.h"
#include "sections/SezResponsabiliEsterni.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace {

struct Testo {
    std::string_view chiave;
    std::string Violazione::*valore;
    bool memo; // several lines
};

// Both load and save walk this table. memo selects the memo key form instead of the indexed value.
constexpr Testo kTesti[] = {
    {"ViolazioneData", &Violazione::dataViolazione, false},
    {"ViolazioneScoperta", &Violazione::dataScoperta, false},
    {"ViolazioneScopertaDa", &Violazione::scopertaDa, false},
    {"ViolazioneDescrizione", &Violazione::descrizione, true},
    {"ViolazioneCategorieDati", &Violazione::categorieDati, false},
    {"ViolazioneNumeroInteressati", &Violazione::numeroInteressati, false},
    {"ViolazioneNumeroRegistrazioni", &Violazione::numeroRegistrazioni, false},
    {"ViolazioneConseguenze", &Violazione::conseguenze, true},
    {"ViolazioneMisureAdottate", &Violazione::misureAdottate, true},
    {"ViolazioneMisureProgrammate", &Violazione::misureProgrammate, true},
    {"ViolazioneDataNotifica", &Violazione::dataNotifica, false},
    {"ViolazioneMotivoNonNotifica", &Violazione::motivoNonNotifica, true},
    {"ViolazioneModalitaInformazione", &Violazione::modalitaInformazione, true},
    {"ViolazioneMotivoNonInformati", &Violazione::motivoNonInformati, true},
    {"ViolazioneParereRpd", &Violazione::parereRpd, true},
    {"ViolazioneChiusura", &Violazione::dataChiusura, false},
};

struct Scelta {
    std::string_view chiave;
    bool Violazione::*valore;
};

constexpr Scelta kScelte[] = {
    {"ViolazioneRiservatezza", &Violazione::riservatezza},
    {"ViolazioneIntegrita", &Violazione::integrita},
    {"ViolazioneDisponibilita", &Violazione::disponibilita},
    {"ViolazioneNotificata", &Violazione::notificataGarante},
    {"ViolazioneInteressatiInformati", &Violazione::interessatiInformati},
    {"ViolazioneEliminata", &Violazione::eliminata},
};

// For example, Nome("ViolazioneStoria", 3) gives "ViolazioneStoria3".
std::string Nome(std::string_view chiave, std::size_t i) { return std::string(chiave) + std::to_string(i); }

// Each history line is the date-time text, a space, then the event flattened to one line.
void Registra(Violazione& v, const TDataOra& adesso, const std::string& cosa) {
    v.storia.push_back(TestoDataOra(adesso) + " " + UnaRiga(cosa));
}

} // namespace

void SezViolazioni::CaricaSezione(const TDatiNodo& lista) {
    voci.clear();
    const int32_t n = ConteggioLista(lista, "NumViolazioni", interazione());
    for (int32_t i = 0; i < n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        Violazione v;
        for (const auto& t : kTesti) {
            v.*t.valore = t.memo ? LeggiMemo(lista, Nome(t.chiave, u)) : LeggiValoreN(lista, t.chiave, i);
        }
        for (const auto& s : kScelte) {
            v.*s.valore = BoolDaTesto(LeggiValoreN(lista, s.chiave, i));
        }
        // The data banks are stored joined on one line and split back into names here.
        v.banche = DividiNomi(LeggiValoreN(lista, "ViolazioneBanche", i));
        v.storia = DividiRighe(LeggiMemo(lista, Nome("ViolazioneStoria", u)));
        voci.push_back(std::move(v));
    }
}

TDatiNodo SezViolazioni::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "NumViolazioni", std::to_string(voci.size()));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const Violazione& v = voci[i];
        const int n = static_cast<int>(i);
        for (const auto& t : kTesti) {
            if (t.memo) {
                ScriviMemo(d, Nome(t.chiave, i), v.*t.valore);
            } else {
                ScriviValoreN(d, t.chiave, n, UnaRiga(v.*t.valore));
            }
        }
        for (const auto& s : kScelte) {
            ScriviValoreN(d, s.chiave, n, ValoreBool(v.*s.valore));
        }
        ScriviValoreN(d, "ViolazioneBanche", n, UnaRiga(UnisciNomi(v.banche)));
        ScriviMemo(d, Nome("ViolazioneStoria", i), UnisciRighe(v.storia));
    }
    return d;
}

void SezViolazioni::Aggiungi(Violazione voce, const TDataOra& adesso) {
    // The "Registrata." line is added before the entry joins the list, so every new entry starts
    // with one history line.
    Registra(voce, adesso, "Registrata.");
    voci.push_back(std::move(voce));
    Salva();
}

void SezViolazioni::Modifica(std::size_t i, Violazione voce, const TDataOra& adesso) {
    if (i >= voci.size()) {
        return;
    }
    // The history is the register's, not the dialog's: whatever the dialog held, the stored lines stay.
    voce.storia = voci[i].storia;
    // Deletion state also comes from the stored entry, so editing can neither delete nor restore a
    // breach.
    voce.eliminata = voci[i].eliminata;
    // Only a change from not notified to notified is logged. When no notification date was typed,
    // the current date-time is used.
    if (voce.notificataGarante && !voci[i].notificataGarante) {
        Registra(voce, adesso, "Notificata al Garante il " + (voce.dataNotifica.empty() ? TestoDataOra(adesso)
                                                                                           : voce.dataNotifica) + ".");
    }
    // Only the emptiness of the closing date is compared. Setting it logs "Chiusa il", clearing it
    // logs "Riaperta.", and changing one date to another logs neither line here.
    if (voce.dataChiusura.empty() != voci[i].dataChiusura.empty()) {
        Registra(voce, adesso, voce.dataChiusura.empty() ? "Riaperta." : "Chiusa il " + voce.dataChiusura + ".");
    }
    // Any line added above already makes voce differ from the stored entry, so a notification or a
    // closing also logs "Modificata.". An unchanged entry gets no line, but Salva still runs.
    if (voce != voci[i]) {
        Registra(voce, adesso, "Modificata.");
    }
    voci[i] = std::move(voce);
    Salva();
}

void SezViolazioni::Chiudi(std::size_t i, const TDataOra& adesso) {
    // Out of range or not open: nothing happens.
    if (i >= voci.size() || !voci[i].Aperta()) {
        return;
    }
    Violazione v = voci[i];
    // Only the date part of adesso is stored. Modifica then logs the closing and the modification.
    v.dataChiusura = TestoData(adesso.data);
    Modifica(i, std::move(v), adesso);
}

bool SezViolazioni::Elimina(std::size_t i, const std::string& motivo, const TDataOra& adesso) {
    // Out of range or already deleted: false, with no message.
    if (i >= voci.size() || voci[i].eliminata) {
        return false;
    }
    // A blank reason after trimming informs the user and returns false without asking for
    // confirmation.
    if (Trim(motivo).empty()) {
        interazione().Informazione("Indicare il motivo dell'eliminazione: il registro delle violazioni \xE8 un "
                                   "documento da esibire al Garante e ne conserva traccia.");
        return false;
    }
    if (!interazione().DomandaSiNo("Confermi l'eliminazione della violazione del " + voci[i].dataViolazione +
                                   "?\r\nResta nel registro, segnata come eliminata.")) {
        return false;
    }
    // The entry stays in voci. Only its flag and history change.
    voci[i].eliminata = true;
    Registra(voci[i], adesso, "Eliminata: " + Trim(motivo));
    Salva();
    return true;
}

std::vector<std::string> AvvisiViolazioni(const std::vector<Violazione>& voci, std::time_t adesso) {
    std::vector<std::string> out;
    for (const auto& v : voci) {
        // Breaches for which DaNotificare is false get no warning.
        if (!v.DaNotificare()) {
            continue;
        }
        const auto scoperta = DataOraDaTesto(v.dataScoperta);
        // The label prefers the breach date and falls back on the discovery date.
        const std::string quando = v.dataViolazione.empty() ? v.dataScoperta : v.dataViolazione;
        if (!scoperta) {
            out.push_back("Violazione del " + quando +
                          ": manca la data della scoperta, da cui decorrono le 72 ore per la notifica al Garante.");
            continue;
        }
        // Minutes of zero or more mean time is left. Negative minutes mean the 72-hour deadline
        // has passed and the late-notice text is used.
        const long long minuti = MinutiAllaScadenza(*scoperta, adesso);
        const std::string scadenza = TestoDataOra(Scadenza72Ore(*scoperta));
        out.push_back("Violazione del " + quando + ": " +
                      (minuti >= 0 ? "restano " + DescriviTempoRimasto(minuti) + " per la notifica al Garante (entro il " +
                                         scadenza + ", art. 33 del Regolamento)."
                                   : "il termine di 72 ore per la notifica al Garante \xE8 " +
                                         DescriviTempoRimasto(minuti) + " (era il " + scadenza +
                                         "): notificare indicando i motivi del ritardo (art. 33, par. 1)."));
    }
    return out;
}

std::vector<std::string> AvvisiViolazioni(TabellaNodi& tabella, std::time_t adesso) {
    const auto d = tabella.DatiPerNome(kNodoViolazioni);
    // No breach node in the table: no warnings.
    if (!d) {
        return {};
    }
    InterazioneScriptata muta;
    // A temporary section loads the node only so that its reader can be reused.
    SezViolazioni s(muta);
    s.CaricaSezione(*d);
    return AvvisiViolazioni(s.voci, adesso);
}

} // namespace custos
