/*
 * Checks the project life cycle in Applicazione: preparing the archive, then creating, opening,
 * migrating and saving projects. Edits go to a working copy in CartellaLavoro and reach the .prv
 * file only through Salva. InterazioneScriptata records each message by kind and supplies queued
 * answers, so dialogs are checked without a user. Every test starts from an installation rooted in
 * a fresh temporary folder.
 */
#include "common/Aiuti.h"
#include "risk/Questionario.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"

#include <gtest/gtest.h>

using namespace custos;
namespace fs = std::filesystem;

namespace {

class ProgettoTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.PreparaArchivio();
        app.Avvia();
    }
    // The lookup result is dereferenced without a check, so the node name must exist in the open
    // working table.
    std::string Dati(const char* nome) { return app.TabellaLavoro.NodoPerNome(nome)->dati; }
    // The node is copied, its data replaced and written back through Aggiorna. That is an edit to
    // the working copy and sets ProgettoModificato.
    void Modifica(const char* nome, const std::string& dati) {
        auto n = *app.TabellaLavoro.NodoPerNome(nome);
        n.dati = dati;
        app.TabellaLavoro.Aggiorna(n);
    }

    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
};

} // namespace

// The archive is created with five entries. Closing it first lets a second PreparaArchivio run
// freely, and the unchanged write time shows that an existing archive is not rewritten.
TEST_F(ProgettoTest, StartCreatesTheArchiveOnce) {
    EXPECT_TRUE(fs::is_regular_file(dir() / "archivi" / "Analisi.db"));
    EXPECT_TRUE(fs::is_directory(dir() / "temp"));
    EXPECT_EQ(app.Analisi.Tutti().size(), 5U);
    app.Analisi.Chiudi();
    const auto prima = fs::last_write_time(dir() / "archivi" / "Analisi.db");
    app.PreparaArchivio();
    EXPECT_EQ(fs::last_write_time(dir() / "archivi" / "Analisi.db"), prima);
}

// A new project lands in commesse/Name/Name.prv and gets a working copy. The first-run flag is
// cleared in memory and in the ini, and the last project is recorded, but the recent list is left
// alone.
TEST_F(ProgettoTest, CreaProgettoWritesTheInitialNodesAndOpensAWorkingCopy) {
    const fs::path file = CreaProgetto(app, "Prova");
    EXPECT_EQ(file, dir() / "commesse" / "Prova" / "Prova.prv");
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(app.ProgettoCorrente, file);
    EXPECT_EQ(app.TabellaLavoro.File(), app.CartellaLavoro / "Prova.prv");
    EXPECT_FALSE(app.ProgettoModificato);
    EXPECT_FALSE(app.parametri.PrimaEsecuzione);
    EXPECT_FALSE(app.ini.LeggiBool("CUSTOS", "PRIMA ESECUZIONE", true));
    EXPECT_EQ(app.ini.LeggiTesto("CUSTOS", "ULTIMO PROGETTO", ""), file.string());
    EXPECT_EQ(LeggiRecenti(app.ini)[0], ""); // creation does not touch the recent list

    const auto nodi = app.TabellaLavoro.Tutti();
    ASSERT_EQ(nodi.size(), 22U);
    struct Atteso {
        int32_t codice;
        std::optional<int32_t> parent;
        const char* nome;
        int32_t imgindex, tiposin, tipogbl;
    };
    // These are the 22 expected nodes in codice order. Roots are 1, 12, 13, 14 and 15, and only
    // nodes 1 and 14 start with data.
    const Atteso attesi[] = {
        {1, std::nullopt, "Dati progetto", 0, 1, 2},
        {2, 1, "Definizioni generali", 1, 0, 0},
        {3, 1, "Dati generali", 3, 2, 0},
        {4, 1, "Anagrafica", 2, 3, 0},
        {5, 1, "Banche dati personali trattate", 16, 4, 3},
        {6, 5, "Banca dati alunni", 16, 5, 3},
        {7, 5, "Banca dati personale direttivo, insegnante e non insegnante", 16, 6, 3},
        {8, 5, "Banca dati personale Amministrativo, tecnico, di vigilanza e di servizio", 16, 7, 3},
        {9, 5, "Banca dati fornitori (beni e servizi)", 16, 8, 3},
        {10, 1, "Software", 19, 11, 0},
        {11, 1, "Hardware", 20, 12, 0},
        {12, std::nullopt, "Incarichi", 13, 15, 0},
        {13, std::nullopt, "Gruppo privacy", 18, 16, 0},
        {14, std::nullopt, "Valutazione del rischio", 4, 10, 2},
        {15, std::nullopt, "Protezione dei dati (GDPR)", 21, 17, 0},
        {16, 15, "Titolare e responsabile della protezione dei dati", 22, 18, 0},
        {17, 15, "Registro delle attivit\xE0 di trattamento", 23, 19, 0},
        {18, 15, "Responsabili del trattamento (art. 28)", 24, 20, 0},
        {19, 15, "Autorizzazioni al trattamento", 25, 21, 0},
        {20, 15, "Registro delle violazioni", 26, 22, 0},
        {21, 15, "Valutazioni d'impatto", 27, 23, 0},
        {22, 15, "Misure minime di sicurezza ICT (AgID)", 28, 24, 0},
    };
    for (std::size_t k = 0; k < nodi.size(); ++k) {
        const auto& n = nodi[k];
        const auto& a = attesi[k];
        EXPECT_EQ(n.codice, a.codice);
        EXPECT_EQ(n.parent, a.parent) << a.nome;
        EXPECT_EQ(n.nome, a.nome);
        EXPECT_EQ(n.imgindex, a.imgindex) << a.nome;
        EXPECT_EQ(n.tiposin, a.tiposin) << a.nome;
        EXPECT_EQ(n.tipogbl, a.tipogbl) << a.nome;
        EXPECT_EQ(n.descrizione, "");
        if (a.codice != 1 && a.codice != 14) {
            EXPECT_EQ(n.dati, "") << a.nome;
        }
    }
    // The root holds "2.0" plus CRLF. Node 14, at index 13, holds a questionnaire that
    // LeggiQuestionario reads as 57 entries.
    EXPECT_EQ(nodi[0].dati, "2.0\r\n");
    EXPECT_EQ(LeggiQuestionario(TDatiNodo::DaTesto(nodi[13].dati), i).size(), 57U);
}

