#pragma once

#include "store/Interazione.h"

#include <functional>
#include <string>
#include <vector>

namespace custos {

// Said when no program can open a document or start the word processor.
inline constexpr const char* kNessunaVideoscrittura =
    "Nessun programma di videoscrittura disponibile: installare LibreOffice Writer (pacchetto "
    "libreoffice-writer) oppure indicare il programma in Opzioni.";

// True when `programma` names an executable file, or one found on $PATH.
bool ProgrammaDisponibile(const std::string& programma);

// The programs to try, in order, for `documento` (empty: the word processor alone): the configured
// word processor, LibreOffice Writer and, for a document, the desktop's default application
// (xdg-open). Programs that `disponibile` rejects are left out, and so is a repeated one.
std::vector<Interazione::Comando>
CandidatiVideoscrittura(const std::string& impostato, const std::string& documento,
                        const std::function<bool(const std::string&)>& disponibile = ProgrammaDisponibile);

// Opens `documento` (empty: starts the word processor alone) with the first candidate that starts;
// when none does, tells the user what to install. Returns whether a program started.
bool ApriConVideoscrittura(const std::string& documento, const std::string& impostato, Interazione& interazione,
                           const std::function<bool(const std::string&)>& disponibile = ProgrammaDisponibile);

} // namespace custos
