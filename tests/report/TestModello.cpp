/*
 * Tests ElaboraModello end to end and the Report's condition checks. A folder of reference cases
 * is run, and each case's body is compared with a stored expected file. Other tests cover
 * failures: a missing template, an output folder that does not exist, a generator failing mid-run
 * and a cancelled run. Each one checks the shown messages and that an earlier output file keeps
 * its content. VerificaCondizione is called on a Report built directly over an empty TSalvaRTF,
 * with annexes ticked in a.stato between calls.
 */
#include "report/Report.h"

#include "AmbienteProva.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

#include <fstream>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;
using prova::Corpo;

// Resolved from the source directory macro, so the cases are found whatever the working directory
// is.
const fs::path kCasi = fs::path(CUSTOS_SOURCE_DIR) / "tests/report/cases";

// Each folder of cases/ holds a template, the expected body and optionally its own project and the
// annexes ticked in the print options.
TEST(ElaboraModello, CasiDiRiferimento) {
    int casi = 0;
    for (const auto& voce : fs::directory_iterator(kCasi)) {
        if (!voce.is_directory()) {
            continue;
        }
        const fs::path c = voce.path();
        SCOPED_TRACE(c.filename().string());
        // A case without its own project runs on the shared sample school.
        AmbienteProva a(fs::exists(c / "progetto.json") ? c / "progetto.json" : prova::kScuola);
        if (fs::exists(c / "allegati.txt")) {
            for (const auto& nome : DividiRighe(LeggiFile(c / "allegati.txt"))) {
                // Each line of allegati.txt names an annex that is marked as ticked.
                a.stato.AllegatiSelezionati[*IndiceAllegato(nome)] = true;
            }
        }
        const fs::path uscita = a.Progetto() / "uscita.rtf";
        EXPECT_TRUE(ElaboraModello(a.Amb(), a.stato, uscita, c / "modello.dat"));
        EXPECT_EQ(Corpo(LeggiFile(uscita)), LeggiFile(c / "atteso.rtf"));
        // A reference case must complete without any information message.
        EXPECT_TRUE(a.inter.Mostrati("informazione").empty());
        ++casi;
    }
    // Requires at least 29 cases, so an emptied or moved folder fails instead of passing with no
    // iterations.
    EXPECT_GE(casi, 29);
}

TEST(ElaboraModello, ModelloMancanteUnMessaggioENessunFile) {
    AmbienteProva a;
    const fs::path uscita = a.Progetto() / "uscita.rtf";
    EXPECT_FALSE(ElaboraModello(a.Amb(), a.stato, uscita, a.Modelli() / "manca.dat"));
    // The missing template is named.
    EXPECT_EQ(a.inter.Mostrati("informazione"),
              std::vector<std::string>{"IMPOSSIBILE APRIRE IL FILE!!!\r\n\r\nVerificare che non sia gi\xE0 aperto."
                                       "\r\n\r\nNome file: " + (a.Modelli() / "manca.dat").string()});
    EXPECT_FALSE(fs::exists(uscita));
}

TEST(ElaboraModello, UscitaNonScrivibileUnMessaggioEFilePrecedenteIntatto) {
    AmbienteProva a;
    a.Modello("m.dat", "Testo\r\n");
    // The output's folder does not exist, so the run fails with one message.
    EXPECT_FALSE(ElaboraModello(a.Amb(), a.stato, a.Progetto() / "manca" / "u.rtf", a.Modelli() / "m.dat"));
    EXPECT_EQ(a.inter.Mostrati("informazione").size(), 1u);

    // A generator that fails mid-run (a single document whose template is missing) stops the run.
    a.Modello("f.dat", "Prima\r\n[FRAMMENTO]\r\n[ReportMAS01.01]\r\nDopo\r\n");
    ScriviFileAtomico(a.Progetto() / "u.rtf", "precedente");
    EXPECT_FALSE(ElaboraModello(a.Amb(), a.stato, a.Progetto() / "u.rtf", a.Modelli() / "f.dat"));
    // Messages accumulate in the same environment, so this is the first failure's message plus one
    // more.
    EXPECT_EQ(a.inter.Mostrati("informazione").size(), 2u);
    EXPECT_EQ(LeggiFile(a.Progetto() / "u.rtf"), "precedente");
}

