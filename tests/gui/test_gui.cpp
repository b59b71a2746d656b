/*
 * Qt widget tests for the password and new-project dialogs, the main window's project lifecycle
 * and recent list, the navigator tree model, the options dialog, the regulations viewer, help
 * topics, RTF layout, icons and the splash picture. Tests that need an installation build a fresh
 * AmbienteGui in a temporary folder. Its InterazioneScriptata returns queued answers from risposte
 * to every question or file chooser, in order, and logs every shown message in registro, which
 * Mostrati filters by kind. Each answer must therefore be queued before the action that asks for
 * it.
 */
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "shell/Password.h"
#include "shell/ui/DocumentoRtf.h"
#include "shell/ui/Icone.h"
#include "shell/ui/ModelloNodi.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TFormAboutTarvo.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/TFormImage.h"
#include "shell/ui/TFormNorme.h"
#include "shell/ui/TFormNuovoProgetto.h"
#include "shell/ui/TFormOpzioni.h"
#include "shell/ui/TFormPassword.h"
#include "shell/ui/TFrameDescrizione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TFramePagina.h"
#include "shell/ui/Traduzioni.h"
#include "store/Interazione.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// This is the exact question expected whenever a project has unsaved changes; it is compared
// whole.
const std::string kModificato = "Il Progetto \xE8 stato modificato !!\r\nSalvare i dati correnti?";

// Finds a descendant by object name, searching recursively. A missing name ends the whole run
// through qFatal, so a renamed widget fails with its name instead of crashing on a null pointer.
template <typename T>
T* Figlio(QObject* o, const char* nome) {
    auto* w = o->findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) {
        qFatal("missing %s", nome);
    }
    return w;
}

// A fresh installation with the shipped regulations and help file, and the program state on it.
struct AmbienteGui {
    // The copying runs in the body, after all three members are built, so Applicazione is
    // constructed before these files exist. Tests that delete a regulation or the help file touch
    // only this copy.
    AmbienteGui() {
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
        fs::create_directories(dir() / "oggcus");
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "helpcus.dat", dir() / "oggcus" / "helpcus.dat");
    }
    // dir is declared first, so its folder exists when app is built from it.
    prova::CartellaTemporanea dir;
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
};

} // namespace

class TestGui : public QObject {
    Q_OBJECT

private slots:
    void passwordDialogRules();
    void newProjectDialog();
    void lifecyclePrompts();
    void recentList();
    void treeModelAndCommands();
    void treeContextMenuAndMoves();
    void treeDragAndDrop();
    void optionsWrittenAndReadBack();
    void regulationsViewerSearch();
    void helpTopics();
    void rtfHangingIndent();
    void dialogsNotResizable();
    void treeRenameAndTooltips();
    void standardButtonsInItalian();
    void treePanelWidthOnFirstShow();
    void lazyIconsDrawLikeTheirPictures();
    void styleIconsDrawLikeTheStyle();
    void splashShowsItsPicture();
};

void TestGui::passwordDialogRules() {
    prova::CartellaTemporanea dir;
    FileIni ini(dir() / "Custos.ini");
    InterazioneScriptata i;
    TFormPassword dlg(ini, i);
    auto* casella = Figlio<QLineEdit>(&dlg, "xPassword");
    // The box takes at most 15 characters and echoes them as asterisks.
    QCOMPARE(casella->maxLength(), 15);
    QCOMPARE(casella->echoMode(), QLineEdit::Password);

    casella->setText(QStringLiteral("1234567"));
    // "1234567" has 7 characters, one short of the minimum of 8, so it is refused with a message
    // and the dialog stays rejected.
    QCOMPARE(casella->displayText(), QStringLiteral("*******"));
    dlg.Conferma();
    QCOMPARE(i.Mostrati("informazione"), std::vector<std::string>{"LA PASSWORD DEVE CONTENERE ALMENO 8 CARATTERI!"});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    // No password yet: the first valid entry becomes it.
    casella->setText(QStringLiteral("primaPw1"));
    // With no password stored yet, the first valid entry is accepted and written to the CUSTOS/PW
    // key. PasswordCorrisponde checks the stored value against it.
    dlg.Conferma();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(PasswordCorrisponde(ini.LeggiTesto("CUSTOS", "PW", ""), "primaPw1"));

    // A new dialog reads the stored password. A wrong entry shows an error and empties the box.
    TFormPassword dopo(ini, i);
    i.registro.clear();
    auto* c2 = Figlio<QLineEdit>(&dopo, "xPassword");
    c2->setText(QStringLiteral("sbagliata"));
    dopo.Conferma();
    QCOMPARE(i.Mostrati("informazione"), std::vector<std::string>{"PASSWORD ERRATA!"});
    QVERIFY(c2->text().isEmpty());
    // Closing by the window or Escape is refused.
    dopo.show();
    // Neither close() nor reject() dismisses the dialog; only btnEsci does, leaving it rejected.
    dopo.close();
    QVERIFY(dopo.isVisible());
    dopo.reject();
    QVERIFY(dopo.isVisible());
    Figlio<QPushButton>(&dopo, "btnEsci")->click();
    QCOMPARE(dopo.result(), int(QDialog::Rejected));
    QVERIFY(!dopo.isVisible());
}

