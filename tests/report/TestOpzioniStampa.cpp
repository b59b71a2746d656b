/*
 * Tests the print-options step. MostraOpzioniStampa clears the annex flags held in the state and
 * returns a separate set of initial ticks. OpzioniStampaOK then takes the save path from the
 * scripted answers in inter.risposte and writes the manual, the manual and its annexes, or only
 * the annexes, depending on the ModoStampa. Each case checks which files exist afterwards, what
 * the files hold, and which documents and messages the interaction was asked to show.
 */
#include "report/OpzioniStampa.h"

#include "AmbienteProva.h"
#include "store/File.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;

// The manual template has one placeholder. The annex list holds a conditional block naming
// MAS0412, whose text "Virus" shows up in Allegati.rtf when annexes are printed.
struct AmbienteStampa : AmbienteProva {
    AmbienteStampa() {
        Modello("Manuale.rtf", "{\\rtf1 <#SCUOLA_NOME>}\r\n");
        Modello("Manall.dat", "[CONDIZIONE],MAS0412\r\n[1 IF]\r\nVirus\r\n[1 ENDIF]\r\n");
    }
};

// Every flag is set true first, so a count of zero afterwards proves MostraOpzioniStampa clears
// all of them. The returned ticks are a separate array with nine set.
TEST(OpzioniStampa, MostrareAzzeraIFlagEDaLeSpunteIniziali) {
    AmbienteProva a;
    a.stato.AllegatiSelezionati.fill(true);
    const auto spunte = MostraOpzioniStampa(a.stato);
    EXPECT_EQ(std::count(a.stato.AllegatiSelezionati.begin(), a.stato.AllegatiSelezionati.end(), true), 0);
    EXPECT_EQ(std::count(spunte.begin(), spunte.end(), true), 9);
    EXPECT_TRUE(spunte[*IndiceAllegato("MAS0402030405")]);
}

TEST(OpzioniStampa, TreModi) {
    {
        AmbienteStampa a;
        const auto spunte = MostraOpzioniStampa(a.stato);
        // The only scripted answer is the path the save dialog returns, here outside the project
        // folder.
        a.inter.risposte = {(a.Tmp() / "Manuale.rtf").string()};
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::SenzaAllegati, spunte));
        // The placeholder in the template is replaced by the school's name in the written manual.
        EXPECT_EQ(LeggiFile(a.Tmp() / "Manuale.rtf"), "{\\rtf1 Istituto Comprensivo - Scuola Media Alfa}\r\n");
        EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
        // Without annexes, the MAS0412 flag stays off even though the annex template names it.
        EXPECT_FALSE(a.stato.AllegatiSelezionati[*IndiceAllegato("MAS0412")]);
    }
    {
        // The annexes of a manual saved elsewhere still go beside the project.
        AmbienteStampa a;
        const auto spunte = MostraOpzioniStampa(a.stato);
        a.inter.risposte = {(a.Tmp() / "Manuale.rtf").string()};
        // With ConAllegati, two documents are shown in order: the manual at the chosen path, then
        // Allegati.rtf in the project folder.
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, spunte));
        EXPECT_NE(LeggiFile(a.Progetto() / "Allegati.rtf").find("\\par Virus"), std::string::npos);
        EXPECT_EQ(a.inter.Mostrati("documento"),
                  (std::vector<std::string>{(a.Tmp() / "Manuale.rtf").string(),
                                            (a.Progetto() / "Allegati.rtf").string()}));
    }
    {
        AmbienteStampa a;
        a.inter.risposte = {(a.Tmp() / "A.rtf").string()};
        // SoloAllegati gets empty ticks and writes only the chosen file; neither the manual nor
        // the project-side annex file appears.
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::SoloAllegati, {}));
        EXPECT_TRUE(fs::exists(a.Tmp() / "A.rtf"));
        EXPECT_FALSE(fs::exists(a.Tmp() / "Manuale.rtf"));
        EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
    }
}

TEST(OpzioniStampa, AnnullareIlDialogoNonProduceNulla) {
    AmbienteStampa a;
    // No scripted answers stand for a dismissed save dialog: the call returns false, nothing is
    // shown and no annex file is made.
    EXPECT_FALSE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(a.stato)));
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
    EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
}

