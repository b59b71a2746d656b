// Black-box tests of custos-cli: exit codes, output and the files it leaves behind.
#include "common/Aiuti.h"
#include "common/Programma.h"
#include "store/File.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>


using namespace custos;
namespace fs = std::filesystem;

namespace {

using prova::Esito;

// Runs the built command-line program, whose path CUSTOS_CLI supplies, with these arguments and
// returns what the tests read from it: the exit code in codice, standard output in uscita and
// standard error in errori.
Esito Esegui(const std::vector<std::string>& argomenti) { return prova::EseguiProgramma(CUSTOS_CLI, argomenti); }

// Each test gets a fresh temporary directory, and radice is its path, passed as --root so that
// configuration, projects and temporary files all land inside it.
class CliTest : public ::testing::Test {
protected:
    prova::CartellaTemporanea dir;
    // Must stay declared after dir, because members are initialised in declaration order and this
    // one reads dir's path.
    std::string radice = dir().string();
};

} // namespace

// Across these tests the exit codes mean 0 for success, 1 for input that cannot be used and 2 for
// bad usage; a new project goes under commesse/<name>/<name>.prv below the root.
TEST_F(CliTest, NewCreatesTheProjectAndPrintsItsPath) {
    const auto e = Esegui({"--root", radice, "new", "Prova"});
    ASSERT_EQ(e.codice, 0);
    const fs::path file = dir() / "commesse" / "Prova" / "Prova.prv";
    EXPECT_EQ(e.uscita, file.string() + "\n");
    TabellaNodi t;
    t.Apri(file);
    // A new project holds exactly 22 nodes; a change to the initial tree changes this count.
    EXPECT_EQ(t.Conta(), 22U); // the initial tree and the data-protection branch
    // Node data are CRLF-separated lines, a key marked by # followed by its value; here the risk
    // node must store its topic count.
    EXPECT_NE(t.NodoPerNome("Valutazione del rischio")->dati.find("#NumArgomenti\r\n57\r\n"), std::string::npos);
    // The command must leave the root's temp directory empty.
    EXPECT_TRUE(fs::is_empty(dir() / "temp"));
    // A name that climbs out of commesse is refused as bad input (1), not bad usage (2).
    EXPECT_EQ(Esegui({"--root", radice, "new", "../fuori"}).codice, 1);
}

TEST_F(CliTest, ExportThenImportGivesAnIdenticalProject) {
    ASSERT_EQ(Esegui({"--root", radice, "new", "Prova"}).codice, 0);
    const std::string file = (dir() / "commesse" / "Prova" / "Prova.prv").string();
    const std::string json = (dir() / "p.json").string();
    // With -o the JSON goes to the named file; without it, as in the two calls below, it goes to
    // standard output.
    ASSERT_EQ(Esegui({"export", file, "-o", json}).codice, 0);
    const std::string copia = (dir() / "altrove" / "Copia.prv").string();
    // The copy goes into a directory the test never creates, so import must make the missing
    // parents.
    ASSERT_EQ(Esegui({"import", json, copia}).codice, 0);
    const auto a = Esegui({"export", file});
    const auto b = Esegui({"export", copia});
    // Standard output must match the -o file byte for byte, and the re-imported copy must export
    // identically.
    EXPECT_EQ(a.uscita, LeggiFile(json));
    EXPECT_EQ(a.uscita, b.uscita);
}

TEST_F(CliTest, MigrateBringsAnOlderProjectToTheCurrentFormat) {
    const fs::path file = dir() / "vecchio.prv";
    // Writes an older-format project straight to disk, bypassing the program, with one assignment
    // in the Incarichi node.
    ScriviProgetto(file, {{1, std::nullopt, "Dati progetto", "", "", std::nullopt, 0, 1, 1},
                          {12, std::nullopt, "Incarichi", "",
                           "#NumIncarichi\r\n1\r\n#IncarichiResponsabile0\r\nr\r\n", std::nullopt, 13, 15, 0}});
    const auto e = Esegui({"--root", radice, "migrate", file.string()});
    ASSERT_EQ(e.codice, 0);
    TabellaNodi t;
    t.Apri(file);
    EXPECT_EQ(t.Nodo(1)->tipogbl, 2);
    // Migration must raise node 1's tipogbl to 2 and append an IncarichiCodCol entry with value 0
    // to each assignment, keeping the existing lines in place.
    EXPECT_EQ(t.Nodo(12)->dati, "#NumIncarichi\r\n1\r\n#IncarichiResponsabile0\r\nr\r\n#IncarichiCodCol0\r\n0\r\n");
    // A missing project file is bad input, exit code 1.
    EXPECT_EQ(Esegui({"--root", radice, "migrate", (dir() / "manca.prv").string()}).codice, 1);
}

