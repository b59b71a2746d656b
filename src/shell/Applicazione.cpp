#include "shell/Applicazione.h"

#include "risk/Questionario.h"
#include "sections/NodiGdpr.h"
#include "shell/Configurazione.h"
#include "store/ConversioneParadox.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Migrazione.h"
#include "store/ProgettoJson.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <random>
#include <system_error>
#include <utility>

#include <signal.h>
#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;

namespace {

const std::string kAvvisoArchivi =
    "La cartella che contiene gli archivi non \xE8 raggiungibile o non esiste quindi il programma verr\xE0 chiuso.\r\n"
    "Controllare l'esistenza, i permessi di accesso, e l'integrit\xE0 della stessa.\r\n"
    "\r\n"
    "Per informazioni rivolgersi al servizio di assistenza.";

std::string PercorsoTesto(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.string()); }

constexpr std::string_view kPrefissoLavoro = "lavoro-";

fs::path NuovaCartellaLavoro(const fs::path& temp) {
    std::random_device rd;
    return temp / (std::string(kPrefissoLavoro) + std::to_string(::getpid()) + "-" + std::to_string(rd()));
}

// Inside a working folder: the claim of the run that uses it, and what a restart needs to give the
// user back the unsaved work of a run that ended without closing.
constexpr const char* kBloccoLavoro = "lavoro";
constexpr const char* kFileProgetto = "progetto";
constexpr const char* kFileModificato = "modificato";

bool CartellaDiLavoro(const fs::path& voce) {
    std::error_code ec;
    return voce.filename().string().starts_with(kPrefissoLavoro) && fs::is_directory(fs::symlink_status(voce, ec));
}

// A working folder that a live run holds, on this computer or on another sharing the folder: judged
// by its claim, never by a process number, which means nothing on another computer.
bool CartellaLavoroViva(const fs::path& voce) {
    return CartellaDiLavoro(voce) && Blocco::Titolare(voce / kBloccoLavoro).has_value();
}

// A dead run's working folder with changes that were never saved: kept until the user is asked.
bool LavoroAbbandonato(const fs::path& voce) {
    std::error_code ec;
    return CartellaDiLavoro(voce) && fs::exists(voce / kFileModificato, ec) && fs::exists(voce / kFileProgetto, ec);
}

// Records, durably, that the working folder holds changes not yet saved: after a crash or a power cut
// the next start offers them back. A failure only loses that offer, so it must not stop the edit.
void SegnaModificato(const fs::path& cartella, bool modificato) {
    std::error_code ec;
    if (!modificato) {
        fs::remove(cartella / kFileModificato, ec);
        return;
    }
    if (fs::is_directory(cartella, ec)) {
        try {
            ScriviFileAtomico(cartella / kFileModificato, "1");
        } catch (const Errore&) {
        }
    }
}

// Which project the working folder holds, for the same offer.
void SegnaProgetto(const fs::path& cartella, const fs::path& progetto) {
    try {
        ScriviFileAtomico(cartella / kFileProgetto, progetto.string());
    } catch (const Errore&) {
    }
}

void RimuoviCartella(const fs::path& cartella) {
    SvuotaCartella(cartella);
    std::error_code ec;
    fs::remove(cartella, ec);
}

// A working copy is the project's own file, copied whole: a failed copy must stop the operation
// rather than leave an older copy in use. Not synced: a crash discards the working copy anyway.
void CopiaPerLavoro(const fs::path& sorgente, const fs::path& copia) {
    EliminaCopiaLavoro(copia.parent_path(), copia);
    CreaCartelle(copia.parent_path());
    CopiaFileAtomica(sorgente, copia, false);
}

// A path as the configuration file keeps it: Windows-1252 text when it converts exactly, else its own
// bytes (a folder named in another encoding), which the start then tries as they are.
std::string PercorsoIni(const fs::path& p) {
    try {
        return Cp1252DaUtf8(p.string());
    } catch (const ErroreDati&) {
        return p.string();
    }
}

