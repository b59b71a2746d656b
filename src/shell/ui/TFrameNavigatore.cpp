/*
 * Builds the navigator: a tree over ModelloNodi with a toolbar and a context menu, and a stack of
 * frames on the right for the current node. A change of current node runs CambioNodo. It picks the
 * frame registered for the node's kind, the definitions page for kind 0, or the description frame.
 * Every table edit (insert, delete, duplicate, move, drop) sits between SospendiNavigatore and
 * RiprendiNavigatore, and the second also runs when the edit throws before the error is rethrown.
 * SospendiNavigatore remembers the expanded nodes by code and mutes change handling.
 * RiprendiNavigatore reloads the model, expands those nodes again and resumes. RendiCorrente then
 * selects the resulting node.
 */
#include "shell/ui/TFrameNavigatore.h"

#include "shell/Applicazione.h"
#include "shell/Navigatore.h"
#include "shell/ui/Clessidra.h"
#include "shell/ui/Icone.h"
#include "shell/ui/ModelloNodi.h"
#include "shell/ui/TFrameDescrizione.h"
#include "shell/ui/TFramePagina.h"
#include "shell/ui/TestoQt.h"
#include "store/Errori.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// Enter opens the in-place editor, as F2 does.
class AlberoNodi final : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    // Enter opens the editor only when no edit is already running and the current item's flags
    // allow editing; any other key, or Enter in those other cases, gets the standard handling.
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState &&
            currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable)) {
            edit(currentIndex());
            return;
        }
        QTreeView::keyPressEvent(e);
    }
};

// Caption bar: a bold 13-pixel label at least 22 pixels tall, with white text filled with the
// active highlight colour.
QLabel* BarraTitolo(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("PanelTestata"));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(13);
    l->setFont(f);
    l->setMinimumHeight(22);
    return l;
}

} // namespace

