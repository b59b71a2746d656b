// Projects and archives of earlier installations: conversion, opening, saving with the original
// kept aside, and the command line.
#include "ScrittoreParadox.h"

#include "common/Aiuti.h"
#include "shell/Applicazione.h"
#include "store/ConversioneParadox.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaAnalisi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sys/wait.h>

namespace custos {
namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;
using prova::TabellaScritta;
using T = TipoCampoParadox;

// Repeats motivo and cuts to exactly n characters: n = 5 with "ab" gives "ababa".
std::string Ripeti(std::size_t n, const std::string& motivo) {
    std::string s;
    while (s.size() < n) {
        s += motivo;
    }
    s.resize(n);
    return s;
}

// The project as its JSON gives it: an older format (root version 1, a single installer in
// "Anagrafica"), memos of every size, a picture, a full-length name, texts with accented letters.
std::string JsonProgetto() {
    std::vector<TNodo> nodi;
    // imgindex is the code modulo 7, so it varies between nodes; node 4 gets -1 below.
    auto nodo = [&](int32_t codice, std::optional<int32_t> parent, std::string nome, int32_t tiposin,
                    int32_t tipogbl, std::string dati, std::string descrizione = {}) {
        TNodo n;
        n.codice = codice;
        n.parent = parent;
        n.nome = std::move(nome);
        n.descrizione = std::move(descrizione);
        n.dati = std::move(dati);
        n.imgindex = codice % 7;
        n.tiposin = tiposin;
        n.tipogbl = tipogbl;
        nodi.push_back(std::move(n));
    };
    nodo(1, std::nullopt, "Dati progetto", 1, 1, "2.0\r\n");
    nodo(3, 1, "Dati generali", 2, 0, "#ScuolaNome\r\nIstituto \"Citt\xE0 di Lecce\"\r\n#ScuolaComune\r\nLecce\r\n");
    nodo(4, 1, "Anagrafica", 3, 0,
         "#TitolareNome\r\nScuola\r\n#InstallatoreNome\r\nDitta Rossi\r\n#InstallatoreProTempore\r\nMario\r\n"
         "#InstallatoreIndirizzo\r\nVia Roma 1\r\n#InstallatoreComune\r\nLecce\r\n#InstallatoreCap\r\n73100\r\n"
         "#InstallatoreProvincia\r\nLE\r\n#InstallatoreDispNome\r\nPC\r\n#InstallatoreDispMat\r\n123\r\n"
         "#InstallatoreDispDes\r\nServer\r\n");
    nodo(5, 1, "Banche dati personali trattate", 4, 3, "");
    // Description lengths around the writer's limits: 0 is blank, 1 fits the one in-record byte,
    // 15–17 straddle a 16-byte chunk, 2048–2049 the default sub-allocation threshold, 4087–4088
    // one single-blob unit; "dati" gets twice each length.
    const std::size_t lunghezze[] = {0, 1, 2, 15, 16, 17, 100, 2048, 2049, 4087, 4088, 12000};
    int32_t codice = 20;
    for (const std::size_t n : lunghezze) {
        nodo(codice, 5, "Banca dati " + std::to_string(n), 9, 3,
             Ripeti(n * 2, "#Luogo\r\nSegreteria \xE8 qui\r\n"), Ripeti(n, "Perch\xE9 s\xEC. "));
        ++codice;
    }
    // A name exactly kLunghezzaNome characters long.
    nodo(40, std::nullopt, Ripeti(kLunghezzaNome, "Nodo con nome lungo \xE0 "), 0, 0, "");
    nodo(41, std::nullopt, "Valutazione del rischio", 10, 2, "Minaccia\r\nM2\r\n", "\r\n  \r\n");
    // The 3000-byte picture plus its prefix exceeds 2048 and goes to a single-blob block, while
    // the one-byte picture plus prefix is sub-allocated.
    std::vector<uint8_t> foto(3000);
    for (std::size_t i = 0; i < foto.size(); ++i) {
        foto[i] = static_cast<uint8_t>(i * 31);
    }
    nodi[1].immagine = foto;
    nodi[2].immagine = std::vector<uint8_t>{0x42};
    // A negative value checks that the sign survives the integer encoding.
    nodi[3].imgindex = -1;
    return EsportaJson(nodi);
}

// The nodes' table, written in another order than the keys, with the fields shuffled and an extra one.
TabellaScritta TabellaDaJson(const std::string& json, uint16_t codicePagina = 1252) {
    // Rows are written in reverse order and fields permuted, so after reordering field 0 is
    // "tipogbl", 1 is "nome" and 2 is "codice"; a reader must go by field name, not by position.
    auto nodi = NodiDaJson(json);
    std::reverse(nodi.begin(), nodi.end());
    auto t = prova::TabellaProgetto(nodi, codicePagina);
    const std::array<std::size_t, 9> ordine = {8, 2, 0, 4, 3, 5, 1, 7, 6};
    TabellaScritta u = t;
    u.campi.clear();
    for (const auto i : ordine) {
        u.campi.push_back(t.campi[i]);
    }
    u.campi.push_back({"Note", T::Alfa, 10});
    for (std::size_t r = 0; r < t.record.size(); ++r) {
        u.record[r].clear();
        for (const auto i : ordine) {
            u.record[r].push_back(t.record[r][i]);
        }
        // Every row's extra "Note" field gets "x".
        u.record[r].emplace_back(std::in_place_type<std::string>, "x");
    }
    return u;
}

std::string Contenuto(const fs::path& f) { return LeggiFile(f); }

// The files of a folder, without the claim an open project holds on its file.
std::map<std::string, std::string> ContenutoCartella(const fs::path& cartella) {
    std::map<std::string, std::string> out;
    for (const auto& v : fs::directory_iterator(cartella)) {
        const std::string nome = v.path().filename().string();
        // Skips subfolders and files named like ".….blocco"; the map is keyed by file name.
        if (v.is_regular_file() && !(nome.starts_with(".") && nome.ends_with(".blocco"))) {
            out[v.path().filename().string()] = Contenuto(v.path());
        }
    }
    return out;
}

// For each code page the written table must be recognised and must convert to exactly the JSON's
// nodes, so text stored in 850 comes back in Windows-1252.
TEST(ConversioneParadox, ProjectEqualsTheJsonItWasWrittenFrom) {
    const std::string json = JsonProgetto();
    for (const uint16_t codicePagina : {1252, 850}) {
        SCOPED_TRACE(codicePagina);
        prova::CartellaTemporanea tmp;
        prova::ScriviSuDisco(TabellaDaJson(json, codicePagina), tmp() / "vecchio.prv");
        EXPECT_TRUE(EParadox(tmp() / "vecchio.prv"));
        EXPECT_EQ(NodiDaParadox(tmp() / "vecchio.prv"), NodiDaJson(json));
    }
}

struct CasoNonProgetto {
    const char* nome;
    std::function<void(TabellaScritta&)> modifica;
    const char* messaggio;
};

// Each case breaks one rule on the reordered table: field 1 is "nome", field 0 is "tipogbl", and
// value 2 of each row is the key, so the duplicate case copies row 0's key into row 1.
TEST(ConversioneParadox, TablesThatAreNoProjectAreRefused) {
    const CasoNonProgetto casi[] = {
        {"missing field", [](TabellaScritta& t) { t.campi[1].nome = "nominativo"; }, "manca il campo \"nome\""},
        {"text in an integer field",
         [](TabellaScritta& t) {
             t.campi[0] = {"tipogbl", T::Alfa, 4};
             t.record[0][0].emplace<std::string>("2");
         },
         "campo \"tipogbl\" contiene un valore di tipo non previsto"},
        {"duplicate key", [](TabellaScritta& t) { t.record[1][2] = t.record[0][2]; }, "pi\xF9 righe con il codice"},
        {"row without key", [](TabellaScritta& t) { t.record[1][2] = {}; }, "senza codice"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        prova::CartellaTemporanea tmp;
        auto t = TabellaDaJson(JsonProgetto());
        caso.modifica(t);
        prova::ScriviSuDisco(t, tmp() / "p.prv");
        try {
            (void)NodiDaParadox(tmp() / "p.prv");
            ADD_FAILURE() << "converted a table that is no project";
        } catch (const ErroreDati& e) {
            EXPECT_THAT(e.what(), HasSubstr(caso.messaggio));
        }
    }
}

// EParadox must say no for our own project format, a missing file and an empty file.
TEST(ConversioneParadox, OurOwnFilesAreNotTakenForParadox) {
    prova::CartellaTemporanea tmp;
    ScriviProgetto(tmp() / "p.prv", NodiDaJson(JsonProgetto()));
    EXPECT_FALSE(EParadox(tmp() / "p.prv"));
    EXPECT_FALSE(EParadox(tmp() / "manca.prv"));
    std::ofstream(tmp() / "vuoto.prv");
    EXPECT_FALSE(EParadox(tmp() / "vuoto.prv"));
}

// An installation with an old project in its own folder, its whole family beside it.
class ProgettoParadox : public ::testing::Test {
protected:
    // Writes the project, six index-like files sharing its base name (two in upper case) and an
    // unrelated "vecchio2.prv", then snapshots the folder; the damage test calls this again to
    // rewrite everything.
    void SetUp() override {
        cartella = radice() / "commesse" / "vecchio";
        fs::create_directories(cartella);
        progetto = cartella / "vecchio.prv";
        prova::ScriviSuDisco(TabellaDaJson(json), progetto);
        for (const char* ext : {".px", ".val", ".xg0", ".yg0", ".XG1", ".YG1"}) {
            std::ofstream(cartella / (std::string("vecchio") + ext)) << "indice " << ext;
        }
        std::ofstream(cartella / "vecchio2.prv") << "un altro progetto";
        originale = ContenutoCartella(cartella);
    }

    // The same project imported from its JSON and opened as any project of ours.
    std::vector<TNodo> ApertoDaJson() {
        // The same nodes saved in our own format under the same root and opened by a second
        // Applicazione, so both go through the same migration on opening.
        const fs::path f = radice() / "commesse" / "json" / "json.prv";
        fs::create_directories(f.parent_path());
        ScriviProgetto(f, NodiDaJson(json));
        InterazioneScriptata i;
        Applicazione altra(Installazione::Da(radice()), i);
        EXPECT_TRUE(ApriProgetto(altra, f));
        return altra.TabellaLavoro.Tutti();
    }

    prova::CartellaTemporanea radice;
    std::string json = JsonProgetto();
    fs::path cartella, progetto;
    std::map<std::string, std::string> originale;
    InterazioneScriptata inter;
    // Declared after radice and inter, which it uses, so both exist when it is built.
    Applicazione app{Installazione::Da(radice()), inter};
};

// Opening migrates the project the same way as the JSON copy: "Dati progetto" gets tipogbl 2 and
// the single installer takes the numbered form; the folder stays as it was and no error is shown.
TEST_F(ProgettoParadox, OpensAndMigratesLikeTheSameProjectFromJson) {
    ASSERT_TRUE(ApriProgetto(app, progetto));
    const auto nodi = app.TabellaLavoro.Tutti();
    EXPECT_EQ(nodi, ApertoDaJson());
    EXPECT_EQ(app.TabellaLavoro.NodoPerNome("Dati progetto")->tipogbl, 2);
    EXPECT_THAT(app.TabellaLavoro.NodoPerNome("Anagrafica")->dati, HasSubstr("#NumInstEsterni\r\n1\r\n#InstallatoreNome0\r\n"));
    // Opening leaves the original exactly as it was.
    EXPECT_EQ(ContenutoCartella(cartella), originale);
    EXPECT_TRUE(inter.Mostrati("errore").empty());
}

// The first save replaces the table with our format, moves the whole family except "vecchio2.prv"
// into "paradox-originale" and shows one message; a second save shows none and leaves the copy as
// it is.
TEST_F(ProgettoParadox, FirstSaveKeepsTheOriginalAsideAndSaysSoOnce) {
    ASSERT_TRUE(ApriProgetto(app, progetto));
    const auto nodi = app.TabellaLavoro.Tutti();
    Salva(app);

    EXPECT_FALSE(EParadox(progetto));
    const fs::path copia = cartella / "paradox-originale";
    std::map<std::string, std::string> famiglia = originale;
    famiglia.erase("vecchio2.prv");
    EXPECT_EQ(ContenutoCartella(copia), famiglia);
    // Only the table itself, now ours, and the unrelated file stay in the project's folder.
    EXPECT_EQ(ContenutoCartella(cartella).size(), 2U);
    EXPECT_EQ(Contenuto(cartella / "vecchio2.prv"), originale["vecchio2.prv"]);
    ASSERT_EQ(inter.Mostrati("informazione").size(), 1U);
    EXPECT_THAT(inter.Mostrati("informazione")[0], HasSubstr("paradox-originale"));

    Salva(app);
    EXPECT_EQ(inter.Mostrati("informazione").size(), 1U);
    EXPECT_EQ(ContenutoCartella(copia), famiglia);

    TabellaNodi salvato;
    salvato.Apri(progetto);
    EXPECT_EQ(salvato.Tutti(), nodi);
}

// An existing "paradox-originale" is left alone and the copy goes to "paradox-originale-2".
TEST_F(ProgettoParadox, AnEarlierBackupIsNeverOverwritten) {
    fs::create_directories(cartella / "paradox-originale");
    std::ofstream(cartella / "paradox-originale" / "vecchio.prv") << "conversione precedente";
    ASSERT_TRUE(ApriProgetto(app, progetto));
    Salva(app);
    EXPECT_EQ(Contenuto(cartella / "paradox-originale" / "vecchio.prv"), "conversione precedente");
    EXPECT_EQ(Contenuto(cartella / "paradox-originale-2" / "vecchio.prv"), originale["vecchio.prv"]);
}

struct CasoDanno {
    const char* nome;
    std::function<void(const fs::path& progetto)> danno;
    const char* messaggio;
};

// Each case starts from a fresh SetUp; the snapshot is taken after the damage, so the check is
// that a refused opening changes nothing and leaves no table open.
TEST_F(ProgettoParadox, DamagedProjectIsRefusedAndLeftAsItWas) {
    const CasoDanno casi[] = {
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 100); }, "danneggiata"},
        {"memo file missing", [](const fs::path& p) { fs::remove(p.parent_path() / "vecchio.mb"); },
         "manca il file dei memo"},
        {"encrypted",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(0x5C);
             f.write("\x12\x34\x56\x78", 4);
         },
         "tabella protetta da password"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        caso.danno(progetto);
        const auto prima = ContenutoCartella(cartella);
        InterazioneScriptata i;
        Applicazione a(Installazione::Da(radice()), i);
        EXPECT_FALSE(ApriProgetto(a, progetto));
        ASSERT_EQ(i.Mostrati("errore").size(), 1U);
        EXPECT_THAT(i.Mostrati("errore")[0], HasSubstr(caso.messaggio));
        EXPECT_FALSE(a.TabellaLavoro.Aperta());
        EXPECT_EQ(ContenutoCartella(cartella), prima);
    }
}