void TestGui::newProjectDialog() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    TFormNuovoProgetto dlg(a.app);
    auto* nome = Figlio<QLineEdit>(&dlg, "xNomeFile");
    // Typing through key events applies the input filter. The space becomes '_' and '/' and '\'
    // are dropped, so "Scuola a/b\c" becomes "Scuola_abc".
    QTest::keyClicks(nome, QStringLiteral("Scuola a/b\\c"));
    QCOMPARE(nome->text(), QStringLiteral("Scuola_abc"));
    nome->clear();
    // An empty name is refused with a message, and the dialog stays open.
    Figlio<QPushButton>(&dlg, "btnOK")->click();
    QCOMPARE(a.i.Mostrati("informazione"), std::vector<std::string>{"Inserire il nome del file!"});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QTest::keyClicks(nome, QStringLiteral("Nuova scuola"));
    Figlio<QPushButton>(&dlg, "btnOK")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The file and its folder under "commesse" share the cleaned name, with the space replaced by
    // '_', plus ".prv" on the file.
    QCOMPARE(a.app.ProgettoCorrente, a.dir() / "commesse" / "Nuova_scuola" / "Nuova_scuola.prv");
}

// The tree panel's width is set before the window is laid out; it must survive the first layout.
void TestGui::treePanelWidthOnFirstShow() {
    AmbienteGui a;
    TFormMasterCustos w(a.app);
    w.resize(1000, 700);
    w.show();
    QVERIFY(w.PrimaVisualizzazione());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The navigator stays hidden, and so unlaid, until a project is open.
    w.ApriProgetto(CreaProgetto(a.app, "Primo"));
    QCoreApplication::processEvents();
    // The expected width is 300 on screens wider than 1023 pixels and 230 on smaller ones.
    const int attesa = w.screen()->geometry().width() > 1023 ? 300 : 230;
    QCOMPARE(Figlio<QSplitter>(&w, "Splitter1")->sizes().front(), attesa);
    // A later resize must keep the panel's width.
    w.resize(1100, 750);
    QCoreApplication::processEvents();
    QCOMPARE(Figlio<QSplitter>(&w, "Splitter1")->sizes().front(), attesa);
}

// Toolbar icons are made when first drawn: a button measures itself without them, and every size,
// scale and state then comes out as the made icon's own.
void TestGui::lazyIconsDrawLikeTheirPictures() {
    // Each call builds a fresh icon from two non-square pixmaps, 20×22 red and 40×42 blue, so size
    // fitting and scaling are exercised.
    const auto crea = [] {
        QIcon icona;
        for (const auto& [lato, colore] : {std::pair{20, Qt::red}, std::pair{40, Qt::blue}}) {
            QPixmap pm(lato, lato + 2);
            pm.fill(colore);
            icona.addPixmap(pm);
        }
        return icona;
    };
    int fatte = 0;
    // fatte counts how many times the factory runs.
    const QIcon differita = IconaDifferita([&fatte, crea] {
        ++fatte;
        return crea();
    });
    const QIcon propria = crea();
    QToolButton pulsante;
    pulsante.setIconSize(QSize(20, 20));
    pulsante.setIcon(differita);
    QVERIFY(!differita.isNull());
    // The button measures itself the same as with the real icon, and the factory has not yet run.
    QCOMPARE(pulsante.sizeHint(), [&propria] {
        QToolButton b;
        b.setIconSize(QSize(20, 20));
        b.setIcon(propria);
        return b.sizeHint();
    }());
    QCOMPARE(fatte, 0);

    // Five sizes, three scales and three modes are compared picture by picture against an icon
    // built directly.
    for (const int lato : {16, 20, 24, 40, 64}) {
        const QSize s(lato, lato);
        QCOMPARE(differita.actualSize(s), propria.actualSize(s));
        for (const qreal scala : {1.0, 1.5, 2.0}) {
            for (const auto modo : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
                const QPixmap a = differita.pixmap(s, scala, modo);
                const QPixmap b = propria.pixmap(s, scala, modo);
                QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
                QCOMPARE(a.toImage(), b.toImage());
            }
        }
    }
    QCOMPARE(differita.availableSizes(), propria.availableSizes());
    QImage disegno(30, 30, QImage::Format_ARGB32_Premultiplied), atteso = disegno;
    disegno.fill(Qt::white);
    atteso.fill(Qt::white);
    {
        QPainter p(&disegno);
        differita.paint(&p, QRect(2, 3, 26, 25), Qt::AlignCenter, QIcon::Disabled);
    }
    {
        QPainter p(&atteso);
        propria.paint(&p, QRect(2, 3, 26, 25), Qt::AlignCenter, QIcon::Disabled);
    }
    QCOMPARE(disegno, atteso);
    // The factory ran exactly once across all these uses, so the icon it made is kept and reused.
    QCOMPARE(fatte, 1);
}

