/*
 * Builds the risk-analysis view as a tab widget with an analysis page and a chart page. The
 * analysis page holds a question list, a read-only question pane, SI/NO radios, magnitude and
 * probability groups, and two tick lists of measures. Every user action goes through Esegui, which
 * calls the editor, reports exceptions, then redraws the previously selected row, the new
 * selection and the panel from the editor's fields. While m_aggiornando is set, the code is
 * filling widgets, and the signal handlers that would call back into the editor return early. The
 * event filter handles keys on the list, records click positions for dialog placement, and flips
 * the measure layout as the lower area is resized.
 */
#include "risk/ui/TFrameRischio.h"

#include "risk/EditorQuestionario.h"
#include "risk/ui/PaginaGrafico.h"
#include "risk/ui/TFormDatiDomanda.h"
#include "risk/ui/TFormMagnitudoProbabilita.h"
#include "sections/Sezione.h"
#include "sections/ui/VisteSezione.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"
#include "shell/ui/Viste.h"
#include "store/Interazione.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace custos::ui {

namespace {

// One column per string field that AggiornaRiga writes; columns 4–6 are hidden but still scanned
// for header markers.
constexpr int kColonne = 7;
// Font sizes offered in both size menus. ImpostaCarattere* checks only the entry equal to the
// size, so a size not in this table leaves no entry checked.
constexpr int kDimensioni[] = {8, 10, 12, 14};
const QString kMagnitudo[] = {QStringLiteral("M1 = Danno lieve"), QStringLiteral("M2 = Danno modesto"),
                              QStringLiteral("M3 = Danno grave"), QStringLiteral("M4 = Danno gravissimo")};
const QString kProbabilita[] = {QStringLiteral("P1 = No episodi"), QStringLiteral("P2 = Rarissimi episodi"),
                                QStringLiteral("P3 = Qualche episodio"), QStringLiteral("P4 = Verificati danni")};

// Returns the same pointer so it can wrap a new expression inline.
template <typename W>
W* Nomina(W* w, const char* nome, const QString& accessibile) {
    w->setObjectName(QString::fromLatin1(nome));
    w->setAccessibleName(accessibile);
    return w;
}

// The selected row stays marked when the focus moves to the panel.
void SelezioneSempreVisibile(QWidget* w) {
    // Copies the active highlight colours into the inactive group, so unfocused lists keep the
    // same selection colour.
    QPalette p = w->palette();
    for (const auto ruolo : {QPalette::Highlight, QPalette::HighlightedText}) {
        p.setColor(QPalette::Inactive, ruolo, p.color(QPalette::Active, ruolo));
    }
    w->setPalette(p);
}

// Ids 1–4 match the digit of the M/P codes, and AggiornaPannello uses them in Accendi. The button
// group is parented to the box, which owns it.
QButtonGroup* Gruppo(QGroupBox* g, const QString (&voci)[4], const char* prefisso) {
    auto* bottoni = new QButtonGroup(g);
    auto* l = new QVBoxLayout(g);
    l->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(voci[i], g);
        r->setObjectName(QString::fromLatin1(prefisso) + QString::number(i + 1));
        r->setAccessibleName(voci[i]);
        bottoni->addButton(r, i + 1);
        l->addWidget(r);
    }
    return bottoni;
}

// Clears every radio of a group, which an exclusive group does not allow by itself.
void Spegni(QButtonGroup* g) {
    // The group is briefly non-exclusive; otherwise unchecking the checked radio would be refused.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) {
        b->setChecked(false);
    }
    g->setExclusive(true);
}

// Any id with no button, such as 0, leaves the whole group cleared.
void Accendi(QButtonGroup* g, int id) {
    Spegni(g);
    if (QAbstractButton* b = g->button(id)) {
        b->setChecked(true);
    }
}

} // namespace

