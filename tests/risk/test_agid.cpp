// The AgID minimum measures: the installation's list of controls, the form's stored rows, and the rows the
// project's data answer.
#include "common/Aiuti.h"
#include "risk/DerivaAgID.h"
#include "risk/Questionario.h"
#include "sections/MisureAgID.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace custos;
namespace fs = std::filesystem;

// Reads the list shipped in the source tree and counts controls per level and per family.
TEST(MisureAgID, TheInstalledListHoldsEveryControlOfTheCircularByLevelAndFamily) {
    const CatalogoAgID c = LeggiCatalogoAgID(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / kFileMisureAgID);
    std::map<char, int> livelli;
    std::map<int, int> famiglie;
    for (const auto& k : c.controlli) {
        ++livelli[k.livello];
        ++famiglie[k.famiglia];
    }
    EXPECT_EQ(c.controlli.size(), 121U);
    // The three levels add up to the total: 32 + 45 + 44 = 121.
    EXPECT_EQ(livelli, (std::map<char, int>{{'A', 32}, {'M', 45}, {'S', 44}}));
    EXPECT_EQ(c.famiglie.size(), 8U);
    EXPECT_EQ(famiglie.size(), 8U);
    EXPECT_EQ(c.controlli.front().id, "1.1.1");
}

TEST(MisureAgID, AMalformedListIsRefusedNamingTheLine) {
    // In order, these break the format: a control before any family, an id with two parts, an
    // unknown level X, a control of family 2 under family 1, a repeated id, an empty description,
    // an unrecognised line, a non-numeric family number, and a description made of non-ASCII
    // bytes.
    const char* casi[] = {
        "C\t1.1.1\tM\tprima della famiglia",
        "F\t1\tDispositivi\nC\t1.1\tM\tdue parti",
        "F\t1\tDispositivi\nC\t1.1.1\tX\tlivello",
        "F\t1\tDispositivi\nC\t2.1.1\tM\taltra famiglia",
        "F\t1\tDispositivi\nC\t1.1.1\tM\tuno\nC\t1.1.1\tS\tdue",
        "F\t1\tDispositivi\nC\t1.1.1\tM\t",
        "F\t1\tDispositivi\nqualcosa",
        "F\tuno\tDispositivi",
        "F\t1\tDispositivi\nC\t1.1.1\tM\t\xE6\xBC\xA2",
    };
    for (const char* c : casi) {
        SCOPED_TRACE(c);
        // The inner catch checks that the message names the file and the line, then rethrows so
        // EXPECT_THROW still sees ErroreDati.
        EXPECT_THROW(
            {
                try {
                    CatalogoAgIDDaTesto(c, "m.txt");
                } catch (const ErroreDati& e) {
                    EXPECT_NE(std::string(e.what()).find("m.txt"), std::string::npos);
                    EXPECT_NE(std::string(e.what()).find("alla riga"), std::string::npos);
                    throw;
                }
            },
            ErroreDati);
    }
    // Lines starting with # and blank lines are skipped, and a two-digit family number is parsed.
    EXPECT_EQ(CatalogoAgIDDaTesto("# nota\n\nF\t10\tCopie\nC\t10.1.1\tM\tSettimanali", "m.txt").controlli.at(0).famiglia, 10);
}

TEST(MisureAgID, TheProjectsDataAnswerTheirRowsAndTheUsersRowWins) {
    prova::CartellaTemporanea dir;
    TabellaNodi t;
    TabellaNodi::Crea(dir() / "p.prv");
    t.Apri(dir() / "p.prv");
    InterazioneScriptata in;
    // An empty project derives no rows.
    EXPECT_TRUE(AttuazioniDerivate(t, in).empty());

    // Node data are name/value line pairs: a count, then entries indexed from 0.
    t.Inserisci({11, 1, "Hardware", "", "#NumHardware\r\n2\r\n#HardwareCodice0\r\nSRV-01\r\n#HardwareCodice1\r\nPC-02\r\n",
                 std::nullopt, 20, 12, 0});
    t.Inserisci({10, 1, "Software", "", "#NumSoftware\r\n1\r\n#SoftwareNome0\r\nOffice\r\n#SoftwareVersione0\r\n7.4\r\n",
                 std::nullopt, 19, 11, 0});
    t.Inserisci({4, 1, "Anagrafica", "",
                 "#NumRespSistema\r\n1\r\n#RespSistemaCognome0\r\nNeri\r\n#RespSistemaNome0\r\nPaolo\r\n", std::nullopt, 2,
                 3, 0});
    RigaQuestionario r;
    r.risposta = "SI";
    r.domanda = "Virus HW e SW";
    r.misureAdottate = "Antivirus aggiornato \\par Back-up";
    // The risk node holds a one-row questionnaire answered SI with two adopted measures.
    t.Inserisci({14, std::nullopt, "Valutazione del rischio", "", ScriviQuestionario({r}).Testo(), std::nullopt, 4, 10, 2});

    const auto derivate = AttuazioniDerivate(t, in);
    std::map<std::string, StatoAgID> stati;
    for (const auto& d : derivate) {
        stati[d.id] = d.stato;
        EXPECT_FALSE(d.fonte.empty()) << d.id;
    }
    // Six controls are answered from these nodes, some fully and some partly; every derived row
    // names a source.
    EXPECT_EQ(stati, (std::map<std::string, StatoAgID>{{"1.1.1", StatoAgID::Attuato},
                                                       {"1.4.1", StatoAgID::Parziale},
                                                       {"2.1.1", StatoAgID::Attuato},
                                                       {"5.2.1", StatoAgID::Attuato},
                                                       {"8.1.1", StatoAgID::Parziale},
                                                       {"10.1.1", StatoAgID::Parziale}}));
    // Positions are used here, so the test relies on the order of derivate. Hardware codes are
    // joined by ", ", software as name and version, and the person as surname and name.
    EXPECT_NE(derivate[0].modalita.find("SRV-01, PC-02"), std::string::npos);
    EXPECT_NE(derivate[2].modalita.find("Office 7.4"), std::string::npos);
    EXPECT_NE(derivate[3].modalita.find("Neri Paolo"), std::string::npos);

    SezMisureAgID s(in);
    TDatiNodo salvato;
    // destinazione captures the node data that Imposta writes.
    s.destinazione = [&](const TDatiNodo& d) { salvato = d; };
    EXPECT_EQ(AttuazioneMostrata(s, derivate, "1.1.1").fonte, "Elenco Hardware");
    // A control that no project data answers is shown as DaValutare.
    EXPECT_EQ(AttuazioneMostrata(s, derivate, "3.1.1").stato, StatoAgID::DaValutare);
    s.xResponsabile = "Paolo Neri";
    // The user's row replaces the derived one, and the shown row then has no source.
    s.Imposta({"1.1.1", StatoAgID::NonAttuato, "Elenco da rifare\r\ndopo il trasloco", "Elenco Hardware"});
    const AttuazioneAgID mostrata = AttuazioneMostrata(s, derivate, "1.1.1");
    EXPECT_EQ(mostrata.stato, StatoAgID::NonAttuato);
    EXPECT_TRUE(mostrata.fonte.empty());

    SezMisureAgID letto(in);
    // Reloading the saved text into a fresh section gives back the same entries and responsible
    // person.
    letto.CaricaSezione(TDatiNodo::DaTesto(salvato.Testo()));
    EXPECT_EQ(letto.voci, s.voci);
    EXPECT_EQ(letto.xResponsabile, "Paolo Neri");
}