TFrameNavigatore::TFrameNavigatore(Applicazione& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_modello(new ModelloNodi(app.TabellaLavoro, app.interazione, this)),
      m_albero(new AlberoNodi(this)), m_sinistra(new QWidget(this)), m_testata(BarraTitolo(this)),
      m_frames(new QStackedWidget(this)), m_descrizione(new TFrameDescrizione(this)), m_pagina(new TFramePagina(this)),
      m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameNavigatore"));

    m_albero->setObjectName(QStringLiteral("dxDBTreeList1"));
    m_albero->setModel(m_modello);
    m_albero->setHeaderHidden(true);
    m_albero->setUniformRowHeights(true);
    // Editing starts with F2 or a click on an item that is already selected; AlberoNodi adds Enter
    // to these.
    m_albero->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_albero->setDragEnabled(true);
    m_albero->setAcceptDrops(true);
    m_albero->setDropIndicatorShown(true);
    m_albero->setDragDropMode(QAbstractItemView::DragDrop);
    // Drops move by default; the model passes the dragged code, the destination and a copy flag to
    // allaRilascio, and Rilascio does the table work.
    m_albero->setDefaultDropAction(Qt::MoveAction);
    m_albero->setAutoExpandDelay(500);
    m_albero->setContextMenuPolicy(Qt::CustomContextMenu);
    m_albero->header()->setStretchLastSection(true);
    m_modello->allaRilascio = [this](int32_t c, int32_t d, bool copia) { Rilascio(c, d, copia); };

    auto* barra = new QToolBar(m_sinistra);
    barra->setObjectName(QStringLiteral("ToolBarAlbero"));
    barra->setIconSize(QSize(16, 16));
    barra->addAction(Azione(QStringLiteral("btnEspandiTutto"), QStringLiteral("Espandi tutto"),
                            IconaStile(QStyle::SP_ArrowDown)));
    barra->addAction(Azione(QStringLiteral("btnRiduciTutto"), QStringLiteral("Riduci tutto"),
                            IconaStile(QStyle::SP_ArrowUp)));
    barra->addSeparator();
    barra->addAction(Azione(QStringLiteral("btnEspandi"), QStringLiteral("Espandi argomento selezionato"),
                            IconaStile(QStyle::SP_ToolBarVerticalExtensionButton)));
    barra->addAction(Azione(QStringLiteral("btnComprimi"), QStringLiteral("Comprimi argomento selezionato"),
                            IconaStile(QStyle::SP_ToolBarHorizontalExtensionButton)));
    m_giu = Azione(QStringLiteral("btnGiu"), QStringLiteral("sposta giù il dato corrente"),
                   IconaStile(QStyle::SP_MediaSeekForward));
    m_su = Azione(QStringLiteral("btnSu"), QStringLiteral("sposta sù il dato corrente"),
                  IconaStile(QStyle::SP_MediaSeekBackward));
    barra->addAction(m_giu);
    barra->addAction(m_su);
    // Both move buttons start disabled; CambioNodo turns them off on every change, and
    // AggiornaSpostamento turns each back on only for a movable node with a sibling on that side.
    m_giu->setEnabled(false);
    m_su->setEnabled(false);

    // The toolbar actions are found again by their object names among this widget's children, so
    // these names must match the ones given to Azione above; each action does nothing without a
    // current node.
    connect(findChild<QAction*>(QStringLiteral("btnEspandiTutto")), &QAction::triggered, this, [this] {
        if (m_albero->currentIndex().isValid()) {
            m_albero->expandAll();
        }
    });
    connect(findChild<QAction*>(QStringLiteral("btnRiduciTutto")), &QAction::triggered, this, [this] {
        if (m_albero->currentIndex().isValid()) {
            m_albero->collapseAll();
        }
    });
    connect(findChild<QAction*>(QStringLiteral("btnEspandi")), &QAction::triggered, this, [this] {
        if (m_albero->currentIndex().isValid()) {
            m_albero->expand(m_albero->currentIndex());
        }
    });
    connect(findChild<QAction*>(QStringLiteral("btnComprimi")), &QAction::triggered, this, [this] {
        if (m_albero->currentIndex().isValid()) {
            m_albero->collapse(m_albero->currentIndex());
        }
    });
    connect(m_giu, &QAction::triggered, this, [this] { SpostaNodo(true); });
    connect(m_su, &QAction::triggered, this, [this] { SpostaNodo(false); });

    m_inserisci = Azione(QStringLiteral("mnuInserisciBancaDati"), QStringLiteral("Inserisci banca dati"), {});
    m_modifica = Azione(QStringLiteral("mnuModifica"), QStringLiteral("Modifica"), {});
    m_elimina = Azione(QStringLiteral("mnuElimina"), QStringLiteral("Elimina"), {});
    m_duplica = Azione(QStringLiteral("mnuDuplica"), QStringLiteral("Duplica"), {});
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_menu->addActions({m_inserisci, m_modifica, m_elimina, m_duplica});
    // The menu item and the description frame's button both insert with the same fixed icon, kind
    // and group values.
    connect(m_inserisci, &QAction::triggered, this, [this] { InserisciNodo(16, 9, 3); });
    connect(m_modifica, &QAction::triggered, this, [this] {
        if (m_albero->currentIndex().isValid()) {
            m_albero->edit(m_albero->currentIndex());
        }
    });
    connect(m_elimina, &QAction::triggered, this, [this] { EliminaNodo(); });
    connect(m_duplica, &QAction::triggered, this, [this] { DuplicaNodo(); });
    // The menu opens only when AggiornaMenuContestuale finds rows in the tree; the click point is
    // mapped from viewport to screen coordinates.
    connect(m_albero, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (AggiornaMenuContestuale()) {
            m_menu->popup(m_albero->viewport()->mapToGlobal(p));
        }
    });
    connect(m_descrizione->PulsanteInserisci(), &QPushButton::clicked, this, [this] { InserisciNodo(16, 9, 3); });
    connect(m_albero->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& attuale) { CambioNodo(attuale); });
    // A node renamed in place shows its new name in the caption and the status bar at once.
    connect(m_modello, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& da, const QModelIndex& a, const QList<int>& ruoli) {
                // Ignored while suspended, without a current node, or when the changed rows (same
                // parent, rows da to a) miss the current row. An empty role list means every role
                // changed. For example, rows 2 to 4 changed with current row 3 and no roles given
                // updates the caption.
                const QModelIndex corrente = m_albero->currentIndex();
                if (m_sospeso || !corrente.isValid() || corrente.parent() != da.parent() || corrente.row() < da.row() ||
                    corrente.row() > a.row() || (!ruoli.isEmpty() && !ruoli.contains(Qt::DisplayRole))) {
                    return;
                }
                const QString nome = corrente.data(Qt::DisplayRole).toString();
                m_testata->setText(QLatin1Char(' ') + nome);
                emit nodoCambiato(nome);
            });

    auto* ls = new QVBoxLayout(m_sinistra);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    ls->addWidget(barra);
    ls->addWidget(m_albero, 1);

    auto* contenitore = new QFrame(this);
    contenitore->setObjectName(QStringLiteral("PanelContenitore"));
    contenitore->setFrameShape(QFrame::StyledPanel);
    contenitore->setFrameShadow(QFrame::Sunken);
    auto* lc = new QVBoxLayout(contenitore);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    lc->addWidget(m_testata);
    lc->addWidget(m_frames, 1);
    m_frames->addWidget(m_descrizione);
    m_frames->addWidget(m_pagina);
    // Stack index 2 is this blank placeholder, shown until CambioNodo picks a frame.
    m_frames->addWidget(new QWidget(m_frames)); // nothing shown before the first node
    m_frames->setCurrentIndex(2);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->setHandleWidth(3);
    split->addWidget(m_sinistra);
    split->addWidget(contenitore);
    // Extra width goes to the right-hand side; the tree keeps its width.
    split->setStretchFactor(1, 1);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(split);
}

