#include "report/OpzioniStampa.h"

#include "AmbienteProva.h"
#include "store/File.h"

#include <gtest/gtest.h>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;

struct AmbienteStampa : AmbienteProva {
    AmbienteStampa() {
        Modello("Manuale.rtf", "{\\rtf1 <#SCUOLA_NOME>}\r\n");
        Modello("Manall.dat", "[CONDIZIONE],MAS0412\r\n[1 IF]\r\nVirus\r\n[1 ENDIF]\r\n");
    }
};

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
        a.inter.risposte = {(a.Tmp() / "Manuale.rtf").string()};
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::SenzaAllegati, spunte));
        EXPECT_EQ(LeggiFile(a.Tmp() / "Manuale.rtf"), "{\\rtf1 Istituto Comprensivo - Scuola Media Alfa}\r\n");
        EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
        EXPECT_FALSE(a.stato.AllegatiSelezionati[*IndiceAllegato("MAS0412")]);
    }
    {
        // The annexes of a manual saved elsewhere still go beside the project.
        AmbienteStampa a;
        const auto spunte = MostraOpzioniStampa(a.stato);
        a.inter.risposte = {(a.Tmp() / "Manuale.rtf").string()};
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, spunte));
        EXPECT_NE(LeggiFile(a.Progetto() / "Allegati.rtf").find("\\par Virus"), std::string::npos);
        EXPECT_EQ(a.inter.Mostrati("documento"),
                  (std::vector<std::string>{(a.Tmp() / "Manuale.rtf").string(),
                                            (a.Progetto() / "Allegati.rtf").string()}));
    }
    {
        AmbienteStampa a;
        a.inter.risposte = {(a.Tmp() / "A.rtf").string()};
        EXPECT_TRUE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::SoloAllegati, {}));
        EXPECT_TRUE(fs::exists(a.Tmp() / "A.rtf"));
        EXPECT_FALSE(fs::exists(a.Tmp() / "Manuale.rtf"));
        EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
    }
}

TEST(OpzioniStampa, AnnullareIlDialogoNonProduceNulla) {
    AmbienteStampa a;
    EXPECT_FALSE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(a.stato)));
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
    EXPECT_FALSE(fs::exists(a.Progetto() / "Allegati.rtf"));
}

TEST(OpzioniStampa, AllegatiFallitiNonApronoUnFileVecchio) {
    AmbienteProva a;
    a.Modello("Manuale.rtf", "m");
    ScriviFileAtomico(a.Progetto() / "Allegati.rtf", "vecchio");
    a.inter.risposte = {(a.Progetto() / "Manuale.rtf").string()};
    EXPECT_FALSE(OpzioniStampaOK(a.Amb(), a.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(a.stato)));
    EXPECT_EQ(a.inter.Mostrati("documento"), std::vector<std::string>{(a.Progetto() / "Manuale.rtf").string()});
    EXPECT_EQ(a.inter.Mostrati("informazione").size(), 1u);

    AmbienteProva b;
    b.inter.risposte = {(b.Progetto() / "Manuale.rtf").string()};
    EXPECT_FALSE(OpzioniStampaOK(b.Amb(), b.stato, ModoStampa::ConAllegati, MostraOpzioniStampa(b.stato)));
    EXPECT_EQ(b.inter.Mostrati("informazione"),
              std::vector<std::string>{"Errore nella scrittura del file!\r\n\r\nAccertarsi che il file non sia gi\xE0 aperto"});
    EXPECT_TRUE(b.inter.Mostrati("documento").empty());
}

} // namespace
} // namespace custos