// Records the last project unless its path cannot be written as one line of the configuration file.
void RicordaUltimoProgetto(FileIni& ini, const fs::path& file) {
    const std::string testo = PercorsoIni(file);
    if (ValoreIniScrivibile(testo)) {
        ini.ScriviTesto(ini::SezCustos, ini::UltimoProgetto, testo);
    }
}

// Parent links that loop would hang every walk of the tree, at every start: each loop is cut at its
// lowest key, which becomes a top-level node, and the user is told which nodes were involved.
void RiparaCicli(TabellaNodi& tabella, Interazione& interazione) {
    // Keys and parents only: converting every data list here cost a third of a large project's start.
    const auto cicli = tabella.CicliSenzaDati();
    if (cicli->empty()) {
        return;
    }
    for (const auto& ciclo : *cicli) {
        auto nodo = *tabella.Nodo(ciclo.front());
        nodo.parent.reset();
        tabella.Aggiorna(nodo);
    }
    interazione.Informazione("I collegamenti tra i nodi " + DescriviCicli(*cicli) +
                             " formavano un ciclo: il primo nodo di ogni ciclo \xE8 stato portato al primo livello.");
}

const std::string kSoloLettura =
    "Il progetto \xE8 aperto in sola lettura perch\xE9 un altro utente lo sta usando: non pu\xF2 essere salvato "
    "su di esso.\r\nUsare \"Salva con nome\" per salvarne una copia.";

bool ChiediSalvataggio(Applicazione& app);

std::string InUso(const fs::path& file, const TitolareBlocco& chi) {
    return "Il progetto " + PercorsoTesto(file) + " \xE8 in uso da " + chi.Descrizione() + ".";
}

bool StessoFileEsistente(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Claims `file` for this run, taking over the claim the run already holds on it; otherwise `chi`
// says who holds it, if anybody.
Blocco Rivendica(Applicazione& app, const fs::path& file, std::optional<TitolareBlocco>& chi) {
    if (app.bloccoProgetto.Preso() && StessoFileEsistente(app.bloccoProgetto.File(), file)) {
        return std::move(app.bloccoProgetto);
    }
    return Blocco::Prendi(file, app.programma, &chi);
}

// Claims the project about to be opened; false when another run holds it and the user does not open
// it read-only (or, on the command line, is told and the command fails).
bool PrendiProgetto(Applicazione& app, const fs::path& percorso, Blocco& blocco, bool& solaLettura) {
    solaLettura = false;
    if (app.seInUso == ProgettoInUso::SoloLettura) {
        solaLettura = true;
        return true;
    }
    std::optional<TitolareBlocco> chi;
    blocco = Rivendica(app, percorso, chi);
    if (blocco.Preso() || !chi) {
        return true;
    }
    if (app.seInUso == ProgettoInUso::Rifiuta) {
        app.interazione.Errore(MessaggioInUso(percorso, *chi));
        return false;
    }
    if (!app.interazione.DomandaSiNo(InUso(percorso, *chi) +
                                     "\r\n\r\nAprirlo in sola lettura? Le modifiche non potranno essere salvate su di "
                                     "esso, ma se ne potr\xE0 salvare una copia con \"Salva con nome\".")) {
        return false;
    }
    solaLettura = true;
    return true;
}

// Claims a project file about to be written (created, or the target of a save-as); raises
// ErroreInUso when another run holds it.
Blocco PrendiPerScrivere(Applicazione& app, const fs::path& file) {
    std::optional<TitolareBlocco> chi;
    Blocco blocco = Rivendica(app, file, chi);
    if (!blocco.Preso() && chi) {
        throw ErroreInUso(MessaggioInUso(file, *chi), *chi);
    }
    return blocco;
}

} // namespace

std::string MessaggioInUso(const fs::path& file, const TitolareBlocco& chi) {
    return InUso(file, chi) + "\r\nRiprovare quando sar\xE0 stato chiuso.";
}

