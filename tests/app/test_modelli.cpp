// The dispatch of a node change to the section model of its kind.
#include "common/Aiuti.h"

#include "app/ModelliSezioni.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

TEST(ModelliSezioni, CambioNodoCaricaELegaIlModello) {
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
