#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace custos {

// A Windows-style initialisation file. Sections and keys are compared ignoring case; the file is
// read at each call and written back whole (atomically) by each write, which changes only the line
// of its key, or adds what is missing, and leaves every other line exactly as it was.
// Whether a value fits on one line of the file (no line break, no NUL).
bool ValoreIniScrivibile(std::string_view valore);

class FileIni final {
public:
    explicit FileIni(std::filesystem::path file) : m_file(std::move(file)) {}

    std::string LeggiTesto(std::string_view sezione, std::string_view chiave, std::string_view predefinito) const;
    // A missing or non-integer value reads as the default.
    int32_t LeggiIntero(std::string_view sezione, std::string_view chiave, int32_t predefinito) const;
    // True for a non-zero integer; a value that is not an integer reads as the default.
    bool LeggiBool(std::string_view sezione, std::string_view chiave, bool predefinito) const;

    // Raises ErroreDati, writing nothing, when a name or value would break the line structure.
    void ScriviTesto(std::string_view sezione, std::string_view chiave, std::string_view valore);
    void ScriviIntero(std::string_view sezione, std::string_view chiave, int32_t valore);
    void ScriviBool(std::string_view sezione, std::string_view chiave, bool valore);

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace custos
