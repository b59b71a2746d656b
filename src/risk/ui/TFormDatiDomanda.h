/*
 * Declares a dialog built from an EditorQuestionario and a bar label. It keeps its own DatiDomanda
 * and exposes its question list and its two combo boxes through accessors.
 */
#pragma once

#include "risk/EditorQuestionario.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace custos::ui {

// "Dati domanda selezionata": magnitude and probability of the "SI" questions of one chart bar's topic.
class TFormDatiDomanda final : public QDialog {
    Q_OBJECT
public:
    TFormDatiDomanda(EditorQuestionario& editor, const std::string& etichetta, QWidget* parent = nullptr);

    // Returns a reference to the dialog's own member, so it is valid only while the dialog exists.
    const DatiDomanda& Dati() const { return m_dati; }
    QTreeWidget* Elenco() const { return m_elenco; }
    QComboBox* Magnitudo() const { return m_magnitudo; }
    QComboBox* Probabilita() const { return m_probabilita; }

private:
    void MostraSelezionata();

    DatiDomanda m_dati;
    QTreeWidget* m_elenco;
    QPlainTextEdit* m_domanda;
    QPlainTextEdit* m_adottate;
    QComboBox* m_magnitudo;
    QComboBox* m_probabilita;
    bool m_caricamento = false;
};

} // namespace custos::ui
