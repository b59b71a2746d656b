/*
 * Shows the appointments section as a list with a toolbar, and opens the dialogs that edit it.
 * TFrameIncarichi draws the rows of SezIncarichi, sends each toolbar, menu, double-click and
 * header action to the section model, and then reloads the list. TFormIncaricoInsMod wraps a
 * DialogoIncarico in three steps: its constructor builds the model from the working table, Mostra
 * copies model fields into the widgets, and Conferma copies them back before asking the model to
 * save. TFormDirittoBancaDati edits one database grant of that same model in the same
 * Mostra/Conferma pattern, and the appointment dialog redraws its grant list each time that
 * sub-dialog closes.
 */
#include "sections/ui/TFrameIncarichi.h"

#include "sections/Catalogo.h"
#include "sections/ElenchiScelta.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

TFrameIncarichi::TFrameIncarichi(SezIncarichi& sezione, Applicazione& app, QWidget* parent)
    : QWidget(parent), m_sezione(sezione), m_app(app),
      // Parented by the layout after the toolbar, so Tab reaches the toolbar first, as on screen.
      m_elenco(NuovoElenco(nullptr, "xIncarichi",
                           {{QStringLiteral("N."), 40},
                            {QStringLiteral("Soggetto"), 200},
                            {QStringLiteral("Responsabile"), 200},
                            {QStringLiteral("Codice"), 0}})),
      m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameIncarichi"));
    m_elenco->setAccessibleName(QStringLiteral("Incarichi"));
    auto* barra = NuovaBarra(
        this, m_menu,
        {{"bMultiplo", QStringLiteral("Inserimento multiplo"), QString(), [this] { InserimentoMultiplo(); }},
         {"bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), [this] { Inserisci(); }},
         {"bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), [this] { Modifica(); }},
         {"bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina"), [this] { Elimina(); }},
         {"bEliAll", QStringLiteral("Elimina tutti"), QStringLiteral("Elimina tutti"), [this] { EliminaTutti(); }},
         {"bOrdina", QString(), QStringLiteral("Ordina elenco"), [this] { Ordina(); }}});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra);
    l->addWidget(m_elenco, 1);
    // Keeps the list's selection tied to m_sezione.xIncarichi, the same field that Carica redraws
    // from.
    SeguiSelezione(m_elenco, m_sezione.xIncarichi);
    // Both the context menu and the row action go through CollegaElenco. The row action is
    // Modifica, so it still passes the PuoModificare check.
    CollegaElenco(m_elenco, m_menu, [this] { Modifica(); });
    m_elenco->header()->setSectionsClickable(true);
    // A click on any header column sorts the whole list through the model, not by the column
    // clicked, because the lambda ignores the section index.
    connect(m_elenco->header(), &QHeaderView::sectionClicked, this, [this] { Ordina(); });
}

// Rebuilds every row from the model. Each action below calls it afterwards, so the view matches
// the model after the change.
void TFrameIncarichi::Carica() { MostraRighe(m_elenco, m_sezione.xIncarichi, IconaNodo(13)); }

// The inner braces end the BloccoNodo and destroy the dialog before Carica runs, so the list is
// reloaded only after the lock is released.
void TFrameIncarichi::Apri(DialogoIncarico::Modo modo) {
    {
        const BloccoNodo blocco(m_app); // the dialog reads other nodes
        TFormIncaricoInsMod dlg(m_sezione, modo, m_app, this);
        dlg.exec();
    }
    Carica();
}

void TFrameIncarichi::InserimentoMultiplo() { Apri(DialogoIncarico::Modo::Multiplo); }

void TFrameIncarichi::Inserisci() { Apri(DialogoIncarico::Modo::Inserimento); }

void TFrameIncarichi::Modifica() {
    // When the section reports nothing it can modify, the button, the menu and a double-click all
    // do nothing.
    if (m_sezione.PuoModificare()) {
        Apri(DialogoIncarico::Modo::Modifica);
    }
}

void TFrameIncarichi::Elimina() {
    // EseguiModifica runs the deletion with the application's interaction object. Carica follows
    // either way, so the list shows whatever state the model ended in.
    EseguiModifica(m_app.interazione, [this] { m_sezione.Elimina(); });
    Carica();
}

void TFrameIncarichi::EliminaTutti() {
    EseguiModifica(m_app.interazione, [this] { m_sezione.EliminaTutti(); });
    Carica();
}

void TFrameIncarichi::Ordina() {
    m_sezione.Ordina();
    Carica();
}