void PulisciAvanziPrecedenti(const Installazione& inst) {
    const auto tieni = [](const fs::path& voce) { return CartellaLavoroViva(voce) || LavoroAbbandonato(voce); };
    std::error_code ec;
    if (fs::is_symlink(inst.CartellaTemp, ec)) {
        // A link leads to a folder that is not ours to empty: only our own dead working folders go.
        for (const auto& voce : fs::directory_iterator(inst.CartellaTemp, ec)) {
            if (CartellaDiLavoro(voce.path()) && !tieni(voce.path())) {
                RimuoviCartella(voce.path());
            }
        }
    } else {
        SvuotaCartella(inst.CartellaTemp, tieni);
    }
    RimuoviTemporaneiOrfani(inst.FileIni);
}

void VerificaIntegrita(TabellaNodi& tabella, bool rapido) {
    const std::string problemi = tabella.ProblemiIntegrita(rapido);
    if (!problemi.empty()) {
        throw ErroreTabella("Il file del progetto \xE8 danneggiato (" + PercorsoTesto(tabella.File()) +
                            "): " + Cp1252DaUtf8Sostituendo(problemi));
    }
}

Applicazione::Applicazione(Installazione installazione, Interazione& i)
    : inst(std::move(installazione)), ini(inst.FileIni), interazione(i),
      CartellaLavoro(NuovaCartellaLavoro(inst.CartellaTemp)) {
    // TabellaLavoro is only ever opened on the working copy in CartellaLavoro.
    TabellaLavoro.ImpostaCopiaLavoro(true);
    TabellaLavoro.allaModifica = [this] {
        if (!ProgettoModificato) {
            SegnaModificato(CartellaLavoro, true);
        }
        ProgettoModificato = true;
        if (allaModifica) {
            allaModifica();
        }
    };
}

Applicazione::~Applicazione() {
    TabellaLavoro.Chiudi();
    Analisi.Chiudi();
    RimuoviCartella(CartellaLavoro);
}

void Applicazione::PreparaArchivio() {
    CreaCartelle(inst.CartellaArchivi);
    if (!fs::exists(inst.FileAnalisi)) {
        CreaArchivioPredefinito(inst.FileAnalisi);
    }
    ConvertiArchivioParadox(inst.FileAnalisi);
}

void Applicazione::Avvia() {
    CreaCartelle(inst.CartellaTemp);
    PulisciAvanziPrecedenti(inst);
    ConvertiArchivioParadox(inst.FileAnalisi);
    Analisi.Apri(inst.FileAnalisi);
    parametri = CaricaParametri(ini);
}

fs::path Applicazione::CopiaLavoro() const { return CartellaLavoro / ProgettoCorrente.filename(); }

void Applicazione::PreparaCartellaLavoro() {
    CreaCartelle(CartellaLavoro);
    // A claim whose file went with the folder (a closed project) claims nothing any more.
    std::error_code ec;
    if (!m_bloccoLavoro.Preso() || !fs::exists(Blocco::FileBlocco(CartellaLavoro / kBloccoLavoro), ec)) {
        m_bloccoLavoro = Blocco::Prendi(CartellaLavoro / kBloccoLavoro, programma);
    }
}

std::string ValidaNomeProgetto(const std::string& nome) {
    const std::string n = Trim(nome);
    // A leading dot would hide the project's folder and file.
    bool valido = !n.empty() && n.front() != '.';
    for (const char c : n) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == 127) {
            valido = false;
        }
    }
    if (!valido) {
        throw ErroreDati("Nome del progetto non valido: \"" + nome + "\".\r\n"
                         "Il nome non pu\xF2 essere vuoto o iniziare con \".\" e non pu\xF2 contenere \"/\", "
                         "\"\\\" o caratteri di controllo.");
    }
    return n;
}

