/*
 * Qt Test suite that drives the section frames and dialogs of the main window against a fresh
 * installation with one project open, scripting every question the program asks and recording
 * every message it shows. Each test builds an AmbienteGui, opens a TFormMasterCustos on it, makes
 * a tree node current through the navigator and takes that node's frame from the registry by its
 * type number. It then acts on the controls, mostly through real keystrokes so input filters run.
 * Results are checked both on screen and in the node's stored text. Modal dialogs are handled by
 * AllApertura, which must be called before the command that opens the dialog.
 */
#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "risk/Questionario.h"
#include "sections/ImportaPersonale.h"
#include "sections/ui/FrameSezione.h"
#include "sections/ui/TFormAnagraficaInsMod.h"
#include "sections/ui/TFormImportaPersonale.h"
#include "sections/ui/TFormMembroInsMod.h"
#include "sections/ui/TFrameAnagrafica.h"
#include "sections/ui/TFrameGruppoPrivacy.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TestoQt.h"
#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// A fresh installation with the program state on it and one new project open.
struct AmbienteGui {
    // Copies the rule files and two program files from the source tree into the temporary
    // directory before AvviaProgramma runs, because start-up reads them from the installation. By
    // then `app` already exists, built in the member initialisers. A non-zero result from
    // AvviaProgramma is treated as failure and stops the whole run through qFatal, so no test runs
    // on a half-started program.
    explicit AmbienteGui(const std::string& progetto = "Prova") {
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
        fs::create_directories(dir() / "oggcus");
        for (const char* file : {"helpcus.dat", "MisureMinimeAgID.txt"}) {
            fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / file, dir() / "oggcus" / file);
        }
        if (AvviaProgramma(app)) {
            qFatal("start-up failed");
        }
        CreaProgetto(app, progetto);
    }
    // These helpers look nodes up by name in the working table of the open project. Valore parses
    // the node's stored text and returns the value of one key, such as "NumLuoghi".
    int32_t Codice(const std::string& nome) { return app.TabellaLavoro.NodoPerNome(nome)->codice; }
    std::string Dati(const std::string& nome) { return app.TabellaLavoro.NodoPerNome(nome)->dati; }
    std::string Valore(const std::string& nome, const std::string& chiave) {
        return LeggiValore(TDatiNodo::DaTesto(Dati(nome)), chiave);
    }

    // Members are built in declaration order, so `dir` and `i` are ready before `app`, whose
    // initialiser calls dir() and is passed `i`. Moving `app` above them would hand it an unbuilt
    // directory and interaction.
    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
};

// Finds a descendant by object name and stops the run with qFatal if none exists, so a renamed
// control fails at once with its name, not later at a null pointer.
template <typename T>
T* Figlio(QObject* o, const QString& nome) {
    auto* w = o->findChild<T*>(nome);
    if (w == nullptr) {
        qFatal("missing %s", qPrintable(nome));
    }
    return w;
}

// Overload for string literals; it converts the name as Latin-1 and defers to the QString version.
template <typename T>
T* Figlio(QObject* o, const char* nome) {
    return Figlio<T>(o, QString::fromLatin1(nome));
}

// Runs `azione` on the modal dialog of type T that the next command opens; a dialog still open afterwards
// is cancelled, so a failing test never hangs.
template <typename T>
void AllApertura(std::function<void(T&)> azione) {
    // A zero-delay single shot runs on the next event-loop pass, which happens inside the modal
    // dialog's own loop once the triggering command opens it. If the active modal widget is not a
    // T, any QDialog found is rejected so the command's exec returns and the test goes on. Every
    // other QWidget is left open.
    QTimer::singleShot(0, [azione] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            auto* m = QApplication::activeModalWidget();
            qWarning("no dialog of the expected type: %s", m != nullptr ? m->metaObject()->className() : "none");
            if (auto* altro = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                altro->reject();
            }
            return;
        }
        azione(*d);
        // Covers actions that end with the dialog still open, for instance when a validation
        // refused OK, so the command that opened it can return.
        if (d->isVisible()) {
            d->reject();
        }
    });
}

// Only a QLineEdit is cleared first; in other widgets the text is added to what is already there.
// Typing with keyClicks, unlike setText, passes every character through the control's filter and
// change handlers.
void Scrivi(QWidget* w, const QString& testo) {
    if (auto* c = qobject_cast<QLineEdit*>(w)) {
        c->clear();
    }
    QTest::keyClicks(w, testo);
}

// Texts of every column of top-level row `r`; the row must exist.
QStringList Riga(QTreeWidget* v, int r) {
    QStringList out;
    for (int c = 0; c < v->columnCount(); ++c) {
        out << v->topLevelItem(r)->text(c);
    }
    return out;
}

// A frame that records its fillings and changes the privacy group on request.
class FrameFinto final : public FrameSezione {
public:
    using FrameSezione::FrameSezione;
    // Number of Riempi calls, which is how the test sees whether navigation loaded the frame.
    int riempimenti = 0;
    using FrameSezione::Cambia;

protected:
    void Riempi() override { ++riempimenti; }
};

} // namespace

// Each private slot is one test case, run by QTest in declaration order, each on its own
// AmbienteGui.
class TestSezioni : public QObject {
    Q_OBJECT

private slots:
    void dispatchLoadsAndSaves();
    void schoolFrame();
    void controllerAndLists();
    void personDialogRules();
    void privacyGroup();
    void staffImport();
    void everyControlIsNamed();
    void sampleSchoolWalk();
    void keyboardReachesEveryControl();
};

