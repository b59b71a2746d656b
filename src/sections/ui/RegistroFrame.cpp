/*
 * Builds the section frames once and registers each with the navigator under one or more node
 * kinds, keeping a kind-to-frame map so Frame can look them up. When the navigator selects a node,
 * the registered callback first has the section models switch to that node's code. It reports any
 * read error through the application's interaction object and then runs the frame's own fill step.
 * For kinds 5 to 9 it also scrolls the purposes heading into view unless a modal dialog is active.
 * The models are built in the member initializers, before CreaFrame runs, so every frame is handed
 * a model that already exists.
 */
#include "sections/ui/RegistroFrame.h"

#include "risk/ui/TFrameDati6.h"
#include "sections/ui/FrameSezione.h"
#include "sections/ui/TFrameDati12.h"
#include "sections/ui/TFrameDati16.h"
#include "sections/ui/TFrameDati2.h"
#include "sections/ui/TFrameDati3.h"
#include "sections/ui/TFrameDati4.h"
#include "sections/ui/TFrameDati5.h"
#include "sections/ui/TFrameDati9.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameDati1.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

namespace custos::ui {

namespace {

// Brings the registry's purposes heading into view inside the frame's scroll area.
void MostraFinalita(QWidget* frame) {
    // findChild searches every descendant by object name; a frame without the heading is left as
    // it is.
    auto* titolo = frame->findChild<QWidget*>(QString::fromLatin1(RegistroFrame::kTitoloFinalita));
    if (titolo == nullptr) {
        return;
    }
    // Walks up from the heading to the nearest scroll area, stopping at the frame so that a scroll
    // area enclosing the frame is never scrolled.
    for (QWidget* w = titolo->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(titolo);
            return;
        }
        if (w == frame) {
            break;
        }
    }
    // Last try: the frame itself as the scroll area.
    if (auto* area = qobject_cast<QScrollArea*>(frame)) {
        area->ensureWidgetVisible(titolo);
    }
}

} // namespace

RegistroFrame::RegistroFrame(Applicazione& app, TFrameDati1& navigatore, QObject* parent)
    : QObject(parent), m_app(app), m_navigatore(navigatore), m_modelli(app.Table1, app.param, app.interazione) {
    setObjectName(QStringLiteral("RegistroFrame"));
    CreaFrame();
}

void RegistroFrame::Registra(int tiposin, QWidget* frame, std::function<void()> mostra) {
    // A later registration for the same kind replaces the map entry; one frame may sit under
    // several keys, as kinds 5 to 9 do.
    m_frame[tiposin] = frame;
    // The callback keeps its own copy of the kind and takes ownership of `mostra`, so both outlive
    // this call.
    m_navigatore.RegistraFrame(tiposin, frame, [this, tiposin, mostra = std::move(mostra)](const TNodo& nodo) {
        Carica(nodo, mostra);
        // Only kinds 5 to 9 scroll, and the frame is looked up in the map when the node is chosen,
        // not when it was registered.
        if (tiposin >= 5 && tiposin <= 9 && QApplication::activeModalWidget() == nullptr) {
            MostraFinalita(m_frame.at(tiposin));
        }
    });
}

void RegistroFrame::Registra(int tiposin, FrameSezione* frame) {
    // For a FrameSezione the fill step is simply its own Mostra.
    Registra(tiposin, frame, [frame] { frame->Mostra(); });
}

QWidget* RegistroFrame::Frame(int tiposin) const {
    const auto it = m_frame.find(tiposin);
    // Unregistered kinds give nullptr instead of inserting an empty entry.
    return it == m_frame.end() ? nullptr : it->second;
}

void RegistroFrame::Carica(const TNodo& nodo, const std::function<void()>& mostra) {
    // A failed read leaves the frame as the model's reset left it; the user is told why.
    try {
        // Errore messages are shown as they are; any other std::exception message goes through
        // Cp1252DaUtf8Sostituendo first.
        m_modelli.CambioNodo(nodo.codice, m_app.BloccoCambioNodo);
    } catch (const Errore& e) {
        m_app.interazione.Errore(e.what());
    } catch (const std::exception& e) {
        m_app.interazione.Errore(Cp1252DaUtf8Sostituendo(e.what()));
    }
    // The fill step runs even after a failed load; an empty function is skipped.
    if (mostra) {
        mostra();
    }
}

void RegistroFrame::CreaFrame() {
    RegistraAnagrafiche();
    RegistraBancheDati();
    RegistraRischio();
    RegistraInventario();
    RegistraIncarichi();
}

void RegistroFrame::RegistraAnagrafiche() {
    // These three frames are parented to the navigator; the others are built without a parent
    // here.
    auto* parent = &m_navigatore;
    Registra(2, new TFrameDati2(m_modelli.scuola, parent));
    Registra(3, new TFrameDati5(m_app, m_modelli.anagrafica, parent));
    Registra(16, new TFrameDati16(m_app, m_modelli.gruppoPrivacy, parent));
}

void RegistroFrame::RegistraBancheDati() {
    // One TFrameDati9 serves kinds 5 to 9, so the same frame is registered five times with the
    // same fill step.
    auto* registro = new TFrameDati9(m_modelli.bancaDati, m_app);
    for (int tipo = 5; tipo <= 9; ++tipo) {
        Registra(tipo, registro, [registro] { registro->Carica(); });
    }
}

void RegistroFrame::RegistraInventario() {
    auto* software = new TFrameDati4(m_modelli.software, m_app);
    Registra(11, software, [software] { software->Carica(); });
    auto* hardware = new TFrameDati3(m_modelli.hardware, m_app);
    Registra(12, hardware, [hardware] { hardware->Carica(); });
}

void RegistroFrame::RegistraIncarichi() {
    auto* incarichi = new TFrameDati12(m_modelli.incarichi, m_app);
    Registra(15, incarichi, [incarichi] { incarichi->Carica(); });
}

void RegistroFrame::RegistraRischio() {
    auto* frame = new TFrameDati6(m_app, m_modelli.rischio);
    // Lets the risk frame ask the navigator to find a node by its code.
    frame->ritrovaNodo = [this](int32_t codice) { m_navigatore.RitrovaNodo(codice); };
    Registra(10, frame, [this, frame] {
        const auto nodo = m_navigatore.NodoCorrente();
        // Passes the current node's code, or 0 when no node is current.
        frame->Mostra(nodo ? nodo->codice : 0);
    });
}

} // namespace custos::ui
