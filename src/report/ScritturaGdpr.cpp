/*
 * Writes the school's data-protection documents as RTF and the record of processing as CSV.
 * ScriviDocumentoGdpr picks a single document by its code. Authorisations and processor agreements
 * form series: ElementiSerie lists each series' item names, and ScriviElementoSerie writes an item
 * by its index into the same list. Fixed texts are written in UTF-8 and converted with C, while
 * record values go through V or ProteggiRTF. Tables are filled in the writer's table state with
 * NuovaTabella and NuovaRiga and go out only when rtf.Tabella() is called.
 */
#include "report/ScritturaGdpr.h"

#include "report/DocumentiGdpr.h"
#include "rtf/Costruttore.h"
#include "sections/SezResponsabiliEsterni.h"
#include "store/Testo.h"

#include <algorithm>
#include <regex>
#include <string_view>

namespace custos {

// A blank or all-space value becomes the placeholder. Otherwise the trimmed value is protected, so
// outer spaces never reach the document.
std::string ValoreRtf(std::string_view valore) {
    const std::string t = Trim(valore);
    return t.empty() ? std::string(kDaCompletare) : ProteggiRTF(t);
}

namespace {

// The texts below are written in UTF-8 for legibility; the writer takes Windows-1252.
std::string C(std::string_view utf8) { return Cp1252DaUtf8(utf8); }

// A short name for the many value cells and phrases below.
const auto V = &ValoreRtf;

// The argument must already be RTF: it is wrapped in a bold group, not protected.
std::string Grassetto(std::string_view rtf) { return "{\\b " + std::string(rtf) + "}"; }

// Values joined with `sep` (RTF), each made safe; `vuoto` (UTF-8) when there is none.
std::string Elenco(const std::vector<std::string>& voci, std::string_view sep, std::string_view vuoto) {
    // Each value is protected. The fallback is a fixed text converted with C, so either way the
    // result is writer text.
    std::string out;
    for (const auto& v : voci) {
        Accoda(out, sep, ProteggiRTF(v));
    }
    return out.empty() ? C(vuoto) : out;
}

// Blank lines are dropped and the rest are trimmed, protected and joined by paragraph marks: "x",
// an empty line and " y" give x\par y.
std::string ConAcapo(std::string_view testo) {
    std::string out;
    for (const auto& r : DividiRighe(testo)) {
        if (!Trim(r).empty()) {
            Accoda(out, "\\par ", ProteggiRTF(Trim(r)));
        }
    }
    return out;
}

// "e" -> "art. 6, par. 1, lett. e)"; "b, c" -> "art. 6, par. 1, lett. b) e c)".
std::string Art6(std::string_view lettere) {
    std::vector<std::string> l;
    std::string corrente;
    // Commas, semicolons and spaces split the letters, and parentheses are dropped, so "(a); e"
    // gives a and e. The letters "a, b, c" give "art. 6, par. 1, lett. a), b) e c)". A text of
    // nothing but separators gives an empty string, so BaseTesto adds no art. 6 part.
    for (const char c : lettere) {
        if (c == ',' || c == ';' || c == ' ') {
            if (!corrente.empty()) l.push_back(std::move(corrente));
            corrente.clear();
        } else if (c != ')' && c != '(') {
            corrente += c;
        }
    }
    if (!corrente.empty()) l.push_back(std::move(corrente));
    if (l.empty()) {
        return {};
    }
    std::string out = "art. 6, par. 1, lett. ";
    for (std::size_t i = 0; i < l.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == l.size() ? " e " : ", ") + l[i] + ")";
    }
    return out;
}

// "art. 9(2)(b) e (h)" -> "art. 9, par. 2, lett. b) e h), del Regolamento"; a segment that cites another act
// ("art. 2-sexies ... D.Lgs. 196/2003") stays as typed.
std::string Citazione(std::string segmento) {
    // Built once. The first pattern needs "art. ", a number, a number in parentheses and one
    // lower-case letter in parentheses. The second turns a following ") e (h)" into ") e h)".
    // Citations in any other form pass through unchanged.
    static const std::regex articolo(R"(art\. (\d+)\((\d+)\)\(([a-z])\))");
    static const std::regex altra(R"(\) e \(([a-z])\))");
    segmento = std::regex_replace(segmento, articolo, "art. $1, par. $2, lett. $3)");
    segmento = std::regex_replace(segmento, altra, ") e $1)");
    // Only art. 9 and art. 10 citations get the suffix, and not when they already name D.Lgs or
    // the Regolamento. A segment with leading text does not start with "art." and stays as typed.
    const bool regolamento = segmento.starts_with("art. 9") || segmento.starts_with("art. 10");
    if (regolamento && segmento.find("D.Lgs") == std::string::npos && segmento.find("Regolamento") == std::string::npos) {
        segmento += C(" del Regolamento");
    }
    return segmento;
}

// The result is plain text, not RTF, and callers protect it. With art6 "e" and art9 "art.
// 9(2)(g)", it reads "art. 6, par. 1, lett. e) del Regolamento; art. 9, par. 2, lett. g) del
// Regolamento".
std::string BaseTesto(const BaseGiuridica& b) {
    std::string out = Art6(Trim(b.art6));
    if (!out.empty()) {
        out += C(" del Regolamento");
    }
    for (const auto& pezzo : DividiNomi(b.art9)) {
        Accoda(out, "; ", Citazione(pezzo));
    }
    return out;
}

// TabellaCampi copies both fields into cells as they are, so they must be protected beforehand.
struct Riga2 {
    std::string etichetta; // RTF
    std::string valore;    // RTF
};

// A two-column table under a heading row (which the writer repeats on each page the table runs over):
// labels in bold on the left.
void TabellaCampi(TSalvaRTF& rtf, const std::vector<Riga2>& righe, std::string_view sinistra = "Voce",
                  std::string_view destra = "Contenuto") {
    // Only the column headings are converted here. Rows are copied as given, and the left cell of
    // each is set bold.
    NuovaTabella(rtf.StatoTabella, {{C(sinistra), 3000}, {C(destra), 6600}}, 1, "20");
    for (const auto& r : righe) {
        auto& riga = NuovaRiga(rtf.StatoTabella);
        riga[0].Testo = r.etichetta;
        riga[0].Grassetto = true;
        riga[1].Testo = r.valore;
    }
    // The rows reach the document only with this call.
    rtf.Tabella();
}

// The heading block every document of the set starts with, as the older documents have theirs: the school,
// the document's title, the rule it rests on and its date.
void Testata(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    // The school's name goes through V, so a missing name prints the placeholder; the address line
    // is added only when present.
    std::string scuola = V(d.titolare.nome);
    if (!d.titolare.indirizzo.empty()) {
        scuola += "\\par " + ProteggiRTF(d.titolare.indirizzo);
    }
    // Three cells: the school, a fixed heading over the title, and the two rules over the date.
    // The title is protected here, so callers pass it as plain text.
    NuovaTabella(rtf.StatoTabella,
                 {{scuola, 3200},
                  {C("Protezione dei dati personali") + "\\par " + ProteggiRTF(titolo), 3200},
                  {C("Reg. (UE) 2016/679") + "\\par " + C("D.Lgs. 196/2003") + "\\par " + C("Del ") + V(d.data),
                   3200}},
                 2, "18");
    rtf.Tabella();
}

void Par(TSalvaRTF& rtf, std::string_view rtfTesto) { rtf.Paragrafo(rtfTesto); }
// For fixed texts only: converted but not protected.
void ParC(TSalvaRTF& rtf, std::string_view utf8) { rtf.Paragrafo(C(utf8)); }
// The text must already be RTF; a fixed marker and a space go before it.
void Punto(TSalvaRTF& rtf, std::string_view rtfTesto) { rtf.Paragrafo("\x95 " + std::string(rtfTesto)); }

std::string RpdNome(const RpdGdpr& r) {
    std::string out = V(r.nome);
    // The referent follows only for a company that has one; a natural person's name stands alone.
    if (r.societa && !r.referente.empty()) {
        out += C(", nella persona del referente ") + ProteggiRTF(r.referente);
    }
    return out;
}

std::string RpdContatti(const RpdGdpr& r) {
    std::string out;
    // Contacts are listed in this order and only when given; with none, the placeholder is
    // returned.
    if (!r.email.empty()) Accoda(out, "; ", C("e-mail ") + ProteggiRTF(r.email));
    if (!r.pec.empty()) Accoda(out, "; ", C("PEC ") + ProteggiRTF(r.pec));
    if (!r.telefono.empty()) Accoda(out, "; ", C("tel. ") + ProteggiRTF(r.telefono));
    return out.empty() ? std::string(kDaCompletare) : out;
}

std::string TitolareContatti(const TitolareGdpr& t) {
    std::string out;
    // Same shape as the DPO's contacts, with the phone first and the web site last.
    if (!t.telefono.empty()) Accoda(out, "; ", C("tel. ") + ProteggiRTF(t.telefono));
    if (!t.email.empty()) Accoda(out, "; ", C("e-mail ") + ProteggiRTF(t.email));
    if (!t.pec.empty()) Accoda(out, "; ", C("PEC ") + ProteggiRTF(t.pec));
    if (!t.sitoWeb.empty()) Accoda(out, "; ", C("sito ") + ProteggiRTF(t.sitoWeb));
    return out.empty() ? std::string(kDaCompletare) : out;
}

std::string Comune(const DatiGdpr& d) {
    // The town of "street, postcode town (province)".
    const std::string& ind = d.titolare.indirizzo;
    // The town is the last part after ", ", cut before " (" and stripped of a leading all-digit
    // postcode. "A 1, 12345 B (C)" gives "12345 B (C)", then "12345 B", then "B". An address
    // without a comma is used whole, and a first word holding any non-digit is kept.
    const auto virgola = ind.rfind(", ");
    std::string luogo = virgola == std::string::npos ? ind : ind.substr(virgola + 2);
    const auto par = luogo.find(" (");
    luogo = par == std::string::npos ? luogo : luogo.substr(0, par);
    const auto spazio = luogo.find(' ');
    if (spazio != std::string::npos && std::all_of(luogo.begin(), luogo.begin() + static_cast<long>(spazio),
                                                   [](char c) { return c >= '0' && c <= '9'; })) {
        luogo = luogo.substr(spazio + 1);
    }
    return Trim(luogo);
}

// A blank line, then town and date, the signer's role, the representative's name and a signature
// line; a missing town or date prints the placeholder.
void FirmaTitolare(TSalvaRTF& rtf, const DatiGdpr& d) {
    rtf.RigaVuota();
    Par(rtf, V(Comune(d)) + ", " + V(d.data));
    Par(rtf, C("Il titolare del trattamento, per esso il legale rappresentante"));
    Par(rtf, V(d.titolare.rappresentante));
    Par(rtf, C("Firma ........................................................"));
}

// ---- Record of processing activities -------------------------------------------------------------------

std::string BasiRtf(const VoceRegistro& v) {
    // One line per basis, "purpose: basis", with its norm in parentheses when given. Lines are
    // joined by paragraph marks, and an entry without bases prints the placeholder.
    std::string out;
    for (const auto& b : v.basi) {
        std::string riga = V(b.finalita) + ": " + V(BaseTesto(b));
        if (!Trim(b.norma).empty()) {
            riga += C(" (norma: ") + ProteggiRTF(Trim(b.norma)) + ")";
        }
        Accoda(out, "\\par ", riga);
    }
    return out.empty() ? std::string(kDaCompletare) : out;
}

std::string DestinatariRtf(const VoceRegistro& v) {
    // The processors' line is always written, with "nessuno" when there are none, so the cell
    // always covers both kinds of recipient.
    std::string out = Elenco(v.destinatari, "; ", "nessuna comunicazione a terzi oltre ai responsabili indicati");
    out += "\\par " + Grassetto(C("Responsabili del trattamento (art. 28): ")) +
           Elenco(v.responsabili, "; ", "nessuno");
    return out;
}

std::string TrasferimentiRtf(const VoceRegistro& v) {
    // Without a transfer the fixed sentence stands; with one, blank countries or safeguards print
    // the placeholder.
    if (!v.trasferimento) {
        return C("Nessun trasferimento verso paesi terzi od organizzazioni internazionali.");
    }
    return C("Paesi: ") + V(v.paesi) + "\\par " + C("Garanzie (artt. 45-49 del Regolamento): ") + V(v.garanzie);
}

std::string ConservazioneRtf(const VoceRegistro& v) {
    // One "category: period" line per retention row; with no rows, the placeholder.
    std::string out;
    for (const auto& c : v.conservazione) {
        Accoda(out, "\\par ", V(c.categoria) + ": " + V(c.periodo));
    }
    return out.empty() ? std::string(kDaCompletare) : out;
}

std::string ModalitaRtf(const VoceRegistro& v) {
    // When neither flag is set, the last line answers, so such an entry reads as electronic.
    if (v.informatizzata && v.cartacea) return C("con strumenti elettronici e su supporti cartacei");
    if (v.cartacea) return C("su supporti cartacei");
    return C("con strumenti elettronici");
}

// The record: heading, chapter, legal note, a line with the print date and the number of entries,
// the controller's table, then one numbered section and table per entry, and the signature.
void Registro(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    Testata(rtf, d, titolo);
    rtf.Capitolo(C("Registro delle attività di trattamento"));
    ParC(rtf, "Registro tenuto dal titolare del trattamento ai sensi dell'art. 30, par. 1, del Regolamento (UE) "
              "2016/679. Il registro è conservato in forma scritta, anche elettronica, ed è messo a disposizione del "
              "Garante per la protezione dei dati personali che lo richieda (art. 30, parr. 3 e 4).");
    // The count covers every entry in the record, including entries with blank fields.
    Par(rtf, C("Versione stampata il ") + V(d.oggi) + C("; trattamenti registrati: ") +
                 std::to_string(d.registro.size()) + ".");
    rtf.Sezione(C("Titolare del trattamento e responsabile della protezione dei dati (art. 30, par. 1, lett. a)"));
    const TitolareGdpr& t = d.titolare;
    TabellaCampi(rtf, {{C("Titolare del trattamento"), V(t.nome)},
                       {C("Legale rappresentante"), V(t.rappresentante)},
                       {C("Sede"), V(t.indirizzo)},
                       {C("Codice fiscale"), V(t.codiceFiscale)},
                       {C("Codice IPA"), V(t.codiceIpa)},
                       {C("Contatti del titolare"), TitolareContatti(t)},
                       {C("Contitolari e rappresentante (artt. 26 e 27)"),
                        C("nessun contitolare registrato; rappresentante non previsto, perché il titolare è stabilito "
                          "nell'Unione europea")},
                       {C("Responsabile della protezione dei dati"), RpdNome(d.rpd)},
                       {C("Contatti del RPD"), RpdContatti(d.rpd)},
                       {C("RPD designato il"), V(d.rpd.dataDesignazione)}},
                 "Dato", "Valore");
    // Entries are numbered from 1 in record order, as the CSV rows are.
    for (std::size_t i = 0; i < d.registro.size(); ++i) {
        const VoceRegistro& v = d.registro[i];
        rtf.Sezione(C("Trattamento n. ") + std::to_string(i + 1) + ": " + ProteggiRTF(v.banca));
        // Rows follow the letters of the article, and measures keep one paragraph per non-blank
        // line. Empty lists fall back on "nessuna" or "nessuno" where an empty list is a valid
        // answer, and on the placeholder where it is not.
        std::vector<Riga2> righe = {
            {C("Finalità e basi giuridiche (lett. b)"), BasiRtf(v)},
            {C("Norme che prevedono il trattamento"), V(v.fonteNormativa)},
            {C("Categorie di interessati (lett. c)"), Elenco(v.interessati, "; ", "[da completare]")},
            {C("Categorie di dati personali (lett. c)"), Elenco(v.datiComuni, "; ", "[da completare]")},
            {C("Categorie particolari di dati (art. 9)"), Elenco(v.datiParticolari, "; ", "nessuna")},
            {C("Dati relativi a condanne penali e reati (art. 10)"), Elenco(v.datiGiudiziari, "; ", "nessuno")},
            {C("Categorie di destinatari (lett. d)"), DestinatariRtf(v)},
            {C("Trasferimenti verso paesi terzi (lett. e)"), TrasferimentiRtf(v)},
            {C("Termini per la cancellazione (lett. f)"), ConservazioneRtf(v)},
            {C("Misure di sicurezza tecniche e organizzative (lett. g; art. 32)"),
             v.misure.empty() ? std::string(kDaCompletare) : ConAcapo(v.misure)},
            {C("Modalità del trattamento"), ModalitaRtf(v)},
            {C("Voce creata il / aggiornata il"), V(v.creato) + " / " + V(v.aggiornato)},
        };
        // Entries proposed from defaults get an extra row asking that they be checked.
        if (v.predefinita) {
            righe.push_back({C("Nota"), C("Voce proposta dai valori predefiniti per una scuola statale, dal tipo "
                                          "della banca dati e dalle finalità spuntate: da verificare e confermare.")});
        }
        TabellaCampi(rtf, righe, "Elemento (art. 30, par. 1)", "Contenuto");
    }
    FirmaTitolare(rtf, d);
}

// ---- Authorisation of one person -----------------------------------------------------------------------

std::string Operazioni(const BancaAutorizzata& b) {
    // Operations are listed in this fixed order. With none allowed, the phrase says that only the
    // instructions were seen.
    std::string out;
    if (b.consultazione) Accoda(out, ", ", C("consultazione e stampa"));
    if (b.inserimento) Accoda(out, ", ", C("inserimento"));
    if (b.modifica) Accoda(out, ", ", C("modifica"));
    if (b.cancellazione) Accoda(out, ", ", C("cancellazione"));
    return out.empty() ? C("nessuna operazione (solo presa visione delle istruzioni)") : out;
}

// One authorisation for one person: heading, addressee, the grant naming the referents, a table of
// banks with their operations, the assigned tools, instructions, confidentiality, the act's date
// and two signature blocks, the second one a receipt.
void Autorizzazione(TSalvaRTF& rtf, const DatiGdpr& d, const Autorizzando& a) {
    Testata(rtf, d, C("Autorizzazione al trattamento"));
    rtf.Sottocapitolo(C("Autorizzazione al trattamento dei dati personali"));
    Par(rtf, Grassetto(C("Destinatario: ")) + V(a.persona));
    Par(rtf, C("Il titolare del trattamento, ") + V(d.titolare.nome) + C(", nella persona del legale "
               "rappresentante ") + V(d.titolare.rappresentante) +
                 C(", ai sensi dell'art. 29 del Regolamento (UE) 2016/679 e dell'art. 2-quaterdecies del D.Lgs. "
                   "196/2003, autorizza la persona indicata a trattare i dati personali delle banche dati elencate, "
                   "con le sole operazioni indicate per ciascuna, sotto l'autorità del titolare e seguendo le "
                   "indicazioni di ") +
                 Elenco(a.referenti, ", ", "[da completare]") + ".");
    // Bank names are protected here because Operazioni already returns writer text.
    NuovaTabella(rtf.StatoTabella, {{C("Banca dati"), 5200}, {C("Operazioni consentite"), 4400}}, 1, "18");
    for (const auto& b : a.banche) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = ProteggiRTF(b.nome);
        r[1].Testo = Operazioni(b);
    }
    // With no banks, a placeholder row keeps the table from being empty.
    if (a.banche.empty()) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = std::string(kDaCompletare);
        r[1].Testo = std::string(kDaCompletare);
    }
    rtf.Tabella();
    // With no machines listed, the tools are the office's paper archives.
    Par(rtf, Grassetto(C("Strumenti assegnati: ")) + Elenco(a.macchine, ", ", "archivi cartacei dell'ufficio"));
    Par(rtf, Grassetto(C("Istruzioni.")) +
                 C(" Nel trattare i dati la persona autorizzata: (1) usa i soli dati necessari ai compiti affidati e per "
                   "le finalità istituzionali della scuola; (2) custodisce le proprie credenziali, non le cede ad altri "
                   "e blocca la postazione quando si allontana; (3) ripone i documenti cartacei in armadi chiusi e non "
                   "li lascia incustoditi; (4) non comunica né diffonde dati fuori dai casi previsti dalla legge o dalle "
                   "istruzioni ricevute; (5) segnala subito al titolare e al responsabile della protezione dei dati "
                   "ogni sospetta violazione dei dati personali, perché possano provvedere nei termini degli artt. 33 "
                   "e 34 del Regolamento; (6) per ogni dubbio si rivolge al responsabile della protezione dei dati, ") +
                 RpdNome(d.rpd) + " (" + RpdContatti(d.rpd) + ").");
    Par(rtf, Grassetto(C("Riservatezza.")) +
                 C(" La persona autorizzata è tenuta al segreto sulle informazioni conosciute per ragione del proprio "
                   "incarico, anche dopo la sua cessazione."));
    // The act's own date wins; otherwise the document's date is used, or the placeholder when both
    // are blank.
    Par(rtf, C("Data dell'atto: ") + (a.data.empty() ? V(d.data) : ProteggiRTF(a.data)));
    Par(rtf, C("Il titolare del trattamento ") + V(d.titolare.rappresentante) +
                 C("   Firma ....................................."));
    rtf.RigaVuota();
    Par(rtf, Grassetto(C("Per ricevuta.")) + C(" Dichiaro di aver ricevuto la presente autorizzazione con le istruzioni."));
    // An empty delivery date leaves a dotted line to fill in by hand.
    Par(rtf, C("Data ") + (a.consegna.empty() ? C("...................") : ProteggiRTF(a.consegna)) +
                 C("     Firma ") + V(a.persona) + C(" ....................................."));
}