// Registers one fake frame for types 16 and 15 and checks that it is added to the navigator's
// stack only once, as its last page. It then checks that making a node current fills and shows it,
// and that the header reads the node's name with a leading space.
void TestSezioni::dispatchLoadsAndSaves() {
    AmbienteGui a;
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
    // Cambia runs the change on the model and saves it into the node; true means the save
    // succeeded. The node text then contains the added surname and the project is marked modified.
    QVERIFY(finto->Cambia([&gp] { gp.Aggiungi("Rossi", "Anna", "Docente"); }));
    QVERIFY(a.app.ProgettoModificato);
    QVERIFY(a.Dati("Gruppo privacy").find("Rossi") != std::string::npos);

    // While node changes are blocked nothing is loaded.
    a.app.BloccoCambioNodo = true;
    // With BloccoCambioNodo set, the node change does not reach the frame, so the fill count stays
    // at 1.
    w.Navigatore()->RendiCorrente(a.Codice("Anagrafica"));
    QCOMPARE(finto->riempimenti, 1);
    a.app.BloccoCambioNodo = false;

    // A failed save tells the user and keeps the working copy.
    gp.destinazione = [](const TDatiNodo&) { throw Errore("Disco pieno"); };
    QVERIFY(!finto->Cambia([&gp] { gp.Aggiungi("Verdi", "Luca", "Docente"); }));
    QCOMPARE(a.i.Mostrati("errore"), std::vector<std::string>{"Disco pieno"});
    QCOMPARE(gp.xGruppoPrivacy.Conta(), std::size_t(2));
}

namespace {

// Splits stored node text into its lines as TDatiNodo reads them, so whole nodes can be compared
// line by line.
std::vector<std::string> Righe(const std::string& dati) { return TDatiNodo::DaTesto(dati).Righe(); }

// The main window on the open project, shown, with its tree loaded.
struct Finestra {
    // Shows the window and the navigator, then loads the tree, so frames reached through Mostra
    // are visible and isVisible checks hold.
    explicit Finestra(Applicazione& app) : w(app) {
        w.show();
        w.Navigatore()->show();
        w.Navigatore()->RiprendiNavigatore();
    }
    // Makes the named node current and returns the registered frame for `tipo`; the caller passes
    // the type that matches the node. Frame can return null for an unregistered type, which
    // sampleSchoolWalk relies on.
    QWidget* Mostra(AmbienteGui& a, const std::string& nodo, int tipo) {
        w.Navigatore()->RendiCorrente(a.Codice(nodo));
        return w.Registro()->Frame(tipo);
    }
    TFormMasterCustos w;
};

// Opens the sample school in `a`; its nodes as stored.
std::vector<TNodo> ApriEsempio(AmbienteGui& a) {
    // Converts the sample JSON into a project file under "commesse", then opens it. A failed open
    // only warns, so callers that need the project check ProgettoAperto. The parsed nodes are
    // returned as the expected stored state.
    const fs::path file = a.dir() / "commesse" / "Esempio" / "Esempio.prv";
    fs::create_directories(file.parent_path());
    std::ifstream in(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json", std::ios::binary);
    std::stringstream json;
    json << in.rdbuf();
    auto nodi = NodiDaJson(json.str());
    ScriviProgetto(file, nodi);
    if (!ApriProgetto(a.app, file)) {
        qWarning("sample school not opened");
    }
    return nodi;
}

// The controls of `frame` that Tab visits from `primo` until it leaves the frame or comes back, named by
// object name or, for the toolbar buttons, by their text.
QStringList GiroTab(QWidget* frame, QWidget* primo) {
    // Starts focus on `primo` and presses Tab up to 80 times, stopping when focus is lost, leaves
    // the frame or comes back to `primo`. The cap ends a walk that cycles without returning to
    // `primo`. An unnamed button is listed by its text, so a toolbar's "Inserisci" button appears
    // as "Inserisci".
    primo->setFocus(Qt::TabFocusReason);
    QStringList giro;
    for (int i = 0; i < 80; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (f == nullptr || !frame->isAncestorOf(f) || (i > 0 && f == primo)) {
            break;
        }
        const auto* b = qobject_cast<QAbstractButton*>(f);
        giro << (f->objectName().isEmpty() && b != nullptr ? b->text() : f->objectName());
        QTest::keyClick(f, Qt::Key_Tab);
    }
    return giro;
}

} // namespace

// Type 2 is the frame of the "Dati generali" node.
void TestSezioni::schoolFrame() {
    AmbienteGui a;
    a.app.parametri.IntestazioneScuola = "Istituto";
    a.app.parametri.NomeScuola = "Alfa";
    Finestra fin(a.app);
    auto* f = fin.Mostra(a, "Dati generali", 2);
    QVERIFY(f->isVisible());
    // The read-only name joins the two parameters with " - ": "Istituto" and "Alfa" give "Istituto
    // - Alfa".
    QCOMPARE(Figlio<QLineEdit>(f, "xScuolaNome")->text(), QStringLiteral("Istituto - Alfa"));
    QVERIFY(Figlio<QLineEdit>(f, "xScuolaNome")->isReadOnly());

    a.app.ProgettoModificato = false;
    // Typing a single field is enough to mark the project modified.
    Scrivi(Figlio<QLineEdit>(f, "xScuolaIndirizzo"), QStringLiteral("Via Roma 1"));
    QVERIFY(a.app.ProgettoModificato);
    // Numeric filter: one point, a comma becoming it, letters dropped; at most five characters.
    const struct {
        const char* casella;
        const char* tasti;
        const char* atteso;
    } filtri[] = {
        {"xScuolaCap", "1a2,3.4", "12.34"},
        {"xScuolaCap", "061234", "06123"},
        {"xScuolaNumRevisione", "0x1", "01"},
        {"xScuolaProvincia", "PGX", "PG"},
    };
    for (const auto& c : filtri) {
        auto* box = Figlio<QLineEdit>(f, c.casella);
        Scrivi(box, QString::fromLatin1(c.tasti));
        QCOMPARE(box->text(), QString::fromLatin1(c.atteso));
        QCOMPARE(a.Valore("Dati generali", std::string(c.casella).substr(1)), std::string(c.atteso));
    }
    // "Prima revisione" writes "00" whichever way it is clicked.
    auto* nuova = Figlio<QCheckBox>(f, "xScuolaNuovaRevisione");
    // The box is clicked twice, checked then unchecked, and both clicks reset the revision number
    // to "00", even after "3" was typed between them. The stored flag therefore ends as "FALSE".
    nuova->click();
    QCOMPARE(Figlio<QLineEdit>(f, "xScuolaNumRevisione")->text(), QStringLiteral("00"));
    Scrivi(Figlio<QLineEdit>(f, "xScuolaNumRevisione"), QStringLiteral("3"));
    nuova->click();
    QCOMPARE(Figlio<QLineEdit>(f, "xScuolaNumRevisione")->text(), QStringLiteral("00"));
    Figlio<QDateEdit>(f, "xScuolaDataInizio")->setDate(QDate(2026, 9, 15));
    auto* note = Figlio<QPlainTextEdit>(f, "xScuolaNote");
    QTest::keyClicks(note, QStringLiteral("riga uno"));
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("riga due"));
    // Stored layout: each key line starts with '#' and is followed by its value. An untouched
    // field stores an empty line, the date is saved as day/month/year, and the note's lines sit
    // between the two memo markers.
    const std::vector<std::string> attese = {
        "#ScuolaNome", "Istituto - Alfa", "#ScuolaIndirizzo", "Via Roma 1", "#ScuolaCap", "06123",
        "#ScuolaProvincia", "PG", "#ScuolaComune", "", "#ScuolaDataInizio", "15/09/2026",
        "#ScuolaNuovaRevisione", "FALSE", "#ScuolaNumRevisione", "00", "#ScuolaNote", "[Inizio Memo]",
        "riga uno", "riga due", "[Fine Memo]"};
    QCOMPARE(Righe(a.Dati("Dati generali")), attese);

