// Faults and hostile input that once lost or corrupted data, or let a setting be changed from outside.
#include "AmbienteProva.h"
#include "common/Aiuti.h"
#include "common/Programma.h"
#include "report/Catalogo.h"
#include "report/OpzioniStampa.h"
#include "report/Report.h"
#include "rtf/SalvaRTF.h"
#include "sections/NodiGdpr.h"
#include "sections/Sezione.h"
#include "shell/Applicazione.h"
#include "shell/Navigatore.h"
#include "shell/Opzioni.h"
#include "shell/Password.h"
#include "store/Blocco.h"
#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/FileIni.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/Sqlite.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

using namespace custos;
namespace fs = std::filesystem;

namespace {

using prova::Esito;
using prova::Quota;

Esito Esegui(const std::vector<std::string>& argomenti) { return prova::EseguiProgramma(CUSTOS_CLI, argomenti); }

std::string Esporta(const fs::path& progetto) {
    TabellaNodi t;
    t.Apri(progetto);
    return EsportaJson(t.Tutti());
}

// A project of `n` nodes whose data texts carry `segno`: big enough to span many database pages.
std::vector<TNodo> NodiGrandi(int n, const std::string& segno) {
    std::vector<TNodo> nodi;
    for (int i = 1; i <= n; ++i) {
        TNodo t;
        t.codice = i;
        t.parent = i == 1 ? std::nullopt : std::optional<int32_t>(1);
        t.nome = "Nodo " + std::to_string(i);
        t.dati = "#Testo\r\n" + std::string(900, static_cast<char>('a' + i % 26)) + segno + "\r\n";
        nodi.push_back(std::move(t));
    }
    return nodi;
}

class GuastiTest : public ::testing::Test {
protected:
    prova::CartellaTemporanea dir;
    std::string radice = dir().string();
    InterazioneScriptata i;
};

} // namespace

// A rollback journal left by a killed run beside a working copy of the same name used to be replayed
// into the next run's copy, which was then saved over the project.
TEST_F(GuastiTest, AJournalOfAnotherRunIsNeverReplayedIntoTheProject) {
    const fs::path progetto = dir() / "commesse" / "P" / "P.prv";
    fs::create_directories(progetto.parent_path());
    ScriviProgetto(progetto, NodiGrandi(400, "proprio"));
    {
        // With the branch every opening adds, so that a migration leaves the project as it is.
        TabellaNodi t;
        t.Apri(progetto);
        AggiungiNodiGdpr(t);
    }
    const std::string prima = Esporta(progetto);

    // A hot journal of another project with the same file name, as a killed run leaves it.
    const fs::path altro = dir() / "altrove" / "P.prv";
    fs::create_directories(altro.parent_path());
    ScriviProgetto(altro, NodiGrandi(40, "altro"));
    {
        sql::Database db(altro, sql::Database::Modo::Apri);
        db.Exec("PRAGMA cache_size=1; BEGIN; UPDATE nodi SET dati = dati || 'modificato';");
        const fs::path giornale = altro.string() + "-journal";
        ASSERT_TRUE(fs::exists(giornale));
        fs::create_directories(dir() / "temp" / "lavoro-2147483646-1");
        fs::copy_file(giornale, dir() / "temp" / "P.prv-journal");
        fs::copy_file(giornale, dir() / "temp" / "lavoro-2147483646-1" / "P.prv-journal");
        db.Exec("ROLLBACK;");
    }

    for (const char* comando : {"migrate", "migrate"}) {
        const auto e = Esegui({"--root", radice, comando, progetto.string()});
        EXPECT_EQ(e.codice, 0) << e.errori;
        EXPECT_EQ(Esporta(progetto), prima);
    }
    // Leftovers of runs that are gone are removed; nothing of this run stays behind.
    EXPECT_TRUE(fs::is_empty(dir() / "temp"));
}

// A copy into the working place that failed (full disk) used to leave an older copy in use, which a
// save then wrote over the project; a dotted name left its copy behind at every run.
TEST_F(GuastiTest, AFailedWorkingCopyStopsTheOperation) {
    Applicazione app(Installazione::Da(dir()), i);
    ASSERT_FALSE(AvviaProgramma(app));
    const fs::path file = CreaProgetto(app, "Scuola.2024");
    EXPECT_EQ(app.TabellaLavoro.File(), app.CartellaLavoro / "Scuola.2024.prv");
    auto n = *app.TabellaLavoro.NodoPerNome("Anagrafica");
    n.dati = "salvato\r\n";
    app.TabellaLavoro.Aggiorna(n);
    Salva(app);
    const std::string salvato = LeggiFile(file);

    FileAtomico::SimulaDiscoPienoDopo(0);
    const bool aperto = ApriProgetto(app, file);
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_FALSE(aperto);
    EXPECT_FALSE(app.ProgettoAperto());
    ASSERT_EQ(i.Mostrati("errore").size(), 1U);
    EXPECT_NE(i.Mostrati("errore")[0].find("spazio su disco esaurito"), std::string::npos);
    EXPECT_EQ(LeggiFile(file), salvato);
    Salva(app); // nothing open: nothing written
    EXPECT_EQ(LeggiFile(file), salvato);

    ASSERT_TRUE(ApriProgetto(app, file));
    EXPECT_EQ(app.TabellaLavoro.NodoPerNome("Anagrafica")->dati, "salvato\r\n");
    ASSERT_TRUE(ChiudiProgetto(app));
    EXPECT_TRUE(fs::is_empty(dir() / "temp"));

    ASSERT_EQ(Esegui({"--root", radice, "migrate", file.string()}).codice, 0);
    EXPECT_TRUE(fs::is_empty(dir() / "temp"));
}

