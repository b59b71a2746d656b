#pragma once

#include "store/DatiNodo.h"

#include <string>

namespace custos::bench {

// A data list of about `righe` lines shaped like the persons in charge of a large school.
inline std::string Lista(int righe) {
    TDatiNodo d;
    ScriviValore(d, "NumIncaricatiTrattamento", std::to_string(righe / 2));
    for (int i = 0; i < righe / 2 - 1; ++i) {
        ScriviValoreN(d, "IncaricatiTrattamentoCognome", i, "Cognome di prova numero " + std::to_string(i));
    }
    return d.Testo();
}

} // namespace custos::bench
