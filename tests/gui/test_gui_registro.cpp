// The registry, inventory and appointment frames with their dialogs, driven offscreen over a real
// project: after each command the node's stored data list is checked.
#include "app/ModelliSezioni.h"
#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "sections/Catalogo.h"
#include "sections/ui/TFrameBancaDati.h"
#include "sections/ui/TFrameHardware.h"
#include "sections/ui/TFrameIncarichi.h"
#include "sections/ui/TFrameSoftware.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/TFrameNavigatore.h"
#include "store/Errori.h"
#include "store/Interazione.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

using Righe = std::vector<std::string>;

// Looks up a descendant of `o` of type T by object name, searching recursively. A missing widget
// stops the whole run through qFatal, so a renamed control fails at once with its name instead of
// a null dereference later.
template <typename T>
T* Figlio(QObject* o, const char* nome) {
    auto* w = o->findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) {
        qFatal("missing %s", nome);
    }
    return w;
}

// click() emits the button's signals synchronously, so a modal dialog opened by the slot blocks
// here until an AlDialogo callback closes it.
void Premi(QObject* o, const char* nome) { Figlio<QAbstractButton>(o, nome)->click(); }
// trigger() runs the action's slot at once, just as a toolbar or menu choice would.
void Esegui(QObject* o, const char* nome) { Figlio<QAction>(o, nome)->trigger(); }
// setText changes the text without emitting textEdited, so a control that only saves on user edits
// will not save here; the tests use QTest::keyClicks where an immediate save is expected.
void Scrivi(QObject* o, const char* nome, const char* testo) {
    Figlio<QLineEdit>(o, nome)->setText(QString::fromUtf8(testo));
}
// Only sets the edit text of an editable combo; no item index is chosen, so handlers that read
// currentText see the typed value.
void Tendina(QObject* o, const char* nome, const char* testo) {
    Figlio<QComboBox>(o, nome)->setEditText(QString::fromUtf8(testo));
}
// Ticks column 0 of a top-level row; the row must exist, because the returned item is used without
// a check.
void Spunta(QTreeWidget* v, int riga) { v->topLevelItem(riga)->setCheckState(0, Qt::Checked); }
// Makes the row current, which is what the frames read as the selection for modify and delete.
void Seleziona(QTreeWidget* v, int riga) { v->setCurrentItem(v->topLevelItem(riga)); }
// Gathers column `c` of every top-level row in display order, so a comparison also checks sorting.
QStringList Colonna(QTreeWidget* v, int c) {
    QStringList out;
    for (int i = 0; i < v->topLevelItemCount(); ++i) {
        out << v->topLevelItem(i)->text(c);
    }
    return out;
}

// Runs `f` on the next modal dialog once it is open; a dialog that `f` left open is cancelled.
void AlDialogo(std::function<void(QDialog*)> f) {
    // A zero-delay single shot runs only once the event loop spins, which happens inside the
    // exec() of the dialog opened by the next command. AlDialogo must therefore be called before
    // that command, and calling it inside `f` handles a dialog opened from within the current one.
    QTimer::singleShot(0, qApp, [f] {
        // activeModalWidget is the topmost modal widget, so with nested dialogs this is the
        // innermost one just opened.
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            qFatal("no modal dialog");
        }
        f(d);
        // A failing QCOMPARE or QVERIFY returns early from `f`, and validation can keep a dialog
        // open; rejecting it lets exec() return so the test never hangs.
        if (d->isVisible()) {
            d->reject();
        }
    });
}

// A fresh installation with a new project and the section models bound as the dispatch binds them.
struct Progetto {
    // The members below are built before this body runs, so `app` already exists when the folder
    // is made and the help data file is copied from the source tree. A start error aborts the run,
    // and a project named "Prova" is then created for every test.
    Progetto() {
        fs::create_directories(dir() / "oggcus");
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "helpcus.dat", dir() / "oggcus" / "helpcus.dat");
        if (const auto errore = AvviaProgramma(app)) {
            qFatal("%s", errore->c_str());
        }
        CreaProgetto(app, "Prova");
    }
    // The name must belong to an existing node, because the looked-up node is dereferenced without
    // a check.
    int32_t Codice(std::string_view nome) { return app.TabellaLavoro.NodoPerNome(nome)->codice; }
    // Parses the node's stored text into flat lines: a key line such as "#NumSoftware" followed by
    // its value, as the expected lists below show.
    Righe Dati(std::string_view nome) { return TDatiNodo::DaTesto(app.TabellaLavoro.NodoPerNome(nome)->dati).Righe(); }
    // Seeds a section by writing straight to the work table, bypassing the section models. It is
    // used to prepare data that another section's frame or dialog reads.
    void Scrivi(std::string_view nome, const Righe& righe) {
        TDatiNodo d;
        for (const auto& r : righe) {
            d.Accoda(r);
        }
        app.TabellaLavoro.ScriviDati(Codice(nome), d.Testo());
    }
    // Switches the bound section models to the named node; it must come before a frame's Carica,
    // which loads from the model's current node.
    void Apri(std::string_view nome) { modelli.CambioNodo(Codice(nome), false); }

    // Temporary folder that holds the installation for the lifetime of one Progetto.
    prova::CartellaTemporanea dir;
    // Scripted interaction: it records every shown message by kind, so Mostrati can return them,
    // and hands out the queued `risposte` to questions in order.
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
    // Section models over the same work table and interaction, so a frame's save shows up in Dati.
    ModelliSezioni modelli{app.TabellaLavoro, app.parametri, i};
};

} // namespace

