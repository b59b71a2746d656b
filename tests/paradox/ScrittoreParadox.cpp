/*
 * Builds a Paradox table (.db) and its blob file (.mb) in memory from a TabellaScritta
 * description, so tests can read the bytes back. Scrivi lays out a 0x800-byte header with the
 * record size, block count, field types and sizes, table name, field names and field numbers. It
 * then fills data blocks that are chained both ways, each holding as many fixed-width records as
 * fit. ScriviValore encodes each value into its record slot. Any blob longer than its in-record
 * part goes through one shared Memo, which grows the .mb string as blobs are added. ScriviSuDisco
 * writes both strings side by side, while TabellaProgetto and Cp850DaCp1252 shape project tables
 * for it.
 */
#include "ScrittoreParadox.h"

#include <fstream>
#include <map>
#include <stdexcept>

namespace custos::prova {
namespace fs = std::filesystem;

namespace {

// Size of every .mb block: the header block, each sub-allocated block and each unit of a
// single-blob block are whole multiples of it.
constexpr std::size_t kBloccoMb = 4096;
// Data in a sub-allocated block starts here, after the 12-byte block header and the 64 five-byte
// index entries; offsets are stored in 16-byte chunks, so 336 / 16 = 21 is the first usable chunk.
constexpr std::size_t kInizioDatiSottoAllocati = 336; // 12 + 64 * 5, rounded up to 16

// Writes v little-endian over two bytes that must already exist in s: 0x0800 becomes 00 08.
void Metti16(std::string& s, std::size_t i, uint16_t v) {
    s[i] = static_cast<char>(v & 0xFF);
    s[i + 1] = static_cast<char>(v >> 8);
}

// Low half first, so all four bytes are little-endian: 0x12345678 becomes 78 56 34 12.
void Metti32(std::string& s, std::size_t i, uint32_t v) {
    Metti16(s, i, static_cast<uint16_t>(v & 0xFFFF));
    Metti16(s, i + 2, static_cast<uint16_t>(v >> 16));
}

// Bytes a field takes in the record: 2 or 4 for the integer types, otherwise the declared size,
// which for blob fields includes the 10-byte tail written by ScriviValore.
std::size_t Larghezza(const CampoScritto& c) {
    switch (c.tipo) {
    case TipoCampoParadox::Breve:
        return 2;
    case TipoCampoParadox::Lungo:
    case TipoCampoParadox::Autoincremento:
        return 4;
    default:
        return c.dimensione;
    }
}

// The types whose values ScriviValore may split between the record and the .mb file.
bool EBlob(TipoCampoParadox t) {
    return t == TipoCampoParadox::Memo || t == TipoCampoParadox::Grafico || t == TipoCampoParadox::Binario ||
           t == TipoCampoParadox::MemoFormattato || t == TipoCampoParadox::Ole;
}

// The ".mb" file being built: a header block, then sub-allocated and single-blob blocks.
class Memo {
public:
    // Starts with one zeroed header block holding 1 in bytes 1–2, so any blob pointer handed out
    // later is at least 4096 and a pointer of 0 is free to mean the blob stayed in the record.
    explicit Memo(std::size_t sottoAllocatoFino) : m_sottoAllocatoFino(sottoAllocatoFino) {
        m_mb.assign(kBloccoMb, '\0');
        Metti16(m_mb, 1, 1);
    }

    // Returns the pointer (offset | index) of a blob that does not fit in the record.
    uint32_t Aggiungi(const std::string& dati) {
        // A blob is sub-allocated only if it is within the table's threshold and fits in one
        // block's data area (4096 - 336 = 3760 bytes); otherwise a run of whole blocks is appended
        // for it alone.
        if (dati.size() <= m_sottoAllocatoFino && dati.size() <= kBloccoMb - kInizioDatiSottoAllocati) {
            return SottoAllocato(dati);
        }
        const std::size_t inizio = m_mb.size();
        // Whole blocks for a 9-byte header plus the data, rounded up: 4087 bytes take (9 + 4087 +
        // 4095) / 4096 = 1 block, 4088 bytes take 2, 5000 bytes take 2.
        const std::size_t unita = (9 + dati.size() + kBloccoMb - 1) / kBloccoMb;
        m_mb.resize(inizio + unita * kBloccoMb, '\0');
        m_mb[inizio] = 2;
        Metti16(m_mb, inizio + 1, static_cast<uint16_t>(unita));
        Metti32(m_mb, inizio + 3, static_cast<uint32_t>(dati.size()));
        Metti16(m_mb, inizio + 7, 1);
        m_mb.replace(inizio + 9, dati.size(), dati);
        // Block offsets are multiples of 4096, so the low byte is free; 0xFF there marks a
        // single-blob block, while sub-allocated pointers carry an entry index of 0–63 instead.
        return static_cast<uint32_t>(inizio) | 0xFF;
    }

