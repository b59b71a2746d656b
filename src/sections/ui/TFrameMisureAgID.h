#pragma once

// moc cannot parse the C++20 library headers the model brings in; the classes need none of it to be read.
#ifndef Q_MOC_RUN
#include "sections/MisureAgID.h"
#endif
#include "sections/ui/CampiGdpr.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace custos {
class Applicazione;
}

namespace custos::ui {

// The AgID minimum ICT security measures' form: one row per control of the installation's catalogue, grouped
// by family, with its state and how it is met; rows the project's data answer show their source.
class TFrameMisureAgID final : public QWidget {
    Q_OBJECT
public:
    TFrameMisureAgID(SezMisureAgID& sezione, Applicazione& app, QWidget* parent = nullptr);

    // Reads the catalogue (once) and the project's derived rows, then shows the section.
    void Carica();
    // 0: level M only; 1: M and S; 2: all.
    void Filtra(int livello);

    QTreeWidget* Controlli() const { return m_controlli; }

private:
    void Registra(QTreeWidgetItem* riga);
    void MostraRiga(QTreeWidgetItem* riga, const AttuazioneAgID& a);
    void RegistraFirme();

    SezMisureAgID& m_sezione;
    Applicazione& m_app;
    CatalogoAgID m_catalogo;
    bool m_catalogoLetto = false;
    std::vector<AttuazioneAgID> m_derivate;
    QTreeWidget* m_controlli;
    QComboBox* m_filtro;
    QLineEdit* m_responsabile;
    QLineEdit* m_rappresentante;
    QLineEdit* m_data;
    QLabel* m_riepilogo;
    bool m_carico = false;
};

} // namespace custos::ui