// ---- The DPO: designation and the data for the Garante -------------------------------------------------

std::string TipoRpd(const RpdGdpr& r) {
    // Two facts in one phrase: internal or external, then natural or legal person.
    return C(r.esterno ? "esterno, con contratto di servizi (art. 37, par. 6)" : "interno, dipendente dell'istituto") +
           ", " + C(r.societa ? "persona giuridica" : "persona fisica");
}

// The designation: the controller's identity and contacts, the premises, the designation with act
// and date, a table of the DPO's data, the DPO's tasks, the controller's duties, where the
// contacts are published, the signature and the DPO's acceptance.
void DesignazioneRpd(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    const RpdGdpr& r = d.rpd;
    Testata(rtf, d, titolo);
    rtf.Capitolo(C("Designazione del responsabile della protezione dei dati"));
    Par(rtf, C("Il titolare del trattamento ") + V(d.titolare.nome) + C(", con sede in ") + V(d.titolare.indirizzo) +
                 C(", codice fiscale ") + V(d.titolare.codiceFiscale) + C(", nella persona del legale rappresentante ") +
                 V(d.titolare.rappresentante) + " (" + TitolareContatti(d.titolare) + "),");
    rtf.Sezione(C("Premesso che"));
    Punto(rtf, C("l'art. 37, par. 1, lett. a), del Regolamento (UE) 2016/679 obbliga le autorità pubbliche e gli "
                 "organismi pubblici, e quindi le istituzioni scolastiche, a designare un responsabile della "
                 "protezione dei dati (RPD);"));
    Punto(rtf, C("l'art. 37, par. 5, chiede che il RPD sia scelto per le sue qualità professionali, in particolare per "
                 "la conoscenza specialistica della normativa e della prassi sulla protezione dei dati e per la "
                 "capacità di svolgere i compiti dell'art. 39;"));
    Punto(rtf, C("l'art. 37, par. 6, consente di scegliere un dipendente oppure un soggetto che svolga i compiti in "
                 "base a un contratto di servizi;"));
    Punto(rtf, C("la scelta è motivata come segue: ") + V(r.motivazione) + ";");
    rtf.Sezione(C("designa"));
    Par(rtf, RpdNome(r) + C(" quale responsabile della protezione dei dati dell'istituto, con atto ") + V(r.atto) +
                 C(" del ") + V(r.dataDesignazione) + ".");
    // For a natural person the referent row names the designated person itself instead of a field.
    TabellaCampi(rtf, {{C("Tipo di RPD"), TipoRpd(r)},
                       {C("Nominativo o denominazione"), V(r.nome)},
                       {C("Referente"), r.societa ? V(r.referente) : C("la persona designata")},
                       {C("Indirizzo"), V(r.indirizzo)},
                       {C("E-mail"), V(r.email)},
                       {C("PEC"), V(r.pec)},
                       {C("Telefono"), V(r.telefono)}});
    rtf.Sezione(C("Compiti del RPD (art. 39, par. 1)"));
    Punto(rtf, C("a) informare e consigliare il titolare e le persone che trattano i dati sugli obblighi del "
                 "Regolamento e delle altre norme sulla protezione dei dati;"));
    Punto(rtf, C("b) sorvegliare che il Regolamento, le altre norme e le politiche del titolare siano rispettati, "
                 "compresi l'attribuzione delle responsabilità, la sensibilizzazione e la formazione del personale e "
                 "le verifiche connesse;"));
    Punto(rtf, C("c) dare, se richiesto, un parere sulla valutazione d'impatto sulla protezione dei dati e "
                 "sorvegliarne lo svolgimento (art. 35);"));
    Punto(rtf, C("d) cooperare con il Garante per la protezione dei dati personali;"));
    Punto(rtf, C("e) essere il punto di contatto del Garante sulle questioni del trattamento, compresa la "
                 "consultazione preventiva (art. 36)."));
    rtf.Sezione(C("Impegni del titolare (art. 38)"));
    ParC(rtf, "Il titolare coinvolge il RPD in modo tempestivo in tutte le questioni sulla protezione dei dati, gli "
              "fornisce le risorse e l'accesso ai dati e ai trattamenti necessari ai suoi compiti, non gli impartisce "
              "istruzioni sul modo di svolgerli e non lo rimuove né lo penalizza per averli svolti. Il RPD riferisce "
              "direttamente al dirigente scolastico, è vincolato alla riservatezza sui propri compiti e può svolgere "
              "altri incarichi solo se non gli creano conflitti di interessi. Gli interessati possono rivolgersi al "
              "RPD per ogni questione sul trattamento dei loro dati e sull'esercizio dei loro diritti (art. 38, "
              "par. 4).");
    rtf.Sezione(C("Pubblicazione e comunicazione dei dati di contatto (art. 37, par. 7)"));
    // A blank communication date reads as still to be sent, not as the placeholder.
    Par(rtf, C("I dati di contatto del RPD sono pubblicati in: ") + V(r.pubblicazione) +
                 C(". Sono inoltre riportati nelle informative agli interessati e comunicati al Garante; data della "
                   "comunicazione: ") +
                 (r.dataComunicazione.empty() ? C("da inviare") : ProteggiRTF(r.dataComunicazione)) + ".");
    FirmaTitolare(rtf, d);
    rtf.RigaVuota();
    Par(rtf, C("Per accettazione, il RPD ") + RpdNome(r) + C("   Firma ....................................."));
}

