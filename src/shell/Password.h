#pragma once

#include <string>
#include <string_view>

namespace custos {

class FileIni;

inline constexpr std::size_t kPasswordMinima = 8;
inline constexpr std::size_t kPasswordMassima = 15;

// A salted one-way hash (Argon2id, libsodium's self-describing string).
std::string HashPassword(std::string_view password);
// Whether a stored value is a salted hash rather than the older raise-by-one form.
bool PasswordSalata(std::string_view memorizzata);
// The older stored form of a password: every character code raised by one.
std::string FormaPrecedente(std::string_view password);
// Whether an entry, as typed, matches a stored value of either form.
bool PasswordCorrisponde(std::string_view memorizzata, std::string_view immessa);

enum class EsitoAccesso { TroppoCorta, Errata, Concesso };

// The access check on the trimmed entry: the first entry when none is stored becomes the password,
// and a value in the older form is replaced by the salted hash after a successful check.
EsitoAccesso VerificaAccesso(FileIni& ini, std::string_view immessa);
// Stores a new password (trimmed) as a salted hash; an empty one removes it.
void ImpostaPassword(FileIni& ini, std::string_view password);

} // namespace custos
