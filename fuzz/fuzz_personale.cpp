// The staff interchange files come from another system: any content must give candidates or a clear
// refusal. The input is split at the first NUL into the person file and the service file.
#include "sections/ImportaPersonale.h"
#include "store/Errori.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        auto p = std::filesystem::temp_directory_path() / ("custos-fuzz-staff-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    const std::string testo(reinterpret_cast<const char*>(data), size);
    // The whole input as one file too: UTF-16 holds NULs, which the split below would cut.
    try {
        std::string codifica;
        (void)custos::RigheFilePersonale(testo, dir / "panagral.txt", codifica);
    } catch (const custos::Errore&) {
    }
    const auto nul = testo.find('\0');
    std::ofstream(dir / "panagral.txt", std::ios::binary) << testo.substr(0, nul);
    std::ofstream(dir / "pservizi.txt", std::ios::binary) << (nul == std::string::npos ? "" : testo.substr(nul + 1));
    try {
        const auto lettura = custos::LeggiPersonale(dir / "panagral.txt", dir / "pservizi.txt", custos::TData{2026, 9, 1});
        (void)lettura.Codifiche();
        (void)lettura.AvvisoCodiciRipetuti();
    } catch (const custos::Errore&) {
    }
    return 0;
}
