#pragma once

#include "sections/ui/FrameSezione.h"

#include <map>

class QAction;
class QLineEdit;
class QMenu;
class QScrollArea;

namespace custos {
class Applicazione;
class SezAnagrafica;
} // namespace custos

namespace custos::ui {

// The data controller and the eight lists of "Anagrafica", inside one scroll box. Lists are addressed by
// their list code (1 places ... 8 password custodians).
class TFrameAnagrafica final : public FrameSezione {
    Q_OBJECT
public:
    TFrameAnagrafica(Applicazione& app, SezAnagrafica& modello, QWidget* parent = nullptr);

    QTreeWidget* Lista(int codice) const { return m_liste.at(codice); }
    void Inserisci(int codice);
    void Modifica(int codice);
    void Elimina(int codice);
    void EliminaTutti(int codice);
    void Ordina(int codice);
    void CopiaDatiIstituto();
    // "Carica da Elenco personale e docente": the staff import.
    void ImportaPersonale();

protected:
    void Riempi() override;

private:
    void Dialogo(int codice, bool modifica);
    void RiempiLista(int codice);
    void Aiuto(int argomento);

    Applicazione& m_app;
    SezAnagrafica& m_anagrafica;
    QScrollArea* m_scroll;
    std::map<int, QTreeWidget*> m_liste;
    std::map<QLineEdit*, std::string*> m_titolare;
    QMenu* m_menu;
    QAction* m_aiutoMenu = nullptr;
    int m_listaMenu = 0;
    std::map<int, int> m_aiuti; // list code -> its help topic
};

} // namespace custos::ui
