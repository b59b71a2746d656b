/*
 * Tests MigraFormato, which upgrades a version-1 project table. Each test creates a fresh project
 * file in a temporary folder, inserts nodes through the Nodo helper and runs the migration with a
 * scripted interaction. It then compares each node's dati text, built by Righe as CR LF lines that
 * alternate a #key line with its value line. The tests show the migration keys off the root node's
 * tipogbl: value 1 is migrated and raised to 2, value 2 is left untouched, and a table without
 * that root is not changed.
 */
#include "common/Aiuti.h"
#include "store/Interazione.h"
#include "store/Migrazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

// Every line, the last one included, ends with CR LF, so an empty list gives an empty string.
std::string Righe(std::initializer_list<const char*> r) {
    std::string s;
    for (const char* x : r) {
        s += x;
        s += "\r\n";
    }
    return s;
}

class MigrazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Apri needs an existing file, so the table is created first.
        TabellaNodi::Crea(dir() / "p.prv");
        t.Apri(dir() / "p.prv");
    }
    // Fields not set here keep the TNodo defaults.
    void Nodo(int32_t codice, std::optional<int32_t> parent, const char* nome, std::string dati, int32_t tipogbl = 0) {
        TNodo n;
        n.codice = codice;
        n.parent = parent;
        n.nome = nome;
        n.dati = std::move(dati);
        n.tipogbl = tipogbl;
        t.Inserisci(n);
    }
    // The optional is dereferenced without a check, so the name must exist in the table.
    std::string Dati(const char* nome) { return t.NodoPerNome(nome)->dati; }

    prova::CartellaTemporanea dir;
    TabellaNodi t;
    InterazioneScriptata i;
};

} // namespace

TEST_F(MigrazioneTest, Version1ProjectIsBroughtToTheCurrentFormat) {
    Nodo(1, std::nullopt, "Dati progetto", "2.0\r\n", 1);
    // The single installer's keys gain the suffix 0, and a count #NumInstEsterni 1 is inserted
    // where the first installer key stood. #ScuolaNome before and #Dopo after keep their places,
    // and the trailing blank in the name is preserved.
    Nodo(4, 1, "Anagrafica",
         Righe({"#ScuolaNome", "x", "#InstallatoreNome", "Ditta Rossi ", "#InstallatoreProTempore", "Mario",
                "#InstallatoreIndirizzo", "Via Roma 1", "#InstallatoreComune", "Bari", "#InstallatoreCap", "70100",
                "#InstallatoreProvincia", "BA", "#InstallatoreDispNome", "n", "#InstallatoreDispMat", "m",
                "#InstallatoreDispDes", "d", "#Dopo", "z"}));
    Nodo(5, 1, "Banche dati personali trattate", "");
    // The old #Luogo becomes #NumLuoghi 1 plus #LuoghiNome0. #ModalitaInformatizzata is inserted
    // before the existing flag with the opposite value: TRUE gives FALSE.
    Nodo(6, 5, "Banca dati alunni", Righe({"#Luogo", "Segreteria", "#ModalitaNonInformatizzata", "TRUE"}));
    // Since #NumLuoghi already exists, #Luogo is kept as it is; the flag FALSE gives
    // #ModalitaInformatizzata TRUE.
    Nodo(7, 5, "Banca dati fornitori", Righe({"#NumLuoghi", "1", "#LuoghiNome0", "Archivio", "#Luogo", "vecchio",
                                              "#ModalitaNonInformatizzata", "FALSE"}));
    // Empty data stays empty, so no mode flag is added.
    Nodo(8, 5, "Vuota", "");
    // #HardwareCodColN is added after #HardwareSedeN only where it is missing, and its value
    // equals the index: item 0 gets 0 and item 2 gets 2, while item 1 keeps its 7.
    Nodo(11, 1, "Hardware",
         Righe({"#NumHardware", "3", "#HardwareNome0", "a", "#HardwareSede0", "s0", "#HardwareNome1", "b",
                "#HardwareSede1", "s1", "#HardwareCodCol1", "7", "#HardwareNome2", "c", "#HardwareSede2", "s2"}));
    // This node has no parent, yet it is still migrated: #IncarichiCodCol0 0 goes after the
    // responsible person and before #Altro.
    Nodo(12, std::nullopt, "Incarichi",
         Righe({"#NumIncarichi", "1", "#IncarichiPersona0", "p", "#IncarichiResponsabile0", "r", "#Altro", "x"}));

    MigraFormato(t, i);

    // The root's tipogbl goes from 1 to 2, marking the project as current.
    EXPECT_EQ(t.Nodo(1)->tipogbl, 2);
    EXPECT_EQ(Dati("Anagrafica"),
              Righe({"#ScuolaNome", "x", "#NumInstEsterni", "1", "#InstallatoreNome0", "Ditta Rossi ",
                     "#InstallatoreProTempore0", "Mario", "#InstallatoreIndirizzo0", "Via Roma 1",
                     "#InstallatoreComune0", "Bari", "#InstallatoreCap0", "70100", "#InstallatoreProvincia0", "BA",
                     "#InstallatoreDispNome0", "n", "#InstallatoreDispMat0", "m", "#InstallatoreDispDes0", "d",
                     "#Dopo", "z"}));
    EXPECT_EQ(Dati("Banca dati alunni"), Righe({"#NumLuoghi", "1", "#LuoghiNome0", "Segreteria",
                                                "#ModalitaInformatizzata", "FALSE", "#ModalitaNonInformatizzata",
                                                "TRUE"}));
    // Places already in the new form stay; the mode flag is still added.
    EXPECT_EQ(Dati("Banca dati fornitori"), Righe({"#NumLuoghi", "1", "#LuoghiNome0", "Archivio", "#Luogo", "vecchio",
                                                   "#ModalitaInformatizzata", "TRUE", "#ModalitaNonInformatizzata",
                                                   "FALSE"}));
    EXPECT_EQ(Dati("Vuota"), "");
    EXPECT_EQ(Dati("Hardware"),
              Righe({"#NumHardware", "3", "#HardwareNome0", "a", "#HardwareSede0", "s0", "#HardwareCodCol0", "0",
                     "#HardwareNome1", "b", "#HardwareSede1", "s1", "#HardwareCodCol1", "7", "#HardwareNome2", "c",
                     "#HardwareSede2", "s2", "#HardwareCodCol2", "2"}));
    EXPECT_EQ(Dati("Incarichi"), Righe({"#NumIncarichi", "1", "#IncarichiPersona0", "p", "#IncarichiResponsabile0", "r",
                                        "#IncarichiCodCol0", "0", "#Altro", "x"}));
}

