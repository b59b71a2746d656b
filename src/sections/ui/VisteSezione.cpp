/*
 * Helpers that build and fill the Qt widgets of the section frames: report-style lists, check
 * lists, toolbars with a matching context menu, combo boxes, digit-only boxes, labelled fields and
 * the button rows of dialogs. Data goes from the Elenco models into the views through MostraRighe
 * and MostraSpuntato, which block the view's signals while rebuilding. It comes back through
 * SeguiSelezione, which copies the view's selection into the model. FrameElenco ties these
 * together: it builds the toolbar and menu over its list, wires selection, double click and menu,
 * and runs the section's delete callbacks through EseguiModifica before reloading. DialogoElenco
 * creates its three buttons at construction, and a subclass places them with AggiungiPulsanti once
 * its own fields are laid out.
 */
#include "sections/ui/VisteSezione.h"

#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"
#include "store/Errori.h"
#include "store/Interazione.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

// Only custos::Errore is caught and shown; any other exception leaves this function and reaches
// the caller.
bool EseguiModifica(Interazione& interazione, const std::function<void()>& modifica) {
    try {
        modifica();
        return true;
    } catch (const custos::Errore& e) {
        interazione.Errore(e.what());
    }
    return false;
}

namespace {

// Captions come from the pairs' first members and widths from the second, by position, so the list
// must name the columns in view order. A pair such as {"Codice", 0} still gives its column a
// caption but hides it.
void Colonne(QTreeWidget* vista, std::initializer_list<std::pair<QString, int>> colonne) {
    QStringList titoli;
    for (const auto& c : colonne) {
        titoli << c.first;
    }
    vista->setHeaderLabels(titoli);
    int i = 0;
    for (const auto& c : colonne) {
        if (c.second == 0) {
            vista->hideColumn(i);
        } else {
            // Never narrower than the caption: the layout's widths were measured with a smaller font.
            vista->setColumnWidth(i, std::max(c.second, vista->header()->sectionSizeHint(i)));
        }
        ++i;
    }
}

} // namespace

// A command can appear in the toolbar, the menu or both, with both actions tied to the same
// callback. `parent` is the connection context, so the connections end when the parent is
// destroyed. Menu actions are named "m" plus the command's name, e.g. "bNew" becomes "mbNew", so
// the two stay distinct.
QWidget* NuovaBarra(QWidget* parent, QMenu* menu, const std::vector<Comando>& comandi) {
    auto* barra = new QToolBar(parent);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto& c : comandi) {
        if (!c.barra.isEmpty()) {
            auto* a = barra->addAction(c.barra);
            a->setObjectName(QString::fromLatin1(c.nome));
            QObject::connect(a, &QAction::triggered, parent, c.azione);
            // Toolbar buttons take no focus by default: keyboard users reach them with Tab.
            barra->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);
        }
        if (menu != nullptr && !c.menu.isEmpty()) {
            auto* a = menu->addAction(c.menu);
            a->setObjectName(QStringLiteral("m") + QString::fromLatin1(c.nome));
            QObject::connect(a, &QAction::triggered, parent, c.azione);
        }
    }
    // The menu gets its name even when no command had menu text.
    if (menu != nullptr) {
        menu->setObjectName(QStringLiteral("PopupMenu1"));
    }
    return barra;
}

void CollegaElenco(QTreeWidget* vista, QMenu* menu, const std::function<void()>& modifica) {
    // The callback is captured by value, so the caller's std::function need not outlive this call.
    QObject::connect(vista, &QTreeWidget::itemDoubleClicked, vista, [modifica] { modifica(); });
    InvioApre(vista, modifica);
    // customContextMenuRequested only fires under the CustomContextMenu policy that NuovoElenco
    // sets. The click point comes in viewport coordinates and is mapped to the screen before the
    // popup.
    if (menu != nullptr) {
        QObject::connect(vista, &QWidget::customContextMenuRequested, vista,
                         [vista, menu](const QPoint& p) { menu->popup(vista->viewport()->mapToGlobal(p)); });
    }
}

// The accessible name repeats the object name. Editing is off and only one row can be selected,
// which SeguiSelezione relies on when it reads just the first selected item.
QTreeWidget* NuovoElenco(QWidget* parent, const char* nome, std::initializer_list<std::pair<QString, int>> colonne) {
    auto* v = new QTreeWidget(parent);
    v->setObjectName(QString::fromLatin1(nome));
    v->setAccessibleName(QString::fromLatin1(nome));
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    // With stretch off, the widths from Colonne stay as given; NuovoSpuntato turns stretch back
    // on.
    v->header()->setStretchLastSection(false);
    v->header()->setSectionsMovable(false);
    // Inactive selections keep the active colours: the selected row stays visible without focus.
    QPalette p = v->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    v->setPalette(p);
    Colonne(v, colonne);
    return v;
}