    // Another node and back: the frame shows what is stored.
    fin.Mostra(a, "Anagrafica", 3);
    fin.Mostra(a, "Dati generali", 2);
    QCOMPARE(Figlio<QLineEdit>(f, "xScuolaIndirizzo")->text(), QStringLiteral("Via Roma 1"));
    QCOMPARE(note->toPlainText(), QStringLiteral("riga uno\nriga due"));
    QCOMPARE(Figlio<QDateEdit>(f, "xScuolaDataInizio")->date(), QDate(2026, 9, 15));

    // A failed save: the message, and what was typed stays on screen and in the working copy.
    auto& scuola = fin.w.Registro()->Modelli().scuola;
    // The next save throws. "Assisi" is six keystrokes, each triggering a failed save, so six
    // errors are shown. The typed text stays on screen and in the model, while the stored node
    // keeps the earlier lines.
    scuola.destinazione = [](const TDatiNodo&) { throw ErroreIO("Impossibile scrivere il progetto", "/x"); };
    Scrivi(Figlio<QLineEdit>(f, "xScuolaComune"), QStringLiteral("Assisi"));
    QCOMPARE(a.i.Mostrati("errore").size(), std::size_t(6)); // one per key
    QCOMPARE(Figlio<QLineEdit>(f, "xScuolaComune")->text(), QStringLiteral("Assisi"));
    QCOMPARE(scuola.xScuolaComune, std::string("Assisi"));
    QCOMPARE(Righe(a.Dati("Dati generali")), attese);
}

