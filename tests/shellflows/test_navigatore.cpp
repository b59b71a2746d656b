/*
 * Tests the tree operations on a project's node table: sibling order, which nodes may move,
 * inserting, deleting after confirmation, duplicating, exchanging positions, drag and drop, and
 * renaming. NavigatoreTest creates a fresh table file in a temporary folder and fills it with a
 * fixed tree, so every test starts from the same keys. The highest key there is 20, which is why
 * the next new node gets 21.
 */
#include "common/Aiuti.h"
#include "shell/Navigatore.h"
#include "store/Interazione.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

// A small project tree: the databases folder 5 with databases 6 (two children, one grandchild) and 7,
// and a top-level node 12.
class NavigatoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TabellaNodi::Crea(dir() / "p.prv");
        t.Apri(dir() / "p.prv");
        Aggiungi(1, std::nullopt, "Dati progetto", 1, 2);
        Aggiungi(5, 1, "Banche dati personali trattate", 4, 3);
        Aggiungi(6, 5, "Banca B", 9, 3);
        Aggiungi(7, 5, "Banca A", 9, 3);
        Aggiungi(12, std::nullopt, "Incarichi", 15, 0);
        Aggiungi(15, 6, "figlio 1", 9, 3);
        Aggiungi(16, 6, "figlio 2", 9, 3);
        Aggiungi(17, 15, "nipote", 9, 3);
        Aggiungi(20, 7, "figlio di A", 9, 3);
    }
    // The node's data is "dati di " followed by its name, so a duplicate's data shows which node
    // it came from.
    void Aggiungi(int32_t codice, std::optional<int32_t> parent, const char* nome, int32_t tipo, int32_t gruppo) {
        TNodo n;
        n.codice = codice;
        n.parent = parent;
        n.nome = nome;
        n.tiposin = tipo;
        n.tipogbl = gruppo;
        n.dati = std::string("dati di ") + nome;
        t.Inserisci(n);
    }
    // Collects the names of the children of parent in the order FigliOrdinati returns them.
    std::vector<std::string> Nomi(std::optional<int32_t> parent) {
        std::vector<std::string> v;
        for (const auto& n : FigliOrdinati(t, parent)) {
            v.push_back(n.nome);
        }
        return v;
    }

    prova::CartellaTemporanea dir;
    TabellaNodi t;
    InterazioneScriptata i;
};

TEST_F(NavigatoreTest, SiblingsByNameIgnoringCaseThenKey) {
    // The added "banca a" ties with "Banca A" when case is ignored, so the key breaks the tie: 7
    // comes before 30, then Banca B.
    Aggiungi(30, 5, "banca a", 9, 3);
    const auto figli = FigliOrdinati(t, 5);
    ASSERT_EQ(figli.size(), 3U);
    EXPECT_EQ(figli[0].codice, 7);
    EXPECT_EQ(figli[1].codice, 30);
    EXPECT_EQ(figli[2].codice, 6);
    // Next and previous sibling follow the same order, and the first child has no previous
    // sibling.
    EXPECT_EQ(*FratelloSuccessivo(t, figli[0]), 30);
    EXPECT_EQ(*FratelloPrecedente(t, *t.Nodo(6)), 30);
    EXPECT_FALSE(FratelloPrecedente(t, figli[0]));
}

TEST_F(NavigatoreTest, OnlyUserDatabasesMove) {
    struct Caso {
        const char* nome;
        int32_t gruppo;
        bool spostabile;
    };
    // A group-3 node with a user name may move. The folder name, Conclusioni, and any node of
    // group 0 may not.
    const Caso casi[] = {{"Banca A", 3, true},
                         {"Banche dati personali trattate", 3, false},
                         {"Conclusioni", 3, false},
                         {"gruppo privacy", 3, true}, // the fixed names are compared exactly
                         {"Banca A", 0, false}};
    for (const auto& c : casi) {
        TNodo n;
        n.nome = c.nome;
        n.tipogbl = c.gruppo;
        EXPECT_EQ(NodoSpostabile(n), c.spostabile) << c.nome;
    }
}

TEST_F(NavigatoreTest, InsertTakesTheNextKeyAndTheDefaultName) {
    // The new key is one above the highest in use, 20 + 1 = 21. The database type and group get
    // the default name, while the second call's type and group leave the name empty.
    const int32_t c = InserisciNodo(t, 5, 16, 9, 3);
    EXPECT_EQ(c, 21);
    const auto n = *t.Nodo(c);
    EXPECT_EQ(n.parent, 5);
    EXPECT_EQ(n.nome, "nuova Banca Dati");
    EXPECT_EQ(n.imgindex, 16);
    EXPECT_EQ(n.tiposin, 9);
    EXPECT_EQ(n.tipogbl, 3);
    EXPECT_EQ(t.Nodo(InserisciNodo(t, 5, 1, 4, 0))->nome, "");
}

