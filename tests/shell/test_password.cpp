/*
 * Checks password handling stored under key PW of section [CUSTOS]. VerificaAccesso turns the
 * first acceptable entry into a salted hash, compares later entries with it, and replaces the
 * older stored form after a correct entry. Each test gets a fresh ini in its own temporary folder.
 */
#include "common/Aiuti.h"
#include "shell/Configurazione.h"
#include "shell/Password.h"
#include "store/File.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

class PasswordTest : public ::testing::Test {
protected:
    // This returns the raw stored value, where an empty string means no password is set.
    std::string Memorizzata() { return ini.LeggiTesto("CUSTOS", "PW", ""); }
    prova::CartellaTemporanea dir;
    FileIni ini{dir() / "Custos.ini"};
};

} // namespace

// Seven characters are refused and nothing is stored. " segreto1 " trims to eight characters, is
// accepted, and neither it nor its older form appears in the file.
TEST_F(PasswordTest, FirstEntryBecomesThePasswordAndIsNeverStoredReadably) {
    EXPECT_EQ(VerificaAccesso(ini, "corta77"), EsitoAccesso::TroppoCorta);
    EXPECT_EQ(Memorizzata(), "");
    EXPECT_EQ(VerificaAccesso(ini, " segreto1 "), EsitoAccesso::Concesso);
    const std::string file = LeggiFile(dir() / "Custos.ini");
    EXPECT_EQ(file.find("segreto1"), std::string::npos);
    EXPECT_EQ(file.find(FormaPrecedente("segreto1")), std::string::npos);
    EXPECT_TRUE(PasswordSalata(Memorizzata()));
    // The trimmed entry was stored, and entries are trimmed alike: it works as typed and without blanks.
    EXPECT_EQ(VerificaAccesso(ini, "segreto1"), EsitoAccesso::Concesso);
    EXPECT_EQ(VerificaAccesso(ini, " segreto1 "), EsitoAccesso::Concesso);
    // The comparison is case sensitive.
    EXPECT_EQ(VerificaAccesso(ini, "Segreto1"), EsitoAccesso::Errata);
}

// Each hash uses a new salt, so stored values must be checked with PasswordCorrisponde, never with
// string equality.
TEST_F(PasswordTest, TwoHashesOfOnePasswordDiffer) {
    EXPECT_NE(HashPassword("segreto12"), HashPassword("segreto12"));
}

// The older form moves each character up by one ("abc" becomes "bcd"), so "vecchia123" is stored
// as "wfddijb234". A wrong entry leaves it untouched, while a correct entry replaces it with a
// salted hash that later logins still match.
TEST_F(PasswordTest, OlderFormIsAcceptedAndReplacedBySaltedHash) {
    ini.ScriviTesto("CUSTOS", "PW", FormaPrecedente("vecchia123"));
    EXPECT_EQ(FormaPrecedente("abc"), "bcd");
    EXPECT_EQ(VerificaAccesso(ini, "vecchia124"), EsitoAccesso::Errata);
    EXPECT_EQ(Memorizzata(), "wfddijb234");
    EXPECT_EQ(VerificaAccesso(ini, "vecchia123"), EsitoAccesso::Concesso);
    EXPECT_TRUE(PasswordSalata(Memorizzata()));
    EXPECT_EQ(VerificaAccesso(ini, "vecchia123"), EsitoAccesso::Concesso);
}

// A blank entry trims to empty and clears the stored password.
TEST_F(PasswordTest, ImpostaPasswordStoresAHashAndEmptyRemovesIt) {
    ImpostaPassword(ini, "nuovapass");
    EXPECT_TRUE(PasswordCorrisponde(Memorizzata(), "nuovapass"));
    ImpostaPassword(ini, "   ");
    EXPECT_EQ(Memorizzata(), "");
}