// The tooltip repeats the text; the object name is what the constructor's findChild calls look
// for.
QAction* TFrameNavigatore::Azione(const QString& nome, const QString& testo, const QIcon& icona) {
    auto* a = new QAction(icona, testo, this);
    a->setObjectName(nome);
    a->setToolTip(testo);
    return a;
}

// The width is kept and applied now, or at the first show or resize where the splitter can hold
// it.
void TFrameNavigatore::ImpostaLarghezzaAlbero(int larghezza) {
    m_larghezzaAlbero = larghezza;
    ApplicaLarghezzaAlbero();
}

// A hidden splitter forgets its sizes at its first show, and before its first layout it would scale
// them down to its few pixels: the width waits until the splitter is shown and can hold it.
void TFrameNavigatore::ApplicaLarghezzaAlbero() {
    auto* split = findChild<QSplitter*>(QStringLiteral("Splitter1"));
    // The width waits while it is unset, the splitter is hidden, or the splitter is not wider than
    // it. For example, 250 on a 900-pixel splitter gives sizes 250 and 650.
    if (m_larghezzaAlbero <= 0 || split == nullptr || !split->isVisible() || split->width() <= m_larghezzaAlbero) {
        return;
    }
    split->setSizes({m_larghezzaAlbero, split->width() - m_larghezzaAlbero});
    // Cleared once applied, so later resizes leave the user's splitter position alone.
    m_larghezzaAlbero = 0;
}

void TFrameNavigatore::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ApplicaLarghezzaAlbero();
}

void TFrameNavigatore::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ApplicaLarghezzaAlbero();
}

void TFrameNavigatore::RegistraFrame(int tiposin, std::function<QWidget*()> frame,
                                std::function<void(const TNodo&)> carica) {
    // A second registration for the same kind replaces the first.
    m_registrati[tiposin] = {std::move(frame), std::move(carica)};
}

void TFrameNavigatore::AggiungiFrame(QWidget* frame) {
    // The indexOf check keeps a frame shared by several kinds from entering the stack twice; null
    // is ignored.
    if (frame != nullptr && m_frames->indexOf(frame) < 0) {
        m_frames->addWidget(frame);
    }
}

void TFrameNavigatore::SospendiNavigatore() {
    m_sospeso = true;
    // Repaints stop until RiprendiNavigatore turns them back on.
    m_albero->setUpdatesEnabled(false);
    m_espansi.clear();
    // Remembered by key, since the reload hands out new indexes.
    std::vector<QModelIndex> pila;
    // Depth-first walk from the top rows that descends only into expanded nodes, so nodes under a
    // collapsed parent are not remembered even if they are expanded themselves.
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        pila.push_back(m_modello->index(r, 0));
    }
    while (!pila.empty()) {
        const QModelIndex i = pila.back();
        pila.pop_back();
        if (m_albero->isExpanded(i)) {
            // Every index visited is taken to carry a code, since the optional is dereferenced
            // without a check.
            m_espansi.insert(*m_modello->Codice(i));
            for (int r = 0; r < m_modello->rowCount(i); ++r) {
                pila.push_back(m_modello->index(r, 0, i));
            }
        }
    }
}