// An archive whose field set and order differ from the project table, with its rows written in
// reverse key order and a 5000-byte "dati" in a single-blob block; at start it is read, the
// original .db and .mb are kept in "paradox-originale" and the .mb is gone from the archive
// folder.
TEST(ArchivioParadox, ReadAtStartWithItsOriginalKept) {
    prova::CartellaTemporanea radice;
    const auto inst = Installazione::Da(radice());
    fs::create_directories(inst.CartellaArchivi);
    TabellaScritta t;
    t.campi = {{"codice", T::Lungo, 4},  {"parent", T::Lungo, 4},   {"nome", T::Alfa, 150},
               {"descrizione", T::Memo, 11}, {"immagine", T::Grafico, 11}, {"imgindex", T::Lungo, 4},
               {"dati", T::Memo, 11}};
    auto v = [](auto x) { return prova::ValoreScritto(x); };
    t.record = {
        {v(int64_t{2}), v(int64_t{1}), v(std::string("Sicurezza fisica")), {}, {}, v(int64_t{4}),
         v(Ripeti(5000, "Domanda\r\nM1\r\nP2\r\n"))},
        {v(int64_t{1}), {}, v(std::string("Archivio Analisi")), v(std::string("radice")), {}, v(int64_t{0}), {}},
    };
    prova::ScriviSuDisco(t, inst.FileAnalisi);
    const auto db = Contenuto(inst.FileAnalisi);
    const auto mb = Contenuto(inst.CartellaArchivi / "Analisi.mb");

    InterazioneScriptata inter;
    Applicazione app(inst, inter);
    app.PreparaArchivio();
    app.Avvia();
    const auto righe = app.Analisi.Tutti();
    ASSERT_EQ(righe.size(), 2U);
    EXPECT_EQ(righe[0].codice, 1);
    EXPECT_EQ(righe[0].nome, "Archivio Analisi");
    EXPECT_EQ(righe[0].descrizione, "radice");
    EXPECT_FALSE(righe[0].parent.has_value());
    EXPECT_EQ(righe[1].parent, 1);
    EXPECT_EQ(righe[1].imgindex, 4);
    EXPECT_EQ(righe[1].dati, Ripeti(5000, "Domanda\r\nM1\r\nP2\r\n"));
    EXPECT_EQ(Contenuto(inst.CartellaArchivi / "paradox-originale" / "Analisi.db"), db);
    EXPECT_EQ(Contenuto(inst.CartellaArchivi / "paradox-originale" / "Analisi.mb"), mb);
    EXPECT_FALSE(fs::exists(inst.CartellaArchivi / "Analisi.mb"));
}

