#include "shell/ui/Icone.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace custos::ui {

namespace {

struct Disegno {
    QColor colore;
    QChar lettera;
};

// One colour and letter per kind of node, so the tree reads at a glance without image assets.
Disegno DisegnoPer(int indice) {
    switch (indice) {
    case 0:
        return {QColor(0x2e, 0x5c, 0x8a), QLatin1Char('P')};
    case 1:
        return {QColor(0x6b, 0x6b, 0x6b), QLatin1Char('D')};
    case 2:
        return {QColor(0x8a, 0x4b, 0x2e), QLatin1Char('A')};
    case 3:
        return {QColor(0x2e, 0x7d, 0x32), QLatin1Char('S')};
    case 4:
        return {QColor(0xb7, 0x1c, 0x1c), QLatin1Char('R')};
    case 13:
        return {QColor(0x5e, 0x35, 0xb1), QLatin1Char('I')};
    case 16:
        return {QColor(0x00, 0x69, 0x7c), QLatin1Char('B')};
    case 18:
        return {QColor(0xc6, 0x28, 0x28), QLatin1Char('G')};
    case 19:
        return {QColor(0x15, 0x65, 0xc0), QLatin1Char('W')};
    case 20:
        return {QColor(0x42, 0x42, 0x42), QLatin1Char('H')};
    default:
        return {QColor(0x78, 0x90, 0x9c), QLatin1Char('.')};
    }
}

QIcon Disegna(const QColor& colore, QChar lettera) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colore);
    p.setPen(colore.darker(130));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(lettera));
    return QIcon(pm);
}

} // namespace

QIcon IconaNodo(int indice) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(indice);
    if (it == cache.end()) {
        const auto d = DisegnoPer(indice);
        it = cache.insert(indice, Disegna(d.colore, d.lettera));
    }
    return *it;
}

QIcon IconaProgramma() { return Disegna(QColor(0x1f, 0x3a, 0x5f), QLatin1Char('C')); }

} // namespace custos::ui
