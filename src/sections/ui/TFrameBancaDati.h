#pragma once

#include "sections/SezBancaDati.h"
#include "sections/ui/VisteSezione.h"

#include <QScrollArea>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;

namespace custos::ui {

// The processing registry of a personal database (kinds 5 to 9), one scroll box.
class TFrameBancaDati final : public QScrollArea {
    Q_OBJECT
public:
    // The heading that a registry node brings into view after its load, unless a dialog is open.
    static constexpr const char* kTitoloFinalita = "lblFinalitaTrattamento";

    TFrameBancaDati(SezBancaDati& sezione, Applicazione& app, QWidget* parent = nullptr);

    // Shows the section after the node change loaded it.
    void Carica();
    void ScegliNominativo();
    void InserisciLuogo();
    void EliminaLuogo();
    void EliminaTuttiLuoghi();

    QMenu* Menu() const { return m_menu; }

private:
    void Mostra();
    void MostraModalita();
    void Scegli(DialogoSceltaBancaDati::Modo modo);
    void CollegaSpuntato(QTreeWidget* vista, ElencoSpuntato& elenco);
    // A typed text for the model; a text that cannot be stored puts back what the model holds.
    void Testo(const QString& testo, void (SezBancaDati::*imposta)(const std::string&));

    SezBancaDati& m_sezione;
    Applicazione& m_app;
    QLabel* m_titoloFinalita;
    QPlainTextEdit* m_fonte;
    QWidget* m_scelteFinalita;
    QRadioButton* m_finalita1;
    QRadioButton* m_finalita2;
    QTreeWidget* m_finalita;
    QCheckBox* m_informatizzata;
    QTreeWidget* m_modalita;
    QCheckBox* m_nonInformatizzata;
    std::array<QLabel*, 3> m_etichetteNI{};
    QComboBox* m_conservazione;
    QComboBox* m_misure;
    QLineEdit* m_note;
    QTreeWidget* m_modalitaNI;
    QTreeWidget* m_natura;
    QCheckBox* m_estero;
    QTreeWidget* m_comunicazione;
    QTreeWidget* m_interessati;
    QRadioButton* m_interno;
    QRadioButton* m_esterno;
    QLineEdit* m_nominativo;
    QTreeWidget* m_luoghi;
    QMenu* m_menu;
};

// The choice dialog: a responsible's name or a place from "Anagrafica".
class TFormSceltaAnagrafica final : public DialogoElenco {
    Q_OBJECT
public:
    TFormSceltaAnagrafica(SezBancaDati& sezione, DialogoSceltaBancaDati::Modo modo, Applicazione& app, QWidget* parent = nullptr);
    ~TFormSceltaAnagrafica() override;

protected:
    void Conferma(bool multiplo) override;

private:
    std::unique_ptr<DialogoSceltaBancaDati> m_dialogo;
    Applicazione& m_app;
    QComboBox* m_scelta;
};

} // namespace custos::ui
