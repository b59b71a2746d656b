/*
 * Checks template expansion, safe file names and the joining of RTF letters against literal
 * expected strings. Espandi runs each template through TNGeneraDocumento with a fixed two-entry
 * lookup and can record every name the callback is asked for. The tag cases pin down line-end
 * handling, whitespace and parameters inside a tag, unknown names and unterminated tags.
 */
#include "documents/GeneraDocumento.h"

#include <gtest/gtest.h>

#include <map>

namespace custos {
namespace {

struct CasoTag {
    const char* modello;
    const char* atteso;
};

// Text is set before EspandiVariabili and read back with Testo afterwards; names missing from the
// map expand to an empty string.
std::string Espandi(const std::string& testo, std::vector<std::string>* chiesti = nullptr) {
    TNGeneraDocumento g;
    g.ImpostaTesto(testo);
    g.EspandiVariabili([&](std::string_view nome) -> std::string {
        if (chiesti) chiesti->emplace_back(nome);
        static const std::map<std::string, std::string, std::less<>> valori = {{"SCUOLA_CAP", "40100"},
                                                                               {"TAG", "<#SCUOLA_CAP>"}};
        const auto it = valori.find(nome);
        return it == valori.end() ? std::string() : it->second;
    });
    return g.Testo();
}

TEST(TNGeneraDocumento, SintassiDeiTag) {
    // Every line end (\n, \r or \r\n) becomes \r\n and a final one is added, except for empty
    // input and for an unterminated tag, where output stops at the value; a value holding tag
    // syntax is not expanded again.
    const CasoTag casi[] = {
        {"", ""},
        {"senza tag", "senza tag\r\n"},
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"<#SCUOLA_CAP>", "40100\r\n"},
        {"x< \t# SCUOLA_CAP  param=1 >y", "x40100y\r\n"},
        {"<\r\n#SCUOLA_CAP>", "40100\r\n"},
        {"<#SCUOLA_CAPx>", "\r\n"},
        {"<#SCONOSCIUTO>z", "z\r\n"},
        {"a < b <c> <", "a < b <c> <\r\n"},
        {"prima <#SCUOLA_CAP senza fine", "prima 40100"},
        {"<#TAG>", "<#SCUOLA_CAP>\r\n"},
        {"<#9X>", "\r\n"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Espandi(c.modello), c.atteso) << c.modello;
    }
}

// Nothing is cached: <#B><#A><#B> asks for B, A, B, one call per tag in text order.
TEST(TNGeneraDocumento, UnaRichiestaPerOccorrenzaInOrdine) {
    std::vector<std::string> chiesti;
    Espandi("<#B><#A><#B>", &chiesti);
    EXPECT_EQ(chiesti, (std::vector<std::string>{"B", "A", "B"}));
}

TEST(NomeFileSicuro, NessunaUscitaDallaCartella) {
    EXPECT_EQ(NomeFileSicuro("Rossi"), "Rossi");
    // Slash, backslash and a leading dot become underscores, so "../x\\y" gives "_._x_y"; later
    // dots stay.
    EXPECT_EQ(NomeFileSicuro("../x\\y"), "_._x_y");
    EXPECT_EQ(NomeFileSicuro(".nascosto"), "_nascosto");
    EXPECT_EQ(NomeFileSicuro("a\tb\x01"), "a_b_");
    EXPECT_EQ(NomeFileSicuro("D'Amico P."), "D'Amico P.");
}

// Where a letter's body begins, so a series is joined under one prologue and one letterhead.
TEST(UnisciLettere, CorpoDopoIlPrologo) {
    const struct {
        const char* rtf;
        const char* corpo;
    } casi[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 T;}}{\\*\\pnseclvl1\\pnucrm}\\sectd{\\header H\\par }\\pard Testo}",
         "\\pard Testo}"},
        {"{\\rtf1\\ansi{\\info{\\title x}}\r\n\\trowd\\cellx100 a\\cell\\row}", "\r\n\\trowd\\cellx100 a\\cell\\row}"},
        // No prologue group: the body follows the opening control word, never before it.
        {"{\\rtf1{\\b grassetto}}", "{\\b grassetto}}"},
        {"testo semplice", "testo semplice"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(std::string_view(c.rtf).substr(InizioCorpo(c.rtf)), c.corpo) << c.rtf;
    }
    // The first letter's closing brace and line end are dropped, \page\r\n goes in, and only the
    // next letter's body follows, so one prologue remains.
    EXPECT_EQ(UnisciLettere({"{\\rtf1{\\header H}A\\par }\r\n", "{\\rtf1{\\header H}B\\par }\r\n"}),
              "{\\rtf1{\\header H}A\\par \\page\r\nB\\par }\r\n");
    // A letter that ends on a table closes it with a paragraph before the break.
    EXPECT_EQ(UnisciLettere({"{\\rtf1{\\header H}\\trowd\\cellx9 A\\cell\\row\r\n}", "{\\rtf1{\\header H}B}"}),
              "{\\rtf1{\\header H}\\trowd\\cellx9 A\\cell\\row\r\n\\pard\\plain {\\fs2 \\par }\\page\r\nB}\r\n");
}

} // namespace
} // namespace custos
