// libFuzzer target of the Paradox reader. An input is a table and its memo file: the first four
// bytes (little-endian) give the table's length, the table follows, the rest is the memo file (none
// when empty). semi_paradox.py packs sample tables into seeds of this form.
#include "store/Errori.h"
#include "store/Paradox.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, std::size_t dimensione) {
    if (dimensione < 4) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(
        dati[0] | (dati[1] << 8) | (dati[2] << 16) | (static_cast<uint32_t>(dati[3]) << 24), dimensione - 4);
    const char* p = reinterpret_cast<const char*>(dati + 4);
    std::optional<std::string> mb;
    if (dimensione - 4 > n) {
        mb.emplace(p + n, dimensione - 4 - n);
    }
    try {
        const auto t = custos::TabellaParadox::DaMemoria(std::string(p, n), std::move(mb), "fuzz.db");
        for (const auto& c : t.Campi()) {
            (void)t.IndiceCampo(c.nome);
        }
        t.PerOgniRecord([](const custos::RecordParadox&) {});
    } catch (const custos::Errore&) {
        // Refusing a damaged table is the expected outcome; anything else reaches libFuzzer.
    }
    return 0;
}