void TestSezioni::controllerAndLists() {
    AmbienteGui a;
    a.app.parametri.IntestazioneScuola = "Istituto";
    a.app.parametri.NomeScuola = "Alfa";
    // Seeds "Dati generali" with CRLF-separated key and value lines, so the copy button below has
    // an address, postcode and town to copy.
    a.app.TabellaLavoro.ScriviDati(a.Codice("Dati generali"),
                            "#ScuolaIndirizzo\r\nVia Roma 1\r\n#ScuolaCap\r\n06100\r\n#ScuolaComune\r\nPerugia\r\n"
                            "#ScuolaProvincia\r\nPG");
    Finestra fin(a.app);
    auto* f = static_cast<TFrameAnagrafica*>(fin.Mostra(a, "Anagrafica", 3));
    QVERIFY(f->isVisible());

    Scrivi(Figlio<QLineEdit>(f, "xTitolareProtempore"), QStringLiteral("Il Dirigente"));
    // In this postcode field the point and the comma are dropped along with the letter, leaving
    // the five digits "06100".
    Scrivi(Figlio<QLineEdit>(f, "xTitolareCap"), QStringLiteral("06a.1,00"));
    QCOMPARE(Figlio<QLineEdit>(f, "xTitolareCap")->text(), QStringLiteral("06100"));
    // The copy button fills the owner's fields from the school name parameters and the stored
    // "Dati generali", and saves them; the address check below reads the node.
    Figlio<QPushButton>(f, "btnCopiaDatiIstituto")->click();
    QCOMPARE(Figlio<QLineEdit>(f, "xTitolareNome")->text(), QStringLiteral("Istituto - Alfa"));
    QCOMPARE(Figlio<QLineEdit>(f, "xTitolareComune")->text(), QStringLiteral("Perugia"));
    QCOMPARE(a.Valore("Anagrafica", "TitolareIndirizzo"), std::string("Via Roma 1"));
    QCOMPARE(a.Valore("Anagrafica", "TitolareProtempore"), std::string("Il Dirigente"));

    // Places, two at once with "Inserimento multiplo...".
    AllApertura<TFormAnagraficaInsMod>([](TFormAnagraficaInsMod& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Inserimento luoghi custodia dati"));
        QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("xResponsabile")) == nullptr);
        Scrivi(Figlio<QLineEdit>(&d, "xPresso2"), QStringLiteral("Segreteria"));
        Scrivi(Figlio<QLineEdit>(&d, "xCap"), QStringLiteral("06x100"));
        Figlio<QCheckBox>(&d, "xEsterno")->setChecked(true);
        Figlio<QPushButton>(&d, "btnMultiplo")->click();
        QVERIFY(d.isVisible());
        QVERIFY(Figlio<QLineEdit>(&d, "xPresso2")->text().isEmpty());
        QVERIFY(!Figlio<QCheckBox>(&d, "xEsterno")->isChecked());
        Scrivi(Figlio<QLineEdit>(&d, "xPresso2"), QStringLiteral("Archivio"));
        Figlio<QPushButton>(&d, "btnOK")->click();
        QVERIFY(!d.isVisible());
    });
    Figlio<QAction>(f, "bNew1")->trigger();
    QCOMPARE(f->Lista(1)->topLevelItemCount(), 2);
    QCOMPARE(Riga(f->Lista(1), 0), (QStringList{QStringLiteral("1"), QStringLiteral("Segreteria"), QString(),
                                                QString(), QStringLiteral("06100"), QString(), QStringLiteral("SI")}));
    QCOMPARE(a.Valore("Anagrafica", "NumLuoghi"), std::string("2"));
    QCOMPARE(a.Valore("Anagrafica", "LuoghiPresso1"), std::string("Archivio"));
    QCOMPARE(a.Valore("Anagrafica", "LuoghiEsterno1"), std::string("NO"));
    // Once the dialog has closed, node changes are no longer blocked.
    QVERIFY(!a.app.BloccoCambioNodo);

    // Internal managers: the places drop-down fills the presso; a duplicate asks first.
    const auto persona = [](const char* cognome, const char* nome, bool luoghi) {
        return [=](TFormAnagraficaInsMod& d) {
            Scrivi(Figlio<QLineEdit>(&d, "xCognome"), QString::fromLatin1(cognome));
            Scrivi(Figlio<QLineEdit>(&d, "xNome"), QString::fromLatin1(nome));
            Figlio<QComboBox>(&d, "xProfilo")->setEditText(QStringLiteral("Docente"));
            if (luoghi) {
                auto* l = Figlio<QComboBox>(&d, "xLuoghi");
                QCOMPARE(l->count(), 2);
                emit l->activated(0);
                emit l->activated(1);
                QCOMPARE(Figlio<QPlainTextEdit>(&d, "xPresso1")->toPlainText(), QStringLiteral("Segreteria, Archivio"));
            }
            Figlio<QPushButton>(&d, "btnOK")->click();
        };
    };
    AllApertura<TFormAnagraficaInsMod>(persona("Rossi", "Anna", true));
    Figlio<QAction>(f, "bNew3")->trigger();
    AllApertura<TFormAnagraficaInsMod>(persona("Bianchi", "Luca", false));
    Figlio<QAction>(f, "bNew3")->trigger();
    // The duplicate question is answered "no"; the dialog stays open and AllApertura then rejects
    // it.
    a.i.risposte = {"no"};
    AllApertura<TFormAnagraficaInsMod>([&](TFormAnagraficaInsMod& d) {
        persona("Rossi", "Anna", false)(d);
        QVERIFY(d.isVisible()); // answered No: nothing added, the dialog stays
    });
    Figlio<QAction>(f, "bNew3")->trigger();
    // Of the three inserts, only the third, a repeated Rossi Anna, asks the duplicate question, so
    // exactly one question is recorded and two managers are stored.
    QCOMPARE(a.i.Mostrati("domanda"),
             std::vector<std::string>{"Dato gi\xE0 inserito!\r\nSi vuole procedere lo stesso con l'inserimento?"});
    QCOMPARE(a.Valore("Anagrafica", "NumRespInterno"), std::string("2"));
    QCOMPARE(a.Valore("Anagrafica", "RespInternoPresso0"), std::string("Segreteria, Archivio"));

    // Sorting by a header click renumbers but does not save.
    f->Lista(2)->header()->sectionClicked(2);
    QCOMPARE(Riga(f->Lista(2), 0).mid(0, 3), (QStringList{QStringLiteral("1"), QStringLiteral("Bianchi"), QStringLiteral("Luca")}));
    QCOMPARE(a.Valore("Anagrafica", "RespInternoCognome0"), std::string("Rossi"));

    // Modify needs a selection; double click modifies.
    a.i.registro.clear();
    // With no current row, modify shows an informative message and opens no dialog, so no
    // AllApertura is pending here.
    f->Lista(2)->setCurrentItem(nullptr);
    Figlio<QAction>(f, "bMod3")->trigger();
    QCOMPARE(a.i.Mostrati("informazione"), std::vector<std::string>{"Selezionare un dato!"});
    // This dialog is opened by the double click further down. After the sort, row 1 is Rossi. The
    // multiple-insert button is hidden when modifying.
    AllApertura<TFormAnagraficaInsMod>([](TFormAnagraficaInsMod& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Modifica resp. trattamento interno"));
        QVERIFY(!Figlio<QPushButton>(&d, "btnMultiplo")->isVisible());
        QCOMPARE(Figlio<QLineEdit>(&d, "xCognome")->text(), QStringLiteral("Rossi"));
        Scrivi(Figlio<QLineEdit>(&d, "xArea"), QStringLiteral("Didattica"));
        Figlio<QPushButton>(&d, "btnOK")->click();
    });
    f->Lista(2)->setCurrentItem(f->Lista(2)->topLevelItem(1));
    emit f->Lista(2)->itemDoubleClicked(f->Lista(2)->topLevelItem(1), 0);
    // The sorted order is stored by this save.
    QCOMPARE(a.Valore("Anagrafica", "RespInternoCognome0"), std::string("Bianchi"));
    // Rossi's area is stored at index 1, following the sorted order.
    QCOMPARE(a.Valore("Anagrafica", "RespInternoArea1"), std::string("Didattica"));

    // Delete with its question, then renumbering; delete all.
    f->Lista(2)->setCurrentItem(f->Lista(2)->topLevelItem(0));
    a.i.risposte = {"si"};
    Figlio<QAction>(f, "bElimina3")->trigger();
    QCOMPARE(Riga(f->Lista(2), 0).mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("Rossi")}));
    QCOMPARE(a.Valore("Anagrafica", "NumRespInterno"), std::string("1"));
    QCOMPARE(a.Valore("Anagrafica", "RespInternoCognome0"), std::string("Rossi"));
    // Delete all asks first; answered "no", both places stay stored.
    a.i.risposte = {"no"};
    Figlio<QAction>(f, "bEliAll1")->trigger();
    QCOMPARE(a.Valore("Anagrafica", "NumLuoghi"), std::string("2"));
    a.i.risposte = {"si"};
    Figlio<QAction>(f, "bEliAll1")->trigger();
    QCOMPARE(f->Lista(1)->topLevelItemCount(), 0);
    QCOMPARE(a.Valore("Anagrafica", "NumLuoghi"), std::string("0"));

    // The context menu acts on the list that asked for it.
    AllApertura<TFormAnagraficaInsMod>([](TFormAnagraficaInsMod& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Inserimento amministratore sistema"));
    });
    // The signal opens the popup for list 7. It is closed without a choice, and its insert action
    // is then triggered directly, opening the insert dialog for that list.
    emit f->Lista(7)->customContextMenuRequested(QPoint(1, 1));
    f->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->close();
    Figlio<QAction>(f, "mnuInserisci")->trigger();
}

