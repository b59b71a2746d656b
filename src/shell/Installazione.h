#pragma once

#include <filesystem>
#include <optional>

namespace custos {

// The installation's folders and files, all under the program folder.
struct Installazione {
    std::filesystem::path CartellaProgramma;
    std::filesystem::path CartellaCommesse;
    std::filesystem::path CartellaModelli;
    std::filesystem::path CartellaArchivi;
    std::filesystem::path CartellaTemp;
    std::filesystem::path CartellaNorme;
    std::filesystem::path FileIni;
    std::filesystem::path FileAiuto;
    std::filesystem::path FileGuida;
    std::filesystem::path FileManuale;
    std::filesystem::path FileLeggimi;
    std::filesystem::path FileAnalisi;

    static Installazione Da(const std::filesystem::path& cartellaProgramma);

    // The program folder: `radice` when given, else $CUSTOS_ROOT when set, else the executable's folder.
    static std::filesystem::path CartellaPredefinita(const std::optional<std::filesystem::path>& radice);
    static std::filesystem::path CartellaEseguibile();
};

} // namespace custos
