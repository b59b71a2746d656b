// A configuration file edited by hand can hold anything: reading and writing keys must cope, and a
// write must leave every other line as it was.
#include "store/File.h"
#include "store/FileIni.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("custos-fuzz-" + std::to_string(::getpid()) + ".ini");
    const std::string testo(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << testo;
    custos::FileIni ini(file);
    (void)ini.LeggiTesto("CUSTOS", "PW", "");
    (void)ini.LeggiBool("CUSTOS", "PW SI", false);
    (void)ini.LeggiIntero("IMPOSTAZIONE RELAZIONE", "MARGINE DESTRO", 20);
    ini.ScriviTesto("CUSTOS", "ULTIMO PROGETTO", "/x/y.prv");
    if (ini.LeggiTesto("custos", "ultimo progetto", "") != "/x/y.prv") {
        __builtin_trap();
    }
    const std::string dopo = custos::LeggiFile(file);
    // Every line that was there is still there (the write only changes its own key's line).
    std::size_t persi = 0;
    for (std::size_t i = 0, j; i < testo.size(); i = j + 1) {
        j = testo.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            j = testo.size();
        }
        const std::string riga = testo.substr(i, j - i);
        if (dopo.find(riga) == std::string::npos) {
            ++persi;
        }
    }
    if (persi > 1) {
        __builtin_trap();
    }
    return 0;
}