namespace {

struct NodoIniziale {
    int32_t codice;
    std::optional<int32_t> parent;
    const char* nome;
    int32_t imgindex, tiposin, tipogbl;
    const char* dati;
};

constexpr NodoIniziale kNodiIniziali[] = {
    {1, std::nullopt, "Dati progetto", 0, 1, 2, "2.0"},
    {2, 1, "Definizioni generali", 1, 0, 0, ""},
    {3, 1, "Dati generali", 3, 2, 0, ""},
    {4, 1, "Anagrafica", 2, 3, 0, ""},
    {5, 1, "Banche dati personali trattate", 16, 4, 3, ""},
    {6, 5, "Banca dati alunni", 16, 5, 3, ""},
    {7, 5, "Banca dati personale direttivo, insegnante e non insegnante", 16, 6, 3, ""},
    {8, 5, "Banca dati personale Amministrativo, tecnico, di vigilanza e di servizio", 16, 7, 3, ""},
    {9, 5, "Banca dati fornitori (beni e servizi)", 16, 8, 3, ""},
    {10, 1, "Software", 19, 11, 0, ""},
    {11, 1, "Hardware", 20, 12, 0, ""},
    {12, std::nullopt, "Incarichi", 13, 15, 0, ""},
    {13, std::nullopt, "Gruppo privacy", 18, 16, 0, ""},
    {14, std::nullopt, "Valutazione del rischio", 4, 10, 2, ""},
};

} // namespace

fs::path CreaProgetto(Applicazione& app, const std::string& nome) {
    // The name is trimmed once and used for the folder, the file and the open project alike.
    const std::string n = ValidaNomeProgetto(nome);
    const std::string nUtf8 = Utf8DaCp1252(n);
    const fs::path cartella = app.inst.CartellaCommesse / nUtf8;
    const fs::path file = cartella / (nUtf8 + ".prv");
    CreaCartelle(cartella);
    Blocco blocco = PrendiPerScrivere(app, file);

    app.TabellaLavoro.Chiudi();
    if (!app.ProgettoCorrente.empty()) {
        EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
    }
    app.bloccoProgetto = std::move(blocco);
    app.SolaLettura = false;
    app.ProgettoCorrente.clear();

    // Built beside its final place under this run's own name and renamed over it, so a failure never
    // leaves half a project. While the project is claimed, another such file is a killed run's.
    const std::string prefisso = "." + nUtf8 + ".";
    std::error_code ecPulizia;
    for (const auto& voce : fs::directory_iterator(cartella, ecPulizia)) {
        const std::string n = voce.path().filename().string();
        if (n.starts_with(prefisso) && n.ends_with(".nuovo.prv")) {
            std::error_code ec;
            fs::remove(voce.path(), ec);
        }
    }
    const fs::path nuovo = cartella / (prefisso + std::to_string(::getpid()) + ".nuovo.prv");
    try {
        TabellaNodi::Crea(nuovo);
        TabellaNodi t;
        t.Apri(nuovo);
        {
            auto tr = t.Transazione();
            for (const auto& r : kNodiIniziali) {
                TNodo nodo;
                nodo.codice = r.codice;
                nodo.parent = r.parent;
                nodo.nome = r.nome;
                nodo.dati = r.dati[0] != '\0' ? std::string(r.dati) + "\r\n" : std::string();
                nodo.imgindex = r.imgindex;
                nodo.tiposin = r.tiposin;
                nodo.tipogbl = r.tipogbl;
                t.Inserisci(nodo);
            }
            CreaQuestionario(app.Analisi, t, app.interazione);
            AggiungiNodiGdpr(t);
            tr->Commit();
        }
        t.Chiudi();
        std::error_code ec;
        fs::rename(nuovo, file, ec);
        if (ec) {
            throw ErroreIO("Impossibile creare il progetto " + PercorsoTesto(file), file, ec.value());
        }
    } catch (...) {
        std::error_code ec;
        fs::remove(nuovo, ec);
        throw;
    }

    app.ini.ScriviBool(ini::SezCustos, ini::PrimaEsecuzione, false);
    app.parametri.PrimaEsecuzione = false;
    app.ProgettoCorrente = file;
    app.PreparaCartellaLavoro();
    CopiaPerLavoro(file, app.CopiaLavoro());
    app.TabellaLavoro.Apri(app.CopiaLavoro());
    app.ProgettoModificato = false;
    SegnaModificato(app.CartellaLavoro, false);
    SegnaProgetto(app.CartellaLavoro, file);
    if (app.ricordaProgetti) {
        RicordaUltimoProgetto(app.ini, file);
    }
    return file;
}

