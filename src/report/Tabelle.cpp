/*
 * Builds the RTF tables of the privacy manual's sheets, picked by name in GeneraTabella. Each
 * sheet first calls ImpostaDocumento, then draws the landscape heading, which reads the code and
 * title just set, so that order matters. It then fills the shared m_rtf.StatoTabella with
 * NuovaTabella and NuovaRiga, and ScriviTabella writes it out. Rows come from the nodes of
 * m_amb.TabellaLavoro: "Dati generali", "Hardware", "Incarichi", "Software", "Anagrafica" and the
 * children of the databases node. Linked lists are read as blocks and grouped once by their first
 * line, so each row finds its blocks without scanning them all.
 */
#include "report/Report.h"
#include "rtf/Costruttore.h"
#include "shell/Installazione.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace custos {

namespace {

// Name of the node whose children are the databases; both the process sheet and the non-electronic
// sheet walk its children.
constexpr std::string_view kBancheDati = "Banche dati personali trattate";

// The node's list as the whole run shares it; an empty list for a missing node.
std::shared_ptr<const TDatiNodo> DatiNodo(TabellaNodi& t, std::string_view nome) {
    // Callers keep the returned pointer in a local (dLista, incLista, hwLista) and bind a
    // reference to it, so the list lives as long as that reference is used.
    auto d = t.DatiPerNome(nome);
    return d ? d : std::make_shared<const TDatiNodo>();
}

// Stored keys carry a leading "#": asking for "ScuolaCap" looks up "#ScuolaCap", and any
// non-negative index counts as present.
bool Presente(const TDatiNodo& d, std::string_view chiave) { return d.Cerca("#" + std::string(chiave)) >= 0; }

std::string Oggi() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // The year and month are rebased below: tm_year 124 and tm_mon 0 print as 2024 and 01.
    localtime_r(&t, &tm);
    char s[40];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return s;
}

// Entries of a fixed list whose flags are exactly "TRUE", joined by ", ".
std::string Spuntati(const TDatiNodo& d, std::string_view conteggio, std::string_view flag,
                     const std::vector<std::string>& voci, Interazione& inter) {
    std::string out;
    const int n = ConteggioLista(d, conteggio, inter);
    // The loop stops at whichever ends first, the stored count or the fixed list: a count of 7
    // over a list of 5 reads only 5 flags and never indexes past voci.
    for (int i = 0; i < n && static_cast<std::size_t>(i) < voci.size(); ++i) {
        // Only the exact text "TRUE" counts, so any other spelling leaves the entry out.
        if (LeggiValoreN(d, flag, i) == "TRUE") {
            Accoda(out, ", ", voci[static_cast<std::size_t>(i)]);
        }
    }
    return out;
}

using BloccoLista = std::vector<std::string>;
using Gruppi = std::unordered_map<std::string, std::vector<const BloccoLista*>>;

// Blocks grouped by their first line, each group in block order: a sheet looks up the blocks of a
// row at once instead of scanning all of them for every row.
Gruppi PerChiave(const std::vector<BloccoLista>& blocchi) {
    // The stored pointers point into `blocchi`, so that vector must outlive the result and must
    // not grow while the groups are in use.
    Gruppi out;
    for (const auto& b : blocchi) {
        // Each block is keyed by its first line. Blocks that share a key keep the order they had
        // in the list.
        out[b[0]].push_back(&b);
    }
    return out;
}

const std::vector<const BloccoLista*>& Trovati(const Gruppi& g, const std::string& chiave) {
    // A missing key returns this shared empty list by reference, so callers can loop over the
    // result without checking for it.
    static const std::vector<const BloccoLista*> kNessuno;
    const auto it = g.find(chiave);
    return it == g.end() ? kNessuno : it->second;
}

} // namespace

