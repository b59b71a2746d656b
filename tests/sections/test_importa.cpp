// Staff list import: the interchange files, the candidates, "Conferma" and the command line.
#include "Aiuti.h"

#include "common/Aiuti.h"
#include "common/Programma.h"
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

// The day that decides whether a service is running: one ending on this date counts, one that
// ended the day before does not.
constexpr TData kOggi{2026, 3, 15};

// A service line: identifier, end date, role in their columns.
std::string Servizio(const std::string& id, const std::string& fine, const std::string& ruolo) {
    // Columns 0 to 3 are identifier, a fixed 1, start date and end date; the loop fills 4 to 15
    // with x, so the role lands at 16 and a fixed 18 closes the line.
    std::string r = id + "|1|01/09/2020|" + fine;
    for (int c = 4; c < 16; ++c) {
        r += "|x";
    }
    return r + "|" + ruolo + "|18";
}

std::string Persona(const std::string& id, const std::string& cognome, const std::string& nome,
                    const std::string& cf = "CF") {
    // Fields in order: identifier, a fixed SCUOLA, surname, name, sex, tax code, birth date;
    // surname sits at index 2, name at 3 and tax code at 5.
    return id + "|SCUOLA|" + cognome + "|" + nome + "|F|" + cf + "|01/01/1970";
}

class SezioniImporta : public testing::Test {
protected:
    prova::CartellaTemporanea dir;
    InterazioneScriptata in;

    // Ends every line with CRLF, writes the file atomically and returns its path.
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
    // Role 0 makes a teacher and 1 ATA: person 1's 2019 service is closed but a later open role-1
    // service keeps them; person 3 ended yesterday, person 4 has role 2 and person 5 has no
    // service, so all three are left out.
    const auto c = Candidati(
        {Persona("1", "Chiuso", "Poi aperto"), Persona("2", "Oggi", "X"), Persona("3", "Ieri", "X"),
         Persona("4", "Ruolo2", "X"), Persona("5", "Senza", "Servizi"), Persona("6", "Ata", "X")},
        {Servizio("1", "31/08/2019", "0"), Servizio("2", "15/03/2026", "0"), Servizio("3", "14/03/2026", "0"),
         Servizio("4", "", "2"), Servizio("1", "", "1"), Servizio("6", "", "1"), Servizio("6", "", "0")});
    // Survivors keep the order of the persons file; person 1's end date is empty because the
    // service that keeps them is open.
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
    // A quoted field keeps its quotes and shields the pipe inside it, while a tab splits fields
    // like a pipe, so "Tab\tX" gives surname Tab and name X; these lines carry no birth date and
    // are still read.
    const auto c = Candidati({"7|S|\"De|Santis\"|Maria|F|CF7", "8|S|Tab\tX|Nome|F|CF8"},
                             {Servizio("7", "", "0"), Servizio("8", "", "0")});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].cognome, "\"De|Santis\"");
    EXPECT_EQ(c[0].codiceFiscale, "CF7");
    EXPECT_EQ(c[1].cognome, "Tab");
    EXPECT_EQ(c[1].nome, "X");
}

TEST_F(SezioniImporta, DataIllegibileOFileMancanteNonDannoNulla) {
    // An impossible date such as 31 February rejects the whole read with ErroreDati.
    EXPECT_THROW(Candidati({Persona("1", "A", "B")}, {Servizio("1", "31/02/2026", "0")}), ErroreDati);
    EXPECT_THROW(LeggiCandidati(dir() / "manca.txt", dir() / "pservizi.txt", kOggi), Errore);
}

TEST_F(SezioniImporta, ServiziCercatiAccantoAllAnagrafica) {
    Scrivi("panagral.txt", {});
    // With no services file beside the persons file, FileServizi shows one information message and
    // returns nothing.
    EXPECT_FALSE(FileServizi(dir() / "panagral.txt", in));
    EXPECT_EQ(in.Mostrati("informazione").size(), 1u);
    Scrivi("PSERVIZI.TXT", {});
    // The lookup ignores letter case, so PSERVIZI.TXT is found.
    EXPECT_EQ(FileServizi(dir() / "panagral.txt", in), dir() / "PSERVIZI.TXT");
    in.risposte = {(dir() / "panagral.txt").string()};
    // Each call consumes one scripted reply as the chosen path; with none left the choice counts
    // as cancelled.
    EXPECT_EQ(ScegliFileAnagrafica(in, dir()), dir() / "panagral.txt");
    EXPECT_EQ(ScegliFileAnagrafica(in, dir()), std::nullopt); // cancelled
}

