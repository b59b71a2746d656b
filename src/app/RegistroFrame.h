#pragma once

#include "app/ModelliSezioni.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>

class QWidget;

namespace custos {
class Applicazione;
struct TNodo;
} // namespace custos

namespace custos::ui {

class FrameSezione;
class TFrameNavigatore;

// The registry of the section frames: one frame object per frame class for the whole run, each kind of
// node registered with the navigator, which shows the frame after the kind's model has loaded the node.
// A frame is built when a node of one of its kinds is first shown (or first asked for), so the start
// builds none of them.
class RegistroFrame final : public QObject {
    Q_OBJECT
public:
    RegistroFrame(Applicazione& app, TFrameNavigatore& navigatore, QObject* parent = nullptr);

    Applicazione& App() const { return m_app; }
    ModelliSezioni& Modelli() { return m_modelli; }
    TFrameNavigatore& Navigatore() const { return m_navigatore; }

    // `frame` is shown for every node of kind `tiposin`; `mostra` fills it from the model that the node
    // change has just loaded. One frame may serve several kinds.
    void Registra(int tiposin, QWidget* frame, std::function<void()> mostra);
    void Registra(int tiposin, FrameSezione* frame);
    // The frame shown for a kind, built now if it was not yet; nullptr for a kind without a frame.
    QWidget* Frame(int tiposin);
    // The frame of a kind if it has been built, else nullptr.
    QWidget* FrameCostruito(int tiposin) const;

signals:
    // An entry of the breach register was added, changed, closed or deleted.
    void violazioniCambiate();

private:
    // `costruisci` builds one frame class's object and registers it for every kind in `tipi`.
    void RegistraDifferito(std::initializer_list<int> tipi, std::function<void()> costruisci);
    void Collega(int tiposin);
    void CreaFrame();
    void RegistraAnagrafiche();  // kinds 2, 3 and 16
    // Slots of the frames built elsewhere: each adds its Registra calls inside its own function.
    void RegistraBancheDati();   // kinds 5 to 9
    void RegistraInventario();   // kinds 11 and 12
    void RegistraIncarichi();    // kind 15
    void RegistraRischio();      // kind 10
    void RegistraGdpr();         // kinds 18 to 24
    void Carica(int tiposin, const TNodo& nodo);

    struct Voce {
        QWidget* frame = nullptr;
        std::function<void()> mostra;
    };

    Applicazione& m_app;
    TFrameNavigatore& m_navigatore;
    ModelliSezioni m_modelli;
    std::map<int, Voce> m_frame;
    std::map<int, std::shared_ptr<std::function<void()>>> m_costruttori;
    std::set<int> m_collegati;
};

} // namespace custos::ui
