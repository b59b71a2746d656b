// The catalogue of node kinds and the dispatch of a node change to its section model.
#include "common/Aiuti.h"

#include "sections/ModelliSezioni.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

TEST(SezioniCatalogo, TipiFrameESezioni) {
    const std::vector<std::tuple<int32_t, Frame, Sezione>> casi = {
        {0, Frame::TFrameDati20, Sezione::Nessuna},      {1, Frame::TFrameDati11, Sezione::Nessuna},
        {2, Frame::TFrameDati2, Sezione::sezScuola},     {3, Frame::TFrameDati5, Sezione::sezAnagrafica},
        {4, Frame::TFrameDati11, Sezione::Nessuna},      {7, Frame::TFrameDati9, Sezione::sezBancaDati},
        {10, Frame::TFrameDati6, Sezione::sezRischio},   {11, Frame::TFrameDati4, Sezione::sezSoftware},
        {12, Frame::TFrameDati3, Sezione::sezHardware},  {13, Frame::TFrameDati11, Sezione::Nessuna},
        {15, Frame::TFrameDati12, Sezione::sezIncarichi}, {16, Frame::TFrameDati16, Sezione::sezGruppoPrivacy},
        {-5, Frame::TFrameDati11, Sezione::Nessuna},
    };
    for (const auto& [tipo, frame, sezione] : casi) {
        EXPECT_EQ(VoceDaTipo(tipo).frame, frame) << tipo;
        EXPECT_EQ(VoceDaTipo(tipo).sezione, sezione) << tipo;
    }
    EXPECT_TRUE(VoceDaTipo(4).bottoneInserisciBancaDati);
    EXPECT_TRUE(VoceDaTipo(9).nomeModificabile);
    EXPECT_EQ(FinalitaPerTipo(5).size(), 0u);
    EXPECT_EQ(FinalitaPerTipo(7).size(), 11u);
    EXPECT_EQ(FinalitaPerTipo(8).size(), 2u);
    EXPECT_EQ(FinalitaPerTipo(9).size(), 24u);
}

TEST(SezioniCatalogo, CambioNodoCaricaELegaIlModello) {
    prova::CartellaTemporanea dir;
    TabellaNodi t;
    TabellaNodi::Crea(dir() / "p.prv");
    t.Apri(dir() / "p.prv");
    t.Inserisci({4, 1, "Anagrafica", "", "#TitolareNome\r\nIC\r\n", std::nullopt, 2, 3, 0});
    t.Inserisci({8, 5, "Banca dati fornitori (beni e servizi)", "", "", std::nullopt, 16, 8, 0});
    t.Inserisci({11, 1, "Hardware", "", "#NumHardware\r\n1\r\n#HardwareCodice0\r\nPC7\r\n", std::nullopt, 20, 12, 0});
    InterazioneScriptata in;
    TParam param;
    ModelliSezioni m(t, param, in);

    EXPECT_FALSE(m.CambioNodo(4, true));
    EXPECT_EQ(m.anagrafica.xTitolareNome, "");
    ASSERT_TRUE(m.CambioNodo(4, false));
    EXPECT_EQ(m.anagrafica.xTitolareNome, "IC");
    m.anagrafica.xTitolareComune = "Montecalvo";
    m.anagrafica.Salva();
    EXPECT_EQ(LeggiValore(TDatiNodo::DaTesto(t.Nodo(4)->dati), "TitolareComune"), "Montecalvo");

    ASSERT_EQ(m.CambioNodo(8, false)->sezione, Sezione::sezBancaDati);
    EXPECT_EQ(m.bancaDati.xFinalitaTrattamento.Conta(), 2u);
    EXPECT_EQ(t.Nodo(8)->dati, ""); // nothing stored until the first change

    // The software model asks the hardware node whether a name is in use.
    m.software.xSoftware.Aggiungi({"1", "PC7"});
    m.software.xSoftware.Seleziona(0);
    in.risposte = {"si", "no"};
    m.software.Elimina();
    EXPECT_EQ(in.Mostrati("domanda").size(), 2u);
}

} // namespace