bool ApriProgetto(Applicazione& app, const fs::path& percorso) {
    if (!fs::is_regular_file(percorso)) {
        app.interazione.Informazione("File non trovato!");
        return false;
    }
    if (!ChiediSalvataggio(app)) {
        return false;
    }
    Blocco blocco;
    bool solaLettura = false;
    if (!PrendiProgetto(app, percorso, blocco, solaLettura)) {
        return false;
    }
    try {
        app.ProgettoModificato = false;
        app.TabellaLavoro.Chiudi();
        EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
        SegnaModificato(app.CartellaLavoro, false);
        app.bloccoProgetto = std::move(blocco);
        app.SolaLettura = solaLettura;
        const fs::path copia = app.CartellaLavoro / percorso.filename();
        app.PreparaCartellaLavoro();
        RimuoviTemporaneiOrfaniCartella(percorso.parent_path());
        RimuoviTemporaneiOrfani(percorso);
        if (EParadox(percorso)) {
            // A project of an earlier installation: its rows become our working copy; the original
            // stays as it is until the first save.
            EliminaCopiaLavoro(app.CartellaLavoro, copia);
            ScriviProgetto(copia, NodiDaParadox(percorso));
        } else {
            CopiaPerLavoro(percorso, copia);
        }
        app.TabellaLavoro.Apri(copia);
        // Pages and records are checked in full here; the indexes are checked against the rows
        // before every save, which never writes a damaged copy over the project.
        VerificaIntegrita(app.TabellaLavoro, true);
        RiparaCicli(app.TabellaLavoro, app.interazione);
        app.ProgettoCorrente = fs::absolute(percorso);
        SegnaProgetto(app.CartellaLavoro, app.ProgettoCorrente);
        if (app.ricordaProgetti) {
            RicordaUltimoProgetto(app.ini, app.ProgettoCorrente);
        }
        app.parametri.PrimaEsecuzione = false;
        MigraFormato(app.TabellaLavoro, app.interazione);
        // A project made before the data-protection branch gets its empty nodes; that alone is no change
        // the user made, so it neither asks to be saved nor is kept unless the user saves.
        auto ascolto = std::exchange(app.TabellaLavoro.allaModifica, nullptr);
        AggiungiNodiGdpr(app.TabellaLavoro);
        app.TabellaLavoro.allaModifica = std::move(ascolto);
        return true;
    } catch (const Errore& e) {
        // Nothing half-opened stays in use: a later save must never reach a project with it.
        app.TabellaLavoro.Chiudi();
        app.ProgettoCorrente.clear();
        app.bloccoProgetto.Lascia();
        app.SolaLettura = false;
        EliminaCopiaLavoro(app.CartellaLavoro, percorso);
        app.interazione.Errore("N. errore: " + std::to_string(e.Codice()) + "\r\n" + e.what() + "\r\n\r\nProgetto: " +
                               PercorsoTesto(fs::absolute(percorso)) + "\r\n\r\n" + kAvvisoArchivi);
        return false;
    }
}

void Salva(Applicazione& app) {
    if (!app.ProgettoAperto()) {
        return;
    }
    if (app.SolaLettura) {
        throw ErroreDati(kSoloLettura);
    }
    VerificaIntegrita(app.TabellaLavoro);
    app.BloccoCambioNodo = true;
    const fs::path copia = app.TabellaLavoro.File();
    app.TabellaLavoro.Chiudi();
    fs::path originale;
    try {
        if (EParadox(app.ProgettoCorrente)) {
            originale = SostituisciParadox(copia, app.ProgettoCorrente);
        } else {
            CopiaFileAtomica(copia, app.ProgettoCorrente);
        }
    } catch (...) {
        app.TabellaLavoro.Apri(copia);
        app.BloccoCambioNodo = false;
        throw;
    }
    app.ProgettoModificato = false;
    SegnaModificato(app.CartellaLavoro, false);
    app.TabellaLavoro.Apri(copia);
    app.BloccoCambioNodo = false;
    if (!originale.empty()) {
        app.interazione.Informazione("Il progetto \xE8 stato salvato nel formato di questa versione del programma.\r\n"
                                     "I file originali sono stati spostati nella cartella " +
                                     PercorsoTesto(originale) + ".");
    }
}

} // namespace custos

