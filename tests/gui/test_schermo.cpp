// Every window on the office's small screen (Qt's offscreen screen, 800x600): each one, opened through
// the program's own commands, lies within the screen with room left for a title bar, its buttons are
// wholly visible (content may scroll, buttons never) and no toolbar hides a command. And the keyboard
// and file-dialog details that go with using the program on such a machine.
#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "report/Catalogo.h"
#include "report/ui/TFormAnteprima.h"
#include "risk/EditorQuestionario.h"
#include "risk/ui/TFrameRischio.h"
#include "sections/ui/TFrameAnagrafica.h"
#include "sections/ui/TFrameBancaDati.h"
#include "sections/ui/TFrameGruppoPrivacy.h"
#include "sections/ui/TFrameHardware.h"
#include "sections/NodiGdpr.h"
#include "sections/ui/TFormVerificaAdempimenti.h"
#include "sections/ui/TFrameIncarichi.h"
#include "sections/ui/TFrameResponsabiliEsterni.h"
#include "sections/ui/TFrameSoftware.h"
#include "sections/ui/TFrameValutazioniImpatto.h"
#include "sections/ui/TFrameViolazioni.h"
#include "shell/Applicazione.h"
#include "shell/ui/InterazioneQt.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/TFormPassword.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TestoQt.h"
#include "shell/ui/Traduzioni.h"
#include "store/File.h"
#include "store/ProgettoJson.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// Room kept above a window for the window manager's title bar.
constexpr int kTitolo = 30;

// Gives the object name, or the class name when it is empty, so an unnamed message box is reported
// and matched as "QMessageBox"; the inspector's actions and the expected-window lists are keyed by
// this text.
QString Nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tells whether a button sits in a scrolling area below the window, because content may scroll and
// such buttons are not checked for clipping. Item views derive from QAbstractScrollArea too, so a
// button inside a tree or table also counts; the walk stops before the window itself, so a window
// that is itself a scroll area does not exempt its buttons.
bool DentroArea(const QWidget* w, const QWidget* finestra) {
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != finestra; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

// What keeps a clerk from using `finestra` on this screen; empty when nothing does.
QStringList Difetti(QWidget* finestra) {
    QStringList d;
    const QString nome = Nome(finestra);
    // The available geometry leaves out the screen's panels; on the 800x600 offscreen screen
    // checked in initTestCase it is the whole 800x600.
    const QRect schermo = finestra->screen()->availableGeometry();
    // Where the window manager puts it is its own business; it must have room for it and its title bar.
    if (!schermo.contains(finestra->geometry()) || finestra->height() + kTitolo > schermo.height()) {
        // For example, on a 600-high screen a window 560 high passes (560 + 30 = 590), while one
        // 580 high fails even though it lies inside the screen.
        d << QStringLiteral("%1: %2x%3 at %4,%5 beyond the screen")
                 .arg(nome)
                 .arg(finestra->width())
                 .arg(finestra->height())
                 .arg(finestra->x())
                 .arg(finestra->y());
    }
    // findChildren searches the whole subtree; hidden buttons and buttons that can be scrolled to
    // are skipped.
    for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(finestra) || DentroArea(b, finestra)) {
            continue;
        }
        // Starts from the button's own rectangle and, one parent at a time, moves it into the
        // parent's coordinates and clips it to the parent's rectangle. The last clip is to the
        // window itself. For example, an 80x24 button at x=750 inside an 800-wide parent becomes
        // 750..800, so 50x24, and is reported cut.
        QRect visibile = b->rect();
        for (QWidget* w = b; w != finestra && w->parentWidget() != nullptr; w = w->parentWidget()) {
            visibile = visibile.translated(w->pos()) & w->parentWidget()->rect();
        }
        // Only the size is compared, because the translation moves the rectangle away from its
        // original position; an empty intersection gives size 0 and also counts as cut.
        if (visibile.size() != b->size()) {
            d << QStringLiteral("%1: button %2 (%3) cut").arg(nome, Nome(b), b->text());
        }
    }
    for (QToolBar* t : finestra->findChildren<QToolBar*>()) {
        // Qt's toolbar extension button, whose name is set by Qt, becomes visible only when some
        // of the toolbar's actions do not fit.
        auto* altri = t->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (t->isVisibleTo(finestra) && altri != nullptr && altri->isVisibleTo(finestra)) {
            d << QStringLiteral("%1: toolbar %2 hides commands").arg(nome, Nome(t));
        }
    }
    return d;
}

