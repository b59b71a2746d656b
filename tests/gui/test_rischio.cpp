// The risk questionnaire frame, its two dialogs and the chart page, driven offscreen; after each
// action the node's stored rows are checked.
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "risk/EditorQuestionario.h"
#include "risk/ui/GraficoRischio.h"
#include "risk/ui/TFormDatiDomanda.h"
#include "risk/ui/TFormMagnitudoProbabilita.h"
#include "risk/ui/TFrameRischio.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// Code of the risk node. Banco always loads the node with this code, even when the nodes come from
// a file, so any node list passed in must contain it.
constexpr int32_t kNodo = 14;

// The chart page the frame built, as the views linked into this test made it.
GraficoRischio* Grafico(const TFrameRischio& frame) {
    // A failed cast aborts the whole run with qFatal instead of returning null, so later calls on
    // the chart never dereference a null pointer.
    auto* g = qobject_cast<GraficoRischio*>(frame.Grafico());
    if (g == nullptr) {
        qFatal("the chart page is not a GraficoRischio");
    }
    return g;
}

template <typename T>
T* Figlio(QObject* o, const char* nome) {
    // findChild searches all descendants by object name. A renamed or missing widget stops the run
    // here with its name, rather than crashing later on a null pointer.
    auto* w = o->findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) {
        qFatal("missing %s", nome);
    }
    return w;
}

std::vector<RigaQuestionario> Righe() {
    // Two of the six rows, 0 and 3, are topic headers: their question text starts with "ARGOMENTO:
    // ". Measures within one row are separated by " \par ". Row 5 has no measures at all.
    std::vector<RigaQuestionario> r(6);
    r[0].domanda = "ARGOMENTO: Protezione trasmissione dati";
    r[1].domanda = "Intercettazione dati";
    r[1].misureIdonee = "Crittografia \\par Firewall";
    r[2].domanda = "Sottrazione dati";
    r[2].misureIdonee = "Crittografia \\par Firma digitale \\par Firewall \\par Rapporti provider \\par Back-up "
                        "\\par Log file";
    r[3].domanda = "ARGOMENTO: Protezione aree e locali";
    r[4].domanda = "Incendio";
    r[4].misureIdonee = "Sistemi antincendio \\par Piano di emergenza";
    r[5].domanda = "Allagamento";
    return r;
}

// A project holding one risk node, the program state on it and the frame showing the node.
struct Banco {
    // Creates the project file p.prv in the temporary folder and opens it. With no nodes given, it
    // stores one risk node holding the six sample rows; otherwise it inserts the given nodes as
    // they are.
    explicit Banco(const std::vector<TNodo>& nodi = {}) {
        TabellaNodi::Crea(dir() / "p.prv");
        app.TabellaLavoro.Apri(dir() / "p.prv");
        app.ProgettoCorrente = dir() / "p.prv";
        if (nodi.empty()) {
            TNodo n;
            n.codice = kNodo;
            n.nome = "Valutazione del rischio";
            n.tiposin = 10;
            n.dati = ScriviQuestionario(Righe()).Testo();
            app.TabellaLavoro.Inserisci(n);
        } else {
            for (const auto& n : nodi) {
                app.TabellaLavoro.Inserisci(n);
            }
        }
        // Cleared after the inserts so that each test sees the modified flag rise only because of
        // its own actions.
        app.ProgettoModificato = false;
        // Every code the frame asks to find again is collected here, so tests can check which node
        // was reported.
        frame.ritrovaNodo = [this](int32_t c) { ritrovati.push_back(c); };
        frame.resize(1000, 700);
        // The frame must be shown. Keyboard and mouse events, and the isVisibleTo check in
        // radiosAndHeaderRows, depend on the widgets being visible.
        frame.show();
        frame.Carica(*app.TabellaLavoro.Nodo(kNodo));
    }
    std::vector<RigaQuestionario> Memorizzate() {
        // Reads the rows back from the node's stored text in the table, not from the widgets. The
        // checks therefore see only what the frame actually wrote.
        return LeggiQuestionario(TDatiNodo::DaTesto(app.TabellaLavoro.Nodo(kNodo)->dati), in);
    }
    // Index of the selected top-level row; it is -1 if nothing is selected.
    int Corrente() const { return frame.Lista()->indexOfTopLevelItem(frame.Lista()->currentItem()); }
    void Tasto(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        // Sends both press and release, so the test passes whichever of the two events the frame
        // reacts to.
        QTest::keyPress(frame.Lista(), k, mod);
        QTest::keyRelease(frame.Lista(), k, mod);
    }
    // Triggers an action found by object name anywhere under the frame, including actions owned by
    // its menus.
    void Scegli(const char* azione) { Figlio<QAction>(&frame, azione)->trigger(); }