// A reminder of what the online communication asks, in four tables: sender, controller, DPO and
// publication. No signature block is written.
void ComunicazioneGarante(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    const RpdGdpr& r = d.rpd;
    const TitolareGdpr& t = d.titolare;
    Testata(rtf, d, titolo);
    rtf.Capitolo(C("Dati per la comunicazione del RPD al Garante"));
    ParC(rtf, "Promemoria dei dati da inserire nella procedura online del Garante per la protezione dei dati personali "
              "con cui il titolare comunica i dati di contatto del proprio responsabile della protezione dei dati "
              "(art. 37, par. 7, del Regolamento). La comunicazione si fa soltanto online, sottoscrivendola con firma "
              "digitale qualificata o accedendo con identità digitale (SPID o CIE); lo stesso modo vale per "
              "modificarla o revocarla.");
    rtf.Sezione(C("Sezione A - Chi invia la comunicazione"));
    // The delegation row reads either yes or that the sender is the legal representative.
    TabellaCampi(rtf, {{C("Nome e cognome"), V(r.mittente)},
                       {C("E-mail"), V(r.emailMittente)},
                       {C("Agisce su delega del titolare"), C(r.delega ? "sì" : "no, è il legale rappresentante")}});
    rtf.Sezione(C("Sezione B - Titolare del trattamento"));
    TabellaCampi(rtf, {{C("Denominazione"), V(t.nome)},
                       {C("Codice fiscale"), V(t.codiceFiscale)},
                       {C("Indirizzo"), V(t.indirizzo)},
                       {C("Telefono"), V(t.telefono)},
                       {C("E-mail"), V(t.email)},
                       {C("PEC"), V(t.pec)},
                       {C("Iscrizione all'Indice delle PA (codice IPA)"), V(t.codiceIpa)}});
    rtf.Sezione(C("Sezione C - Responsabile della protezione dei dati"));
    TabellaCampi(rtf, {{C("Interno o esterno"), C(r.esterno ? "esterno" : "interno")},
                       {C("Persona fisica o giuridica"), C(r.societa ? "persona giuridica" : "persona fisica")},
                       {C("Nominativo o denominazione"), V(r.nome)},
                       {C("Referente (per una persona giuridica)"), r.societa ? V(r.referente) : C("non previsto")},
                       {C("E-mail"), V(r.email)},
                       {C("PEC"), V(r.pec)},
                       {C("Telefono"), V(r.telefono)}});
    rtf.Sezione(C("Sezione D - Pubblicazione dei dati di contatto"));
    TabellaCampi(rtf, {{C("Dove sono pubblicati"), V(r.pubblicazione)},
                       {C("Sito dell'istituto"), V(t.sitoWeb)},
                       {C("Data di designazione"), V(r.dataDesignazione)},
                       {C("Data della comunicazione"),
                        r.dataComunicazione.empty() ? C("da inviare") : ProteggiRTF(r.dataComunicazione)}});
}

