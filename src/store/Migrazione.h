#pragma once

namespace custos {

class Interazione;
class TabellaNodi;

inline constexpr int kVersioneFormato = 2;

// Brings an open project of an older data format to the current one. Any failure stops the
// migration silently where it is, keeping what was already written (the version is raised first,
// so a half-done migration is not repeated).
void MigraFormato(TabellaNodi& progetto, Interazione& interazione);

} // namespace custos
