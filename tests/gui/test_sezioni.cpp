#include "common/Aiuti.h"
#include "sections/ui/FrameSezione.h"
#include "sections/ui/RegistroFrame.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFormMasterCustos.h"
#include "shell/ui/TFrameDati1.h"
#include "store/Errori.h"
#include "store/Interazione.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// A fresh installation with the program state on it and one new project open.
struct Ambiente {
    explicit Ambiente(const std::string& progetto = "Prova") {
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
        fs::create_directories(dir() / "oggcus");
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "helpcus.dat", dir() / "oggcus" / "helpcus.dat");
        if (AvviaProgramma(app)) {
            qFatal("start-up failed");
        }
        CreaProgetto(app, progetto);
    }
    int32_t Codice(const std::string& nome) { return app.Table1.NodoPerNome(nome)->codice; }
    std::string Dati(const std::string& nome) { return app.Table1.NodoPerNome(nome)->dati; }

    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
};

// A frame that records its fillings and changes the privacy group on request.
class FrameFinto final : public FrameSezione {
public:
    using FrameSezione::FrameSezione;
    int riempimenti = 0;
    using FrameSezione::Cambia;

protected:
    void Riempi() override { ++riempimenti; }
};

} // namespace

class TestSezioni : public QObject {
    Q_OBJECT

private slots:
    void dispatchLoadsAndSaves();
};

void TestSezioni::dispatchLoadsAndSaves() {
    Ambiente a;
    TFormMasterCustos w(a.app);
    auto* registro = w.Registro();
    QVERIFY(registro != nullptr);
    auto& gp = registro->Modelli().gruppoPrivacy;
    auto* finto = new FrameFinto(gp);
    registro->Registra(16, finto);
    registro->Registra(15, finto); // a frame serving two kinds sits once in the stack
    auto* pila = w.Navigatore()->findChild<QStackedWidget*>();
    QCOMPARE(pila->indexOf(finto), pila->count() - 1);
    QCOMPARE(registro->Frame(16), finto);
    w.Navigatore()->RiprendiNavigatore();

    w.Navigatore()->RendiCorrente(a.Codice("Gruppo privacy"));
    QCOMPARE(finto->riempimenti, 1);
    QCOMPARE(pila->currentWidget(), finto);
    QCOMPARE(w.Navigatore()->findChild<QLabel*>(QStringLiteral("PanelTestata"))->text(),
             QStringLiteral(" Gruppo privacy"));

    // A change goes straight into the node and marks the project modified.
    a.app.ProgettoModificato = false;
    QVERIFY(finto->Cambia([&gp] { gp.Aggiungi("Rossi", "Anna", "Docente"); }));
    QVERIFY(a.app.ProgettoModificato);
    QVERIFY(a.Dati("Gruppo privacy").find("Rossi") != std::string::npos);

    // While node changes are blocked nothing is loaded.
    a.app.BloccoCambioNodo = true;
    w.Navigatore()->RendiCorrente(a.Codice("Anagrafica"));
    QCOMPARE(finto->riempimenti, 1);
    a.app.BloccoCambioNodo = false;

    // A failed save tells the user and keeps the working copy.
    gp.destinazione = [](const TDatiNodo&) { throw Errore("Disco pieno"); };
    QVERIFY(!finto->Cambia([&gp] { gp.Aggiungi("Verdi", "Luca", "Docente"); }));
    QCOMPARE(a.i.Mostrati("errore"), std::vector<std::string>{"Disco pieno"});
    QCOMPARE(gp.xGruppoPrivacy.Conta(), std::size_t(2));
}

QTEST_MAIN(TestSezioni)
#include "test_sezioni.moc"