TEST_F(GuastiTest, NewRefusesToReplaceAProjectWithoutYes) {
    ASSERT_EQ(Esegui({"--root", radice, "new", "P"}).codice, 0);
    const fs::path file = dir() / "commesse" / "P" / "P.prv";
    {
        TabellaNodi t;
        t.Apri(file);
        t.ScriviDati(2, "dati preziosi\r\n");
    }
    const std::string prima = LeggiFile(file);
    const auto e = Esegui({"--root", radice, "new", "P"});
    EXPECT_EQ(e.codice, 1);
    EXPECT_NE(e.errori.find("Lo si vuole sovrapporre?"), std::string::npos);
    EXPECT_EQ(LeggiFile(file), prima);
    EXPECT_EQ(Esegui({"--root", radice, "--yes", "new", "P"}).codice, 0);
    EXPECT_EQ(Esporta(file).find("dati preziosi"), std::string::npos);
}

TEST(CicliNodi, FindsEveryLoopOnce) {
    auto nodo = [](int32_t c, std::optional<int32_t> p) {
        TNodo n;
        n.codice = c;
        n.parent = p;
        return n;
    };
    struct Caso {
        const char* nome;
        std::vector<TNodo> nodi;
        std::vector<std::vector<int32_t>> cicli;
    };
    const Caso casi[] = {
        {"albero", {nodo(1, {}), nodo(2, 1), nodo(3, 2)}, {}},
        {"genitore mancante", {nodo(1, 9), nodo(2, 1)}, {}},
        {"se stesso", {nodo(1, {}), nodo(2, 2)}, {{2}}},
        {"due", {nodo(1, {}), nodo(3, 4), nodo(4, 3)}, {{3, 4}}},
        {"ramo appeso a un ciclo", {nodo(5, 6), nodo(6, 7), nodo(7, 6), nodo(8, 5)}, {{6, 7}}},
        {"due cicli", {nodo(1, 2), nodo(2, 1), nodo(3, 5), nodo(4, 3), nodo(5, 4)}, {{1, 2}, {3, 4, 5}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CicliNodi(c.nodi), c.cicli);
    }
    EXPECT_EQ(DescriviCicli({{1, 2}, {3, 4, 5}}), "1, 2; 3, 4, 5");
}

// Parent links forming a loop hung the program at every start, the project being reopened as the last one.
TEST_F(GuastiTest, AParentLoopIsRefusedOnImportAndRepairedOnOpen) {
    std::vector<TNodo> nodi = NodiGrandi(5, "");
    nodi[2].parent = 4; // 3 -> 4 -> 3
    nodi[3].parent = 3;
    const fs::path json = dir() / "ciclo.json";
    ScriviFileAtomico(json, EsportaJson(nodi));
    const auto e = Esegui({"import", json.string(), (dir() / "x.prv").string()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_NE(e.errori.find("nodi 3, 4"), std::string::npos) << e.errori;
    EXPECT_FALSE(fs::exists(dir() / "x.prv"));

    const fs::path file = dir() / "ciclo.prv";
    ScriviProgetto(file, nodi);
    {
        TabellaNodi t;
        t.Apri(file);
        EXPECT_FALSE(TrascinamentoAmmesso(t, 2, 4)); // the walk up from the destination ends
    }
    Applicazione app(Installazione::Da(dir()), i);
    ASSERT_TRUE(ApriProgetto(app, file));
    ASSERT_EQ(i.Mostrati("informazione").size(), 1U);
    EXPECT_NE(i.Mostrati("informazione")[0].find("nodi 3, 4"), std::string::npos);
    EXPECT_TRUE(CicliNodi(app.TabellaLavoro.Tutti()).empty());
    EXPECT_FALSE(app.TabellaLavoro.Nodo(3)->parent);
    EXPECT_EQ(app.TabellaLavoro.Nodo(4)->parent, 3);
    EXPECT_TRUE(app.ProgettoModificato);
}

// A key beyond 32 bits aborted every command in the loop repair and made the window spin at 100%
// CPU; text keys aborted too. Such a file is refused, named, by every way of opening it.
TEST_F(GuastiTest, KeysThatANodeCannotHoldRefuseTheFile) {
    const std::string schema = "CREATE TABLE nodi (codice INTEGER NOT NULL, parent INTEGER, nome VARCHAR(200),"
                               " descrizione TEXT, dati TEXT, immagine BLOB, imgindex INTEGER, tiposin INTEGER,"
                               " tipogbl INTEGER, CONSTRAINT tabcod PRIMARY KEY (codice));"
                               "CREATE INDEX tabpar ON nodi (parent, codice);";
    // A table made by hand: no key constraint, no column types.
    const std::string aMano = "CREATE TABLE nodi (codice, parent, nome, descrizione, dati, immagine, imgindex,"
                              " tiposin, tipogbl);";
    struct Caso {
        const char* nome;
        std::string sql;
        const char* motivo;
    };
    const std::vector<Caso> casi = {
        {"chiave oltre 32 bit con genitore valido", schema + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                                             " (1, NULL, 'Radice'), (2, 1, 'Figlio'),"
                                                             " (4294967297, 2, 'Largo');",
         "la chiave 4294967297, fuori dai valori ammessi"},
        {"chiave negativa oltre 32 bit", schema + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                                  " (-4294967296, NULL, 'Sotto'), (1, NULL, 'Radice');",
         "la chiave -4294967296"},
        {"genitore oltre 32 bit", schema + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                           " (1, NULL, 'Radice'), (2, 4294967298, 'Figlio');",
         "come nodo superiore 4294967298"},
        {"chiavi di testo", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                    " ('abc', NULL, 'Radice'), ('def', 'abc', 'Figlio');",
         "la chiave \"abc\", che non \xE8 un numero intero"},
        {"chiave di testo tra numeri", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                               " (1, NULL, 'Radice'), ('abc', 1, 'Figlio'), (3, 1, 'Altro');",
         "la chiave \"abc\""},
        {"genitore di testo", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                      " (1, NULL, 'Radice'), (2, 'abc', 'Figlio');",
         "come nodo superiore \"abc\""},
        {"chiave decimale", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                    " (1, NULL, 'Radice'), (1.5, 1, 'Figlio'), (2, 1, 'Altro');",
         "la chiave \"1.5\""},
        {"chiave vuota", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                 " (1, NULL, 'Radice'), (NULL, 1, 'Figlio');",
         "la chiave vuoto"},
        // Two nodes under one key, each the other's parent through it: the tree would loop.
        {"chiave ripetuta", aMano + "INSERT INTO nodi (codice, parent, nome) VALUES"
                                    " (1, NULL, 'Radice'), (2, 1, 'Figlio'), (1, 2, 'Gemello');",
         "la chiave 1 \xE8 usata da pi\xF9 nodi"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const fs::path file = dir() / "commesse" / "Strano" / "Strano.prv";
        fs::create_directories(file.parent_path());
        fs::remove(file);
        {
            sql::Database db(file, sql::Database::Modo::Crea);
            db.Exec(c.sql);
        }
        const std::string prima = LeggiFile(file);

        InterazioneScriptata inter;
        Applicazione app(Installazione::Da(dir()), inter);
        EXPECT_FALSE(ApriProgetto(app, file));
        EXPECT_FALSE(app.ProgettoAperto());
        ASSERT_EQ(inter.Mostrati("errore").size(), 1U);
        const std::string messaggio = inter.Mostrati("errore")[0];
        EXPECT_NE(messaggio.find("Il file Strano.prv non \xE8 un progetto valido"), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find(c.motivo), std::string::npos) << messaggio;

        for (const std::vector<std::string>& comando :
             {std::vector<std::string>{"--root", radice, "migrate", file.string()},
              std::vector<std::string>{"export", file.string()}}) {
            const auto e = Esegui(comando);
            EXPECT_EQ(e.codice, 1) << comando[comando.size() - 2] << ": " << e.errori;
            EXPECT_NE(e.errori.find("non \xC3\xA8 un progetto valido"), std::string::npos) << e.errori;
        }
        EXPECT_EQ(LeggiFile(file), prima);
    }
}

// Every write recreated Custos.ini and the project with mode 0644, so that a file the school made private
// became readable by every user of the PC; a project linked from a shared place became a local copy.
TEST_F(GuastiTest, WritesKeepTheModeOfTheFilesAndTheirLinks) {
    ASSERT_EQ(Esegui({"--root", radice, "new", "P"}).codice, 0);
    const fs::path ini = dir() / "Custos.ini";
    const fs::path condiviso = dir() / "server" / "P.prv";
    fs::create_directories(condiviso.parent_path());
    fs::rename(dir() / "commesse" / "P" / "P.prv", condiviso);
    const fs::path link = dir() / "commesse" / "P" / "P.prv";
    fs::create_symlink(condiviso, link);
    const auto privato = fs::perms::owner_read | fs::perms::owner_write;
    const auto gruppo = privato | fs::perms::group_read | fs::perms::group_write;
    fs::permissions(ini, privato);
    fs::permissions(condiviso, gruppo);

    ASSERT_EQ(Esegui({"--root", radice, "config", "SCUOLA", "NOME", "Liceo"}).codice, 0);
    const std::string json = Esporta(condiviso);
    ScriviFileAtomico(dir() / "p.json", json);
    for (const auto& comando : {std::vector<std::string>{"--root", radice, "migrate", link.string()},
                                std::vector<std::string>{"import", (dir() / "p.json").string(), link.string()},
                                std::vector<std::string>{"--root", radice, "import-staff", link.string(),
                                                         (fs::path(CUSTOS_SOURCE_DIR) / "data/esempi/panagral.txt").string()}}) {
        SCOPED_TRACE(comando[comando.size() - 3]);
        const auto e = Esegui(comando);
        EXPECT_EQ(e.codice, 0) << e.errori;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::status(condiviso).permissions(), gruppo);
    }
    EXPECT_NE(Esporta(condiviso), json); // the staff went to the shared copy
    EXPECT_EQ(fs::status(ini).permissions(), privato);
    EXPECT_EQ(FileIni(ini).LeggiTesto("SCUOLA", "NOME", ""), "Liceo");

    // Written through its links, the shared project is claimed where every link leads.
    const fs::path altroLink = dir() / "altrove" / "P.prv";
    fs::create_directories(altroLink.parent_path());
    fs::create_symlink("../server/P.prv", altroLink);
    EXPECT_EQ(fs::weakly_canonical(Blocco::FileBlocco(link)), fs::weakly_canonical(Blocco::FileBlocco(altroLink)));
    const Blocco tenuto = Blocco::Prendi(link, "custos");
    ASSERT_TRUE(tenuto.Preso());
    const auto e = Esegui({"--root", radice, "migrate", altroLink.string()});
    EXPECT_EQ(e.codice, 1) << e.errori;
}

// Staff files in other encodings were taken without a word: a NUL between letters, mangled accents, the
// first person lost to a byte-order mark. What cannot be read soundly is refused and nothing is written.
TEST_F(GuastiTest, StaffFilesThatCannotBeReadSoundlyWriteNothing) {
    ASSERT_EQ(Esegui({"--root", radice, "new", "P"}).codice, 0);
    const fs::path file = dir() / "commesse" / "P" / "P.prv";
    const std::string prima = Esporta(file);
    const std::string servizio = "1|1|01/09/2020||x|x|x|x|x|x|x|x|x|x|x|x|0|18\r\n";
    std::string utf16;
    for (const char c : std::string("1|S|Rossi|Ada|F|CF1\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    struct Caso {
        const char* nome;
        std::string anagrafica;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"UTF-16 senza contrassegno", utf16, "contiene caratteri nulli"},
        {"carattere fuori da Windows-1252", "1|S|\xE7\x8E\x8B|Ada|F|CF1\r\n", "riga 1"},
        {"senza nome", "1|S|||F|CF1\r\n", "riga 1: la persona con identificativo 1 non ha"},
    };
    fs::create_directories(dir() / "sidi");
    ScriviFileAtomico(dir() / "sidi" / "pservizi.txt", servizio);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ScriviFileAtomico(dir() / "sidi" / "panagral.txt", c.anagrafica);
        const auto e = Esegui({"--root", radice, "import-staff", file.string(), (dir() / "sidi" / "panagral.txt").string()});
        EXPECT_EQ(e.codice, 1);
        EXPECT_NE(e.errori.find(c.messaggio), std::string::npos) << e.errori;
        EXPECT_EQ(Esporta(file), prima);
    }
    // With a UTF-8 mark the first person is found, and the accent kept.
    ScriviFileAtomico(dir() / "sidi" / "panagral.txt", "\xEF\xBB\xBF" "1|S|NICOL\xC3\x92|Ada|F|CF1\r\n");
    const auto e = Esegui({"--root", radice, "import-staff", file.string(), (dir() / "sidi" / "panagral.txt").string()});
    ASSERT_EQ(e.codice, 0) << e.errori;
    EXPECT_NE(Esporta(file).find("NICOL\xC3\x92"), std::string::npos);
}

// A line break in a value wrote a key of its own: a folder name switched the access password off.
TEST_F(GuastiTest, NoValueBreaksTheLineStructureOfTheConfiguration) {
    FileIni ini(dir() / "Custos.ini");
    ini.ScriviTesto("CUSTOS", "PW SI", "1");
    const std::string prima = LeggiFile(ini.File());
    struct Caso {
        std::string sezione, chiave, valore;
    };
    const Caso casi[] = {
        {"SCUOLA", "NOME", "x\r\nPW SI=0"},
        {"SCUOLA", "NOME", "x\nPW SI=0"},
        {"SCUOLA", "NOME", "x\r[CUSTOS]"},
        {"SCUOLA", "NOME", std::string("x\0y", 3)},
        {"SCUOLA", "PW SI=0\r\nX", "1"},
        {"SCUOLA", "A=B", "1"},
        {"SCUOLA", "[CUSTOS]", "1"},
        {"SCUOLA", "", "1"},
        {"CUSTOS]\r\n[X", "K", "1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave + "=" + c.valore);
        EXPECT_THROW(ini.ScriviTesto(c.sezione, c.chiave, c.valore), ErroreDati);
        EXPECT_EQ(LeggiFile(ini.File()), prima);
    }

    const auto e = Esegui({"--root", radice, "config", "SCUOLA", "NOME", "Liceo\r\nPW SI=0"});
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(LeggiFile(ini.File()), prima);

    // A project in a folder whose name holds a line break opens, and is not recorded as the last one.
    const fs::path cartella = dir() / "a\r\nPW SI=0";
    fs::create_directories(cartella);
    ScriviProgetto(cartella / "P.prv", NodiGrandi(2, ""));
    Applicazione app(Installazione::Da(dir()), i);
    ASSERT_TRUE(ApriProgetto(app, cartella / "P.prv"));
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "PW SI", ""), "1");
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "ULTIMO PROGETTO", ""), "");
}