namespace custos {
namespace fs = std::filesystem;

namespace {

const std::string kModificato = "Il Progetto \xE8 stato modificato !!\r\nSalvare i dati correnti?";
const std::string kGiaEsistente = "Nome file gi\xE0 esistente!\r\nLo si vuole sovrapporre?";

std::string TestoPercorso(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.string()); }

std::string MessaggioErrore(const Errore& e) {
    return "N. errore: " + std::to_string(e.Codice()) + "\r\n" + e.what();
}

bool StessoFile(const fs::path& a, const fs::path& b) {
    if (a == b) {
        return true;
    }
    // Another spelling of the same file would copy the project onto itself.
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) || fs::equivalent(a, b, ec);
}

// The save prompt before the open project is replaced or left; false when the user cancels.
bool ChiediSalvataggio(Applicazione& app) {
    if (!app.ProgettoAperto() || !app.ProgettoModificato) {
        return true;
    }
    if (app.SolaLettura) {
        return app.interazione.DomandaSiNo(
            "Il progetto \xE8 aperto in sola lettura: le modifiche non possono essere salvate su di esso.\r\n"
            "Chiuderlo senza salvarle? (Rispondere No per salvarne prima una copia con \"Salva con nome\".)");
    }
    const auto r = app.interazione.DomandaSiNoAnnulla(kModificato);
    if (r == Interazione::Risposta::Annulla) {
        return false;
    }
    if (r == Interazione::Risposta::Si) {
        try {
            Salva(app);
        } catch (const Errore& e) {
            // Going on would drop the changes the user has just asked to keep.
            app.interazione.Errore(MessaggioErrore(e));
            return false;
        }
    }
    return true;
}

} // namespace

bool SalvaConNome(Applicazione& app) {
    if (!app.ProgettoAperto()) {
        return false;
    }
    Interazione::DialogoFile d;
    d.titolo = "Salva file dati con nome...";
    d.filtro = kFiltroProgetti;
    // The project's own name is proposed, to be changed rather than typed from nothing.
    d.nomeFile = Cp1252DaUtf8Sostituendo(app.ProgettoCorrente.stem().string()) + ".prv";
    d.cartella = app.ProgettoCorrente.parent_path().string();
    d.confermaSovrascrittura = true;
    const auto scelto = app.interazione.FileDaSalvare(d);
    if (!scelto || scelto->empty()) {
        return false;
    }
    std::string nome = *scelto;
    if (nome.find(".prv") == std::string::npos) {
        nome += ".prv";
    }
    const fs::path f = fs::absolute(fs::path(nome));
    if (StessoFile(f, app.ProgettoCorrente)) {
        app.interazione.Informazione("Impossibile copiare un file su se stesso");
        return false;
    }
    if (fs::exists(f) && !app.interazione.DomandaSiNo(kGiaEsistente)) {
        return false;
    }
    Blocco blocco;
    try {
        blocco = PrendiPerScrivere(app, f);
        CopiaFamiglia(app.ProgettoCorrente, f);
        // The family copy skips what it cannot copy; the project file itself must arrive or fail loudly.
        CopiaFileAtomica(app.ProgettoCorrente, f);
    } catch (const Errore& e) {
        app.interazione.Errore(MessaggioErrore(e));
        return false;
    }

    const fs::path vecchiaCopia = app.TabellaLavoro.File();
    const fs::path nuovaCopia = app.CartellaLavoro / f.filename();
    if (vecchiaCopia != nuovaCopia) {
        app.TabellaLavoro.Chiudi();
        std::error_code ec;
        fs::rename(vecchiaCopia, nuovaCopia, ec);
        // Salva copies whatever file the table is open on, so a failed rename loses nothing.
        app.TabellaLavoro.Apri(ec ? vecchiaCopia : nuovaCopia);
    }
    app.ProgettoCorrente = f;
    app.bloccoProgetto = std::move(blocco);
    app.SolaLettura = false;
    SegnaProgetto(app.CartellaLavoro, f);
    return true;
}