TEST_F(CliTest, ConfigReadsAndWritesOneKey) {
    // The value arrives as UTF-8; the ini file stores it as the single Latin-1 byte \xE0 with CRLF
    // lines, and reading converts it back to UTF-8.
    EXPECT_EQ(Esegui({"--root", radice, "config", "SCUOLA", "NOME", "Istituto \xC3\xA0 Roma"}).codice, 0);
    // Section and key are matched regardless of case.
    EXPECT_EQ(Esegui({"--root", radice, "config", "scuola", "nome"}).uscita, "Istituto \xC3\xA0 Roma\n");
    EXPECT_EQ(LeggiFile(dir() / "Custos.ini"), "[SCUOLA]\r\nNOME=Istituto \xE0 Roma\r\n");
    // A missing key prints just an empty line.
    EXPECT_EQ(Esegui({"--root", radice, "config", "SCUOLA", "MANCA"}).uscita, "\n");
}

TEST_F(CliTest, BadUsageAndBadInput) {
    EXPECT_EQ(Esegui({}).codice, 2);
    EXPECT_EQ(Esegui({"sconosciuto"}).codice, 2);
    EXPECT_EQ(Esegui({"export"}).codice, 2);
    // Truncated JSON is refused with code 1, and no project file may be left behind.
    ScriviFileAtomico(dir() / "rotto.json", "{\"format\":\"custos-project\"");
    EXPECT_EQ(Esegui({"import", (dir() / "rotto.json").string(), (dir() / "x.prv").string()}).codice, 1);
    EXPECT_FALSE(fs::exists(dir() / "x.prv"));
    // A PDF is written only by the installation's conversion: without it, a failure and no file.
    EXPECT_EQ(Esegui({"pdf"}).codice, 2);
    ScriviFileAtomico(dir() / "d.rtf", "{\\rtf1 testo}");
    // Arguments are well formed, so the failure is 1, not 2, and no partial PDF may remain.
    EXPECT_EQ(Esegui({"--root", radice, "pdf", (dir() / "d.rtf").string(), (dir() / "d.pdf").string()}).codice, 1);
    EXPECT_FALSE(fs::exists(dir() / "d.pdf"));
}

TEST_F(CliTest, DocumentsListsTheCatalogue) {
    const auto e = Esegui({"documents"});
    ASSERT_EQ(e.codice, 0);
    // The 32 numbered documents, then the 18 of today's data-protection set.
    EXPECT_EQ(std::count(e.uscita.begin(), e.uscita.end(), '\n'), 50);
    EXPECT_NE(e.uscita.find("MAS01.01\t"), std::string::npos);
    // A code joining several documents keeps them in one entry with a single title.
    EXPECT_NE(e.uscita.find("MAS04.02.03.04.05\t[MAS 04.02/03/04/05] Analisi\n"), std::string::npos);
    // The title is printed as UTF-8, hence the two-byte à.
    EXPECT_NE(e.uscita.find("GDPR.REGISTRO\tRegistro delle attivit\xC3\xA0 di trattamento (art. 30)\n"), std::string::npos);
    EXPECT_NE(e.uscita.find("GDPR.CARTELLO\t"), std::string::npos);
}

