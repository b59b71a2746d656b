#include "app/Avvio.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The first touch of each fresh page of memory is a fault that costs ~15 us on a virtual machine,
// against ~2 us a page when a whole range is filled in by one call. The start touches a few MB of
// heap (widgets, the tree, window buffers, pictures): they are taken from one range filled in at
// once (6 MB: what the start of a 2,000-node project uses), and the heap keeps what it grew rather
// than handing it back and faulting it in again.
void PreparaMemoria() {
    constexpr std::size_t kRiserva = std::size_t{6} << 20;
    // The values glibc itself moves to once a large block has been freed: blocks below 32 MB are
    // reused from the heap, which is trimmed when 64 MB lie free at its top.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (void* p = std::malloc(kRiserva)) {
        const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto inizio = (reinterpret_cast<std::uintptr_t>(p) + pagina - 1) & ~(pagina - 1);
        const auto fine = (reinterpret_cast<std::uintptr_t>(p) + kRiserva) & ~(pagina - 1);
        // Kernels before 5.14 refuse the request; the pages are then faulted in as they are used.
        madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_POPULATE_WRITE);
        std::free(p);
    }
}

} // namespace

int main(int argc, char** argv) {
    PreparaMemoria();
    QApplication applicazione(argc, argv);
    custos::ui::OpzioniAvvio opzioni;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            opzioni.radice = argv[++i];
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            opzioni.prova = true;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            std::cerr << "custos: opzione sconosciuta " << argv[i] << "\nuso: custos [--root CARTELLA] [--smoke] [PROGETTO]\n";
            return 2;
        } else if (!opzioni.progetto) {
            opzioni.progetto = argv[i];
        }
    }
    return custos::ui::AvviaCustos(applicazione, opzioni);
}
