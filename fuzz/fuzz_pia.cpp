// Impact assessments come from the CNIL PIA tool's files: malformed input must give a clear refusal, nothing else.
#include "sections/PiaCnil.h"
#include "store/Errori.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const auto v = custos::ImportaPia(std::string(reinterpret_cast<const char*>(data), size));
        // What was accepted exports and reads back the same.
        if (custos::ImportaPia(custos::EsportaPia(v)) != v) {
            __builtin_trap();
        }
    } catch (const custos::ErroreDati&) {
    }
    return 0;
}
