/*
 * Builds the main window: menus, a toolbar, a status bar with a breach warning, and the node
 * navigator as central widget, with a frame registry behind it. Each menu command runs through
 * Esegui, which turns exceptions into error messages and then sets each command's enabled state by
 * name in AggiornaComandi, since most commands need an open project. Opening, saving and document
 * generation run with the navigator suspended. Each resumes it even when an exception escapes,
 * then puts back the node that was current. Opening a project ends in DopoApertura, which selects
 * the general data node, shows the navigator and refreshes the breach banner.
 */
#include "app/TFormMasterCustos.h"

#include "app/RegistroFrame.h"
#include "documents/ui/TFormSceltaDati.h"
#include "report/Catalogo.h"
#include "report/DocumentiGdpr.h"
#include "report/ui/TFormOpzioniStampa.h"
#include "risk/ui/TFrameRischio.h"
#include "sections/SezViolazioni.h"
#include "sections/ui/CampiGdpr.h"
#include "sections/ui/TFormVerificaAdempimenti.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "shell/Videoscrittura.h"
#include "shell/ui/Clessidra.h"
#include "shell/ui/Icone.h"
#include "shell/ui/TFormAboutTarvo.h"
#include "shell/ui/TFormNorme.h"
#include "shell/ui/TFormNuovoProgetto.h"
#include "shell/ui/TFormOpzioni.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TestoQt.h"
#include "shell/ui/Viste.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <ctime>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QProxyStyle>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace custos::ui {

namespace fs = std::filesystem;

namespace {

const char* const kSitoWeb = "https://www.custos.example";
const char* const kEmail = "assistenza@custos.example";

// The style of a menu that scrolls where the screen is too short for it.
class MenuScorrevole final : public QProxyStyle {
public:
    // Built on a new instance of the application's current style, so menus keep the rest of the
    // look and only the scroll hint changes. It is parented to the menu so that it is freed with
    // the menu.
    explicit MenuScorrevole(QObject* parent) : QProxyStyle(QApplication::style()->name()) { setParent(parent); }

    int styleHint(StyleHint hint, const QStyleOption* opzione, const QWidget* widget,
                  QStyleHintReturn* ritorno) const override {
        // A value of 1 for SH_Menu_Scrollable makes an overlong menu scroll; every other hint
        // comes from the base style.
        if (hint == QStyle::SH_Menu_Scrollable) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, opzione, widget, ritorno);
    }
};

// The documents that rest on rules no longer in force, marked where the menu shows them: the catalogue's
// captions are left as they are, since the documents' headings use them too.
struct Abrogato {
    const char* codice;
    const char* nota;
    const char* motivo;
};

// Matched by catalogue code. Each entry holds a suffix added to the menu caption and the reason
// shown in its tooltip.
constexpr Abrogato kAbrogati[] = {
    {"MAS04.01", " (non pi\xF9 obbligatorio dal 2012)",
     "Il documento programmatico sulla sicurezza \xE8 stato abolito dall'art. 45 del D.L. 9 febbraio 2012, n. 5."},
    {"MAS04.07", " (non pi\xF9 obbligatoria dal 2018)",
     "Le misure minime dell'Allegato B al Codice sono state abrogate dal D.Lgs. 10 agosto 2018, n. 101."},
    {"MAS04.08", " (non pi\xF9 obbligatoria dal 2018)",
     "Le misure minime dell'Allegato B al Codice sono state abrogate dal D.Lgs. 10 agosto 2018, n. 101."},
};

