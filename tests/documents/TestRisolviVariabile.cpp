/*
 * Checks that RisolviVariabile turns each template variable name into its text, mostly RTF, using
 * the test project from AmbienteProva and the selections in its state. Tests either fill and pick
 * list entries with RiempiScelta and Scegli, or replace a node's data with Imposta and build a new
 * resolver on the changed data. Conta counts occurrences of a fragment, which is how padding, list
 * items and check boxes are verified. The last two tests check RiempiScelta itself: how many
 * entries each list gets and which person is kept.
 */
#include "documents/RisolviVariabile.h"

#include "AmbienteProva.h"
#include "documents/SceltaDocumento.h"

#include <gtest/gtest.h>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;

using prova::Conta;
using prova::Imposta;

struct CasoValore {
    const char* tag;
    std::string atteso;
};

TEST(RisolviVariabile, ValoriDelProgettoEDelleScelte) {
    AmbienteProva a;
    // Distinti fills the lists with one entry per person before any Scegli, so the indices below
    // refer to that ordering.
    RiempiScelta(a.stato.scelta, a.tabella, a.inter, ModoIncaricati::Distinti);
    for (const char* lista : {"InstallatoriEsterni", "ResponsabiliEsterni", "ResponsabiliAccesso",
                              "AmministratoriSistema", "CustodiPassword", "Incaricati", "Docenti", "Collaboratori"}) {
        a.stato.scelta.Scegli(lista, 0);
    }
    // Entry 1 is why RESPINTERNO_NOMINATIVO_SCELTA gives Beta Bruno, while
    // RESPINTERNO_NOMINATIVO_TUTTI joins both names with ", ".
    a.stato.scelta.Scegli("ResponsabiliInterni", 1);
    // Names are case-sensitive and unknown names give an empty string (scuola_cap, NON_ESISTE); in
    // LUOGHI_TUTTI each place's lines are joined by \par and places are separated by \par \par.
    const CasoValore casi[] = {
        {"DATA", "01/09/2024"},
        {"SCUOLA_NOME", "Istituto Comprensivo - Scuola Media Alfa"},
        {"SCUOLA_INDIRIZZO", "Via Roma 1"},
        {"SCUOLA_CAP", "40100"},
        {"SCUOLA_PROVINCIA", "BO"},
        {"SCUOLA_COMUNE", "Bologna"},
        {"REV", "2"},
        {"TITOLARE_NOME", "Comune di Bologna"},
        {"TITOLARE_PROTEMPORE", "Il sindaco"},
        {"TITOLARE_INDIRIZZO", "Piazza Maggiore 6"},
        {"TITOLARE_COMUNE", "Bologna"},
        {"TITOLARE_CAP", "40124"},
        {"TITOLARE_PROVINCIA", "BO"},
        {"AMMINISTRATORE_NOMINATIVO", "Verdi"},
        {"AMMINISTRATORE_PROFILO", "Dirigente"},
        {"INSTALLATORE_NOME", "Tecno Srl"},
        {"INSTALLATORE_PROTEMPORE", "Luca Neri"},
        {"INSTALLATORE_DISP_DES", "Rete di segreteria"},
        {"RESPESTERNO_RESPONSABILE_SCELTA", "Paghe Spa"},
        {"RESPESTERNO_CONTRATTO_SCELTA", "Contratto 12/2024"},
        {"RESPESTERNO_FINALITA_SCELTA", "Stipendi"},
        {"RESPESTERNO_BANCADATI_SCELTA", "Banca dati alunni"},
        {"RESPINTERNO_NOMINATIVO_SCELTA", "Beta Bruno"},
        {"RESPINTERNO_PROFILO_SCELTA", "Docente vicario"},
        {"RESPSISTEMA_NOME", "Delta Dario"},
        {"RESPSISTEMA_PROFILO", "Assistente tecnico"},
        {"RESPPASSWORD_NOME", "Epsilon Elena"},
        {"RESPPASSWORD_PROFILO", "Assistente amministrativo"},
        {"INCARICATITRATTAMENTO_NOMINATIVO_SCELTA", "Rossi Rita"},
        {"INCARICATITRATTAMENTO_PROFILO_SCELTA", "Rossi Rita"},
        {"INCARICATITRATTAMENTODOCENTI_COGNOME_SCELTA", "Rossi"},
        {"INCARICATITRATTAMENTODOCENTI_NOME_SCELTA", "Rita"},
        {"INCARICATICOLLABORATORI_NOMINATIVO_SCELTA", "Bianchi Bea"},
        {"RESPACCESSO_NOMINATIVO_SCELTA", "Gamma Gino"},
        {"RESPACCESSO_LOCALI_SCELTA", "Archivio"},
        {"RESPACCESSO_PROFILO_SCELTA", "Gamma Collaboratore"},
        {"RESPACCESSO_QUALIFICA_SCELTA", "Collaboratore"},
        {"RESPSISTEMA_TUTTI", "Delta Dario"},
        {"RESPPASSWORD_TUTTI", "Epsilon Elena"},
        {"RESPACCESSO_TUTTI", "Gamma Gino"},
        {"RESPINTERNO_NOMINATIVO_TUTTI", "Alfa Anna, Beta Bruno"},
        {"GRUPPO_PRIVACY", "Alfa Anna, Omega"},
        {"QF_RI_PROFILO1", "DSGA"},
        {"MAS03_03_BD_DIRITTI_INCARICATO",
         "Banca dati alunni\\par Autorizzazioni: Inserimento - Modifica - Cancellazione - Vis./Stampa\\par \\par "
         "Banca dati fornitori (beni e servizi)\\par Autorizzazioni: Vis./Stampa\\par \\par "},
        // The letter's heading over the list stands in any case.
        {"MAS03_05_BD_DIRITTI_INCARICATO", "nessuna"},
        {"LUOGHI_TUTTI", "Presso: Sede centrale\\par Via/Piazza o altro: Via Roma 1\\par C.a.p.: 40100 - Comune: "
                         "Bologna - Provincia: BO\\par \\par Presso: Succursale\\par Via/Piazza o altro: Via Po 2\\par "
                         "C.a.p.: 40026 - Comune: Imola - Provincia: BO"},
        {"CA", "7"},
        {"QD_1", "46"},
        {"QD_2", "47"},
        {"NON_ESISTE", ""},
        {"scuola_cap", ""},
    };
    RisolviVariabile r(a.Amb(), a.stato);
    for (const auto& c : casi) {
        EXPECT_EQ(r(c.tag), c.atteso) << c.tag;
    }
}

