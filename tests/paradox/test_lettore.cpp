// The reader on tables made by the test writer: versions, code pages, block chains, blob sizes.
#include "ScrittoreParadox.h"

#include "store/Errori.h"
#include "store/Paradox.h"

#include <gtest/gtest.h>

namespace custos {
namespace {
using prova::CampoScritto;
using prova::TabellaScritta;
using prova::ValoreScritto;
using T = TipoCampoParadox;

// in_place_type names the variant alternative explicitly, instead of leaving it to converting
// construction.
ValoreScritto Testo(std::string s) { return ValoreScritto(std::in_place_type<std::string>, std::move(s)); }
ValoreScritto Intero(int64_t n) { return ValoreScritto(std::in_place_type<int64_t>, n); }

// Writes the table with the test writer, then hands both buffers to the reader, which decodes them
// from memory.
TabellaParadox Leggi(const TabellaScritta& t) {
    auto f = prova::Scrivi(t);
    return TabellaParadox::DaMemoria(std::move(f.db), std::move(f.mb), "prova.db");
}

TEST(LettoreParadox, EveryVersionFrom30To7x) {
    // Each version value is written into the header, and Versione() must report it unchanged.
    for (const int versione : {3, 4, 5, 9, 10, 11, 12}) {
        SCOPED_TRACE(versione);
        TabellaScritta t;
        t.versione = versione;
        t.campi = {{"Numero", T::Lungo, 4}, {"Nome", T::Alfa, 20}};
        // Record 1 has an empty Nome and record 2 an empty Numero. Both must come back as
        // std::monostate, not as 0 or "".
        t.record = {{Intero(-7), Testo("uno")}, {Intero(0), ValoreScritto()}, {ValoreScritto(), Testo("tre")}};
        const auto p = Leggi(t);
        EXPECT_EQ(p.Versione(), versione);
        ASSERT_EQ(p.Campi().size(), 2U);
        EXPECT_EQ(p.Campi()[1].nome, "Nome");
        const auto r = p.Record();
        ASSERT_EQ(r.size(), 3U);
        EXPECT_EQ(std::get<int64_t>(r[0][0]), -7);
        EXPECT_EQ(std::get<std::string>(r[0][1]), "uno");
        EXPECT_EQ(std::get<int64_t>(r[1][0]), 0);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r[1][1]));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(r[2][0]));
    }
}

TEST(LettoreParadox, IntegerLimitsSurviveTheSignBit) {
    TabellaScritta t;
    t.campi = {{"L", T::Lungo, 4}, {"S", T::Breve, 2}};
    // Each value sits one above the minimum of its type, and -1 has every bit set, so the reader's
    // sign extension is checked at both ends.
    t.record = {{Intero(INT32_MIN + 1), Intero(-32767)}, {Intero(INT32_MAX), Intero(32767)}, {Intero(-1), Intero(-1)}};
    const auto r = Leggi(t).Record();
    EXPECT_EQ(std::get<int64_t>(r[0][0]), INT32_MIN + 1);
    EXPECT_EQ(std::get<int64_t>(r[0][1]), -32767);
    EXPECT_EQ(std::get<int64_t>(r[1][0]), INT32_MAX);
    EXPECT_EQ(std::get<int64_t>(r[1][1]), 32767);
    EXPECT_EQ(std::get<int64_t>(r[2][0]), -1);
    EXPECT_EQ(std::get<int64_t>(r[2][1]), -1);
}

TEST(LettoreParadox, FullLengthAlphaHasNoTerminator) {
    TabellaScritta t;
    // Each value fills its whole field, so there is no terminating NUL. Reading A must stop at its
    // 5 bytes and not run on into B.
    t.campi = {{"A", T::Alfa, 5}, {"B", T::Alfa, 3}};
    t.record = {{Testo("abcde"), Testo("xyz")}};
    const auto r = Leggi(t).Record();
    EXPECT_EQ(std::get<std::string>(r[0][0]), "abcde");
    EXPECT_EQ(std::get<std::string>(r[0][1]), "xyz");
}