void Report::ImpostaDocumento(std::string_view codice) {
    static constexpr std::pair<std::string_view, std::string_view> kDocumenti[] = {
        {"MAS 02.01", "SCHEDA OPERATORE/OPERATORI"},
        {"MAS 02.02", "SCHEDA TECNICA"},
        {"MAS 02.03", "SCHEDA PROCESSO"},
        // The first topic's sheet is about data processed without electronic means; naming it after
        // the transmission topic (that of MAS 04.03) would mislabel every page of its analysis.
        {"MAS 04.02", "DPSS protezione dati trattati con strumenti non automatizzati \\par SEDE"},
        {"MAS 04.03", "DPSS protezione trasmissione dati \\par Server o memorie ove risiedono i dati"},
        {"MAS 04.04", "DPSS protezione integrit\xE0 dati automatizzati \\par SEDE"},
        {"MAS 04.05", "DPSS protezione aree e locali \\par SEDE"},
        {"MAS 04.12", "REPORT ANNUALE VIRUS"},
        {"MAS 04.13", "REPORT ANNUALE RISCHI HARDWARE"},
        {"MAS 04.14", "REPORT ANNUALE RISCHIO APPLICAZIONE"},
        {"MAS 04.15", "REPORT ANNUALE RISCHIO SISTEMA OPERATIVO"},
        {"MAS 04.16", "REPORT ANNUALE RISCHI LUOGHI OVE VENGONO TRATTATI I DATI"},
    };
    // Codes are distinct, so at most one entry matches. An unknown code leaves the previous code
    // and title in place, and the next heading repeats them.
    for (const auto& [c, titolo] : kDocumenti) {
        if (c == codice) {
            m_stato.CodiceDocumento = c;
            m_stato.TitoloDocumento = titolo;
        }
    }
}

void Report::Progresso(const std::string& testo) { m_amb.interazione.AggiornaAttesa(testo, 0); }

// Names not listed here produce nothing. The two headings differ only in cell width and font:
// three cells of 3000 span 9000, and three of 4560 span 13680 for landscape pages.
void Report::GeneraTabella(std::string_view nome) {
    if (nome == "Intestazione") {
        TabellaIntestazione(3000, "20");
    } else if (nome == "IntestazioneLandScape") {
        TabellaIntestazione(4560, "24");
    } else if (nome == "FattoreRischio") {
        TabellaFattoreRischio();
    } else if (nome == "Banchedati") {
        TabellaBanchedati();
    } else if (nome == "BanchedatiInformatizzate") {
        TabellaInformatizzate();
    } else if (nome == "BanchedatiNonInformatizzate") {
        TabellaNonInformatizzate();
    } else if (nome == "Incarichi") {
        TabellaIncarichi();
    } else if (nome == "ReportMAS04.12" || nome == "ReportMAS04.13" || nome == "ReportMAS04.14" ||
               nome == "ReportMAS04.15" || nome == "ReportMAS04.16") {
        // ReportAnnuale builds its document code from the last two characters of these names.
        ReportAnnuale(nome);
    }
}

void Report::TabellaIntestazione(int larghezza, const char* font) {
    const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Dati generali");
    const TDatiNodo& d = *dLista;
    // The school name is read without a presence check, unlike the address pieces below, which
    // fall back to empty.
    std::string scuola = ProteggiRTF(LeggiValore(d, "ScuolaNome"));
    // An Italian address: street, then postcode, town and (province), as the letterhead writes it.
    auto valore = [&d](std::string_view k) { return Presente(d, k) ? ProteggiRTF(Trim(LeggiValore(d, k))) : ""; };
    std::string luogo = valore("ScuolaCap");
    Accoda(luogo, " ", valore("ScuolaComune"));
    // The province is wrapped in parentheses only when it is present, giving for instance "00100
    // Roma (RM)".
    if (const std::string p = valore("ScuolaProvincia"); !p.empty()) Accoda(luogo, " ", "(" + p + ")");
    std::string indirizzo = valore("ScuolaIndirizzo");
    // Street and place are joined by " - " only when a place was found, as in "Via Roma 1 - 00100
    // Roma (RM)".
    if (!luogo.empty()) Accoda(indirizzo, " - ", Trim(luogo));
    if (!indirizzo.empty()) scuola += "\\par " + indirizzo;
    // Without a recorded start date the heading shows the current date as day/month/year.
    const std::string data = Presente(d, "ScuolaDataInizio") ? LeggiValore(d, "ScuolaDataInizio") : Oggi();
    // The three cells are the school with its address, the manual title with the sheet title, and
    // the code with revision and date. Each has the same width.
    NuovaTabella(m_rtf.StatoTabella,
                 {{scuola, larghezza},
                  {"Manuale della Privacy\\par " + m_stato.TitoloDocumento, larghezza},
                  {m_stato.CodiceDocumento + " \\par rev. " + ProteggiRTF(LeggiValore(d, "ScuolaNumRevisione")) +
                       "\\par Del " + ProteggiRTF(data),
                   larghezza}},
                 2, font);
    ScriviTabella();
}

