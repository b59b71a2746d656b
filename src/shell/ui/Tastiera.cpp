/*
 * Event filters that give keyboard access to a help button and to list rows. FiltroAiuto is owned
 * by each field it watches. It turns a plain F1 into a click on the help button and adds an entry
 * that clicks it to the field's context menu. FiltroInvio is owned by its view and runs a callback
 * on a plain Enter over a valid current row. Other events go through unchanged.
 */
#include "shell/ui/Tastiera.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <memory>
#include <utility>

namespace custos::ui {

namespace {

// The keypad modifier is masked out, so F1 alone counts while Shift, Ctrl or Alt with it does not;
// callers pass only key events, as the cast needs.
bool SoloF1(const QEvent* e) {
    const auto* k = static_cast<const QKeyEvent*>(e);
    return k->key() == Qt::Key_F1 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class FiltroAiuto final : public QObject {
public:
    FiltroAiuto(QAbstractButton* aiuto, QObject* parent) : QObject(parent), m_aiuto(aiuto) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // The button is held by a QPointer, so once it is destroyed the filter lets every event
        // through.
        if (m_aiuto.isNull()) {
            return false;
        }
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Claimed before the window's own F1 (the general help) sees it.
            if (SoloF1(e)) {
                e->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress:
            if (SoloF1(e)) {
                // The key press is consumed, and the click runs the button's own handlers.
                m_aiuto->click();
                return true;
            }
            return false;
        case QEvent::ContextMenu: return Menu(qobject_cast<QWidget*>(o), static_cast<QContextMenuEvent*>(e));
        default: return false;
        }
    }

private:
    bool Menu(QWidget* w, QContextMenuEvent* e) {
        if (w == nullptr) {
            return false;
        }
        // A scroll area's viewport receives the event for its area.
        QWidget* proprietario = w;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            area != nullptr && area->viewport() == w) {
            proprietario = area;
        }
        // A widget with a custom or disabled menu policy keeps its own handling.
        if (proprietario->contextMenuPolicy() != Qt::DefaultContextMenu) {
            return false;
        }
        std::unique_ptr<QMenu> menu;
        if (auto* riga = qobject_cast<QLineEdit*>(proprietario)) {
            menu.reset(riga->createStandardContextMenu());
        } else if (auto* testo = qobject_cast<QPlainTextEdit*>(proprietario)) {
            menu.reset(testo->createStandardContextMenu(e->pos()));
        } else if (auto* ricco = qobject_cast<QTextEdit*>(proprietario)) {
            menu.reset(ricco->createStandardContextMenu(e->pos()));
        } else {
            // Widgets without a standard menu get one that holds only the help entry.
            menu = std::make_unique<QMenu>();
        }
        if (!menu->isEmpty()) {
            menu->addSeparator();
        }
        QAction* a = menu->addAction(QStringLiteral("Aiuto contestuale"));
        a->setObjectName(QStringLiteral("actAiutoContestuale"));
        // A local guard is taken because exec runs a nested event loop, and it is checked again
        // after the menu closes.
        QPointer<QAbstractButton> aiuto = m_aiuto;
        if (menu->exec(e->globalPos()) == a && aiuto) {
            aiuto->click();
        }
        // Returns true even when the menu was dismissed, so the field's own menu never opens as
        // well.
        return true;
    }

    QPointer<QAbstractButton> m_aiuto;
};

class FiltroInvio final : public QObject {
public:
    FiltroInvio(QAbstractItemView* vista, std::function<void()> apri)
        : QObject(vista), m_vista(vista), m_apri(std::move(apri)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only a plain Enter or Return with a valid current row is taken; otherwise the view
        // handles the key itself.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !m_vista->currentIndex().isValid()) {
            return false;
        }
        m_apri();
        return true;
    }

private:
    QAbstractItemView* m_vista;
    std::function<void()> m_apri;
};

} // namespace

void AiutoDaTastiera(QAbstractButton* aiuto, std::initializer_list<QWidget*> campi) {
    // NoFocus lets Tab skip the button, which stays reachable through F1 and the menu.
    aiuto->setFocusPolicy(Qt::NoFocus);
    for (QWidget* campo : campi) {
        // One filter per field, owned by that field, also serves all its children and is deleted
        // along with it.
        auto* filtro = new FiltroAiuto(aiuto, campo);
        campo->installEventFilter(filtro);
        // The text boxes take their context menu on their viewport, and composite controls on their parts.
        for (QWidget* parte : campo->findChildren<QWidget*>()) {
            parte->installEventFilter(filtro);
        }
    }
}

void InvioApre(QAbstractItemView* vista, std::function<void()> apri) {
    vista->installEventFilter(new FiltroInvio(vista, std::move(apri)));
}

} // namespace custos::ui