// Looks at every modal window as it opens, then closes it, or first runs the action given for its name
// (which may open another one inside it).
class Ispettore final : public QObject {
public:
    // Polls every 5 ms. Timers still fire inside the nested event loop a modal dialog runs, so the
    // inspector sees each dialog while the command that opened it is still blocked in its exec. It
    // must therefore be constructed before the commands are triggered.
    Ispettore() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &Ispettore::Passo);
        m_timer.start();
    }

    // Each action runs only once: it is removed from the map when its window first appears. visti
    // records every new modal window's name in opening order, with repeats, and difetti gathers
    // the layout problems found in all of them.
    std::map<QString, std::function<void(QWidget*)>> azioni;
    QStringList visti;
    QStringList difetti;

private:
    // Each tick checks only the currently active modal widget. A window is checked and recorded
    // once; on that first tick a matching action replaces closing. On every later tick the window
    // is simply closed. So a dialog whose action opened a nested one is rejected once the nested
    // one has closed and it is active again.
    void Passo() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible()) {
            return;
        }
        // m_visti holds QPointers, which become null when their widget is destroyed, so a new
        // dialog that reuses a destroyed one's address is still treated as new.
        const bool nuovo =
            std::none_of(m_visti.begin(), m_visti.end(), [w](const QPointer<QWidget>& p) { return p == w; });
        if (nuovo) {
            m_visti.emplace_back(w);
            visti << Nome(w);
            difetti << Difetti(w);
            if (const auto it = azioni.find(Nome(w)); it != azioni.end()) {
                // The function is copied out before the entry is erased, since erasing destroys
                // the stored function that is about to be called.
                const auto azione = it->second;
                azioni.erase(it);
                azione(w);
                return;
            }
        }
        // QMessageBox derives from QDialog, so it must be tested first; message boxes are answered
        // No rather than rejected.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->done(QMessageBox::No);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    }

    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_visti;
};

