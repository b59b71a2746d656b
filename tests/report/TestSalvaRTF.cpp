#include "rtf/SalvaRTF.h"

#include "AmbienteProva.h"
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <functional>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::CartellaTemporanea;
using prova::Corpo;

// Writes one document with the goldens' heading lines and returns its body.
std::string Scrivi(const std::function<void(TSalvaRTF&)>& corpo) {
    CartellaTemporanea tmp;
    TSalvaRTF rtf;
    rtf.MargineSinistro = 30;
    rtf.MargineDestro = 20;
    rtf.MargineSuperiore = 20;
    rtf.MargineInferiore = 30;
    rtf.Intestazione = {"Istituto Comprensivo", "Scuola Media Alfa", ""};
    rtf.Apri(tmp() / "a.rtf");
    corpo(rtf);
    rtf.Chiudi();
    return Corpo(LeggiFile(tmp() / "a.rtf"));
}

TEST(SalvaRTF, PrologoEChiusuraComeDaRiferimento) { EXPECT_EQ(Scrivi([](TSalvaRTF&) {}), ""); }

struct CasoOperazione {
    const char* nome;
    std::function<void(TSalvaRTF&)> op;
    std::string atteso;
};

TEST(SalvaRTF, OgniOperazioneScriveLeSueRighe) {
    const CasoOperazione casi[] = {
        {"Titolo", [](TSalvaRTF& r) { r.Titolo("T"); },
         "\\par\r\n\\par \\pard \\qc\\nowidctlpar\\widctlpar\\box\\brdrsh\\brdrs\\brdrw30\\brsp240 \\adjustright "
         "\\shading2000 \r\n{\\b\\fs40 T }{\\fs40 \\par }\r\n\\pard \\nowidctlpar\\widctlpar\\adjustright \r\n"
         "\\par \\pard \\qj\r\n"},
        {"Sottotitolo", [](TSalvaRTF& r) { r.Sottotitolo("S"); },
         "\\par\r\n\\par \\pard \\nowidctlpar\\widctlpar\\box\\brdrsh\\brdrs\\brdrw20\\brsp100 \\shading2000\r\n"
         "{\\b\\fs25 S}{\\fs25 \\par }\r\n\\pard \\nowidctlpar\\widctlpar\\ \r\n\\par \\pard \\qj\r\n"},
        {"Sezione", [](TSalvaRTF& r) { r.Sezione("S"); }, "\\par\r\n\\par\r\n{\\keepn {\\b\\fs24 S }\\par }\r\n"},
        {"Sottosezione", [](TSalvaRTF& r) { r.Sottosezione("S"); }, "\\par\r\n\\par\r\n{\\b\\fs20 S }\r\n"},
        {"Grassetto", [](TSalvaRTF& r) { r.Grassetto("G"); }, "\\par {\\b\\fs20 G }\r\n"},
        {"Capitolo", [](TSalvaRTF& r) { r.Capitolo("C"); },
         "\\par \\pard \\ql \r\n{\\b\\fs28 C }{\\fs40 \\par }\r\n\\pard \\nowidctlpar\\widctlpar\\adjustright \r\n"
         "\\par \\pard \\qj\r\n"},
        {"Sottocapitolo", [](TSalvaRTF& r) { r.Sottocapitolo("C"); },
         "\\par \\pard \\ql \r\n{\\b\\fs24 C }{\\fs40 \\par }\r\n\\pard \\nowidctlpar\\widctlpar\\adjustright \r\n"
         "\\par \\pard \\qj\r\n"},
        {"SaltoPagina", [](TSalvaRTF& r) { r.SaltoPagina(); }, "\\page\r\n"},
        {"RigaVuota", [](TSalvaRTF& r) { r.RigaVuota(); }, "\\par \r\n"},
        {"RigaRTF", [](TSalvaRTF& r) { r.RigaRTF("{\\b x}"); }, "{\\b x}\r\n"},
        {"Landscape", [](TSalvaRTF& r) { r.Landscape(); },
         "\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\margrsxn1418\\margtsxn1418\\psz9\\linex0\\headery425\\footery709"
         "\\colsx709\\endnhere \r\n"},
        // Paragraphs have no line end, so a heading continues the paragraph's line.
        {"ParagrafoPoiTitolo", [](TSalvaRTF& r) { r.Paragrafo("P"); r.Sezione("S"); },
         "\\par P\\par\r\n\\par\r\n{\\keepn {\\b\\fs24 S }\\par }\r\n"},
        // The writer escapes nothing; byte 233 goes out as one byte.
        {"NessunEscape", [](TSalvaRTF& r) { r.Paragrafo("a\\b{c}\xE9"); }, "\\par a\\b{c}\xE9"},
        {"TabellaVuota", [](TSalvaRTF& r) { r.Tabella(); },
         "\\pard \\widctlpar\\intbl \\row\r\n\\pard \\widctlpar\r\n\\pard \\qj\\nowidctlpar\\widctlpar\\adjustright\r\n"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Scrivi(c.op), c.atteso) << c.nome;
    }
}

