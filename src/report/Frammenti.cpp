/*
 * Builds the fragments of the Report class, each selected by name through GeneraFrammento. Most
 * fragments emit RTF through EseguiDirettiva. Tables are staged in the shared m_rtf.StatoTabella
 * and flushed with ScriviTabella. Data is read from the nodes of m_amb.TabellaLavoro. Some names
 * instead write separate documents next to the project through GeneraDocumento: one per name, or
 * one per person of a selection list held in m_stato.scelta.
 */
#include "documents/GeneraDocumento.h"
#include "report/Report.h"
#include "risk/Questionario.h"
#include "rtf/Costruttore.h"
#include "shell/Installazione.h"
#include "shell/Videoscrittura.h"
#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <fstream>
#include <memory>

namespace custos {

namespace fs = std::filesystem;

namespace {

// The node's list as the whole run shares it; an empty list for a missing node.
std::shared_ptr<const TDatiNodo> DatiNodo(TabellaNodi& t, std::string_view nome) {
    // A null result becomes an empty list, so callers can dereference without checking.
    auto d = t.DatiPerNome(nome);
    return d ? d : std::make_shared<const TDatiNodo>();
}

// A deadline is printed only for a risk answered "SI" that still has measures to adopt. It is the
// deadline of the band that FasciaDi gives for ValoreRischio of the row's magnitude and
// probability.
std::string Scadenza(const RigaQuestionario& r) {
    if (r.risposta != "SI" || r.misureDaAdottare.empty()) {
        return {};
    }
    return FasciaDi(ValoreRischio(r.magnitudo, r.probabilita)).scadenza;
}

// Risk names are stored in projects and the archive and matched by their wording: a misspelt one
// keeps its stored form and is corrected only where it is printed.
std::string VerificaStampata(const std::string& domanda) {
    // Only an exact match of the whole question is corrected; any other wording is printed as
    // stored.
    static constexpr std::pair<std::string_view, std::string_view> kCorrezioni[] = {
        {"Furto dei documento o atti", "Furto di documenti o atti"},
        {"Manzanza di alimentazione", "Mancanza di alimentazione"},
    };
    for (const auto& [memorizzata, stampata] : kCorrezioni) {
        if (domanda == memorizzata) {
            return std::string(stampata);
        }
    }
    return domanda;
}

// One listable section: the fragment name, the node read, the key holding the row count, the
// heading, and each column's heading and width. `chiavi` holds one key per column, in column
// order.
struct Elenco {
    std::string_view nome, nodo, conteggio, titolo;
    std::vector<std::pair<const char*, int32_t>> colonne;
    std::vector<const char*> chiavi;
};

// Characters of a cell's text, its control words left out; `parola`: of its longest word.
std::size_t Caratteri(std::string_view testo, bool parola) {
    std::size_t massimo = 0;
    std::size_t corrente = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '\\' && i + 1 < testo.size() && std::isalpha(static_cast<unsigned char>(testo[i + 1])) != 0) {
            // A control word (a paragraph in a cell) ends a word and, for the whole text, a line.
            while (i + 1 < testo.size() && std::isalnum(static_cast<unsigned char>(testo[i + 1])) != 0) {
                ++i;
            }
            massimo = std::max(massimo, corrente);
            corrente = 0;
            continue;
        }
        // Codes such as "PC-SEG-01" stay whole: only spaces part words.
        if (parola && c == ' ') {
            massimo = std::max(massimo, corrente);
            corrente = 0;
            continue;
        }
        if (c != '{' && c != '}' && c != '\\') {
            ++corrente;
        }
    }
    return std::max(massimo, corrente);
}

