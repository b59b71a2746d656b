/*
 * Tests the risk questionnaire: rows built from the analysis archive, stored in the project's risk
 * node (code 14), and read back. It also checks how three measure lists are ticked from SI answers
 * and keywords in the adopted measures. Separate tests cover the risk value and its formula, and
 * the lengths of the vocabulary lists. The fixture creates both databases in a temporary folder
 * before every test.
 */
#include "common/Aiuti.h"
#include "risk/Questionario.h"
#include "store/Interazione.h"
#include "store/TabellaAnalisi.h"
#include "store/TabellaNodi.h"
#include "store/Vocabolari.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

class QuestionarioTest : public ::testing::Test {
protected:
    // CreaQuestionario writes into node 14, so each test starts with the default archive and a
    // project holding that node.
    void SetUp() override {
        CreaArchivioPredefinito(dir() / "Analisi.db");
        archivio.Apri(dir() / "Analisi.db");
        TabellaNodi::Crea(dir() / "p.prv");
        progetto.Apri(dir() / "p.prv");
        TNodo rischio;
        rischio.codice = 14;
        rischio.nome = "Valutazione del rischio";
        rischio.tiposin = 10;
        progetto.Inserisci(rischio);
    }
    // A questionnaire where only the rows whose question contains `domanda` are answered.
    TDatiNodo Risposte(std::initializer_list<std::tuple<const char*, const char*, const char*>> risposte) {
        auto righe = QuestionarioDaArchivio(archivio, i);
        for (auto& r : righe) {
            r.risposta = "NO";
            for (const auto& [domanda, risposta, adottate] : risposte) {
                if (r.domanda == domanda) {
                    r.risposta = risposta;
                    r.misureAdottate = adottate;
                }
            }
        }
        return ScriviQuestionario(righe);
    }
    // Returns the indices of ticked measures in list order.
    static std::vector<int> Spuntate(const std::vector<MisuraDerivata>& m) {
        std::vector<int> out;
        for (std::size_t k = 0; k < m.size(); ++k) {
            if (m[k].spuntata) {
                out.push_back(static_cast<int>(k));
            }
        }
        return out;
    }

    // Declared first, dir is destroyed after the archive and project that live in it.
    prova::CartellaTemporanea dir;
    TabellaAnalisi archivio;
    TabellaNodi progetto;
    InterazioneScriptata i;
};

} // namespace

// Two header lines plus fourteen per row: 2 + 57 × 14 = 800 lines.
TEST_F(QuestionarioTest, DefaultArchiveGives57RowsWithHeadersAndDefaultMeasures) {
    CreaQuestionario(archivio, progetto, i);
    const auto d = TDatiNodo::DaTesto(progetto.Nodo(14)->dati);
    EXPECT_EQ(LeggiValore(d, "NumArgomenti"), "57");
    EXPECT_EQ(d.Righe().size(), 2U + 57U * 14U);
    const auto righe = LeggiQuestionario(d, i);
    // Topic headers are rows with the "ARGOMENTO: " prefix and no suitable measures; the four
    // topics start at rows 0, 15, 27 and 47.
    ASSERT_EQ(righe.size(), 57U);
    EXPECT_EQ(righe[0].domanda, "ARGOMENTO: Protezione dati trattati con strumenti non automatizzati");
    EXPECT_EQ(righe[0].misureIdonee, "");
    EXPECT_EQ(righe[1].domanda, "Accesso archivi dati comuni");
    EXPECT_EQ(righe[1].misureIdonee,
              "Chiusura a chiave \\par Procedura gestione chiavi \\par Assegnazione incarico \\par Cartelli Segnaletici");
    EXPECT_EQ(righe[15].domanda, "ARGOMENTO: Protezione trasmissione dati");
    EXPECT_EQ(righe[27].domanda, "ARGOMENTO: Protezione integrit\xE0 dati automatizzati");
    EXPECT_EQ(righe[40].domanda, "Manzanza di alimentazione");
    EXPECT_EQ(righe[47].domanda, "ARGOMENTO: Protezione aree e locali");
    EXPECT_EQ(righe[56].domanda, "Mancanza energia elettrica");
    EXPECT_TRUE(i.registro.empty());
    // The stored form: fourteen lines per row, names without "#".
    EXPECT_EQ(d.Righe()[2], "SI/NO0");
    EXPECT_EQ(d.Righe()[8], "Domanda0");
    EXPECT_EQ(d.Righe()[14], "MisureDaAdottare0");
    // Writing the rows read back yields the same text, so reading loses nothing.
    EXPECT_EQ(ScriviQuestionario(righe).Testo(), d.Testo());
}

