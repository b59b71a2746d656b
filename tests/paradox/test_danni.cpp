// Damaged tables are refused with a message, never read past their bounds.
#include "ScrittoreParadox.h"

#include "store/Errori.h"
#include "store/Paradox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace custos {
namespace {
using prova::FileParadox;
using prova::TabellaScritta;
using prova::ValoreScritto;
using T = TipoCampoParadox;

// Layout of the fixture: 1 KiB blocks after a 2 KiB header; records of 55 bytes, 18 to a block.
constexpr std::size_t kIntestazione = 0x800;
// Must equal the bloccoKiB = 1 that Fixture sets; Record() and the chain cases step from block to
// block by this size.
constexpr std::size_t kBlocco = 1024;
// The fixture's field sizes add up to this: 4 + 40 + 11 = 55. With the 6 bytes Record() skips at
// each block start, 18 records take 6 + 18 * 55 = 996 bytes, and a 19th would overrun the
// 1024-byte block.
constexpr std::size_t kRecord = 55;
// 44 = 4 + 40, the bytes of N and Nome that come before Memo. The cases below write the memo
// pointer at +1 and its length at +5.
constexpr std::size_t kPuntatoreMemo = 44; // in-record byte of the memo, then pointer and length
// Offset in the memo file of the block that holds record 0's 100-byte memo. The sub-allocated
// cases patch its entry table from byte 12 on.
constexpr std::size_t kBloccoSottoAllocato = 4096;
// Offset of the block that holds record 1's 5000-byte memo. 5000 bytes do not fit in one 4096-byte
// unit, so the blob takes two, and FixtureReads expects the memo file to be 8192 + 2 * 4096 bytes.
constexpr std::size_t kBloccoSingolo = 8192;

// Byte offset of record i in the table file. Worked example: Record(20) = 0x800 + 1 * 1024 + 6 + 2
// * 55 = 3188, the third record of the second block.
std::size_t Record(std::size_t i) { return kIntestazione + (i / 18) * kBlocco + 6 + (i % 18) * kRecord; }

// Little-endian, low byte first; at() throws rather than writing past the end of a shortened
// buffer.
void Metti16(std::string& s, std::size_t i, uint16_t v) {
    s.at(i) = static_cast<char>(v & 0xFF);
    s.at(i + 1) = static_cast<char>(v >> 8);
}

// Low half first, so 0x00FF0000 becomes the bytes 00 00 FF 00.
void Metti32(std::string& s, std::size_t i, uint32_t v) {
    Metti16(s, i, static_cast<uint16_t>(v & 0xFFFF));
    Metti16(s, i + 2, static_cast<uint16_t>(v >> 16));
}

// 30 records in two blocks; record 0 has a sub-allocated memo, record 1 a single-blob memo.
FileParadox Fixture() {
    // 30 records fill the first block with 18 and put 12 in the second, which gives the two blocks
    // FixtureReads checks.
    TabellaScritta t;
    t.bloccoKiB = 1;
    t.campi = {{"N", T::Lungo, 4}, {"Nome", T::Alfa, 40}, {"Memo", T::Memo, 11}};
    // Record 0 takes the first branch even though 0 % 3 == 0. Records 3, 6, ..., 27 get a
    // one-character memo, and the rest keep a default value.
    for (int i = 0; i < 30; ++i) {
        ValoreScritto memo;
        if (i == 0) {
            memo.emplace<std::string>(100, 'a');
        } else if (i == 1) {
            memo.emplace<std::string>(5000, 'b');
        } else if (i % 3 == 0) {
            memo.emplace<std::string>("c");
        }
        t.record.push_back({ValoreScritto(std::in_place_type<int64_t>, i), ValoreScritto("nome"), memo});
    }
    return prova::Scrivi(t);
}

// Takes the files by value, so callers either copy or move. Without conMemo the table is opened
// with no memo file at all.
void Leggi(FileParadox f, bool conMemo = true) {
    const auto t = TabellaParadox::DaMemoria(std::move(f.db), conMemo ? std::optional(std::move(f.mb)) : std::nullopt,
                                             "prova.db");
    (void)t.Record();
}

TEST(DanniParadox, FixtureReads) {
    const auto f = Fixture();
    // 0x800 + 2 * 1024 = 4096 bytes: the header plus exactly two data blocks.
    ASSERT_EQ(f.db.size(), kIntestazione + 2 * kBlocco);
    ASSERT_EQ(f.mb.size(), kBloccoSingolo + 2 * 4096);
    EXPECT_NO_THROW(Leggi(f));
}

// One damage case: nome feeds SCOPED_TRACE, danno edits a fresh fixture in place, and messaggio
// must be a substring of the error text.
struct Caso {
    const char* nome;
    std::function<void(FileParadox&)> danno;
    const char* messaggio;
};

TEST(DanniParadox, RefusedWithAClearMessage) {
    const Caso casi[] = {
        {"chain loops", [](FileParadox& f) { Metti16(f.db, kIntestazione + kBlocco, 1); }, "torna sul blocco 1"},
        {"chain leaves the file", [](FileParadox& f) { Metti16(f.db, kIntestazione, 500); }, "fuori dal file"},
        {"no first block", [](FileParadox& f) { Metti16(f.db, 0x0E, 0); }, "primo blocco"},
        {"first block past the end", [](FileParadox& f) { Metti16(f.db, 0x0E, 3); }, "fuori dal file"},
        {"more records declared", [](FileParadox& f) { Metti32(f.db, 0x06, 31); }, "meno record"},
        {"fewer records declared", [](FileParadox& f) { Metti32(f.db, 0x06, 29); }, "pi\xF9 record"},
        {"block count not whole records", [](FileParadox& f) { Metti16(f.db, kIntestazione + 4, 5); },
         "numero di record non valido"},
        {"block count past the block", [](FileParadox& f) { Metti16(f.db, kIntestazione + 4, 18 * kRecord); },
         "numero di record non valido"},
        {"unknown newer version", [](FileParadox& f) { f.db[0x39] = 13; }, "versione"},
        {"unknown older version", [](FileParadox& f) { f.db[0x39] = 2; }, "versione"},
        {"an index file", [](FileParadox& f) { f.db[0x04] = 1; }, "non \xE8 una tabella di dati"},
        {"encrypted", [](FileParadox& f) { Metti32(f.db, 0x5C, 0x1234); }, "tabella protetta da password"},
        {"no fields", [](FileParadox& f) { Metti16(f.db, 0x21, 0); }, "numero dei campi"},
        {"negative field count", [](FileParadox& f) { Metti16(f.db, 0x21, 0xFFFF); }, "numero dei campi"},
        {"too many fields", [](FileParadox& f) { Metti16(f.db, 0x21, 300); }, "numero dei campi"},
        {"descriptors beyond the header",
         [](FileParadox& f) {
             // 0x02 is the header-size field, which the header cases below also patch. With 250
             // fields, the descriptors no longer fit in a header cut to 0x600 bytes.
             Metti16(f.db, 0x21, 250);
             Metti16(f.db, 0x02, 0x600);
         },
         "escono"},
        {"unknown field type", [](FileParadox& f) { f.db[0x78] = 0x07; }, "tipo o una dimensione"},
        {"long of wrong size", [](FileParadox& f) { f.db[0x79] = 3; }, "tipo o una dimensione"},
        {"blob smaller than its pointer", [](FileParadox& f) { f.db[0x7D] = 9; }, "tipo o una dimensione"},
        {"record size disagrees", [](FileParadox& f) { Metti16(f.db, 0x00, kRecord + 1); }, "dimensione dei record"},
        {"zero record size", [](FileParadox& f) { Metti16(f.db, 0x00, 0); }, "dimensione dei record"},
        {"header larger than the file", [](FileParadox& f) { Metti16(f.db, 0x02, 0xF000); }, "intestazione"},
        {"header too small", [](FileParadox& f) { Metti16(f.db, 0x02, 0x40); }, "intestazione"},
        {"odd block size", [](FileParadox& f) { f.db[0x05] = 3; }, "dimensione dei blocchi"},
        {"field names unterminated",
         [](FileParadox& f) { std::fill(f.db.begin() + 0x78 + 6 + 4 + 12 + 261, f.db.begin() + kIntestazione, 'x'); },
         "nomi dei campi"},
        {"blob outside the memo file",
         [](FileParadox& f) { Metti32(f.db, Record(0) + kPuntatoreMemo + 1, 0x00FF0000); }, "fuori dal file .mb"},
        {"blob in the memo file's header",
         [](FileParadox& f) { Metti32(f.db, Record(0) + kPuntatoreMemo + 1, 0x00000001); }, "fuori dal file .mb"},
        {"sub-allocated index out of range",
         [](FileParadox& f) { Metti32(f.db, Record(0) + kPuntatoreMemo + 1, kBloccoSottoAllocato | 64); },
         "non corrisponde"},
        {"sub-allocated entry deleted", [](FileParadox& f) { f.mb[kBloccoSottoAllocato + 12 + 4] = 0; },
         "non corrisponde"},
        {"sub-allocated data past the block", [](FileParadox& f) { f.mb[kBloccoSottoAllocato + 12] = '\xFF'; },
         "non corrisponde"},
        {"sub-allocated entry in the entry table", [](FileParadox& f) { f.mb[kBloccoSottoAllocato + 12] = 1; },
         "non corrisponde"},
        {"length disagrees with the entry",
         [](FileParadox& f) { Metti32(f.db, Record(0) + kPuntatoreMemo + 5, 101); }, "non corrisponde"},
        {"single blob without its index",
         [](FileParadox& f) { Metti32(f.db, Record(1) + kPuntatoreMemo + 1, kBloccoSingolo | 3); },
         "non corrisponde"},
        {"single blob length disagrees", [](FileParadox& f) { Metti32(f.mb, kBloccoSingolo + 3, 4999); },
         "non corrisponde"},
        {"single blob longer than its block",
         [](FileParadox& f) {
             // Both lengths are set to 9000 so that they agree with each other. The two-unit block
             // of 8192 bytes is then the only thing that is too short.
             Metti32(f.mb, kBloccoSingolo + 3, 9000);
             Metti32(f.db, Record(1) + kPuntatoreMemo + 5, 9000);
         },
         "non corrisponde"},
        {"blob block of zero units", [](FileParadox& f) { Metti16(f.mb, kBloccoSingolo + 1, 0); }, "troncato"},
        {"blob block past the memo file", [](FileParadox& f) { Metti16(f.mb, kBloccoSingolo + 1, 3); }, "troncato"},
        {"blob in a free block", [](FileParadox& f) { f.mb[kBloccoSottoAllocato] = 4; }, "non contiene memo"},
        {"memo file cut short", [](FileParadox& f) { f.mb.resize(kBloccoSingolo + 100); }, "troncato"},
    };
    // Every case starts from a new fixture, so damage never builds up from one case to the next.
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        auto f = Fixture();
        caso.danno(f);
        try {
            Leggi(std::move(f));
            // ADD_FAILURE rather than FAIL, so the loop goes on to report the remaining cases.
            ADD_FAILURE() << "damage not noticed";
        } catch (const ErroreTabella& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(caso.messaggio));
        }
    }
}