// Shares the table's width among its columns by what they hold: each at least its longest word (a
// word is never broken), the rest by the length of its longest line.
void LarghezzeDaContenuto(TTabella& t) {
    constexpr int64_t kCarattere = 120; // twips of a wide glyph at 10 pt: bold headings fit too
    constexpr int64_t kMargini = 160;   // the cell's two gaps and a little air
    const auto colonne = static_cast<std::size_t>(t.Colonne);
    int64_t totale = 0;
    // For each column, `minimo` holds its longest word and `desiderio` its longest line, both
    // converted to twips below.
    std::vector<int64_t> minimo(colonne, 0), desiderio(colonne, 0);
    for (std::size_t k = 0; k < colonne; ++k) {
        // The widths of the first row give the table's overall width; only their split among the
        // columns changes.
        totale += t.Valori[0][k].Larghezza;
        for (const auto& riga : t.Valori) {
            minimo[k] = std::max<int64_t>(minimo[k], static_cast<int64_t>(Caratteri(riga[k].Testo, true)));
            desiderio[k] = std::max<int64_t>(desiderio[k], static_cast<int64_t>(Caratteri(riga[k].Testo, false)));
        }
        minimo[k] = minimo[k] * kCarattere + kMargini;
        // A column never wants less than its minimum.
        desiderio[k] = std::max(minimo[k], desiderio[k] * kCarattere + kMargini);
    }
    const int64_t sommaMinimi = std::accumulate(minimo.begin(), minimo.end(), int64_t{0});
    const int64_t sommaDesideri = std::accumulate(desiderio.begin(), desiderio.end(), int64_t{0});
    // With no width to share, or with empty columns, the widths stay as they were.
    if (totale <= 0 || sommaDesideri <= 0) {
        return;
    }
    for (std::size_t k = 0; k < colonne; ++k) {
        int64_t l = 0;
        if (sommaDesideri <= totale) {
            // Room for every line: what is left goes by the same measure.
            l = desiderio[k] * totale / sommaDesideri;
        } else if (sommaMinimi >= totale) {
            // Not even the minimums fit, so every column is scaled down in proportion to its
            // minimum.
            l = minimo[k] * totale / sommaMinimi;
        } else {
            // Each column gets its minimum plus a share of the spare width in proportion to how
            // much more it wants. Example: minimums 1000 and 2000, desires 3000 and 2000, total
            // 4000. The spare is 1000 out of a range of 2000, so the widths become 2000 and 2000.
            l = minimo[k] + (desiderio[k] - minimo[k]) * (totale - sommaMinimi) / (sommaDesideri - sommaMinimi);
        }
        // Integer division can leave the sum a few twips below the total.
        t.Valori[0][k].Larghezza = static_cast<int32_t>(l);
    }
}

// Built once and shared. Each width list adds up to the same overall table width in every section
// except RespInterno.
const std::vector<Elenco>& Elenchi() {
    static const std::vector<Elenco> e = {
        {"Luoghi",
         "Anagrafica",
         "NumLuoghi",
         "Elenco luoghi dove sono custoditi i dati:",
         {{"Presso", 3700}, {"Indirizzo", 4200}, {"Comune", 3200}, {"Cap", 1100}, {"Provincia", 1500}},
         {"LuoghiPresso", "LuoghiIndirizzo", "LuoghiComune", "LuoghiCap", "LuoghiProvincia"}},
        {"RespInterno",
         "Anagrafica",
         "NumRespInterno",
         "Elenco responsabili del trattamento interno dei dati personali:",
         {{"Cognome", 3000}, {"Nome", 3000}, {"Presso", 3000}, {"Area", 3000}},
         {"RespInternoCognome", "RespInternoNome", "RespInternoPresso", "RespInternoArea"}},
        {"Software",
         "Software",
         "NumSoftware",
         "Elenco Software:",
         // The section keeps no database or kind of processing per program: only what it keeps is listed.
         {{"Nome", 3400}, {"Descrizione", 6400}, {"Versione", 2000}, {"Licenze", 1900}},
         {"SoftwareNome", "SoftwareDescrizione", "SoftwareVersione", "SoftwareNumLicenze"}},
        {"Hardware",
         "Hardware",
         "NumHardware",
         "Elenco Hardware:",
         // The widths are shared out again by content when the list is written.
         {{"Codice", 1500}, {"Tipo elaboratore", 1400}, {"Descrizione", 1400}, {"Tipo collegamento", 1500},
          {"Sistema Operativo", 1300}, {"Misure di Sicurezza", 1600}, {"Periodicit\xE0", 1300},
          {"Banca dati & Software", 2200}, {"Sede", 1500}},
         {"HardwareCodice", "HardwareTipoElaboratore", "HardwareDescrizione", "HardwareTipoCollegamento",
          "HardwareSistemaOperativo", "HardwareMisureSicurezza", "HardwarePeriodicita", "HardwareBancheDati",
          "HardwareSede"}},
    };
    return e;
}

// Each of these names is written as its own document from the template of the same code.
constexpr std::string_view kSingoli[] = {"ReportMAS01.01", "ReportMAS04.01", "ReportMAS04.06", "ReportMAS04.08",
                                         "ReportMAS04.09", "ReportMAS04.10", "ReportMAS05.01", "ReportMAS05.02",
                                         "ReportMAS05.03", "ReportMAS06.01", "ReportMAS06.02", "ReportMAS06.03"};

