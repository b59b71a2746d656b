/*
 * Stores a project's tree in one SQLite table, nodi, keyed by codice, where parent holds another
 * key or NULL for a root. Apri checks the columns and the range of the keys, then prepares the
 * statements kept for lookups and writes; Chiudi drops them before the connection they refer to.
 * Reads go through Leggi, which rejects keys that do not fit 32 bits, and writes bind through
 * BindNodo, converting Windows-1252 text to UTF-8. Three cached reads, data by name, the tree
 * without data, and its loops, are discarded by CacheValida whenever this or another connection
 * changes the table. Each write method calls allaModifica when it is set.
 */
#include "store/TabellaNodi.h"

#include "store/Errori.h"
#include "store/Testo.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace custos {
namespace {

// Column order shared by every SELECT and the INSERT. Leggi and BindNodo work by these positions,
// so all three must change together.
constexpr const char* kCampi = "codice, parent, nome, descrizione, dati, immagine, imgindex, tiposin, tipogbl";
constexpr int32_t kIdApplicazione = 0x43555354; // "CUST"

// Cuts by bytes, before conversion to UTF-8, so the limit counts Windows-1252 characters.
std::string Tronca(std::string s) {
    if (s.size() > kLunghezzaNome) {
        s.resize(kLunghezzaNome);
    }
    return s;
}

// Parameter numbers follow kCampi. The UPDATE uses the same ?1 to ?9, with ?1 as the key in its
// WHERE, so one binder serves both insert and update.
void BindNodo(sql::Statement& st, const TNodo& n) {
    st.Bind(1, static_cast<int64_t>(n.codice));
    if (n.parent) {
        st.Bind(2, static_cast<int64_t>(*n.parent));
    } else {
        st.BindNull(2);
    }
    st.Bind(3, Utf8DaCp1252(Tronca(n.nome)));
    st.Bind(4, Utf8DaCp1252(n.descrizione));
    st.Bind(5, Utf8DaCp1252(n.dati));
    if (n.immagine) {
        st.Bind(6, *n.immagine);
    } else {
        st.BindNull(6);
    }
    st.Bind(7, static_cast<int64_t>(n.imgindex));
    st.Bind(8, static_cast<int64_t>(n.tiposin));
    st.Bind(9, static_cast<int64_t>(n.tipogbl));
}

// A key or parent that a node cannot hold (a damaged or hand-made file), described for the message.
std::optional<std::string> ValoreNonValido(const sql::Statement& st, int col) {
    // Returns nullopt for an integer within int32; otherwise it describes the value. That is an
    // out-of-range number with the bounds, "vuoto" for NULL, or the column's text cut to 40
    // characters. For example, 4294967296 is reported together with the range from -2147483648 to
    // 2147483647.
    if (st.IsInt(col)) {
        const int64_t v = st.Int(col);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            return std::nullopt;
        }
        return std::to_string(v) + ", fuori dai valori ammessi (da " + std::to_string(INT32_MIN) + " a " +
               std::to_string(INT32_MAX) + ")";
    }
    if (st.IsNull(col)) {
        return std::string("vuoto");
    }
    std::string testo = Cp1252DaUtf8Sostituendo(st.TextView(col));
    if (testo.size() > 40) {
        testo = testo.substr(0, 40) + "...";
    }
    return "\"" + testo + "\", che non \xE8 un numero intero";
}

} // namespace