// Runs the command-line program through the shell, each argument in single quotes and stderr
// discarded; returns the exit code (-1 if the program did not exit normally) and all of stdout.
std::pair<int, std::string> Cli(const std::vector<std::string>& argomenti) {
    std::string comando = CUSTOS_CLI;
    for (const auto& a : argomenti) {
        comando += " '" + a + "'";
    }
    FILE* p = ::popen((comando + " 2>/dev/null").c_str(), "r");
    std::string uscita;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
        uscita.append(buf.data(), n);
    }
    const int stato = ::pclose(p);
    return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, uscita};
}

// "export" prints the same JSON that exporting the JSON's nodes gives; "migrate" prints the
// project path, leaves our format in its place and keeps the original aside.
TEST_F(ProgettoParadox, CommandLineExportsAndMigrates) {
    const auto [rcExport, uscita] = Cli({"--root", radice().string(), "export", progetto.string()});
    EXPECT_EQ(rcExport, 0);
    EXPECT_EQ(uscita, EsportaJson(NodiDaJson(json)));

    const auto [rcMigra, percorso] = Cli({"--root", radice().string(), "migrate", progetto.string()});
    EXPECT_EQ(rcMigra, 0);
    EXPECT_EQ(percorso, progetto.string() + "\n");
    EXPECT_FALSE(EParadox(progetto));
    EXPECT_EQ(Contenuto(cartella / "paradox-originale" / "vecchio.prv"), originale["vecchio.prv"]);
    TabellaNodi t;
    t.Apri(progetto);
    EXPECT_EQ(t.Tutti(), ApertoDaJson());
}

} // namespace
} // namespace custos