// Each of these names is written as one document per entry of a selection list.
constexpr std::string_view kPerPersona[] = {"ReportMAS03.01", "ReportMAS03.02", "ReportMAS03.03",
                                            "ReportMAS03.04", "ReportMAS03.05", "ReportMAS04.07",
                                            "ReportMAS04.11", "ReportMAS04.17", "ReportMAS04.18"};

} // namespace

// An unknown name produces nothing.
void Report::GeneraFrammento(std::string_view nome) {
    if (nome == "Manuale") {
        FrammentoManuale();
    } else if (nome == "DatiAttivita") {
        FrammentoDatiAttivita();
    } else if (nome == "Analisi") {
        FrammentoAnalisi();
    } else if (nome == "ConclusioniGenerali") {
        FrammentoConclusioni();
    } else if (nome == "Luoghi" || nome == "RespInterno" || nome == "Software" || nome == "Hardware") {
        FrammentoElenco(nome);
    } else if (std::find(std::begin(kSingoli), std::end(kSingoli), nome) != std::end(kSingoli)) {
        DocumentoSingolo(nome);
    } else if (std::find(std::begin(kPerPersona), std::end(kPerPersona), nome) != std::end(kPerPersona)) {
        DocumentiPerPersona(nome);
    }
}

void Report::FrammentoManuale() {
    const fs::path file = m_amb.inst.CartellaModelli / "Manuale.rtf";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ErroreIO("Impossibile aprire il file Manuale.rtf", file);
    }
    std::string riga;
    while (std::getline(in, riga)) {
        // Stripping the CR lets templates with CRLF line ends still match the closing line.
        if (!riga.empty() && riga.back() == '\r') {
            riga.pop_back();
        }
        // The template's closing lines are dropped so that the report goes on after it.
        if (riga == "\\par }}") {
            EseguiDirettiva("\\par }", {});
        } else {
            EseguiDirettiva(riga, "[RIGARTF]");
        }
    }
}

namespace {

// The memo keys of "Dati generali", each with the subheading printed above its text.
constexpr std::pair<std::string_view, std::string_view> kMemoAttivita[] = {
    {"#Attivita", "Descrizione attivit\xE0"},
    {"#Processo", "Descrizione processo produttivo"},
    {"#Note", "Note"},
};

} // namespace

// This applies the same test as FrammentoDatiAttivita, so a caller can tell beforehand whether
// that fragment will write anything.
bool Report::HaDatiAttivita() {
    const auto d = DatiNodo(m_amb.TabellaLavoro, "Dati generali");
    for (const auto& [chiave, titolo] : kMemoAttivita) {
        if (d->Cerca(chiave) >= 0 && !Trim(LeggiMemoRighe(*d, chiave)).empty()) {
            return true;
        }
    }
    return false;
}

void Report::FrammentoDatiAttivita() {
    const auto dLista = DatiNodo(m_amb.TabellaLavoro, "Dati generali");
    const TDatiNodo& d = *dLista;
    for (const auto& [chiave, titolo] : kMemoAttivita) {
        if (d.Cerca(chiave) < 0) {
            continue;
        }
        const std::string testo = LeggiMemoRighe(d, chiave);
        if (Trim(testo).empty()) {
            continue;
        }
        EseguiDirettiva(titolo, "[SOTTOSEZIONE]");
        // Each line is escaped separately and emitted as its own paragraph.
        for (const auto& r : DividiRighe(testo)) {
            EseguiDirettiva(ProteggiRTF(r), {});
        }
    }
}

