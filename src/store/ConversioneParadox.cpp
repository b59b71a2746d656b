/*
 * Reads Paradox project and analysis tables into TNodo and TNodoAnalisi rows, and swaps a Paradox
 * table for a converted file. Lettore opens a table, finds each needed field's index by name, then
 * turns each record's variant values into typed values. It raises ErroreDati naming the file for a
 * missing field, a value of an unexpected type, a row without a code or a repeated code.
 * ConvertiArchivioParadox reads the rows, writes them into a hidden temporary file, and hands it
 * to SostituisciParadox. SostituisciParadox copies the whole family of same-base files into a
 * backup folder before overwriting the table and removing its companions.
 */
#include "store/ConversioneParadox.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Paradox.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;

namespace {

std::string Nome(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.filename().string()); }

// Reads the fields of one kind of table by name, with messages that name the file and the field.
class Lettore {
public:
    Lettore(const fs::path& file, std::string cosa)
        : m_file(file), m_cosa(std::move(cosa)), m_tabella(TabellaParadox::Apri(file)) {}

    // A missing field throws here, so callers that look up every field before reading any record
    // fail before any row is built.
    std::size_t Campo(const char* nome) const {
        const auto i = m_tabella.IndiceCampo(nome);
        if (!i) {
            throw ErroreDati("Il file " + Nome(m_file) + " non \xE8 " + m_cosa + ": manca il campo \"" + nome + "\".");
        }
        return *i;
    }

    // An empty value gives nullopt. An int64 or a double is accepted only when it is whole and
    // fits int32: 3.0 gives 3, while 2.5 or 3e9 go to TipoErrato.
    std::optional<int32_t> Intero(const RecordParadox& r, std::size_t i) const {
        const auto& v = r[i];
        if (std::holds_alternative<std::monostate>(v)) {
            return std::nullopt;
        }
        double n = 0;
        if (const auto* x = std::get_if<int64_t>(&v)) {
            n = static_cast<double>(*x);
        } else if (const auto* d = std::get_if<double>(&v)) {
            n = *d;
        } else {
            TipoErrato(i);
        }
        // The negated range test also rejects NaN, since every comparison with NaN is false.
        if (!(n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) ||
            n != static_cast<double>(static_cast<int32_t>(n))) {
            TipoErrato(i);
        }
        return static_cast<int32_t>(n);
    }

    // An empty value and an empty text both come back as an empty string.
    std::string Testo(const RecordParadox& r, std::size_t i) const {
        if (std::holds_alternative<std::monostate>(r[i])) {
            return {};
        }
        if (const auto* s = std::get_if<std::string>(&r[i])) {
            return *s;
        }
        // TipoErrato is noreturn, so no return statement is needed after it.
        TipoErrato(i);
    }

    // Bytes are returned as they are; a string value is copied character by character into bytes.
    std::optional<std::vector<uint8_t>> Immagine(const RecordParadox& r, std::size_t i) const {
        if (std::holds_alternative<std::monostate>(r[i])) {
            return std::nullopt;
        }
        if (const auto* b = std::get_if<std::vector<uint8_t>>(&r[i])) {
            return *b;
        }
        if (const auto* s = std::get_if<std::string>(&r[i])) {
            return std::vector<uint8_t>(s->begin(), s->end());
        }
        TipoErrato(i);
    }

    int32_t Codice(const RecordParadox& r, std::size_t i) const {
        const auto c = Intero(r, i);
        if (!c) {
            throw ErroreDati("Il file " + Nome(m_file) + " contiene una riga senza codice.");
        }
        return *c;
    }

    // Sorting by code puts equal codes side by side, so one adjacent_find finds any repeat. For
    // example, codes 3, 1, 3 sort to 1, 3, 3, and the error names 3.
    template <typename Riga> void ControllaCodici(std::vector<Riga>& righe) const {
        std::stable_sort(righe.begin(), righe.end(), [](const Riga& a, const Riga& b) { return a.codice < b.codice; });
        const auto doppio = std::adjacent_find(righe.begin(), righe.end(),
                                               [](const Riga& a, const Riga& b) { return a.codice == b.codice; });
        if (doppio != righe.end()) {
            throw ErroreDati("Il file " + Nome(m_file) + " contiene pi\xF9 righe con il codice " +
                             std::to_string(doppio->codice) + ".");
        }
    }

    const TabellaParadox& Tabella() const { return m_tabella; }

private:
    [[noreturn]] void TipoErrato(std::size_t i) const {
        throw ErroreDati("Il file " + Nome(m_file) + " non \xE8 " + m_cosa + ": il campo \"" +
                         m_tabella.Campi()[i].nome + "\" contiene un valore di tipo non previsto.");
    }

    fs::path m_file;
    std::string m_cosa;
    TabellaParadox m_tabella;
};

// The companions a Paradox table leaves beside it: blobs, primary and secondary indexes, checks.
bool CompagnoParadox(const std::string& estensione) {
    // Matching is case-insensitive. Beyond the fixed names, four-character extensions whose second
    // character is X or Y and whose last two are alphanumeric also count, such as ".X02" or
    // ".YG0".
    const std::string e = MaiuscoleAZ(estensione);
    if (e == ".MB" || e == ".PX" || e == ".VAL" || e == ".TV" || e == ".FAM") {
        return true;
    }
    return e.size() == 4 && (e[1] == 'X' || e[1] == 'Y') && std::isalnum(static_cast<unsigned char>(e[2])) &&
           std::isalnum(static_cast<unsigned char>(e[3]));
}

