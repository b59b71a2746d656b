#pragma once

#include <filesystem>
#include <optional>

namespace custos {

// The installation's folders and files. A portable installation keeps everything under the program
// folder; an installed program reads its templates and regulations from the shared folder and keeps
// the writable parts (configuration, projects, archive, working copies) in the user's own folder.
// An installation on a network share keeps its working copies in the user's folder on this computer.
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
    // An installed program: `condivisa` holds the read-only files, `utente` the user's own.
    static Installazione Condivisa(const std::filesystem::path& condivisa, const std::filesystem::path& utente);

    // The installation to run on: `radice` when given, else $CUSTOS_ROOT, else the executable's folder
    // when it holds "Custos.ini" (portable), else the shared folder of an installed program with the
    // user's folder prepared on the first start.
    static Installazione Trova(const std::optional<std::filesystem::path>& radice);

    // The installed program's shared folder beside the executable's (../share/custos); empty when absent.
    static std::filesystem::path CartellaCondivisa(const std::filesystem::path& cartellaEseguibile);
    // $XDG_DATA_HOME/custos, or ~/.local/share/custos.
    static std::filesystem::path CartellaUtente();
    // Gives a user's new folder its first configuration and the sample projects from the shared
    // folder; an existing configuration is left as it is.
    static void PreparaCartellaUtente(const std::filesystem::path& condivisa, const std::filesystem::path& utente);

    // The program folder: `radice` when given, else $CUSTOS_ROOT when set, else the executable's folder.
    static std::filesystem::path CartellaPredefinita(const std::optional<std::filesystem::path>& radice);
    static std::filesystem::path CartellaEseguibile();
};

} // namespace custos
