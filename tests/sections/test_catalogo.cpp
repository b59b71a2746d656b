// The catalogue of node kinds.
#include "sections/Catalogo.h"

#include <gtest/gtest.h>

using namespace custos;

namespace {

// Each case pairs a kind number with the frame and section VoceDaTipo must return; kinds 1, 4, 13
// and the negative -5 all expect the description frame with no section, while kind 0 alone expects
// the page frame.
TEST(SezioniCatalogo, TipiFrameESezioni) {
    const std::vector<std::tuple<int32_t, Frame, Sezione>> casi = {
        {0, Frame::TFramePagina, Sezione::Nessuna},      {1, Frame::TFrameDescrizione, Sezione::Nessuna},
        {2, Frame::TFrameScuola, Sezione::sezScuola},     {3, Frame::TFrameAnagrafica, Sezione::sezAnagrafica},
        {4, Frame::TFrameDescrizione, Sezione::Nessuna},      {7, Frame::TFrameBancaDati, Sezione::sezBancaDati},
        {10, Frame::TFrameRischio, Sezione::sezRischio},   {11, Frame::TFrameSoftware, Sezione::sezSoftware},
        {12, Frame::TFrameHardware, Sezione::sezHardware},  {13, Frame::TFrameDescrizione, Sezione::Nessuna},
        {15, Frame::TFrameIncarichi, Sezione::sezIncarichi}, {16, Frame::TFrameGruppoPrivacy, Sezione::sezGruppoPrivacy},
        {-5, Frame::TFrameDescrizione, Sezione::Nessuna},
    };
    for (const auto& [tipo, frame, sezione] : casi) {
        // Streaming the kind into the message tells which case failed, since every case runs
        // through this one loop.
        EXPECT_EQ(VoceDaTipo(tipo).frame, frame) << tipo;
        EXPECT_EQ(VoceDaTipo(tipo).sezione, sezione) << tipo;
    }
    // Kind 4 shares the description frame yet must offer the bank-data insert button; kind 9,
    // absent from the table above, must allow renaming.
    EXPECT_TRUE(VoceDaTipo(4).bottoneInserisciBancaDati);
    EXPECT_TRUE(VoceDaTipo(9).nomeModificabile);
    // FinalitaPerTipo gives no purposes for kind 5 but a non-empty list for kinds 7, 8 and 9.
    EXPECT_EQ(FinalitaPerTipo(5).size(), 0u);
    EXPECT_EQ(FinalitaPerTipo(7).size(), 11u);
    EXPECT_EQ(FinalitaPerTipo(8).size(), 2u);
    EXPECT_EQ(FinalitaPerTipo(9).size(), 24u);
}

} // namespace
