#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace custos {

// The rows of a report-style list: column 0 is the caption, the others its sub-items in column order.
// The views show it as it is; every rule about it lives in the section models.
class Elenco final {
public:
    explicit Elenco(std::size_t colonne) : m_colonne(colonne) {}

    std::size_t Colonne() const { return m_colonne; }
    std::size_t Conta() const { return m_righe.size(); }
    bool Vuoto() const { return m_righe.empty(); }
    const std::vector<std::vector<std::string>>& Righe() const { return m_righe; }
    std::vector<std::string>& Riga(std::size_t i) { return m_righe.at(i); }
    const std::vector<std::string>& Riga(std::size_t i) const { return m_righe.at(i); }
    const std::string& Cella(std::size_t riga, std::size_t colonna) const { return m_righe.at(riga).at(colonna); }

    // A row shorter than the list is padded with empty cells, a longer one cut.
    void Aggiungi(std::vector<std::string> riga);
    void Elimina(std::size_t i);
    // Removes every row for which `togli` holds, keeping the others in order.
    template <typename F>
    void EliminaSe(F togli) {
        std::vector<std::vector<std::string>> resto;
        for (auto& r : m_righe) {
            if (!togli(r)) {
                resto.push_back(std::move(r));
            }
        }
        m_righe = std::move(resto);
        m_selezionata.reset();
    }
    void Svuota();

    std::optional<std::size_t> Selezionata() const { return m_selezionata; }
    // Out-of-range indexes select nothing.
    void Seleziona(std::optional<std::size_t> i);

    // Captions 1 to n in list order.
    void Rinumera();
    // Stable sort on one column, letter case ignored.
    void OrdinaPer(std::size_t colonna);
    std::vector<std::string> Colonna(std::size_t colonna) const;

private:
    std::size_t m_colonne;
    std::vector<std::vector<std::string>> m_righe;
    std::optional<std::size_t> m_selezionata;
};

// A list with a check box per entry.
struct ElencoSpuntato {
    std::vector<std::string> voci;
    std::vector<bool> spunte;
    bool abilitato = true;

    void Imposta(std::vector<std::string> nuoveVoci);
    void SpuntaTutti(bool spunta);
    std::size_t Conta() const { return voci.size(); }
    std::vector<std::size_t> Spuntate() const;
};

} // namespace custos
