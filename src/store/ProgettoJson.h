#pragma once

#include "store/TabellaNodi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace custos {

// The interchange form of a project: {"format":"custos-project","version":1,"nodes":[...]}, nodes in
// key order, texts in UTF-8 exactly as stored, pictures in base64.
std::string EsportaJson(const std::vector<TNodo>& nodi);
// Raises ErroreDati with a clear message on malformed input or text Windows-1252 cannot hold.
std::vector<TNodo> NodiDaJson(const std::string& json);

// Writes a project file holding exactly these nodes, replacing any file at that path atomically.
void ScriviProgetto(const std::filesystem::path& file, const std::vector<TNodo>& nodi);

std::string Base64(const std::vector<uint8_t>& dati);
std::vector<uint8_t> DaBase64(const std::string& testo);

} // namespace custos