// The chart page is created through CaricaViste before the body runs, because the member
// initializer needs it.
TFrameRischio::TFrameRischio(Applicazione& app, EditorQuestionario& editor, QWidget* parent)
    : QWidget(parent), m_app(app), m_editor(editor), m_pagine(new QTabWidget(this)),
      m_grafico(CaricaViste().creaGrafico(app.interazione, this)) {
    setObjectName(QStringLiteral("TFrameRischio"));
    setAccessibleName(QStringLiteral("Valutazione del rischio"));
    m_pagine->setObjectName(QStringLiteral("PagineRischio"));
    m_pagine->setAccessibleName(QStringLiteral("Pagine della valutazione del rischio"));
    auto* analisi = new QWidget(m_pagine);
    analisi->setObjectName(QStringLiteral("Analisi"));
    CreaAnalisi(analisi);
    // The analysis page must be index 0 and the chart index 1; currentChanged and AggiornaPagine
    // test index 1 as the chart.
    m_pagine->addTab(analisi, QStringLiteral("Analisi"));
    m_pagine->addTab(m_grafico, QStringLiteral("Grafico"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_pagine);
    // Must follow CreaAnalisi, because the menus are parented to and connected on m_lista and
    // m_domanda.
    CreaMenu();

    connect(m_pagine, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1) {
            Disegna();
        }
    });
    connect(m_grafico, &PaginaGrafico::ridisegnare, this, &TFrameRischio::Disegna);
    connect(m_grafico, &PaginaGrafico::barraCliccata, this, &TFrameRischio::ApriDatiDomanda);
    // Runs after CreaMenu, since it checks the size actions that CreaMenu creates.
    ImpostaCarattereLista(8);
    ImpostaCarattereDomanda(8);
    AggiornaPagine();
}