// A heading with braces or a backslash made every report unreadable; control bytes reached the RTF.
TEST_F(GuastiTest, TheSchoolHeadingIsEscapedAndMarginsStayInRange) {
    TSalvaRTF rtf;
    rtf.Intestazione = {"Istituto {Alfa}", "Scuola \\Beta", std::string("Citt\0a\x7F\x01", 8)};
    rtf.MargineSinistro = INT32_MAX;
    rtf.MargineDestro = INT32_MIN;
    rtf.Apri(dir() / "r.rtf");
    rtf.Paragrafo("testo");
    rtf.Chiudi();
    const std::string s = LeggiFile(dir() / "r.rtf");
    EXPECT_NE(s.find("Istituto \\{Alfa\\}\\par "), std::string::npos);
    EXPECT_NE(s.find("Scuola \\\\Beta\\par "), std::string::npos);
    EXPECT_NE(s.find("Citta\\par "), std::string::npos);
    EXPECT_EQ(s.find('\0'), std::string::npos);
    EXPECT_EQ(s.find('\x7F'), std::string::npos);
    EXPECT_NE(s.find("\\margl32767\\margr-32768"), std::string::npos);
    int profondita = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '\\') {
            ++k;
        } else if (s[k] == '{') {
            ++profondita;
        } else if (s[k] == '}') {
            --profondita;
            ASSERT_GE(profondita, 0);
        }
    }
    EXPECT_EQ(profondita, 0);
}

