/*
 * Tests TabellaNodi, which stores a project's node tree in an SQLite file, and briefly
 * TabellaAnalisi. The fixture creates P.prv, opens it and counts allaModifica notifications. The
 * tests cover the round trip of every field, one notification per write, lookup by name, the next
 * key, branch deletion, searches in data, duplicate keys and the tree read without data. They also
 * cover the two shared views, DatiPerNome and TuttiSenzaDati. Those must follow writes by this
 * object, commits by another connection, a rolled-back transaction and the reopening of another
 * file. Refused files and tolerated extra columns close the set.
 */
#include "common/Aiuti.h"
#include "store/Errori.h"
#include "store/Sqlite.h"
#include "store/TabellaAnalisi.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace custos;

namespace {

// Only four fields are set; the others keep TNodo defaults, which the equality checks below rely
// on.
TNodo N(int32_t codice, std::optional<int32_t> parent, std::string nome, std::string dati = "") {
    TNodo n;
    n.codice = codice;
    n.parent = parent;
    n.nome = std::move(nome);
    n.dati = std::move(dati);
    return n;
}

class TabellaNodiTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir() / "P.prv";
        TabellaNodi::Crea(file);
        t.Apri(file);
        t.allaModifica = [this] { ++modifiche; };
    }
    prova::CartellaTemporanea dir;
    std::filesystem::path file;
    TabellaNodi t;
    int modifiche = 0;
};

} // namespace

TEST_F(TabellaNodiTest, RowsSurviveReopeningWithEveryField) {
    // High bytes and CR LF pairs in name and data test the text conversion and the line ends on
    // disk.
    TNodo n = N(7, 3, "Citt\xE0 \x80", "#Chiave\r\nvalore \xE8\r\n");
    n.descrizione = "descrizione\r\nsu due righe";
    n.immagine = std::vector<uint8_t>{0, 1, 2, 255};
    n.imgindex = 16;
    n.tiposin = 9;
    n.tipogbl = 3;
    t.Inserisci(n);
    // Closing and reading through a second object makes the values come from the file, not from
    // memory.
    t.Chiudi();

    TabellaNodi altra;
    altra.Apri(file);
    EXPECT_EQ(altra.Nodo(7), n);
    // An absent key gives an empty optional rather than an error.
    EXPECT_FALSE(altra.Nodo(8).has_value());

    // Text is stored as UTF-8 so the file reads well with the sqlite3 tool.
    sql::Database db(file, sql::Database::Modo::Apri);
    // Reading the column directly through the SQLite wrapper shows the bytes as stored, not as
    // converted back.
    sql::Statement st(db, "SELECT nome FROM nodi WHERE codice = 7");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0), "Citt\xC3\xA0 \xE2\x82\xAC");
}

TEST_F(TabellaNodiTest, EveryWriteNotifiesTheListener) {
    t.Inserisci(N(1, std::nullopt, "Radice"));
    auto n = *t.Nodo(1);
    n.dati = "#X\r\n1\r\n";
    t.Aggiorna(n);
    t.ScriviDati(1, "#X\r\n2\r\n");
    t.Elimina(1);
    // Inserisci, Aggiorna, ScriviDati and Elimina each notify once, giving 4.
    EXPECT_EQ(modifiche, 4);
    EXPECT_EQ(t.Conta(), 0U);
}

// Two names differ only by case, and the one with code 2 wins even though it was inserted later.
TEST_F(TabellaNodiTest, FindByNameIgnoresCaseAndTakesTheLowestKey) {
    t.Inserisci(N(5, std::nullopt, "Hardware"));
    t.Inserisci(N(2, std::nullopt, "HARDWARE"));
    t.Inserisci(N(9, std::nullopt, "Software"));
    ASSERT_TRUE(t.NodoPerNome("hardware"));
    EXPECT_EQ(t.NodoPerNome("hardware")->codice, 2);
    // A prefix does not match; the whole name must be equal.
    EXPECT_FALSE(t.NodoPerNome("Hard"));
}

