// Breaches and impact assessments: the 72 hours of art. 33, the register that never loses an entry, the
// impact checklist's pre-answers, and the assessments' exchange with the CNIL PIA tool.
#include "Aiuti.h"

#include "common/Aiuti.h"
#include "sections/Data.h"
#include "sections/NodiGdpr.h"
#include "sections/PiaCnil.h"
#include "sections/SezValutazioniImpatto.h"
#include "sections/SezViolazioni.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

using namespace custos;

namespace {

// Runs the test in Italy's zone, whatever the machine's, and puts the zone back after.
class FusoRoma {
public:
    // The old TZ is remembered only if it was set, so the destructor can tell "unset" from "set".
    // tzset makes the C library re-read TZ before any local-time conversion in the test.
    FusoRoma() {
        if (const char* tz = std::getenv("TZ")) {
            m_prima = tz;
        }
        ::setenv("TZ", "Europe/Rome", 1);
        ::tzset();
    }
    // This puts back the exact earlier state, unsetting TZ if it was absent before, and calls
    // tzset again so later tests convert times in the machine's own zone.
    ~FusoRoma() {
        if (m_prima) {
            ::setenv("TZ", m_prima->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // Copying is forbidden because each copy would restore the environment a second time when
    // destroyed.
    FusoRoma(const FusoRoma&) = delete;
    FusoRoma& operator=(const FusoRoma&) = delete;

private:
    // An empty optional means TZ was not set when the object was built.
    std::optional<std::string> m_prima;
};

// value() throws if the text does not parse, so a mistyped fixture fails the test instead of
// yielding a default date.
TDataOra Da(const char* testo) { return DataOraDaTesto(testo).value(); }

} // namespace

// Each case adds 72 real hours, not three calendar days. For example, 27/03/2026 10:00 plus 72
// hours crosses the spring clock change, so the wall clock reads 11:00 on 30/03. In the repeated
// autumn hour, 02:30 on 25/10 is taken as the earlier, summer-time instant, so the deadline falls
// at 01:30 winter time. The leap-day case also shows that a one-digit hour is accepted on input
// and zero-padded on output.
TEST(Violazioni, TheSeventyTwoHoursAreRealHoursAcrossDaysAndLegalTimeChanges) {
    // The zone must stay in force for the whole test, because both the parsing and IstanteLocale
    // depend on it.
    const FusoRoma roma;
    struct Caso {
        const char* nome;
        const char* scoperta;
        const char* scadenza;
    };
    const Caso casi[] = {
        {"over a new year", "30/12/2026 18:30", "02/01/2027 18:30"},
        {"over the leap day", "27/02/2028 9:05", "01/03/2028 09:05"},
        {"into summer time: the wall clock gains an hour", "27/03/2026 10:00", "30/03/2026 11:00"},
        {"into winter time: the wall clock loses an hour", "23/10/2026 10:00", "26/10/2026 09:00"},
        {"in the repeated autumn hour the earlier instant counts", "25/10/2026 02:30", "28/10/2026 01:30"},
        {"a date alone is midnight", "01/09/2026", "04/09/2026 00:00"},
    };
    for (const auto& c : casi) {
        // The case name is attached to any failure inside this iteration.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TestoDataOra(Scadenza72Ore(Da(c.scoperta))), c.scadenza);
    }
    const TDataOra scoperta = Da("27/03/2026 10:00");
    const std::time_t inizio = IstanteLocale(scoperta);
    // At the moment of discovery the full 72 × 60 = 4320 minutes remain.
    EXPECT_EQ(MinutiAllaScadenza(scoperta, inizio), 72 * 60);
    // The remaining minutes behave as a floor. With 30 seconds left the result is 0, and 30
    // seconds past the deadline it is already -1, so any overrun reads as negative.
    EXPECT_EQ(MinutiAllaScadenza(scoperta, inizio + 72 * 3600 - 30), 0);
    EXPECT_EQ(MinutiAllaScadenza(scoperta, inizio + 72 * 3600 + 30), -1);
    // Singular unit words are used for a count of one, and negative values are described as time
    // already expired.
    EXPECT_EQ(DescriviTempoRimasto(61), "1 ora e 1 minuto");
    EXPECT_EQ(DescriviTempoRimasto(-125), "scaduto da 2 ore e 5 minuti");
    // Rejected inputs: 31 February, hour 24, a one-digit minute, and a dot instead of a colon.
    // Only the hour may have a single digit.
    for (const char* sbagliata : {"31/02/2026 10:00", "01/03/2026 24:00", "01/03/2026 10:7", "01/03/2026 10.00"}) {
        EXPECT_FALSE(DataOraDaTesto(sbagliata)) << sbagliata;
    }
}

// Discovery at 15/12 10:00 gives a deadline of 18/12 10:00. At 17/12 09:30 that leaves 24 hours
// and 30 minutes. Breaches already notified, justified as not notifiable, or closed produce no
// warning. The one with no discovery date still warns, because its deadline cannot be known.
TEST(Violazioni, OnlyOpenUnnotifiedBreachesWarnAndTheWarningSaysWhatIsLeft) {
    const FusoRoma roma;
    Violazione aperta;
    aperta.dataViolazione = "14/12/2026 08:00";
    aperta.dataScoperta = "15/12/2026 10:00";
    Violazione notificata = aperta;
    notificata.notificataGarante = true;
    Violazione senzaRischio = aperta;
    senzaRischio.motivoNonNotifica = "Dati cifrati: nessun rischio probabile.";
    Violazione chiusa = aperta;
    chiusa.dataChiusura = "16/12/2026";
    Violazione senzaData = aperta;
    senzaData.dataScoperta.clear();

    const std::time_t adesso = IstanteLocale(Da("17/12/2026 09:30"));
    const auto avvisi = AvvisiViolazioni({aperta, notificata, senzaRischio, chiusa, senzaData}, adesso);
    // This is an ASSERT so the indexing below never runs on a short vector.
    ASSERT_EQ(avvisi.size(), 2U);
    EXPECT_NE(avvisi[0].find("restano 24 ore e 30 minuti"), std::string::npos) << avvisi[0];
    EXPECT_NE(avvisi[0].find("18/12/2026 10:00"), std::string::npos);
    EXPECT_NE(avvisi[1].find("manca la data della scoperta"), std::string::npos);
    // Twenty-five hours later the deadline was passed 30 minutes earlier. The hours are written
    // even when they are zero.
    EXPECT_NE(AvvisiViolazioni({aperta}, adesso + 25 * 3600).at(0).find("scaduto da 0 ore e 30 minuti"),
              std::string::npos);
}

// Every action appends a timestamped line to the entry's history and triggers a save. Deleting
// needs a non-blank reason and a "si" answer, and it only marks the entry, which is then reloaded
// from the last save.
TEST(Violazioni, AnEntryIsNeverLostDeletingMarksItWithTheReasonInItsHistory) {
    InterazioneScriptata in;
    SezViolazioni s(in);
    // Each save is collected here so the test can rebuild the section from the most recent one.
    prova::Salvataggi salvati;
    salvati.Collega(s);
    Violazione v;
    v.dataViolazione = "14/12/2026 08:00";
    v.dataScoperta = "15/12/2026 10:00";
    // The CRLF inside the description checks that multi-line text survives saving and loading.
    v.descrizione = "Chiavetta USB con le pagelle\r\nsmarrita in aula docenti";
    v.riservatezza = true;
    v.banche = {"Banca dati alunni"};
    s.Aggiungi(v, Da("15/12/2026 10:30"));

    Violazione modificata = s.voci[0];
    modificata.notificataGarante = true;
    modificata.dataNotifica = "16/12/2026 09:00";
    modificata.storia.clear(); // a dialog cannot rewrite the history
    s.Modifica(0, modificata, Da("16/12/2026 09:10"));
    s.Chiudi(0, Da("20/12/2026 12:00"));

    // A reason made only of spaces counts as no reason, and no question is asked.
    EXPECT_FALSE(s.Elimina(0, " ", Da("21/12/2026 08:00"))); // a reason is required
    in.risposte = {"no"};
    // Answering "no" to the confirmation leaves the entry as it was.
    EXPECT_FALSE(s.Elimina(0, "Inserita per errore", Da("21/12/2026 08:00")));
    in.risposte = {"si"};
    EXPECT_TRUE(s.Elimina(0, "Inserita per errore", Da("21/12/2026 08:00")));

    InterazioneScriptata in2;
    SezViolazioni letto(in2);
    // A second section, with its own interaction, reads the last saved text, so the check covers
    // what is stored and not the in-memory object.
    letto.CaricaSezione(TDatiNodo::DaTesto(salvati.liste.back().Testo()));
    ASSERT_EQ(letto.voci.size(), 1U);
    const Violazione& r = letto.voci[0];
    EXPECT_TRUE(r.eliminata);
    EXPECT_EQ(r.descrizione, v.descrizione);
    EXPECT_EQ(r.banche, v.banche);
    EXPECT_EQ(r.dataChiusura, "20/12/2026");
    // Modifica logs the notification with its own notification time, then a generic "Modificata."
    // line. Chiudi logs the closure and also a "Modificata." line. The deletion reason is appended
    // exactly as given.
    EXPECT_EQ(r.storia, (std::vector<std::string>{"15/12/2026 10:30 Registrata.",
                                                  "16/12/2026 09:10 Notificata al Garante il 16/12/2026 09:00.",
                                                  "16/12/2026 09:10 Modificata.", "20/12/2026 12:00 Chiusa il 20/12/2026.",
                                                  "20/12/2026 12:00 Modificata.",
                                                  "21/12/2026 08:00 Eliminata: Inserita per errore"}));
}

namespace {

// Builds an assessment that fills most fields, with CRLF line breaks and the characters &, < and >
// that must survive markup escaping. Only the first and third risk slots are filled, so empty
// slots also have to round-trip.
ValutazioneImpatto Videosorveglianza() {
    ValutazioneImpatto v;
    v.titolo = "Videosorveglianza dell'ingresso";
    v.banca = "Banca dati alunni";
    v.autore = "Maria Rossi";
    v.valutatore = "Studio Riva Srl";
    v.validatore = "Paolo Bellucci";
    v.creata = "01/09/2026";
    v.aggiornata = "15/09/2026";
    v.descrizione = "Due telecamere all'ingresso principale,\r\nattive solo a scuola chiusa.";
    v.finalita = "Tutela del patrimonio & sicurezza <notturna>";
    v.baseGiuridica = "Art. 6, par. 1, lett. e)";
    v.necessita = "Riprese limitate all'ingresso.";
    v.conservazione = "72 ore, poi sovrascrittura automatica.";
    // The eight strings fill the risk's members in declaration order. rischi[1] stays
    // default-constructed.
    v.rischi[0] = {"Diffusione delle immagini\r\nSorveglianza del personale", "Accesso non autorizzato al registratore",
                   "Personale interno\r\nIntrusi", "Password sul registratore", "M3", "Immagini di minori", "P2",
                   "Registratore in armadio chiuso"};
    v.rischi[2].gravita = "M1";
    v.rischi[2].probabilita = "P4";
    v.misure = {{"Cartelli", "Cartello prima della zona ripresa"}, {"Accessi", "Solo il DSGA, con password"}};
    v.nomeRpd = "Studio Riva Srl";
    v.parereRpd = "Favorevole,\r\ncon cartelli ben visibili.";
    v.parereRpdFavorevole = true;
    v.decisione = DecisioneImpatto::Approvata;
    v.motivoDecisione = "Approvata dal Consiglio d'istituto";
    return v;
}

} // namespace

// Export followed by import must give back an equal object, both for an approved assessment with a
// favourable opinion and for a rejected one with an unfavourable opinion.
TEST(ValutazioniImpatto, AnAssessmentSurvivesTheProjectAndTheCnilToolsFormat) {
    const ValutazioneImpatto v = Videosorveglianza();
    EXPECT_EQ(ImportaPia(EsportaPia(v)), v);

    ValutazioneImpatto respinta = v;
    respinta.decisione = DecisioneImpatto::Respinta;
    respinta.parereRpdFavorevole = false;
    EXPECT_EQ(ImportaPia(EsportaPia(respinta)), respinta);

    InterazioneScriptata in;
    SezValutazioniImpatto s(in);
    // A default ValutazioneImpatto is included so that an all-empty record also survives the
    // section's save and load.
    s.voci = {v, respinta, ValutazioneImpatto{}};
    SezValutazioniImpatto letto(in);
    letto.CaricaSezione(TDatiNodo::DaTesto(s.SalvaSezione().Testo()));
    EXPECT_EQ(letto.voci, s.voci);
}

// The import unwraps HTML and joins paragraphs with CRLF. <br /> becomes CRLF and &amp; becomes &.
// status 3 maps to Approvata. The ISO created_at becomes dd/mm/yyyy. Gauge 3 on reference 325
// becomes "M3", with its text as the reason, and the list on 342 is joined into the third risk's
// threats. Reference 999, "extra" and "placeholder" are dropped without error.
TEST(ValutazioniImpatto, AFileOfTheToolReadsItsHtmlAndGaugesAndKeepsOnlyWhatWeHold) {
    const std::string file = R"({"pia": {"name": "Registro elettronico", "status": 3, "dpo_status": 0,
        "applied_adjustments": "<div>Nessuna</div>", "created_at": "2026-02-20T15:25:41.845Z", "extra": 7},
      "answers": [
        {"reference_to": 111, "data": {"text": "<p>Voti e assenze</p><p>degli alunni &amp; famiglie</p>", "gauge": 0, "list": []}},
        {"reference_to": 325, "data": {"text": "Significativa", "gauge": 3, "list": []}},
        {"reference_to": 342, "data": {"text": null, "gauge": null, "list": ["Cancellazione", "Guasto"]}},
        {"reference_to": 999, "data": {"text": "ignorata", "gauge": 0, "list": []}}],
      "measures": [{"title": "Cifratura", "content": "TLS<br />ovunque", "placeholder": "x"}],
      "evaluations": [{"reference_to": "1.1", "status": 2}]})";
    const ValutazioneImpatto v = ImportaPia(file);
    EXPECT_EQ(v.titolo, "Registro elettronico");
    EXPECT_EQ(v.decisione, DecisioneImpatto::Approvata);
    EXPECT_EQ(v.motivoDecisione, "Nessuna");
    EXPECT_EQ(v.creata, "20/02/2026");
    EXPECT_EQ(v.descrizione, "Voti e assenze\r\ndegli alunni & famiglie");
    EXPECT_EQ(v.rischi[0].gravita, "M3");
    EXPECT_EQ(v.rischi[0].motivoGravita, "Significativa");
    EXPECT_EQ(v.rischi[2].minacce, "Cancellazione\r\nGuasto");
    ASSERT_EQ(v.misure.size(), 1U);
    EXPECT_EQ(v.misure[0].descrizione, "TLS\r\novunque");
}