    // Complete only after every record has been written, since each blob appends to it.
    const std::string& Dati() const { return m_mb; }

private:
    // Stores a blob in 16-byte chunks in the current sub-allocated block and describes it in that
    // block's next index entry.
    uint32_t SottoAllocato(const std::string& dati) {
        // Chunks rounded up: 16 bytes take 1 chunk, 17 bytes take 2.
        const std::size_t pezzi = (dati.size() + 15) / 16;
        // A new block is opened when there is none yet (offset 0 is the header block, never a data
        // block), when all 64 entries are used, or when the chunks would run past the block's end.
        if (m_bloccoCorrente == 0 || m_voci == 64 || m_libero + pezzi * 16 > kBloccoMb) {
            m_bloccoCorrente = m_mb.size();
            m_mb.resize(m_bloccoCorrente + kBloccoMb, '\0');
            m_mb[m_bloccoCorrente] = 3;
            Metti16(m_mb, m_bloccoCorrente + 1, 1);
            m_voci = 0;
            m_libero = kInizioDatiSottoAllocati;
        }
        // Entry i lies at 12 + 5 * i and holds the start in chunks, the chunk count, a 16-bit 1
        // and the bytes used in the last chunk; a 17-byte blob as first entry gives 21, 2, 1, 1.
        const std::size_t voce = m_bloccoCorrente + 12 + 5 * m_voci;
        m_mb[voce] = static_cast<char>(m_libero / 16);
        m_mb[voce + 1] = static_cast<char>(pezzi);
        Metti16(m_mb, voce + 2, 1);
        // A full last chunk is stored as 16, never 0: 32 bytes give 32 - 16 = 16.
        m_mb[voce + 4] = static_cast<char>(dati.size() - (pezzi - 1) * 16);
        m_mb.replace(m_bloccoCorrente + m_libero, dati.size(), dati);
        m_libero += pezzi * 16;
        // The post-increment returns this blob's index and reserves the next one.
        return static_cast<uint32_t>(m_bloccoCorrente) | static_cast<uint32_t>(m_voci++);
    }

