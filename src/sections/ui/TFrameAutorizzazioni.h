#pragma once

#include "sections/ui/CampiGdpr.h"
#include "sections/ui/FrameSezione.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace custos {
class Applicazione;
class SezAutorizzazioni;
class TabellaNodi;
} // namespace custos

namespace custos::ui {

// The authorisations to process data: one row per person of the appointments (and any person with an act
// who has left them), with the act's date and the date the person acknowledged it, edited in place.
class TFrameAutorizzazioni final : public FrameSezione, public SelezioneVoce {
    Q_OBJECT
public:
    TFrameAutorizzazioni(SezAutorizzazioni& modello, Applicazione& app, QWidget* parent = nullptr);

    bool SelezionaVoce(std::string_view persona) override;
    // Dates today's act for every person without one, after asking.
    void DataOggiAMancanti();
    QTableWidget* Tabella() const { return m_tabella; }

protected:
    void Riempi() override;

private:
    void Cambiata(QTableWidgetItem* cella);

    SezAutorizzazioni& m_sezione;
    TabellaNodi& m_nodi;
    std::vector<std::string> m_persone; // the rows, in order
    QTableWidget* m_tabella;
    QLabel* m_vuoto;
    QPushButton* m_oggi;
};

} // namespace custos::ui
