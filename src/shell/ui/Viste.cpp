#include "shell/ui/Viste.h"

#include "shell/ui/TestoQt.h"
#include "store/Errori.h"
#include "store/Testo.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <string>

namespace custos::ui {

namespace {

const Viste* g_viste = nullptr;

} // namespace

void RegistraViste(const Viste* viste) { g_viste = viste; }

const Viste& CaricaViste() {
    if (g_viste != nullptr) {
        return *g_viste;
    }
    // Beside the program in the build and in a copied installation folder; in the library folder
    // once installed. Never from the current folder or a search path.
    const std::filesystem::path cartella = Nativo(QCoreApplication::applicationDirPath());
    std::string errori;
    for (const auto& modulo : {cartella / "custos-viste.so", cartella / CUSTOS_VISTE_INSTALLATE / "custos-viste.so"}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(modulo, ec)) {
            continue;
        }
        // Never closed: the views' classes stay in use until the program ends.
        if (dlopen(modulo.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
            const char* e = dlerror();
            errori += std::string(" (") + (e != nullptr ? e : "") + ")";
        }
        if (g_viste != nullptr) {
            return *g_viste;
        }
    }
    const std::filesystem::path atteso = cartella / "custos-viste.so";
    throw ErroreIO("Componente del programma mancante o danneggiato: " +
                       Cp1252DaUtf8Sostituendo(atteso.string() + errori) + ". Reinstallare il programma.",
                   atteso);
}

} // namespace custos::ui
