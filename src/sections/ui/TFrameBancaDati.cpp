/*
 * Builds the scrolling page that edits a SezBancaDati, and the small dialog that picks a
 * responsible's name or a place for it. The constructor lays out the headed groups, connects each
 * control so that a user edit calls one SezBancaDati setter through EseguiModifica, and sets one
 * tab order across the whole page. Mostra and MostraModalita work the other way, copying the model
 * into the widgets. The user-side connections use signals such as clicked and textEdited, which Qt
 * does not emit for setChecked or setText. The one signal that does fire on programmatic writes,
 * textChanged, is blocked while it is written. Name and place choices go through
 * TFormSceltaAnagrafica and end with a full Mostra.
 */
#include "sections/ui/TFrameBancaDati.h"

#include "sections/Catalogo.h"
#include "sections/ElenchiScelta.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// Makes a bold heading with a gray rule beneath it, its point size scaled by 1.15 from the
// inherited font, so 10 pt becomes 11.5 pt. The object name lets the heading be looked up by name,
// as kTitoloFinalita is for the first one.
QLabel* Titolo(QWidget* parent, const QString& testo, const char* nome) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: navy; border-bottom: 1px solid gray; }"));
    return l;
}

// Makes a check list with one description column. NoSelection leaves items checkable but never
// selected, so a click only toggles a check state, which CollegaSpuntato forwards to the model.
QTreeWidget* Spuntato(QWidget* parent, const char* nome, const QString& accessibile, int altezza) {
    auto* v = NuovoSpuntato(parent, nome, {{QStringLiteral("Descrizione"), 550}});
    v->setAccessibleName(accessibile);
    v->setFixedHeight(altezza);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    return v;
}

// The object name and accessible name are set together, so a screen reader announces the same text
// the box shows.
QCheckBox* Spunta(QWidget* parent, const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(testo);
    return c;
}

QRadioButton* Scelta(QWidget* parent, const char* nome, const QString& testo) {
    auto* r = new QRadioButton(testo, parent);
    r->setObjectName(QString::fromLatin1(nome));
    r->setAccessibleName(testo);
    return r;
}

// Explanatory text shown under a radio button, wrapped and indented by 24 pixels so it reads as
// part of the choice above it.
QLabel* Spiegazione(QWidget* parent, const QString& testo) {
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    l->setIndent(24);
    return l;
}

QPushButton* Pulsante(QWidget* parent, const char* nome, const QString& testo, const QString& suggerimento) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    // With no tooltip, the accessible name falls back to the trimmed caption: bTutti, captioned
    // "Elimina tutti " with an empty tooltip, is announced as "Elimina tutti".
    b->setAccessibleName(suggerimento.isEmpty() ? testo.trimmed() : suggerimento);
    return b;
}

} // namespace

