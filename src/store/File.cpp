#include "store/File.h"

#include "store/Errori.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <utility>

namespace custos {
namespace fs = std::filesystem;

namespace {

std::optional<std::size_t> g_discoPienoDopo;
int g_erroreSincronizzazione = 0;

std::string Nome(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.string()); }

std::string Suffisso() {
    static std::mt19937 gen{std::random_device{}()};
    static constexpr char kCifre[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 8; ++i) {
        s += kCifre[gen() % 36];
    }
    return s;
}

void SincronizzaCartella(const fs::path& cartella) {
    const int fd = ::open(cartella.empty() ? "." : cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string MessaggioIO(const std::string& cosa, const fs::path& file, int errore) {
    return cosa + " " + Nome(file) + ": " + CausaIO(errore);
}

// 0 on success, else the error.
int Esito(int r) { return r == 0 ? 0 : errno; }
int SincronizzaFile(int fd) { return g_erroreSincronizzazione != 0 ? g_erroreSincronizzazione : Esito(::fsync(fd)); }
int SincronizzaFileSystem(int fd) {
    return g_erroreSincronizzazione != 0 ? g_erroreSincronizzazione : Esito(::syncfs(fd));
}

} // namespace

std::string CausaIO(int errore) {
    switch (errore) {
    case ENOSPC:
    case EDQUOT:
        return "spazio su disco esaurito";
    case EACCES:
    case EPERM:
        return "permesso negato";
    case EROFS:
        return "il disco \xE8 in sola lettura";
    case EBUSY:
    case ETXTBSY:
        return "il file \xE8 in uso da un altro programma";
    case ENOENT:
        return "file o cartella inesistente";
    case EISDIR:
        return "esiste una cartella con questo nome";
    case ENAMETOOLONG:
        return "nome troppo lungo";
    case EMFILE:
    case ENFILE:
        return "troppi file aperti";
    case EIO:
        return "errore di lettura o scrittura del disco";
    default:
        return Cp1252DaUtf8Sostituendo(std::strerror(errore));
    }
}

fs::path FileReale(const fs::path& file) {
    fs::path p = file;
    // As the kernel does: a chain longer than this is a loop.
    for (int passo = 0; passo < 40; ++passo) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            return p;
        }
        const fs::path bersaglio = fs::read_symlink(p, ec);
        if (ec) {
            throw ErroreIO("Impossibile leggere il collegamento " + Nome(p) + ": " + CausaIO(ec.value()), file,
                           ec.value());
        }
        p = bersaglio.is_absolute() ? bersaglio : p.parent_path() / bersaglio;
    }
    throw ErroreIO("Troppi collegamenti simbolici per il file " + Nome(file), file, ELOOP);
}

void CopiaPermessi(const fs::path& esistente, int fd) {
    struct stat st {};
    if (::stat(esistente.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return;
    }
    // The owner first: a change of owner clears the set-id bits that the mode then restores. Only
    // root can give a file away; anyone may keep a group they belong to.
    if (::geteuid() == 0) {
        [[maybe_unused]] const int r = ::fchown(fd, st.st_uid, st.st_gid);
    } else {
        [[maybe_unused]] const int r = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    }
    [[maybe_unused]] const int r = ::fchmod(fd, st.st_mode & 07777);
}

void FileAtomico::SimulaDiscoPienoDopo(std::optional<std::size_t> byte) { g_discoPienoDopo = byte; }

FileAtomico::FileAtomico(fs::path destinazione)
    : m_destinazione(std::move(destinazione)), m_reale(FileReale(m_destinazione)) {
    const fs::path cartella = m_reale.parent_path();
    std::error_code ec;
    // A file that replaces another is private until it has the other's permissions.
    const bool sostituisce = fs::is_regular_file(m_reale, ec);
    for (int tentativo = 0; tentativo < 20 && m_fd < 0; ++tentativo) {
        m_temporaneo = cartella / ("." + m_reale.filename().string() + "." + Suffisso() + ".tmp");
        m_fd = ::open(m_temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sostituisce ? 0600 : 0666);
        if (m_fd < 0 && errno != EEXIST) {
            break;
        }
        if (m_fd >= 0) {
            // Held until the process ends: a temporary file nobody holds is a killed run's leftover.
            ::flock(m_fd, LOCK_EX | LOCK_NB);
        }
    }
    if (m_fd < 0) {
        const int e = errno;
        m_temporaneo.clear();
        Fallisci("Impossibile creare il file", e);
    }
    if (sostituisce) {
        CopiaPermessi(m_reale, m_fd);
    }
}

FileAtomico::~FileAtomico() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (!m_temporaneo.empty()) {
        ::unlink(m_temporaneo.c_str());
    }
}

