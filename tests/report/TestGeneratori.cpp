/*
 * Tests the table and fragment generators of the report engine by running one-directive templates
 * through ElaboraModello against the sample project in AmbienteProva and searching the RTF body
 * for expected fragments. Esegui rewrites the same template and output names on each call, while
 * a.stato and the messages collected by a.inter carry over between calls in one environment. Some
 * tests change a project node first with Imposta. Others check side effects: the per-person files
 * written into the project folder, the list in a.stato.prodotti, and which messages were shown.
 */
#include "report/Report.h"

#include "AmbienteProva.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;
using prova::Corpo;

// Runs a one-directive template and returns the body.
std::string Esegui(AmbienteProva& a, const std::string& modello) {
    // Overwrites m.dat each time, so a second call on the same environment replaces the previous
    // template and output rather than adding to them.
    a.Modello("m.dat", modello);
    const fs::path u = a.Progetto() / "u.rtf";
    // EXPECT rather than ASSERT, so the body is still read and checked when the run reports
    // failure.
    EXPECT_TRUE(ElaboraModello(a.Amb(), a.stato, u, a.Modelli() / "m.dat"));
    return Corpo(LeggiFile(u));
}

using prova::Conta;
using prova::Imposta;

TEST(GeneraTabella, IntestazioneSenzaDocumentoPoiConUltimoImpostato) {
    AmbienteProva a;
    // The landscape heading comes before any database sheet has set a document code, so it shows
    // only the title. The last plain heading comes after Banchedati and carries that sheet's code,
    // revision and date.
    const std::string s = Esegui(a, "[TABELLA]\r\n[IntestazioneLandScape]\r\n[TABELLA]\r\n[Banchedati]\r\n"
                                    "[TABELLA]\r\n[Intestazione]\r\n");
    EXPECT_NE(s.find("{\\b \\fs24 Manuale della Privacy\\par }\\cell"), std::string::npos);
    EXPECT_NE(s.find("{\\b \\fs20 Manuale della Privacy\\par SCHEDA PROCESSO}\\cell"), std::string::npos);
    EXPECT_NE(s.find("{\\b \\fs20 MAS 02.03 \\par rev. 2\\par Del 01/09/2024}\\cell"), std::string::npos);
    // The code set by the sheet stays in the state after the run.
    EXPECT_EQ(a.stato.CodiceDocumento, "MAS 02.03");
}

TEST(GeneraTabella, SchedaProcesso) {
    AmbienteProva a;
    const std::string s = Esegui(a, "[TABELLA]\r\n[Banchedati]\r\n");
    // Pupils' database: its purpose from the first flag, ticked modes, recipients and places.
    EXPECT_NE(s.find("\\pard \\widctlpar\\intbl\\keepn \\fs16 Banca dati alunni\\cell\r\n"
                     "\\pard \\widctlpar\\intbl\\keepn \\fs16 DPR 275/99\\cell\r\n"
                     "\\pard \\widctlpar\\intbl\\keepn \\fs16 Istruzione ed assistenza scolastica\\cell"),
              std::string::npos);
    EXPECT_NE(s.find(" \\fs16 Sede centrale, Archivio\\cell"), std::string::npos);
    // The columns fill the landscape page between its margins (13724 twips) and no more.
    EXPECT_NE(s.find("\\cellx13700"), std::string::npos);
    // With the sample data exactly two row ends run straight into a new row definition.
    EXPECT_EQ(Conta(s, "\\row \\trowd"), 2u);
}

TEST(GeneraTabella, SchedaTecnicaCollegamentiDelleMacchine) {
    AmbienteProva a;
    const std::string s = Esegui(a, "[TABELLA]\r\n[BanchedatiInformatizzate]\r\n");
    EXPECT_NE(s.find(" \\fs16 {\\b Banca dati alunni }\\par Software: Segreteria\\par \\par "
                     "{\\b Banca dati fornitori (beni e servizi) }\\par Software: Contabile\\cell"),
              std::string::npos);
    // The section heading is followed by two empty paragraphs before the table starts.
    EXPECT_NE(s.find("{\\keepn {\\b\\fs24 TRATTAMENTO DEI DATI MODALITA' INFORMATIZZATA }\\par }\r\n\\par \\par \\trowd"),
              std::string::npos);
}

TEST(GeneraTabella, SchedaNonInformatizzataConIncaricati) {
    AmbienteProva a;
    const std::string s = Esegui(a, "[TABELLA]\r\n[BanchedatiNonInformatizzate]\r\n");
    EXPECT_NE(s.find(" \\fs16 Armadio\\cell"), std::string::npos);
    EXPECT_NE(s.find(" \\fs16 Neri Nino\\par Rossi Rita\\cell"), std::string::npos);
    // The pupils' database appears on the computerised sheet, so it must not be listed here.
    EXPECT_EQ(s.find("Banca dati alunni\\cell"), std::string::npos);
}

