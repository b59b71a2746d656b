// The risk questionnaire editor's logic: selection, radios, keys, measure lists, menu, dialogs, chart.
#include "Aiuti.h"

#include "risk/EditorQuestionario.h"
#include "store/Interazione.h"

#include <gtest/gtest.h>

using namespace custos;
using prova::Salvataggi;

namespace {

// Six measures joined by \par with a space before it, so every split piece but the last keeps a
// trailing space, as in "Crittografia ".
const std::string kSottrazione = "Crittografia \\par Firma digitale \\par Firewall \\par Rapporti provider \\par Back-up "
                                 "\\par Log file";

// Rows 0 and 3 start with ARGOMENTO: and act as topic headers; rows 1, 2, 4 and 5 are questions,
// and row 5 has no suitable measures.
std::vector<RigaQuestionario> Righe() {
    std::vector<RigaQuestionario> r(6);
    r[0].domanda = "ARGOMENTO: Protezione trasmissione dati";
    r[1].domanda = "Intercettazione dati";
    r[1].misureIdonee = "Crittografia \\par Firewall";
    r[2].domanda = "Sottrazione dati";
    r[2].misureIdonee = kSottrazione;
    r[3].domanda = "ARGOMENTO: Protezione aree e locali";
    r[4].domanda = "Incendio";
    r[4].misureIdonee = "Sistemi antincendio \\par Piano di emergenza";
    r[5].domanda = "Allagamento";
    return r;
}

class SezioniEditor : public testing::Test {
protected:
    InterazioneScriptata in;
    EditorQuestionario e{in};
    Salvataggi salvati;
    void SetUp() override {
        // Salvataggi is connected only after loading, so any list written during the load is not
        // recorded and counts start from the test's own actions.
        e.CaricaSezione(ScriviQuestionario(Righe()));
        salvati.Collega(e);
    }
    const RigaQuestionario& R(std::size_t k) const { return e.aArgomenti[k]; }
    // Parses the latest saved list, showing what was stored rather than what the editor holds; it
    // needs at least one save, and the const_cast only lets this const method hand over the
    // interaction.
    std::vector<RigaQuestionario> Memorizzate() const {
        return LeggiQuestionario(salvati.liste.back(), const_cast<InterazioneScriptata&>(in));
    }
};

// VociMisure splits on \par: "A \par B" gives "A " and "B", a piece after a final marker is
// dropped, an empty piece between two markers is kept, and empty text gives one empty entry.
TEST(SezioniEditorMisure, VociDiUnTestoDiMisure) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> casi = {
        {"", {""}},
        {"A", {"A"}},
        {"A \\par B", {"A ", "B"}},
        {"A\\par ", {"A"}},
        {"\\par ", {""}},
        {"A\\par \\par B", {"A", "", "B"}},
    };
    for (const auto& [testo, voci] : casi) {
        EXPECT_EQ(VociMisure(testo), voci) << testo;
    }
}

// Loading skips header row 0 and selects row 1; its suitable measures fill the adopted list, which
// stays disabled while the row is unanswered.
TEST_F(SezioniEditor, IlCaricamentoSelezionaLaPrimaDomanda) {
    EXPECT_EQ(e.Selezionata(), 1u);
    EXPECT_EQ(e.xDomanda, "Intercettazione dati");
    EXPECT_TRUE(e.rispostaAbilitata);
    EXPECT_FALSE(e.misureAdottate.abilitato);
    EXPECT_EQ(e.misureAdottate.voci, (std::vector<std::string>{"Crittografia ", "Firewall"}));
    e.Seleziona(0);
    EXPECT_FALSE(e.rispostaAbilitata);
}

TEST_F(SezioniEditor, TastiInvio) {
    // The second argument holds Ctrl, Shift and Alt in that order; plain Enter on an unanswered
    // row answers NO and moves to the next question.
    e.TastoRilasciato('\r', {});
    EXPECT_EQ(R(1).risposta, "NO");
    EXPECT_EQ(e.Selezionata(), 2u);
    e.Seleziona(1);
    // Plain Enter on a row already answered NO clears the answer and still advances, here from 1
    // to 2.
    e.TastoRilasciato('\r', {});
    EXPECT_EQ(R(1).risposta, "");
    EXPECT_EQ(e.Selezionata(), 2u);
    e.TastoRilasciato('\r', {true, false, false}); // Ctrl+Enter
    EXPECT_EQ(R(2).risposta, "SI");
    EXPECT_EQ(e.Selezionata(), 2u);
    EXPECT_TRUE(e.radioSI && e.gruppiAbilitati);
    // With a SI answer, Ctrl plus a digit sets the magnitude and keeps the selection, so the
    // probability can follow on the same row.
    e.TastoRilasciato('2', {true, false, false});
    e.TastoRilasciato('4', {false, false, true}); // Alt+4 advances past the next topic's header
    EXPECT_EQ(R(2).magnitudo, "M2");
    EXPECT_EQ(R(2).probabilita, "P4");
    EXPECT_EQ(e.Selezionata(), 4u);
    e.Seleziona(2);
    // Shift+Enter clears answer, magnitude and probability together, and the saved list already
    // reflects it.
    e.TastoRilasciato('\r', {false, true, false}); // Shift+Enter
    EXPECT_EQ(R(2).risposta + R(2).magnitudo + R(2).probabilita, "");
    EXPECT_EQ(Memorizzate()[2].risposta, "");
    e.Seleziona(0);
    const auto n = salvati.Conta();
    e.TastoRilasciato('\r', {});
    EXPECT_EQ(salvati.Conta(), n + 1); // a header row stores and stays
    EXPECT_EQ(e.Selezionata(), 0u);
}

