/*
 * Converts a project's node list to and from a JSON text, and writes a node list out as a new node
 * table. EsportaJson writes the fields in a fixed order, with texts turned from Windows-1252 to
 * UTF-8 and images as base64. NodiDaJson checks the format marker, the version, each node's
 * fields, duplicate codes and parent cycles, raising ErroreDati with a 1-based node number.
 * ScriviProgetto builds the table in a file beside the target and renames it over the target only
 * after the transaction has committed.
 */
#include "store/ProgettoJson.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"

#include <nlohmann/json.hpp>

#include <set>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Standard padded base64. Example: 2 input bytes give 3 alphabet characters and one '='.
std::string Base64(const std::vector<uint8_t>& d) {
    std::string out;
    out.reserve((d.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < d.size(); i += 3) {
        const uint32_t n = (uint32_t{d[i]} << 16) | (i + 1 < d.size() ? uint32_t{d[i + 1]} << 8 : 0) |
                           (i + 2 < d.size() ? uint32_t{d[i + 2]} : 0);
        out += kAlfabeto[(n >> 18) & 63];
        out += kAlfabeto[(n >> 12) & 63];
        out += i + 1 < d.size() ? kAlfabeto[(n >> 6) & 63] : '=';
        out += i + 2 < d.size() ? kAlfabeto[n & 63] : '=';
    }
    return out;
}

// '=' and whitespace are skipped wherever they appear, and bits left over at the end that do not
// make a whole byte are dropped. Only the low bits of acc are used, so its overflow does not
// matter.
std::vector<uint8_t> DaBase64(const std::string& testo) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bit = 0;
    for (const char c : testo) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') {
            continue;
        }
        // The search covers exactly 64 characters, so the string's terminating NUL is not a match
        // and a NUL in the input is rejected.
        const char* p = std::char_traits<char>::find(kAlfabeto, 64, c);
        if (p == nullptr) {
            throw ErroreDati("Immagine non valida: il testo base64 contiene caratteri non ammessi");
        }
        acc = (acc << 6) | static_cast<uint32_t>(p - kAlfabeto);
        bit += 6;
        if (bit >= 8) {
            bit -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bit) & 0xFF));
        }
    }
    return out;
}

std::string EsportaJson(const std::vector<TNodo>& nodi) {
    // ordered_json keeps the keys in insertion order, so the output always lists the fields in
    // this order.
    json radice;
    radice["format"] = "custos-project";
    radice["version"] = 1;
    json elenco = json::array();
    for (const auto& n : nodi) {
        json j;
        j["codice"] = n.codice;
        j["parent"] = n.parent ? json(*n.parent) : json(nullptr);
        j["nome"] = Utf8DaCp1252(n.nome);
        j["descrizione"] = Utf8DaCp1252(n.descrizione);
        j["dati"] = Utf8DaCp1252(n.dati);
        j["immagine"] = n.immagine ? json(Base64(*n.immagine)) : json(nullptr);
        j["imgindex"] = n.imgindex;
        j["tiposin"] = n.tiposin;
        j["tipogbl"] = n.tipogbl;
        elenco.push_back(std::move(j));
    }
    radice["nodes"] = std::move(elenco);
    // Indented by one space, with a final newline.
    return radice.dump(1) + "\n";
}

namespace {

// A missing or null field takes the default, while a float, a string or a value outside int32_t is
// an error rather than being converted.
int32_t Intero(const json& j, const char* campo, int32_t predefinito, std::size_t indice) {
    if (!j.contains(campo) || j[campo].is_null()) {
        return predefinito;
    }
    if (!j[campo].is_number_integer()) {
        throw ErroreDati("Nodo " + std::to_string(indice + 1) + ": il campo \"" + campo + "\" deve essere un intero");
    }
    const auto v = j[campo].get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        throw ErroreDati("Nodo " + std::to_string(indice + 1) + ": il campo \"" + campo + "\" \xE8 fuori intervallo");
    }
    return static_cast<int32_t>(v);
}

// Missing or null gives an empty text. A conversion failure is raised again with the node and
// field prepended.
std::string Testo(const json& j, const char* campo, std::size_t indice) {
    if (!j.contains(campo) || j[campo].is_null()) {
        return {};
    }
    if (!j[campo].is_string()) {
        throw ErroreDati("Nodo " + std::to_string(indice + 1) + ": il campo \"" + campo + "\" deve essere un testo");
    }
    try {
        return Cp1252DaUtf8(j[campo].get<std::string>());
    } catch (const ErroreDati& e) {
        throw ErroreDati("Nodo " + std::to_string(indice + 1) + ", campo \"" + campo + "\": " + e.what());
    }
}

} // namespace