// Empty or blank names, dot names, path separators and control characters all throw ErroreDati.
// Nothing is written outside the folder and no project is left open.
TEST_F(ProgettoTest, ProjectNamesThatEscapeTheFolderAreRefused) {
    for (const char* nome : {"", "   ", ".", "..", "../fuori", "a/b", "a\\b", "con\ttab", "nuova\nriga"}) {
        EXPECT_THROW(CreaProgetto(app, nome), ErroreDati) << nome;
    }
    EXPECT_FALSE(fs::exists(dir() / "fuori.prv"));
    EXPECT_FALSE(app.ProgettoAperto());
    // Surrounding blanks are trimmed once, for the folder and the file alike.
    EXPECT_EQ(CreaProgetto(app, "  Spazi  "), dir() / "commesse" / "Spazi" / "Spazi.prv");
}

// Creating again over a saved project discards its saved edits and leaves no "-journal" file
// beside the working copy.
TEST_F(ProgettoTest, CreatingOverAnExistingProjectReplacesIt) {
    CreaProgetto(app, "Doppio");
    Modifica("Hardware", "#NumHardware\r\n0\r\n");
    Salva(app);
    CreaProgetto(app, "Doppio");
    EXPECT_EQ(Dati("Hardware"), "");
    EXPECT_FALSE(fs::exists(app.CartellaLavoro / "Doppio.prv-journal"));
}

// The .prv on disk keeps its empty data until Salva. After saving, the working table is still open
// for more edits.
TEST_F(ProgettoTest, EditsGoToTheWorkingCopyUntilSaved) {
    const fs::path file = CreaProgetto(app, "Scuola");
    Modifica("Dati generali", "#ScuolaNome\r\nLiceo\r\n");
    EXPECT_TRUE(app.ProgettoModificato);
    {
        TabellaNodi suDisco;
        suDisco.Apri(file);
        EXPECT_EQ(suDisco.NodoPerNome("Dati generali")->dati, "");
    }
    Salva(app);
    EXPECT_FALSE(app.ProgettoModificato);
    TabellaNodi suDisco;
    suDisco.Apri(file);
    EXPECT_EQ(suDisco.NodoPerNome("Dati generali")->dati, "#ScuolaNome\r\nLiceo\r\n");
    EXPECT_TRUE(app.TabellaLavoro.Aperta());
}

// A missing file returns false and shows an informational message instead of an error.
TEST_F(ProgettoTest, OpeningAMissingFileTellsTheUser) {
    EXPECT_FALSE(ApriProgetto(app, dir() / "non" / "esiste.prv"));
    EXPECT_EQ(i.Mostrati("informazione"), std::vector<std::string>{"File non trovato!"});
}