void FileAtomico::Fallisci(const std::string& cosa, int errore) {
    throw ErroreIO(MessaggioIO(cosa, m_destinazione, errore), m_destinazione, errore);
}

void FileAtomico::Scrivi(std::string_view dati) {
    while (!dati.empty()) {
        std::size_t n = dati.size();
        if (g_discoPienoDopo) {
            if (m_scritti >= *g_discoPienoDopo) {
                Fallisci("Errore di scrittura del file", ENOSPC);
            }
            n = std::min(n, *g_discoPienoDopo - m_scritti);
        }
        const ssize_t r = ::write(m_fd, dati.data(), n);
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fallisci("Errore di scrittura del file", errno);
        }
        m_scritti += static_cast<std::size_t>(r);
        dati.remove_prefix(static_cast<std::size_t>(r));
    }
}

void FileAtomico::Conferma(bool sincronizza) {
    if (sincronizza && ::fsync(m_fd) != 0) {
        Fallisci("Errore di scrittura del file", errno);
    }
    // Renamed while still open and locked: between a close and the rename, another run's clean-up
    // would take the temporary file for a killed run's leftover.
    if (::rename(m_temporaneo.c_str(), m_reale.c_str()) != 0) {
        Fallisci("Impossibile sostituire il file", errno);
    }
    m_temporaneo.clear();
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        Fallisci("Errore di scrittura del file", errno);
    }
    if (sincronizza) {
        SincronizzaCartella(m_reale.parent_path());
    }
}

void FileAtomico::Conferma(LottoFile& lotto) {
    // The descriptor stays open in the batch: its lock marks the temporary file as live until the rename.
    lotto.Aggiungi({m_fd, m_temporaneo.native(), m_destinazione.native(),
                    m_reale == m_destinazione ? std::string() : m_reale.native()});
    m_fd = -1;
    m_temporaneo.clear();
}

void ScriviFileAtomico(const fs::path& file, std::string_view dati, LottoFile* lotto) {
    FileAtomico f(file);
    f.Scrivi(dati);
    if (lotto) {
        f.Conferma(*lotto);
    } else {
        f.Conferma();
    }
}

void LottoFile::SimulaErroreSincronizzazione(int errore) { g_erroreSincronizzazione = errore; }

LottoFile::LottoFile(std::size_t limite) : m_limite(limite) {
    if (m_limite == 0) {
        // A quarter of the descriptors at most: the run reads templates and the project meanwhile.
        rlimit r{};
        const rlim_t morbido = ::getrlimit(RLIMIT_NOFILE, &r) == 0 ? r.rlim_cur : 1024;
        m_limite = static_cast<std::size_t>(std::clamp<rlim_t>(morbido / 4, 1, 256));
    }
}

LottoFile::~LottoFile() { Svuota(); }

void LottoFile::Aggiungi(Voce voce) {
    m_attesa.push_back(std::move(voce));
    if (m_attesa.size() >= m_limite) {
        Svuota();
    }
}

// If the process dies:
// - before the flush, or during it: only temporary files exist for the waiting files; their locks
//   went with the process, so they are recognised as a killed run's leftovers;
// - during the renames: the files renamed are whole on disk (flushed first), the rest are leftovers
//   as above;
// - after the renames: every name is in place; only a crash of the whole system before the folder
//   syncs can lose a rename, leaving the earlier file or a leftover, never a partial file.
void LottoFile::Svuota() { Svuota(false); }

