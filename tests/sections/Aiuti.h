/*
 * Test helpers: Lista builds a TDatiNodo by appending the given lines in order, and Salvataggi
 * sets a model's destinazione callback so every list passed to it is copied into a vector, oldest
 * first.
 */
#pragma once

#include "store/DatiNodo.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace custos::prova {

inline TDatiNodo Lista(std::initializer_list<std::string> righe) {
    TDatiNodo d;
    for (const auto& r : righe) {
        d.Accoda(r);
    }
    return d;
}

inline TDatiNodo Lista(const std::vector<std::string>& righe) {
    TDatiNodo d;
    for (const auto& r : righe) {
        d.Accoda(r);
    }
    return d;
}

// Remembers every data list a model saved, the last one first to hand.
struct Salvataggi {
    std::vector<TDatiNodo> liste;
    template <typename M>
    void Collega(M& modello) {
        // The callback captures this, so the Salvataggi must outlive any use the model makes of
        // destinazione.
        modello.destinazione = [this](const TDatiNodo& d) { liste.push_back(d); };
    }
    std::size_t Conta() const { return liste.size(); }
    const std::vector<std::string>& Ultime() const { return liste.back().Righe(); }
};

} // namespace custos::prova
