/*
 * Tests help-text extraction, the fixed lists of regulation and handbook documents, and the
 * splitting of a configured command line into words without a shell. TestoAiuto is given an
 * in-memory help file where a topic starts with an at sign and a number and ends at an end marker.
 * Each case checks the text returned for one topic number, or that none is returned.
 */
#include "shell/Aiuto.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

// Marker lines carry surrounding blanks and lower case, and the last topic has no end marker. So
// the cases check that markers are matched after trimming and regardless of case, while text lines
// keep their own blanks.
const char* kFile = "intestazione\r\n"
                    "@12\r\n"
                    "dodici\r\n"
                    "[FINE]\r\n"
                    "fra i temi\r\n"
                    "  @5  \r\n"
                    "  rientrato\r\n"
                    "\r\n"
                    "ultima\r\n"
                    " [fine] \r\n"
                    "@7\r\n"
                    "senza fine\r\n";

TEST(Aiuto, TopicText) {
    struct Caso {
        int argomento;
        std::optional<std::string> testo;
    };
    // The returned text starts with the line break right after the topic marker and stops before
    // the end-marker line.
    const Caso casi[] = {
        {5, std::string("\r\n  rientrato\r\n\r\nultima\r\n")}, // leading blanks of text lines stay
        {12, std::string("\r\ndodici\r\n")},
        {1, std::nullopt}, // "@12" is not topic 1
        {7, std::nullopt}, // no end marker
        {99, std::nullopt},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(TestoAiuto(kFile, c.argomento), c.testo) << c.argomento;
    }
}

TEST(Aiuto, RegulationLists) {
    // The count and the first and last entries pin the size and order of each list.
    ASSERT_EQ(ElencoNormativa().size(), 17U);
    EXPECT_EQ(ElencoNormativa().front().file, "Def.rtf");
    EXPECT_EQ(ElencoNormativa().back().titolo, "Regolamento n. 1 del 28 giugno 2000");
    ASSERT_EQ(ElencoVademecum().size(), 3U);
    EXPECT_EQ(ElencoVademecum()[2].file, "Vadmec3.rtf");
}

TEST(Aiuto, CommandLineSplitWithoutAShell) {
    struct Caso {
        const char* comando;
        std::vector<std::string> parole;
    };
    // Double and single quotes group words and are dropped, and a backslash escapes the next
    // character. Quotes can also join a word already started, as e"f g" becomes ef g. An empty
    // quoted pair still yields one empty word.
    const Caso casi[] = {
        {"libreoffice --writer", {"libreoffice", "--writer"}},
        {"  \"/opt/my office/soffice\"  --writer ", {"/opt/my office/soffice", "--writer"}},
        {"a\\ b 'c d' e\"f g\"", {"a b", "c d", "ef g"}},
        {"prog; rm -rf x", {"prog;", "rm", "-rf", "x"}}, // no shell: separators are plain text
        {"", {}},
        {"\"\"", {""}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(DividiComando(c.comando), c.parole) << c.comando;
    }
}

} // namespace