// The page is built inside one QWidget that is handed to setWidget; the signal wiring, tab order
// and a first Mostra follow. Mostra must come last because it reads every field pointer assigned
// above.
TFrameBancaDati::TFrameBancaDati(SezBancaDati& sezione, Applicazione& app, QWidget* parent)
    : QScrollArea(parent), m_sezione(sezione), m_app(app), m_menu(new QMenu(this)) {
    setFocusPolicy(Qt::NoFocus); // the focused control is scrolled into view; the area itself is no stop
    setObjectName(QStringLiteral("TFrameBancaDati"));
    // The page follows the area's width, so wrapped explanations and stretched columns reflow
    // instead of scrolling sideways.
    setWidgetResizable(true);
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("ScrollBox1"));
    auto* l = new QVBoxLayout(pagina);

    // Purposes.
    m_titoloFinalita = Titolo(pagina, QStringLiteral("Finalità di trattamento"), TFrameBancaDati::kTitoloFinalita);
    l->addWidget(m_titoloFinalita);
    auto* fonte = new QGroupBox(QStringLiteral("Fonte normativa"), pagina);
    auto* fl = new QHBoxLayout(fonte);
    m_fonte = new QPlainTextEdit(fonte);
    m_fonte->setObjectName(QStringLiteral("xFonteNormativa"));
    m_fonte->setAccessibleName(QStringLiteral("Fonte normativa"));
    m_fonte->setFixedHeight(64);
    // Tab leaves the source box instead of typing a tab character, which keeps the tab order set
    // at the end of the constructor usable.
    m_fonte->setTabChangesFocus(true);
    fl->addWidget(m_fonte, 1);
    auto* aiutoFonte = PulsanteAiuto(fonte, app, 18, "bHelp18");
    fl->addWidget(aiutoFonte, 0, Qt::AlignTop);
    AiutoDaTastiera(aiutoFonte, {m_fonte});
    l->addWidget(fonte);
    m_scelteFinalita = new QWidget(pagina);
    auto* sl = new QVBoxLayout(m_scelteFinalita);
    sl->setContentsMargins(0, 0, 0, 0);
    m_finalita1 = Scelta(m_scelteFinalita, "xFinalitaTrattamento1", QStringLiteral("Istruzione ed assistenza scolastica"));
    m_finalita2 =
        Scelta(m_scelteFinalita, "xFinalitaTrattamento2", QStringLiteral("Istruzione ed assistenza universitaria"));
    sl->addWidget(m_finalita1);
    sl->addWidget(Spiegazione(m_scelteFinalita, QStringLiteral(
        "Amministrazione di scolari e studenti, organizzazione delle attivita di insegnamento e valutazione; "
        "assistenza, anche a fini di orientamento professionale; sussidi, borse, assegni, ecc.)")));
    sl->addWidget(m_finalita2);
    sl->addWidget(Spiegazione(m_scelteFinalita, QStringLiteral(
        "Amministrazione degli studenti, organizzazione delle attivita di insegnamento e valutazione; assistenza, "
        "anche a fini di orientamento professionale; sussidi, borse, assegni, ecc.)")));
    // The group makes the two purpose buttons exclusive. Mostra calls r->group() on all four radio
    // buttons, so each of them must belong to a group; m_interno and m_esterno get their own group
    // further down.
    auto* gruppoFinalita = new QButtonGroup(this);
    gruppoFinalita->addButton(m_finalita1);
    gruppoFinalita->addButton(m_finalita2);
    l->addWidget(m_scelteFinalita);
    m_finalita = Spuntato(pagina, "xFinalitaTrattamento", QStringLiteral("Finalità di trattamento"), 180);
    l->addWidget(m_finalita);

    // Modes.
    l->addWidget(Titolo(pagina, QStringLiteral("Modalità di trattamento"), "lModalita"));
    m_informatizzata = Spunta(pagina, "xModalitaInformatizzata", QStringLiteral("Informatizzata"));
    m_modalita = Spuntato(pagina, "xModalitaTrattamento", QStringLiteral("Modalità informatizzate"), 180);
    m_nonInformatizzata = Spunta(pagina, "xModalitaNonInformatizzata", QStringLiteral("Non informatizzata"));
    l->addWidget(m_informatizzata);
    l->addWidget(m_modalita);
    l->addWidget(m_nonInformatizzata);
    auto* pannello = new QWidget(pagina);
    pannello->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QGridLayout(pannello);
    pl->setContentsMargins(24, 0, 0, 0);
    m_conservazione = NuovaTendina(pannello, "xModalita2Conservazione", SezBancaDati::VociConservazione(), true);
    m_misure = NuovaTendina(pannello, "xModalita2Misure", SezBancaDati::VociMisure(), true);
    m_note = new QLineEdit(pannello);
    m_note->setObjectName(QStringLiteral("xModalita2Note"));
    m_etichetteNI = {Etichetta(pannello, QStringLiteral("Tipo di Conservazione"), m_conservazione),
                     Etichetta(pannello, QStringLiteral("Misure di sicurezza"), m_misure),
                     Etichetta(pannello, QStringLiteral("Note"), m_note)};
    // Labels and fields share index order, so row i gets label i in column 0 and field i in column
    // 1: conservation in row 0, measures in row 1, notes in row 2. Column 1 takes the extra width.
    QWidget* campiNI[] = {m_conservazione, m_misure, m_note};
    for (int i = 0; i < 3; ++i) {
        pl->addWidget(m_etichetteNI[static_cast<std::size_t>(i)], i, 0);
        pl->addWidget(campiNI[i], i, 1);
    }
    pl->setColumnStretch(1, 1);
    l->addWidget(pannello);
    m_modalitaNI = Spuntato(pagina, "xModalitaTrattamentoNI", QStringLiteral("Modalità non informatizzate"), 180);
    l->addWidget(m_modalitaNI);

    // Nature, communication, data subjects.
    l->addWidget(Titolo(pagina, QStringLiteral("Natura dei dati"), "lNatura"));
    m_natura = Spuntato(pagina, "xNaturaDati", QStringLiteral("Natura dei dati"), 180);
    l->addWidget(m_natura);
    l->addWidget(Titolo(pagina, QStringLiteral("Comunicazione e diffusione"), "lComunicazione"));
    m_estero = Spunta(pagina, "xDiffusioneEstero", QStringLiteral("Diffusione della banca dati all'estero"));
    l->addWidget(m_estero);
    m_comunicazione = Spuntato(pagina, "xComunicazioneDiffusione", QStringLiteral("Comunicazione e diffusione"), 180);
    l->addWidget(m_comunicazione);
    l->addWidget(Titolo(pagina, QStringLiteral("Categorie interessate"), "lInteressati"));
    m_interessati = Spuntato(pagina, "xInteressati", QStringLiteral("Categorie interessate"), 180);
    l->addWidget(m_interessati);

    // Responsible and places.
    l->addWidget(Titolo(pagina, QStringLiteral("Luogo e persone"), "lLuogo"));
    m_interno = Scelta(pagina, "xRespInterno", QStringLiteral("Responsabile Interno"));
    m_esterno = Scelta(pagina, "xRespEsterno", QStringLiteral("Responsabile Esterno"));
    auto* gruppoResp = new QButtonGroup(this);
    gruppoResp->addButton(m_interno);
    gruppoResp->addButton(m_esterno);
    auto* rl = new QHBoxLayout;
    rl->addWidget(m_interno);
    rl->addWidget(m_esterno);
    rl->addStretch(1);
    l->addLayout(rl);
    m_nominativo = new QLineEdit(pagina);
    m_nominativo->setObjectName(QStringLiteral("xRespNominativo"));
    auto* bNominativo = Pulsante(pagina, "bNominativo", QStringLiteral("Inserisci"), QStringLiteral("Elenco responsabili"));
    auto* nl = new QHBoxLayout;
    nl->addWidget(Etichetta(pagina, QStringLiteral("Nominativo"), m_nominativo));
    nl->addWidget(m_nominativo, 1);
    nl->addWidget(bNominativo);
    l->addLayout(nl);
    m_luoghi = NuovoElenco(pagina, "xLuoghi", {{QStringLiteral("Descrizione"), 550}});
    m_luoghi->setFixedHeight(120);
    auto* bLuogo = Pulsante(pagina, "bInsLuogo", QStringLiteral("Inserisci"), QStringLiteral("Elenco luoghi"));
    auto* bElimina = Pulsante(pagina, "bEliLuogo", QStringLiteral("Elimina"), QString());
    auto* bTutti = Pulsante(pagina, "bEliAllLuogo", QStringLiteral("Elimina tutti "), QString());
    auto* ll = new QGridLayout;
    ll->addWidget(Etichetta(pagina, QStringLiteral("Luoghi"), m_luoghi), 0, 0, Qt::AlignTop);
    ll->addWidget(m_luoghi, 0, 1);
    auto* lb = new QVBoxLayout;
    lb->addWidget(bLuogo);
    lb->addWidget(bElimina);
    lb->addWidget(bTutti);
    lb->addStretch(1);
    ll->addLayout(lb, 0, 2);
    ll->setColumnStretch(1, 1);
    l->addLayout(ll);
    l->addStretch(1);
    setWidget(pagina);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // The context menu reaches the same three handlers as the buttons beside the list, so both
    // paths end in the same Mostra redraw.
    m_menu->addAction(QStringLiteral("Inserisci"), this, &TFrameBancaDati::InserisciLuogo);
    m_menu->addAction(QStringLiteral("Elimina"), this, &TFrameBancaDati::EliminaLuogo);
    m_menu->addAction(QStringLiteral("Elimina tutti"), this, &TFrameBancaDati::EliminaTuttiLuoghi);
    CollegaElenco(m_luoghi, m_menu, [] {});
    SeguiSelezione(m_luoghi, m_sezione.xLuoghi);

    // Every change goes to the model, which saves at once.
    auto& i = m_app.interazione;
    // textChanged also fires when code calls setPlainText, so every programmatic write to m_fonte
    // is wrapped in a QSignalBlocker. When TestoCp yields nothing, the box is put back to the
    // model's text without re-entering this handler.
    connect(m_fonte, &QPlainTextEdit::textChanged, this, [this] {
        const auto t = TestoCp(m_fonte->toPlainText(), m_app.interazione);
        if (!t) {
            const QSignalBlocker b(m_fonte);
            m_fonte->setPlainText(Q(m_sezione.xFonteNormativa));
            return;
        }
        EseguiModifica(m_app.interazione, [&] { m_sezione.ImpostaFonteNormativa(*t); });
    });
    // clicked comes only from the user, not from setChecked in Mostra, so redrawing never calls
    // back into the model. The values 1 and 2 follow the order of the two buttons.
    connect(m_finalita1, &QRadioButton::clicked, this,
            [this, &i] { EseguiModifica(i, [this] { m_sezione.ScegliFinalita(1); }); });
    connect(m_finalita2, &QRadioButton::clicked, this,
            [this, &i] { EseguiModifica(i, [this] { m_sezione.ScegliFinalita(2); }); });
    // After the model change, MostraModalita re-reads both check boxes and the panel state from
    // the model. The boxes therefore show what the model kept rather than what was clicked, and
    // the non-computerised panel is enabled or disabled at once.
    connect(m_informatizzata, &QCheckBox::clicked, this, [this, &i](bool s) {
        EseguiModifica(i, [&] { m_sezione.ImpostaInformatizzata(s); });
        MostraModalita();
    });
    connect(m_nonInformatizzata, &QCheckBox::clicked, this, [this, &i](bool s) {
        EseguiModifica(i, [&] { m_sezione.ImpostaNonInformatizzata(s); });
        MostraModalita();
    });
    connect(m_conservazione, &QComboBox::editTextChanged, this,
            [this](const QString& t) { Testo(t, &SezBancaDati::ImpostaConservazione); });
    connect(m_misure, &QComboBox::editTextChanged, this,
            [this](const QString& t) { Testo(t, &SezBancaDati::ImpostaMisure); });
    // textEdited, unlike textChanged, ignores setText, so Mostra's writes to the note and name
    // fields do not come back here.
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& t) { Testo(t, &SezBancaDati::ImpostaNote); });
    connect(m_nominativo, &QLineEdit::textEdited, this,
            [this](const QString& t) { Testo(t, &SezBancaDati::ImpostaNominativo); });
    connect(m_interno, &QRadioButton::clicked, this,
            [this, &i] { EseguiModifica(i, [this] { m_sezione.ScegliResponsabile(true); }); });
    connect(m_esterno, &QRadioButton::clicked, this,
            [this, &i] { EseguiModifica(i, [this] { m_sezione.ScegliResponsabile(false); }); });
    connect(m_estero, &QCheckBox::clicked, this,
            [this, &i](bool s) { EseguiModifica(i, [&] { m_sezione.ImpostaDiffusioneEstero(s); }); });
    CollegaSpuntato(m_finalita, m_sezione.xFinalitaTrattamento);
    CollegaSpuntato(m_modalita, m_sezione.xModalitaTrattamento);
    CollegaSpuntato(m_modalitaNI, m_sezione.xModalitaTrattamentoNI);
    CollegaSpuntato(m_natura, m_sezione.xNaturaDati);
    CollegaSpuntato(m_comunicazione, m_sezione.xComunicazioneDiffusione);
    CollegaSpuntato(m_interessati, m_sezione.xInteressati);
    connect(bNominativo, &QPushButton::clicked, this, &TFrameBancaDati::ScegliNominativo);
    connect(bLuogo, &QPushButton::clicked, this, &TFrameBancaDati::InserisciLuogo);
    connect(bElimina, &QPushButton::clicked, this, &TFrameBancaDati::EliminaLuogo);
    connect(bTutti, &QPushButton::clicked, this, &TFrameBancaDati::EliminaTuttiLuoghi);

    QWidget* ordine[] = {m_fonte,        m_finalita1,         m_finalita2,     m_finalita,   m_informatizzata,
                         m_modalita,     m_nonInformatizzata, m_conservazione, m_misure,     m_note,
                         m_modalitaNI,   m_natura,            m_estero,        m_comunicazione, m_interessati,
                         m_interno,      m_esterno,           m_nominativo,    bNominativo,  m_luoghi,
                         bLuogo,         bElimina,            bTutti};
    // Chains each widget to the one before it: 23 widgets give 22 setTabOrder calls, from the
    // source box to the last delete button.
    for (std::size_t k = 1; k < std::size(ordine); ++k) {
        setTabOrder(ordine[k - 1], ordine[k]);
    }
    Mostra();
}

