#pragma once

#include "documents/SceltaDocumento.h"
#include "shell/Ambiente.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

// One document of today's data-protection set (menu "Documenti GDPR", `custos-cli document CODE`).
struct VoceGdpr {
    const char* comando;    // menu action's object name, "mnuGdpr..."
    const char* didascalia; // menu caption
    const char* codice;     // "GDPR.REGISTRO", ...
    const char* uscita;     // output file name; for a series the prefix of each file
    bool serie;             // one document per person or processor, plus one combined file to print
};

const std::vector<VoceGdpr>& CatalogoGdpr();
const VoceGdpr* VoceGdprPerCodice(std::string_view codice);
// The name of a series' combined file, one letter per page ("GDPR-Autorizzazioni.rtf"); empty for a single
// document.
std::string FileRaccolta(const VoceGdpr& voce);

// Writes the document, or the series with its combined file, into the project's folder and records the
// files in `stato.prodotti`. Returns the file to open (the document, or the series' combined file); empty
// when nothing was written (the user has been told why) or the run was cancelled.
// `numero` (from 1) names the breach or the impact assessment a document is about; without it the most recent
// open breach, or the last assessment, is chosen and the user told which.
std::filesystem::path GeneraGdpr(const Ambiente& amb, StatoDocumenti& stato, const VoceGdpr& voce,
                                 std::optional<std::size_t> numero = std::nullopt);

} // namespace custos
