/*
 * Checks how Custos.ini settings load into a TParam, save back and become the window title, how
 * the four-slot recent list changes, and how Installazione derives every path from one root.
 * CaricaParametri only reads a FileIni, while SalvaOpzioni and AggiungiRecente write through it,
 * so a test that writes and then reads uses the same FileIni object. Each test that touches disk
 * works in its own prova::CartellaTemporanea.
 */
#include "common/Aiuti.h"
#include "shell/Configurazione.h"
#include "shell/Installazione.h"
#include "store/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace custos;

// A missing file gives the built-in defaults. The final check shows that loading never creates the
// file, so it is only written once something is saved.
TEST(Configurazione, DefaultsWithoutAFile) {
    prova::CartellaTemporanea dir;
    const TParam p = CaricaParametri(FileIni(dir() / "Custos.ini"));
    EXPECT_EQ(p.Videoscrittura, "libreoffice --writer");
    EXPECT_TRUE(p.VisualizzaSubito);
    EXPECT_EQ(p.MargineSuperiore, 20);
    EXPECT_EQ(p.MargineInferiore, 30);
    EXPECT_EQ(p.MargineSinistro, 30);
    EXPECT_EQ(p.MargineDestro, 20);
    EXPECT_TRUE(p.NotificaOffice2000);
    EXPECT_FALSE(p.NotificaOffice97);
    EXPECT_TRUE(p.PrimaEsecuzione);
    EXPECT_EQ(p.UltimoProgetto, "");
    EXPECT_FALSE(p.VisualizzaGrafico);
    EXPECT_FALSE(p.PasswordRichiesta);
    EXPECT_EQ(p.IntestazioneScuola, "");
    EXPECT_FALSE(std::filesystem::exists(dir() / "Custos.ini"));
}

// Every section and key is set to a non-default value, so each expectation fails if its key is not
// read. The lines end in a bare newline, unlike the CRLF that saving writes, and the section name
// "selezione editor" is lower case.
TEST(Configurazione, EveryKeyIsRead) {
    prova::CartellaTemporanea dir;
    std::ofstream(dir() / "Custos.ini") << "[selezione editor]\nEDITOR IMPOSTATO=lowriter\n"
                                           "[IMPOSTAZIONE RELAZIONE]\nVISUALIZZA SUBITO=0\nMARGINE SUPERIORE=11\n"
                                           "MARGINE INFERIORE=12\nMARGINE SINISTRO=13\nMARGINE DESTRO=14\n"
                                           "[RELAZIONE]\nNOTIFICA OFFICE 2000=0\nNOTIFICA OFFICE 97=1\n"
                                           "[CUSTOS]\nPRIMA ESECUZIONE=0\nULTIMO PROGETTO=/p/x.prv\n"
                                           "VISUALIZZA GRAFICO=1\nPW SI=yes\nPW=segreto\n"
                                           "[SCUOLA]\nINTESTAZIONE=Istituto Comprensivo\nNOME=G. Verdi\n"
                                           "CITTA=Lecce\n";
    const TParam p = CaricaParametri(FileIni(dir() / "Custos.ini"));
    EXPECT_EQ(p.Videoscrittura, "lowriter");
    EXPECT_FALSE(p.VisualizzaSubito);
    EXPECT_EQ(p.MargineSuperiore, 11);
    EXPECT_EQ(p.MargineInferiore, 12);
    EXPECT_EQ(p.MargineSinistro, 13);
    EXPECT_EQ(p.MargineDestro, 14);
    EXPECT_FALSE(p.NotificaOffice2000);
    EXPECT_TRUE(p.NotificaOffice97);
    EXPECT_FALSE(p.PrimaEsecuzione);
    EXPECT_EQ(p.UltimoProgetto, "/p/x.prv");
    EXPECT_TRUE(p.VisualizzaGrafico);
    EXPECT_FALSE(p.PasswordRichiesta); // a word instead of a number reads as the default
    EXPECT_EQ(p.IntestazioneScuola, "Istituto Comprensivo");
    EXPECT_EQ(p.NomeScuola, "G. Verdi");
    EXPECT_EQ(p.CittaScuola, "Lecce");
    // The title is a fixed prefix with two trailing spaces, then the heading, " - " and the school
    // name; the city does not appear.
    EXPECT_EQ(TitoloBase(p), "TARVO Custos  Istituto Comprensivo - G. Verdi");
}