// One helper serves the four free-text setters through a member pointer, for example
// &SezBancaDati::ImpostaNote. When TestoCp refuses a text, the whole page is redrawn from the
// model, which also puts the edited field back.
void TFrameBancaDati::Testo(const QString& testo, void (SezBancaDati::*imposta)(const std::string&)) {
    const auto t = TestoCp(testo, m_app.interazione);
    if (!t) {
        Mostra();
        return;
    }
    auto& sezione = m_sezione;
    EseguiModifica(m_app.interazione, [&sezione, imposta, &t] { (sezione.*imposta)(*t); });
}

void TFrameBancaDati::CollegaSpuntato(QTreeWidget* vista, ElencoSpuntato& elenco) {
    // itemChanged fires for any change to an item, so only column 0, the check column, reaches the
    // model. The row's position is used as the list index, so the third row checks entry 2.
    connect(vista, &QTreeWidget::itemChanged, this, [this, vista, &elenco](QTreeWidgetItem* voce, int colonna) {
        if (colonna != 0) {
            return;
        }
        const auto i = static_cast<std::size_t>(vista->indexOfTopLevelItem(voce));
        EseguiModifica(m_app.interazione,
                       [&] { m_sezione.Spunta(elenco, i, voce->checkState(0) == Qt::Checked); });
    });
}