// Linear search over the table; nullptr for any code not listed.
const Abrogato* AbrogatoPer(std::string_view codice) {
    for (const auto& a : kAbrogati) {
        if (codice == a.codice) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace

// The registry takes the navigator by reference, so it is created after the navigator in the
// initializer list.
TFormMasterCustos::TFormMasterCustos(Applicazione& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigatore(new TFrameNavigatore(app, this)),
      m_registro(new RegistroFrame(app, *m_navigatore, this)), m_stato(new QLabel(this)),
      m_avvisoViolazioni(new QLabel(this)) {
    setObjectName(QStringLiteral("TFormMasterCustos"));
    setWindowIcon(IconaProgramma());
    resize(800, 570);
    CreaMenu();
    CreaBarra();
    setCentralWidget(m_navigatore);
    // Hidden until a project is open; DopoApertura shows it or hides it by ProgettoAperto.
    m_navigatore->hide();
    m_stato->setObjectName(QStringLiteral("StatusBar1"));
    m_stato->setMinimumWidth(50);
    statusBar()->addWidget(m_stato, 1);
    m_avvisoViolazioni->setObjectName(QStringLiteral("xAvvisoViolazioni"));
    m_avvisoViolazioni->setAccessibleName(QStringLiteral("Violazioni da notificare"));
    m_avvisoViolazioni->setStyleSheet(
        QStringLiteral("QLabel { background: #c62828; color: white; font-weight: bold; padding: 1px 6px; }"));
    m_avvisoViolazioni->hide();
    statusBar()->addPermanentWidget(m_avvisoViolazioni);
    // Rechecks the breach register once a minute without announcing, so the banner can change
    // while the window stays open.
    auto* minuto = new QTimer(this);
    connect(minuto, &QTimer::timeout, this, [this] { AvvisaViolazioni(false); });
    minuto->start(60 * 1000);
    connect(m_navigatore, &TFrameNavigatore::nodoCambiato, m_stato, &QLabel::setText);
    // Leaving the register after closing or notifying an entry takes its warning away.
    connect(m_navigatore, &TFrameNavigatore::nodoCambiato, this, [this] { AvvisaViolazioni(false); });
    connect(m_registro, &RegistroFrame::violazioniCambiate, this, [this] { AvvisaViolazioni(false); });
    // Any change to project data calls back here, so Save follows the modified flag.
    m_app.allaModifica = [this] { AggiornaComandi(); };
    setWindowTitle(Q(TitoloBase(m_app.parametri)));
    // Run at the end of the constructor, after CreaMenu and CreaBarra, so every name
    // AggiornaComandi asks for already exists.
    AggiornaComandi();
}

// The cache holds a QPointer, so an action destroyed later is looked up again instead of used. A
// name not found stays null and is searched again on the next call.
QAction* TFormMasterCustos::Azione(const char* nome) const {
    // Commands are enabled by name after every change; searching the window's children for each cost
    // more than the rest of the update.
    QPointer<QAction>& a = m_azioni[QByteArray(nome)];
    if (a.isNull()) {
        a = findChild<QAction*>(QString::fromLatin1(nome));
    }
    return a.data();
}

void TFormMasterCustos::CreaMenu() {
    // Creates a menu action named so that Azione can find it. A null command leaves the action
    // unconnected; connected ones run inside Esegui.
    auto azione = [this](QMenu* menu, const char* nome, const QString& testo, const QKeySequence& tasti,
                         const std::function<void()>& comando) {
        auto* a = menu->addAction(testo);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tasti);
        if (comando) {
            connect(a, &QAction::triggered, this, [this, comando] { Esegui(comando); });
        }
        return a;
    };
    auto* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    azione(file, "mnuNuovo", QStringLiteral("&Nuovo progetto"), QKeySequence(QStringLiteral("Ctrl+N")),
           [this] { NuovoProgetto(); });
    azione(file, "mnuApri", QStringLiteral("&Apri progetto"), QKeySequence(QStringLiteral("Ctrl+A")),
           [this] { ApriProgettoDialogo(); });
    file->addSeparator();
    azione(file, "mnuSalva", QStringLiteral("&Salva"), {}, [this] { Salva(); });
    file->addSeparator();
    azione(file, "mnuSalvaConNome", QStringLiteral("Salva file dati con &nome..."), {}, [this] { SalvaConNome(); });
    file->addSeparator();
    azione(file, "mnuVideoscrittura", QStringLiteral("&Videoscrittura"), {},
           [this] { ApriConVideoscrittura("", m_app.parametri.Videoscrittura, m_app.interazione); });
    file->addSeparator();
    azione(file, "mnuOpzioni", QStringLiteral("&Opzioni"), QKeySequence(QStringLiteral("Ctrl+O")),
           [this] { MostraOpzioni(); });
    file->addSeparator();
    // One hidden placeholder per slot of m_recenti. AggiornaMenuRecenti sets their text to a path
    // and shows those whose file exists.
    for (std::size_t n = 0; n < m_recenti.size(); ++n) {
        auto* a = file->addAction(QString());
        a->setObjectName(QStringLiteral("mnuRecente%1").arg(n + 1));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] {
            // The path is read back from the caption when the action is clicked, with every '&'
            // removed, so it is the text AggiornaMenuRecenti set last.
            Esegui([this, a] { ApriProgetto(Nativo(a->text().remove(QLatin1Char('&')))); });
        });
        m_recenti[n] = a;
    }
    m_sepRecenti = file->addSeparator();
    m_sepRecenti->setObjectName(QStringLiteral("mnuSepRecenti"));
    m_sepRecenti->setVisible(false);
    azione(file, "mnuEsci", QStringLiteral("&Esci"), QKeySequence(QStringLiteral("Ctrl+Alt+E")), [this] { close(); });

    m_menuDocumenti = menuBar()->addMenu(QStringLiteral("&Documenti"));
    m_menuDocumenti->setObjectName(QStringLiteral("mnuDocumenti"));
    // Taller than a small screen: it scrolls rather than splitting into columns cut at the edge.
    m_menuDocumenti->setStyle(new MenuScorrevole(m_menuDocumenti));
    azione(m_menuDocumenti, "mnuManuale", QStringLiteral("&Manuale"), {}, [this] { CreaRelazione(); });
    m_menuDocumenti->addSeparator();
    m_menuDocumenti->setToolTipsVisible(true);
    // A marked caption that would run past a small screen gives up the end of its own text, never the mark;
    // the tooltip holds it whole. The room left aside is the menu's icon column and margins.
    const QFontMetrics metrica(m_menuDocumenti->font());
    const QScreen* schermo = QGuiApplication::primaryScreen();
    // The room for a caption is the primary screen's usable width, or 800 without a screen, less
    // 90 pixels. For example, a 1366-pixel-wide screen leaves 1276.
    const int spazio = (schermo != nullptr ? schermo->availableGeometry().width() : 800) - 90;
    for (const auto& voce : Catalogo()) {
        // Captions hold no '&': shown exactly, trailing blanks included.
        const Abrogato* abrogato = AbrogatoPer(voce.codice);
        QString testo = Q(voce.didascalia);
        if (abrogato != nullptr) {
            const QString nota = Q(abrogato->nota);
            testo = testo.trimmed();
            // Only marked captions are measured. With 1276 pixels free and a note 200 wide, a
            // longer caption is elided to 1076 pixels, so the note always fits after it.
            if (metrica.horizontalAdvance(testo + nota) > spazio) {
                testo = metrica.elidedText(testo, Qt::ElideRight, spazio - metrica.horizontalAdvance(nota));
            }
            testo += nota;
        }
        auto* a = azione(m_menuDocumenti, voce.comando, testo, {},
                         [this, codice = voce.codice] { ComandoDocumento(codice); });
        if (abrogato != nullptr) {
            // The tooltip gives the trimmed caption in full, then the reason on a second line.
            a->setToolTip(Q(voce.didascalia).trimmed() + QStringLiteral("\n") + Q(abrogato->motivo));
        }
    }

    auto* gdpr = menuBar()->addMenu(QStringLiteral("Documenti &GDPR"));
    gdpr->setObjectName(QStringLiteral("mnuDocumentiGdpr"));
    for (const auto& voce : CatalogoGdpr()) {
        // GDPR entries get no marks and keep their captions as they are.
        azione(gdpr, voce.comando, Q(voce.didascalia), {}, [this, codice = voce.codice] { ComandoGdpr(codice); });
    }
    gdpr->addSeparator();
    azione(gdpr, "mnuVerificaAdempimentiGdpr", QStringLiteral("&Verifica adempimenti..."), {},
           [this] { VerificaAdempimenti(); });

    auto* vis = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    vis->setObjectName(QStringLiteral("mnuVisualizza"));
    azione(vis, "mnuManualePrivacy", QStringLiteral("&Manuale privacy"), {}, [this] { VisualizzaRelazione(); });
    azione(vis, "mnuAnteprima", QStringLiteral("&Anteprima documenti prodotti"), QKeySequence(QStringLiteral("Ctrl+P")),
           [this] { AnteprimaUltimi(); });
    vis->addSeparator();
    azione(vis, "mnuVerificaAdempimenti", QStringLiteral("&Verifica adempimenti..."),
           QKeySequence(QStringLiteral("Ctrl+Shift+V")), [this] { VerificaAdempimenti(); });

    auto* aiuto = menuBar()->addMenu(QStringLiteral("&Aiuto"));
    aiuto->setObjectName(QStringLiteral("mnuAiuto"));
    azione(aiuto, "mnuAiutoInLinea", QStringLiteral("&Aiuto in linea"), QKeySequence(Qt::Key_F1),
           [this] { ApriFile(m_app.inst.FileGuida, "File di help non trovato!", false); });
    azione(aiuto, "mnuManualeUtente", QStringLiteral("&Manuale"), {},
           [this] { ApriFile(m_app.inst.FileManuale, "File non trovato!", false); });
    azione(aiuto, "mnuLeggimi", QStringLiteral("Leggimi"), {},
           [this] { ApriFile(m_app.inst.FileLeggimi, "File non trovato!", false); });
    aiuto->addSeparator();
    azione(aiuto, "mnuVersione", QStringLiteral("&Versione"), {}, [this] { MostraVersione(); });
    aiuto->addSeparator();
    azione(aiuto, "mnuNormativa", QStringLiteral("&Normativa"), {}, [this] { MostraNormativa(); });
    aiuto->addSeparator();
    azione(aiuto, "mnuInternet", QStringLiteral("Internet: ") + QString::fromLatin1(kSitoWeb), {}, [this] {
        if (!m_app.interazione.Apri(kSitoWeb)) {
            m_app.interazione.Errore("Browser web NON trovato!");
        }
    });
    azione(aiuto, "mnuEmail", QStringLiteral("e-mail: ") + QString::fromLatin1(kEmail), {}, [this] {
        if (!m_app.interazione.Apri(std::string("mailto:") + kEmail)) {
            m_app.interazione.Errore("Programma di posta elettronica NON trovato!");
        }
    });
}