TEST_F(GuastiTest, PasswordsAreTrimmedAlikeWhenSetAndChecked) {
    FileIni ini(dir() / "Custos.ini");
    // Blanks only: too short once trimmed, nothing stored.
    EXPECT_EQ(VerificaAccesso(ini, "               "), EsitoAccesso::TroppoCorta);
    EXPECT_EQ(ini.LeggiTesto("CUSTOS", "PW", ""), "");
    // The first entry becomes the password and works again as typed.
    EXPECT_EQ(VerificaAccesso(ini, "  prima voce "), EsitoAccesso::Concesso);
    EXPECT_EQ(VerificaAccesso(ini, "  prima voce "), EsitoAccesso::Concesso);
    EXPECT_EQ(VerificaAccesso(ini, "prima voce"), EsitoAccesso::Concesso);
    EXPECT_EQ(VerificaAccesso(ini, "primavoce"), EsitoAccesso::Errata);

    TParam param;
    ValoriOpzioni v = ValoriDaParametri(param);
    v.margineSuperiore = v.margineInferiore = v.margineSinistro = v.margineDestro = "20";
    v.passwordRichiesta = true;
    v.password = "         ";
    EXPECT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::PasswordCorta);
    v.password = " dentro e fuori ";
    EXPECT_EQ(ApplicaOpzioni(ini, param, v), ErroreOpzioni::Nessuno);
    EXPECT_EQ(VerificaAccesso(ini, " dentro e fuori "), EsitoAccesso::Concesso);

    // The command line stores only the salted hash, and refuses what the dialogs refuse.
    ASSERT_EQ(Esegui({"--root", radice, "config", "CUSTOS", "PW", "segreta123"}).codice, 0);
    EXPECT_TRUE(ini.LeggiTesto("CUSTOS", "PW", "").starts_with("$argon2id$"));
    EXPECT_EQ(VerificaAccesso(ini, "segreta123"), EsitoAccesso::Concesso);
    const std::string prima = LeggiFile(ini.File());
    EXPECT_EQ(Esegui({"--root", radice, "config", "custos", " pw ", "corta"}).codice, 1);
    EXPECT_EQ(Esegui({"--root", radice, "config", "CUSTOS", "PW", "          "}).codice, 1);
    EXPECT_EQ(LeggiFile(ini.File()), prima);
}