// Only a few fields differ from a default TParam. The round trip checks that they survive,
// including double quotes inside a value, and that a true boolean is written as 1 on a
// CRLF-terminated line.
TEST(Configurazione, OptionsRoundTrip) {
    prova::CartellaTemporanea dir;
    FileIni ini(dir() / "Custos.ini");
    TParam p;
    p.Videoscrittura = "/usr/bin/lowriter";
    p.MargineDestro = 5;
    p.VisualizzaGrafico = true;
    p.NomeScuola = "Liceo \"Dante\"";
    SalvaOpzioni(ini, p);
    const TParam letto = CaricaParametri(ini);
    EXPECT_EQ(letto.Videoscrittura, p.Videoscrittura);
    EXPECT_EQ(letto.MargineDestro, 5);
    EXPECT_TRUE(letto.VisualizzaGrafico);
    EXPECT_EQ(letto.NomeScuola, p.NomeScuola);
    EXPECT_NE(LeggiFile(dir() / "Custos.ini").find("VISUALIZZA GRAFICO=1\r\n"), std::string::npos);
}

// A 200-character heading is cut to its first 150 characters before " - N" is appended.
TEST(Configurazione, TitleTakesThe150FirstCharactersOfTheHeading) {
    TParam p;
    p.IntestazioneScuola = std::string(200, 'x');
    p.NomeScuola = "N";
    EXPECT_EQ(TitoloBase(p), "TARVO Custos  " + std::string(150, 'x') + " - N");
}

// The separator appears only when both heading and name are non-empty. With neither, the title is
// the bare prefix, trailing spaces included.
TEST(Configurazione, TitleHasNoSeparatorWithoutBothParts) {
    TParam p;
    EXPECT_EQ(TitoloBase(p), "TARVO Custos  ");
    p.NomeScuola = "G. Verdi";
    EXPECT_EQ(TitoloBase(p), "TARVO Custos  G. Verdi");
    p.NomeScuola.clear();
    p.IntestazioneScuola = "Istituto Comprensivo";
    EXPECT_EQ(TitoloBase(p), "TARVO Custos  Istituto Comprensivo");
}

// AggiungiRecente puts the newest path first in a list of four slots. Four adds fill it in reverse
// order, so "/d.prv" ends up in front.
TEST(Configurazione, RecentList) {
    prova::CartellaTemporanea dir;
    FileIni ini(dir() / "Custos.ini");
    for (const char* p : {"/a.prv", "/b.prv", "/c.prv", "/d.prv"}) {
        AggiungiRecente(ini, p);
    }
    EXPECT_EQ(LeggiRecenti(ini), (std::array<std::string, 4>{"/d.prv", "/c.prv", "/b.prv", "/a.prv"}));
    AggiungiRecente(ini, "/B.PRV"); // already listed in another case: nothing moves
    EXPECT_EQ(LeggiRecenti(ini), (std::array<std::string, 4>{"/d.prv", "/c.prv", "/b.prv", "/a.prv"}));
    // With every slot full, the new path goes to the front and "/a.prv" falls off the end.
    AggiungiRecente(ini, "/e.prv"); // the oldest drops out
    EXPECT_EQ(LeggiRecenti(ini), (std::array<std::string, 4>{"/e.prv", "/d.prv", "/c.prv", "/b.prv"}));
}

// Da hangs every folder directly under the root. Help, manual and readme go inside oggcus, and the
// analysis database goes inside archivi.
TEST(Installazione, FoldersUnderTheProgramFolder) {
    const auto i = Installazione::Da("/opt/custos");
    EXPECT_EQ(i.CartellaCommesse, "/opt/custos/commesse");
    EXPECT_EQ(i.CartellaModelli, "/opt/custos/oggcus");
    EXPECT_EQ(i.CartellaArchivi, "/opt/custos/archivi");
    EXPECT_EQ(i.CartellaTemp, "/opt/custos/temp");
    EXPECT_EQ(i.CartellaNorme, "/opt/custos/norme");
    EXPECT_EQ(i.FileIni, "/opt/custos/Custos.ini");
    EXPECT_EQ(i.FileAiuto, "/opt/custos/oggcus/helpcus.dat");
    EXPECT_EQ(i.FileManuale, "/opt/custos/oggcus/custos.pdf");
    EXPECT_EQ(i.FileLeggimi, "/opt/custos/oggcus/leggimi2.4.0.pdf");
    EXPECT_EQ(i.FileAnalisi, "/opt/custos/archivi/Analisi.db");
}

// Precedence is the explicit option, then CUSTOS_ROOT, then the executable's folder. The variable
// is removed before the last check so that the final fallback is reached.
TEST(Installazione, RootOptionThenEnvironmentThenExecutableFolder) {
    ::setenv("CUSTOS_ROOT", "/da/ambiente", 1);
    EXPECT_EQ(Installazione::CartellaPredefinita(std::filesystem::path("/da/opzione")), "/da/opzione");
    EXPECT_EQ(Installazione::CartellaPredefinita(std::nullopt), "/da/ambiente");
    ::unsetenv("CUSTOS_ROOT");
    EXPECT_EQ(Installazione::CartellaPredefinita(std::nullopt), Installazione::CartellaEseguibile());
}
