/*
 * Finds the program that opens a document or starts the word processor. ProgrammaDisponibile
 * checks a path, or searches $PATH for an executable file. CandidatiVideoscrittura builds an
 * ordered list of commands that skips unavailable and repeated ones. ApriConVideoscrittura passes
 * that list to Interazione::ApriCon and shows kNessunaVideoscrittura when ApriCon reports failure.
 * The availability test can be swapped through the `disponibile` parameter.
 */
#include "shell/Videoscrittura.h"

#include "shell/Aiuto.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;

namespace {

bool Eseguibile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    // access with X_OK also requires execute permission.
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

} // namespace

bool ProgrammaDisponibile(const std::string& programma) {
    if (programma.empty()) {
        return false;
    }
    // A name containing a slash is a path and is checked directly, not searched.
    if (programma.find('/') != std::string::npos) {
        return Eseguibile(programma);
    }
    const char* path = std::getenv("PATH");
    // The fallback search path is used only when PATH is unset.
    std::string_view resto = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto fine = resto.find(':');
        const std::string_view cartella = resto.substr(0, fine);
        // Empty entries are skipped, and the search stops at the first hit. For "/usr/bin::/bin",
        // the entries tried are /usr/bin, then /bin.
        if (!cartella.empty() && Eseguibile(fs::path(cartella) / programma)) {
            return true;
        }
        if (fine == std::string_view::npos) {
            return false;
        }
        resto.remove_prefix(fine + 1);
    }
}

std::vector<Interazione::Comando> CandidatiVideoscrittura(const std::string& impostato, const std::string& documento,
                                                          const std::function<bool(const std::string&)>& disponibile) {
    std::vector<Interazione::Comando> candidati;
    // Returns true whenever the program is available, even when its command was already listed.
    // This lets the || chain below stop at the first installed launcher.
    const auto aggiungi = [&](std::vector<std::string> parole) {
        if (parole.empty() || !disponibile(parole.front())) {
            return false;
        }
        // The first word is the program and the rest are its arguments; the document, when given,
        // is added last.
        Interazione::Comando c{parole.front(), {parole.begin() + 1, parole.end()}};
        if (!documento.empty()) {
            c.argomenti.push_back(documento);
        }
        for (const auto& gia : candidati) {
            if (gia.programma == c.programma && gia.argomenti == c.argomenti) {
                return true;
            }
        }
        candidati.push_back(std::move(c));
        return true;
    };
    // The configured command goes first, so it is tried before any fallback.
    aggiungi(DividiComando(impostato));
    // Debian ships Writer's launcher as lowriter; the other two names cover other packagings.
    aggiungi({"lowriter"}) || aggiungi({"libreoffice", "--writer"}) || aggiungi({"soffice", "--writer"});
    if (!documento.empty()) {
        // The desktop opener is offered only when there is a document to open.
        aggiungi({"xdg-open"});
    }
    return candidati;
}

bool ApriConVideoscrittura(const std::string& documento, const std::string& impostato, Interazione& interazione,
                           const std::function<bool(const std::string&)>& disponibile) {
    // An empty list reaches ApriCon too; whenever it reports failure, the user gets the install
    // hint.
    if (interazione.ApriCon(documento, CandidatiVideoscrittura(impostato, documento, disponibile))) {
        return true;
    }
    interazione.Informazione(kNessunaVideoscrittura);
    return false;
}

} // namespace custos
