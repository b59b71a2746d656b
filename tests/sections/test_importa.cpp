// Staff list import: the interchange files, the candidates, "Conferma" and the command line.
#include "Aiuti.h"

#include "common/Aiuti.h"
#include "sections/ImportaPersonale.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezIncarichi.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace custos;
namespace fs = std::filesystem;

namespace {

constexpr TData kOggi{2026, 3, 15};

// A service line: identifier, end date, role in their columns.
std::string Servizio(const std::string& id, const std::string& fine, const std::string& ruolo) {
    std::string r = id + "|1|01/09/2020|" + fine;
    for (int c = 4; c < 16; ++c) {
        r += "|x";
    }
    return r + "|" + ruolo + "|18";
}

std::string Persona(const std::string& id, const std::string& cognome, const std::string& nome,
                    const std::string& cf = "CF") {
    return id + "|SCUOLA|" + cognome + "|" + nome + "|F|" + cf + "|01/01/1970";
}

class SezioniImporta : public testing::Test {
protected:
    prova::CartellaTemporanea dir;
    InterazioneScriptata in;

    fs::path Scrivi(const std::string& nome, const std::vector<std::string>& righe) {
        std::string t;
        for (const auto& r : righe) {
            t += r + "\r\n";
        }
        ScriviFileAtomico(dir() / nome, t);
        return dir() / nome;
    }
    std::vector<TElenco> Candidati(const std::vector<std::string>& persone, const std::vector<std::string>& servizi) {
        return LeggiCandidati(Scrivi("panagral.txt", persone), Scrivi("pservizi.txt", servizi), kOggi);
    }
};

TEST_F(SezioniImporta, ServiziAttiviERuoli) {
    const auto c = Candidati(
        {Persona("1", "Chiuso", "Poi aperto"), Persona("2", "Oggi", "X"), Persona("3", "Ieri", "X"),
         Persona("4", "Ruolo2", "X"), Persona("5", "Senza", "Servizi"), Persona("6", "Ata", "X")},
        {Servizio("1", "31/08/2019", "0"), Servizio("2", "15/03/2026", "0"), Servizio("3", "14/03/2026", "0"),
         Servizio("4", "", "2"), Servizio("1", "", "1"), Servizio("6", "", "1"), Servizio("6", "", "0")});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].cognome, "Chiuso");
    EXPECT_EQ(c[0].profilo, "ATA");
    EXPECT_EQ(c[0].dataTermine, "");
    EXPECT_EQ(c[1].cognome, "Oggi");
    EXPECT_EQ(c[1].profilo, "Docente");
    EXPECT_EQ(c[2].cognome, "Ata");
    EXPECT_EQ(c[2].profilo, "ATA"); // the first qualifying service decides
}

TEST_F(SezioniImporta, VirgoletteETabulazioni) {
    const auto c = Candidati({"7|S|\"De|Santis\"|Maria|F|CF7", "8|S|Tab\tX|Nome|F|CF8"},
                             {Servizio("7", "", "0"), Servizio("8", "", "0")});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].cognome, "\"De|Santis\"");
    EXPECT_EQ(c[0].codiceFiscale, "CF7");
    EXPECT_EQ(c[1].cognome, "Tab");
    EXPECT_EQ(c[1].nome, "X");
}

TEST_F(SezioniImporta, DataIllegibileOFileMancanteNonDannoNulla) {
    EXPECT_THROW(Candidati({Persona("1", "A", "B")}, {Servizio("1", "31/02/2026", "0")}), ErroreDati);
    EXPECT_THROW(LeggiCandidati(dir() / "manca.txt", dir() / "pservizi.txt", kOggi), Errore);
}

TEST_F(SezioniImporta, ServiziCercatiAccantoAllAnagrafica) {
    Scrivi("panagral.txt", {});
    EXPECT_FALSE(FileServizi(dir() / "panagral.txt", in));
    EXPECT_EQ(in.Mostrati("informazione").size(), 1u);
    Scrivi("PSERVIZI.TXT", {});
    EXPECT_EQ(FileServizi(dir() / "panagral.txt", in), dir() / "PSERVIZI.TXT");
    in.risposte = {(dir() / "panagral.txt").string()};
    EXPECT_EQ(ScegliFileAnagrafica(in, dir()), dir() / "panagral.txt");
    EXPECT_EQ(ScegliFileAnagrafica(in, dir()), std::nullopt); // cancelled
}

class SezioniImportaProgetto : public SezioniImporta {
protected:
    TabellaNodi t;
    SezAnagrafica a{in};
    void SetUp() override {
        TabellaNodi::Crea(dir() / "p.prv");
        t.Apri(dir() / "p.prv");
        t.Inserisci({4, 1, "Anagrafica", "", "", std::nullopt, 2, 3, 0});
        t.Inserisci({12, std::nullopt, "Incarichi", "", "", std::nullopt, 13, 15, 0});
        CollegaNodo(a, t, 4);
    }
    std::unique_ptr<SezIncarichi> Incarichi() {
        auto s = std::make_unique<SezIncarichi>(in);
        s->CaricaSezione(TDatiNodo::DaTesto(t.Nodo(12)->dati));
        return s;
    }
    std::vector<TElenco> Tre() {
        return Candidati({Persona("1", "Blu", "Carla", "CF1"), Persona("2", "Verdi", "", "CF2"),
                          Persona("3", "Neri", "Ugo", "CF3")},
                         {Servizio("1", "", "0"), Servizio("2", "", "0"), Servizio("3", "", "1")});
    }
};

