#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace custos {

// Base of every failure the core raises; the message is Windows-1252 text for the user.
class Errore : public std::runtime_error {
public:
    explicit Errore(const std::string& messaggio, int codice = 0) : std::runtime_error(messaggio), m_codice(codice) {}
    int Codice() const { return m_codice; }

private:
    int m_codice;
};

// An input/output failure on a file or folder.
class ErroreIO : public Errore {
public:
    ErroreIO(const std::string& messaggio, std::filesystem::path percorso, int codice = 0)
        : Errore(messaggio, codice), m_percorso(std::move(percorso)) {}
    const std::filesystem::path& Percorso() const { return m_percorso; }

private:
    std::filesystem::path m_percorso;
};

// A failure of the table engine (damaged file, constraint, full disk).
class ErroreTabella : public Errore {
public:
    using Errore::Errore;
};

// Input that the program refuses (bad name, text not representable in Windows-1252...).
class ErroreDati : public Errore {
public:
    using Errore::Errore;
};

} // namespace custos