TEST_F(QuestionarioTest, ArchiveTopicsBeyondTheDefaultsAndBrokenTopics) {
    // Node 6 has no count and node 7 declares two questions but holds one. Node 8's count is not a
    // number, and node 9 has 2 in its second field. Together they add 3 + 1 rows, and one error is
    // shown.
    archivio.Inserisci({6, 1, "Senza elenco", "", std::nullopt, 16, "Altro\r\nx\r\n"});
    archivio.Inserisci({7, 1, "Quinto", "", std::nullopt, 16,
                        "NumElencoDR\r\n2\r\nDomanda1\r\nNuova\r\nRisposta1\r\nGi\xE0 fatto\r\n"});
    archivio.Inserisci({8, 1, "Conteggio errato", "", std::nullopt, 16, "NumElencoDR\r\ndue\r\n"});
    archivio.Inserisci({9, 2, "Non un argomento", "", std::nullopt, 16, "NumElencoDR\r\n1\r\nDomanda1\r\nx\r\n"});
    const auto righe = QuestionarioDaArchivio(archivio, i);
    ASSERT_EQ(righe.size(), 57U + 3U + 1U);
    EXPECT_EQ(righe[57].domanda, "ARGOMENTO: Quinto");
    EXPECT_EQ(righe[58].domanda, "Nuova");
    EXPECT_EQ(righe[58].misureIdonee, "");
    EXPECT_EQ(righe[58].misureAdottate, "Gi\xE0 fatto");
    EXPECT_EQ(righe[59].domanda, ""); // question 2 is missing from the archive
    EXPECT_EQ(righe[60].domanda, "ARGOMENTO: Conteggio errato");
    EXPECT_EQ(i.Mostrati("errore").size(), 1U);
}

TEST_F(QuestionarioTest, NoRiskNodeWritesNothing) {
    // Without the risk node nothing is written and the physical measures come back empty.
    progetto.Elimina(14);
    EXPECT_NO_THROW(CreaQuestionario(archivio, progetto, i));
    EXPECT_FALSE(MisureFisiche(progetto, i).has_value());
}

TEST(Rischio, ValoreEFormula) {
    struct Caso {
        const char* m;
        const char* p;
        int valore;
        const char* formula;
    };
    // The value is the product of the two digits, as in M3, P2 → 3*2 = 6. An empty, lower-case,
    // out-of-range, padded or swapped input gives 0 and an empty formula.
    const Caso casi[] = {{"M3", "P2", 6, "3*2 = 6"}, {"M2", "P4", 8, "2*4 = 8"}, {"M4", "P4", 16, "4*4 = 16"},
                         {"M1", "P1", 1, "1*1 = 1"}, {"M3", "", 0, ""},         {"m3", "P2", 0, ""},
                         {"M5", "P1", 0, ""},        {"M1 ", "P1", 0, ""},      {"P1", "M1", 0, ""}};
    for (const auto& c : casi) {
        EXPECT_EQ(ValoreRischio(c.m, c.p), c.valore) << c.m << c.p;
        EXPECT_EQ(FormulaRischio(c.m, c.p), c.formula) << c.m << c.p;
    }
}

TEST_F(QuestionarioTest, AllNoLeavesOnlyTheMeasuresTickedFromTheStart) {
    const auto d = Risposte({});
    // With every answer NO, only the measures ticked from the start remain; the physical list has
    // 13 entries.
    EXPECT_EQ(Spuntate(MisureOrganizzative(d, i)), (std::vector<int>{0, 1, 2, 3, 4, 6, 8, 9, 10}));
    EXPECT_EQ(Spuntate(MisureFisiche(d, i)), (std::vector<int>{11, 12}));
    EXPECT_EQ(Spuntate(MisureLogiche(d, i)), (std::vector<int>{8, 9, 13, 15, 16}));
    EXPECT_EQ(MisureFisiche(d, i).size(), 13U);
    EXPECT_EQ(MisureFisiche(d, i)[6].testo, "custodia in armadi blindati e/o ignifughi");
}

