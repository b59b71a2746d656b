// Two writers against one project at once: from the command line, beside the window program, and from
// two computers sharing the folder. Never both write: the second is told who holds the project, and
// nothing a successful run wrote is lost.
#include "common/Aiuti.h"
#include "common/Programma.h"
#include "shell/Applicazione.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

using namespace custos;
namespace fs = std::filesystem;

namespace {

using prova::Esito;

// Each race runs five times, since one run of two processes may not overlap at all and a single
// win by either side proves little.
constexpr int kGiri = 5;

// Runs the command-line program with these arguments and returns its exit code, standard output
// and standard error.
Esito Esegui(const std::vector<std::string>& argomenti) { return prova::EseguiProgramma(CUSTOS_CLI, argomenti); }

// A staff list (with its services file beside it) of two persons in service whose surnames start with
// `prefisso`; returns the list's path.
fs::path Personale(const fs::path& cartella, const std::string& prefisso, int primo) {
    std::string anagrafica;
    std::string servizi;
    // Writes two rows per file, ids primo and primo+1: with primo 5001 and prefix "Alfa" the
    // surnames are Alfa5001 and Alfa5002, which is the text Verifica later looks for.
    for (int i = 0; i < 2; ++i) {
        const std::string id = std::to_string(primo + i);
        anagrafica += id + "|PGIC81200X|" + prefisso + id + "|Anna|F|GNTNNA68D52G478A|12/04/1968|\"PERUGIA\"|G478|"
                      "\"Via Roma, 1\"|\"MONTECALVO FIORITO\"|06099|PG|IT|075 0000001|||||||||||||||||||||||\r\n";
        // Each service row begins with the same id as its staff row, so the two files describe the
        // same two persons.
        servizi += id + "|1|01/09/2020||PGIC81200X|\"ISTITUTO\"|\"ASSISTENTE AMMINISTRATIVO\"|T.I.|||||||||1|36||\r\n";
    }
    // The folder is created first because both files are written inside it.
    fs::create_directories(cartella);
    ScriviFileAtomico(cartella / "panagral.txt", anagrafica);
    ScriviFileAtomico(cartella / "pservizi.txt", servizi);
    return cartella / "panagral.txt";
}

// Opens the project from disk in a fresh table, so the data read is what the runs left in the
// file; the project must hold a node named "Anagrafica", since the lookup result is dereferenced
// unchecked.
std::string Anagrafica(const fs::path& progetto) {
    TabellaNodi t;
    t.Apri(progetto);
    return t.NodoPerNome("Anagrafica")->dati;
}

// What a run must leave: its persons in the project when it succeeded, the holder named when it did not.
void Verifica(const Esito& e, const std::string& dati, const std::string& prefisso) {
    // Exit code 0 counts as success; any other code must be exactly 1 with the holder message, and
    // the refused run's prefix must be absent, which works because the two lists use different
    // prefixes.
    if (e.codice == 0) {
        EXPECT_NE(dati.find(prefisso), std::string::npos) << "a successful import was lost";
    } else {
        EXPECT_EQ(e.codice, 1) << e.errori;
        EXPECT_NE(e.errori.find(" in uso da "), std::string::npos) << e.errori;
        EXPECT_EQ(dati.find(prefisso), std::string::npos) << "a refused run wrote";
    }
}

// Every test gets a new temporary folder holding two staff lists, a with Alfa5001 and Alfa5002 and
// b with Beta6001 and Beta6002.
class ConcorrenzaTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = Personale(dir() / "a", "Alfa", 5001).string();
        b = Personale(dir() / "b", "Beta", 6001).string();
    }
    // The project path is taken as the first line of the "new" command's output; with no newline,
    // find gives npos and the whole output is used.
    fs::path NuovoProgetto(const std::string& radice, const std::string& nome) {
        const auto e = Esegui({"--root", radice, "new", nome});
        EXPECT_EQ(e.codice, 0) << e.errori;
        return fs::path(e.uscita.substr(0, e.uscita.find('\n')));
    }
    // dir is declared before radice, and members are built in declaration order, so radice can
    // read the folder's path; swapping the two would read an unbuilt object.
    prova::CartellaTemporanea dir;
    std::string radice = dir().string();
    std::string a;
    std::string b;
};

} // namespace

TEST_F(ConcorrenzaTest, TwoCommandLineWritersNeverBothWrite) {
    for (int giro = 0; giro < kGiri; ++giro) {
        const fs::path p = NuovoProgetto(radice, "Giro" + std::to_string(giro));
        // std::launch::async puts each run on its own thread, so the two processes can be in
        // flight together; the lambdas capture p by reference, which stays valid because both
        // futures are waited on in the same round.
        auto fa = std::async(std::launch::async, [&] {
            return Esegui({"--root", radice, "import-staff", p.string(), a});
        });
        auto fb = std::async(std::launch::async, [&] {
            return Esegui({"--root", radice, "import-staff", p.string(), b});
        });
        // Both runs are waited for before the project is read, so the data reflects the final
        // state left by both.
        const Esito ea = fa.get();
        const Esito eb = fb.get();
        // At least one run must win; two refusals would mean the project was held by nobody yet
        // still refused.
        EXPECT_TRUE(ea.codice == 0 || eb.codice == 0);
        // One read of the staff data is checked for both runs, so a win by one and a refusal by
        // the other are judged on the same file.
        const std::string dati = Anagrafica(p);
        Verifica(ea, dati, "Alfa");
        Verifica(eb, dati, "Beta");
    }
    // Two new projects of one name at once: whichever wins leaves a whole project.
    for (int giro = 0; giro < kGiri; ++giro) {
        auto fa = std::async(std::launch::async, [&] { return Esegui({"--root", radice, "--yes", "new", "Doppio"}); });
        auto fb = std::async(std::launch::async, [&] { return Esegui({"--root", radice, "--yes", "new", "Doppio"}); });
        const Esito ea = fa.get();
        const Esito eb = fb.get();
        EXPECT_TRUE(ea.codice == 0 || eb.codice == 0);
        TabellaNodi t;
        t.Apri(dir() / "commesse" / "Doppio" / "Doppio.prv");
        // Whichever run created it, the project must open with 22 nodes, the count this test takes
        // for a whole new project.
        EXPECT_EQ(t.Conta(), 22u);
    }
}

