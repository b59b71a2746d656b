#pragma once

#include "sections/SezAnagrafica.h"

#include <QDialog>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace custos::ui {

// The row dialog of the controller and persons lists: the page of one list code, insert or modify.
class TFormAnagraficaInsMod final : public QDialog {
    Q_OBJECT
public:
    // `aiuto` opens a contextual help topic.
    TFormAnagraficaInsMod(SezAnagrafica& sezione, DialogoAnagrafica::Modo modo, int codice, std::vector<std::string> luoghi,
                     std::function<void(int)> aiuto, QWidget* parent = nullptr);

    const DialogoAnagrafica& Dialogo() const { return m_dialogo; }
    // "&OK" (`multiplo` false) or "&Inserimento multiplo...".
    void Conferma(bool multiplo);

private:
    void Mostra();
    bool Leggi();

    SezAnagrafica& m_sezione;
    DialogoAnagrafica m_dialogo;
    std::vector<std::pair<QLineEdit*, std::string*>> m_caselle;
    std::vector<std::pair<QPlainTextEdit*, std::string*>> m_memo;
    std::vector<std::pair<QComboBox*, std::string*>> m_tendine;
    QCheckBox* m_esterno = nullptr;
    QPushButton* m_multiplo = nullptr;
};

} // namespace custos::ui
