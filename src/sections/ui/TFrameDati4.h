#pragma once

#include "sections/ui/VisteSezione.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace custos {
class Applicazione;
class DialogoSoftware;
class SezSoftware;
} // namespace custos

namespace custos::ui {

// The software frame: the list of "Software" with its toolbar and context menu.
class TFrameDati4 final : public QWidget {
    Q_OBJECT
public:
    TFrameDati4(SezSoftware& sezione, Applicazione& app, QWidget* parent = nullptr);

    // Shows the section after the node change loaded it.
    void Carica();
    void Inserisci();
    void Modifica();
    void Elimina();
    void EliminaTutti();

    QTreeWidget* Elenco() const { return m_elenco; }
    QMenu* Menu() const { return m_menu; }

private:
    void Apri(bool modifica);

    SezSoftware& m_sezione;
    Applicazione& m_app;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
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