// Signals are blocked so that clearing and reselecting fire no itemSelectionChanged, which
// SeguiSelezione would otherwise write back into the model as a passing empty selection. Cells
// past either the view's column count or the row's length are skipped: a 2-cell row in a 4-column
// view fills columns 0 and 1 only. The items are added in one call, and the first column is
// widened before the selection is applied.
void MostraRighe(QTreeWidget* vista, const Elenco& elenco, const QIcon& icona) {
    const QSignalBlocker blocco(vista);
    vista->clear();
    const int colonne = vista->columnCount();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(static_cast<int>(elenco.Conta()));
    for (const auto& riga : elenco.Righe()) {
        auto* voce = new QTreeWidgetItem;
        for (int c = 0; c < colonne && static_cast<std::size_t>(c) < riga.size(); ++c) {
            voce->setText(c, Q(riga[static_cast<std::size_t>(c)]));
        }
        voce->setIcon(0, icona);
        voci << voce;
    }
    vista->addTopLevelItems(voci);
    AllargaPrimaColonna(vista);
    // The model's selected index is used as a top-level row position, so it must follow the order
    // of Righe().
    if (const auto s = elenco.Selezionata()) {
        vista->setCurrentItem(vista->topLevelItem(static_cast<int>(*s)));
    } else {
        vista->clearSelection();
    }
}

void AllargaPrimaColonna(QTreeWidget* vista) {
    // The longest text is the widest (row numbers, codes): the delegate measures it with its icon and margins.
    QTreeWidgetItem* piuLunga = nullptr;
    for (int i = 0; i < vista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* voce = vista->topLevelItem(i);
        // The strict comparison keeps the first of several equally long texts. Length is counted
        // in characters, not pixels.
        if (piuLunga == nullptr || voce->text(0).size() > piuLunga->text(0).size()) {
            piuLunga = voce;
        }
    }
    // An empty view, or one whose longest first cell is empty, leaves the column as it is.
    if (piuLunga == nullptr || piuLunga->text(0).isEmpty()) {
        return;
    }
    // The view's size hint for the cell covers icon, text and delegate margins, and the
    // focus-frame margin is added on top. For example, a hint of 60 and a margin of 1 need 61.
    const int serve = vista->sizeHintForIndex(vista->indexFromItem(piuLunga, 0)).width() +
                      vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista);
    // The column is only ever widened: a width already at or above the need is kept.
    if (vista->columnWidth(0) < serve) {
        vista->setColumnWidth(0, serve);
    }
}

// The model is captured by reference, so it must outlive the view's connection. Under single
// selection the first selected item is the only one, and its top-level index becomes the model's
// selection; an empty selection clears it.
void SeguiSelezione(QTreeWidget* vista, Elenco& elenco) {
    QObject::connect(vista, &QTreeWidget::itemSelectionChanged, vista, [vista, &elenco] {
        const auto scelte = vista->selectedItems();
        if (scelte.isEmpty()) {
            elenco.Seleziona(std::nullopt);
        } else {
            elenco.Seleziona(static_cast<std::size_t>(vista->indexOfTopLevelItem(scelte.front())));
        }
    });
}

QTreeWidget* NuovoSpuntato(QWidget* parent, const char* nome, std::initializer_list<std::pair<QString, int>> colonne) {
    auto* v = NuovoElenco(parent, nome, colonne);
    // Unlike NuovoElenco's lists, this one never emits a context-menu request.
    v->setContextMenuPolicy(Qt::NoContextMenu);
    // The entries read whole wherever the list is wider than its layout width.
    v->header()->setStretchLastSection(true);
    return v;
}

