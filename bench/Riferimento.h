#pragma once

// The reference of the save benchmarks: SQLite alone doing the same UPDATE of the same text, in its
// own project file with the store's journal and sync settings, one committed post each.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace custos::bench {

class UpdateSqlite {
public:
    explicit UpdateSqlite(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK ||
            sqlite3_exec(m_db,
                         "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                         "CREATE TABLE nodi (codice INTEGER NOT NULL PRIMARY KEY, dati TEXT);"
                         "INSERT INTO nodi VALUES (4, '');",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(m_db, "UPDATE nodi SET dati = ?2 WHERE codice = ?1", -1, &m_st, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
    }
    ~UpdateSqlite() {
        sqlite3_finalize(m_st);
        sqlite3_close(m_db);
    }
    UpdateSqlite(const UpdateSqlite&) = delete;
    UpdateSqlite& operator=(const UpdateSqlite&) = delete;

    // Seconds taken to store `utf8` as the row's text.
    double Scrivi(const std::string& utf8) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_bind_int(m_st, 1, 4);
        sqlite3_bind_text(m_st, 2, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        if (sqlite3_step(m_st) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(m_db));
        }
        sqlite3_reset(m_st);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
};

} // namespace custos::bench
