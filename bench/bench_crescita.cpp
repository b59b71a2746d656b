// Growth of the manual with every annex with the school's size: 100, 300, 1,000 and 3,000 persons in
// charge (appointments and machines grow with them). Prints the time per output byte at each size and
// how the time grows from 100 to 3,000 persons against the growth of the output and of copying and
// syncing the same files, all measured in this run.
// Usage: bench_crescita [templates folder] [rounds] (default: the installation's templates, 3).
#include "ScuolaProva.h"

#include <cstdio>
#include <string>

using namespace custos;
using namespace custos::bench;

namespace {

struct Misura {
    int persone;
    std::size_t file;
    std::uintmax_t byte;
    double tempo, copia;
};

Misura Misura1(const fs::path& modelli, int persone, int giri) {
    Banco banco(modelli, Dimensioni{persone, persone * 3 / 10, persone / 10, 30});
    std::vector<double> tempi, copie;
    Misura m{persone, 0, 0, 0, 0};
    for (int g = 0; g < giri; ++g) {
        banco.SvuotaProdotti();
        bool ok = false;
        tempi.push_back(Secondi([&] { ok = banco.Manuale(); }));
        if (!ok) {
            std::fprintf(stderr, "manual at %d persons failed\n", persone);
            std::exit(1);
        }
        const auto prodotti = banco.Prodotti();
        m.file = prodotti.size();
        m.byte = Byte(prodotti);
        copie.push_back(Secondi([&] { CopiaESincronizza(prodotti, banco.Radice() / "copia"); }));
    }
    m.tempo = Mediana(tempi);
    m.copia = Mediana(copie);
    return m;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path modelli = argc > 1 ? fs::path(argv[1]) : fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus";
    const int giri = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;
    std::vector<Misura> misure;
    std::printf("manual with every annex (medians of %d runs)\n", giri);
    std::printf("%8s %7s %12s %10s %10s %12s\n", "persons", "files", "bytes", "time ms", "copy ms", "ns per byte");
    for (const int persone : {100, 300, 1000, 3000}) {
        const Misura m = Misura1(modelli, persone, giri);
        std::printf("%8d %7zu %12ju %10.0f %10.0f %12.1f\n", m.persone, m.file, static_cast<uintmax_t>(m.byte),
                    m.tempo * 1000, m.copia * 1000, m.tempo * 1e9 / static_cast<double>(m.byte));
        misure.push_back(m);
    }
    const Misura& a = misure.front();
    const Misura& b = misure.back();
    const double tempo = b.tempo / a.tempo;
    const double byte = static_cast<double>(b.byte) / static_cast<double>(a.byte);
    const double file = static_cast<double>(b.file) / static_cast<double>(a.file);
    const double copia = b.copia / a.copia;
    std::printf("3,000 against 100 persons: time %.1fx, output %.1fx in bytes and %.1fx in files, copy and sync %.1fx\n",
                tempo, byte, file, copia);
    std::printf("  time growth / byte growth: %.2f (goal at most 1.5)\n", tempo / byte);
    std::printf("  time growth / copy-and-sync growth: %.2f\n", tempo / copia);
    return 0;
}