TEST_F(MigrazioneTest, AnEmptyInstallerIsNotRewrittenButTheOtherStepsRun) {
    Nodo(1, std::nullopt, "Dati progetto", "", 1);
    // The installer name is only blanks, so Anagrafica stays unchanged while the hardware step
    // still adds #HardwareCodCol0.
    const std::string anagrafica = Righe({"#InstallatoreNome", "  ", "#InstallatoreProTempore", "x"});
    Nodo(4, 1, "Anagrafica", anagrafica);
    Nodo(11, 1, "Hardware", Righe({"#NumHardware", "1", "#HardwareSede0", "s"}));
    MigraFormato(t, i);
    EXPECT_EQ(Dati("Anagrafica"), anagrafica);
    EXPECT_EQ(Dati("Hardware"), Righe({"#NumHardware", "1", "#HardwareSede0", "s", "#HardwareCodCol0", "0"}));
}

TEST_F(MigrazioneTest, ACurrentProjectIsLeftUntouched) {
    Nodo(1, std::nullopt, "Dati progetto", "", 2);
    Nodo(11, 1, "Hardware", Righe({"#NumHardware", "1", "#HardwareSede0", "s"}));
    int scritture = 0;
    // Counting change notifications makes zero mean that no write happened at all.
    t.allaModifica = [&] { ++scritture; };
    MigraFormato(t, i);
    EXPECT_EQ(scritture, 0);
    EXPECT_EQ(Dati("Hardware"), Righe({"#NumHardware", "1", "#HardwareSede0", "s"}));
}

TEST_F(MigrazioneTest, AProjectWithoutRootIsLeftUntouched) {
    // With no root node, the version cannot be read and nothing is changed.
    Nodo(11, std::nullopt, "Hardware", Righe({"#NumHardware", "1", "#HardwareSede0", "s"}));
    MigraFormato(t, i);
    EXPECT_EQ(Dati("Hardware"), Righe({"#NumHardware", "1", "#HardwareSede0", "s"}));
}
