#include "shell/ui/Traduzioni.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace custos::ui {

namespace {

// The file dialogs' "Type" column: Qt's Italian catalogue lacks the file icon provider's texts.
class TestiMancanti final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* contesto, const char* testo, const char* disambiguazione, int n) const override {
        Q_UNUSED(disambiguazione);
        Q_UNUSED(n);
        if (qstrcmp(contesto, "QAbstractFileIconProvider") != 0 || testo == nullptr) {
            return {};
        }
        static const std::pair<const char*, const char*> voci[] = {
            {"Folder", "Cartella"}, {"Drive", "Unit\u00E0"}, {"%1 File", "File %1"},
            {"File", "File"},       {"Alias", "Alias"},     {"Shortcut", "Collegamento"},
        };
        for (const auto& [inglese, italiano] : voci) {
            if (qstrcmp(testo, inglese) == 0) {
                return QString::fromUtf8(italiano);
            }
        }
        return {};
    }
};

} // namespace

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
            QCoreApplication::installTranslator(new TestiMancanti(&applicazione));
            return QCoreApplication::installTranslator(traduttore);
        }
    }
    delete traduttore;
    return false;
}

} // namespace custos::ui