// Clicks once the caller has returned to the event loop, so the dialog it opens is seen by the inspector.
void Clicca(QWidget* w, const char* nome) {
    // A missing button aborts the whole test run instead of letting the inspector wait for a
    // dialog that never opens.
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    if (b == nullptr) {
        qFatal("missing %s", nome);
    }
    // The queued click runs after the action and Passo return. The nested dialog it opens then
    // runs its own loop, where the timer keeps inspecting.
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

// A one-page PDF, as the user manual is.
void ScriviPdf(const fs::path& file) {
    // The painter is declared after the writer, so it is destroyed first and ends the page before
    // the writer finishes the file.
    QPdfWriter pdf(QPercorso(file.string()));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.drawText(QPointF(100, 100), QStringLiteral("Manuale"));
}

// The sample school open in the main window, as large as the screen lets it be.
struct Scuola {
    // Builds an installation in a temporary folder: copies the data folders and writes the sample
    // project from its JSON form into commesse/Scuola_Esempio. A true result from AvviaProgramma
    // is treated as failure.
    Scuola() {
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus", dir() / "oggcus", fs::copy_options::recursive);
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
        progetto = dir() / "commesse" / "Scuola_Esempio" / "Scuola_Esempio.prv";
        fs::create_directories(progetto.parent_path());
        ScriviProgetto(progetto,
                       NodiDaJson(LeggiFile(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json")));
        if (AvviaProgramma(app)) {
            qFatal("start-up failed");
        }
        app.parametri.VisualizzaGrafico = true;
    }
    // The window is destroyed explicitly before the work table is closed; otherwise member order
    // would only guarantee that it goes before app.
    ~Scuola() {
        finestra.reset();
        app.TabellaLavoro.Chiudi();
    }
    // Creates the main window on first use. The interaction object is given the window before it
    // is shown, PrimaVisualizzazione runs after show, and the project is then opened;
    // processEvents lets the queued layout and painting settle before any sizes are read.
    TFormMasterCustos& Finestra() {
        if (!finestra) {
            finestra = std::make_unique<TFormMasterCustos>(app);
            i.ImpostaFinestra(finestra.get());
            finestra->show();
            if (!finestra->PrimaVisualizzazione()) {
                qFatal("first showing failed");
            }
            finestra->ApriProgetto(progetto.string());
            QApplication::processEvents();
        }
        return *finestra;
    }
    // Makes the named tree node current, lets the frame switch happen, and returns the frame
    // registered for the given type number.
    QWidget* Nodo(const char* nome, int tipo) {
        Finestra().Navigatore()->RendiCorrente(app.TabellaLavoro.NodoPerNome(nome)->codice);
        QApplication::processEvents();
        return Finestra().Registro()->Frame(tipo);
    }

    prova::CartellaTemporanea dir;
    fs::path progetto;
    InterazioneQt i;
    // dir and i are declared above app, so both exist before app is built from them.
    Applicazione app{Installazione::Da(dir()), i};
    std::unique_ptr<TFormMasterCustos> finestra;
};

// Returns the expected names never seen, in the expected order; an expected name listed twice is
// reported twice. For example, expected {DialogoFile, TFormNorme} with seen {DialogoFile} gives
// {TFormNorme}.
QStringList TuttiGliAperti(const QStringList& visti, const QStringList& attesi) {
    QStringList mancano;
    for (const auto& a : attesi) {
        if (!visti.contains(a)) {
            mancano << a;
        }
    }
    return mancano;
}

} // namespace

class TestSchermo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFrameFitsAndKeepsTheTreeWidth();
    void everyDialogFits();
    void previewFitsWrapsAndClosesOnEscape();
    void documentsMenuScrollsInOneColumn();
    void fileDialogsInItalian();
    void manualShownWithoutPdfViewer();
    void previewOffersTheFolderDocumentsAfterRestart();
    void enterModifiesAndHelpIsOffTheTabChain();
    void rowNumbersReadWhole();
};

void TestSchermo::initTestCase() {
    // The Italian translations must be loaded before any window is built; fileDialogsInItalian
    // depends on them.
    QVERIFY(CaricaItaliano(*QCoreApplication::instance()));
    // The size the windows were designed for.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(800, 600));
}

// Walks the tree's nodes, opening each section's frame in the main window. After each switch the
// window must still fit and the tree pane must keep its starting width of 230, so a wide frame
// cannot push the splitter.
void TestSchermo::everyFrameFitsAndKeepsTheTreeWidth() {
    Scuola s;
    auto& w = s.Finestra();
    QVERIFY(Difetti(&w).isEmpty());
    auto* divisore = w.Navigatore()->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    const int albero = divisore->sizes().constFirst();
    QCOMPARE(albero, 230);
    // The list ends with the first node again, so that returning to it is checked too.
    const std::pair<const char*, int> nodi[] = {
        {"Dati generali", 2}, {"Anagrafica", 3}, {"Banca dati alunni", 5}, {"Software", 11},
        {"Hardware", 12},     {"Incarichi", 15}, {"Gruppo privacy", 16},   {"Valutazione del rischio", 10},
        {kNodoTitolareRpd.data(), kTipoTitolareRpd},   {kNodoRegistroTrattamenti.data(), kTipoRegistroTrattamenti},
        {kNodoResponsabiliEsterni.data(), kTipoResponsabiliEsterni}, {kNodoAutorizzazioni.data(), kTipoAutorizzazioni},
        {kNodoViolazioni.data(), kTipoViolazioni}, {kNodoValutazioniImpatto.data(), kTipoValutazioniImpatto},
        {kNodoMisureAgID.data(), kTipoMisureAgID}, {"Dati generali", 2}};
    for (const auto& [nodo, tipo] : nodi) {
        QWidget* frame = s.Nodo(nodo, tipo);
        QVERIFY2(frame != nullptr && frame->isVisible(), nodo);
        const QStringList d = Difetti(&w);
        QVERIFY2(d.isEmpty(),
                 qPrintable(QString::fromLatin1(nodo) + QStringLiteral(": ") + d.join(QStringLiteral("; "))));
        // Comparing against the width recorded before the loop catches any frame that widened or
        // narrowed the tree pane.
        QVERIFY2(divisore->sizes().constFirst() == albero, nodo);
    }
    // The risk chart's page in the same room.
    auto* rischio = static_cast<TFrameRischio*>(s.Nodo("Valutazione del rischio", 10));
    rischio->Pagine()->setCurrentIndex(1);
    QApplication::processEvents();
    QVERIFY(Difetti(&w).isEmpty());
    QCOMPARE(divisore->sizes().constFirst(), albero);
}

// Triggers the program's commands and the section frames' insert methods, each of which opens a
// modal dialog. The inspector checks each dialog and closes it, or drives it into a nested dialog;
// every window named in attesi must have appeared.
void TestSchermo::everyDialogFits() {
    Scuola s;
    auto& w = s.Finestra();
    Ispettore isp;
    QStringList attesi;
    // Each command blocks until the inspector closes its dialog, so its expected window is
    // recorded only after that dialog has closed.
    const auto comando = [&](const char* nome, const QString& finestra) {
        w.Azione(nome)->trigger();
        attesi << finestra;
    };
    comando("mnuNuovo", QStringLiteral("TFormNuovoProgetto"));
    comando("mnuApri", QStringLiteral("DialogoFile"));
    comando("mnuOpzioni", QStringLiteral("TFormOpzioni"));
    comando("mnuManuale", QStringLiteral("TFormOpzioniStampa"));
    comando("mnuVersione", QStringLiteral("TFormAboutTarvo"));
    comando("mnuNormativa", QStringLiteral("TFormNorme"));
    comando("mnuManualePrivacy", QStringLiteral("DialogoFile"));
    // One data choice of each kind.
    std::set<Pagina> pagine;
    for (const auto& v : Catalogo()) {
        // insert reports true only the first time a page kind is seen, so only the first command
        // of each kind is triggered.
        if (v.pagina != Pagina::Nessuna && pagine.insert(v.pagina).second) {
            comando(v.comando, QStringLiteral("TFormSceltaDati"));
        }
    }
    MostraAiuto(s.app, 17, &w);
    attesi << QStringLiteral("TFormAiuto");

    // The row dialogs of every list, with the dialogs opened from inside them.
    auto* anagrafica = static_cast<TFrameAnagrafica*>(s.Nodo("Anagrafica", 3));
    // The eight lists all open TFormAnagraficaInsMod, which is therefore expected once; visti
    // holds it eight times, and contains only needs one.
    for (int lista = 1; lista <= 8; ++lista) {
        anagrafica->Inserisci(lista);
    }
    attesi << QStringLiteral("TFormAnagraficaInsMod");
    auto* gruppo = static_cast<TFrameGruppoPrivacy*>(s.Nodo("Gruppo privacy", 16));
    gruppo->InserisciDaElenco();
    gruppo->Inserisci();
    attesi << QStringLiteral("TFormElencoPersone") << QStringLiteral("TFormMembroInsMod");
    auto* incarichi = static_cast<TFrameIncarichi*>(s.Nodo("Incarichi", 15));
    incarichi->InserimentoMultiplo();
    // The action is set before Inserisci, so when the row dialog opens it presses bInsBD, and the
    // nested TFormDirittoBancaDati is checked as well.
    isp.azioni[QStringLiteral("TFormIncaricoInsMod")] = [](QWidget* d) { Clicca(d, "bInsBD"); };
    incarichi->Inserisci();
    attesi << QStringLiteral("TFormIncaricoInsMod") << QStringLiteral("TFormDirittoBancaDati");
    auto* hardware = static_cast<TFrameHardware*>(s.Nodo("Hardware", 12));
    isp.azioni[QStringLiteral("TFormHardwareInsMod")] = [](QWidget* d) { Clicca(d, "bInsCol"); };
    hardware->Inserisci();
    attesi << QStringLiteral("TFormHardwareInsMod") << QStringLiteral("TFormCollegamento");
    static_cast<TFrameSoftware*>(s.Nodo("Software", 11))->Inserisci();
    attesi << QStringLiteral("TFormSoftwareInsMod");
    auto* banca = static_cast<TFrameBancaDati*>(s.Nodo("Banca dati alunni", 5));
    banca->ScegliNominativo();
    banca->InserisciLuogo();
    attesi << QStringLiteral("TFormSceltaAnagrafica");
    auto* rischio = static_cast<TFrameRischio*>(s.Nodo("Valutazione del rischio", 10));
    rischio->ApriDatiDomanda(QStringLiteral("Protezione trasmissione"));
    attesi << QStringLiteral("TFormDatiDomanda");
    auto& editor = w.Registro()->Modelli().rischio;
    // Selects topics one at a time and stops at the first for which the context menu reports si,
    // the state ApriMagnitudoProbabilita needs.
    for (std::size_t r = 0; r < editor.aArgomenti.size() && !editor.MenuContestuale().si; ++r) {
        editor.Seleziona(r);
    }
    QVERIFY(editor.MenuContestuale().si);
    rischio->ApriMagnitudoProbabilita();
    attesi << QStringLiteral("TFormMagnitudoProbabilita");
    auto* responsabili =
        static_cast<TFrameResponsabiliEsterni*>(s.Nodo(kNodoResponsabiliEsterni.data(), kTipoResponsabiliEsterni));
    responsabili->Inserisci();
    responsabili->Proposte();
    attesi << QStringLiteral("TFormResponsabileInsMod") << QStringLiteral("TFormProposteResponsabili");
    static_cast<TFrameViolazioni*>(s.Nodo(kNodoViolazioni.data(), kTipoViolazioni))->Inserisci();
    attesi << QStringLiteral("TFormViolazioneInsMod");
    auto* valutazioni =
        static_cast<TFrameValutazioniImpatto*>(s.Nodo(kNodoValutazioniImpatto.data(), kTipoValutazioniImpatto));
    valutazioni->Inserisci();
    valutazioni->ServeValutazione();
    attesi << QStringLiteral("TFormValutazioneImpattoInsMod") << QStringLiteral("TFormServeValutazione");

    // The list of missing windows is computed a second time only to build the failure message.
    QVERIFY2(TuttiGliAperti(isp.visti, attesi).isEmpty(),
             qPrintable(TuttiGliAperti(isp.visti, attesi).join(QLatin1Char(' '))));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(isp.difetti.join(QStringLiteral("\n"))));

    // The staff import, from the staff files chosen in its file dialog.
    const fs::path esempi = fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi";
    // Instead of cancelling, this picks the sample staff file and accepts, so the import window
    // that follows is opened and then rejected by the inspector.
    isp.azioni[QStringLiteral("DialogoFile")] = [&esempi](QWidget* d) {
        auto* fd = static_cast<QFileDialog*>(d);
        fd->selectFile(QPercorso((esempi / "panagral.txt").string()));
        static_cast<QDialog*>(fd)->accept();
    };
    // Only the public list is cleared; the new file dialog is a different widget, so it still
    // counts as new.
    isp.visti.clear();
    anagrafica = static_cast<TFrameAnagrafica*>(s.Nodo("Anagrafica", 3));
    anagrafica->findChild<QAction*>(QStringLiteral("bImporta6"))->trigger();
    // The exact list also shows that nothing else opened along the way.
    QCOMPARE(isp.visti, (QStringList{QStringLiteral("DialogoFile"), QStringLiteral("TFormImportaPersonale")}));
    QVERIFY2(isp.difetti.isEmpty(), qPrintable(isp.difetti.join(QStringLiteral("\n"))));

    // Windows that are not opened modally: the password, the progress window.
    TFormPassword password(s.app.ini, s.i, &w);
    password.show();
    QApplication::processEvents();
    QVERIFY2(Difetti(&password).isEmpty(), qPrintable(Difetti(&password).join(QStringLiteral("; "))));
    password.hide();
    // The progress window is found among the top-level widgets by its object name.
    s.i.AvviaAttesa("Operazione in corso...", true);
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->objectName() == QStringLiteral("TFormAttesa") && t->isVisible()) {
            QVERIFY2(Difetti(t).isEmpty(), qPrintable(Difetti(t).join(QStringLiteral("; "))));
        }
    }
    s.i.ChiudiAttesa();

    // The findings' window stays open beside the main one.
    TFormVerificaAdempimenti* verifica = w.VerificaAdempimenti();
    QVERIFY(verifica != nullptr && verifica->isVisible());
    QApplication::processEvents();
    QVERIFY(!verifica->Mancanze().empty());
    QVERIFY2(Difetti(verifica).isEmpty(), qPrintable(Difetti(verifica).join(QStringLiteral("; "))));
    verifica->close();
}