// Redraws the mode part: both check boxes, both mode lists, then the three labels and three fields
// of the non-computerised panel. All six are enabled or disabled together according to
// PannelloNonInformatizzataAbilitato.
void TFrameBancaDati::MostraModalita() {
    {
        const QSignalBlocker b1(m_informatizzata), b2(m_nonInformatizzata);
        m_informatizzata->setChecked(m_sezione.xModalitaInformatizzata);
        m_nonInformatizzata->setChecked(m_sezione.xModalitaNonInformatizzata);
    }
    MostraSpuntato(m_modalita, m_sezione.xModalitaTrattamento);
    MostraSpuntato(m_modalitaNI, m_sezione.xModalitaTrattamentoNI);
    const bool pannello = m_sezione.PannelloNonInformatizzataAbilitato();
    for (auto* e : m_etichetteNI) {
        e->setEnabled(pannello);
    }
    m_conservazione->setEnabled(pannello);
    m_misure->setEnabled(pannello);
    m_note->setEnabled(pannello);
    ImpostaTendina(m_conservazione, m_sezione.xModalita2Conservazione);
    ImpostaTendina(m_misure, m_sezione.xModalita2Misure);
    // setText would clear the undo history and move the cursor to the end, so the note is written
    // only when it differs from the model.
    if (m_note->text() != Q(m_sezione.xModalita2Note)) {
        m_note->setText(Q(m_sezione.xModalita2Note));
    }
}

