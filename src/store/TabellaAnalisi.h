#pragma once

#include "store/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace custos {

// One row of the analysis archive; texts are Windows-1252.
struct TNodoAnalisi {
    int32_t codice = 0;
    std::optional<int32_t> parent;
    std::string nome;
    std::string descrizione;
    std::optional<std::vector<uint8_t>> immagine;
    int32_t imgindex = 0;
    std::string dati;
};

// The installation's analysis archive "Analisi.db": topics and questions that new projects copy.
class TabellaAnalisi final {
public:
    TabellaAnalisi() = default;
    ~TabellaAnalisi();
    TabellaAnalisi(const TabellaAnalisi&) = delete;
    TabellaAnalisi& operator=(const TabellaAnalisi&) = delete;

    static void Crea(const std::filesystem::path& file);

    void Apri(const std::filesystem::path& file);
    void Chiudi();
    bool Aperta() const { return m_db != nullptr; }

    // Every row in key order.
    std::vector<TNodoAnalisi> Tutti();
    void Inserisci(const TNodoAnalisi& nodo);

private:
    sql::Database& Db();
    std::unique_ptr<sql::Database> m_db;
};

} // namespace custos