void TestSchermo::previewFitsWrapsAndClosesOnEscape() {
    Scuola s;
    auto& w = s.Finestra();
    const fs::path pdf = s.dir() / "documento.pdf";
    ScriviPdf(pdf);
    AnteprimaDocumenti(s.app, {pdf}, &w, QString());
    // A QPointer becomes null if Escape deletes the window, so the final check holds whether the
    // window is hidden or destroyed.
    QPointer<QWidget> anteprima;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->objectName() == QStringLiteral("TFormAnteprima") && t->isVisible()) {
            anteprima = t;
        }
    }
    QVERIFY(anteprima);
    QApplication::processEvents();
    QVERIFY2(Difetti(anteprima).isEmpty(), qPrintable(Difetti(anteprima).join(QStringLiteral("; "))));
    // At any width its buttons stay on screen: they move to a second row.
    anteprima->resize(500, 400);
    QApplication::processEvents();
    QVERIFY2(Difetti(anteprima).isEmpty(), qPrintable(Difetti(anteprima).join(QStringLiteral("; "))));
    anteprima->activateWindow();
    QTest::keyClick(anteprima->findChild<QWidget*>(QStringLiteral("pdfView")), Qt::Key_Escape);
    QApplication::processEvents();
    QVERIFY(!anteprima || !anteprima->isVisible());
}