namespace {

// Pick-only drop-down used for the person and responsible choices, with a minimum width of 300
// pixels so long names stay readable.
QComboBox* Scelta(QWidget* parent, const char* nome, const std::vector<std::string>& voci) {
    auto* c = NuovaTendina(parent, nome, voci, false);
    c->setMinimumWidth(300);
    return c;
}

// The entry shown by a pick-only drop-down, as the model holds it.
std::string Scelto(const QComboBox* c, const std::vector<std::string>& voci) {
    // With no selection the index is -1 and the result is an empty string. With three entries and
    // index 2, the result is voci[2]. The upper bound check also covers a drop-down holding more
    // items than voci.
    const int i = c->currentIndex();
    return i >= 0 && static_cast<std::size_t>(i) < voci.size() ? voci[static_cast<std::size_t>(i)] : std::string();
}

QCheckBox* Casella(QWidget* parent, const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(QString::fromLatin1(nome));
    // The accessible name mirrors the caption, so the box is announced as it reads on screen.
    c->setAccessibleName(testo);
    return c;
}

QGroupBox* Riquadro(QWidget* parent, const QString& titolo, QWidget* contenuto) {
    auto* g = new QGroupBox(titolo, parent);
    auto* l = new QVBoxLayout(g);
    l->addWidget(contenuto);
    // The contained widget takes the title as its accessible name, so it is announced by the
    // caption shown around it.
    contenuto->setAccessibleName(titolo);
    return g;
}

} // namespace

