/*
 * Tests how the word-processor launch commands are chosen. CandidatiVideoscrittura gets a
 * configured command line, a document path and a lookup callback that says which programs are
 * installed. Righe flattens each returned candidate so the whole ordered list can be compared in
 * one assertion. ApriConVideoscrittura is driven through a scripted interaction to check what is
 * shown when no launch succeeds. ProgrammaDisponibile is checked against real files in a temporary
 * folder whose permission bits the test sets.
 */
#include "common/Aiuti.h"
#include "shell/Videoscrittura.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace custos;
namespace fs = std::filesystem;

namespace {

using Comando = Interazione::Comando;

// Writes each candidate as its program followed by every argument in brackets, so an argument with
// spaces stays visibly one argument. For example, program w with arguments -n and /a b gives "w
// [-n] [/a b]".
std::vector<std::string> Righe(const std::vector<Comando>& candidati) {
    std::vector<std::string> out;
    for (const auto& c : candidati) {
        std::string riga = c.programma;
        for (const auto& a : c.argomenti) {
            riga += " [" + a + "]";
        }
        out.push_back(riga);
    }
    return out;
}

} // namespace

TEST(Videoscrittura, CandidatesFollowTheFallbackOrder) {
    struct Caso {
        const char* nome;
        std::string impostato;
        std::string documento;
        std::set<std::string> installati;
        std::vector<std::string> attesi;
    };
    // The folder name holds a space, so the cases show that the document path is passed as a
    // single argument and not split.
    const std::string doc = "/tmp/una cartella/MAS03.01.rtf";
    // Each case gives the configured command, the document (empty means none), the programs the
    // lookup reports as installed, and the exact expected list. The configured program comes first
    // when found, a program is never listed twice, and the desktop opener appears only when there
    // is a document.
    const std::vector<Caso> casi = {
        {"configured first",
         "abiword --nosplash",
         doc,
         {"abiword", "lowriter", "xdg-open"},
         {"abiword [--nosplash] [" + doc + "]", "lowriter [" + doc + "]", "xdg-open [" + doc + "]"}},
        {"missing configured is skipped",
         "Winword.exe",
         doc,
         {"lowriter", "xdg-open"},
         {"lowriter [" + doc + "]", "xdg-open [" + doc + "]"}},
        {"configured writer not repeated",
         "lowriter",
         doc,
         {"lowriter", "xdg-open"},
         {"lowriter [" + doc + "]", "xdg-open [" + doc + "]"}},
        {"other writer launcher", "", doc, {"libreoffice", "soffice"}, {"libreoffice [--writer] [" + doc + "]"}},
        {"word processor alone has no desktop default",
         "Winword.exe",
         "",
         {"soffice", "xdg-open"},
         {"soffice [--writer]"}},
        {"quoted path of the setting",
         "\"/opt/my writer/bin/w\" -n",
         "",
         {"/opt/my writer/bin/w"},
         {"/opt/my writer/bin/w [-n]"}},
        {"desktop default only", "", doc, {"xdg-open"}, {"xdg-open [" + doc + "]"}},
        {"nothing installed", "libreoffice --writer", doc, {}, {}},
    };
    for (const auto& c : casi) {
        // The lookup consults only the case's installed set, so the results do not depend on the
        // programs of the machine running the test.
        const auto trova = [&](const std::string& p) { return c.installati.count(p) > 0; };
        EXPECT_EQ(Righe(CandidatiVideoscrittura(c.impostato, c.documento, trova)), c.attesi) << c.nome;
    }
}

TEST(Videoscrittura, NothingStartsTellsWhatToInstall) {
    InterazioneScriptata inter;
    inter.aperturaRiesce = false;
    // With every opening failing, the call returns false, shows the document path and shows
    // exactly one information message naming the package to install.
    EXPECT_FALSE(ApriConVideoscrittura("/tmp/x.rtf", "Winword.exe", inter));
    EXPECT_EQ(inter.Mostrati("documento"), std::vector<std::string>{"/tmp/x.rtf"});
    ASSERT_EQ(inter.Mostrati("informazione").size(), 1U);
    EXPECT_NE(inter.Mostrati("informazione")[0].find("libreoffice-writer"), std::string::npos);

    InterazioneScriptata riesce;
    // With an empty document and a successful opening, the call returns true and shows no
    // information.
    EXPECT_TRUE(ApriConVideoscrittura("", "Winword.exe", riesce));
    EXPECT_TRUE(riesce.Mostrati("informazione").empty());
}

TEST(Videoscrittura, ProgramLookupOnPath) {
    prova::CartellaTemporanea dir;
    const fs::path eseguibile = dir() / "scrivi";
    const fs::path testo = dir() / "testo";
    std::ofstream(eseguibile) << "#!/bin/sh\n";
    std::ofstream(testo) << "x";
    // The script gets owner execute permission while the plain file gets only read and write, so
    // the two differ only in being executable.
    fs::permissions(eseguibile, fs::perms::owner_all);
    fs::permissions(testo, fs::perms::owner_read | fs::perms::owner_write);
    // A bare name such as sh is expected to be found through the PATH, while a full path is
    // checked as given.
    EXPECT_TRUE(ProgrammaDisponibile("sh"));
    EXPECT_TRUE(ProgrammaDisponibile(eseguibile.string()));
    // A non-executable file, an empty name and a directory all count as unavailable, even though
    // the file and the directory exist.
    EXPECT_FALSE(ProgrammaDisponibile(testo.string()));
    EXPECT_FALSE(ProgrammaDisponibile("custos-programma-che-non-esiste"));
    EXPECT_FALSE(ProgrammaDisponibile(""));
    EXPECT_FALSE(ProgrammaDisponibile(dir().string()));
}
