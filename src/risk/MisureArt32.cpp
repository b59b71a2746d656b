/*
 * Joins the measures derived from the risk questionnaire into text, one line per kind, in the
 * order organizational, physical and logical. Each line starts with its kind's title, lists the
 * ticked non-empty measures separated by "; " and ends with a period.
 */
#include "risk/MisureArt32.h"

#include "risk/Questionario.h"

#include <optional>
#include <vector>

namespace custos {

std::string MisureAdottate(TabellaNodi& progetto, Interazione& interazione) {
    struct Tipo {
        const char* titolo;
        std::optional<std::vector<MisuraDerivata>> misure;
    };
    const Tipo tipi[] = {{"Misure organizzative", MisureOrganizzative(progetto, interazione)},
                         {"Misure fisiche", MisureFisiche(progetto, interazione)},
                         {"Misure logiche", MisureLogiche(progetto, interazione)}};
    std::string out;
    for (const auto& t : tipi) {
        std::string riga;
        // A kind with no derivation, because the project has no risk node, counts as an empty list
        // and gives no line.
        for (const auto& m : t.misure.value_or(std::vector<MisuraDerivata>{})) {
            if (m.spuntata && !m.testo.empty()) {
                riga += riga.empty() ? std::string(t.titolo) + ": " : "; ";
                riga += m.testo;
            }
        }
        if (!riga.empty()) {
            // Lines are separated by CR LF, with nothing before the first one.
            out += out.empty() ? "" : "\r\n";
            out += riga + ".";
        }
    }
    return out;
}

} // namespace custos