namespace {

// UTF-8 text as UTF-16 with its mark.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    // Decodes UTF-8 by the lead byte: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
    // four; the lead keeps its low 5, 4 or 3 bits and each continuation adds 6, so C3 92 gives (3
    // << 6) | 0x12 = 0xD2. Input must be well-formed.
    std::u32string punti;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t p = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < n; ++k) {
            p = (p << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        punti.push_back(p);
        i += n;
    }
    // The byte order mark goes first, FE FF for big-endian and FF FE for little-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto unita = [&](char32_t u) {
        // Each 16-bit unit is split into its high and low byte, written in the chosen order.
        const char alto = static_cast<char>(u >> 8), basso = static_cast<char>(u & 0xFF);
        out += bigEndian ? alto : basso;
        out += bigEndian ? basso : alto;
    };
    for (const char32_t p : punti) {
        // Code points from 0x10000 up become a surrogate pair: for 0x1F600, 0xF600 >> 10 = 0x3D
        // gives 0xD83D and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
        if (p >= 0x10000) {
            unita(0xD800 + ((p - 0x10000) >> 10));
            unita(0xDC00 + ((p - 0x10000) & 0x3FF));
        } else {
            unita(p);
        }
    }
    return out;
}

} // namespace

// Staff files saved by other systems were taken without a word: UTF-16 gave names with a NUL between the
// letters, UTF-8 gave "NICOL\xC3\x92", a UTF-8 mark dropped the first person.
TEST_F(SezioniImporta, CodificheDeiFileDelPersonale) {
    // The same two people as UTF-8 and as Windows-1252 bytes; whatever the input encoding, names
    // must end as the same Windows-1252 bytes.
    const std::string persone = Persona("1", "NICOL\xC3\x92", "Jos\xC3\xA8", "CF1") + "\r\n" +
                                Persona("2", "D'Annunzio", "Gabriele", "CF2") + "\r\n";
    const std::string cp1252 = Persona("1", "NICOL\xD2", "Jos\xE8", "CF1") + "\r\n" +
                               Persona("2", "D'Annunzio", "Gabriele", "CF2") + "\r\n";
    const std::string servizi = Servizio("1", "", "0") + "\r\n" + Servizio("2", "", "1") + "\r\n";
    struct Caso {
        const char* nome;
        std::string anagrafica;
        const char* codifica;
    };
    const Caso casi[] = {
        {"UTF-8", persone, "UTF-8"},
        {"UTF-8 con BOM", "\xEF\xBB\xBF" + persone, "UTF-8"},
        {"UTF-16 LE", Utf16(persone, false), "UTF-16 LE"},
        {"UTF-16 BE", Utf16(persone, true), "UTF-16 BE"},
        {"Windows-1252", cp1252, "Windows-1252"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ScriviFileAtomico(dir() / "panagral.txt", c.anagrafica);
        // The services file is always UTF-16 LE here, so the report must name each file's encoding
        // separately, and a UTF-8 mark must not cost the first person.
        ScriviFileAtomico(dir() / "pservizi.txt", Utf16(servizi, false));
        const auto l = LeggiPersonale(dir() / "panagral.txt", dir() / "pservizi.txt", kOggi);
        ASSERT_EQ(l.candidati.size(), 2u);
        EXPECT_EQ(l.candidati[0].id, "1");
        EXPECT_EQ(l.candidati[0].cognome, "NICOL\xD2");
        EXPECT_EQ(l.candidati[0].nome, "Jos\xE8");
        EXPECT_EQ(l.candidati[1].profilo, "ATA");
        EXPECT_EQ(l.Codifiche(), std::string("File letti: panagral.txt in ") + c.codifica +
                                     ", pservizi.txt in UTF-16 LE.");
        // Distinct tax codes CF1 and CF2 give no repeated-code warning.
        EXPECT_EQ(l.AvvisoCodiciRipetuti(), "");
    }
}

// What cannot become Windows-1252 text is refused with its file and line, never mangled; so is a line
// with an identifier and no name, which added a blank person and an appointment without a name.
TEST_F(SezioniImporta, RighePersonaleRifiutateConIlLoroNumero) {
    const std::string buona = Persona("1", "Blu", "Carla") + "\r\n";
    struct Caso {
        const char* nome;
        std::string anagrafica;
        std::string atteso;
    };
    const Caso casi[] = {
        {"UTF-8 fuori da Windows-1252", buona + Persona("2", "\xC5\x81ukasz", "Nowak") + "\r\n",
         "Il file panagral.txt, riga 2: "},
        {"UTF-16 fuori da Windows-1252", Utf16(buona + buona + Persona("3", "\xCE\xA9mega", "X") + "\r\n", false),
         "Il file panagral.txt, riga 3: "},
        {"UTF-16 troncato", Utf16(buona, true) + std::string(1, '\0'), "non \xE8 un testo UTF-16 completo"},
        {"UTF-16 senza contrassegno", Utf16(buona, false).substr(2), "contiene caratteri nulli"},
        {"byte indefinito", buona + Persona("2", "A\x81", "B") + "\r\n", "riga 2: il byte 0x81"},
        {"senza nome", buona + "\r\n" + Persona("7", "", "") + "\r\n", "riga 3: la persona con identificativo 7 non ha"},
    };
    // Identifiers 1 and 7 both have an open service, so every rejection comes from the persons
    // file alone.
    ScriviFileAtomico(dir() / "pservizi.txt", Servizio("1", "", "0") + "\r\n" + Servizio("7", "", "0") + "\r\n");
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ScriviFileAtomico(dir() / "panagral.txt", c.anagrafica);
        try {
            LeggiPersonale(dir() / "panagral.txt", dir() / "pservizi.txt", kOggi);
            ADD_FAILURE() << "accepted";
        } catch (const ErroreDati& e) {
            // Each message must carry the case's detail and also name the persons file.
            EXPECT_NE(std::string(e.what()).find(c.atteso), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("panagral.txt"), std::string::npos) << e.what();
        }
    }
    // A surname alone is a name; a blank line is no person.
    ScriviFileAtomico(dir() / "panagral.txt", "\r\n" + Persona("7", "Solo", "") + "\r\n");
    // Only person 7 is in this persons file, so one candidate is expected.
    EXPECT_EQ(LeggiCandidati(dir() / "panagral.txt", dir() / "pservizi.txt", kOggi).size(), 1u);
}

