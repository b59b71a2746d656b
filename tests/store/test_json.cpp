/*
 * Tests the project export and import. EsportaJson and NodiDaJson turn a list of TNodo into JSON
 * text and back; ScriviProgetto writes such a list as a project file that TabellaNodi opens;
 * Base64 and DaBase64 carry byte fields. The round trip goes both nodes to JSON to nodes and nodes
 * to file to nodes to JSON, and expects identical results at every step. Other tests cover refused
 * input, a failed write that keeps the old file, and a write through a symbolic link that keeps
 * the link and the target's mode.
 */
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

using namespace custos;

TEST(ProgettoJson, ExportImportGivesBackTheSameNodes) {
    std::vector<TNodo> nodi(3);
    nodi[0] = {1, std::nullopt, "Dati progetto", "", "2.0\r\n", std::nullopt, 0, 1, 2};
    // The second node mixes high bytes, inner quotes, a lone CR and a blank line so that escaping
    // and line ends are exercised. The third node's empty but present picture must stay distinct
    // from the absent picture of the first.
    nodi[1] = {2, 1, "Citt\xE0 \x80 \"virgolette\"", "riga\rsola CR\n", "#A\r\n\r\n", std::vector<uint8_t>{0, 255, 7}, 3,
               9, 3};
    nodi[2] = {3, 1, "", "", "", std::vector<uint8_t>{}, -1, 0, 0};
    const std::string json = EsportaJson(nodi);
    // In the JSON the name's high bytes appear as multi-byte UTF-8 sequences and the inner quotes
    // are backslash-escaped.
    EXPECT_NE(json.find("\"nome\": \"Citt\xC3\xA0 \xE2\x82\xAC \\\"virgolette\\\"\""), std::string::npos);
    EXPECT_EQ(NodiDaJson(json), nodi);

    prova::CartellaTemporanea dir;
    ScriviProgetto(dir() / "p.prv", nodi);
    TabellaNodi t;
    t.Apri(dir() / "p.prv");
    EXPECT_EQ(t.Tutti(), nodi);
    // Exporting the nodes read back from the file gives byte-identical JSON, so the file keeps
    // everything the JSON carries.
    EXPECT_EQ(EsportaJson(t.Tutti()), json);
}

TEST(ProgettoJson, Base64) {
    const std::vector<uint8_t> d{'M', 'a', 'n'};
    // Three bytes give four characters with no padding; a single byte gives two characters plus
    // two equals signs.
    EXPECT_EQ(Base64(d), "TWFu");
    EXPECT_EQ(Base64({'M'}), "TQ==");
    EXPECT_EQ(DaBase64("TQ=="), std::vector<uint8_t>{'M'});
    // A character outside the Base64 alphabet is refused with ErroreDati.
    EXPECT_THROW(DaBase64("T!=="), ErroreDati);
}

TEST(ProgettoJson, BadInputIsRefusedWithAClearMessage) {
    // Each case breaks one rule, in order: not JSON, wrong format name, unsupported version, no
    // nodes array, a node without codice, a duplicate codice, codice as a string, codice equal to
    // 2^32, which is beyond 32 bits, and a name character the single-byte encoding cannot hold.
    const char* casi[] = {
        "non json",
        R"({"format":"altro","version":1,"nodes":[]})",
        R"({"format":"custos-project","version":2,"nodes":[]})",
        R"({"format":"custos-project","version":1})",
        R"({"format":"custos-project","version":1,"nodes":[{"nome":"senza codice"}]})",
        R"({"format":"custos-project","version":1,"nodes":[{"codice":1},{"codice":1}]})",
        R"({"format":"custos-project","version":1,"nodes":[{"codice":"1"}]})",
        R"({"format":"custos-project","version":1,"nodes":[{"codice":4294967296}]})",
        R"({"format":"custos-project","version":1,"nodes":[{"codice":1,"nome":"\u4e2d"}]})",
    };
    for (const char* c : casi) {
        EXPECT_THROW(NodiDaJson(c), ErroreDati) << c;
    }
}

TEST(ProgettoJson, AFailedWriteKeepsTheOldProject) {
    prova::CartellaTemporanea dir;
    std::vector<TNodo> vecchi{{1, std::nullopt, "vecchio", "", "", std::nullopt, 0, 1, 2}};
    ScriviProgetto(dir() / "p.prv", vecchi);
    std::vector<TNodo> doppi{{1, std::nullopt, "a", "", "", std::nullopt, 0, 0, 0},
                             {1, std::nullopt, "b", "", "", std::nullopt, 0, 0, 0}};
    // Duplicate codes make the writer throw; reopening then finds the old single node, so a failed
    // write leaves the existing file as it was.
    EXPECT_THROW(ScriviProgetto(dir() / "p.prv", doppi), ErroreTabella);
    TabellaNodi t;
    t.Apri(dir() / "p.prv");
    EXPECT_EQ(t.Tutti(), vecchi);
}

// An import recreated the project with mode 0644 and replaced a link to the shared copy by a local file.
TEST(ProgettoJson, AWrittenProjectKeepsItsModeAndItsLink) {
    prova::CartellaTemporanea dir;
    const std::filesystem::path condiviso = dir() / "server" / "P.prv";
    std::filesystem::create_directories(condiviso.parent_path());
    std::filesystem::create_directories(dir() / "locale");
    std::vector<TNodo> nodi(1);
    nodi[0] = {1, std::nullopt, "Dati progetto", "", "", std::nullopt, 0, 1, 2};
    ScriviProgetto(condiviso, nodi);
    // Narrowing the mode to owner read and write lets the test see whether rewriting the project
    // resets it.
    std::filesystem::permissions(condiviso, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(condiviso, dir() / "locale" / "P.prv");

    nodi[0].nome = "Importato";
    // The write goes through the link, not to the shared file directly.
    ScriviProgetto(dir() / "locale" / "P.prv", nodi);
    EXPECT_TRUE(std::filesystem::is_symlink(dir() / "locale" / "P.prv"));
    EXPECT_EQ(std::filesystem::status(condiviso).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    TabellaNodi t;
    t.Apri(condiviso);
    EXPECT_EQ(t.Nodo(1)->nome, "Importato");
    // The shared folder holds exactly one entry afterwards, so no temporary or extra file is left
    // beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(condiviso.parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
}
