#pragma once

#include <string>

namespace custos {

class Interazione;
class TabellaNodi;

// The security measures (art. 32 GDPR) that the risk questionnaire shows as adopted: one line per kind
// ("Misure organizzative: ...", "Misure fisiche: ...", "Misure logiche: ..."), lines joined by CR LF; a kind
// with nothing ticked is left out. Empty without a questionnaire.
std::string MisureAdottate(TabellaNodi& progetto, Interazione& interazione);

} // namespace custos