TEST(GeneraTabella, SchedaOperatoriPermessiEStrumenti) {
    AmbienteProva a;
    const std::string s = Esegui(a, "[TABELLA]\r\n[Incarichi]\r\n");
    // Font left by the landscape heading.
    EXPECT_NE(s.find(" \\fs24 Banca dati alunni\\par Autorizzazioni: Ins. - Mod. - Ann. - Stp/Vis.\\cell"),
              std::string::npos);
    // PC01 holds both databases of nobody else; listed once for the first appointment.
    EXPECT_NE(s.find(" \\fs24 PC01\\par PC02\\cell"), std::string::npos);
    // The second appointment's own machine grant replaces the database links.
    EXPECT_NE(s.find(" \\fs24 PC09\\cell"), std::string::npos);
}

TEST(GeneraTabella, ReportAnnualiUnaCoppiaPerVoceEInterruzioni) {
    AmbienteProva a;
    const std::string hw = Esegui(a, "[TABELLA]\r\n[ReportMAS04.13]\r\n");
    // A break between the items, with the paragraph end that makes it hold after a table.
    EXPECT_EQ(Conta(hw, "\\page"), 1u);
    // The page break sits after a tiny fs2 paragraph that follows the last table's closing
    // \adjustright, and before the next heading paragraph.
    EXPECT_EQ(Conta(hw, "\\adjustright\r\n{\\fs2 \\par }\\page\r\n\\par \\trowd"), 1u);
    // The phrase appears once per hardware item, so there are two items.
    EXPECT_EQ(Conta(hw, "Tipo di rischio rilevato"), 2u);
    // Heading table plus two tables for each of the two items gives 1 + 2 + 2 = 5.
    EXPECT_EQ(Conta(hw, "\\par \\trowd"), 5u); // heading + two pairs
    // Only the operating system (item 0 of 2) is written: no break, so no empty page after it.
    const std::string so = Esegui(a, "[TABELLA]\r\n[ReportMAS04.15]\r\n");
    // Heading plus one pair gives 1 + 2 = 3.
    EXPECT_EQ(Conta(so, "\\par \\trowd"), 3u);
    EXPECT_EQ(Conta(so, "\\page"), 0u);
    const std::string app = Esegui(a, "[TABELLA]\r\n[ReportMAS04.14]\r\n");
    EXPECT_EQ(Conta(app, "\\page"), 0u);
    EXPECT_NE(app.find(" \\fs24 Segreteria\\cell"), std::string::npos);

    // An environment built from an empty path has no items, so only the heading table is written.
    AmbienteProva vuoto(fs::path{});
    EXPECT_EQ(Conta(Esegui(vuoto, "[TABELLA]\r\n[ReportMAS04.16]\r\n"), "\\par \\trowd"), 1u);
}

TEST(GeneraFrammento, AnalisiTabellePerArgomentoEScadenze) {
    AmbienteProva a;
    const std::string s = Esegui(a, "[FRAMMENTO]\r\n[Analisi]\r\n");
    // Two topics: heading, table, break, heading, table, break.
    EXPECT_EQ(Conta(s, "\\page"), 2u);
    // Each topic's heading repeats the manual title followed by the topic name.
    EXPECT_EQ(Conta(s, "Manuale della Privacy\\par DPSS protezione trasmissione dati \\par Server"), 1u);
    EXPECT_EQ(Conta(s, "Manuale della Privacy\\par DPSS protezione aree e locali"), 1u);
    // A question row holds the question, magnitude, probability, their product written as "3*4 =
    // 12", and the suitable measures separated by \par.
    EXPECT_NE(s.find("\\pard \\widctlpar\\intbl\\keepn \\fs20 Firewall presente?\\cell\r\n"
                     "\\pard \\qc\\widctlpar\\intbl\\keepn \\fs20 M3\\cell\r\n"
                     "\\pard \\qc\\widctlpar\\intbl\\keepn \\fs20 P4\\cell\r\n"
                     "\\pard \\qc\\widctlpar\\intbl\\keepn \\fs20 3*4 = 12\\cell\r\n"
                     "\\pard \\widctlpar\\intbl\\keepn \\fs20 Firewall\\par Antivirus\\cell"),
              std::string::npos);
    EXPECT_NE(s.find("\\pard \\qc\\widctlpar\\intbl\\keepn \\fs20 4 mesi\\cell"), std::string::npos);
    // This row has no \keepn, unlike the question row checked above.
    EXPECT_NE(s.find("\\pard \\qc\\widctlpar\\intbl \\fs20 1*1 = 1\\cell"), std::string::npos);
}

