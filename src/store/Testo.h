#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text inside the core is Windows-1252; these are the only conversions to and from UTF-8.
namespace custos {

// Every byte maps to a code point (the five undefined bytes map to C1 controls), so this never fails.
std::string Utf8DaCp1252(std::string_view cp1252);
// The same appended to `out`.
void AccodaUtf8DaCp1252(std::string& out, std::string_view cp1252);
// The same written at `q`, which has room for three bytes per byte of `cp1252`; returns the end.
char* ScriviUtf8DaCp1252(char* q, std::string_view cp1252);

// Throws ErroreDati naming the first character Windows-1252 cannot hold, or on malformed UTF-8.
std::string Cp1252DaUtf8(std::string_view utf8);

// As Cp1252DaUtf8 but replaces what cannot be converted with '?'; for text we did not write ourselves.
std::string Cp1252DaUtf8Sostituendo(std::string_view utf8);

// Removes leading and trailing characters with codes up to 32.
std::string Trim(std::string_view s);

// Upper-cases the letters a to z only.
std::string MaiuscoleAZ(std::string_view s);

// Upper-cases as the system does for Windows-1252 text (ASCII and the accented Latin-1 letters).
std::string Maiuscole(std::string_view s);

// Case-insensitive equality over Windows-1252 text.
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b);
// Negative, zero or positive as Maiuscole(a) compares with Maiuscole(b), without making either.
int ConfrontaSenzaMaiuscole(std::string_view a, std::string_view b);

// The text on one line: each line break (CR LF, CR or LF) becomes a blank, so a value cannot split the
// data list it is stored in.
std::string UnaRiga(std::string_view testo);

// Splits at CR LF, a lone CR or a lone LF. A final line end does not start a further empty line.
std::vector<std::string> DividiRighe(std::string_view testo);

// Joins lines with CR LF after every line.
std::string UnisciRighe(const std::vector<std::string>& righe);

} // namespace custos
