#include "app/Avvio.h"

#include "app/TFormMasterCustos.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/InterazioneQt.h"
#include "shell/ui/TFormImage.h"
#include "shell/ui/TFormPassword.h"
#include "shell/ui/TestoQt.h"
#include "shell/ui/Traduzioni.h"
#include "store/Errori.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>

#include <clocale>
#include <future>
#include <iostream>

namespace custos::ui {

namespace {

// A start is over when the window is on screen: the run waits for the window's first paint before it
// closes it, so that the smoke run's time includes drawing the project.
class ChiusuraDopoPittura : public QObject {
public:
    explicit ChiusuraDopoPittura(QWidget& finestra) : QObject(&finestra), m_finestra(finestra) {
        finestra.installEventFilter(this);
    }
    void Chiudi() {
        m_chiudi = true;
        // A window the platform never exposes would otherwise keep the run waiting for ever.
        ChiudiTra(m_dipinta ? 0 : 5000);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o == &m_finestra && !m_dipinta) {
            m_dipinta = true;
            if (m_chiudi) {
                // Queued: the children are drawn in the same pass, after the window itself.
                ChiudiTra(0);
            }
        }
        return false;
    }

private:
    void ChiudiTra(int ms) { QTimer::singleShot(ms, &m_finestra, [f = &m_finestra] { f->close(); }); }

    QWidget& m_finestra;
    bool m_dipinta = false;
    bool m_chiudi = false;
};

void ChiudiDialoghiModali() {
    if (QWidget* w = QApplication::activeModalWidget()) {
        w->close();
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->done(QDialog::Rejected);
        }
    }
}

} // namespace

int AvviaCustos(QApplication& applicazione, const OpzioniAvvio& opzioni) {
    QElapsedTimer orologio;
    orologio.start();
    // Reading the desktop's font configuration is a fifth of the start and needs nothing of ours: it
    // runs beside the splash, and the first text laid out waits for it under Qt's own lock.
    // The platform's font database object is made here, on this thread, before the other one uses it.
    static_cast<void>(QApplication::font());
    const auto caratteri = std::async(std::launch::async, [] { QFontDatabase::families(); });
    CaricaItaliano(applicazione);
    ImpostaStileDifferito();
    Installazione inst;
    try {
        inst = Installazione::Trova(opzioni.radice);
    } catch (const Errore& e) {
        // Without a writable folder of the user's there is nothing the program could keep.
        std::cerr << Q(e.what()).toStdString() << '\n';
        if (!opzioni.prova) {
            QMessageBox::critical(nullptr, QStringLiteral("Custos"), Q(e.what()));
        }
        return 1;
    }
    InterazioneQt interazione(opzioni.prova);

    {
        FileIni ini(inst.FileIni);
        if (ini.LeggiBool(ini::SezCustos, ini::PwSi, false)) {
            TFormPassword dlg(ini, interazione);
            if (opzioni.prova || dlg.exec() != QDialog::Accepted) {
                return 0;
            }
        }
    }

    auto splash = std::make_unique<TFormImage>(QPercorso((inst.CartellaModelli / "image.jpg").string()));
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    QApplication::setApplicationName(QStringLiteral("Custos"));
    QApplication::setApplicationDisplayName(QStringLiteral("Custos"));
    // Matches the menu entry, so the desktop shows the entry's icon and name for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("custos"));
    QApplication::setWindowIcon(IconaProgramma());
    // Numbers are written with "." whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");

    Applicazione app(inst, interazione);
    interazione.videoscrittura = [&app] { return app.parametri.Videoscrittura; };
    TFormMasterCustos finestra(app);
    interazione.ImpostaFinestra(&finestra);
    auto* const chiusura = opzioni.prova ? new ChiusuraDopoPittura(finestra) : nullptr;
    finestra.showMaximized();
    if (!finestra.PrimaVisualizzazione()) {
        return 1;
    }
    splash.reset();

    const auto pronto = [&] {
        if (opzioni.prova) {
            std::cerr << "custos: finestra principale pronta in " << orologio.elapsed() << " ms, "
                      << (app.TabellaLavoro.Aperta() ? app.TabellaLavoro.Conta() : 0) << " nodi, progetto "
                      << app.ProgettoCorrente.string() << ", dati " << inst.CartellaProgramma.string() << '\n';
            chiusura->Chiudi();
        }
    };
    if (opzioni.progetto) {
        finestra.ApriProgetto(*opzioni.progetto);
        pronto();
    } else {
        QTimer::singleShot(1000, &finestra, [&] {
            if (opzioni.prova) {
                // The first-run dialog would wait for a user who is not there.
                QTimer::singleShot(0, &finestra, ChiudiDialoghiModali);
            }
            finestra.AllaScadenzaTimer();
            pronto();
        });
    }
    return applicazione.exec();
}

} // namespace custos::ui