// ---- Processor agreement -------------------------------------------------------------------------------

void Accordo(TSalvaRTF& rtf, const DatiGdpr& d, const ResponsabileEsterno& p) {
    // The agreement with one processor: parties, what is processed, clauses a to h, the
    // controller's rights and contacts, and two signatures.
    Testata(rtf, d, C("Accordo sul trattamento dei dati (art. 28)"));
    rtf.Sottocapitolo(C("Accordo sul trattamento dei dati personali"));
    ParC(rtf, "ai sensi dell'art. 28, par. 3, del Regolamento (UE) 2016/679");
    Par(rtf, C("Tra ") + Grassetto(V(d.titolare.nome)) + C(", con sede in ") + V(d.titolare.indirizzo) +
                 C(", nella persona del legale rappresentante ") + V(d.titolare.rappresentante) +
                 C(" (titolare del trattamento), e ") +
                 Grassetto(V(p.nome)) + C(", partita IVA ") + V(p.partitaIva) + C(", con sede in ") + V(p.indirizzo) +
                 C(", PEC ") + V(p.pec) + C(", referente ") + V(p.referente) + C(" (responsabile del trattamento)."));

    // What the processor touches, from the record's entries of its banks.
    std::vector<const VoceRegistro*> voci;
    for (const auto& b : p.banche) {
        // Record entries are matched to the processor's banks by name, ignoring case and the
        // spaces around the processor's name. Every entry with that name is collected, and a bank
        // with no entry adds nothing.
        for (const auto& v : d.registro) {
            if (UgualiSenzaMaiuscole(v.banca, Trim(b))) {
                voci.push_back(&v);
            }
        }
    }
    std::vector<std::string> finalita;
    bool trasferimento = false;
    std::string paesi, garanzie;
    for (const auto* v : voci) {
        for (const auto& b : v->basi) {
            // Purposes are kept once each, by exact text, in the order first met.
            if (std::find(finalita.begin(), finalita.end(), b.finalita) == finalita.end()) finalita.push_back(b.finalita);
        }
        if (v->trasferimento) {
            // The countries and safeguards of every transferring entry are joined with "; ", and
            // one such entry is enough to write the transfer clause.
            trasferimento = true;
            Accoda(paesi, "; ", Trim(v->paesi));
            Accoda(garanzie, "; ", Trim(v->garanzie));
        }
    }
    rtf.Sezione(C("1. Oggetto, durata, natura e finalità"));
    Par(rtf, C("Il responsabile tratta per conto del titolare i dati personali necessari al servizio: ") +
                 V(p.servizio) + C(". Il presente accordo integra il contratto del ") + V(p.dataContratto) +
                 C(" e ne segue la durata: ") + V(p.durata) +
                 C(". Il trattamento consiste nelle operazioni che il servizio richiede (raccolta, registrazione, "
                   "conservazione, consultazione, elaborazione, trasmissione al titolare e cancellazione) e concorre "
                   "ai trattamenti del titolare con queste finalità: ") +
                 Elenco(finalita, "; ", "[da completare]") + ".");
    NuovaTabella(rtf.StatoTabella,
                 {{C("Banca dati"), 2800}, {C("Categorie di interessati"), 2800}, {C("Tipi di dati personali"), 4000}}, 1,
                 "18");
    // One row per matched entry. Special and judicial data get their own lines in the data cell
    // only when present.
    for (const auto* v : voci) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = ProteggiRTF(v->banca);
        r[1].Testo = Elenco(v->interessati, "; ", "[da completare]");
        std::string dati = Elenco(v->datiComuni, "; ", "[da completare]");
        if (!v->datiParticolari.empty()) {
            dati += "\\par " + C("Categorie particolari (art. 9): ") + Elenco(v->datiParticolari, "; ", "");
        }
        if (!v->datiGiudiziari.empty()) {
            dati += "\\par " + C("Dati giudiziari (art. 10): ") + Elenco(v->datiGiudiziari, "; ", "");
        }
        r[2].Testo = dati;
    }
    // Without matched entries, a placeholder row fills all three cells.
    if (voci.empty()) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = r[1].Testo = r[2].Testo = std::string(kDaCompletare);
    }
    rtf.Tabella();
    rtf.Sezione(C("2. Obblighi del responsabile (art. 28, par. 3, lett. a-h)"));
    // Clause a depends on the entries: with a transfer it names the countries and safeguards,
    // otherwise it excludes transfers outside the Union.
    Par(rtf, C("a) Tratta i dati soltanto su istruzione documentata del titolare, anche per i trasferimenti verso paesi "
               "terzi, salvo che glielo imponga il diritto dell'Unione o dello Stato; in tal caso ne informa prima il "
               "titolare, se la legge non lo vieta. ") +
                 (trasferimento ? C("Per le banche dati del servizio il registro del titolare prevede trasferimenti verso: ") +
                                      ProteggiRTF(paesi) + C(", con queste garanzie: ") + V(garanzie) +
                                      C("; ogni altro trasferimento fuori dall'Unione europea richiede un'istruzione "
                                        "scritta del titolare.")
                                : C("Il titolare non consente trasferimenti fuori dall'Unione europea.")));
    ParC(rtf, "b) Garantisce che le persone autorizzate a trattare i dati si siano impegnate alla riservatezza o siano "
              "tenute per legge a un obbligo di riservatezza.");
    ParC(rtf, "c) Adotta tutte le misure di sicurezza richieste dall'art. 32 del Regolamento, adeguate al rischio, e "
              "le descrive al titolare su richiesta.");
    // The processor's flag chooses clause d: either a general written authorisation for
    // sub-processors or a specific one for each.
    if (p.subResponsabili) {
        ParC(rtf, "d) Può ricorrere ad altri responsabili con l'autorizzazione scritta generale data dal titolare con "
                  "questo accordo: informa prima il titolare di ogni aggiunta o sostituzione, perché possa opporsi "
                  "(art. 28, par. 2), impone a ciascuno gli stessi obblighi di questo accordo (art. 28, par. 4) e "
                  "resta pienamente responsabile verso il titolare del loro operato.");
    } else {
        ParC(rtf, "d) Non ricorre ad altri responsabili senza la previa autorizzazione scritta e specifica del "
                  "titolare (art. 28, par. 2); se autorizzato, impone loro gli stessi obblighi di questo accordo "
                  "(art. 28, par. 4).");
    }
    ParC(rtf, "e) Tenendo conto della natura del trattamento, assiste il titolare con misure tecniche e organizzative "
              "adeguate, per quanto possibile, nel rispondere alle richieste degli interessati che esercitano i "
              "diritti degli artt. 15-22.");
    ParC(rtf, "f) Assiste il titolare negli obblighi degli artt. 32-36 (sicurezza, notifica e comunicazione delle "
              "violazioni, valutazione d'impatto, consultazione preventiva), secondo le informazioni di cui dispone; "
              "in particolare informa il titolare senza ingiustificato ritardo di ogni violazione dei dati personali "
              "di cui venga a conoscenza (art. 33, par. 2).");
    ParC(rtf, "g) Alla fine del servizio, a scelta del titolare, cancella o restituisce tutti i dati personali e "
              "cancella le copie esistenti, salvo che la legge ne richieda la conservazione.");
    ParC(rtf, "h) Mette a disposizione del titolare le informazioni necessarie a dimostrare il rispetto di questi "
              "obblighi, consente e contribuisce alle attività di revisione e alle ispezioni del titolare o di un "
              "altro soggetto da questi incaricato, e informa subito il titolare se ritiene che un'istruzione violi "
              "il Regolamento o altre norme sulla protezione dei dati.");
    rtf.Sezione(C("3. Diritti del titolare e contatti"));
    Par(rtf, C("Il titolare può impartire istruzioni, chiedere informazioni e verificare il trattamento in ogni momento. "
               "Per le questioni sulla protezione dei dati il responsabile si rivolge al RPD del titolare, ") +
                 RpdNome(d.rpd) + " (" + RpdContatti(d.rpd) + C("). Contatto del responsabile: ") + V(p.email) + ".");
    rtf.RigaVuota();
    // The place is the controller's town. The date is the contract's, or the document's when that
    // is blank.
    Par(rtf, V(Comune(d)) + ", " + (p.dataContratto.empty() ? V(d.data) : ProteggiRTF(p.dataContratto)));
    Par(rtf, C("Il titolare del trattamento ") + V(d.titolare.rappresentante) +
                 C("   Firma ....................................."));
    Par(rtf, C("Il responsabile del trattamento ") + V(p.referente) + C("   Firma ....................................."));
}