void MostraSpuntato(QTreeWidget* vista, const ElencoSpuntato& elenco) {
    const QSignalBlocker blocco(vista);
    // Rebuild only when the entries changed, so a tick keeps the view's scroll position.
    bool uguali = vista->topLevelItemCount() == static_cast<int>(elenco.Conta());
    for (int i = 0; uguali && i < vista->topLevelItemCount(); ++i) {
        uguali = vista->topLevelItem(i)->text(0) == Q(elenco.voci[static_cast<std::size_t>(i)]);
    }
    if (!uguali) {
        vista->clear();
        for (const auto& v : elenco.voci) {
            auto* voce = new QTreeWidgetItem(vista);
            voce->setText(0, Q(v));
            // The tooltip repeats the text, so an entry cut off by the column can still be read
            // whole.
            voce->setToolTip(0, Q(v));
            voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        }
    }
    // Check states are rewritten on every call, rebuilt or not, and indexed by row. spunte must
    // hold at least one entry per item.
    for (int i = 0; i < vista->topLevelItemCount(); ++i) {
        vista->topLevelItem(i)->setCheckState(0, elenco.spunte[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    // The whole list follows the model's enabled flag.
    vista->setEnabled(elenco.abilitato);
}

// One bool per row, in the row order MostraSpuntato built; any state other than Checked, partial
// included, counts as false.
std::vector<bool> Spunte(const QTreeWidget* vista) {
    std::vector<bool> out;
    for (int i = 0; i < vista->topLevelItemCount(); ++i) {
        out.push_back(vista->topLevelItem(i)->checkState(0) == Qt::Checked);
    }
    return out;
}

// When Cp cannot convert the text, the user is told and the empty optional is passed on, so
// callers only have to stop.
std::optional<std::string> TestoCp(const QString& testo, Interazione& interazione) {
    auto t = Cp(testo);
    if (!t) {
        interazione.Informazione("Il testo contiene caratteri che il programma non pu\xF2 memorizzare.");
    }
    return t;
}

QComboBox* NuovaTendina(QWidget* parent, const char* nome, const std::vector<std::string>& voci, bool libero) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(libero);
    if (libero) {
        // NoInsert keeps typed text out of the item list: free text stays only in the edit field.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    for (const auto& v : voci) {
        c->addItem(Q(v));
    }
    return c;
}

// Signals are blocked so that loading a value does not look like a user's change. For a pick-only
// box, an empty text selects nothing, and so does an unknown one, since findText gives -1 for it:
// "abc" missing from the list leaves the box blank.
void ImpostaTendina(QComboBox* tendina, const std::string& testo) {
    const QSignalBlocker blocco(tendina);
    const int i = tendina->findText(Q(testo), Qt::MatchExactly);
    if (tendina->isEditable()) {
        // In an editable box a matching entry is selected first, then the edit text is set, so an
        // unknown text is still shown as typed.
        if (i >= 0) {
            tendina->setCurrentIndex(i);
        }
        tendina->setEditText(Q(testo));
        return;
    }
    tendina->setCurrentIndex(testo.empty() ? -1 : i);
}

// The pattern also accepts an empty text, so the box can be cleared. The validator is a child of
// the box and goes with it.
void FiltroCifre(QLineEdit* casella) {
    casella->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), casella));
}

namespace {

// One filter is shared by every button of a group and is a child of that group, so it is deleted
// with it. It reacts only to focus arriving by Tab or Backtab on a button other than the checked
// one, and only moves focus when that checked button is enabled. Clicks and other focus reasons
// are left alone. Returning false lets the button still receive its own focus event.
class FiltroScelto final : public QObject {
public:
    explicit FiltroScelto(QButtonGroup* gruppo) : QObject(gruppo), m_gruppo(gruppo) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            QAbstractButton* scelto = m_gruppo->checkedButton();
            if ((motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) && scelto != nullptr &&
                scelto != oggetto && scelto->isEnabled()) {
                // Passing the same reason on keeps the move a Tab move for the checked button.
                scelto->setFocus(motivo);
            }
        }
        return false;
    }

private:
    QButtonGroup* m_gruppo;
};

} // namespace

// The filter goes on the buttons the group holds now; a button added to the group later gets none.
void FuocoSulScelto(QButtonGroup* gruppo) {
    auto* filtro = new FiltroScelto(gruppo);
    for (QAbstractButton* b : gruppo->buttons()) {
        b->installEventFilter(filtro);
    }
}

QPushButton* PulsanteAiuto(QWidget* parent, Applicazione& app, int argomento, const char* nome) {
    auto* b = new QPushButton(QStringLiteral("?"), parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QStringLiteral("Aiuto contestuale"));
    b->setAccessibleName(QStringLiteral("Aiuto contestuale"));
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    // Reached with F1 or the context menu of the box beside it (AiutoDaTastiera), not with Tab.
    b->setFocusPolicy(Qt::NoFocus);
    // The click opens topic `argomento` over the button's window. app is captured by reference, so
    // it must outlive the button.
    QObject::connect(b, &QPushButton::clicked, b, [&app, argomento, b] { MostraAiuto(app, argomento, b->window()); });
    return b;
}

// The buddy's accessible name comes from the caption: trimmed, every '&' removed and one trailing
// ':' dropped, so " &Nome: " gives "Nome". Without a buddy the label stays plain.
QLabel* Etichetta(QWidget* parent, const QString& testo, QWidget* compagno) {
    auto* l = new QLabel(testo, parent);
    if (compagno != nullptr) {
        l->setBuddy(compagno);
        QString nome = testo.trimmed();
        nome.remove(QLatin1Char('&'));
        if (nome.endsWith(QLatin1Char(':'))) {
            nome.chop(1);
        }
        compagno->setAccessibleName(nome);
    }
    return l;
}

