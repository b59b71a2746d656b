#pragma once

#include <QDialog>

namespace custos::ui {

// The about window: product, version and the maker's identification.
class TFormAboutTarvo final : public QDialog {
    Q_OBJECT
public:
    explicit TFormAboutTarvo(QWidget* parent = nullptr);
    // "Custos (2.4.0) ": the product name and the version without its build number.
    static QString RigaVersione(const QString& prodotto, const QString& versione);
};

} // namespace custos::ui