// On a NO row Alt+3 saves nothing, leaves the probability empty and keeps the selection.
TEST_F(SezioniEditor, CifreSoloSuRispostaSI) {
    e.ClicNO();
    const auto n = salvati.Conta();
    e.TastoRilasciato('3', {false, false, true});
    EXPECT_EQ(salvati.Conta(), n);
    EXPECT_EQ(R(1).probabilita, "");
    EXPECT_EQ(e.Selezionata(), 1u);
}

TEST_F(SezioniEditor, AvantiEIndietroSaltanoLeIntestazioni) {
    e.Seleziona(2);
    // Avanti from row 2 skips header row 3 and lands on 4; Indietro from 4 returns to 2; at the
    // last row Avanti stays put.
    e.Avanti();
    EXPECT_EQ(e.Selezionata(), 4u);
    e.Indietro();
    EXPECT_EQ(e.Selezionata(), 2u);
    e.Seleziona(5);
    e.Avanti();
    EXPECT_EQ(e.Selezionata(), 5u);
    e.Seleziona(1);
    e.Indietro();
    EXPECT_EQ(e.Selezionata(), 0u); // never before the first row
    // While bloccoCambioNodo is set, Seleziona leaves the selection unchanged.
    e.bloccoCambioNodo = true;
    e.Seleziona(4);
    EXPECT_EQ(e.Selezionata(), 0u);
}

TEST_F(SezioniEditor, MisureAdottateEDaAdottare) {
    e.Seleziona(2);
    e.ClicSI();
    // The adopted text joins ticked pieces in list order, not ticking order: pieces 5 then 2 give
    // "Firewall " + "\par " + "Log file".
    e.Spunta(true, 5, true);
    e.Spunta(true, 2, true);
    EXPECT_EQ(R(2).misureAdottate, "Firewall \\par Log file");
    e.SpuntaTutte(false, true);
    EXPECT_EQ(R(2).misureDaAdottare, kSottrazione);
    // Leaving the row and coming back rebuilds the ticks from the stored text, giving indexes 2
    // and 5.
    e.Seleziona(4);
    e.Seleziona(2);
    EXPECT_EQ(e.misureAdottate.Spuntate(), (std::vector<std::size_t>{2, 5}));
    e.ClicNO();
    EXPECT_EQ(R(2).misureAdottate + R(2).misureDaAdottare, "");
    EXPECT_FALSE(e.misureAdottate.abilitato);
}

TEST_F(SezioniEditor, SelezionareUnaRigaNOSvuotaLeMisure) {
    auto righe = Righe();
    righe[4].risposta = "NO";
    righe[4].misureAdottate = "Piano di emergenza";
    e.CaricaSezione(ScriviQuestionario(righe));
    // Merely selecting a row loaded as NO with adopted measures writes it back with those measures
    // emptied.
    e.Seleziona(4);
    EXPECT_EQ(Memorizzate()[4].misureAdottate, "");
}

