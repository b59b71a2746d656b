#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QApplication;

namespace custos::ui {

struct OpzioniAvvio {
    std::optional<std::filesystem::path> radice;
    std::optional<std::string> progetto;
    // Start, open, report the start-up time on standard error and quit, without waiting for anyone.
    bool prova = false;
};

// The program's start-up sequence and message loop; returns the exit code.
int AvviaCustos(QApplication& applicazione, const OpzioniAvvio& opzioni);

} // namespace custos::ui
