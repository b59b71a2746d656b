/*
 * Reads and writes single values of an INI-style file by splitting it into lines that keep their
 * own terminators, finding a section and a key among them, and joining the lines again. A read
 * goes Leggi, Trova, Valore and falls back to the caller's default. A write checks names and
 * value, takes a claim on the file with Blocco, reads it again, replaces or inserts one line and
 * writes the whole text with ScriviFileAtomico. Nothing is cached between calls, so each call sees
 * the file as it is on disk.
 */
#include "store/FileIni.h"

#include "store/Blocco.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <optional>
#include <system_error>
#include <vector>

namespace custos {
namespace {

// A line with its own terminator, so untouched lines are written back byte for byte.
struct Riga {
    std::string testo;
    std::string fine;
};

std::vector<Riga> Leggi(const std::filesystem::path& file) {
    std::vector<Riga> righe;
    std::error_code ec;
    // A missing file, or a path that is not a regular file, gives no lines, so every read returns
    // its default.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return righe;
    }
    std::string dati;
    try {
        dati = LeggiFile(file);
    } catch (const std::exception&) {
        // An unreadable configuration reads as defaults, like a missing one.
        return righe;
    }
    // "\r\n" is one two-byte terminator, and a lone "\r" or "\n" is one byte: "a\r\nb" gives
    // {"a","\r\n"} and {"b",""}. A text ending in a terminator adds no empty last line.
    std::size_t i = 0;
    while (i < dati.size()) {
        const std::size_t fine = dati.find_first_of("\r\n", i);
        if (fine == std::string::npos) {
            righe.push_back({dati.substr(i), ""});
            break;
        }
        // A '\r' that is the very last byte has nothing after it, so its length is 1.
        const std::size_t lung = (dati[fine] == '\r' && fine + 1 < dati.size() && dati[fine + 1] == '\n') ? 2 : 1;
        righe.push_back({dati.substr(i, fine - i), dati.substr(fine, lung)});
        i = fine + lung;
    }
    return righe;
}

std::optional<std::string> NomeSezione(const std::string& riga) {
    const std::string t = Trim(riga);
    // A header is a trimmed line that starts with '[' and has a ']'. The name is what lies between
    // them, trimmed, and text after ']' is ignored: "[ Opzioni ] ;x" gives "Opzioni".
    if (t.size() < 2 || t.front() != '[') {
        return std::nullopt;
    }
    const auto chiusa = t.find(']');
    if (chiusa == std::string::npos) {
        return std::nullopt;
    }
    return Trim(std::string_view(t).substr(1, chiusa - 1));
}

bool Commento(const std::string& riga) {
    const std::string t = Trim(riga);
    return !t.empty() && t.front() == ';';
}

// The key of a "key=value" line, when the line is one.
std::optional<std::string> NomeChiave(const std::string& riga) {
    if (Commento(riga)) {
        return std::nullopt;
    }
    // The key is everything before the first '=', so "a=b=c" has key "a".
    const auto uguale = riga.find('=');
    if (uguale == std::string::npos) {
        return std::nullopt;
    }
    return Trim(std::string_view(riga).substr(0, uguale));
}

std::string Valore(const std::string& riga) {
    // Called only on lines NomeChiave accepted, so the '=' exists. One pair of matching quotes is
    // stripped: "\"x\"" gives x, while "'x\"" stays as it is.
    std::string v = Trim(std::string_view(riga).substr(riga.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

struct Posizione {
    std::optional<std::size_t> sezione;      // line of the section header
    std::optional<std::size_t> chiave;       // line of the key
    std::size_t ultimaDellaSezione = 0;      // last non-blank line of the section
};

Posizione Trova(const std::vector<Riga>& righe, std::string_view sezione, std::string_view chiave) {
    Posizione p;
    bool dentro = false;
    // Only the first section whose name matches, ignoring case, is searched. The next header after
    // it ends the scan, so keys under a later header with the same name are never seen. Lines
    // before the section are skipped, and the first matching key wins.
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (auto s = NomeSezione(righe[i].testo)) {
            if (dentro) {
                break;
            }
            if (UgualiSenzaMaiuscole(*s, sezione)) {
                dentro = true;
                p.sezione = i;
                p.ultimaDellaSezione = i;
            }
            continue;
        }
        if (!dentro) {
            continue;
        }
        // Blank lines do not move the end, so a new key goes right after the last filled line,
        // ahead of trailing blank lines.
        if (!Trim(righe[i].testo).empty()) {
            p.ultimaDellaSezione = i;
        }
        if (auto k = NomeChiave(righe[i].testo); k && UgualiSenzaMaiuscole(*k, chiave) && !p.chiave) {
            p.chiave = i;
        }
    }
    return p;
}

} // namespace

bool ValoreIniScrivibile(std::string_view valore) {
    // The explicit length of 3 makes the NUL one of the searched characters. A plain literal would
    // end at it.
    return valore.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string FileIni::LeggiTesto(std::string_view sezione, std::string_view chiave, std::string_view predefinito) const {
    const auto righe = Leggi(m_file);
    const auto p = Trova(righe, sezione, chiave);
    return p.chiave ? Valore(righe[*p.chiave].testo) : std::string(predefinito);
}

int32_t FileIni::LeggiIntero(std::string_view sezione, std::string_view chiave, int32_t predefinito) const {
    const auto v = InteroValido(LeggiTesto(sezione, chiave, ""));
    return v ? *v : predefinito;
}

bool FileIni::LeggiBool(std::string_view sezione, std::string_view chiave, bool predefinito) const {
    // The default goes in as 1 or 0, and any non-zero integer reads as true, so "2" is true.
    return LeggiIntero(sezione, chiave, predefinito ? 1 : 0) != 0;
}

void FileIni::ScriviTesto(std::string_view sezione, std::string_view chiave, std::string_view valore) {
    // A line break would let a value start a line of its own: another key or a section.
    const std::string k = Trim(chiave);
    // A key holding '=' would split at the wrong place, and one starting with '[' or ';' would
    // read back as a header or a comment. A ']' in a section name would cut the name short when it
    // is read back.
    const bool chiaveValida = !k.empty() && k.find('=') == std::string::npos && k.front() != '[' && k.front() != ';';
    if (!ValoreIniScrivibile(sezione) || sezione.find(']') != std::string_view::npos || !ValoreIniScrivibile(chiave) ||
        !chiaveValida || !ValoreIniScrivibile(valore)) {
        throw ErroreDati("Valore non ammesso nel file di configurazione (a capo o caratteri riservati): [" +
                         std::string(sezione) + "] " + std::string(chiave));
    }
    // Read, changed and written under a claim: runs writing other keys at the same time would
    // otherwise each write back the file as they read it, without the others' keys.
    const Blocco turno = Blocco::Attendi(m_file, "custos");
    // Read only after the claim is held, so keys written meanwhile by another run are kept.
    auto righe = Leggi(m_file);
    const auto p = Trova(righe, sezione, chiave);
    Riga nuova{std::string(chiave) + "=" + std::string(valore), "\r\n"};
    // Compared byte for byte: a value differing only in case or spacing is written again.
    if (p.chiave && righe[*p.chiave].testo == nuova.testo) {
        // Already there: a start that opens the same project again writes nothing.
        return;
    }
    if (p.chiave) {
        // The replaced line keeps its terminator. If it was the last line and had none, it gets
        // CRLF.
        nuova.fine = righe[*p.chiave].fine.empty() ? "\r\n" : righe[*p.chiave].fine;
        righe[*p.chiave] = nuova;
    } else if (p.sezione) {
        auto& prec = righe[p.ultimaDellaSezione];
        // Without this, the inserted line would be joined to a last line that had no terminator:
        // "[A]\r\nx=1" would become "[A]\r\nx=1y=2".
        if (prec.fine.empty()) {
            prec.fine = "\r\n";
        }
        righe.insert(righe.begin() + static_cast<std::ptrdiff_t>(p.ultimaDellaSezione) + 1, nuova);
    } else {
        if (!righe.empty() && righe.back().fine.empty()) {
            righe.back().fine = "\r\n";
        }
        // A section not found is appended at the end of the file with its key.
        righe.push_back({"[" + std::string(sezione) + "]", "\r\n"});
        righe.push_back(nuova);
    }
    std::string dati;
    for (const auto& r : righe) {
        dati += r.testo;
        dati += r.fine;
    }
    ScriviFileAtomico(m_file, dati);
}

void FileIni::ScriviIntero(std::string_view sezione, std::string_view chiave, int32_t valore) {
    ScriviTesto(sezione, chiave, std::to_string(valore));
}

void FileIni::ScriviBool(std::string_view sezione, std::string_view chiave, bool valore) {
    ScriviTesto(sezione, chiave, valore ? "1" : "0");
}

} // namespace custos