// A row whose question contains kPrefissoArgomento opens a new topic table. The rows that follow
// fill that table until the next topic begins.
void Report::FrammentoAnalisi() {
    static constexpr std::pair<std::string_view, std::string_view> kArgomenti[] = {
        {"ARGOMENTO: Protezione dati trattati con strumenti non automatizzati", "MAS 04.02"},
        {"ARGOMENTO: Protezione trasmissione dati", "MAS 04.03"},
        {"ARGOMENTO: Protezione integrit\xE0 dati automatizzati", "MAS 04.04"},
        {"ARGOMENTO: Protezione aree e locali", "MAS 04.05"},
    };
    TTabella& t = m_rtf.StatoTabella;
    // The table state is shared with other fragments, so it is reset here to keep leftover rows
    // from being written.
    t.Valori.clear();
    t.Righe = 0;
    const auto nodo = m_amb.TabellaLavoro.NodoPerNome(kNodoRischio);
    const auto righe = nodo ? LeggiQuestionario(TDatiNodo::DaTesto(nodo->dati), m_amb.interazione)
                            : std::vector<RigaQuestionario>();
    for (const auto& r : righe) {
        if (r.domanda.find(kPrefissoArgomento) != std::string::npos) {
            // A pending table means an earlier topic: it is flushed and a page break is added.
            // Neither happens before the first topic.
            const bool celle = !t.Valori.empty();
            if (celle) {
                ScriviTabella();
            }
            const std::string su = Maiuscole(r.domanda);
            for (const auto& [domanda, codice] : kArgomenti) {
                if (su == Maiuscole(domanda)) {
                    // Only the four known topics change the document code; any other topic keeps
                    // the previous code.
                    ImpostaDocumento(codice);
                }
            }
            if (celle) {
                EseguiDirettiva({}, "[SALTOPAGINA]");
            }
            GeneraTabella("IntestazioneLandScape");
            NuovaTabella(t,
                         {{"Verifica", 2700, 2},
                          {"M", 700, 2},
                          {"P", 700, 2},
                          {"R", 900, 2},
                          {"Misure Idonee", 2400, 2},
                          {"Misure Adottate", 2400, 2},
                          {"Misure da Adottare", 2400, 2},
                          {"Adottare entro", 1500, 2}},
                         0, "20");
            continue;
        }
        // Rows that come before the first topic have no table and are skipped.
        if (t.Valori.empty()) {
            continue;
        }
        auto& c = NuovaRiga(t);
        // The order must match the eight heading columns above and kAllineamenti below.
        const std::string valori[] = {ProteggiRTF(VerificaStampata(r.domanda)),
                                      ProteggiRTF(r.magnitudo),
                                      ProteggiRTF(r.probabilita),
                                      FormulaRischio(r.magnitudo, r.probabilita),
                                      r.misureIdonee,
                                      r.misureAdottate,
                                      r.misureDaAdottare,
                                      Scadenza(r)};
        static constexpr uint8_t kAllineamenti[] = {1, 2, 2, 2, 1, 1, 1, 2};
        for (std::size_t k = 0; k < 8; ++k) {
            c[k].Testo = valori[k];
            c[k].Allineamento = kAllineamenti[k];
        }
    }
    if (!t.Valori.empty()) {
        ScriviTabella();
    }
    // The page break is written even when the questionnaire had no rows.
    EseguiDirettiva({}, "[SALTOPAGINA]");
}

void Report::FrammentoElenco(std::string_view nome) {
    const auto& elenchi = Elenchi();
    // Only the four names in Elenchi are routed here by GeneraFrammento; `e` is dereferenced
    // without a check.
    const auto e = std::find_if(elenchi.begin(), elenchi.end(), [&](const Elenco& x) { return x.nome == nome; });
    const auto dLista = DatiNodo(m_amb.TabellaLavoro, e->nodo);
    const TDatiNodo& d = *dLista;
    const int n = ConteggioLista(d, e->conteggio, m_amb.interazione);
    // An empty list writes neither the heading nor the table.
    if (n < 1) {
        return;
    }
    std::vector<Colonna> colonne;
    for (const auto& [testo, larghezza] : e->colonne) {
        colonne.push_back({testo, larghezza, 2, true});
    }
    TTabella& t = m_rtf.StatoTabella;
    NuovaTabella(t, colonne, 0, nullptr);
    // No section writes a machine's databases under one key: they are its links.
    const auto collegamenti = nome == "Hardware" ? Blocchi(d, "NumHardwareEstensione", 3, m_amb.interazione)
                                                 : std::vector<std::vector<std::string>>();
    for (int i = 0; i < n; ++i) {
        auto& r = NuovaRiga(t);
        for (std::size_t k = 0; k < e->chiavi.size(); ++k) {
            if (std::string_view(e->chiavi[k]) == "HardwareBancheDati") {
                // Each link block is a triple. A link belongs to the machine when its first field
                // equals the machine's HardwareCodCol. It is added to the cell with a "\par "
                // separator, as its second field followed by " - " and its third field when the
                // third is not empty.
                const std::string codCol = LeggiValoreN(d, "HardwareCodCol", i);
                for (const auto& c : collegamenti) {
                    if (c[0] == codCol) {
                        Accoda(r[k].Testo, "\\par ",
                               ProteggiRTF(c[1]) + (c[2].empty() ? std::string() : " - " + ProteggiRTF(c[2])));
                    }
                }
            } else {
                r[k].Testo = ProteggiRTF(LeggiValoreN(d, e->chiavi[k], i));
            }
            // The first column takes alignment 1 and all others alignment 2.
            r[k].Allineamento = k == 0 ? 1 : 2;
        }
    }
    // The machines' and programs' texts vary most in length: fixed widths wrapped them a word a line.
    if (nome == "Hardware" || nome == "Software") {
        LarghezzeDaContenuto(t);
    }
    // The heading is written only after the widths have been settled.
    EseguiDirettiva(e->titolo, "[SEZIONE]");
    ScriviTabella();
}

