#pragma once

#include "store/DatiNodo.h"
#include "store/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace custos {

// One row of the project table; texts are Windows-1252.
struct TNodo {
    int32_t codice = 0;
    std::optional<int32_t> parent;
    std::string nome;
    std::string descrizione;
    std::string dati;
    std::optional<std::vector<uint8_t>> immagine;
    int32_t imgindex = 0;
    int32_t tiposin = 0;
    int32_t tipogbl = 0;

    bool operator==(const TNodo&) const = default;
};

inline constexpr std::size_t kLunghezzaNome = 200;
// Keys that the navigator uses for its own moves; no node may take them.
inline constexpr int32_t kCodiceRiservato1 = 99999998;
inline constexpr int32_t kCodiceRiservato2 = 99999999;

// The cycles that parent links form among `nodi` (a node its own parent is one), each as its keys
// in ascending order, cycles ordered by their lowest key. Empty for a sound tree.
std::vector<std::vector<int32_t>> CicliNodi(const std::vector<TNodo>& nodi);
// "3, 4; 7" for the cycles above, to name them in messages.
std::string DescriviCicli(const std::vector<std::vector<int32_t>>& cicli);

// The project table on one SQLite file. Every write is committed at once and reported to the
// change listener (the main window's modified flag).
class TabellaNodi final {
public:
    TabellaNodi() = default;
    ~TabellaNodi();
    TabellaNodi(const TabellaNodi&) = delete;
    TabellaNodi& operator=(const TabellaNodi&) = delete;

    // Creates an empty project table at `file`, replacing whatever file is there.
    static void Crea(const std::filesystem::path& file);

    void Apri(const std::filesystem::path& file);
    void Chiudi();
    bool Aperta() const { return m_db != nullptr; }
    // From the next Apri on, the table is a per-run working copy. A durable one syncs each commit, so
    // that the next start can give back the unsaved work of a power cut. Otherwise its commits are not
    // synced (a batch saves the project at once, with its own sync); the rollback journal still keeps
    // the copy whole when the process is killed.
    void ImpostaCopiaLavoro(bool durevole) {
        m_copiaLavoro = true;
        m_copiaDurevole = durevole;
    }
    const std::filesystem::path& File() const { return m_file; }

    std::optional<TNodo> Nodo(int32_t codice);
    // First node whose name equals `nome` ignoring case, lowest key first.
    std::optional<TNodo> NodoPerNome(std::string_view nome);
    // The parsed data list of the node NodoPerNome finds, or null. Read and parsed once and shared
    // until the table changes (a write of this connection or a commit of another one), so that a
    // production run reads each node once; inside a transaction it is read afresh every time.
    std::shared_ptr<const TDatiNodo> DatiPerNome(std::string_view nome);
    // Children of a node (or the top-level nodes) in key order.
    std::vector<TNodo> Figli(std::optional<int32_t> parent);
    // Every node in key order.
    std::vector<TNodo> Tutti();
    // Every node in key order without its data list and picture: what the tree shows, read without
    // converting every list; kept until the table changes, and shared rather than copied.
    std::shared_ptr<const std::vector<TNodo>> TuttiSenzaDati();
    // CicliNodi of that reading, kept with it: the opening's repair and the navigator both ask.
    std::shared_ptr<const std::vector<std::vector<int32_t>>> CicliSenzaDati();
    std::size_t Conta();
    // SQLite's integrity check: empty when the file is sound, else the first problems it reports.
    // The quick form checks every page and record but not that the indexes match the rows, in a
    // fraction of the time.
    std::string ProblemiIntegrita(bool rapido = false);

    void Inserisci(const TNodo& nodo);
    // Writes every field of the row with the node's key.
    void Aggiorna(const TNodo& nodo);
    void ScriviDati(int32_t codice, const std::string& dati);
    // The same for a text already in the table's encoding (TDatiNodo::TestoUtf8).
    void ScriviDatiUtf8(int32_t codice, std::string_view utf8);
    // The same for a whole list: a section's save.
    void ScriviLista(int32_t codice, const TDatiNodo& lista);
    void Elimina(int32_t codice);

    int32_t ProssimoCodiceNodo();
    // Deletes the node and everything below it, the node before its children.
    void EliminaRamo(int32_t codice);
    // Whether `testo` occurs in the data list of "Hardware" (kind 1) or "Incarichi" (kind 2).
    bool DatoInUso(int tipo, std::string_view testo);

    // Many writes committed together (bulk import); the listener still hears each of them.
    std::unique_ptr<sql::Transaction> Transazione();

    std::function<void()> allaModifica;

private:
    [[noreturn]] static void ChiaveNonValida(const std::filesystem::path& file, const std::string& motivo);
    // Refuses a table whose keys or parents do not fit a node's 32 bits.
    static void VerificaChiavi(sql::Database& db, const std::filesystem::path& file);
    // Refuses the last node of a reading in key order when the one before has its key.
    void VerificaUnica(const std::vector<TNodo>& inOrdine) const;
    sql::Database& Db();
    TNodo Leggi(sql::Statement& st) const;
    void Notifica() const;
    // Whether the shared lists still show the table; forgets them when it changed.
    bool CacheValida();
    // Drops every list and tree kept from earlier reads.
    void DimenticaLetture();

    std::unique_ptr<sql::Database> m_db;
    std::filesystem::path m_file;
    bool m_copiaLavoro = false;
    bool m_copiaDurevole = false;
    std::unique_ptr<sql::Statement> m_perCodice;
    std::unique_ptr<sql::Statement> m_perNome;
    std::unique_ptr<sql::Statement> m_inserisci;
    std::unique_ptr<sql::Statement> m_aggiorna;
    std::unique_ptr<sql::Statement> m_scriviDati;
    std::unique_ptr<sql::Statement> m_versioneDati;
    // Upper-cased name to the node's parsed list (null: no such node), valid for the table as it was
    // at the change counts below.
    std::unordered_map<std::string, std::shared_ptr<const TDatiNodo>> m_datiPerNome;
    // Every node without its data list, as TuttiSenzaDati() read it, valid on the same terms.
    std::shared_ptr<const std::vector<TNodo>> m_senzaDati;
    std::shared_ptr<const std::vector<std::vector<int32_t>>> m_cicli;
    int64_t m_modificheViste = -1;
    int64_t m_versioneVista = -1;
    // The last list written that had to be joined first, in UTF-8: its storage serves every such save.
    std::string m_testoUtf8;
};

} // namespace custos
