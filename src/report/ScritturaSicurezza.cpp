/*
 * Builds the security documents of the GDPR set (breach register, notification draft, letter to
 * the people affected, impact assessment, ICT minimum-measures form) and their CSV exports.
 * CompilaDatiSicurezza first gathers everything into one DatiSicurezza: breaches, assessments,
 * impact criteria and, when asked, the catalogue with the state of each control. ScegliViolazione
 * and ScegliValutazione turn an optional 1-based number into an index and a reason text. The
 * Scrivi functions take that index and write into an open TSalvaRTF, each opening with TestataGdpr
 * and most closing with FirmaTitolareGdpr. The helpers in the anonymous namespace return strings
 * that are already RTF in Windows-1252, except the CSV ones, which return UTF-8.
 */
#include "report/ScritturaSicurezza.h"

#include "report/ScritturaGdpr.h"
#include "risk/DerivaAgID.h"
#include "rtf/Costruttore.h"
#include "sections/Data.h"
#include "sections/NodiGdpr.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <algorithm>

namespace custos {

namespace {

// The texts below are written in UTF-8 for legibility; the writer takes Windows-1252.
std::string C(std::string_view utf8) { return Cp1252DaUtf8(utf8); }

// Short alias so that table rows read compactly; ValoreRtf both escapes a project value and prints
// the marker when it is empty.
const auto V = &ValoreRtf;

// Several lines of the project, each kept as its own paragraph line.
std::string VM(std::string_view testo) {
    // Each non-blank line is trimmed, escaped and added through Accoda with \par, so blank lines
    // in the project never become empty paragraphs.
    std::string out;
    for (const auto& r : DividiRighe(testo)) {
        if (!Trim(r).empty()) {
            Accoda(out, "\\par ", ProteggiRTF(Trim(r)));
        }
    }
    // Text that is empty or only blank lines prints the marker instead of an empty cell.
    return out.empty() ? std::string(kDaCompletare) : out;
}

// The argument must already be RTF; the group braces keep the bold from reaching the text that
// follows.
std::string Grassetto(std::string_view rtf) { return "{\\b " + std::string(rtf) + "}"; }
// Goes through C because the accented literal is UTF-8 in the source and the writer takes
// Windows-1252.
std::string SiNoRtf(bool b) { return C(b ? "sì" : "no"); }

// For fixed UTF-8 texts only; the text is converted but not escaped, so it must not contain RTF
// control characters.
void ParC(TSalvaRTF& rtf, std::string_view utf8) { rtf.Paragrafo(C(utf8)); }

// Both fields are finished RTF, so callers escape (ProteggiRTF, V, VM) before filling a row.
struct Riga2 {
    std::string etichetta, valore; // RTF
};

// A two-column label/value table, labels bold; the row cells are filled in rtf.StatoTabella and
// only emitted by rtf.Tabella().
void TabellaCampi(TSalvaRTF& rtf, const std::vector<Riga2>& righe, std::string_view sinistra = "Voce",
                  std::string_view destra = "Contenuto") {
    // Column widths 3000 and 6600 sum to 9600, the same total as the three-column criteria table
    // below.
    NuovaTabella(rtf.StatoTabella, {{C(sinistra), 3000}, {C(destra), 6600}}, 1, "20");
    for (const auto& r : righe) {
        auto& riga = NuovaRiga(rtf.StatoTabella);
        riga[0].Testo = r.etichetta;
        riga[0].Grassetto = true;
        riga[1].Testo = r.valore;
    }
    // Must follow all NuovaRiga calls: it writes out the table built so far in StatoTabella.
    rtf.Tabella();
}

// Loads a section model from a named node of the table.
void Carica(ModelloSezione& s, TabellaNodi& tabella, std::string_view nodo) {
    const auto d = tabella.DatiPerNome(nodo);
    // A node missing from the project loads as an empty TDatiNodo, so the section keeps its empty
    // values rather than failing.
    s.CaricaSezione(d ? *d : TDatiNodo{});
}

// ---- Breaches ------------------------------------------------------------------------------------------

std::string Natura(const Violazione& v) {
    // One paragraph line per aspect flagged; none flagged gives the marker.
    std::string out;
    if (v.riservatezza) Accoda(out, "\\par ", C("riservatezza: dati conosciuti o divulgati da chi non doveva"));
    if (v.integrita) Accoda(out, "\\par ", C("integrità: dati alterati senza autorizzazione"));
    if (v.disponibilita) Accoda(out, "\\par ", C("disponibilità: dati persi o resi inaccessibili"));
    return out.empty() ? std::string(kDaCompletare) : out;
}

// "la riservatezza e la disponibilità", for a sentence of the letter.
std::string NaturaBreve(const Violazione& v) {
    // Only the accented parts need C; "la riservatezza" is plain ASCII and is the same in both
    // encodings.
    std::vector<std::string> parti;
    if (v.riservatezza) parti.push_back("la riservatezza");
    if (v.integrita) parti.push_back(C("l'integrità"));
    if (v.disponibilita) parti.push_back(C("la disponibilità"));
    std::string out;
    for (std::size_t i = 0; i < parti.size(); ++i) {
        // Separator is "" before the first part, " e " before the last and ", " otherwise: three
        // parts give "la riservatezza, l'integrità e la disponibilità", two give "X e Y", one
        // gives it alone, none gives an empty string, which the letter checks for.
        out += (i == 0 ? "" : i + 1 == parti.size() ? " e " : ", ") + parti[i];
    }
    return out;
}

// "12/10/2026 10:30" -> "12/10/2026 alle 10:30", for a sentence.
std::string Quando(std::string_view dataOra) {
    // Trimming first keeps a leading space from being taken as the date/time separator.
    std::string t = Trim(dataOra);
    const auto spazio = t.find(' ');
    if (spazio != std::string::npos) {
        // Only the first space is replaced; a value with no space (a date alone) passes unchanged.
        t.replace(spazio, 1, " alle ");
    }
    // The replacement happens before escaping, and " alle " is plain ASCII, so V can treat the
    // whole as one value; an empty input prints the marker.
    return V(t);
}

std::string Banche(const Violazione& v) {
    std::string out;
    for (const auto& b : v.banche) {
        // Names are joined with "; " in one cell, each escaped.
        Accoda(out, "; ", ProteggiRTF(b));
    }
    return out.empty() ? std::string(kDaCompletare) : out;
}

std::string StatoVoce(const Violazione& v) {
    // Deletion is checked first: a deleted entry with a closing date still reads as deleted.
    if (v.eliminata) return C("eliminata dal registro (resta visibile con la sua storia)");
    if (!v.dataChiusura.empty()) return C("chiusa il ") + ProteggiRTF(v.dataChiusura);
    return C("aperta");
}

std::string Notifica(const Violazione& v) {
    // V on the date and on the reason makes a missing one print the marker rather than a dangling
    // "il" or "Motivo:".
    if (v.notificataGarante) return C("Sì, il ") + V(v.dataNotifica);
    return C("No. Motivo: ") + V(v.motivoNonNotifica);
}

std::string Informati(const Violazione& v) {
    if (v.interessatiInformati) return C("Sì. Modalità: ") + V(v.modalitaInformazione);
    return C("No. Motivo: ") + V(v.motivoNonInformati);
}

// The data with the date the document carries in its heading and signature: a record of events is dated the
// day it is printed, not the project's date, which may come before the events.
DatiGdpr Datato(const DatiGdpr& dati, const std::string& data) {
    // A copy: only this document's date changes, the caller's data stays as it was.
    DatiGdpr d = dati;
    // A blank date keeps the project's date.
    if (!Trim(data).empty()) {
        d.data = Trim(data);
    }
    return d;
}

// When the 72 hours of art. 33(1) end, as text; empty when the discovery time is not a valid one.
std::string Scadenza(const Violazione& v) {
    // Returns the deadline in the same text form as the other dates, so callers pass it to V, or
    // to Utf8DaCp1252 for CSV; empty turns into the marker through V.
    const auto scoperta = DataOraDaTesto(v.dataScoperta);
    return scoperta ? TestoDataOra(Scadenza72Ore(*scoperta)) : std::string();
}

// Notified after the deadline, or not notified, with no reason for not notifying, once the deadline has passed.
bool InRitardo(const Violazione& v, std::time_t adesso) {
    // Without a valid discovery time no lateness can be computed, so the notification draft then
    // has no section on delay.
    const auto scoperta = DataOraDaTesto(v.dataScoperta);
    if (!scoperta) {
        return false;
    }
    if (v.notificataGarante) {
        const auto notifica = DataOraDaTesto(v.dataNotifica);
        // Strictly later than the deadline is late: a notification exactly at the deadline is on
        // time; an unreadable notification date counts as not late.
        return notifica && *notifica > Scadenza72Ore(*scoperta);
    }
    // Not notified: late only if no reason for not notifying was recorded and the deadline has
    // already passed at `adesso`.
    return v.motivoNonNotifica.empty() && MinutiAllaScadenza(*scoperta, adesso) < 0;
}

// `n` is the 1-based position in the register, the number the other documents and ScegliViolazione
// use.
void VoceViolazione(TSalvaRTF& rtf, const Violazione& v, std::size_t n) {
    std::string titolo = C("Violazione n. ") + std::to_string(n);
    if (v.eliminata) {
        titolo += C(" (ELIMINATA)");
    }
    rtf.Sezione(titolo);
    std::string storia;
    // Each history note becomes its own line of the cell.
    for (const auto& r : v.storia) {
        Accoda(storia, "\\par ", ProteggiRTF(r));
    }
    TabellaCampi(rtf,
                 {{C("Stato della voce"), StatoVoce(v)},
                  {C("Data e ora della violazione"), V(v.dataViolazione)},
                  {C("Data e ora della scoperta"), V(v.dataScoperta)},
                  {C("Scoperta da"), V(v.scopertaDa)},
                  {C("Termine di 72 ore per la notifica (art. 33, par. 1)"), V(Scadenza(v))},
                  {C("Descrizione dei fatti"), VM(v.descrizione)},
                  {C("Natura della violazione"), Natura(v)},
                  {C("Banche dati coinvolte"), Banche(v)},
                  {C("Categorie di dati personali"), V(v.categorieDati)},
                  {C("Numero approssimativo di interessati"), V(v.numeroInteressati)},
                  {C("Numero approssimativo di registrazioni"), V(v.numeroRegistrazioni)},
                  {C("Conseguenze probabili"), VM(v.conseguenze)},
                  {C("Misure adottate"), VM(v.misureAdottate)},
                  {C("Misure programmate"), VM(v.misureProgrammate)},
                  {C("Notificata al Garante (art. 33)"), Notifica(v)},
                  {C("Interessati informati (art. 34)"), Informati(v)},
                  {C("Parere del responsabile della protezione dei dati"), VM(v.parereRpd)},
                  {C("Data di chiusura"), v.dataChiusura.empty() ? C("non ancora chiusa") : ProteggiRTF(v.dataChiusura)},
                  {C("Storia della voce"), storia.empty() ? C("nessuna annotazione") : storia}},
                 "Elemento", "Contenuto");
}

// ---- Impact assessment ---------------------------------------------------------------------------------

std::string Livello(std::string_view codice, bool gravita) {
    // Both scales share the same four names; `k` from 0 to 3 picks the entry.
    static constexpr const char* kGravita[] = {"trascurabile", "limitata", "importante", "massima"};
    static constexpr const char* kProbabilita[] = {"trascurabile", "limitata", "importante", "massima"};
    const std::string c = Trim(codice);
    // Accepts exactly two characters after trimming: M or P, then a digit 1 to 4. "M3" gives k = 2
    // and "M3 (importante)"; "M5", "m2", "M" or blank give the marker. Since only those characters
    // pass, the result needs no RTF escaping.
    if (c.size() == 2 && (c[0] == 'M' || c[0] == 'P') && c[1] >= '1' && c[1] <= '4') {
        const auto k = static_cast<std::size_t>(c[1] - '1');
        return c + " (" + (gravita ? kGravita[k] : kProbabilita[k]) + ")";
    }
    return std::string(kDaCompletare);
}

std::string Decisione(DecisioneImpatto d) {
    switch (d) {
    case DecisioneImpatto::Approvata: return C("Il trattamento è approvato con le misure indicate");
    case DecisioneImpatto::Respinta: return C("Il trattamento non è approvato nella forma valutata");
    // InCorso falls through to the shared text after the switch, which is also what any other
    // value of the enum prints.
    case DecisioneImpatto::InCorso: break;
    }
    return C("Valutazione in corso: decisione non ancora presa");
}

// ---- CSV -----------------------------------------------------------------------------------------------

std::string T(std::string_view cp1252) { return Utf8DaCp1252(Trim(cp1252)); }

// Lines inside a cell are joined with LF, as spreadsheet programs write them.
std::string Righe(std::string_view cp1252) {
    std::string out;
    for (const auto& r : DividiRighe(cp1252)) {
        // Blank lines are dropped and the rest trimmed; empty text gives an empty field, not the
        // marker, since the CSV has no marker.
        if (!Trim(r).empty()) Accoda(out, "\n", Utf8DaCp1252(Trim(r)));
    }
    return out;
}

void RigaCsv(std::string& out, const std::vector<std::string>& campi) {
    for (std::size_t i = 0; i < campi.size(); ++i) {
        // Each field goes through CampoCsv, so commas, quotes and the LF joined by Righe stay
        // inside their field.
        out += (i ? "," : "") + CampoCsv(campi[i]);
    }
    // CR LF after every row, the heading row included.
    out += "\r\n";
}

// Linear search over the families; an unknown number gives an empty title.
std::string FamigliaTitolo(const CatalogoAgID& c, int numero) {
    for (const auto& f : c.famiglie) {
        if (f.numero == numero) return f.titolo;
    }
    return {};
}

} // namespace

DatiSicurezza CompilaDatiSicurezza(TabellaNodi& tabella, Interazione& interazione,
                                   const std::filesystem::path& catalogoAgID, bool conAgID, std::time_t adesso) {
    DatiSicurezza s;
    // Stored once so every lateness check in the documents uses the same instant.
    s.adesso = adesso;
    SezViolazioni viol(interazione);
    Carica(viol, tabella, kNodoViolazioni);
    // The entries are moved out of the section models, which are not used again.
    s.violazioni = std::move(viol.voci);
    SezValutazioniImpatto val(interazione);
    Carica(val, tabella, kNodoValutazioniImpatto);
    s.valutazioni = std::move(val.voci);
    // The outcome is computed from these criteria, so it must come after them.
    s.criteri = CriteriImpatto(tabella);
    s.esito = ValutaCriteri(s.criteri);
    // Without AgID the catalogue and the rows stay empty, and the form would print no families.
    if (conAgID) {
        // The catalogue is read first: its controls drive the loop below and the order of the
        // form's rows.
        s.catalogo = LeggiCatalogoAgID(catalogoAgID);
        SezMisureAgID agid(interazione);
        Carica(agid, tabella, kNodoMisureAgID);
        s.agidResponsabile = agid.xResponsabile;
        s.agidRappresentante = agid.xRappresentante;
        s.agidData = agid.xData;
        // For each catalogue control AttuazioneMostrata combines what the section records with
        // what is derived from the rest of the project; the row keeps the control with it.
        const auto derivate = AttuazioniDerivate(tabella, interazione);
        for (const auto& c : s.catalogo.controlli) {
            s.agid.push_back({c, AttuazioneMostrata(agid, derivate, c.id)});
        }
    }
    return s;
}

std::optional<std::size_t> ScegliViolazione(const std::vector<Violazione>& voci, std::optional<std::size_t> numero,
                                            std::string& motivo) {
    // An explicit number is 1-based, as printed in the register; the index returned is one less.
    if (numero) {
        if (*numero < 1 || *numero > voci.size()) {
            motivo = "La violazione n. " + std::to_string(*numero) + " non esiste: il registro ne ha " +
                     std::to_string(voci.size()) + ".";
            return std::nullopt;
        }
        // A deleted entry can be printed in the register but is never chosen for a notification or
        // letter.
        if (voci[*numero - 1].eliminata) {
            motivo = "La violazione n. " + std::to_string(*numero) + " \xE8 stata eliminata dal registro.";
            return std::nullopt;
        }
        motivo = "Violazione scelta: n. " + std::to_string(*numero) + ".";
        return *numero - 1;
    }
    // Most recent by discovery time; an entry without a valid one counts as older than any dated one.
    auto recente = [&](bool soloAperte) -> std::optional<std::size_t> {
        std::optional<std::size_t> scelta;
        std::optional<TDataOra> quando;
        for (std::size_t i = 0; i < voci.size(); ++i) {
            if (voci[i].eliminata || (soloAperte && !voci[i].Aperta())) continue;
            const auto t = DataOraDaTesto(voci[i].dataScoperta);
            // Entry i replaces the choice when nothing is chosen yet, when it has a valid time not
            // earlier than the chosen one, or when neither has a valid time. Undated entries 1 and
            // 3 around entry 2 dated 10/10: entry 1 is chosen, entry 2 replaces it, entry 3 does
            // not; the result is n. 2. Equal times go to the later entry.
            if (!scelta || (t && (!quando || *t >= *quando)) || (!t && !quando)) {
                scelta = i;
                quando = t;
            }
        }
        return scelta;
    };
    // Open entries are preferred; only when none is open does the choice fall back to the most
    // recent of all.
    if (const auto i = recente(true)) {
        motivo = "Violazione scelta: n. " + std::to_string(*i + 1) + ", la pi\xF9 recente ancora aperta.";
        return i;
    }
    if (const auto i = recente(false)) {
        motivo = "Violazione scelta: n. " + std::to_string(*i + 1) +
                 ", la pi\xF9 recente del registro (nessuna \xE8 aperta).";
        return i;
    }
    // Also reached when every entry is deleted, since both passes skip deleted ones.
    motivo = "Il registro delle violazioni non contiene alcuna violazione: non c'\xE8 nulla da notificare o "
             "comunicare.";
    return std::nullopt;
}

std::optional<std::size_t> ScegliValutazione(const std::vector<ValutazioneImpatto>& voci,
                                             std::optional<std::size_t> numero, std::string& motivo) {
    // Checked before the number, so an explicit number on an empty list gets this reason, not the
    // out-of-range one.
    if (voci.empty()) {
        motivo = "Nessuna valutazione d'impatto nel progetto: non c'\xE8 alcun documento da creare.";
        return std::nullopt;
    }
    if (numero) {
        if (*numero < 1 || *numero > voci.size()) {
            motivo = "La valutazione d'impatto n. " + std::to_string(*numero) + " non esiste: il progetto ne ha " +
                     std::to_string(voci.size()) + ".";
            return std::nullopt;
        }
        motivo = "Valutazione scelta: n. " + std::to_string(*numero) + ".";
        return *numero - 1;
    }
    // Without a number the last entry of the list is taken, not the most recent by date.
    motivo = "Valutazione scelta: n. " + std::to_string(voci.size()) + ", l'ultima dell'elenco.";
    return voci.size() - 1;
}

void ScriviRegistroViolazioni(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::string_view titolo) {
    // The register is dated the day it is printed, as the comment on Datato explains.
    const DatiGdpr d = Datato(dati, dati.oggi);
    TestataGdpr(rtf, d, titolo);
    rtf.Capitolo(C("Registro delle violazioni dei dati personali"));
    ParC(rtf, "Il titolare documenta in questo registro ogni violazione dei dati personali, comprese quelle non "
              "notificate al Garante: i fatti, le conseguenze e i provvedimenti presi (art. 33, par. 5, del "
              "Regolamento (UE) 2016/679). Il registro è un documento ufficiale: una voce non si cancella, si chiude; "
              "una voce eliminata resta stampata come tale, con la sua storia.");
    // Counted in one pass for the summary line; deleted entries are counted and printed too.
    std::size_t aperte = 0, eliminate = 0;
    for (const auto& v : s.violazioni) {
        aperte += v.Aperta() ? 1 : 0;
        eliminate += v.eliminata ? 1 : 0;
    }
    rtf.Paragrafo(C("Stampato il ") + V(d.oggi) + C("; violazioni registrate: ") + std::to_string(s.violazioni.size()) +
                  C(", di cui aperte: ") + std::to_string(aperte) + C(", eliminate: ") + std::to_string(eliminate) +
                  ".");
    if (s.violazioni.empty()) {
        ParC(rtf, "Nessuna violazione registrata alla data di stampa.");
    }
    // Numbers follow the position in the vector, so they match the numbers ScegliViolazione
    // accepts.
    for (std::size_t i = 0; i < s.violazioni.size(); ++i) {
        VoceViolazione(rtf, s.violazioni[i], i + 1);
    }
    FirmaTitolareGdpr(rtf, d);
}

void ScriviNotificaGarante(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                           std::string_view titolo) {
    const DatiGdpr d = Datato(dati, dati.oggi);
    // `at` throws for an index out of range; the index is meant to come from ScegliViolazione.
    const Violazione& v = s.violazioni.at(i);
    TestataGdpr(rtf, d, titolo);
    rtf.Capitolo(C("Bozza di notifica di una violazione dei dati personali al Garante"));
    rtf.Paragrafo(C("Violazione n. ") + std::to_string(i + 1) + C(" del registro delle violazioni; stato: ") +
                  StatoVoce(v) + ".");
    ParC(rtf, "Questa bozza raccoglie, dal registro della scuola, le informazioni che l'art. 33, par. 3, del "
              "Regolamento (UE) 2016/679 chiede di dare. La notifica vera e propria si compila sul modello "
              "approvato dal Garante con il provvedimento n. 157 del 30 luglio 2019 e si invia per posta "
              "elettronica certificata a protocollo@pec.gpdp.it entro 72 ore dal momento in cui la scuola è venuta "
              "a conoscenza della violazione (art. 33, par. 1). Se non tutte le informazioni sono disponibili subito, "
              "si possono fornire in più fasi, senza ulteriore ritardo (art. 33, par. 4).");
    // A warning only when the register records a reason for not notifying; a notified breach, or
    // one with no reason, gets none.
    if (!v.notificataGarante && !v.motivoNonNotifica.empty()) {
        rtf.Paragrafo(Grassetto(C("Attenzione: ")) +
                      C("nel registro la violazione risulta non notificata, con questo motivo: ") +
                      ProteggiRTF(Trim(v.motivoNonNotifica)));
    }
    rtf.Sezione(C("1. Chi notifica: il titolare del trattamento"));
    TabellaCampi(rtf, {{C("Titolare del trattamento"), V(d.titolare.nome)},
                       {C("Legale rappresentante"), V(d.titolare.rappresentante)},
                       {C("Sede"), V(d.titolare.indirizzo)},
                       {C("Codice fiscale"), V(d.titolare.codiceFiscale)},
                       {C("PEC"), V(d.titolare.pec)},
                       {C("Telefono"), V(d.titolare.telefono)}});
    rtf.Sezione(C("2. Punto di contatto: il responsabile della protezione dei dati (art. 33, par. 3, lett. b)"));
    TabellaCampi(rtf, {{C("Responsabile della protezione dei dati"), RpdNomeRtf(d.rpd)},
                       {C("Contatti"), RpdContattiRtf(d.rpd)}});
    rtf.Sezione(C("3. Quando e come è stata scoperta"));
    TabellaCampi(rtf, {{C("Data e ora della violazione"), V(v.dataViolazione)},
                       {C("Data e ora della scoperta"), V(v.dataScoperta)},
                       {C("Scoperta da"), V(v.scopertaDa)},
                       {C("Descrizione dei fatti e della scoperta"), VM(v.descrizione)},
                       {C("Termine di 72 ore"), V(Scadenza(v))}});
    rtf.Sezione(C("4. Natura della violazione (art. 33, par. 3, lett. a)"));
    TabellaCampi(rtf, {{C("Tipo di violazione"), Natura(v)},
                       {C("Banche dati coinvolte"), Banche(v)},
                       {C("Categorie di dati personali"), V(v.categorieDati)},
                       {C("Numero approssimativo di interessati"), V(v.numeroInteressati)},
                       {C("Numero approssimativo di registrazioni"), V(v.numeroRegistrazioni)}});
    rtf.Sezione(C("5. Conseguenze probabili (art. 33, par. 3, lett. c)"));
    rtf.Paragrafo(VM(v.conseguenze));
    rtf.Sezione(C("6. Misure adottate o proposte (art. 33, par. 3, lett. d)"));
    TabellaCampi(rtf, {{C("Misure adottate per porre rimedio e attenuare gli effetti"), VM(v.misureAdottate)},
                       {C("Misure proposte o programmate"), VM(v.misureProgrammate)}});
    rtf.Sezione(C("7. Comunicazione agli interessati (art. 34)"));
    rtf.Paragrafo(Informati(v));
    // The delay section appears only when InRitardo finds the notification late at the moment of
    // printing.
    if (InRitardo(v, s.adesso)) {
        rtf.Sezione(C("8. Motivi del ritardo (art. 33, par. 1)"));
        rtf.Paragrafo(C("La notifica avviene oltre le 72 ore dalla scoperta (termine: ") + V(Scadenza(v)) +
                      C("). Indicare qui i motivi del ritardo: ") + std::string(kDaCompletare));
    }
    rtf.Sezione(C("Parere del responsabile della protezione dei dati"));
    rtf.Paragrafo(VM(v.parereRpd));
    FirmaTitolareGdpr(rtf, d);
}

void ScriviComunicazioneInteressati(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                                    std::string_view titolo) {
    // Same dating rule as the register: the letter carries the print date.
    const DatiGdpr d = Datato(dati, dati.oggi);
    const Violazione& v = s.violazioni.at(i);
    TestataGdpr(rtf, d, titolo);
    rtf.Capitolo(C("Comunicazione di una violazione dei dati personali"));
    rtf.Paragrafo(C("Alle persone i cui dati sono stati coinvolti (violazione n. ") + std::to_string(i + 1) +
                  C(" del registro della scuola)"));
    rtf.Paragrafo(C("Gentile signora, gentile signore,"));
    rtf.Paragrafo(C("con questa lettera la scuola ") + V(d.titolare.nome) +
                  C(" vi informa, come chiede l'art. 34 del Regolamento (UE) 2016/679, di un fatto che riguarda "
                    "dati personali che vi appartengono. Vi spieghiamo che cosa è successo, che cosa può comportare "
                    "per voi, che cosa abbiamo fatto e a chi potete rivolgervi."));
    rtf.Sezione(C("Che cosa è successo"));
    rtf.Paragrafo(VM(v.descrizione));
    // One paragraph for when, what was at stake and which data, so that the letter stays on one page.
    std::string quando = C("Il fatto è avvenuto il ") + Quando(v.dataViolazione) +
                         C(" e la scuola se n'è accorta il ") + Quando(v.dataScoperta) + ".";
    const std::string natura = NaturaBreve(v);
    // When no aspect is flagged NaturaBreve is empty and the sentence is left out instead of
    // reading "riguarda  dei dati".
    if (!natura.empty()) {
        quando += C(" Il fatto riguarda ") + natura + C(" dei dati.");
    }
    rtf.Paragrafo(quando + " " + Grassetto(C("Dati coinvolti: ")) + V(v.categorieDati) + ".");
    rtf.Sezione(C("Che cosa può comportare per voi"));
    rtf.Paragrafo(VM(v.conseguenze));
    rtf.Sezione(C("Che cosa ha fatto la scuola"));
    rtf.Paragrafo(VM(v.misureAdottate));
    // Uses the same trim as VM, so a blank field drops the whole section rather than printing only
    // the marker.
    if (!Trim(v.misureProgrammate).empty()) {
        rtf.Sezione(C("Che cosa farà ancora"));
        rtf.Paragrafo(VM(v.misureProgrammate));
    }
    rtf.Sezione(C("A chi rivolgersi"));
    rtf.Paragrafo(C("Per domande su questo fatto e sui vostri dati potete rivolgervi al responsabile della "
                    "protezione dei dati della scuola, ") +
                  RpdNomeRtf(d.rpd) + " (" + RpdContattiRtf(d.rpd) +
                  C("). Avete anche il diritto di proporre reclamo al Garante per la protezione dei dati personali "
                    "(art. 77 del Regolamento). Ci scusiamo per il disagio e restiamo a disposizione."));
    FirmaTitolareGdpr(rtf, d);
}

void ScriviValutazioneImpatto(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                              std::string_view titolo) {
    const ValutazioneImpatto& v = s.valutazioni.at(i);
    // Dated by the assessment itself: its update date, or its creation date if it was never
    // updated; both empty keep the project's date.
    const DatiGdpr d = Datato(dati, v.aggiornata.empty() ? v.creata : v.aggiornata);
    TestataGdpr(rtf, d, titolo);
    rtf.Capitolo(C("Valutazione d'impatto sulla protezione dei dati"));
    rtf.Paragrafo(Grassetto(V(v.titolo)));
    ParC(rtf, "Quando un trattamento può presentare un rischio elevato per i diritti e le libertà delle persone, il "
              "titolare ne valuta prima l'impatto (art. 35, par. 1, del Regolamento (UE) 2016/679), consultando il "
              "responsabile della protezione dei dati (art. 35, par. 2). Il documento segue i contenuti minimi "
              "dell'art. 35, par. 7.");
    TabellaCampi(rtf, {{C("Valutazione n."), std::to_string(i + 1)},
                       {C("Banca dati interessata"),
                        Trim(v.banca).empty() ? C("nessuna banca dati del progetto") : ProteggiRTF(Trim(v.banca))},
                       {C("Redatta da"), V(v.autore)},
                       {C("Esaminata da"), V(v.valutatore)},
                       {C("Convalidata da"), V(v.validatore)},
                       {C("Creata il / aggiornata il"), V(v.creata) + " / " + V(v.aggiornata)}});

    rtf.Sezione(C("Serve una valutazione d'impatto?"));
    ParC(rtf, "Criteri delle linee guida europee (WP248 rev.01) e casi dell'elenco del Garante (provvedimento "
              "n. 467 dell'11 ottobre 2018), con i dati del progetto da cui discende ciascuna risposta.");
    // Widths 6400, 1000 and 2200, again 9600 in total.
    NuovaTabella(rtf.StatoTabella, {{C("Criterio"), 6400}, {C("Ricorre"), 1000}, {C("Dal progetto"), 2200}}, 1, "18");
    for (const auto& c : s.criteri) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = ProteggiRTF(c.testo);
        r[1].Testo = SiNoRtf(c.presente);
        // A criterion with no supporting data says it must be checked, rather than leaving the
        // column empty.
        r[2].Testo = c.dalProgetto.empty() ? C("nessun dato del progetto: da verificare") : ProteggiRTF(c.dalProgetto);
    }
    rtf.Tabella();
    // The outcome comes from s.esito, computed once for the whole project, so every assessment
    // prints the same outcome.
    rtf.Paragrafo(Grassetto(C(s.esito.richiesta ? "Esito: la valutazione d'impatto è richiesta. "
                                                : "Esito: la valutazione d'impatto non risulta obbligatoria. ")) +
                  VM(s.esito.motivo));

