/*
 * Keeps the archive of analysis rows in one SQLite file. Crea builds a new file with the analisi
 * table, a name index and an application id. Apri opens an existing file after checking that it
 * has that table. Tutti and Inserisci read and write rows through the connection that Db hands
 * out, and Db throws while nothing is open. Texts are held in Windows-1252 and stored as UTF-8,
 * converted on every read and write.
 */
#include "store/TabellaAnalisi.h"

#include "store/Errori.h"
#include "store/Testo.h"

#include <algorithm>
#include <system_error>

namespace custos {
namespace {

constexpr std::size_t kLunghezzaNomeAnalisi = 150;
constexpr int32_t kIdApplicazione = 0x43555341; // "CUSA"

} // namespace

TabellaAnalisi::~TabellaAnalisi() = default;

// Any older file at the path is removed first and a removal error is ignored. The table, index and
// id are then created in one transaction.
void TabellaAnalisi::Crea(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    sql::Database db(file, sql::Database::Modo::Crea);
    db.Exec("BEGIN;"
            "CREATE TABLE analisi (codice INTEGER NOT NULL PRIMARY KEY, parent INTEGER, nome VARCHAR(150),"
            " descrizione TEXT, immagine BLOB, imgindex INTEGER, dati TEXT);"
            "CREATE INDEX ananom ON analisi (nome COLLATE NOCASE);"
            "PRAGMA application_id = " +
            std::to_string(kIdApplicazione) + "; COMMIT;");
}

// The old connection is closed before anything is checked, so a failed open leaves the object
// closed. The new connection is kept only once the analisi table is found.
void TabellaAnalisi::Apri(const std::filesystem::path& file) {
    Chiudi();
    if (!std::filesystem::is_regular_file(file)) {
        throw ErroreIO("File non trovato: " + Cp1252DaUtf8Sostituendo(file.string()), file);
    }
    auto db = std::make_unique<sql::Database>(file, sql::Database::Modo::Apri);
    if (!db->HasTable("analisi")) {
        throw ErroreTabella("Il file " + Cp1252DaUtf8Sostituendo(file.string()) +
                            " non \xE8 un archivio di analisi valido");
    }
    m_db = std::move(db);
}

void TabellaAnalisi::Chiudi() { m_db.reset(); }

sql::Database& TabellaAnalisi::Db() {
    if (!m_db) {
        throw ErroreTabella("Archivio di analisi non aperto");
    }
    return *m_db;
}

std::vector<TNodoAnalisi> TabellaAnalisi::Tutti() {
    sql::Statement st(Db(), "SELECT codice, parent, nome, descrizione, immagine, imgindex, dati FROM analisi"
                            " ORDER BY codice");
    std::vector<TNodoAnalisi> out;
    while (st.Step()) {
        TNodoAnalisi n;
        n.codice = static_cast<int32_t>(st.Int(0));
        if (!st.IsNull(1)) {
            n.parent = static_cast<int32_t>(st.Int(1));
        }
        // Characters that Windows-1252 cannot hold are replaced rather than failing the read.
        n.nome = Cp1252DaUtf8Sostituendo(st.Text(2));
        n.descrizione = Cp1252DaUtf8Sostituendo(st.Text(3));
        if (!st.IsNull(4)) {
            n.immagine = st.Blob(4);
        }
        // A NULL imgindex reads as 0.
        n.imgindex = static_cast<int32_t>(st.Int(5));
        n.dati = Cp1252DaUtf8Sostituendo(st.Text(6));
        out.push_back(std::move(n));
    }
    return out;
}

void TabellaAnalisi::Inserisci(const TNodoAnalisi& n) {
    sql::Statement st(Db(), "INSERT INTO analisi (codice, parent, nome, descrizione, immagine, imgindex, dati)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.Bind(1, static_cast<int64_t>(n.codice));
    if (n.parent) {
        st.Bind(2, static_cast<int64_t>(*n.parent));
    } else {
        st.BindNull(2);
    }
    // The name is cut to 150 bytes before conversion, so the limit counts Windows-1252 characters;
    // the stored UTF-8 may be longer.
    std::string nome = n.nome.substr(0, std::min(n.nome.size(), kLunghezzaNomeAnalisi));
    st.Bind(3, Utf8DaCp1252(nome));
    st.Bind(4, Utf8DaCp1252(n.descrizione));
    if (n.immagine) {
        st.Bind(5, *n.immagine);
    } else {
        st.BindNull(5);
    }
    st.Bind(6, static_cast<int64_t>(n.imgindex));
    st.Bind(7, Utf8DaCp1252(n.dati));
    st.Run();
}

} // namespace custos
