#include "report/DatiGdpr.h"
#include "report/DocumentiGdpr.h"
#include "report/ScritturaGdpr.h"
#include "report/ScritturaSicurezza.h"

#include "AmbienteProva.h"
#include "sections/MisureAgID.h"
#include "sections/NodiGdpr.h"
#include "sections/SezViolazioni.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/VerificaAdempimenti.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;
using prova::Conta;

// The sample school's project, used by the tests that need every section filled in.
const fs::path kEsempio = fs::path(CUSTOS_SOURCE_DIR) / "data/esempi/Scuola_Esempio.json";

// Stores a section's model in its node of the open project.
void Salva(AmbienteProva& a, const std::string_view nodo, const ModelloSezione& s) {
    // Dereferences the lookup directly, so the node must already exist; the first register test
    // calls AggiungiNodiGdpr before saving.
    auto n = *a.tabella.NodoPerNome(nodo);
    n.dati = s.SalvaSezione().Testo();
    a.tabella.Aggiorna(n);
}

// A small RFC 4180 reader: rows of fields, quotes and line breaks inside quoted fields kept.
std::vector<std::vector<std::string>> LeggiCsv(std::string_view t) {
    // Starts with one row that holds one empty field, so the first character always has a field to
    // append to.
    std::vector<std::vector<std::string>> righe(1, std::vector<std::string>(1));
    bool virgolette = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (virgolette) {
            // Inside quotes, a doubled quote stands for one literal quote, and the second quote is
            // skipped.
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') {
                righe.back().back() += '"';
                ++i;
            } else if (c == '"') {
                virgolette = false;
            } else {
                righe.back().back() += c;
            }
        } else if (c == '"') {
            // A quote opens quoting wherever it appears, not only at the start of a field.
            virgolette = true;
        } else if (c == ',') {
            righe.back().emplace_back();
        } else if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            righe.emplace_back(1);
            ++i;
        } else {
            righe.back().back() += c;
        }
    }
    // A final CR LF leaves a trailing row of one empty field, which is dropped. For example,
    // "a\r\n" gives [["a"], [""]] and then [["a"]], and an empty input gives no rows.
    if (righe.back() == std::vector<std::string>(1)) {
        righe.pop_back();
    }
    return righe;
}