TEST(GeneraFrammento, ScadenzePerValoreDiRischio) {
    struct Caso {
        const char *risposta, *m, *p, *daAdottare, *atteso;
    };
    // Worked cases: M3 P4 gives 4 mesi, M4 P4 gives 1 mese, M1 P2 gives 12 mesi and M2 P3 gives 8
    // mesi. An empty magnitude with P4 gives 16 mesi. A NO answer, or no measures still to adopt,
    // leaves the deadline cell empty.
    const Caso casi[] = {{"SI", "M3", "P4", "x", "4 mesi"}, {"SI", "M4", "P4", "x", "1 mese"},
                         {"SI", "", "P4", "x", "16 mesi"},  {"SI", "M1", "P2", "x", "12 mesi"},
                         {"SI", "M2", "P3", "x", "8 mesi"}, {"NO", "M4", "P4", "x", ""},
                         {"SI", "M4", "P4", "", ""}};
    for (const auto& c : casi) {
        AmbienteProva a;
        // Item 0 is a topic header with empty answers. Item 1 is the question under test, whose
        // answer, magnitude, probability and measures still to adopt come from the case.
        Imposta(a, "Valutazione del rischio",
                std::string("#NumArgomenti\r\n2\r\nSI/NO0\r\n\r\nMagnitudo0\r\n\r\nProbabilita0\r\n\r\nDomanda0\r\n"
                            "ARGOMENTO: X\r\nSI/NO1\r\n") +
                    c.risposta + "\r\nMagnitudo1\r\n" + c.m + "\r\nProbabilita1\r\n" + c.p +
                    "\r\nDomanda1\r\nQ\r\nMisureIdonee1\r\n\r\nMisureAdottate1\r\n\r\nMisureDaAdottare1\r\n" +
                    c.daAdottare + "\r\n");
        const std::string s = Esegui(a, "[FRAMMENTO]\r\n[Analisi]\r\n");
        // The deadline cell is the one followed by two empty cell paragraphs and the row end, so
        // the search matches only that column.
        EXPECT_NE(s.find(std::string("\\pard \\qc\\widctlpar\\intbl \\fs20 ") + c.atteso +
                         "\\cell\r\n\\pard \\widctlpar\\intbl\r\n\\pard \\widctlpar\\intbl \\row"),
                  std::string::npos)
            << c.m << c.p << c.risposta;
    }
}

// Misspelt risk names stay as stored, so that the archive and the measure rules still match them.
TEST(GeneraFrammento, AnalisiCorreggeIlNomeStampato) {
    // Two stored names are printed corrected. A name that merely contains a misspelt one, with "
    // (copia)" added, is printed as stored, so only whole names are corrected.
    for (const auto& [memorizzata, stampata] :
         {std::pair<std::string, std::string>{"Furto dei documento o atti", "Furto di documenti o atti"},
          {"Manzanza di alimentazione", "Mancanza di alimentazione"},
          {"Furto dei documento o atti (copia)", "Furto dei documento o atti (copia)"}}) {
        AmbienteProva a;
        Imposta(a, "Valutazione del rischio",
                "#NumArgomenti\r\n2\r\nSI/NO0\r\n\r\nMagnitudo0\r\n\r\nProbabilita0\r\n\r\nDomanda0\r\n"
                "ARGOMENTO: X\r\nSI/NO1\r\nNO\r\nMagnitudo1\r\n\r\nProbabilita1\r\n\r\nDomanda1\r\n" +
                    memorizzata + "\r\n");
        const std::string s = Esegui(a, "[FRAMMENTO]\r\n[Analisi]\r\n");
        EXPECT_NE(s.find("\\fs20 " + stampata + "\\cell"), std::string::npos) << memorizzata;
    }
}

TEST(GeneraFrammento, ElenchiEConclusioni) {
    AmbienteProva a;
    // Luoghi opens the body with two paragraph ends and a heading kept with the table that
    // follows. ConclusioniGenerali closes it with each memo line ended by \par.
    const std::string s = Esegui(a, "[FRAMMENTO]\r\n[Luoghi]\r\n[FRAMMENTO]\r\n[ConclusioniGenerali]\r\n");
    EXPECT_TRUE(s.starts_with("\\par\r\n\\par\r\n{\\keepn {\\b\\fs24 Elenco luoghi dove sono custoditi i dati: }\\par }\r\n"
                              "{\\keepn \\par }\\trowd"));
    EXPECT_NE(s.find("\\pard \\qc\\widctlpar\\intbl\\keepn{\\b Presso}\\cell"), std::string::npos);
    EXPECT_NE(s.find("\\pard \\widctlpar\\intbl Archivio\\cell\r\n\\pard \\qc\\widctlpar\\intbl Via Reno 3\\cell"),
              std::string::npos);
    EXPECT_TRUE(s.ends_with("\\par Conclusioni della scuola.\\par Seconda riga.\\par "));

    // Imposta replaces the whole node, so this leaves zero internal managers.
    Imposta(a, "Anagrafica", "#NumRespInterno\r\n0\r\n");
    // Neither a fragment with zero entries nor an unknown fragment name writes anything.
    EXPECT_EQ(Esegui(a, "[FRAMMENTO]\r\n[RespInterno]\r\n[FRAMMENTO]\r\n[Sconosciuto]\r\n"), "");
}

