// The data-protection data: stored layouts, a state school's defaults, the branch of an older project, and what
// the compliance check finds.
#include "Aiuti.h"

#include "common/Aiuti.h"
#include "sections/NodiGdpr.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezTitolareRpd.h"
#include "sections/VerificaAdempimenti.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace custos;

namespace {

// "#Chiave0", "TRUE"/"FALSE" ... for a ticked list of n entries with the given ones ticked.
void Spunte(TDatiNodo& d, const std::string& conteggio, const std::string& chiave, int n, std::set<int> spuntate) {
    d.Accoda("#" + conteggio);
    d.Accoda(std::to_string(n));
    for (int i = 0; i < n; ++i) {
        d.Accoda("#" + chiave + std::to_string(i));
        // Only indexes below n are written, so values in spuntate outside 0 to n-1 have no effect.
        d.Accoda(spuntate.count(i) ? "TRUE" : "FALSE");
    }
}

// Builds a bank with code 0 and the given kind, holding a legal source and two ticked lists of
// fixed length, 11 purposes and 19 kinds of data.
BancaDatiProgetto Banca(int tipo, const std::string& nome, std::set<int> finalita, std::set<int> natura) {
    BancaDatiProgetto b{0, nome, tipo, {}};
    b.dati.Accoda("#FonteNormativa");
    b.dati.Accoda("D.Lgs. 297/1994");
    Spunte(b.dati, "NumFinalitaTrattamento", "FinalitaTrattamentoChecked", 11, std::move(finalita));
    Spunte(b.dati, "NumNaturaDati", "NaturaDatiChecked", 19, std::move(natura));
    return b;
}

// The model as its stored text reads back, through the same interaction.
template <typename M>
std::unique_ptr<M> Riletto(const M& salvato) {
    // The fresh model shares the saved one's interaction and loads the saved list after a trip
    // through its text form, so text writing and parsing are both exercised.
    auto m = std::make_unique<M>(salvato.interazione());
    m->CaricaSezione(TDatiNodo::DaTesto(salvato.SalvaSezione().Testo()));
    return m;
}

ResponsabileEsterno Responsabile(const std::string& nome, const std::string& dataContratto = {}) {
    // Only name and contract date are set; every other field keeps its default.
    ResponsabileEsterno r;
    r.nome = nome;
    r.dataContratto = dataContratto;
    return r;
}

} // namespace

TEST(Gdpr, EveryFieldSurvivesSaveAndLoadAndALineBreakCannotSplitTheList) {
    InterazioneScriptata in;
    SezTitolareRpd t(in);
    t.xTitolarePec = "ic.vallerosa@pec.istruzione.it";
    t.xTitolareCodiceIpa = "istsc_pgic800001";
    t.xRpdEsterno = false;
    t.xRpdSocieta = true;
    t.xRpdNome = "Studio Riva\r\nSrl"; // a paste with a line break
    t.xRpdDataComunicazione = "12/10/2026";
    t.xComunicazioneDelega = true;
    const auto letto = Riletto(t);
    const SezTitolareRpd& t2 = *letto;
    EXPECT_EQ(t2.xTitolarePec, t.xTitolarePec);
    EXPECT_EQ(t2.xTitolareCodiceIpa, t.xTitolareCodiceIpa);
    EXPECT_FALSE(t2.xRpdEsterno);
    EXPECT_TRUE(t2.xRpdSocieta);
    // The line break in a single-line field comes back as one space, "Studio Riva\r\nSrl" giving
    // "Studio Riva Srl", and the fields after it still read correctly.
    EXPECT_EQ(t2.xRpdNome, "Studio Riva Srl");
    EXPECT_EQ(t2.xRpdDataComunicazione, "12/10/2026");
    EXPECT_TRUE(t2.xComunicazioneDelega);

    SezRegistroTrattamenti r(in);
    Trattamento a{"Banca dati alunni", {{"Istruzione", "e", "art. 9(2)(g)", "D.Lgs. 297/1994"}},
                  {{"Pagelle", "illimitata"}, {"Contabili", "10 anni"}}, "Comune", true, "Stati Uniti",
                  "clausole contrattuali tipo", "Cifratura\r\nCopie giornaliere", "01/09/2026", "02/09/2026"};
    // Entry b leaves most fields empty, so empty strings, an empty retention list and a false flag
    // must survive the round trip too.
    Trattamento b{"Banca dati fornitori", {{"Contratti", "b, c", "", ""}}, {}, "", false, "", "", "", "", ""};
    r.voci = {a, b};
    EXPECT_EQ(Riletto(r)->voci, r.voci); // the measures keep their lines: a memo

    SezResponsabiliEsterni p(in);
    p.voci = {{"Registro Web Spa", "01234567890", "Via Po 1", "rw@pec.it", "", "Anna Neri", "Registro elettronico",
               {"Banca dati alunni", "Banca dati personale"}, "01/09/2026", "3 anni", true}};
    EXPECT_EQ(Riletto(p)->voci, p.voci);

    SezAutorizzazioni z(in);
    z.voci = {{"Rossi Maria", "01/09/2026", "03/09/2026"}, {"Neri Ugo", "01/09/2026", ""}};
    EXPECT_EQ(Riletto(z)->voci, z.voci);
    EXPECT_TRUE(in.registro.empty());
}