// An old project, made before today's data existed: every bank reads as its defaults, and a stored entry
// takes the place of the defaults of its bank alone.
TEST(RegistroGdpr, ProgettoVecchioPredefinitiPoiLaVoceSalvataVince) {
    AmbienteProva a;
    // A fresh project has no register node, so CompilaRegistro can only use the defaults.
    ASSERT_FALSE(a.tabella.NodoPerNome(kNodoRegistroTrattamenti));
    // The date passed in becomes the creation date of every default entry.
    auto voci = CompilaRegistro(a.tabella, a.inter, "01/10/2026");
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_EQ(voci[0].banca, "Banca dati alunni");
    EXPECT_EQ(voci[1].banca, "Banca dati fornitori (beni e servizi)");
    for (const auto& v : voci) {
        SCOPED_TRACE(v.banca);
        EXPECT_TRUE(v.predefinita);
        EXPECT_FALSE(v.basi.empty());
        EXPECT_FALSE(v.conservazione.empty());
        EXPECT_FALSE(v.interessati.empty());
        EXPECT_EQ(v.creato, "01/10/2026");
    }
    EXPECT_EQ(voci[0].basi[0].art6, "e");
    EXPECT_EQ(voci[1].basi[0].finalita, "Gestione dei fornitori");
    EXPECT_EQ(voci[1].basi[0].art6, "b, c");
    // The bank's communication ticks are its recipients.
    EXPECT_NE(std::find(voci[0].destinatari.begin(), voci[0].destinatari.end(),
                        "Organi costituzionali o di rilievo costituzionale"),
              voci[0].destinatari.end());

    // Adds the GDPR nodes that Salva looks up by name.
    AggiungiNodiGdpr(a.tabella);
    SezRegistroTrattamenti r(a.inter);
    Trattamento t;
    t.banca = "BANCA DATI FORNITORI (beni e servizi)"; // the name is matched ignoring case
    t.basi = {{"Acquisti", "c", "", "D.I. 129/2018"}};
    t.conservazione = {{"Fatture", "10 anni"}};
    // The "; "-separated recipients come back split into a list.
    t.destinatari = "Istituto cassiere; Agenzia delle entrate";
    t.misure = "Armadio chiuso\r\nBackup cifrato";
    t.creato = "02/09/2026";
    t.aggiornato = "03/09/2026";
    r.voci = {t};
    Salva(a, kNodoRegistroTrattamenti, r);
    SezResponsabiliEsterni p(a.inter);
    // Ditta Uno names the suppliers bank and an activity, so it appears as "Ditta Uno
    // (contabilit\xE0)" in that entry. Ditta Due names a bank that is not in the register, so it
    // appears in neither entry.
    p.voci = {{"Ditta Uno", "", "", "", "", "", "contabilit\xE0", {"Banca dati fornitori (beni e servizi)"}, "", "", false},
              {"Ditta Due", "", "", "", "", "", "", {"Altra banca"}, "", "", false}};
    Salva(a, kNodoResponsabiliEsterni, p);

    // The saved entry replaces only the suppliers bank's defaults; the pupils bank stays marked as
    // predefinita.
    voci = CompilaRegistro(a.tabella, a.inter, "01/10/2026");
    ASSERT_EQ(voci.size(), 2u);
    EXPECT_TRUE(voci[0].predefinita);
    EXPECT_FALSE(voci[1].predefinita);
    EXPECT_EQ(voci[1].basi, t.basi);
    EXPECT_EQ(voci[1].conservazione, t.conservazione);
    EXPECT_EQ(voci[1].misure, t.misure);
    EXPECT_EQ(voci[1].creato, "02/09/2026");
    EXPECT_EQ(voci[1].destinatari, (std::vector<std::string>{"Istituto cassiere", "Agenzia delle entrate"}));
    EXPECT_EQ(voci[1].responsabili, std::vector<std::string>{"Ditta Uno (contabilit\xE0)"});
    EXPECT_TRUE(voci[0].responsabili.empty());
}

