// Any text may sit in a node's data list; reading it must never fail or read out of bounds.
#include "store/DatiNodo.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string testo(reinterpret_cast<const char*>(data), size);
    const auto lista = custos::TDatiNodo::DaTesto(testo);
    // Names taken from the input itself exercise matches at every position, the last line included.
    for (const auto& riga : lista.Righe()) {
        if (riga.size() > 1 && riga[0] == '#') {
            const std::string nome = riga.substr(1);
            (void)custos::LeggiValore(lista, nome);
            (void)custos::LeggiMemo(lista, nome);
            (void)custos::LeggiMemoRighe(lista, riga);
            // A count never promises more entries than the list has lines.
            if (static_cast<std::size_t>(custos::ConteggioListaMuto(lista, nome)) > lista.Righe().size()) {
                __builtin_trap();
            }
        }
    }
    // Written back and read again, a list keeps its lines.
    const auto riletta = custos::TDatiNodo::DaTesto(lista.Testo());
    if (riletta.Righe() != lista.Righe()) {
        __builtin_trap();
    }
    return 0;
}
