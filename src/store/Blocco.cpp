#include "store/Blocco.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace custos {
namespace fs = std::filesystem;

namespace {

bool LockAssenti(int errore) { return errore == ENOLCK || errore == EOPNOTSUPP || errore == EINVAL; }

// An open-file-description lock: it belongs to this descriptor, not to the process, so another
// descriptor of the same process on the same file neither takes it nor drops it.
int BloccaFd(int fd, bool attendi) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd, attendi ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Whether another descriptor holds a lock on the file: 1 yes, 0 no, -1 the file system cannot tell.
int Tenuto(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) {
        return -1;
    }
    return fl.l_type == F_UNLCK ? 0 : 1;
}

// The descriptor still names the file at `percorso`: a holder that let go removed the file, and a
// claim on a removed file would be a claim on nothing.
bool StessoFile(int fd, const fs::path& percorso) {
    struct stat a {};
    struct stat b {};
    return ::fstat(fd, &a) == 0 && ::lstat(percorso.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string LeggiTutto(int fd) {
    std::string s;
    char buf[1024];
    off_t pos = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n <= 0 || s.size() > 16384) {
            break;
        }
        s.append(buf, static_cast<std::size_t>(n));
        pos += n;
    }
    return s;
}

TitolareBlocco DaTesto(const std::string& testo) {
    TitolareBlocco t;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) {
            fine = testo.size();
        }
        const std::string riga = testo.substr(inizio, fine - inizio);
        inizio = fine + 1;
        const auto uguale = riga.find('=');
        if (uguale == std::string::npos) {
            continue;
        }
        const std::string chiave = riga.substr(0, uguale);
        const std::string valore = Cp1252DaUtf8Sostituendo(riga.substr(uguale + 1));
        if (chiave == "utente") {
            t.utente = valore;
        } else if (chiave == "computer") {
            t.computer = valore;
        } else if (chiave == "programma") {
            t.programma = valore;
        } else if (chiave == "dal") {
            t.dal = valore;
        } else if (chiave == "pid") {
            t.pid = std::atol(valore.c_str());
        }
    }
    return t;
}

// The holder written in a held lock file. A claimant writes itself in just after taking the lock: an
// empty file is read again for a moment rather than reported as an unknown holder.
TitolareBlocco LeggiTitolare(int fd) {
    TitolareBlocco t = DaTesto(LeggiTutto(fd));
    for (int i = 0; i < 100 && t.utente.empty() && t.computer.empty(); ++i) {
        ::usleep(2000);
        t = DaTesto(LeggiTutto(fd));
    }
    return t;
}

std::string InTesto(const TitolareBlocco& t) {
    return "utente=" + Utf8DaCp1252(t.utente) + "\ncomputer=" + Utf8DaCp1252(t.computer) +
           "\nprogramma=" + Utf8DaCp1252(t.programma) + "\npid=" + std::to_string(t.pid) + "\ndal=" + t.dal + "\n";
}

bool ScriviTitolare(int fd, std::string_view programma) {
    const std::string testo = InTesto(Blocco::Io(programma));
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, testo.data(), testo.size(), 0) == static_cast<ssize_t>(testo.size());
}

std::string NomeComputer() {
    char nome[256] = {};
    if (::gethostname(nome, sizeof nome - 1) != 0) {
        return {};
    }
    return nome;
}

// Without locks only the lock file tells: one of this computer whose process is gone is stale.
bool StantioSenzaLock(const TitolareBlocco& t) {
    if (t.computer.empty() && t.pid == 0) {
        return true;
    }
    return t.computer == Cp1252DaUtf8Sostituendo(NomeComputer()) && t.pid > 0 &&
           ::kill(static_cast<pid_t>(t.pid), 0) != 0 && errno == ESRCH;
}

} // namespace

std::string TitolareBlocco::Descrizione() const {
    std::string s = utente.empty() ? std::string("un altro utente") : utente;
    if (!computer.empty()) {
        s += " sul computer " + computer;
    }
    if (!programma.empty()) {
        s += " (" + programma + ")";
    }
    // "2026-12-18 10:32" -> "dal 18/12/2026 alle 10:32"
    if (dal.size() >= 16 && dal[4] == '-' && dal[7] == '-') {
        s += " dal " + dal.substr(8, 2) + "/" + dal.substr(5, 2) + "/" + dal.substr(0, 4) + " alle " + dal.substr(11, 5);
    }
    return s;
}

Blocco::Blocco(Blocco&& altro) noexcept : m_fd(std::exchange(altro.m_fd, -1)), m_file(std::move(altro.m_file)) {}

Blocco& Blocco::operator=(Blocco&& altro) noexcept {
    if (this != &altro) {
        Lascia();
        m_fd = std::exchange(altro.m_fd, -1);
        m_file = std::move(altro.m_file);
    }
    return *this;
}