bool ChiudiProgetto(Applicazione& app) {
    if (app.InChiusura) {
        return true;
    }
    if (!ChiediSalvataggio(app)) {
        return false;
    }
    app.TabellaLavoro.Chiudi();
    app.Analisi.Chiudi();
    RimuoviCartella(app.CartellaLavoro);
    app.bloccoProgetto.Lascia();
    app.SolaLettura = false;
    return true;
}

bool ApriProgettoDialogo(Applicazione& app) {
    Interazione::DialogoFile d;
    d.titolo = "Apri progetto";
    d.filtro = kFiltroProgetti;
    d.nomeFile = ".prv";
    d.cartella = app.inst.CartellaCommesse.string();
    d.deveEsistere = true;
    const auto scelto = app.interazione.FileDaAprire(d);
    if (!scelto || scelto->empty()) {
        return false;
    }
    const fs::path percorso = fs::absolute(fs::path(*scelto));
    if (app.ricordaProgetti) {
        AggiungiRecente(app.ini, PercorsoIni(percorso));
    }
    return ApriProgetto(app, percorso);
}

EsitoNuovoProgetto ConfermaNuovoProgetto(Applicazione& app, const std::string& nome) {
    CreaCartelle(app.inst.CartellaCommesse);
    if (nome.empty()) {
        app.interazione.Informazione("Inserire il nome del file!");
        return EsitoNuovoProgetto::Resta;
    }
    std::string n;
    try {
        n = ValidaNomeProgetto(nome);
    } catch (const ErroreDati& e) {
        app.interazione.Informazione(e.what());
        return EsitoNuovoProgetto::Resta;
    }
    const std::string nUtf8 = Utf8DaCp1252(n);
    if (fs::exists(app.inst.CartellaCommesse / nUtf8 / (nUtf8 + ".prv")) &&
        !app.interazione.DomandaSiNo(kGiaEsistente)) {
        return EsitoNuovoProgetto::Resta;
    }
    // Creating replaces the open project: its unsaved changes get the same question as on opening.
    if (!ChiediSalvataggio(app)) {
        return EsitoNuovoProgetto::Resta;
    }
    try {
        CreaProgetto(app, n);
    } catch (const ErroreInUso& e) {
        app.interazione.Informazione(e.what());
        return EsitoNuovoProgetto::Resta;
    }
    return EsitoNuovoProgetto::Creato;
}

std::string TitoloProgetto(const Applicazione& app) {
    return TitoloBase(app.parametri) + "  [" + TestoPercorso(app.ProgettoCorrente) + "]" +
           (app.SolaLettura ? " (sola lettura)" : "");
}

std::string TitoloDopoSalvaConNome(const Applicazione& app) {
    return TitoloBase(app.parametri) + " - [" + TestoPercorso(app.ProgettoCorrente) + "]";
}

std::optional<std::string> AvviaProgramma(Applicazione& app) {
    try {
        app.PreparaArchivio();
        app.Avvia();
        return std::nullopt;
    } catch (const Errore& e) {
        return MessaggioErrore(e) + "\r\n\r\n" + kAvvisoArchivi;
    } catch (const std::exception& e) {
        return "N. errore: 0\r\n" + Cp1252DaUtf8Sostituendo(e.what()) + "\r\n\r\n" + kAvvisoArchivi;
    }
}

std::optional<LavoroNonSalvato> CercaLavoroNonSalvato(const Installazione& inst) {
    std::optional<LavoroNonSalvato> trovato;
    fs::file_time_type piuRecente{};
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(inst.CartellaTemp, ec)) {
        if (!LavoroAbbandonato(voce.path())) {
            continue;
        }
        std::error_code ec2;
        const fs::path progetto = LeggiFile(voce.path() / kFileProgetto);
        const fs::path copia = voce.path() / progetto.filename();
        const auto quando = fs::last_write_time(copia, ec2);
        if (progetto.empty() || ec2 || (trovato && quando <= piuRecente)) {
            continue;
        }
        // Claimed, so that two starts never give the same work back twice; a live run's folder
        // cannot be claimed.
        Blocco blocco = Blocco::Prendi(voce.path() / kBloccoLavoro, "custos");
        if (!blocco.Preso()) {
            continue;
        }
        const auto secondi = std::chrono::file_clock::to_sys(quando);
        const std::time_t t = std::chrono::system_clock::to_time_t(secondi);
        std::tm tm{};
        ::localtime_r(&t, &tm);
        char data[32];
        std::strftime(data, sizeof data, "%d/%m/%Y alle %H:%M", &tm);
        trovato = LavoroNonSalvato{voce.path(), progetto, copia, data, std::move(blocco)};
        piuRecente = quando;
    }
    return trovato;
}