    // Members are built in declaration order. The folder exists before the installation that uses
    // it, the scripted interaction exists before app and editor, and the frame is built last
    // because it takes both by reference.
    prova::CartellaTemporanea dir;
    InterazioneScriptata in;
    Applicazione app{Installazione::Da(dir()), in};
    EditorQuestionario editor{in};
    TFrameRischio frame{app, editor};
    std::vector<int32_t> ritrovati;
};

// Runs `passo` on the modal dialog of type T once it is open.
template <typename T>
void QuandoAperto(std::function<void(T*)> passo) {
    // A zero-delay timer runs only once an event loop spins. Here that is the loop of the modal
    // dialog the caller opens next, so the step sees the dialog open. The step is captured by
    // value because it runs after this function has returned.
    QTimer::singleShot(0, [passo] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            qFatal("dialog not open");
        }
        passo(d);
    });
}

} // namespace

// Each private slot is run by QTest as a separate test. Each test builds its own Banco, so no
// state carries over from one to the next.
class TestRischio : public QObject {
    Q_OBJECT

private slots:
    void keysOnTheList();
    void radiosAndHeaderRows();
    void measureTicksAndMenus();
    void contextMenuAndMultipleUndo();
    void magnitudeProbabilityDialog();
    void questionDataDialog();
    void chartOfTheSampleSchool();
    void chartPageFollowsTheOption();
    void nothingLostOnReload();
    void shownByTheNavigator();
};

void TestRischio::keysOnTheList() {
    Banco b;
    // Row 0 is a header, so loading selects the first question row, 1.
    QCOMPARE(b.Corrente(), 1);
    QVERIFY(!b.app.ProgettoModificato);

    b.Tasto(Qt::Key_Return); // unanswered -> NO, advance
    QCOMPARE(b.Memorizzate()[1].risposta, std::string("NO"));
    QCOMPARE(b.Corrente(), 2);
    QVERIFY(b.app.ProgettoModificato);
    // Storing an answer asks for the node to be found again by its code.
    QCOMPARE(b.ritrovati.back(), kNodo);

    b.Tasto(Qt::Key_Return, Qt::ControlModifier); // SI, stay
    b.Tasto(Qt::Key_2, Qt::ControlModifier);      // M2, stay
    QCOMPARE(b.Corrente(), 2);
    QVERIFY(Figlio<QRadioButton>(&b.frame, "rbM2")->isChecked());
    // Alt sets the probability and moves forward. Row 3 is a header, so it is skipped and the
    // selection lands on 4.
    b.Tasto(Qt::Key_4, Qt::AltModifier); // P4, advance past the next topic's header
    auto m = b.Memorizzate();
    // Joining the three fields shows all of them in one comparison. For example, "SI" + "M2" +
    // "P4" gives "SIM2P4".
    QCOMPARE(m[2].risposta + m[2].magnitudo + m[2].probabilita, std::string("SIM2P4"));
    QCOMPARE(b.Corrente(), 4);

    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(1)); // answered NO
    // Return on a row already answered NO clears the answer instead of repeating it, then moves
    // on.
    b.Tasto(Qt::Key_Return);
    QCOMPARE(b.Memorizzate()[1].risposta, std::string());
    QCOMPARE(b.Corrente(), 2);

    b.Tasto(Qt::Key_Return, Qt::ShiftModifier); // empties answer and codes, advances
    m = b.Memorizzate();
    QCOMPARE(m[2].risposta + m[2].magnitudo + m[2].probabilita, std::string());
    QCOMPARE(b.Corrente(), 4);

    // Alt+3 on a row answered NO changes and stores nothing.
    b.Tasto(Qt::Key_Return, Qt::NoModifier);
    // Row 4 was just answered NO by the Return above, which also moved the selection to 5; the
    // selection is set back here.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(4));
    const std::string prima = b.app.TabellaLavoro.Nodo(kNodo)->dati;
    // Cleared so that any write caused by the key would show up as a raised flag.
    b.app.ProgettoModificato = false;
    b.Tasto(Qt::Key_3, Qt::AltModifier);
    QCOMPARE(b.app.TabellaLavoro.Nodo(kNodo)->dati, prima);
    QVERIFY(!b.app.ProgettoModificato);
    QCOMPARE(b.Corrente(), 4);

    // A header row: nothing changes, but it is stored and stays.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(3));
    // On a header the key still stores the node and raises the flag, but the answer stays empty
    // and the selection does not move.
    b.Tasto(Qt::Key_Return);
    QVERIFY(b.app.ProgettoModificato);
    QCOMPARE(b.Corrente(), 3);
    QCOMPARE(b.Memorizzate()[3].risposta, std::string());

    // While the navigator locks node changes, keys are ignored.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(5));
    // The lock is set only around this one key press, so it cannot leak into later checks.
    b.app.BloccoCambioNodo = true;
    b.Tasto(Qt::Key_Return);
    b.app.BloccoCambioNodo = false;
    QCOMPARE(b.Memorizzate()[5].risposta, std::string());
}

