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
class TFrameSoftware final : public FrameElenco {
    Q_OBJECT
public:
    TFrameSoftware(SezSoftware& sezione, Applicazione& app, QWidget* parent = nullptr);

private:
    void Apri(bool modifica) override;

    SezSoftware& m_sezione;
};

// The software row dialog.
class TFormSoftwareInsMod final : public DialogoElenco {
    Q_OBJECT
public:
    TFormSoftwareInsMod(SezSoftware& sezione, bool modifica, Interazione& interazione, QWidget* parent = nullptr);
    ~TFormSoftwareInsMod() override;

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