TEST_F(SezioniEditor, MenuContestuale) {
    using S = EditorQuestionario::StatoMenu;
    // Selects row k and returns the menu flags in the order SI, NO, undo, multiple undo.
    const auto stato = [&](std::size_t k) {
        e.Seleziona(k);
        const S s = e.MenuContestuale();
        return std::vector<bool>{s.si, s.no, s.annulla, s.annullaMultiplo};
    };
    EXPECT_EQ(stato(0), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(stato(1), (std::vector<bool>{true, true, false, true}));
    e.ClicNO();
    EXPECT_EQ(stato(1), (std::vector<bool>{true, false, true, true}));
    e.Seleziona(2);
    e.ConfermaMagnitudoProbabilita(3, 2);
    e.Spunta(true, 0, true);
    // MenuNO on a SI row rated M3 switches to NO and clears the magnitude.
    e.MenuNO();
    EXPECT_EQ(R(2).risposta + R(2).magnitudo, "NO");
    EXPECT_EQ(R(2).misureAdottate, "Crittografia "); // the menu's "NO" keeps the measures
    e.MenuAnnulla();
    EXPECT_EQ(R(2).risposta, "");
    EXPECT_FALSE(e.radioNO);
}

TEST_F(SezioniEditor, AnnullamentoMultiplo) {
    e.Seleziona(1);
    e.ClicNO();
    e.Seleziona(2);
    e.ConfermaMagnitudoProbabilita(1, 1);
    // The scripted replies answer the two confirmation questions in turn: the first "no" declines,
    // so row 2 keeps SI; the second confirms and clears only SI rows.
    in.risposte = {"no", "si"};
    e.MenuAnnullaMultiplo(EditorQuestionario::Annullamento::SoloSI);
    EXPECT_EQ(R(2).risposta, "SI");
    e.MenuAnnullaMultiplo(EditorQuestionario::Annullamento::SoloSI);
    EXPECT_EQ(R(2).risposta + R(2).magnitudo, "");
    EXPECT_EQ(R(1).risposta, "NO");
    EXPECT_EQ(in.Mostrati("domanda").back(), "Confermi l'annullamento dell'analisi?");
}

TEST_F(SezioniEditor, DialogoMagnitudoProbabilita) {
    e.Seleziona(4);
    // A zero magnitude or probability means nothing was chosen: the dialog refuses and shows one
    // information message for each, in this order.
    EXPECT_FALSE(e.ConfermaMagnitudoProbabilita(0, 2));
    EXPECT_FALSE(e.ConfermaMagnitudoProbabilita(4, 0));
    EXPECT_EQ(in.Mostrati("informazione"),
              (std::vector<std::string>{"Scegliere la MAGNITUDO!", "Scegliere la PROBABILITA'!"}));
    EXPECT_TRUE(e.ConfermaMagnitudoProbabilita(4, 2));
    EXPECT_EQ(Memorizzate()[4].risposta + Memorizzate()[4].magnitudo + Memorizzate()[4].probabilita, "SIM4P2");
    EXPECT_EQ(e.magnitudo, 4);
    EXPECT_TRUE(e.radioSI);
}

TEST_F(SezioniEditor, Grafico) {
    e.Seleziona(1);
    e.ClicNO();
    e.Seleziona(4);
    e.ConfermaMagnitudoProbabilita(4, 2);
    // Only row 4 is rated SI, M4 P2, so the single bar is 4 * 2 = 8 both ways, one rated question
    // dividing it; the third argument cuts the label to eight characters.
    for (const bool mediato : {false, true}) {
        const auto g = e.Serie(mediato, false, 8);
        ASSERT_EQ(g.barre.size(), 1u);
        EXPECT_EQ(g.barre[0].posizione, 1);
        EXPECT_EQ(g.barre[0].etichetta, "Protezio");
        EXPECT_DOUBLE_EQ(g.barre[0].valore, 8);
    }
    e.Seleziona(5);
    e.ConfermaMagnitudoProbabilita(1, 1);
    // With row 5 rated M1 P1 the topic sums 8 + 1 = 9 and averages 9 / 2 = 4.5, so the divisor
    // counts rated questions.
    const auto m = e.Serie(true, true);
    EXPECT_DOUBLE_EQ(m.barre[0].valore, 4.5);
    EXPECT_EQ(m.barre[0].etichetta, "Protezione aree e locali");
    EXPECT_EQ(m.titolo, "Grafico Mediato (Ordinata = Magnitudo * Probabilit\xE0 / N\xB0 Domande)");
    EXPECT_DOUBLE_EQ(e.Serie(false, true).barre[0].valore, 9);
}

TEST_F(SezioniEditor, DatiDomandaSelezionata) {
    e.Seleziona(4);
    e.ConfermaMagnitudoProbabilita(2, 3);
    e.Spunta(true, 1, true);
    e.Seleziona(5);
    e.ClicNO();
    // Row 5, answered NO, is left out, so only row 4 of the matching topic is listed.
    DatiDomanda d(e, "Protezione aree");
    ASSERT_EQ(d.voci.size(), 1u);
    EXPECT_EQ(d.voci[0].codice, 4u);
    // Chosen magnitude and probability are zero-based: M2 gives 1, P3 gives 2, and choosing 0 then
    // confirming writes M1 while keeping the ticked measure and the suitable list.
    EXPECT_EQ(d.MagnitudoScelta(), 1u);
    EXPECT_EQ(d.ProbabilitaScelta(), 2u);
    d.ScegliMagnitudo(0);
    d.Conferma();
    EXPECT_EQ(R(4).magnitudo, "M1");
    EXPECT_EQ(R(4).misureAdottate, "Piano di emergenza");
    EXPECT_EQ(R(4).misureIdonee, Righe()[4].misureIdonee);
    EXPECT_TRUE(DatiDomanda(e, "nessun argomento").voci.empty());
}

} // namespace