// ---- Information notices (art. 13) ---------------------------------------------------------------------

struct Informativa {
    // Texts that tell one notice from another, each in UTF-8 and converted when written. The video
    // notice leaves obbligo empty and writes that section itself.
    const char* titolo;    // UTF-8
    const char* a;         // to whom, UTF-8
    const char* obbligo;   // whether providing the data is mandatory, UTF-8
    const char* diritti;   // what the rights paragraph adds, UTF-8
};

// The section counter is shared by reference, so numbering runs on across the helpers. These give
// 1 and 2, a notice continues from 3 to 8, and SezioniFinali adds 9 to 11.
void SezioneTitolareRpd(TSalvaRTF& rtf, const DatiGdpr& d, int& n) {
    rtf.Sezione(std::to_string(++n) + C(". Titolare del trattamento"));
    Par(rtf, V(d.titolare.nome) + C(", con sede in ") + V(d.titolare.indirizzo) +
                 C(", nella persona del legale rappresentante ") + V(d.titolare.rappresentante) + ". " +
                 C("Contatti: ") + TitolareContatti(d.titolare) + ".");
    rtf.Sezione(std::to_string(++n) + C(". Responsabile della protezione dei dati"));
    Par(rtf, C("Il responsabile della protezione dei dati (RPD) è ") + RpdNome(d.rpd) + C(". Contatti: ") +
                 RpdContatti(d.rpd) + ".");
}