// The toolbars' style icons skip the style's largest pictures on a screen that never shows them:
// at the toolbars' sizes they must draw exactly as the style's own icons.
void TestGui::styleIconsDrawLikeTheStyle() {
    // The comparisons use scale 1.0, which is only meaningful on a screen whose ratio is at most
    // 1.
    QVERIFY(qApp->devicePixelRatio() <= 1.0);
    for (const auto quale : {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_DialogHelpButton,
                             QStyle::SP_ArrowDown, QStyle::SP_ArrowUp, QStyle::SP_MediaSeekForward,
                             QStyle::SP_MediaSeekBackward, QStyle::SP_ToolBarVerticalExtensionButton,
                             QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_DirIcon}) {
        const QIcon nostra = IconaStile(quale);
        const QIcon stile = QApplication::style()->standardIcon(quale);
        // Sizes down to 5 pixels are included, below the toolbars' own sizes.
        for (const int lato : {5, 8, 10, 16, 20, 24, 32}) {
            const QSize s(lato, lato);
            QCOMPARE(nostra.actualSize(s), stile.actualSize(s));
            for (const auto modo : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                QCOMPARE(nostra.pixmap(s, 1.0, modo).toImage(), stile.pixmap(s, 1.0, modo).toImage());
            }
        }
    }
}

// The splash decodes its JPEG itself: the picture must come out as Qt's reader gives it, a picture
// in another format must still show, and a damaged file must neither stop the start nor show garbage.
void TestGui::splashShowsItsPicture() {
    const QString jpeg = QString::fromStdString((fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / "image.jpg").string());
    const QImage originale(jpeg);
    QVERIFY(!originale.isNull());
    QTemporaryDir dir;
    const auto file = [&dir](const char* nome, const QByteArray& dati) {
        const QString percorso = dir.filePath(QString::fromLatin1(nome));
        QFile f(percorso);
        f.open(QIODevice::WriteOnly);
        f.write(dati);
        return percorso;
    };
    const QByteArray byte = [&jpeg] {
        QFile f(jpeg);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        originale.save(&b, "PNG");
    }
    const auto schermata = [](const QString& percorso) {
        TFormImage w(percorso);
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // A missing file shows the bare window. attesa draws a picture at its top-left corner on that
    // background to get the expected screenshot.
    const QImage vuota = schermata(dir.filePath(QStringLiteral("manca.jpg")));
    const auto attesa = [&vuota](const QImage& figura) {
        QImage i = vuota;
        QPainter p(&i);
        p.drawImage(0, 0, figura);
        return i;
    };
    QCOMPARE(schermata(jpeg), attesa(originale));
    // PNG bytes saved under a .jpg name must still show the same picture.
    QCOMPARE(schermata(file("png.jpg", png)), attesa(originale));
    // A file that is not a picture shows exactly the bare window.
    QCOMPARE(schermata(file("rotta.jpg", "\xFF\xD8\xFF\xE0 non una figura")), vuota);
    // Cut short: libjpeg fills the missing rows, whatever Qt would show, and the start goes on.
    QCOMPARE(schermata(file("tronca.jpg", byte.left(byte.size() / 2))).size(), vuota.size());
}

void TestGui::lifecyclePrompts() {
    AmbienteGui a;
    TFormMasterCustos w(a.app);
    QVERIFY(w.PrimaVisualizzazione());
    // Before any project is open, both save actions and the manual action are disabled.
    QVERIFY(!w.Azione("mnuSalva")->isEnabled());
    QVERIFY(!w.Azione("mnuSalvaConNome")->isEnabled());
    QVERIFY(!w.Azione("btnCreaManuale")->isEnabled());

    const fs::path primo = CreaProgetto(a.app, "Primo");
    const fs::path secondo = CreaProgetto(a.app, "Secondo");
    // The queued path is what the open dialog returns.
    a.i.risposte = {primo.string()};
    w.ApriProgettoDialogo();
    QCOMPARE(a.app.ProgettoCorrente, primo);
    // After opening, the title ends with two spaces and the path in brackets; after Save as, it
    // ends with " - [path]" instead.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("  [") + QString::fromStdString(primo.string()) + QLatin1Char(']')));
    QVERIFY(w.Navigatore()->isVisibleTo(&w));
    QCOMPARE(w.Navigatore()->NodoCorrente()->nome, std::string("Dati generali"));
    QVERIFY(w.Azione("mnuSalvaConNome")->isEnabled());
    // Opening migrates an older format, which counts as a change.
    QCOMPARE(w.Azione("mnuSalva")->isEnabled(), a.app.ProgettoModificato);

    // A change enables Save; opening another project asks, and Cancel keeps everything.
    a.app.TabellaLavoro.ScriviDati(4, "modificato\r\n");
    QVERIFY(w.Azione("mnuSalva")->isEnabled());
    QVERIFY(w.Azione("btnSalva")->isEnabled());
    // Two answers are queued: the path for the chooser, then "annulla" for the unsaved-changes
    // question. The question is asked once, and the first project stays current.
    a.i.risposte = {secondo.string(), "annulla"};
    w.ApriProgettoDialogo();
    QCOMPARE(a.app.ProgettoCorrente, primo);
    QCOMPARE(a.i.Mostrati("domanda"), std::vector<std::string>{kModificato});

    // Save keeps the current node by name and disables Save again.
    w.Navigatore()->RendiCorrente(4);
    // Saving restores the current node by name, so node 4 is still current, and it disables Save.
    w.Salva();
    QVERIFY(!w.Azione("mnuSalva")->isEnabled());
    QCOMPARE(w.Navigatore()->NodoCorrente()->codice, 4);

    // Save as changes the caption to its own form.
    a.i.risposte = {(a.dir() / "copia").string()};
    // The ".prv" extension is added to "copia".
    w.SalvaConNome();
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - [") + QString::fromStdString((a.dir() / "copia.prv").string()) +
                                     QLatin1Char(']')));

    // Closing with changes: Cancel keeps the window, No closes once without asking again.
    a.app.TabellaLavoro.ScriviDati(4, "ancora\r\n");
    // The log is cleared so the two closing questions can be counted.
    a.i.registro.clear();
    a.i.risposte = {"annulla"};
    w.show();
    // Cancel keeps the window open, and the saved copy is still on disk.
    QVERIFY(!w.close());
    QVERIFY(fs::exists(a.app.CartellaLavoro / "copia.prv"));
    a.i.risposte = {"no"};
    // "no" closes without saving. Only two questions were asked, one per close attempt, and the
    // temp folder is left empty.
    QVERIFY(w.close());
    QCOMPARE(a.i.Mostrati("domanda"), std::vector<std::string>(2, kModificato));
    QVERIFY(fs::is_empty(a.dir() / "temp"));
}

