/*
 * Keeps windows within their screen and makes toolbars compact, both by watching their events.
 * AdattaAlloSchermo installs a filter that runs AdattaOra on each non-spontaneous Show. AdattaOra
 * clears the scroll areas' limits, lays the window out, takes any excess from the scroll areas
 * through Riduci, shrinks a resizable window to the room SpazioFinestra gives, and moves an
 * already placed window inside that room. AreaScorrevole asks for its whole content, so this
 * shrinking, not QScrollArea's own cap, decides its size. BarraCompatta's filter switches a
 * toolbar between its own button style and icons only by comparing its width with the width its
 * texts need.
 */
#include "shell/ui/Schermo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace custos::ui {

namespace {

// What a window manager usually puts around a window before it has told us: a title bar and thin borders.
constexpr QMargins kCorniceSolita(4, 30, 4, 4);

// The margins are null until the window manager has framed the window, so the caller falls back to
// another estimate.
std::optional<QMargins> Cornice(const QWidget* w) {
    if (w == nullptr || !w->isVisible() || w->windowHandle() == nullptr) {
        return std::nullopt;
    }
    const QMargins m = w->windowHandle()->frameMargins();
    return m.isNull() ? std::nullopt : std::optional<QMargins>(m);
}

// A child window is fitted to the screen of its parent's window, otherwise to its own screen, and
// last to the primary screen.
QScreen* SchermoDi(const QWidget* finestra) {
    if (const QWidget* p = finestra->parentWidget(); p != nullptr && p->window()->screen() != nullptr) {
        return p->window()->screen();
    }
    return finestra->screen() != nullptr ? finestra->screen() : QGuiApplication::primaryScreen();
}

// Takes up to `troppo` pixels from the scroll areas, the tallest (or widest) first, leaving each a few lines.
void Riduci(const QList<AreaScorrevole*>& aree, int troppo, bool altezza) {
    // Hidden areas take no room, so shrinking them would gain nothing.
    QList<AreaScorrevole*> ordine;
    for (auto* a : aree) {
        if (a->isVisibleTo(a->window())) {
            ordine << a;
        }
    }
    const auto lato = [altezza](const QSize& s) { return altezza ? s.height() : s.width(); };
    std::sort(ordine.begin(), ordine.end(), [&](const AreaScorrevole* a, const AreaScorrevole* b) {
        return lato(a->sizeHint()) > lato(b->sizeHint());
    });
    for (auto* a : ordine) {
        if (troppo <= 0) {
            return;
        }
        const int attuale = lato(a->sizeHint());
        // Each area keeps at least four text lines, or its whole hint if that is smaller: with
        // 16-pixel lines, a 300-pixel area can give up at most 236 pixels.
        const int minimo = std::min(attuale, 4 * a->fontMetrics().height());
        const int tolto = std::min(troppo, attuale - minimo);
        if (tolto <= 0) {
            continue;
        }
        if (altezza) {
            // Capping the maximum, not the size, lets the layout shrink the area; sizeHint then
            // sees the cap and adds room for the scroll bar on the other side.
            a->setMaximumHeight(attuale - tolto);
        } else {
            a->setMaximumWidth(attuale - tolto);
        }
        troppo -= tolto;
    }
}

class Adattatore final : public QObject {
public:
    explicit Adattatore(QWidget* finestra) : QObject(finestra) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A spontaneous Show comes from the window system; the one Qt sends from show() arrives
        // before the window is drawn, so the fit is never seen happening.
        if (e->type() == QEvent::Show && o == parent() && !e->spontaneous()) {
            AdattaOra(static_cast<QWidget*>(o));
        }
        return false;
    }
};

class Compattatore final : public QObject {
public:
    explicit Compattatore(QToolBar* barra) : QObject(barra), m_barra(barra), m_stile(barra->toolButtonStyle()) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_barra && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            // Zero means the width with texts has not been measured yet.
            if (m_conTesto == 0) {
                // Measured once, with the texts: they do not change.
                m_barra->setToolButtonStyle(m_stile);
                m_conTesto = m_barra->sizeHint().width();
            }
            // For example, a bar 500 pixels wide that needs 620 for its texts shows icons only,
            // and widening it back to 620 brings the texts back.
            const auto stile = m_barra->width() >= m_conTesto ? m_stile : Qt::ToolButtonIconOnly;
            if (m_barra->toolButtonStyle() != stile) {
                m_barra->setToolButtonStyle(stile);
            }
        }
        return false;
    }

private:
    QToolBar* m_barra;
    Qt::ToolButtonStyle m_stile;
    int m_conTesto = 0;
};

} // namespace

