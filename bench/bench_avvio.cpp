// Start-up: `custos --smoke` opening a 2,000-node project against an empty Qt main window, both
// offscreen and each closed after its first paint, in paired runs; wall time and peak memory of each
// process.
// Usage: bench_avvio [rounds] (default 7).
#include "DatiProva.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// Passed to posix_spawn so the children inherit the QT_QPA_PLATFORM set in main.
extern char** environ;

namespace fs = std::filesystem;
using namespace custos;

namespace {

// Wall seconds from spawn to reaping, and the child's own peak resident size as reported by wait4.
struct Esito {
    double secondi;
    long piccoKiB;
};

// Takes the arguments by value so the char pointers in argv point into strings that live until the
// spawn is done. A spawn failure or any non-zero or abnormal exit ends the whole benchmark with
// status 1.
Esito Esegui(std::vector<std::string> argomenti) {
    std::vector<char*> argv;
    for (auto& a : argomenti) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int stato = 0;
    rusage uso{};
    wait4(pid, &stato, 0, &uso);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        std::fprintf(stderr, "%s failed (%d)\n", argv[0], stato);
        std::exit(1);
    }
    return {s, uso.ru_maxrss};
}

// Takes the upper middle value, with no averaging: 7 runs give index 3.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Any number given is raised to at least 1.
    const int giri = argc > 1 ? std::max(1, std::stoi(argv[1])) : 7;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path radice = fs::temp_directory_path() / ("custos-bench-avvio-" + std::to_string(std::random_device{}()));
    fs::create_directories(radice);
    fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus", radice / "oggcus", fs::copy_options::recursive);
    std::vector<TNodo> nodi;
    // Node c hangs under (c - 2) / 10 + 1, so each parent gets ten children: 2 to 11 under 1, 12
    // to 21 under 2.
    for (int32_t c = 1; c <= 2000; ++c) {
        TNodo n;
        n.codice = c;
        n.parent = c == 1 ? std::nullopt : std::optional<int32_t>((c - 2) / 10 + 1);
        n.nome = c == 1 ? "Dati progetto" : "Nodo " + std::to_string(c);
        n.dati = bench::Lista(40);
        n.tipogbl = c == 1 ? 2 : 0;
        nodi.push_back(std::move(n));
    }
    const fs::path progetto = radice / "commesse" / "Grande" / "Grande.prv";
    fs::create_directories(progetto.parent_path());
    ScriviProgetto(progetto, nodi);

    const std::vector<std::string> custos = {CUSTOS_EXE, "--smoke", "--root", radice.string(), progetto.string()};
    const std::vector<std::string> vuota = {FINESTRA_VUOTA};
    // This run is not timed.
    Esegui(custos); // the first start lays out the archive and the configuration
    std::vector<double> tc, tv, rapporti;
    long kc = 0, kv = 0;
    for (int g = 0; g < giri; ++g) {
        const Esito c = Esegui(custos);
        const Esito v = Esegui(vuota);
        tc.push_back(c.secondi);
        tv.push_back(v.secondi);
        // The ratio is taken per pair, and its median is printed rather than the ratio of the two
        // medians.
        rapporti.push_back(c.secondi / v.secondi);
        kc = std::max(kc, c.piccoKiB);
        kv = std::max(kv, v.piccoKiB);
    }
    std::printf("custos --smoke, 2,000-node project: %.0f ms, peak %ld KiB\n", Mediana(tc) * 1000, kc);
    std::printf("empty Qt main window, drawn once:   %.0f ms, peak %ld KiB\n", Mediana(tv) * 1000, kv);
    std::printf("  ratio: %.2fx in time (median of %d paired runs; goal at most 2x), %.2fx in memory\n",
                Mediana(rapporti), giri, static_cast<double>(kc) / static_cast<double>(kv));
    fs::remove_all(radice);
    return 0;
}
