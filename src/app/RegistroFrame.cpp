/*
 * Keeps, for each node kind, a frame built on demand and the callback that fills it, and wires
 * each kind once into the navigator. At construction CreaFrame only stores builders, one shared
 * builder per frame class for all of its kinds. The first Frame call for any of those kinds runs
 * the builder. The builder calls Registra for every kind it serves, which adds the frame to the
 * navigator and erases those builders. When the navigator changes node, Carica builds the frame if
 * needed, has ModelliSezioni load the node, then runs the kind's show callback.
 */
#include "app/RegistroFrame.h"

#include "risk/ui/TFrameRischio.h"
#include "sections/ui/FrameSezione.h"
#include "sections/ui/TFrameAnagrafica.h"
#include "sections/ui/TFrameAutorizzazioni.h"
#include "sections/ui/TFrameBancaDati.h"
#include "sections/ui/TFrameGruppoPrivacy.h"
#include "sections/ui/TFrameHardware.h"
#include "sections/ui/TFrameIncarichi.h"
#include "sections/ui/TFrameMisureAgID.h"
#include "sections/ui/TFrameRegistroTrattamenti.h"
#include "sections/ui/TFrameResponsabiliEsterni.h"
#include "sections/ui/TFrameScuola.h"
#include "sections/ui/TFrameSoftware.h"
#include "sections/ui/TFrameTitolareRpd.h"
#include "sections/ui/TFrameValutazioniImpatto.h"
#include "sections/ui/TFrameViolazioni.h"
#include "sections/NodiGdpr.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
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
    // The heading is found by object name, so scrolling works only while the data-bank frame gives
    // its heading that name; without it nothing moves.
    auto* titolo = frame->findChild<QWidget*>(QString::fromLatin1(TFrameBancaDati::kTitoloFinalita));
    if (titolo == nullptr) {
        return;
    }
    // Walks up from the heading to the nearest scroll area and stops at the frame itself, so a
    // scroll area outside the frame is never scrolled.
    for (QWidget* w = titolo->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(titolo);
            return;
        }
        if (w == frame) {
            break;
        }
    }
    // Reached when the walk found no scroll area, including a heading with no parent; the frame
    // itself is tried last.
    if (auto* area = qobject_cast<QScrollArea*>(frame)) {
        area->ensureWidgetVisible(titolo);
    }
}

} // namespace

// The section models are built here from the application's node table, parameters and interaction,
// so they exist before any frame does.
RegistroFrame::RegistroFrame(Applicazione& app, TFrameNavigatore& navigatore, QObject* parent)
    : QObject(parent), m_app(app), m_navigatore(navigatore), m_modelli(app.TabellaLavoro, app.parametri, app.interazione) {
    setObjectName(QStringLiteral("RegistroFrame"));
    CreaFrame();
}

// Stores the frame and its show step and drops the kind's builder, so Frame will not build again.
// The frame is handed to the navigator once for each kind it serves, and the kind is connected if
// it was not yet.
void RegistroFrame::Registra(int tiposin, QWidget* frame, std::function<void()> mostra) {
    m_frame[tiposin] = {frame, std::move(mostra)};
    m_costruttori.erase(tiposin);
    m_navigatore.AggiungiFrame(frame);
    Collega(tiposin);
}

void RegistroFrame::Registra(int tiposin, FrameSezione* frame) {
    // FrameSezione frames need no custom step: showing calls their Mostra.
    Registra(tiposin, frame, [frame] { frame->Mostra(); });
}

// All listed kinds share one heap-held builder, so building for any of them makes the single frame
// object and registers it for every kind in the list.
void RegistroFrame::RegistraDifferito(std::initializer_list<int> tipi, std::function<void()> costruisci) {
    const auto c = std::make_shared<std::function<void()>>(std::move(costruisci));
    for (const int tipo : tipi) {
        m_costruttori[tipo] = c;
        Collega(tipo);
    }
}

void RegistroFrame::Collega(int tiposin) {
    // Once per kind: the navigator's entry may be running when a frame gets built, so it is never replaced.
    if (!m_collegati.insert(tiposin).second) {
        return;
    }
    // The first callback only reports a frame that already exists and never builds one. The second
    // loads the node and shows the frame, building it on first use.
    m_navigatore.RegistraFrame(
        tiposin, [this, tiposin] { return FrameCostruito(tiposin); },
        [this, tiposin](const TNodo& nodo) {
            Carica(tiposin, nodo);
            // Kinds 5 to 9 share the data-bank frame: after loading, its purposes heading is
            // scrolled into view, but not while a modal dialog is open.
            if (tiposin >= 5 && tiposin <= 9 && QApplication::activeModalWidget() == nullptr) {
                if (QWidget* frame = FrameCostruito(tiposin)) {
                    MostraFinalita(frame);
                }
            }
        });
}

QWidget* RegistroFrame::Frame(int tiposin) {
    if (const auto it = m_costruttori.find(tiposin); it != m_costruttori.end()) {
        // Held here: building registers the frame, which drops the builder from the map.
        const auto costruisci = it->second;
        (*costruisci)();
    }
    // After a builder has run, the frame is in m_frame; a kind with neither builder nor frame
    // gives nullptr.
    return FrameCostruito(tiposin);
}

QWidget* RegistroFrame::FrameCostruito(int tiposin) const {
    const auto it = m_frame.find(tiposin);
    return it == m_frame.end() ? nullptr : it->second.frame;
}