void BarraCompatta(QToolBar* barra) {
    barra->installEventFilter(new Compattatore(barra));
}

QRect SpazioFinestra(const QWidget* finestra) {
    const QScreen* schermo = SchermoDi(finestra);
    if (schermo == nullptr) {
        // Without a screen the room is unbounded, so AdattaOra neither shrinks nor moves the
        // window.
        return {0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const QWidget* genitore = finestra->parentWidget() != nullptr ? finestra->parentWidget()->window() : nullptr;
    const QMargins cornice = Cornice(finestra).value_or(Cornice(genitore).value_or(kCorniceSolita));
    return schermo->availableGeometry().marginsRemoved(cornice);
}

AreaScorrevole::AreaScorrevole(QWidget* contenuto, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The focused control is scrolled into view; the area itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    setWidget(contenuto);
}

QSize AreaScorrevole::sizeHint() const {
    // QScrollArea caps its hint to a few dozen lines: this one asks for its whole content.
    QSize s = widget() != nullptr ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    const int f = 2 * frameWidth();
    s += QSize(f, f);
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Shrunk on one side, the area shows a scroll bar, which takes room on the other.
    if (maximumHeight() < s.height()) {
        s.rwidth() += barra;
    }
    if (maximumWidth() < s.width()) {
        s.rheight() += barra;
    }
    return s;
}

QSize AreaScorrevole::minimumSizeHint() const {
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int riga = fontMetrics().height();
    const QSize contenuto = widget() != nullptr ? widget()->minimumSizeHint() : QSize();
    // However large the content, the area may shrink to 12 lines wide and 4 tall, which matches
    // the four lines Riduci leaves.
    return {std::min(contenuto.width() + barra, 12 * riga), std::min(contenuto.height() + barra, 4 * riga)};
}

void AdattaAlloSchermo(QWidget* finestra) {
    finestra->installEventFilter(new Adattatore(finestra));
}

void AdattaOra(QWidget* finestra) {
    const QRect spazio = SpazioFinestra(finestra);
    const auto aree = finestra->findChildren<AreaScorrevole*>();
    QLayout* layout = finestra->layout();
    const bool fissa = layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize;
    for (auto* a : aree) {
        // Limits from an earlier fit are dropped first, so a window shown again on a larger screen
        // grows back.
        a->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The layout is redone so the size reflects the current limits; a fixed-size layout sets the
    // window's size itself, while otherwise the window's minimum size is a floor.
    const auto voluta = [&] {
        if (layout != nullptr) {
            layout->invalidate();
            layout->activate();
        }
        return fissa ? finestra->size() : finestra->size().expandedTo(finestra->minimumSize());
    };
    QSize misura = voluta();
    if (misura.height() > spazio.height()) {
        Riduci(aree, misura.height() - spazio.height(), true);
        // The areas' scroll bars widen what the window asks for.
        misura = voluta().expandedTo(QSize(finestra->sizeHint().width(), 0));
    }
    if (misura.width() > spazio.width()) {
        Riduci(aree, misura.width() - spazio.width(), false);
        // Narrowing adds horizontal scroll bars, so the height may grow again, but never beyond
        // the screen's room.
        misura = voluta().expandedTo(QSize(0, std::min(finestra->sizeHint().height(), spazio.height())));
    }
    if (!fissa) {
        // For example, room 1000×700, wanted 1200×800 and minimum 400×300 give 1000×700.
        const QSize entro = misura.boundedTo(spazio.size()).expandedTo(finestra->minimumSize());
        if (entro != finestra->size()) {
            finestra->resize(entro);
        }
    }
    // Placed where it fits whole, when its place is known (dialogs place themselves as they show).
    if (finestra->isVisible() || finestra->testAttribute(Qt::WA_Moved)) {
        QRect g = finestra->geometry();
        // Right and bottom are clamped before left and top, so a window larger than the room keeps
        // its top-left corner on screen.
        g.moveRight(std::min(g.right(), spazio.right()));
        g.moveBottom(std::min(g.bottom(), spazio.bottom()));
        g.moveLeft(std::max(g.left(), spazio.left()));
        g.moveTop(std::max(g.top(), spazio.top()));
        if (g.topLeft() != finestra->geometry().topLeft()) {
            // move() places the frame, while geometry() gives the client area, so the frame offset
            // is taken off to land the client area at the clamped corner.
            finestra->move(g.topLeft() - (finestra->geometry().topLeft() - finestra->pos()));
        }
    }
}

} // namespace custos::ui