void LottoFile::Svuota(bool tutti) {
    if (m_attesa.empty()) {
        return;
    }
    std::vector<int> errori(m_attesa.size(), 0);
    if (m_attesa.size() == 1) {
        errori[0] = SincronizzaFile(m_attesa[0].fd);
    } else {
        // One flush per file system written to; only when it fails is each file flushed on its own,
        // which tells which file the error belongs to. (syncfs reports write-back errors since Linux 5.8.)
        std::set<dev_t> fatti;
        for (std::size_t i = 0; i < m_attesa.size(); ++i) {
            struct stat st {};
            if (::fstat(m_attesa[i].fd, &st) != 0) {
                errori[i] = SincronizzaFile(m_attesa[i].fd);
                continue;
            }
            if (!fatti.insert(st.st_dev).second) {
                continue;
            }
            if (SincronizzaFileSystem(m_attesa[i].fd) == 0) {
                continue;
            }
            for (std::size_t k = i; k < m_attesa.size(); ++k) {
                struct stat sk {};
                if (::fstat(m_attesa[k].fd, &sk) == 0 && sk.st_dev == st.st_dev) {
                    errori[k] = SincronizzaFile(m_attesa[k].fd);
                }
            }
        }
    }
    // All or none: one failed flush keeps every name as it was.
    const bool nessuno = tutti && std::any_of(errori.begin(), errori.end(), [](int e) { return e != 0; });
    std::vector<fs::path> cartelle;
    // Each file put in place, by the folder that holds it.
    std::vector<std::pair<fs::path, fs::path>> rinominati;
    for (std::size_t i = 0; i < m_attesa.size(); ++i) {
        const Voce& v = m_attesa[i];
        const fs::path destinazione(v.destinazione);
        const std::string& nome = v.reale.empty() ? v.destinazione : v.reale;
        if (errori[i] != 0) {
            m_errori.emplace_back(MessaggioIO("Errore di scrittura del file", destinazione, errori[i]), destinazione,
                                  errori[i]);
            ::unlink(v.temporaneo.c_str());
        } else if (nessuno) {
            ::unlink(v.temporaneo.c_str());
        } else if (::rename(v.temporaneo.c_str(), nome.c_str()) != 0) {
            const int e = errno;
            m_errori.emplace_back(MessaggioIO("Impossibile sostituire il file", destinazione, e), destinazione, e);
            ::unlink(v.temporaneo.c_str());
        } else {
            const fs::path cartella = fs::path(nome).parent_path();
            if (std::find(cartelle.begin(), cartelle.end(), cartella) == cartelle.end()) {
                cartelle.push_back(cartella);
            }
            rinominati.emplace_back(cartella, destinazione);
            ++m_inPosto;
        }
        // The data are flushed already: a late error on close has nothing left to lose.
        ::close(v.fd);
    }
    m_attesa.clear();
    for (const auto& c : cartelle) {
        // A folder that cannot be opened for reading is not synced, as by a single write.
        const int fd = ::open(c.empty() ? "." : c.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        const int e = SincronizzaFile(fd);
        ::close(fd);
        if (e == 0) {
            continue;
        }
        // The files stand under their names, but a crash could still take the names away.
        for (const auto& [cartella, f] : rinominati) {
            if (cartella == c) {
                m_errori.emplace_back(MessaggioIO("Errore di scrittura del file", f, e), f, e);
            }
        }
    }
}

std::vector<ErroreIO> LottoFile::Conferma() {
    Svuota(false);
    return std::exchange(m_errori, {});
}

void LottoFile::Abbandona() {
    for (const auto& v : m_attesa) {
        // Removed while still locked, so no clean-up takes it for a leftover in between.
        ::unlink(v.temporaneo.c_str());
        ::close(v.fd);
    }
    m_attesa.clear();
}

bool LottoFile::Fallito(const fs::path& destinazione) const {
    return std::any_of(m_errori.begin(), m_errori.end(),
                       [&destinazione](const ErroreIO& e) { return e.Percorso() == destinazione; });
}

std::string LeggiFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ErroreIO("Impossibile aprire il file " + Nome(file), file, errno);
    }
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw ErroreIO("Errore di lettura del file " + Nome(file), file, errno);
    }
    return s;
}

void CopiaFileAtomica(const fs::path& sorgente, const fs::path& destinazione, bool sincronizza) {
    std::ifstream in(sorgente, std::ios::binary);
    if (!in) {
        throw ErroreIO("Impossibile aprire il file " + Nome(sorgente), sorgente, errno);
    }
    FileAtomico out(destinazione);
    std::array<char, 1 << 16> buf{};
    while (in) {
        in.read(buf.data(), buf.size());
        const auto n = static_cast<std::size_t>(in.gcount());
        if (n > 0) {
            out.Scrivi(std::string_view(buf.data(), n));
        }
    }
    if (in.bad()) {
        throw ErroreIO("Errore di lettura del file " + Nome(sorgente), sorgente, errno);
    }
    out.Conferma(sincronizza);
}

