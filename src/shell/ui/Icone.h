#pragma once

#include <QIcon>

namespace custos::ui {

// The tree's picture for a node's `imgindex`, drawn once and kept.
QIcon IconaNodo(int indice);
// The program's own icon (windows, about box).
QIcon IconaProgramma();

} // namespace custos::ui
