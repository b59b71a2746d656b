#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

// The text of one topic of the help data file: an empty first line, then every line after the
// "@n" line up to "[FINE]", each followed by CR LF. Empty when the topic or its end is missing.
std::optional<std::string> TestoAiuto(std::string_view contenuto, int argomento);

// A regulation entry of the viewer: the file under the regulations folder and its title.
struct TipoNorme {
    std::string file;
    std::string titolo;
    std::string altro;
};

// The viewer's two fixed lists, in the order shown.
const std::vector<TipoNorme>& ElencoNormativa();
const std::vector<TipoNorme>& ElencoVademecum();

// A command line split into program and arguments without a shell: blanks separate words, double
// or single quotes keep blanks inside a word, a backslash keeps the next character as it is.
std::vector<std::string> DividiComando(std::string_view comando);

} // namespace custos
