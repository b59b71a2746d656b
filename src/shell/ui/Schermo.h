#pragma once

#include <QRect>
#include <QScrollArea>

class QToolBar;
class QWidget;

namespace custos::ui {

// The room a top-level window has: its screen's available area less the title bar and borders the
// window manager puts around it (those of the parent window when it has none yet, else a usual size).
QRect SpazioFinestra(const QWidget* finestra);

// A frameless scroll area that asks for its content's whole size; the window shrinks it to the screen
// (AdattaAlloSchermo), so the content scrolls where the buttons beside it cannot.
class AreaScorrevole final : public QScrollArea {
    Q_OBJECT
public:
    explicit AreaScorrevole(QWidget* contenuto, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// A toolbar whose buttons show their icons only (their texts stay as tooltips and accessible names)
// while it is narrower than the row of texts, so no command goes into its overflow menu.
void BarraCompatta(QToolBar* barra);

// Keeps a top-level window within its screen each time it is shown: its scroll areas give up the
// excess first, then a resizable window is made smaller, and the window is moved inside the screen.
void AdattaAlloSchermo(QWidget* finestra);
// The same work at once, for a window being shown or already on screen.
void AdattaOra(QWidget* finestra);

} // namespace custos::ui