// Each slot builds its own Progetto, so no stored data or message log carries over between slots.
class TestRegistro : public QObject {
    Q_OBJECT

private slots:
    void softwareFrame();
    void hardwareFrameWithLinks();
    void appointmentsSingleAndSort();
    void appointmentsMultiplePage();
    void registryDefaultsAndRules();
    void registryChoicesAndPlaces();
    void failedSaveKeepsTheScreen();
    void dispatchShowsTheFrames();
};

// Drives the software list through insert, multiple insert, modify, refused text, delete with an
// in-use warning, and delete all.
void TestRegistro::softwareFrame() {
    Progetto p;
    p.Apri("Software");
    TFrameSoftware f(p.modelli.software, p.app);
    f.Carica();

    AlDialogo([](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Inserimento Software"));
        QCOMPARE(Figlio<QLineEdit>(d, "xNumLicenze")->text(), QStringLiteral("1"));
        // With an empty name, OK is refused and the dialog stays open; the info message it shows
        // is checked after the dialog closes.
        Premi(d, "bOk"); // no name
        QVERIFY(d->isVisible());
        Scrivi(d, "xNome", "Linux");
        Figlio<QCheckBox>(d, "xSO")->setChecked(true);
        // "Multiplo" stores the current entry and clears the fields for the next one, so the
        // dialog stays open with the name emptied and the OS box unticked.
        Premi(d, "bMultiplo");
        QVERIFY(d->isVisible());
        QVERIFY(Figlio<QLineEdit>(d, "xNome")->text().isEmpty());
        QVERIFY(!Figlio<QCheckBox>(d, "xSO")->isChecked());
        Scrivi(d, "xNumLicenze", "3");
        Scrivi(d, "xNome", "Calc");
        Scrivi(d, "xDescrizione", "Foglio");
        Scrivi(d, "xVersione", "7");
        Premi(d, "bOk");
        QVERIFY(!d->isVisible());
    });
    Esegui(&f, "bNew");
    QCOMPARE(p.i.Mostrati("informazione"), Righe{"Inserire un dato!"});
    // Each entry stores five key/value pairs after the count, so entry 1 starts at index 12 and
    // its name value sits at index 15. A ticked OS box is stored as "SI", an unticked one as "NO",
    // and an empty field as "".
    const Righe dueRighe = {"#NumSoftware", "2", "#SoftwareNumLicenze0", "1", "#SoftwareNome0", "Linux",
                            "#SoftwareSO0", "SI", "#SoftwareDescrizione0", "", "#SoftwareVersione0", "",
                            "#SoftwareNumLicenze1", "3", "#SoftwareNome1", "Calc", "#SoftwareSO1", "NO",
                            "#SoftwareDescrizione1", "Foglio", "#SoftwareVersione1", "7"};
    QCOMPARE(p.Dati("Software"), dueRighe);
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("Linux"), QStringLiteral("Calc")}));
    QCOMPARE(f.Elenco()->headerItem()->text(0), QStringLiteral("N. licenze"));
    // The layout's width, widened when the caption needs more.
    QVERIFY(f.Elenco()->columnWidth(0) >= 60);
    QVERIFY(f.Elenco()->columnWidth(0) >= f.Elenco()->header()->sectionSizeHint(0));

    // Modify needs a selection; a double click modifies.
    p.i.registro.clear();
    // With no current row, modify only shows the info message and opens no dialog.
    Esegui(&f, "bMod");
    QCOMPARE(p.i.Mostrati("informazione"), Righe{"Selezionare un dato!"});
    Seleziona(f.Elenco(), 1);
    AlDialogo([](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Modifica Software"));
        // The modify dialog hides the multiple-insert button, so an edit stores exactly one entry.
        QVERIFY(!Figlio<QPushButton>(d, "bMultiplo")->isVisibleTo(d));
        QCOMPARE(Figlio<QLineEdit>(d, "xNome")->text(), QStringLiteral("Calc"));
        Scrivi(d, "xNome", "Writer");
        Premi(d, "bOk");
    });
    // Emitting the signal directly stands in for a double click on display row 1, which opens the
    // modify dialog for "Calc".
    emit f.Elenco()->itemDoubleClicked(f.Elenco()->topLevelItem(1), 0);
    // Index 15 is entry 1's name value, following the five-pairs-per-entry layout above.
    QCOMPARE(p.Dati("Software")[15], "Writer");

    // Text the program cannot store is refused with a message.
    p.i.registro.clear();
    AlDialogo([](QDialog* d) {
        // The dialog refuses this text and stays open until AlDialogo rejects it.
        Scrivi(d, "xNome", "\xE2\x82\xAC\xE2\x80\xA6\xE4\xB8\xAD"); // a CJK character
        Premi(d, "bOk");
        QVERIFY(d->isVisible());
    });
    Esegui(&f, "bNew");
    // Exactly one info message is recorded and the stored count stays "2", so nothing was added.
    QCOMPARE(p.i.Mostrati("informazione").size(), 1u);
    QCOMPARE(p.Dati("Software")[1], "2");

    // Delete: the hardware names "Writer", so the in-use question comes after the confirmation.
    p.Scrivi("Hardware", {"#NumHardware", "1", "#HardwareDescrizione0", "con Writer"});
    p.i.registro.clear();
    p.i.risposte = {"si", "no"};
    const Righe prima = p.Dati("Software");
    Seleziona(f.Elenco(), 1);
    Esegui(&f, "bElimina");
    QCOMPARE(p.i.Mostrati("domanda"), (Righe{"Confermi l'eliminazione?", kAvvisoDatoInUso}));
    QCOMPARE(p.Dati("Software"), prima);
    QCOMPARE(f.Elenco()->topLevelItemCount(), 2);
    // Answering yes to both questions removes the row and lowers the stored count from "2" to "1".
    p.i.risposte = {"si", "si"};
    Seleziona(f.Elenco(), 1);
    Esegui(&f, "bElimina");
    QCOMPARE(f.Elenco()->topLevelItemCount(), 1);
    QCOMPARE(p.Dati("Software")[1], "1");

    p.i.risposte = {"si"};
    // Delete all is reached through the frame's popup menu, whose action is found inside the menu
    // by its own object name.
    Figlio<QMenu>(&f, "PopupMenu1")->findChild<QAction*>(QStringLiteral("mbEliAll"))->trigger();
    // An empty section still stores its count, as "0".
    QCOMPARE(p.Dati("Software"), (Righe{"#NumSoftware", "0"}));
    QCOMPARE(f.Elenco()->topLevelItemCount(), 0);
}