// Answering "annulla" cancels the switch, keeping the current project and its modified flag.
// Answering "si" saves first, then opens the other project, deletes the old working copy and
// records it as last project. Reopening the first project proves that the save happened.
TEST_F(ProgettoTest, OpeningAnotherProjectAsksToSaveTheModifiedOne) {
    const fs::path primo = CreaProgetto(app, "Primo");
    const fs::path secondo = CreaProgetto(app, "Secondo");
    ASSERT_TRUE(ApriProgetto(app, primo));
    Modifica("Software", "#NumSoftware\r\n0\r\n");

    i.risposte = {"annulla"};
    EXPECT_FALSE(ApriProgetto(app, secondo));
    EXPECT_EQ(app.ProgettoCorrente, primo);
    EXPECT_TRUE(app.ProgettoModificato);
    EXPECT_EQ(i.Mostrati("domanda").back(), "Il Progetto \xE8 stato modificato !!\r\nSalvare i dati correnti?");

    i.risposte = {"si"};
    ASSERT_TRUE(ApriProgetto(app, secondo));
    EXPECT_EQ(app.ProgettoCorrente, secondo);
    EXPECT_FALSE(app.ProgettoModificato);
    EXPECT_FALSE(fs::exists(app.CartellaLavoro / "Primo.prv")); // the old working copy is gone
    EXPECT_EQ(app.ini.LeggiTesto("CUSTOS", "ULTIMO PROGETTO", ""), secondo.string());
    ASSERT_TRUE(ApriProgetto(app, primo));
    EXPECT_EQ(Dati("Software"), "#NumSoftware\r\n0\r\n");
}

// This old project has tipogbl 1 on its root, and its Hardware data lacks HardwareCodCol0. Opening
// upgrades the working copy, but the file on disk keeps the old form until it is saved.
TEST_F(ProgettoTest, OpeningMigratesTheWorkingCopyOnly) {
    const fs::path file = dir() / "vecchio.prv";
    std::vector<TNodo> nodi{{1, std::nullopt, "Dati progetto", "", "", std::nullopt, 0, 1, 1},
                            {11, 1, "Hardware", "", "#NumHardware\r\n1\r\n#HardwareSede0\r\ns\r\n", std::nullopt, 20,
                             12, 0}};
    ScriviProgetto(file, nodi);
    ASSERT_TRUE(ApriProgetto(app, file));
    EXPECT_EQ(app.TabellaLavoro.Nodo(1)->tipogbl, 2);
    EXPECT_EQ(Dati("Hardware"), "#NumHardware\r\n1\r\n#HardwareSede0\r\ns\r\n#HardwareCodCol0\r\n0\r\n");
    TabellaNodi suDisco;
    suDisco.Apri(file);
    EXPECT_EQ(suDisco.Nodo(1)->tipogbl, 1);
}

// 4096 bytes of 'x' are not a readable project. Opening returns false and shows exactly one error,
// which starts with the error number and names the project.
TEST_F(ProgettoTest, ADamagedProjectShowsTheErrorAndTheProgramGoesOn) {
    ScriviFileAtomico(dir() / "rotto.prv", std::string(4096, 'x'));
    EXPECT_FALSE(ApriProgetto(app, dir() / "rotto.prv"));
    ASSERT_EQ(i.Mostrati("errore").size(), 1U);
    EXPECT_EQ(i.Mostrati("errore")[0].rfind("N. errore: ", 0), 0U);
    EXPECT_NE(i.Mostrati("errore")[0].find("Progetto: "), std::string::npos);
}

// A simulated full disk after 100 bytes makes Salva throw ErroreIO. The edit survives in the
// working copy, the flag stays set and the saved file is unchanged. The simulation is switched off
// at once so that later writes behave normally.
TEST_F(ProgettoTest, AFailedSaveKeepsTheSavedProjectAndTheWorkingCopy) {
    const fs::path file = CreaProgetto(app, "Pieno");
    Modifica("Dati generali", "#ScuolaNome\r\nNuovo\r\n");
    FileAtomico::SimulaDiscoPienoDopo(100);
    EXPECT_THROW(Salva(app), ErroreIO);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_TRUE(app.ProgettoModificato);
    EXPECT_EQ(Dati("Dati generali"), "#ScuolaNome\r\nNuovo\r\n");
    TabellaNodi suDisco;
    suDisco.Apri(file);
    EXPECT_EQ(suDisco.NodoPerNome("Dati generali")->dati, "");
}

// Opening a freshly created project must not mark it modified, so no save prompt follows.
TEST_F(ProgettoTest, OpeningACurrentProjectLeavesItUnmodified) {
    const fs::path file = CreaProgetto(app, "Nuovo");
    ASSERT_TRUE(ApriProgetto(app, file));
    EXPECT_FALSE(app.ProgettoModificato);
}