void TFrameRischio::CreaAnalisi(QWidget* pagina) {
    m_lista = Nomina(new QTreeWidget(pagina), "aArgomenti", QStringLiteral("Elenco delle verifiche"));
    m_lista->setColumnCount(kColonne);
    m_lista->setHeaderLabels({QStringLiteral("SI/NO"), QStringLiteral("M"), QStringLiteral("P"),
                              QStringLiteral("Verifica"), QStringLiteral("Misura Compensativa"), QStringLiteral("Note"),
                              QStringLiteral("Contatore")});
    m_lista->header()->setStretchLastSection(false);
    m_lista->header()->setSectionsMovable(false);
    // Only the answer, M, P and question columns are visible, so only they get widths.
    const int larghezze[] = {45, 30, 30, 800};
    for (int c = 0; c < 4; ++c) {
        m_lista->setColumnWidth(c, larghezze[c]);
    }
    for (int c = 4; c < kColonne; ++c) {
        m_lista->setColumnHidden(c, true);
    }
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    SelezioneSempreVisibile(m_lista);
    // Keys are filtered on the list itself, and mouse presses on its viewport, where they actually
    // arrive.
    m_lista->installEventFilter(this);
    m_lista->viewport()->installEventFilter(this);
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* attuale) {
        // The row is not passed to the editor while the list is refilled, while the application
        // blocks node changes, or when the selection is cleared.
        if (m_aggiornando || m_app.BloccoCambioNodo || attuale == nullptr) {
            return;
        }
        const int riga = m_lista->indexOfTopLevelItem(attuale);
        Esegui([this, riga] { m_editor.Seleziona(static_cast<std::size_t>(riga)); });
    });
    connect(m_lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The point is kept in m_clic so the magnitude dialog later opens next to where the menu
        // was requested.
        m_clic = m_lista->viewport()->mapToGlobal(p);
        PreparaMenu();
        m_menu->exec(m_clic);
    });

    m_domanda = Nomina(new QPlainTextEdit(pagina), "xDomanda", QStringLiteral("Verifica selezionata"));
    m_domanda->setReadOnly(true);
    // Caps the question pane at six lines of its current font.
    m_domanda->setMaximumHeight(m_domanda->fontMetrics().lineSpacing() * 6);
    m_domanda->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        QPalette p = m_domanda->palette();
        // Tooltip colours set the read-only question pane apart from editable fields.
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        m_domanda->setPalette(p);
    }

    const auto pulsante = [pagina](const char* nome, const QString& testo, const QString& suggerimento) {
        auto* b = Nomina(new QToolButton(pagina), nome, suggerimento);
        b->setText(testo);
        b->setToolTip(suggerimento);
        // Tool buttons take no Tab focus by default; StrongFocus keeps them reachable from the
        // keyboard.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    auto* indietro = pulsante("btnPrecedente", QStringLiteral("<"), QStringLiteral("Verifica precedente"));
    auto* avanti = pulsante("btnSeguente", QStringLiteral(">"), QStringLiteral("Verifica seguente"));
    auto* aiuto = pulsante("btnAiuto", QStringLiteral("?"), QStringLiteral("Aiuto contestuale"));
    m_si = Nomina(new QRadioButton(QStringLiteral("SI"), pagina), "rbSI", QStringLiteral("SI"));
    m_no = Nomina(new QRadioButton(QStringLiteral("NO"), pagina), "rbNO", QStringLiteral("NO"));
    for (auto* r : {m_si, m_no}) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
    }
    // Ids 1 for SI and 2 for NO are what AggiornaPannello passes to Accendi.
    m_risposta = new QButtonGroup(pagina);
    m_risposta->addButton(m_si, 1);
    m_risposta->addButton(m_no, 2);
    // Watched for mouse releases, so ClicNO can tell a mouse click from a keyboard one.
    m_no->installEventFilter(this);
    m_gruppoMagnitudo = Nomina(new QGroupBox(QStringLiteral("Magnitudo (Intensità di danno)"), pagina),
                               "grpMagnitudo", QStringLiteral("Magnitudo (Intensità di danno)"));
    m_magnitudo = Gruppo(m_gruppoMagnitudo, kMagnitudo, "rbM");
    m_gruppoProbabilita =
        Nomina(new QGroupBox(QStringLiteral("Probabilità"), pagina), "grpProbabilita", QStringLiteral("Probabilità"));
    m_probabilita = Gruppo(m_gruppoProbabilita, kProbabilita, "rbP");
    for (auto* g : {m_risposta, m_magnitudo, m_probabilita}) {
        FuocoSulScelto(g);
    }

    auto* comandi = new QHBoxLayout;
    comandi->addWidget(indietro);
    comandi->addWidget(avanti);
    comandi->addWidget(aiuto);
    comandi->addSpacing(16);
    comandi->addWidget(m_si);
    comandi->addWidget(m_no);
    comandi->addStretch(1);
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(m_gruppoMagnitudo);
    gruppi->addWidget(m_gruppoProbabilita);
    auto* pannello = new QVBoxLayout;
    pannello->setContentsMargins(0, 0, 0, 0);
    pannello->addWidget(m_domanda);
    pannello->addLayout(comandi);
    pannello->addLayout(gruppi);
    pannello->addStretch(1);

    // The measure lists take the room the panel leaves: side by side where it is wide enough, one above
    // the other where it is not; a measure cut short reads whole in its tooltip.
    auto* sotto = new QWidget(pagina);
    auto* riga = new QHBoxLayout(sotto);
    riga->setContentsMargins(0, 0, 0, 0);
    // The panel and the measures share the row in a 3:4 ratio.
    riga->addLayout(pannello, 3);
    m_pannello = pannello;
    // Kept as a member because eventFilter changes its direction on resize.
    m_misure = new QBoxLayout(QBoxLayout::LeftToRight);
    m_misure->addWidget(CreaMisure(true));
    m_misure->addWidget(CreaMisure(false));
    riga->addLayout(m_misure, 4);
    m_sotto = sotto;
    // Resize events of the lower area drive the side-by-side or stacked choice.
    sotto->installEventFilter(this);

    auto* divisore = new QSplitter(Qt::Vertical, pagina);
    divisore->setObjectName(QStringLiteral("DivisoreAnalisi"));
    divisore->setChildrenCollapsible(false);
    divisore->addWidget(m_lista);
    divisore->addWidget(sotto);
    // The list gets three parts of the height and the lower area two.
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 2);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(divisore);

    connect(indietro, &QToolButton::clicked, this, [this] {
        Esegui([this] { m_editor.Indietro(); });
    });
    connect(avanti, &QToolButton::clicked, this, [this] {
        Esegui([this] { m_editor.Avanti(); });
    });
    connect(aiuto, &QToolButton::clicked, this, [this] { MostraAiuto(m_app, 17, this); });
    // Tab passes the "?" by; F1 anywhere in the analysis shows its help.
    AiutoDaTastiera(aiuto, {pagina});
    connect(m_si, &QRadioButton::clicked, this, [this] {
        Esegui([this] { m_editor.ClicSI(); });
    });
    connect(m_no, &QRadioButton::clicked, this, [this] {
        // The filter sees the release before the button emits clicked, so the flag holds for this
        // click. Exchanging it resets it, so a later keyboard click reads false.
        const bool rilascio = std::exchange(m_clicNoMouse, false);
        Esegui([this, rilascio] { m_editor.ClicNO(rilascio); });
    });
    // The clicked id 1–4 goes to the editor unchanged.
    connect(m_magnitudo, &QButtonGroup::idClicked, this, [this](int id) {
        Esegui([this, id] { m_editor.ClicMagnitudo(id); });
    });
    connect(m_probabilita, &QButtonGroup::idClicked, this, [this](int id) {
        Esegui([this, id] { m_editor.ClicProbabilita(id); });
    });
}

