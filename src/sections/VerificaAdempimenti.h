#pragma once

#include <string>
#include <vector>

namespace custos {

class TabellaNodi;

// One thing the school still lacks for today's documents, and where to fix it.
struct Mancanza {
    std::string testo; // the finding, in Italian
    std::string nodo;  // the node whose frame fixes it
    std::string voce;  // within that frame, the entry to select (a bank, a processor, a person); may be empty
    bool operator==(const Mancanza&) const = default;
};

// Findings in the order of the tree: no DPO, a data bank without a legal basis or a retention period, a
// processor without a contract date, a person of the appointments without an authorisation.
std::vector<Mancanza> VerificaAdempimenti(TabellaNodi& tabella);

} // namespace custos
