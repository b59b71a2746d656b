#pragma once

#include "sections/ui/VisteSezione.h"

#include <memory>

class QCheckBox;
class QLineEdit;

namespace custos {
class Applicazione;
class DialogoSoftware;
class SezSoftware;
} // namespace custos

namespace custos::ui {

// The software frame: the list of "Software" with its toolbar and context menu.
class TFrameDati4 final : public FrameElenco {
    Q_OBJECT
public:
    TFrameDati4(SezSoftware& sezione, Applicazione& app, QWidget* parent = nullptr);

private:
    void Apri(bool modifica) override;

    SezSoftware& m_sezione;
};

// The software row dialog.
class TFormDati4InsMod final : public DialogoElenco {
    Q_OBJECT
public:
    TFormDati4InsMod(SezSoftware& sezione, bool modifica, Interazione& interazione, QWidget* parent = nullptr);
    ~TFormDati4InsMod() override;

protected:
    void Conferma(bool multiplo) override;

private:
    void Mostra();

    std::unique_ptr<DialogoSoftware> m_dialogo;
    Interazione& m_interazione;
    QLineEdit* m_licenze;
    QLineEdit* m_nome;
    QCheckBox* m_so;
    QLineEdit* m_descrizione;
    QLineEdit* m_versione;
};

} // namespace custos::ui