// Covers the hardware list and its per-row links to databases and software, which are stored in an
// extension block after the rows.
void TestRegistro::hardwareFrameWithLinks() {
    Progetto p;
    // The trailing space in the place is kept as is: the site combo shows "Segreteria " unchanged.
    p.Scrivi("Anagrafica", {"#NumLuoghi", "1", "#LuoghiPresso0", "Segreteria "});
    // One operating system and one ordinary program, so the link dialog can be shown to leave out
    // the operating system.
    p.Scrivi("Software", {"#NumSoftware", "2", "#SoftwareNome0", "Linux", "#SoftwareSO0", "SI", "#SoftwareNome1",
                          "Paghe", "#SoftwareSO1", "NO"});
    p.Apri("Hardware");
    TFrameHardware f(p.modelli.hardware, p.app);
    f.Carica();
    QVERIFY(f.Elenco()->isColumnHidden(8));

    AlDialogo([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Inserimento Hardware"));
        // BloccoCambioNodo is set while the dialog is open and cleared once it closes, as checked
        // after bNew.
        QVERIFY(p.app.BloccoCambioNodo);
        QCOMPARE(Figlio<QComboBox>(d, "xPeriodicita")->currentText(), QStringLiteral("Semestrale"));
        QCOMPARE(Figlio<QComboBox>(d, "xSede")->itemText(0), QStringLiteral("Segreteria "));
        Scrivi(d, "xCodice", "PC01");
        Tendina(d, "xSistemaOperativo", "Linux");
        // Queued inside the outer callback, so it handles the link dialog opened by bInsCol below.
        AlDialogo([](QDialog* l) {
            QCOMPARE(l->windowTitle(), QStringLiteral("Inserimento banca dati e software applicativo"));
            auto* sw = Figlio<QComboBox>(l, "xSoftware");
            QCOMPARE(sw->count(), 1); // operating systems are not offered
            QCOMPARE(sw->currentText(), QStringLiteral("Paghe"));
            QCOMPARE(Figlio<QComboBox>(l, "xBancaDati")->currentText(), QStringLiteral("Banca dati alunni"));
            Premi(l, "bOk");
        });
        Premi(d, "bInsCol");
        QCOMPARE(Figlio<QTreeWidget>(d, "ListView1")->topLevelItemCount(), 1);
        Premi(d, "bOk");
    });
    Esegui(&f, "bNew");
    QVERIFY(!p.app.BloccoCambioNodo);
    // The row has nine key/value pairs plus its link code "1". The extension block follows: the
    // count, then each link as code, database and software. Counting from 0, the extension count
    // lands at index 21.
    Righe atteso = {"#NumHardware", "1", "#HardwareCodice0", "PC01", "#HardwareTipoElaboratore0", "",
                    "#HardwareDescrizione0", "", "#HardwareTipoCollegamento0", "", "#HardwareSistemaOperativo0",
                    "Linux", "#HardwareMisureSicurezza0", "", "#HardwareSede0", "", "#HardwarePeriodicita0",
                    "Semestrale", "#HardwareCodCol0", "1", "#NumHardwareEstensione", "1", "1", "Banca dati alunni",
                    "Paghe"};
    QCOMPARE(p.Dati("Hardware"), atteso);

    // Modify: the links of the row are shown; deleting one and confirming rewrites them.
    Seleziona(f.Elenco(), 0);
    // Registered before the answers are queued; the callback runs only once bMod opens the dialog.
    AlDialogo([](QDialog* d) {
        QCOMPARE(Figlio<QLineEdit>(d, "xCodice")->text(), QStringLiteral("PC01"));
        auto* links = Figlio<QTreeWidget>(d, "ListView1");
        QCOMPARE(links->topLevelItemCount(), 1);
        // Modifying a link with none selected shows "Selezionare un dato!", which is the single
        // info message checked after bMod returns.
        Premi(d, "bModCol"); // nothing selected
        Seleziona(links, 0);
        // Deleting asks first; the scripted answer is yes.
        Premi(d, "bEliCol");
        QCOMPARE(links->topLevelItemCount(), 0);
        Scrivi(d, "xCodice", "PC02");
        Premi(d, "bOk");
    });
    // This "si" is consumed by the link-deletion question inside the dialog.
    p.i.risposte = {"si"};
    Esegui(&f, "bMod");
    QCOMPARE(p.i.Mostrati("informazione"), Righe{"Selezionare un dato!"});
    // Entry 0's code value is index 3. Removing the only link truncates the list right after
    // "#NumHardwareEstensione", at size 22, and sets its count at index 21 to "0".
    atteso[3] = "PC02";
    atteso.resize(22);
    atteso[21] = "0";
    QCOMPARE(p.Dati("Hardware"), atteso);

    // A help button opens its topic.
    AlDialogo([](QDialog* d) {
        // A help button opens a modal TFormAiuto, which is caught here by a nested callback.
        AlDialogo([](QDialog* aiuto) { QVERIFY(qobject_cast<TFormAiuto*>(aiuto) != nullptr); });
        Premi(d, "bHelp9");
        // The help topic is kept in a static member, so it can be read after the help form closes.
        // The outer dialog is then rejected, so no row is added.
        QCOMPARE(TFormAiuto::ArgomentoCorrente, 9);
    });
    Esegui(&f, "bNew");

    p.i.risposte = {"si"};
    Seleziona(f.Elenco(), 0);
    Esegui(&f, "bElimina");
    // Deleting the last row zeroes both the row count and the extension count.
    QCOMPARE(p.Dati("Hardware"), (Righe{"#NumHardware", "0", "#NumHardwareEstensione", "0"}));
}

