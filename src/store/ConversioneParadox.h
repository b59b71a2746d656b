#pragma once

#include "store/TabellaAnalisi.h"
#include "store/TabellaNodi.h"

#include <filesystem>
#include <string>
#include <vector>

// Project and archive files of earlier installations are Paradox tables; these read them into our
// rows and keep the original family aside when our format replaces it.
namespace custos {

inline constexpr const char* kCartellaOriginaleParadox = "paradox-originale";

// Whether the file is a Paradox table, judged by its content.
bool EParadox(const std::filesystem::path& file);

// Every row of a Paradox project table in key order, its nine fields found by name (further fields
// are ignored). Raises ErroreTabella for a damaged table, ErroreDati for one that is not a project.
std::vector<TNodo> NodiDaParadox(const std::filesystem::path& file);
std::vector<TNodoAnalisi> NodiAnalisiDaParadox(const std::filesystem::path& file);

// Replaces the Paradox project `progetto` with our project file `nuovo` (copied, atomically) and
// moves the Paradox family into a backup folder beside it, which is returned. The family is copied
// there first, so a failure at any step leaves either the original or the new project whole, with
// nothing of the original lost.
std::filesystem::path SostituisciParadox(const std::filesystem::path& nuovo, const std::filesystem::path& progetto);

// When the archive at `file` is a Paradox table: converts it in place to our format, the original
// family going to a backup folder beside it, which is returned; otherwise returns an empty path.
std::filesystem::path ConvertiArchivioParadox(const std::filesystem::path& file);

} // namespace custos