void TestGui::recentList() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    std::vector<fs::path> progetti;
    for (const char* n : {"P1", "P2", "P3", "P4", "P5"}) {
        progetti.push_back(CreaProgetto(a.app, n));
    }
    TFormMasterCustos w(a.app);
    QVERIFY(w.PrimaVisualizzazione());
    // The recent items stay hidden until a project has been opened.
    QVERIFY(!w.Azione("mnuRecente1")->isVisible());
    for (const auto& p : progetti) {
        a.i.risposte = {p.string()};
        w.ApriProgettoDialogo();
    }
    const char* voci[] = {"mnuRecente1", "mnuRecente2", "mnuRecente3", "mnuRecente4"};
    for (std::size_t n = 0; n < 4; ++n) {
        // The list holds the last four projects, newest first: mnuRecente1 is P5 and mnuRecente4
        // is P2. P1 has been pushed out.
        QCOMPARE(w.Azione(voci[n])->text(), QString::fromStdString(progetti[4 - n].string()));
    }
    // A recent project whose file is gone is not shown at the next start.
    fs::remove(progetti[3]);
    TFormMasterCustos dopo(a.app);
    QVERIFY(dopo.PrimaVisualizzazione());
    QVERIFY(!dopo.Azione("mnuRecente2")->isVisible());
    QVERIFY(dopo.Azione("mnuRecente1")->isVisible());
    // Choosing a recent item opens it.
    dopo.Azione("mnuRecente3")->trigger();
    QCOMPARE(a.app.ProgettoCorrente, progetti[2]);
}

