#pragma once

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAbstractItemView;
class QWidget;

namespace custos::ui {

// A "?" help button that Tab passes by: F1 in any of `campi` (or their children) presses it, and
// their own context menu offers "Aiuto contestuale" (controls with a menu of their own add it there).
void AiutoDaTastiera(QAbstractButton* aiuto, std::initializer_list<QWidget*> campi);

// Enter on a list's current row runs `apri`, as a double click does.
void InvioApre(QAbstractItemView* vista, std::function<void()> apri);

} // namespace custos::ui
