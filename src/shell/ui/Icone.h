#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStyle>

#include <functional>

namespace custos::ui {

// An icon made by `crea` when it is first drawn or measured: toolbars cost the start nothing for
// pictures that are not on screen yet. `crea` must not return a null icon.
QIcon IconaDifferita(std::function<QIcon()> crea);
// The application style's standard icon, loaded when first drawn.
QIcon IconaStile(QStyle::StandardPixmap quale);
// Puts the application's style behind a proxy whose toolbar and menu-bar icons are loaded when first
// drawn, and the same style in every other respect.
void ImpostaStileDifferito();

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