void TestGui::treeModelAndCommands() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    CreaProgetto(a.app, "Albero");
    TFrameNavigatore nav(a.app);
    // The tester keeps checking the model's consistency through every change below and reports any
    // breach as a QtTest failure.
    QAbstractItemModelTester tester(nav.Modello(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    nav.RiprendiNavigatore();
    auto* m = nav.Modello();
    QCOMPARE(m->rowCount(), 5); // with the data-protection branch
    // Top level by name: the root first, then the others.
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("Dati progetto"));
    QVERIFY(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    const QModelIndex gruppo = m->IndicePer(13);
    QCOMPARE(gruppo.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    // Node 4 cannot be renamed, while node 6 can.
    QVERIFY(!(m->flags(m->IndicePer(4)) & Qt::ItemIsEditable));
    QVERIFY(m->flags(m->IndicePer(6)) & Qt::ItemIsEditable);

    // Kinds 0, 1 and 4 with their frames.
    nav.RendiCorrente(2);
    QVERIFY(nav.Pagina()->isVisibleTo(&nav));
    nav.RendiCorrente(5);
    QVERIFY(nav.Descrizione()->isVisibleTo(&nav));
    QVERIFY(Figlio<QPushButton>(&nav, "btnInserisciBancaDati")->isVisibleTo(&nav));
    QCOMPARE(Figlio<QLabel>(&nav, "PanelTestata")->text(), QStringLiteral(" Banche dati personali trattate"));

    // Insert from the description frame's button (its key follows the new project's 22), then rename in place.
    Figlio<QPushButton>(&nav, "btnInserisciBancaDati")->click();
    // The new database gets key 23, the next after the new project's highest key, 22.
    const int32_t nuova = nav.NodoCorrente()->codice;
    QCOMPARE(nuova, 23);
    QCOMPARE(nav.NodoCorrente()->nome, std::string("nuova Banca Dati"));
    // Renaming through setData updates the table and marks the project modified. The row is
    // re-sorted by name, landing at row 4.
    QVERIFY(m->setData(m->IndicePer(nuova), QStringLiteral("Banca dati zeta")));
    QCOMPARE(a.app.TabellaLavoro.Nodo(nuova)->nome, std::string("Banca dati zeta"));
    QVERIFY(a.app.ProgettoModificato);
    QCOMPARE(m->IndicePer(nuova).row(), 4); // last of the five databases by name

    // Duplicate and delete with the confirmation.
    Figlio<QAction>(&nav, "mnuDuplica")->trigger();
    // The duplicate takes the next key, 24, and becomes current.
    QCOMPARE(nav.NodoCorrente()->codice, nuova + 1);
    // "si" confirms the deletion. After it, node 5 is current.
    a.i.risposte = {"si"};
    Figlio<QAction>(&nav, "mnuElimina")->trigger();
    QVERIFY(!a.app.TabellaLavoro.Nodo(nuova + 1));
    QCOMPARE(nav.NodoCorrente()->codice, 5);
    nav.RendiCorrente(12);
    // Node 12 cannot be deleted; the attempt only shows a message.
    Figlio<QAction>(&nav, "mnuElimina")->trigger();
    QCOMPARE(a.i.Mostrati("informazione"), std::vector<std::string>{"Eliminazione non permessa"});
}

void TestGui::treeContextMenuAndMoves() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    CreaProgetto(a.app, "Menu");
    TFrameNavigatore nav(a.app);
    nav.RiprendiNavigatore();
    // Lists the names of the context-menu actions that are currently visible.
    const auto visibili = [&] {
        QStringList v;
        for (auto* azione : nav.MenuContestuale()->actions()) {
            if (azione->isVisible()) {
                v << azione->objectName();
            }
        }
        return v;
    };
    nav.RendiCorrente(4); // "Anagrafica"
    // Node 4 shows no menu items, yet the update still reports true.
    QVERIFY(nav.AggiornaMenuContestuale());
    QVERIFY(visibili().isEmpty());
    nav.RendiCorrente(5);
    nav.AggiornaMenuContestuale();
    QCOMPARE(visibili(), QStringList{QStringLiteral("mnuInserisciBancaDati")});
    nav.RendiCorrente(6);
    nav.AggiornaMenuContestuale();
    QCOMPARE(visibili(), (QStringList{QStringLiteral("mnuModifica"), QStringLiteral("mnuElimina"),
                                       QStringLiteral("mnuDuplica")}));

    // "Banca dati alunni" (6) is first by name: only down is possible.
    auto* giu = Figlio<QAction>(&nav, "btnGiu");
    auto* su = Figlio<QAction>(&nav, "btnSu");
    QVERIFY(giu->isEnabled());
    QVERIFY(!su->isEnabled());
    // The down action swaps keys with the next sibling by name, so the moved node now has key 9
    // and stays current.
    giu->trigger();
    // Keys were exchanged with the next sibling by name, "Banca dati fornitori" (9).
    QCOMPARE(nav.NodoCorrente()->codice, 9);
    QCOMPARE(a.app.TabellaLavoro.Nodo(9)->nome, std::string("Banca dati alunni"));
    nav.RendiCorrente(1);
    // The root, node 1, can move neither up nor down.
    QVERIFY(!giu->isEnabled() && !su->isEnabled());
}

void TestGui::treeDragAndDrop() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    CreaProgetto(a.app, "Trascina");
    TFrameNavigatore nav(a.app);
    nav.RiprendiNavigatore();
    auto* m = nav.Modello();
    std::unique_ptr<QMimeData> dati(m->mimeData({m->IndicePer(6)}));
    // A node cannot be dropped onto itself.
    QVERIFY(!m->canDropMimeData(dati.get(), Qt::MoveAction, -1, -1, m->IndicePer(6)));
    // Row and column 0 mean a drop between rows, which is refused; only a drop onto an item is
    // taken.
    QVERIFY(!m->canDropMimeData(dati.get(), Qt::MoveAction, 0, 0, m->IndicePer(7))); // between rows
    // The move re-parents node 6 under node 7, and 6 stays current.
    QVERIFY(m->dropMimeData(dati.get(), Qt::MoveAction, -1, -1, m->IndicePer(7)));
    QCOMPARE(a.app.TabellaLavoro.Nodo(6)->parent, std::optional<int32_t>(7));
    QCOMPARE(nav.NodoCorrente()->codice, 6);
    std::unique_ptr<QMimeData> radice(m->mimeData({m->IndicePer(5)}));
    // Node 5 cannot be dropped beneath its own descendant, node 6.
    QVERIFY(!m->canDropMimeData(radice.get(), Qt::MoveAction, -1, -1, m->IndicePer(6))); // below itself
    const auto prima = a.app.TabellaLavoro.Conta();
    // A copy adds exactly one node under 12, and the new copy becomes current.
    QVERIFY(m->dropMimeData(dati.get(), Qt::CopyAction, -1, -1, m->IndicePer(12)));
    QCOMPARE(a.app.TabellaLavoro.Conta(), prima + 1);
    QCOMPARE(nav.NodoCorrente()->parent, std::optional<int32_t>(12));

    // Fixed nodes keep their place: no drag starts from them and no drop takes them, copy included.
    for (const int32_t fisso : {1, 3, 4, 5, 10, 12, 13, 14}) {
        // Keys 1, 3, 4, 5, 10, 12, 13 and 14 cannot be dragged, and neither a move nor a copy of
        // them is taken.
        QVERIFY(!(m->flags(m->IndicePer(fisso)) & Qt::ItemIsDragEnabled));
        std::unique_ptr<QMimeData> d(m->mimeData({m->IndicePer(fisso)}));
        for (const auto azione : {Qt::MoveAction, Qt::CopyAction}) {
            QVERIFY(!m->canDropMimeData(d.get(), azione, -1, -1, m->IndicePer(6)));
            QVERIFY(!m->dropMimeData(d.get(), azione, -1, -1, m->IndicePer(6)));
        }
    }
    QCOMPARE(a.app.TabellaLavoro.Nodo(4)->parent, std::optional<int32_t>(1));
    QVERIFY(m->flags(m->IndicePer(7)) & Qt::ItemIsDragEnabled);
    // None of these drops asks the user anything.
    QVERIFY(a.i.Mostrati("domanda").empty());
}

