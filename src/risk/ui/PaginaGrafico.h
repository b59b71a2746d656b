#pragma once

#include <QWidget>

#include <string>

namespace custos {
class EditorQuestionario;
}

namespace custos::ui {

// The page "Grafico" as the risk frame sees it; the chart itself is built on Qt Charts in the views
// module (see Viste.h).
class PaginaGrafico : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Draws the bars of the questionnaire again with the page's options.
    virtual void Disegna(const EditorQuestionario& editor) = 0;
    // Where "Salva diagramma su file bitmap" proposes to save.
    virtual void ImpostaCartella(const std::string& cartella) = 0;

signals:
    // A bar was clicked: its label.
    void barraCliccata(const QString& etichetta);
    // An option that changes the bars was changed: the owner draws again.
    void ridisegnare();
};

} // namespace custos::ui
