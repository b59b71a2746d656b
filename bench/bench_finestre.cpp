// The windows with a big school against a small one, in the same run: a 3,000-person school (6,000
// appointments, 300 machines) and a 30-person one (60 appointments, 3 machines), both in the main window
// at 800x600 offscreen, every step painted. Measured: showing each frame when its node is selected;
// opening a list's row dialog, typing one character and saving it up to the refreshed list; scrolling the
// longest list by a page; opening the data choice and ticking all its persons; opening the risk chart.
// Goals: under 100 ms to show, under 16 ms (one screen frame) per keystroke or scroll step.
#include "ScuolaProva.h"

#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "documents/ui/TFormSceltaDati.h"
#include "report/Catalogo.h"
#include "risk/ui/TFrameRischio.h"
#include "sections/ui/TFrameAnagrafica.h"
#include "sections/ui/TFrameIncarichi.h"
#include "shell/ui/TFrameNavigatore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace custos;
using namespace custos::ui;
using namespace custos::bench;

namespace {

double Ms(const std::function<void()>& lavoro) {
    return Secondi(lavoro) * 1000.0;
}

// Paints what the step changed, as the screen would before the next input.
void Dipingi() {
    QApplication::processEvents();
}

void Tasto(QWidget* w, Qt::Key tasto, const QString& testo) {
    QKeyEvent premi(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &premi);
    QKeyEvent rilascia(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &rilascia);
}

// One school in its own main window, 800x600, with its frames built once before measuring.
class Finestra {
public:
    explicit Finestra(const Dimensioni& dim, const std::string& nome)
        : m_banco(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus", dim, nome) {
        App().parametri.VisualizzaGrafico = true;
        m_w = std::make_unique<TFormMasterCustos>(App());
        m_w->resize(800, 570);
        m_w->show();
        m_w->Navigatore()->show();
        m_w->Navigatore()->RiprendiNavigatore();
        Dipingi();
    }
    Applicazione& App() { return *m_banco.app; }
    TFormMasterCustos& W() { return *m_w; }
    int32_t Codice(const std::string& nome) { return App().TabellaLavoro.NodoPerNome(nome)->codice; }

    // Selecting the node with the frame already built (another node's frame shown before), painted.
    double Seleziona(const std::string& nome) {
        m_w->Navigatore()->RendiCorrente(Codice("Dati progetto"));
        Dipingi();
        return Ms([&] {
            m_w->Navigatore()->RendiCorrente(Codice(nome));
            Dipingi();
        });
    }

    // Runs `comando`, which opens a modal dialog; `nelDialogo` acts inside it once it is on screen, then
    // its button `ok` is pressed. Gives the time to the dialog on screen and from the press until the
    // command has ended and the screen is painted.
    std::pair<double, double> Modale(const std::function<void()>& comando,
                                     const std::function<void(QDialog&)>& nelDialogo, const char* ok) {
        QElapsedTimer t;
        double apertura = 0;
        double chiusura = 0;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (d == nullptr) {
                return;
            }
            Dipingi();
            apertura = static_cast<double>(t.nsecsElapsed()) / 1e6;
            nelDialogo(*d);
            t.restart();
            d->findChild<QAbstractButton*>(QString::fromLatin1(ok))->click();
        });
        t.start();
        comando();
        Dipingi();
        chiusura = static_cast<double>(t.nsecsElapsed()) / 1e6;
        return {apertura, chiusura};
    }

private:
    Banco m_banco;
    std::unique_ptr<TFormMasterCustos> m_w;
};

struct Misura {
    std::string lavoro;
    double obiettivo;
    std::map<int, double> ms; // by persons
};