void TestSchermo::documentsMenuScrollsInOneColumn() {
    Scuola s;
    auto* gdpr = s.Finestra().findChild<QMenu*>(QStringLiteral("mnuDocumentiGdpr"));
    QVERIFY(gdpr != nullptr);
    // A popup requested at 0,0 must still lie wholly inside the available area.
    gdpr->popup(QPoint(0, 0));
    QApplication::processEvents();
    QVERIFY(gdpr->screen()->availableGeometry().contains(gdpr->geometry()));
    gdpr->hide();
    QMenu* menu = s.Finestra().MenuDocumenti();
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    const QRect schermo = menu->screen()->availableGeometry();
    QVERIFY2(
        schermo.contains(menu->geometry()),
        qPrintable(
            QStringLiteral("%1x%2 at %3,%4").arg(menu->width()).arg(menu->height()).arg(menu->x()).arg(menu->y())));
    // No caption runs past the screen's edge.
    QVERIFY2(menu->sizeHint().width() <= schermo.width(), qPrintable(QString::number(menu->sizeHint().width())));
    // One column: every command lies at the same left edge.
    const auto azioni = menu->actions();
    // A menu too tall for the screen that wrapped into columns would place some actions at a
    // different left edge.
    for (QAction* a : azioni) {
        QCOMPARE(menu->actionGeometry(a).left(), menu->actionGeometry(azioni.first()).left());
    }
    menu->hide();
}

