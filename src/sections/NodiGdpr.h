#pragma once

#include "store/DatiNodo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class TabellaNodi;

// The branch that holds what today's data-protection law asks of a school beside the older paperwork.
// Its nodes are found by name, as the other fixed nodes are.
inline constexpr std::string_view kNodoGdpr = "Protezione dei dati (GDPR)";
inline constexpr std::string_view kNodoTitolareRpd = "Titolare e responsabile della protezione dei dati";
inline constexpr std::string_view kNodoRegistroTrattamenti = "Registro delle attivit\xE0 di trattamento";
inline constexpr std::string_view kNodoResponsabiliEsterni = "Responsabili del trattamento (art. 28)";
inline constexpr std::string_view kNodoAutorizzazioni = "Autorizzazioni al trattamento";
inline constexpr std::string_view kNodoViolazioni = "Registro delle violazioni";
inline constexpr std::string_view kNodoValutazioniImpatto = "Valutazioni d'impatto";
inline constexpr std::string_view kNodoMisureAgID = "Misure minime di sicurezza ICT (AgID)";

inline constexpr int32_t kTipoGdpr = 17;
inline constexpr int32_t kTipoTitolareRpd = 18;
inline constexpr int32_t kTipoRegistroTrattamenti = 19;
inline constexpr int32_t kTipoResponsabiliEsterni = 20;
inline constexpr int32_t kTipoAutorizzazioni = 21;
inline constexpr int32_t kTipoViolazioni = 22;
inline constexpr int32_t kTipoValutazioniImpatto = 23;
inline constexpr int32_t kTipoMisureAgID = 24;

// Adds the branch and whichever of its nodes a project lacks (a project made before them), empty: their
// models give the defaults. Nothing happens when all are there. True when a node was added.
bool AggiungiNodiGdpr(TabellaNodi& tabella);

// A node of "Banche dati personali trattate" (kinds 5 to 9) with its data list.
struct BancaDatiProgetto {
    int32_t codice = 0;
    std::string nome;
    int32_t tiposin = 9;
    TDatiNodo dati;
};

// The data banks in tree order (key order under their parent).
std::vector<BancaDatiProgetto> BancheDatiProgetto(TabellaNodi& tabella);

} // namespace custos