TEST(SalvaRTF, MarginiInTwipsA56Virgola6) {
    EXPECT_EQ(TSalvaRTF::Twips(0), 0);
    EXPECT_EQ(TSalvaRTF::Twips(30), 1698);
    EXPECT_EQ(TSalvaRTF::Twips(20), 1132);
    EXPECT_EQ(TSalvaRTF::Twips(7), 396); // 396.2
    EXPECT_EQ(TSalvaRTF::Twips(9), 509); // 509.4
    CartellaTemporanea tmp;
    TSalvaRTF rtf;
    rtf.Apri(tmp() / "a.rtf");
    rtf.Chiudi();
    const std::string s = LeggiFile(tmp() / "a.rtf");
    // The top margin leaves room for the heading lines, whatever the setting.
    EXPECT_NE(s.find("\\margl0\\margr0\\margt1418\\margb0\r\n"), std::string::npos);
    // No heading lines: the header group's opening line is followed directly by its closing.
    EXPECT_NE(s.find("\\cgrid {\r\n\\par }}\r\n{\\footer"), std::string::npos);
}

// Two rows: row 0 carries widths and shading, row 1 inherits the widths unless it has its own.
TEST(SalvaRTF, TabellaLarghezzeAllineamentiEFont) {
    auto tabella = [](TSalvaRTF& r, int32_t larghezzaRiga1, bool font) {
        TTabella& t = r.StatoTabella;
        t.Colonne = 2;
        t.Righe = 2;
        t.FontImpostato = font;
        t.DimensioneFont = "16";
        t.Valori = {{{2, "A", 100, true}, {1, "B", 200, true}}, {{3, "c", larghezzaRiga1, false}, {4, "d", 0, false}}};
        r.Tabella();
    };
    const std::string comuni = "\\trgaph70\\trleft-70\r\n\\trbrdrt\\brdrs\\brdrw15\r\n\\trbrdrl\\brdrs\\brdrw15\r\n"
                               "\\trbrdrb\\brdrs\\brdrw15\r\n\\trbrdrr\\brdrs\\brdrw15\r\n\\trbrdrh\\brdrs\\brdrw15\r\n"
                               "\\trbrdrv\\brdrs\\brdrw15\r\n";
    const std::string bordi = "\\clbrdrt\\brdrs\\brdrw15\r\n\\clbrdrl\\brdrs\\brdrw15\r\n\\clbrdrb\\brdrs\\brdrw15\r\n"
                              "\\clbrdrr\\brdrs\\brdrw15\r\n";
    const std::string fine = "\\pard \\widctlpar\\intbl \\row\r\n\\pard \\widctlpar\r\n"
                             "\\pard \\qj\\nowidctlpar\\widctlpar\\adjustright\r\n";
    auto atteso = [&](const std::string& edges1, const std::string& f) {
        return "\\par \\trowd\r\n" + comuni + "\\trhdr\r\n\\trkeep\r\n" + bordi + "\\clshdng500\\cltxlrtb\r\n\\cellx100\r\n" + bordi +
               "\\clshdng500\\cltxlrtb\r\n\\cellx300\r\n" + "\\pard \\qc\\widctlpar\\intbl\\keepn{\\b " + f + "A}\\cell\r\n" +
               "\\pard \\widctlpar\\intbl\\keepn{\\b " + f + "B}\\cell\r\n\\pard \\widctlpar\\intbl\r\n" + "\\row \\trowd\r\n" +
               comuni + "\\trkeep\r\n" + edges1 + "\\pard \\qr\\widctlpar\\intbl " + f + "c\\cell\r\n" + "\\pard \\qj\\widctlpar\\intbl " +
               f + "d\\cell\r\n\\pard \\widctlpar\\intbl\r\n" + fine;
    };
    EXPECT_EQ(Scrivi([&](TSalvaRTF& r) { tabella(r, 0, false); }),
              atteso(bordi + "\\cellx100\r\n" + bordi + "\\cellx300\r\n", ""));
    EXPECT_EQ(Scrivi([&](TSalvaRTF& r) { tabella(r, 50, true); }),
              atteso(bordi + "\\cellx50\r\n" + bordi + "\\cellx250\r\n", "\\fs16 "));
}

