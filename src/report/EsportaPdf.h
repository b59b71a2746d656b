#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace custos {

struct Installazione;

// The Python that has LibreOffice's UNO bridge on Debian (python3-uno): the system's own, whatever
// other python3 comes first on $PATH.
inline constexpr const char* kPythonUno = "/usr/bin/python3";
// The script beside the templates that turns an RTF document into the program's PDF.
inline constexpr const char* kScriptPdf = "esportapdf.py";
// Its exit status when the UNO bridge is missing, so a caller can fall back to a plain conversion.
inline constexpr int kSenzaUno = 3;

std::filesystem::path ScriptPdf(const Installazione& inst);

// The argument vector that converts `documento` into `pdf`: every table's heading rows repeat on
// each page and no row splits where it fits. Never a shell line: names go through untouched.
std::vector<std::string> ComandoPdf(const Installazione& inst, const std::filesystem::path& documento,
                                    const std::filesystem::path& pdf, const std::string& soffice = "soffice",
                                    int limiteSecondi = 300);

// Runs ComandoPdf and waits for it, at most `limiteSecondi` and a little more; raises Errore with
// the cause when no PDF was written. The script's own messages go to standard error.
void EsportaPdf(const Installazione& inst, const std::filesystem::path& documento, const std::filesystem::path& pdf,
                int limiteSecondi = 300);

} // namespace custos