TEST(OpzioniStampa, AllegatiFallitiNonApronoUnFileVecchio) {
    // Only the manual template exists here, so the manual is written and shown but the annexes
    // fail. The old Allegati.rtf is not opened, and a single information message is shown.
    AmbienteProva a;
    a.Modello("Manuale.rtf", "m");
    ScriviFileAtomico(a.Progetto() / "Allegati.rtf", "vecchio");
    a.inter.risposte = {(a.Progetto() / "Manuale.rtf").string()};
    EXPECT_FALSE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(a.stato)));
    EXPECT_EQ(a.inter.Mostrati("documento"), std::vector<std::string>{(a.Progetto() / "Manuale.rtf").string()});
    EXPECT_EQ(a.inter.Mostrati("informazione").size(), 1u);

    // Environment b has no templates at all, so the failure comes at the manual and no document is
    // shown.
    AmbienteProva b;
    b.inter.risposte = {(b.Progetto() / "Manuale.rtf").string()};
    EXPECT_FALSE(OpzioniStampaOK(b.Amb(), b.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(b.stato)));
    // The cause is named: here the manual's template is missing.
    EXPECT_EQ(b.inter.Mostrati("informazione"),
              std::vector<std::string>{"Errore nella scrittura del file!\r\n\r\nImpossibile aprire il file " +
                                       (b.Modelli() / "Manuale.rtf").string()});
    EXPECT_TRUE(b.inter.Mostrati("documento").empty());
}

// Cancelling in the progress window during the annexes put a cut-short annex file over the good one
// (and the letters written so far over the earlier ones) while the message called them complete.
TEST(OpzioniStampa, AnnullareGliAllegatiLasciaOgniFilePrecedenteComEra) {
    // Answers "cancel" from the n-th time the run asks, as a click in the progress window would.
    struct AnnullaDopo : prova::InterazioneProva {
        int domande = 0;
        int dopo = 0;
        // Counts each question and answers "cancel" from the dopo-th one on; with dopo = 4, the
        // first three calls return false.
        bool AnnullaOperazione() override { return ++domande >= dopo; }
    };
    // Runs once with apertura set to a callback that records each path it gets, and once without
    // it.
    for (const bool esterna : {false, true}) {
        SCOPED_TRACE(esterna ? "opened by another program" : "opened at the end");
        AmbienteStampa a;
        a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
        // Two lines, then a letter per teacher: the cancel comes while the second letter is made.
        a.Modello("Manall.dat", "Prima\r\n[FRAMMENTO]\r\n[ReportMAS03.04]\r\nDopo\r\n");
        const fs::path allegati = a.Progetto() / "Allegati.rtf";
        const fs::path lettera = a.Progetto() / "MAS03.04-1-Rossi.rtf";
        ScriviFileAtomico(allegati, "allegati buoni");
        ScriviFileAtomico(lettera, "lettera precedente");
        AnnullaDopo inter;
        inter.dopo = 4;
        std::vector<std::string> aperti;
        if (esterna) {
            inter.apertura = [&aperti](const std::string& d) { aperti.push_back(d); };
        }
        inter.risposte = {(a.Progetto() / "Manuale.rtf").string()};
        // Builds the environment from a's parts but with the cancelling interaction, so
        // OpzioniStampaOK asks inter.
        Ambiente amb{a.tabella, a.parametri, inter, a.inst, a.progetto};
        EXPECT_FALSE(OpzioniStampaOK(amb, a.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(a.stato)));
        // At least four questions prove the run reached the cancelling answer.
        EXPECT_GE(inter.domande, 4);

        // Both files written beforehand keep their contents after the cancel.
        EXPECT_EQ(LeggiFile(allegati), "allegati buoni");
        EXPECT_EQ(LeggiFile(lettera), "lettera precedente");
        std::vector<std::string> nomi;
        for (const auto& e : fs::directory_iterator(a.Progetto())) {
            nomi.push_back(e.path().filename().string());
        }
        std::sort(nomi.begin(), nomi.end());
        // The manual, finished before the annexes began, stands complete and is told; nothing else is new.
        EXPECT_EQ(nomi, (std::vector<std::string>{"Allegati.rtf", "MAS03.04-1-Rossi.rtf", "Manuale.rtf", "Prova.prv"}));
        EXPECT_EQ(a.stato.prodotti, std::vector<fs::path>{a.Progetto() / "Manuale.rtf"});
        // The single message is the cancellation text for one completed document.
        EXPECT_EQ(inter.Mostrati("informazione"), std::vector<std::string>{MessaggioAnnullataSenzaScrivere(1)});
        EXPECT_NE(MessaggioAnnullataSenzaScrivere(1).find("1 documento, completo"), std::string::npos);
        EXPECT_EQ(inter.Mostrati("documento"), std::vector<std::string>{(a.Progetto() / "Manuale.rtf").string()});
    }
}

} // namespace
} // namespace custos
