#include "shell/ui/TFormImage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace custos::ui {

TFormImage::TFormImage(const QString& immagine) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TFormImage"));
    setFixedSize(458, 321);
    if (QFileInfo::exists(immagine)) {
        m_immagine.load(immagine);
    }
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->geometry().center() - rect().center());
    }
}

void TFormImage::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!m_immagine.isNull()) {
        p.drawPixmap(0, 0, m_immagine);
    }
}

} // namespace custos::ui
