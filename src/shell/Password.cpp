/*
 * Stores and checks the access password kept under the Pw key of the program's ini section. New
 * values are libsodium Argon2 strings; older values use the raise-by-one form. VerificaAccesso
 * trims the entry and checks its length. It takes the first entry as the password when none is
 * stored, and rewrites an older value as a hash after a match. Sodium is initialised lazily, once,
 * before any hashing or verifying.
 */
#include "shell/Password.h"

#include "shell/Configurazione.h"
#include "store/Errori.h"
#include "store/FileIni.h"
#include "store/Testo.h"

#include <sodium.h>

namespace custos {
namespace {

void InizializzaSodium() {
    // The function-local static calls sodium_init only once. A failure is remembered, so every
    // later call throws.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto) {
        throw Errore("Impossibile inizializzare la libreria crittografica");
    }
}

} // namespace

std::string HashPassword(std::string_view password) {
    InizializzaSodium();
    // crypto_pwhash_str writes a NUL-terminated string with its salt and limits; it is copied out
    // into a std::string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Errore("Memoria insufficiente per cifrare la password");
    }
    return out;
}

// Only the prefix is checked; anything else is treated as the older form.
bool PasswordSalata(std::string_view memorizzata) { return memorizzata.starts_with("$argon2"); }

std::string FormaPrecedente(std::string_view password) {
    std::string out(password);
    for (char& c : out) {
        // Computed on unsigned char, so 255 wraps to 0. For example, "abc" becomes "bcd".
        c = static_cast<char>(static_cast<unsigned char>(c) + 1);
    }
    return out;
}

bool PasswordCorrisponde(std::string_view memorizzata, std::string_view immessa) {
    // An empty stored value never matches; VerificaAccesso handles the no-password case before
    // calling this.
    if (memorizzata.empty()) {
        return false;
    }
    if (PasswordSalata(memorizzata)) {
        InizializzaSodium();
        const std::string s(memorizzata);
        // The salt and cost limits are read from the stored string itself.
        return crypto_pwhash_str_verify(s.c_str(), immessa.data(), immessa.size()) == 0;
    }
    const std::string attesa = FormaPrecedente(immessa);
    // Lengths must match first. sodium_memcmp then compares in a time that does not depend on
    // where the bytes differ.
    return attesa.size() == memorizzata.size() &&
           sodium_memcmp(attesa.data(), memorizzata.data(), attesa.size()) == 0;
}

EsitoAccesso VerificaAccesso(FileIni& f, std::string_view immessaGrezza) {
    // Stored trimmed, so checked trimmed: blanks around an entry never decide access.
    const std::string immessa = Trim(immessaGrezza);
    // Checked before the file is read, so a short entry never becomes the password.
    if (immessa.size() < kPasswordMinima) {
        return EsitoAccesso::TroppoCorta;
    }
    const std::string memorizzata = f.LeggiTesto(ini::SezCustos, ini::Pw, "");
    // Nothing stored: this entry becomes the password and access is granted.
    if (memorizzata.empty()) {
        ImpostaPassword(f, immessa);
        return EsitoAccesso::Concesso;
    }
    if (!PasswordCorrisponde(memorizzata, immessa)) {
        return EsitoAccesso::Errata;
    }
    // An older-form value that matched is replaced by the salted hash of the same entry.
    if (!PasswordSalata(memorizzata)) {
        f.ScriviTesto(ini::SezCustos, ini::Pw, HashPassword(immessa));
    }
    return EsitoAccesso::Concesso;
}

void ImpostaPassword(FileIni& f, std::string_view password) {
    const std::string p = Trim(password);
    // A password of blanks trims to empty, and empty writes an empty value, which removes
    // protection.
    f.ScriviTesto(ini::SezCustos, ini::Pw, p.empty() ? std::string() : HashPassword(p));
}

} // namespace custos