// Builds one titled tick list and stores it in m_adottate or m_daAdottare according to the flag.
// The flag is also passed to every editor call made from this list.
QWidget* TFrameRischio::CreaMisure(bool adottate) {
    const QString titolo = adottate ? QStringLiteral("Misure adottate") : QStringLiteral("Misure da adottare");
    auto* box = new QWidget(this);
    auto* lista = Nomina(new QTreeWidget(box), adottate ? "xMisureAdottate" : "xMisureDaAdottare", titolo);
    lista->setHeaderLabels({QStringLiteral("Descrizione")});
    lista->setColumnWidth(0, 240);
    lista->setMinimumWidth(40);
    lista->setRootIsDecorated(false);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    SelezioneSempreVisibile(lista);
    auto* etichetta = new QLabel(titolo, box);
    etichetta->setBuddy(lista);
    etichetta->setWordWrap(true);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(etichetta);
    l->addWidget(lista);
    (adottate ? m_adottate : m_daAdottare) = lista;

    // itemChanged also fires when RiempiMisure sets check states. The m_aggiornando guard keeps
    // those programmatic ticks from being sent back to the editor.
    connect(lista, &QTreeWidget::itemChanged, this, [this, lista, adottate](QTreeWidgetItem* voce, int) {
        if (m_aggiornando) {
            return;
        }
        const auto indice = static_cast<std::size_t>(lista->indexOfTopLevelItem(voce));
        const bool spuntata = voce->checkState(0) == Qt::Checked;
        Esegui([this, adottate, indice, spuntata] { m_editor.Spunta(adottate, indice, spuntata); });
    });
    auto* menu = new QMenu(lista);
    menu->setObjectName(adottate ? QStringLiteral("MenuMisureAdottate") : QStringLiteral("MenuMisureDaAdottare"));
    // Adds two entries that tick or untick all items of this list at once through SpuntaTutte.
    for (const bool tutti : {true, false}) {
        QAction* a = menu->addAction(tutti ? QStringLiteral("Seleziona tutti") : QStringLiteral("Deseleziona tutti"));
        a->setObjectName(tutti ? QStringLiteral("actSelezionaTutti") : QStringLiteral("actDeselezionaTutti"));
        connect(a, &QAction::triggered, this, [this, adottate, tutti] {
            Esegui([this, adottate, tutti] { m_editor.SpuntaTutte(adottate, tutti); });
        });
    }
    connect(lista, &QWidget::customContextMenuRequested, this,
            [lista, menu](const QPoint& p) { menu->exec(lista->viewport()->mapToGlobal(p)); });
    return box;
}

