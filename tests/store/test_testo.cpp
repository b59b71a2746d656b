/*
 * Tests the text helpers: conversion between Windows-1252 and UTF-8 in both directions, with a
 * strict and a replacing reverse, Trim, two upper-casing functions, case-insensitive equality and
 * ordering, and the splitting and joining of lines.
 */
#include "store/Errori.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

using namespace custos;

TEST(Testo, EveryWindows1252ByteSurvivesAUtf8RoundTrip) {
    std::string tutti;
    // Every byte from 1 to 255 must come back unchanged after going to UTF-8 and back.
    for (int b = 1; b < 256; ++b) {
        tutti += static_cast<char>(b);
    }
    EXPECT_EQ(Cp1252DaUtf8(Utf8DaCp1252(tutti)), tutti);
    EXPECT_EQ(Utf8DaCp1252("\x80\xE0"), "\xE2\x82\xAC\xC3\xA0"); // euro sign, a grave
}

TEST(Testo, AsciiRunsOfAnyLengthAroundOtherBytes) {
    // The conversion copies ASCII runs whole, eight bytes at a time: each byte is encoded on its own
    // wherever it falls in or across those words.
    for (const std::string alto : {"\x80", "\xE0", "\x81", "\xFF"}) {
        // Run lengths 0 to 19 and the values near 8 and 16 for dopo place the high byte at each
        // offset within an 8-byte word and across word boundaries.
        for (std::size_t prima = 0; prima < 20; ++prima) {
            for (std::size_t dopo : {0, 1, 7, 8, 9, 17}) {
                const std::string a(prima, 'a');
                const std::string b(dopo, 'b');
                EXPECT_EQ(Utf8DaCp1252(a + alto + b + alto), a + Utf8DaCp1252(alto) + b + Utf8DaCp1252(alto));
                EXPECT_EQ(Cp1252DaUtf8(Utf8DaCp1252(a + alto + b + alto)), a + alto + b + alto);
            }
        }
    }
    EXPECT_EQ(Utf8DaCp1252(""), "");
    EXPECT_EQ(Utf8DaCp1252("solo ASCII, pi\x7F lungo di otto"), "solo ASCII, pi\x7F lungo di otto");
}

TEST(Testo, RefusesWhatWindows1252CannotHold) {
    EXPECT_THROW(Cp1252DaUtf8("\xE4\xB8\xAD"), ErroreDati);  // a CJK ideograph
    EXPECT_THROW(Cp1252DaUtf8("abc\xC3"), ErroreDati);        // truncated sequence
    EXPECT_THROW(Cp1252DaUtf8("\xC0\xAF"), ErroreDati);       // overlong slash
    // Each sequence that cannot be converted becomes one question mark, and so does a lone byte
    // that is not valid UTF-8.
    EXPECT_EQ(Cp1252DaUtf8Sostituendo("a\xE4\xB8\xAD" "b\xFF"), "a?b?");
    // A sequence cut off at the very end, after a run longer than eight bytes, is replaced too.
    EXPECT_EQ(Cp1252DaUtf8Sostituendo("ASCII lungo oltre otto byte\xC3"), "ASCII lungo oltre otto byte?");
}

TEST(Testo, TrimRemovesEveryCodeUpTo32) {
    // The explicit length 17 keeps the trailing NUL inside the string; codes 0 to 32 are removed
    // from both ends, while the inner space stays.
    EXPECT_EQ(Trim(std::string("\x01\t \r\nciao mondo\x1F \0", 17)), "ciao mondo");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0"); // a non-breaking space is not a blank here
}

TEST(Testo, UpperCaseRules) {
    // MaiuscoleAZ changes only a to z, while Maiuscole also changes some bytes above 127, as the
    // next expectation shows.
    EXPECT_EQ(MaiuscoleAZ("citt\xE0 abc"), "CITT\xE0 ABC");
    EXPECT_EQ(Maiuscole("citt\xE0"), "CITT\xC0");
    EXPECT_TRUE(UgualiSenzaMaiuscole("Dati Generali", "dati generali"));
    // A trailing blank makes the names differ, so no trimming happens before comparing.
    EXPECT_FALSE(UgualiSenzaMaiuscole("Dati", "Dati "));
}

// The tree's order: the same sign as comparing the upper-cased copies, whatever the bytes.
TEST(Testo, ConfrontaSenzaMaiuscoleOrdinaComeLeMaiuscole) {
    const std::vector<std::string> nomi = {"",      "a",         "A",         "ab",     "Abc",   "abd",
                                           "citt\xE0", "CITT\xC0", "citta",     "\xE8",  "E",     "\xFF",
                                           "\x80",  "Dati ",     "dati",      "z\x9A", "Z\x8A", "~"};
    // Only the sign is compared, since the magnitude of a comparison result is unspecified.
    const auto segno = [](int x) { return (x > 0) - (x < 0); };
    for (const auto& a : nomi) {
        for (const auto& b : nomi) {
            const std::string ma = Maiuscole(a);
            const std::string mb = Maiuscole(b);
            EXPECT_EQ(segno(ConfrontaSenzaMaiuscole(a, b)), segno(ma.compare(mb))) << a << " / " << b;
        }
    }
}

TEST(Testo, LineEndsAreCrLfLoneCrOrLoneLf) {
    struct Caso {
        std::string testo;
        std::vector<std::string> righe;
    };
    // CR LF, a lone CR and a lone LF each end a line, so LF then CR LF gives an empty middle line.
    // A final line end adds no empty last line, an empty text gives no lines, and a lone CR LF
    // gives one empty line.
    const Caso casi[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(DividiRighe(c.testo), c.righe) << c.testo;
    }
    // Joining ends every line with CR LF, the last one included.
    EXPECT_EQ(UnisciRighe({"a", "", "b"}), "a\r\n\r\nb\r\n");
}
