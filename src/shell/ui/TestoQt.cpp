#include "shell/ui/TestoQt.h"

#include "store/Errori.h"
#include "store/Testo.h"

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

} // namespace custos::ui