TEST_F(TabellaNodiTest, NextKeyIsLargestPlusOne) {
    // An empty table starts at 1.
    EXPECT_EQ(t.ProssimoCodiceNodo(), 1);
    t.Inserisci(N(1, std::nullopt, "a"));
    t.Inserisci(N(99, std::nullopt, "b"));
    t.Inserisci(N(14, std::nullopt, "c"));
    // The result is the highest key, 99, plus 1, whatever the insertion order or the gaps.
    EXPECT_EQ(t.ProssimoCodiceNodo(), 100);
}

// The tree is 1 to 2 to 3 to 4, with 5 under 1 and 6 under 2; removing 2 must take 3, 4 and 6 at
// every depth and keep 1 and 5.
TEST_F(TabellaNodiTest, EliminaRamoRemovesTheWholeBranchAndNothingElse) {
    t.Inserisci(N(1, std::nullopt, "radice"));
    t.Inserisci(N(2, 1, "figlio"));
    t.Inserisci(N(3, 2, "nipote"));
    t.Inserisci(N(4, 3, "pronipote"));
    t.Inserisci(N(5, 1, "altro figlio"));
    t.Inserisci(N(6, 2, "secondo nipote"));
    t.EliminaRamo(2);
    std::vector<int32_t> rimasti;
    for (const auto& n : t.Tutti()) {
        rimasti.push_back(n.codice);
        // No surviving node may point to a deleted parent.
        EXPECT_TRUE(!n.parent || t.Nodo(*n.parent).has_value()) << "orfano " << n.codice;
    }
    EXPECT_EQ(rimasti, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(t.Figli(1).size(), 1U);
    // Passing nullopt lists the root-level nodes.
    EXPECT_EQ(t.Figli(std::nullopt).size(), 1U);
}

// The first argument selects which data is searched: 1 reaches the Hardware text and 2 the
// Incarichi text. The match is a case-sensitive substring, and empty text never counts as in use.
TEST_F(TabellaNodiTest, DatoInUsoSearchesHardwareOrIncarichiCaseSensitive) {
    t.Inserisci(N(1, std::nullopt, "Hardware", "#HardwareSoftware0\r\nOffice Suite 2003; Antivirus\r\n"));
    t.Inserisci(N(2, std::nullopt, "Incarichi", "#IncarichiCodCol0\r\nPC-07\r\n"));
    EXPECT_TRUE(t.DatoInUso(1, "Suite"));
    EXPECT_FALSE(t.DatoInUso(1, "suite"));
    EXPECT_FALSE(t.DatoInUso(1, ""));
    EXPECT_TRUE(t.DatoInUso(2, "PC-07"));
    EXPECT_FALSE(t.DatoInUso(2, "Suite"));
}

TEST_F(TabellaNodiTest, DuplicateKeyIsRefusedAndNothingChanges) {
    t.Inserisci(N(1, std::nullopt, "a"));
    // The refused insert leaves the existing row as it was.
    EXPECT_THROW(t.Inserisci(N(1, std::nullopt, "b")), ErroreTabella);
    EXPECT_EQ(t.Nodo(1)->nome, "a");
}

// The tree is ordered by code, so node 2 comes first although inserted second; only dati and
// immagine are left out, while descrizione and the numbers are kept.
TEST_F(TabellaNodiTest, TheTreeReadingLeavesOutOnlyListAndPicture) {
    TNodo n = N(5, 2, "Citt\xE0", "#Chiave\r\nvalore\r\n");
    n.descrizione = "nota";
    n.immagine = std::vector<uint8_t>{1, 2};
    n.imgindex = 16;
    n.tiposin = 9;
    n.tipogbl = 3;
    t.Inserisci(n);
    t.Inserisci(N(2, std::nullopt, "Radice"));
    const auto albero = *t.TuttiSenzaDati();
    ASSERT_EQ(albero.size(), 2u);
    EXPECT_EQ(albero[0], N(2, std::nullopt, "Radice"));
    n.dati.clear();
    n.immagine.reset();
    EXPECT_EQ(albero[1], n);
}

// The shared parsed lists must never show a table that has changed since they were read.
TEST_F(TabellaNodiTest, SharedListsFollowEveryChangeOfTheTable) {
    t.Inserisci(N(1, std::nullopt, "Anagrafica", "#A\r\n1\r\n"));
    t.Inserisci(N(2, std::nullopt, "anagrafica", "#A\r\n2\r\n"));
    // Both nodes match the name without case, and the lowest code, 1, is chosen; the result is a
    // shared parsed list.
    const auto prima = t.DatiPerNome("ANAGRAFICA");
    ASSERT_TRUE(prima);
    EXPECT_EQ(LeggiValore(*prima, "A"), "1");
    // A second lookup with different case gives the very same pointer.
    EXPECT_EQ(t.DatiPerNome("anagrafica"), prima); // read once, shared
    // A name with no node gives nullptr.
    EXPECT_EQ(t.DatiPerNome("Hardware"), nullptr);

    // Writes of this connection, one kind each.
    t.ScriviDati(1, "#A\r\n3\r\n");
    EXPECT_EQ(LeggiValore(*t.DatiPerNome("Anagrafica"), "A"), "3");
    // A list already handed out keeps its old values; only new lookups see the write.
    EXPECT_EQ(LeggiValore(*prima, "A"), "1"); // a holder keeps what it read
    t.Inserisci(N(3, std::nullopt, "Hardware", "#H\r\nx\r\n"));
    EXPECT_EQ(LeggiValore(*t.DatiPerNome("Hardware"), "H"), "x");
    t.Elimina(1);
    // After node 1 is deleted, node 2 becomes the lowest match, so the value is 2.
    EXPECT_EQ(LeggiValore(*t.DatiPerNome("Anagrafica"), "A"), "2");
    TNodo n = N(2, std::nullopt, "Altro", "");
    t.Aggiorna(n);
    // Renaming the last matching node leaves no match.
    EXPECT_EQ(t.DatiPerNome("Anagrafica"), nullptr);

    // A commit of another connection to the same file.
    t.DatiPerNome("Hardware");
    {
        sql::Database altra(file, sql::Database::Modo::Apri);
        // The other connection commits before the next lookup, which must then see y.
        altra.Exec("UPDATE nodi SET dati = '#H' || char(13, 10) || 'y' || char(13, 10) WHERE codice = 3");
    }
    EXPECT_EQ(LeggiValore(*t.DatiPerNome("Hardware"), "H"), "y");

    // Inside a transaction every read is fresh, and a rollback leaves nothing stale behind.
    {
        // The transaction object ends at the brace without commit, so its writes are rolled back
        // and the read after it returns to y.
        auto tr = t.Transazione();
        t.ScriviDati(3, "#H\r\nz\r\n");
        EXPECT_EQ(LeggiValore(*t.DatiPerNome("Hardware"), "H"), "z");
    }
    EXPECT_EQ(LeggiValore(*t.DatiPerNome("Hardware"), "H"), "y");

    // Another project in the same object.
    t.Chiudi();
    TabellaNodi::Crea(dir() / "Q.prv");
    t.Apri(dir() / "Q.prv");
    // The new file has no nodes, so nothing read from P.prv may be served.
    EXPECT_EQ(t.DatiPerNome("Hardware"), nullptr);
}

// The tree read once at opening serves the navigator too; it must never show a changed table.
TEST_F(TabellaNodiTest, TheTreeWithoutDataFollowsEveryChangeOfTheTable) {
    // Each node is rendered as name@parent, with - for a root, so order, names and parents are all
    // compared.
    const auto albero = [this] {
        std::vector<std::string> v;
        const auto nodi = t.TuttiSenzaDati();
        for (const auto& n : *nodi) {
            v.push_back(n.nome + "@" + (n.parent ? std::to_string(*n.parent) : "-"));
        }
        return v;
    };
    using V = std::vector<std::string>;
    t.Inserisci(N(1, std::nullopt, "A"));
    t.Inserisci(N(2, 1, "B"));
    EXPECT_EQ(albero(), (V{"A@-", "B@1"}));
    // A repeated read with no change in between must give the same result.
    EXPECT_EQ(albero(), (V{"A@-", "B@1"}));
    t.Inserisci(N(3, 2, "C"));
    EXPECT_EQ(albero(), (V{"A@-", "B@1", "C@2"}));
    // Aggiorna moves B to the root level, and the tree must show the new parent.
    t.Aggiorna(N(2, std::nullopt, "B2"));
    EXPECT_EQ(albero(), (V{"A@-", "B2@-", "C@2"}));
    t.Elimina(3);
    EXPECT_EQ(albero(), (V{"A@-", "B2@-"}));
    {
        sql::Database altra(file, sql::Database::Modo::Apri);
        altra.Exec("UPDATE nodi SET nome = 'Z', parent = 2 WHERE codice = 1");
    }
    // The external change renames node 1 and reparents it; order stays by code.
    EXPECT_EQ(albero(), (V{"Z@2", "B2@-"}));
    {
        auto tr = t.Transazione();
        t.Inserisci(N(4, 2, "D"));
        // Inside the transaction the uncommitted insert is visible; after the rollback at the
        // brace it is gone.
        EXPECT_EQ(albero(), (V{"Z@2", "B2@-", "D@2"}));
    }
    EXPECT_EQ(albero(), (V{"Z@2", "B2@-"}));
    t.Chiudi();
    TabellaNodi::Crea(dir() / "Q.prv");
    t.Apri(dir() / "Q.prv");
    EXPECT_EQ(albero(), V{});
}

TEST(Tabelle, FilesThatAreNotProjectsAreRefused) {
    prova::CartellaTemporanea dir;
    // A plain text file is refused as not a table, while a missing file fails with the different
    // error ErroreIO.
    std::ofstream(dir() / "testo.prv") << "non sono una tabella, ma un testo abbastanza lungo da sembrare un file";
    TabellaNodi t;
    EXPECT_THROW(t.Apri(dir() / "testo.prv"), ErroreTabella);
    EXPECT_THROW(t.Apri(dir() / "assente.prv"), ErroreIO);
    {
        sql::Database db(dir() / "altro.prv", sql::Database::Modo::Crea);
        // A nodi table that lacks the expected columns is also refused.
        db.Exec("CREATE TABLE nodi (codice INTEGER, nome TEXT)");
    }
    EXPECT_THROW(t.Apri(dir() / "altro.prv"), ErroreTabella);
    // After the failed openings the object stays closed, and reading from it throws.
    EXPECT_FALSE(t.Aperta());
    EXPECT_THROW(t.Tutti(), ErroreTabella);
}

TEST(Tabelle, ExtraFieldsDoNotStopAProjectFromOpening) {
    prova::CartellaTemporanea dir;
    {
        sql::Database db(dir() / "p.prv", sql::Database::Modo::Crea);
        // The columns are in reverse order and include an extra one, so the reader must find
        // fields by name.
        db.Exec("CREATE TABLE nodi (extra TEXT, tipogbl INTEGER, tiposin INTEGER, imgindex INTEGER, immagine BLOB,"
                " dati TEXT, descrizione TEXT, nome TEXT, parent INTEGER, codice INTEGER PRIMARY KEY);"
                "INSERT INTO nodi VALUES ('x', 2, 1, 0, NULL, 'd', '', 'Dati progetto', NULL, 1);");
    }
    TabellaNodi t;
    t.Apri(dir() / "p.prv");
    EXPECT_EQ(t.Nodo(1)->nome, "Dati progetto");
    EXPECT_EQ(t.Nodo(1)->tipogbl, 2);
}

TEST(Tabelle, ArchiveRoundTrip) {
    prova::CartellaTemporanea dir;
    TabellaAnalisi::Crea(dir() / "Analisi.db");
    TabellaAnalisi a;
    a.Apri(dir() / "Analisi.db");
    // Rows are inserted out of order; Tutti returns them by ascending codice.
    a.Inserisci({2, 1, "Argomento", "", std::nullopt, 16, "NumElencoDR\r\n0\r\n"});
    a.Inserisci({1, 0, "Archivio Analisi", "", std::nullopt, 19, ""});
    const auto righe = a.Tutti();
    ASSERT_EQ(righe.size(), 2U);
    EXPECT_EQ(righe[0].codice, 1);
    EXPECT_EQ(righe[1].dati, "NumElencoDR\r\n0\r\n");
}