void TestRischio::radiosAndHeaderRows() {
    Banco b;
    auto* si = Figlio<QRadioButton>(&b.frame, "rbSI");
    auto* no = Figlio<QRadioButton>(&b.frame, "rbNO");
    auto* gm = Figlio<QGroupBox>(&b.frame, "grpMagnitudo");
    // On an unanswered row the answer buttons are usable, but the magnitude group stays disabled
    // until the answer is SI.
    QVERIFY(si->isEnabled() && !gm->isEnabled());
    QTest::mouseClick(si, Qt::LeftButton);
    QVERIFY(gm->isEnabled() && Figlio<QTreeWidget>(&b.frame, "xMisureAdottate")->isEnabled());
    QTest::mouseClick(Figlio<QRadioButton>(&b.frame, "rbM3"), Qt::LeftButton);
    QTest::mouseClick(Figlio<QRadioButton>(&b.frame, "rbP1"), Qt::LeftButton);
    auto m = b.Memorizzate();
    QCOMPARE(m[1].risposta + m[1].magnitudo + m[1].probabilita, std::string("SIM3P1"));
    // Column 1 of the list mirrors the stored magnitude code.
    QCOMPARE(b.frame.Lista()->topLevelItem(1)->text(1), QStringLiteral("M3"));

    // Releasing the mouse over "NO" answers and moves on; the codes go.
    QTest::mouseClick(no, Qt::LeftButton);
    // Answering NO by mouse drops the magnitude and probability codes stored under SI.
    m = b.Memorizzate();
    QCOMPARE(m[1].risposta + m[1].magnitudo + m[1].probabilita, std::string("NO"));
    QCOMPARE(b.Corrente(), 2);
    // The keyboard's space on "NO" answers without moving.
    no->setFocus();
    // The same button used from the keyboard records the answer but leaves the selection where it
    // is, unlike the mouse click above.
    QTest::keyClick(no, Qt::Key_Space);
    QCOMPARE(b.Memorizzate()[2].risposta, std::string("NO"));
    QCOMPARE(b.Corrente(), 2);

    // ">" skips the next topic's header; "<" comes back.
    QTest::mouseClick(Figlio<QToolButton>(&b.frame, "btnSeguente"), Qt::LeftButton);
    QCOMPARE(b.Corrente(), 4);
    QTest::mouseClick(Figlio<QToolButton>(&b.frame, "btnPrecedente"), Qt::LeftButton);
    QCOMPARE(b.Corrente(), 2);

    // A header row: red and bold sub-items, answer panel disabled.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(3));
    QVERIFY(!si->isEnabled() && !no->isEnabled() && !gm->isEnabled());
    QCOMPARE(Figlio<QPlainTextEdit>(&b.frame, "xDomanda")->toPlainText(),
             QStringLiteral("ARGOMENTO: Protezione aree e locali"));
    auto* voce = b.frame.Lista()->topLevelItem(3);
    // Column 3 of a header row is red and bold. Rows 4 onwards check that a plain row has neither
    // the bold font nor a brush set.
    QCOMPARE(voce->foreground(3).color(), QColor(Qt::red));
    QVERIFY(voce->font(3).bold());
    QVERIFY(!b.frame.Lista()->topLevelItem(4)->font(3).bold());
    QVERIFY(b.frame.Lista()->topLevelItem(4)->foreground(3).style() == Qt::NoBrush);

    // Every control is named for assistive technology.
    for (auto* w : b.frame.findChildren<QWidget*>()) {
        const bool controllo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
        if (controllo && qobject_cast<QHeaderView*>(w) == nullptr && !w->objectName().startsWith(QStringLiteral("qt_")) &&
            w->isVisibleTo(&b.frame)) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName() + QString::fromLatin1(w->metaObject()->className())));
        }
    }
}