std::vector<TNodo> NodiDaJson(const std::string& testo) {
    json radice;
    try {
        radice = json::parse(testo);
    } catch (const json::parse_error& e) {
        // The parser's message is converted so that it can be part of a Windows-1252 message.
        throw ErroreDati(std::string("Il file JSON non \xE8 leggibile: ") + Cp1252DaUtf8Sostituendo(e.what()));
    }
    if (!radice.is_object() || radice.value("format", "") != "custos-project") {
        throw ErroreDati("Il file JSON non contiene un progetto (\"format\" deve essere \"custos-project\")");
    }
    if (!radice.contains("version") || radice["version"] != 1) {
        throw ErroreDati("Versione del file JSON non supportata");
    }
    if (!radice.contains("nodes") || !radice["nodes"].is_array()) {
        throw ErroreDati("Il file JSON non contiene l'elenco \"nodes\"");
    }
    std::vector<TNodo> nodi;
    std::set<int32_t> codici;
    std::size_t i = 0;
    for (const auto& j : radice["nodes"]) {
        // codice has no default, unlike the other fields.
        if (!j.is_object() || !j.contains("codice") || j["codice"].is_null()) {
            throw ErroreDati("Nodo " + std::to_string(i + 1) + ": manca il campo \"codice\"");
        }
        TNodo n;
        n.codice = Intero(j, "codice", 0, i);
        if (!codici.insert(n.codice).second) {
            throw ErroreDati("Codice di nodo ripetuto: " + std::to_string(n.codice));
        }
        if (j.contains("parent") && !j["parent"].is_null()) {
            n.parent = Intero(j, "parent", 0, i);
        }
        n.nome = Testo(j, "nome", i);
        // The limit applies to the converted Windows-1252 text, so it counts bytes after
        // conversion, not UTF-8 bytes.
        if (n.nome.size() > kLunghezzaNome) {
            throw ErroreDati("Nodo " + std::to_string(i + 1) + ": il nome supera 200 caratteri");
        }
        n.descrizione = Testo(j, "descrizione", i);
        n.dati = Testo(j, "dati", i);
        if (j.contains("immagine") && !j["immagine"].is_null()) {
            if (!j["immagine"].is_string()) {
                throw ErroreDati("Nodo " + std::to_string(i + 1) + ": l'immagine deve essere un testo base64");
            }
            n.immagine = DaBase64(j["immagine"].get<std::string>());
        }
        n.imgindex = Intero(j, "imgindex", 0, i);
        n.tiposin = Intero(j, "tiposin", 0, i);
        n.tipogbl = Intero(j, "tipogbl", 0, i);
        nodi.push_back(std::move(n));
        ++i;
    }
    // A cycle of parent links would send every walk of the tree round for ever.
    if (const auto cicli = CicliNodi(nodi); !cicli.empty()) {
        throw ErroreDati("I collegamenti tra i nodi formano un ciclo (nodi " + DescriviCicli(cicli) + ")");
    }
    return nodi;
}

void ScriviProgetto(const fs::path& file, const std::vector<TNodo>& nodi) {
    // Built beside the file that a link points to: the link stays, its target is replaced. A name of
    // this run's own: two runs writing the same project never share a half-built table.
    const fs::path reale = FileReale(file);
    // Example: for "a.db" in the process with pid 412, the table is built in ".a.db.412.nuovo" in
    // the same directory, so the rename stays on one file system.
    const fs::path nuovo =
        reale.parent_path() / ("." + reale.filename().string() + "." + std::to_string(::getpid()) + ".nuovo");
    try {
        TabellaNodi::Crea(nuovo);
        {
            // The inner scope closes the table before its permissions are copied and it is
            // renamed.
            TabellaNodi t;
            t.Apri(nuovo);
            auto tr = t.Transazione();
            for (const auto& n : nodi) {
                t.Inserisci(n);
            }
            // Committed in a single transaction; an exception before the commit leaves the target
            // untouched, and the catch below removes the partial file.
            tr->Commit();
        }
        // The project keeps the permissions and owner it had: a private one stays private.
        if (const int fd = ::open(nuovo.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            CopiaPermessi(reale, fd);
            ::close(fd);
        }
        std::error_code ec;
        // rename replaces the target in one step, so readers see either the old project or the
        // whole new one.
        fs::rename(nuovo, reale, ec);
        if (ec) {
            throw ErroreIO("Impossibile scrivere il progetto " + Cp1252DaUtf8Sostituendo(file.string()), file,
                           ec.value());
        }
    } catch (...) {
        std::error_code ec;
        fs::remove(nuovo, ec);
        throw;
    }
}

} // namespace custos