TEST_F(SezioniImporta, CodiciFiscaliRipetutiSonoSegnalati) {
    // Tax codes are compared ignoring case, so the upper and lower forms for ids 1, 3 and 6 match;
    // the two empty codes of 4 and 5 are not reported, and id 2 shares only a name.
    const auto l = LeggiPersonale(
        Scrivi("panagral.txt", {Persona("1", "Rossi", "Ada", "RSSDAA80A01H501U"), Persona("2", "Rossi", "Ada", "X"),
                                Persona("3", "Bianchi", "Ugo", "rssdaa80a01h501u"), Persona("4", "Neri", "Eva", ""),
                                Persona("5", "Verdi", "Ivo", ""), Persona("6", "Gialli", "Lea", "RSSDAA80A01H501U")}),
        Scrivi("pservizi.txt", {Servizio("1", "", "0"), Servizio("2", "", "0"), Servizio("3", "", "1"),
                                Servizio("4", "", "0"), Servizio("5", "", "0"), Servizio("6", "", "0")}),
        kOggi);
    EXPECT_EQ(l.candidati.size(), 6u); // warned about, not dropped
    ASSERT_EQ(l.codiciRipetuti.size(), 1u);
    // The warning lists identifier, surname and name of each holder in file order, one line per
    // repeated code.
    EXPECT_EQ(l.AvvisoCodiciRipetuti(), "Attenzione: lo stesso codice fiscale compare per pi\xF9 persone. Controllare "
                                        "i dati prima di importarle.\r\nRSSDAA80A01H501U: 1 Rossi Ada, 3 Bianchi Ugo, "
                                        "6 Gialli Lea");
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
        // Ties the section to node 4, so its saves land in the table where the checks read them.
        CollegaNodo(a, t, 4);
    }
    std::unique_ptr<SezIncarichi> Incarichi() {
        // Rebuilds the appointments section from node 12's stored text, showing what the import
        // wrote there.
        auto s = std::make_unique<SezIncarichi>(in);
        s->CaricaSezione(TDatiNodo::DaTesto(t.Nodo(12)->dati));
        return s;
    }
    std::vector<TElenco> Tre() {
        // Blu Carla and Verdi, with an empty name, are teachers; Neri Ugo is ATA through role 1.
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
    // Rows start at the first place, Segreteria.
    EXPECT_EQ(imp.righe[0].Didascalia(), "  1");
    EXPECT_EQ(imp.righe[0].luogo, "Segreteria");
    imp.righe[1].spuntata = false;
    // ScegliLuogo changes only ticked rows, so unticked row 1 keeps Segreteria.
    imp.ScegliLuogo("Plesso A");
    EXPECT_EQ(imp.righe[1].luogo, "Segreteria");
    // Conferma imports the ticked row, returns how many it imported and drops imported rows,
    // leaving Verdi.
    EXPECT_EQ(imp.Conferma(t), 1u);
    ASSERT_EQ(imp.righe.size(), 1u);
    EXPECT_EQ(imp.righe[0].persona.cognome, "Verdi");

    const auto stored = TDatiNodo::DaTesto(t.Nodo(4)->dati);
    // Blu Carla follows the existing Neri Ugo at index 1, with the chosen place and the Docente
    // profile.
    EXPECT_EQ(LeggiValore(stored, "NumIncaricatiTrattamento"), "2");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoPresso1"), "Plesso A");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoProfilo1"), "Docente");
    auto s = Incarichi();
    ASSERT_EQ(s->xIncarichi.Conta(), 1u);
    // The teacher's appointment names internal responsible Rossi Maria, and appointment 1 is
    // granted Banca dati alunni with SI in all four columns.
    EXPECT_EQ(s->xIncarichi.Riga(0), (std::vector<std::string>{"1", "Blu Carla", "Rossi Maria", "1"}));
    EXPECT_EQ(s->Concessioni("1"),
              (std::vector<std::vector<std::string>>{{"1", "Banca dati alunni", "SI", "SI", "SI", "SI"}}));

    // Importing the same teacher again, after deleting the person in charge, adds no appointment.
    a.xIncaricatiTrattamento().Seleziona(1);
    // The scripted si confirms deleting the selected person in charge, Blu Carla at row 1.
    in.risposte = {"si"};
    a.Elimina(5);
    ImportaPersonale di_nuovo(a, Tre());
    di_nuovo.SelezionaTutti(true);
    // Both are imported again, yet Blu Carla's appointment is not repeated; only Verdi gets a new
    // one.
    EXPECT_EQ(di_nuovo.Conferma(t), 2u);
    s = Incarichi();
    EXPECT_EQ(s->xIncarichi.Colonna(1), (std::vector<std::string>{"Blu Carla", "Verdi"}));
}

