#pragma once

#include "sections/MisureAgID.h"

#include <vector>

namespace custos {

class Interazione;
class TabellaNodi;

// The rows of the AgID form that the project's data already answer, each naming its source: the hardware list
// is the device inventory (ABSC 1.1.1, 1.4.1), the software list the authorised software (2.1.1), the system
// administrators named in "Anagrafica" the administrative accounts (5.2.1), the antivirus and backup measures
// the risk questionnaire marks as adopted ABSC 8.1.1 and 10.1.1.
std::vector<AttuazioneAgID> AttuazioniDerivate(TabellaNodi& progetto, Interazione& interazione);

} // namespace custos
