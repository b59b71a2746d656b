#pragma once

#include <string>
#include <vector>

// Fixed vocabulary lists. Sections store ticks by position, so order and length are part of the
// stored format: never reorder, insert or remove an entry.
namespace custos {

// Purposes of a database added by the user (24), also offered for external managers.
const std::vector<std::string>& FinalitaGenerali();
// Purposes of the staff databases (11).
const std::vector<std::string>& FinalitaPersonale();
// Purposes of the suppliers' database (2).
const std::vector<std::string>& FinalitaFornitori();
// Modes of processing with electronic means (26).
const std::vector<std::string>& ModalitaInformatizzate();
// Modes of processing without electronic means (14).
const std::vector<std::string>& ModalitaNonInformatizzate();
// Nature of the data (19).
const std::vector<std::string>& NaturaDati();
// Recipients of communication and dissemination (36).
const std::vector<std::string>& ComunicazioneDiffusione();
// Categories of data subjects (23).
const std::vector<std::string>& CategorieInteressati();

// One of the four built-in risk topics: its name, questions and default suitable measures.
struct ArgomentoPredefinito {
    std::string nome;
    std::vector<std::string> domande;
    std::vector<std::string> misureIdonee;
};
const std::vector<ArgomentoPredefinito>& ArgomentiPredefiniti();

// An entry of a derived measure list and whether it is ticked before any rule applies.
struct VoceMisura {
    std::string testo;
    bool inizialmente;
};
const std::vector<VoceMisura>& VociMisureOrganizzative();
const std::vector<VoceMisura>& VociMisureFisiche();
const std::vector<VoceMisura>& VociMisureLogiche();

} // namespace custos