TEST_F(SezioniImportaProgetto, SenzaResponsabileInternoENienteDaImportare) {
    ImportaPersonale imp(a, Tre());
    EXPECT_FALSE(imp.NienteDaImportare());
    imp.Conferma(t);
    // With no internal responsible, the appointment's responsible cell stays empty.
    EXPECT_EQ(Incarichi()->xIncarichi.Cella(0, 2), "");
    // All three rows were imported, so none remain and nothing is left to import.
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
    // The write to the closed table throws; the section in memory stays empty and all three rows
    // remain, so nothing is half imported.
    EXPECT_THROW(imp.Conferma(t), Errore);
    EXPECT_TRUE(a.xIncaricatiTrattamento().Vuoto());
    EXPECT_EQ(imp.righe.size(), 3u);
}

TEST_F(SezioniImportaProgetto, SoloGliIdentificativiScelti) {
    Scrivi("panagral.txt", {Persona("1", "Blu", "Carla"), Persona("2", "Verdi", "Ada")});
    Scrivi("pservizi.txt", {Servizio("1", "", "0"), Servizio("2", "", "1")});
    // An identifier missing from the file is rejected with ErroreDati and nothing is stored in
    // node 4.
    EXPECT_THROW(ImportaPersonaleProgetto(t, dir() / "panagral.txt", std::nullopt, {"9"}, in, kOggi), ErroreDati);
    EXPECT_EQ(LeggiValore(TDatiNodo::DaTesto(t.Nodo(4)->dati), "NumIncaricatiTrattamento"), "");
    // Only id 2 is taken and the place argument sets its place, so Verdi is stored at index 0 with
    // Aula.
    EXPECT_EQ(ImportaPersonaleProgetto(t, dir() / "panagral.txt", std::string("Aula"), {"2"}, in, kOggi), 1u);
    const auto stored = TDatiNodo::DaTesto(t.Nodo(4)->dati);
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoCognome0"), "Verdi");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoPresso0"), "Aula");
}

