#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace custos::ui {

// Lays its items out left to right and starts a new row where the next one would not fit, so a row of
// buttons stays whole on a narrow screen. Items keep their size hints; rows are as tall as their
// tallest item and vertically centred.
//
// Header-only: the document preview, which lives in the views module, is its user, and the module
// finds in the program only what the program itself uses.
class LayoutAFlusso final : public QLayout {
public:
    explicit LayoutAFlusso(QWidget* parent = nullptr);
    ~LayoutAFlusso() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures when `applica` is false); returns the height used.
    int Disponi(const QRect& rect, bool applica) const;

    QList<QLayoutItem*> m_voci;
};

inline LayoutAFlusso::LayoutAFlusso(QWidget* parent) : QLayout(parent) {}

inline LayoutAFlusso::~LayoutAFlusso() {
    while (QLayoutItem* v = takeAt(0)) {
        delete v;
    }
}

inline void LayoutAFlusso::addItem(QLayoutItem* item) {
    m_voci.append(item);
}

inline int LayoutAFlusso::count() const {
    return static_cast<int>(m_voci.size());
}

inline QLayoutItem* LayoutAFlusso::itemAt(int index) const {
    return index >= 0 && index < count() ? m_voci[index] : nullptr;
}

inline QLayoutItem* LayoutAFlusso::takeAt(int index) {
    return index >= 0 && index < count() ? m_voci.takeAt(index) : nullptr;
}

inline Qt::Orientations LayoutAFlusso::expandingDirections() const {
    return {};
}

inline bool LayoutAFlusso::hasHeightForWidth() const {
    return true;
}

inline int LayoutAFlusso::heightForWidth(int width) const {
    return Disponi(QRect(0, 0, width, 0), false);
}

inline QSize LayoutAFlusso::minimumSize() const {
    // As narrow as its widest item: everything else wraps.
    QSize s;
    for (const QLayoutItem* v : m_voci) {
        if (!v->isEmpty()) {
            s = s.expandedTo(v->minimumSize());
        }
    }
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

inline QSize LayoutAFlusso::sizeHint() const {
    // One row.
    int larghezza = 0;
    int altezza = 0;
    int visibili = 0;
    for (const QLayoutItem* v : m_voci) {
        if (v->isEmpty()) {
            continue;
        }
        larghezza += v->sizeHint().width();
        altezza = std::max(altezza, v->sizeHint().height());
        ++visibili;
    }
    const QMargins m = contentsMargins();
    return {larghezza + std::max(0, visibili - 1) * spacing() + m.left() + m.right(), altezza + m.top() + m.bottom()};
}

inline void LayoutAFlusso::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Disponi(rect, true);
}

inline int LayoutAFlusso::Disponi(const QRect& rect, bool applica) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int passo = std::max(0, spacing());
    // Rows first, then each row placed with its own height.
    QList<QList<QLayoutItem*>> righe(1);
    int x = 0;
    for (QLayoutItem* v : m_voci) {
        if (v->isEmpty()) {
            continue;
        }
        const int w = v->sizeHint().width();
        if (!righe.back().isEmpty() && x + passo + w > area.width()) {
            righe.append(QList<QLayoutItem*>());
            x = 0;
        }
        x += (righe.back().isEmpty() ? 0 : passo) + w;
        righe.back().append(v);
    }
    int y = area.y();
    for (const auto& riga : righe) {
        if (riga.isEmpty()) {
            continue;
        }
        int alta = 0;
        for (const QLayoutItem* v : riga) {
            alta = std::max(alta, v->sizeHint().height());
        }
        int xx = area.x();
        for (QLayoutItem* v : riga) {
            const QSize s = v->sizeHint().boundedTo(QSize(area.width(), alta));
            if (applica) {
                v->setGeometry(QRect(QPoint(xx, y + (alta - s.height()) / 2), s));
            }
            xx += s.width() + passo;
        }
        y += alta + passo;
    }
    const QMargins m = contentsMargins();
    return y - area.y() - (y > area.y() ? passo : 0) + m.top() + m.bottom();
}

} // namespace custos::ui