// Letters that could not be written were reported as a success; a long surname made a name too long.
TEST(Lettere, MissingLettersAreNamedOnceAndMakeTheSeriesFail) {
    prova::AmbienteProva a;
    a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
    auto anagrafica = *a.tabella.NodoPerNome("Anagrafica");
    const std::string lungo(300, 'L');
    const std::string riga = "#IncaricatiTrattamentoCognome0\r\nRossi";
    const auto p = anagrafica.dati.find(riga);
    ASSERT_NE(p, std::string::npos);
    anagrafica.dati.replace(p + riga.size() - 5, 5, lungo);
    a.tabella.Aggiorna(anagrafica);
    const auto* v = VocePerCodice("MAS03.04");

    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *v, {}, std::vector<std::size_t>{1, 3}));
    const std::string corto = "MAS03.04-1-" + std::string(255 - 14 - 15, 'L') + ".rtf";
    EXPECT_EQ(LeggiFile(a.Progetto() / corto), "Rita\r\n");

    a.inter.registro.clear();
    FileAtomico::SimulaDiscoPienoDopo(0);
    const bool riuscito = EseguiComando(a.Amb(), a.stato, *v, {}, std::vector<std::size_t>{1, 3});
    FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
    EXPECT_FALSE(riuscito);
    const auto messaggi = a.inter.Mostrati("informazione");
    ASSERT_EQ(messaggi.size(), 1U);
    EXPECT_NE(messaggi[0].find(corto), std::string::npos);
    EXPECT_NE(messaggi[0].find("MAS03.04-3-_._Evil.rtf"), std::string::npos);
    EXPECT_NE(messaggi[0].find("spazio su disco esaurito"), std::string::npos);
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
}