// A cancelled run used to put a cut-short document over the earlier one, and call it complete.
TEST(ElaboraModello, AnnullatoLasciaIlFilePrecedenteComEra) {
    AmbienteProva a;
    a.Modello("m.dat", "Uno\r\nDue\r\n");
    // Cancellation is requested before the run starts.
    a.inter.annulla = true;
    EXPECT_FALSE(ElaboraModello(a.Amb(), a.stato, a.Progetto() / "u.rtf", a.Modelli() / "m.dat"));
    EXPECT_FALSE(fs::exists(a.Progetto() / "u.rtf"));
    ScriviFileAtomico(a.Progetto() / "u.rtf", "precedente");
    EXPECT_FALSE(ElaboraModello(a.Amb(), a.stato, a.Progetto() / "u.rtf", a.Modelli() / "m.dat"));
    EXPECT_EQ(LeggiFile(a.Progetto() / "u.rtf"), "precedente");
    // A cancelled run records no product.
    EXPECT_TRUE(a.stato.prodotti.empty());
    // One identical message for each of the two cancelled runs.
    EXPECT_EQ(a.inter.Mostrati("informazione"), std::vector<std::string>(2, MessaggioAnnullataSenzaScrivere(0)));
    EXPECT_EQ(MessaggioAnnullataSenzaScrivere(0).find("complet"), std::string::npos);
}

TEST(ElaboraModello, VariabiliEscapeDelTestoUtente) {
    AmbienteProva a;
    a.Modello("m.dat", "[SEZIONE]\r\nTitolo {di modello}\r\nScuola: &Ditta&\r\n");
    auto nodo = *a.tabella.NodoPerNome("Dati generali");
    nodo.dati = "#Ditta\r\nA\\B {C}\r\n";
    a.tabella.Aggiorna(nodo);
    // The section line keeps the template's own braces, while the user's value has its backslash
    // doubled and its braces escaped.
    ASSERT_TRUE(ElaboraModello(a.Amb(), a.stato, a.Progetto() / "u.rtf", a.Modelli() / "m.dat"));
    EXPECT_EQ(Corpo(LeggiFile(a.Progetto() / "u.rtf")),
              "\\par\r\n\\par\r\n{\\keepn {\\b\\fs24 Titolo {di modello} }\\par }\r\n\\par Scuola: A\\\\B \\{C\\}");
}

TEST(VerificaCondizione, BancheDatiESceltaAllegati) {
    AmbienteProva a;
    TSalvaRTF rtf;
    Report r(a.Amb(), a.stato, rtf);
    // The sample project meets both database conditions, the employer and general conclusions
    // conditions, and the internal service condition.
    EXPECT_TRUE(r.VerificaCondizione("BDInformatizzate"));
    EXPECT_TRUE(r.VerificaCondizione("BDNonInformatizzate"));
    EXPECT_TRUE(r.VerificaCondizione("DatoreLavoro"));
    EXPECT_TRUE(r.VerificaCondizione("ConclusioniGenerali"));
    EXPECT_TRUE(r.VerificaCondizione("SPPSvoltoInterno"));
    EXPECT_FALSE(r.VerificaCondizione("SPPSvoltoDatore"));
    EXPECT_FALSE(r.VerificaCondizione("MAS0101"));
    EXPECT_FALSE(r.VerificaCondizione("Sconosciuta"));
    // The Report reads the ticked annexes at call time, so ticking one after construction changes
    // the answer.
    a.stato.AllegatiSelezionati[*IndiceAllegato("MAS0101")] = true;
    EXPECT_TRUE(r.VerificaCondizione("MAS0101"));

    AmbienteProva vuoto(fs::path{});
    Report rv(vuoto.Amb(), vuoto.stato, rtf);
    // A project built from an empty path has no databases of either kind.
    EXPECT_FALSE(rv.VerificaCondizione("BDInformatizzate"));
    EXPECT_FALSE(rv.VerificaCondizione("BDNonInformatizzate"));
}

// The annex's lists chapter stands only over a list that no chosen sheet printed, or over the
// activity notes.
TEST(VerificaCondizione, ElenchiAllegatiSoloSopraQualcosa) {
    const struct {
        std::vector<std::string_view> schede;
        std::string attivita;
        bool atteso;
    } casi[] = {
        {{}, "", true},
        {{"MAS0201", "MAS0202", "MAS0203"}, "", false},
        {{"MAS0201", "MAS0202", "MAS0203"}, "Scuola dell'infanzia e primaria", true},
        {{"MAS0201", "MAS0203"}, "", true},
        {{"MAS0202", "MAS0203"}, "", true},
        {{"MAS0201", "MAS0202"}, "", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.schede.size());
        SCOPED_TRACE(c.attivita);
        AmbienteProva a;
        for (const auto s : c.schede) {
            a.stato.AllegatiSelezionati[*IndiceAllegato(s)] = true;
        }
        auto nodo = *a.tabella.NodoPerNome("Dati generali");
        // The activity is stored as a memo between its start and end markers.
        nodo.dati = "#Attivita\r\n[Inizio Memo]\r\n" + c.attivita + "\r\n[Fine Memo]\r\n";
        a.tabella.Aggiorna(nodo);
        TSalvaRTF rtf;
        Report r(a.Amb(), a.stato, rtf);
        EXPECT_EQ(r.VerificaCondizione("ElenchiAllegati"), c.atteso);
    }
}

} // namespace
} // namespace custos