std::string BaseFino1Punto(const std::string& nomeFile) { return nomeFile.substr(0, nomeFile.find('.')); }

std::string EstensioneDal1Punto(const std::string& nomeFile) {
    const auto p = nomeFile.find('.');
    return p == std::string::npos ? std::string() : nomeFile.substr(p);
}

void CopiaFamiglia(const fs::path& sorgente, const fs::path& destinazione) {
    const fs::path cartellaDest = destinazione.parent_path();
    CreaCartelle(cartellaDest);
    const std::string s = BaseFino1Punto(sorgente.filename().string());
    const std::string d = BaseFino1Punto(destinazione.filename().string());
    fs::path cartellaSorg = sorgente.parent_path();
    if (cartellaSorg.empty()) {
        cartellaSorg = ".";
    }
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(cartellaSorg, ec)) {
        const std::string nome = voce.path().filename().string();
        std::error_code ec2;
        if (!voce.is_regular_file(ec2) || BaseFino1Punto(nome) != s || nome.front() == '.') {
            continue;
        }
        const fs::path dest = cartellaDest / (d + EstensioneDal1Punto(nome));
        if (fs::equivalent(voce.path(), dest, ec2)) {
            continue;
        }
        try {
            CopiaFileAtomica(voce.path(), dest);
        } catch (const ErroreIO&) {
            // A file that cannot be copied is skipped, as the caller expects of a family copy.
        }
    }
}

void EliminaCopiaLavoro(const fs::path& cartellaTemp, const fs::path& progetto) {
    if (progetto.empty()) {
        return;
    }
    std::error_code ec;
    const std::string f = progetto.filename().string();
    if (f.empty()) {
        return;
    }
    for (const char* ext : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(cartellaTemp / (f + ext), ec);
    }
    const std::string b = BaseFino1Punto(f);
    if (b.empty()) {
        return;
    }
    for (const char* ext : {".prv", ".mb", ".px", ".val", ".xg0", ".xg1", ".yg0", ".yg1", ".prv-journal"}) {
        fs::remove(cartellaTemp / (b + ext), ec);
    }
}

void SvuotaCartella(const fs::path& cartella, const std::function<bool(const fs::path&)>& tieni) {
    std::error_code ec;
    fs::permissions(cartella, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& voce : fs::directory_iterator(cartella, ec)) {
        if (tieni && tieni(voce.path())) {
            continue;
        }
        std::error_code ec2;
        const auto stato = voce.symlink_status(ec2);
        if (fs::is_directory(stato)) {
            SvuotaCartella(voce.path());
            fs::remove(voce.path(), ec2);
            continue;
        }
        // A link is removed as a link: what it points to is not ours to empty.
        if (!fs::is_symlink(stato)) {
            fs::permissions(voce.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec2);
        }
        fs::remove(voce.path(), ec2);
    }
}

namespace {

// ".NAME.xxxxxxxx.tmp": the temporary file of an atomic write of NAME.
bool NomeTemporaneo(const std::string& nome, const std::string& prefisso) {
    if (!nome.starts_with(prefisso) || !nome.ends_with(".tmp") || nome.size() < prefisso.size() + 8 + 4) {
        return false;
    }
    const std::size_t punto = nome.size() - 4 - 8 - 1;
    return prefisso.size() == 1 ? nome[punto] == '.' && punto > 1 : nome.size() == prefisso.size() + 8 + 4;
}

void RimuoviSeOrfani(const fs::path& cartella, const std::string& prefisso) {
    std::error_code ec;
    for (const auto& voce : fs::directory_iterator(cartella.empty() ? fs::path(".") : cartella, ec)) {
        const std::string nome = voce.path().filename().string();
        std::error_code ec2;
        if (!NomeTemporaneo(nome, prefisso) || !voce.is_regular_file(ec2)) {
            continue;
        }
        const int fd = ::open(voce.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(voce.path().c_str());
        }
        ::close(fd);
    }
}

} // namespace

void RimuoviTemporaneiOrfani(const fs::path& destinazione) {
    RimuoviSeOrfani(destinazione.parent_path(), "." + destinazione.filename().string() + ".");
}

void RimuoviTemporaneiOrfaniCartella(const fs::path& cartella) { RimuoviSeOrfani(cartella, "."); }

} // namespace custos
