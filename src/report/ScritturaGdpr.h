#pragma once

#include "report/DatiGdpr.h"
#include "rtf/SalvaRTF.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

struct VoceGdpr;

// What an empty field prints, so that a reader sees at once what the project still lacks.
inline constexpr std::string_view kDaCompletare = "[da completare]";

// Writes one document of the set (not a series) into an open writer.
void ScriviDocumentoGdpr(TSalvaRTF& rtf, const VoceGdpr& voce, const DatiGdpr& dati);

// The items of a series (the persons to authorise, the processors), named as their files are.
std::vector<std::string> ElementiSerie(const VoceGdpr& voce, const DatiGdpr& dati);
// Writes item `i` of a series, heading included, from the writer's current position.
void ScriviElementoSerie(TSalvaRTF& rtf, const VoceGdpr& voce, const DatiGdpr& dati, std::size_t i);

// The record of processing as CSV: UTF-8 with its byte-order mark, a heading row of Italian column names,
// one row per entry, fields quoted as RFC 4180 asks, CR LF between rows.
std::string RegistroCsv(const DatiGdpr& dati);

// One CSV field (UTF-8 in, UTF-8 out), quoted when it holds a comma, a quote or a line break.
std::string CampoCsv(std::string_view utf8);

// Pieces every document of the set shares: the heading block, the controller's signature, the DPO's name and
// contacts (RTF), the controller's town.
void TestataGdpr(TSalvaRTF& rtf, const DatiGdpr& dati, std::string_view titolo);
void FirmaTitolareGdpr(TSalvaRTF& rtf, const DatiGdpr& dati);
std::string RpdNomeRtf(const RpdGdpr& rpd);
std::string RpdContattiRtf(const RpdGdpr& rpd);
std::string ComuneTitolare(const DatiGdpr& dati);
// A value of the project (Windows-1252) made safe for RTF, or the marker of a field still to fill.
std::string ValoreRtf(std::string_view valore);

} // namespace custos
