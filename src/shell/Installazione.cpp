#include "shell/Installazione.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <system_error>

#include <pwd.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;

namespace {

// A folder on a file system that other computers reach through the network: a shared installation.
bool CartellaInRete(const fs::path& cartella) {
    struct statfs s {};
    if (::statfs(cartella.c_str(), &s) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(s.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x564CUL:     // NCP
        return true;
    default:
        return false;
    }
}

// The user's own folder on this computer for the working copies of a shared installation: they are
// written at every keystroke and must survive the network, and another computer must never see them.
fs::path CartellaLavoroLocale(const fs::path& cartellaProgramma) {
    fs::path base;
    if (const char* stato = std::getenv("XDG_STATE_HOME"); stato != nullptr && *stato == '/') {
        base = stato;
    } else if (const char* casa = std::getenv("HOME"); casa != nullptr && *casa == '/') {
        base = fs::path(casa) / ".local" / "state";
    } else {
        base = fs::temp_directory_path();
    }
    // One folder per installation, so that two installations never judge each other's leftovers.
    return base / "custos" / ("temp-" + std::to_string(std::hash<std::string>{}(cartellaProgramma.string())));
}

} // namespace

Installazione Installazione::Da(const fs::path& cartellaProgramma) {
    Installazione i;
    i.CartellaProgramma = cartellaProgramma;
    i.CartellaCommesse = cartellaProgramma / "commesse";
    i.CartellaModelli = cartellaProgramma / "oggcus";
    i.CartellaArchivi = cartellaProgramma / "archivi";
    i.CartellaTemp =
        CartellaInRete(cartellaProgramma) ? CartellaLavoroLocale(cartellaProgramma) : cartellaProgramma / "temp";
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

Installazione Installazione::Condivisa(const fs::path& condivisa, const fs::path& utente) {
    Installazione i = Da(utente);
    i.CartellaModelli = condivisa / "oggcus";
    i.CartellaNorme = condivisa / "norme";
    i.FileAiuto = i.CartellaModelli / "helpcus.dat";
    i.FileGuida = i.CartellaModelli / "custos.html";
    i.FileManuale = i.CartellaModelli / "custos.pdf";
    i.FileLeggimi = i.CartellaModelli / "leggimi2.4.0.pdf";
    return i;
}

fs::path Installazione::CartellaCondivisa(const fs::path& cartellaEseguibile) {
    std::error_code ec;
    const fs::path c = (cartellaEseguibile.parent_path() / "share" / "custos").lexically_normal();
    return fs::is_directory(c / "oggcus", ec) ? c : fs::path();
}

fs::path Installazione::CartellaUtente() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "custos";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : "/tmp";
    }
    return fs::path(home) / ".local" / "share" / "custos";
}

void Installazione::PreparaCartellaUtente(const fs::path& condivisa, const fs::path& utente) {
    std::error_code ec;
    if (fs::exists(utente / "Custos.ini", ec)) {
        return;
    }
    CreaCartelle(utente);
    // The projects first: a configuration without its sample school would name a missing project.
    if (fs::is_directory(condivisa / "commesse", ec)) {
        fs::copy(condivisa / "commesse", utente / "commesse",
                 fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
        if (ec) {
            throw ErroreIO("Impossibile preparare la cartella " + Cp1252DaUtf8Sostituendo(utente.string()) + ": " +
                               Cp1252DaUtf8Sostituendo(ec.message()),
                           utente, ec.value());
        }
    }
    // Shared files are read-only: the user's copies must be writable.
    for (auto it = fs::recursive_directory_iterator(utente / "commesse", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    ec.clear();
    const fs::path ini = condivisa / "Custos.ini";
    std::string testo;
    if (fs::is_regular_file(ini, ec)) {
        testo = LeggiFile(ini);
    }
    ScriviFileAtomico(utente / "Custos.ini", testo);
}

Installazione Installazione::Trova(const std::optional<fs::path>& radice) {
    const char* env = std::getenv("CUSTOS_ROOT");
    if ((radice && !radice->empty()) || (env != nullptr && *env != '\0')) {
        return Da(CartellaPredefinita(radice));
    }
    const fs::path eseguibile = CartellaEseguibile();
    std::error_code ec;
    if (fs::exists(eseguibile / "Custos.ini", ec)) {
        return Da(eseguibile);
    }
    const fs::path condivisa = CartellaCondivisa(eseguibile);
    if (condivisa.empty()) {
        return Da(eseguibile);
    }
    const fs::path utente = CartellaUtente();
    PreparaCartellaUtente(condivisa, utente);
    return Condivisa(condivisa, utente);
}

} // namespace custos