// The sample school: special and judicial data fall in their own categories, a bank without its own measures
// takes those the risk answers show adopted, and the authorisations gather each person's grants.
TEST(RegistroGdpr, ScuolaDiEsempio) {
    AmbienteProva a(kEsempio);
    // Gathers the register, the controller, the data protection officer and the people to
    // authorise, all in one pass.
    const DatiGdpr d = CompilaDatiGdpr(a.tabella, a.inter, "01/10/2026");
    ASSERT_EQ(d.registro.size(), 5u);
    const VoceRegistro& alunni = d.registro[0];
    EXPECT_FALSE(alunni.predefinita);
    EXPECT_EQ(alunni.datiParticolari,
              (std::vector<std::string>{"Convinzioni religiose; adesione ad organizzazione a carattere religioso",
                                        "Stato di salute"}));
    EXPECT_TRUE(alunni.datiGiudiziari.empty());
    EXPECT_NE(alunni.misure.find("Misure organizzative: "), std::string::npos);
    EXPECT_TRUE(alunni.trasferimento);
    EXPECT_EQ(d.registro[1].misure.substr(0, 14), "Credenziali pe");
    EXPECT_EQ(d.titolare.nome, "Istituto Comprensivo Statale - Vallerosa");
    EXPECT_EQ(d.titolare.indirizzo, "Via dei Tigli, 14, 06099 Montecalvo Fiorito (PG)");
    EXPECT_EQ(d.rpd.nome, "Tutela Dati Scuole S.r.l.");

    // Twelve people, which is also the number of letters the series test below expects.
    ASSERT_EQ(d.autorizzandi.size(), 12u);
    const auto lupi = std::find_if(d.autorizzandi.begin(), d.autorizzandi.end(),
                                   [](const Autorizzando& x) { return x.persona == "Lupi Sandra"; });
    ASSERT_NE(lupi, d.autorizzandi.end());
    ASSERT_EQ(lupi->banche.size(), 3u);
    EXPECT_EQ(lupi->banche[2].nome, "Banca dati fornitori (beni e servizi)");
    EXPECT_TRUE(lupi->banche[2].inserimento);
    EXPECT_FALSE(lupi->banche[2].modifica);
    EXPECT_TRUE(lupi->banche[2].consultazione);
    EXPECT_EQ(lupi->macchine, std::vector<std::string>{"PC-PROT-01"});
    EXPECT_EQ(lupi->data, "05/09/2026");
    const auto paoletti = std::find_if(d.autorizzandi.begin(), d.autorizzandi.end(),
                                       [](const Autorizzando& x) { return x.persona == "Paoletti Silvia"; });
    ASSERT_NE(paoletti, d.autorizzandi.end());
    // The missing date is the one gap that VerificaAdempimenti reports below.
    EXPECT_TRUE(paoletti->data.empty());
    // The sample lacks that one authorisation and nothing else.
    const auto mancanze = VerificaAdempimenti(a.tabella);
    ASSERT_EQ(mancanze.size(), 1u);
    EXPECT_EQ(mancanze[0].voce, "Paoletti Silvia");
}

TEST(CsvGdpr, CampiCitatiSoloQuandoServe) {
    // Each pair is an input and its expected CSV field. Commas, quotes and line breaks (bare LF or
    // CR LF) cause quoting with inner quotes doubled, while non-ASCII bytes alone do not.
    const std::pair<const char*, const char*> casi[] = {
        {"semplice", "semplice"},
        {"", ""},
        {"a, b", "\"a, b\""},
        {"detto \"cos\xC3\xAC\"", "\"detto \"\"cos\xC3\xAC\"\"\""},
        {"riga\nriga", "\"riga\nriga\""},
        {"riga\r\nriga", "\"riga\r\nriga\""},
        {"attivit\xC3\xA0", "attivit\xC3\xA0"},
    };
    for (const auto& [dentro, fuori] : casi) {
        EXPECT_EQ(CampoCsv(dentro), fuori) << dentro;
    }
}