// While there are at most 25 internal responsibles the signature sheet has 25 lines: one filled
// line per person and dotted blank lines for the rest, so the two test people leave 23 blanks.
TEST(RisolviVariabile, FoglioFirmeATrenticinqueRighe) {
    AmbienteProva a;
    const std::string vuota = "cognome e nome:......................... firma: ..........................\\par ";
    const std::string s = RisolviVariabile(a.Amb(), a.stato)("QH_RI_TUTTI");
    EXPECT_TRUE(s.starts_with("cognome e nome: Alfa Anna   firma: ...............\\par cognome e nome: Beta Bruno"));
    EXPECT_EQ(Conta(s, "\\par "), 25u);
    EXPECT_EQ(Conta(s, vuota), 23u);

    // With the count set to zero every line is blank and the first profile resolves empty.
    Imposta(a, "Anagrafica", "#NumRespInterno\r\n0\r\n");
    EXPECT_EQ(Conta(RisolviVariabile(a.Amb(), a.stato)("QH_RI_TUTTI"), vuota), 25u);
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("QF_RI_PROFILO1"), "");

    // Thirty people, surnames only: one line each, 30 in total and no blank padding, so the sheet
    // grows past 25 rather than being cut.
    std::string trenta = "#NumRespInterno\r\n30\r\n";
    for (int i = 0; i < 30; ++i) {
        trenta += "#RespInternoCognome" + std::to_string(i) + "\r\nC" + std::to_string(i) + "\r\n";
    }
    Imposta(a, "Anagrafica", trenta);
    const std::string t = RisolviVariabile(a.Amb(), a.stato)("QH_RI_TUTTI");
    EXPECT_EQ(Conta(t, "\\par "), 30u);
    EXPECT_EQ(Conta(t, vuota), 0u);
}