// Builds the list's context menu: SI/NO, single and multiple undo, and the list font size. It also
// builds the question pane's own size menu.
void TFrameRischio::CreaMenu() {
    m_menu = new QMenu(m_lista);
    m_menu->setObjectName(QStringLiteral("MenuArgomenti"));
    const auto voce = [](QMenu* menu, const char* nome, const QString& testo) {
        QAction* a = menu->addAction(testo);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    m_menuSI = voce(m_menu, "actSI", QStringLiteral("SI"));
    m_menuNO = voce(m_menu, "actNO", QStringLiteral("NO"));
    m_menu->addSeparator();
    m_menuAnnulla = voce(m_menu, "actAnnulla", QStringLiteral("Annulla"));
    m_menuMultiplo = m_menu->addMenu(QStringLiteral("Annulla multiplo"));
    m_menuMultiplo->setObjectName(QStringLiteral("MenuAnnullaMultiplo"));
    const std::pair<const char*, EditorQuestionario::Annullamento> multipli[] = {
        {"actTutti", EditorQuestionario::Annullamento::Tutti},
        {"actSoloSI", EditorQuestionario::Annullamento::SoloSI},
        {"actSoloNO", EditorQuestionario::Annullamento::SoloNO}};
    const QString testi[] = {QStringLiteral("Tutti"), QStringLiteral("Solo risposte SI"),
                             QStringLiteral("Solo risposte NO")};
    // Multiple undo can change many rows, so success refreshes every row and the panel through
    // DopoComando(true).
    for (int i = 0; i < 3; ++i) {
        const auto quali = multipli[i].second;
        connect(voce(m_menuMultiplo, multipli[i].first, testi[i]), &QAction::triggered, this, [this, quali] {
            if (Esegui([this, quali] { m_editor.MenuAnnullaMultiplo(quali); })) {
                DopoComando(true);
            }
        });
    }
    m_menu->addSeparator();
    auto* dimensioni = m_menu->addMenu(QStringLiteral("Dimensione Carattere"));
    dimensioni->setObjectName(QStringLiteral("MenuDimensioneLista"));
    auto* gruppoLista = new QActionGroup(dimensioni);
    auto* menuDomanda = new QMenu(m_domanda);
    menuDomanda->setObjectName(QStringLiteral("MenuDomanda"));
    auto* dimensioniDomanda = menuDomanda->addMenu(QStringLiteral("Dimensione Carattere"));
    dimensioniDomanda->setObjectName(QStringLiteral("MenuDimensioneDomanda"));
    auto* gruppoDomanda = new QActionGroup(dimensioniDomanda);
    // Both size menus are built in step. Each action's object name is then replaced with one that
    // ends in its size, e.g. "actCarattereLista10".
    for (int i = 0; i < 4; ++i) {
        const int punti = kDimensioni[i];
        const QString testo = QString::number(punti);
        m_caratteriLista[i] = voce(dimensioni, "actCarattereLista", testo);
        m_caratteriDomanda[i] = voce(dimensioniDomanda, "actCarattereDomanda", testo);
        m_caratteriLista[i]->setObjectName(QStringLiteral("actCarattereLista") + testo);
        m_caratteriDomanda[i]->setObjectName(QStringLiteral("actCarattereDomanda") + testo);
        for (auto* a : {m_caratteriLista[i], m_caratteriDomanda[i]}) {
            a->setCheckable(true);
        }
        // Action groups are exclusive by default, so one size per menu is checked.
        gruppoLista->addAction(m_caratteriLista[i]);
        gruppoDomanda->addAction(m_caratteriDomanda[i]);
        connect(m_caratteriLista[i], &QAction::triggered, this, [this, punti] {
            ImpostaCarattereLista(punti);
            // A list size also sets the question two points smaller: 12 gives 10. Choosing 8 gives
            // 6, which is not in kDimensioni, so no question entry stays checked.
            ImpostaCarattereDomanda(punti - 2);
        });
        connect(m_caratteriDomanda[i], &QAction::triggered, this, [this, punti] { ImpostaCarattereDomanda(punti); });
    }
    connect(m_domanda, &QWidget::customContextMenuRequested, this,
            [this, menuDomanda](const QPoint& p) { menuDomanda->exec(m_domanda->viewport()->mapToGlobal(p)); });

    // SI does not answer directly; it opens the dialog that also asks for both codes.
    connect(m_menuSI, &QAction::triggered, this, &TFrameRischio::ApriMagnitudoProbabilita);
    connect(m_menuNO, &QAction::triggered, this, [this] {
        if (Esegui([this] { m_editor.MenuNO(); })) {
            DopoComando(false);
        }
    });
    connect(m_menuAnnulla, &QAction::triggered, this, [this] {
        if (Esegui([this] { m_editor.MenuAnnulla(); })) {
            DopoComando(false);
        }
    });
}

void TFrameRischio::PreparaMenu() {
    // Entries are enabled from the editor's state each time the menu is about to open.
    const auto stato = m_editor.MenuContestuale();
    m_menuSI->setEnabled(stato.si);
    m_menuNO->setEnabled(stato.no);
    m_menuAnnulla->setEnabled(stato.annulla);
    m_menuMultiplo->setEnabled(stato.annullaMultiplo);
}

void TFrameRischio::ImpostaCarattereLista(int punti) {
    QFont f = m_lista->font();
    f.setPointSize(punti);
    m_lista->setFont(f);
    for (std::size_t i = 0; i < 4; ++i) {
        m_caratteriLista[i]->setChecked(kDimensioni[i] == punti);
    }
}

void TFrameRischio::ImpostaCarattereDomanda(int punti) {
    QFont f = m_domanda->font();
    f.setPointSize(punti);
    f.setBold(true);
    m_domanda->setFont(f);
    for (std::size_t i = 0; i < 4; ++i) {
        m_caratteriDomanda[i]->setChecked(kDimensioni[i] == punti);
    }
}

// The selection is read before the action, so the row that was current is redrawn even if the
// action moves the selection or throws. MostraSelezionata then shows the new one. Returns false
// only when the action threw.
bool TFrameRischio::Esegui(const std::function<void()>& azione) {
    const auto prima = m_editor.Selezionata();
    bool riuscita = true;
    try {
        azione();
    } catch (const std::exception& e) {
        // The working copy keeps the change; the next successful store writes it.
        m_app.interazione.Errore(e.what());
        riuscita = false;
    }
    if (prima) {
        AggiornaRiga(static_cast<int>(*prima));
    }
    MostraSelezionata();
    return riuscita;
}

// With true, every row and the panel are redrawn. Then ritrovaNodo, if set, gets the current node
// code.
void TFrameRischio::DopoComando(bool tutteLeRighe) {
    if (tutteLeRighe) {
        for (int r = 0; r < m_lista->topLevelItemCount(); ++r) {
            AggiornaRiga(r);
        }
        AggiornaPannello();
    }
    if (ritrovaNodo) {
        ritrovaNodo(m_codice);
    }
}

void TFrameRischio::Carica(const TNodo& nodo) {
    m_codice = nodo.codice;
    try {
        // A failure to link is reported, but the view is still filled from whatever the editor
        // holds.
        CollegaNodo(m_editor, m_app.TabellaLavoro, nodo.codice);
    } catch (const std::exception& e) {
        m_app.interazione.Errore(e.what());
    }
    Mostra(nodo.codice);
}

void TFrameRischio::Mostra(int32_t codice) {
    m_codice = codice;
    RiempiLista();
    MostraSelezionata();
    // The first topic's header stays in view above the first question.
    m_lista->scrollToTop();
    AggiornaPagine();
    // The chart is redrawn on load only when the setting shows it.
    if (m_app.parametri.VisualizzaGrafico) {
        Disegna();
    }
}

void TFrameRischio::AggiornaPagine() {
    const bool grafico = m_app.parametri.VisualizzaGrafico;
    // With the chart setting off, the chart tab and the whole tab bar are hidden.
    m_pagine->setTabVisible(1, grafico);
    m_pagine->tabBar()->setVisible(grafico);
    // A hidden tab bar would be a stop that shows no focus.
    m_pagine->setFocusPolicy(grafico ? Qt::TabFocus : Qt::NoFocus);
    if (!grafico) {
        // Falls back to the analysis page, so a hidden chart is never current.
        m_pagine->setCurrentIndex(0);
    } else if (m_pagine->currentIndex() == 1) {
        Disegna();
    }
}

void TFrameRischio::RiempiLista() {
    // The guard stops currentItemChanged from clear() and addTopLevelItems from reaching the
    // editor.
    m_aggiornando = true;
    m_lista->clear();
    QList<QTreeWidgetItem*> voci;
    voci.reserve(static_cast<qsizetype>(m_editor.aArgomenti.size()));
    for (std::size_t k = 0; k < m_editor.aArgomenti.size(); ++k) {
        voci << new QTreeWidgetItem;
    }
    // Empty items are added in one call and then filled row by row from the editor.
    m_lista->addTopLevelItems(voci);
    for (int r = 0; r < m_lista->topLevelItemCount(); ++r) {
        AggiornaRiga(r);
    }
    m_aggiornando = false;
}

void TFrameRischio::AggiornaRiga(int riga) {
    QTreeWidgetItem* voce = m_lista->topLevelItem(riga);
    // Rows beyond the editor's data, or missing items, are left untouched.
    if (voce == nullptr || riga >= static_cast<int>(m_editor.aArgomenti.size())) {
        return;
    }
    const RigaQuestionario& r = m_editor.aArgomenti[static_cast<std::size_t>(riga)];
    const std::string* testi[] = {&r.risposta, &r.magnitudo, &r.probabilita, &r.domanda,
                                  &r.misureIdonee, &r.misureAdottate, &r.misureDaAdottare};
    bool argomento = false, capitolo = false;
    for (int c = 0; c < kColonne; ++c) {
        voce->setText(c, Q(*testi[c]));
        // Column 0, the answer, is not scanned. A marker in any other field, hidden ones included,
        // marks the row.
        if (c > 0) {
            argomento = argomento || testi[c]->find("ARGOMENTO") != std::string::npos;
            capitolo = capitolo || testi[c]->find("CAPITOLO") != std::string::npos;
        }
    }
    voce->setToolTip(3, voce->text(3));
    // Topic headers red and bold, chapter headers blue and italic, in the sub-item columns.
    QFont f = m_lista->font();
    f.setBold(argomento);
    f.setItalic(!argomento && capitolo);
    // Example: "ARGOMENTO" anywhere gives bold red, even when "CAPITOLO" is also present.
    // "CAPITOLO" alone gives italic blue. Neither gives the list font with the default brush.
    const QBrush colore = argomento ? QBrush(Qt::red) : capitolo ? QBrush(Qt::blue) : QBrush();
    for (int c = 1; c < kColonne; ++c) {
        voce->setFont(c, f);
        voce->setForeground(c, colore);
    }
}

// Moves the list's current item to the editor's selection under the guard, so setCurrentItem does
// not call Seleziona back. Then it redraws the panel.
void TFrameRischio::MostraSelezionata() {
    const auto k = m_editor.Selezionata();
    m_aggiornando = true;
    if (k) {
        if (QTreeWidgetItem* voce = m_lista->topLevelItem(static_cast<int>(*k))) {
            AggiornaRiga(static_cast<int>(*k));
            m_lista->setCurrentItem(voce);
            m_lista->scrollToItem(voce);
        }
    } else {
        m_lista->setCurrentItem(nullptr);
    }
    m_aggiornando = false;
    AggiornaPannello();
}

void TFrameRischio::AggiornaPannello() {
    m_aggiornando = true;
    m_domanda->setPlainText(Q(m_editor.xDomanda));
    m_si->setEnabled(m_editor.rispostaAbilitata);
    m_no->setEnabled(m_editor.rispostaAbilitata);
    // Neither SI nor NO in the editor gives id 0, which clears both radios.
    Accendi(m_risposta, m_editor.radioSI ? 1 : m_editor.radioNO ? 2 : 0);
    m_gruppoMagnitudo->setEnabled(m_editor.gruppiAbilitati);
    m_gruppoProbabilita->setEnabled(m_editor.gruppiAbilitati);
    Accendi(m_magnitudo, m_editor.magnitudo);
    Accendi(m_probabilita, m_editor.probabilita);
    RiempiMisure(m_adottate, m_editor.misureAdottate);
    RiempiMisure(m_daAdottare, m_editor.misureDaAdottare);
    m_aggiornando = false;
}

void TFrameRischio::RiempiMisure(QTreeWidget* lista, const ElencoSpuntato& elenco) {
    const auto n = static_cast<int>(elenco.Conta());
    // Only the ticks change while the same row stays selected: the items are kept, so a click in
    // progress on one of them is not pulled from under the mouse.
    bool uguali = lista->topLevelItemCount() == n;
    for (int i = 0; uguali && i < n; ++i) {
        uguali = lista->topLevelItem(i)->text(0) == Q(elenco.voci[static_cast<std::size_t>(i)]);
    }
    if (!uguali) {
        lista->clear();
        for (int i = 0; i < n; ++i) {
            auto* v = new QTreeWidgetItem(lista, {Q(elenco.voci[static_cast<std::size_t>(i)])});
            v->setToolTip(0, v->text(0));
            v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < n; ++i) {
        // Ticks are set on every item, rebuilt or kept, from the editor's spunte at the same
        // index.
        lista->topLevelItem(i)->setCheckState(0, elenco.spunte[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                           : Qt::Unchecked);
    }
    lista->setEnabled(elenco.abilitato);
}

void TFrameRischio::Disegna() {
    // The chart folder is set from the project's parent directory only when a project path exists.
    if (!m_app.ProgettoCorrente.empty()) {
        m_grafico->ImpostaCartella(m_app.ProgettoCorrente.parent_path().string());
    }
    m_grafico->Disegna(m_editor);
}

void TFrameRischio::ApriMagnitudoProbabilita() {
    // Returns when SI is not allowed, which also covers the menu entry being invoked while
    // disabled.
    if (!m_editor.MenuContestuale().si) {
        return;
    }
    // With no recorded click, the dialog is placed at the centre of the current row.
    if (m_clic.isNull()) {
        const QRect r = m_lista->visualItemRect(m_lista->currentItem());
        m_clic = m_lista->viewport()->mapToGlobal(r.center());
    }
    TFormMagnitudoProbabilita dlg(m_editor, this);
    dlg.Posiziona(m_lista, m_clic);
    if (dlg.exec() == QDialog::Accepted) {
        // The dialog has already applied the change; the empty action only runs Esegui's redraw.
        Esegui([] {});
    }
}

void TFrameRischio::ApriDatiDomanda(const QString& etichetta) {
    {
        TFormDatiDomanda dlg(m_editor, Cp(etichetta).value_or(std::string()), this);
        dlg.exec();
    }
    Disegna();
    // Saving and reselecting run with the application's block flag raised, which the list's row
    // handler and TastoLista check.
    m_app.BloccoCambioNodo = true;
    Esegui([this] {
        m_editor.Salva();
        // The panel shows the codes the dialog may have changed.
        if (const auto k = m_editor.Selezionata()) {
            m_editor.Seleziona(*k);
        }
    });
    m_app.BloccoCambioNodo = false;
    // The dialog may have changed any row of the topic, so all rows are redrawn.
    DopoComando(true);
}

bool TFrameRischio::TastoLista(int tasto, Qt::KeyboardModifiers mod) {
    char carattere = 0;
    // Return/Enter becomes '\r', and Ctrl or Alt with 1–4 becomes '1'..'4'. For example, Ctrl+3
    // gives '3' with modifiers {true,false,false}. Any other key is not claimed.
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        carattere = '\r';
    } else if (tasto >= Qt::Key_1 && tasto <= Qt::Key_4 && (mod & (Qt::ControlModifier | Qt::AltModifier))) {
        carattere = static_cast<char>('1' + (tasto - Qt::Key_1));
    } else {
        return false;
    }
    if (m_app.BloccoCambioNodo) {
        // A claimed key is swallowed without effect while node changes are blocked.
        return true;
    }
    const EditorQuestionario::Modificatori m{(mod & Qt::ControlModifier) != 0, (mod & Qt::ShiftModifier) != 0,
                                             (mod & Qt::AltModifier) != 0};
    if (Esegui([this, carattere, m] { m_editor.TastoRilasciato(carattere, m); })) {
        DopoComando(false);
    }
    return true;
}

bool TFrameRischio::eventFilter(QObject* oggetto, QEvent* evento) {
    // Example: a lower area 900 wide, a panel minimum of 300 and spacing 6 leave 594 for the
    // measures, which is at least 320, so they sit side by side. At 500 wide only 194 remain, so
    // they stack.
    if (oggetto == m_sotto && evento->type() == QEvent::Resize) {
        // Two readable columns of measures need about 160 pixels each beside the panel.
        const int colonne = m_sotto->width() - m_pannello->minimumSize().width() - m_sotto->layout()->spacing();
        const auto verso = colonne >= 2 * 160 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_misure->direction() != verso) {
            m_misure->setDirection(verso);
        }
    }
    if (oggetto == m_lista && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool invio = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool cifra = k->key() >= Qt::Key_1 && k->key() <= Qt::Key_4 &&
                           (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!invio && !cifra) {
            return false;
        }
        // Acted on at the release, once; the press must not reach the list's own handling.
        if (evento->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
            // Auto-repeat releases are ignored, so holding a key acts only once.
            TastoLista(k->key(), k->modifiers());
        }
        return true;
    }
    if (oggetto == m_lista->viewport() && evento->type() == QEvent::MouseButtonPress) {
        // Every press on the list records its screen position for placing the magnitude dialog.
        m_clic = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
    }
    if (oggetto == m_no && evento->type() == QEvent::MouseButtonRelease) {
        // True only when the release lands inside NO's rect. A press that is dragged off and
        // released outside therefore counts as not a mouse release.
        m_clicNoMouse = m_no->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint());
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace custos::ui