TEST_F(QuestionarioTest, RulesTickByKeywordsOfTheAdoptedMeasures) {
    const std::vector<int> base{11, 12};
    // Answered SI with two items: items 5, 3 and 4 and nothing else.
    const auto si = Risposte({{"Accesso archivi dati sensibili o giudiziari", "SI",
                               "Armadi chiusi a chiave \\par badge"}});
    // One SI row ticks physical measures 3, 4 and 5 on top of the base 11 and 12.
    EXPECT_EQ(Spuntate(MisureFisiche(si, i)), (std::vector<int>{3, 4, 5, 11, 12}));
    // The same row answered NO ticks nothing.
    const auto no = Risposte({{"Accesso archivi dati sensibili o giudiziari", "NO",
                               "Armadi chiusi a chiave \\par badge"}});
    EXPECT_EQ(Spuntate(MisureFisiche(no, i)), base);
    // Keywords compare in upper case (a to z), answers exactly.
    const auto maiuscole = Risposte({{"Ignoranza misure minime", "SI", "FORMAZIONE E INFORMAZIONE"}});
    EXPECT_TRUE(MisureOrganizzative(maiuscole, i)[5].spuntata);
    // Lower-case "log" in the adopted text still matches, since keywords compare in upper case.
    EXPECT_TRUE(MisureLogiche(Risposte({{"Ignoranza misure minime", "SI", "log FILE"}}), i)[2].spuntata);
    // The answer must be exactly "SI"; "si" ticks nothing.
    EXPECT_FALSE(MisureOrganizzative(Risposte({{"Ignoranza misure minime", "si", "Formazione"}}), i)[5].spuntata);
}

TEST_F(QuestionarioTest, ContainmentDecidesWhichRuleCatchesARow) {
    // "Distruzione HW e SW" is caught by the rule "Distruzione" of the physical measures.
    const auto d = Risposte({{"Distruzione HW e SW", "SI", "Gruppo di continuit\xE0"}});
    EXPECT_TRUE(MisureFisiche(d, i)[10].spuntata);
    // "Distruzione dati" is caught first by its own rule, which does not know this keyword.
    const auto dati = Risposte({{"Distruzione dati", "SI", "Gruppo di continuit\xE0"}});
    EXPECT_FALSE(MisureFisiche(dati, i)[10].spuntata);
    // A question edited so that no rule text occurs in it changes nothing.
    auto righe = QuestionarioDaArchivio(archivio, i);
    righe[9].risposta = "SI";
    righe[9].domanda = "Domanda riscritta";
    righe[9].misureAdottate = "Videoregistrazione \\par Vigilanza";
    // Row 9's new question contains no rule text, so only the base ticks remain.
    EXPECT_EQ(Spuntate(MisureFisiche(ScriviQuestionario(righe), i)), (std::vector<int>{11, 12}));
}

TEST(Vocabolari, ListsHaveTheirStoredLengths) {
    // The default topics' lists must keep these sizes. Every topic has as many questions as
    // suitable-measure entries.
    EXPECT_EQ(FinalitaGenerali().size(), 24U);
    EXPECT_EQ(FinalitaPersonale().size(), 11U);
    EXPECT_EQ(FinalitaFornitori().size(), 2U);
    EXPECT_EQ(ModalitaInformatizzate().size(), 26U);
    EXPECT_EQ(ModalitaNonInformatizzate().size(), 14U);
    EXPECT_EQ(NaturaDati().size(), 19U);
    EXPECT_EQ(ComunicazioneDiffusione().size(), 36U);
    EXPECT_EQ(CategorieInteressati().size(), 23U);
    EXPECT_EQ(NaturaDati()[11].substr(0, 24), "Nominativo indirizzo o a");
    EXPECT_NE(NaturaDati()[11].find("n\xB0 di telefono"), std::string::npos);
    EXPECT_EQ(CategorieInteressati()[22], "familiari dell'interessato");
    const auto& argomenti = ArgomentiPredefiniti();
    ASSERT_EQ(argomenti.size(), 4U);
    for (const auto& a : argomenti) {
        EXPECT_EQ(a.domande.size(), a.misureIdonee.size()) << a.nome;
    }
}
