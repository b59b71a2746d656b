// Conversion of a 2,000-node project of an earlier installation: reading the Paradox table alone,
// and the whole opening (working copy in our format, migration check, every node read).
#include "DatiProva.h"
#include "paradox/ScrittoreParadox.h"
#include "shell/Applicazione.h"
#include "store/ConversioneParadox.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

using namespace custos;
namespace fs = std::filesystem;

namespace {

using bench::Lista;

// A tree of 2,000 nodes: data lists of 40 lines (sub-allocated blobs), every fiftieth of 2,000
// lines (single-blob blocks), short descriptions kept in the record or sub-allocated.
struct Progetto {
    Progetto() {
        dir = fs::temp_directory_path() / ("custos-bench-" + std::to_string(std::random_device{}()));
        file = dir / "commesse" / "Vecchio" / "Vecchio.prv";
        fs::create_directories(file.parent_path());
        std::vector<TNodo> nodi;
        const std::string piccola = Lista(40), grande = Lista(2000);
        for (int32_t c = 1; c <= 2000; ++c) {
            TNodo n;
            n.codice = c;
            n.parent = c == 1 ? std::nullopt : std::optional<int32_t>((c - 2) / 10 + 1);
            n.nome = c == 1 ? "Dati progetto" : "Nodo " + std::to_string(c);
            n.descrizione = c % 3 == 0 ? "Descrizione del nodo " + std::to_string(c) : std::string();
            n.dati = c % 50 == 0 ? grande : piccola;
            n.tipogbl = c == 1 ? 2 : 0;
            nodi.push_back(std::move(n));
        }
        prova::ScriviSuDisco(prova::TabellaProgetto(nodi), file);
    }
    ~Progetto() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir, file;
};

void LeggiParadox2000(benchmark::State& state) {
    const Progetto p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NodiDaParadox(p.file));
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(LeggiParadox2000)->Unit(benchmark::kMillisecond);

void ApriProgettoParadox2000(benchmark::State& state) {
    const Progetto p;
    InterazioneScriptata i;
    Applicazione app(Installazione::Da(p.dir), i);
    for (auto _ : state) {
        ApriProgetto(app, p.file);
        benchmark::DoNotOptimize(app.TabellaLavoro.Tutti());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    app.TabellaLavoro.Chiudi();
}
BENCHMARK(ApriProgettoParadox2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
