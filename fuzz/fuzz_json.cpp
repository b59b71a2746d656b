// Project JSON comes from outside: malformed input must give a clear refusal, nothing else.
#include "store/Errori.h"
#include "store/ProgettoJson.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const auto nodi = custos::NodiDaJson(std::string(reinterpret_cast<const char*>(data), size));
        // What was accepted exports and reads back the same.
        if (custos::NodiDaJson(custos::EsportaJson(nodi)) != nodi) {
            __builtin_trap();
        }
    } catch (const custos::ErroreDati&) {
    }
    return 0;
}