std::vector<fs::path> Famiglia(const fs::path& file) {
    // The family is every regular, non-hidden file in the folder whose name up to its first dot
    // matches the table's, the table itself included. A folder that cannot be read gives an empty
    // or partial list.
    const std::string base = BaseFino1Punto(file.filename().string());
    fs::path cartella = file.parent_path();
    if (cartella.empty()) {
        cartella = ".";
    }
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(cartella, ec)) {
        const std::string nome = voce.path().filename().string();
        std::error_code ec2;
        if (!nome.empty() && nome.front() != '.' && BaseFino1Punto(nome) == base && voce.is_regular_file(ec2)) {
            out.push_back(voce.path());
        }
    }
    return out;
}

// The first backup folder beside the table where no file of the family would overwrite another.
fs::path CartellaCopia(const fs::path& cartella, const std::vector<fs::path>& famiglia) {
    // Tries "paradox-originale", then "-2" up to "-999". A folder counts as free when no family
    // file name exists in it yet, so an existing folder can be reused.
    for (int i = 1; i < 1000; ++i) {
        const fs::path c =
            cartella / (std::string(kCartellaOriginaleParadox) + (i == 1 ? std::string() : "-" + std::to_string(i)));
        std::error_code ec;
        if (std::none_of(famiglia.begin(), famiglia.end(),
                         [&](const fs::path& f) { return fs::exists(c / f.filename(), ec); })) {
            return c;
        }
    }
    throw ErroreIO("Impossibile trovare una cartella libera per i file originali in " +
                       Cp1252DaUtf8Sostituendo(cartella.string()),
                   cartella);
}

} // namespace

bool EParadox(const fs::path& file) { return TabellaParadox::RiconosciFile(file); }

std::vector<TNodo> NodiDaParadox(const fs::path& file) {
    const Lettore l(file, "un progetto");
    // All nine fields are looked up before any record is read.
    const std::size_t codice = l.Campo("codice"), parent = l.Campo("parent"), nome = l.Campo("nome"),
                      descrizione = l.Campo("descrizione"), dati = l.Campo("dati"), immagine = l.Campo("immagine"),
                      imgindex = l.Campo("imgindex"), tiposin = l.Campo("tiposin"), tipogbl = l.Campo("tipogbl");
    std::vector<TNodo> nodi;
    l.Tabella().PerOgniRecord([&](const RecordParadox& r) {
        TNodo n;
        n.codice = l.Codice(r, codice);
        n.parent = l.Intero(r, parent);
        n.nome = l.Testo(r, nome);
        n.descrizione = l.Testo(r, descrizione);
        n.dati = l.Testo(r, dati);
        n.immagine = l.Immagine(r, immagine);
        n.imgindex = l.Intero(r, imgindex).value_or(0);
        n.tiposin = l.Intero(r, tiposin).value_or(0);
        n.tipogbl = l.Intero(r, tipogbl).value_or(0);
        nodi.push_back(std::move(n));
    });
    l.ControllaCodici(nodi);
    return nodi;
}

std::vector<TNodoAnalisi> NodiAnalisiDaParadox(const fs::path& file) {
    const Lettore l(file, "un archivio di analisi");
    const std::size_t codice = l.Campo("codice"), parent = l.Campo("parent"), nome = l.Campo("nome"),
                      descrizione = l.Campo("descrizione"), immagine = l.Campo("immagine"),
                      imgindex = l.Campo("imgindex"), dati = l.Campo("dati");
    std::vector<TNodoAnalisi> nodi;
    l.Tabella().PerOgniRecord([&](const RecordParadox& r) {
        TNodoAnalisi n;
        n.codice = l.Codice(r, codice);
        n.parent = l.Intero(r, parent);
        n.nome = l.Testo(r, nome);
        n.descrizione = l.Testo(r, descrizione);
        n.immagine = l.Immagine(r, immagine);
        n.imgindex = l.Intero(r, imgindex).value_or(0);
        n.dati = l.Testo(r, dati);
        nodi.push_back(std::move(n));
    });
    l.ControllaCodici(nodi);
    return nodi;
}

fs::path SostituisciParadox(const fs::path& nuovo, const fs::path& progetto) {
    // Each file of the family is copied before the table is overwritten, so the backup is whole
    // before anything is lost.
    const std::vector<fs::path> famiglia = Famiglia(progetto);
    const fs::path copia = CartellaCopia(progetto.parent_path(), famiglia);
    CreaCartelle(copia);
    for (const auto& f : famiglia) {
        CopiaFileAtomica(f, copia / f.filename());
    }
    CopiaFileAtomica(nuovo, progetto);
    for (const auto& f : famiglia) {
        // Only companions are removed. The table itself has just been overwritten, and same-base
        // files with other extensions stay in place.
        if (f.filename() != progetto.filename() && CompagnoParadox(EstensioneDal1Punto(f.filename().string()))) {
            // Its copy is safe in the backup folder; a leftover only costs space.
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
    return copia;
}

fs::path ConvertiArchivioParadox(const fs::path& file) {
    if (!EParadox(file)) {
        return {};
    }
    const auto nodi = NodiAnalisiDaParadox(file);
    // A hidden name carrying the process id, such as ".ARCHIVIO.DB.1234.nuovo", so two processes
    // converting in the same folder write to different files.
    const fs::path nuovo =
        file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".nuovo");
    try {
        TabellaAnalisi::Crea(nuovo);
        {
            TabellaAnalisi t;
            t.Apri(nuovo);
            for (const auto& n : nodi) {
                t.Inserisci(n);
            }
        }
        const fs::path copia = SostituisciParadox(nuovo, file);
        std::error_code ec;
        fs::remove(nuovo, ec);
        return copia;
    } catch (...) {
        std::error_code ec;
        fs::remove(nuovo, ec);
        throw;
    }
}

} // namespace custos