// One reading of the appointments serves every letter of a command: each person still gets their
// own grants in list order, and a list written in the meantime is read afresh.
TEST(RisolviVariabile, DirittiPerPersonaDaUnaLetturaDegliIncarichi) {
    AmbienteProva a;
    // Makes one person the only, chosen Incaricati entry and builds a fresh resolver, so each call
    // reads the appointments as they are at that moment.
    const auto diritti = [&](const std::string& persona) {
        a.stato.scelta.Incaricati.voci = {{persona, ""}};
        a.stato.scelta.Incaricati.scelta = 0;
        return RisolviVariabile(a.Amb(), a.stato)("MAS03_03_BD_DIRITTI_INCARICATO");
    };
    const std::string alunni = "Banca dati alunni\\par Autorizzazioni: Inserimento - Modifica - Cancellazione - Vis./Stampa\\par \\par ";
    EXPECT_EQ(diritti("Neri Nino"), "Banca dati fornitori (beni e servizi)\\par Autorizzazioni: Inserimento - Vis./Stampa\\par \\par ");
    EXPECT_EQ(diritti("Rossi Rita"), alunni + "Banca dati fornitori (beni e servizi)\\par Autorizzazioni: Vis./Stampa\\par \\par ");
    // A person without appointments gets an empty string.
    EXPECT_EQ(diritti("Nessuno"), "");

    // Two grants under one appointment code, a code without grants, a grant whose code nobody holds.
    Imposta(a, "Incarichi",
            "#NumIncarichi\r\n2\r\n#IncarichiPersona0\r\nNeri Nino\r\n#IncarichiCodCol0\r\n7\r\n"
            "#IncarichiPersona1\r\nRossi Rita\r\n#IncarichiCodCol1\r\n8\r\n"
            "#NumIncarichiEstensione\r\n3\r\n7\r\nPersonale\r\nNO\r\nSI\r\nNO\r\nNO\r\n"
            "1\r\nBanca dati alunni\r\nSI\r\nSI\r\nSI\r\nSI\r\n7\r\nAlunni {A}\r\nNO\r\nNO\r\nNO\r\nNO\r\n");
    // Neri holds code 7, so both rows under 7 appear in list order; the four SI/NO flags map in
    // turn to Inserimento, Modifica, Cancellazione and Vis./Stampa, all NO gives "nessuna", and
    // braces in the name are escaped. Rossi's code 8 has no rows, and the row under code 1 belongs
    // to nobody.
    EXPECT_EQ(diritti("Neri Nino"), "Personale\\par Autorizzazioni: Modifica\\par \\par "
                                    "Alunni \\{A\\}\\par Autorizzazioni: nessuna\\par \\par ");
    EXPECT_EQ(diritti("Rossi Rita"), "");
}

// The third place on continues the list on the same page, in every variant and in plain text.
TEST(RisolviVariabile, LuoghiOltreIlSecondo) {
    AmbienteProva a;
    // LUOGHI_MAG2 holds the places after the second, opened by \par \par so it reads on from the
    // list before it; the value is the same with NotificaOffice2000, NotificaOffice97 or neither.
    const std::string atteso = "\\par \\par Presso: Archivio\\par Via/Piazza o altro: Via Reno 3\\par C.a.p.: 40100 - "
                               "Comune: Bologna - Provincia: BO";
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("LUOGHI_MAG2"), atteso);
    a.parametri.NotificaOffice2000 = false;
    a.parametri.NotificaOffice97 = true;
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("LUOGHI_MAG2"), atteso);
    a.parametri.NotificaOffice97 = false;
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("LUOGHI_MAG2"), atteso);
    // With a single place there is nothing past the second; missing address fields leave their
    // labels with empty values.
    Imposta(a, "Anagrafica", "#NumLuoghi\r\n1\r\n#LuoghiPresso0\r\nSede\r\n");
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("LUOGHI_MAG2"), "");
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("LUOGHI_TUTTI"),
              "Presso: Sede\\par Via/Piazza o altro: \\par C.a.p.:  - Comune:  - Provincia: ");
}

