#pragma once

#include "sections/ui/FrameSezione.h"

class QMenu;

namespace custos {
class Applicazione;
class SezGruppoPrivacy;
} // namespace custos

namespace custos::ui {

// The privacy group of "Gruppo privacy": members typed in or picked from the persons entered in
// "Anagrafica".
class TFrameGruppoPrivacy final : public FrameSezione {
    Q_OBJECT
public:
    TFrameGruppoPrivacy(Applicazione& app, SezGruppoPrivacy& modello, QWidget* parent = nullptr);

    QTreeWidget* Lista() const { return m_lista; }
    void InserisciDaElenco();
    void Inserisci();
    void Modifica();
    void Elimina();
    void EliminaTutti();

protected:
    void Riempi() override;

private:
    void Dialogo(bool modifica);

    Applicazione& m_app;
    SezGruppoPrivacy& m_gruppo;
    QTreeWidget* m_lista;
    QMenu* m_menu;
};

} // namespace custos::ui
