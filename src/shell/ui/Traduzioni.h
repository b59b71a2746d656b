#pragma once

#include <QCoreApplication>

namespace custos::ui {

// Gives Qt's own texts (standard buttons, file dialogs, context menus) in Italian and makes Italian
// the locale of dates and names of days and months. False when the translations are not installed.
bool CaricaItaliano(QCoreApplication& applicazione);

} // namespace custos::ui