// The notice's own sentence on rights comes after the general text and before how to make
// requests; the signature closes every notice.
void SezioniFinali(TSalvaRTF& rtf, const DatiGdpr& d, int& n, const Informativa& inf) {
    rtf.Sezione(std::to_string(++n) + C(". I diritti dell'interessato (artt. 15-22)"));
    Par(rtf, C("L'interessato può chiedere al titolare l'accesso ai propri dati (art. 15), la loro rettifica "
               "(art. 16), la cancellazione nei casi previsti (art. 17) e la limitazione del trattamento (art. 18); "
               "il titolare comunica le rettifiche, cancellazioni e limitazioni ai destinatari (art. 19). Può "
               "ricevere i dati in un formato strutturato e leggibile da dispositivo automatico quando il "
               "trattamento si basa sul consenso o su un contratto ed è automatizzato (art. 20), e opporsi per "
               "motivi legati alla propria situazione particolare ai trattamenti svolti per un compito di interesse "
               "pubblico (art. 21). ") +
                 C(inf.diritti) + C(" Le richieste si presentano senza formalità al titolare o al RPD ai contatti "
                                    "indicati sopra."));
    rtf.Sezione(std::to_string(++n) + C(". Reclamo al Garante"));
    ParC(rtf, "Chi ritiene che il trattamento dei propri dati violi il Regolamento può proporre reclamo al Garante per "
              "la protezione dei dati personali (art. 77; www.garanteprivacy.it) o rivolgersi all'autorità "
              "giudiziaria (art. 79).");
    rtf.Sezione(std::to_string(++n) + C(". Decisioni automatizzate"));
    ParC(rtf, "Nessuna decisione che riguarda l'interessato è presa unicamente con un trattamento automatizzato, "
              "compresa la profilazione (art. 22).");
    FirmaTitolare(rtf, d);
}

// One notice built from the record entries for its audience. The purpose table's rows are added in
// a single pass over the entries, and the same pass gathers norms, data categories, recipients and
// transfers. The later sections then print what was gathered.
void InformativaBanche(TSalvaRTF& rtf, const DatiGdpr& d, const Informativa& inf,
                       const std::vector<const VoceRegistro*>& voci) {
    Testata(rtf, d, C(inf.titolo));
    rtf.Sottocapitolo(C(inf.titolo));
    Par(rtf, C("resa ai sensi dell'art. 13 del Regolamento (UE) 2016/679 ") + C(inf.a) + ".");
    int n = 0;
    SezioneTitolareRpd(rtf, d, n);

    rtf.Sezione(std::to_string(++n) + C(". Finalità e basi giuridiche"));
    NuovaTabella(rtf.StatoTabella, {{C("Finalità"), 4000}, {C("Base giuridica"), 5600}}, 1, "18");
    std::vector<std::string> norme, particolari, comuni, giudiziari, destinatari, responsabili;
    bool trasferimento = false;
    std::string paesi, garanzie;
    std::vector<std::string> viste;
    for (const auto* v : voci) {
        for (const auto& b : v->basi) {
            // A row is skipped when its purpose, art. 6 and art. 9 texts all equal a row already
            // shown. Two banks with the same purpose but different art. 9 texts give two rows.
            const std::string chiave = b.finalita + "\n" + b.art6 + "\n" + b.art9;
            if (std::find(viste.begin(), viste.end(), chiave) != viste.end()) continue;
            viste.push_back(chiave);
            auto& r = NuovaRiga(rtf.StatoTabella);
            r[0].Testo = V(b.finalita);
            r[1].Testo = V(BaseTesto(b));
        }
        // Adds each value not yet present, ignoring case, and keeps the first spelling met.
        auto unisci = [](std::vector<std::string>& a, const std::vector<std::string>& b) {
            for (const auto& x : b) {
                if (std::none_of(a.begin(), a.end(), [&](const std::string& y) { return UgualiSenzaMaiuscole(x, y); }))
                    a.push_back(x);
            }
        };
        // The norms each purpose rests on; a bank whose bases name none falls back on its source norm.
        std::vector<std::string> proprie;
        for (const auto& b : v->basi) {
            for (auto& n : DividiNomi(b.norma)) proprie.push_back(std::move(n));
        }
        unisci(norme, proprie.empty() ? std::vector<std::string>{v->fonteNormativa} : proprie);
        unisci(comuni, v->datiComuni);
        unisci(particolari, v->datiParticolari);
        unisci(giudiziari, v->datiGiudiziari);
        unisci(destinatari, v->destinatari);
        unisci(responsabili, v->responsabili);
        if (v->trasferimento) {
            trasferimento = true;
            Accoda(paesi, "; ", Trim(v->paesi));
            Accoda(garanzie, "; ", Trim(v->garanzie));
        }
    }
    // No basis on any entry, or no entries at all, gives one placeholder row.
    if (viste.empty()) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = r[1].Testo = std::string(kDaCompletare);
    }
    rtf.Tabella();
    // An entry with neither norms nor a source norm adds an empty name through the fallback. Blank
    // names are removed so that the list shows no empty item.
    norme.erase(std::remove_if(norme.begin(), norme.end(), [](const std::string& s) { return Trim(s).empty(); }),
                norme.end());
    Par(rtf, C("Le lettere indicate si riferiscono all'art. 6, par. 1, del Regolamento: a) consenso dell'interessato, "
               "revocabile in ogni momento; b) esecuzione di un contratto; c) obbligo di legge; e) compito di interesse "
               "pubblico o esercizio di pubblici poteri, che secondo l'art. 2-ter del D.Lgs. 196/2003 deve poggiare su "
               "una norma di legge o di regolamento o su un atto amministrativo generale. Le norme che prevedono il trattamento sono: ") +
                 Elenco(norme, "; ", "[da completare]") + ".");
    rtf.Sezione(std::to_string(++n) + C(". Dati trattati"));
    Par(rtf, Elenco(comuni, "; ", "[da completare]") + ".");
    // The special and judicial categories get a paragraph only when some entry has them.
    if (!particolari.empty() || !giudiziari.empty()) {
        std::string p;
        if (!particolari.empty()) {
            p = C("Categorie particolari (art. 9 del Regolamento e art. 2-sexies del D.Lgs. 196/2003): ") +
                Elenco(particolari, "; ", "") + ". ";
        }
        if (!giudiziari.empty()) {
            p += C("Dati relativi a condanne penali e reati (art. 10 del Regolamento e art. 2-octies del D.Lgs. "
                   "196/2003): ") +
                 Elenco(giudiziari, "; ", "") + ". ";
        }
        Par(rtf, p + C("Sono trattati solo quando una norma lo prevede e nei limiti di essa."));
    }
    rtf.Sezione(std::to_string(++n) + C(". Obbligo di conferire i dati"));
    ParC(rtf, inf.obbligo);
    rtf.Sezione(std::to_string(++n) + C(". Destinatari"));
    Par(rtf, C("I dati possono essere comunicati, nei casi previsti dalla legge, a: ") +
                 Elenco(destinatari, "; ", "nessun soggetto esterno") +
                 C(". Li trattano inoltre, per conto della scuola e con un accordo ai sensi dell'art. 28, questi "
                   "responsabili del trattamento: ") +
                 Elenco(responsabili, "; ", "nessuno") +
                 C(". All'interno della scuola li trattano soltanto le persone autorizzate (art. 29)."));
    rtf.Sezione(std::to_string(++n) + C(". Trasferimenti fuori dall'Unione europea"));
    if (trasferimento) {
        Par(rtf, C("I dati sono trasferiti verso: ") + V(paesi) + C(", con queste garanzie: ") + V(garanzie) +
                     C(". Copia delle garanzie si può chiedere al titolare."));
    } else {
        ParC(rtf, "I dati non sono trasferiti verso paesi fuori dall'Unione europea né verso organizzazioni "
                  "internazionali.");
    }
    rtf.Sezione(std::to_string(++n) + C(". Conservazione"));
    NuovaTabella(rtf.StatoTabella, {{C("Documenti e dati"), 5000}, {C("Periodo di conservazione"), 4600}}, 1, "18");
    // Retention rows are not merged, so each entry's periods appear even when repeated; with none
    // at all, a placeholder row.
    std::size_t righe = 0;
    for (const auto* v : voci) {
        for (const auto& c : v->conservazione) {
            auto& r = NuovaRiga(rtf.StatoTabella);
            r[0].Testo = V(c.categoria);
            r[1].Testo = V(c.periodo);
            ++righe;
        }
    }
    if (righe == 0) {
        auto& r = NuovaRiga(rtf.StatoTabella);
        r[0].Testo = r[1].Testo = std::string(kDaCompletare);
    }
    rtf.Tabella();
    SezioniFinali(rtf, d, n, inf);
}

// The video notice rests on a data bank about the cameras when the project has one; otherwise on what the
// cameras of a school ordinarily do.
struct Video {
    // Plain text in the writer's encoding, not RTF: the notice and the sign protect each field
    // when they print it.
    std::string finalita, base, conservazione, destinatari;
};