bool RipristinaLavoro(Applicazione& app, LavoroNonSalvato& lavoro) {
    Blocco blocco;
    bool solaLettura = false;
    if (!PrendiProgetto(app, lavoro.progetto, blocco, solaLettura)) {
        return false;
    }
    app.TabellaLavoro.Chiudi();
    EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
    try {
        app.PreparaCartellaLavoro();
        const fs::path copia = app.CartellaLavoro / lavoro.progetto.filename();
        EliminaCopiaLavoro(app.CartellaLavoro, copia);
        CopiaFileAtomica(lavoro.copia, copia, false);
        app.TabellaLavoro.Apri(copia);
        VerificaIntegrita(app.TabellaLavoro, true);
    } catch (const Errore& e) {
        app.TabellaLavoro.Chiudi();
        app.ProgettoCorrente.clear();
        app.interazione.Errore("Impossibile ripristinare il lavoro non salvato:\r\n" + std::string(e.what()));
        return false;
    }
    app.ProgettoCorrente = lavoro.progetto;
    app.bloccoProgetto = std::move(blocco);
    app.SolaLettura = solaLettura;
    SegnaProgetto(app.CartellaLavoro, app.ProgettoCorrente);
    SegnaModificato(app.CartellaLavoro, true);
    app.ProgettoModificato = true;
    if (app.allaModifica) {
        app.allaModifica();
    }
    if (app.ricordaProgetti) {
        RicordaUltimoProgetto(app.ini, app.ProgettoCorrente);
    }
    RimuoviCartella(lavoro.cartella);
    return true;
}

void ScartaLavoro(LavoroNonSalvato& lavoro) { RimuoviCartella(lavoro.cartella); }

AzioneAvvio AllaScadenzaAvvio(Applicazione& app) {
    if (auto lavoro = CercaLavoroNonSalvato(app.inst)) {
        if (app.interazione.DomandaSiNo("Ripristina il lavoro non salvato del " + lavoro->data + "?\r\n\r\nProgetto: " +
                                        TestoPercorso(lavoro->progetto))) {
            if (RipristinaLavoro(app, *lavoro)) {
                return AzioneAvvio::UltimoProgettoAperto;
            }
        } else {
            ScartaLavoro(*lavoro);
        }
    }
    if (app.parametri.PrimaEsecuzione) {
        return AzioneAvvio::NuovoProgetto;
    }
    fs::path ultimo = Utf8DaCp1252(app.parametri.UltimoProgetto);
    // A shipped configuration names its sample school relative to the installation, so a copied
    // installation opens its own copy.
    if (ultimo.is_relative() && !ultimo.empty()) {
        ultimo = app.inst.CartellaProgramma / ultimo;
    }
    std::error_code ec;
    if (!ultimo.empty() && !fs::is_regular_file(ultimo, ec)) {
        fs::path comeScritto = app.parametri.UltimoProgetto;
        if (comeScritto.is_relative()) {
            comeScritto = app.inst.CartellaProgramma / comeScritto;
        }
        if (fs::is_regular_file(comeScritto, ec)) {
            ultimo = comeScritto;
        }
    }
    if (ultimo.empty() || !fs::is_regular_file(ultimo, ec)) {
        return AzioneAvvio::Nessuna;
    }
    return ApriProgetto(app, ultimo) ? AzioneAvvio::UltimoProgettoAperto : AzioneAvvio::Nessuna;
}

} // namespace custos