// The command line says on its standard error which encoding it read and warns of repeated tax codes.
TEST(SezioniImportaCli, DiceLaCodificaLettaEAvvisaDeiCodiciRipetuti) {
    prova::CartellaTemporanea dir;
    // new Prova creates the project under commesse/Prova in the given root.
    const std::string cli = std::string(CUSTOS_CLI) + " --root " + dir().string();
    ASSERT_EQ(std::system((cli + " new Prova > /dev/null").c_str()), 0);
    const fs::path progetto = dir() / "commesse" / "Prova" / "Prova.prv";
    // A UTF-16 LE persons file with no final line break and a plain ASCII services file; both
    // people share tax code CFX.
    ScriviFileAtomico(dir() / "panagral.txt",
                      Utf16(Persona("1", "NICOL\xC3\x92", "Ada", "CFX") + "\r\n" + Persona("2", "Neri", "Eva", "CFX"),
                            false));
    ScriviFileAtomico(dir() / "pservizi.txt", Servizio("1", "", "0") + "\r\n" + Servizio("2", "", "0") + "\r\n");
    const auto e = prova::EseguiProgramma(
        CUSTOS_CLI, {"--root", dir().string(), "import-staff", progetto.string(), (dir() / "panagral.txt").string()});
    ASSERT_EQ(e.codice, 0) << e.errori;
    // Standard error shows the name in UTF-8, while the project stores the Windows-1252 byte, as
    // the last check shows.
    EXPECT_NE(e.errori.find("File letti: panagral.txt in UTF-16 LE, pservizi.txt in ASCII."), std::string::npos)
        << e.errori;
    EXPECT_NE(e.errori.find("CFX: 1 NICOL\xC3\x92 Ada, 2 Neri Eva"), std::string::npos) << e.errori;
    TabellaNodi t;
    t.Apri(progetto);
    EXPECT_EQ(LeggiValore(TDatiNodo::DaTesto(t.NodoPerNome("Anagrafica")->dati), "IncaricatiTrattamentoCognome0"),
              "NICOL\xD2");
}

TEST(SezioniImportaCli, ImportaIlCampioneUnaVoltaSola) {
    prova::CartellaTemporanea dir;
    const std::string cli = std::string(CUSTOS_CLI) + " --root " + dir().string();
    ASSERT_EQ(std::system((cli + " new Prova > " + (dir() / "out.txt").string()).c_str()), 0);
    const fs::path progetto = dir() / "commesse" / "Prova" / "Prova.prv";
    const std::string esempi = std::string(CUSTOS_SOURCE_DIR) + "/data/esempi/panagral.txt";
    // The sample persons file from the source tree; --ids takes only 1003 and 1001.
    const std::string comando = cli + " import-staff " + progetto.string() + " " + esempi + " --ids 1003,1001";
    ASSERT_EQ(std::system((comando + " > " + (dir() / "out.txt").string()).c_str()), 0);
    // Standard output holds only the project path and a newline.
    EXPECT_EQ(LeggiFile(dir() / "out.txt"), progetto.string() + "\n");
    TabellaNodi t;
    t.Apri(progetto);
    const auto stored = TDatiNodo::DaTesto(t.NodoPerNome("Anagrafica")->dati);
    EXPECT_EQ(LeggiValore(stored, "NumIncaricatiTrattamento"), "2");
    EXPECT_EQ(LeggiValore(stored, "IncaricatiTrattamentoCognome0"), "Gentili");
    t.Chiudi();
    // A missing persons file must end with a non-zero exit status; its error text is discarded.
    EXPECT_NE(std::system((cli + " import-staff " + progetto.string() + " " + dir().string() +
                           "/manca.txt 2> /dev/null").c_str()), 0);
}

} // namespace
