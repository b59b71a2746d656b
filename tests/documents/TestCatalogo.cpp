/*
 * Checks the command catalogue and the running of its commands against a test environment whose
 * scripted interaction supplies save-dialog answers and records what is shown or opened. Each case
 * writes a template with Modello, queues the path the save dialog returns in inter.risposte, runs
 * EseguiComando on the entry found by VocePerCodice, and then reads the produced file and the
 * recorded messages. The data choices live in a.stato and carry over between calls on one
 * environment, so the order of calls inside a test matters.
 */
#include "report/Catalogo.h"

#include "AmbienteProva.h"
#include "store/File.h"

#include <gtest/gtest.h>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;

// The catalogue has 32 entries, each caption starts with "[MAS ", and looking an entry up by its
// own code returns that same entry; an unknown code returns nullptr.
TEST(Catalogo, TrentaDueComandiConDidascalieEModelli) {
    const auto& c = Catalogo();
    ASSERT_EQ(c.size(), 32u);
    for (const auto& v : c) {
        EXPECT_TRUE(std::string(v.didascalia).starts_with("[MAS ")) << v.comando;
        EXPECT_EQ(VocePerCodice(v.codice), &v);
    }
    EXPECT_STREQ(VocePerCodice("MAS04.02.03.04.05")->modello, "MAS04.25.dat");
    EXPECT_STREQ(VocePerCodice("MAS03.01")->didascalia, "[MAS 03.01] Nomina del Responsabile del trattamento ");
    EXPECT_EQ(VocePerCodice("MAS99.99"), nullptr);
}

TEST(Catalogo, ModuloConDialogoDiSalvataggio) {
    AmbienteProva a;
    a.Modello("MAS03.01.rtf", "<#RESPINTERNO_NOMINATIVO_SCELTA>");
    const auto* v = VocePerCodice("MAS03.01");
    // Cancelled: no file, nothing opened.
    EXPECT_FALSE(EseguiComando(a.Amb(), a.stato, *v));
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
    // Default choice: the first internal manager; --choose picks another.
    a.inter.risposte = {(a.Progetto() / "MAS03.01.rtf").string()};
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *v));
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.01.rtf"), "Alfa Anna\r\n");
    a.inter.risposte = {(a.Progetto() / "MAS03.01.rtf").string()};
    // The choice map sets ResponsabiliInterni to index 1, so the same template now yields Beta
    // Bruno.
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *v, {{"ResponsabiliInterni", 1}}));
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.01.rtf"), "Beta Bruno\r\n");
    // The choice stays in force for a later document that names no person.
    a.Modello("MAS04.08.rtf", "<#RESPINTERNO_NOMINATIVO_SCELTA>");
    a.inter.risposte = {(a.Progetto() / "MAS04.08.rtf").string()};
    // No choice is passed here, yet index 1 set by the earlier call is still in a.stato, so the
    // name is again Beta Bruno.
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS04.08")));
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS04.08.rtf"), "Beta Bruno\r\n");
}

TEST(Catalogo, ModuloFallitoUnMessaggioENessunaApertura) {
    AmbienteProva a;
    a.inter.risposte = {(a.Progetto() / "MAS01.01.rtf").string()};
    // No template is written for MAS01.01 in this environment; the run must fail with exactly this
    // one information message and open nothing.
    EXPECT_FALSE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS01.01")));
    EXPECT_EQ(a.inter.Mostrati("informazione"),
              std::vector<std::string>{"IMPOSSIBILE APRIRE IL FILE!!!\r\n\r\nVerificare che non sia gi\xE0 aperto."});
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
}

TEST(Catalogo, ReportFallitoNonApreIlFilePrecedente) {
    AmbienteProva a;
    // A file left by an earlier run must be neither replaced nor opened when the report fails;
    // once the .dat template exists, the same path is rewritten and opened once.
    ScriviFileAtomico(a.Progetto() / "MAS04.12.rtf", "vecchio");
    a.inter.risposte = {(a.Progetto() / "MAS04.12.rtf").string()};
    EXPECT_FALSE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS04.12")));
    EXPECT_TRUE(a.inter.Mostrati("documento").empty());
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS04.12.rtf"), "vecchio");
    a.Modello("MAS04.12.dat", "[TABELLA]\r\n[ReportMAS04.12]\r\n");
    a.inter.risposte = {(a.Progetto() / "MAS04.12.rtf").string()};
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS04.12")));
    EXPECT_NE(LeggiFile(a.Progetto() / "MAS04.12.rtf").find("Tipo di virus rilevato"), std::string::npos);
    EXPECT_EQ(a.inter.Mostrati("documento").size(), 1u);
}