namespace {

// Seeds one internal responsible, three appointees and two machines. "bianchi" is lower case so
// that the case-insensitive sort can be seen.
void AnagraficaPerIncarichi(Progetto& p) {
    p.Scrivi("Anagrafica", {"#NumRespInterno", "1", "#RespInternoCognome0", "Neri", "#RespInternoNome0", "Ugo",
                            "#NumIncaricatiTrattamento", "3", "#IncaricatiTrattamentoCognome0", "Verdi",
                            "#IncaricatiTrattamentoNome0", "Anna", "#IncaricatiTrattamentoCognome1", "bianchi",
                            "#IncaricatiTrattamentoNome1", "Luca", "#IncaricatiTrattamentoCognome2", "Rossi",
                            "#IncaricatiTrattamentoNome2", "Carla"});
    p.Scrivi("Hardware", {"#NumHardware", "2", "#HardwareCodice0", "PC01", "#HardwareCodice1", "NB02"});
}

} // namespace

// Covers single appointments: grants, multiple insert, sorting, modify and delete.
void TestRegistro::appointmentsSingleAndSort() {
    Progetto p;
    AnagraficaPerIncarichi(p);
    p.Apri("Incarichi");
    TFrameIncarichi f(p.modelli.incarichi, p.app);
    f.Carica();

    AlDialogo([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Inserimento incarico"));
        QVERIFY(p.app.BloccoCambioNodo);
        auto* persona = Figlio<QComboBox>(d, "xPersona");
        QCOMPARE(persona->count(), 3);
        persona->setCurrentIndex(0); // Verdi Anna
        AlDialogo([](QDialog* g) {
            QCOMPARE(g->windowTitle(), QStringLiteral("Inserimento banca dati e autorizzazioni"));
            Figlio<QCheckBox>(g, "xInserimento")->setChecked(true);
            Figlio<QCheckBox>(g, "xStampa")->setChecked(true);
            Premi(g, "bOk");
        });
        // bInsBD opens the grant dialog queued just above, which adds one database grant to
        // ListView1.
        Premi(d, "bInsBD");
        // Ticks machine row 1, "NB02", which the multiple insert below keeps for the next
        // appointment.
        Spunta(Figlio<QTreeWidget>(d, "ListView2"), 1);
        // Stores Verdi Anna, then clears the person and the grants but leaves the machine ticks.
        Premi(d, "bMultiplo");
        QCOMPARE(persona->currentIndex(), -1);
        QCOMPARE(Figlio<QTreeWidget>(d, "ListView1")->topLevelItemCount(), 0);
        // With no person chosen OK is refused, which records the "Inserire un dato!" message
        // checked after bNew.
        Premi(d, "bOk"); // no person
        QVERIFY(d->isVisible());
        persona->setCurrentIndex(1); // bianchi Luca
        Premi(d, "bOk");
    });
    Esegui(&f, "bNew");
    QCOMPARE(p.i.Mostrati("informazione"), Righe{"Inserire un dato!"});
    // Sorted by person ignoring case; the machine tick was kept for the second appointment.
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("bianchi Luca"), QStringLiteral("Verdi Anna")}));
    QCOMPARE(Colonna(f.Elenco(), 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The list was saved before the sort.
    QCOMPARE(p.Dati("Incarichi"),
             (Righe{"#NumIncarichi", "2", "#IncarichiPersona0", "Verdi Anna", "#IncarichiResponsabile0", "Neri Ugo",
                    "#IncarichiCodCol0", "1", "#IncarichiPersona1", "bianchi Luca", "#IncarichiResponsabile1",
                    "", "#IncarichiCodCol1", "2", "#NumIncarichiEstensione", "1", "1", "Banca dati alunni",
                    "SI", "NO", "NO", "SI", "#NumHardwareEstensione", "2", "1", "NB02", "2", "NB02"}));

    // Modify keeps the grants of the appointment; a header click sorts without saving.
    Seleziona(f.Elenco(), 1);
    // Display row 1 is Verdi Anna after the sort; her grant and machine tick come back in the
    // dialog.
    AlDialogo([](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Modifica incarico"));
        QCOMPARE(Figlio<QComboBox>(d, "xPersona")->currentText(), QStringLiteral("Verdi Anna"));
        QCOMPARE(Figlio<QTreeWidget>(d, "ListView1")->topLevelItemCount(), 1);
        QCOMPARE(Figlio<QTreeWidget>(d, "ListView2")->topLevelItem(1)->checkState(0), Qt::Checked);
        Figlio<QComboBox>(d, "xPersona")->setCurrentIndex(2); // Rossi Carla
        Premi(d, "bOk");
    });
    Esegui(&f, "bMod");
    const Righe dopoModifica = p.Dati("Incarichi");
    // This save writes the in-memory sorted order, so entry 1, at indices 8 to 13, is now Rossi
    // Carla with the responsible kept from Verdi Anna's record.
    QCOMPARE(dopoModifica[9], "Rossi Carla");
    QCOMPARE(dopoModifica[11], "Neri Ugo");
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("bianchi Luca"), QStringLiteral("Rossi Carla")}));

    // Delete removes the appointment with its grants.
    p.i.risposte = {"si"};
    Seleziona(f.Elenco(), 1);
    Esegui(&f, "bElimina");
    // The deleted appointment's grant and its hardware pair go with it; bianchi Luca keeps code 2
    // and NB02.
    QCOMPARE(p.Dati("Incarichi"),
             (Righe{"#NumIncarichi", "1", "#IncarichiPersona0", "bianchi Luca", "#IncarichiResponsabile0", "",
                    "#IncarichiCodCol0", "2", "#NumIncarichiEstensione", "0", "#NumHardwareEstensione", "1", "2",
                    "NB02"}));
    // A "no" to the delete-all question leaves the single row in place.
    p.i.risposte = {"no"};
    Esegui(&f, "bEliAll");
    QCOMPARE(f.Elenco()->topLevelItemCount(), 1);
    p.i.risposte = {"si"};
    Esegui(&f, "bEliAll");
    // Delete all also empties both extension blocks, which keep their counts as "0".
    QCOMPARE(p.Dati("Incarichi"), (Righe{"#NumIncarichi", "0", "#NumIncarichiEstensione", "0",
                                        "#NumHardwareEstensione", "0"}));
}