void Report::TabellaFattoreRischio() {
    TTabella& t = m_rtf.StatoTabella;
    // Each band becomes one row, with the factor in the first column and its description in the
    // second.
    NuovaTabella(t, {{"Fattore di rischio", 2000, 2}, {"Descrizione", 6000, 1}}, -1, nullptr);
    const auto& fasce = FasceRischio();
    // The most urgent band first, as the legend has always been read.
    for (auto b = fasce.rbegin(); b != fasce.rend(); ++b) {
        auto& r = NuovaRiga(t);
        r[0].Allineamento = 2;
        r[0].Testo = b->fattore;
        r[1].Allineamento = 1;
        r[1].Testo = b->descrizione;
    }
    ScriviTabella();
}

void Report::TabellaBanchedati() {
    // The process sheet's code is set before the heading is drawn, so the heading reads "SCHEDA
    // PROCESSO".
    ImpostaDocumento("MAS 02.03");
    GeneraTabella("IntestazioneLandScape");
    TTabella& t = m_rtf.StatoTabella;
    NuovaTabella(t,
                 {{"Banca Dati", 1500},
                  {"Fonte normativa", 1500},
                  {"Finalit\xE0 trattamento", 2000},
                  {"Modalit\xE0 di trattamento (Informatizzata)", 2000},
                  {"Modalit\xE0 di trattamento (NON Informatizzata)", 2000},
                  {"Natura dei dati", 1900},
                  {"Comunicazione e diffusione", 1700},
                  {"Luoghi ove risiedono i dati", 1100}},
                 1, "16");
    Interazione& inter = m_amb.interazione;
    // Without the databases node, only the column headings are written.
    if (const auto bd = m_amb.TabellaLavoro.NodoPerNome(kBancheDati)) {
        for (const auto& nodo : m_amb.TabellaLavoro.Figli(bd->codice)) {
            const TDatiNodo d = TDatiNodo::DaTesto(nodo.dati);
            std::string finalita;
            // The pupils' database has two fixed purposes, and the first flag wins: if both are
            // "TRUE", the school wording is used.
            if (nodo.nome == "Banca dati alunni") {
                if (LeggiValore(d, "FinalitaTrattamento1") == "TRUE") {
                    finalita = "Istruzione ed assistenza scolastica";
                } else if (LeggiValore(d, "FinalitaTrattamento2") == "TRUE") {
                    finalita = "Istruzione ed assistenza universitaria";
                }
            } else {
                // tiposin picks which fixed list the purpose flags index: 9 the general one, 8 the
                // suppliers' one, anything else the staff one.
                const auto& voci = nodo.tiposin == 9   ? FinalitaGenerali()
                                   : nodo.tiposin == 8 ? FinalitaFornitori()
                                                       : FinalitaPersonale();
                finalita = Spuntati(d, "NumFinalitaTrattamento", "FinalitaTrattamentoChecked", voci, inter);
            }
            std::string luoghi;
            // Every place in the database's list is shown, joined by ", ".
            const int nl = ConteggioLista(d, "NumLuoghi", inter);
            for (int i = 0; i < nl; ++i) {
                Accoda(luoghi, ", ", ProteggiRTF(LeggiValoreN(d, "LuoghiNome", i)));
            }
            auto& r = NuovaRiga(t);
            r[0].Testo = ProteggiRTF(nodo.nome);
            r[1].Testo = ProteggiRTF(Trim(LeggiValore(d, "FonteNormativa")));
            r[2].Testo = finalita;
            r[3].Testo = Spuntati(d, "NumModalitaTrattamento", "ModalitaTrattamentoChecked", ModalitaInformatizzate(),
                                  inter);
            r[4].Testo = Spuntati(d, "NumModalitaTrattamentoNI", "ModalitaTrattamentoNIChecked",
                                  ModalitaNonInformatizzate(), inter);
            r[5].Testo = Spuntati(d, "NumNaturaDati", "NaturaDatiChecked", NaturaDati(), inter);
            r[6].Testo = Spuntati(d, "NumComunicazioneDiffusione", "ComunicazioneDiffusioneChecked",
                                  ComunicazioneDiffusione(), inter);
            r[7].Testo = luoghi;
        }
    }
    ScriviTabella();
}