TEST(RisolviVariabile, DestinatariAmbitoEModalita) {
    AmbienteProva a;
    RisolviVariabile r(a.Amb(), a.stato);
    // The box is part of each item's text: ticked (U+2612) or empty (U+2610), in every reader.
    const std::string si = "\\u9746\\'3f\\tab ", no = "\\u9744\\'3f\\tab ";
    // CM1 has 18 items, one ticked, indented with \lin720 and drawn in font 32 rather than as an
    // RTF list (no \ls).
    const std::string cm1 = r("CM1");
    EXPECT_EQ(Conta(cm1, "\\lin720 {\\f32 " + si), 1u);
    EXPECT_EQ(Conta(cm1, "\\lin720 {\\f32 " + no), 17u);
    EXPECT_EQ(Conta(cm1, "\\par }\\pard "), 18u); // each item closes the group the previous one opened
    EXPECT_NE(cm1.find("{\\f32 " + si + "Organi costituzionali o di rilievo costituzionale"), std::string::npos);
    EXPECT_EQ(cm1.find("\\ls"), std::string::npos);
    // CM2 carries the same one ticked and 17 empty boxes and ends on the last item's text.
    const std::string cm2 = r("CM2");
    EXPECT_EQ(Conta(cm2, si), 1u);
    EXPECT_EQ(Conta(cm2, no), 17u);
    EXPECT_TRUE(cm2.ends_with("Diffusione al pubblico"));
    // QC1 puts each box in a table cell; nazionale and Unione europea are ticked in the test
    // project, and the value ends with an italic group left open.
    const std::string qc1 = r("QC1");
    EXPECT_NE(qc1.find("\\tx360 " + si + "nazionale\\cell"), std::string::npos);
    EXPECT_NE(qc1.find("\\tx360 " + si + "Unione europea\\cell"), std::string::npos);
    EXPECT_NE(qc1.find("\\tx360 " + no + "altri Paesi\\cell"), std::string::npos);
    EXPECT_TRUE(qc1.ends_with("\\par {\\i\\f28\\fs16 "));
    // Every database of the test school is computerised and one is also kept on paper: both boxes.
    const std::string tab = r("QD_TAB1");
    EXPECT_NE(tab.find(si + "trattamento automatizzato\\cell"), std::string::npos);
    EXPECT_NE(tab.find(si + "trattamento non automatizzato\\cell"), std::string::npos);
    EXPECT_NE(tab.find("\\qc\\fi-360\\li360\\widctlpar\\intbl\\tx360 " + si), std::string::npos);

    // Office 97 output uses \adjustright and font 20 for the same boxes; with neither flag CM1,
    // CM2 and QC1 are empty but QD_TAB1 is still produced.
    a.parametri.NotificaOffice2000 = false;
    a.parametri.NotificaOffice97 = true;
    RisolviVariabile r97(a.Amb(), a.stato);
    EXPECT_EQ(Conta(r97("CM1"), "\\adjustright {\\f20 " + si), 1u);
    EXPECT_NE(r97("QC1").find(si + "Unione europea"), std::string::npos);
    a.parametri.NotificaOffice97 = false;
    RisolviVariabile nessuna(a.Amb(), a.stato);
    EXPECT_EQ(nessuna("CM1"), "");
    EXPECT_EQ(nessuna("CM2"), "");
    EXPECT_EQ(nessuna("QC1"), "");
    EXPECT_FALSE(nessuna("QD_TAB1").empty());
}

// RespSistema entries are joined as "Cognome Nome" with ", "; an empty first name drops the space,
// giving "Eco".
TEST(RisolviVariabile, AmministratoriDallaListaSenzaLaChiaveVecchia) {
    AmbienteProva a;
    Imposta(a, "Anagrafica", "#NumRespSistema\r\n2\r\n#RespSistemaCognome0\r\nDelta\r\n#RespSistemaNome0\r\nDario\r\n"
                             "#RespSistemaCognome1\r\nEco\r\n#RespSistemaNome1\r\n\r\n");
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("AMMINISTRATORE_NOMINATIVO"), "Delta Dario, Eco");
}

// A project with no databases and no registry: derived values fall to empty or to empty boxes,
// while QD_1 and QD_2 still give numbers.
TEST(RisolviVariabile, SenzaBancheDatiNeAnagrafica) {
    AmbienteProva a(fs::path(CUSTOS_SOURCE_DIR) / "tests/report/cases/esempio_falso/progetto.json");
    RisolviVariabile r(a.Amb(), a.stato);
    EXPECT_EQ(r("QD_1"), "45");
    EXPECT_EQ(r("QD_2"), "46");
    EXPECT_EQ(r("CA"), "");
    EXPECT_EQ(Conta(r("QD_TAB1"), "\\u9744\\'3f"), 2u);
    EXPECT_EQ(r("TITOLARE_NOME"), "");
    EXPECT_EQ(r("LUOGHI_TUTTI"), "");
    EXPECT_EQ(r("QH_RI_TUTTI"), "");
    EXPECT_EQ(r("ANORG"), "");
    EXPECT_EQ(r("RESPESTERNO_BANCADATI_SCELTA"), "");
}

