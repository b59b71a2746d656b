// The full document set of a 1,000-person school (the manual with every annex, then the letters
// MAS 03.03/04/05) against copying and syncing the same files, in paired runs; peak memory.
// Usage: bench_documents [templates folder] [rounds] (default: the installation's templates, 3).
#include "ScuolaProva.h"

#include <cstdio>
#include <string>

using namespace custos;
using namespace custos::bench;

int main(int argc, char** argv) {
    const fs::path modelli = argc > 1 ? fs::path(argv[1]) : fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus";
    const int giri = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;
    Banco banco(modelli, Dimensioni{});
    const long primaKiB = PiccoKiB();
    std::vector<double> produzione, copia, rapporti;
    std::size_t file = 0;
    std::uintmax_t byte = 0;
    for (int g = 0; g < giri; ++g) {
        banco.SvuotaProdotti();
        bool ok = false;
        produzione.push_back(Secondi([&] { ok = banco.Serie(); }));
        if (!ok) {
            std::fprintf(stderr, "production failed\n");
            return 1;
        }
        const auto prodotti = banco.Prodotti();
        file = prodotti.size();
        byte = Byte(prodotti);
        copia.push_back(Secondi([&] { CopiaESincronizza(prodotti, banco.Radice() / "copia"); }));
        rapporti.push_back(produzione.back() / copia.back());
    }
    std::printf("full set, 1,000 persons: %zu files, %ju bytes\n", file, static_cast<uintmax_t>(byte));
    std::printf("  production %.0f ms, copy and sync of the same files %.0f ms (medians of %d)\n",
                Mediana(produzione) * 1000, Mediana(copia) * 1000, giri);
    std::printf("  ratio production / copy and sync: %.2fx (median of paired runs; goal at most 3x)\n",
                Mediana(rapporti));
    std::printf("  peak RSS before production %ld KiB, after %ld KiB\n", primaKiB, PiccoKiB());
    return 0;
}