Video DatiVideo(const DatiGdpr& d) {
    // The defaults describe what a school's cameras ordinarily do.
    Video v{C("sicurezza delle persone e tutela del patrimonio e degli edifici scolastici"),
            C("art. 6, par. 1, lett. e), del Regolamento: compito di interesse pubblico"),
            C("24 ore dalla registrazione, prolungabili per la chiusura dell'istituto nei giorni festivi o per una "
              "specifica richiesta dell'autorità giudiziaria o di polizia; poi le immagini sono cancellate "
              "automaticamente"),
            C("autorità giudiziaria e forze di polizia, su loro richiesta")};
    const auto voci = VociPer(d, Destinatari::Video);
    // The first record entry for the video audience replaces each default only where it has data.
    // Its first basis gives the purpose and the legal basis, and its first retention row gives the
    // period.
    if (!voci.empty()) {
        const VoceRegistro& r = *voci.front();
        if (!r.basi.empty()) {
            v.finalita = r.basi.front().finalita;
            v.base = BaseTesto(r.basi.front());
        }
        if (!r.conservazione.empty()) {
            v.conservazione = r.conservazione.front().periodo;
        }
        std::string dest;
        for (const auto& x : r.destinatari) Accoda(dest, "; ", x);
        for (const auto& x : r.responsabili) Accoda(dest, "; ", x);
        // Recipients and processors, joined with "; ", replace the default recipients only when
        // the entry lists any.
        if (!dest.empty()) v.destinatari = dest;
    }
    return v;
}

void InformativaVideo(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    const Video v = DatiVideo(d);
    // No obbligo text here: this notice writes its own section on providing the data.
    const Informativa inf{"Informativa sulla videosorveglianza", "a chi entra nelle aree riprese dalle telecamere",
                          "", "L'interessato può chiedere di vedere le immagini che lo riprendono finché sono conservate; "
                              "la rettifica non è possibile per la natura delle immagini."};
    Testata(rtf, d, titolo);
    rtf.Sottocapitolo(C(inf.titolo));
    // The introduction adds that the notice completes the signs placed before the filmed areas.
    Par(rtf, C("resa ai sensi dell'art. 13 del Regolamento (UE) 2016/679 ") + C(inf.a) +
                 C(", a completamento dei cartelli posti prima delle aree riprese."));
    int n = 0;
    SezioneTitolareRpd(rtf, d, n);
    rtf.Sezione(std::to_string(++n) + C(". Finalità e base giuridica"));
    Par(rtf, C("Le immagini sono registrate per: ") + ProteggiRTF(v.finalita) + C(". Base giuridica: ") +
                 ProteggiRTF(v.base) + ".");
    rtf.Sezione(std::to_string(++n) + C(". Modalità"));
    ParC(rtf, "Le telecamere riprendono solo gli spazi indicati dai cartelli, senza inquadrare aule, servizi igienici "
              "o aree esterne all'istituto. Quelle che riprendono gli spazi interni sono attive soltanto quando la "
              "scuola è chiusa, fuori dalle attività didattiche ed extrascolastiche. Per il personale valgono i "
              "limiti e le procedure dell'art. 4 della legge 20 maggio 1970, n. 300. Le immagini sono visionate "
              "soltanto dalle persone autorizzate e solo in caso di necessità.");
    rtf.Sezione(std::to_string(++n) + C(". Obbligo di conferire i dati"));
    ParC(rtf, "Chi entra nelle aree riprese non può evitare la ripresa: il cartello lo avverte prima che vi entri.");
    rtf.Sezione(std::to_string(++n) + C(". Destinatari"));
    Par(rtf, C("Le immagini non sono diffuse. Possono essere comunicate a: ") + ProteggiRTF(v.destinatari) + ".");
    rtf.Sezione(std::to_string(++n) + C(". Trasferimenti fuori dall'Unione europea"));
    ParC(rtf, "Le immagini non sono trasferite fuori dall'Unione europea.");
    rtf.Sezione(std::to_string(++n) + C(". Conservazione"));
    Par(rtf, C("Le immagini sono conservate per ") + ProteggiRTF(v.conservazione) + ".");
    SezioniFinali(rtf, d, n, inf);
}

void Cartello(TSalvaRTF& rtf, const DatiGdpr& d, std::string_view titolo) {
    const Video v = DatiVideo(d);
    Testata(rtf, d, titolo);
    rtf.Titolo(C("AREA VIDEOSORVEGLIATA"));
    // Raw RTF centres the sign's lines, and the closing line sets justified text back for whatever
    // follows.
    rtf.RigaRTF("\\pard \\qc");
    // Each line is its own RTF group with a font size, larger at the top, so the size does not
    // carry over to the next line.
    Par(rtf, "{\\b\\fs32 " + C("La registrazione è effettuata da ") + V(d.titolare.nome) + "}");
    rtf.RigaVuota();
    Par(rtf, "{\\fs28 " + C("Finalità: ") + ProteggiRTF(v.finalita) + ".}");
    rtf.RigaVuota();
    Par(rtf, "{\\fs24 " + C("Titolare del trattamento: ") + V(d.titolare.nome) + " - " + TitolareContatti(d.titolare) +
                 "}");
    Par(rtf, "{\\fs24 " + C("Responsabile della protezione dei dati: ") + RpdNome(d.rpd) + " - " +
                 RpdContatti(d.rpd) + "}");
    Par(rtf, "{\\fs24 " + C("Conservazione delle immagini: ") + ProteggiRTF(v.conservazione) + ".}");
    rtf.RigaVuota();
    Par(rtf, "{\\fs24 " + C("Chi è ripreso può esercitare i diritti degli artt. 15-22 del Regolamento (UE) 2016/679 e "
                            "proporre reclamo al Garante per la protezione dei dati personali (art. 77).") + "}");
    Par(rtf, "{\\fs24 " + C("L'informativa completa è disponibile presso la segreteria e sul sito ") +
                 V(d.titolare.sitoWeb) + ".}");
    rtf.RigaRTF("\\pard \\qj");
}

// Fields in order: title, addressees, whether the data must be given, and the extra sentence on
// rights.
const Informativa kAlunni{
    "Informativa per alunni e famiglie", "agli alunni e ai loro genitori o a chi ne fa le veci",
    "I dati richiesti per l'iscrizione, la frequenza, la valutazione e i servizi obbligatori sono necessari: senza di "
    "essi la scuola non può iscrivere l'alunno né svolgere i compiti che la legge le affida. Per le attività "
    "facoltative (ad esempio uscite, progetti e servizi a domanda) il conferimento è facoltativo e il rifiuto esclude "
    "soltanto da quell'attività. Dove la scuola chiede il consenso (ad esempio per pubblicare immagini degli alunni), "
    "il consenso si può revocare in ogni momento, senza effetti sul trattamento svolto prima (art. 7, par. 3).",
    "Per gli alunni minorenni i diritti sono esercitati da chi esercita la responsabilità genitoriale."};
const Informativa kPersonale{
    "Informativa per il personale", "al personale docente, amministrativo, tecnico e ausiliario, anche supplente",
    "I dati richiesti per instaurare e gestire il rapporto di lavoro sono necessari: il rifiuto di conferirli rende "
    "impossibile la costituzione o la prosecuzione del rapporto e gli adempimenti retributivi, fiscali e previdenziali "
    "che la legge impone.",
    "I diritti non limitano gli obblighi di conservazione che la legge impone per gli atti del rapporto di lavoro."};
const Informativa kFornitori{
    "Informativa per i fornitori", "ai fornitori di beni e servizi e alle persone che operano per loro",
    "I dati richiesti per la scelta del contraente, il contratto, i pagamenti e i controlli previsti dalla normativa "
    "sui contratti pubblici e sulla tracciabilità dei flussi finanziari sono necessari: senza di essi la scuola non può "
    "concludere né eseguire il contratto.",
    "I diritti non limitano gli obblighi di conservazione degli atti contabili e contrattuali."};

} // namespace

