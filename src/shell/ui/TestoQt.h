#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace custos::ui {

// Windows-1252 text of the core shown in a widget.
QString Q(const std::string& cp1252);
// A widget's text for the core; empty when it holds characters Windows-1252 cannot hold.
std::optional<std::string> Cp(const QString& testo);
// A file-system path from the core's point of view (native encoding) and back.
QString QPercorso(const std::string& nativo);
std::string Nativo(const QString& percorso);

// The width a fixed-size dialog needs so that the desktop shows its whole title beside the
// caption buttons.
int LarghezzaTitolo(const QWidget& finestra);

// A borderless text box shows a thin frame while it has the keyboard focus, so the focus is never
// invisible.
void FuocoVisibile(QWidget& casella);

} // namespace custos::ui