// Copies the whole model into the page. It runs at the end of the constructor, from Carica, after
// each choice dialog or deletion, and whenever Testo refuses a text.
void TFrameBancaDati::Mostra() {
    {
        const QSignalBlocker b(m_fonte);
        if (m_fonte->toPlainText() != Q(m_sezione.xFonteNormativa)) {
            m_fonte->setPlainText(Q(m_sezione.xFonteNormativa));
        }
    }
    // The purposes show either as the two radio buttons with their explanations or as the check
    // list, never both.
    const bool scelte = m_sezione.FinalitaComeScelte();
    m_scelteFinalita->setVisible(scelte);
    m_finalita->setVisible(!scelte);
    MostraSpuntato(m_finalita, m_sezione.xFinalitaTrattamento);
    MostraModalita();
    MostraSpuntato(m_natura, m_sezione.xNaturaDati);
    m_estero->setChecked(m_sezione.xDiffusioneEstero);
    MostraSpuntato(m_comunicazione, m_sezione.xComunicazioneDiffusione);
    MostraSpuntato(m_interessati, m_sezione.xInteressati);
    // Radio buttons of one group cannot all be off: the group lets go while the model says neither.
    for (auto [r, valore] : {std::pair{m_interno, m_sezione.xRespInterno}, {m_esterno, m_sezione.xRespEsterno},
                             {m_finalita1, m_sezione.xFinalitaTrattamento1},
                             {m_finalita2, m_sezione.xFinalitaTrattamento2}}) {
        if (r->isChecked() != valore) {
            // An exclusive group ignores an attempt to uncheck its checked button, so exclusivity
            // is turned off just for the write. For example, if the model holds neither interno
            // nor esterno while interno shows checked, interno is cleared and the group is then
            // made exclusive again.
            r->group()->setExclusive(false);
            r->setChecked(valore);
            r->group()->setExclusive(true);
        }
    }
    // Compared first for the same reason as the note field: an equal text is not rewritten.
    if (m_nominativo->text() != Q(m_sezione.xRespNominativo)) {
        m_nominativo->setText(Q(m_sezione.xRespNominativo));
    }
    MostraRighe(m_luoghi, m_sezione.xLuoghi, IconaNodo(5));
}

