/*
 * Unit tests for the store helper functions. They cover boolean and integer text conversion, field
 * splitting, next-code numbering, folder creation, opening documents, confirming deletions and
 * text search. Cases that talk to the user use an InterazioneScriptata, which replays scripted
 * answers and records each shown message by kind, so the tests can count and compare those
 * messages.
 */
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Utilita.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace custos;

TEST(Utilita, BooleansAreExactlyTrue) {
    EXPECT_EQ(ValoreBool(true), "TRUE");
    EXPECT_EQ(ValoreBool(false), "FALSE");
    EXPECT_TRUE(BoolDaTesto("TRUE"));
    // Only the exact uppercase text counts as true; lowercase, a trailing space, a digit or an
    // empty string all give false.
    for (const char* t : {"true", "True", "TRUE ", "1", ""}) {
        EXPECT_FALSE(BoolDaTesto(t)) << t;
    }
}

TEST(Utilita, InteroDaTestoShowsOneMessagePerBadText) {
    struct Caso {
        const char* testo;
        int32_t valore;
        bool messaggio;
    };
    // A leading blank is accepted but a trailing one is not. An empty text quietly yields 0.
    // Overflow past the int32 maximum, as in 2147483648, yields 0 with one error message.
    const Caso casi[] = {
        {"12", 12, false},  {"", 0, false},          {"-7", -7, false},
        {" 5", 5, false},   {"1a", 0, true},         {"abc", 0, true},
        {"5 ", 0, true},    {"2147483648", 0, true}, {"+", 0, true},
    };
    for (const auto& c : casi) {
        // A fresh interaction for each case keeps the message count from adding up across
        // iterations.
        InterazioneScriptata i;
        EXPECT_EQ(InteroDaTesto(c.testo, i), c.valore) << c.testo;
        EXPECT_EQ(i.Mostrati("errore").size(), c.messaggio ? 1U : 0U) << c.testo;
    }
}

TEST(Utilita, DividiCampi) {
    struct Caso {
        std::string riga;
        int n;
        std::vector<std::string> campi;
    };
    // The result always has n+1 entries: n=1 yields two fields and n=3 yields four, padded with
    // empty strings.
    const Caso casi[] = {
        {"a,\"b,c\",d", 2, {"a", "\"b,c\"", "d"}},   // quotes keep the separator and stay
        {"a,\"b\tc\",d", 3, {"a", "\"b", "c\",d", ""}}, // a tab splits inside quotes; quotes restart
        {"uno,due,tre", 1, {"uno", "due"}},          // the rest is ignored
        {" x , y ", 3, {"x", "y", "", ""}},          // trimmed; unreached fields empty
        {"", 1, {"", ""}},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(DividiCampi(c.riga, ',', c.n), c.campi) << c.riga;
    }
}

TEST(Utilita, ProssimoCodice) {
    InterazioneScriptata i;
    // The result is the highest numeric code plus one (10 gives 11), and the empty code is
    // skipped. An empty list starts at 1.
    EXPECT_EQ(ProssimoCodice({"3", "10", ""}, i), 11);
    EXPECT_EQ(ProssimoCodice({}, i), 1);
    // No message is shown for the blank code.
    EXPECT_TRUE(i.registro.empty());
}

TEST(Utilita, CreaCartelleMakesNestedFoldersAndFailsClearly) {
    prova::CartellaTemporanea t;
    CreaCartelle(t() / "a" / "b" / "c");
    EXPECT_TRUE(std::filesystem::is_directory(t() / "a" / "b" / "c"));
    // Creating folders that already exist must not throw.
    EXPECT_NO_THROW(CreaCartelle(t() / "a" / "b"));
    std::ofstream(t() / "file") << "x";
    // A regular file in the middle of the path makes creation fail with ErroreIO.
    EXPECT_THROW(CreaCartelle(t() / "file" / "sotto"), ErroreIO);
}

TEST(Utilita, ApriDocumentoAndConfermaEliminazioneMessages) {
    InterazioneScriptata i;
    // This simulates the word processor failing to launch, so the path message is expected.
    i.aperturaRiesce = false;
    ApriDocumento("/percorso con blank/doc.rtf", i);
    EXPECT_EQ(i.Mostrati("documento"), std::vector<std::string>{"/percorso con blank/doc.rtf"});
    ASSERT_EQ(i.Mostrati("informazione").size(), 1U);
    EXPECT_EQ(i.Mostrati("informazione")[0], "Errore durante l'esecuzione del programma di videoscrittura.\r"
                                             "Controllare il path del programma in Opzioni");

    InterazioneScriptata c;
    // With no selection, the user is told to select something and no question is asked.
    EXPECT_FALSE(ConfermaEliminazione(false, c));
    EXPECT_EQ(c.Mostrati("informazione"), std::vector<std::string>{"Selezionare un dato!"});
    c.risposte = {"si"};
    EXPECT_TRUE(ConfermaEliminazione(true, c));
    // The single scripted "si" was used by the call above, so with no answer left the deletion is
    // not confirmed.
    EXPECT_FALSE(ConfermaEliminazione(true, c));
    EXPECT_EQ(c.Mostrati("domanda").back(), "Confermi l'eliminazione?");
}

TEST(Utilita, TrovaTesto) {
    const std::string testo = "Il dato e i dati: DATO, datore, dato.";
    struct Caso {
        Selezione da;
        const char* cerca;
        OpzioniRicerca opzioni;
        std::optional<std::size_t> trovato;
    };
    // In the source text, "dato" is at 3, "dati" at 12, "DATO" at 18, "datore" at 24 and the last
    // "dato" at 32. The first flag false searches backward. From {32,4} that finds "datore" at 24,
    // while from {3,0} nothing lies before it.
    const Caso casi[] = {
        {{0, 0}, "dato", {}, 3},
        {{3, 4}, "dato", {}, 18},                  // continues after the selection
        {{3, 4}, "dato", {true, true, false}, 24}, // match case skips "DATO"
        {{0, 0}, "dato", {true, false, true}, 3},
        {{4, 0}, "dato", {true, false, true}, 18}, // "dati" and "datore" are not whole words
        {{19, 0}, "dato", {true, true, true}, 32},
        {{32, 4}, "dato", {false, false, false}, 24}, // backward from the selection
        {{3, 0}, "dato", {false, false, false}, std::nullopt},
        {{0, 0}, "", {}, std::nullopt},
        {{0, 0}, "assente", {}, std::nullopt},
    };
    for (const auto& c : casi) {
        const auto r = TrovaTesto(testo, c.da, c.cerca, c.opzioni);
        ASSERT_EQ(r.has_value(), c.trovato.has_value()) << c.cerca << " da " << c.da.inizio;
        if (r) {
            EXPECT_EQ(r->inizio, *c.trovato) << c.cerca << " da " << c.da.inizio;
            // A match always has the length of the searched text.
            EXPECT_EQ(r->lunghezza, std::string(c.cerca).size());
        }
    }
    // Accented letters delimit words.
    EXPECT_TRUE(TrovaTesto("citt\xE0" "dato", {0, 0}, "dato", {true, false, true}).has_value());
}
