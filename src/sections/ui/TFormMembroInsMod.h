#pragma once

#include "sections/SezGruppoPrivacy.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace custos::ui {

// The member dialog of the privacy group.
class TFormMembroInsMod final : public QDialog {
    Q_OBJECT
public:
    TFormMembroInsMod(SezGruppoPrivacy& sezione, DialogoGruppoPrivacy::Modo modo, QWidget* parent = nullptr);
    // "&OK" (`multiplo` false) or "&Inserimento multiplo...".
    void Conferma(bool multiplo);

private:
    void Mostra();

    SezGruppoPrivacy& m_sezione;
    DialogoGruppoPrivacy m_dialogo;
    QLineEdit* m_cognome;
    QLineEdit* m_nome;
    QLineEdit* m_profilo;
};

// The person picker "Elenco persone": every person of "Anagrafica" with a tick, none ticked at the start.
class TFormElencoPersone final : public QDialog {
    Q_OBJECT
public:
    TFormElencoPersone(SezGruppoPrivacy& sezione, std::vector<PersonaScelta> persone, QWidget* parent = nullptr);
    QTreeWidget* Lista() const { return m_lista; }
    void Conferma();

private:
    SezGruppoPrivacy& m_sezione;
    SceltaPersone m_scelta;
    QTreeWidget* m_lista;
};

} // namespace custos::ui
