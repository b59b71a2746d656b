// A project in use by another run, the clean-up of what ended runs left, and unsaved work given back
// after a crash.
#include "common/Aiuti.h"
#include "shell/Applicazione.h"
#include "store/Blocco.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace custos;
namespace fs = std::filesystem;

namespace {

// Reads the data of the node named "Anagrafica"; the result of NodoPerNome is dereferenced
// unchecked, so the table must hold that node.
std::string Dati(TabellaNodi& t) { return t.NodoPerNome("Anagrafica")->dati; }

// Edits a copy of the node and hands it back through Aggiorna, so the working table changes only
// through that call.
void Modifica(Applicazione& app, const std::string& dati) {
    auto n = *app.TabellaLavoro.NodoPerNome("Anagrafica");
    n.dati = dati;
    app.TabellaLavoro.Aggiorna(n);
}

// Opens its own TabellaNodi on the file, so it sees what is on disk and nothing an Applicazione
// holds in memory.
std::string Salvato(const fs::path& progetto) {
    TabellaNodi t;
    t.Apri(progetto);
    return Dati(t);
}

// Each test starts with `primo` started and holding the freshly created project "Condiviso", whose
// path is `file`; i1 and i2 are separate scripted interactions, so the questions and errors shown
// to each window are counted apart.
class UsoCondivisoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A false result from AvviaProgramma is what every test here expects of a start that
        // succeeds.
        ASSERT_FALSE(AvviaProgramma(primo));
        file = CreaProgetto(primo, "Condiviso");
    }
    // Members are built in declaration order, and `primo` calls dir() when built, so `dir` must
    // stay declared above it.
    prova::CartellaTemporanea dir;
    InterazioneScriptata i1;
    InterazioneScriptata i2;
    Applicazione primo{Installazione::Da(dir()), i1};
    fs::path file;
};

} // namespace

TEST_F(UsoCondivisoTest, ASecondWindowIsToldWhoHasTheProjectAndNeverWritesOverIt) {
    Modifica(primo, "del primo\r\n");
    Applicazione secondo{Installazione::Da(dir()), i2};
    ASSERT_FALSE(AvviaProgramma(secondo));

    // Declining the read-only offer leaves nothing open.
    EXPECT_FALSE(ApriProgetto(secondo, file));
    // Exactly one question is shown, and it names the holder's user as Blocco::Io reports it for
    // the program "custos".
    ASSERT_EQ(i2.Mostrati("domanda").size(), 1u);
    EXPECT_NE(i2.Mostrati("domanda")[0].find(" \xE8 in uso da " + Blocco::Io("custos").utente), std::string::npos);
    EXPECT_FALSE(secondo.ProgettoAperto());

    // Answering "si" takes the read-only offer that the first attempt declined.
    i2.risposte = {"si"};
    ASSERT_TRUE(ApriProgetto(secondo, file));
    EXPECT_TRUE(secondo.SolaLettura);
    EXPECT_NE(TitoloProgetto(secondo).find("(sola lettura)"), std::string::npos);
    Modifica(secondo, "del secondo\r\n");
    // A read-only window throws ErroreDati on save instead of writing.
    EXPECT_THROW(Salva(secondo), ErroreDati);
    // Closing asks whether to drop the changes that cannot be saved over the project.
    i2.risposte = {"no"};
    EXPECT_FALSE(ChiudiProgetto(secondo));

    // The holder's save is unaffected by the second window's edit, and the disk shows only its
    // text.
    Salva(primo);
    EXPECT_EQ(Salvato(file), "del primo\r\n");
    ASSERT_TRUE(ChiudiProgetto(primo));
    // Once the holder has closed, the project can be claimed.
    Applicazione terzo{Installazione::Da(dir()), i1};
    // Rifiuta would fail if the project were still claimed, so this open succeeding proves the
    // claim was released on close.
    terzo.seInUso = ProgettoInUso::Rifiuta;
    EXPECT_TRUE(ApriProgetto(terzo, file));
    EXPECT_FALSE(terzo.SolaLettura);
}

