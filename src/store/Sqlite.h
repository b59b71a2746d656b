#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace custos::sql {

class Database;

// A prepared statement; reset before each use so it can be kept and reused.
class Statement final {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Reset();
    Statement& Bind(int i, int64_t v);
    Statement& Bind(int i, std::string_view utf8);
    // Binds without a copy: `utf8` must outlive the statement's next Reset.
    Statement& BindSenzaCopia(int i, std::string_view utf8);
    Statement& Bind(int i, const std::vector<uint8_t>& blob);
    Statement& BindNull(int i);
    template <typename T> Statement& Bind(int i, const std::optional<T>& v) {
        return v ? Bind(i, *v) : BindNull(i);
    }

    // True while a row is available.
    bool Step();
    void Run();

    bool IsNull(int col) const;
    // Whether the column holds an integer (not a text, real, blob or null).
    bool IsInt(int col) const;
    int64_t Int(int col) const;
    std::string Text(int col) const;
    // The column's text in SQLite's own buffer: valid until the next Step, Reset or the end of the statement.
    std::string_view TextView(int col) const;
    std::vector<uint8_t> Blob(int col) const;
    int ColumnIndex(std::string_view name) const;

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// One database file. Every statement outside an explicit transaction is committed at once.
class Database final {
public:
    enum class Modo { Apri, Crea };
    Database(const std::filesystem::path& file, Modo modo);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    [[noreturn]] void Fallisci(int rc, std::string_view contesto) const;
    sqlite3* Handle() const { return m_db; }
    const std::filesystem::path& File() const { return m_file; }
    bool HasTable(std::string_view name);
    std::vector<std::string> Columns(std::string_view table);

private:
    sqlite3* m_db = nullptr;
    std::filesystem::path m_file;
};

// Groups many writes into one commit; rolls back unless Commit() is reached.
class Transaction final {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace custos::sql
