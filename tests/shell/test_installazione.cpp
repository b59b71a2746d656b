/*
 * Checks where Installazione puts things. A shared installation splits read-only resources from
 * per-user writable data, the user folder is chosen from XDG_DATA_HOME or HOME, the first start
 * seeds the user folder from the shared one, and a root option or CUSTOS_ROOT makes everything
 * portable. Variabile scopes each environment change to a block so that one test cannot affect the
 * next.
 */
#include "common/Aiuti.h"
#include "shell/Installazione.h"
#include "store/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace custos;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class Variabile {
public:
    // The previous value, if there is one, is saved before the change. A null valore removes the
    // variable, so the absent case can be tested too.
    Variabile(const char* nome, const char* valore) : m_nome(nome) {
        if (const char* v = std::getenv(nome)) {
            m_vecchio = v;
        }
        if (valore != nullptr) {
            ::setenv(nome, valore, 1);
        } else {
            ::unsetenv(nome);
        }
    }
    // This puts back exactly the earlier state: the old value if there was one, otherwise no
    // variable at all.
    ~Variabile() {
        if (m_vecchio) {
            ::setenv(m_nome, m_vecchio->c_str(), 1);
        } else {
            ::unsetenv(m_nome);
        }
    }
    // Copying is forbidden, so each change is restored by one object only.
    Variabile(const Variabile&) = delete;
    Variabile& operator=(const Variabile&) = delete;

private:
    // Only the pointer is kept, so the name string must stay valid until the destructor runs.
    // String literals satisfy that here.
    const char* m_nome;
    std::optional<std::string> m_vecchio;
};

} // namespace

// Data the user writes (ini, commesse, archivi, temp) goes under the user folder. Resources that
// are only read (oggcus, norme, help, manual) stay under the shared folder.
TEST(Installazione, InstalledProgramReadsSharedFilesAndWritesInTheUsersFolder) {
    const Installazione i = Installazione::Condivisa("/usr/share/custos", "/home/u/.local/share/custos");
    EXPECT_EQ(i.FileIni, fs::path("/home/u/.local/share/custos/Custos.ini"));
    EXPECT_EQ(i.CartellaCommesse, fs::path("/home/u/.local/share/custos/commesse"));
    EXPECT_EQ(i.CartellaArchivi, fs::path("/home/u/.local/share/custos/archivi"));
    EXPECT_EQ(i.CartellaTemp, fs::path("/home/u/.local/share/custos/temp"));
    EXPECT_EQ(i.CartellaModelli, fs::path("/usr/share/custos/oggcus"));
    EXPECT_EQ(i.CartellaNorme, fs::path("/usr/share/custos/norme"));
    EXPECT_EQ(i.FileAiuto, fs::path("/usr/share/custos/oggcus/helpcus.dat"));
    EXPECT_EQ(i.FileManuale, fs::path("/usr/share/custos/oggcus/custos.pdf"));
}

// An absolute XDG_DATA_HOME gets "custos" appended. The inner block restores that variable before
// HOME is changed, so the two overrides do not overlap.
TEST(Installazione, UsersFolderFollowsXdg) {
    {
        Variabile xdg("XDG_DATA_HOME", "/dati/io");
        EXPECT_EQ(Installazione::CartellaUtente(), fs::path("/dati/io/custos"));
    }
    Variabile casa("HOME", "/home/io");
    // Unset, empty and relative values all fall back to HOME/.local/share/custos.
    for (const char* valore : {static_cast<const char*>(nullptr), "", "relativa/non/valida"}) {
        Variabile xdg("XDG_DATA_HOME", valore);
        EXPECT_EQ(Installazione::CartellaUtente(), fs::path("/home/io/.local/share/custos"));
    }
}

// The first preparation copies the shared Custos.ini and the sample projects into the user folder.
TEST(Installazione, FirstStartCopiesTheSharedConfigurationAndSamplesOnce) {
    prova::CartellaTemporanea dir;
    const fs::path condivisa = dir() / "share" / "custos";
    fs::create_directories(condivisa / "commesse" / "Scuola_Esempio");
    fs::create_directories(condivisa / "oggcus");
    ScriviFileAtomico(condivisa / "commesse" / "Scuola_Esempio" / "Scuola_Esempio.prv", "progetto");
    ScriviFileAtomico(condivisa / "Custos.ini", "[CUSTOS]\r\nPRIMA ESECUZIONE=0\r\n");
    const fs::path utente = dir() / "home" / "custos";

    Installazione::PreparaCartellaUtente(condivisa, utente);
    EXPECT_EQ(LeggiFile(utente / "Custos.ini"), "[CUSTOS]\r\nPRIMA ESECUZIONE=0\r\n");
    EXPECT_EQ(LeggiFile(utente / "commesse" / "Scuola_Esempio" / "Scuola_Esempio.prv"), "progetto");

    // Later starts leave the user's own work alone, even a deleted sample.
    ScriviFileAtomico(utente / "Custos.ini", "[CUSTOS]\r\nPRIMA ESECUZIONE=1\r\n");
    fs::remove_all(utente / "commesse");
    // On the second call the user's edited ini is kept and the deleted samples are not brought
    // back.
    Installazione::PreparaCartellaUtente(condivisa, utente);
    EXPECT_EQ(LeggiFile(utente / "Custos.ini"), "[CUSTOS]\r\nPRIMA ESECUZIONE=1\r\n");
    EXPECT_FALSE(fs::exists(utente / "commesse"));

    // Without shared samples or configuration the user starts with an empty one: the first run.
    const fs::path vuota = dir() / "vuota";
    fs::create_directories(vuota / "oggcus");
    // A shared folder holding only oggcus still leaves an empty Custos.ini for the user, and an
    // empty configuration means first-run defaults.
    Installazione::PreparaCartellaUtente(vuota, dir() / "altro");
    EXPECT_EQ(LeggiFile(dir() / "altro" / "Custos.ini"), "");

    // For dir()/bin, the share/custos folder beside it exists and is returned. For
    // dir()/share/bin, nothing matching exists and the result is the empty path.
    EXPECT_EQ(Installazione::CartellaCondivisa(dir() / "share" / "bin"), fs::path());
    fs::create_directories(dir() / "bin");
    EXPECT_EQ(Installazione::CartellaCondivisa(dir() / "bin"), condivisa);
}

// With CUSTOS_ROOT set and no option, Trova roots everything at the variable, and an explicit
// folder overrides it. With the variable removed, the option alone still gives the portable
// layout.
TEST(Installazione, RootOptionAndVariableNameAPortableInstallation) {
    prova::CartellaTemporanea dir;
    {
        Variabile radice("CUSTOS_ROOT", dir().c_str());
        EXPECT_EQ(Installazione::Trova(std::nullopt).FileIni, dir() / "Custos.ini");
        EXPECT_EQ(Installazione::Trova(dir() / "altra").CartellaModelli, dir() / "altra" / "oggcus");
    }
    Variabile radice("CUSTOS_ROOT", nullptr);
    EXPECT_EQ(Installazione::Trova(dir()).CartellaTemp, dir() / "temp");
}
