#pragma once

#include "sections/ModelliSezioni.h"

#include <QObject>

#include <functional>
#include <map>

class QWidget;

namespace custos {
class Applicazione;
struct TNodo;
} // namespace custos

namespace custos::ui {

class FrameSezione;
class TFrameDati1;

// The registry of the section frames: one frame object per frame class for the whole run, each kind of
// node registered with the navigator, which shows the frame after the kind's model has loaded the node.
class RegistroFrame final : public QObject {
    Q_OBJECT
public:
    // The heading that a registry node brings into view after its load, unless a dialog is open.
    static constexpr const char* kTitoloFinalita = "lblFinalitaTrattamento";

    RegistroFrame(Applicazione& app, TFrameDati1& navigatore, QObject* parent = nullptr);

    Applicazione& App() const { return m_app; }
    ModelliSezioni& Modelli() { return m_modelli; }
    TFrameDati1& Navigatore() const { return m_navigatore; }

    // `frame` is shown for every node of kind `tiposin`; `mostra` fills it from the model that the node
    // change has just loaded. One frame may serve several kinds.
    void Registra(int tiposin, QWidget* frame, std::function<void()> mostra);
    void Registra(int tiposin, FrameSezione* frame);
    // The frame shown for a kind, or nullptr.
    QWidget* Frame(int tiposin) const;

private:
    void CreaFrame();
    void RegistraAnagrafiche();  // kinds 2, 3 and 16
    // Slots of the frames built elsewhere: each adds its Registra calls inside its own function.
    void RegistraBancheDati();   // kinds 5 to 9
    void RegistraInventario();   // kinds 11 and 12
    void RegistraIncarichi();    // kind 15
    void RegistraRischio();      // kind 10
    void Carica(const TNodo& nodo, const std::function<void()>& mostra);

    Applicazione& m_app;
    TFrameDati1& m_navigatore;
    ModelliSezioni m_modelli;
    std::map<int, QWidget*> m_frame;
};

} // namespace custos::ui
