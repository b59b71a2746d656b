#pragma once

#include <QDialog>

class QLineEdit;

namespace custos {
class Applicazione;
}

namespace custos::ui {

// The new-project dialog: the project's name, which names its folder and its file.
class TFormNuovoProgetto final : public QDialog {
    Q_OBJECT
public:
    TFormNuovoProgetto(Applicazione& app, QWidget* parent = nullptr);
    QLineEdit* NomeFile() const { return m_nome; }
    void Conferma();

private:
    Applicazione& m_app;
    QLineEdit* m_nome;
};

} // namespace custos::ui