// Works on a SezAnagrafica model and dialogs built without the main window, calling Conferma
// directly in place of clicking OK.
void TestSezioni::personDialogRules() {
    AmbienteGui a;
    InterazioneScriptata& in = a.i;
    SezAnagrafica s(in);
    // The empty dialog refuses; an external manager needs only the responsible.
    TFormAnagraficaInsMod esterno(s, DialogoAnagrafica::Modo::Inserimento, 3, {}, {});
    QVERIFY(esterno.findChild<QCheckBox*>(QStringLiteral("xEsterno")) == nullptr);
    QCOMPARE(Figlio<QComboBox>(&esterno, "xFinalita")->count(), 24);
    esterno.Conferma(false);
    QCOMPARE(in.Mostrati("informazione"), std::vector<std::string>{"Inserire un dato!"});
    Scrivi(Figlio<QLineEdit>(&esterno, "xResponsabile"), QStringLiteral("Ditta Beta"));
    Figlio<QComboBox>(&esterno, "xFinalita")->setCurrentIndex(1);
    esterno.Conferma(false);
    QCOMPARE(s.xRespEsterno().Conta(), std::size_t(1));
    // Column 7 of the stored entry holds the chosen purpose text, converted by Cp.
    QCOMPARE(s.xRespEsterno().Cella(0, 7), Cp(Figlio<QComboBox>(&esterno, "xFinalita")->itemText(1)).value());

    // Installers: the page, Enter in the devices box adds no line, Escape cancels.
    TFormAnagraficaInsMod inst(s, DialogoAnagrafica::Modo::Inserimento, 6, {}, {});
    inst.show();
    auto* disp = Figlio<QPlainTextEdit>(&inst, "xInstallatoreDispDes");
    QTest::keyClicks(disp, QStringLiteral("Firewall"));
    QTest::keyClick(disp, Qt::Key_Return);
    QCOMPARE(disp->toPlainText(), QStringLiteral("Firewall"));
    QVERIFY(inst.isVisible());
    QTest::keyClick(&inst, Qt::Key_Escape);
    QVERIFY(!inst.isVisible());
    QCOMPARE(s.xInstEsterno().Conta(), std::size_t(0));

    // A character the program cannot store is refused with a message, and nothing is added.
    TFormAnagraficaInsMod persona(s, DialogoAnagrafica::Modo::Inserimento, 5, {}, {});
    // setText bypasses the typing filters, so the refusal below comes from Conferma itself.
    Figlio<QLineEdit>(&persona, "xCognome")->setText(QStringLiteral("\u4E2D"));
    persona.Conferma(false);
    QCOMPARE(s.xIncaricatiTrattamento().Conta(), std::size_t(0));
    QCOMPARE(in.Mostrati("informazione").back(), std::string("Il testo contiene caratteri che il programma non pu\xF2 memorizzare."));
}