// Documents are flushed together at the end of a run: one that fails then is reported as one that
// failed at once, is not counted as produced, and leaves no temporary file.
TEST(Lettere, DocumentsThatFailAtTheRunsEndAreNamedAndNotCounted) {
    prova::AmbienteProva a;
    a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
    ScriviFileAtomico(a.Progetto() / "MAS03.04-1-Rossi.rtf", "precedente");
    const auto cartella = [&a] {
        std::vector<std::string> nomi;
        for (const auto& e : fs::directory_iterator(a.Progetto())) {
            nomi.push_back(e.path().filename().string());
        }
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    };
    const auto prima = cartella();

    LottoFile::SimulaErroreSincronizzazione(EIO);
    const bool riuscito = EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS03.04"), {}, std::vector<std::size_t>{1, 3});
    LottoFile::SimulaErroreSincronizzazione(0);
    EXPECT_FALSE(riuscito);
    const auto messaggi = a.inter.Mostrati("informazione");
    ASSERT_EQ(messaggi.size(), 1U);
    EXPECT_TRUE(messaggi[0].starts_with("Alcune lettere non sono state create:")) << messaggi[0];
    EXPECT_NE(messaggi[0].find("MAS03.04-1-Rossi.rtf (Errore di scrittura del file "), std::string::npos);
    EXPECT_NE(messaggi[0].find("MAS03.04-3-_._Evil.rtf"), std::string::npos);
    EXPECT_TRUE(a.stato.prodotti.empty());
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-1-Rossi.rtf"), "precedente");
    EXPECT_EQ(cartella(), prima);

    // The annex's letters: each missing one is named as when it fails at once; the annex stands.
    a.inter.registro.clear();
    a.Modello("f.dat", "Prima\r\n[FRAMMENTO]\r\n[ReportMAS03.04]\r\nDopo\r\n");
    LottoFile::SimulaErroreSincronizzazione(EIO);
    const bool allegato = ElaboraModello(a.Amb(), a.stato, a.Progetto() / "u.rtf", a.Modelli() / "f.dat");
    LottoFile::SimulaErroreSincronizzazione(0);
    EXPECT_FALSE(allegato); // flushed with its letters, the annex fails too
    const auto avvisi = a.inter.Mostrati("informazione");
    ASSERT_EQ(avvisi.size(), 1U);
    EXPECT_TRUE(avvisi[0].starts_with("IMPOSSIBILE SCRIVERE I DOCUMENTI!!!")) << avvisi[0];
    EXPECT_NE(avvisi[0].find("Errore di scrittura del file " + (a.Progetto() / "MAS03.04-1-Rossi.rtf").string() +
                             ": errore di lettura o scrittura del disco (e altri 3 file)"),
              std::string::npos)
        << avvisi[0];
    EXPECT_TRUE(a.stato.prodotti.empty());
    EXPECT_EQ(cartella(), prima);
}

// A full disk while the manual was written showed "IMPOSSIBILE APRIRE IL FILE!!! Verificare che non sia
// gi\xE0 aperto." once per letter (1,322 boxes) and never said the disk was full: one message now names
// the cause, the run stops there, and every earlier file stays as it was.
TEST(Lettere, AFullDiskDuringTheManualIsToldOnceWithItsCause) {
    struct Caso {
        const char* nome;
        ModoStampa modo;
        std::size_t byte; // what each file may take before the disk is full
        const char* inizio;
    };
    const Caso casi[] = {
        {"manual and annexes, full from the start", ModoStampa::ConAllegati, 0, "Errore nella scrittura del file!"},
        {"annexes, full from the start", ModoStampa::SoloAllegati, 0, "IMPOSSIBILE SCRIVERE I DOCUMENTI!!!"},
        {"annexes, full once the letters are written", ModoStampa::SoloAllegati, 3000,
         "IMPOSSIBILE SCRIVERE I DOCUMENTI!!!"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        prova::AmbienteProva a;
        a.Modello("Manuale.rtf", "{\\rtf1 <#SCUOLA_NOME>}\r\n");
        a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
        std::string modello = "[FRAMMENTO]\r\n[ReportMAS03.04]\r\n";
        for (int i = 0; i < 200; ++i) {
            modello += "Paragrafo " + std::to_string(i) + " del documento\r\n";
        }
        a.Modello("Manall.dat", modello);
        const std::vector<std::pair<std::string, std::string>> prima = {
            {"Manuale.rtf", "manuale precedente"}, {"Allegati.rtf", "allegati precedenti"},
            {"MAS03.04-1-Rossi.rtf", "lettera precedente"}};
        for (const auto& [nome, testo] : prima) {
            ScriviFileAtomico(a.Progetto() / nome, testo);
        }
        a.inter.risposte = {(a.Progetto() / (c.modo == ModoStampa::SoloAllegati ? "Allegati.rtf" : "Manuale.rtf")).string()};
        FileAtomico::SimulaDiscoPienoDopo(c.byte);
        const bool riuscito = OpzioniStampaOK(a.Amb(), a.stato, c.modo, MostraOpzioniStampa(a.stato));
        FileAtomico::SimulaDiscoPienoDopo(std::nullopt);
        EXPECT_FALSE(riuscito);
        const auto messaggi = a.inter.Mostrati("informazione");
        ASSERT_EQ(messaggi.size(), 1U);
        EXPECT_TRUE(messaggi[0].starts_with(c.inizio)) << messaggi[0];
        EXPECT_NE(messaggi[0].find("spazio su disco esaurito"), std::string::npos) << messaggi[0];
        EXPECT_NE(messaggi[0].find(a.Progetto().string()), std::string::npos) << messaggi[0];
        EXPECT_EQ(messaggi[0].find("Verificare che non sia"), std::string::npos);
        for (const auto& [nome, testo] : prima) {
            EXPECT_EQ(LeggiFile(a.Progetto() / nome), testo) << nome;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(a.Progetto()), fs::directory_iterator{}), 4);
        EXPECT_TRUE(a.stato.prodotti.empty());
        EXPECT_TRUE(a.inter.Mostrati("documento").empty());
    }
}

