#pragma once

#include <QIcon>
#include <QPixmap>

namespace custos::ui {

// The tree's picture for a node's `imgindex`, drawn once and kept.
QIcon IconaNodo(int indice);
// Pictures of the main toolbar's commands that a desktop theme may lack.
enum class Pittogramma { Nuovo, Videoscrittura, CreaManuale, VediManuale, Normativa };

// The desktop theme's icon `tema`, or our own drawing of what the command does.
QIcon IconaComando(const QString& tema, Pittogramma riserva);

// The program's own icon (windows, about box), the same drawing as the installed icons.
QIcon IconaProgramma();
// That drawing on a square of `lato` pixels.
QPixmap DisegnaIconaProgramma(int lato);

} // namespace custos::ui
