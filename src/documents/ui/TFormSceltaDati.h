#pragma once

#include "report/Catalogo.h"

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QPushButton;
class QTreeView;

namespace custos {
class Applicazione;
struct StatoDocumenti;
} // namespace custos

namespace custos::ui {

class ModelloScelta;

// "Scelta dati": which persons a document names. Only the page of the document at hand is shown;
// "&OK" runs the document's flow. The tree ignores node changes while the dialog exists.
class TFormSceltaDati final : public QDialog {
    Q_OBJECT
public:
    TFormSceltaDati(Applicazione& app, StatoDocumenti& stato, const VoceCatalogo& voce, QWidget* parent = nullptr);
    ~TFormSceltaDati() override;

    void Conferma();
    void SpuntaTutti(bool spunta);

    QTreeView* Lista() const { return m_lista; }

private:
    void AggiungiTendina(const QString& etichetta, const std::string& lista, const std::vector<std::string>& voci);

    Applicazione& m_app;
    StatoDocumenti& m_stato;
    const VoceCatalogo& m_voce;
    SceltaDati m_scelta;
    QWidget* m_pagina;
    QTreeView* m_lista = nullptr;
    ModelloScelta* m_modello = nullptr;
    std::vector<std::pair<std::string, QComboBox*>> m_tendine;
    QPushButton* m_tutti;
    QPushButton* m_nessuno;
};

// Runs a command of the "&Documenti" menu: the data choice first when the document names persons.
void EseguiComandoDocumento(Applicazione& app, StatoDocumenti& stato, const VoceCatalogo& voce, QWidget* parent);

} // namespace custos::ui