TEST(Catalogo, LettereDelleRigheSpuntate) {
    AmbienteProva a;
    a.Modello("MAS03.04.rtf", "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>");
    const auto* v = VocePerCodice("MAS03.04");
    // Rows 1 and 3 are ticked, so each gets its own file named code-row-surname, and row 2 gets
    // none.
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *v, {}, std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-1-Rossi.rtf"), "Rita\r\n");
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.04-3-_._Evil.rtf"), "Eva\r\n");
    EXPECT_FALSE(fs::exists(a.Progetto() / "MAS03.04-2-Rossi.rtf"));
    // The series opens once, as one file with every letter beside the single ones.
    EXPECT_EQ(a.inter.Mostrati("documento"),
              std::vector<std::string>{(a.Progetto() / "MAS03.04-tutte.rtf").string()});
    // prodotti ends with the combined file and holds three paths, the two letters and the file
    // that joins them.
    EXPECT_EQ(a.stato.prodotti.back(), a.Progetto() / "MAS03.04-tutte.rtf");
    EXPECT_EQ(a.stato.prodotti.size(), 3u);

    // A single letter opens as it is.
    a.inter.registro.clear();
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *v, {}, std::vector<std::size_t>{2}));
    EXPECT_EQ(a.inter.Mostrati("documento"), std::vector<std::string>{(a.Progetto() / "MAS03.04-2-Rossi.rtf").string()});

    // An empty row list fails with the "Selezionare un dato!" message.
    EXPECT_FALSE(EseguiComando(a.Amb(), a.stato, *v, {}, std::vector<std::size_t>{}));
    EXPECT_EQ(a.inter.Mostrati("informazione"), std::vector<std::string>{"Selezionare un dato!"});
}

TEST(Catalogo, LaVideoscritturaTrovaLeLettereRiuniteInUnFile) {
    AmbienteProva a;
    a.Modello("MAS03.04.rtf", "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\header Scuola\\par }\\pard "
                              "<#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>\\par }");
    std::vector<std::string> letti;
    a.inter.apertura = [&letti](const std::string& d) { letti.push_back(LeggiFile(d)); };
    // The opening hook reads each opened file when it is opened; exactly one file, the joined one,
    // must be opened.
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS03.04"), {}, std::vector<std::size_t>{1, 3}));
    ASSERT_EQ(letti.size(), 1u);
    // One letterhead, the letters one a page.
    EXPECT_EQ(letti[0], "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\header Scuola\\par }\\pard Rita\\par "
                        "\\page\r\n\\pard Eva\\par }\r\n");
}

TEST(Catalogo, LettereIncaricatiScelgonoIlResponsabileDallaRiga) {
    AmbienteProva a;
    a.Modello("MAS03.03.rtf", "<#INCARICATITRATTAMENTO_NOMINATIVO_SCELTA>|<#RESPINTERNO_NOMINATIVO_SCELTA>");
    // No choice is given: row 1 (Rossi Rita) is paired with Alfa Anna and row 2 (Neri Nino) with
    // Beta Bruno, each letter in its own file.
    EXPECT_TRUE(EseguiComando(a.Amb(), a.stato, *VocePerCodice("MAS03.03")));
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.03-1-Rossi Rita.rtf"), "Rossi Rita|Alfa Anna\r\n");
    EXPECT_EQ(LeggiFile(a.Progetto() / "MAS03.03-2-Neri Nino.rtf"), "Neri Nino|Beta Bruno\r\n");
}

TEST(Catalogo, SceltaDatiPredefinitaPerPagina) {
    AmbienteProva a;
    // Building the dialog for MAS04.11 offers two lists and sets both choices to index 0, leaving
    // Incaricati unset.
    SceltaDati premesse(a.Amb(), a.stato, *VocePerCodice("MAS04.11"));
    EXPECT_EQ(premesse.ListeScelta(), (std::vector<std::string>{"ResponsabiliInterni", "ResponsabiliAccesso"}));
    EXPECT_EQ(a.stato.scelta.ResponsabiliInterni.scelta, 0u);
    EXPECT_EQ(a.stato.scelta.ResponsabiliAccesso.scelta, 0u);
    EXPECT_FALSE(a.stato.scelta.Incaricati.scelta.has_value());

    SceltaDati docenti(a.Amb(), a.stato, *VocePerCodice("MAS03.04"));
    // For MAS03.04 the dialog lists three rows, all ticked, and leaves ResponsabiliInterni
    // unchosen.
    EXPECT_EQ(docenti.RigheLista().size(), 3u);
    EXPECT_EQ(docenti.spuntate, std::vector<bool>(3, true));
    EXPECT_FALSE(a.stato.scelta.ResponsabiliInterni.scelta.has_value());

    // An environment built from an empty path gets no default choice.
    AmbienteProva vuoto(fs::path{});
    SceltaDati v(vuoto.Amb(), vuoto.stato, *VocePerCodice("MAS03.01"));
    EXPECT_FALSE(vuoto.stato.scelta.ResponsabiliInterni.scelta.has_value());
}

} // namespace
} // namespace custos