void TFrameNavigatore::RiprendiNavigatore() {
    try {
        // The reload comes first and the expansion goes by code through IndicePer, because indexes
        // taken before the reload no longer apply; the first top row is expanded as well.
        m_modello->Ricarica();
        for (const int32_t c : m_espansi) {
            m_albero->expand(m_modello->IndicePer(c));
        }
        if (m_modello->rowCount() > 0) {
            m_albero->expand(m_modello->index(0, 0));
        }
    } catch (const Errore&) {
        // The tree must come back even after a failed open; it then shows what the table holds.
    }
    // Reached after a successful reload or after a caught Errore, so the tree follows changes
    // again in both cases.
    m_sospeso = false;
    m_albero->setUpdatesEnabled(true);
}

// A node that is already current emits no new currentChanged, so CambioNodo is called directly to
// load its frame; an unknown code does nothing.
void TFrameNavigatore::RendiCorrente(int32_t codice) {
    const QModelIndex i = m_modello->IndicePer(codice);
    if (!i.isValid()) {
        return;
    }
    m_albero->scrollTo(i);
    if (m_albero->currentIndex() == i) {
        CambioNodo(i);
    } else {
        m_albero->setCurrentIndex(i);
    }
}

// Suspension is forced for this selection and then put back as it was, so currentChanged reaches
// CambioNodo as a no-op and the frame is not reloaded.
void TFrameNavigatore::RitrovaNodo(int32_t codice) {
    const bool era = m_sospeso;
    m_sospeso = true;
    const QModelIndex i = m_modello->IndicePer(codice);
    m_albero->setCurrentIndex(i);
    m_albero->scrollTo(i);
    m_sospeso = era;
}

std::optional<TNodo> TFrameNavigatore::NodoCorrente() const {
    const auto c = m_modello->Codice(m_albero->currentIndex());
    // No node when the current index has no code or the working table is closed.
    if (!c || !m_app.TabellaLavoro.Aperta()) {
        return std::nullopt;
    }
    return m_app.TabellaLavoro.Nodo(*c);
}

void TFrameNavigatore::CambioNodo(const QModelIndex& indice) {
    // Also returns while the application blocks node changes.
    if (m_sospeso || m_app.BloccoCambioNodo || !indice.isValid()) {
        return;
    }
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return;
    }
    Clessidra clessidra;
    const QString nome = Q(nodo->nome);
    emit nodoCambiato(nome);
    m_giu->setEnabled(false);
    m_su->setEnabled(false);
    m_testata->setText(QLatin1Char(' ') + nome);

    const int tipo = nodo->tiposin;
    // A registered kind runs its load first and then asks for its frame. When the factory is empty
    // or returns null, the description frame is shown as it stands, without new text.
    if (const auto it = m_registrati.find(tipo); it != m_registrati.end()) {
        if (it->second.second) {
            it->second.second(*nodo);
        }
        QWidget* frame = it->second.first ? it->second.first() : nullptr;
        AggiungiFrame(frame);
        m_frames->setCurrentWidget(frame != nullptr ? frame : m_descrizione);
    } else if (tipo == 0) {
        // Kind 0 reloads Def.rtf from the regulations folder on every visit.
        m_pagina->Carica(QPercorso((m_app.inst.CartellaNorme / "Def.rtf").string()));
        m_frames->setCurrentWidget(m_pagina);
    } else {
        // Kinds without a section frame of their own show their description.
        m_descrizione->Mostra(Q(nodo->descrizione), false, tipo == 4);
        m_frames->setCurrentWidget(m_descrizione);
    }
    // Runs after the buttons were disabled above, so a node that cannot move keeps both of them
    // off.
    AggiornaSpostamento(*nodo);
}

void TFrameNavigatore::AggiornaSpostamento(const TNodo& nodo) {
    if (!NodoSpostabile(nodo)) {
        return;
    }
    m_giu->setEnabled(FratelloSuccessivo(m_app.TabellaLavoro, nodo).has_value());
    m_su->setEnabled(FratelloPrecedente(m_app.TabellaLavoro, nodo).has_value());
}

