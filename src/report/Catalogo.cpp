/*
 * Describes every document the menu offers and drives its production through three flows: module,
 * report and letter series. Catalogo is a fixed table giving each command its caption, flow,
 * template and output names, data-choice page and code, and VocePerCodice looks entries up by
 * code. EseguiComando picks the path. Entries without a page go straight to GeneraReport or
 * GeneraModulo; the others build a SceltaDati, apply any preset choices and ticks, and call its
 * Conferma, which calls GeneraModulo or GeneraLettere. Each generator starts by calling
 * StatoDocumenti::NuovoComando, so the list of produced files and the per-command caches begin
 * empty.
 */
#include "report/Catalogo.h"

#include "documents/GeneraDocumento.h"
#include "report/Report.h"
#include "shell/Installazione.h"
#include "shell/Videoscrittura.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>

namespace custos {

namespace fs = std::filesystem;

// Built once, on the first call, as a function-local static and kept for the life of the program,
// so pointers returned by VocePerCodice stay valid. For the three Lettere entries the output name
// is a prefix such as "MAS03.03-", which GeneraLettere extends for each letter.
const std::vector<VoceCatalogo>& Catalogo() {
    using enum Flusso;
    using enum Pagina;
    static const std::vector<VoceCatalogo> c = {
        {"mnuMAS0101", "[MAS 01.01] Nomina gruppo privacy", Modulo, "MAS01.01.rtf", "MAS01.01.rtf", Nessuna,
         "MAS01.01"},
        {"mnuMAS0201", "[MAS 02.01] Scheda Operatore/Operatori", Report, "MAS02.01.dat", "MAS02.01.rtf", Nessuna,
         "MAS02.01"},
        {"mnuMAS0202", "[MAS 02.02] Scheda Tecnica", Report, "MAS02.02.dat", "MAS02.02.rtf", Nessuna, "MAS02.02"},
        {"mnuMAS0203", "[MAS 02.03] Scheda Processo", Report, "MAS02.03.dat", "MAS02.03.rtf", Nessuna, "MAS02.03"},
        {"mnuMAS0301", "[MAS 03.01] Nomina del Responsabile del trattamento ", Modulo, "MAS03.01.rtf",
         "MAS03.01.rtf", RespInterno, "MAS03.01"},
        {"mnuMAS0302", "[MAS 03.02] Nomina del Responsabile esterno del trattamento", Modulo, "MAS03.02.rtf",
         "MAS03.02.rtf", RespEsterno, "MAS03.02"},
        {"mnuMAS0303", "[MAS 03.03] Nomina incaricati del trattamento", Lettere, "MAS03.03.rtf", "MAS03.03-",
         Incaricati, "MAS03.03"},
        {"mnuMAS0304", "[MAS 03.04] Nomina dei docenti nella qualit\xE0 di incaricati del trattamento", Lettere,
         "MAS03.04.rtf", "MAS03.04-", Docenti, "MAS03.04"},
        {"mnuMAS0305",
         "[MAS 03.05] Nomina dei collaboratori scolastici nella qualit\xE0 di incaricati del trattamento", Lettere,
         "MAS03.05.rtf", "MAS03.05-", Collaboratori, "MAS03.05"},
        {"mnuMAS0401", "[MAS 04.01] (D.P.S.S.) Documento programmatico sulla sicurezza", Modulo, "MAS04.01.rtf",
         "MAS04.01.rtf", Nessuna, "MAS04.01"},
        {"mnuMAS0402030405", "[MAS 04.02/03/04/05] Analisi", Report, "MAS04.25.dat", "MAS04.02.03.04.05.rtf",
         Nessuna, "MAS04.02.03.04.05"},
        {"mnuMAS0406", "[MAS 04.06] Registro carico/scarico documentazione sensibile", Modulo, "MAS04.06.rtf",
         "MAS04.06.rtf", Nessuna, "MAS04.06"},
        {"mnuMAS0407",
         "[MAS 04.07] Dichiarazione di conformit\xE0 dell'installatore esterno delle misure minime di sicurezza ",
         Modulo, "MAS04.07.rtf", "MAS04.07.rtf", Installatore, "MAS04.07"},
        {"mnuMAS0408",
         "[MAS 04.08] Dichiarazione ai sensi dell'art.180, comma 2, (misure di sicurezza) del D.Lgs. 196/2003",
         Modulo, "MAS04.08.rtf", "MAS04.08.rtf", Nessuna, "MAS04.08"},
        {"mnuMAS0409", "[MAS 04.09] Procedura per la gestione delle richieste degli interessati", Modulo,
         "MAS04.09.rtf", "MAS04.09.rtf", Nessuna, "MAS04.09"},
        {"mnuMAS0410", "[MAS 04.10] Modulo per l'esercizio dei diritti da parte dell'interessato", Modulo,
         "MAS04.10.rtf", "MAS04.10.rtf", Nessuna, "MAS04.10"},
        {"mnuMAS0411", "[MAS 04.11] Modulo nomina incaricato accesso ai locali ove avviene il trattamento", Modulo,
         "MAS04.11.rtf", "MAS04.11.rtf", Accesso, "MAS04.11"},
        {"mnuMAS0412", "[MAS 04.12] Report annuale virus", Report, "MAS04.12.dat", "MAS04.12.rtf", Nessuna,
         "MAS04.12"},
        {"mnuMAS0413", "[MAS 04.13] Report annuale rischi hardware", Report, "MAS04.13.dat", "MAS04.13.rtf", Nessuna,
         "MAS04.13"},
        {"mnuMAS0414", "[MAS 04.14] Report annuale rischio applicazione", Report, "MAS04.14.dat", "MAS04.14.rtf",
         Nessuna, "MAS04.14"},
        {"mnuMAS0415", "[MAS 04.15] Report annuale rischio sistema operativo", Report, "MAS04.15.dat",
         "MAS04.15.rtf", Nessuna, "MAS04.15"},
        {"mnuMAS0416", "[MAS 04.16] Report annuale rischi luoghi ove vengono trattati i dati", Report,
         "MAS04.16.dat", "MAS04.16.rtf", Nessuna, "MAS04.16"},
        {"mnuMAS0417", "[MAS 04.17] Nomina dell'amministratore di sistema", Modulo, "MAS04.17.rtf", "MAS04.17.rtf",
         Amministratore, "MAS04.17"},
        {"mnuMAS0418", "[MAS 04.18] Nomina preposto per la custodia delle parole chiavi", Modulo, "MAS04.18.rtf",
         "MAS04.18.rtf", Custode, "MAS04.18"},
        {"mnuMAS0501", "[MAS 05.01] Modello per l'informativa agli interessati (generica)", Modulo, "MAS05.01.rtf",
         "MAS05.01.rtf", Nessuna, "MAS05.01"},
        {"mnuMAS0502", "[MAS 05.02] Modello per l'informativa ai docenti", Modulo, "MAS05.02.rtf", "MAS05.02.rtf",
         Nessuna, "MAS05.02"},
        {"mnuMAS0503", "[MAS 05.03] Modello per l'informativa ai fornitori", Modulo, "MAS05.03.rtf", "MAS05.03.rtf",
         Nessuna, "MAS05.03"},
        {"mnuMAS0601", "[MAS 06.01] Richiesta di azioni correttive e preventive", Modulo, "MAS06.01.rtf",
         "MAS06.01.rtf", Nessuna, "MAS06.01"},
        {"mnuMAS0602", "[MAS 06.02] Rapporto di non conformit\xE0 ", Modulo, "MAS06.02.rtf", "MAS06.02.rtf", Nessuna,
         "MAS06.02"},
        {"mnuMAS0603", "[MAS 06.03] Pianificazione azioni correttive e preventive", Modulo, "MAS06.03.rtf",
         "MAS06.03.rtf", Nessuna, "MAS06.03"},
        {"mnuMAS0604", "[MAS 06.04] Elenco portfolio consegnati", Modulo, "MAS06.04.rtf", "MAS06.04.rtf", Nessuna,
         "MAS06.04"},
        {"mnuMAS0605", "[MAS 06.05] Documento integrit\xE0 fascicolo personale", Modulo, "MAS06.05.rtf",
         "MAS06.05.rtf", Nessuna, "MAS06.05"},
    };
    return c;
}

// A linear scan over the fixed table with an exact comparison; an unknown code gives null.
const VoceCatalogo* VocePerCodice(std::string_view codice) {
    for (const auto& v : Catalogo()) {
        if (codice == v.codice) {
            return &v;
        }
    }
    return nullptr;
}

namespace {

// Asks where to save, starting in the folder of the current project with the catalogue's output
// name as the default file name. Overwriting a file needs the user's confirmation, and a cancelled
// dialog gives none.
std::optional<fs::path> ChiediUscita(const Ambiente& amb, const VoceCatalogo& voce) {
    Interazione::DialogoFile d;
    d.titolo = "Crea documento";
    d.filtro = "Documenti (*.rtf)|*.rtf|Tutti i File (*.*)|*.*";
    d.estensione = "rtf";
    d.nomeFile = voce.uscita;
    d.cartella = amb.ProgettoCorrente.parent_path().string();
    d.confermaSovrascrittura = true;
    const auto scelto = amb.interazione.FileDaSalvare(d);
    if (!scelto) {
        return std::nullopt;
    }
    return fs::path(*scelto);
}

} // namespace

bool GeneraModulo(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce) {
    // Runs before the save dialog, so even a cancelled command leaves no produced paths or cached
    // grants from the previous one.
    stato.NuovoComando();
    const auto uscita = ChiediUscita(amb, voce);
    if (!uscita) {
        // Cancelling the save dialog writes nothing and reports failure.
        return false;
    }
    Interazione& inter = amb.interazione;
    // The false flag means a module is written in one step and offers no stop button.
    inter.AvviaAttesa("Operazione in corso...", false);
    bool riuscito = true;
    try {
        GeneraDocumento(amb, stato, amb.inst.CartellaModelli / voce.modello, *uscita);
        inter.ChiudiAttesa();
        if (amb.parametri.VisualizzaSubito) {
            ApriProdotto(amb, stato, *uscita);
        }
    } catch (const std::exception&) {
        // Any std::exception from writing or opening the document ends in the single file message
        // and a false result.
        inter.Informazione(kMessaggioFile);
        riuscito = false;
    }
    inter.ChiudiAttesa();
    return riuscito;
}

bool GeneraReport(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce) {
    stato.NuovoComando();
    const auto uscita = ChiediUscita(amb, voce);
    if (!uscita) {
        return false;
    }
    Interazione& inter = amb.interazione;
    // A long report can be stopped; the interpreter closes what it wrote so far.
    inter.AvviaAttesa("Operazione in corso...", true);
    // The interpreter's result decides whether the output is opened and what the command returns.
    const bool riuscito = ElaboraModello(amb, stato, *uscita, amb.inst.CartellaModelli / voce.modello, true);
    // After a failure the interpreter has told the user; an earlier file must not open as the result.
    if (riuscito && amb.parametri.VisualizzaSubito) {
        ApriProdotto(amb, stato, *uscita);
    }
    inter.ChiudiAttesa();
    return riuscito;
}

// Counts the ticked rows for progress and writes one letter per ticked row inside a LottoDocumenti
// batch. It collects each failure in mancanti, then opens either the single letter or a merged
// file.
bool GeneraLettere(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce,
                   const std::vector<bool>& spuntate) {
    stato.NuovoComando();
    std::string mancanti;
    SceltaDocumento& s = stato.scelta;
    Interazione& inter = amb.interazione;
    const fs::path cartella = amb.ProgettoCorrente.parent_path();
    const fs::path modello = amb.inst.CartellaModelli / voce.modello;
    // Progress counts only ticked rows. With 4 ticked, the letters show 0, 25, 50 and 75 percent,
    // because fatte is read before it is incremented.
    const auto totale = static_cast<int>(std::count(spuntate.begin(), spuntate.end(), true));
    int fatte = 0;
    bool annullato = false;
    std::vector<fs::path> scritte;
    inter.AvviaAttesa("Operazione in corso...", true);
    {
        // Scoped to this block, so the batch is finished before the letters are read back for
        // merging. Its Conferma returns the letters it could not put in place.
        LottoDocumenti lotto(amb, stato);
        for (std::size_t r = 0; r < spuntate.size(); ++r) {
            if (!spuntate[r]) {
                continue;
            }
            // Checked between letters, so every letter written is whole.
            if (inter.AnnullaOperazione()) {
                annullato = true;
                break;
            }
            std::string nome;
            if (voce.pagina == Pagina::Incaricati) {
                // A tick past the end of the list stops the series. This can only happen when the
                // tick vector is longer than the list.
                if (r >= s.Incaricati.voci.size()) break;
                // Choosing row r makes the template fill in this person.
                s.Incaricati.scelta = r;
                const auto& riga = s.Incaricati.voci[r];
                nome = riga.Persona;
                // The letter's manager is the first internal manager whose non-empty surname
                // appears in the row's Responsabile text; "Bianchi" matches "Dott. Bianchi Anna".
                // When nothing matches, the choice made for an earlier letter stays, since scelta
                // is reset only once, in SceltaDati::Conferma.
                for (std::size_t k = 0; k < s.ResponsabiliInterni.voci.size(); ++k) {
                    const std::string& cognome = s.ResponsabiliInterni.voci[k].Cognome;
                    if (!cognome.empty() && riga.Responsabile.find(cognome) != std::string::npos) {
                        s.ResponsabiliInterni.scelta = k;
                        break;
                    }
                }
            } else {
                auto& lista = voce.pagina == Pagina::Docenti ? s.Docenti : s.Collaboratori;
                if (r >= lista.voci.size()) break;
                lista.scelta = r;
                nome = lista.voci[r].Cognome;
            }
            // The number counts every row, ticked or not, and keeps names apart when two persons
            // share a surname. With prefix "MAS03.03-", the third row's file begins "MAS03.03-3-".
            const std::string file =
                NomeFileAdatto(std::string(voce.uscita) + std::to_string(r + 1) + "-", NomeFileSicuro(nome), ".rtf");
            const fs::path uscita = cartella / Utf8DaCp1252(file);
            inter.AggiornaAttesa(file, totale > 0 ? fatte * 100 / totale : 0);
            ++fatte;
            // A failed letter is listed with its path and cause and kept out of scritte, and the
            // series goes on with the next row.
            if (const auto causa = ScriviDocumento(amb, stato, modello, uscita)) {
                mancanti += "\r\n" + Cp1252DaUtf8Sostituendo(uscita.string()) + " (" + *causa + ")";
                continue;
            }
            scritte.push_back(uscita);
        }
        // Letters the batch could not put in place are reported like failed writes and removed
        // from scritte, so they are neither merged nor opened.
        for (const auto& e : lotto.Conferma()) {
            mancanti += "\r\n" + Cp1252DaUtf8Sostituendo(e.Percorso().string()) + " (" + e.what() + ")";
            std::erase(scritte, e.Percorso());
        }
    }
    // The series opens once: a file with every letter, one a page, beside the single letters. A
    // stopped series opens nothing.
    if (annullato) {
        scritte.clear();
    }
    // Two or more letters are merged into "<prefix>tutte.rtf"; a single letter is opened as it is.
    if (scritte.size() > 1) {
        const fs::path tutte = cartella / (std::string(voce.uscita) + "tutte.rtf");
        try {
            std::vector<std::string> testi;
            for (const auto& l : scritte) {
                // Any failure while reading a letter back or writing the merged file only adds
                // that file's path to mancanti. The single letters stay on disk.
                testi.push_back(LeggiFile(l));
            }
            ScriviFileAtomico(tutte, UnisciLettere(testi));
            // Recorded among the produced documents so that the preview offers it with the
            // letters.
            stato.prodotti.push_back(tutte);
            ApriProdotto(amb, stato, tutte);
        } catch (const std::exception&) {
            mancanti += "\r\n" + Cp1252DaUtf8Sostituendo(tutte.string());
        }
    } else if (!scritte.empty()) {
        ApriProdotto(amb, stato, scritte.front());
    }
    inter.ChiudiAttesa();
    if (annullato) {
        // Counts the documents recorded as produced in this command; NuovoComando emptied that
        // list at the start.
        inter.Informazione(MessaggioAnnullata(stato.prodotti.size()));
    }
    if (!mancanti.empty()) {
        inter.Informazione("Alcune lettere non sono state create:" + mancanti);
        // Any missing letter makes the result false, even when others were written.
        return false;
    }
    return !annullato;
}

SceltaDati::SceltaDati(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce)
    : m_amb(amb), m_stato(stato), m_voce(voce) {
    // Distinti mode keeps one entry per distinct person in charge. The lists come back with
    // nothing chosen, so the defaults are set next.
    RiempiScelta(stato.scelta, amb.TabellaLavoro, amb.interazione, ModoIncaricati::Distinti);
    SceltaDocumento& s = stato.scelta;
    // Only the lists this page shows get their first entry chosen. An empty list stays unchosen,
    // and its combo shows index -1.
    for (const auto& lista : ListeScelta()) {
        auto primo = [](auto& l) {
            if (!l.voci.empty()) l.scelta = 0;
        };
        if (lista == "ResponsabiliInterni") primo(s.ResponsabiliInterni);
        if (lista == "ResponsabiliEsterni") primo(s.ResponsabiliEsterni);
        if (lista == "InstallatoriEsterni") primo(s.InstallatoriEsterni);
        if (lista == "ResponsabiliAccesso") primo(s.ResponsabiliAccesso);
        if (lista == "AmministratoriSistema") primo(s.AmministratoriSistema);
        if (lista == "CustodiPassword") primo(s.CustodiPassword);
    }
    // Every row starts ticked. On combo pages RigheLista is empty, and so is spuntate.
    spuntate.assign(RigheLista().size(), true);
}

std::vector<std::string> SceltaDati::ListeScelta() const {
    // These names must match the strings SceltaDocumento::Scegli knows, because an unknown name
    // makes Scegli return false.
    switch (m_voce.pagina) {
    case Pagina::RespInterno:
        return {"ResponsabiliInterni"};
    case Pagina::RespEsterno:
        return {"ResponsabiliEsterni"};
    case Pagina::Installatore:
        return {"InstallatoriEsterni"};
    case Pagina::Accesso:
        return {"ResponsabiliInterni", "ResponsabiliAccesso"};
    case Pagina::Amministratore:
        return {"AmministratoriSistema"};
    case Pagina::Custode:
        return {"CustodiPassword"};
    default:
        return {};
    }
}

// One row per list entry in list order, so row r is entry r. GeneraLettere relies on this when it
// sets scelta to r.
std::vector<std::vector<std::string>> SceltaDati::RigheLista() const {
    std::vector<std::vector<std::string>> righe;
    const SceltaDocumento& s = m_stato.scelta;
    if (m_voce.pagina == Pagina::Incaricati) {
        for (const auto& v : s.Incaricati.voci) righe.push_back({v.Persona, v.Responsabile});
    } else if (m_voce.pagina == Pagina::Docenti || m_voce.pagina == Pagina::Collaboratori) {
        for (const auto& v : (m_voce.pagina == Pagina::Docenti ? s.Docenti : s.Collaboratori).voci)
            righe.push_back({v.Cognome, v.Nome, v.Presso, v.Area});
    }
    return righe;
}

bool SceltaDati::Conferma() {
    // In the catalogue every Report entry has page Nessuna and never builds a SceltaDati, so every
    // non-letter page here is a module.
    if (m_voce.flusso != Flusso::Lettere) {
        return GeneraModulo(m_amb, m_stato, m_voce);
    }
    // With no row ticked, the user is told and nothing is generated, and the dialog stays open.
    if (std::find(spuntate.begin(), spuntate.end(), true) == spuntate.end()) {
        m_amb.interazione.Informazione("Selezionare un dato!");
        return false;
    }
    // The internal manager named by a letter follows the rows; none before the first match.
    m_stato.scelta.ResponsabiliInterni.scelta.reset();
    return GeneraLettere(m_amb, m_stato, m_voce, spuntate);
}

bool EseguiComando(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce,
                   const std::map<std::string, std::size_t>& scelte,
                   const std::optional<std::vector<std::size_t>>& righe) {
    if (voce.pagina == Pagina::Nessuna) {
        return voce.flusso == Flusso::Report ? GeneraReport(amb, stato, voce) : GeneraModulo(amb, stato, voce);
    }
    // Building SceltaDati refills the lists and sets the defaults, so the preset choices that
    // follow override them.
    SceltaDati dialogo(amb, stato, voce);
    for (const auto& [lista, indice] : scelte) {
        // Keys are list names as in ListeScelta. Scegli returns false for an unknown name, and
        // that result is not checked.
        stato.scelta.Scegli(lista, indice);
    }
    // Rows are numbered from 1. With three rows and righe {2, 5}, only the second row is ticked
    // and 5 is dropped as out of range. Without righe every row stays ticked.
    if (righe) {
        dialogo.spuntate.assign(dialogo.spuntate.size(), false);
        for (const std::size_t n : *righe) {
            if (n >= 1 && n <= dialogo.spuntate.size()) {
                dialogo.spuntate[n - 1] = true;
            }
        }
    }
    return dialogo.Conferma();
}

} // namespace custos
