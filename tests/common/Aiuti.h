/*
 * Gives each test its own folder under the system temporary folder, named from two random numbers,
 * created when the object is built and removed with everything in it when the object is destroyed.
 * Copying is deleted, so each folder has exactly one owner that removes it.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace custos::prova {

// A fresh folder under the system's temporary folder, removed with its content at the end.
class CartellaTemporanea {
public:
    CartellaTemporanea() {
        std::random_device rd;
        m_percorso = std::filesystem::temp_directory_path() / ("custos-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_percorso);
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        // Gives the owner full rights on the top folder before removal so a test that made it
        // read-only does not leave it behind; both calls report into ec, so the destructor never
        // throws.
        std::filesystem::permissions(m_percorso, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_percorso, ec);
    }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    const std::filesystem::path& operator()() const { return m_percorso; }

private:
    std::filesystem::path m_percorso;
};

} // namespace custos::prova