void TestRischio::measureTicksAndMenus() {
    Banco b;
    // Row 2 has six suitable measures, and it is answered SI here so that the measure list becomes
    // enabled.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(2));
    QTest::mouseClick(Figlio<QRadioButton>(&b.frame, "rbSI"), Qt::LeftButton);
    auto* adottate = Figlio<QTreeWidget>(&b.frame, "xMisureAdottate");
    QCOMPARE(adottate->topLevelItemCount(), 6);
    // Ticks are set out of order, 5 before 2. The stored text still follows the list order:
    // "Firewall \par Log file".
    adottate->topLevelItem(5)->setCheckState(0, Qt::Checked); // "Log file" first, stored in list order
    adottate->topLevelItem(2)->setCheckState(0, Qt::Checked);
    QCOMPARE(b.Memorizzate()[2].misureAdottate, std::string("Firewall \\par Log file"));

    auto* daAdottare = Figlio<QTreeWidget>(&b.frame, "xMisureDaAdottare");
    Figlio<QAction>(Figlio<QMenu>(&b.frame, "MenuMisureDaAdottare"), "actSelezionaTutti")->trigger();
    // Selecting all makes the to-adopt text equal to the row's full list of suitable measures,
    // with the same separators.
    QCOMPARE(b.Memorizzate()[2].misureDaAdottare, Righe()[2].misureIdonee);
    QCOMPARE(daAdottare->topLevelItem(3)->checkState(0), Qt::Checked);
    Figlio<QAction>(Figlio<QMenu>(&b.frame, "MenuMisureDaAdottare"), "actDeselezionaTutti")->trigger();
    QCOMPARE(b.Memorizzate()[2].misureDaAdottare, std::string());

    // The ticks are shown again when the row is selected again.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(1));
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(2));
    QCOMPARE(adottate->topLevelItem(2)->checkState(0), Qt::Checked);
    QCOMPARE(adottate->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // An unanswered row's measure lists cannot be ticked.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(4));
    QVERIFY(!adottate->isEnabled());
}

