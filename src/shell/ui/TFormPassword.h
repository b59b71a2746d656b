#pragma once

#include <QDialog>

class QLineEdit;

namespace custos {
class FileIni;
class Interazione;
} // namespace custos

namespace custos::ui {

// The access password dialog: returns only when access is granted (Accepted) or "Esci" is pressed
// (Rejected); every other way of closing it is refused.
class TFormPassword final : public QDialog {
    Q_OBJECT
public:
    TFormPassword(FileIni& ini, Interazione& interazione, QWidget* parent = nullptr);
    void Conferma();
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FileIni& m_ini;
    Interazione& m_interazione;
    QLineEdit* m_password;
};

} // namespace custos::ui