// The model is built first because every drop-down and list below takes its entries from it.
// m_multiplo fixes which of the two pages is shown for the dialog's whole life.
TFormIncaricoInsMod::TFormIncaricoInsMod(SezIncarichi& sezione, DialogoIncarico::Modo modo, Applicazione& app,
                                     QWidget* parent)
    : DialogoElenco(parent, "TFormIncaricoInsMod", QString()), m_app(app), m_multiplo(modo == DialogoIncarico::Modo::Multiplo),
      m_pagine(new QStackedWidget(this)) {
    // Both person lists come from the kNodoAnagrafica node and the machine codes from
    // kNodoHardware, all read from the working table.
    const TDatiNodo anagrafica = DatiNodoPerNome(app.TabellaLavoro, kNodoAnagrafica);
    m_dialogo = std::make_unique<DialogoIncarico>(sezione, modo, IncaricatiAnagrafica(anagrafica),
                                                  ResponsabiliInterni(anagrafica, false),
                                                  CodiciHardware(DatiNodoPerNome(app.TabellaLavoro, kNodoHardware)));
    m_dialogo->ImpostaBancheDati(NomiBancheDati(app.TabellaLavoro));
    setWindowTitle(Q(m_dialogo->Titolo()));

    // Single page.
    auto* singola = new QWidget(m_pagine);
    singola->setObjectName(QStringLiteral("TabSheet1"));
    m_persona = Scelta(singola, "xPersona", m_dialogo->vociPersona);
    m_responsabile = Scelta(singola, "xResponsabile", m_dialogo->vociResponsabile);
    m_concessioni = NuovoElenco(singola, "ListView1",
                                {{QStringLiteral("Banca dati"), 300},
                                 {QStringLiteral("Inserimento"), 40},
                                 {QStringLiteral("Modifica"), 40},
                                 {QStringLiteral("Annulla"), 40},
                                 {QStringLiteral("Stampa/Visualizza"), 40}});
    m_macchine = NuovoSpuntato(singola, "ListView2", {{QStringLiteral("Codice"), 260}});
    // Wide enough for every column, captions included.
    int larghezza = 2 * m_concessioni->frameWidth() + m_concessioni->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < m_concessioni->columnCount(); ++c) {
        larghezza += m_concessioni->columnWidth(c);
    }
    // For example, the columns sum to 300 + 4 × 40 = 460. With a 1-pixel frame and a 16-pixel
    // scroll bar the total is 478, so the floor of 500 wins; only wider styles or columns raise
    // the width above it.
    m_concessioni->setMinimumSize(std::max(500, larghezza), 130);
    m_macchine->setMinimumHeight(110);
    auto* sg = new QGridLayout(singola);
    sg->addWidget(Etichetta(singola, QStringLiteral("Nominativo:"), m_persona), 0, 0);
    sg->addWidget(m_persona, 0, 1);
    sg->addWidget(Etichetta(singola, QStringLiteral("Responsabile:"), m_responsabile), 1, 0);
    sg->addWidget(m_responsabile, 1, 1);
    auto* grant = new QGroupBox(QStringLiteral("Banche dati ed autorizzazioni"), singola);
    m_concessioni->setAccessibleName(QStringLiteral("Banche dati ed autorizzazioni"));
    auto* gl = new QHBoxLayout(grant);
    gl->addWidget(m_concessioni, 1);
    auto* pulsanti = new QVBoxLayout;
    const std::pair<const char*, QString> nomi[] = {{"bInsBD", QStringLiteral("Inserisci")},
                                                     {"bModBD", QStringLiteral("Modifica")},
                                                     {"bEliBD", QStringLiteral("Elimina")}};
    // b is used below both for the signal connections and for the tab order, so its order must
    // match nomi: insert, modify, delete.
    QPushButton* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new QPushButton(nomi[i].second, grant);
        b[i]->setObjectName(QString::fromLatin1(nomi[i].first));
        // With autoDefault left on, a focused button would take the Enter key from the dialog's
        // own buttons.
        b[i]->setAutoDefault(false);
        pulsanti->addWidget(b[i]);
    }
    pulsanti->addStretch(1);
    gl->addLayout(pulsanti);
    sg->addWidget(grant, 2, 0, 1, 2);
    sg->addWidget(Riquadro(singola, QStringLiteral("Macchine utilizzate"), m_macchine), 3, 0, 1, 2);
    sg->setColumnStretch(1, 1); // the captions keep their width beside the boxes
    connect(b[0], &QPushButton::clicked, this, &TFormIncaricoInsMod::InserisciConcessione);
    connect(b[1], &QPushButton::clicked, this, &TFormIncaricoInsMod::ModificaConcessione);
    connect(b[2], &QPushButton::clicked, this, &TFormIncaricoInsMod::EliminaConcessione);
    // Ties the grant list's selection to the model's ElencoConcessioni, the same list that the
    // grant buttons redraw.
    SeguiSelezione(m_concessioni, m_dialogo->ElencoConcessioni);
    CollegaElenco(m_concessioni, nullptr, [this] { ModificaConcessione(); });

    // Multiple page.
    auto* multipla = new QWidget(m_pagine);
    multipla->setObjectName(QStringLiteral("TabSheet2"));
    // The untitled second column holds each person's number, which Mostra fills in after the
    // checks are drawn.
    m_incaricati = NuovoSpuntato(multipla, "xIncaricati", {{QStringLiteral("Nominativo"), 160}, {QString(), 0}});
    m_resp = Scelta(multipla, "xResp", m_dialogo->vociResponsabile);
    m_bancheDati = NuovoSpuntato(multipla, "xBD", {{QStringLiteral("Banca dati"), 340}});
    m_i = Casella(multipla, "xI", QStringLiteral("Inserimento"));
    m_m = Casella(multipla, "xM", QStringLiteral("Modifica"));
    m_a = Casella(multipla, "xA", QStringLiteral("Annulla"));
    m_s = Casella(multipla, "xS", QStringLiteral("Stampa/Visualizza"));
    m_hardware = NuovoSpuntato(multipla, "xHardware", {{QStringLiteral("Codice"), 340}});
    m_incaricati->setMinimumSize(220, 300);
    m_bancheDati->setMinimumSize(360, 110);
    m_hardware->setMinimumHeight(90);
    auto* mg = new QGridLayout(multipla);
    mg->addWidget(Riquadro(multipla, QStringLiteral("Incaricati"), m_incaricati), 0, 0, 4, 1);
    auto* rr = new QHBoxLayout;
    rr->addWidget(Etichetta(multipla, QStringLiteral("Responsabile:"), m_resp));
    rr->addWidget(m_resp, 1);
    mg->addLayout(rr, 0, 1);
    mg->addWidget(Riquadro(multipla, QStringLiteral("Banche dati"), m_bancheDati), 1, 1);
    auto* aut = new QGroupBox(QStringLiteral("Autorizzazioni"), multipla);
    auto* al = new QHBoxLayout(aut);
    for (auto* c : {m_i, m_m, m_a, m_s}) {
        al->addWidget(c);
    }
    mg->addWidget(aut, 2, 1);
    mg->addWidget(Riquadro(multipla, QStringLiteral("Macchine utilizzate"), m_hardware), 3, 1);

    m_pagine->addWidget(singola);
    m_pagine->addWidget(multipla);
    m_pagine->setCurrentWidget(m_multiplo ? multipla : singola);
    // Only the shown page counts for the dialog's size.
    (m_multiplo ? singola : multipla)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* l = new QVBoxLayout(this);
    // On a short screen the page scrolls; the buttons stay in view below it.
    auto* area = new AreaScorrevole(m_pagine, this);
    area->setObjectName(QStringLiteral("AreaPagine"));
    l->addWidget(area);
    // The model decides whether the button for multiple confirmation is offered.
    AggiungiPulsanti(l, m_dialogo->MultiploVisibile());
    // The tab chain runs only through the widgets of the shown page, in reading order.
    if (m_multiplo) {
        setTabOrder(m_incaricati, m_resp);
        setTabOrder(m_resp, m_bancheDati);
        setTabOrder(m_bancheDati, m_i);
        setTabOrder(m_i, m_m);
        setTabOrder(m_m, m_a);
        setTabOrder(m_a, m_s);
        setTabOrder(m_s, m_hardware);
    } else {
        setTabOrder(m_persona, m_responsabile);
        setTabOrder(m_responsabile, m_concessioni);
        setTabOrder(m_concessioni, b[0]);
        setTabOrder(b[0], b[1]);
        setTabOrder(b[1], b[2]);
        setTabOrder(b[2], m_macchine);
    }
    // Mostra runs last, once every widget exists, so it can fill and focus all of them.
    Mostra();
}