// Each input must be refused with ErroreDati carrying the fixed "nothing imported" phrase. The
// cases are empty or truncated JSON, a top-level array, a missing "pia", an empty or non-string
// name, a string status, "answers" as an object, a string reference, gauge 9, a number inside a
// list, a name made of non-ASCII bytes, and a measure given as a bare string.
TEST(ValutazioniImpatto, AMalformedFileIsRefusedWithAMessage) {
    const char* casi[] = {
        "",
        "{\"pia\": ",
        "[1, 2]",
        "{\"answers\": []}",
        "{\"pia\": {\"name\": \"\"}}",
        "{\"pia\": {\"name\": 5}}",
        "{\"pia\": {\"name\": \"x\", \"status\": \"2\"}}",
        "{\"pia\": {\"name\": \"x\"}, \"answers\": {}}",
        "{\"pia\": {\"name\": \"x\"}, \"answers\": [{\"reference_to\": \"111\", \"data\": {}}]}",
        "{\"pia\": {\"name\": \"x\"}, \"answers\": [{\"reference_to\": 325, \"data\": {\"gauge\": 9}}]}",
        "{\"pia\": {\"name\": \"x\"}, \"answers\": [{\"reference_to\": 321, \"data\": {\"list\": [1]}}]}",
        "{\"pia\": {\"name\": \"\xE6\xBC\xA2\xE5\xAD\x97\"}}",
        "{\"pia\": {\"name\": \"x\"}, \"measures\": [\"Cifratura\"]}",
    };
    for (const char* c : casi) {
        SCOPED_TRACE(c);
        try {
            ImportaPia(c);
            // Reached only if the import returned normally. An exception of another type escapes
            // the catch and also fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ErroreDati& e) {
            EXPECT_NE(std::string(e.what()).find("Nulla \xE8 stato importato"), std::string::npos);
        }
    }
}