void RegistroFrame::Carica(int tiposin, const TNodo& nodo) {
    // A frame that cannot be built (the views module missing) is told, and the node's description shown
    // instead; a failed read leaves the frame as the model's reset left it. The user is told why.
    try {
        // Building comes before the model load, so a builder failure is reported like a read
        // failure, and the show step below still runs for any entry that exists.
        Frame(tiposin);
        m_modelli.CambioNodo(nodo.codice, m_app.BloccoCambioNodo);
    } catch (const Errore& e) {
        m_app.interazione.Errore(e.what());
    } catch (const std::exception& e) {
        // Messages from other exceptions pass through Cp1252DaUtf8Sostituendo; Errore messages are
        // passed as they are.
        m_app.interazione.Errore(Cp1252DaUtf8Sostituendo(e.what()));
    }
    const auto it = m_frame.find(tiposin);
    if (it != m_frame.end() && it->second.mostra) {
        // A copy: showing may open dialogs whose work registers frames.
        const auto mostra = it->second.mostra;
        mostra();
    }
}

// Only builders are stored here; the order fixes nothing about which frame is built first.
void RegistroFrame::CreaFrame() {
    RegistraAnagrafiche();
    RegistraBancheDati();
    RegistraRischio();
    RegistraInventario();
    RegistraIncarichi();
    RegistraGdpr();
}

void RegistroFrame::RegistraAnagrafiche() {
    RegistraDifferito({2}, [this] { Registra(2, new TFrameScuola(m_modelli.scuola, &m_navigatore)); });
    RegistraDifferito({3}, [this] { Registra(3, new TFrameAnagrafica(m_app, m_modelli.anagrafica, &m_navigatore)); });
    RegistraDifferito({16},
                      [this] { Registra(16, new TFrameGruppoPrivacy(m_app, m_modelli.gruppoPrivacy, &m_navigatore)); });
}

void RegistroFrame::RegistraBancheDati() {
    // One registry frame serves kinds 5 to 9. Its show step rereads the bancaDati model, which
    // CambioNodo has already set to the node's exact kind.
    RegistraDifferito({5, 6, 7, 8, 9}, [this] {
        auto* registro = new TFrameBancaDati(m_modelli.bancaDati, m_app);
        for (int tipo = 5; tipo <= 9; ++tipo) {
            Registra(tipo, registro, [registro] { registro->Carica(); });
        }
    });
}

void RegistroFrame::RegistraInventario() {
    RegistraDifferito({11}, [this] {
        auto* software = new TFrameSoftware(m_modelli.software, m_app);
        Registra(11, software, [software] { software->Carica(); });
    });
    RegistraDifferito({12}, [this] {
        auto* hardware = new TFrameHardware(m_modelli.hardware, m_app);
        Registra(12, hardware, [hardware] { hardware->Carica(); });
    });
}

void RegistroFrame::RegistraIncarichi() {
    RegistraDifferito({15}, [this] {
        auto* incarichi = new TFrameIncarichi(m_modelli.incarichi, m_app);
        Registra(15, incarichi, [incarichi] { incarichi->Carica(); });
    });
}

void RegistroFrame::RegistraGdpr() {
    RegistraDifferito({kTipoTitolareRpd}, [this] {
        Registra(kTipoTitolareRpd, new TFrameTitolareRpd(m_modelli.titolareRpd, m_app, &m_navigatore));
    });
    RegistraDifferito({kTipoRegistroTrattamenti}, [this] {
        Registra(kTipoRegistroTrattamenti,
                 new TFrameRegistroTrattamenti(m_modelli.registroTrattamenti, m_app, &m_navigatore));
    });
    RegistraDifferito({kTipoResponsabiliEsterni}, [this] {
        auto* frame = new TFrameResponsabiliEsterni(m_modelli.responsabiliEsterni, m_app);
        Registra(kTipoResponsabiliEsterni, frame, [frame] { frame->Carica(); });
    });
    RegistraDifferito({kTipoAutorizzazioni}, [this] {
        Registra(kTipoAutorizzazioni,
                 new TFrameAutorizzazioni(m_modelli.autorizzazioni, m_app, &m_navigatore));
    });
    RegistraDifferito({kTipoViolazioni}, [this] {
        auto* frame = new TFrameViolazioni(m_modelli.violazioni, m_app);
        // Connected before registration, so every later change in the breach register reaches
        // violazioniCambiate, which the main window uses to refresh its banner.
        connect(frame, &TFrameViolazioni::registroCambiato, this, &RegistroFrame::violazioniCambiate);
        Registra(kTipoViolazioni, frame, [frame] { frame->Carica(); });
    });
    RegistraDifferito({kTipoValutazioniImpatto}, [this] {
        auto* frame = new TFrameValutazioniImpatto(m_modelli.valutazioniImpatto, m_app);
        Registra(kTipoValutazioniImpatto, frame, [frame] { frame->Carica(); });
    });
    RegistraDifferito({kTipoMisureAgID}, [this] {
        auto* frame = new TFrameMisureAgID(m_modelli.misureAgID, m_app);
        Registra(kTipoMisureAgID, frame, [frame] { frame->Carica(); });
    });
}

void RegistroFrame::RegistraRischio() {
    RegistraDifferito({10}, [this] {
        auto* frame = new TFrameRischio(m_app, m_modelli.rischio);
        // Lets the risk frame send the navigator back to a node by its code.
        frame->ritrovaNodo = [this](int32_t codice) { m_navigatore.RitrovaNodo(codice); };
        // The current node is read when the show step runs, not when the frame is built; with no
        // current node the frame gets 0.
        Registra(10, frame, [this, frame] {
            const auto nodo = m_navigatore.NodoCorrente();
            frame->Mostra(nodo ? nodo->codice : 0);
        });
    });
}

} // namespace custos::ui