void TestSezioni::privacyGroup() {
    AmbienteGui a;
    // Seeds the same person as an internal manager and as staff, the second with a trailing space
    // after the surname. The picker lists both, and the second is still reported as already
    // inserted.
    a.app.TabellaLavoro.ScriviDati(a.Codice("Anagrafica"),
                            "#NumRespInterno\r\n1\r\n#RespInternoCognome0\r\nRossi\r\n#RespInternoNome0\r\nAnna\r\n"
                            "#RespInternoProfilo0\r\nDSGA\r\n#NumIncaricatiTrattamento\r\n1\r\n"
                            "#IncaricatiTrattamentoCognome0\r\nRossi \r\n#IncaricatiTrattamentoNome0\r\nAnna\r\n");
    Finestra fin(a.app);
    auto* f = static_cast<TFrameGruppoPrivacy*>(fin.Mostra(a, "Gruppo privacy", 16));
    QVERIFY(f->isVisible());

    // The picker: a person listed twice is added once.
    AllApertura<TFormElencoPersone>([](TFormElencoPersone& d) {
        QCOMPARE(d.Lista()->topLevelItemCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(d.Lista()->topLevelItem(r)->checkState(0), Qt::Unchecked);
            d.Lista()->topLevelItem(r)->setCheckState(0, Qt::Checked);
        }
        Figlio<QPushButton>(&d, "btnOK")->click();
    });
    Figlio<QAction>(f, "bInserisciDaElenco")->trigger();
    QCOMPARE(a.i.Mostrati("informazione"), std::vector<std::string>{"Persona: Rossi, Anna\r\n\r\nDato gi\xE0 inserito!"});
    QCOMPARE(a.Valore("Gruppo privacy", "NumGruppoPrivacy"), std::string("1"));

    a.i.registro.clear();
    // OK on an empty surname shows "Inserire un dato!". Verdi Luca is added through the
    // multiple-insert button, which clears the form. Rossi Anna confirmed with Enter is a
    // duplicate, so the dialog stays open until AllApertura rejects it.
    AllApertura<TFormMembroInsMod>([](TFormMembroInsMod& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Inserimento Nominativo Gruppo Privacy"));
        Figlio<QPushButton>(&d, "btnOK")->click(); // empty surname
        Scrivi(Figlio<QLineEdit>(&d, "xCognome"), QStringLiteral("Verdi"));
        Scrivi(Figlio<QLineEdit>(&d, "xNome"), QStringLiteral("Luca"));
        Figlio<QPushButton>(&d, "btnMultiplo")->click();
        QVERIFY(Figlio<QLineEdit>(&d, "xCognome")->text().isEmpty());
        Scrivi(Figlio<QLineEdit>(&d, "xCognome"), QStringLiteral("Rossi"));
        Scrivi(Figlio<QLineEdit>(&d, "xNome"), QStringLiteral("Anna"));
        QTest::keyClick(Figlio<QLineEdit>(&d, "xNome"), Qt::Key_Return); // Enter = "&OK"
        QVERIFY(d.isVisible());
    });
    Figlio<QAction>(f, "bNew")->trigger();
    QCOMPARE(a.i.Mostrati("informazione"), (std::vector<std::string>{"Inserire un dato!", "Dato gi\xE0 inserito!"}));
    // Verdi is the second member, numbered "2", with an empty profile.
    QCOMPARE(Riga(f->Lista(), 1), (QStringList{QStringLiteral("2"), QStringLiteral("Verdi"), QStringLiteral("Luca"), QString()}));

    // Modifies row 1, Verdi. The dialog hides the multiple-insert button, and the new profile is
    // stored at index 1.
    f->Lista()->setCurrentItem(f->Lista()->topLevelItem(1));
    AllApertura<TFormMembroInsMod>([](TFormMembroInsMod& d) {
        QVERIFY(!Figlio<QPushButton>(&d, "btnMultiplo")->isVisible());
        Scrivi(Figlio<QLineEdit>(&d, "xProfilo"), QStringLiteral("Docente"));
        Figlio<QPushButton>(&d, "btnOK")->click();
    });
    Figlio<QAction>(f, "bMod")->trigger();
    QCOMPARE(a.Valore("Gruppo privacy", "GruppoPrivacyProfilo1"), std::string("Docente"));

    // Deleting row 0, Rossi, moves Verdi to number 1 and stored index 0; delete all then leaves
    // only a count of 0.
    f->Lista()->setCurrentItem(f->Lista()->topLevelItem(0));
    a.i.risposte = {"si"};
    Figlio<QAction>(f, "bElimina")->trigger();
    QCOMPARE(Riga(f->Lista(), 0).first(), QStringLiteral("1"));
    const std::vector<std::string> attese = {"#NumGruppoPrivacy", "1", "#GruppoPrivacyCognome0", "Verdi",
                                             "#GruppoPrivacyNome0", "Luca", "#GruppoPrivacyProfilo0", "Docente"};
    QCOMPARE(Righe(a.Dati("Gruppo privacy")), attese);
    a.i.risposte = {"si"};
    Figlio<QAction>(f, "bEliAll")->trigger();
    QCOMPARE(Righe(a.Dati("Gruppo privacy")), (std::vector<std::string>{"#NumGruppoPrivacy", "0"}));
}

void TestSezioni::staffImport() {
    AmbienteGui a;
    const fs::path esempi = fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi";
    // Only the personal-data file is copied at first. The scripted answer supplies its path to the
    // file question, and the import stops with one informative message, opening no dialog.
    fs::create_directories(a.dir() / "sidi");
    fs::copy(esempi / "panagral.txt", a.dir() / "sidi" / "panagral.txt");
    a.app.TabellaLavoro.ScriviDati(a.Codice("Anagrafica"),
                            "#NumLuoghi\r\n2\r\n#LuoghiPresso0\r\nSegreteria\r\n#LuoghiPresso1\r\nPlesso A\r\n"
                            "#NumRespInterno\r\n1\r\n#RespInternoCognome0\r\nNeri\r\n#RespInternoNome0\r\nPia");
    Finestra fin(a.app);
    auto* f = static_cast<TFrameAnagrafica*>(fin.Mostra(a, "Anagrafica", 3));

    // Without the service file beside it nothing opens.
    a.i.risposte = {(a.dir() / "sidi" / "panagral.txt").string()};
    Figlio<QAction>(f, "bImporta6")->trigger();
    QCOMPARE(a.i.Mostrati("informazione").size(), std::size_t(1));

    fs::copy(esempi / "pservizi.txt", a.dir() / "sidi" / "pservizi.txt");
    a.i.registro.clear();
    a.i.risposte = {(a.dir() / "sidi" / "panagral.txt").string()};
    std::size_t docenti = 0;
    std::size_t righe = 0;
    // Prepara reads the two files and returns true. The place drop-down holds the two stored
    // places, and each row's place in column 6 starts as the first one. After "deseleziona tutti",
    // rows 0 and 2 are ticked and the second place is chosen. Unticked row 1 keeps "Segreteria",
    // while ticked row 2 takes "Plesso A". Confirming imports the ticked rows and removes them
    // from the list, and the dialog stays open.
    AllApertura<TFormImportaPersonale>([&](TFormImportaPersonale& d) {
        QVERIFY(d.Prepara());
        // The dialog says how it read the files.
        QVERIFY(Figlio<QLabel>(&d, "lblCodifica")->text().startsWith(QStringLiteral("File letti: panagral.txt in ")));
        auto* lista = Figlio<QTreeWidget>(&d, "xElenco");
        righe = static_cast<std::size_t>(lista->topLevelItemCount());
        QVERIFY(righe > 2);
        QCOMPARE(Figlio<QComboBox>(&d, "ComboBox1")->count(), 2);
        QCOMPARE(lista->topLevelItem(0)->text(6), QStringLiteral("Segreteria"));
        Figlio<QPushButton>(&d, "btnDeselezionaTutti")->click();
        lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        lista->topLevelItem(2)->setCheckState(0, Qt::Checked);
        emit Figlio<QComboBox>(&d, "ComboBox1")->activated(1);
        QCOMPARE(lista->topLevelItem(2)->text(6), QStringLiteral("Plesso A"));
        QCOMPARE(lista->topLevelItem(1)->text(6), QStringLiteral("Segreteria"));
        // Counts teachers among the two ticked rows, 0 and 2, by column 4; the import is expected
        // to create one assignment for each.
        for (int r = 0; r < 3; r += 2) {
            docenti += lista->topLevelItem(r)->text(4) == QStringLiteral("Docente") ? 1 : 0;
        }
        Figlio<QPushButton>(&d, "btnConferma")->click();
        QVERIFY(d.isVisible());
        QCOMPARE(static_cast<std::size_t>(lista->topLevelItemCount()), righe - 2);
    });
    Figlio<QAction>(f, "bImporta6")->trigger();
    QCOMPARE(f->Lista(5)->topLevelItemCount(), 2);
    QCOMPARE(a.Valore("Anagrafica", "NumIncaricatiTrattamento"), std::string("2"));
    QCOMPARE(a.Valore("Anagrafica", "IncaricatiTrattamentoPresso1"), std::string("Plesso A"));
    QVERIFY(docenti > 0);
    QCOMPARE(a.Valore("Incarichi", "NumIncarichi"), std::to_string(docenti));
    // The assignment's responsible is the stored internal manager, surname then name: "Neri Pia".
    QCOMPARE(a.Valore("Incarichi", "IncarichiResponsabile0"), std::string("Neri Pia"));
}

