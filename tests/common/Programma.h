#pragma once

#include "common/Aiuti.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace custos::prova {

struct Esito {
    int codice;
    std::string uscita;
    std::string errori;
};

// One argument for /bin/sh, whatever it holds.
inline std::string Quota(const std::string& s) {
    std::string out = "'";
    for (const char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs a program of the build as a user would from a shell: exit code, standard output and error.
inline Esito EseguiProgramma(const std::string& programma, const std::vector<std::string>& argomenti) {
    const CartellaTemporanea t;
    std::string comando = Quota(programma);
    for (const auto& a : argomenti) {
        comando += " " + Quota(a);
    }
    comando += " 2>" + Quota((t() / "err").string());
    FILE* p = ::popen(comando.c_str(), "r");
    Esito e{-1, {}, {}};
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
        e.uscita.append(buf.data(), n);
    }
    const int stato = ::pclose(p);
    e.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    std::ifstream err(t() / "err", std::ios::binary);
    e.errori.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return e;
}

} // namespace custos::prova