TEST_F(UsoCondivisoTest, WritersOfTheCommandLineAreRefusedAndReadersDoNotClaim) {
    Applicazione scrittore{Installazione::Da(dir()), i2};
    scrittore.seInUso = ProgettoInUso::Rifiuta;
    // With Rifiuta, the open fails with one error and asks no question.
    EXPECT_FALSE(ApriProgetto(scrittore, file));
    ASSERT_EQ(i2.Mostrati("errore").size(), 1u);
    EXPECT_TRUE(i2.Mostrati("domanda").empty());
    // Creating over a project in use, and save-as onto it, are refused too.
    EXPECT_THROW(CreaProgetto(scrittore, "Condiviso"), ErroreInUso);

    Applicazione lettore{Installazione::Da(dir()), i2};
    lettore.seInUso = ProgettoInUso::SoloLettura;
    ASSERT_TRUE(ApriProgetto(lettore, file));
    EXPECT_TRUE(lettore.SolaLettura);
    // A read-only open takes no claim, so it blocks nobody else.
    EXPECT_FALSE(lettore.bloccoProgetto.Preso());

    // Save-as from the read-only copy claims the new file and makes it writable.
    i2.risposte = {(dir() / "Copia.prv").string()};
    ASSERT_TRUE(SalvaConNome(lettore));
    EXPECT_FALSE(lettore.SolaLettura);
    EXPECT_TRUE(lettore.bloccoProgetto.Preso());
    Modifica(lettore, "copia\r\n");
    Salva(lettore);
    EXPECT_EQ(Salvato(dir() / "Copia.prv"), "copia\r\n");
}

TEST_F(UsoCondivisoTest, CleanUpJudgesWorkingFoldersByTheirClaimNotByAProcessNumber) {
    Modifica(primo, "x\r\n");
    // The working folders tested here live in the installation's temporary folder.
    const fs::path temp = primo.inst.CartellaTemp;
    // Another computer's working folder: its process number means nothing here (and is dead here),
    // but its claim is held.
    const fs::path altrui = temp / "lavoro-999999-1";
    fs::create_directories(altrui);
    ScriviFileAtomico(altrui / "Altro.prv", "copia di lavoro");
    // The child claims "lavoro" inside the foreign folder and reports through the pipe. The parent
    // blocks on the byte, so the claim is surely held before clean-up runs. The child never
    // returns, so the claim lasts until it is killed.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        static Blocco b;
        b = Blocco::Prendi(altrui / "lavoro", "custos");
        (void)!::write(tubo[1], b.Preso() ? "1" : "0", 1);
        for (;;) {
            ::pause();
        }
    }
    char c = '0';
    (void)!::read(tubo[0], &c, 1);
    ASSERT_EQ(c, '1');
    // A dead run's folder with nothing unsaved, and a loose file.
    fs::create_directories(temp / "lavoro-999998-2");
    ScriviFileAtomico(temp / "avanzo.tmp", "x");

    // The first clean-up keeps the claimed folder and primo's own working copy, and removes the
    // unclaimed folder and the loose file.
    PulisciAvanziPrecedenti(primo.inst);
    EXPECT_TRUE(fs::exists(altrui / "Altro.prv"));
    EXPECT_TRUE(fs::exists(primo.CopiaLavoro()));
    EXPECT_FALSE(fs::exists(temp / "lavoro-999998-2"));
    EXPECT_FALSE(fs::exists(temp / "avanzo.tmp"));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The kill released the child's claim along with its process, so a second clean-up now removes
    // that folder too.
    PulisciAvanziPrecedenti(primo.inst);
    EXPECT_FALSE(fs::exists(altrui));
    EXPECT_TRUE(fs::exists(primo.CopiaLavoro()));
}