// Builds frames 2, 3 and 16 and every dialog kind directly, then checks each focusable control
// named 'x' or 'b' followed by a capital letter. Every such control needs an accessible name or,
// as a button, a text. "bNew1" and "xScuolaCap" are checked; "btnOK" is not, since its second
// letter 't' is lower case.
void TestSezioni::everyControlIsNamed() {
    AmbienteGui a;
    Finestra fin(a.app);
    auto* r = fin.w.Registro();
    SezAnagrafica s(a.i);
    SezGruppoPrivacy g(a.i);
    TFormAnagraficaInsMod persone(s, DialogoAnagrafica::Modo::Inserimento, 2, {}, {});
    TFormAnagraficaInsMod luoghi(s, DialogoAnagrafica::Modo::Inserimento, 1, {}, {});
    TFormAnagraficaInsMod esterni(s, DialogoAnagrafica::Modo::Inserimento, 3, {}, {});
    TFormAnagraficaInsMod inst(s, DialogoAnagrafica::Modo::Inserimento, 6, {}, {});
    TFormMembroInsMod membro(g, DialogoGruppoPrivacy::Modo::Inserimento);
    TFormElencoPersone scelta(g, {});
    TFormImportaPersonale importa(r->Modelli().anagrafica, a.app.TabellaLavoro, "a", "b");
    const std::vector<QWidget*> finestre = {r->Frame(2), r->Frame(3), r->Frame(16), &persone, &luoghi, &esterni,
                                            &inst, &membro, &scelta, &importa};
    for (QWidget* w : finestre) {
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const QString n = c->objectName();
            const bool controllo = n.size() > 1 && (n.startsWith(QLatin1Char('x')) || n.startsWith(QLatin1Char('b'))) &&
                                   n.at(1).isUpper() && c->focusPolicy() != Qt::NoFocus;
            if (controllo && c->accessibleName().isEmpty()) {
                auto* b = qobject_cast<QAbstractButton*>(c);
                QVERIFY2(b != nullptr && !b->text().isEmpty(), qPrintable(w->objectName() + QLatin1Char('/') + n));
            }
        }
    }
    // Escape cancels and Enter confirms every dialog: "&OK" or "Conferma" is the default button.
    for (QDialog* d : std::initializer_list<QDialog*>{&persone, &membro, &scelta, &importa}) {
        bool predefinito = false;
        for (auto* b : d->findChildren<QPushButton*>()) {
            predefinito = predefinito || b->isDefault();
        }
        QVERIFY2(predefinito, qPrintable(d->objectName()));
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("btnAnnulla")) != nullptr);
    }
}

// For each sample node with a registered frame, makes it current, checks that the stack shows that
// frame, saves the section's model and requires the stored text to be unchanged. Loading and
// saving must give back exactly what was stored. Nodes without a frame are skipped and not
// counted.
void TestSezioni::sampleSchoolWalk() {
    AmbienteGui a;
    const auto nodi = ApriEsempio(a);
    QVERIFY(a.app.ProgettoAperto());
    a.app.parametri.IntestazioneScuola = "Istituto Comprensivo Statale";
    a.app.parametri.NomeScuola = "Vallerosa";
    Finestra fin(a.app);
    auto* registro = fin.w.Registro();
    auto* pila = fin.w.Navigatore()->findChild<QStackedWidget*>();
    int provate = 0;
    for (const auto& n : nodi) {
        QWidget* frame = registro->Frame(n.tiposin);
        if (frame == nullptr) {
            continue;
        }
        const std::string prima = a.app.TabellaLavoro.Nodo(n.codice)->dati;
        fin.w.Navigatore()->RendiCorrente(n.codice);
        QCOMPARE(pila->currentWidget(), frame);
        auto* modello = registro->Modelli().Modello(VoceDaTipo(n.tiposin).sezione);
        QVERIFY(modello != nullptr);
        QVERIFY(SalvaSezione(*modello));
        QVERIFY2(a.app.TabellaLavoro.Nodo(n.codice)->dati == prima, n.nome.c_str());
        ++provate;
    }
    // No message of any kind may be shown during the walk; the first one, if any, becomes the
    // failure text.
    QVERIFY2(a.i.registro.empty(), a.i.registro.empty() ? "" : a.i.registro.front().testo.c_str());
    QCOMPARE(provate, 19); // every section node of the sample, the risk questionnaire and the data-protection nodes included

    // What the frames show is what the nodes hold.
    auto* f5 = static_cast<TFrameAnagrafica*>(registro->Frame(3));
    fin.w.Navigatore()->RendiCorrente(a.Codice("Anagrafica"));
    QCOMPARE(std::to_string(f5->Lista(5)->topLevelItemCount()), a.Valore("Anagrafica", "NumIncaricatiTrattamento"));
    QCOMPARE(Figlio<QLineEdit>(f5, "xTitolareNome")->text().toStdString(), a.Valore("Anagrafica", "TitolareNome"));
}