void TestGui::treeRenameAndTooltips() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    CreaProgetto(a.app, "Rinomina");
    TFrameNavigatore nav(a.app);
    nav.RiprendiNavigatore();
    QString stato;
    // Captures the node name carried by the nodoCambiato signal.
    connect(&nav, &TFrameNavigatore::nodoCambiato, &nav, [&stato](const QString& t) { stato = t; });
    auto* m = nav.Modello();
    nav.RendiCorrente(6);
    // Renaming the current node updates the header and emits the new name, and the node keeps key
    // 6.
    QVERIFY(m->setData(m->IndicePer(6), QStringLiteral("Banca dati mensa")));
    QCOMPARE(Figlio<QLabel>(&nav, "PanelTestata")->text(), QStringLiteral(" Banca dati mensa"));
    QCOMPARE(stato, QStringLiteral("Banca dati mensa"));
    QCOMPARE(nav.NodoCorrente()->codice, 6);

    // Only names that the tree may cut off carry a tooltip with the whole name.
    QCOMPARE(m->IndicePer(7).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Banca dati personale direttivo, insegnante e non insegnante"));
    QVERIFY(m->IndicePer(4).data(Qt::ToolTipRole).isNull());
}

void TestGui::standardButtonsInItalian() {
    // Loads the Italian translations. The '&' accelerator markers are removed before comparing
    // button texts.
    QVERIFY(CaricaItaliano(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Custos"), QStringLiteral("Salvare?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const auto testo = [&box](QMessageBox::StandardButton b) { return box.button(b)->text().remove(QLatin1Char('&')); };
    QCOMPARE(testo(QMessageBox::Yes), QStringLiteral("S\u00EC"));
    QCOMPARE(testo(QMessageBox::No), QStringLiteral("No"));
    QCOMPARE(testo(QMessageBox::Cancel), QStringLiteral("Annulla"));
    // The short date format puts the day first, then the month.
    QCOMPARE(QLocale().toString(QDate(2026, 3, 7), QLocale::ShortFormat).left(5), QStringLiteral("07/03"));
}

void TestGui::optionsWrittenAndReadBack() {
    AmbienteGui a;
    QVERIFY(!AvviaProgramma(a.app));
    {
        TFormOpzioni dlg(a.app);
        // The dialog opens on the "Videoscrittura" page.
        QCOMPARE(Figlio<QLabel>(&dlg, "PanelTestata")->text(), QStringLiteral(" Videoscrittura"));
        auto* pagine = Figlio<QTreeWidget>(&dlg, "tvPagine");
        for (int i = 0; i < pagine->topLevelItemCount(); ++i) {
            QVERIFY(!pagine->topLevelItem(i)->icon(0).isNull());
        }
        QVERIFY(!Figlio<QWidget>(&dlg, "gbNotifica")->isVisibleTo(&dlg));
        QVERIFY(!Figlio<QWidget>(&dlg, "gbOpzioni")->isVisibleTo(&dlg));
        Figlio<QLineEdit>(&dlg, "xMargineSinistro")->setText(QStringLiteral("15"));
        Figlio<QLineEdit>(&dlg, "xMargineDestro")->setText(QStringLiteral("25"));
        Figlio<QLineEdit>(&dlg, "xNomeScuola")->setText(QStringLiteral("Istituto \u00C8ffe"));
        auto* richiedi = Figlio<QCheckBox>(&dlg, "xRichiediPassword");
        auto* pw = Figlio<QLineEdit>(&dlg, "xPassword");
        // The password box is enabled only while the checkbox is ticked.
        QVERIFY(!pw->isEnabled());
        richiedi->setChecked(true);
        QVERIFY(pw->isEnabled());
        pw->setText(QStringLiteral("corta"));
        QCOMPARE(pw->displayText(), QStringLiteral("*****"));
        // A short password is refused. The dialog switches to the "Varie" page and writes no ini
        // file.
        Figlio<QPushButton>(&dlg, "btnOK")->click();
        QCOMPARE(a.i.Mostrati("informazione"),
                 std::vector<std::string>{"LA PASSWORD DEVE CONTENERE ALMENO 8 CARATTERI!"});
        QCOMPARE(Figlio<QLabel>(&dlg, "PanelTestata")->text(), QStringLiteral(" Varie"));
        QVERIFY(!fs::exists(a.dir() / "Custos.ini"));
        pw->setText(QStringLiteral("lunga1234"));
        Figlio<QPushButton>(&dlg, "btnOK")->click();
        // A valid password accepts the dialog, and the values are then read back from the ini
        // file.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    const TParam letto = CaricaParametri(a.app.ini);
    QCOMPARE(letto.MargineSinistro, 15);
    QCOMPARE(letto.MargineDestro, 25);
    // The accented letter is read back as a single byte, \xC8, not as a multi-byte sequence.
    QCOMPARE(letto.NomeScuola, std::string("Istituto \xC8" "ffe"));
    QVERIFY(letto.PasswordRichiesta);
    // The in-memory parameters are updated as well as the file.
    QCOMPARE(a.app.parametri.MargineSinistro, 15);

    // Reopened: the password box is empty, the box ticked; "&Default" then "&Esci" changes nothing.
    TFormOpzioni dlg(a.app);
    // The password is never shown back; only the checkbox reflects the stored choice.
    QVERIFY(Figlio<QCheckBox>(&dlg, "xRichiediPassword")->isChecked());
    QVERIFY(Figlio<QLineEdit>(&dlg, "xPassword")->text().isEmpty());
    a.i.risposte = {"si"};
    // After "si", Default resets the path and the checkbox but leaves the margins at 15.
    Figlio<QPushButton>(&dlg, "btnDefault")->click();
    QCOMPARE(Figlio<QLineEdit>(&dlg, "xPercorso")->text(), QStringLiteral("libreoffice --writer"));
    QVERIFY(!Figlio<QCheckBox>(&dlg, "xRichiediPassword")->isChecked());
    QCOMPARE(Figlio<QLineEdit>(&dlg, "xMargineSinistro")->text(), QStringLiteral("15"));
    Figlio<QPushButton>(&dlg, "btnEsci")->click();
    // Esci discards the defaults, so the file still requires a password.
    QVERIFY(CaricaParametri(a.app.ini).PasswordRichiesta);
}

void TestGui::regulationsViewerSearch() {
    AmbienteGui a;
    TFormNorme dlg(a.app);
    QCOMPARE(Figlio<QLabel>(&dlg, "PanelTestata")->text(), QStringLiteral(" Definizioni generali"));
    auto* testo = dlg.Testo();
    QVERIFY(testo->toPlainText().contains(QStringLiteral("Trattamento")));

    auto* ricerca = Figlio<QLineEdit>(&dlg, "xRicerca");
    ricerca->setText(QStringLiteral("trattamento"));
    // Trova searches from the top, so a second call selects the same spot. TrovaSuccessivo moves
    // further down.
    dlg.Trova();
    const int prima = testo->textCursor().selectionStart();
    QCOMPARE(testo->textCursor().selectedText().toLower(), QStringLiteral("trattamento"));
    dlg.Trova(); // starts again from the top
    QCOMPARE(testo->textCursor().selectionStart(), prima);
    dlg.TrovaSuccessivo();
    QVERIFY(testo->textCursor().selectionStart() > prima);
    QCOMPARE(testo->textCursor().selectedText().toLower(), QStringLiteral("trattamento"));

    ricerca->clear();
    // An empty search reports "Stringa non trovata!".
    dlg.Trova();
    QCOMPARE(a.i.Mostrati("informazione"), std::vector<std::string>{"Stringa non trovata!"});

    // The root of "Vademecum" clears the viewer and leaves the header.
    auto* vademecum = Figlio<QTreeWidget>(&dlg, "tvVademecum");
    vademecum->setCurrentItem(vademecum->topLevelItem(0));
    QVERIFY(testo->toPlainText().isEmpty());
    QCOMPARE(Figlio<QLabel>(&dlg, "PanelTestata")->text(), QStringLiteral(" Definizioni generali"));
    // A missing file.
    fs::remove(a.dir() / "norme" / "Vadmec1.rtf");
    // A missing regulation file shows the same not-found message.
    vademecum->setCurrentItem(vademecum->topLevelItem(0)->child(0));
    QCOMPARE(a.i.Mostrati("informazione").back(), std::string("Stringa non trovata!"));
    // Opening with the word processor hands the file to the desktop.
    vademecum->setCurrentItem(vademecum->topLevelItem(0)->child(1));
    Figlio<QTabWidget>(&dlg, "PageControl1")->setCurrentIndex(1);
    // The path handed to the desktop is recorded as a "documento" message.
    Figlio<QAction>(&dlg, "mnuApriNorma")->trigger();
    QCOMPARE(a.i.Mostrati("documento"), std::vector<std::string>{(a.dir() / "norme" / "Vadmec2.rtf").string()});

    // The longest title in the header leaves the tree pane at its width.
    dlg.show();
    auto* normativa = Figlio<QTreeWidget>(&dlg, "tvNormativa");
    Figlio<QTabWidget>(&dlg, "PageControl1")->setCurrentIndex(0);
    normativa->setCurrentItem(normativa->topLevelItem(0)->child(2));
    QVERIFY(Figlio<QLabel>(&dlg, "PanelTestata")->text().contains(QStringLiteral("legge 28 marzo 2003")));
    QCoreApplication::processEvents();
    // The splitter keeps the tree pane at 300 pixels even with the longest header.
    QCOMPARE(Figlio<QSplitter>(&dlg, "Splitter1")->sizes().value(0), 300);
    // Its designed width, where the screen has room for it.
    QCOMPARE(dlg.width(), std::min(800, SpazioFinestra(&dlg).width()));
}

void TestGui::helpTopics() {
    AmbienteGui a;
    {
        TFormAiuto dlg(a.app.inst.FileAiuto, 2, a.i);
        // Topic 2's text starts with a line break and the topic's title.
        QVERIFY(dlg.Testo()->toPlainText().startsWith(QStringLiteral("\nTITOLARE DEL TRATTAMENTO")));
    }
    {
        // An unknown topic number gives an empty text and no error.
        TFormAiuto dlg(a.app.inst.FileAiuto, 9999, a.i);
        QVERIFY(dlg.Testo()->toPlainText().isEmpty());
    }
    fs::remove(a.app.inst.FileAiuto);
    TFormAiuto dlg(a.app.inst.FileAiuto, 2, a.i);
    QVERIFY(dlg.Testo()->toPlainText().isEmpty());
    // A missing help file leaves the text empty and reports the path, with "\r" separating the two
    // sentences.
    QCOMPARE(a.i.Mostrati("informazione"),
             std::vector<std::string>{"File " + a.app.inst.FileAiuto.string() + " non trovato!\rVerificarne l'esistenza."});
}

// A bulleted paragraph (negative first-line indent, bullet and tab): the text after the tab starts
// at the left indent, level with the paragraph's following lines.
void TestGui::rtfHangingIndent() {
    // The first line is indented -284 twips from a left indent of 568, so the bullet hangs 284
    // twips to the left of the text.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\f0\\fs20\\fi-284\\li568 \\bullet\\tab "
                            "Verificare la richiesta: il fascicolo si invia soltanto alla scuola o all'amministrazione "
                            "presso cui il dipendente ha effettivamente preso servizio.\\par}";
    QTextDocument doc;
    RiempiDocumento(doc, rtf::LeggiRtf(rtf));
    doc.setTextWidth(300);
    // Asking for the size forces the layout, so the lines below exist.
    QVERIFY(doc.size().height() > 0); // lays the text out
    const QTextBlock b = doc.firstBlock();
    const int tab = b.text().indexOf(QLatin1Char('\t'));
    QVERIFY(tab > 0);
    QTextLayout* l = b.layout();
    QVERIFY(l->lineCount() > 1);
    const qreal testo = l->lineAt(0).cursorToX(tab + 1);
    const qreal seconda = l->lineAt(1).cursorToX(l->lineAt(1).textStart());
    // The text after the tab must start within one pixel of the second line's start.
    QVERIFY2(qAbs(testo - seconda) < 1.0, qPrintable(QStringLiteral("%1 vs %2").arg(testo).arg(seconda)));
    // The bullet starts at least 10 pixels left of the text.
    QVERIFY(l->lineAt(0).cursorToX(0) < seconda - 10);
}

// Dialogs with a dialog border keep their size.
void TestGui::dialogsNotResizable() {
    AmbienteGui a;
    FileIni ini(a.dir() / "Custos.ini");
    TFormPassword password(ini, a.i);
    TFormNuovoProgetto wizard(a.app);
    TFormOpzioni opzioni(a.app);
    TFormAboutTarvo about;
    for (QWidget* w : std::initializer_list<QWidget*>{&password, &wizard, &opzioni, &about}) {
        w->show();
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QVERIFY2(w->minimumSize() == w->maximumSize(), qPrintable(w->objectName()));
        QVERIFY(w->width() > 150);
    }
    // The whole title fits in the title bar of a fixed-size dialog.
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&password, &about}) {
        // The title, measured in a bold font, must leave at least 100 pixels to spare in the
        // window's width.
        QVERIFY2(w->width() > QFontMetrics(grassetto).horizontalAdvance(w->windowTitle()) + 100,
                 qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestGui)
#include "test_gui.moc"