// Opens the program's file dialog on a folder holding one subfolder and one .txt file, and reads
// its listing while the dialog is modal. It then checks that the Italian type and date columns are
// filled and that the proposed name is kept. A second part checks the name proposed by Save As.
void TestSchermo::fileDialogsInItalian() {
    prova::CartellaTemporanea dir;
    fs::create_directories(dir() / "Progetti");
    ScriviFileAtomico(dir() / "panagral.txt", "x");
    InterazioneQt i;
    QString tipo, data, nome;
    // A zero-delay single shot fires inside the file dialog's own event loop, once FileDaAprire
    // has opened it.
    QTimer::singleShot(0, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (fd == nullptr) {
            return;
        }
        auto* vista = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The folder is read in the background.
        QTRY_VERIFY(vista != nullptr && vista->model()->rowCount(vista->rootIndex()) == 2);
        for (int r = 0; r < 2; ++r) {
            const QModelIndex riga = vista->model()->index(r, 0, vista->rootIndex());
            if (riga.data().toString() == QStringLiteral("Progetti")) {
                // Columns 2 and 3 of the file system model are the type and the modification date.
                tipo = riga.siblingAtColumn(2).data().toString();
                data = riga.siblingAtColumn(3).data().toString();
            }
        }
        nome = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        fd->reject();
    });
    Interazione::DialogoFile d;
    d.titolo = "Apri file";
    // Pairs of description and pattern, separated by "|".
    d.filtro = "File anagrafica (*.txt)|*.txt|Tutti i File (*.*)|*.*";
    d.nomeFile = "panagral.txt";
    d.cartella = dir().string();
    d.deveEsistere = true;
    // The dialog is rejected, so a false result is expected.
    QVERIFY(!i.FileDaAprire(d));
    QCOMPARE(tipo, QStringLiteral("Cartella"));
    const QString oggi = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The folder was created at the start of the test, so its date begins with today's date in the
    // short locale format.
    QVERIFY2(data.startsWith(oggi), qPrintable(data));
    QCOMPARE(nome, QStringLiteral("panagral.txt"));

    // "Salva file dati con nome..." proposes the project's own name.
    Scuola s;
    Ispettore isp;
    // nome is reused; the action reads the proposed name and cancels.
    isp.azioni[QStringLiteral("DialogoFile")] = [&nome](QWidget* fd) {
        nome = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QDialog*>(fd)->reject();
    };
    s.Finestra().Azione("mnuSalvaConNome")->trigger();
    QCOMPARE(nome, QStringLiteral("Scuola_Esempio.prv"));
}