TEST(Gdpr, DefaultsOfAStateSchoolFollowTheBankKindPurposesAndNatureOfData) {
    struct Caso {
        const char* nome;
        BancaDatiProgetto banca;
        std::vector<BaseGiuridica> basi;
        std::size_t conservazioni;
    };
    const Caso casi[] = {
        {"pupils with health data", Banca(5, "Alunni", {}, {6}),
         {{"Istruzione ed assistenza scolastica", "e", "art. 9(2)(g)", "D.Lgs. 297/1994"}}, 3},
        {"staff with union and judicial data", Banca(6, "Personale", {0, 4}, {5, 8}),
         {{"Trattamento giuridico ed economico del personale", "b, c", "art. 9(2)(b); art. 10", "D.Lgs. 297/1994"},
          {"Adempimento di obblighi fiscali e contabili", "c", "art. 9(2)(b); art. 10", "D.Lgs. 297/1994"}},
         3},
        {"suppliers with nothing ticked", Banca(8, "Fornitori", {}, {}),
         {{"Gestione dei fornitori", "b, c", "", "D.Lgs. 297/1994"}}, 1},
        {"judicial data only", Banca(9, "Contenzioso", {}, {9}), {{"Contenzioso", "e", "art. 10", "D.Lgs. 297/1994"}},
         1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Bases follow the bank kind and ticked entries: kind 5 with data entry 6 gives letter e
        // and art. 9(2)(g), kind 6 with two purposes gives two bases, kind 8 with nothing ticked
        // leaves the article column empty; the passed date becomes the creation date.
        const Trattamento t = TrattamentoPredefinito(c.banca, "15/03/2026");
        EXPECT_EQ(t.banca, c.banca.nome);
        EXPECT_EQ(t.basi, c.basi);
        EXPECT_EQ(t.conservazione.size(), c.conservazioni);
        EXPECT_EQ(t.creato, "15/03/2026");
    }
}

TEST(Gdpr, AStoredEntryWinsOverTheDefaultsAndEditingDatesIt) {
    InterazioneScriptata in;
    SezRegistroTrattamenti r(in);
    prova::Salvataggi salvati;
    salvati.Collega(r);
    const BancaDatiProgetto alunni = Banca(5, "Banca dati alunni", {}, {});
    // With nothing stored, VoceOPredefinita returns the defaults for the bank.
    EXPECT_EQ(r.VoceOPredefinita(alunni, "01/01/2027").basi.at(0).art6, "e");

    Trattamento t = r.VoceOPredefinita(alunni, "10/09/2026");
    t.basi.at(0).art6 = "c, e";
    // Each Imposta stores and saves, giving two saves, yet both calls update the one entry for
    // this bank.
    r.Imposta(t, "11/09/2026");
    t.destinatari = "Comune";
    r.Imposta(t, "12/09/2026");
    ASSERT_EQ(r.voci.size(), 1U);
    EXPECT_EQ(salvati.Conta(), 2U);
    // The stored entry now wins over the defaults: it keeps the creation date from the first
    // VoceOPredefinita call and the update date of the last Imposta, not the later date passed
    // here.
    const Trattamento letto = r.VoceOPredefinita(alunni, "01/01/2027");
    EXPECT_EQ(letto.basi.at(0).art6, "c, e");
    EXPECT_EQ(letto.destinatari, "Comune");
    EXPECT_EQ(letto.creato, "10/09/2026");
    EXPECT_EQ(letto.aggiornato, "12/09/2026");
}

class GdprProgetto : public ::testing::Test {
protected:
    // A minimal older project with no data-protection branch: a root node, node 5 holding two bank
    // nodes, and node 12 listing two persons in charge.
    void SetUp() override {
        TabellaNodi::Crea(dir() / "p.prv");
        t.Apri(dir() / "p.prv");
        t.Inserisci({1, std::nullopt, "Dati progetto", "", "2.0\r\n", std::nullopt, 0, 1, 2});
        t.Inserisci({5, 1, "Banche dati personali trattate", "", "", std::nullopt, 16, 4, 3});
        t.Inserisci({6, 5, "Banca dati alunni", "", "", std::nullopt, 16, 5, 3});
        t.Inserisci({7, 5, "Banca dati fornitori", "", "", std::nullopt, 16, 8, 3});
        t.Inserisci({12, std::nullopt, "Incarichi", "",
                     "#NumIncarichi\r\n2\r\n#IncarichiPersona0\r\nRossi Maria\r\n#IncarichiPersona1\r\nNeri Ugo\r\n",
                     std::nullopt, 13, 15, 0});
    }
    void Scrivi(std::string_view nodo, const ModelloSezione& m) {
        // Looks up the node by name and writes the model's saved list there; the node must exist.
        t.ScriviLista(t.NodoPerNome(nodo)->codice, m.SalvaSezione());
    }

    prova::CartellaTemporanea dir;
    TabellaNodi t;
    InterazioneScriptata in;
};

TEST_F(GdprProgetto, AnOlderProjectGetsTheBranchOnceAndOnlyTheNodesItLacks) {
    // The first call adds the branch and returns true; its children carry kinds 18 to 24 in order.
    EXPECT_TRUE(AggiungiNodiGdpr(t));
    const auto ramo = t.NodoPerNome(kNodoGdpr);
    ASSERT_TRUE(ramo);
    EXPECT_EQ(ramo->tiposin, kTipoGdpr);
    std::vector<int32_t> tipi;
    for (const auto& f : t.Figli(ramo->codice)) {
        tipi.push_back(f.tiposin);
    }
    EXPECT_EQ(tipi, (std::vector<int32_t>{18, 19, 20, 21, 22, 23, 24}));
    const std::size_t nodi = t.Conta();
    // A second call returns false and adds nothing.
    EXPECT_FALSE(AggiungiNodiGdpr(t));
    EXPECT_EQ(t.Conta(), nodi);

    // After one child is deleted, the call recreates only that child, under the existing branch,
    // restoring the earlier node count.
    t.Elimina(t.NodoPerNome(kNodoAutorizzazioni)->codice);
    EXPECT_TRUE(AggiungiNodiGdpr(t));
    EXPECT_EQ(t.Conta(), nodi);
    EXPECT_EQ(t.NodoPerNome(kNodoAutorizzazioni)->parent, ramo->codice);
}

TEST_F(GdprProgetto, TheCheckNamesWhatIsMissingAndWhereToFixIt) {
    AggiungiNodiGdpr(t);
    const std::string rpd(kNodoTitolareRpd), reg(kNodoRegistroTrattamenti), resp(kNodoResponsabiliEsterni),
        aut(kNodoAutorizzazioni);
    // Reduces each finding to node and entry, so the expected lists compare by place only.
    auto dove = [](const std::vector<Mancanza>& m) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& x : m) {
            out.emplace_back(x.nodo, x.voce);
        }
        return out;
    };
    using Dove = std::vector<std::pair<std::string, std::string>>;
    // With only the fixture's data, the controller node is reported twice with no entry, the
    // register once per bank and the authorisations once per person in charge; the external
    // processors node is not reported.
    EXPECT_EQ(dove(VerificaAdempimenti(t)), (Dove{{rpd, ""},
                                                  {rpd, ""},
                                                  {reg, "Banca dati alunni"},
                                                  {reg, "Banca dati fornitori"},
                                                  {aut, "Rossi Maria"},
                                                  {aut, "Neri Ugo"}}));

    SezTitolareRpd titolare(in);
    titolare.xTitolarePec = "scuola@pec.it";
    titolare.xRpdNome = "Studio Riva Srl";
    titolare.xRpdEmail = "rpd@studioriva.it";
    titolare.xRpdDataComunicazione = "01/10/2026";
    Scrivi(kNodoTitolareRpd, titolare);
    SezRegistroTrattamenti registro(in);
    const auto banche = BancheDatiProgetto(t);
    registro.voci = {TrattamentoPredefinito(banche.at(0), "01/09/2026"),
                     TrattamentoPredefinito(banche.at(1), "01/09/2026")};
    // A period of one space still counts as missing, so fornitori stays reported with a text
    // naming the retention.
    registro.voci[1].conservazione.at(0).periodo = " ";
    Scrivi(kNodoRegistroTrattamenti, registro);
    SezResponsabiliEsterni responsabili(in);
    // Paghe Spa lacks a contract date and is reported; Mensa Srl has one and is not.
    responsabili.voci = {Responsabile("Paghe Spa"), Responsabile("Mensa Srl", "01/09/2026")};
    Scrivi(kNodoResponsabiliEsterni, responsabili);
    SezAutorizzazioni autorizzazioni(in);
    // "rossi maria " still matches Rossi Maria despite case and the trailing space, and her date
    // clears her; Neri Ugo has an entry without a date and stays reported.
    autorizzazioni.voci = {{"rossi maria ", "01/09/2026", ""}, {"Neri Ugo", "", ""}};
    Scrivi(kNodoAutorizzazioni, autorizzazioni);

    const auto m = VerificaAdempimenti(t);
    EXPECT_EQ(dove(m), (Dove{{reg, "Banca dati fornitori"}, {resp, "Paghe Spa"}, {aut, "Neri Ugo"}}));
    EXPECT_NE(m[0].testo.find("conservazione"), std::string::npos);
}
