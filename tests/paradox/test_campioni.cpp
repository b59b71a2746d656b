// Tables written by other programs, read from the shared samples folder (never copied here).
#include "store/Errori.h"
#include "store/Paradox.h"

#include "common/Aiuti.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace custos {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using T = TipoCampoParadox;

// CUSTOS_PARADOX_SAMPLES wins when it is set and not empty; otherwise the folder is looked for
// beside the source tree.
fs::path CartellaCampioni() {
    if (const char* env = std::getenv("CUSTOS_PARADOX_SAMPLES"); env != nullptr && *env != '\0') {
        return env;
    }
    return fs::path(CUSTOS_SOURCE_DIR) / ".." / "shared" / "paradox-samples";
}

class Campioni : public ::testing::Test {
protected:
    // A missing folder skips the test rather than failing it, so the suite still passes where the
    // samples are absent.
    void SetUp() override {
        if (!fs::is_directory(CartellaCampioni())) {
            GTEST_SKIP() << "Paradox samples not found in " << CartellaCampioni()
                         << " (set CUSTOS_PARADOX_SAMPLES to their folder)";
        }
    }
    static fs::path Campione(const std::string& nome) { return CartellaCampioni() / nome; }
    // Any error that TabellaParadox::Apri raises reaches the test unchanged.
    static TabellaParadox Apri(const std::string& nome) { return TabellaParadox::Apri(Campione(nome)); }
};

// Blank fields read back as std::monostate.
bool Nullo(const ValoreParadox& v) { return std::holds_alternative<std::monostate>(v); }

// One sample's expected header data: version, code page, record count, and field names and types
// in order.
struct CasoCampi {
    const char* file;
    int versione;
    int codicePagina;
    uint32_t record;
    std::vector<std::pair<std::string, T>> campi;
};

TEST_F(Campioni, FieldNamesTypesAndRecordCounts) {
    const CasoCampi casi[] = {
        {"lgpl3-paradoxdriver/long.db", 11, 850, 3, {{"Id", T::Autoincremento}, {"LONG", T::Lungo}}},
        {"lgpl3-paradoxdriver/memo.db", 11, 850, 2, {{"Id", T::Autoincremento}, {"MEMO", T::Memo}}},
        {"lgpl3-paradoxdriver/graphic240.db", 11, 850, 1, {{"Id", T::Autoincremento}, {"Graph", T::Grafico}}},
        {"lgpl3-paradoxdriver/fmemo.db", 11, 850, 2, {{"Id", T::Autoincremento}, {"FMEMO", T::MemoFormattato}}},
        {"lgpl3-paradoxdriver/GENERAL.DB", 11, 936, 3, {{"ID", T::Lungo}, {"NAME", T::Alfa}, {"MONEYS", T::Valuta}}},
        {"bsd3-teverett/HERCULES.DB", 12, 1252, 20, {{"TEMPLATE", T::Alfa}, {"HTML", T::Memo}}},
        {"lgpl3-paradoxdriver/CUSTOMER.DB", 12, 1252, 20,
         {{"CustNo", T::Autoincremento}, {"FirstName", T::Alfa}, {"LastName", T::Alfa}, {"EMail", T::Alfa},
          {"Street", T::Alfa}, {"City", T::Alfa}, {"State/Prov", T::Alfa}, {"Zip/Postal Code", T::Alfa},
          {"Comments", T::Memo}, {"DateEntered", T::Data}}},
        {"bsd3-teverett/ORDERS.DB", 12, 437, 224,
         {{"Order No", T::Numero}, {"Customer No", T::Numero}, {"Sale Date", T::Data}, {"Ship Date", T::Data},
          {"Ship VIA", T::Alfa}, {"Total Invoice", T::Valuta}, {"Amount Paid", T::Valuta},
          {"Balance Due", T::Valuta}, {"Terms", T::Alfa}, {"Payment Method", T::Alfa}, {"Month", T::Alfa}}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.file);
        const auto t = Apri(caso.file);
        EXPECT_EQ(t.Versione(), caso.versione);
        EXPECT_EQ(t.CodicePagina(), caso.codicePagina);
        // ASSERT_EQ ends the whole test, not just this case, so no later file is checked after a
        // field-count mismatch.
        ASSERT_EQ(t.Campi().size(), caso.campi.size());
        for (std::size_t i = 0; i < caso.campi.size(); ++i) {
            EXPECT_EQ(t.Campi()[i].nome, caso.campi[i].first);
            EXPECT_EQ(t.Campi()[i].tipo, caso.campi[i].second);
        }
        // The count in the header and the number of rows actually read must agree.
        EXPECT_EQ(t.NumeroRecord(), caso.record);
        EXPECT_EQ(t.Record().size(), caso.record);
    }
}