TEST_F(UsoCondivisoTest, HiddenDocumentsOfAKilledRunGoWhenTheProjectIsOpened) {
    const fs::path cartella = file.parent_path();
    const fs::path orfano = cartella / ".MAS03.03-1-Rossi.rtf.abcd1234.tmp";
    const fs::path vivo = cartella / ".MAS03.03-2-Bianchi.rtf.efgh5678.tmp";
    ScriviFileAtomico(orfano, "lettera a met\xE0");
    ScriviFileAtomico(vivo, "lettera in scrittura");
    // An exclusive flock held by this process marks the second hidden file as still being written;
    // the descriptor stays open until after the checks.
    const int fd = ::open(vivo.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    // Opening the project removes only the hidden file that nobody locks.
    ASSERT_TRUE(ApriProgetto(primo, file));
    EXPECT_FALSE(fs::exists(orfano));
    EXPECT_TRUE(fs::exists(vivo));
    ::close(fd);
}

TEST_F(UsoCondivisoTest, UnsavedWorkOfAKilledWindowIsOfferedBackAtTheNextStart) {
    // primo lets the project go, so the child below can claim it.
    ASSERT_TRUE(ChiudiProgetto(primo));
    // The loop runs twice: first declining the offer, then accepting it.
    for (const bool ripristina : {false, true}) {
        SCOPED_TRACE(ripristina);
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            InterazioneScriptata i;
            // The application is never destroyed and the child dies by SIGKILL, so its working
            // copy stays behind as after a crash.
            static Applicazione* app = new Applicazione(Installazione::Da(dir()), i);
            const bool ok = !AvviaProgramma(*app) && ApriProgetto(*app, file);
            if (ok) {
                Modifica(*app, "non salvato\r\n");
            }
            (void)!::write(tubo[1], ok ? "1" : "0", 1);
            for (;;) {
                ::pause();
            }
        }
        // The parent waits until the child has opened and edited the project before killing it.
        char c = '0';
        (void)!::read(tubo[0], &c, 1);
        ASSERT_EQ(c, '1');
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        InterazioneScriptata i;
        i.risposte = {ripristina ? "si" : "no"};
        // A new run on the same installation finds the leftover work, and AllaScadenzaAvvio asks
        // about it once.
        Applicazione dopo{Installazione::Da(dir()), i};
        ASSERT_FALSE(AvviaProgramma(dopo));
        const AzioneAvvio azione = AllaScadenzaAvvio(dopo);
        ASSERT_EQ(i.Mostrati("domanda").size(), 1u);
        EXPECT_TRUE(i.Mostrati("domanda")[0].starts_with("Ripristina il lavoro non salvato del "));
        if (ripristina) {
            EXPECT_EQ(azione, AzioneAvvio::UltimoProgettoAperto);
            EXPECT_TRUE(dopo.ProgettoModificato);
            EXPECT_EQ(Dati(dopo.TabellaLavoro), "non salvato\r\n");
            Salva(dopo);
            EXPECT_EQ(Salvato(file), "non salvato\r\n");
        } else {
            // Declining leaves the saved project as it was created.
            EXPECT_EQ(Salvato(file), "");
        }
        ASSERT_TRUE(ChiudiProgetto(dopo));
        // Asked once: the work is given back or dropped, never offered again.
        EXPECT_FALSE(CercaLavoroNonSalvato(dopo.inst));
    }
}

TEST_F(UsoCondivisoTest, AProjectFolderWhoseNameIsNotUtf8IsReopened) {
    ASSERT_TRUE(ChiudiProgetto(primo));
    // The folder and file name contain a byte that does not make valid UTF-8, and the path is used
    // as raw bytes throughout.
    const fs::path cartella = dir() / "commesse" / "Citt\xE0";
    fs::create_directories(cartella);
    fs::copy_file(file, cartella / "Citt\xE0.prv");
    {
        InterazioneScriptata i;
        Applicazione app{Installazione::Da(dir()), i};
        ASSERT_FALSE(AvviaProgramma(app));
        ASSERT_TRUE(ApriProgetto(app, cartella / "Citt\xE0.prv"));
        ASSERT_TRUE(ChiudiProgetto(app));
    }
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
    ASSERT_FALSE(AvviaProgramma(app));
    EXPECT_EQ(AllaScadenzaAvvio(app), AzioneAvvio::UltimoProgettoAperto);
    EXPECT_EQ(app.ProgettoCorrente, cartella / "Citt\xE0.prv");
}

TEST(TestoNonMemorizzabile, TheMessageNamesTheCharacter) {
    // A character that Cp1252DaUtf8 cannot store throws ErroreDati, and the message carries its
    // code point in U+ form.
    try {
        (void)Cp1252DaUtf8("Ж");
        FAIL();
    } catch (const ErroreDati& e) {
        EXPECT_NE(std::string(e.what()).find("U+0416"), std::string::npos) << e.what();
    }
}