    rtf.Sezione(C("1. Descrizione del trattamento e finalità (art. 35, par. 7, lett. a)"));
    TabellaCampi(rtf, {{C("Descrizione sistematica del trattamento"), VM(v.descrizione)},
                       {C("Finalità"), VM(v.finalita)},
                       {C("Base giuridica"), VM(v.baseGiuridica)},
                       {C("Conservazione dei dati"), VM(v.conservazione)}});
    rtf.Sezione(C("2. Necessità e proporzionalità (art. 35, par. 7, lett. b)"));
    rtf.Paragrafo(VM(v.necessita));
    rtf.Sezione(C("3. Rischi per i diritti e le libertà degli interessati (art. 35, par. 7, lett. c)"));
    ParC(rtf, "Gravità (M1-M4) e probabilità (P1-P4) sulla stessa scala a quattro livelli del questionario di "
              "analisi dei rischi.");
    // Each risk's heading is taken by position from NomiRischiImpatto(), so risks keep the order
    // of those names.
    for (std::size_t r = 0; r < v.rischi.size(); ++r) {
        const RischioImpatto& ri = v.rischi[r];
        rtf.Sottosezione(ProteggiRTF(NomiRischiImpatto()[r]));
        TabellaCampi(rtf, {{C("Impatti sulle persone"), VM(ri.impatti)},
                           {C("Minacce"), VM(ri.minacce)},
                           {C("Fonti di rischio"), VM(ri.fonti)},
                           {C("Misure che lo riducono"), VM(ri.misure)},
                           {C("Gravità"), Livello(ri.gravita, true) + "\\par " + VM(ri.motivoGravita)},
                           {C("Probabilità"), Livello(ri.probabilita, false) + "\\par " + VM(ri.motivoProbabilita)}});
    }
    rtf.Sezione(C("4. Misure previste per affrontare i rischi (art. 35, par. 7, lett. d)"));
    NuovaTabella(rtf.StatoTabella, {{C("Misura"), 3000}, {C("Descrizione"), 6600}}, 1, "20");
    for (const auto& m : v.misure) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = V(m.titolo);
        r[0].Grassetto = true;
        r[1].Testo = VM(m.descrizione);
    }
    // An empty list still gets one row of markers, so the table is never empty and shows what is
    // missing.
    if (v.misure.empty()) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = std::string(kDaCompletare);
        r[1].Testo = std::string(kDaCompletare);
    }
    rtf.Tabella();
    rtf.Sezione(C("5. Parere del responsabile della protezione dei dati (art. 35, par. 2)"));
    TabellaCampi(rtf, {{C("Responsabile della protezione dei dati"), V(v.nomeRpd)},
                       {C("Esito del parere"), C(v.parereRpdFavorevole ? "Favorevole" : "Non favorevole")},
                       {C("Parere"), VM(v.parereRpd)}});
    rtf.Sezione(C("6. Decisione del titolare"));
    rtf.Paragrafo(Grassetto(Decisione(v.decisione)) + ". " + VM(v.motivoDecisione));
    ParC(rtf, "Se, nonostante le misure, il rischio resta elevato, il titolare consulta il Garante prima di "
              "iniziare il trattamento (art. 36, par. 1). La valutazione si riesamina quando cambia il rischio del "
              "trattamento (art. 35, par. 11).");
    FirmaTitolareGdpr(rtf, d);
}

