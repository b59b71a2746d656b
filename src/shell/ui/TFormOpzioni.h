/*
 * Declares the options dialog, which holds the application by reference and raw pointers to
 * widgets owned through Qt parenting: the page list, the header, the stack of four pages and their
 * fields. Forward declarations keep Qt widget headers and ValoriOpzioni out of including files;
 * MostraPagina, Predefiniti and Conferma are public and can be called from outside the dialog.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace custos {
class Applicazione;
struct ValoriOpzioni;
} // namespace custos

namespace custos::ui {

// The options dialog: word processor, report margins, chart and password, and the school.
class TFormOpzioni final : public QDialog {
    Q_OBJECT
public:
    TFormOpzioni(Applicazione& app, QWidget* parent = nullptr);

    void MostraPagina(const QString& nome);
    void Predefiniti();
    void Conferma();

private:
    void Riempi(const ValoriOpzioni& v);
    void AbilitaPassword(bool si);
    QWidget* Pagina(const QString& nome);

    Applicazione& m_app;
    QTreeWidget* m_pagine;
    QLabel* m_testata;
    QStackedWidget* m_stack;
    QLineEdit* m_percorso;
    QLineEdit* m_superiore;
    QLineEdit* m_sinistro;
    QLineEdit* m_inferiore;
    QLineEdit* m_destro;
    QCheckBox* m_subito;
    QCheckBox* m_grafico;
    QCheckBox* m_richiedi;
    QLabel* m_etichettaPassword;
    QLineEdit* m_password;
    QLabel* m_minimo;
    QRadioButton* m_office2000;
    QRadioButton* m_office97;
    QLineEdit* m_intestazione;
    QLineEdit* m_nomeScuola;
    QLineEdit* m_citta;
};

} // namespace custos::ui