    std::string m_mb;
    std::size_t m_sottoAllocatoFino;
    // Offset of the sub-allocated block being filled, 0 while none is open; m_voci counts its used
    // entries and m_libero is the block-relative offset of its first free chunk.
    std::size_t m_bloccoCorrente = 0;
    std::size_t m_voci = 0;
    std::size_t m_libero = 0;
};

// A blank (monostate) value leaves the slot all zero.
void ScriviValore(std::string& rec, std::size_t pos, const CampoScritto& c, const ValoreScritto& v, Memo& memo) {
    if (std::holds_alternative<std::monostate>(v)) {
        return;
    }
    const std::size_t w = Larghezza(c);
    if (const auto* n = std::get_if<int64_t>(&v)) {
        // Integers are stored big-endian in w bytes with the top bit flipped: 1 in a 4-byte field
        // becomes 80 00 00 01, and -1 becomes 7F FF FF FF.
        const uint64_t x = static_cast<uint64_t>(*n) ^ (uint64_t{1} << (w * 8 - 1));
        for (std::size_t i = 0; i < w; ++i) {
            rec[pos + i] = static_cast<char>((x >> (8 * (w - 1 - i))) & 0xFF);
        }
        return;
    }
    // Any value that is neither blank nor integer must be a string; std::get throws
    // std::bad_variant_access otherwise.
    std::string dati = std::get<std::string>(v);
    if (!EBlob(c.tipo)) {
        // Alpha text is cut to the field width, and shorter text leaves the rest of the slot zero.
        rec.replace(pos, std::min(dati.size(), w), dati.substr(0, w));
        return;
    }
    // The 8-byte prefix carries the picture's length in bytes 4–7 and is counted in the stored
    // length and in the .mb data.
    if (c.tipo == TipoCampoParadox::Grafico) {
        std::string prefisso("\x01\x00\x00\x02\x00\x00\x00\x00", 8);
        Metti32(prefisso, 4, static_cast<uint32_t>(dati.size()));
        dati = prefisso + dati;
    }
    // The last 10 bytes of the slot hold the .mb pointer, the total length and a 16-bit 1; the
    // bytes before them carry the blob's start, so an 11-byte field keeps one byte in the record.
    const std::size_t nelRecord = w - 10;
    rec.replace(pos, std::min(dati.size(), nelRecord), dati.substr(0, nelRecord));
    // A blob that fits wholly in the record gets pointer 0 and no .mb entry.
    Metti32(rec, pos + nelRecord, dati.size() <= nelRecord ? 0 : memo.Aggiungi(dati));
    Metti32(rec, pos + nelRecord + 4, static_cast<uint32_t>(dati.size()));
    Metti16(rec, pos + nelRecord + 8, 1);
}

} // namespace

FileParadox Scrivi(const TabellaScritta& t) {
    const bool estesa = t.versione >= 5;
    std::size_t dimensioneRecord = 0;
    for (const auto& c : t.campi) {
        dimensioneRecord += Larghezza(c);
    }
    const std::size_t bloccoByte = std::size_t{t.bloccoKiB} * 1024;
    // With the default 2 KiB blocks and the project table's 253-byte records, (2048 - 6) / 253 = 8
    // records fit per block, so 20 records take 3 blocks; no records means no blocks.
    const std::size_t perBlocco = (bloccoByte - 6) / dimensioneRecord;
    const std::size_t blocchi = (t.record.size() + perBlocco - 1) / perBlocco;
    const std::size_t n = t.campi.size();

    // Header of fixed size 0x800, as stored at 0x02; every byte not set below stays zero.
    std::string h(0x800, '\0');
    Metti16(h, 0x00, static_cast<uint16_t>(dimensioneRecord));
    Metti16(h, 0x02, 0x800);
    h[0x04] = 0;
    h[0x05] = static_cast<char>(t.bloccoKiB);
    Metti32(h, 0x06, static_cast<uint32_t>(t.record.size()));
    Metti16(h, 0x0A, static_cast<uint16_t>(blocchi));
    Metti16(h, 0x0C, static_cast<uint16_t>(blocchi));
    // The chain's first and last blocks, in the file's numbering.
    auto fisico = [&](std::size_t logico) { return t.blocchiAlContrario ? blocchi - logico + 1 : logico; };
    // With no blocks both chain ends are written as 0.
    Metti16(h, 0x0E, static_cast<uint16_t>(blocchi == 0 ? 0 : fisico(1)));
    Metti16(h, 0x10, static_cast<uint16_t>(blocchi == 0 ? 0 : fisico(blocchi)));
    Metti16(h, 0x21, static_cast<uint16_t>(n));
    Metti16(h, 0x23, 1);
    h[0x39] = static_cast<char>(t.versione);
    std::size_t p = 0x58;
    // Version 5 and later use a longer header, which moves the field descriptors from 0x58 to 0x78
    // and stores the code page.
    if (estesa) {
        Metti32(h, 0x25, 0xFF00FF00);
        Metti16(h, 0x6A, t.codicePagina);
        p = 0x78;
    }
    for (const auto& c : t.campi) {
        h[p++] = static_cast<char>(c.tipo);
        h[p++] = static_cast<char>(c.dimensione);
    }
    // Zero bytes are skipped, four plus four per field, before the table name.
    p += 4 + 4 * n;
    const std::string nomeTabella = "progetto.db";
    h.replace(p, nomeTabella.size(), nomeTabella);
    // The table-name area is 261 bytes for version 12 and 79 otherwise.
    p += t.versione == 12 ? 261 : 79;
    for (const auto& c : t.campi) {
        // Each name's terminator is the zero already in h.
        h.replace(p, c.nome.size(), c.nome);
        p += c.nome.size() + 1;
    }
    // Field numbers 1..n, as 16-bit values.
    for (std::size_t i = 0; i < n; ++i) {
        Metti16(h, p, static_cast<uint16_t>(i + 1));
        p += 2;
    }
    h.replace(p, 5, "ascii");
    if (p + 6 > h.size()) {
        throw std::logic_error("too many fields for the test writer");
    }

    // One Memo for all records, so blobs of successive records share sub-allocated blocks.
    Memo memo(t.sottoAllocatoFino);
    std::string dati(blocchi * bloccoByte, '\0');
    for (std::size_t b = 1; b <= blocchi; ++b) {
        const std::size_t inizio = (fisico(b) - 1) * bloccoByte;
        const std::size_t primo = (b - 1) * perBlocco;
        // Only the last block can hold fewer than perBlocco records.
        const std::size_t quanti = std::min(perBlocco, t.record.size() - primo);
        // Links use file numbering and are 0 at the chain ends; the third word is the offset of
        // the last record, 7 * 253 = 1771 for a full block of 8.
        Metti16(dati, inizio, static_cast<uint16_t>(b == blocchi ? 0 : fisico(b + 1)));
        Metti16(dati, inizio + 2, static_cast<uint16_t>(b == 1 ? 0 : fisico(b - 1)));
        Metti16(dati, inizio + 4, static_cast<uint16_t>((quanti - 1) * dimensioneRecord));
        for (std::size_t r = 0; r < quanti; ++r) {
            std::string rec(dimensioneRecord, '\0');
            std::size_t pos = 0;
            for (std::size_t i = 0; i < n; ++i) {
                // at() throws std::out_of_range when a record has fewer values than the table has
                // fields.
                ScriviValore(rec, pos, t.campi[i], t.record[primo + r].at(i), memo);
                pos += Larghezza(t.campi[i]);
            }
            dati.replace(inizio + 6 + r * dimensioneRecord, dimensioneRecord, rec);
        }
    }
    return {h + dati, memo.Dati()};
}

// The .mb name is the .db file name up to its first dot, so "vecchio.prv" gets "vecchio.mb" in the
// same folder.
void ScriviSuDisco(const TabellaScritta& t, const fs::path& db) {
    const FileParadox f = Scrivi(t);
    std::ofstream(db, std::ios::binary) << f.db;
    const std::string base = db.filename().string().substr(0, db.filename().string().find('.'));
    std::ofstream(db.parent_path() / (base + ".mb"), std::ios::binary) << f.mb;
}

// Bytes below 0x80 pass unchanged and the listed high bytes are mapped; any other high byte throws
// std::logic_error.
std::string Cp850DaCp1252(const std::string& s) {
    static const std::map<unsigned char, char> kTabella = {
        {0xE0, '\x85'}, {0xE8, '\x8A'}, {0xE9, '\x82'}, {0xEC, '\x8D'}, {0xF2, '\x95'}, {0xF9, '\x97'},
        {0xC0, '\xB7'}, {0xC8, '\xD4'}, {0xC9, '\x90'}, {0xCC, '\xDE'}, {0xD2, '\xE3'}, {0xD9, '\xEB'},
        {0xB0, '\xF8'}, {0xE7, '\x87'},
    };
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else if (const auto it = kTabella.find(u); it != kTabella.end()) {
            out += it->second;
        } else {
            throw std::logic_error("character without a code page 850 form in the test writer");
        }
    }
    return out;
}