void TestSchermo::manualShownWithoutPdfViewer() {
    // With xdg-open present, it would be the desktop and not the program that decides whether a
    // viewer exists, so the program's own fallback cannot be observed.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        QSKIP("the desktop's opener is installed: it, not the program, decides that no viewer exists");
    }
    Scuola s;
    auto& w = s.Finestra();
    // The PDF is written at the manual's path in the installation; the preview must show it with
    // no message box in between.
    ScriviPdf(s.app.inst.FileManuale);
    Ispettore isp;
    w.Azione("mnuManualeUtente")->trigger();
    QApplication::processEvents();
    QVERIFY2(!isp.visti.contains(QStringLiteral("QMessageBox")), qPrintable(isp.visti.join(QLatin1Char(' '))));
    QWidget* anteprima = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->objectName() == QStringLiteral("TFormAnteprima") && t->isVisible()) {
            anteprima = t;
        }
    }
    QVERIFY(anteprima != nullptr);
    QVERIFY(anteprima->windowTitle().contains(QStringLiteral("custos.pdf")));
    // btnVideoscrittura must be hidden for this PDF.
    QVERIFY(!anteprima->findChild<QWidget*>(QStringLiteral("btnVideoscrittura"))->isVisible());
    anteprima->close();
}

void TestSchermo::previewOffersTheFolderDocumentsAfterRestart() {
    Scuola s;
    const fs::path cartella = s.progetto.parent_path();
    ScriviFileAtomico(cartella / "Manuale.rtf", "{\\rtf1 a}");
    ScriviFileAtomico(cartella / "MAS04.08.rtf", "{\\rtf1 b}");
    fs::last_write_time(cartella / "Manuale.rtf", fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto& w = s.Finestra();
    QVERIFY(w.Azione("mnuAnteprima")->isEnabled());
    // The expected order puts MAS04.08.rtf before Manuale.rtf.
    QCOMPARE(w.DocumentiNellaCartella(), (std::vector<fs::path>{cartella / "MAS04.08.rtf", cartella / "Manuale.rtf"}));
    // Nothing there: nothing to offer.
    fs::remove(cartella / "Manuale.rtf");
    fs::remove(cartella / "MAS04.08.rtf");
    // Reopening the project updates the command's state from the now empty folder.
    w.ApriProgetto(s.progetto.string());
    QVERIFY(!w.Azione("mnuAnteprima")->isEnabled());
}

void TestSchermo::enterModifiesAndHelpIsOffTheTabChain() {
    Scuola s;
    auto& w = s.Finestra();
    QApplication::setActiveWindow(&w);
    Ispettore isp;
    // Enter on a row: its modify dialog, as a double click.
    auto* anagrafica = static_cast<TFrameAnagrafica*>(s.Nodo("Anagrafica", 3));
    QTreeWidget* persone = anagrafica->Lista(5);
    QVERIFY(persone->topLevelItemCount() > 0);
    persone->setCurrentItem(persone->topLevelItem(0));
    persone->setFocus();
    QString titolo;
    isp.azioni[QStringLiteral("TFormAnagraficaInsMod")] = [&titolo](QWidget* d) {
        titolo = d->windowTitle();
        static_cast<QDialog*>(d)->reject();
    };
    // Return on the current row must open the modify dialog, whose title starts with "Modifica".
    QTest::keyClick(persone, Qt::Key_Return);
    QVERIFY2(titolo.startsWith(QStringLiteral("Modifica")), qPrintable(titolo));
    auto* incarichi = static_cast<TFrameIncarichi*>(s.Nodo("Incarichi", 15));
    incarichi->Elenco()->setCurrentItem(incarichi->Elenco()->topLevelItem(0));
    // Key_Enter is the keypad key, checked separately from Return, on the assignment list.
    QTest::keyClick(incarichi->Elenco(), Qt::Key_Enter);
    QCOMPARE(isp.visti, (QStringList{QStringLiteral("TFormAnagraficaInsMod"), QStringLiteral("TFormIncaricoInsMod")}));

    // The "?" beside the controller's name: Tab passes it by, F1 in the box shows its topic.
    anagrafica = static_cast<TFrameAnagrafica*>(s.Nodo("Anagrafica", 3));
    auto* titolare = anagrafica->findChild<QLineEdit*>(QStringLiteral("xTitolareNome"));
    auto* aiuto = anagrafica->findChild<QToolButton*>(QStringLiteral("bHelpxTitolareNome"));
    QVERIFY(aiuto != nullptr);
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The focus reason is Tab, as when reaching the field from the keyboard.
    titolare->setFocus(Qt::TabFocusReason);
    QTest::keyClick(titolare, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != aiuto);
    // Tab skips the help button and lands on the next field, xTitolareProtempore.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("xTitolareProtempore"));
    isp.visti.clear();
    // The topic is reset to 0, so the 2 checked below can only come from this F1.
    TFormAiuto::ArgomentoCorrente = 0;
    QTest::keyClick(titolare, Qt::Key_F1);
    QCOMPARE(isp.visti, QStringList{QStringLiteral("TFormAiuto")});
    QCOMPARE(TFormAiuto::ArgomentoCorrente, 2);
    // The list's help: F1 on it, and its context menu.
    isp.visti.clear();
    // persone was taken from the same frame earlier; F1 on it must select topic 13.
    QTest::keyClick(persone, Qt::Key_F1);
    QCOMPARE(TFormAiuto::ArgomentoCorrente, 13);
    QVERIFY(anagrafica->findChild<QAction*>(QStringLiteral("mnuAiutoContestuale")) != nullptr);
}

void TestSchermo::rowNumbersReadWhole() {
    Scuola s;
    auto& w = s.Finestra();
    auto* incarichi = static_cast<TFrameIncarichi*>(s.Nodo("Incarichi", 15));
    auto& sezione = w.Registro()->Modelli().incarichi;
    // Enough rows for three-digit numbers.
    while (sezione.xIncarichi.Conta() < 120) {
        sezione.xIncarichi.Aggiungi(sezione.xIncarichi.Righe().front());
    }
    sezione.xIncarichi.Rinumera();
    incarichi->Carica();
    QTreeWidget* lista = incarichi->Elenco();
    for (QTreeWidget* vista : {lista, static_cast<TFrameAnagrafica*>(s.Nodo("Anagrafica", 3))->Lista(5)}) {
        const int ultima = vista->topLevelItemCount() - 1;
        const QModelIndex indice = vista->model()->index(ultima, 0);
        // Column 0 must be at least as wide as the last row's cell wants, so the widest number is
        // not cut.
        QVERIFY2(vista->columnWidth(0) >= vista->sizeHintForIndex(indice).width(), qPrintable(vista->objectName()));
    }
}

int main(int argc, char** argv) {
    // The offscreen screen with the office's size; its default is larger.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCHERMO_800X600);
    QApplication applicazione(argc, argv);
    TestSchermo prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "test_schermo.moc"