FrameElenco::FrameElenco(custos::Elenco& righe, Applicazione& app, QTreeWidget* elenco, int icona, QWidget* parent,
                         std::function<bool()> puoModificare, std::function<void()> elimina,
                         std::function<void()> eliminaTutti)
    : QWidget(parent), m_app(app), m_righe(righe), m_elenco(elenco), m_menu(new QMenu(this)), m_icona(icona),
      m_puoModificare(std::move(puoModificare)), m_elimina(std::move(elimina)),
      m_eliminaTutti(std::move(eliminaTutti)) {
    // The four commands appear in both the toolbar and the menu, each calling the frame's method
    // of the same name.
    auto* barra = NuovaBarra(this, m_menu,
                             {{"bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), [this] { Inserisci(); }},
                              {"bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), [this] { Modifica(); }},
                              {"bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina"), [this] { Elimina(); }},
                              {"bEliAll", QStringLiteral("Elimina tutti"), QStringLiteral("Elimina tutti"),
                               [this] { EliminaTutti(); }}});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra);
    // Stretch factor 1 gives the list all the spare height under the toolbar.
    l->addWidget(m_elenco, 1);
    SeguiSelezione(m_elenco, m_righe);
    CollegaElenco(m_elenco, m_menu, [this] { Modifica(); });
}

// The icon shown on each row comes from IconaNodo for m_icona.
void FrameElenco::Carica() { MostraRighe(m_elenco, m_righe, IconaNodo(m_icona)); }

void FrameElenco::Inserisci() { Apri(false); }

void FrameElenco::Modifica() {
    // When the section's PuoModificare refuses, the command does nothing.
    if (m_puoModificare()) {
        Apri(true);
    }
}

// The list is reloaded even when the deletion failed, so the view always matches the model
// afterwards.
void FrameElenco::Elimina() {
    EseguiModifica(m_app.interazione, m_elimina);
    Carica();
}

void FrameElenco::EliminaTutti() {
    EseguiModifica(m_app.interazione, m_eliminaTutti);
    Carica();
}

// OK is left unconnected here: until the caller connects it, the dialog can only be cancelled.
// Both buttons are children of the dialog.
QPushButton* AggiungiOkAnnulla(QBoxLayout* layout, QDialog* dialogo) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialogo);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), dialogo);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    annulla->setAccessibleName(QStringLiteral("Annulla"));
    QObject::connect(annulla, &QPushButton::clicked, dialogo, &QDialog::reject);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(ok);
    riga->addWidget(annulla);
    layout->addLayout(riga);
    return ok;
}

// The previous value is kept and restored on destruction rather than cleared. Nested guards
// therefore leave the flag set until the outermost guard ends.
BloccoNodo::BloccoNodo(Applicazione& app) : m_app(app), m_era(app.BloccoCambioNodo) { app.BloccoCambioNodo = true; }

BloccoNodo::~BloccoNodo() { m_app.BloccoCambioNodo = m_era; }

// The buttons exist from construction, so a subclass can reach them through Ok(), Annulla() and
// Multiplo() before AggiungiPulsanti places them.
DialogoElenco::DialogoElenco(QWidget* parent, const char* nome, const QString& titolo)
    : QDialog(parent), m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_annulla(new QPushButton(QStringLiteral("&Annulla"), this)),
      m_multiplo(new QPushButton(QStringLiteral("&Inserimento multiplo..."), this)) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titolo);
    setModal(true);
    AdattaAlloSchermo(this);
    m_ok->setObjectName(QStringLiteral("bOk"));
    m_annulla->setObjectName(QStringLiteral("bAnnulla"));
    m_multiplo->setObjectName(QStringLiteral("bMultiplo"));
    m_ok->setDefault(true);
    // With autoDefault off, OK stays the default button even while Annulla or the multiple-insert
    // button has focus.
    m_annulla->setAutoDefault(false);
    m_multiplo->setAutoDefault(false);
    // Both OK and the multiple-insert button go through the subclass's Conferma, told apart by its
    // flag.
    connect(m_ok, &QPushButton::clicked, this, [this] { Conferma(false); });
    connect(m_multiplo, &QPushButton::clicked, this, [this] { Conferma(true); });
    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoElenco::AggiungiPulsanti(QBoxLayout* layout, bool multiploVisibile) {
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(m_multiplo);
    riga->addWidget(m_ok);
    riga->addWidget(m_annulla);
    // Hiding the multiple-insert button takes it out of the row's spacing as well.
    m_multiplo->setVisible(multiploVisibile);
    // Tab reaches the buttons after the fields, in the row's order.
    QWidget::setTabOrder(m_multiplo, m_ok);
    QWidget::setTabOrder(m_ok, m_annulla);
    layout->addLayout(riga);
    layout->setSizeConstraint(QLayout::SetFixedSize); // dialog border: not resizable
}

} // namespace custos::ui