// A register whose texts hold every character CSV must protect reads back field by field.
TEST(CsvGdpr, IlRegistroSiRilegge) {
    // The data is built directly, without a project. The single-byte accented letters of the
    // inputs come back as two-byte sequences in the CSV, as the expectations below show.
    DatiGdpr d;
    d.titolare.nome = "Istituto \"Alfa\", sede di Forl\xEC";
    d.titolare.pec = "alfa@pec.it";
    d.rpd.nome = "Rossi";
    VoceRegistro v;
    v.banca = "Banca dati alunni, iscrizioni";
    v.basi = {{"Attivit\xE0 didattica", "e", "art. 9(2)(g)", "D.Lgs. 297/1994"}};
    v.interessati = {"alunni", "famiglie"};
    v.misure = "Misure fisiche: armadi.\r\nMisure logiche: password.";
    v.conservazione = {{"Pagelle", "illimitata"}};
    v.creato = "01/09/2026";
    // A second copy, renamed and with a transfer outside the EU, checks the yes/no column and the
    // row numbering.
    d.registro = {v, v};
    d.registro[1].banca = "Seconda";
    d.registro[1].trasferimento = true;

    const std::string csv = RegistroCsv(d);
    // The CSV starts with a three-byte marker, which is removed before parsing.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const auto righe = LeggiCsv(csv.substr(3));
    // One header row plus one row for each register entry.
    ASSERT_EQ(righe.size(), 3u);
    const auto& intestazione = righe[0];
    for (const auto& r : righe) {
        EXPECT_EQ(r.size(), intestazione.size());
    }
    auto colonna = [&](const std::string& nome) {
        const auto it = std::find(intestazione.begin(), intestazione.end(), nome);
        EXPECT_NE(it, intestazione.end()) << nome;
        return static_cast<std::size_t>(it - intestazione.begin());
    };
    EXPECT_EQ(righe[1][colonna("Banca dati")], "Banca dati alunni, iscrizioni");
    EXPECT_EQ(righe[1][colonna("Titolare")], "Istituto \"Alfa\", sede di Forl\xC3\xAC");
    EXPECT_EQ(righe[1][colonna("Finalit\xC3\xA0")], "Attivit\xC3\xA0 didattica");
    // The purpose is followed by the article 6 letter from basi and by the article 9 reference,
    // rewritten from "art. 9(2)(g)" to "art. 9, par. 2, lett. g)".
    EXPECT_EQ(righe[1][colonna("Basi giuridiche")],
              "Attivit\xC3\xA0 didattica: art. 6, par. 1, lett. e) del Regolamento; art. 9, par. 2, lett. g) del "
              "Regolamento");
    // List items are joined with a bare LF, and the CR LF inside misure also becomes a bare LF.
    EXPECT_EQ(righe[1][colonna("Categorie di interessati")], "alunni\nfamiglie");
    EXPECT_EQ(righe[1][colonna("Misure di sicurezza (art. 32)")], "Misure fisiche: armadi.\nMisure logiche: password.");
    EXPECT_EQ(righe[1][colonna("Trasferimenti extra UE")], "no");
    EXPECT_EQ(righe[2][colonna("Trasferimenti extra UE")], "s\xC3\xAC");
    EXPECT_EQ(righe[2][colonna("N.")], "2");
    // Every row ends with CR LF, and a bare line break appears only inside quotes.
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

// A series writes one file per person and one combined file, one letter per page, which alone is opened.
TEST(SerieGdpr, UnFileConUnaLetteraPerPagina) {
    AmbienteProva a(kEsempio);
    // With VisualizzaSubito set, the combined file is opened, and Mostrati("documento") records
    // that.
    a.parametri.VisualizzaSubito = true;
    const VoceGdpr& voce = *VoceGdprPerCodice("GDPR.AUTORIZZAZIONI");
    const fs::path unico = GeneraGdpr(a.Amb(), a.stato, voce);
    ASSERT_EQ(unico, a.Progetto() / "GDPR-Autorizzazioni.rtf");
    EXPECT_EQ(a.inter.Mostrati("documento"), std::vector<std::string>{unico.string()});
    // 13 products: twelve per-person files plus the combined one.
    EXPECT_EQ(a.stato.prodotti.size(), 13u);
    const std::string tutto = LeggiFile(unico);
    EXPECT_EQ(Conta(tutto, "Autorizzazione al trattamento dei dati personali"), 12u);
    // Twelve letters are separated by eleven page breaks, and the single \rtf1 shows that they
    // form one document rather than joined files.
    EXPECT_EQ(Conta(tutto, "\\page"), 11u);
    EXPECT_EQ(Conta(tutto, "\\rtf1"), 1u);
    // The per-person file name carries the person's number and name.
    const std::string uno = LeggiFile(a.Progetto() / "GDPR-Autorizzazione-8-Lupi Sandra.rtf");
    EXPECT_EQ(Conta(uno, "Autorizzazione al trattamento dei dati personali"), 1u);
    EXPECT_EQ(Conta(uno, "\\page"), 0u);
    EXPECT_NE(uno.find("Banca dati fornitori (beni e servizi)\\cell"), std::string::npos);
    EXPECT_NE(uno.find("PC-PROT-01"), std::string::npos);
    // Every field of the sample is filled.
    EXPECT_EQ(tutto.find(kDaCompletare), std::string::npos);
}

// Stopped after the third letter: nothing is put in place and nothing opened.
TEST(SerieGdpr, AnnullataNonLasciaNulla) {
    class Annulla final : public prova::InterazioneProva {
    public:
        int dopo = 3;
        // Post-decrement returns 3, 2 and 1 on the first three calls, which give false. The fourth
        // call returns 0 and cancels the series.
        bool AnnullaOperazione() override { return dopo-- <= 0; }
    };
    AmbienteProva a(kEsempio);
    Annulla inter;
    // Built by hand so that the generator uses the cancelling interaction instead of a.inter.
    const Ambiente amb{a.tabella, a.parametri, inter, a.inst, a.progetto};
    EXPECT_TRUE(GeneraGdpr(amb, a.stato, *VoceGdprPerCodice("GDPR.ART28")).empty());
    EXPECT_TRUE(inter.Mostrati("documento").empty());
    EXPECT_TRUE(a.stato.prodotti.empty());
    // Only the project's own .prv file may remain in the folder, so no letter written before the
    // cancellation is left behind.
    for (const auto& f : fs::directory_iterator(a.Progetto())) {
        EXPECT_EQ(f.path().extension(), ".prv") << f.path();
    }
    // Exactly one information message is shown, and no document is opened.
    ASSERT_EQ(inter.Mostrati("informazione").size(), 1u);
}

// Every single document of the set writes, fills every field of the sample, and leaves no empty promise.
TEST(DocumentiGdpr, OgniDocumentoDellEsempio) {
    AmbienteProva a(kEsempio);
    // The AgID document reads its catalogue from the models folder, so the catalogue is copied
    // there first.
    fs::copy_file(fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus" / kFileMisureAgID, a.Modelli() / kFileMisureAgID);
    for (const auto& voce : CatalogoGdpr()) {
        SCOPED_TRACE(voce.codice);
        // Series are covered by the tests above.
        if (voce.serie) {
            continue;
        }
        const fs::path out = a.Progetto() / voce.uscita;
        // The scripted answer gives the output path to the save dialog.
        a.inter.risposte = {out.string()};
        ASSERT_EQ(GeneraGdpr(a.Amb(), a.stato, voce), out);
        const std::string testo = LeggiFile(out);
        EXPECT_EQ(testo.find(kDaCompletare), std::string::npos);
        // CSV outputs are not RTF and carry no letterhead check.
        if (!std::string_view(voce.codice).ends_with(".CSV")) {
            EXPECT_TRUE(testo.starts_with("{\\rtf1"));
            EXPECT_NE(testo.find("Istituto Comprensivo Statale - Vallerosa"), std::string::npos);
        }
    }
    // The dialog cancelled: nothing written, nothing said.
    a.inter.risposte.clear();
    a.inter.registro.clear();
    EXPECT_TRUE(GeneraGdpr(a.Amb(), a.stato, *VoceGdprPerCodice("GDPR.RPD")).empty());
    EXPECT_TRUE(a.inter.Mostrati("informazione").empty());
}

// An old project without processors: the series says so and writes nothing.
TEST(DocumentiGdpr, SerieVuota) {
    AmbienteProva a;
    // The default project has no processors.
    EXPECT_TRUE(GeneraGdpr(a.Amb(), a.stato, *VoceGdprPerCodice("GDPR.ART28")).empty());
    ASSERT_EQ(a.inter.Mostrati("informazione").size(), 1u);
    EXPECT_NE(a.inter.Mostrati("informazione")[0].find("Nessun responsabile"), std::string::npos);
}

} // namespace
} // namespace custos

