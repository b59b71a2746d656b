#pragma once

#include <filesystem>

namespace custos {

struct Installazione;
class Interazione;
class TabellaNodi;
struct TParam;

// What producing documents reads of the running program: the open project, the installation's
// folders, the parameters and the user. Handed in explicitly, so that a test or the command line
// can produce a document from a project table without building the program's whole state.
struct Ambiente {
    TabellaNodi& TabellaLavoro;
    const TParam& parametri;
    Interazione& interazione;
    const Installazione& inst;
    // The project's own file: documents are written beside it.
    const std::filesystem::path& ProgettoCorrente;
};

} // namespace custos