TEST(GeneraFrammento, DatiAttivitaConEscape) {
    AmbienteProva a;
    // The backslash typed in the activity text is doubled in the output.
    EXPECT_EQ(Esegui(a, "[FRAMMENTO]\r\n[DatiAttivita]\r\n"),
              "\\par\r\n\\par\r\n{\\b\\fs20 Descrizione attivit\xE0 }\r\n\\par Didattica\\par Segreteria \\\\ uffici");
}

TEST(GeneraFrammento, ManualeCopiatoSenzaLeChiusure) {
    AmbienteProva a;
    a.Modello("Manuale.rtf", "{\\rtf1 <#DATA>\r\n  testo  \r\n\\par }}\r\n");
    // The placeholder is copied unreplaced, spaces around "testo" are trimmed, and the final "}}"
    // does not survive as typed: it ends as "\par }".
    EXPECT_EQ(Esegui(a, "[FRAMMENTO]\r\n[Manuale]\r\n"), "{\\rtf1 <#DATA>\r\ntesto\r\n\\par \\par }");
}

TEST(GeneraFrammento, DocumentiPerPersonaNellaCartellaDelProgetto) {
    AmbienteProva a;
    a.Modello("MAS03.01.rtf", "<#RESPINTERNO_NOMINATIVO_SCELTA>");
    a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
    a.Modello("MAS04.11.rtf", "<#RESPINTERNO_NOMINATIVO_SCELTA>/<#RESPACCESSO_NOMINATIVO_SCELTA>");
    Esegui(a, "[FRAMMENTO]\r\n[ReportMAS03.01]\r\n[FRAMMENTO]\r\n[ReportMAS03.04]\r\n[FRAMMENTO]\r\n[ReportMAS04.11]\r\n");
    // Each file is named code, a 1-based position and the surname. Its placeholder is replaced by
    // the person's name.
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.01-1-Alfa.rtf"), "Alfa Anna\r\n");
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.01-2-Beta.rtf"), "Beta Bruno\r\n");
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-1-Rossi.rtf"), "Rita\r\n");
    // Two people with the same surname get separate files through their positions.
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-2-Rossi.rtf"), "Remo\r\n");
    // A surname typed with a path in it cannot leave the project's folder.
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-3-_._Evil.rtf"), "Eva\r\n");
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS04.11-1-Gamma.rtf"), "Alfa Anna/Gamma Gino\r\n");
    // Written, not opened one by one: the annexes' run opens its own file once it is done.
    EXPECT_EQ(a.stato.prodotti.size(), 7u); // and the run's own file

    // No document was opened during the run.
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());

    // Without an internal manager the premises letters are not produced.
    Imposta(a, "Anagrafica", "#NumRespAccesso\r\n1\r\n#RespAccessoCognome0\r\nZeta\r\n");
    Esegui(a, "[FRAMMENTO]\r\n[ReportMAS04.11]\r\n");
    EXPECT_FALSE(fs::exists(a.Progetto() / "MAS04.11-1-Zeta.rtf"));
}

TEST(GeneraFrammento, DocumentoPerPersonaFallitoNonFermaLaSerie) {
    AmbienteProva a;
    a.Modello("MAS03.01.rtf", "x");
    // The folder makes writing the first person's file fail.
    fs::create_directories(a.Progetto() / "MAS03.01-1-Alfa.rtf"); // a folder in the way
    Esegui(a, "[FRAMMENTO]\r\n[ReportMAS03.01]\r\n");
    const auto msg = a.inter.Mostrati("informazione");
    // The failure is reported once, naming the file.
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_NE(msg[0].find("Nome file: "), std::string::npos);
    EXPECT_TRUE(fs::exists(a.Progetto() / "MAS03.01-2-Beta.rtf"));
    ASSERT_EQ(a.stato.prodotti.size(), 2u);
    // The failed file is not listed. The second person's file comes first and the run's output
    // follows it.
    EXPECT_EQ(a.stato.prodotti.front(), a.Progetto() / "MAS03.01-2-Beta.rtf");
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
}

} // namespace
} // namespace custos
