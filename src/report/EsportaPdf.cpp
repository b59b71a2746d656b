/*
 * Turns an RTF document into a PDF by starting the system Python on the conversion script beside
 * the templates and waiting for it against a deadline. EsportaPdf first checks that the script and
 * the interpreter exist. It then spawns the interpreter with the argument vector from ComandoPdf,
 * never through a shell, and polls the child through Attendi. An exit status of kSenzaUno is
 * reported as the missing UNO module. Any other outcome counts as success only when a non-empty
 * PDF exists.
 */
#include "report/EsportaPdf.h"

#include "shell/Installazione.h"
#include "store/Errori.h"
#include "store/Testo.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace custos {

namespace fs = std::filesystem;

fs::path ScriptPdf(const Installazione& inst) { return inst.CartellaModelli / kScriptPdf; }

std::vector<std::string> ComandoPdf(const Installazione& inst, const fs::path& documento, const fs::path& pdf,
                                    const std::string& soffice, int limiteSecondi) {
    return {kPythonUno,    ScriptPdf(inst).string(), fs::absolute(documento).string(), fs::absolute(pdf).string(),
            "--soffice",   soffice,                  "--timeout",                      std::to_string(limiteSecondi)};
}

namespace {

// Waits for `pid` until `scadenza`; then stops it. The exit status, or -1 when it had to be stopped.
int Attendi(pid_t pid, std::chrono::steady_clock::time_point scadenza) {
    int stato = 0;
    while (true) {
        // WNOHANG returns 0 while the child still runs, so the loop can check the deadline between
        // polls.
        const pid_t r = ::waitpid(pid, &stato, WNOHANG);
        if (r == pid) {
            // A child ended by a signal gives -1, the same as one that had to be stopped.
            return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
        }
        if (r < 0) {
            return -1;
        }
        if (std::chrono::steady_clock::now() > scadenza) {
            // The script stops its LibreOffice on a plain termination; a kill follows if it does not end.
            ::kill(pid, SIGTERM);
            // Up to 50 polls of 100 ms give the script about five seconds to close LibreOffice
            // after SIGTERM.
            for (int i = 0; i < 50 && ::waitpid(pid, &stato, WNOHANG) == 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &stato, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

void EsportaPdf(const Installazione& inst, const fs::path& documento, const fs::path& pdf, int limiteSecondi) {
    if (!fs::is_regular_file(ScriptPdf(inst))) {
        throw ErroreIO("Programma di conversione in PDF mancante: " + Cp1252DaUtf8Sostituendo(ScriptPdf(inst).string()), ScriptPdf(inst));
    }
    if (::access(kPythonUno, X_OK) != 0) {
        throw Errore("Python 3 non \xE8 installato (" + std::string(kPythonUno) + ")");
    }
    const auto argomenti = ComandoPdf(inst, documento, pdf, "soffice", limiteSecondi);
    std::vector<char*> argv;
    for (const auto& a : argomenti) {
        // posix_spawn takes non-const pointers; the strings stay alive in `argomenti` until the
        // spawn returns.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The vector handed to the child must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, kPythonUno, nullptr, nullptr, argv.data(), environ) != 0) {
        throw Errore("Impossibile avviare la conversione in PDF");
    }
    // The script gets `limiteSecondi` as its own timeout; the extra 30 s let it stop LibreOffice
    // itself before it is killed. With 300, for example, the deadline is 330 s away.
    const int esito = Attendi(pid, std::chrono::steady_clock::now() + std::chrono::seconds(limiteSecondi + 30));
    if (esito == kSenzaUno) {
        throw Errore("Manca il modulo python3-uno di LibreOffice: installare il pacchetto python3-uno.");
    }
    // A timeout (-1), a non-zero status, or an exit 0 that left no file or an empty file all end
    // here.
    if (esito != 0 || !fs::is_regular_file(pdf) || fs::file_size(pdf) == 0) {
        throw ErroreIO("La conversione in PDF di " + Cp1252DaUtf8Sostituendo(documento.string()) + " non \xE8 riuscita", pdf);
    }
}

} // namespace custos