TFormIncaricoInsMod::~TFormIncaricoInsMod() = default;

void TFormIncaricoInsMod::Mostra() {
    if (m_multiplo) {
        MostraSpuntato(m_incaricati, m_dialogo->xIncaricati);
        // numeriIncaricati is read by row index, so it must hold one entry per row that
        // MostraSpuntato drew from xIncaricati, in the same order.
        for (int i = 0; i < m_incaricati->topLevelItemCount(); ++i) {
            m_incaricati->topLevelItem(i)->setText(
                1, QString::number(m_dialogo->numeriIncaricati[static_cast<std::size_t>(i)]));
        }
        ImpostaTendina(m_resp, m_dialogo->xResp);
        MostraSpuntato(m_bancheDati, m_dialogo->xBD);
        m_i->setChecked(m_dialogo->xI);
        m_m->setChecked(m_dialogo->xM);
        m_a->setChecked(m_dialogo->xA);
        m_s->setChecked(m_dialogo->xS);
        MostraSpuntato(m_hardware, m_dialogo->xHardware);
        // Each page gives focus to its first field. Returning here leaves the single-page widgets
        // untouched.
        m_incaricati->setFocus();
        return;
    }
    ImpostaTendina(m_persona, m_dialogo->xPersona);
    ImpostaTendina(m_responsabile, m_dialogo->xResponsabile);
    MostraRighe(m_concessioni, m_dialogo->ElencoConcessioni, IconaNodo(16));
    MostraSpuntato(m_macchine, m_dialogo->ElencoMacchine);
    m_persona->setFocus();
}

// The sub-dialog works on the same DialogoIncarico, so the grant list is redrawn after it closes,
// whether it was confirmed or cancelled.
void TFormIncaricoInsMod::ApriConcessione(bool modifica) {
    TFormDirittoBancaDati dlg(*m_dialogo, modifica, m_app, this);
    dlg.exec();
    MostraRighe(m_concessioni, m_dialogo->ElencoConcessioni, IconaNodo(16));
}

void TFormIncaricoInsMod::InserisciConcessione() { ApriConcessione(false); }

void TFormIncaricoInsMod::ModificaConcessione() {
    // With no grant the model can edit, the button and a double-click do nothing.
    if (m_dialogo->PuoModificareConcessione()) {
        ApriConcessione(true);
    }
}

void TFormIncaricoInsMod::EliminaConcessione() {
    m_dialogo->EliminaConcessione();
    MostraRighe(m_concessioni, m_dialogo->ElencoConcessioni, IconaNodo(16));
}

