#pragma once

#include "report/DatiGdpr.h"
#include "rtf/SalvaRTF.h"
#include "sections/MisureAgID.h"
#include "sections/SezValutazioniImpatto.h"
#include "sections/SezViolazioni.h"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace custos {

class Interazione;
class TabellaNodi;

// One row of the AgID implementation form as printed: the control and how the school meets it.
struct RigaAgID {
    ControlloAgID controllo;
    AttuazioneAgID attuazione;
};

// What the breach, impact-assessment and AgID documents read of a project beside the record's data.
struct DatiSicurezza {
    std::vector<Violazione> violazioni;
    std::vector<ValutazioneImpatto> valutazioni;
    std::vector<CriterioImpatto> criteri;
    EsitoImpatto esito;
    CatalogoAgID catalogo;
    std::vector<RigaAgID> agid; // catalogue order
    std::string agidResponsabile, agidRappresentante, agidData;
    std::time_t adesso = 0; // when the run started: decides whether the 72 hours have passed
};

// Reads the three nodes; `catalogoAgID` is the installation's list of controls, read only when `conAgID`.
DatiSicurezza CompilaDatiSicurezza(TabellaNodi& tabella, Interazione& interazione,
                                   const std::filesystem::path& catalogoAgID, bool conAgID, std::time_t adesso);

// The breach a document is about: `numero` (from 1, as the register counts) when given, else the most recent
// open one, else the most recent not deleted. `motivo` says in Italian why that one. Empty with `motivo`
// explaining when there is none to choose.
std::optional<std::size_t> ScegliViolazione(const std::vector<Violazione>& voci, std::optional<std::size_t> numero,
                                            std::string& motivo);
// The assessment: `numero` when given, else the last of the list.
std::optional<std::size_t> ScegliValutazione(const std::vector<ValutazioneImpatto>& voci,
                                             std::optional<std::size_t> numero, std::string& motivo);

void ScriviRegistroViolazioni(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::string_view titolo);
void ScriviNotificaGarante(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                           std::string_view titolo);
void ScriviComunicazioneInteressati(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                                    std::string_view titolo);
void ScriviValutazioneImpatto(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::size_t i,
                              std::string_view titolo);
// Landscape from its first page: call right after Apri.
void ScriviModuloAgID(TSalvaRTF& rtf, const DatiGdpr& dati, const DatiSicurezza& s, std::string_view titolo);

// UTF-8 with byte-order mark, CR LF between rows, as the record's CSV.
std::string RegistroViolazioniCsv(const DatiSicurezza& s);
std::string ModuloAgIDCsv(const DatiSicurezza& s);

} // namespace custos