TEST_F(SezioniImportaProgetto, ConfermaAggiungeIncaricatiENomineDocenti) {
    a.xLuoghi().Aggiungi({"1", "Segreteria"});
    a.xLuoghi().Aggiungi({"2", "Plesso A"});
    a.xRespInterno().Aggiungi({"1", "Rossi", "Maria"});
    a.xIncaricatiTrattamento().Aggiungi({"1", "Neri", "Ugo", "ATA", "", ""});
    ImportaPersonale imp(a, Tre());
    ASSERT_EQ(imp.righe.size(), 2u); // Neri Ugo is already a person in charge
    EXPECT_EQ(imp.righe[0].Didascalia(), "  1");
    EXPECT_EQ(imp.righe[0].luogo, "Segreteria");
    imp.righe[1].spuntata = false;
    imp.ScegliLuogo("Plesso A");
    EXPECT_EQ(imp.righe[1].luogo, "Segreteria");
    EXPECT_EQ(imp.Conferma(t), 1u);
    ASSERT_EQ(imp.righe.size(), 1u);
    EXPECT_EQ(imp.righe[0].persona.cognome, "Verdi");

    const auto stored = TDatiNodo::DaTesto(t.Nodo(4)->dati);
    EXPECT_EQ(LeggiValore(stored, "NumIncaricatiTrattamento"), "2");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoPresso1"), "Plesso A");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoProfilo1"), "Docente");
    auto s = Incarichi();
    ASSERT_EQ(s->xIncarichi.Conta(), 1u);
    EXPECT_EQ(s->xIncarichi.Riga(0), (std::vector<std::string>{"1", "Blu Carla", "Rossi Maria", "1"}));
    EXPECT_EQ(s->Concessioni("1"),
              (std::vector<std::vector<std::string>>{{"1", "Banca dati alunni", "SI", "SI", "SI", "SI"}}));

    // Importing the same teacher again, after deleting the person in charge, adds no appointment.
    a.xIncaricatiTrattamento().Seleziona(1);
    in.risposte = {"si"};
    a.Elimina(5);
    ImportaPersonale di_nuovo(a, Tre());
    di_nuovo.SelezionaTutti(true);
    EXPECT_EQ(di_nuovo.Conferma(t), 2u);
    s = Incarichi();
    EXPECT_EQ(s->xIncarichi.Colonna(1), (std::vector<std::string>{"Blu Carla", "Verdi"}));
}

TEST_F(SezioniImportaProgetto, SenzaResponsabileInternoENienteDaImportare) {
    ImportaPersonale imp(a, Tre());
    EXPECT_FALSE(imp.NienteDaImportare());
    imp.Conferma(t);
    EXPECT_EQ(Incarichi()->xIncarichi.Cella(0, 2), "");
    EXPECT_TRUE(imp.righe.empty());
    EXPECT_TRUE(imp.NienteDaImportare());
    imp.Conferma(t);
    EXPECT_EQ(in.Mostrati("informazione"),
              (std::vector<std::string>{"Il file selezionato non contiene nuovi nominativi da importare.",
                                        "Elenco vuoto."}));
}

TEST_F(SezioniImportaProgetto, UnFallimentoNonLasciaMezzaImportazione) {
    const auto candidati = Tre();
    ImportaPersonale imp(a, candidati);
    t.Chiudi(); // the write fails
    EXPECT_THROW(imp.Conferma(t), Errore);
    EXPECT_TRUE(a.xIncaricatiTrattamento().Vuoto());
    EXPECT_EQ(imp.righe.size(), 3u);
}

TEST_F(SezioniImportaProgetto, SoloGliIdentificativiScelti) {
    Scrivi("panagral.txt", {Persona("1", "Blu", "Carla"), Persona("2", "Verdi", "Ada")});
    Scrivi("pservizi.txt", {Servizio("1", "", "0"), Servizio("2", "", "1")});
    EXPECT_THROW(ImportaPersonaleProgetto(t, dir() / "panagral.txt", std::nullopt, {"9"}, in, kOggi), ErroreDati);
    EXPECT_EQ(LeggiValore(TDatiNodo::DaTesto(t.Nodo(4)->dati), "NumIncaricatiTrattamento"), "");
    EXPECT_EQ(ImportaPersonaleProgetto(t, dir() / "panagral.txt", std::string("Aula"), {"2"}, in, kOggi), 1u);
    const auto stored = TDatiNodo::DaTesto(t.Nodo(4)->dati);
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoCognome0"), "Verdi");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoPresso0"), "Aula");
}

TEST(SezioniImportaCli, ImportaIlCampioneUnaVoltaSola) {
    prova::CartellaTemporanea dir;
    const std::string cli = std::string(CUSTOS_CLI) + " --root " + dir().string();
    ASSERT_EQ(std::system((cli + " new Prova > " + (dir() / "out.txt").string()).c_str()), 0);
    const fs::path progetto = dir() / "commesse" / "Prova" / "Prova.prv";
    const std::string esempi = std::string(CUSTOS_SOURCE_DIR) + "/data/esempi/panagral.txt";
    const std::string comando = cli + " import-staff " + progetto.string() + " " + esempi + " --ids 1003,1001";
    ASSERT_EQ(std::system((comando + " > " + (dir() / "out.txt").string()).c_str()), 0);
    EXPECT_EQ(LeggiFile(dir() / "out.txt"), progetto.string() + "\n");
    TabellaNodi t;
    t.Apri(progetto);
    const auto stored = TDatiNodo::DaTesto(t.NodoPerNome("Anagrafica")->dati);
    EXPECT_EQ(LeggiValore(stored, "NumIncaricatiTrattamento"), "2");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoCognome0"), "Gentili");
    t.Chiudi();
    EXPECT_NE(std::system((cli + " import-staff " + progetto.string() + " " + dir().string() +
                           "/manca.txt 2> /dev/null").c_str()), 0);
}

} // namespace
