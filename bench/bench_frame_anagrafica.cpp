// A change in the controller and persons frame with 1,000 persons in charge, up to the committed row:
// a character typed in a controller box, and a person in charge inserted through the row dialog's
// "&Inserimento multiplo..." (the model's insert). Reference: writing the same node's data list straight
// to the table, in the same run. Goal: median under 5 ms.
#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "sections/SezAnagrafica.h"
#include "sections/ui/TFormAnagraficaInsMod.h"
#include "sections/ui/TFrameAnagrafica.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// Also fixes the expected count checked at the end: two insert loops of 300 steps add 600 persons.
constexpr int kGiri = 300;

// Upper middle value, no averaging: 300 samples give index 150.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times each call of passo(i) in milliseconds; the index lets a step alternate or vary its input.
template <typename F>
double Misura(F&& passo) {
    std::vector<double> tempi;
    for (int i = 0; i < kGiri; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        passo(i);
        tempi.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Mediana(tempi);
}

// A list of `persone` entries, five indexed fields each, behind one controller name.
std::string Anagrafica(int persone) {
    TDatiNodo d;
    ScriviValore(d, "TitolareNome", "Istituto di prova");
    ScriviValore(d, "NumIncaricatiTrattamento", std::to_string(persone));
    for (int i = 0; i < persone; ++i) {
        ScriviValoreN(d, "IncaricatiTrattamentoCognome", i, "Cognome " + std::to_string(i));
        ScriviValoreN(d, "IncaricatiTrattamentoNome", i, "Nome");
        ScriviValoreN(d, "IncaricatiTrattamentoProfilo", i, "Docente");
        ScriviValoreN(d, "IncaricatiTrattamentoPresso", i, "Plesso A, Plesso B");
        ScriviValoreN(d, "IncaricatiTrattamentoArea", i, "Didattica");
    }
    return d.Testo();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qa(argc, argv);
    const fs::path dir = fs::temp_directory_path() / ("custos-bench-frame-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        InterazioneScriptata in;
        Applicazione app(Installazione::Da(dir), in);
        // A true result from AvviaProgramma is taken as a failed start here.
        if (AvviaProgramma(app)) {
            std::fprintf(stderr, "avvio non riuscito\n");
            return 1;
        }
        CreaProgetto(app, "Prova");
        const int32_t codice = app.TabellaLavoro.NodoPerNome("Anagrafica")->codice;
        const std::string a = Anagrafica(1000);
        app.TabellaLavoro.ScriviDati(codice, a);
        // b differs from a by one letter, so the alternating reference writes always change the
        // row.
        std::string b = a;
        // Replaces the first occurrence of the eight characters "di prova", which must be present
        // in the text.
        b.replace(b.find("di prova"), 8, "di Prova");

        TFormMasterCustos w(app);
        w.show();
        w.Navigatore()->show();
        w.Navigatore()->RiprendiNavigatore();
        w.Navigatore()->RendiCorrente(codice);
        auto* frame = static_cast<TFrameAnagrafica*>(w.Registro()->Frame(3));
        auto* box = frame->findChild<QLineEdit*>(QStringLiteral("xTitolareProtempore"));
        QApplication::processEvents();

        // Alternates a and b on odd and even steps.
        const double riferimento = Misura([&](int i) { app.TabellaLavoro.ScriviDati(codice, i % 2 ? a : b); });
        // Each key press changes the box, so every save writes a changed row.
        const double tasto = Misura([&](int i) {
            // Cycles 'a' to 'z' with the matching key code, so each press adds a character to the
            // box.
            const char c = static_cast<char>('a' + i % 26);
            QKeyEvent premi(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(box, &premi);
        });
        auto& modello = w.Registro()->Modelli().anagrafica;
        // The model's part of every save: the whole data list built as text.
        std::size_t lunghezza = 0;
        // Sums the length of every build; the printout divides by kGiri to show one list's size.
        const double lista = Misura([&](int) { lunghezza += modello.SalvaSezione().Testo().size(); });
        // One insert-mode dialog is reused for every step, and each Conferma(true) adds one
        // person.
        TFormAnagraficaInsMod dlg(modello, DialogoAnagrafica::Modo::Inserimento, 5, {}, {}, frame);
        auto* cognome = dlg.findChild<QLineEdit*>(QStringLiteral("xCognome"));
        const double riga = Misura([&](int i) {
            cognome->setText(QStringLiteral("Nuovo %1").arg(i));
            dlg.Conferma(true);
        });
        // The same insert followed by the refresh of the frame's eight lists that the closing dialog brings.
        const double conVista = Misura([&](int i) {
            cognome->setText(QStringLiteral("Altro %1").arg(i));
            dlg.Conferma(true);
            frame->Mostra();
        });
        // Both insert loops must have reached the stored node: 1000 + 2 * 300 = 1600 persons.
        const bool salvato = LeggiValore(TDatiNodo::DaTesto(app.TabellaLavoro.Nodo(codice)->dati), "NumIncaricatiTrattamento") ==
                             std::to_string(1000 + 2 * kGiri);
        std::printf("incaricati nella sezione: 1000 (fino a %d dopo gli inserimenti)\n", 1000 + 2 * kGiri);
        std::printf("scrittura diretta del nodo (riferimento): %.3f ms mediana\n", riferimento);
        std::printf("lista dati costruita dal modello (%zu caratteri): %.3f ms mediana\n", lunghezza / kGiri, lista);
        std::printf("carattere digitato fino alla riga registrata: %.3f ms mediana (rapporto %.2f)\n", tasto,
                    tasto / riferimento);
        std::printf("riga inserita con l'operazione del modello: %.3f ms mediana (rapporto %.2f)\n", riga,
                    riga / riferimento);
        std::printf("riga inserita e le otto liste ridisegnate: %.3f ms mediana (rapporto %.2f)\n", conVista,
                    conVista / riferimento);
        // Only the keystroke and model-insert medians count toward the goal; the insert with the
        // redrawn lists does not.
        std::printf("obiettivo mediana < 5 ms: %s\n", std::max(tasto, riga) < 5.0 ? "raggiunto" : "NON raggiunto");
        if (!salvato) {
            std::fprintf(stderr, "le righe inserite non sono nel nodo\n");
            return 1;
        }
        // Closes the table while the application is still alive.
        app.TabellaLavoro.Chiudi();
    }
    // Runs after the block has destroyed the window and the application that used the folder.
    fs::remove_all(dir);
    return 0;
}