// Entry points that let other files reuse the heading, signature, DPO and town helpers.
void TestataGdpr(TSalvaRTF& rtf, const DatiGdpr& dati, std::string_view titolo) { Testata(rtf, dati, titolo); }
void FirmaTitolareGdpr(TSalvaRTF& rtf, const DatiGdpr& dati) { FirmaTitolare(rtf, dati); }
std::string RpdNomeRtf(const RpdGdpr& rpd) { return RpdNome(rpd); }
std::string RpdContattiRtf(const RpdGdpr& rpd) { return RpdContatti(rpd); }
std::string ComuneTitolare(const DatiGdpr& dati) { return Comune(dati); }

// Codes are matched exactly, and an unknown code writes nothing. The three bank notices take their
// title from their own texts rather than from the caption, and use the entries VociPer returns for
// their audience.
void ScriviDocumentoGdpr(TSalvaRTF& rtf, const VoceGdpr& voce, const DatiGdpr& dati) {
    const std::string codice = voce.codice;
    const std::string titolo = voce.didascalia;
    if (codice == "GDPR.REGISTRO") {
        Registro(rtf, dati, titolo);
    } else if (codice == "GDPR.RPD") {
        DesignazioneRpd(rtf, dati, titolo);
    } else if (codice == "GDPR.RPD.GARANTE") {
        ComunicazioneGarante(rtf, dati, titolo);
    } else if (codice == "GDPR.INF.ALUNNI") {
        InformativaBanche(rtf, dati, kAlunni, VociPer(dati, Destinatari::Alunni));
    } else if (codice == "GDPR.INF.PERSONALE") {
        InformativaBanche(rtf, dati, kPersonale, VociPer(dati, Destinatari::Personale));
    } else if (codice == "GDPR.INF.FORNITORI") {
        InformativaBanche(rtf, dati, kFornitori, VociPer(dati, Destinatari::Fornitori));
    } else if (codice == "GDPR.INF.VIDEO") {
        InformativaVideo(rtf, dati, titolo);
    } else if (codice == "GDPR.CARTELLO") {
        Cartello(rtf, dati, titolo);
    }
}

std::vector<std::string> ElementiSerie(const VoceGdpr& voce, const DatiGdpr& dati) {
    // Names are taken in list order, so index i here is the item ScriviElementoSerie writes for i.
    // Any other code has no series and gives an empty list.
    std::vector<std::string> out;
    if (std::string_view(voce.codice) == "GDPR.AUTORIZZAZIONI") {
        for (const auto& a : dati.autorizzandi) out.push_back(a.persona);
    } else if (std::string_view(voce.codice) == "GDPR.ART28") {
        for (const auto& p : dati.responsabili) out.push_back(p.nome);
    }
    return out;
}

void ScriviElementoSerie(TSalvaRTF& rtf, const VoceGdpr& voce, const DatiGdpr& dati, std::size_t i) {
    if (std::string_view(voce.codice) == "GDPR.AUTORIZZAZIONI") {
        // at() throws std::out_of_range for an index past the end of the list.
        Autorizzazione(rtf, dati, dati.autorizzandi.at(i));
    } else if (std::string_view(voce.codice) == "GDPR.ART28") {
        Accordo(rtf, dati, dati.responsabili.at(i));
    }
}

// ---- CSV -----------------------------------------------------------------------------------------------

std::string CampoCsv(std::string_view utf8) {
    // A field is quoted only when it holds a comma, a quote, CR or LF, and inner quotes are
    // doubled, so a"b becomes "a""b". Semicolons need no quoting, since the separator is a comma.
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(utf8);
    }
    std::string out = "\"";
    for (const char c : utf8) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

namespace {

// Lines inside a cell are joined with LF, as spreadsheet programs write them.
std::string Righe(const std::vector<std::string>& voci) {
    // Each item is trimmed and converted from Windows-1252 to UTF-8; an empty list gives an empty
    // cell.
    std::string out;
    for (const auto& v : voci) {
        Accoda(out, "\n", Utf8DaCp1252(Trim(v)));
    }
    return out;
}

std::string Testo(std::string_view cp1252) { return Utf8DaCp1252(Trim(cp1252)); }

// Fields are joined by commas, and each row ends with CR LF, which sets rows apart from the LF
// inside cells.
void Riga(std::string& out, const std::vector<std::string>& campi) {
    for (std::size_t i = 0; i < campi.size(); ++i) {
        out += (i ? "," : "") + CampoCsv(campi[i]);
    }
    out += "\r\n";
}

} // namespace

std::string RegistroCsv(const DatiGdpr& d) {
    std::string out = "\xEF\xBB\xBF";
    // There are 23 headings; the data row below must keep the same count and order.
    Riga(out, {"N.", "Banca dati", "Titolare", "Contatti del titolare", "Responsabile della protezione dei dati",
               "Contatti del RPD", "Finalità", "Basi giuridiche", "Norme", "Categorie di interessati",
               "Categorie di dati personali", "Categorie particolari (art. 9)", "Dati giudiziari (art. 10)",
               "Destinatari", "Responsabili del trattamento (art. 28)", "Trasferimenti extra UE", "Paesi terzi",
               "Garanzie", "Termini di cancellazione", "Misure di sicurezza (art. 32)", "Modalità",
               "Data di creazione", "Ultimo aggiornamento"});
    const TitolareGdpr& t = d.titolare;
    std::vector<std::string> contattiT;
    // Labels go through C into Windows-1252 so that, once joined with the values, Righe can
    // convert the whole cell back to UTF-8. Blank values are left out.
    for (const auto& [etichetta, valore] : {std::pair{"Sede: ", t.indirizzo}, std::pair{"Codice fiscale: ", t.codiceFiscale},
                                            std::pair{"Codice IPA: ", t.codiceIpa}, std::pair{"Telefono: ", t.telefono},
                                            std::pair{"E-mail: ", t.email}, std::pair{"PEC: ", t.pec},
                                            std::pair{"Sito: ", t.sitoWeb}}) {
        if (!Trim(valore).empty()) contattiT.push_back(C(etichetta) + Trim(valore));
    }
    const RpdGdpr& r = d.rpd;
    std::vector<std::string> contattiR;
    for (const auto& [etichetta, valore] : {std::pair{"Referente: ", r.referente}, std::pair{"Indirizzo: ", r.indirizzo},
                                            std::pair{"E-mail: ", r.email}, std::pair{"PEC: ", r.pec},
                                            std::pair{"Telefono: ", r.telefono}}) {
        if (!Trim(valore).empty()) contattiR.push_back(C(etichetta) + Trim(valore));
    }
    // Contacts are built once and repeated on every row. Rows are numbered from 1, like the
    // sections of the printed record.
    for (std::size_t i = 0; i < d.registro.size(); ++i) {
        const VoceRegistro& v = d.registro[i];
        std::vector<std::string> finalita, basi, norme, conservazione;
        for (const auto& b : v.basi) {
            finalita.push_back(b.finalita);
            basi.push_back(Trim(b.finalita) + ": " + BaseTesto(b));
            // Norms are trimmed and kept once each, by exact text; the entry's source norm is used
            // only when no basis names one.
            if (!Trim(b.norma).empty() && std::find(norme.begin(), norme.end(), Trim(b.norma)) == norme.end()) {
                norme.push_back(Trim(b.norma));
            }
        }
        if (norme.empty() && !v.fonteNormativa.empty()) norme.push_back(v.fonteNormativa);
        for (const auto& c : v.conservazione) conservazione.push_back(Trim(c.categoria) + ": " + Trim(c.periodo));
        // The literal texts, headings and yes or no, are already UTF-8, while ModalitaRtf's writer
        // text is converted back.
        Riga(out, {std::to_string(i + 1), Testo(v.banca), Testo(t.nome), Righe(contattiT), Testo(r.nome),
                   Righe(contattiR), Righe(finalita), Righe(basi), Righe(norme), Righe(v.interessati),
                   Righe(v.datiComuni), Righe(v.datiParticolari), Righe(v.datiGiudiziari), Righe(v.destinatari),
                   Righe(v.responsabili), v.trasferimento ? "sì" : "no", Testo(v.paesi), Testo(v.garanzie),
                   Righe(conservazione), Righe(DividiRighe(v.misure)), Utf8DaCp1252(ModalitaRtf(v)), Testo(v.creato),
                   Testo(v.aggiornato)});
    }
    return out;
}

} // namespace custos