// A landscape table wider than the page between its margins (16840 - 1698 - 1418 = 13724 twips) is
// narrowed to it, every column in proportion; one that fits, and any portrait table, keeps its widths.
TEST(SalvaRTF, TabellaOrizzontaleNellaPagina) {
    auto bordi = [](bool orizzontale, int32_t a, int32_t b) {
        const std::string s = Scrivi([&](TSalvaRTF& r) {
            if (orizzontale) {
                r.Landscape();
            }
            TTabella& t = r.StatoTabella;
            t.Colonne = 2;
            t.Righe = 2;
            t.Valori = {{{1, "A", a, true}, {1, "B", b, true}}, {{1, "c", 0, false}, {1, "d", 0, false}}};
            r.Tabella();
        });
        std::vector<std::string> x;
        for (std::size_t p = s.find("\\cellx"); p != std::string::npos; p = s.find("\\cellx", p + 1)) {
            x.push_back(s.substr(p + 6, s.find('\r', p) - p - 6));
        }
        return x;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(bordi(true, 4800, 9600), (V{"4574", "13724", "4574", "13724"}));
    EXPECT_EQ(bordi(true, 4000, 9000), (V{"4000", "13000", "4000", "13000"}));
    EXPECT_EQ(bordi(false, 4800, 9600), (V{"4800", "14400", "4800", "14400"}));
}

// A row that fits on a page is kept whole; one longer than a page must split, or readers cut it off.
TEST(SalvaRTF, RigheInteroSoloSeStannoInUnaPagina) {
    auto tenute = [](int paragrafi) {
        const std::string s = Scrivi([paragrafi](TSalvaRTF& r) {
            std::string lungo = "a";
            for (int i = 1; i < paragrafi; ++i) {
                lungo += "\\par a";
            }
            TTabella& t = r.StatoTabella;
            t.Colonne = 1;
            t.Righe = 2;
            t.Valori = {{{1, "Titolo", 3000, true}}, {{1, lungo, 0, false}}};
            r.Tabella();
        });
        int n = 0;
        for (std::size_t p = s.find("\\trkeep"); p != std::string::npos; p = s.find("\\trkeep", p + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(tenute(30), 2);
    EXPECT_EQ(tenute(60), 1);
}

// Which rows keep with the next one: every row but the last of a table of a few lines; in a longer
// one the heading row and the row before the last, each pair only when it is short, since a keep
// chain longer than a page leaves an empty page in LibreOffice.
TEST(SalvaRTF, RigheTenuteConLaSeguente) {
    auto tenute = [](const std::vector<std::string>& testi) {
        const std::string s = Scrivi([&testi](TSalvaRTF& r) {
            TTabella& t = r.StatoTabella;
            t.Colonne = 1;
            t.Righe = static_cast<int32_t>(testi.size());
            t.Valori.clear();
            for (const auto& testo : testi) {
                t.Valori.push_back({{1, testo, 2140, false}});
            }
            r.Tabella();
        });
        // One line per cell: its paragraph either keeps with the next one or not.
        std::string out;
        for (const auto& riga : DividiRighe(s)) {
            if (riga.ends_with("\\cell")) {
                out += riga.find("\\keepn") != std::string::npos ? 'k' : '-';
            }
        }
        return out;
    };
    // 2000 twips of text width hold 20 characters at 10 pt: a cell of 100 characters takes 5 lines.
    const std::string alta(100, 'a');
    const std::string altissima(40 * 20, 'a');
    EXPECT_EQ(tenute({"x"}), "-");
    EXPECT_EQ(tenute({"x", "y"}), "k-");
    EXPECT_EQ(tenute(std::vector<std::string>(20, "x")), std::string(19, 'k') + "-");
    EXPECT_EQ(tenute(std::vector<std::string>(21, "x")), "k" + std::string(18, '-') + "k-");
    // Paragraph and line breaks count, control words do not.
    EXPECT_EQ(tenute({"x", alta, alta, alta, "{\\b a}\\par b\\line c\\par d\\par e\\par f"}), "k--k-");
    EXPECT_EQ(tenute({"x", altissima, altissima}), "---");
}

TEST(SalvaRTF, AllineamentoDiTabellaPrevaleESopravvive) {
    const std::string s = Scrivi([](TSalvaRTF& r) {
        TTabella& t = r.StatoTabella;
        t.Colonne = 1;
        t.Righe = 1;
        t.Allineamento = 2;
        t.Valori = {{{1, "x", 10, false}}};
        r.Tabella();
        t.Valori = {{{4, "y", 10, false}}};
        r.Tabella();
    });
    EXPECT_NE(s.find("\\pard \\qc\\widctlpar\\intbl x\\cell"), std::string::npos);
    EXPECT_NE(s.find("\\pard \\qc\\widctlpar\\intbl y\\cell"), std::string::npos);
}

TEST(SalvaRTF, FallimentoLasciaIlFilePrecedente) {
    CartellaTemporanea tmp;
    ScriviFileAtomico(tmp() / "a.rtf", "vecchio");
    {
        TSalvaRTF rtf;
        rtf.Apri(tmp() / "a.rtf");
        rtf.Paragrafo("nuovo");
        rtf.Abbandona();
    }
    EXPECT_EQ(LeggiFile(tmp() / "a.rtf"), "vecchio");
    TSalvaRTF rtf;
    EXPECT_THROW(rtf.Apri(tmp() / "manca" / "a.rtf"), ErroreIO);
}

TEST(SalvaRTF, DiscoPienoDuranteLaScritturaSollevaErrore) {
    CartellaTemporanea tmp;
    FileAtomico::SimulaDiscoPienoDopo(100);
    TSalvaRTF rtf;
    EXPECT_THROW(
        {
            rtf.Apri(tmp() / "a.rtf");
            for (int i = 0; i < 100000; ++i) {
                rtf.Paragrafo("testo");
            }
            rtf.Chiudi();
        },
        ErroreIO);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_FALSE(fs::exists(tmp() / "a.rtf"));
}

// Page breaks and orientation as both LibreOffice and AbiWord read them.
TEST(SalvaRTF, SaltiEOrientamentoPerOgniLettore) {
    const std::string sezione = "\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\margrsxn1418\\margtsxn1418\\psz9\\linex0"
                                "\\headery425\\footery709\\colsx709\\endnhere \r\n";
    const std::string fine = "\\pard \\widctlpar\\intbl \\row\r\n\\pard \\widctlpar\r\n"
                             "\\pard \\qj\\nowidctlpar\\widctlpar\\adjustright\r\n";
    // Right after a table a break needs a paragraph end; elsewhere it stays as it was.
    EXPECT_EQ(Scrivi([](TSalvaRTF& r) { r.Tabella(); r.SaltoPagina(); r.Paragrafo("x"); }),
              fine + "{\\fs2 \\par }\\page\r\n\\par x");
    EXPECT_EQ(Scrivi([](TSalvaRTF& r) { r.Paragrafo("x"); r.SaltoPagina(); r.SaltoPagina(); r.Tabella(); }),
              "\\par x\\page\r\n\\page\r\n" + fine);
    // Later in the document a landscape switch is a section break that takes the place of the page break;
    // a second switch adds nothing.
    EXPECT_EQ(Scrivi([](TSalvaRTF& r) { r.Paragrafo("x"); r.SaltoPagina(); r.Landscape(); r.SaltoPagina(); r.Landscape(); }),
              "\\par x\\sect \\sectd " + sezione + "\\page\r\n");

    CartellaTemporanea tmp;
    TSalvaRTF rtf;
    rtf.MargineSinistro = 30;
    rtf.MargineInferiore = 30;
    rtf.TitoloDocumento = "MAS04.12";
    rtf.DataProduzione = 1700000000; // 14/11/2023, in any time zone
    rtf.Apri(tmp() / "a.rtf");
    rtf.Landscape();
    rtf.Chiudi();
    const std::string s = LeggiFile(tmp() / "a.rtf");
    // At the start the whole document is landscape, for readers that keep one page size.
    EXPECT_NE(s.find("\r\n\\paperw16840\\paperh11907\\margl1698\\margr1418\\margt1418\\margb1698\\landscape\r\n"),
              std::string::npos);
    EXPECT_EQ(s.find("\\sect \\sectd"), std::string::npos);
    EXPECT_NE(s.find("{\\info{\\title MAS04.12}{\\author Ostrel}{\\operator }{\\creatim\\yr2023\\mo11\\dy"),
              std::string::npos);
    EXPECT_NE(s.find("\\blue255;\\red0\\green255\\blue0;"), std::string::npos);
    EXPECT_NE(s.find("pag. {\\field{\\*\\fldinst  PAGE }"), std::string::npos);
}

TEST(SalvaRTF, ProteggiRTFSoloBackslashEGraffe) { EXPECT_EQ(ProteggiRTF("a\\b{c}\xE9&"), "a\\\\b\\{c\\}\xE9&"); }

} // namespace
} // namespace custos
