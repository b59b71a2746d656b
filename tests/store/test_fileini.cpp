/*
 * Checks the INI reader and writer FileIni against a real file in a temporary folder. Each test
 * writes raw bytes with Scrivi, calls the read or write methods of the fixture's ini, and compares
 * either the returned values or the whole file text read back with Contenuto. Together the tests
 * fix these behaviours: defaults for missing parts, case-insensitive and blank-trimmed matching,
 * boolean and integer parsing, byte-exact in-place writes, and skipping a write whose value is
 * already stored.
 */
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/FileIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace custos;

namespace {

class FileIniTest : public ::testing::Test {
protected:
    // Binary mode keeps CR LF pairs and lone LFs exactly as given, which matters because later
    // expectations compare the file byte for byte.
    void Scrivi(const std::string& s) { std::ofstream(dir() / "Custos.ini", std::ios::binary) << s; }
    std::string Contenuto() { return LeggiFile(dir() / "Custos.ini"); }
    prova::CartellaTemporanea dir;
    // Members are built in declaration order, so dir exists before ini takes its path; the file
    // itself is absent until a test writes it.
    FileIni ini{dir() / "Custos.ini"};
};

} // namespace

TEST_F(FileIniTest, MissingFileSectionOrKeyReadsTheDefault) {
    // No file exists yet, so this is the missing-file case.
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "ULTIMO PROGETTO", "def"), "def");
    // The key exists, but only under another section, and that must not count as a match.
    Scrivi("[ALTRA]\r\nULTIMO PROGETTO=no\r\n");
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "ULTIMO PROGETTO", "def"), "def");
    EXPECT_EQ(ini.LeggiIntero("CUSTOS", "X", 20), 20);
}

TEST_F(FileIniTest, SectionsAndKeysIgnoreCaseAndBlanksAroundThem) {
    Scrivi("; commento\r\n[ impostazione relazione ]\r\n  Margine Superiore = 15 \r\nEDITOR=\"C:\\a b\\w.exe\"\r\n");
    EXPECT_EQ(ini.LeggiIntero("IMPOSTAZIONE RELAZIONE", "MARGINE SUPERIORE", 20), 15);
    EXPECT_EQ(ini.LeggiTesto("Impostazione Relazione", "editor", ""), "C:\\a b\\w.exe");
}

TEST_F(FileIniTest, BooleansAndIntegers) {
    Scrivi("[S]\r\nA=1\r\nB=0\r\nC=7\r\nD=true\r\nE=yes\r\nF=\r\nG=12abc\r\n");
    struct Caso {
        const char* chiave;
        bool predefinito;
        bool atteso;
    };
    // A=1 and C=7 both read as true, so any nonzero integer counts; B=0 overrides a true default;
    // D follows its default both ways, so the word true is not parsed; E and F give true with a
    // true default; G gives false.
    const Caso casi[] = {{"A", false, true}, {"B", true, false}, {"C", false, true}, {"D", false, false},
                         {"D", true, true},  {"E", true, true},  {"F", true, true},  {"G", false, false}};
    for (const auto& c : casi) {
        EXPECT_EQ(ini.LeggiBool("S", c.chiave, c.predefinito), c.atteso) << c.chiave;
    }
    // A value with trailing letters is not taken as its leading number: 12abc yields the default
    // 30, not 12.
    EXPECT_EQ(ini.LeggiIntero("S", "G", 30), 30);
}

TEST_F(FileIniTest, WriteChangesOnlyItsLineAndAddsWhatIsMissing) {
    // The two sections use different line ends, CR LF in CUSTOS and bare LF in APERTURE, so the
    // test can see that untouched lines keep their bytes.
    const std::string prima = "; note mie\r\n[CUSTOS]\r\nPW SI=0\r\n\r\n[APERTURE]\nFILE1=/a.prv\n";
    Scrivi(prima);
    ini.ScriviBool("custos", "pw si", true);
    // The key line is rewritten with the key spelled as passed, in lower case, while the section
    // header and every other byte stay as they were.
    EXPECT_EQ(Contenuto(), "; note mie\r\n[CUSTOS]\r\npw si=1\r\n\r\n[APERTURE]\nFILE1=/a.prv\n");
    ini.ScriviTesto("CUSTOS", "ULTIMO PROGETTO", "/b.prv");
    // A key missing from an existing section is inserted after that section's last key line and
    // before its blank line, ended with CR LF.
    EXPECT_EQ(Contenuto(), "; note mie\r\n[CUSTOS]\r\npw si=1\r\nULTIMO PROGETTO=/b.prv\r\n\r\n[APERTURE]\nFILE1=/a.prv\n");
    ini.ScriviIntero("IMPOSTAZIONE RELAZIONE", "MARGINE DESTRO", 25);
    // A missing section is appended at the end with CR LF endings, even though the file's last
    // lines use bare LF.
    EXPECT_EQ(Contenuto(), "; note mie\r\n[CUSTOS]\r\npw si=1\r\nULTIMO PROGETTO=/b.prv\r\n\r\n[APERTURE]\nFILE1=/a.prv\n"
                           "[IMPOSTAZIONE RELAZIONE]\r\nMARGINE DESTRO=25\r\n");
    EXPECT_EQ(ini.LeggiIntero("impostazione relazione", "margine destro", 0), 25);
    EXPECT_TRUE(ini.LeggiBool("CUSTOS", "PW SI", false));
}

// Every start that opens the last project again writes its name: an unchanged value must not
// replace the file (a synced rewrite at each start, and a lost configuration on a full disk).
TEST_F(FileIniTest, WritingTheValueAlreadyThereLeavesTheFileAlone) {
    Scrivi("[CUSTOS]\r\nULTIMO PROGETTO=/a.prv\r\n");
    const auto prima = std::filesystem::last_write_time(dir() / "Custos.ini");
    // With a simulated full disk from the first byte, any real write would throw, so the next call
    // can only pass if it writes nothing.
    FileAtomico::SimulaDiscoPienoDopo(0);
    EXPECT_NO_THROW(ini.ScriviTesto("CUSTOS", "ULTIMO PROGETTO", "/a.prv"));
    // The differing value proves the simulation is active; resetting it right after keeps it from
    // affecting other tests.
    EXPECT_THROW(ini.ScriviTesto("CUSTOS", "ULTIMO PROGETTO", "/b.prv"), ErroreIO);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_EQ(Contenuto(), "[CUSTOS]\r\nULTIMO PROGETTO=/a.prv\r\n");
    // An unchanged modification time shows the file was not replaced at all.
    EXPECT_EQ(std::filesystem::last_write_time(dir() / "Custos.ini"), prima);
}

TEST_F(FileIniTest, WriteCreatesTheFile) {
    ini.ScriviBool("CUSTOS", "PRIMA ESECUZIONE", false);
    EXPECT_EQ(Contenuto(), "[CUSTOS]\r\nPRIMA ESECUZIONE=0\r\n");
}

TEST_F(FileIniTest, WriteAfterALastLineWithoutLineEnd) {
    // The last line has no line end, so the writer has to add CR LF before appending Y.
    Scrivi("[A]\r\nX=1");
    ini.ScriviTesto("A", "Y", "2");
    EXPECT_EQ(Contenuto(), "[A]\r\nX=1\r\nY=2\r\n");
}