void ScriviModuloAgID(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::string_view titolo) {
    // Dated by the form's own date field; a blank one keeps the project's date.
    const DatiGdpr d = Datato(dati, s.agidData);
    // Called before the heading so that the whole document, and the wide five-column tables, are
    // landscape.
    rtf.Landscape();
    TestataGdpr(rtf, d, titolo);
    rtf.Capitolo(C("Modulo di implementazione delle misure minime di sicurezza ICT"));
    ParC(rtf, "Misure minime di sicurezza ICT per le pubbliche amministrazioni (circolare AgID n. 2/2017 del 18 aprile "
              "2017, Gazzetta Ufficiale n. 103 del 5 maggio 2017). Il livello M è il minimo che ogni amministrazione "
              "deve attuare; S e A sono i livelli standard e alto. Per ogni controllo il modulo indica lo stato e il "
              "modo in cui la scuola lo attua; le righe ricavate dai dati del progetto ne indicano la fonte. Il "
              "modulo, firmato e datato, si conserva per esibirlo in caso di incidente informatico. Le misure "
              "concorrono alla sicurezza del trattamento richiesta dall'art. 32 del Regolamento (UE) 2016/679.");
    // Only level-M controls are counted; a control counts as assessed when its state is anything
    // but DaValutare.
    std::size_t m = 0, mValutati = 0;
    for (const auto& r : s.agid) {
        if (r.controllo.livello == 'M') {
            ++m;
            mValutati += r.attuazione.stato != StatoAgID::DaValutare ? 1 : 0;
        }
    }
    rtf.Paragrafo(C("Controlli di livello M valutati: ") + std::to_string(mValutati) + C(" su ") + std::to_string(m) +
                  ".");
    for (const auto& f : s.catalogo.famiglie) {
        rtf.Sezione("ABSC " + std::to_string(f.numero) + " - " + ProteggiRTF(f.titolo));
        NuovaTabella(rtf.StatoTabella,
                     {{C("ABSC_ID"), 1100}, {C("Livello"), 800}, {C("Descrizione"), 5200}, {C("Stato"), 1500},
                      {C("Modalità di attuazione"), 5600}},
                     1, "18");
        // Rows are matched to families by number; a control whose family is not in
        // catalogo.famiglie appears in no table.
        for (const auto& r : s.agid) {
            if (r.controllo.famiglia != f.numero) continue;
            auto& riga = NuovaRiga(rtf.StatoTabella);
            riga[0].Testo = ProteggiRTF(r.controllo.id);
            riga[1].Testo = std::string(1, r.controllo.livello);
            riga[2].Testo = ProteggiRTF(r.controllo.descrizione);
            const std::string_view stato = TestoStatoAgID(r.attuazione.stato);
            // An empty state text prints as "da valutare".
            riga[3].Testo = stato.empty() ? C("da valutare") : ProteggiRTF(stato);
            // A source alone still fills the cell, in italics, even with no stated way of carrying
            // it out.
            std::string modo = Trim(r.attuazione.modalita).empty() ? std::string() : VM(r.attuazione.modalita);
            if (!r.attuazione.fonte.empty()) {
                Accoda(modo, "\\par ", "{\\i " + C("Ricavato da: ") + ProteggiRTF(r.attuazione.fonte) + "}");
            }
            // A row still to assess says so in its state; one assessed without saying how must be completed.
            riga[4].Testo = !modo.empty() || stato.empty() ? modo : std::string(kDaCompletare);
        }
        rtf.Tabella();
    }
    rtf.RigaVuota();
    rtf.Paragrafo(V(ComuneTitolare(d)) + ", " + V(d.data));
    rtf.Paragrafo(C("Il responsabile della sicurezza ICT: ") + V(s.agidResponsabile) +
                  C("   Firma ........................................................"));
    // The representative named in the form wins; otherwise the controller's representative is
    // used.
    rtf.Paragrafo(C("Il legale rappresentante: ") + V(s.agidRappresentante.empty() ? d.titolare.rappresentante
                                                                                    : s.agidRappresentante) +
                  C("   Firma ........................................................"));
}