// Returns every loop in the parent links, each as its keys sorted ascending, with the list of
// loops sorted too. Each node starts a walk up its parents. The walk stops at a root, at a parent
// key absent from the list, or at a node already visited; meeting a node on the current walk
// closes a loop. For example, with parents 1→2, 2→3 and 3→2, the walk from 1 marks 1, 2 and 3,
// then reaches 2 again, so the loop is {2, 3}.
std::vector<std::vector<int32_t>> CicliNodi(const std::vector<TNodo>& nodi) {
    constexpr std::size_t kNessuno = static_cast<std::size_t>(-1);
    // Positions instead of keys: the walk below then costs an array step per node, not a hash lookup.
    std::unordered_map<int32_t, std::size_t> posizione;
    posizione.reserve(nodi.size());
    for (std::size_t i = 0; i < nodi.size(); ++i) {
        posizione.emplace(nodi[i].codice, i);
    }
    std::vector<std::size_t> su(nodi.size(), kNessuno);
    for (std::size_t i = 0; i < nodi.size(); ++i) {
        if (nodi[i].parent) {
            if (const auto it = posizione.find(*nodi[i].parent); it != posizione.end()) {
                su[i] = it->second;
            }
        }
    }
    // 0 not seen, 1 on the current walk, 2 settled: each node is walked once.
    std::vector<char> stato(nodi.size(), 0);
    std::vector<std::size_t> cammino;
    std::vector<std::vector<int32_t>> cicli;
    for (const auto& n : nodi) {
        cammino.clear();
        std::size_t c = posizione.at(n.codice);
        while (c != kNessuno && stato[c] == 0) {
            stato[c] = 1;
            cammino.push_back(c);
            c = su[c];
        }
        // A stop at a node settled by an earlier walk means the path joins a part already checked,
        // so no new loop is reported.
        if (c != kNessuno && stato[c] == 1) {
            std::vector<int32_t> ciclo;
            for (auto it = std::find(cammino.begin(), cammino.end(), c); it != cammino.end(); ++it) {
                ciclo.push_back(nodi[*it].codice);
            }
            std::sort(ciclo.begin(), ciclo.end());
            cicli.push_back(std::move(ciclo));
        }
        // Settling the whole walk, loop or not, keeps the total cost linear in the number of
        // nodes.
        for (const std::size_t k : cammino) {
            stato[k] = 2;
        }
    }
    std::sort(cicli.begin(), cicli.end());
    return cicli;
}

// Joins keys with ", " and loops with "; ". For example, {{2,3},{7,9}} gives "2, 3; 7, 9", and no
// loops give an empty string.
std::string DescriviCicli(const std::vector<std::vector<int32_t>>& cicli) {
    std::string out;
    for (const auto& ciclo : cicli) {
        if (!out.empty()) {
            out += "; ";
        }
        for (std::size_t i = 0; i < ciclo.size(); ++i) {
            out += (i > 0 ? ", " : "") + std::to_string(ciclo[i]);
        }
    }
    return out;
}

TabellaNodi::~TabellaNodi() = default;

// Any file and leftover rollback journal at the path are removed, errors ignored, before the
// table, indexes, application id and user_version 1 are created in one transaction.
void TabellaNodi::Crea(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::remove(file.string() + "-journal", ec);
    sql::Database db(file, sql::Database::Modo::Crea);
    db.Exec("BEGIN;"
            "CREATE TABLE nodi (codice INTEGER NOT NULL, parent INTEGER, nome VARCHAR(200), descrizione TEXT,"
            " dati TEXT, immagine BLOB, imgindex INTEGER, tiposin INTEGER, tipogbl INTEGER,"
            " CONSTRAINT tabcod PRIMARY KEY (codice));"
            "CREATE INDEX tabnom ON nodi (nome COLLATE NOCASE);"
            "CREATE INDEX tabpar ON nodi (parent, codice);"
            "PRAGMA application_id = " +
            std::to_string(kIdApplicazione) +
            ";"
            "PRAGMA user_version = 1;"
            "COMMIT;");
}