void TFrameBancaDati::Carica() { Mostra(); }

// The inner scope destroys the dialog and ends the BloccoNodo before Mostra redraws the page.
void TFrameBancaDati::Scegli(DialogoSceltaBancaDati::Modo modo) {
    {
        const BloccoNodo blocco(m_app); // the dialog reads "Anagrafica"
        TFormSceltaAnagrafica dlg(m_sezione, modo, m_app, this);
        dlg.exec();
    }
    Mostra();
}

void TFrameBancaDati::ScegliNominativo() { Scegli(DialogoSceltaBancaDati::Modo::Nominativo); }

void TFrameBancaDati::InserisciLuogo() { Scegli(DialogoSceltaBancaDati::Modo::Luogo); }

// Mostra runs after EseguiModifica whatever its outcome, so the list shows what the model holds.
void TFrameBancaDati::EliminaLuogo() {
    EseguiModifica(m_app.interazione, [this] { m_sezione.EliminaLuogo(); });
    Mostra();
}

void TFrameBancaDati::EliminaTuttiLuoghi() {
    EseguiModifica(m_app.interazione, [this] { m_sezione.EliminaTuttiLuoghi(); });
    Mostra();
}

// The choices come from the "Anagrafica" node as stored in TabellaLavoro. The combo starts on the
// model's VoceScelta and is labelled with the dialog object's Etichetta text.
TFormSceltaAnagrafica::TFormSceltaAnagrafica(SezBancaDati& sezione, DialogoSceltaBancaDati::Modo modo, Applicazione& app,
                         QWidget* parent)
    : DialogoElenco(parent, "TFormSceltaAnagrafica", QStringLiteral("Elenco dati")), m_app(app) {
    m_dialogo =
        std::make_unique<DialogoSceltaBancaDati>(sezione, modo, DatiNodoPerNome(app.TabellaLavoro, kNodoAnagrafica));
    m_scelta = NuovaTendina(this, "ComboBox1", m_dialogo->voci, true);
    m_scelta->setMinimumWidth(320);
    ImpostaTendina(m_scelta, m_dialogo->VoceScelta);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Etichetta(this, Q(m_dialogo->Etichetta()), m_scelta));
    l->addWidget(m_scelta);
    AggiungiPulsanti(l, false);
    m_scelta->setFocus();
}

TFormSceltaAnagrafica::~TFormSceltaAnagrafica() = default;

// A text that TestoCp refuses leaves the dialog open with nothing written. esito starts as Chiudi
// and changes only inside the lambda, so the dialog accepts unless
// DialogoSceltaBancaDati::Conferma returns another outcome. In that case the dialog stays open for
// another choice, with focus back on the combo.
void TFormSceltaAnagrafica::Conferma(bool /*multiplo*/) {
    const auto t = TestoCp(m_scelta->currentText(), m_app.interazione);
    if (!t) {
        return;
    }
    m_dialogo->VoceScelta = *t;
    auto esito = DialogoSceltaBancaDati::Esito::Chiudi;
    EseguiModifica(m_app.interazione, [&] { esito = m_dialogo->Conferma(); });
    if (esito == DialogoSceltaBancaDati::Esito::Chiudi) {
        accept();
        return;
    }
    m_scelta->setFocus();
}

} // namespace custos::ui