void TestRischio::contextMenuAndMultipleUndo() {
    Banco b;
    // Builds a four-character mask from the enabled states of SI, NO, the single undo and the
    // multiple-undo menu, in that order. For example, "1101" means SI and NO are available, single
    // undo is not, and the menu is.
    auto abilitate = [&b] {
        b.frame.PreparaMenu();
        QString s;
        for (const char* n : {"actSI", "actNO", "actAnnulla"}) {
            s += Figlio<QAction>(&b.frame, n)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return s + (Figlio<QMenu>(&b.frame, "MenuAnnullaMultiplo")->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
    };
    QCOMPARE(abilitate(), QStringLiteral("1101")); // unanswered
    // Unlike Return, choosing NO from the menu leaves the selection on row 1.
    b.Scegli("actNO");
    QCOMPARE(b.Memorizzate()[1].risposta, std::string("NO"));
    QCOMPARE(b.Corrente(), 1);
    QCOMPARE(abilitate(), QStringLiteral("1011"));
    b.Scegli("actAnnulla");
    QCOMPARE(b.Memorizzate()[1].risposta, std::string());
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(0));
    // On header row 0 only the multiple-undo menu stays enabled.
    QCOMPARE(abilitate(), QStringLiteral("0001"));

    // "Annulla multiplo": only the "SI" rows, then everything after the confirmation.
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(1));
    // Row 1 gets SI with Ctrl+Return. Row 2 then gets NO with a plain Return, which moves the
    // selection on.
    b.Tasto(Qt::Key_Return, Qt::ControlModifier);
    b.frame.Lista()->setCurrentItem(b.frame.Lista()->topLevelItem(2));
    b.Tasto(Qt::Key_Return);
    // Scripted replies to the confirmation prompt, used in order. The first "no" cancels, so row 1
    // keeps SI. The second "si" lets the SI-only undo clear row 1 while row 2 keeps NO.
    b.in.risposte = {"no", "si"};
    b.Scegli("actSoloSI");
    QCOMPARE(b.Memorizzate()[1].risposta, std::string("SI"));
    b.Scegli("actSoloSI");
    auto m = b.Memorizzate();
    QCOMPARE(m[1].risposta + m[2].risposta, std::string("NO"));
    // Column 0 of the list is cleared together with the stored answer.
    QCOMPARE(b.frame.Lista()->topLevelItem(1)->text(0), QString());
    QCOMPARE(b.in.Mostrati("domanda").back(), std::string("Confermi l'annullamento dell'analisi?"));
    b.in.risposte = {"si"};
    // The undo of every row is confirmed by the single "si" reply, which also clears the NO on row
    // 2.
    b.Scegli("actTutti");
    QCOMPARE(b.Memorizzate()[2].risposta, std::string());
    QCOMPARE(b.frame.Lista()->topLevelItem(2)->text(0), QString());

    // Font sizes: the list and, two points less, the question box.
    b.Scegli("actCarattereLista12");
    // Choosing a list size also sets the question box two points smaller, 12 giving 10.
    QCOMPARE(b.frame.Lista()->font().pointSize(), 12);
    QCOMPARE(Figlio<QPlainTextEdit>(&b.frame, "xDomanda")->font().pointSize(), 10);
    QVERIFY(Figlio<QAction>(&b.frame, "actCarattereLista12")->isChecked());
    b.Scegli("actCarattereDomanda14");
    // Choosing a question size changes only the question box; the list keeps 12.
    QCOMPARE(Figlio<QPlainTextEdit>(&b.frame, "xDomanda")->font().pointSize(), 14);
    QCOMPARE(b.frame.Lista()->font().pointSize(), 12);
}

void TestRischio::magnitudeProbabilityDialog() {
    Banco b;
    bool visto = false;
    // The step runs inside the dialog's own event loop. visto shows afterwards that it ran at all.
    QuandoAperto<TFormMagnitudoProbabilita>([&b, &visto](TFormMagnitudoProbabilita* d) {
        visto = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Magnitudo / Probabilità"));
        // The dialog's left edge is aligned with the list's left edge in screen coordinates.
        QCOMPARE(d->x(), b.frame.Lista()->mapToGlobal(QPoint(0, 0)).x());
        auto* ok = Figlio<QPushButton>(d, "btnOK");
        // OK with nothing chosen shows a message and leaves the dialog open. The same happens when
        // only the magnitude is chosen.
        ok->click();
        QCOMPARE(b.in.Mostrati("informazione").back(), std::string("Scegliere la MAGNITUDO!"));
        Figlio<QRadioButton>(d, "rbM2")->click();
        ok->click();
        QCOMPARE(b.in.Mostrati("informazione").back(), std::string("Scegliere la PROBABILITA'!"));
        QVERIFY(d->isVisible());
        Figlio<QRadioButton>(d, "rbP3")->click();
        ok->click();
    });
    b.frame.ApriMagnitudoProbabilita();
    QVERIFY(visto);
    auto m = b.Memorizzate();
    // Confirming the dialog on unanswered row 1 also stores SI, together with the two codes
    // chosen.
    QCOMPARE(m[1].risposta + m[1].magnitudo + m[1].probabilita, std::string("SIM2P3"));
    QVERIFY(Figlio<QRadioButton>(&b.frame, "rbP3")->isChecked());
    QCOMPARE(b.frame.Lista()->topLevelItem(1)->text(2), QStringLiteral("P3"));

    // Pre-set to the row's codes; "&Annulla" changes nothing.
    QuandoAperto<TFormMagnitudoProbabilita>([](TFormMagnitudoProbabilita* d) {
        // The button ids match the code digits, so M2 and P3 pre-select ids 2 and 3.
        QCOMPARE(d->Magnitudo()->checkedId(), 2);
        QCOMPARE(d->Probabilita()->checkedId(), 3);
        Figlio<QRadioButton>(d, "rbM4")->click();
        Figlio<QPushButton>(d, "btnAnnulla")->click();
    });
    b.frame.ApriMagnitudoProbabilita();
    // Cancel discards the click on M4, so the stored magnitude stays M2.
    QCOMPARE(b.Memorizzate()[1].magnitudo, std::string("M2"));

    // Placed above the click when it would not fit below.
    TFormMagnitudoProbabilita d(b.editor);
    const QRect schermo = b.frame.screen()->availableGeometry();
    // The point is 5 pixels above the bottom of the available screen area, so the dialog cannot
    // fit below it. It is placed above, with its bottom edge 24 pixels above the point.
    d.Posiziona(b.frame.Lista(), QPoint(10, schermo.bottom() - 5));
    QCOMPARE(d.y() + d.height(), schermo.bottom() - 5 - 24);
}

