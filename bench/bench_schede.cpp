// The MAS 02.01 operators' sheet with 3,000 machines against the same with 1,000 (300 appointments,
// three database grants each): the time must grow as the output does.
// Usage: bench_schede [templates folder] [rounds] (default: the installation's templates, 5).
#include "ScuolaProva.h"

#include <cstdio>
#include <string>

using namespace custos;
using namespace custos::bench;

namespace {

struct Misura {
    double tempo;
    std::uintmax_t byte;
};

// Produces MAS 02.01 `giri` times on one bench and returns the median time with the byte size of
// the last round's output.
Misura Scheda(const fs::path& modelli, int macchine, int giri) {
    Banco banco(modelli, Dimensioni{1000, 300, macchine, 30});
    std::vector<double> tempi;
    std::uintmax_t byte = 0;
    for (int g = 0; g < giri; ++g) {
        // Emptying the folder first means Prodotti sees only this round's files and each round
        // writes the document afresh.
        banco.SvuotaProdotti();
        bool ok = false;
        tempi.push_back(Secondi([&] { ok = banco.Documento("MAS02.01"); }));
        if (!ok) {
            std::fprintf(stderr, "MAS 02.01 at %d machines failed\n", macchine);
            // A failed production ends the whole run, since its time would not describe the
            // output.
            std::exit(1);
        }
        // Overwritten every round, so the size reported is the last round's.
        byte = Byte(banco.Prodotti());
    }
    return {Mediana(tempi), byte};
}

} // namespace

int main(int argc, char** argv) {
    const fs::path modelli = argc > 1 ? fs::path(argv[1]) : fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus";
    const int giri = argc > 2 ? std::max(1, std::stoi(argv[2])) : 5;
    const Misura piccola = Scheda(modelli, 1000, giri);
    const Misura grande = Scheda(modelli, 3000, giri);
    std::printf("MAS 02.01, 1,000 machines: %.1f ms, %ju bytes\n", piccola.tempo * 1000,
                static_cast<uintmax_t>(piccola.byte));
    std::printf("MAS 02.01, 3,000 machines: %.1f ms, %ju bytes\n", grande.tempo * 1000,
                static_cast<uintmax_t>(grande.byte));
    // Dividing time growth by output growth gives about 1 when linear: 10 ms against 30 ms with
    // bytes tripled gives 3.00 / 3.00 = 1.00.
    const double tempo = grande.tempo / piccola.tempo;
    const double byte = static_cast<double>(grande.byte) / static_cast<double>(piccola.byte);
    std::printf("  3,000 against 1,000 machines: time %.2fx for %.2fx the output; time growth / output growth "
                "%.2f (goal: about 1, linear)\n",
                tempo, byte, tempo / byte);
    return 0;
}