// One record per node, in the order given, with values in the field order listed below.
TabellaScritta TabellaProgetto(const std::vector<TNodo>& nodi, uint16_t codicePagina) {
    TabellaScritta t;
    t.codicePagina = codicePagina;
    // Memo and picture fields keep one byte in the record, as the earlier program declared them.
    t.campi = {
        {"codice", TipoCampoParadox::Lungo, 4},       {"parent", TipoCampoParadox::Lungo, 4},
        {"nome", TipoCampoParadox::Alfa, 200},        {"descrizione", TipoCampoParadox::Memo, 11},
        {"dati", TipoCampoParadox::Memo, 11},         {"immagine", TipoCampoParadox::Grafico, 11},
        {"imgindex", TipoCampoParadox::Lungo, 4},     {"tiposin", TipoCampoParadox::Lungo, 4},
        {"tipogbl", TipoCampoParadox::Lungo, 4},
    };
    // Empty text is stored blank, not as an empty string; in code page 850 the text is converted
    // first.
    auto testo = [&](const std::string& s) {
        ValoreScritto v;
        if (!s.empty()) {
            v.emplace<std::string>(codicePagina == 850 ? Cp850DaCp1252(s) : s);
        }
        return v;
    };
    for (const auto& n : nodi) {
        std::vector<ValoreScritto> r;
        r.emplace_back(int64_t{n.codice});
        // A node without parent leaves the field blank.
        r.emplace_back();
        if (n.parent) {
            r.back().emplace<int64_t>(*n.parent);
        }
        r.push_back(testo(n.nome));
        r.push_back(testo(n.descrizione));
        r.push_back(testo(n.dati));
        // The picture's bytes are copied unchanged and stay blank when absent.
        r.emplace_back();
        if (n.immagine) {
            r.back().emplace<std::string>(n.immagine->begin(), n.immagine->end());
        }
        r.emplace_back(int64_t{n.imgindex});
        r.emplace_back(int64_t{n.tiposin});
        r.emplace_back(int64_t{n.tipogbl});
        t.record.push_back(std::move(r));
    }
    return t;
}

} // namespace custos::prova