TEST(TempCollegata, ATemporaryFolderThatIsALinkKeepsWhatItsTargetHolds) {
    prova::CartellaTemporanea dir;
    const Installazione inst = Installazione::Da(dir());
    const fs::path altrove = dir() / "altrove";
    fs::create_directories(altrove / "sotto");
    ScriviFileAtomico(altrove / "importante.txt", "da tenere");
    ScriviFileAtomico(altrove / "sotto" / "anche.txt", "da tenere");
    fs::create_directory_symlink(altrove, inst.CartellaTemp);
    fs::create_directories(altrove / "lavoro-999998-1");

    // Every start cleans the temporary folder: through a link, only its own dead working folders go.
    InterazioneScriptata i;
    Applicazione app(inst, i);
    ASSERT_FALSE(AvviaProgramma(app));
    EXPECT_EQ(LeggiFile(altrove / "importante.txt"), "da tenere");
    EXPECT_EQ(LeggiFile(altrove / "sotto" / "anche.txt"), "da tenere");
    EXPECT_FALSE(fs::exists(altrove / "lavoro-999998-1"));
}

TEST_F(GuastiTest, ProjectNamesStartingWithADotAreRefused) {
    for (const char* nome : {".nascosto", " .spazio", ".."}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(Esegui({"--root", radice, "new", nome}).codice, 1);
    }
    EXPECT_TRUE(!fs::exists(dir() / "commesse") || fs::is_empty(dir() / "commesse"));
}

// A count of two thousand million persons stalled documents and exhausted memory.
TEST(ConteggiEnormi, ACountBeyondTheListIsCappedAndReported) {
    struct Caso {
        const char* valore;
        int32_t atteso;
        std::size_t messaggi;
    };
    const Caso casi[] = {{"2", 2, 0}, {"", 0, 0}, {"-3", -3, 0}, {"x", 0, 1}, {"2000000000", 6, 1}, {"7", 6, 1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore);
        InterazioneScriptata i;
        const auto lista = TDatiNodo::DaTesto(std::string("#NumX\r\n") + c.valore + "\r\n#X0\r\na\r\n#X1\r\nb\r\n");
        EXPECT_EQ(ConteggioLista(lista, "NumX", i), c.atteso);
        EXPECT_EQ(i.Mostrati("errore").size(), c.messaggi);
        EXPECT_EQ(ConteggioListaMuto(lista, "NumX"), std::max(c.atteso, 0));
    }
    InterazioneScriptata i;
    Elenco e(2);
    stored::LeggiFamiglia(TDatiNodo::DaTesto("#NumX\r\n2000000000\r\n#X0\r\na\r\n"), "NumX", {"X"}, true, e, i);
    EXPECT_LE(e.Conta(), 4U);
}

