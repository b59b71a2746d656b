#include "shell/ui/Traduzioni.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace custos::ui {

bool CaricaItaliano(QCoreApplication& applicazione) {
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    // Numbers shown by Qt never group thousands, so a year or a code reads as typed.
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(italiano);
    auto* traduttore = new QTranslator(&applicazione);
    // Debian's qt6-translations-l10n; a portable copy may carry its own beside the executable.
    for (const QString& cartella : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                    QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (traduttore->load(QStringLiteral("qtbase_it"), cartella)) {
            return QCoreApplication::installTranslator(traduttore);
        }
    }
    delete traduttore;
    return false;
}

} // namespace custos::ui