namespace custos {
namespace {

// Helper that builds a breach: the violation time equals the discovery time, a closed breach gets
// a fixed closure date, and the history has one line.
Violazione Voce(std::string scoperta, bool chiusa = false, bool eliminata = false) {
    Violazione v;
    v.dataViolazione = scoperta;
    v.dataScoperta = std::move(scoperta);
    v.descrizione = "Chiavetta smarrita.";
    v.riservatezza = true;
    if (chiusa) v.dataChiusura = "20/10/2026";
    v.eliminata = eliminata;
    v.storia = {"12/10/2026 14:00 Registrata."};
    return v;
}

// Which breach a document is about: the number asked, else the latest open one, else the latest of all; never
// a deleted one.
TEST(SicurezzaGdpr, SceltaDellaViolazione) {
    // Index 0 is open (01/10), index 1 is closed (05/10), index 2 is open (03/10), and index 3 is
    // deleted (09/10). The latest open one is index 2, because the later index 3 is deleted.
    const std::vector<Violazione> voci = {Voce("01/10/2026 10:00"), Voce("05/10/2026 09:00", true),
                                          Voce("03/10/2026 08:00"), Voce("09/10/2026 08:00", false, true)};
    struct Caso {
        std::vector<Violazione> voci;
        std::optional<std::size_t> numero;
        std::optional<std::size_t> atteso;
        const char* motivo;
    } casi[] = {
        {voci, std::nullopt, 2, "aperta"},
        {{voci[1], voci[3]}, std::nullopt, 0, "nessuna \xE8 aperta"},
        {voci, 2, 1, "n. 2"},
        {voci, 4, std::nullopt, "eliminata"},
        {voci, 5, std::nullopt, "non esiste"},
        {{}, std::nullopt, std::nullopt, "non contiene"},
    };
    for (const auto& c : casi) {
        std::string motivo;
        // The reason is filled in every case, including when a breach is found, and checked in
        // every case.
        EXPECT_EQ(ScegliViolazione(c.voci, c.numero, motivo), c.atteso) << motivo;
        EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
    }
}

// Writes one RTF file into a temporary folder through the given function, and returns its text
// after Chiudi.
std::string Scrivi(const std::function<void(TSalvaRTF&)>& f) {
    prova::CartellaTemporanea dir;
    const fs::path out = dir() / "d.rtf";
    TSalvaRTF rtf;
    rtf.Apri(out);
    f(rtf);
    rtf.Chiudi();
    return LeggiFile(out);
}

// The register prints a deleted entry as such with its history, and so does its CSV, which reads back whole;
// the draft notification asks for the reasons of a delay only when the 72 hours passed without notice.
TEST(SicurezzaGdpr, RegistroNotificaECsv) {
    DatiGdpr d;
    DatiSicurezza s;
    s.violazioni = {Voce("01/10/2026 10:00", true), Voce("02/10/2026 11:00", false, true)};
    s.violazioni[1].storia.push_back("03/10/2026 09:00 Eliminata: inserita per errore.");
    // With the clock at 04/10 12:00, entry 0's deadline (01/10 10:00 plus 72 hours, that is 04/10
    // 10:00) has already passed.
    s.adesso = IstanteLocale({{2026, 10, 4}, 12, 0});
    const std::string registro = Scrivi([&](TSalvaRTF& r) { ScriviRegistroViolazioni(r, d, s, "R"); });
    EXPECT_NE(registro.find("Violazione n. 2 (ELIMINATA)"), std::string::npos);
    EXPECT_NE(registro.find("Eliminata: inserita per errore."), std::string::npos);
    EXPECT_NE(registro.find("04/10/2026 10:00"), std::string::npos); // discovery + 72 hours

    // Two entries, so three rows once the three-byte marker is skipped; the deleted entry is
    // included.
    const auto righe = LeggiCsv(RegistroViolazioniCsv(s).substr(3));
    ASSERT_EQ(righe.size(), 3u);
    for (const auto& r : righe) EXPECT_EQ(r.size(), righe[0].size());
    const auto colonna = std::find(righe[0].begin(), righe[0].end(), "Stato") - righe[0].begin();
    EXPECT_EQ(righe[2][static_cast<std::size_t>(colonna)], "eliminata");
    // The last column holds the whole history, one line per step, joined with a bare LF.
    EXPECT_EQ(righe[2].back(), "12/10/2026 14:00 Registrata.\n03/10/2026 09:00 Eliminata: inserita per errore.");

    s.violazioni[0].dataChiusura.clear();
    // Entry 0, with no notice given and its deadline passed, gets the request for the reasons of
    // the delay.
    const std::string ritardo = Scrivi([&](TSalvaRTF& r) { ScriviNotificaGarante(r, d, s, 0, "N"); });
    EXPECT_NE(ritardo.find("Motivi del ritardo (art. 33, par. 1)"), std::string::npos);
    // A recorded reason for not notifying removes the request.
    s.violazioni[0].motivoNonNotifica = "Dati cifrati.";
    const std::string motivata = Scrivi([&](TSalvaRTF& r) { ScriviNotificaGarante(r, d, s, 0, "N"); });
    EXPECT_EQ(motivata.find("Motivi del ritardo"), std::string::npos);
    s.violazioni[0].motivoNonNotifica.clear();
    // At 03/10 12:00 the deadline of 04/10 10:00 is still ahead, so the request is left out and
    // the draft shows the authority's contact address instead.
    s.adesso = IstanteLocale({{2026, 10, 3}, 12, 0});
    const std::string inTempo = Scrivi([&](TSalvaRTF& r) { ScriviNotificaGarante(r, d, s, 0, "N"); });
    EXPECT_EQ(inTempo.find("Motivi del ritardo"), std::string::npos);
    EXPECT_NE(inTempo.find("protocollo@pec.gpdp.it"), std::string::npos);
}

// The sample school's AgID form: landscape, one row per control, its derived rows naming their source, and a
// CSV with one row per control.
TEST(SicurezzaGdpr, ModuloAgIDDellEsempio) {
    AmbienteProva a(kEsempio);
    const fs::path catalogo = fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus" / kFileMisureAgID;
    const DatiSicurezza s = CompilaDatiSicurezza(a.tabella, a.inter, catalogo, true, 0);
    ASSERT_EQ(s.agid.size(), s.catalogo.controlli.size());
    std::size_t m = 0;
    for (const auto& r : s.agid) {
        // Only level-M controls are counted. Each of them must have been assessed from the
        // sample's data.
        if (r.controllo.livello == 'M') {
            ++m;
            EXPECT_NE(r.attuazione.stato, StatoAgID::DaValutare) << r.controllo.id;
        }
    }
    // The count checked here is the same one the form's summary line reports.
    EXPECT_EQ(m, 45u);
    const DatiGdpr d = CompilaDatiGdpr(a.tabella, a.inter, "18/12/2026");
    const std::string rtf = Scrivi([&](TSalvaRTF& r) { ScriviModuloAgID(r, d, s, "A"); });
    EXPECT_NE(rtf.find("\\landscape"), std::string::npos);
    EXPECT_EQ(Conta(rtf, "\\row"), s.agid.size() + s.catalogo.famiglie.size() + 1); // + headings, letterhead
    EXPECT_NE(rtf.find("Controlli di livello M valutati: 45 su 45."), std::string::npos);
    // The sample leaves the inventory, software, administrators, antivirus and backup rows to the project's data.
    EXPECT_EQ(Conta(rtf, "Ricavato da: "), 6u);
    const auto righe = LeggiCsv(ModuloAgIDCsv(s).substr(3));
    // One header row plus one row for each control.
    ASSERT_EQ(righe.size(), s.agid.size() + 1);
    for (const auto& r : righe) EXPECT_EQ(r.size(), righe[0].size());
    // The second column holds the control's identifier; the first control in the catalogue is
    // 1.1.1.
    EXPECT_EQ(righe[1][1], "1.1.1");
}

} // namespace
} // namespace custos