// Temporary files of killed runs stayed for ever; a damaged project was saved again; a trigger stored
// in a project ran on the next save.
TEST_F(GuastiTest, LeftoversDamageAndStoredCodeOfAProject) {
    ASSERT_EQ(Esegui({"--root", radice, "new", "P"}).codice, 0);
    const fs::path file = dir() / "commesse" / "P" / "P.prv";
    const fs::path orfanoIni = dir() / ".Custos.ini.abcdefgh.tmp";
    const fs::path orfanoProgetto = file.parent_path() / ".P.prv.abcdefgh.tmp";
    const fs::path vivo = dir() / ".Custos.ini.zzzzzzzz.tmp";
    for (const auto& f : {orfanoIni, orfanoProgetto, vivo}) {
        std::ofstream(f) << "resto";
    }
    const int fd = ::open(vivo.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // a write still in progress
    ASSERT_EQ(Esegui({"--root", radice, "config", "SCUOLA", "NOME", "Liceo"}).codice, 0);
    ASSERT_EQ(Esegui({"--root", radice, "migrate", file.string()}).codice, 0);
    EXPECT_FALSE(fs::exists(orfanoIni));
    EXPECT_FALSE(fs::exists(orfanoProgetto));
    EXPECT_TRUE(fs::exists(vivo));
    ::close(fd);

    {
        // An older format, so that migrating writes to the table.
        sql::Database db(file, sql::Database::Modo::Apri);
        db.Exec("UPDATE nodi SET tipogbl = 1 WHERE codice = 1;"
                "CREATE TABLE spia (x INTEGER);"
                "CREATE TRIGGER t AFTER UPDATE ON nodi BEGIN INSERT INTO spia VALUES (1); END;"
                "CREATE TRIGGER u AFTER INSERT ON nodi BEGIN INSERT INTO spia VALUES (2); END;");
    }
    ASSERT_EQ(Esegui({"--root", radice, "migrate", file.string()}).codice, 0);
    {
        sql::Database db(file, sql::Database::Modo::Apri);
        sql::Statement st(db, "SELECT COUNT(*) FROM spia");
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.Int(0), 0);
        sql::Statement tipo(db, "SELECT tipogbl FROM nodi WHERE codice = 1");
        ASSERT_TRUE(tipo.Step());
        EXPECT_EQ(tipo.Int(0), 2);
    }

    // Damage inside the file: reported, and the file is left as it is.
    ScriviProgetto(file, NodiGrandi(300, ""));
    std::string dati = LeggiFile(file);
    for (std::size_t k = 4096 * 3; k < 4096 * 3 + 2000; ++k) {
        dati[k] = static_cast<char>(0x5A);
    }
    ScriviFileAtomico(file, dati);
    const auto e = Esegui({"--root", radice, "migrate", file.string()});
    EXPECT_EQ(e.codice, 1);
    EXPECT_NE(e.errori.find("danneggiat"), std::string::npos) << e.errori;
    EXPECT_EQ(LeggiFile(file), dati);
}

// The writing commands on a full file system and on a read-only one: each fails with a message, and
// the project, the configuration and an earlier document stay as they were.
TEST_F(GuastiTest, WritingCommandsOnAFullOrReadOnlyDisk) {
    const fs::path disco = dir() / "disco";
    fs::create_directories(disco);
    const bool root = ::geteuid() == 0;
    const bool montato = root && std::system(("mount -t tmpfs -o size=3m tmpfs " + Quota(disco.string()) +
                                              " 2>/dev/null").c_str()) == 0;
    if (root && !montato) {
        GTEST_SKIP() << "no tmpfs can be mounted here and permissions do not bind root";
    }
    struct Smonta {
        bool attivo;
        fs::path cartella;
        ~Smonta() {
            if (attivo) {
                [[maybe_unused]] const int rc = std::system(("umount " + Quota(cartella.string())).c_str());
            }
        }
    } smonta{montato, disco};

    const fs::path r = disco / "custos";
    fs::create_directories(r / "oggcus");
    fs::copy_file(fs::path(CUSTOS_TEST_DATA) / "oggcus" / "MAS01.01.rtf", r / "oggcus" / "MAS01.01.rtf");
    ASSERT_EQ(Esegui({"--root", r.string(), "new", "P"}).codice, 0);
    const fs::path file = r / "commesse" / "P" / "P.prv";
    const fs::path documento = r / "commesse" / "P" / "MAS01.01.rtf";
    ScriviFileAtomico(documento, "prima");
    ScriviFileAtomico(dir() / "p.json", EsportaJson(NodiGrandi(200, "nuovo")));
    const fs::path esempi = fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi";
    const std::string progetto = Esporta(file);
    const std::string ini = LeggiFile(r / "Custos.ini");
    const std::vector<std::vector<std::string>> comandi = {
        {"import", (dir() / "p.json").string(), file.string()},
        {"--root", r.string(), "import-staff", file.string(), (esempi / "panagral.txt").string()},
        {"--root", r.string(), "migrate", file.string()},
        {"--root", r.string(), "config", "SCUOLA", "NOME", "Liceo"},
        {"--root", r.string(), "new", "Altro"},
        {"--root", r.string(), "--yes", "new", "P"},
        {"--root", r.string(), "document", file.string(), "MAS01.01", documento.string()},
    };
    auto prova = [&](const std::string& disco, const std::string& messaggio) {
        for (const auto& c : comandi) {
            SCOPED_TRACE(disco + ": " + c[c.size() > 3 ? 2 : 0]);
            const auto e = Esegui(c);
            EXPECT_NE(e.codice, 0);
            EXPECT_FALSE(e.errori.empty());
            EXPECT_NE(e.errori.find(messaggio), std::string::npos) << e.errori;
            EXPECT_EQ(Esporta(file), progetto);
            EXPECT_EQ(LeggiFile(r / "Custos.ini"), ini);
            EXPECT_EQ(LeggiFile(documento), "prima");
        }
    };

    if (montato) {
        {
            std::ofstream riempi(disco / "riempitivo", std::ios::binary);
            const std::string blocco(4096, 'x');
            while (riempi.write(blocco.data(), static_cast<std::streamsize>(blocco.size())) && riempi.flush()) {
            }
        }
        prova("pieno", "pazio su disco esaurito");
        ASSERT_EQ(std::system(("mount -o remount,ro " + Quota(disco.string())).c_str()), 0);
    } else {
        for (const auto& voce : fs::recursive_directory_iterator(r)) {
            fs::permissions(voce.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
        fs::permissions(r, fs::perms::owner_write, fs::perm_options::remove);
    }
    prova("sola lettura", "");
}