std::string RegistroViolazioniCsv(const DatiSicurezza& s) {
    // UTF-8 byte-order mark, so spreadsheet programs read the accented letters correctly.
    std::string out = "\xEF\xBB\xBF";
    // Twenty-seven headings; the values of each row below must keep the same order and count.
    RigaCsv(out, {"N.", "Stato", "Data della violazione", "Data della scoperta", "Scoperta da",
                  "Termine di 72 ore", "Descrizione", "Riservatezza", "Integrità", "Disponibilità",
                  "Banche dati coinvolte", "Categorie di dati", "Interessati (circa)", "Registrazioni (circa)",
                  "Conseguenze probabili", "Misure adottate", "Misure programmate", "Notificata al Garante",
                  "Data della notifica", "Motivo della mancata notifica", "Interessati informati",
                  "Modalità di informazione", "Motivo della mancata informazione", "Parere del RPD",
                  "Data di chiusura", "Eliminata", "Storia"});
    for (std::size_t i = 0; i < s.violazioni.size(); ++i) {
        const Violazione& v = s.violazioni[i];
        // Same precedence as StatoVoce: deleted first, then a closing date.
        const std::string stato = v.eliminata ? "eliminata" : v.dataChiusura.empty() ? "aperta" : "chiusa";
        std::string banche, storia;
        // Banks and history lines are joined with LF inside their field, like Righe.
        for (const auto& b : v.banche) Accoda(banche, "\n", T(b));
        for (const auto& r : v.storia) Accoda(storia, "\n", T(r));
        // The literal stays UTF-8, as the CSV needs, so it is not passed through C.
        auto sn = [](bool b) { return std::string(b ? "sì" : "no"); };
        // Scadenza returns the writer's encoding, hence Utf8DaCp1252; every other project value
        // goes through T or Righe.
        RigaCsv(out, {std::to_string(i + 1), stato, T(v.dataViolazione), T(v.dataScoperta), T(v.scopertaDa),
                      Utf8DaCp1252(Scadenza(v)), Righe(v.descrizione), sn(v.riservatezza), sn(v.integrita),
                      sn(v.disponibilita), banche, T(v.categorieDati), T(v.numeroInteressati),
                      T(v.numeroRegistrazioni), Righe(v.conseguenze), Righe(v.misureAdottate),
                      Righe(v.misureProgrammate), sn(v.notificataGarante), T(v.dataNotifica),
                      Righe(v.motivoNonNotifica), sn(v.interessatiInformati), Righe(v.modalitaInformazione),
                      Righe(v.motivoNonInformati), Righe(v.parereRpd), T(v.dataChiusura), sn(v.eliminata), storia});
    }
    return out;
}

std::string ModuloAgIDCsv(const DatiSicurezza& s) {
    // Same byte-order mark and row rules as the register's CSV.
    std::string out = "\xEF\xBB\xBF";
    RigaCsv(out, {"Famiglia", "ABSC_ID", "Livello", "Descrizione", "Stato", "Modalità di attuazione", "Ricavato da"});
    for (const auto& r : s.agid) {
        const std::string_view stato = TestoStatoAgID(r.attuazione.stato);
        // The family label is repeated on each row, so the file stays readable when sorted or
        // filtered; a family missing from the catalogue gives "ABSC n - " with an empty title.
        RigaCsv(out, {"ABSC " + std::to_string(r.controllo.famiglia) + " - " +
                          T(FamigliaTitolo(s.catalogo, r.controllo.famiglia)),
                      T(r.controllo.id), std::string(1, r.controllo.livello), T(r.controllo.descrizione),
                      stato.empty() ? "da valutare" : std::string(stato), Righe(r.attuazione.modalita),
                      T(r.attuazione.fonte)});
    }
    return out;
}

} // namespace custos
