#pragma once

#include "store/TabellaNodi.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QBoxLayout;
class QLayout;
class QActionGroup;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace custos {
class Applicazione;
class EditorQuestionario;
struct ElencoSpuntato;
} // namespace custos

namespace custos::ui {

class PaginaGrafico;

// The risk questionnaire of the node "Valutazione del rischio": the question list with its answer
// panel and measure lists, and the chart page. It shows the editor model and forwards every action to
// it; the model stores the node at once.
class TFrameRischio final : public QWidget {
    Q_OBJECT
public:
    TFrameRischio(Applicazione& app, EditorQuestionario& editor, QWidget* parent = nullptr);

    // The navigator's load: binds the model to the node and shows it.
    void Carica(const TNodo& nodo);
    // Shows what the model holds, for a model already bound to its node.
    void Mostra(int32_t codice);
    // Shows or hides the chart page as the parameter says.
    void AggiornaPagine();
    // Makes the questionnaire's node the current one again after a command; set by the navigator.
    std::function<void(int32_t)> ritrovaNodo;

    QTreeWidget* Lista() const { return m_lista; }
    QTabWidget* Pagine() const { return m_pagine; }
    PaginaGrafico* Grafico() const { return m_grafico; }
    QMenu* MenuLista() const { return m_menu; }
    // The list's context menu as it opens on the selected row.
    void PreparaMenu();
    // The menu's "SI": the dialog of magnitude and probability, placed by the last click.
    void ApriMagnitudoProbabilita();
    void ApriDatiDomanda(const QString& etichetta);
    void ImpostaCarattereLista(int punti);
    void ImpostaCarattereDomanda(int punti);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaAnalisi(QWidget* pagina);
    QWidget* CreaMisure(bool adottate);
    void CreaMenu();
    // Runs an action of the model; a failed store is shown, never lost silently.
    bool Esegui(const std::function<void()>& azione);
    // After a command: the changed rows, the panel and the node made current again.
    void DopoComando(bool tutteLeRighe);
    void RiempiLista();
    void AggiornaRiga(int riga);
    void AggiornaPannello();
    void RiempiMisure(QTreeWidget* lista, const ElencoSpuntato& elenco);
    void MostraSelezionata();
    void Disegna();
    bool TastoLista(int tasto, Qt::KeyboardModifiers mod);

    Applicazione& m_app;
    EditorQuestionario& m_editor;
    int32_t m_codice = 0;
    QTabWidget* m_pagine;
    QTreeWidget* m_lista = nullptr;
    QPlainTextEdit* m_domanda = nullptr;
    QRadioButton* m_si = nullptr;
    QRadioButton* m_no = nullptr;
    QButtonGroup* m_risposta = nullptr;
    QGroupBox* m_gruppoMagnitudo = nullptr;
    QGroupBox* m_gruppoProbabilita = nullptr;
    QButtonGroup* m_magnitudo = nullptr;
    QButtonGroup* m_probabilita = nullptr;
    QWidget* m_sotto = nullptr;
    QLayout* m_pannello = nullptr;
    QBoxLayout* m_misure = nullptr;
    QTreeWidget* m_adottate = nullptr;
    QTreeWidget* m_daAdottare = nullptr;
    PaginaGrafico* m_grafico;
    QWidget* m_paginaGrafico = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_menuSI = nullptr;
    QAction* m_menuNO = nullptr;
    QAction* m_menuAnnulla = nullptr;
    QMenu* m_menuMultiplo = nullptr;
    std::array<QAction*, 4> m_caratteriLista{};
    std::array<QAction*, 4> m_caratteriDomanda{};
    QPoint m_clic;
    bool m_clicNoMouse = false;
    // Set while the view follows the model, so that its own signals do not act again.
    bool m_aggiornando = false;
};

} // namespace custos::ui