// The conclusions are the risk node's description, printed line by line; nothing is written when
// it is blank or when the node is missing.
void Report::FrammentoConclusioni() {
    const auto nodo = m_amb.TabellaLavoro.NodoPerNome(kNodoRischio);
    if (!nodo || Trim(nodo->descrizione).empty()) {
        return;
    }
    for (const auto& r : DividiRighe(nodo->descrizione)) {
        EseguiDirettiva(ProteggiRTF(r), {});
    }
    EseguiDirettiva({}, {});
}

void Report::DocumentoSingolo(std::string_view nome) {
    // Dropping the six-character "Report" prefix gives the code: "ReportMAS01.01" gives
    // "MAS01.01.rtf", used for both the template and the output.
    const std::string documento = std::string(nome.substr(6)) + ".rtf";
    const fs::path uscita = m_amb.ProgettoCorrente.parent_path() / documento;
    // Written, not opened: the run opens the manual and the annexes file once they are done.
    GeneraDocumento(m_amb, m_stato, m_amb.inst.CartellaModelli / documento, uscita);
}

void Report::DocumentiPerPersona(std::string_view nome) {
    SceltaDocumento& s = m_stato.scelta;
    // GeneraDocumento receives m_stato, whose selection lists are filled here. Setting
    // `lista.scelta` picks the entry that each letter is written for.
    RiempiScelta(s, m_amb.TabellaLavoro, m_amb.interazione, ModoIncaricati::PerIncarico);
    const std::string codice(nome.substr(6));
    const fs::path modello = m_amb.inst.CartellaModelli / (codice + ".rtf");
    const fs::path cartella = m_amb.ProgettoCorrente.parent_path();
    auto serie = [&](auto& lista, auto campo) {
        for (std::size_t i = 0; i < lista.voci.size(); ++i) {
            // Cancellation is checked before each letter; the letters already written stay on
            // disk.
            if (m_amb.interazione.AnnullaOperazione()) {
                return;
            }
            lista.scelta = i;
            // Cut as the letter series cuts it: a name too long for the file system would stop the run.
            const std::string file =
                NomeFileAdatto(codice + "-" + std::to_string(i + 1) + "-", NomeFileSicuro(campo(lista.voci[i])), ".rtf");
            Progresso(file);
            // A failure stops the whole run with one message: on a full disk every letter would fail.
            const fs::path uscita = cartella / Utf8DaCp1252(file);
            GeneraDocumento(m_amb, m_stato, modello, uscita);
        }
    };
    auto cognome = [](const auto& p) { return p.Cognome; };
    if (codice == "MAS03.01") {
        serie(s.ResponsabiliInterni, cognome);
    } else if (codice == "MAS03.02") {
        serie(s.ResponsabiliEsterni, [](const TRespEsterni& p) { return p.Responsabile; });
    } else if (codice == "MAS03.03") {
        serie(s.Incaricati, [](const TIncaricatiTrattamento& p) { return p.Persona; });
    } else if (codice == "MAS03.04") {
        serie(s.Docenti, cognome);
    } else if (codice == "MAS03.05") {
        serie(s.Collaboratori, cognome);
    } else if (codice == "MAS04.07") {
        serie(s.InstallatoriEsterni, [](const TInstEsterni& p) { return p.Nome; });
    } else if (codice == "MAS04.11") {
        // These letters also need an internal responsible: the first one is chosen. Without any
        // internal responsible, no letter is written.
        if (!s.ResponsabiliInterni.voci.empty()) {
            s.ResponsabiliInterni.scelta = 0;
            serie(s.ResponsabiliAccesso, cognome);
        }
    } else if (codice == "MAS04.17") {
        serie(s.AmministratoriSistema, cognome);
    } else if (codice == "MAS04.18") {
        serie(s.CustodiPassword, cognome);
    }
}

} // namespace custos