fs::path Blocco::FileBlocco(const fs::path& file) {
    // Beside the file a link points to, where every writer through any link meets the same claim.
    fs::path reale = file;
    try {
        reale = FileReale(file);
    } catch (const ErroreIO&) {
        // A loop of links: nothing can be written there either; the claim stays beside the name.
    }
    return reale.parent_path() / ("." + reale.filename().string() + ".blocco");
}

TitolareBlocco Blocco::Io(std::string_view programma) {
    TitolareBlocco t;
    struct passwd pw {};
    struct passwd* esito = nullptr;
    char buf[1024];
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &esito) == 0 && esito != nullptr) {
        t.utente = Cp1252DaUtf8Sostituendo(esito->pw_name);
    } else if (const char* u = std::getenv("USER")) {
        t.utente = Cp1252DaUtf8Sostituendo(u);
    }
    t.computer = Cp1252DaUtf8Sostituendo(NomeComputer());
    t.programma = std::string(programma);
    t.pid = static_cast<long>(::getpid());
    const std::time_t ora = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&ora, &tm);
    char dal[32];
    std::strftime(dal, sizeof dal, "%Y-%m-%d %H:%M", &tm);
    t.dal = dal;
    return t;
}

Blocco Blocco::Prendi(const fs::path& file, std::string_view programma, std::optional<TitolareBlocco>* titolare) {
    const fs::path percorso = FileBlocco(file);
    if (titolare != nullptr) {
        titolare->reset();
    }
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        const int fd = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            if (errno != EACCES) {
                return {};
            }
            // Another user's lock file: free when nobody holds it, and then it can go.
            const int letto = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (letto < 0) {
                return {};
            }
            const int tenuto = Tenuto(letto);
            const TitolareBlocco t = tenuto == 1 ? LeggiTitolare(letto) : DaTesto(LeggiTutto(letto));
            ::close(letto);
            if (tenuto == 1 || (tenuto < 0 && !StantioSenzaLock(t))) {
                if (titolare != nullptr) {
                    *titolare = t;
                }
                return {};
            }
            if (::unlink(percorso.c_str()) != 0) {
                return {};
            }
            continue;
        }
        const int e = BloccaFd(fd, false);
        if (e == EAGAIN || e == EACCES) {
            if (titolare != nullptr) {
                *titolare = LeggiTitolare(fd);
            }
            ::close(fd);
            return {};
        }
        if (e != 0 && !LockAssenti(e)) {
            ::close(fd);
            return {};
        }
        if (e != 0) {
            const TitolareBlocco t = DaTesto(LeggiTutto(fd));
            if (!StantioSenzaLock(t) && t.pid != static_cast<long>(::getpid())) {
                if (titolare != nullptr) {
                    *titolare = t;
                }
                ::close(fd);
                return {};
            }
        }
        if (!StessoFile(fd, percorso)) {
            ::close(fd);
            continue;
        }
        return Tieni(fd, file, programma);
    }
    return {};
}

Blocco Blocco::Attendi(const fs::path& file, std::string_view programma) {
    const fs::path percorso = FileBlocco(file);
    for (;;) {
        const int fd = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int e = errno;
            throw ErroreIO("Impossibile creare il file di blocco " + Cp1252DaUtf8Sostituendo(percorso.string()),
                           percorso, e);
        }
        const int e = BloccaFd(fd, true);
        if (e != 0 && !LockAssenti(e)) {
            ::close(fd);
            throw ErroreIO("Impossibile bloccare il file " + Cp1252DaUtf8Sostituendo(percorso.string()), percorso, e);
        }
        if (e == 0 && !StessoFile(fd, percorso)) {
            ::close(fd);
            continue;
        }
        return Tieni(fd, file, programma);
    }
}

Blocco Blocco::Tieni(int fd, const fs::path& file, std::string_view programma) {
    ScriviTitolare(fd, programma);
    Blocco b;
    b.m_fd = fd;
    b.m_file = file;
    return b;
}

std::optional<TitolareBlocco> Blocco::Titolare(const fs::path& file) {
    const int fd = ::open(FileBlocco(file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    const int tenuto = Tenuto(fd);
    const TitolareBlocco t = tenuto == 1 ? LeggiTitolare(fd) : DaTesto(LeggiTutto(fd));
    ::close(fd);
    if (tenuto == 1 || (tenuto < 0 && !StantioSenzaLock(t))) {
        return t;
    }
    return std::nullopt;
}

void Blocco::Lascia() {
    if (m_fd < 0) {
        return;
    }
    // Removed while still held, so that nobody can take a claim on a file about to vanish.
    const fs::path percorso = FileBlocco(m_file);
    if (StessoFile(m_fd, percorso)) {
        ::unlink(percorso.c_str());
    }
    ::close(m_fd);
    m_fd = -1;
}

} // namespace custos