// Closes first, so a failed open leaves nothing open. A file without the nodi table gets an empty
// column list, so its error names the first field, codice.
void TabellaNodi::Apri(const std::filesystem::path& file) {
    Chiudi();
    if (!std::filesystem::is_regular_file(file)) {
        throw ErroreIO("File non trovato: " + Cp1252DaUtf8Sostituendo(file.string()), file);
    }
    auto db = std::make_unique<sql::Database>(file, sql::Database::Modo::Apri);
    const bool valida = db->HasTable("nodi");
    const auto colonne = valida ? db->Columns("nodi") : std::vector<std::string>{};
    for (const char* campo : {"codice", "parent", "nome", "descrizione", "dati", "immagine", "imgindex", "tiposin",
                              "tipogbl"}) {
        const bool presente = std::any_of(colonne.begin(), colonne.end(),
                                          [&](const std::string& c) { return UgualiSenzaMaiuscole(c, campo); });
        if (!presente) {
            throw ErroreTabella("Il file " + Cp1252DaUtf8Sostituendo(file.string()) +
                                " non \xE8 un progetto valido (manca il campo " + campo + ")");
        }
    }
    // Both flags are read only here, so a change to them takes effect at the next Apri.
    if (m_copiaLavoro) {
        // The per-run copy is ours alone: reading it mapped spares a system call and a copy per page,
        // which made the check and the first read of a large project most of its opening time.
        // Writes still go through the file, so a full disk is reported as before.
        db->Exec(m_copiaDurevole ? "PRAGMA mmap_size=1073741824"
                                 : "PRAGMA synchronous=OFF; PRAGMA mmap_size=1073741824");
    }
    // Keys are checked before the connection is kept, so a throw here leaves the table closed.
    VerificaChiavi(*db, file);
    m_db = std::move(db);
    m_file = file;
    const std::string campi = kCampi;
    // The kept statements refer to m_db, so they are prepared after it is stored, and Chiudi
    // resets them before it.
    m_perCodice = std::make_unique<sql::Statement>(*m_db, "SELECT " + campi + " FROM nodi WHERE codice = ?1");
    m_perNome = std::make_unique<sql::Statement>(
        *m_db, "SELECT " + campi + " FROM nodi WHERE nome = ?1 COLLATE NOCASE ORDER BY codice LIMIT 1");
    m_inserisci = std::make_unique<sql::Statement>(*m_db, "INSERT INTO nodi (" + campi +
                                                              ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    m_aggiorna = std::make_unique<sql::Statement>(
        *m_db, "UPDATE nodi SET parent = ?2, nome = ?3, descrizione = ?4, dati = ?5, immagine = ?6, imgindex = ?7,"
               " tiposin = ?8, tipogbl = ?9 WHERE codice = ?1");
    m_scriviDati = std::make_unique<sql::Statement>(*m_db, "UPDATE nodi SET dati = ?2 WHERE codice = ?1");
    // data_version changes when another connection commits; CacheValida reads it through this kept
    // statement.
    m_versioneDati = std::make_unique<sql::Statement>(*m_db, "PRAGMA data_version");
}

[[noreturn]] void TabellaNodi::ChiaveNonValida(const std::filesystem::path& file, const std::string& motivo) {
    throw ErroreTabella("Il file " + Cp1252DaUtf8Sostituendo(file.filename().string()) +
                        " non \xE8 un progetto valido: " + motivo +
                        ". Il file pu\xF2 essere danneggiato o modificato fuori dal programma.");
}

// MIN and MAX ignore NULL, so they come back NULL only for an empty table or a table of roots, and
// are then skipped. The first letter of the field picks the wording of the message.
void TabellaNodi::VerificaChiavi(sql::Database& db, const std::filesystem::path& file) {
    // Keys wider than 32 bits were cut to other nodes' keys, and text keys read as 0: the tree then
    // loops where the table does not. The extremes come from the indexes; a text sorts above every
    // number. What lies between them is checked as each row is read.
    for (const char* campo : {"codice", "parent"}) {
        sql::Statement st(db, std::string("SELECT MIN(") + campo + "), MAX(" + campo + ") FROM nodi");
        if (!st.Step()) {
            continue;
        }
        for (int col : {0, 1}) {
            if (st.IsNull(col)) {
                continue;
            }
            if (const auto v = ValoreNonValido(st, col)) {
                ChiaveNonValida(file, std::string(campo[0] == 'c' ? "un nodo ha la chiave "
                                                                  : "un nodo ha come nodo superiore ") +
                                          *v);
            }
        }
    }
}

// Statements are finalized before the connection they were prepared on. The seen counters go to -1
// so they cannot match the first readings after a reopen.
void TabellaNodi::Chiudi() {
    m_perCodice.reset();
    m_perNome.reset();
    m_inserisci.reset();
    m_aggiorna.reset();
    m_scriviDati.reset();
    m_versioneDati.reset();
    DimenticaLetture();
    m_modificheViste = -1;
    m_versioneVista = -1;
    m_db.reset();
    m_file.clear();
}

sql::Database& TabellaNodi::Db() {
    if (!m_db) {
        throw ErroreTabella("Nessun progetto aperto");
    }
    return *m_db;
}

void TabellaNodi::Notifica() const {
    if (allaModifica) {
        allaModifica();
    }
}

// Reads one row in kCampi order and throws through ChiaveNonValida for a key or parent out of
// range. NULL integer columns read as 0, and a NULL picture stays empty. TextView avoids a copy,
// which is sound because each text is converted before the next Step.
TNodo TabellaNodi::Leggi(sql::Statement& st) const {
    TNodo n;
    if (const auto v = ValoreNonValido(st, 0)) {
        ChiaveNonValida(m_file, "un nodo ha la chiave " + *v);
    }
    n.codice = static_cast<int32_t>(st.Int(0));
    if (!st.IsNull(1)) {
        if (const auto v = ValoreNonValido(st, 1)) {
            ChiaveNonValida(m_file, "il nodo " + std::to_string(n.codice) + " ha come nodo superiore " + *v);
        }
        n.parent = static_cast<int32_t>(st.Int(1));
    }
    // Text we did not write (a file edited by hand) must not stop the project from opening.
    n.nome = Cp1252DaUtf8Sostituendo(st.TextView(2));
    n.descrizione = Cp1252DaUtf8Sostituendo(st.TextView(3));
    n.dati = Cp1252DaUtf8Sostituendo(st.TextView(4));
    if (!st.IsNull(5)) {
        n.immagine = st.Blob(5);
    }
    n.imgindex = static_cast<int32_t>(st.Int(6));
    n.tiposin = static_cast<int32_t>(st.Int(7));
    n.tipogbl = static_cast<int32_t>(st.Int(8));
    return n;
}

std::optional<TNodo> TabellaNodi::Nodo(int32_t codice) {
    // Called only for its throw when nothing is open, since the kept statements exist only while a
    // project is open.
    Db();
    auto& st = m_perCodice->Reset().Bind(1, static_cast<int64_t>(codice));
    std::optional<TNodo> out;
    if (st.Step()) {
        out = Leggi(st);
    }
    // Resetting after the read ends it, so the kept statement does not hold the table between
    // calls.
    st.Reset();
    return out;
}

std::optional<TNodo> TabellaNodi::NodoPerNome(std::string_view nome) {
    Db();
    auto& st = m_perNome->Reset().Bind(1, Utf8DaCp1252(nome));
    std::optional<TNodo> out;
    if (st.Step()) {
        out = Leggi(st);
    }
    st.Reset();
    return out;
}

void TabellaNodi::DimenticaLetture() {
    m_datiPerNome.clear();
    m_senzaDati.reset();
    m_cicli.reset();
}

// While a transaction is open, clears the caches and returns false, so callers neither use nor
// fill them. Otherwise it clears them when either counter has moved since the last check. For
// example, after an Aggiorna, total_changes has risen by one, so the next call discards the cached
// tree.
bool TabellaNodi::CacheValida() {
    sqlite3* h = Db().Handle();
    // Rows written inside an open transaction may yet be rolled back: nothing is shared meanwhile.
    if (sqlite3_get_autocommit(h) == 0) {
        DimenticaLetture();
        return false;
    }
    // This connection's writes count in total_changes, other connections' commits in data_version.
    const int64_t modifiche = sqlite3_total_changes64(h);
    auto& st = m_versioneDati->Reset();
    const int64_t versione = st.Step() ? st.Int(0) : -1;
    st.Reset();
    if (modifiche != m_modificheViste || versione != m_versioneVista) {
        DimenticaLetture();
        m_modificheViste = modifiche;
        m_versioneVista = versione;
    }
    return true;
}

// A name with no node is cached too: a null result stored under its key spares the next query.
std::shared_ptr<const TDatiNodo> TabellaNodi::DatiPerNome(std::string_view nome) {
    const bool valida = CacheValida();
    // Folded as the name index folds (ASCII letters only), so one key stands for one lookup result.
    std::string chiave = MaiuscoleAZ(nome);
    if (valida) {
        if (const auto it = m_datiPerNome.find(chiave); it != m_datiPerNome.end()) {
            return it->second;
        }
    }
    const auto nodo = NodoPerNome(nome);
    // The text is parsed once per name while the cache lasts, and callers share the same immutable
    // result.
    auto dati = nodo ? std::make_shared<const TDatiNodo>(TDatiNodo::DaTesto(nodo->dati)) : nullptr;
    if (valida) {
        m_datiPerNome.emplace(std::move(chiave), dati);
    }
    return dati;
}

// Roots need IS NULL, because parent = NULL matches no row.
std::vector<TNodo> TabellaNodi::Figli(std::optional<int32_t> parent) {
    const std::string campi = kCampi;
    sql::Statement st(Db(), parent ? "SELECT " + campi + " FROM nodi WHERE parent = ?1 ORDER BY codice"
                                   : "SELECT " + campi + " FROM nodi WHERE parent IS NULL ORDER BY codice");
    if (parent) {
        st.Bind(1, static_cast<int64_t>(*parent));
    }
    std::vector<TNodo> out;
    while (st.Step()) {
        out.push_back(Leggi(st));
    }
    return out;
}

// Only the last two entries are checked. Since it runs after each row is appended in key order,
// that covers every adjacent pair.
void TabellaNodi::VerificaUnica(const std::vector<TNodo>& inOrdine) const {
    // In key order a repeated key (a table without its primary key) stands beside its twin; two
    // nodes under one key would make the tree loop where the table does not.
    const std::size_t n = inOrdine.size();
    if (n > 1 && inOrdine[n - 2].codice == inOrdine[n - 1].codice) {
        ChiaveNonValida(m_file, "la chiave " + std::to_string(inOrdine[n - 1].codice) + " \xE8 usata da pi\xF9 nodi");
    }
}

std::vector<TNodo> TabellaNodi::Tutti() {
    sql::Statement st(Db(), std::string("SELECT ") + kCampi + " FROM nodi ORDER BY codice");
    std::vector<TNodo> out;
    while (st.Step()) {
        out.push_back(Leggi(st));
        VerificaUnica(out);
    }
    return out;
}

std::shared_ptr<const std::vector<TNodo>> TabellaNodi::TuttiSenzaDati() {
    // Opening a project walks the tree for loops and then the navigator shows it: one reading.
    const bool valida = CacheValida();
    if (valida && m_senzaDati) {
        return m_senzaDati;
    }
    auto out = std::make_shared<std::vector<TNodo>>();
    // Counting walks the table's pages, not its rows; growing the vector instead moved every node
    // several times into freshly touched memory.
    out->reserve(Conta());
    // dati and immagine are read as NULL, so the rows skip the heavy columns; Leggi turns them
    // into empty text and no picture.
    sql::Statement st(Db(), "SELECT codice, parent, nome, descrizione, NULL, NULL, imgindex, tiposin, tipogbl"
                            " FROM nodi ORDER BY codice");
    while (st.Step()) {
        out->push_back(Leggi(st));
        VerificaUnica(*out);
    }
    if (valida) {
        m_senzaDati = out;
    }
    return out;
}

// The loops are kept only for the exact vector held in m_senzaDati, compared by pointer, so any
// new reading of the tree computes them again.
std::shared_ptr<const std::vector<std::vector<int32_t>>> TabellaNodi::CicliSenzaDati() {
    const auto nodi = TuttiSenzaDati();
    if (m_cicli && nodi == m_senzaDati) {
        return m_cicli;
    }
    auto out = std::make_shared<const std::vector<std::vector<int32_t>>>(CicliNodi(*nodi));
    if (nodi == m_senzaDati) {
        m_cicli = out;
    }
    return out;
}

// COUNT(*) always yields one row, so a single Step is enough.
std::size_t TabellaNodi::Conta() {
    sql::Statement st(Db(), "SELECT COUNT(*) FROM nodi");
    st.Step();
    return static_cast<std::size_t>(st.Int(0));
}

std::string TabellaNodi::ProblemiIntegrita(bool rapido) {
    sql::Statement st(Db(), rapido ? "PRAGMA quick_check(5)" : "PRAGMA integrity_check(5)");
    std::string out;
    while (st.Step()) {
        const std::string r = st.Text(0);
        if (r != "ok") {
            out += (out.empty() ? "" : "; ") + r;
        }
    }
    return out;
}

// The reset after Run also clears the bindings, so no text or picture stays bound to the kept
// statement.
void TabellaNodi::Inserisci(const TNodo& nodo) {
    Db();
    m_inserisci->Reset();
    BindNodo(*m_inserisci, nodo);
    m_inserisci->Run();
    m_inserisci->Reset();
    Notifica();
}

void TabellaNodi::Aggiorna(const TNodo& nodo) {
    Db();
    m_aggiorna->Reset();
    BindNodo(*m_aggiorna, nodo);
    m_aggiorna->Run();
    m_aggiorna->Reset();
    Notifica();
}

void TabellaNodi::ScriviDati(int32_t codice, const std::string& dati) {
    ScriviDatiUtf8(codice, Utf8DaCp1252(dati));
}

void TabellaNodi::ScriviDatiUtf8(int32_t codice, std::string_view utf8) {
    Db();
    {
        // The text is bound in place: the statement lets go of it before this returns, thrown or not.
        struct Rilascia {
            sql::Statement& st;
            ~Rilascia() { st.Reset(); }
        } rilascia{*m_scriviDati};
        m_scriviDati->Reset().Bind(1, static_cast<int64_t>(codice)).BindSenzaCopia(2, utf8);
        m_scriviDati->Run();
    }
    // Reached only when the write succeeded, so a failed write notifies no one.
    Notifica();
}

void TabellaNodi::ScriviLista(int32_t codice, const TDatiNodo& lista) {
    ScriviDatiUtf8(codice, lista.VistaUtf8(m_testoUtf8));
}

void TabellaNodi::Elimina(int32_t codice) {
    sql::Statement st(Db(), "DELETE FROM nodi WHERE codice = ?1");
    st.Bind(1, static_cast<int64_t>(codice)).Run();
    Notifica();
}

// The next key is the highest plus one, or 1 for an empty table; keys freed below the maximum are
// not reused. For example, keys 1, 5 and 9 give 10. At INT32_MAX it throws instead of wrapping.
int32_t TabellaNodi::ProssimoCodiceNodo() {
    sql::Statement st(Db(), "SELECT MAX(codice) FROM nodi");
    st.Step();
    if (st.IsNull(0)) {
        return 1;
    }
    if (st.Int(0) >= INT32_MAX) {
        throw ErroreTabella("Il progetto non ha pi\xF9 chiavi libere per un nuovo nodo");
    }
    return static_cast<int32_t>(st.Int(0) + 1);
}

// Deletes depth first with a stack. Children are pushed in descending key order, so the lowest
// comes off first. A node's children are looked up after it is deleted, which works because they
// still hold its key. Each Elimina notifies inside the one transaction.
void TabellaNodi::EliminaRamo(int32_t codice) {
    // One commit for the whole branch: a failure half-way must not leave orphans behind.
    sql::Transaction tr(Db());
    std::vector<int32_t> pila{codice};
    sql::Statement figli(Db(), "SELECT codice FROM nodi WHERE parent = ?1 ORDER BY codice DESC");
    while (!pila.empty()) {
        const int32_t c = pila.back();
        pila.pop_back();
        Elimina(c);
        figli.Reset().Bind(1, static_cast<int64_t>(c));
        while (figli.Step()) {
            pila.push_back(static_cast<int32_t>(figli.Int(0)));
        }
        figli.Reset();
    }
    tr.Commit();
}

// Only types 1 and 2 are checked, each against the data of the node named Hardware or Incarichi.
// Any other type, or an empty text, counts as unused. The match is a plain substring search.
bool TabellaNodi::DatoInUso(int tipo, std::string_view testo) {
    if (testo.empty()) {
        return false;
    }
    const char* nome = tipo == 1 ? "Hardware" : tipo == 2 ? "Incarichi" : nullptr;
    if (nome == nullptr) {
        return false;
    }
    const auto nodo = NodoPerNome(nome);
    return nodo && nodo->dati.find(testo) != std::string::npos;
}

// The caller owns the transaction. Until it is committed or destroyed, CacheValida keeps nothing.
std::unique_ptr<sql::Transaction> TabellaNodi::Transazione() { return std::make_unique<sql::Transaction>(Db()); }

} // namespace custos