void TestRischio::questionDataDialog() {
    Banco b;
    auto righe = Righe();
    // Row 1 gets SI, M1, P1 and a measure; row 2 gets SI with no codes. Row 4 gets SI but belongs
    // to the second topic.
    righe[1].risposta = "SI", righe[1].magnitudo = "M1", righe[1].probabilita = "P1";
    righe[1].misureAdottate = "Firewall";
    righe[2].risposta = "SI";
    righe[4].risposta = "SI", righe[4].magnitudo = "M4";
    // Writes straight into the table, bypassing the frame, so the frame has to load the node again
    // to see it.
    b.app.TabellaLavoro.ScriviDati(kNodo, ScriviQuestionario(righe).Testo());
    b.frame.Carica(*b.app.TabellaLavoro.Nodo(kNodo));

    QuandoAperto<TFormDatiDomanda>([](TFormDatiDomanda* d) {
        // Row 4 is also SI but under the other topic, so only rows 1 and 2 are listed.
        QCOMPARE(d->Elenco()->topLevelItemCount(), 2); // the "SI" rows of the first topic only
        QCOMPARE(d->Magnitudo()->currentIndex(), 0);
        QCOMPARE(Figlio<QPlainTextEdit>(d, "xMisureAdottate")->toPlainText(), QStringLiteral("Firewall"));
        d->Magnitudo()->setFocus();
        // Index 0 is M1, so one step down selects M2 for row 1.
        QTest::keyClick(d->Magnitudo(), Qt::Key_Down); // M2
        d->Elenco()->setCurrentItem(d->Elenco()->topLevelItem(1));
        // Row 2 has no magnitude, so the combo shows no selection (-1). One step down on the
        // probability then selects index 0, which is P1.
        QCOMPARE(d->Magnitudo()->currentIndex(), -1);
        QTest::keyClick(d->Probabilita(), Qt::Key_Down);
        QCOMPARE(d->Elenco()->topLevelItem(1)->text(2), QStringLiteral("P1"));
        Figlio<QPushButton>(d, "btnOK")->click();
    });
    // The label passed is shorter than the full topic title "Protezione trasmissione dati", and
    // still selects the first topic.
    b.frame.ApriDatiDomanda(QStringLiteral("Protezione trasmissione"));
    const auto m = b.Memorizzate();
    QCOMPARE(m[1].magnitudo + m[1].probabilita, std::string("M2P1"));
    QCOMPARE(m[2].probabilita, std::string("P1"));
    QCOMPARE(m[1].misureAdottate, std::string("Firewall"));
    // Confirming the dialog keeps the measure fields of each row intact.
    QCOMPARE(m[2].misureIdonee, righe[2].misureIdonee);
    QCOMPARE(b.frame.Lista()->topLevelItem(1)->text(1), QStringLiteral("M2"));

    // A label of no topic lists nothing; "&OK" changes nothing.
    TFormDatiDomanda vuoto(b.editor, "Nessun argomento");
    // A label matching no topic gives an empty list and a disabled magnitude combo.
    QCOMPARE(vuoto.Elenco()->topLevelItemCount(), 0);
    QVERIFY(!vuoto.Magnitudo()->isEnabled());
}

