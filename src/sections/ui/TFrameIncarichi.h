#pragma once

#include "sections/SezIncarichi.h"
#include "sections/ui/VisteSezione.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QMenu;
class QStackedWidget;
class QTreeWidget;

namespace custos {
class Applicazione;
} // namespace custos

namespace custos::ui {

// The appointments frame; grants of databases and machines live in the model.
class TFrameIncarichi final : public QWidget {
    Q_OBJECT
public:
    TFrameIncarichi(SezIncarichi& sezione, Applicazione& app, QWidget* parent = nullptr);

    void Carica();
    void InserimentoMultiplo();
    void Inserisci();
    void Modifica();
    void Elimina();
    void EliminaTutti();
    // Header click or "Ordina elenco": by person; not saved until the next change.
    void Ordina();

    QTreeWidget* Elenco() const { return m_elenco; }
    QMenu* Menu() const { return m_menu; }

private:
    void Apri(DialogoIncarico::Modo modo);

    SezIncarichi& m_sezione;
    Applicazione& m_app;
    QTreeWidget* m_elenco;
    QMenu* m_menu;
};

// The appointment dialog: one page for a single appointment, one for a group.
class TFormIncaricoInsMod final : public DialogoElenco {
    Q_OBJECT
public:
    TFormIncaricoInsMod(SezIncarichi& sezione, DialogoIncarico::Modo modo, Applicazione& app, QWidget* parent = nullptr);
    ~TFormIncaricoInsMod() override;

    void InserisciConcessione();
    void ModificaConcessione();
    void EliminaConcessione();

protected:
    void Conferma(bool multiplo) override;

private:
    void Mostra();
    void ApriConcessione(bool modifica);

    std::unique_ptr<DialogoIncarico> m_dialogo;
    Applicazione& m_app;
    bool m_multiplo;
    QStackedWidget* m_pagine;
    // Single page.
    QComboBox* m_persona;
    QComboBox* m_responsabile;
    QTreeWidget* m_concessioni;
    QTreeWidget* m_macchine;
    // Multiple page.
    QTreeWidget* m_incaricati;
    QComboBox* m_resp;
    QTreeWidget* m_bancheDati;
    QCheckBox* m_i;
    QCheckBox* m_m;
    QCheckBox* m_a;
    QCheckBox* m_s;
    QTreeWidget* m_hardware;
};

// The database grant dialog.
class TFormDirittoBancaDati final : public DialogoElenco {
    Q_OBJECT
public:
    TFormDirittoBancaDati(DialogoIncarico& incarico, bool modifica, Applicazione& app, QWidget* parent = nullptr);
    ~TFormDirittoBancaDati() override;

protected:
    void Conferma(bool multiplo) override;

private:
    void Mostra();

    std::unique_ptr<DialogoConcessione> m_dialogo;
    Applicazione& m_app;
    QComboBox* m_bancaDati;
    QCheckBox* m_inserimento;
    QCheckBox* m_modifica;
    QCheckBox* m_annulla;
    QCheckBox* m_stampa;
};

} // namespace custos::ui