void Report::TabellaInformatizzate() {
    ImpostaDocumento("MAS 02.02");
    GeneraTabella("IntestazioneLandScape");
    TTabella& t = m_rtf.StatoTabella;
    NuovaTabella(t,
                 {{"Codice", 1000},
                  {"Misure di sicurezza presenti", 2000},
                  {"Tipo collegamento", 1500},
                  {"Sistema operativo", 1500},
                  {"Caratteristiche hardware", 1400},
                  {"Banche dati - Software", 4300},
                  {"Collocazione", 2000}},
                 1, "16");
    Interazione& inter = m_amb.interazione;
    const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Hardware");
    const TDatiNodo& d = *dLista;
    // Each block has three lines: the machine's link code, then a database name and its software,
    // which the cell prints in bold and after "Software: ".
    const auto collegamenti = Blocchi(d, "NumHardwareEstensione", 3, inter);
    const auto perMacchina = PerChiave(collegamenti);
    const int n = ConteggioLista(d, "NumHardware", inter);
    for (int i = 0; i < n; ++i) {
        auto v = [&](std::string_view chiave) { return ProteggiRTF(LeggiValoreN(d, chiave, i)); };
        Progresso("Hardware: " + LeggiValoreN(d, "HardwareCodice", i));
        std::string cella;
        // Only blocks whose first line equals this machine's HardwareCodCol are listed, in block
        // order, with an empty line between them.
        for (const auto* c : Trovati(perMacchina, LeggiValoreN(d, "HardwareCodCol", i))) {
            Progresso((*c)[1]);
            Accoda(cella, "\\par \\par ",
                   "{\\b " + ProteggiRTF((*c)[1]) + " }\\par Software: " + ProteggiRTF((*c)[2]));
        }
        auto& r = NuovaRiga(t);
        r[0].Testo = v("HardwareCodice");
        r[1].Testo = v("HardwareMisureSicurezza");
        r[2].Testo = v("HardwareTipoCollegamento");
        r[3].Testo = v("HardwareSistemaOperativo");
        r[4].Testo = v("HardwareDescrizione");
        r[5].Testo = cella;
        r[6].Testo = v("HardwareSede");
    }
    // The directives run after the rows are filled and before the table is written out.
    EseguiDirettiva("TRATTAMENTO DEI DATI MODALITA' INFORMATIZZATA", "[SEZIONE]");
    EseguiDirettiva({}, {});
    ScriviTabella();
}