// With only a suppliers' data bank, no criterion is present and no assessment is required. Adding
// the pupils' and staff data banks sets criteria 6 and 10, and their combination requires one.
// Renaming the hardware to a camera adds criteria 2 and 9, and the reason then mentions remote
// control.
TEST(ValutazioniImpatto, TheChecklistIsPreAnsweredFromTheProject) {
    prova::CartellaTemporanea dir;
    TabellaNodi t;
    // Crea builds the project file before Apri opens it.
    TabellaNodi::Crea(dir() / "p.prv");
    t.Apri(dir() / "p.prv");
    t.Inserisci({1, std::nullopt, "Dati progetto", "", "2.0\r\n", std::nullopt, 0, 1, 2});
    t.Inserisci({5, 1, "Banche dati personali trattate", "", "", std::nullopt, 16, 4, 3});
    t.Inserisci({9, 5, "Banca dati fornitori", "", "", std::nullopt, 16, 8, 3});
    t.Inserisci({11, 1, "Hardware", "", "#NumHardware\r\n1\r\n#HardwareCodice0\r\nPC-01\r\n", std::nullopt, 20, 12, 0});

    // Recomputes the criteria from the current table on each call and returns the indices marked
    // present together with the verdict, so each step below sees the table's latest contents.
    auto presenti = [&] {
        std::vector<std::size_t> out;
        const auto criteri = CriteriImpatto(t);
        for (std::size_t i = 0; i < criteri.size(); ++i) {
            if (criteri[i].presente) {
                out.push_back(i);
            }
        }
        return std::pair{out, ValutaCriteri(criteri)};
    };
    auto [nessuno, esito] = presenti();
    EXPECT_TRUE(nessuno.empty());
    EXPECT_FALSE(esito.richiesta);

    t.Inserisci({6, 5, "Banca dati alunni", "", "", std::nullopt, 16, 5, 3});
    t.Inserisci({7, 5, "Banca dati personale", "", "", std::nullopt, 16, 6, 3});
    auto [scuola, esitoScuola] = presenti();
    EXPECT_EQ(scuola, (std::vector<std::size_t>{6, 10})); // vulnerable persons; minors, on the Garante's list
    EXPECT_TRUE(esitoScuola.richiesta);

    // Only the hardware description changes, so any new criteria come from the machine's code
    // alone.
    t.ScriviDati(11, "#NumHardware\r\n1\r\n#HardwareCodice0\r\nTelecamera ingresso\r\n");
    auto [video, esitoVideo] = presenti();
    EXPECT_EQ(video, (std::vector<std::size_t>{2, 6, 9, 10}));
    EXPECT_NE(esitoVideo.motivo.find("controllo a distanza"), std::string::npos);

    std::vector<CriterioImpatto> due = CriteriImpatto(t);
    for (auto& c : due) {
        c.presente = false;
    }
    // With criteria 0 and 4 ticked an assessment is required, and clearing 4 leaves 0 alone, which
    // is not enough.
    due[0].presente = due[4].presente = true;
    EXPECT_TRUE(ValutaCriteri(due).richiesta);
    due[4].presente = false;
    EXPECT_FALSE(ValutaCriteri(due).richiesta);
}
