/*
 * Tests the options logic. ValoriDaParametri turns the parameters into editable values, and
 * ApplicaOpzioni checks them, then on success writes them to the ini file and updates the
 * parameters. CaricaParametri reads the saved values back, and ValoriPredefiniti resets chosen
 * values to defaults. A rejected value writes nothing to the file, and in the margin case the
 * parameters also keep their old word-processor command.
 */
#include "common/Aiuti.h"
#include "shell/Configurazione.h"
#include "shell/Opzioni.h"
#include "shell/Password.h"
#include "store/FileIni.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

class OpzioniTest : public ::testing::Test {
protected:
    prova::CartellaTemporanea dir;
    // The ini file appears on disk only once something is written, and the failure tests rely on
    // this.
    FileIni ini{dir() / "Custos.ini"};
    TParam param;
};

TEST_F(OpzioniTest, WrittenAndReadBack) {
    auto v = ValoriDaParametri(param);
    EXPECT_TRUE(v.password.empty());
    v.videoscrittura = "soffice --writer";
    // Margins are entered as text and read back as numbers.
    v.margineSinistro = "15";
    v.margineDestro = "25";
    v.visualizzaGrafico = true;
    v.intestazioneScuola = "Istituto Comprensivo";
    v.nomeScuola = "G. Verdi";
    v.cittaScuola = "Parma";
    ASSERT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    const TParam letto = CaricaParametri(ini);
    EXPECT_EQ(letto.Videoscrittura, "soffice --writer");
    EXPECT_EQ(letto.MargineSinistro, 15);
    EXPECT_EQ(letto.MargineDestro, 25);
    EXPECT_TRUE(letto.VisualizzaGrafico);
    EXPECT_EQ(letto.NomeScuola, "G. Verdi");
    EXPECT_EQ(letto.CittaScuola, "Parma");
    EXPECT_EQ(param.MargineSinistro, 15);
    EXPECT_EQ(TitoloBase(param), "TARVO Custos  Istituto Comprensivo - G. Verdi");
}

TEST_F(OpzioniTest, PasswordRules) {
    auto v = ValoriDaParametri(param);
    v.passwordRichiesta = true;
    // A required password that is too short is refused before anything is written.
    v.password = "corta";
    EXPECT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::PasswordCorta);
    EXPECT_FALSE(std::filesystem::exists(ini.File())); // nothing written

    // With the box ticked, an empty password is accepted and PW stays empty.
    v.password = "";
    ASSERT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    EXPECT_TRUE(ini.LeggiBool("CUSTOS", "PW SI", false));
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "PW", ""), "");

    // The surrounding blanks are trimmed, and the stored form is salted and does not contain the
    // typed text, yet it still matches segreta1.
    v.password = "  segreta1 ";
    ASSERT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    const std::string salvata = ini.LeggiTesto("CUSTOS", "PW", "");
    EXPECT_TRUE(PasswordSalata(salvata));
    EXPECT_EQ(salvata.find("segreta1"), std::string::npos);
    EXPECT_TRUE(PasswordCorrisponde(salvata, "segreta1"));

    v.password = ""; // ticked and empty: the stored one stays
    ASSERT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "PW", ""), salvata);

    // Unticking the box clears the stored password and ignores the typed one.
    v.passwordRichiesta = false;
    v.password = "ignorata1";
    ASSERT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "PW", ""), "");
    EXPECT_FALSE(param.PasswordRichiesta);
}

TEST_F(OpzioniTest, AnEmptyMarginWritesNothing) {
    auto v = ValoriDaParametri(param);
    v.videoscrittura = "altro";
    // The empty margin is invalid, so even the changed program line is neither written nor
    // applied.
    v.margineInferiore = "";
    EXPECT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::MargineNonValido);
    EXPECT_FALSE(std::filesystem::exists(ini.File()));
    EXPECT_EQ(param.Videoscrittura, TParam{}.Videoscrittura);
}

TEST_F(OpzioniTest, DefaultsKeepMarginsAndSchool) {
    auto v = ValoriDaParametri(param);
    v.margineSuperiore = "5";
    v.nomeScuola = "Scuola";
    v.visualizzaGrafico = true;
    v.passwordRichiesta = true;
    v.password = "qualcosa1";
    // Defaults restore the program, chart, password and notification settings but keep the margins
    // and the school data.
    const auto d = ValoriPredefiniti(v);
    EXPECT_EQ(d.videoscrittura, "libreoffice --writer");
    EXPECT_EQ(d.margineSuperiore, "5");
    EXPECT_EQ(d.nomeScuola, "Scuola");
    EXPECT_FALSE(d.visualizzaGrafico);
    EXPECT_FALSE(d.passwordRichiesta);
    EXPECT_TRUE(d.password.empty());
    EXPECT_TRUE(d.visualizzaSubito && d.notificaOffice2000 && !d.notificaOffice97);
}

} // namespace
