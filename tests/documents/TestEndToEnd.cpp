// Every document the catalogue and the print options can produce, made by custos-cli from the test
// school and opened by LibreOffice headless.
#include "common/Aiuti.h"
#include "report/Catalogo.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace custos {
namespace {

namespace fs = std::filesystem;

const fs::path kSorgenti = CUSTOS_SOURCE_DIR;

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

class EndToEnd : public ::testing::Test {
protected:
    // The templates are copied under the root first; the project is then imported from the test
    // school data, and that import must exit 0 before any test body runs.
    void SetUp() override {
        fs::create_directories(m_tmp() / "root");
        fs::copy(kSorgenti / "tests/data/oggcus", m_tmp() / "root/oggcus", fs::copy_options::recursive);
        m_progetto = m_tmp() / "root/Commesse/Scuola/Scuola.prv";
        ASSERT_EQ(Cli("import " + Q(kSorgenti / "tests/data/scuola_prova.json") + " " + Q(m_progetto)).first, 0);
    }

    // Exit status and the produced files printed on standard output.
    std::pair<int, std::vector<std::string>> Cli(const std::string& argomenti) {
        // Standard output replaces out.txt on each call, while standard error is appended to
        // err.txt, so errors from every run stay together.
        const fs::path out = m_tmp() / "out.txt";
        const std::string cmd = std::string(Q(CUSTOS_CLI)) + " --root " + Q(m_tmp() / "root") + " " + argomenti +
                                " > " + Q(out) + " 2>> " + Q(m_tmp() / "err.txt");
        const int rc = std::system(cmd.c_str());
        std::vector<std::string> righe;
        std::ifstream in(out);
        for (std::string r; std::getline(in, r);) {
            righe.push_back(r);
        }
        // Each line printed on standard output is taken as one produced file; the exit code is
        // extracted from system's wait status.
        return {WEXITSTATUS(rc), righe};
    }

    // Converts all files in one LibreOffice run and returns each one's text.
    std::map<std::string, std::string> Converti(const std::set<std::string>& files) {
        // A private profile under the temporary folder keeps the conversion off the user's own
        // LibreOffice profile, and all files go in one call so LibreOffice starts only once.
        std::string cmd = "soffice -env:UserInstallation=file://" + (m_tmp() / "profilo").string() +
                          " --headless --convert-to 'txt:Text (encoded):UTF8' --outdir " + Q(m_tmp() / "txt");
        for (const auto& f : files) {
            cmd += " " + Q(f);
        }
        cmd += " > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::map<std::string, std::string> testi;
        for (const auto& f : files) {
            // Each text is looked for under txt/ with the source's file name and a .txt extension;
            // a missing one becomes a marker that the test then rejects.
            const fs::path t = m_tmp() / "txt" / fs::path(f).filename().replace_extension(".txt");
            testi[f] = fs::exists(t) ? LeggiFile(t) : "<<non convertito>>";
        }
        return testi;
    }

