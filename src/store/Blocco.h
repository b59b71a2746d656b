#pragma once

#include "store/Errori.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace custos {

// Who holds a claim, as its lock file tells (Windows-1252 texts).
struct TitolareBlocco {
    std::string utente;
    std::string computer;
    std::string programma;
    std::string dal; // "2026-12-18 10:32"
    long pid = 0;

    // "mario sul computer SEGRETERIA (custos) dal 18/12/2026 alle 10:32"
    std::string Descrizione() const;
};

// A file that another live run holds; the message names who holds it.
class ErroreInUso : public Errore {
public:
    ErroreInUso(const std::string& messaggio, TitolareBlocco titolare)
        : Errore(messaggio), m_titolare(std::move(titolare)) {}
    const TitolareBlocco& Titolare() const { return m_titolare; }

private:
    TitolareBlocco m_titolare;
};

// An exclusive claim on a file that several runs may reach, on one computer or on several through a
// shared folder. The claim is a lock file beside the file (".NAME.blocco") that says who holds it, with
// an advisory lock on it that the system drops however its holder ends: a crash or a power cut frees it
// (on a file server, once the server sees the client gone). A lock file that nobody holds is stale and
// is taken over. Where the file system has no locks, the lock file alone counts, and one of this
// computer whose process is gone is stale.
class Blocco final {
public:
    Blocco() = default;
    ~Blocco() { Lascia(); }
    Blocco(Blocco&& altro) noexcept;
    Blocco& operator=(Blocco&& altro) noexcept;
    Blocco(const Blocco&) = delete;
    Blocco& operator=(const Blocco&) = delete;

    // Claims `file` for `programma`. When another live run holds it, the result is not held and
    // `titolare` (if given) says who holds it. A folder where no lock file can be made (read-only
    // media) gives a result that is not held either, with `titolare` left empty.
    static Blocco Prendi(const std::filesystem::path& file, std::string_view programma,
                         std::optional<TitolareBlocco>* titolare = nullptr);
    // Waits until the claim is free and takes it; raises ErroreIO when no lock file can be made.
    static Blocco Attendi(const std::filesystem::path& file, std::string_view programma);
    // Who holds `file` now; none when it is free.
    static std::optional<TitolareBlocco> Titolare(const std::filesystem::path& file);

    bool Preso() const { return m_fd >= 0; }
    const std::filesystem::path& File() const { return m_file; }
    // Frees the claim and removes the lock file.
    void Lascia();

    static std::filesystem::path FileBlocco(const std::filesystem::path& file);
    // This run as a holder: user, computer, program, now.
    static TitolareBlocco Io(std::string_view programma);

private:
    // The claim on the locked descriptor `fd`, with this run written in as its holder.
    static Blocco Tieni(int fd, const std::filesystem::path& file, std::string_view programma);

    int m_fd = -1;
    std::filesystem::path m_file;
};

} // namespace custos