// Covers the multiple-insert page, which lists only persons not yet appointed and stores one
// appointment per ticked person.
void TestRegistro::appointmentsMultiplePage() {
    Progetto p;
    AnagraficaPerIncarichi(p);
    // Aldo is not in the registry and has code 4, so new appointments receive codes above it.
    p.Scrivi("Incarichi", {"#NumIncarichi", "2", "#IncarichiPersona0", "Verdi Anna", "#IncarichiCodCol0", "1",
                           "#IncarichiPersona1", "Aldo", "#IncarichiCodCol1", "4"});
    p.Apri("Incarichi");
    TFrameIncarichi f(p.modelli.incarichi, p.app);
    f.Carica();
    // Loading sorts by person, so Aldo comes before Verdi Anna although he is stored second.
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("Aldo"), QStringLiteral("Verdi Anna")}));

    AlDialogo([](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Inserimento multiplo incarichi"));
        QVERIFY(!Figlio<QPushButton>(d, "bMultiplo")->isVisibleTo(d));
        auto* persone = Figlio<QTreeWidget>(d, "xIncaricati");
        // Verdi Anna is already appointed.
        QCOMPARE(Colonna(persone, 0), (QStringList{QStringLiteral("bianchi Luca"), QStringLiteral("Rossi Carla")}));
        QCOMPARE(Colonna(persone, 1), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        Spunta(persone, 1);
        Spunta(Figlio<QTreeWidget>(d, "xBD"), 0);
        Figlio<QCheckBox>(d, "xM")->setChecked(true);
        Spunta(Figlio<QTreeWidget>(d, "xHardware"), 0);
        // Stores Rossi Carla with the ticked database, the xM box and the first machine. She is
        // removed from the list and every tick is cleared.
        Premi(d, "bOk");
        // One person left: the dialog stays, unticked.
        QVERIFY(d->isVisible());
        QCOMPARE(Colonna(persone, 0), QStringList{QStringLiteral("bianchi Luca")});
        QVERIFY(!Figlio<QCheckBox>(d, "xM")->isChecked());
        Spunta(persone, 0);
        // Storing the last remaining person closes the dialog.
        Premi(d, "bOk");
        QVERIFY(!d->isVisible());
    });
    Esegui(&f, "bMultiplo");
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("Aldo"), QStringLiteral("bianchi Luca"),
                                                  QStringLiteral("Rossi Carla"), QStringLiteral("Verdi Anna")}));
    // Saved after each person, before the final sort: the last person is stored last.
    const Righe d = p.Dati("Incarichi");
    QCOMPARE(d[1], "4");
    QCOMPARE(d[20], "#IncarichiPersona3");
    QCOMPARE(d[21], "bianchi Luca");
    QCOMPARE(d[23], "Neri Ugo");
    QCOMPARE(d[25], "6");
    // Only code 5, Rossi Carla, has a grant and a machine: bianchi Luca was stored after the ticks
    // were cleared.
    QCOMPARE(Righe(d.end() - 12, d.end()),
             (Righe{"#NumIncarichiEstensione", "1", "5", "Banca dati alunni", "NO", "SI", "NO", "NO",
                    "#NumHardwareEstensione", "1", "5", "PC01"}));

    // A header click sorts by person and renumbers, without saving.
    p.modelli.incarichi.xIncarichi.OrdinaPer(3);
    f.Carica();
    QCOMPARE(Colonna(f.Elenco(), 1).first(), QStringLiteral("Verdi Anna"));
    emit f.Elenco()->header()->sectionClicked(2);
    // A header click re-sorts by person and renumbers the first column 1 to 4, while the stored
    // data stays equal to `d`.
    QCOMPARE(Colonna(f.Elenco(), 0).join(QLatin1Char(',')), QStringLiteral("1,2,3,4"));
    QCOMPARE(Colonna(f.Elenco(), 1), (QStringList{QStringLiteral("Aldo"), QStringLiteral("bianchi Luca"),
                                                  QStringLiteral("Rossi Carla"), QStringLiteral("Verdi Anna")}));
    QCOMPARE(p.Dati("Incarichi"), d);
}