void TestRischio::chartOfTheSampleSchool() {
    // The sample project is read whole as text, and its nodes replace Banco's default risk node.
    std::ifstream f(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    Banco b(NodiDaJson(s.str()));
    // The option is set before loading again so that the frame builds its chart page.
    b.app.parametri.VisualizzaGrafico = true;
    b.frame.Carica(*b.app.TabellaLavoro.Nodo(kNodo));
    QCOMPARE(b.editor.aArgomenti.size(), 57u);

    for (const bool mediato : {false, true}) {
        Figlio<QCheckBox>(&b.frame, "xGraficoMediato")->setChecked(mediato);
        // Expected bars computed straight from the stored rows.
        std::vector<std::pair<std::string, double>> attese;
        int somma = 0, conta = 0;
        std::string etichetta;
        const auto chiudi = [&] {
            // In the simple mode a topic gets a bar only if its total is above zero. In the
            // averaged mode it gets one if it has at least one SI row, even when the average is
            // zero.
            if (mediato ? conta > 0 : somma > 0) {
                attese.emplace_back(etichetta, mediato ? double(somma) / conta : somma);
            }
        };
        for (const auto& r : b.Memorizzate()) {
            if (r.domanda.rfind("ARGOMENTO: ", 0) == 0) {
                if (!etichetta.empty()) {
                    chiudi();
                }
                // The text after the 11-character "ARGOMENTO: " prefix, cut to 30 characters. For
                // example, "ARGOMENTO: Protezione trasmissione dati" gives "Protezione
                // trasmissione dati".
                etichetta = r.domanda.substr(11, 30);
                somma = conta = 0;
            } else if (r.risposta == "SI") {
                somma += ValoreRischio(r.magnitudo, r.probabilita);
                ++conta;
            }
        }
        // The last topic has no header after it, so it is closed here.
        chiudi();
        QVERIFY(!attese.empty());
        QChart* g = Grafico(b.frame)->Grafico();
        QVERIFY(g->title().startsWith(mediato ? QStringLiteral("Grafico Mediato") : QStringLiteral("Grafico Semplice")));
        auto* serie = qobject_cast<QAbstractBarSeries*>(g->series().constFirst());
        QCOMPARE(serie->count(), static_cast<int>(attese.size()));
        for (int i = 0; i < serie->count(); ++i) {
            QBarSet* set = serie->barSets()[i];
            QCOMPARE(set->label(), QString::fromLatin1(attese[static_cast<std::size_t>(i)].first.c_str()));
            // Bar set i holds its value only at position i. Since every other position is empty,
            // the set's sum equals that value.
            QCOMPARE(set->at(i), attese[static_cast<std::size_t>(i)].second);
            QCOMPARE(set->sum(), attese[static_cast<std::size_t>(i)].second); // every other position is empty
        }
    }

    // The bitmap, and PNG when asked by name, are readable pictures.
    for (const char* nome : {"Grafico.bmp", "Grafico.png"}) {
        const fs::path file = b.dir() / nome;
        // The scripted reply supplies the file name for the save prompt.
        b.in.risposte = {file.string()};
        QVERIFY(Grafico(b.frame)->SalvaBitmap());
        QImageReader lettore(QString::fromStdString(file.string()));
        // Skipping the 8 characters of "Grafico." leaves the extension, "bmp" or "png", which must
        // match the format the reader detects.
        QCOMPARE(lettore.format(), QByteArray(nome + 8));
        const QImage img = lettore.read();
        QVERIFY(!img.isNull() && img.width() > 100);
    }
    QCOMPARE(b.in.Mostrati("salva").front(), std::string("Salva diagramma di Gantt come bitmap"));
    // A folder that cannot be written: the message, and no picture claimed.
    b.in.risposte = {(b.dir() / "manca" / "Grafico.bmp").string()};
    QVERIFY(!Grafico(b.frame)->SalvaBitmap());
    QCOMPARE(b.in.Mostrati("errore").size(), 1u);
}

void TestRischio::chartPageFollowsTheOption() {
    Banco b;
    auto* pagine = b.frame.Pagine();
    // Tab 1, the chart, stays hidden until the option is set and the pages are refreshed.
    QVERIFY(!pagine->isTabVisible(1));
    b.app.parametri.VisualizzaGrafico = true;
    b.frame.AggiornaPagine();
    QVERIFY(pagine->isTabVisible(1));
    pagine->setCurrentIndex(1);
    // Switching to the chart tab is what the bar count here is checked after; with no SI answer
    // there is no bar.
    QCOMPARE(Grafico(b.frame)->Serie().barre.size(), 0u); // nothing answered "SI" yet
    pagine->setCurrentIndex(0);
    b.Tasto(Qt::Key_Return, Qt::ControlModifier);
    b.Tasto(Qt::Key_4, Qt::ControlModifier);
    b.Tasto(Qt::Key_2, Qt::AltModifier);
    pagine->setCurrentIndex(1);
    QCOMPARE(Grafico(b.frame)->Serie().barre.size(), 1u);
    // Row 1 answered SI with M4 and P2 gives the only bar, with value 8.
    QCOMPARE(Grafico(b.frame)->Serie().barre[0].valore, 8.0);
    b.app.parametri.VisualizzaGrafico = false;
    b.frame.AggiornaPagine();
    QVERIFY(!pagine->isTabVisible(1));
    // Hiding the chart tab while it is shown moves the current tab back to 0.
    QCOMPARE(pagine->currentIndex(), 0);
}

void TestRischio::nothingLostOnReload() {
    Banco b;
    b.Tasto(Qt::Key_Return, Qt::ControlModifier);
    b.Tasto(Qt::Key_1, Qt::ControlModifier);
    // Row 1 has two suitable measures; the second one is ticked.
    Figlio<QTreeWidget>(&b.frame, "xMisureAdottate")->topLevelItem(1)->setCheckState(0, Qt::Checked);
    const auto attese = b.editor.aArgomenti;
    // Another node shown and this one shown again, by a fresh model as after a close and reopen.
    EditorQuestionario altro(b.in);
    TFrameRischio nuovo(b.app, altro);
    nuovo.Carica(*b.app.TabellaLavoro.Nodo(kNodo));
    QCOMPARE(altro.aArgomenti, attese);
    QCOMPARE(nuovo.Lista()->topLevelItem(1)->text(0), QStringLiteral("SI"));
    // The ticks are rebuilt per measure from the stored text: the first unticked, the second
    // ticked.
    QCOMPARE(altro.misureAdottate.spunte, (std::vector<bool>{false, true}));
}

void TestRischio::shownByTheNavigator() {
    prova::CartellaTemporanea dir;
    // Only the norms folder and the help data file are copied into the temporary installation.
    fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
    fs::create_directories(dir() / "oggcus");
    fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "helpcus.dat", dir() / "oggcus" / "helpcus.dat");
    InterazioneScriptata in;
    Applicazione app{Installazione::Da(dir()), in};
    // The program start is expected to return false here.
    QVERIFY(!AvviaProgramma(app));
    CreaProgetto(app, "Rischio");
    TFormMasterCustos w(app);
    w.Navigatore()->RiprendiNavigatore();
    // The risk node is looked up by its name in the new project rather than by a fixed code.
    const int32_t codice = app.TabellaLavoro.NodoPerNome(std::string(kNodoRischio))->codice;
    w.Navigatore()->RendiCorrente(codice);

    // The navigator shows the node's page in its stacked widget, which must be the risk frame.
    auto* frame = qobject_cast<TFrameRischio*>(w.Navigatore()->findChild<QStackedWidget*>()->currentWidget());
    QVERIFY(frame != nullptr);
    QVERIFY(frame->Lista()->topLevelItemCount() > 40);
    const int riga = frame->Lista()->indexOfTopLevelItem(frame->Lista()->currentItem());
    QCOMPARE(riga, 1);
    app.ProgettoModificato = false;
    // Only a key release is sent, with no press, and it is enough for the frame to store SI and
    // raise the modified flag.
    QTest::keyRelease(frame->Lista(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(app.ProgettoModificato);
    QCOMPARE(LeggiQuestionario(TDatiNodo::DaTesto(app.TabellaLavoro.Nodo(codice)->dati), in)[1].risposta, std::string("SI"));
    // Answering does not move the navigator off the risk node.
    QCOMPARE(w.Navigatore()->NodoCorrente()->codice, codice);
}

// Creates the QApplication and runs the private slots in declaration order.
QTEST_MAIN(TestRischio)
#include "test_rischio.moc"
