// RTF shown on screen comes from files of the installation and from produced documents; the reader
// must cope with any bytes.
#include "shell/LettoreRtf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    (void)custos::rtf::LeggiRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
