#pragma once

#include "sections/ui/VisteSezione.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace custos {
class Applicazione;
class DialogoCollegamento;
class DialogoHardware;
class SezHardware;
} // namespace custos

namespace custos::ui {

// The hardware frame: the machines of "Hardware"; their links to databases and software live in the model.
class TFrameHardware final : public FrameElenco {
    Q_OBJECT
public:
    TFrameHardware(SezHardware& sezione, Applicazione& app, QWidget* parent = nullptr);

private:
    void Apri(bool modifica) override;

    SezHardware& m_sezione;
};

// The machine dialog with its list of links.
class TFormHardwareInsMod final : public DialogoElenco {
    Q_OBJECT
public:
    TFormHardwareInsMod(SezHardware& sezione, bool modifica, Applicazione& app, QWidget* parent = nullptr);
    ~TFormHardwareInsMod() override;

    void InserisciCollegamento();
    void ModificaCollegamento();
    void EliminaCollegamento();

protected:
    void Conferma(bool multiplo) override;

private:
    void Mostra();
    void ApriCollegamento(bool modifica);

    std::unique_ptr<DialogoHardware> m_dialogo;
    Applicazione& m_app;
    QLineEdit* m_codice;
    QLineEdit* m_tipo;
    QLineEdit* m_descrizione;
    QComboBox* m_collegamento;
    QComboBox* m_sistema;
    QLineEdit* m_misure;
    QComboBox* m_periodicita;
    QComboBox* m_sede;
    QTreeWidget* m_collegamenti;
};

// The link dialog: one database and its application software.
class TFormCollegamento final : public DialogoElenco {
    Q_OBJECT
public:
    TFormCollegamento(DialogoHardware& hardware, bool modifica, Applicazione& app, QWidget* parent = nullptr);
    ~TFormCollegamento() override;

protected:
    void Conferma(bool multiplo) override;

private:
    std::unique_ptr<DialogoCollegamento> m_dialogo;
    Applicazione& m_app;
    QComboBox* m_bancaDati;
    QComboBox* m_software;
};

} // namespace custos::ui
