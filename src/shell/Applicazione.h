#pragma once

#include "shell/Ambiente.h"
#include "shell/Installazione.h"
#include "store/Blocco.h"
#include "store/FileIni.h"
#include "store/Record.h"
#include "store/TabellaAnalisi.h"
#include "store/TabellaNodi.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace custos {

class Interazione;

// What opening a project that another run holds does: the window offers to open it read-only, the
// command line's writers refuse it, its readers open it read-only without claiming it.
enum class ProgettoInUso { ChiediSolaLettura, Rifiuta, SoloLettura };

// The program-wide state: the installation, its parameters, the two tables and the open project.
class Applicazione final {
public:
    Applicazione(Installazione installazione, Interazione& interazione);
    // Closes the project table and removes this run's working folder.
    ~Applicazione();
    Applicazione(const Applicazione&) = delete;
    Applicazione& operator=(const Applicazione&) = delete;

    Installazione inst;
    FileIni ini;
    TParam parametri;
    TabellaNodi TabellaLavoro;
    TabellaAnalisi Analisi;
    Interazione& interazione;
    // This run's own folder under the temporary folder: working copies never meet another run's
    // files. Named after the process, so leftovers of a killed run can be told from live ones.
    std::filesystem::path CartellaLavoro;

    // Full path of the open project's own file (not the working copy); empty when none is open.
    std::filesystem::path ProgettoCorrente;
    bool ProgettoModificato = false;
    bool BloccoCambioNodo = false;
    bool InChiusura = false;
    // The desktop program remembers opened and created projects; the command line must leave the
    // program's last project and recent list alone.
    bool ricordaProgetti = true;

    // The claim on the open project, held while it is open for writing: a second run is told who
    // holds it and never writes over it.
    Blocco bloccoProgetto;
    // The open project is held by another run: it was opened to read, and saving over it is refused.
    bool SolaLettura = false;
    ProgettoInUso seInUso = ProgettoInUso::ChiediSolaLettura;
    // This program in the lock files, where another run reads who holds a project.
    std::string programma = "custos";

    // Called whenever the modified flag is set (the GUI enables its Save commands).
    std::function<void()> allaModifica;

    // Data module start: makes sure the archive folder and "Analisi.db" exist.
    void PreparaArchivio();
    // Opens the archive and loads the parameters (the main window's first showing).
    void Avvia();

    std::filesystem::path CopiaLavoro() const;
    // Creates this run's working folder and claims it, so that no other run's clean-up takes it
    // for a leftover, on this computer or another.
    void PreparaCartellaLavoro();
    // What document production reads of this state.
    Ambiente Documenti() { return {TabellaLavoro, parametri, interazione, inst, ProgettoCorrente}; }
    bool ProgettoAperto() const { return !ProgettoCorrente.empty() && TabellaLavoro.Aperta(); }

private:
    Blocco m_bloccoLavoro;
};

// Removes what killed runs left in the temporary folder (working folders of processes that are gone,
// loose files of earlier versions) and forgotten temporary files of atomic writes beside the
// configuration file. Failures are ignored.
void PulisciAvanziPrecedenti(const Installazione& inst);

// What a run that may not write a project is told: who holds it, and to try again once it is closed.
std::string MessaggioInUso(const std::filesystem::path& file, const TitolareBlocco& chi);

// Raises ErroreTabella when an open project table fails SQLite's integrity check: a damaged file is
// neither opened nor saved over a project. Opening uses the quick check; saving the full one.
void VerificaIntegrita(TabellaNodi& tabella, bool rapido = false);

// Refuses names that would escape or break the projects folder; returns the trimmed name.
std::string ValidaNomeProgetto(const std::string& nome);

// Creates the project `nome` and makes it the open project; returns the project file's path.
std::filesystem::path CreaProgetto(Applicazione& app, const std::string& nome);

// Opens a project file into the working copy and migrates its format. Returns false (after telling
// the user) when the file is missing, the user cancels the save prompt or the open fails.
bool ApriProgetto(Applicazione& app, const std::filesystem::path& percorso);

// Copies the working copy back over the project's file.
void Salva(Applicazione& app);

// The filter of the open and save-as dialogs.
inline constexpr const char* kFiltroProgetti = "File progetto (.prv)|*.prv|(*.db)|*.db|Tutti i File (*.*)|*.*";

// Save-as. Returns true when the project was copied and the open project is now the new file; the
// working copy follows the new name so that later saves reach it with the unsaved changes.
bool SalvaConNome(Applicazione& app);

// The close prompt: false keeps the program open. On true the archive is closed and the working
// copies are gone.
bool ChiudiProgetto(Applicazione& app);

// The open command: dialog, recent list, open. True when a project was opened.
bool ApriProgettoDialogo(Applicazione& app);

enum class EsitoNuovoProgetto { Resta, Creato };
// The new-project dialog's "&OK" for the name in its box.
EsitoNuovoProgetto ConfermaNuovoProgetto(Applicazione& app, const std::string& nome);

// The main window's captions for an open project.
std::string TitoloProgetto(const Applicazione& app);
std::string TitoloDopoSalvaConNome(const Applicazione& app);

// The guarded part of the start-up: archive, folders, parameters, leftovers of an earlier run.
// Empty on success, else the text of the fatal error box.
std::optional<std::string> AvviaProgramma(Applicazione& app);

// Changes that a run which ended without closing (a crash, a power cut) never saved: its working
// folder, claimed by this run until the user has answered.
struct LavoroNonSalvato {
    std::filesystem::path cartella;
    std::filesystem::path progetto;
    std::filesystem::path copia;
    std::string data; // "18/12/2026 alle 10:32"
    Blocco blocco;
};
// The most recent such work left in the temporary folder, if any.
std::optional<LavoroNonSalvato> CercaLavoroNonSalvato(const Installazione& inst);
// Opens its project on the working copy left behind, marked modified; its folder is then removed.
bool RipristinaLavoro(Applicazione& app, LavoroNonSalvato& lavoro);
// The user does not want it: the saved project stays as it was.
void ScartaLavoro(LavoroNonSalvato& lavoro);

enum class AzioneAvvio { Nessuna, NuovoProgetto, UltimoProgettoAperto };
// What the one-shot start timer does: offers back unsaved work a crash left, else opens the last
// project itself.
AzioneAvvio AllaScadenzaAvvio(Applicazione& app);

} // namespace custos