TEST(DanniParadox, MissingMemoFileIsNamed) {
    try {
        // The fixture has blobs in records 0 and 1, so reading without the memo file must stop
        // with an error that names that file.
        Leggi(Fixture(), false);
        FAIL() << "read blobs without their memo file";
    } catch (const ErroreTabella& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("manca il file dei memo (.mb)"));
    }
}

TEST(DanniParadox, EveryTruncationIsRefused) {
    const auto f = Fixture();
    // Every prefix length of the table file, from the empty file up to one byte short of its 4096
    // bytes, must be refused.
    for (std::size_t n = 0; n < f.db.size(); ++n) {
        auto g = f;
        g.db.resize(n);
        EXPECT_THROW(Leggi(std::move(g)), ErroreTabella) << "table cut at " << n;
    }
    // The memo file is cut in steps of 7 bytes, starting with the empty file: 2341 cuts out of
    // 16384 bytes.
    for (std::size_t n = 0; n < f.mb.size(); n += 7) {
        auto g = f;
        g.mb.resize(n);
        EXPECT_THROW(Leggi(std::move(g)), ErroreTabella) << "memo file cut at " << n;
    }
}

// Random damage must end in success or in the reader's own error, nothing else; with the sanitizer
// build this also shows that no byte outside the files is read.
TEST(DanniParadox, RandomDamageEndsInAnErrorOrAResult) {
    const auto f = Fixture();
    // The fixed seed makes every run apply the same damage.
    std::mt19937 gen(20240611);
    for (int i = 0; i < 3000; ++i) {
        auto g = f;
        // One iteration in three damages the memo file, and the other two damage the table.
        std::string& bersaglio = i % 3 == 0 ? g.mb : g.db;
        // On even iterations the damage stays within the first 0x900 bytes: the table's header
        // plus the start of its first block. The fixture files are never empty, so zona is never
        // zero.
        const std::size_t zona = i % 2 == 0 ? std::min<std::size_t>(bersaglio.size(), 0x900) : bersaglio.size();
        // Between one and six bytes are changed per iteration.
        const int quanti = 1 + static_cast<int>(gen() % 6);
        for (int k = 0; k < quanti; ++k) {
            bersaglio[gen() % zona] = static_cast<char>(gen());
        }
        try {
            // Errore is caught rather than only ErroreTabella, so any of the program's own errors
            // counts as an acceptable end.
            Leggi(std::move(g));
        } catch (const Errore&) {
        }
    }
}

} // namespace
} // namespace custos
