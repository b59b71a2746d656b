#pragma once

#include "risk/EditorQuestionario.h"
#include "risk/ui/PaginaGrafico.h"

#include <QImage>

#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QGraphicsItem;
class QSpinBox;
class QToolButton;

namespace custos {
class Interazione;
}

namespace custos::ui {

// The page "Grafico": one bar per topic of the questionnaire, with its options and toolbar.
// Qt Charts draws flat bars only; "Visualizza 3D" adds a top face and a side face to each bar, as
// deep as the chosen percentage of the bar's width, drawn over the chart.
class GraficoRischio final : public PaginaGrafico {
    Q_OBJECT
public:
    GraficoRischio(Interazione& interazione, QWidget* parent = nullptr);

    void Disegna(const EditorQuestionario& editor) override;
    void ImpostaCartella(const std::string& cartella) override { m_cartella = cartella; }

    const EditorQuestionario::Grafico& Serie() const { return m_serie; }
    QChart* Grafico() const { return m_grafico; }
    QChartView* Vista() const { return m_vista; }
    QImage Immagine() const;

    void Copia();
    // Asks for a file and writes the chart there; false when nothing was written.
    bool SalvaBitmap();
    bool SalvaImmagine(const QString& percorso);
    void ZoomTutto();
    void Stampa();

private:
    void Rilievo();
    void ApplicaZoom();

    Interazione& m_interazione;
    QChart* m_grafico;
    QChartView* m_vista;
    QCheckBox* m_mediato;
    QCheckBox* m_estesa;
    QSpinBox* m_caratteri;
    QCheckBox* m_3d;
    QSpinBox* m_percentuale;
    QSpinBox* m_zoom;
    QCheckBox* m_valore;
    QCheckBox* m_legenda;
    std::string m_cartella;
    EditorQuestionario::Grafico m_serie;
    std::vector<QGraphicsItem*> m_rilievo;
};

} // namespace custos::ui
