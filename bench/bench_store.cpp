// Store figures: a section save of a 5,000-line data list (one committed post each, a changed line at
// every iteration; "vs_sqlite" is its time against SQLite alone doing the same UPDATE in the same run)
// and the opening of a 2,000-node project (working copy, migration check, every node read).
#include "DatiProva.h"
#include "Riferimento.h"
#include "shell/Applicazione.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

using namespace custos;
namespace fs = std::filesystem;

namespace {

fs::path CartellaBench() {
    const fs::path p = fs::temp_directory_path() / ("custos-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

using bench::Lista;

void SalvaLista5000(benchmark::State& state) {
    const fs::path dir = CartellaBench();
    TabellaNodi::Crea(dir / "p.prv");
    TabellaNodi t;
    t.Apri(dir / "p.prv");
    TNodo n;
    n.codice = 4;
    n.nome = "Anagrafica";
    t.Inserisci(n);
    const std::string dati = Lista(5000);
    bench::UpdateSqlite riferimento(dir / "riferimento.db");
    double salva = 0, rif = 0;
    int giro = 0;
    for (auto _ : state) {
        // What a section save does: build the list whole, then one committed post.
        const auto t0 = std::chrono::steady_clock::now();
        auto lista = TDatiNodo::DaTesto(dati);
        lista.Righe()[1] = std::to_string(++giro);
        const std::string testo = lista.Testo();
        t.ScriviDati(4, testo);
        salva += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        rif += riferimento.Scrivi(Utf8DaCp1252(testo));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["vs_sqlite"] = rif > 0 ? salva / rif : 0;
    t.Chiudi();
    fs::remove_all(dir);
}
BENCHMARK(SalvaLista5000)->Unit(benchmark::kMillisecond);

void ApriProgetto2000(benchmark::State& state) {
    const fs::path dir = CartellaBench();
    std::vector<TNodo> nodi;
    for (int32_t c = 1; c <= 2000; ++c) {
        TNodo n;
        n.codice = c;
        n.parent = c == 1 ? std::nullopt : std::optional<int32_t>((c - 2) / 10 + 1);
        n.nome = c == 1 ? "Dati progetto" : "Nodo " + std::to_string(c);
        n.dati = Lista(40);
        n.tipogbl = c == 1 ? 2 : 0;
        nodi.push_back(std::move(n));
    }
    const fs::path file = dir / "commesse" / "Grande" / "Grande.prv";
    fs::create_directories(file.parent_path());
    ScriviProgetto(file, nodi);
    InterazioneScriptata i;
    Applicazione app(Installazione::Da(dir), i);
    for (auto _ : state) {
        ApriProgetto(app, file);
        benchmark::DoNotOptimize(app.TabellaLavoro.Tutti());
    }
    app.TabellaLavoro.Chiudi();
    fs::remove_all(dir);
}
BENCHMARK(ApriProgetto2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