bool TFrameNavigatore::AggiornaMenuContestuale() {
    // With an empty tree no menu opens. Otherwise every item is hidden first, and only the items
    // for the node's kind are shown again; with no current node the menu still opens, with no
    // items visible.
    if (m_modello->rowCount() == 0) {
        return false;
    }
    for (auto* a : {m_inserisci, m_modifica, m_elimina, m_duplica}) {
        a->setVisible(false);
    }
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return true;
    }
    // Kind 4 offers insertion, and kinds 5 through 9 offer modify, delete and duplicate; any other
    // kind shows no items.
    if (nodo->tiposin == 4) {
        m_inserisci->setVisible(true);
    } else if (nodo->tiposin >= 5 && nodo->tiposin <= 9) {
        m_modifica->setVisible(true);
        m_elimina->setVisible(true);
        m_duplica->setVisible(true);
    }
    return true;
}

void TFrameNavigatore::InserisciNodo(int32_t icona, int32_t tipo, int32_t gruppo) {
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return;
    }
    // The tree is suspended before the table changes; on any exception it is reloaded and the
    // error is rethrown to the caller.
    SospendiNavigatore();
    int32_t nuovo = 0;
    try {
        nuovo = custos::InserisciNodo(m_app.TabellaLavoro, nodo->codice, icona, tipo, gruppo);
    } catch (...) {
        RiprendiNavigatore();
        throw;
    }
    // The parent is added to the remembered expanded set after suspension has filled it, so the
    // new child is visible after the reload.
    m_espansi.insert(nodo->codice);
    RiprendiNavigatore();
    RendiCorrente(nuovo);
    // Opens the in-place editor on the new node once it is current.
    m_albero->edit(m_modello->IndicePer(nuovo));
}

void TFrameNavigatore::EliminaNodo() {
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return;
    }
    SospendiNavigatore();
    std::optional<int32_t> genitore;
    try {
        // When a parent code comes back, that parent becomes current and is expanded. Otherwise
        // the same code is looked up and selected again without a frame load.
        genitore = custos::EliminaNodo(m_app.TabellaLavoro, nodo->codice, m_app.interazione);
    } catch (...) {
        RiprendiNavigatore();
        throw;
    }
    RiprendiNavigatore();
    if (genitore) {
        RendiCorrente(*genitore);
        m_albero->expand(m_albero->currentIndex());
    } else {
        RitrovaNodo(nodo->codice);
    }
}

void TFrameNavigatore::DuplicaNodo() {
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return;
    }
    Clessidra clessidra;
    SospendiNavigatore();
    int32_t copia = 0;
    try {
        copia = custos::DuplicaNodo(m_app.TabellaLavoro, nodo->codice);
    } catch (...) {
        RiprendiNavigatore();
        throw;
    }
    RiprendiNavigatore();
    RendiCorrente(copia);
}

void TFrameNavigatore::SpostaNodo(bool giu) {
    const auto nodo = NodoCorrente();
    if (!nodo) {
        return;
    }
    // Without a sibling on the chosen side nothing happens: the table is not touched and the tree
    // is not reloaded.
    const auto vicino = giu ? FratelloSuccessivo(m_app.TabellaLavoro, *nodo) : FratelloPrecedente(m_app.TabellaLavoro, *nodo);
    if (!vicino) {
        return;
    }
    Clessidra clessidra;
    SospendiNavigatore();
    int32_t spostato = 0;
    try {
        spostato = custos::SpostaNodo(m_app.TabellaLavoro, nodo->codice, *vicino);
    } catch (...) {
        RiprendiNavigatore();
        throw;
    }
    RiprendiNavigatore();
    // The code returned by the move is the one selected after the reload.
    RendiCorrente(spostato);
}

// Called from the model's drop hook. A copy selects the code of the new copy, while a move keeps
// selecting the dragged code. The destination is remembered as expanded, so the dropped node is
// visible after the reload.
void TFrameNavigatore::Rilascio(int32_t codice, int32_t destinazione, bool copia) {
    Clessidra clessidra;
    SospendiNavigatore();
    int32_t corrente = codice;
    try {
        if (copia) {
            corrente = CopiaSotto(m_app.TabellaLavoro, codice, destinazione);
        } else {
            SpostaSotto(m_app.TabellaLavoro, codice, destinazione);
        }
    } catch (...) {
        RiprendiNavigatore();
        throw;
    }
    m_espansi.insert(destinazione);
    RiprendiNavigatore();
    RendiCorrente(corrente);
}

} // namespace custos::ui
