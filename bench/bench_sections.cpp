// Section saves from the model to the committed row: the controller and persons section with 1,000
// persons in charge, the appointments section with 300 appointments and their grants.
#include "sections/SezAnagrafica.h"
#include "sections/SezIncarichi.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

using namespace custos;
namespace fs = std::filesystem;

namespace {

struct Progetto {
    fs::path dir = fs::temp_directory_path() / ("custos-bench-sez-" + std::to_string(std::random_device{}()));
    TabellaNodi t;
    Progetto() {
        fs::create_directories(dir);
        TabellaNodi::Crea(dir / "p.prv");
        t.Apri(dir / "p.prv");
        TNodo n;
        n.codice = 4;
        n.nome = "Anagrafica";
        t.Inserisci(n);
    }
    ~Progetto() {
        t.Chiudi();
        fs::remove_all(dir);
    }
};

void SalvaAnagrafica1000(benchmark::State& state) {
    Progetto p;
    InterazioneScriptata in;
    SezAnagrafica a(in);
    CollegaNodo(a, p.t, 4);
    for (int i = 0; i < 1000; ++i) {
        a.xIncaricatiTrattamento().Aggiungi({std::to_string(i + 1), "Cognome " + std::to_string(i), "Nome",
                                              "Docente", "Plesso A, Plesso B", "Didattica"});
    }
    for (auto _ : state) {
        a.Salva();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SalvaAnagrafica1000)->Unit(benchmark::kMillisecond);

void SalvaIncarichi300(benchmark::State& state) {
    Progetto p;
    InterazioneScriptata in;
    SezIncarichi s(in);
    CollegaNodo(s, p.t, 4);
    for (int i = 0; i < 300; ++i) {
        const std::string cod = s.AggiungiIncarico("Persona " + std::to_string(i), "Rossi Maria");
        s.xIncarichiEstensione.Aggiungi({cod, "Banca dati alunni", "SI", "SI", "NO", "SI"});
        s.xHardwareEstensione.Aggiungi({cod, "PC01"});
    }
    for (auto _ : state) {
        s.Salva();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SalvaIncarichi300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
