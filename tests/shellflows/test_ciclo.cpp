/*
 * Tests the project life cycle: creating, opening, saving, save-as, closing and start-up. All of
 * it is driven through InterazioneScriptata, whose queued answers supply the user's choices and
 * whose log records what was shown, by kind. The CicloTest fixture starts the program in a
 * temporary installation and creates the project Prova. Edits go through the working table, a copy
 * kept in the working folder, while DatiSalvati reopens a project file to see what was really
 * saved. AvvioTest builds a fresh Applicazione for each run to check what start-up does with the
 * last project, leftover temporary files and an unusable archive folder.
 */
#include "common/Aiuti.h"
#include "sections/NodiGdpr.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace custos;
namespace fs = std::filesystem;

namespace {

// These texts are compared byte for byte against what the dialogs show, line breaks included.
const std::string kModificato = "Il Progetto \xE8 stato modificato !!\r\nSalvare i dati correnti?";
const std::string kGiaEsistente = "Nome file gi\xE0 esistente!\r\nLo si vuole sovrapporre?";

// An installation with one open project, "Prova", whose "Anagrafica" node can be edited.
class CicloTest : public ::testing::Test {
protected:
    // AvviaProgramma returns no message on success, so asserting false means start-up worked.
    // CreaProgetto then leaves Prova as the current project and returns its file path.
    void SetUp() override {
        ASSERT_FALSE(AvviaProgramma(app));
        file = CreaProgetto(app, "Prova");
    }
    // Changes the Anagrafica node only in the working table, which marks the project as changed
    // without touching the saved file.
    void Modifica(const std::string& dati) {
        auto n = *app.TabellaLavoro.NodoPerNome("Anagrafica");
        n.dati = dati;
        app.TabellaLavoro.Aggiorna(n);
    }
    // Opens the file with a separate table, so the check reads the disk and not the application's
    // working copy.
    std::string DatiSalvati(const fs::path& progetto) {
        TabellaNodi t;
        t.Apri(progetto);
        return t.NodoPerNome("Anagrafica")->dati;
    }

    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
    // Declared after dir and i because members are initialised in declaration order, and the
    // application is built from both.
    Applicazione app{Installazione::Da(dir()), i};
    fs::path file;
};

TEST_F(CicloTest, SaveAsCopiesTheSavedFileAndTheWorkingCopyFollowsTheNewName) {
    Modifica("salvato\r\n");
    Salva(app);
    // The second edit stays unsaved, so the test can tell the last saved state from the working
    // state.
    Modifica("non salvato\r\n");
    const fs::path altro = dir() / "altro" / "Copia";
    fs::create_directories(altro.parent_path());
    // The scripted file dialog answers with a name that has no extension, so .prv is added.
    i.risposte = {altro.string()};

    ASSERT_TRUE(SalvaConNome(app));
    const fs::path atteso = altro.string() + ".prv";
    EXPECT_EQ(app.ProgettoCorrente, atteso);
    EXPECT_EQ(DatiSalvati(atteso), "salvato\r\n"); // the copy is the file as last saved
    // The unsaved change survives save-as. The copy holds the saved file, while the working copy
    // keeps the edit and is now named after the new file.
    EXPECT_TRUE(app.ProgettoModificato);
    EXPECT_EQ(app.TabellaLavoro.File(), app.CartellaLavoro / "Copia.prv");
    EXPECT_NE(TitoloDopoSalvaConNome(app).find(" - [" + atteso.string() + "]"), std::string::npos);

    // This save goes to the new name, and the original file keeps its earlier saved data.
    Salva(app);
    EXPECT_EQ(DatiSalvati(atteso), "non salvato\r\n"); // later saves reach the new file with the changes
    EXPECT_EQ(DatiSalvati(file), "salvato\r\n");
}

TEST_F(CicloTest, SaveAsExtensionRule) {
    struct Caso {
        const char* scelto;
        const char* atteso;
    };
    // Each case pairs the chosen name with the expected file. a and b.db get .prv added, while
    // c.prv and d.prv.bak are kept unchanged.
    const Caso casi[] = {{"a", "a.prv"}, {"b.db", "b.db.prv"}, {"c.prv", "c.prv"}, {"d.prv.bak", "d.prv.bak"}};
    for (const auto& c : casi) {
        i.risposte = {(dir() / c.scelto).string()};
        ASSERT_TRUE(SalvaConNome(app)) << c.scelto;
        EXPECT_EQ(app.ProgettoCorrente, dir() / c.atteso) << c.scelto;
        EXPECT_TRUE(fs::is_regular_file(dir() / c.atteso)) << c.scelto;
    }
}

TEST_F(CicloTest, SaveAsRefusals) {
    // Onto itself, also through another spelling of the same path.
    for (const fs::path& stesso : {file, file.parent_path() / ".." / "Prova" / "Prova.prv"}) {
        // The log is cleared on each pass so only this attempt's message is checked. The second
        // path reaches the same file through .. and must be refused too.
        i.registro.clear();
        i.risposte = {stesso.string()};
        EXPECT_FALSE(SalvaConNome(app));
        EXPECT_EQ(i.Mostrati("informazione"), std::vector<std::string>{"Impossibile copiare un file su se stesso"});
        EXPECT_EQ(app.ProgettoCorrente, file);
    }
    // An existing file and the answer No.
    const fs::path esistente = dir() / "esiste.prv";
    std::ofstream(esistente) << "x";
    i.registro.clear();
    // The second answer declines the overwrite question, so the existing file keeps its content.
    i.risposte = {esistente.string(), "no"};
    EXPECT_FALSE(SalvaConNome(app));
    EXPECT_EQ(i.Mostrati("domanda"), std::vector<std::string>{kGiaEsistente});
    EXPECT_EQ(LeggiFile(esistente), "x");
    // Cancelled dialog.
    i.risposte = {};
    // With no answers left, the dialog counts as cancelled and the current project stays.
    EXPECT_FALSE(SalvaConNome(app));
    EXPECT_EQ(app.ProgettoCorrente, file);
}

TEST_F(CicloTest, SaveAsOntoAFullDiskReportsTheFailureAndKeepsTheProject) {
    i.risposte = {(dir() / "x.prv").string()};
    // Makes atomic writes fail after a limit. The simulation is switched off straight after the
    // call, before any assertion, so a failing check cannot leave it on for later tests.
    FileAtomico::SimulaDiscoPienoDopo(100);
    const bool riuscito = SalvaConNome(app);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_FALSE(riuscito);
    EXPECT_EQ(i.Mostrati("errore").size(), 1U);
    EXPECT_EQ(app.ProgettoCorrente, file);
    EXPECT_EQ(app.TabellaLavoro.File(), app.CartellaLavoro / "Prova.prv");
    // No partial target file is left behind, and the working copy keeps its old name.
    EXPECT_FALSE(fs::exists(dir() / "x.prv"));
}

TEST_F(CicloTest, ClosePrompt) {
    struct Caso {
        const char* risposta;
        bool chiude;
        const char* salvato;
    };
    // annulla keeps the project open, no closes without saving, and si saves and then closes. The
    // expected data is what the file holds afterwards, and an empty string is the data the project
    // was created with.
    const Caso casi[] = {{"annulla", false, ""}, {"no", true, ""}, {"si", true, "nuovo\r\n"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.risposta);
        // If Analisi is no longer open after an earlier case, Avvia restarts it before the project
        // is reopened.
        if (!app.Analisi.Aperta()) {
            app.Avvia();
        }
        ApriProgetto(app, file);
        Modifica("nuovo\r\n");
        i.registro.clear();
        i.risposte = {c.risposta};
        EXPECT_EQ(ChiudiProgetto(app), c.chiude);
        EXPECT_EQ(i.Mostrati("domanda"), std::vector<std::string>{kModificato});
        // The working copy exists exactly as long as the project stays open.
        EXPECT_EQ(fs::exists(app.CartellaLavoro / "Prova.prv"), !c.chiude);
        if (c.chiude) {
            EXPECT_EQ(DatiSalvati(file), c.salvato);
        } else {
            EXPECT_TRUE(app.ProgettoModificato);
            // Put the saved data back for the next case.
            i.risposte = {"no"};
            // Closing with no drops the edit, so the next case starts again from the saved file.
            ASSERT_TRUE(ChiudiProgetto(app));
        }
    }
}

TEST_F(CicloTest, CloseAsksOnceAndNotWithoutChanges) {
    // While the program is shutting down, closing asks nothing and returns true even with changes.
    app.InChiusura = true;
    Modifica("x\r\n");
    EXPECT_TRUE(ChiudiProgetto(app));
    EXPECT_TRUE(i.Mostrati("domanda").empty());
    app.InChiusura = false;
    // After a save nothing has changed, so closing asks nothing, and the temp folder is left
    // empty.
    Salva(app);
    EXPECT_TRUE(ChiudiProgetto(app));
    EXPECT_TRUE(i.Mostrati("domanda").empty());
    EXPECT_TRUE(fs::is_empty(dir() / "temp"));
}

TEST_F(CicloTest, OpeningAnotherProjectWithChanges) {
    const fs::path secondo = CreaProgetto(app, "Secondo");
    ASSERT_TRUE(ApriProgetto(app, file));
    Modifica("cambiato\r\n");
    // Cancelling keeps the first project open and still marked as changed.
    i.risposte = {"annulla"};
    EXPECT_FALSE(ApriProgetto(app, secondo));
    EXPECT_EQ(app.ProgettoCorrente, file);
    EXPECT_TRUE(app.ProgettoModificato);
    // Answering si saves the first project before the second is opened, and the first working copy
    // is removed.
    i.risposte = {"si"};
    EXPECT_TRUE(ApriProgetto(app, secondo));
    EXPECT_EQ(DatiSalvati(file), "cambiato\r\n");
    EXPECT_EQ(app.ProgettoCorrente, secondo);
    EXPECT_FALSE(fs::exists(app.CartellaLavoro / "Prova.prv"));
}

TEST_F(CicloTest, OpenDialogAddsToTheRecentListOnce) {
    const fs::path secondo = CreaProgetto(app, "Secondo");
    // Opening the first project a second time leaves the recent list as it was. The entry is
    // neither repeated nor moved ahead of Secondo, and the third slot stays empty.
    i.risposte = {file.string(), secondo.string(), file.string()};
    EXPECT_TRUE(ApriProgettoDialogo(app));
    EXPECT_TRUE(ApriProgettoDialogo(app));
    EXPECT_TRUE(ApriProgettoDialogo(app));
    const auto r = LeggiRecenti(app.ini);
    EXPECT_EQ(r[0], secondo.string());
    EXPECT_EQ(r[1], file.string());
    EXPECT_EQ(r[2], "");
    EXPECT_EQ(i.Mostrati("apri"), std::vector<std::string>(3, "Apri progetto"));
}

TEST_F(CicloTest, NewProjectDialogRules) {
    struct Caso {
        std::string nome;
        EsitoNuovoProgetto esito;
        const char* messaggio; // the start of the information shown, or empty
    };
    // An empty name, dot, dot-dot and a name with a tab keep the dialog open with a message. Only
    // the valid name creates the project.
    const Caso casi[] = {
        {"", EsitoNuovoProgetto::Resta, "Inserire il nome del file!"},
        {".", EsitoNuovoProgetto::Resta, "Nome del progetto non valido"},
        {"..", EsitoNuovoProgetto::Resta, "Nome del progetto non valido"},
        {"a\tb", EsitoNuovoProgetto::Resta, "Nome del progetto non valido"},
        {"Nuovo", EsitoNuovoProgetto::Creato, ""},
    };
    for (const auto& c : casi) {
        i.registro.clear();
        EXPECT_EQ(ConfermaNuovoProgetto(app, c.nome), c.esito) << c.nome;
        const auto info = i.Mostrati("informazione");
        // An empty expected message means that no information at all may be shown.
        if (*c.messaggio == '\0') {
            EXPECT_TRUE(info.empty()) << c.nome;
        } else {
            ASSERT_EQ(info.size(), 1U) << c.nome;
            // rfind from position 0 checks that the message starts with the expected text.
            EXPECT_EQ(info[0].rfind(c.messaggio, 0), 0U) << info[0];
        }
    }
    // The new project goes into a folder of its own name under commesse.
    EXPECT_EQ(app.ProgettoCorrente, dir() / "commesse" / "Nuovo" / "Nuovo.prv");
}

TEST_F(CicloTest, NewProjectOverExistingOneAsksFirst) {
    Modifica("tenuto\r\n");
    Salva(app);
    // Creating over the existing Prova asks first. no keeps the saved data, while si replaces it
    // with an empty project.
    i.risposte = {"no"};
    EXPECT_EQ(ConfermaNuovoProgetto(app, "Prova"), EsitoNuovoProgetto::Resta);
    EXPECT_EQ(i.Mostrati("domanda"), std::vector<std::string>{kGiaEsistente});
    EXPECT_EQ(DatiSalvati(file), "tenuto\r\n");
    i.risposte = {"si"};
    EXPECT_EQ(ConfermaNuovoProgetto(app, "Prova"), EsitoNuovoProgetto::Creato);
    EXPECT_EQ(DatiSalvati(file), "");
}

TEST_F(CicloTest, NewProjectDoesNotDropUnsavedChangesSilently) {
    Modifica("da salvare\r\n");
    // The unsaved change brings up the save question before anything is created. annulla keeps the
    // current project, and si saves it and then creates Altro.
    i.risposte = {"annulla"};
    EXPECT_EQ(ConfermaNuovoProgetto(app, "Altro"), EsitoNuovoProgetto::Resta);
    EXPECT_EQ(app.ProgettoCorrente, file);
    i.risposte = {"si"};
    EXPECT_EQ(ConfermaNuovoProgetto(app, "Altro"), EsitoNuovoProgetto::Creato);
    EXPECT_EQ(DatiSalvati(file), "da salvare\r\n");
}

TEST_F(CicloTest, TitlesOfAnOpenProject) {
    app.parametri.IntestazioneScuola = "Istituto";
    app.parametri.NomeScuola = "Verdi";
    // The title joins a fixed prefix, the school heading and name joined by a dash, and the
    // project path in brackets, with double spaces as separators.
    EXPECT_EQ(TitoloProgetto(app), "TARVO Custos  Istituto - Verdi  [" + file.string() + "]");
}

// Start-up without a project on the command line.
class AvvioTest : public ::testing::Test {
protected:
    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
};

TEST_F(AvvioTest, FirstRunAsksForANewProject) {
    Applicazione app{Installazione::Da(dir()), i};
    // In a fresh folder no last project is recorded, so the start-up step asks for a new project.
    ASSERT_FALSE(AvviaProgramma(app));
    EXPECT_EQ(AllaScadenzaAvvio(app), AzioneAvvio::NuovoProgetto);
}

TEST_F(AvvioTest, LaterRunsReopenTheLastProjectWhenItExists) {
    fs::path file;
    {
        // Each block is one program run. The first creates and closes Ultimo, and the second finds
        // it again as the last project opened.
        Applicazione app{Installazione::Da(dir()), i};
        ASSERT_FALSE(AvviaProgramma(app));
        file = CreaProgetto(app, "Ultimo");
        ASSERT_TRUE(ChiudiProgetto(app));
    }
    {
        Applicazione app{Installazione::Da(dir()), i};
        ASSERT_FALSE(AvviaProgramma(app));
        EXPECT_EQ(AllaScadenzaAvvio(app), AzioneAvvio::UltimoProgettoAperto);
        EXPECT_EQ(app.ProgettoCorrente, file);
        ASSERT_TRUE(ChiudiProgetto(app));
    }
    // With the file gone, the third run takes no action and shows nothing.
    fs::remove(file);
    Applicazione app{Installazione::Da(dir()), i};
    ASSERT_FALSE(AvviaProgramma(app));
    EXPECT_EQ(AllaScadenzaAvvio(app), AzioneAvvio::Nessuna);
    EXPECT_TRUE(i.registro.empty()); // a missing last project is not reported
}

TEST_F(AvvioTest, LeftoversOfACrashedRunAreRemoved) {
    const fs::path temp = dir() / "temp";
    // A nested folder and a read-only file stand for leftovers, yet start-up must still empty temp
    // while keeping the folder itself.
    fs::create_directories(temp / "sotto");
    std::ofstream(temp / "sotto" / "vecchio.prv") << "x";
    std::ofstream(temp / "solalettura.prv") << "x";
    fs::permissions(temp / "solalettura.prv", fs::perms::owner_read);
    Applicazione app{Installazione::Da(dir()), i};
    ASSERT_FALSE(AvviaProgramma(app));
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(AvvioTest, AnUnusableArchiveFolderGivesTheFatalMessage) {
    // A plain file where the archive folder should be makes start-up fail. The message holds an
    // error number, the cause and a support line, separated by blank lines.
    std::ofstream(dir() / "archivi") << "not a folder";
    Applicazione app{Installazione::Da(dir()), i};
    const auto messaggio = AvviaProgramma(app);
    ASSERT_TRUE(messaggio);
    EXPECT_EQ(messaggio->rfind("N. errore: ", 0), 0U);
    EXPECT_NE(messaggio->find("\r\n\r\nLa cartella che contiene gli archivi non \xE8 raggiungibile"), std::string::npos);
    EXPECT_NE(messaggio->find("\r\n\r\nPer informazioni rivolgersi al servizio di assistenza."), std::string::npos);
}

} // namespace

TEST_F(CicloTest, AProjectWithoutTheDataProtectionBranchGetsItAtOpenWithoutAskingToSave) {
    // The project is closed first, then the data-protection branch is deleted straight from the
    // saved file.
    ASSERT_TRUE(ChiudiProgetto(app));
    {
        TabellaNodi t;
        t.Apri(file);
        t.EliminaRamo(t.NodoPerNome(kNodoGdpr)->codice);
    }
    // Opening rebuilds the branch with seven children, but only in the working copy. The project
    // is not marked as changed, so closing asks nothing and the file on disk still lacks the
    // branch.
    ASSERT_TRUE(ApriProgetto(app, file));
    const auto ramo = app.TabellaLavoro.NodoPerNome(kNodoGdpr);
    ASSERT_TRUE(ramo);
    EXPECT_EQ(app.TabellaLavoro.Figli(ramo->codice).size(), 7U);
    EXPECT_FALSE(app.ProgettoModificato);
    i.registro.clear();
    EXPECT_TRUE(ChiudiProgetto(app));
    EXPECT_TRUE(i.Mostrati("domanda").empty());
    TabellaNodi salvato;
    salvato.Apri(file);
    EXPECT_FALSE(salvato.NodoPerNome(kNodoGdpr)); // kept only once the user saves
}
