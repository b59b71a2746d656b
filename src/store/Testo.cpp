/*
 * Converts text between the core's Windows-1252 and UTF-8, folds Windows-1252 case, trims, and
 * splits or joins lines. Both conversion directions use kAlti for bytes 0x80-0x9F and treat every
 * other byte as the code point of the same value. Because the kAlti entries are distinct, text
 * taken from Windows-1252 to UTF-8 and back returns the same bytes. ProssimoNonAscii lets both
 * directions copy runs below 0x80 whole and decode only the rest. MaiuscolaCp1252 is the one fold
 * rule behind Maiuscole, UgualiSenzaMaiuscole and ConfrontaSenzaMaiuscole, so the three always
 * agree.
 */
#include "store/Testo.h"

#include "store/Errori.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace custos {
namespace {

// Code points of bytes 0x80-0x9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80-0x9F index kAlti, so 0x85 reads kAlti[5]. Every other byte is its own code point, so
// 0xE8 gives 0x00E8.
char32_t CodiceDaByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        return kAlti[b - 0x80];
    }
    return b;
}

// The reverse of CodiceDaByte, or -1 when no byte maps to `c`. Below 0x80, and from 0xA0 to 0xFF,
// the value is the byte itself. Anything else is searched for in kAlti: 0x0081 sits at index 1 and
// gives back byte 0x81, while a value between 0x80 and 0x9F that kAlti does not hold gives -1.
int ByteDaCodice(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kAlti.size(); ++i) {
        if (kAlti[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// At most three bytes are written, because the only caller passes CodiceDaByte results, which
// never need the four-byte form. For 0xE8 the bytes are 0xC0|3 = 0xC3, then 0x80|0x28 = 0xA8.
void AccodaUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns false on malformed input.
bool LeggiUtf8(std::string_view s, std::size_t& i, char32_t& c) {
    // Needs i < s.size(), which Converti's loop guarantees.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b0 < 0x80) {
        c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // The lead byte promises `extra` continuation bytes. A sequence cut off by the end of the text
    // fails here, so nothing past the view is read.
    if (i + extra >= s.size()) {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        // Each continuation byte adds six bits. For C3 A8: the lead gives 0x03, and (0x03 << 6) |
        // 0x28 = 0xE8.
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr std::array<char32_t, 4> kMinimo = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum of 0x80), values
    // above 0x10FFFF and UTF-16 surrogates.
    if (c < kMinimo[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return false;
    }
    // `i` moves only on success; after a failure it still points at the lead byte.
    i += extra + 1;
    return true;
}

// The top bit of each of the eight bytes in a word.
constexpr uint64_t kBitAlti = 0x8080808080808080ULL;

// memcpy reads eight bytes at any alignment. The byte order of the result does not matter, because
// the mask tests every byte alike.
uint64_t Parola(const char* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
}

// Position of the first byte from 0x80 at or after `i`, or the size; 32 bytes at a time.
std::size_t ProssimoNonAscii(std::string_view s, std::size_t i) {
    const char* p = s.data();
    // ORing four words lets one test cover 32 bytes. On a hit, `i` stays at the start of that
    // block, and the 8-byte loop and then the byte loop narrow it down to the exact byte. An empty
    // view returns 0.
    for (; i + 32 <= s.size(); i += 32) {
        if (((Parola(p + i) | Parola(p + i + 8) | Parola(p + i + 16) | Parola(p + i + 24)) & kBitAlti) != 0) {
            break;
        }
    }
    for (; i + 8 <= s.size(); i += 8) {
        if ((Parola(p + i) & kBitAlti) != 0) {
            break;
        }
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
        ++i;
    }
    return i;
}

// Each UTF-8 sequence yields one byte or one '?', and each rejected byte yields one '?'. The
// output therefore never outgrows the reserved input size. With `sostituisci` false, the first
// problem throws instead.
std::string Converti(std::string_view utf8, bool sostituisci) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Runs below 0x80 read the same in both encodings: most names are nothing else.
        if (const std::size_t fine = ProssimoNonAscii(utf8, i); fine > i) {
            out.append(utf8.data() + i, fine - i);
            i = fine;
            continue;
        }
        char32_t c = 0;
        const std::size_t inizio = i;
        if (!LeggiUtf8(utf8, i, c)) {
            if (!sostituisci) {
                throw ErroreDati("Il testo non \xE8 codificato correttamente (UTF-8 non valido).");
            }
            out += '?';
            i = inizio + 1;
            continue;
        }
        // Here `i` is already past the whole sequence, so a character Windows-1252 cannot hold
        // becomes one '?', however many bytes it took.
        const int b = ByteDaCodice(c);
        if (b < 0) {
            if (!sostituisci) {
                // The message itself is Windows-1252: the character can only be named by its code.
                char codice[16];
                // %04X pads to at least four digits, so 0x100 prints as "U+0100"; values above
                // 0xFFFF print five or six digits.
                std::snprintf(codice, sizeof codice, "U+%04X", static_cast<unsigned>(c));
                throw ErroreDati(std::string("Il carattere ") + codice + " non pu\xF2 essere memorizzato: " +
                                 "usare solo lettere, cifre e simboli dell'alfabeto latino occidentale.");
            }
            out += '?';
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

// Every byte up to 32 counts as blank, so tabs, line breaks and other control characters do; 0xA0
// does not.
bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

// a-z and 0xE0-0xFE shift down by 32 (0xE8 becomes 0xC8), except 0xF7, which is not a letter. 0xDF
// lies outside the range and stays as it is. The switch covers the lower-case letters whose
// upper-case byte is not 32 below them.
unsigned char MaiuscolaCp1252(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned char>(c - 32);
    }
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<unsigned char>(c - 32);
    }
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

} // namespace

std::string Utf8DaCp1252(std::string_view cp1252) {
    std::string out;
    AccodaUtf8DaCp1252(out, cp1252);
    return out;
}

void AccodaUtf8DaCp1252(std::string& out, std::string_view cp1252) {
    // Stored lists are mostly ASCII: runs of it are copied whole, only the other bytes are encoded.
    const std::size_t n = cp1252.size();
    // A wholly ASCII text is appended in one step, with no reserve.
    std::size_t i = ProssimoNonAscii(cp1252, 0);
    if (i == n) {
        out.append(cp1252);
        return;
    }
    // Room for one letter in sixteen to take three bytes; more only grows the string.
    out.reserve(out.size() + n + n / 8 + 16);
    std::size_t inizio = 0;
    while (i < n) {
        // Appends the ASCII run before byte `i`, then that byte's encoding. For "caffè" (63 61 66
        // 66 E8): i = 4, "caff" goes in, E8 becomes C3 A8, and the next search from 5 returns 5 =
        // n, so the final append adds nothing.
        out.append(cp1252, inizio, i - inizio);
        AccodaUtf8(out, CodiceDaByte(static_cast<unsigned char>(cp1252[i])));
        inizio = i + 1;
        i = ProssimoNonAscii(cp1252, inizio);
    }
    out.append(cp1252, inizio, n - inizio);
}

// Encodes byte by byte, with no ASCII fast path and no bounds checks. The caller gets the length
// as the returned pointer minus the one it passed.
char* ScriviUtf8DaCp1252(char* q, std::string_view cp1252) {
    for (const char ch : cp1252) {
        const char32_t c = CodiceDaByte(static_cast<unsigned char>(ch));
        if (c < 0x80) {
            *q++ = ch;
        } else if (c < 0x800) {
            *q++ = static_cast<char>(0xC0 | (c >> 6));
            *q++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *q++ = static_cast<char>(0xE0 | (c >> 12));
            *q++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *q++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return q;
}

std::string Cp1252DaUtf8(std::string_view utf8) { return Converti(utf8, false); }

std::string Cp1252DaUtf8Sostituendo(std::string_view utf8) { return Converti(utf8, true); }

// "\t ab\r\n" gives "ab". An all-blank text gives an empty string, because the two loops meet.
std::string Trim(std::string_view s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && Blank(s[a])) {
        ++a;
    }
    while (b > a && Blank(s[b - 1])) {
        --b;
    }
    return std::string(s.substr(a, b - a));
}

// Bytes from 0x80 up pass unchanged, so 0xE8 stays lower-case here but becomes 0xC8 in Maiuscole.
std::string MaiuscoleAZ(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return out;
}

std::string Maiuscole(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(MaiuscolaCp1252(static_cast<unsigned char>(c)));
    }
    return out;
}

// Folding maps each byte to exactly one byte, so texts of different lengths can never be equal.
bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (MaiuscolaCp1252(static_cast<unsigned char>(a[i])) != MaiuscolaCp1252(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Compares folded bytes as unsigned values, so an accented capital such as 0xC8 sorts after 'Z'.
// When one text is a prefix of the other, the shorter comes first ("ab" before "ABC").
int ConfrontaSenzaMaiuscole(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = MaiuscolaCp1252(static_cast<unsigned char>(a[i]));
        const int cb = MaiuscolaCp1252(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string UnaRiga(std::string_view testo) {
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] == '\r' || testo[i] == '\n') {
            out += ' ';
            // A CR LF pair gives one blank. LF followed by CR gives two, because only CR followed
            // by LF is merged.
            if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += testo[i];
        }
    }
    return out;
}

// "a\r\n\r\nb\n" gives {"a", "", "b"}: the second CR LF closes an empty line, and the final LF
// ends "b" without opening another line. An empty text gives no lines.
std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    std::size_t i = 0;
    while (i < testo.size()) {
        const char c = testo[i];
        if (c == '\r' || c == '\n') {
            righe.emplace_back(testo.substr(inizio, i - inizio));
            i += (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ? 2 : 1;
            inizio = i;
        } else {
            ++i;
        }
    }
    if (inizio < testo.size()) {
        righe.emplace_back(testo.substr(inizio));
    }
    return righe;
}

// Joining what DividiRighe split gives back the original only when its breaks were CR LF and it
// ended with one. For example, "a\nb" comes back as "a\r\nb\r\n". An empty list gives an empty
// string.
std::string UnisciRighe(const std::vector<std::string>& righe) {
    std::size_t n = 0;
    for (const auto& r : righe) {
        n += r.size() + 2;
    }
    std::string out;
    out.reserve(n);
    for (const auto& r : righe) {
        out += r;
        out += "\r\n";
    }
    return out;
}

} // namespace custos