TEST_F(NavigatoreTest, DeleteRemovesTheBranchAfterConfirmation) {
    // The first answer refuses, so nothing is removed. The second accepts, and the call returns
    // the parent, 5, after removing node 6 with its children 15 and 16 and grandchild 17.
    i.risposte = {"no", "si"};
    EXPECT_FALSE(EliminaNodo(t, 6, i));
    EXPECT_TRUE(t.Nodo(6));
    EXPECT_EQ(EliminaNodo(t, 6, i), 5);
    for (int32_t c : {6, 15, 16, 17}) {
        EXPECT_FALSE(t.Nodo(c)) << c;
    }
    EXPECT_EQ(i.Mostrati("domanda"), std::vector<std::string>(2, "Confermi l'eliminazione?"));
}

TEST_F(NavigatoreTest, TopLevelNodesAreNotDeleted) {
    // Node 12 has no parent, so deletion is refused with a message and without asking.
    EXPECT_FALSE(EliminaNodo(t, 12, i));
    EXPECT_EQ(i.Mostrati("informazione"), std::vector<std::string>{"Eliminazione non permessa"});
    EXPECT_TRUE(i.Mostrati("domanda").empty());
    EXPECT_TRUE(t.Nodo(12));
}

TEST_F(NavigatoreTest, DuplicateCopiesChildrenButNotGrandchildren) {
    // The copy gets key 21 under the same parent, with the same name and data. Children 15 and 16
    // are copied but grandchild 17 is not, so the count goes from 9 to 12.
    const int32_t copia = DuplicaNodo(t, 6);
    EXPECT_EQ(copia, 21);
    const auto n = *t.Nodo(copia);
    EXPECT_EQ(n.parent, 5);
    EXPECT_EQ(n.nome, "Banca B");
    EXPECT_EQ(n.dati, "dati di Banca B");
    const auto figli = t.Figli(copia);
    ASSERT_EQ(figli.size(), 2U);
    EXPECT_EQ(figli[0].nome, "figlio 1");
    EXPECT_EQ(figli[1].nome, "figlio 2");
    EXPECT_TRUE(t.Figli(figli[0].codice).empty());
    EXPECT_EQ(t.Conta(), 12U);
}

TEST_F(NavigatoreTest, MoveExchangesKeysAndKeepsEachChildWithItsNode) {
    // Moving 7 onto 6 exchanges their keys and returns the key the moved node now has. Parent
    // links are rewritten so each child stays with its original node, and neither reserved key is
    // left in the table.
    EXPECT_EQ(SpostaNodo(t, 7, 6), 6);
    EXPECT_EQ(t.Nodo(6)->nome, "Banca A");
    EXPECT_EQ(t.Nodo(7)->nome, "Banca B");
    EXPECT_EQ(t.Nodo(20)->parent, 6); // "figlio di A" follows "Banca A"
    EXPECT_EQ(t.Nodo(15)->parent, 7);
    EXPECT_EQ(t.Nodo(16)->parent, 7);
    EXPECT_EQ(t.Nodo(17)->parent, 15);
    EXPECT_FALSE(t.Nodo(kCodiceRiservato1));
    EXPECT_FALSE(t.Nodo(kCodiceRiservato2));
}

TEST_F(NavigatoreTest, DragAndDrop) {
    // A node cannot be dropped on itself or anywhere in its own branch; 17 lies under 15, which
    // lies under 6.
    EXPECT_FALSE(TrascinamentoAmmesso(t, 6, 6));
    EXPECT_FALSE(TrascinamentoAmmesso(t, 6, 17)); // below itself
    EXPECT_TRUE(TrascinamentoAmmesso(t, 15, 7));

    // The refused move changes nothing, so the parent stays 5. The allowed one moves 15, with its
    // child 17, under 7.
    SpostaSotto(t, 6, 17);
    EXPECT_EQ(t.Nodo(6)->parent, 5);
    SpostaSotto(t, 15, 7);
    EXPECT_EQ(t.Nodo(15)->parent, 7);
    EXPECT_EQ(t.Nodo(17)->parent, 15);

    const auto prima = t.Conta();
    // Copying under a new parent takes the whole branch, here four nodes, and leaves the original
    // in place.
    const int32_t copia = CopiaSotto(t, 7, 12);
    EXPECT_EQ(t.Nodo(copia)->parent, 12);
    EXPECT_EQ(t.Conta(), prima + 4); // the whole branch: 7, 20, 15, 17
    EXPECT_EQ(t.Nodo(7)->parent, 5);
}

TEST_F(NavigatoreTest, CopyIntoItsOwnBranchCopiesTheBranchOnce) {
    const auto prima = t.Conta();
    // Copying 6 under its own grandchild 15 copies the four-node branch 6, 15, 16, 17 once,
    // without also copying the nodes just created inside it.
    CopiaSotto(t, 6, 15);
    EXPECT_EQ(t.Conta(), prima + 4);
}

TEST_F(NavigatoreTest, RenameCutsToTheFieldLength) {
    // A name longer than 200 characters is cut to 200.
    RinominaNodo(t, 7, std::string(250, 'x'));
    EXPECT_EQ(t.Nodo(7)->nome, std::string(200, 'x'));
}

} // namespace