// ANORG, ANFIS and ANLOG each emit one closing "\par }\pard " per item: 12, 13 and 17 in the test
// project.
TEST(RisolviVariabile, MisureDerivateETestoUtenteProtetto) {
    AmbienteProva a;
    RisolviVariabile r(a.Amb(), a.stato);
    const std::string org = r("ANORG");
    EXPECT_EQ(Conta(org, "\\par }\\pard "), 12u);
    EXPECT_EQ(Conta(r("ANFIS"), "\\par }\\pard "), 13u);
    EXPECT_EQ(Conta(r("ANLOG"), "\\par }\\pard "), 17u);

    // A backslash and braces typed by the user are escaped so they come out as text: A\B {C}
    // becomes A\\B \{C\}.
    Imposta(a, "Anagrafica", "#TitolareNome\r\nA\\B {C}\r\n");
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("TITOLARE_NOME"), "A\\\\B \\{C\\}");
    // Replacing the Anagrafica data leaves DATA unchanged.
    EXPECT_EQ(RisolviVariabile(a.Amb(), a.stato)("DATA"), "01/09/2024");
}

// Distinti gives 2 Incaricati, 3 Docenti and 1 Collaboratori; PerIncarico gives 3 Incaricati here
// and keeps the earlier pick of ResponsabiliInterni. Picking index 7, past the list, makes Scelto
// return null.
TEST(SceltaDocumento, IncaricatiDistintiNelDialogoPerIncaricoNegliAllegati) {
    AmbienteProva a;
    RiempiScelta(a.stato.scelta, a.tabella, a.inter, ModoIncaricati::Distinti);
    EXPECT_EQ(a.stato.scelta.Incaricati.voci.size(), 2u);
    EXPECT_EQ(a.stato.scelta.Docenti.voci.size(), 3u);
    EXPECT_EQ(a.stato.scelta.Collaboratori.voci.size(), 1u);
    a.stato.scelta.Scegli("ResponsabiliInterni", 1);
    RiempiScelta(a.stato.scelta, a.tabella, a.inter, ModoIncaricati::PerIncarico);
    EXPECT_EQ(a.stato.scelta.Incaricati.voci.size(), 3u);
    EXPECT_EQ(a.stato.scelta.ResponsabiliInterni.scelta, 1u);
    a.stato.scelta.Scegli("ResponsabiliInterni", 7);
    EXPECT_EQ(a.stato.scelta.ResponsabiliInterni.Scelto(), nullptr);
}

// Each person once, at the first appointment's place and with its responsible, whatever the list's size.
TEST(SceltaDocumento, IncaricatiDistintiNellOrdineDellaPrimaNomina) {
    AmbienteProva a;
    const std::vector<std::pair<std::string, std::string>> nomine = {
        {"Verdi Ugo", "R1"}, {"Bianchi Ada", "R1"}, {"Verdi Ugo", "R2"}, {"", "R3"},
        {"Neri Eva", "R2"},  {"Bianchi Ada", "R3"}, {"", "R4"},         {"verdi ugo", "R4"}};
    // Builds the Incarichi data as a count followed by a person and a responsible for each index.
    std::string dati = "#NumIncarichi\r\n" + std::to_string(nomine.size()) + "\r\n";
    for (std::size_t i = 0; i < nomine.size(); ++i) {
        dati += "#IncarichiPersona" + std::to_string(i) + "\r\n" + nomine[i].first + "\r\n";
        dati += "#IncarichiResponsabile" + std::to_string(i) + "\r\n" + nomine[i].second + "\r\n";
    }
    prova::Imposta(a, "Incarichi", dati);
    RiempiScelta(a.stato.scelta, a.tabella, a.inter, ModoIncaricati::Distinti);
    std::vector<std::pair<std::string, std::string>> letti;
    for (const auto& v : a.stato.scelta.Incaricati.voci) {
        letti.emplace_back(v.Persona, v.Responsabile);
    }
    // Names match exactly, so "verdi ugo" is a new person; the empty name is kept once, at its
    // first appointment R3, and later repeats are dropped.
    EXPECT_EQ(letti, (std::vector<std::pair<std::string, std::string>>{
                         {"Verdi Ugo", "R1"}, {"Bianchi Ada", "R1"}, {"", "R3"}, {"Neri Eva", "R2"}, {"verdi ugo", "R4"}}));
}

} // namespace
} // namespace custos