// Record 3's LONG field is blank while its Id still reads 3, so a blank is not taken for zero.
TEST_F(Campioni, LongIntegersKeepSignAndBlanks) {
    const auto r = Apri("lgpl3-paradoxdriver/long.db").Record();
    ASSERT_EQ(r.size(), 3U);
    EXPECT_EQ(std::get<int64_t>(r[0][1]), 1);
    EXPECT_EQ(std::get<int64_t>(r[1][1]), 2);
    EXPECT_TRUE(Nullo(r[2][1]));
    EXPECT_EQ(std::get<int64_t>(r[2][0]), 3);
}

// Numeric fields come back as double, dates as an int64 day count and alpha text as std::string.
TEST_F(Campioni, NumbersAndDatesDecode) {
    const auto r = Apri("bsd3-teverett/ORDERS.DB").Record();
    EXPECT_EQ(std::get<double>(r[0][0]), 1001.0);
    EXPECT_EQ(std::get<double>(r[0][1]), 1221.0);
    // Days from 1 January of year 1: 725830 is 1 May 1988.
    EXPECT_EQ(std::get<int64_t>(r[0][2]), 725830);
    EXPECT_EQ(std::get<std::string>(r[0][4]), "UPS");
}

// Memos are counted by whether they fit in the record part (field size minus 10); the sample has
// ten of each kind, and none may contain a NUL from padding.
TEST_F(Campioni, MemosInTheRecordAndInSubAllocatedBlocks) {
    const auto t = Apri("bsd3-teverett/HERCULES.DB");
    const std::size_t nelRecord = t.Campi()[1].dimensione - 10;
    std::size_t corti = 0, lunghi = 0;
    for (const auto& r : t.Record()) {
        const auto& m = std::get<std::string>(r[1]);
        (m.size() <= nelRecord ? corti : lunghi)++;
        EXPECT_EQ(m.find('\0'), std::string::npos);
    }
    EXPECT_EQ(corti, 10U);
    EXPECT_EQ(lunghi, 10U);

    const auto r = t.Record();
    EXPECT_EQ(std::get<std::string>(r[0][0]), "CUSTTF_HEADER");
    EXPECT_EQ(std::get<std::string>(r[0][1]).size(), 62U);
    EXPECT_THAT(std::get<std::string>(r[0][1]), ::testing::StartsWith("<TABLE BORDER=2>"));
    EXPECT_EQ(std::get<std::string>(r[3][1]).size(), 347U);
}

// Ten copies of the 11-character string plus a newline make 111 bytes, five lines make 555, and
// the memo must come back that long.
TEST_F(Campioni, SubAllocatedMemoKeepsItsFullLength) {
    const auto r = Apri("lgpl3-paradoxdriver/memo.db").Record();
    std::string riga;
    for (int i = 0; i < 10; ++i) {
        riga += "01234567890";
    }
    std::string atteso;
    for (int i = 0; i < 5; ++i) {
        atteso += riga + "\n";
    }
    ASSERT_EQ(atteso.size(), 555U);
    EXPECT_EQ(std::get<std::string>(r[0][1]), atteso);
}