// Today's documents from the command line: a single document goes where asked; a series prints only its
// combined file; bad codes and options are bad usage. The sample's new data survive export and import.
TEST_F(CliTest, DocumentiGdprEJson) {
    // The sample project is read from the source tree, not from the test's root.
    const fs::path esempio = fs::path(CUSTOS_SOURCE_DIR) / "data/esempi/Scuola_Esempio.json";
    const fs::path progetto = dir() / "commesse" / "S" / "S.prv";
    ASSERT_EQ(Esegui({"import", esempio.string(), progetto.string()}).codice, 0);
    const std::string csv = (dir() / "registro.csv").string();
    const auto uno = Esegui({"--root", radice, "document", progetto.string(), "GDPR.REGISTRO.CSV", csv});
    ASSERT_EQ(uno.codice, 0);
    EXPECT_EQ(uno.uscita, csv + "\n");
    // The CSV must begin with the UTF-8 byte order mark.
    EXPECT_EQ(LeggiFile(csv).substr(0, 3), "\xEF\xBB\xBF");
    const auto serie = Esegui({"--root", radice, "document", progetto.string(), "GDPR.AUTORIZZAZIONI"});
    ASSERT_EQ(serie.codice, 0);
    // Every letter written, then the combined file to print, as the other series print theirs.
    const std::string unico = (progetto.parent_path() / "GDPR-Autorizzazioni.rtf").string() + "\n";
    EXPECT_TRUE(serie.uscita.ends_with(unico)) << serie.uscita;
    // 13 lines: 12 letter paths, then the combined file last.
    EXPECT_EQ(std::count(serie.uscita.begin(), serie.uscita.end(), '\n'), 13);
    EXPECT_NE(serie.uscita.find("GDPR-Autorizzazione-12-Pieroni Claudio.rtf\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(progetto.parent_path() / "GDPR-Autorizzazione-12-Pieroni Claudio.rtf"));
    // An unknown code and an option the document does not take are both bad usage.
    EXPECT_EQ(Esegui({"--root", radice, "document", progetto.string(), "GDPR.NIENTE"}).codice, 2);
    EXPECT_EQ(Esegui({"--root", radice, "document", progetto.string(), "GDPR.RPD", "--rows", "1"}).codice, 2);

    const auto esportato = Esegui({"export", progetto.string()});
    ASSERT_EQ(esportato.codice, 0);
    const auto prima = NodiDaJson(LeggiFile(esempio));
    const auto dopo = NodiDaJson(esportato.uscita);
    // The names use the single byte \xE0 for à, which is how the parsed nodes hold it, unlike the
    // UTF-8 the program prints.
    for (const char* nome : {"Titolare e responsabile della protezione dei dati", "Registro delle attivit\xE0 di trattamento",
                             "Responsabili del trattamento (art. 28)", "Autorizzazioni al trattamento",
                             "Registro delle violazioni", "Valutazioni d'impatto",
                             "Misure minime di sicurezza ICT (AgID)"}) {
        SCOPED_TRACE(nome);
        auto trova = [&](const std::vector<TNodo>& nodi) {
            const auto it = std::find_if(nodi.begin(), nodi.end(), [&](const TNodo& n) { return n.nome == nome; });
            // Compares each node's data and tiposin together; a missing node yields the <manca>
            // marker.
            return it == nodi.end() ? std::string("<manca>") : it->dati + "|" + std::to_string(it->tiposin);
        };
        EXPECT_EQ(trova(dopo), trova(prima));
        // Without this, a node missing from both sides would compare equal and pass.
        EXPECT_NE(trova(dopo), "<manca>");
    }
}

// The documents about one breach or one assessment say which they chose; a number past the list fails. An
// assessment goes out as a PIA file and comes back as a new one; a malformed file is refused and the project
// stays as it was.
TEST_F(CliTest, ViolazioniEValutazioniPia) {
    const fs::path esempio = fs::path(CUSTOS_SOURCE_DIR) / "data/esempi/Scuola_Esempio.json";
    const fs::path progetto = dir() / "commesse" / "S" / "S.prv";
    ASSERT_EQ(Esegui({"import", esempio.string(), progetto.string()}).codice, 0);
    const std::string p = progetto.string();
    // Without --entry the first breach is chosen, and the choice is reported on standard error.
    const auto notifica = Esegui({"--root", radice, "document", p, "GDPR.NOTIFICA"});
    ASSERT_EQ(notifica.codice, 0) << notifica.errori;
    EXPECT_NE(notifica.errori.find("Violazione scelta: n. 1"), std::string::npos) << notifica.errori;
    EXPECT_EQ(notifica.uscita, (progetto.parent_path() / "GDPR-Notifica-violazione.rtf").string() + "\n");
    const auto scelta = Esegui({"--root", radice, "document", p, "GDPR.COMUNICAZIONE", "--entry", "1"});
    EXPECT_EQ(scelta.codice, 0) << scelta.errori;
    // The sample holds a single breach, so entry 2 is bad input (1) with a message saying it does
    // not exist.
    const auto oltre = Esegui({"--root", radice, "document", p, "GDPR.NOTIFICA", "--entry", "2"});
    EXPECT_EQ(oltre.codice, 1);
    EXPECT_NE(oltre.errori.find("non esiste"), std::string::npos) << oltre.errori;
    // --entry is bad usage on a document that is not about a breach or an assessment.
    EXPECT_EQ(Esegui({"--root", radice, "document", p, "MAS01.01", "--entry", "1"}).codice, 2);

    const std::string pia = (dir() / "pia.json").string();
    const auto esporta = Esegui({"pia-export", p, "1", pia});
    ASSERT_EQ(esporta.codice, 0) << esporta.errori;
    EXPECT_EQ(esporta.uscita, pia + "\n");
    EXPECT_NE(LeggiFile(pia).find("\"measures\""), std::string::npos);
    // There is only one assessment, so number 2 fails and must not create the output file.
    EXPECT_EQ(Esegui({"pia-export", p, "2", (dir() / "no.json").string()}).codice, 1);
    EXPECT_FALSE(fs::exists(dir() / "no.json"));

    const std::string prima = Esegui({"export", p}).uscita;
    // Three malformed inputs: a wrong-typed field, text that is not JSON, and an answer with an
    // unusable reference and gauge.
    for (const std::string guasto : {"{\"pia\": 3}", "non json", "{\"pia\":{},\"answers\":[{\"reference_to\":111,"
                                                                   "\"data\":{\"gauge\":9}}]}"}) {
        SCOPED_TRACE(guasto);
        const fs::path f = dir() / "guasto.json";
        ScriviFileAtomico(f, guasto);
        const auto rifiutato = Esegui({"--root", radice, "pia-import", p, f.string()});
        EXPECT_EQ(rifiutato.codice, 1);
        EXPECT_FALSE(rifiutato.errori.empty());
        EXPECT_TRUE(rifiutato.uscita.empty());
        // After each refusal the exported project must be identical to before, so nothing was
        // partly written.
        EXPECT_EQ(Esegui({"export", p}).uscita, prima);
    }
    const auto importa = Esegui({"--root", radice, "pia-import", p, pia});
    ASSERT_EQ(importa.codice, 0) << importa.errori;
    // A successful import adds the assessment as a new one, number 2, and says so on standard
    // error.
    EXPECT_NE(importa.errori.find("n. 2"), std::string::npos);
    const std::string ritorno = (dir() / "ritorno.json").string();
    ASSERT_EQ(Esegui({"pia-export", p, "2", ritorno}).codice, 0);
    // Exporting the new assessment must reproduce the original PIA file exactly.
    EXPECT_EQ(LeggiFile(ritorno), LeggiFile(pia));
}

// Several choices at once, and an index past the end of its list refused as bad usage.
TEST_F(CliTest, DocumentChoicesAreCheckedAgainstTheirLists) {
    const std::string progetto = (dir() / "commesse" / "S" / "S.prv").string();
    // Copies the oggcus test data into the root the commands are given.
    fs::copy(fs::path(CUSTOS_TEST_DATA) / "oggcus", dir() / "oggcus", fs::copy_options::recursive);
    ASSERT_EQ(Esegui({"import", (fs::path(CUSTOS_TEST_DATA) / "scuola_prova.json").string(), progetto}).codice, 0);
    const std::string out = (dir() / "a.rtf").string();
    // --choose takes comma-separated name=index pairs; the next call shows that repeating the
    // option gives the same result.
    const auto uno = Esegui({"--root", radice, "document", progetto, "MAS04.11", out, "--choose",
                             "ResponsabiliInterni=1,ResponsabiliAccesso=0"});
    EXPECT_EQ(uno.codice, 0);
    EXPECT_EQ(Esegui({"--root", radice, "document", progetto, "MAS04.11", out, "--choose", "ResponsabiliInterni=1",
                      "--choose", "ResponsabiliAccesso=0"})
                  .codice,
              0);
    // Indexes past the end of their list, even when only one pair of several is out of range, make
    // the whole command bad usage.
    for (const char* scelta : {"ResponsabiliInterni=2", "ResponsabiliAccesso=99", "ResponsabiliInterni=0,Docenti=50"}) {
        SCOPED_TRACE(scelta);
        // Removes the earlier output so that a file left from a previous call cannot hide one
        // written by a refused call.
        fs::remove(out);
        EXPECT_EQ(Esegui({"--root", radice, "document", progetto, "MAS04.11", out, "--choose", scelta}).codice, 2);
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(CliTest, LeavesTheProgramsLastProjectAndRecentListAlone) {
    // Seeds the ini with a last project and a recent-files entry that the commands below must not
    // touch.
    const std::string ini = "[CUSTOS]\r\nULTIMO PROGETTO=/scuola/Mia.prv\r\n[APERTURE]\r\nFILE1=/scuola/Mia.prv\r\n";
    ScriviFileAtomico(dir() / "Custos.ini", ini);
    ASSERT_EQ(Esegui({"--root", radice, "new", "Prova"}).codice, 0);
    const std::string file = (dir() / "commesse" / "Prova" / "Prova.prv").string();
    ASSERT_EQ(Esegui({"--root", radice, "migrate", file}).codice, 0);
    // Opens the project as every document command does; the template itself is not there.
    Esegui({"--root", radice, "report", file, "Manall.dat", (dir() / "a.rtf").string()});
    const std::string dopo = LeggiFile(dir() / "Custos.ini");
    EXPECT_NE(dopo.find("ULTIMO PROGETTO=/scuola/Mia.prv\r\n"), std::string::npos) << dopo;
    EXPECT_NE(dopo.find("FILE1=/scuola/Mia.prv\r\n"), std::string::npos) << dopo;
    // None of the commands may have recorded the new project anywhere in the ini.
    EXPECT_EQ(dopo.find("Prova"), std::string::npos) << dopo;
}