void TFormMasterCustos::CreaBarra() {
    auto* barra = addToolBar(QStringLiteral("ToolBar1"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setMovable(false);
    barra->setIconSize(QSize(20, 20));
    // Uses the desktop theme's icon when there is one, else the style's standard pixmap.
    const auto Tema = [](const char* tema, QStyle::StandardPixmap riserva) {
        return QIcon::fromTheme(QString::fromLatin1(tema), IconaStile(riserva));
    };
    // A toolbar button only triggers the menu action of the same command, so it shares that
    // action's Esegui wrapping. When no such action exists, the button does nothing.
    // AggiornaComandi sets the enabled state of btnSalva and btnCreaManuale itself.
    auto pulsante = [barra, this](const char* nome, const QString& suggerimento, const QIcon& icona,
                                  const char* azione) {
        auto* a = barra->addAction(icona, suggerimento);
        a->setObjectName(QString::fromLatin1(nome));
        a->setToolTip(suggerimento);
        if (QAction* menu = Azione(azione)) {
            connect(a, &QAction::triggered, menu, &QAction::trigger);
        }
        return a;
    };
    pulsante("btnNuovo", QStringLiteral("Nuovo"), IconaComando(QStringLiteral("document-new"), Pittogramma::Nuovo),
             "mnuNuovo");
    barra->addSeparator();
    pulsante("btnApri", QStringLiteral("Apri"), Tema("document-open", QStyle::SP_DialogOpenButton), "mnuApri");
    pulsante("btnSalva", QStringLiteral("Salva"), Tema("document-save", QStyle::SP_DialogSaveButton), "mnuSalva");
    barra->addSeparator();
    pulsante("btnVideoscrittura", QStringLiteral("Videoscrittura"),
             IconaComando(QStringLiteral("accessories-text-editor"), Pittogramma::Videoscrittura), "mnuVideoscrittura");
    barra->addSeparator();
    pulsante("btnCreaManuale", QStringLiteral("Crea manuale"),
             IconaComando(QStringLiteral("x-office-document"), Pittogramma::CreaManuale), "mnuManuale");
    barra->addSeparator();
    pulsante("btnVisualizzaManuale", QStringLiteral("Visualizza manuale privacy ed allegati"),
             IconaComando(QStringLiteral("document-print-preview"), Pittogramma::VediManuale), "mnuManualePrivacy");
    barra->addSeparator();
    pulsante("btnNormativa", QStringLiteral("Normativa"),
             IconaComando(QStringLiteral("accessories-dictionary"), Pittogramma::Normativa), "mnuNormativa");
    barra->addSeparator();
    pulsante("btnAiuto", QStringLiteral("Aiuto in linea"), Tema("help-contents", QStyle::SP_DialogHelpButton),
             "mnuAiutoInLinea");
}

// Each name asked for here must belong to an action made in CreaMenu or CreaBarra, since the
// result is used without a null check.
void TFormMasterCustos::AggiornaComandi() {
    const bool aperto = m_app.ProgettoAperto();
    // Saving needs both an open project and unsaved changes; Save As needs only an open project.
    const bool salva = aperto && m_app.ProgettoModificato;
    Azione("mnuSalva")->setEnabled(salva);
    Azione("btnSalva")->setEnabled(salva);
    Azione("mnuSalvaConNome")->setEnabled(aperto);
    Azione("btnCreaManuale")->setEnabled(aperto);
    Azione("mnuManuale")->setEnabled(aperto);
    for (const auto& voce : Catalogo()) {
        Azione(voce.comando)->setEnabled(aperto);
    }
    for (const auto& voce : CatalogoGdpr()) {
        Azione(voce.comando)->setEnabled(aperto);
    }
    Azione("mnuVerificaAdempimenti")->setEnabled(aperto);
    Azione("mnuVerificaAdempimentiGdpr")->setEnabled(aperto);
    // Closing the project also closes the findings window, which speaks of it.
    if (!aperto && m_verifica != nullptr) {
        m_verifica->close();
    }
    // Preview is available when this run has produced documents, or when an open project's folder
    // held some at the last scan. The flag is refreshed by DopoApertura, ComandoGdpr and
    // SalvaConNome, not here, since it reads the disk.
    Azione("mnuAnteprima")->setEnabled(!m_documenti.prodotti.empty() || (aperto && m_documentiNellaCartella));
}

// When the work throws, the navigator is resumed and the exception goes on, but the node is not
// put back. On success, the node that was current is found again by its code.
void TFormMasterCustos::ConNavigatoreSospeso(const std::function<void()>& lavoro) {
    const auto corrente = m_navigatore->NodoCorrente();
    m_navigatore->SospendiNavigatore();
    try {
        lavoro();
    } catch (...) {
        m_navigatore->RiprendiNavigatore();
        throw;
    }
    m_navigatore->RiprendiNavigatore();
    if (corrente) {
        m_navigatore->RitrovaNodo(corrente->codice);
    }
}

void TFormMasterCustos::CreaRelazione() {
    // Without an open project the command does nothing.
    if (!m_app.ProgettoAperto()) {
        return;
    }
    ConNavigatoreSospeso([this] { ui::CreaRelazione(m_app, m_documenti, this); });
}

void TFormMasterCustos::ComandoDocumento(const char* codice) {
    const VoceCatalogo* voce = VocePerCodice(codice);
    // A code that is not in the catalogue, or no open project, does nothing.
    if (voce == nullptr || !m_app.ProgettoAperto()) {
        return;
    }
    ConNavigatoreSospeso([this, voce] { EseguiComandoDocumento(m_app, m_documenti, *voce, this); });
}

void TFormMasterCustos::ComandoGdpr(const char* codice) {
    const VoceGdpr* voce = VoceGdprPerCodice(codice);
    if (voce == nullptr || !m_app.ProgettoAperto()) {
        return;
    }
    ConNavigatoreSospeso([this, voce] {
        const Ambiente amb = m_app.Documenti();
        GeneraGdpr(amb, m_documenti, *voce);
    });
    // After generation the project's folder is scanned again, so the preview command follows what
    // is there now.
    m_documentiNellaCartella = !DocumentiNellaCartella().empty();
}

TFormVerificaAdempimenti* TFormMasterCustos::VerificaAdempimenti() {
    if (!m_app.ProgettoAperto()) {
        return nullptr;
    }
    // One findings window for the run, made on first use with a callback that jumps to a finding.
    // Later calls recompute the findings before showing the window again.
    if (m_verifica == nullptr) {
        m_verifica = new TFormVerificaAdempimenti(m_app, [this](const Mancanza& m) { VaiA(m); }, this);
    } else {
        m_verifica->Aggiorna();
    }
    m_verifica->show();
    m_verifica->raise();
    m_verifica->activateWindow();
    return m_verifica;
}

void TFormMasterCustos::VaiA(const Mancanza& mancanza) {
    // The finding names its node; an unknown name does nothing. Otherwise the node is made current
    // and the frame for its kind is built if needed.
    const auto nodo = m_app.TabellaLavoro.NodoPerNome(mancanza.nodo);
    if (!nodo) {
        return;
    }
    m_navigatore->RendiCorrente(nodo->codice);
    activateWindow();
    raise();
    QWidget* frame = m_registro->Frame(nodo->tiposin);
    if (frame == nullptr) {
        return;
    }
    auto* scelta = dynamic_cast<SelezioneVoce*>(frame);
    // A frame that can select the finding's entry keeps focus there. Otherwise the walk below
    // picks a focus target.
    if (scelta != nullptr && !mancanza.voce.empty() && scelta->SelezionaVoce(mancanza.voce)) {
        return; // the frame's list holds the focus on the entry
    }
    // Gives focus to the first visible, enabled, tab-focusable widget after the frame in the focus
    // chain. The walk stops on coming back to the frame or on leaving its descendants, so focus
    // never moves outside it.
    for (QWidget* w = frame->nextInFocusChain(); w != nullptr && w != frame && frame->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void TFormMasterCustos::VisualizzaRelazione() {
    Interazione::DialogoFile d;
    d.titolo = "Apri Relazione";
    d.filtro = "File Relazione (*.rtf)|*.rtf|Tutti i File (*.*)|*.*";
    d.estensione = "rtf";
    d.nomeFile = ".rtf";
    d.deveEsistere = true;
    // Starts in the open project's folder, or in the installation's projects folder when no
    // project is open.
    d.cartella = (m_app.ProgettoAperto() ? m_app.ProgettoCorrente.parent_path() : m_app.inst.CartellaCommesse).string();
    const auto scelto = m_app.interazione.FileDaAprire(d);
    if (scelto) {
        CaricaViste().anteprima(m_app, {fs::path(*scelto)}, this);
    }
}

void TFormMasterCustos::AnteprimaUltimi() {
    // After a restart nothing has been produced yet in this run: the documents in the project's folder.
    CaricaViste().anteprima(m_app, m_documenti.prodotti.empty() ? DocumentiNellaCartella() : m_documenti.prodotti, this);
}

// Lists the files in the open project's folder whose extension is .rtf in any case. No project
// gives an empty list. A folder that cannot be read ends the scan quietly, and an entry whose type
// cannot be read is skipped.
std::vector<fs::path> TFormMasterCustos::DocumentiNellaCartella() const {
    std::vector<std::pair<fs::file_time_type, fs::path>> trovati;
    if (!m_app.ProgettoAperto()) {
        return {};
    }
    std::error_code ec;
    for (fs::directory_iterator it(m_app.ProgettoCorrente.parent_path(), ec), fine; !ec && it != fine; it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2) && Maiuscole(it->path().extension().string()) == ".RTF") {
            trovati.emplace_back(it->last_write_time(e2), it->path());
        }
    }
    // The newest first: the one shown at once.
    std::sort(trovati.begin(), trovati.end(), [](const auto& a, const auto& b) {
        // Newest first; equal times fall back to path order, so two files with the same time come
        // out sorted by path.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<fs::path> out;
    for (auto& t : trovati) {
        out.push_back(std::move(t.second));
    }
    return out;
}

// Errore messages are shown as they are, and other standard exceptions' messages are converted
// first. Commands are refreshed after either. Any other exception type propagates and skips the
// refresh.
void TFormMasterCustos::Esegui(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const Errore& e) {
        m_app.interazione.Errore(e.what());
    } catch (const std::exception& e) {
        m_app.interazione.Errore(Cp1252DaUtf8Sostituendo(e.what()));
    }
    AggiornaComandi();
}

// Returns false when AvviaProgramma reports an error, after showing it, and the caller then ends
// the start. The title is set again afterwards, so it reflects the parameters as the start left
// them.
bool TFormMasterCustos::PrimaVisualizzazione() {
    setWindowTitle(Q(TitoloBase(m_app.parametri)));
    if (const auto errore = AvviaProgramma(m_app)) {
        m_app.interazione.Errore(*errore);
        return false;
    }
    setWindowTitle(Q(TitoloBase(m_app.parametri)));
    AggiornaMenuRecenti();
    const QScreen* schermo = screen();
    // The tree is 300 pixels wide on screens wider than 1023 pixels, else 230, and also 230 when
    // no screen is known.
    m_navigatore->ImpostaLarghezzaAlbero(schermo != nullptr && schermo->geometry().width() > 1023 ? 300 : 230);
    AggiornaComandi();
    return true;
}

void TFormMasterCustos::AllaScadenzaTimer() {
    // The delayed start step runs with the navigator suspended, and the navigator is resumed
    // before acting on the answer. The new-project dialog suspends it again, and DopoApertura
    // selects a node.
    Esegui([this] {
        m_navigatore->SospendiNavigatore();
        AzioneAvvio azione = AzioneAvvio::Nessuna;
        try {
            azione = AllaScadenzaAvvio(m_app);
        } catch (...) {
            m_navigatore->RiprendiNavigatore();
            throw;
        }
        m_navigatore->RiprendiNavigatore();
        if (azione == AzioneAvvio::NuovoProgetto) {
            NuovoProgetto();
        } else if (azione == AzioneAvvio::UltimoProgettoAperto) {
            DopoApertura(TitoloProgetto(m_app));
        }
    });
}

void TFormMasterCustos::DopoApertura(const std::string& titolo) {
    m_documentiNellaCartella = !DocumentiNellaCartella().empty();
    // Selects the node named "Dati generali" when the table is open and holds it; otherwise the
    // selection stays as it is.
    if (const auto nodo = m_app.TabellaLavoro.Aperta() ? m_app.TabellaLavoro.NodoPerNome("Dati generali") : std::nullopt) {
        m_navigatore->RendiCorrente(nodo->codice);
    }
    setWindowTitle(Q(titolo));
    m_navigatore->setVisible(m_app.ProgettoAperto());
    AggiornaComandi();
    // The only call that announces: at opening, due breaches are also shown in a message box.
    AvvisaViolazioni(true);
    // Findings still on screen speak of the project just opened.
    if (m_verifica != nullptr && m_verifica->isVisible()) {
        m_verifica->Aggiorna();
    }
}

void TFormMasterCustos::AvvisaViolazioni(bool annuncia) {
    // Reads the entries due at the current time. No project, no entry or a read failure hides the
    // banner.
    std::vector<std::string> righe;
    if (m_app.ProgettoAperto()) {
        try {
            righe = AvvisiViolazioni(m_app.TabellaLavoro, std::time(nullptr));
        } catch (const std::exception&) {
            // A register that cannot be read says so when its node is opened; the banner just stays away.
            righe.clear();
        }
    }
    if (righe.empty()) {
        m_avvisoViolazioni->hide();
        return;
    }
    // One entry gives the singular text; three give the plural text with 3. The tooltip lists each
    // entry on its own line.
    const QString testo = righe.size() == 1 ? QStringLiteral("1 violazione da notificare al Garante")
                                            : QStringLiteral("%1 violazioni da notificare al Garante").arg(righe.size());
    m_avvisoViolazioni->setText(testo);
    QStringList dettaglio;
    for (const auto& r : righe) {
        dettaglio << Q(r);
    }
    m_avvisoViolazioni->setToolTip(dettaglio.join(QLatin1Char('\n')));
    m_avvisoViolazioni->show();
    if (annuncia) {
        // The announcement joins the entries with CRLF, each after a dash.
        std::string messaggio = "Registro delle violazioni:";
        for (const auto& r : righe) {
            messaggio += "\r\n- " + r;
        }
        m_app.interazione.Informazione(messaggio);
    }
}

void TFormMasterCustos::NuovoProgetto() {
    TFormNuovoProgetto dlg(m_app, this);
    // The dialog runs modal with the navigator suspended; only an accepted dialog goes on to
    // DopoApertura.
    m_navigatore->SospendiNavigatore();
    dlg.exec();
    m_navigatore->RiprendiNavigatore();
    if (dlg.result() == QDialog::Accepted) {
        DopoApertura(TitoloProgetto(m_app));
    }
}

void TFormMasterCustos::ApriProgettoDialogo() {
    const auto corrente = m_navigatore->NodoCorrente();
    m_navigatore->SospendiNavigatore();
    bool aperto = false;
    try {
        aperto = custos::ApriProgettoDialogo(m_app);
    } catch (...) {
        m_navigatore->RiprendiNavigatore();
        throw;
    }
    m_navigatore->RiprendiNavigatore();
    // The recent list is rebuilt whatever the answer. When nothing was opened, the node current
    // before is selected again.
    AggiornaMenuRecenti();
    if (aperto) {
        DopoApertura(TitoloProgetto(m_app));
    } else if (corrente) {
        m_navigatore->RendiCorrente(corrente->codice);
    }
}

void TFormMasterCustos::ApriProgetto(const std::string& percorso) {
    m_navigatore->SospendiNavigatore();
    bool aperto = false;
    try {
        // A relative path is made absolute against the working directory before the project is
        // opened.
        aperto = custos::ApriProgetto(m_app, fs::absolute(fs::path(percorso)));
    } catch (...) {
        m_navigatore->RiprendiNavigatore();
        throw;
    }
    m_navigatore->RiprendiNavigatore();
    if (aperto) {
        DopoApertura(TitoloProgetto(m_app));
    }
}

void TFormMasterCustos::Salva() {
    if (!m_app.ProgettoAperto()) {
        return;
    }
    Clessidra clessidra;
    const auto corrente = m_navigatore->NodoCorrente();
    m_navigatore->SospendiNavigatore();
    try {
        custos::Salva(m_app);
    } catch (...) {
        m_navigatore->RiprendiNavigatore();
        throw;
    }
    m_navigatore->RiprendiNavigatore();
    if (corrente) {
        // After saving, the previous node is found again by name, not by code; no match leaves the
        // selection as the navigator has it.
        if (const auto n = m_app.TabellaLavoro.NodoPerNome(corrente->nome)) {
            m_navigatore->RendiCorrente(n->codice);
        }
    }
    AggiornaComandi();
}

void TFormMasterCustos::SalvaConNome() {
    const auto corrente = m_navigatore->NodoCorrente();
    m_navigatore->SospendiNavigatore();
    bool fatto = false;
    try {
        fatto = custos::SalvaConNome(m_app);
    } catch (...) {
        m_navigatore->RiprendiNavigatore();
        throw;
    }
    m_navigatore->RiprendiNavigatore();
    if (corrente) {
        m_navigatore->RitrovaNodo(corrente->codice);
    }
    if (fatto) {
        // On success the title follows the new name and the folder is scanned again, since the
        // project's folder may now differ.
        setWindowTitle(Q(TitoloDopoSalvaConNome(m_app)));
        m_documentiNellaCartella = !DocumentiNellaCartella().empty();
    }
    AggiornaComandi();
}

void TFormMasterCustos::AggiornaMenuRecenti() {
    const auto recenti = LeggiRecenti(m_app.ini);
    // LeggiRecenti must return no more entries than m_recenti has slots, since they are indexed
    // unchecked. Each slot is only ever shown here, never hidden, and slots whose file is missing
    // keep their earlier state.
    for (std::size_t n = 0; n < recenti.size(); ++n) {
        const QString p = Q(recenti[n]);
        if (!p.isEmpty() && QFileInfo(p).isFile()) {
            m_recenti[n]->setText(p);
            m_recenti[n]->setVisible(true);
        }
    }
    // The separator is shown even when no recent entry is visible.
    m_sepRecenti->setVisible(true);
}

void TFormMasterCustos::ApriFile(const fs::path& file, const char* messaggio, bool errore) {
    std::error_code ec;
    const bool esiste = fs::is_regular_file(file, ec);
    // The file is first handed to the desktop. A PDF it cannot open goes to the program's own
    // view. Anything else gives the message, as an error or as information according to `errore`.
    if (esiste && m_app.interazione.Apri(file.string())) {
        return;
    }
    // Without a PDF viewer on the machine the manuals are shown in the program's own PDF view.
    if (esiste && Maiuscole(file.extension().string()) == ".PDF") {
        CaricaViste().anteprima(m_app, {file}, this);
        return;
    }
    if (errore) {
        m_app.interazione.Errore(messaggio);
    } else {
        m_app.interazione.Informazione(messaggio);
    }
}

void TFormMasterCustos::MostraOpzioni() {
    TFormOpzioni dlg(m_app, this);
    if (dlg.exec() == QDialog::Accepted) {
        // The school's heading and name may have changed.
        setWindowTitle(Q(m_app.ProgettoAperto() ? TitoloProgetto(m_app) : TitoloBase(m_app.parametri)));
        // The risk chart's page follows its option at once.
        if (auto* rischio = qobject_cast<TFrameRischio*>(m_registro->FrameCostruito(10))) {
            rischio->AggiornaPagine();
        }
    }
}

void TFormMasterCustos::MostraNormativa() {
    TFormNorme dlg(m_app, this);
    dlg.exec();
}

void TFormMasterCustos::MostraVersione() {
    TFormAboutTarvo dlg(this);
    dlg.exec();
}

void TFormMasterCustos::closeEvent(QCloseEvent* e) {
    // Once the user has agreed to close, InChiusura makes every later close request accept at
    // once.
    if (m_app.InChiusura) {
        e->accept();
        return;
    }
    bool chiudi = false;
    // ChiudiProgetto decides whether to close. An Errore or standard exception in it is reported
    // by Esegui and leaves chiudi false, so the window stays open.
    Esegui([this, &chiudi] { chiudi = ChiudiProgetto(m_app); });
    if (!chiudi) {
        e->ignore();
        return;
    }
    // The prompt has been answered: a second close request must not ask again.
    m_app.InChiusura = true;
    // Pending events run before the close is accepted.
    QApplication::processEvents();
    e->accept();
}

} // namespace custos::ui
