// Claims on files shared by several runs, and the configuration file written by several at once.
#include "common/Aiuti.h"
#include "store/Blocco.h"
#include "store/File.h"
#include "store/FileIni.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace custos;
namespace fs = std::filesystem;

namespace {

// Runs `corpo` in a child process that tells the parent when it holds what it must hold, then waits
// to be killed; returns its process number once it is ready.
template <typename F>
pid_t Figlio(F corpo) {
    int tubo[2];
    if (::pipe(tubo) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        const bool pronto = corpo();
        const char c = pronto ? '1' : '0';
        (void)!::write(tubo[1], &c, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(tubo[1]);
    char c = '0';
    (void)!::read(tubo[0], &c, 1);
    ::close(tubo[0]);
    return c == '1' ? pid : -1;
}

void Uccidi(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

class BloccoTest : public ::testing::Test {
protected:
    prova::CartellaTemporanea dir;
    fs::path file = dir() / "Scuola.prv";
};

} // namespace

TEST_F(BloccoTest, OneHolderAtATimeAndTheOthersAreToldWho) {
    Blocco primo = Blocco::Prendi(file, "custos");
    ASSERT_TRUE(primo.Preso());
    EXPECT_TRUE(fs::exists(Blocco::FileBlocco(file)));

    // Even in the same process: a second claim is another run's.
    std::optional<TitolareBlocco> chi;
    const Blocco secondo = Blocco::Prendi(file, "custos-cli", &chi);
    EXPECT_FALSE(secondo.Preso());
    ASSERT_TRUE(chi);
    const TitolareBlocco io = Blocco::Io("custos");
    EXPECT_EQ(chi->utente, io.utente);
    EXPECT_EQ(chi->computer, io.computer);
    EXPECT_EQ(chi->programma, "custos");
    EXPECT_EQ(chi->pid, ::getpid());
    EXPECT_NE(chi->Descrizione().find(" sul computer " + io.computer + " (custos) dal "), std::string::npos);
    ASSERT_TRUE(Blocco::Titolare(file));

    primo.Lascia();
    EXPECT_FALSE(fs::exists(Blocco::FileBlocco(file)));
    EXPECT_FALSE(Blocco::Titolare(file));
    EXPECT_TRUE(Blocco::Prendi(file, "custos-cli").Preso());
}

TEST_F(BloccoTest, AClaimOfARunThatDiedIsTakenOver) {
    const pid_t pid = Figlio([&] {
        static Blocco b;
        b = Blocco::Prendi(file, "custos");
        return b.Preso();
    });
    ASSERT_GT(pid, 0);
    std::optional<TitolareBlocco> chi;
    EXPECT_FALSE(Blocco::Prendi(file, "custos", &chi).Preso());
    ASSERT_TRUE(chi);
    EXPECT_EQ(chi->pid, pid);

    // A power cut: the lock file stays behind, its lock goes with the process.
    Uccidi(pid);
    ASSERT_TRUE(fs::exists(Blocco::FileBlocco(file)));
    EXPECT_FALSE(Blocco::Titolare(file));
    const Blocco preso = Blocco::Prendi(file, "custos");
    ASSERT_TRUE(preso.Preso());
    ASSERT_TRUE(Blocco::Titolare(file));
    EXPECT_EQ(Blocco::Titolare(file)->pid, ::getpid());
}

TEST_F(BloccoTest, AHolderOnAnotherComputerIsNamedByItsComputer) {
    // Another computer on the shared folder: a child with a host name of its own (needs root).
    const pid_t pid = Figlio([&] {
        if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname("SEGRETERIA2", 11) != 0) {
            return false;
        }
        static Blocco b;
        b = Blocco::Prendi(file, "custos");
        return b.Preso();
    });
    if (pid < 0) {
        GTEST_SKIP() << "no UTS namespace here";
    }
    std::optional<TitolareBlocco> chi;
    EXPECT_FALSE(Blocco::Prendi(file, "custos-cli", &chi).Preso());
    ASSERT_TRUE(chi);
    EXPECT_EQ(chi->computer, "SEGRETERIA2");
    Uccidi(pid);
    EXPECT_TRUE(Blocco::Prendi(file, "custos-cli").Preso());
}

TEST_F(BloccoTest, AFolderWhereNoLockFileCanBeMadeClaimsNothingAndBlamesNobody) {
    std::optional<TitolareBlocco> chi;
    EXPECT_FALSE(Blocco::Prendi(dir() / "manca" / "x.prv", "custos", &chi).Preso());
    EXPECT_FALSE(chi);
    EXPECT_THROW(Blocco::Attendi(dir() / "manca" / "x.prv", "custos"), ErroreIO);
}

TEST_F(BloccoTest, ConcurrentConfigurationWritersKeepEveryKey) {
    const fs::path ini = dir() / "Custos.ini";
    ScriviFileAtomico(ini, "[CUSTOS]\r\nPRIMA=1\r\n");
    constexpr int kScrittori = 4;
    constexpr int kChiavi = 40;
    std::vector<pid_t> figli;
    for (int s = 0; s < kScrittori; ++s) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int esito = 0;
            try {
                FileIni f(ini);
                for (int k = 0; k < kChiavi; ++k) {
                    f.ScriviTesto("S" + std::to_string(s), "K" + std::to_string(k), std::to_string(k));
                }
            } catch (...) {
                esito = 1;
            }
            ::_exit(esito);
        }
        figli.push_back(pid);
    }
    // A start-up's clean-up at the same time takes no live temporary file.
    const pid_t pulizia = ::fork();
    if (pulizia == 0) {
        for (int n = 0; n < 400; ++n) {
            RimuoviTemporaneiOrfani(ini);
        }
        ::_exit(0);
    }
    figli.push_back(pulizia);
    for (const pid_t pid : figli) {
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    }
    const FileIni f(ini);
    EXPECT_EQ(f.LeggiTesto("CUSTOS", "PRIMA", ""), "1");
    for (int s = 0; s < kScrittori; ++s) {
        for (int k = 0; k < kChiavi; ++k) {
            EXPECT_EQ(f.LeggiTesto("S" + std::to_string(s), "K" + std::to_string(k), "manca"), std::to_string(k))
                << s << " " << k;
        }
    }
    EXPECT_FALSE(fs::exists(Blocco::FileBlocco(ini)));
}
