#pragma once

#include "sections/SezValutazioniImpatto.h"

#include <string>
#include <string_view>

namespace custos {

// An impact assessment in the JSON form of the CNIL's open-source PIA tool ({pia, answers, measures,
// evaluations}), UTF-8. The description, purposes, legal basis, necessity and retention go to the answers of
// its questions 111, 211, 212, 213 and 215; the three risks to 321-326, 331-336 and 341-346 (severity and
// likelihood as gauges 1-4); the measures to `measures`; the DPO's opinion and the decision to `pia`.
std::string EsportaPia(const ValutazioneImpatto& valutazione);

// The assessment a file of that tool holds. A file that is not such JSON, or holds a field of the wrong kind,
// a gauge outside 0-4 or a character Windows-1252 cannot hold, is refused with an ErroreDati naming the
// problem; nothing is changed.
ValutazioneImpatto ImportaPia(std::string_view json);

} // namespace custos
