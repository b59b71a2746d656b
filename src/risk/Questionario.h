#pragma once

#include "store/DatiNodo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;
class TabellaAnalisi;
class TabellaNodi;

inline constexpr std::string_view kNodoRischio = "Valutazione del rischio";
inline constexpr std::string_view kPrefissoArgomento = "ARGOMENTO: ";

// One row of a project's questionnaire: a topic header or a question with its answer.
struct RigaQuestionario {
    std::string risposta;       // "SI", "NO" or empty
    std::string magnitudo;      // "M1".."M4" or empty
    std::string probabilita;    // "P1".."P4" or empty
    std::string domanda;
    std::string misureIdonee;   // measure texts: items joined by "\par "
    std::string misureAdottate;
    std::string misureDaAdottare;

    bool operator==(const RigaQuestionario&) const = default;
};

// Creates the archive with its root and the four built-in topics. The file is built aside and
// renamed into place, so an interrupted first start never leaves a half-filled archive.
void CreaArchivioPredefinito(const std::filesystem::path& file);

// The data list of a built-in archive topic.
TDatiNodo DatiArgomentoPredefinito(std::size_t indice);

// Builds the questionnaire from the archive's topics (rows whose parent is 1, in key order).
std::vector<RigaQuestionario> QuestionarioDaArchivio(TabellaAnalisi& archivio, Interazione& interazione);

// Writes the questionnaire of a new project into its node "Valutazione del rischio", when present.
void CreaQuestionario(TabellaAnalisi& archivio, TabellaNodi& progetto, Interazione& interazione);

// Stored form of the questionnaire (the risk node's data list) and back.
TDatiNodo ScriviQuestionario(const std::vector<RigaQuestionario>& righe);
std::vector<RigaQuestionario> LeggiQuestionario(const TDatiNodo& lista, Interazione& interazione);

// Magnitude times probability for valid codes ("M1".."M4", "P1".."P4"), else 0.
int ValoreRischio(std::string_view magnitudo, std::string_view probabilita);
// "2*4 = 8" for valid codes, else empty.
std::string FormulaRischio(std::string_view magnitudo, std::string_view probabilita);

struct MisuraDerivata {
    std::string testo;
    bool spuntata = false;
};

// Derived measure lists of the risk node; empty when the node is missing.
std::optional<std::vector<MisuraDerivata>> MisureOrganizzative(TabellaNodi& progetto, Interazione& interazione);
std::optional<std::vector<MisuraDerivata>> MisureFisiche(TabellaNodi& progetto, Interazione& interazione);
std::optional<std::vector<MisuraDerivata>> MisureLogiche(TabellaNodi& progetto, Interazione& interazione);

// The same over a data list already read.
std::vector<MisuraDerivata> MisureOrganizzative(const TDatiNodo& rischio, Interazione& interazione);
std::vector<MisuraDerivata> MisureFisiche(const TDatiNodo& rischio, Interazione& interazione);
std::vector<MisuraDerivata> MisureLogiche(const TDatiNodo& rischio, Interazione& interazione);

} // namespace custos
