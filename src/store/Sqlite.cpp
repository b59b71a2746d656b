/*
 * Wraps the SQLite C API in three owning classes. Database opens one file with restrictive
 * settings and turns each failing result code into an ErroreTabella through Fallisci. Statement
 * prepares SQL against a Database, then binds, steps and reads columns. Transaction brackets
 * writes between BEGIN IMMEDIATE and either Commit or a rollback in its destructor. A Statement
 * keeps a reference to its Database and uses its handle, so it must be destroyed before that
 * Database. Statement errors go through the same Fallisci, so every message names the file and a
 * short context.
 */
#include "store/Sqlite.h"

#include "store/Errori.h"
#include "store/Testo.h"

#include <sqlite3.h>

namespace custos::sql {

Database::Database(const std::filesystem::path& file, Modo modo) : m_file(file) {
    // A connection lives on the thread that opened it: SQLite need not lock it around every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (modo == Modo::Crea ? SQLITE_OPEN_CREATE : 0);
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed before
    // throwing. The message then uses sqlite3_errstr on the saved code, because the handle is
    // already gone.
    const int rc = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int code = rc;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ErroreTabella("Impossibile aprire la tabella " + Cp1252DaUtf8Sostituendo(file.string()) + ": " +
                                sqlite3_errstr(code),
                            code);
    }
    // Extended codes carry detail in their upper bits; Fallisci masks with 0xFF to get the primary
    // code back.
    sqlite3_extended_result_codes(m_db, 1);
    // A file from outside is data only: triggers and views stored in it never run, and its schema
    // cannot reach functions with side effects.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // Rollback journal with full sync: at rest a table is one file, and each commit is on disk (a
    // working copy turns the sync off, see TabellaNodi::ImpostaCopiaLavoro).
    try {
        Exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
    } catch (...) {
        // The destructor does not run for a half-built object: a file that is no database must
        // not leave its handle behind.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close_v2(m_db); }

// Common disk and file failures get fixed messages; anything else takes SQLite's own text,
// converted to Windows-1252. Every message ends with the file and the context. For example, the
// extended code SQLITE_CORRUPT_INDEX (779) masks to SQLITE_CORRUPT (11) and gets the damaged-file
// message.
void Database::Fallisci(int rc, std::string_view contesto) const {
    std::string msg;
    const int primario = rc & 0xFF;
    if (primario == SQLITE_FULL) {
        msg = "Spazio su disco esaurito";
    } else if (primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT) {
        msg = "Il file non \xE8 una tabella valida o \xE8 danneggiato";
    } else if (primario == SQLITE_READONLY || primario == SQLITE_PERM || primario == SQLITE_CANTOPEN) {
        msg = "Impossibile scrivere o aprire il file";
    } else {
        // Without an open handle there is no per-connection message, so the generic text for the
        // code is used.
        msg = Cp1252DaUtf8Sostituendo(m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    }
    throw ErroreTabella(msg + " (" + Cp1252DaUtf8Sostituendo(m_file.string()) + ", " + std::string(contesto) + ")",
                        rc);
}

// sqlite3_exec needs a NUL-terminated string, which a string_view does not promise, hence the
// copy. The error context is the first 40 bytes of the SQL.
void Database::Exec(std::string_view sql) {
    const std::string s(sql);
    const int rc = sqlite3_exec(m_db, s.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fallisci(rc, s.substr(0, 40));
    }
}

bool Database::HasTable(std::string_view name) {
    // COLLATE NOCASE makes the name match ignore ASCII case.
    Statement st(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
    st.Bind(1, name);
    return st.Step();
}

std::vector<std::string> Database::Columns(std::string_view table) {
    Statement st(*this, "SELECT name FROM pragma_table_info(?1)");
    st.Bind(1, table);
    std::vector<std::string> out;
    while (st.Step()) {
        out.push_back(st.Text(0));
    }
    return out;
}

Statement::Statement(Database& db, std::string_view sql) : m_db(db) {
    const int rc = sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        db.Fallisci(rc, "prepare");
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

// Clearing bindings after the reset makes every parameter NULL again, so a value from the previous
// use cannot carry into the next.
Statement& Statement::Reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return *this;
}

Statement& Statement::Bind(int i, int64_t v) {
    sqlite3_bind_int64(m_stmt, i, v);
    return *this;
}

Statement& Statement::Bind(int i, std::string_view utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may go away
    // right after.
    sqlite3_bind_text64(m_stmt, i, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

Statement& Statement::BindSenzaCopia(int i, std::string_view utf8) {
    // With SQLITE_STATIC, SQLite reads the caller's bytes in place until they are rebound or the
    // statement is reset or finalized.
    sqlite3_bind_text64(m_stmt, i, utf8.data(), utf8.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

Statement& Statement::Bind(int i, const std::vector<uint8_t>& blob) {
    // An empty vector has no data pointer, which SQLite would take for NULL.
    if (blob.empty()) {
        sqlite3_bind_zeroblob(m_stmt, i, 0);
    } else {
        sqlite3_bind_blob64(m_stmt, i, blob.data(), blob.size(), SQLITE_TRANSIENT);
    }
    return *this;
}

Statement& Statement::BindNull(int i) {
    sqlite3_bind_null(m_stmt, i);
    return *this;
}

// Any code other than a row or done resets the statement before throwing, so a kept statement can
// be used again after the error.
bool Statement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    sqlite3_reset(m_stmt);
    m_db.Fallisci(rc, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::IsNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

bool Statement::IsInt(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_INTEGER; }

int64_t Statement::Int(int col) const { return sqlite3_column_int64(m_stmt, col); }

// A NULL column gives a null pointer and so an empty string. The text is fetched before its byte
// count, so the count matches the form returned.
std::string Statement::Text(int col) const {
    const auto* p = sqlite3_column_text(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

std::string_view Statement::TextView(int col) const {
    const auto* p = sqlite3_column_text(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p != nullptr ? std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
                        : std::string_view();
}

// A zero-length blob also comes back as a null pointer, so it reads as an empty vector, just as
// NULL does.
std::vector<uint8_t> Statement::Blob(int col) const {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p != nullptr ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}

// Returns -1 when no result column has that name; names are compared without case.
int Statement::ColumnIndex(std::string_view name) const {
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        if (UgualiSenzaMaiuscole(sqlite3_column_name(m_stmt, i), name)) {
            return i;
        }
    }
    return -1;
}

// BEGIN IMMEDIATE takes the write lock at the start, so a busy database fails here, after the busy
// timeout, rather than at the first write.
Transaction::Transaction(Database& db) : m_db(db) { m_db.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!m_done) {
        // The result is ignored because a destructor must not throw, and this one runs while
        // unwinding from a failed write.
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// m_done is set only after COMMIT succeeds; if COMMIT throws, the destructor still rolls back.
void Transaction::Commit() {
    m_db.Exec("COMMIT");
    m_done = true;
}

} // namespace custos::sql