TEST(LettoreParadox, TextOfCodePage850ArrivesAsWindows1252) {
    TabellaScritta t;
    t.codicePagina = 850;
    // The writer stores the field name and the texts in code page 850. The reader must convert
    // them back, for the name as well as for the data.
    t.campi = {{prova::Cp850DaCp1252("Citt\xE0"), T::Alfa, 60}, {"Note", T::Memo, 11}};
    const std::string testo = "Perch\xE9 l'universit\xE0 \xE8 chiusa: \xC8 cos\xEC, 30\xB0";
    // The memo gets the doubled text, so the conversion is checked on the blob path as well as on
    // the in-record one.
    t.record = {{Testo(prova::Cp850DaCp1252(testo)), Testo(prova::Cp850DaCp1252(testo + testo))}};
    const auto p = Leggi(t);
    EXPECT_EQ(p.Campi()[0].nome, "Citt\xE0");
    // The lookup by name also matches a differently cased spelling, and that includes the accented
    // final letter.
    EXPECT_TRUE(p.IndiceCampo("CITT\xC0").has_value());
    const auto r = p.Record();
    EXPECT_EQ(std::get<std::string>(r[0][0]), testo);
    EXPECT_EQ(std::get<std::string>(r[0][1]), testo + testo);
}

TEST(LettoreParadox, ChainOrderNotFileOrder) {
    TabellaScritta t;
    t.bloccoKiB = 1;
    // The writer places the blocks in reverse file order. The reader must follow the chain, and
    // the ascending N values check that it does.
    t.blocchiAlContrario = true;
    // At 4 + 200 = 204 bytes a record, a 1 KiB block holds at most 5 records, so 50 records span
    // at least 10 chained blocks.
    t.campi = {{"N", T::Lungo, 4}, {"Riempitivo", T::Alfa, 200}};
    for (int i = 1; i <= 50; ++i) {
        t.record.push_back({Intero(i), Testo(std::string(150, 'x'))});
    }
    const auto r = Leggi(t).Record();
    ASSERT_EQ(r.size(), 50U);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(std::get<int64_t>(r[i][0]), i + 1);
    }
}

TEST(LettoreParadox, BlobsOfEverySize) {
    // In the record, at the chunk edges of a sub-allocated block, the largest sub-allocated blob,
    // single blobs of one and of several 4 KiB units.
    const std::size_t lunghezze[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 2048, 2049, 4087, 4088, 40000};
    TabellaScritta t;
    t.campi = {{"N", T::Lungo, 4}, {"Memo", T::Memo, 11}, {"Foto", T::Grafico, 11}, {"Bin", T::Binario, 30}};
    std::vector<std::string> attesi;
    for (const std::size_t n : lunghezze) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            // The contents depend on both n and i, so blobs of different lengths never share a
            // prefix pattern.
            s += static_cast<char>('a' + (i * 7 + n) % 26);
        }
        s.resize(n);
        if (n > 3) {
            s[n / 2] = '\0'; // a NUL inside a blob must not cut it
        }
        attesi.push_back(s);
        // A length of 0 is stored as a null value and must read back as std::monostate rather than
        // as an empty string.
        const ValoreScritto v = n == 0 ? ValoreScritto() : Testo(s);
        // The same bytes go into a memo, a graphic and a binary field. The memo reads back as a
        // string, and the other two as std::vector<uint8_t>.
        t.record.push_back({Intero(static_cast<int64_t>(n)), v, v, v});
    }
    const auto r = Leggi(t).Record();
    ASSERT_EQ(r.size(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        SCOPED_TRACE(attesi[i].size());
        if (attesi[i].empty()) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(r[i][1]));
            EXPECT_TRUE(std::holds_alternative<std::monostate>(r[i][2]));
            continue;
        }
        EXPECT_EQ(std::get<std::string>(r[i][1]), attesi[i]);
        const auto& foto = std::get<std::vector<uint8_t>>(r[i][2]);
        EXPECT_EQ(std::string(foto.begin(), foto.end()), attesi[i]);
        const auto& bin = std::get<std::vector<uint8_t>>(r[i][3]);
        EXPECT_EQ(std::string(bin.begin(), bin.end()), attesi[i]);
    }
}

TEST(LettoreParadox, EmptyTable) {
    TabellaScritta t;
    t.campi = {{"N", T::Lungo, 4}};
    const auto p = Leggi(t);
    // With no records, NumeroRecord() is 0 and Record() returns an empty list.
    EXPECT_EQ(p.NumeroRecord(), 0U);
    EXPECT_TRUE(p.Record().empty());
}

} // namespace
} // namespace custos
