#include "shell/ui/TestoQt.h"

#include "store/Errori.h"
#include "store/Testo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace custos::ui {

QString Q(const std::string& cp1252) { return QString::fromStdString(Utf8DaCp1252(cp1252)); }

std::optional<std::string> Cp(const QString& testo) {
    try {
        return Cp1252DaUtf8(testo.toStdString());
    } catch (const ErroreDati&) {
        return std::nullopt;
    }
}

QString QPercorso(const std::string& nativo) { return QString::fromStdString(nativo); }
std::string Nativo(const QString& percorso) { return percorso.toStdString(); }

int LarghezzaTitolo(const QWidget& finestra) {
    // Title bars use a bold font at least as large as the program's; the rest is the icon and the
    // caption buttons of the common window managers.
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(finestra.windowTitle()) + 160;
}

void FuocoVisibile(QWidget& casella) {
    casella.setStyleSheet(QStringLiteral("QAbstractScrollArea:focus { border: 1px solid palette(highlight); }"));
}

} // namespace custos::ui
