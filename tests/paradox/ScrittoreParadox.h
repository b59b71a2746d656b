#pragma once

#include "store/Paradox.h"
#include "store/TabellaNodi.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

// A small writer of Paradox tables for the tests: enough of the format to build project-shaped
// tables, with blobs in the record, in sub-allocated blocks and in single-blob blocks.
namespace custos::prova {

struct CampoScritto {
    std::string nome;
    TipoCampoParadox tipo;
    uint8_t dimensione;
};

// Integers for the numeric types, raw bytes (already in the table's code page) for alpha and blob
// fields; a graphic field gets its 8-byte prefix from the writer.
using ValoreScritto = std::variant<std::monostate, int64_t, std::string>;

struct TabellaScritta {
    std::vector<CampoScritto> campi;
    std::vector<std::vector<ValoreScritto>> record;
    int versione = 12;
    uint16_t codicePagina = 1252;
    uint8_t bloccoKiB = 2;
    // Blobs longer than this (and than the in-record part) go into single-blob blocks.
    std::size_t sottoAllocatoFino = 2048;
    // Places the data blocks in the file in reverse order of their chain.
    bool blocchiAlContrario = false;
};

struct FileParadox {
    std::string db;
    std::string mb;
};

FileParadox Scrivi(const TabellaScritta& t);
// Writes the table and its ".mb" beside it (same base name).
void ScriviSuDisco(const TabellaScritta& t, const std::filesystem::path& db);

// The project table's nine fields as the earlier program declared them, with these nodes; texts
// converted from Windows-1252 into the code page (1252 or 850).
TabellaScritta TabellaProgetto(const std::vector<TNodo>& nodi, uint16_t codicePagina = 1252);

// Windows-1252 to code page 850, for the characters the tests use.
std::string Cp850DaCp1252(const std::string& s);

} // namespace custos::prova
