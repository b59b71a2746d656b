#include "shell/Installazione.h"

#include <cstdlib>
#include <system_error>

namespace custos {
namespace fs = std::filesystem;

Installazione Installazione::Da(const fs::path& cartellaProgramma) {
    Installazione i;
    i.CartellaProgramma = cartellaProgramma;
    i.CartellaCommesse = cartellaProgramma / "commesse";
    i.CartellaModelli = cartellaProgramma / "oggcus";
    i.CartellaArchivi = cartellaProgramma / "archivi";
    i.CartellaTemp = cartellaProgramma / "temp";
    i.CartellaNorme = cartellaProgramma / "norme";
    i.FileIni = cartellaProgramma / "Custos.ini";
    i.FileAiuto = i.CartellaModelli / "helpcus.dat";
    // On Linux the online help is an HTML document in place of a Windows help file.
    i.FileGuida = i.CartellaModelli / "custos.html";
    i.FileManuale = i.CartellaModelli / "custos.pdf";
    i.FileLeggimi = i.CartellaModelli / "leggimi2.4.0.pdf";
    i.FileAnalisi = i.CartellaArchivi / "Analisi.db";
    return i;
}

fs::path Installazione::CartellaEseguibile() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path Installazione::CartellaPredefinita(const std::optional<fs::path>& radice) {
    std::error_code ec;
    if (radice && !radice->empty()) {
        return fs::absolute(*radice, ec);
    }
    if (const char* env = std::getenv("CUSTOS_ROOT"); env != nullptr && *env != '\0') {
        return fs::absolute(env, ec);
    }
    return CartellaEseguibile();
}

} // namespace custos