// get_if skips blank memos; one memo of 56864 bytes must be read whole.
TEST_F(Campioni, SingleBlobMemo) {
    const auto r = Apri("lgpl3-paradoxdriver/CUSTOMER.DB").Record();
    std::vector<std::size_t> lunghezze;
    for (const auto& rec : r) {
        if (const auto* s = std::get_if<std::string>(&rec[8])) {
            lunghezze.push_back(s->size());
        }
    }
    EXPECT_THAT(lunghezze, ::testing::Contains(56864U));
    EXPECT_THAT(std::get<std::string>(r[3][8]), HasSubstr("The PARADOX File Structure"));
}

// Every memo in this table is blank, so reading needs no blob data.
TEST_F(Campioni, BareMemoFileWithNullMemos) {
    for (const auto& r : Apri("bsd3-teverett/CUSTOMER.DB").Record()) {
        EXPECT_TRUE(Nullo(r[8]));
    }
}

// Graphic fields come back as bytes without the prefix; the rest starts with "BM" and is 20078
// bytes long.
TEST_F(Campioni, GraphicLosesItsPrefix) {
    const auto r = Apri("lgpl3-paradoxdriver/graphic240.db").Record();
    const auto& img = std::get<std::vector<uint8_t>>(r[0][1]);
    ASSERT_EQ(img.size(), 20078U);
    EXPECT_EQ(img[0], 'B');
    EXPECT_EQ(img[1], 'M');
    // The bitmap's own size field agrees with what was read.
    EXPECT_EQ(img[2] | (img[3] << 8) | (img[4] << 16), 20078);
}

// Opening works and only reading the records fails, with a message naming the .mb file.
TEST_F(Campioni, TableWithoutItsMemoFileFailsWhenRecordsPointThere) {
    const auto t = Apri("bsd3-teverett/MEMBRE.DB");
    EXPECT_EQ(t.Campi().size(), 92U);
    try {
        (void)t.Record();
        FAIL() << "read a table whose blobs are missing";
    } catch (const ErroreTabella& e) {
        EXPECT_THAT(e.what(), HasSubstr(".mb"));
    }

    // The same table as a project might lose it: copied alone into a folder.
    prova::CartellaTemporanea tmp;
    // HERCULES.DB copied without its HERCULES.MB fails the same way, though the copy in the
    // samples folder reads.
    fs::copy_file(Campione("bsd3-teverett/HERCULES.DB"), tmp() / "HERCULES.DB");
    EXPECT_THROW((void)TabellaParadox::Apri(tmp() / "HERCULES.DB").Record(), ErroreTabella);
}

// Each encrypted sample must fail already when opened, with the password message.
TEST_F(Campioni, EncryptedTablesAreRefused) {
    for (const char* f : {"encrypted.db", "encrypted35.db", "encryptedmemo.db"}) {
        SCOPED_TRACE(f);
        try {
            (void)Apri(std::string("lgpl3-paradoxdriver/") + f);
            FAIL() << "opened an encrypted table";
        } catch (const ErroreTabella& e) {
            EXPECT_THAT(e.what(), HasSubstr("tabella protetta da password"));
        }
    }
}

// Recognition goes by content: an encrypted table counts, while its memo and index files and a
// text file do not.
TEST_F(Campioni, RecognisedByContent) {
    EXPECT_TRUE(TabellaParadox::RiconosciFile(Campione("bsd3-teverett/HERCULES.DB")));
    EXPECT_TRUE(TabellaParadox::RiconosciFile(Campione("lgpl3-paradoxdriver/encrypted35.db")));
    EXPECT_FALSE(TabellaParadox::RiconosciFile(Campione("bsd3-teverett/HERCULES.MB")));
    EXPECT_FALSE(TabellaParadox::RiconosciFile(Campione("bsd3-teverett/HERCULES.PX")));
    EXPECT_FALSE(TabellaParadox::RiconosciFile(Campione("README.md")));
}

} // namespace
} // namespace custos
