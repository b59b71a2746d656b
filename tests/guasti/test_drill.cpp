// The fault drill: every writing command of custos-cli is killed at random points of its run, and
// after each kill the project (or configuration, or document) holds the old or the new data whole,
// passes SQLite's integrity check, and the next run of the same command works.
#include "common/Aiuti.h"
#include "store/File.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace custos;
namespace fs = std::filesystem;
using Orologio = std::chrono::steady_clock;

namespace {

constexpr int kColpi = 100;

// Starts custos-cli with its output discarded; returns the process id.
pid_t Avvia(const std::vector<std::string>& argomenti) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nulla = ::open("/dev/null", O_WRONLY);
        ::dup2(nulla, STDOUT_FILENO);
        ::dup2(nulla, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(CUSTOS_CLI)};
        for (const auto& a : argomenti) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(CUSTOS_CLI, argv.data());
        ::_exit(127);
    }
    return pid;
}

int Attendi(pid_t pid) {
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

int Esegui(const std::vector<std::string>& argomenti) { return Attendi(Avvia(argomenti)); }

// The project's content, or a marker when it does not open or fails the integrity check.
std::string Stato(const fs::path& progetto) {
    if (!fs::exists(progetto)) {
        return "<assente>";
    }
    try {
        TabellaNodi t;
        t.Apri(progetto);
        const std::string problemi = t.ProblemiIntegrita();
        if (!problemi.empty()) {
            return "<danneggiato: " + problemi + ">";
        }
        return EsportaJson(t.Tutti());
    } catch (const std::exception& e) {
        return std::string("<illeggibile: ") + e.what() + ">";
    }
}

std::string Campi(std::initializer_list<std::pair<int, std::string>> valori, int n) {
    std::vector<std::string> c(static_cast<std::size_t>(n));
    for (const auto& [i, v] : valori) {
        c[static_cast<std::size_t>(i)] = v;
    }
    std::string riga;
    for (int i = 0; i < n; ++i) {
        riga += (i > 0 ? "|" : "") + c[static_cast<std::size_t>(i)];
    }
    return riga + "\r\n";
}

// One command under the drill: how to put the files back to the state before the run, how to run
// it, and how to read the state it acts on.
struct Comando {
    std::string nome;
    std::function<void()> ripristina;
    std::vector<std::string> argomenti;
    std::function<std::string()> stato;
};

struct Conteggi {
    int esecuzioni = 0, colpi = 0, integri = 0, danneggiati = 0;
};

class Drill : public ::testing::Test {
protected:
    void SetUp() override {
        radice = dir() / "custos";
        fs::create_directories(radice / "oggcus");
        for (const auto& voce : fs::directory_iterator(fs::path(CUSTOS_TEST_DATA) / "oggcus")) {
            fs::copy_file(voce.path(), radice / "oggcus" / voce.path().filename());
        }
        // A project of a few megabytes, so that copies and saves take a while.
        progetto = radice / "commesse" / "Scuola" / "Scuola.prv";
        ASSERT_EQ(Esegui({"--root", radice.string(), "new", "Scuola"}), 0);
        {
            TabellaNodi t;
            t.Apri(progetto);
            auto tr = t.Transazione();
            for (int32_t k = 100; k < 1100; ++k) {
                TNodo n;
                n.codice = k;
                n.parent = 1;
                n.nome = "Nodo " + std::to_string(k);
                n.dati = "#Testo\r\n" + std::string(3000, static_cast<char>('a' + k % 26)) + "\r\n";
                t.Inserisci(n);
            }
            tr->Commit();
        }
        base = LeggiFile(progetto);
        fs::copy_file(progetto, dir() / "base.prv");
        // The import writes the nodes of a fresh project over a copy of the big one.
        auto nodi = NodiDa(progetto);
        std::erase_if(nodi, [](const TNodo& n) { return n.codice >= 100; });
        ScriviFileAtomico(dir() / "nuovo.json", EsportaJson(nodi));

        std::string anagrafica, servizi;
        for (int i = 0; i < 3000; ++i) {
            const std::string id = std::to_string(10000 + i);
            anagrafica += Campi({{0, id}, {2, "Cognome" + id}, {3, "Nome" + id}, {5, "CF" + id}}, 37);
            servizi += Campi({{0, id}, {16, i % 2 == 0 ? "0" : "1"}}, 83);
        }
        fs::create_directories(dir() / "personale");
        // Saved as UTF-16 with its mark, as some schools' systems do: read whole or not at all.
        std::string utf16 = "\xFF\xFE";
        for (const char c : anagrafica) {
            utf16 += c;
            utf16 += '\0';
        }
        ScriviFileAtomico(dir() / "personale" / "panagral.txt", utf16);
        ScriviFileAtomico(dir() / "personale" / "pservizi.txt", servizi);
    }

    static std::vector<TNodo> NodiDa(const fs::path& f) {
        TabellaNodi t;
        t.Apri(f);
        return t.Tutti();
    }

    void RipristinaProgetto() const { ScriviFileAtomico(progetto, base); }

    // Runs the drill on one command; the old and the new state are taken from a run left to finish.
    Conteggi Esercita(const Comando& c) {
        Conteggi n;
        c.ripristina();
        const std::string vecchio = c.stato();
        const auto inizio = Orologio::now();
        EXPECT_EQ(Esegui(c.argomenti), 0) << c.nome;
        const auto durata = std::chrono::duration_cast<std::chrono::microseconds>(Orologio::now() - inizio);
        const std::string nuovo = c.stato();
        EXPECT_NE(vecchio, nuovo) << c.nome << ": the command changes nothing, the drill would prove nothing";
        std::mt19937 caso(static_cast<unsigned>(std::hash<std::string>{}(c.nome)));
        std::uniform_int_distribution<long> quando(0, durata.count());
        for (int k = 0; k < kColpi; ++k) {
            c.ripristina();
            const pid_t pid = Avvia(c.argomenti);
            std::this_thread::sleep_for(std::chrono::microseconds(quando(caso)));
            ::kill(pid, SIGKILL);
            Attendi(pid);
            ++n.esecuzioni;
            ++n.colpi;
            const std::string dopo = c.stato();
            if (dopo == vecchio || dopo == nuovo) {
                ++n.integri;
            } else {
                ++n.danneggiati;
                ADD_FAILURE() << c.nome << ", kill " << k << ": " << dopo.substr(0, 300);
            }
            // The next run works and finishes the job.
            ++n.esecuzioni;
            EXPECT_EQ(Esegui(c.argomenti), 0) << c.nome << ", run after kill " << k;
            EXPECT_EQ(c.stato(), nuovo) << c.nome << ", run after kill " << k;
        }
        std::cout << "[drill] " << c.nome << ": runs " << n.esecuzioni << ", kills " << n.colpi << ", intact "
                  << n.integri << ", damaged " << n.danneggiati << '\n';
        return n;
    }

    prova::CartellaTemporanea dir;
    fs::path radice;
    fs::path progetto;
    std::string base;
};

TEST_F(Drill, KilledWritingCommandsLeaveOldOrNewData) {
    const std::string r = radice.string();
    const fs::path copia = dir() / "importato" / "Copia.prv";
    const fs::path documento = dir() / "uscita" / "MAS01.01.rtf";
    const fs::path ini = radice / "Custos.ini";
    const std::string iniBase = LeggiFile(ini);
    auto progettoStato = [this] { return Stato(progetto); };
    const std::vector<Comando> comandi = {
        {"import",
         [&] {
             fs::create_directories(copia.parent_path());
             fs::copy_file(dir() / "base.prv", copia, fs::copy_options::overwrite_existing);
         },
         {"import", (dir() / "nuovo.json").string(), copia.string()},
         [&] { return Stato(copia); }},
        {"import-staff", [this] { RipristinaProgetto(); },
         {"--root", r, "import-staff", progetto.string(), (dir() / "personale" / "panagral.txt").string()},
         progettoStato},
        {"migrate",
         [this] {
             ScriviFileAtomico(progetto, base);
             TabellaNodi t;
             t.Apri(progetto);
             auto n = *t.Nodo(1);
             n.tipogbl = 1; // the older format, so that the run has something to migrate and save
             t.Aggiorna(n);
         },
         {"--root", r, "migrate", progetto.string()}, progettoStato},
        {"config", [&] { ScriviFileAtomico(ini, iniBase); },
         {"--root", r, "config", "SCUOLA", "NOME", std::string(20000, 'N')}, [&] { return LeggiFile(ini); }},
        {"new", [this] { RipristinaProgetto(); }, {"--root", r, "--yes", "new", "Scuola"}, progettoStato},
        {"document",
         [&] {
             RipristinaProgetto();
             fs::create_directories(documento.parent_path());
             ScriviFileAtomico(documento, "{\\rtf1 vecchio}");
         },
         {"--root", r, "document", progetto.string(), "MAS01.01", documento.string()},
         [&] { return Stato(progetto) + "\n" + LeggiFile(documento); }},
    };
    Conteggi totale;
    for (const auto& c : comandi) {
        const Conteggi n = Esercita(c);
        totale.esecuzioni += n.esecuzioni;
        totale.colpi += n.colpi;
        totale.integri += n.integri;
        totale.danneggiati += n.danneggiati;
        EXPECT_GE(n.colpi, kColpi);
    }
    std::cout << "[drill] total: runs " << totale.esecuzioni << ", kills " << totale.colpi << ", intact "
              << totale.integri << ", damaged " << totale.danneggiati << '\n';
    EXPECT_EQ(totale.danneggiati, 0);
}

} // namespace
