/*
 * Tests the RTF reader. LeggiRtf turns RTF text into a Documento made of blocks, each a paragraph
 * or a table, plus font and colour tables. TestoSemplice flattens the result to UTF-8 text with
 * one line break per paragraph. Cases cover escapes and Unicode, skipped groups, character
 * formatting scoped by braces, paragraph properties and page breaks, a simple table, and malformed
 * or very deep input that must not throw.
 */
#include "shell/LettoreRtf.h"

#include <gtest/gtest.h>

using namespace custos::rtf;

namespace {

// Fetches block n as a paragraph. at and get throw if the index is out of range or the block is a
// table, which fails the test.
const Paragrafo& Par(const Documento& d, std::size_t n) { return std::get<Paragrafo>(d.blocchi.at(n)); }

TEST(LettoreRtf, TextOfTheCommonMarkup) {
    struct Caso {
        const char* rtf;
        const char* testo;
    };
    const Caso casi[] = {
        {R"({\rtf1 uno\par due})", "uno\ndue\n"},
        {R"({\rtf1 a\line b\tab c})", "a\nb\tc\n"},
        {R"({\rtf1 perch\'e8 \'80})", "perch\xC3\xA8 \xE2\x82\xAC\n"},
        {R"({\rtf1\uc1 x\u8364?y\u-4064?z})", "x\xE2\x82\xACy\xEF\x80\xA0z\n"},
        {R"({\rtf1\uc2 \u233\'e9\'e9!})", "\xC3\xA9!\n"},
        {R"({\rtf1 \{graffe\} e \\barra})", "{graffe} e \\barra\n"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\*\generator x;}{\info{\title t}}corpo})",
         "corpo\n"},
        {R"({\rtf1{\stylesheet{\s0 Normal;}}{\pict\wmetafile8 0102}testo})", "testo\n"},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt visibile}}})", "visibile\n"},
        {R"({\rtf1 a\~b\emdash c})", "a\xC2\xA0" "b\xE2\x80\x94" "c\n"},
        {"{\\rtf1 riga\r\nspezzata}", "rigaspezzata\n"},
        {R"({\rtf1 \bin3 {}\x fine})", "x fine\n"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(LeggiRtf(c.rtf).TestoSemplice(), c.testo) << c.rtf;
    }
}

TEST(LettoreRtf, CharacterFormatFollowsGroups) {
    const auto d = LeggiRtf(R"({\rtf1\fs20 n {\b g {\i gi}} {\ul s\ul0 n}\b b\b0\cf2 c\plain p})");
    const auto& f = Par(d, 0).frammenti;
    // Fragments split at each format change. Only the first few are addressed by index, and the
    // last two are taken from the end.
    ASSERT_GE(f.size(), 8U);
    EXPECT_EQ(f[0].testo, "n ");
    EXPECT_EQ(f[0].formato.mezziPunti, 20);
    EXPECT_EQ(f[1].testo, "g ");
    EXPECT_TRUE(f[1].formato.grassetto);
    EXPECT_EQ(f[2].testo, "gi");
    EXPECT_TRUE(f[2].formato.grassetto && f[2].formato.corsivo);
    EXPECT_FALSE(f[3].formato.grassetto); // the group of \b ended
    EXPECT_EQ(f[4].testo, "s");
    EXPECT_TRUE(f[4].formato.sottolineato);
    EXPECT_FALSE(f[5].formato.sottolineato);
    const auto& ultimi = f.back();
    EXPECT_EQ(ultimi.testo, "p");
    EXPECT_EQ(ultimi.formato, Carattere{});
    EXPECT_EQ(f[f.size() - 2].formato.colore, 2);
    EXPECT_EQ(f[f.size() - 2].testo, "c");
}

TEST(LettoreRtf, ParagraphPropertiesAndPageBreak) {
    // \pard resets paragraph properties, and indents and spacing keep the numbers given, a
    // negative first-line indent included. \page ends the current paragraph and makes the next one
    // start a new page, which gives three blocks.
    const auto d = LeggiRtf(R"({\rtf1\pard\qc\li200\ri100\fi-50\sb60\sa120 centro\par\pard\qj giust\page dopo\par})");
    ASSERT_EQ(d.blocchi.size(), 3U);
    const auto& a = Par(d, 0);
    EXPECT_EQ(a.allineamento, Allineamento::Centro);
    EXPECT_EQ(a.rientroSinistro, 200);
    EXPECT_EQ(a.rientroDestro, 100);
    EXPECT_EQ(a.rientroPrimaRiga, -50);
    EXPECT_EQ(a.spazioPrima, 60);
    EXPECT_EQ(a.spazioDopo, 120);
    EXPECT_EQ(Par(d, 1).allineamento, Allineamento::Giustificato);
    EXPECT_FALSE(Par(d, 1).nuovaPagina);
    EXPECT_TRUE(Par(d, 2).nuovaPagina);
    EXPECT_EQ(Par(d, 2).Testo(), "dopo");
}

TEST(LettoreRtf, FontAndColourTables) {
    // Fonts are looked up by the number after \f, not by position. The colour table's empty first
    // entry becomes an automatic colour.
    const auto d =
        LeggiRtf(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f3\froman Times New Roman;}}{\colortbl;\red128\green0\blue10;}x})");
    EXPECT_EQ(d.NomeFont(3), "Times New Roman");
    EXPECT_EQ(d.NomeFont(0), "Arial");
    ASSERT_EQ(d.colori.size(), 2U);
    EXPECT_TRUE(d.colori[0].automatico);
    EXPECT_EQ(d.colori[1].rosso, 128);
    EXPECT_EQ(d.colori[1].blu, 10);
}

TEST(LettoreRtf, SimpleTable) {
    // A row runs from \trowd to \row, with \cell ending each cell. A \par inside a cell makes a
    // second paragraph in that cell, and the whole table is one block between the paragraphs
    // before and after it.
    const auto d = LeggiRtf(R"({\rtf1 prima\par
\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row
\trowd\cellx1000\cellx2000\pard\intbl c\par c2\cell d\cell\row
\pard dopo\par})");
    ASSERT_EQ(d.blocchi.size(), 3U);
    const auto& t = std::get<Tabella>(d.blocchi[1]);
    ASSERT_EQ(t.righe.size(), 2U);
    ASSERT_EQ(t.righe[0].celle.size(), 2U);
    EXPECT_EQ(t.righe[0].celle[1].paragrafi.at(0).Testo(), "b");
    ASSERT_EQ(t.righe[1].celle[0].paragrafi.size(), 2U);
    EXPECT_EQ(t.righe[1].celle[0].paragrafi[1].Testo(), "c2");
    EXPECT_EQ(Par(d, 2).Testo(), "dopo");
}

TEST(LettoreRtf, MalformedInputNeverFails) {
    // Truncated escapes, unbalanced braces and an oversized \bin count must all be read without
    // throwing.
    const char* casi[] = {"", "{", "}", "{\\", "{\\'", "{\\'4", "\\u", "{\\rtf1 {{{{ testo", "}}}} a {", "\\bin999999 x"};
    for (const char* c : casi) {
        EXPECT_NO_THROW(LeggiRtf(c)) << c;
    }
    EXPECT_EQ(LeggiRtf("{\\rtf1 {{{profondo").TestoSemplice(), "profondo\n");
    // One hundred thousand nested groups check that very deep nesting neither throws nor loses the
    // text.
    const std::string profondo = std::string(100000, '{') + "x" + std::string(100000, '}');
    EXPECT_EQ(LeggiRtf(profondo).TestoSemplice(), "x\n");
}

} // namespace