void Report::TabellaNonInformatizzate() {
    ImpostaDocumento("MAS 02.02");
    GeneraTabella("IntestazioneLandScape");
    TTabella& t = m_rtf.StatoTabella;
    NuovaTabella(t,
                 {{"Tipo di conservazione", 2000},
                  {"Misure di sicurezza presenti", 3000},
                  {"Banche dati cartacee", 3000},
                  {"Incaricati", 3000},
                  {"Note", 2700}},
                 1, "16");
    Interazione& inter = m_amb.interazione;
    const auto incLista = DatiNodo(m_amb.TabellaLavoro, "Incarichi");
    const TDatiNodo& inc = *incLista;
    // Each block has six lines: the appointment's link code, a database name, then four "SI" flags
    // for the permissions listed in the staff sheet.
    const auto concessioni = Blocchi(inc, "NumIncarichiEstensione", 6, inter);
    const int ni = ConteggioLista(inc, "NumIncarichi", inter);
    if (const auto bd = m_amb.TabellaLavoro.NodoPerNome(kBancheDati)) {
        // Each appointment's databases, read once for all the databases' rows.
        std::unordered_map<std::string, std::unordered_set<std::string>> banchePerIncarico;
        for (const auto& c : concessioni) {
            banchePerIncarico[c[0]].insert(c[1]);
        }
        // Indexed like the appointments, with null for one that has no grants, so each database
        // row below does only set lookups.
        std::vector<const std::unordered_set<std::string>*> banche;
        for (int j = 0; j < ni; ++j) {
            const auto it = banchePerIncarico.find(LeggiValoreN(inc, "IncarichiCodCol", j));
            banche.push_back(it == banchePerIncarico.end() ? nullptr : &it->second);
        }
        for (const auto& nodo : m_amb.TabellaLavoro.Figli(bd->codice)) {
            const TDatiNodo d = TDatiNodo::DaTesto(nodo.dati);
            // Only databases flagged exactly "TRUE" as handled without electronic means get a row.
            if (LeggiValore(d, "ModalitaNonInformatizzata") != "TRUE") {
                continue;
            }
            std::string persone;
            // People are listed in appointment order, one per paragraph.
            for (int j = 0; j < ni; ++j) {
                const auto* b = banche[static_cast<std::size_t>(j)];
                if (b != nullptr && b->count(nodo.nome) != 0) {
                    Accoda(persone, "\\par ", ProteggiRTF(LeggiValoreN(inc, "IncarichiPersona", j)));
                }
            }
            auto& r = NuovaRiga(t);
            r[0].Testo = ProteggiRTF(Trim(LeggiValore(d, "Modalita2Conservazione")));
            r[1].Testo = ProteggiRTF(Trim(LeggiValore(d, "Modalita2Misure")));
            r[2].Testo = ProteggiRTF(nodo.nome);
            r[3].Testo = persone;
            r[4].Testo = ProteggiRTF(LeggiValore(d, "Modalita2Note"));
        }
    }
    EseguiDirettiva("TRATTAMENTO DEI DATI MODALITA' NON INFORMATIZZATA", "[SEZIONE]");
    ScriviTabella();
}

void Report::TabellaIncarichi() {
    ImpostaDocumento("MAS 02.01");
    GeneraTabella("IntestazioneLandScape");
    TTabella& t = m_rtf.StatoTabella;
    NuovaTabella(t,
                 {{"Nominativo", 2500},
                  {"Responsabile", 2500},
                  {"Banche dati trattate", 6200},
                  {"Strumenti utilizzati", 2500}},
                 1, nullptr);
    Interazione& inter = m_amb.interazione;
    const auto incLista = DatiNodo(m_amb.TabellaLavoro, "Incarichi");
    const TDatiNodo& inc = *incLista;
    const auto hwLista = DatiNodo(m_amb.TabellaLavoro, "Hardware");
    const TDatiNodo& hw = *hwLista;
    const auto concessioni = Blocchi(inc, "NumIncarichiEstensione", 6, inter);
    // The appointment's own machines are two-line blocks: the appointment code, then the machine
    // code.
    const auto macchine = Blocchi(inc, "NumHardwareEstensione", 2, inter);
    const auto collegamenti = Blocchi(hw, "NumHardwareEstensione", 3, inter);
    const int nh = ConteggioLista(hw, "NumHardware", inter);
    const int n = ConteggioLista(inc, "NumIncarichi", inter);
    // Indexes built once keep the sheet linear in its size: for each database, the machines linked
    // to it in machine order; grants and own machines grouped by appointment.
    std::unordered_map<std::string, std::unordered_set<std::string>> banchePerCollegamento;
    for (const auto& l : collegamenti) {
        banchePerCollegamento[l[0]].insert(l[1]);
    }
    std::vector<std::string> codiciMacchina;
    std::unordered_map<std::string, std::vector<std::size_t>> macchinePerBanca;
    // Since h grows by one each step, every list in macchinePerBanca holds machine indexes in
    // ascending order.
    for (int h = 0; h < nh; ++h) {
        // The codes are stored already passed through ProteggiRTF, so they are appended below as
        // they are.
        codiciMacchina.push_back(ProteggiRTF(LeggiValoreN(hw, "HardwareCodice", h)));
        const auto it = banchePerCollegamento.find(LeggiValoreN(hw, "HardwareCodCol", h));
        if (it != banchePerCollegamento.end()) {
            for (const auto& banca : it->second) {
                macchinePerBanca[banca].push_back(static_cast<std::size_t>(h));
            }
        }
    }
    const auto concessioniPerIncarico = PerChiave(concessioni);
    const auto macchinePerIncarico = PerChiave(macchine);
    static constexpr const char* kPermessi[] = {"Ins.", "Mod.", "Ann.", "Stp/Vis."};
    for (int j = 0; j < n; ++j) {
        const std::string persona = LeggiValoreN(inc, "IncarichiPersona", j);
        Progresso("Incaricato: " + persona);
        const std::string codCol = LeggiValoreN(inc, "IncarichiCodCol", j);
        const auto& proprie = Trovati(macchinePerIncarico, codCol);
        std::string banche, strumenti;
        // Codes already listed, compared whole: a substring test would drop "PC1" after "PC12".
        std::unordered_set<std::string> elencati;
        std::unordered_set<std::string> banchePassate;
        for (const auto* c : Trovati(concessioniPerIncarico, codCol)) {
            Accoda(banche, "\\par ", ProteggiRTF((*c)[1]));
            std::string permessi;
            for (int p = 0; p < 4; ++p) {
                if ((*c)[static_cast<std::size_t>(2 + p)] == "SI") {
                    Accoda(permessi, " - ", kPermessi[p]);
                }
            }
            // A grant with no "SI" flag still shows its line, reading "nessuna".
            banche += "\\par Autorizzazioni: " + (permessi.empty() ? std::string("nessuna") : permessi);
            // The appointment's own machines replace those of its databases.
            if (!proprie.empty() || !banchePassate.insert((*c)[1]).second) {
                continue;
            }
            const auto it = macchinePerBanca.find((*c)[1]);
            if (it == macchinePerBanca.end()) {
                continue;
            }
            for (const std::size_t h : it->second) {
                // A machine linked to several granted databases is listed once, at its first
                // appearance.
                if (elencati.insert(codiciMacchina[h]).second) {
                    Accoda(strumenti, "\\par ", codiciMacchina[h]);
                }
            }
        }
        // Own machines come after the database text, in block order, with no removal of
        // duplicates.
        for (const auto* m : proprie) {
            Accoda(strumenti, "\\par ", ProteggiRTF((*m)[1]));
        }
        auto& r = NuovaRiga(t);
        r[0].Testo = ProteggiRTF(persona);
        r[1].Testo = ProteggiRTF(LeggiValoreN(inc, "IncarichiResponsabile", j));
        r[2].Testo = banche;
        r[3].Testo = strumenti;
    }
    ScriviTabella();
}

