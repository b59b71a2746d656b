// Section saves from the model to the committed row: the controller and persons section with 1,000
// persons in charge, the appointments section with 300 appointments and their grants. Every iteration
// changes one cell, so every save writes new bytes. The counter "vs_sqlite" is the save's time against
// SQLite alone doing the same UPDATE of the same text in the same run (goal: at most 1), as medians
// per save; "list_vs_sqlite" is the same for the store's part alone, from the built data list to the
// committed row.
#include "Riferimento.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezIncarichi.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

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

double Mediana(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Times each save and, outside the timed part, the reference writing the very text the save stored.
// Medians, not sums: on a shared disk one slow sync would otherwise decide the ratio.
void Misura(benchmark::State& state, Progetto& p, ModelloSezione& m, const std::function<void(int)>& cambia) {
    bench::UpdateSqlite riferimento(p.dir / "riferimento.db");
    std::vector<double> salva;
    std::vector<double> lista;
    std::vector<double> rif;
    // When the section's list is built and handed to the store.
    std::chrono::steady_clock::time_point costruita;
    m.destinazione = [&costruita, scrivi = m.destinazione](const TDatiNodo& l) {
        costruita = std::chrono::steady_clock::now();
        scrivi(l);
    };
    // Reused: a text allocated afresh here would change the heap the next save runs on.
    std::string testoRif;
    int giro = 0;
    for (auto _ : state) {
        cambia(++giro);
        const auto t0 = std::chrono::steady_clock::now();
        m.Salva();
        const auto t1 = std::chrono::steady_clock::now();
        salva.push_back(std::chrono::duration<double>(t1 - t0).count());
        lista.push_back(std::chrono::duration<double>(t1 - costruita).count());
        state.PauseTiming();
        m.SalvaSezione().TestoUtf8(testoRif);
        rif.push_back(riferimento.Scrivi(testoRif));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    const double mSalva = Mediana(salva);
    const double mLista = Mediana(lista);
    const double mRif = Mediana(rif);
    state.counters["save_ms"] = mSalva * 1e3;
    state.counters["sqlite_ms"] = mRif * 1e3;
    state.counters["vs_sqlite"] = mRif > 0 ? mSalva / mRif : 0;
    state.counters["list_vs_sqlite"] = mRif > 0 ? mLista / mRif : 0;
}

void SalvaAnagrafica1000(benchmark::State& state) {
    Progetto p;
    InterazioneScriptata in;
    SezAnagrafica a(in);
    CollegaNodo(a, p.t, 4);
    for (int i = 0; i < 1000; ++i) {
        // Some accented names, as a school's list has: the text is not all ASCII.
        a.xIncaricatiTrattamento().Aggiungi({std::to_string(i + 1), "Cognome " + std::to_string(i),
                                             i % 10 == 0 ? "Nicol\xF2" : "Nome", "Docente", "Plesso A, Plesso B",
                                             "Didattica"});
    }
    // Row k starts as "Cognome k": the new surname must differ from it on the first pass too. A rename
    // changes the list's length, as a real edit does (a same-length edit lets SQLite rewrite one page).
    Misura(state, p, a, [&](int giro) {
        a.xIncaricatiTrattamento().Riga(static_cast<std::size_t>(giro) % 1000)[1] =
            "Rinominato " + std::to_string(giro) + std::string(static_cast<std::size_t>(giro % 2), 'x');
    });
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
    Misura(state, p, s, [&](int giro) {
        s.xHardwareEstensione.Riga(static_cast<std::size_t>(giro) % 300)[1] = "PC" + std::to_string(giro);
    });
}
BENCHMARK(SalvaIncarichi300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