void Lavori(Finestra& f, int persone, std::vector<Misura>& tabella) {
    auto metti = [&](const std::string& lavoro, double obiettivo, double ms) {
        for (auto& m : tabella) {
            if (m.lavoro == lavoro) {
                m.ms[persone] = ms;
                return;
            }
        }
        tabella.push_back({lavoro, obiettivo, {{persone, ms}}});
    };
    constexpr int kGiri = 9;

    // Each frame, built at its first selection, then shown again.
    const std::pair<const char*, const char*> nodi[] = {
        {"Dati generali", "scuola"}, {"Anagrafica", "titolare e persone"}, {"Banca dati 0", "banca dati"},
        {"Hardware", "hardware"},    {"Incarichi", "incarichi"},           {"Valutazione del rischio", "rischio"}};
    for (const auto& [nodo, nome] : nodi) {
        metti(std::string("prima apertura frame ") + nome, 100, f.Seleziona(nodo));
        std::vector<double> t;
        for (int i = 0; i < kGiri; ++i) {
            t.push_back(f.Seleziona(nodo));
        }
        metti(std::string("frame ") + nome, 100, Mediana(t));
    }

    // A person in charge modified: the dialog opens, one character typed, OK up to the refreshed list.
    {
        f.W().Navigatore()->RendiCorrente(f.Codice("Anagrafica"));
        auto* frame = static_cast<TFrameAnagrafica*>(f.W().Registro()->Frame(3));
        auto& modello = f.W().Registro()->Modelli().anagrafica;
        std::vector<double> apre, tasto, salva;
        for (int i = 0; i < kGiri; ++i) {
            modello.Lista(5).Seleziona(static_cast<std::size_t>(i));
            const auto [a, s] = f.Modale([&] { frame->Modifica(5); },
                                         [&](QDialog& d) {
                                             auto* cognome = d.findChild<QLineEdit*>(QStringLiteral("xCognome"));
                                             cognome->end(false);
                                             tasto.push_back(Ms([&] {
                                                 Tasto(cognome, Qt::Key_X, QStringLiteral("x"));
                                                 Dipingi();
                                             }));
                                         },
                                         "btnOK");
            apre.push_back(a);
            salva.push_back(s);
        }
        metti("dialogo persona: apertura", 100, Mediana(apre));
        metti("dialogo persona: un carattere", 16, Mediana(tasto));
        metti("dialogo persona: OK, salvataggio e lista", 100, Mediana(salva));
    }

    // An appointment modified: another person chosen with one key, OK up to the refreshed list.
    {
        f.W().Navigatore()->RendiCorrente(f.Codice("Incarichi"));
        auto* frame = static_cast<TFrameIncarichi*>(f.W().Registro()->Frame(15));
        auto& modello = f.W().Registro()->Modelli().incarichi;
        std::vector<double> apre, tasto, salva;
        for (int i = 0; i < kGiri; ++i) {
            modello.xIncarichi.Seleziona(static_cast<std::size_t>(i));
            const auto [a, s] = f.Modale([&] { frame->Modifica(); },
                                         [&](QDialog& d) {
                                             auto* persona = d.findChild<QComboBox*>(QStringLiteral("xPersona"));
                                             tasto.push_back(Ms([&] {
                                                 Tasto(persona, Qt::Key_Down, QString());
                                                 Dipingi();
                                             }));
                                         },
                                         "bOk");
            apre.push_back(a);
            salva.push_back(s);
        }
        metti("dialogo incarico: apertura", 100, Mediana(apre));
        metti("dialogo incarico: un tasto", 16, Mediana(tasto));
        metti("dialogo incarico: OK, salvataggio e lista", 100, Mediana(salva));

        // The longest list, a page at a time.
        auto* lista = frame->Elenco();
        lista->setFocus();
        std::vector<double> passi;
        for (int i = 0; i < 40; ++i) {
            QScrollBar* barra = lista->verticalScrollBar();
            if (barra->value() >= barra->maximum()) {
                barra->setValue(0);
                Dipingi();
            }
            passi.push_back(Ms([&] {
                barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
                Dipingi();
            }));
        }
        metti("lista incarichi: una pagina di scorrimento", 16, Mediana(passi));
    }

    // The data choice of the appointment letters: every person with an appointment.
    {
        const VoceCatalogo& voce = *VocePerCodice("MAS03.03");
        std::vector<double> apre, spunta;
        for (int i = 0; i < kGiri; ++i) {
            std::unique_ptr<TFormSceltaDati> dlg;
            apre.push_back(Ms([&] {
                dlg = std::make_unique<TFormSceltaDati>(f.App(), f.W().Documenti(), voce, &f.W());
                dlg->show();
                Dipingi();
            }));
            dlg->SpuntaTutti(false);
            Dipingi();
            spunta.push_back(Ms([&] {
                dlg->SpuntaTutti(true);
                Dipingi();
            }));
        }
        metti("scelta dati: apertura", 100, Mediana(apre));
        metti("scelta dati: spunta tutti", 16, Mediana(spunta));
    }

    // The risk chart, drawn as its page is opened.
    {
        f.W().Navigatore()->RendiCorrente(f.Codice("Valutazione del rischio"));
        auto* frame = static_cast<TFrameRischio*>(f.W().Registro()->Frame(10));
        std::vector<double> t;
        for (int i = 0; i < kGiri; ++i) {
            frame->Pagine()->setCurrentIndex(0);
            Dipingi();
            t.push_back(Ms([&] {
                frame->Pagine()->setCurrentIndex(1);
                Dipingi();
            }));
        }
        metti("grafico del rischio", 100, Mediana(t));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qa(argc, argv);
    std::vector<Misura> tabella;
    const std::pair<int, Dimensioni> scuole[] = {{30, {30, 60, 3, 30}}, {3000, {3000, 6000, 300, 30}}};
    for (const auto& [persone, dim] : scuole) {
        Finestra f(dim, "Scuola" + std::to_string(persone));
        Lavori(f, persone, tabella);
    }
    std::printf("%-44s %10s %10s %8s %10s\n", "lavoro (mediana, ms)", "30 pers.", "3000 pers.", "rapporto",
                "obiettivo");
    bool tutti = true;
    for (const auto& m : tabella) {
        const double piccola = m.ms.at(30);
        const double grande = m.ms.at(3000);
        const bool ok = grande < m.obiettivo;
        tutti = tutti && ok;
        std::printf("%-44s %10.2f %10.2f %8.1f %7.0f %s\n", m.lavoro.c_str(), piccola, grande,
                    piccola > 0 ? grande / piccola : 0.0, m.obiettivo, ok ? "ok" : "NO");
    }
    std::printf("obiettivi (< 100 ms per mostrare, < 16 ms per tasto o pagina): %s\n",
                tutti ? "raggiunti" : "NON tutti raggiunti");
    return 0;
}