void TestSezioni::keyboardReachesEveryControl() {
    AmbienteGui a;
    ApriEsempio(a);
    Finestra fin(a.app);
    // The window is made active and waited for, because keyboard focus and Tab moves only work in
    // an active window.
    QApplication::setActiveWindow(&fin.w);
    QVERIFY(QTest::qWaitForWindowActive(&fin.w));
    // Every control of the frame, toolbars first, in reading order, '|' between them; the walk starts
    // on the first one.
    struct Caso {
        const char* nodo;
        int tipo;
        const char* primo;
        const char* giro;
    };
    const Caso casi[] = {
        {"Software", 11, nullptr, "Inserisci|Modifica|Elimina|Elimina tutti|xSoftware"},
        {"Hardware", 12, nullptr, "Inserisci|Modifica|Elimina|Elimina tutti|xHardware"},
        {"Incarichi", 15, nullptr, "Inserimento multiplo|Inserisci|Modifica|Elimina|Elimina tutti|xIncarichi"},
        // Tab steps through the date's day, month and year.
        {"Dati generali", 2, "xScuolaNome",
         "xScuolaNome|xScuolaIndirizzo|xScuolaComune|xScuolaCap|xScuolaProvincia|xScuolaDataInizio|xScuolaDataInizio|"
         "xScuolaDataInizio|xScuolaNuovaRevisione|xScuolaNumRevisione|xScuolaNote"},
        // The panel of an answered question: the checked radio of each group, then the measure lists; the
        // help button is left to F1.
        {"Valutazione del rischio", 10, "aArgomenti",
         "aArgomenti|xDomanda|btnPrecedente|btnSeguente|rbSI|rbM2|rbP2|xMisureAdottate|xMisureDaAdottare"},
    };
    // When no first control is named, the walk starts on the widget of the first action of the
    // frame's first toolbar. Each walk is joined with '|' and compared with the expected tour.
    for (const auto& c : casi) {
        QWidget* frame = fin.Mostra(a, c.nodo, c.tipo);
        QVERIFY2(frame != nullptr && frame->isVisible(), c.nodo);
        QWidget* primo = nullptr;
        if (c.primo != nullptr) {
            primo = Figlio<QWidget>(frame, c.primo);
        } else {
            primo = frame->findChild<QToolBar*>()->widgetForAction(frame->findChild<QToolBar*>()->actions().first());
        }
        // Selecting row 1, an answered question, shows the answer panel that the expected tour
        // lists.
        if (c.tipo == 10) {
            // The sample's first question: answered "SI", M2, P2.
            auto* lista = static_cast<QTreeWidget*>(primo);
            lista->setCurrentItem(lista->topLevelItem(1));
            QCOMPARE(lista->topLevelItem(1)->text(2), QStringLiteral("P2"));
        }
        QCOMPARE(GiroTab(frame, primo).join(QLatin1Char('|')), QString::fromUtf8(c.giro));
    }

    // The whole answer from the keyboard: "SI", magnitude, probability on the list, a measure ticked
    // with Space in the adopted list.
    auto* lista = Figlio<QTreeWidget>(fin.w.Registro()->Frame(10), "aArgomenti");
    // Looks for the first question row with no answer yet: column 0 empty and column 3 not a topic
    // heading. It must come after row 0.
    int riga = -1;
    for (int r = 0; r < lista->topLevelItemCount() && riga < 0; ++r) {
        if (lista->topLevelItem(r)->text(0).isEmpty() &&
            !lista->topLevelItem(r)->text(3).contains(QLatin1String("ARGOMENTO"))) {
            riga = r;
        }
    }
    QVERIFY(riga > 0);
    lista->setCurrentItem(lista->topLevelItem(riga));
    lista->setFocus(Qt::TabFocusReason);
    // Sends the press and the release separately, each with the modifier, straight to the question
    // list.
    const auto tasto = [lista](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyPress(lista, k, m);
        QTest::keyRelease(lista, k, m);
    };
    // Ctrl+Return answers "SI" and Ctrl+3 sets magnitude M3 on the current question.
    tasto(Qt::Key_Return, Qt::ControlModifier);
    tasto(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(lista->topLevelItem(riga)->text(0), QStringLiteral("SI"));
    QCOMPARE(lista->topLevelItem(riga)->text(1), QStringLiteral("M3"));
    auto* adottate = Figlio<QTreeWidget>(fin.w.Registro()->Frame(10), "xMisureAdottate");
    QVERIFY(adottate->isEnabled() && adottate->topLevelItemCount() > 0);
    adottate->setFocus(Qt::TabFocusReason);
    adottate->setCurrentItem(adottate->topLevelItem(0));
    // Space on the current item of the adopted measures ticks it.
    QTest::keyClick(adottate, Qt::Key_Space);
    QCOMPARE(adottate->topLevelItem(0)->checkState(0), Qt::Checked);
    // Alt+1 sets probability P1 and moves the current item off this question.
    tasto(Qt::Key_1, Qt::AltModifier); // P1, and on to the next question
    QCOMPARE(lista->topLevelItem(riga)->text(2), QStringLiteral("P1"));
    QVERIFY(lista->currentItem() != lista->topLevelItem(riga));
    // Rereads the stored questionnaire, whose rows follow the list rows, so `riga` indexes the
    // same question. Its answer, magnitude and probability join as "SI"+"M3"+"P1" = "SIM3P1", and
    // its adopted measures equal the ticked item's text once trimmed.
    const auto righe = LeggiQuestionario(TDatiNodo::DaTesto(a.Dati("Valutazione del rischio")), a.i);
    QVERIFY(static_cast<std::size_t>(riga) < righe.size());
    const auto& r = righe[static_cast<std::size_t>(riga)];
    QCOMPARE(r.risposta + r.magnitudo + r.probabilita, std::string("SIM3P1"));
    QCOMPARE(Q(r.misureAdottate).trimmed(), adottate->topLevelItem(0)->text(0).trimmed());
    QVERIFY(a.i.registro.empty());
}

// QTEST_MAIN supplies a main that creates the QApplication and runs the slots. The moc include is
// needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestSezioni)
#include "test_sezioni.moc"