    prova::CartellaTemporanea m_tmp;
    fs::path m_progetto;
};

TEST_F(EndToEnd, OgniDocumentoSiApreInLibreOffice) {
    // Registering a file twice appends to its list, so general and specific texts add up.
    std::map<std::string, std::vector<std::string>> attesi; // file -> texts it must show
    auto registra = [&](const std::vector<std::string>& files, const std::vector<std::string>& testi) {
        for (const auto& f : files) {
            attesi[f].insert(attesi[f].end(), testi.begin(), testi.end());
        }
    };
    for (const auto& v : Catalogo()) {
        SCOPED_TRACE(v.codice);
        // Every catalogue command must exit 0, print at least one file, and each such file must
        // contain "Documento " followed by the code.
        const auto [rc, files] = Cli(std::string("document ") + Q(m_progetto) + " " + v.codice);
        ASSERT_EQ(rc, 0);
        ASSERT_FALSE(files.empty());
        registra(files, {std::string("Documento ") + v.codice});
    }
    const fs::path cartella = m_progetto.parent_path();
    registra({(cartella / "MAS03.01.rtf").string()}, {"Alfa Anna (DSGA)"});
    registra({(cartella / "MAS04.01.rtf").string()}, {"Comune di Bologna", "Presso: Archivio", "Beta Bruno"});
    registra({(cartella / "MAS04.02.03.04.05.rtf").string()}, {"4 mesi", "Lavori da realizzare IMMEDIATAMENTE"});
    registra({(cartella / "MAS04.08.rtf").string()}, {"Organi costituzionali", "nazionale", "nota ambito"});
    registra({(cartella / "MAS03.03-1-Rossi Rita.rtf").string()}, {"Autorizzazioni: Inserimento - Modifica"});

    // The first manual goes to a folder that does not exist yet and must exit 1; the second, after
    // the folder is created, must succeed.
    const auto [rc1, manuale] = Cli("manual " + Q(m_progetto) + " --mode con --all-annexes -o " +
                                    Q(m_tmp() / "altrove/Manuale.rtf"));
    // The manual's folder must exist for the save dialog to offer it.
    ASSERT_EQ(rc1, 1);
    fs::create_directories(m_tmp() / "altrove");
    const auto [rc2, tutti] = Cli("manual " + Q(m_progetto) + " --mode con --all-annexes -o " +
                                  Q(m_tmp() / "altrove/Manuale.rtf"));
    ASSERT_EQ(rc2, 0);
    // The manual's files are registered with no texts, so they are only required to convert.
    registra(tutti, {});
    registra({(m_tmp() / "altrove/Manuale.rtf").string()}, {"Manuale della privacy di Comune di Bologna"});
    registra({(cartella / "Allegati.rtf").string()},
             {"Documento Allegati", "Ditta Alfa, telefono 123", "Elenco Software:", "Tipo di virus rilevato",
              "Conclusioni della scuola.", "Allegato MAS0418 prodotto a parte"});
    // Mode "solo" with one annex must print exactly the requested output path.
    const auto [rc3, solo] = Cli("manual " + Q(m_progetto) + " --mode solo --annex MAS0412 -o " +
                                 Q(m_tmp() / "altrove/Solo.rtf"));
    ASSERT_EQ(rc3, 0);
    ASSERT_EQ(solo, std::vector<std::string>{(m_tmp() / "altrove/Solo.rtf").string()});
    registra(solo, {"Sistema di Elaborazione"});

    std::set<std::string> files;
    for (const auto& [f, t] : attesi) {
        files.insert(f);
    }
    const auto testi = Converti(files);
    for (const auto& [f, attesiFile] : attesi) {
        SCOPED_TRACE(f);
        const std::string& testo = testi.at(f);
        EXPECT_NE(testo, "<<non convertito>>");
        for (const auto& a : attesiFile) {
            // The expected strings are converted from CP1252 to UTF-8 because the text export asks
            // for UTF-8.
            EXPECT_NE(testo.find(Utf8DaCp1252(a)), std::string::npos) << a;
        }
    }
    // The whole run must have produced at least 40 distinct files.
    EXPECT_GE(files.size(), 40u);
}

TEST_F(EndToEnd, UsoErratoEFallimenti) {
    // An unknown code, an unknown choice list and an unknown manual mode are usage errors with
    // exit 2; a missing report template exits 1 and leaves no output file.
    EXPECT_EQ(Cli("document " + Q(m_progetto) + " MAS99.99").first, 2);
    EXPECT_EQ(Cli("document " + Q(m_progetto) + " MAS03.01 --choose Nessuna=0").first, 2);
    EXPECT_EQ(Cli("manual " + Q(m_progetto) + " --mode tutto -o x.rtf").first, 2);
    EXPECT_EQ(Cli("report " + Q(m_progetto) + " manca.dat " + Q(m_tmp() / "r.rtf")).first, 1);
    EXPECT_FALSE(fs::exists(m_tmp() / "r.rtf"));
    // A choice of index 1 with an explicit output path writes Beta Bruno into that file.
    const auto [rc, files] = Cli("document " + Q(m_progetto) + " MAS03.01 --choose ResponsabiliInterni=1 " +
                                 Q(m_tmp() / "scelto.rtf"));
    EXPECT_EQ(rc, 0);
    EXPECT_NE(LeggiFile(m_tmp() / "scelto.rtf").find("Beta Bruno"), std::string::npos);
    // --rows 2 produces and prints only the letter for row 2.
    const auto [rc2, lettere] = Cli("document " + Q(m_progetto) + " MAS03.04 --rows 2");
    EXPECT_EQ(rc2, 0);
    EXPECT_EQ(lettere, std::vector<std::string>{(m_progetto.parent_path() / "MAS03.04-2-Rossi.rtf").string()});
}

} // namespace
} // namespace custos
