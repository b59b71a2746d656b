#pragma once

#include "documents/SceltaDocumento.h"

#include <array>

namespace custos {

struct Ambiente;

enum class ModoStampa { ConAllegati, SenzaAllegati, SoloAllegati };

// Showing the print options: clears the annex flags and gives the boxes' default ticks.
std::array<bool, kNumAllegati> MostraOpzioniStampa(StatoDocumenti& stato);

// The print options' "&OK": the manual and/or the annexes. False when the user cancelled the save
// dialog or a document could not be produced.
bool OpzioniStampaOK(const Ambiente& amb, StatoDocumenti& stato, ModoStampa modo,
                     const std::array<bool, kNumAllegati>& spunte);

} // namespace custos