void Report::ReportAnnuale(std::string_view nome) {
    struct Voce {
        std::vector<std::string> valori;
        bool scritta;
    };
    Interazione& inter = m_amb.interazione;
    // The code comes from the name's last two characters: "ReportMAS04.14" gives "MAS 04.14". The
    // names that reach here are all long enough.
    const std::string codice = "MAS 04." + std::string(nome.substr(nome.size() - 2));
    std::vector<Colonna> colonne;
    std::vector<Voce> voci;
    // 04.12 and 04.13 read the hardware list, 04.14 and 04.15 the software list, and any other
    // name the places of "Anagrafica".
    if (nome == "ReportMAS04.12" || nome == "ReportMAS04.13") {
        const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Hardware");
        const TDatiNodo& d = *dLista;
        const int n = ConteggioLista(d, "NumHardware", inter);
        for (int i = 0; i < n; ++i) {
            auto v = [&](std::string_view chiave) { return ProteggiRTF(LeggiValoreN(d, chiave, i)); };
            if (nome == "ReportMAS04.12") {
                voci.push_back({{v("HardwareCodice"), v("HardwareTipoElaboratore"), v("HardwareMisureSicurezza"),
                                 v("HardwarePeriodicita")},
                                true});
            } else {
                voci.push_back({{v("HardwareCodice"), v("HardwareTipoElaboratore")}, true});
            }
        }
        if (nome == "ReportMAS04.12") {
            // Both layouts span 13700, the same as the log tables below: 4 × 3425 and 2 × 6850.
            colonne = {{"Sistema di Elaborazione", 3425},
                       {"Tipo di Elaboratore", 3425},
                       {"Tipo di Antivirus Utilizzato", 3425},
                       {"Periodicit\xE0 di aggiornamento", 3425}};
        } else {
            colonne = {{"Sistema di Elaborazione", 6850}, {"Tipo di Elaboratore", 6850}};
        }
    } else if (nome == "ReportMAS04.14" || nome == "ReportMAS04.15") {
        // The same list feeds both sheets, 04.15 with the operating systems and 04.14 with the
        // other applications.
        const bool so = nome == "ReportMAS04.15";
        const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Software");
        const TDatiNodo& d = *dLista;
        const int n = ConteggioLista(d, "NumSoftware", inter);
        for (int i = 0; i < n; ++i) {
            const std::string chiave = "#SoftwareSO" + std::to_string(i);
            // An entry counts only if its "#SoftwareSO" key exists. It goes to 04.15 when the
            // value is "SI" and to 04.14 when it is "NO", and any other value puts it on neither
            // sheet.
            const bool scritta = d.Cerca(chiave) >= 0 && LeggiValoreN(d, "SoftwareSO", i) == (so ? "SI" : "NO");
            voci.push_back({{ProteggiRTF(LeggiValoreN(d, "SoftwareNome", i)),
                             ProteggiRTF(LeggiValoreN(d, so ? "SoftwareVersione" : "SoftwareDescrizione", i))},
                            scritta});
        }
        colonne = {{"Applicazione", 6850}, {so ? "Versione" : "Descrizione", 6850}};
    } else {
        const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Anagrafica");
        const TDatiNodo& d = *dLista;
        const int n = ConteggioLista(d, "NumLuoghi", inter);
        for (int i = 0; i < n; ++i) {
            voci.push_back({{ProteggiRTF(LeggiValoreN(d, "LuoghiPresso", i)),
                             ProteggiRTF(LeggiValoreN(d, "LuoghiIndirizzo", i))},
                            true});
        }
        colonne = {{"Sede", 6850}, {"Indirizzo", 6850}};
    }
    std::vector<Colonna> registro;
    if (nome == "ReportMAS04.12") {
        // The virus log has four damage columns. 1000 + 2400 + 2300 + 4 × 900 + 2400 + 2000 make
        // 13700, the width of the item table above it.
        registro = {{"Data", 1000},         {"Tipo di virus rilevato", 2400}, {"Provenienza", 2300},
                    {"Danno scarso", 900},  {"Danno medio", 900},             {"Danno alto", 900},
                    {"Danno nessuno", 900}, {"Azione correttiva", 2400},      {"Firma del R.D.T.", 2000}};
    } else {
        // The other logs have three damage columns. 1000 + 3000 + 3 × 1000 + 3700 + 3000 also make
        // 13700.
        registro = {{"Data", 1000},
                    {nome == "ReportMAS04.13" ? "Tipo di rischio rilevato" : "Tipo rischio individuato", 3000},
                    {"Danno scarso", 1000},
                    {"Danno medio", 1000},
                    {"Danno alto", 1000},
                    {"Azione correttiva", 3700},
                    {"Firma del R.D.T.", 3000}};
    }

    // The code is set after the rows are gathered but before the heading is drawn, which is when
    // it is read.
    ImpostaDocumento(codice);
    GeneraTabella("IntestazioneLandScape");
    TTabella& t = m_rtf.StatoTabella;
    // When every item is skipped, only the heading is written.
    bool primo = true;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (!voci[i].scritta) {
            continue;
        }
        // Each item on a page of its own; a break after the last one would leave an empty page.
        if (!primo) {
            EseguiDirettiva({}, "[SALTO PAGINA]");
        }
        primo = false;
        // The item table and the log share the same table state, so each ScriviTabella must write
        // one out before the next NuovaTabella starts another.
        NuovaTabella(t, colonne, 1, "24");
        auto& r = NuovaRiga(t);
        for (std::size_t k = 0; k < colonne.size(); ++k) {
            // Every branch builds its items with exactly as many values as it has columns, four or
            // two, so k stays in range.
            r[k].Testo = voci[i].valori[k];
        }
        ScriviTabella();
        NuovaTabella(t, registro, 1, "20");
        // As many rows as leave room on the page for the heading table and the paragraph that holds the break.
        for (int k = 0; k < 16; ++k) {
            NuovaRiga(t);
        }
        ScriviTabella();
    }
}

} // namespace custos
