/*
 * Shows a regulations viewer: two trees on tabs list the entries of ElencoNormativa and
 * ElencoVademecum, and selecting a leaf loads that entry's RTF file from the regulations folder
 * into a read-only text pane. Each leaf stores its list index under kRuoloVoce, so Seleziona and
 * VoceAttiva turn a tree item back into its TipoNorme by picking the list that matches the item's
 * tree. Trova searches from the top of the document and TrovaSuccessivo from the end of the
 * current selection; both go through Cerca, which reads the text remembered in m_cercato. A file
 * above kMassimo is handed to the word processor instead of the pane.
 */
#include "shell/ui/TFormNorme.h"

#include "shell/Applicazione.h"
#include "shell/Videoscrittura.h"
#include "shell/ui/DocumentoRtf.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"
#include "store/Utilita.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// Item data role holding a leaf's index into its tree's list; root items carry no index, so they
// are told apart by having no parent.
constexpr int kRuoloVoce = Qt::UserRole + 1;

} // namespace

TFormNorme::TFormNorme(Applicazione& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_cartella(app.inst.CartellaNorme), m_schede(new QTabWidget(this)),
      m_testata(new QLabel(this)), m_ricerca(new QLineEdit(this)), m_testo(new QTextEdit(this)),
      m_stato(new QStatusBar(this)) {
    setObjectName(QStringLiteral("TFormNorme"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Normativa"));
    resize(800, 600);

    // Menu actions and toolbar actions are separate objects; the connections below wire each pair
    // to the same slot.
    auto* menu = new QMenuBar(this);
    auto* file = menu->addMenu(QStringLiteral("&File"));
    auto* apri = file->addAction(QStringLiteral("&Apri norma con Videoscrittura"));
    apri->setObjectName(QStringLiteral("mnuApriNorma"));
    auto* copia = file->addAction(QStringLiteral("&Copia"));
    copia->setObjectName(QStringLiteral("mnuCopia"));
    auto* esci = file->addAction(QStringLiteral("&Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));
    auto* ricerca = menu->addMenu(QStringLiteral("&Ricerca"));
    auto* trova = ricerca->addAction(QStringLiteral("Trova"));
    trova->setObjectName(QStringLiteral("mnuTrova"));
    trova->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    auto* successivo = ricerca->addAction(QStringLiteral("Trova successivo"));
    successivo->setObjectName(QStringLiteral("mnuTrovaSuccessivo"));
    successivo->setShortcut(QKeySequence(Qt::Key_F3));

    auto* barra = new QToolBar(this);
    auto* bEsci = barra->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Esci"));
    barra->addSeparator();
    auto* bApri = barra->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                   QStringLiteral("Apri norma con Videoscrittura"));
    auto* bCopia = barra->addAction(style()->standardIcon(QStyle::SP_FileLinkIcon), QStringLiteral("Copia testo"));

    // Both trees must exist before the tabs take them and before the currentItemChanged
    // connections below refer to m_normativa and m_vademecum.
    m_normativa = Albero(ElencoNormativa(), QStringLiteral("NORMATIVA"), "tvNormativa");
    m_vademecum = Albero(ElencoVademecum(), QStringLiteral("Vademecum"), "tvVademecum");
    m_schede->setObjectName(QStringLiteral("PageControl1"));
    m_schede->setDocumentMode(true);
    m_schede->addTab(m_normativa, QStringLiteral("Normativa"));
    m_schede->addTab(m_vademecum, QStringLiteral("Vademecum"));

    m_testata->setObjectName(QStringLiteral("PanelTestata"));
    m_testata->setAutoFillBackground(true);
    QPalette pal = m_testata->palette();
    pal.setColor(QPalette::Window, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::WindowText, Qt::white);
    m_testata->setPalette(pal);
    QFont f = m_testata->font();
    f.setBold(true);
    f.setPixelSize(13);
    m_testata->setFont(f);
    m_testata->setMinimumHeight(22);
    // A long title is cut at the edge instead of narrowing the tree pane.
    m_testata->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* barraRicerca = new QWidget(this);
    barraRicerca->setAutoFillBackground(true);
    barraRicerca->setBackgroundRole(QPalette::Base);
    m_ricerca->setObjectName(QStringLiteral("xRicerca"));
    auto* bTrova = new QPushButton(QStringLiteral("Trova"), barraRicerca);
    bTrova->setObjectName(QStringLiteral("btnTrova"));
    auto* bSucc = new QPushButton(QStringLiteral("Trova successivo"), barraRicerca);
    bSucc->setObjectName(QStringLiteral("btnTrovaSuccessivo"));
    auto* lr = new QHBoxLayout(barraRicerca);
    lr->addWidget(new QLabel(QStringLiteral("Radice di Ricerca"), barraRicerca));
    lr->addWidget(m_ricerca, 1);
    lr->addWidget(bTrova);
    lr->addWidget(bSucc);

    m_testo->setObjectName(QStringLiteral("xTesto"));
    m_testo->setReadOnly(true);
    // Read-only but still selectable, so Copia and the selection that Cerca sets keep working.
    m_testo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_testo->setFrameShape(QFrame::NoFrame);
    FuocoVisibile(*m_testo);
    auto* cornice = new QWidget(this);
    cornice->setAutoFillBackground(true);
    cornice->setBackgroundRole(QPalette::Base);
    auto* lc = new QVBoxLayout(cornice);
    // The 20 px left and top margins indent the text; right and bottom stay at 0 so the always-on
    // scrollbar sits on the edge.
    lc->setContentsMargins(20, 20, 0, 0);
    lc->addWidget(m_testo);

    auto* destra = new QWidget(this);
    auto* ld = new QVBoxLayout(destra);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(0);
    ld->addWidget(m_testata);
    ld->addWidget(barraRicerca);
    ld->addWidget(cornice, 1);
    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(m_schede);
    split->addWidget(destra);
    // Only the right pane grows with the window; the tree pane keeps its width, starting at 300 of
    // the 800 px.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 500});

    m_stato->setObjectName(QStringLiteral("StatusBar1"));
    m_stato->setSizeGripEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->setMenuBar(menu);
    l->addWidget(barra);
    l->addWidget(split, 1);
    l->addWidget(m_stato);

    connect(apri, &QAction::triggered, this, &TFormNorme::ApriConVideoscrittura);
    connect(bApri, &QAction::triggered, this, &TFormNorme::ApriConVideoscrittura);
    connect(copia, &QAction::triggered, this, &TFormNorme::Copia);
    connect(bCopia, &QAction::triggered, this, &TFormNorme::Copia);
    connect(esci, &QAction::triggered, this, &QDialog::accept);
    connect(bEsci, &QAction::triggered, this, &QDialog::accept);
    connect(trova, &QAction::triggered, this, &TFormNorme::Trova);
    connect(bTrova, &QPushButton::clicked, this, &TFormNorme::Trova);
    connect(m_ricerca, &QLineEdit::returnPressed, this, &TFormNorme::Trova);
    connect(successivo, &QAction::triggered, this, &TFormNorme::TrovaSuccessivo);
    connect(bSucc, &QPushButton::clicked, this, &TFormNorme::TrovaSuccessivo);
    // One handler serves both trees; the lambda takes only the new current item and drops the
    // previous one.
    for (auto* t : {m_normativa, m_vademecum}) {
        connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* v) { Seleziona(v); });
    }

    // Selecting the first NORMATIVA leaf fires currentItemChanged and so loads it through
    // Seleziona; with an empty list child(0) is null and nothing is selected.
    m_schede->setCurrentWidget(m_normativa);
    m_normativa->setCurrentItem(m_normativa->topLevelItem(0)->child(0));
}

// Builds one tree with a single root labeled radice and one leaf per entry in list order, leaf i
// storing i under kRuoloVoce; a three-entry list gives leaves holding 0, 1 and 2, all shown by
// expandAll.
QTreeWidget* TFormNorme::Albero(const std::vector<TipoNorme>& elenco, const QString& radice, const char* nome) {
    auto* t = new QTreeWidget(this);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHeaderHidden(true);
    auto* r = new QTreeWidgetItem(t, QStringList{radice});
    r->setIcon(0, IconaNodo(0));
    for (std::size_t i = 0; i < elenco.size(); ++i) {
        auto* v = new QTreeWidgetItem(r, QStringList{Q(elenco[i].titolo)});
        v->setIcon(0, IconaNodo(1));
        v->setData(0, kRuoloVoce, static_cast<int>(i));
    }
    t->expandAll();
    return t;
}

// Uses the tree on the visible tab and yields nothing when no item is current or the current item
// is the root; at() throws if a stored index lies outside the list.
std::optional<TipoNorme> TFormNorme::VoceAttiva() const {
    const auto* t = m_schede->currentWidget() == m_vademecum ? m_vademecum : m_normativa;
    const QTreeWidgetItem* v = t->currentItem();
    if (v == nullptr || v->parent() == nullptr) {
        return std::nullopt;
    }
    const auto& elenco = t == m_vademecum ? ElencoVademecum() : ElencoNormativa();
    return elenco.at(static_cast<std::size_t>(v->data(0, kRuoloVoce).toInt()));
}

// The pane is cleared first, so a root, a missing file or a non-RTF file leaves it empty.
void TFormNorme::Seleziona(QTreeWidgetItem* voce) {
    m_testo->clear();
    if (voce == nullptr || voce->parent() == nullptr) {
        return;
    }
    const auto* t = voce->treeWidget();
    const auto& elenco = t == m_vademecum ? ElencoVademecum() : ElencoNormativa();
    const TipoNorme& n = elenco.at(static_cast<std::size_t>(voce->data(0, kRuoloVoce).toInt()));
    // Header and status bar get the title before the file checks, so they show the entry even when
    // nothing is loaded.
    m_testata->setText(QLatin1Char(' ') + Q(n.titolo));
    m_stato->showMessage(Q(n.titolo));
    const QString file = QPercorso((m_cartella / n.file).string());
    const QFileInfo info(file);
    // A path that is not an existing regular file shows the not-found message and loads nothing.
    if (!info.isFile()) {
        m_app.interazione.Informazione("Stringa non trovata!");
        return;
    }
    // Only file names containing ".rtf" are loaded; any other existing file leaves the pane empty
    // without a message.
    if (n.file.find(".rtf") == std::string::npos) {
        return;
    }
    // Above kMassimo (32 MiB) the pane shows a notice and the file is opened in the configured
    // word processor at once.
    if (info.size() > kMassimo) {
        m_testo->setPlainText(QStringLiteral("File troppo grande per poter essere visualizzato,\rfare clik con il mouse "
                                             "per aprire il file con il programma di videoscrittura associato"));
        custos::ApriConVideoscrittura((m_cartella / n.file).string(), m_app.parametri.Videoscrittura,
                                      m_app.interazione);
        return;
    }
    // Loading replaces the whole document; moving to the start puts the cursor at position 0, so a
    // later TrovaSuccessivo begins at the top.
    CaricaRtf(*m_testo->document(), file);
    m_testo->moveCursor(QTextCursor::Start);
}

// Acts on the visible tab's current entry, and only when its file name contains ".rtf"; otherwise
// nothing happens.
void TFormNorme::ApriConVideoscrittura() {
    const auto n = VoceAttiva();
    if (n && n->file.find(".rtf") != std::string::npos) {
        custos::ApriConVideoscrittura((m_cartella / n->file).string(), m_app.parametri.Videoscrittura,
                                      m_app.interazione);
    }
}

void TFormNorme::Copia() { m_testo->copy(); }

// Looks for m_cercato from position da and selects the first match. Each document character goes
// through Cp, and one that does not become exactly one byte is stored as 0x01, so byte i of testo
// is document position i; a match found at 12 with length 5 selects positions 12 to 17.
void TFormNorme::Cerca(std::size_t da) {
    // One byte per document position, so that a match maps straight back to the viewer's cursor.
    const QTextDocument* doc = m_testo->document();
    std::string testo;
    const int n = doc->characterCount();
    testo.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto b = Cp(QString(doc->characterAt(i)));
        testo += b && b->size() == 1 ? (*b)[0] : '\x01';
    }
    // A search text Cp cannot convert is treated like no match: the same message is shown and the
    // selection is left as it was.
    const auto cerca = Cp(m_cercato);
    std::optional<Selezione> trovato;
    if (cerca) {
        trovato = TrovaTesto(testo, Selezione{da, 0}, *cerca, OpzioniRicerca{});
    }
    if (!trovato) {
        m_app.interazione.Informazione("Stringa non trovata!");
        return;
    }
    QTextCursor c(m_testo->document());
    c.setPosition(static_cast<int>(trovato->inizio));
    c.setPosition(static_cast<int>(trovato->inizio + trovato->lunghezza), QTextCursor::KeepAnchor);
    m_testo->setTextCursor(c);
    m_testo->ensureCursorVisible();
}

// Always restarts at position 0 and replaces the remembered text with the box's current text; with
// no match the cursor stays at the start.
void TFormNorme::Trova() {
    m_testo->moveCursor(QTextCursor::Start);
    m_testo->setFocus();
    m_cercato = m_ricerca->text();
    Cerca(0);
}

// Keeps the remembered text even if the box has changed since, taking the box only before any
// search; after a match at 12 to 17 the next search starts at 17.
void TFormNorme::TrovaSuccessivo() {
    m_testo->setFocus();
    if (m_cercato.isEmpty()) {
        m_cercato = m_ricerca->text();
    }
    Cerca(static_cast<std::size_t>(m_testo->textCursor().selectionEnd()));
}

} // namespace custos::ui