void TFormIncaricoInsMod::Conferma(bool multiplo) {
    // Only the shown page's widgets are copied into the model. The other page's fields keep the
    // values the model set up.
    if (m_multiplo) {
        m_dialogo->xIncaricati.spunte = Spunte(m_incaricati);
        m_dialogo->xResp = Scelto(m_resp, m_dialogo->vociResponsabile);
        m_dialogo->xBD.spunte = Spunte(m_bancheDati);
        m_dialogo->xI = m_i->isChecked();
        m_dialogo->xM = m_m->isChecked();
        m_dialogo->xA = m_a->isChecked();
        m_dialogo->xS = m_s->isChecked();
        m_dialogo->xHardware.spunte = Spunte(m_hardware);
    } else {
        m_dialogo->xPersona = Scelto(m_persona, m_dialogo->vociPersona);
        m_dialogo->xResponsabile = Scelto(m_responsabile, m_dialogo->vociResponsabile);
        m_dialogo->ElencoMacchine.spunte = Spunte(m_macchine);
    }
    // esito starts at Chiudi, so if the save fails inside EseguiModifica before the assignment
    // happens, the dialog still closes.
    auto esito = DialogoIncarico::Esito::Chiudi;
    // A failed save leaves the rows in the frame's list: closing avoids adding them twice on a retry.
    EseguiModifica(m_app.interazione, [&] { esito = m_dialogo->Conferma(multiplo); });
    if (esito == DialogoIncarico::Esito::Chiudi) {
        accept();
        return;
    }
    // The model asked to stay open, so Mostra reloads the widgets from the values the model now
    // holds.
    Mostra();
}

// The four checkboxes are built in the initializer list. Only the drop-down has to wait for the
// model's list of database names.
TFormDirittoBancaDati::TFormDirittoBancaDati(DialogoIncarico& incarico, bool modifica, Applicazione& app, QWidget* parent)
    : DialogoElenco(parent, "TFormDirittoBancaDati", QString()), m_app(app),
      m_inserimento(Casella(this, "xInserimento", QStringLiteral("Inserimento"))),
      m_modifica(Casella(this, "xModifica", QStringLiteral("Modifica"))),
      m_annulla(Casella(this, "xAnnulla", QStringLiteral("Annulla"))),
      m_stampa(Casella(this, "xStampa", QStringLiteral("Stampa/Visualizza"))) {
    // Edit mode is passed when modifica is set; otherwise the model opens in insertion mode on the
    // parent appointment.
    m_dialogo = std::make_unique<DialogoConcessione>(
        incarico, modifica ? DialogoConcessione::Modo::Modifica : DialogoConcessione::Modo::Inserimento,
        NomiBancheDati(app.TabellaLavoro));
    setWindowTitle(Q(m_dialogo->Titolo()));
    // Created with the last argument true, unlike the pick-only drop-downs from Scelta. Conferma
    // reads its current text rather than an index.
    m_bancaDati = NuovaTendina(this, "xBancaDati", m_dialogo->vociBancaDati, true);
    m_bancaDati->setMinimumWidth(340);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Etichetta(this, QStringLiteral("Banca dati:"), m_bancaDati));
    riga->addWidget(m_bancaDati, 1);
    auto* aut = new QGroupBox(QStringLiteral("Autorizzazioni"), this);
    auto* al = new QHBoxLayout(aut);
    for (auto* c : {m_inserimento, m_modifica, m_annulla, m_stampa}) {
        al->addWidget(c);
    }
    auto* l = new QVBoxLayout(this);
    l->addLayout(riga);
    l->addWidget(aut);
    AggiungiPulsanti(l, m_dialogo->MultiploVisibile());
    setTabOrder(m_bancaDati, m_inserimento);
    setTabOrder(m_inserimento, m_modifica);
    setTabOrder(m_modifica, m_annulla);
    setTabOrder(m_annulla, m_stampa);
    Mostra();
}

TFormDirittoBancaDati::~TFormDirittoBancaDati() = default;

void TFormDirittoBancaDati::Mostra() {
    ImpostaTendina(m_bancaDati, m_dialogo->xBancaDati);
    m_inserimento->setChecked(m_dialogo->xInserimento);
    m_modifica->setChecked(m_dialogo->xModifica);
    m_annulla->setChecked(m_dialogo->xAnnulla);
    m_stampa->setChecked(m_dialogo->xStampa);
    m_bancaDati->setFocus();
}

void TFormDirittoBancaDati::Conferma(bool multiplo) {
    // An empty result from TestoCp stops here, with the model unchanged and the dialog still open.
    const auto banca = TestoCp(m_bancaDati->currentText(), m_app.interazione);
    if (!banca) {
        return;
    }
    m_dialogo->xBancaDati = *banca;
    m_dialogo->xInserimento = m_inserimento->isChecked();
    m_dialogo->xModifica = m_modifica->isChecked();
    m_dialogo->xAnnulla = m_annulla->isChecked();
    m_dialogo->xStampa = m_stampa->isChecked();
    // Chiudi accepts the dialog. Any other result keeps it open, and Mostra refills the fields
    // from the model.
    if (m_dialogo->Conferma(multiplo) == DialogoConcessione::Esito::Chiudi) {
        accept();
        return;
    }
    Mostra();
}

} // namespace custos::ui
