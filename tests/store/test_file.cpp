#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/File.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace custos;
namespace fs = std::filesystem;

namespace {

void Scrivi(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

std::vector<std::string> Nomi(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(File, CopiaFamigliaCopiesTheFamilyUnderTheNewBaseName) {
    prova::CartellaTemporanea t;
    const fs::path src = t() / "src";
    fs::create_directories(src);
    for (const char* ext : {".prv", ".mb", ".px", ".val", ".xg0", ".yg0", ".xg1", ".yg1"}) {
        Scrivi(src / (std::string("Scuola") + ext), ext);
    }
    Scrivi(src / "ScuolaVecchia.prv", "altro progetto");
    Scrivi(src / "scuola.prv", "maiuscole diverse");
    CopiaFamiglia(src / "Scuola.prv", t() / "dest" / "nuova" / "Copia.prv");
    EXPECT_EQ(Nomi(t() / "dest" / "nuova"), (std::vector<std::string>{"Copia.mb", "Copia.prv", "Copia.px", "Copia.val",
                                                                      "Copia.xg0", "Copia.xg1", "Copia.yg0",
                                                                      "Copia.yg1"}));
    EXPECT_EQ(LeggiFile(t() / "dest" / "nuova" / "Copia.mb"), ".mb");
}

TEST(File, CopiaFamigliaOverwritesAndSkipsItself) {
    prova::CartellaTemporanea t;
    Scrivi(t() / "A.prv", "nuovo");
    Scrivi(t() / "B.prv", "vecchio");
    CopiaFamiglia(t() / "A.prv", t() / "B.prv");
    EXPECT_EQ(LeggiFile(t() / "B.prv"), "nuovo");
    CopiaFamiglia(t() / "A.prv", t() / "A.prv");
    EXPECT_EQ(LeggiFile(t() / "A.prv"), "nuovo");
}

TEST(File, AtomicWriteKeepsTheOldFileWhenTheDiskFills) {
    prova::CartellaTemporanea t;
    const fs::path f = t() / "progetto.prv";
    Scrivi(f, "contenuto precedente");
    FileAtomico::SimulaDiscoPienoDopo(10);
    EXPECT_THROW(ScriviFileAtomico(f, std::string(100, 'x')), ErroreIO);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_EQ(LeggiFile(f), "contenuto precedente");
    EXPECT_EQ(Nomi(t()), std::vector<std::string>{"progetto.prv"}); // no temporary file left
    ScriviFileAtomico(f, "nuovo");
    EXPECT_EQ(LeggiFile(f), "nuovo");
}

TEST(File, AtomicWriteIntoAMissingFolderFailsClearly) {
    prova::CartellaTemporanea t;
    try {
        ScriviFileAtomico(t() / "manca" / "x.rtf", "x");
        FAIL();
    } catch (const ErroreIO& e) {
        EXPECT_EQ(e.Percorso(), t() / "manca" / "x.rtf");
    }
}

TEST(File, EliminaCopiaLavoroDeletesOnlyTheProjectsFiles) {
    prova::CartellaTemporanea t;
    for (const char* n : {"P.prv", "P.mb", "P.px", "P.db", "Q.prv"}) {
        Scrivi(t() / n, "x");
    }
    EliminaCopiaLavoro(t(), "/altrove/P.prv");
    EXPECT_EQ(Nomi(t()), (std::vector<std::string>{"P.db", "Q.prv"}));
}

TEST(File, SvuotaCartellaRemovesReadOnlyEntriesAndKeepsTheFolder) {
    prova::CartellaTemporanea t;
    const fs::path temp = t() / "temp";
    fs::create_directories(temp / "sotto" / "profonda");
    Scrivi(temp / "a.prv", "x");
    Scrivi(temp / "sotto" / "profonda" / "b.mb", "x");
    fs::permissions(temp / "a.prv", fs::perms::owner_read);
    fs::permissions(temp / "sotto" / "profonda", fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path esterno = t() / "esterno";
    fs::create_directories(esterno);
    Scrivi(esterno / "salvo.txt", "x");
    fs::create_directory_symlink(esterno, temp / "collegamento");
    SvuotaCartella(temp);
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_TRUE(fs::exists(esterno / "salvo.txt")); // a link is removed, not followed
    SvuotaCartella(t() / "non-esiste");             // failures are ignored
}

TEST(File, BaseAndExtensionSplitAtTheFirstDot) {
    EXPECT_EQ(BaseFino1Punto("Scuola.prv"), "Scuola");
    EXPECT_EQ(BaseFino1Punto("a.b.c"), "a");
    EXPECT_EQ(EstensioneDal1Punto("a.b.c"), ".b.c");
    EXPECT_EQ(BaseFino1Punto("senza"), "senza");
    EXPECT_EQ(EstensioneDal1Punto("senza"), "");
}