// Covers the registry page: its defaults, the save on every change, and the rules that enable and
// clear its panels.
void TestRegistro::registryDefaultsAndRules() {
    Progetto p;
    p.Apri("Banca dati personale direttivo, insegnante e non insegnante");
    TFrameBancaDati f(p.modelli.bancaDati, p.app);
    f.Carica();
    const std::string nodo = "Banca dati personale direttivo, insegnante e non insegnante";
    // Loading shows defaults but stores nothing until the first change.
    QVERIFY(p.Dati(nodo).empty()); // nothing stored before the first change
    QCOMPARE(Figlio<QPlainTextEdit>(&f, "xFonteNormativa")->toPlainText().left(21),
             QStringLiteral("T.U. 16.4.1994 n.297,"));
    auto* finalita = Figlio<QTreeWidget>(&f, "xFinalitaTrattamento");
    QVERIFY(!finalita->isHidden());
    // Nodes other than the pupils' database show the purpose list and hide the two-choice widget.
    QVERIFY(!Figlio<QWidget>(&f, "xFinalitaTrattamento1")->isVisibleTo(&f));
    QCOMPARE(finalita->topLevelItemCount(), 11);
    QCOMPARE(finalita->columnWidth(0), 550);
    QVERIFY(Figlio<QCheckBox>(&f, "xModalitaInformatizzata")->isChecked());
    QVERIFY(Figlio<QTreeWidget>(&f, "xModalitaTrattamento")->isEnabled());
    QVERIFY(!Figlio<QTreeWidget>(&f, "xModalitaTrattamentoNI")->isEnabled());
    QVERIFY(!Figlio<QComboBox>(&f, "xModalita2Conservazione")->isEnabled());
    QVERIFY(Figlio<QRadioButton>(&f, "xRespInterno")->isChecked());

    // A tick saves the whole section at once.
    Spunta(finalita, 3);
    Righe d = p.Dati(nodo);
    // Every field is a key/value pair, so the length is twice the field count.
    QCOMPARE(d.size(), 2u * (12 + 1 + 6 + 11 + 26 + 14 + 19 + 36 + 23));
    QCOMPARE(d[26], "#NumFinalitaTrattamento");
    // The stored purpose count, 11, matches the rows of the list.
    QCOMPARE(d[27], "11");
    QCOMPARE(d[35], "TRUE"); // FinalitaTrattamentoChecked3

    // "Non informatizzata" enables its panel; unticking it empties and unticks what it holds.
    Figlio<QCheckBox>(&f, "xModalitaNonInformatizzata")->click();
    QVERIFY(Figlio<QComboBox>(&f, "xModalita2Conservazione")->isEnabled());
    Tendina(&f, "xModalita2Conservazione", "Armadio");
    // keyClicks emits real edits, so each keystroke saves; setText would not.
    QTest::keyClicks(Figlio<QLineEdit>(&f, "xModalita2Note"), QStringLiteral("chiuso"));
    Spunta(Figlio<QTreeWidget>(&f, "xModalitaTrattamentoNI"), 0);
    d = p.Dati(nodo);
    QCOMPARE(d[9], "TRUE");
    QCOMPARE(d[11], "Armadio");
    QCOMPARE(d[15], "chiuso");
    Figlio<QCheckBox>(&f, "xModalitaNonInformatizzata")->click();
    d = p.Dati(nodo);
    // Unticking clears the panel: the flag becomes "FALSE" and the storage and note values are
    // emptied.
    QCOMPARE(d[9], "FALSE");
    QCOMPARE(d[11], "");
    QCOMPARE(d[15], "");
    QCOMPARE(Figlio<QLineEdit>(&f, "xModalita2Note")->text(), QString());
    QCOMPARE(Figlio<QTreeWidget>(&f, "xModalitaTrattamentoNI")->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // "Informatizzata" unticked disables its modes and unticks them.
    Spunta(Figlio<QTreeWidget>(&f, "xModalitaTrattamento"), 2);
    Figlio<QCheckBox>(&f, "xModalitaInformatizzata")->click();
    // The modes are disabled and their ticks removed, so nothing stays checked under a disabled
    // list.
    QVERIFY(!Figlio<QTreeWidget>(&f, "xModalitaTrattamento")->isEnabled());
    QCOMPARE(Figlio<QTreeWidget>(&f, "xModalitaTrattamento")->topLevelItem(2)->checkState(0), Qt::Unchecked);

    // The pupils' database shows the two purpose choices instead of the list.
    p.Apri("Banca dati alunni");
    f.Carica();
    QVERIFY(finalita->isHidden());
    QVERIFY(Figlio<QWidget>(&f, "xFinalitaTrattamento1")->isVisibleTo(&f));
    QVERIFY(Figlio<QRadioButton>(&f, "xFinalitaTrattamento1")->isChecked());
    QVERIFY(Figlio<QCheckBox>(&f, "xModalitaInformatizzata")->isChecked()); // another node's state is gone
    Figlio<QRadioButton>(&f, "xFinalitaTrattamento2")->click();
    d = p.Dati("Banca dati alunni");
    // The second choice flips the two purpose flags, and the purpose count at index 27 is "0"
    // because the list is hidden on this node.
    QCOMPARE(d[3], "FALSE");
    QCOMPARE(d[5], "TRUE");
    QCOMPARE(d[27], "0");
    Figlio<QCheckBox>(&f, "xDiffusioneEstero")->click();
    QCOMPARE(p.Dati("Banca dati alunni")[23], "TRUE");
}

// Covers picking a responsible and adding or removing places, all saved immediately.
void TestRegistro::registryChoicesAndPlaces() {
    Progetto p;
    // The first place has spaces on both sides, which the place dialog trims.
    p.Scrivi("Anagrafica", {"#NumLuoghi", "2", "#LuoghiPresso0", " Segreteria ", "#LuoghiPresso1", "Archivio",
                            "#NumRespInterno", "1", "#RespInternoCognome0", "Neri", "#RespInternoNome0", "Ugo",
                            "#NumRespEsterno", "1", "#RespEsternoResponsabile0", "Paghe srl"});
    const std::string nodo = "Banca dati fornitori (beni e servizi)";
    p.Apri(nodo);
    TFrameBancaDati f(p.modelli.bancaDati, p.app);
    f.Carica();
    QCOMPARE(Figlio<QTreeWidget>(&f, "xFinalitaTrattamento")->topLevelItemCount(), 2);

    // The external responsible offers only external managers.
    Figlio<QRadioButton>(&f, "xRespEsterno")->click();
    AlDialogo([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Elenco dati"));
        QVERIFY(p.app.BloccoCambioNodo);
        // The picker has one combo; with the external option only the single external manager is
        // offered.
        QCOMPARE(d->findChild<QLabel*>()->text(), QStringLiteral("Nominativo"));
        QCOMPARE(Figlio<QComboBox>(d, "ComboBox1")->count(), 1);
        Premi(d, "bOk");
    });
    Premi(&f, "bNominativo");
    QCOMPARE(Figlio<QLineEdit>(&f, "xRespNominativo")->text(), QStringLiteral("Paghe srl"));
    Righe d = p.Dati(nodo);
    // The internal and external flags are stored as "FALSE" and "TRUE", and the chosen name is at
    // index 21.
    QCOMPARE(d[17], "FALSE");
    QCOMPARE(d[19], "TRUE");
    QCOMPARE(d[21], "Paghe srl");

    // Typing in the name saves at once.
    QTest::keyClicks(Figlio<QLineEdit>(&f, "xRespNominativo"), QStringLiteral(" spa"));
    QCOMPARE(p.Dati(nodo)[21], "Paghe srl spa");

    // Places: trimmed, the same place twice, then delete and delete all.
    for (int k = 0; k < 2; ++k) {
        AlDialogo([](QDialog* d) {
            QCOMPARE(d->findChild<QLabel*>()->text(), QStringLiteral("Luogo"));
            QCOMPARE(Figlio<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("Segreteria"));
            Premi(d, "bOk");
        });
        Premi(&f, "bInsLuogo");
    }
    AlDialogo([](QDialog* d) {
        // An empty place is refused with "Selezionare un dato!" and the dialog stays open until it
        // is rejected.
        Tendina(d, "ComboBox1", "");
        Premi(d, "bOk");
        QVERIFY(d->isVisible());
    });
    Premi(&f, "bInsLuogo");
    QCOMPARE(p.i.Mostrati("informazione"), Righe{"Selezionare un dato!"});
    d = p.Dati(nodo);
    // The place block starts at index 24 with its count, then one name pair per place.
    QCOMPARE(Righe(d.begin() + 24, d.begin() + 30),
             (Righe{"#NumLuoghi", "2", "#LuoghiNome0", "Segreteria", "#LuoghiNome1", "Segreteria"}));
    auto* luoghi = Figlio<QTreeWidget>(&f, "xLuoghi");
    p.i.risposte = {"si"};
    Seleziona(luoghi, 0);
    // Deleting the current row after the "si" lowers the stored place count at index 25 to "1".
    Premi(&f, "bEliLuogo");
    QCOMPARE(luoghi->topLevelItemCount(), 1);
    QCOMPARE(p.Dati(nodo)[25], "1");
    p.i.risposte = {"si"};
    Premi(&f, "bEliAllLuogo");
    QCOMPARE(p.Dati(nodo)[25], "0");
    // Both questions are logged in order, one for the single delete and one for delete all.
    QCOMPARE(p.i.Mostrati("domanda"),
             (Righe{"Confermi l'eliminazione?", "Confermi l'eliminazione di tutte le righe?"}));
}

// Saves that throw show the error but keep what was typed on screen, and a later successful save
// stores it all.
void TestRegistro::failedSaveKeepsTheScreen() {
    Progetto p;
    p.Apri("Banca dati alunni");
    TFrameBancaDati f(p.modelli.bancaDati, p.app);
    f.Carica();
    // Replaces where the model writes, so every save attempt throws.
    p.modelli.bancaDati.destinazione = [](const TDatiNodo&) { throw ErroreIO("Disco pieno", "/tmp/x"); };
    Figlio<QCheckBox>(&f, "xModalitaNonInformatizzata")->click();
    QTest::keyClicks(Figlio<QLineEdit>(&f, "xModalita2Note"), QStringLiteral("ab"));
    QCOMPARE(Figlio<QLineEdit>(&f, "xModalita2Note")->text(), QStringLiteral("ab"));
    // One error is shown for the click and one for each of the two keystrokes; the widget keeps
    // "ab" and nothing reaches the table.
    QCOMPARE(p.i.Mostrati("errore"), (Righe{"Disco pieno", "Disco pieno", "Disco pieno"}));
    QVERIFY(p.Dati("Banca dati alunni").empty());

    // Once the disk is back, the next change stores everything typed before.
    p.Apri("Software");
    TFrameSoftware s(p.modelli.software, p.app);
    s.Carica();
    p.modelli.software.destinazione = [](const TDatiNodo&) { throw ErroreIO("Disco pieno", "/tmp/x"); };
    AlDialogo([](QDialog* d) {
        Scrivi(d, "xNome", "Calc");
        Premi(d, "bOk");
        QVERIFY(!d->isVisible());
    });
    // The row appears in the list although its save failed.
    Esegui(&s, "bNew");
    QCOMPARE(s.Elenco()->topLevelItemCount(), 1);
    QVERIFY(p.Dati("Software").empty());
    // Writes to the work table again; `p` outlives the frame `s`, which uses this model.
    p.modelli.software.destinazione = [&p](const TDatiNodo& d) {
        p.app.TabellaLavoro.ScriviDati(p.Codice("Software"), d.Testo());
    };
    AlDialogo([](QDialog* d) {
        Scrivi(d, "xNome", "Writer");
        Premi(d, "bOk");
    });
    Esegui(&s, "bNew");
    // The next save writes the whole list: the count is "2" and entry 0's name value, at index 5,
    // is the "Calc" typed earlier.
    QCOMPARE(p.Dati("Software")[1], "2");
    QCOMPARE(p.Dati("Software")[5], "Calc");
}

// Covers the main form: frames are built lazily by type code, shared by kind, and switched as
// nodes become current.
void TestRegistro::dispatchShowsTheFrames() {
    Progetto p;
    p.Scrivi("Software", {"#NumSoftware", "1", "#SoftwareNome0", "Calc"});
    TFormMasterCustos w(p.app);
    w.resize(900, 600);
    // Resized and shown so the frames get real geometry, which lets the scroll bar below have a
    // range.
    w.show();
    auto* registro = w.findChild<RegistroFrame*>();
    // The start builds no frame; the first request builds the class's single object for all its kinds.
    for (const int tipo : {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16}) {
        QVERIFY(registro->FrameCostruito(tipo) == nullptr);
    }
    // Frame builds on the first request. FrameCostruito only reports what exists, so after this
    // one call type 9 already yields the same bank object.
    auto* bancaDati = qobject_cast<TFrameBancaDati*>(registro->Frame(5));
    QVERIFY(bancaDati != nullptr);
    QCOMPARE(registro->FrameCostruito(9), bancaDati);
    QCOMPARE(registro->Frame(5), bancaDati);
    // Types 5 to 9 all map to the one registry frame.
    for (int tipo = 6; tipo <= 9; ++tipo) {
        QCOMPARE(registro->Frame(tipo), bancaDati);
    }
    QVERIFY(qobject_cast<TFrameSoftware*>(registro->Frame(11)) != nullptr);
    QVERIFY(qobject_cast<TFrameHardware*>(registro->Frame(12)) != nullptr);
    QVERIFY(qobject_cast<TFrameIncarichi*>(registro->Frame(15)) != nullptr);
    w.Navigatore()->RiprendiNavigatore();
    auto* pila = w.Navigatore()->findChild<QStackedWidget*>();

    // Making a node current shows its frame in the stack and loads the node's data, here the
    // seeded "Calc".
    w.Navigatore()->RendiCorrente(p.Codice("Software"));
    QCOMPARE(pila->currentWidget(), registro->Frame(11));
    QCOMPARE(Colonna(static_cast<TFrameSoftware*>(registro->Frame(11))->Elenco(), 1), QStringList{QStringLiteral("Calc")});

    // A registry node brings its purposes heading back into view.
    w.Navigatore()->RendiCorrente(p.Codice("Banca dati fornitori (beni e servizi)"));
    QCOMPARE(pila->currentWidget(), bancaDati);
    QCOMPARE(Figlio<QTreeWidget>(bancaDati, "xFinalitaTrattamento")->topLevelItemCount(), 2);
    // The view is scrolled to the bottom so the reset on the next node switch can be seen.
    bancaDati->verticalScrollBar()->setValue(bancaDati->verticalScrollBar()->maximum());
    w.Navigatore()->RendiCorrente(p.Codice("Banca dati alunni"));
    // Switching to another registry node resets the scroll to the top.
    QCOMPARE(bancaDati->verticalScrollBar()->value(), 0);
    QCOMPARE(pila->currentWidget(), bancaDati);
    QVERIFY(Figlio<QWidget>(bancaDati, "xFinalitaTrattamento1")->isVisibleTo(bancaDati));
    // Loading a node for display writes nothing; only changes do.
    QVERIFY(p.Dati("Banca dati alunni").empty()); // showing saves nothing
}

// Builds the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestRegistro)
#include "test_gui_registro.moc"