TEST_F(ConcorrenzaTest, ACommandLineWriterLeavesAProjectOpenInTheWindowAlone) {
    const fs::path p = NuovoProgetto(radice, "Finestra");
    InterazioneScriptata i;
    auto finestra = std::make_unique<Applicazione>(Installazione::Da(dir()), i);
    ASSERT_FALSE(AvviaProgramma(*finestra));
    ASSERT_TRUE(ApriProgetto(*finestra, p));
    // The node is copied, changed and written back to the window's working table only; nothing
    // reaches the file until Salva.
    auto n = *finestra->TabellaLavoro.NodoPerNome("Dati generali");
    n.dati = "#ScuolaNome\r\nScritto dalla finestra\r\n";
    finestra->TabellaLavoro.Aggiorna(n);

    // The import runs while the window still holds the project and before its change is saved; the
    // window's save then runs before the check, so the data read is what the window wrote.
    const Esito rifiutato = Esegui({"--root", radice, "import-staff", p.string(), a});
    Salva(*finestra);
    Verifica(rifiutato, Anagrafica(p), "Alfa");
    // Verifica also accepts a success, so this pins the result to a refusal.
    ASSERT_EQ(rifiutato.codice, 1);
    // Reading commands still work on the saved project.
    fs::create_directories(dir() / "oggcus");
    fs::copy_file(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "MAS04.07.rtf", dir() / "oggcus" / "MAS04.07.rtf");
    EXPECT_EQ(Esegui({"--root", radice, "document", p.string(), "MAS04.07", (dir() / "d.rtf").string()}).codice, 0);

    // The project is closed and the window object destroyed before the second import, which must
    // then succeed.
    ASSERT_TRUE(ChiudiProgetto(*finestra));
    finestra.reset();
    const Esito dopo = Esegui({"--root", radice, "import-staff", p.string(), a});
    ASSERT_EQ(dopo.codice, 0) << dopo.errori;
    Verifica(dopo, Anagrafica(p), "Alfa");
    TabellaNodi t;
    t.Apri(p);
    // The window's saved text must still be there after the import, so the import kept nodes it
    // did not touch.
    EXPECT_NE(t.NodoPerNome("Dati generali")->dati.find("Scritto dalla finestra"), std::string::npos);
}

// Each run gets its own installation folder and, through a UTS namespace, its own host name, while
// both use the project in the shared folder.
TEST_F(ConcorrenzaTest, TwoComputersSharingTheFolderNeverBothWrite) {
    // Each computer has its own installation and host name; the project is in the shared folder.
    const fs::path condivisa = dir() / "condivisa";
    const std::string pc1 = (dir() / "pc1").string();
    const std::string pc2 = (dir() / "pc2").string();
    // Probes whether this system lets an unprivileged process create a UTS namespace; if not, the
    // test is skipped rather than failed.
    if (prova::EseguiProgramma("/bin/sh", {"-c", "unshare --uts true"}).codice != 0) {
        GTEST_SKIP() << "no UTS namespace here";
    }
    fs::path p;
    // The inner shell sets the host name and then execs the program, which it receives as $0 with
    // its arguments as $@; each piece is quoted for /bin/sh. p is captured by reference, so each
    // call uses the project set for the current round.
    const auto daComputer = [&](const std::string& nome, const std::string& radiceComputer, const std::string& file) {
        return prova::EseguiProgramma("/bin/sh", {"-c", "unshare --uts sh -c 'hostname " + nome + " && exec \"$0\" \"$@\"' " +
                                                            prova::Quota(CUSTOS_CLI) + " --root " +
                                                            prova::Quota(radiceComputer) + " import-staff " +
                                                            prova::Quota(p.string()) + " " + prova::Quota(file)});
    };
    for (int giro = 0; giro < kGiri; ++giro) {
        p = NuovoProgetto(condivisa.string(), "Scuola" + std::to_string(giro));
        auto fa = std::async(std::launch::async, [&] { return daComputer("PC1", pc1, a); });
        auto fb = std::async(std::launch::async, [&] { return daComputer("PC2", pc2, b); });
        const Esito ea = fa.get();
        const Esito eb = fb.get();
        EXPECT_TRUE(ea.codice == 0 || eb.codice == 0) << ea.errori << eb.errori;
        const std::string dati = Anagrafica(p);
        Verifica(ea, dati, "Alfa");
        Verifica(eb, dati, "Beta");
        // A refused run must name the other computer as holder: PC1's refusal names PC2, and PC2's
        // names PC1.
        if (ea.codice != 0) {
            EXPECT_NE(ea.errori.find("sul computer PC2"), std::string::npos) << ea.errori;
        }
        if (eb.codice != 0) {
            EXPECT_NE(eb.errori.find("sul computer PC1"), std::string::npos) << eb.errori;
        }
    }
}
