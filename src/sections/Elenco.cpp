/*
 * Implements the row list and the checked list. Rows always carry exactly the column count given
 * at construction, and the selection is an index that the mutators keep valid. Removals clear the
 * selection, while sorting carries it along with its row.
 */
#include "sections/Elenco.h"

#include "store/Testo.h"

#include <algorithm>

namespace custos {

void Elenco::Aggiungi(std::vector<std::string> riga) {
    // The padding keeps Cella and Colonna in range for any column below m_colonne.
    riga.resize(m_colonne);
    m_righe.push_back(std::move(riga));
}

void Elenco::Elimina(std::size_t i) {
    if (i >= m_righe.size()) {
        return;
    }
    m_righe.erase(m_righe.begin() + static_cast<std::ptrdiff_t>(i));
    // Cleared even when the removed row was not the selected one.
    m_selezionata.reset();
}

void Elenco::Svuota() {
    m_righe.clear();
    m_selezionata.reset();
}

void Elenco::Seleziona(std::optional<std::size_t> i) {
    m_selezionata = i && *i < m_righe.size() ? i : std::nullopt;
}

void Elenco::Rinumera() {
    for (std::size_t i = 0; i < m_righe.size(); ++i) {
        m_righe[i][0] = std::to_string(i + 1);
    }
}

void Elenco::OrdinaPer(std::size_t colonna) {
    if (colonna >= m_colonne) {
        return;
    }
    std::vector<std::size_t> ordine(m_righe.size());
    std::vector<std::string> chiavi(m_righe.size());
    for (std::size_t i = 0; i < m_righe.size(); ++i) {
        ordine[i] = i;
        // Keys are computed once per row rather than in each comparison.
        chiavi[i] = Maiuscole(m_righe[i][colonna]);
    }
    std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) { return chiavi[a] < chiavi[b]; });
    std::vector<std::vector<std::string>> ordinate;
    ordinate.reserve(m_righe.size());
    std::optional<std::size_t> selezione;
    for (std::size_t k = 0; k < ordine.size(); ++k) {
        // The selection follows its row: keys "B", "A", "A" give order 1, 2, 0, so a selection at
        // 0 moves to 2.
        if (m_selezionata == ordine[k]) {
            selezione = k;
        }
        ordinate.push_back(std::move(m_righe[ordine[k]]));
    }
    m_righe = std::move(ordinate);
    m_selezionata = selezione;
}

std::vector<std::string> Elenco::Colonna(std::size_t colonna) const {
    std::vector<std::string> out;
    out.reserve(m_righe.size());
    for (const auto& r : m_righe) {
        out.push_back(r.at(colonna));
    }
    return out;
}

void ElencoSpuntato::Imposta(std::vector<std::string> nuoveVoci) {
    voci = std::move(nuoveVoci);
    // A new entry set starts with every box unchecked.
    spunte.assign(voci.size(), false);
}

void ElencoSpuntato::SpuntaTutti(bool spunta) { spunte.assign(voci.size(), spunta); }

std::vector<std::size_t> ElencoSpuntato::Spuntate() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < spunte.size(); ++i) {
        if (spunte[i]) {
            out.push_back(i);
        }
    }
    return out;
}

} // namespace custos
