/*
 * Lists hardware rows and edits them through two nested dialogs: one for a hardware row, and one
 * for each link between a database and an application program. The frame opens TFormHardwareInsMod
 * inside a BloccoNodo and reloads its list after the dialog closes. That dialog holds a
 * DialogoHardware with the row's fields and its ElencoCollegamenti. TFormCollegamento edits that
 * list through a DialogoCollegamento built on the same DialogoHardware. Each Conferma copies the
 * widget texts into the dialog object through TestoCp, and the returned Esito decides between
 * closing and staying open for another entry.
 */
#include "sections/ui/TFrameHardware.h"

#include "sections/Catalogo.h"
#include "sections/ElenchiScelta.h"
#include "sections/SezHardware.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

// Nine columns in the order of the dialog's fields. The last one, "Codice", has zero width, so it
// takes no visible space.
TFrameHardware::TFrameHardware(SezHardware& sezione, Applicazione& app, QWidget* parent)
    : FrameElenco(sezione, sezione.xHardware, app,
                  NuovoElenco(nullptr, "xHardware",
                              {{QStringLiteral("Codice identificativo"), 100},
                               {QStringLiteral("Tipo Elaboratore"), 100},
                               {QStringLiteral("Descrizione"), 100},
                               {QStringLiteral("Tipo Collegamneto"), 100},
                               {QStringLiteral("Sistema Operativo"), 100},
                               {QStringLiteral("Misure di sicurezza"), 100},
                               {QStringLiteral("Luogo dove si trova"), 100},
                               {QStringLiteral("Periodicità"), 100},
                               {QStringLiteral("Codice"), 0}}),
                  20, parent),
      m_sezione(sezione) {
    setObjectName(QStringLiteral("TFrameHardware"));
    Elenco()->setAccessibleName(QStringLiteral("Hardware"));
}

// The dialog lives in an inner scope, so it is destroyed and the BloccoNodo released before Carica
// reloads the list.
void TFrameHardware::Apri(bool modifica) {
    {
        const BloccoNodo blocco(m_app); // the dialogs read other nodes
        TFormHardwareInsMod dlg(m_sezione, modifica, m_app, this);
        dlg.exec();
    }
    Carica();
}

namespace {

QLineEdit* Casella(QWidget* parent, const char* nome) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

// m_sede starts as null because its items come from m_dialogo, which is only built in the body. It
// is created once m_dialogo exists, from its sedi. All other boxes and combos are made in the
// initialiser list with fixed item lists.
TFormHardwareInsMod::TFormHardwareInsMod(SezHardware& sezione, bool modifica, Applicazione& app, QWidget* parent)
    : DialogoElenco(parent, "TFormHardwareInsMod", QString()), m_app(app), m_codice(Casella(this, "xCodice")),
      m_tipo(Casella(this, "xTipoElaboratore")), m_descrizione(Casella(this, "xDescrizione")),
      m_collegamento(NuovaTendina(this, "xTipoCollegamento", DialogoHardware::VociCollegamento(), true)),
      m_sistema(NuovaTendina(this, "xSistemaOperativo", DialogoHardware::VociSistemaOperativo(), true)),
      m_misure(Casella(this, "xMisureSicurezza")),
      m_periodicita(NuovaTendina(this, "xPeriodicita", DialogoHardware::VociPeriodicita(), true)),
      m_sede(nullptr),
      m_collegamenti(NuovoElenco(this, "ListView1", {{QStringLiteral("Banca dati"), 200},
                                                     {QStringLiteral("Software applicativo"), 200}})) {
    // The places are read from the stored "Anagrafica" node, not from the current one.
    m_dialogo = std::make_unique<DialogoHardware>(
        sezione, modifica ? DialogoHardware::Modo::Modifica : DialogoHardware::Modo::Inserimento,
        LuoghiAnagrafica(DatiNodoPerNome(app.TabellaLavoro, kNodoAnagrafica), false));
    m_sede = NuovaTendina(this, "xSede", m_dialogo->sedi, true);
    setWindowTitle(Q(m_dialogo->Titolo()));
    m_periodicita->setAccessibleName(QStringLiteral("Periodicità"));
    m_collegamenti->setAccessibleName(QStringLiteral("Banche dati e Software Applicativo"));
    m_collegamenti->setMinimumHeight(120);
    // The two columns share the list's width, so long database names read whole.
    m_collegamenti->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The main fields share one minimum width so their column lines up. The security-measures box
    // is narrower because the periodicity combo sits beside it on the same row.
    for (QWidget* w : std::initializer_list<QWidget*>{m_codice, m_tipo, m_descrizione, m_collegamento, m_sistema,
                                                      m_sede}) {
        w->setMinimumWidth(380);
    }
    m_misure->setMinimumWidth(240);

    auto* g = new QGridLayout;
    int r = 0;
    // Appends one grid row (label in column 0, widget in column 1, an optional help button in
    // column 2) and then advances r. The rows end up as code 0, type 1, description 2, link 3,
    // system 4, measures 5, place 6.
    const auto riga = [&](const QString& testo, QWidget* w, QWidget* accanto) {
        g->addWidget(Etichetta(this, testo, w), r, 0);
        g->addWidget(w, r, 1);
        if (accanto != nullptr) {
            g->addWidget(accanto, r, 2);
        }
        ++r;
    };
    riga(QStringLiteral("Codice identificativo:"), m_codice, nullptr);
    auto* aiutoTipo = PulsanteAiuto(this, app, 9, "bHelp9");
    auto* aiutoDescrizione = PulsanteAiuto(this, app, 10, "bHelp10");
    auto* aiutoMisure = PulsanteAiuto(this, app, 11, "bHelp11");
    riga(QStringLiteral("Tipo di elaboratore"), m_tipo, aiutoTipo);
    riga(QStringLiteral("Descrizione:"), m_descrizione, aiutoDescrizione);
    riga(QStringLiteral("Tipo di collegamento:"), m_collegamento, nullptr);
    riga(QStringLiteral("Sistema Operativo:"), m_sistema, nullptr);
    // The measures row is built by hand because two widgets share column 1. Its label points at
    // m_misure, and r is advanced manually so the lambda keeps counting from the right row.
    auto* misure = new QHBoxLayout;
    misure->addWidget(m_misure, 1);
    misure->addWidget(m_periodicita);
    g->addWidget(Etichetta(this, QStringLiteral("Misure di sicurezza e periodicità aggiornam."), m_misure), r, 0);
    g->addLayout(misure, r, 1);
    g->addWidget(aiutoMisure, r, 2);
    ++r;
    riga(QStringLiteral("Luogo dove si trova"), m_sede, nullptr);
    AiutoDaTastiera(aiutoTipo, {m_tipo});
    AiutoDaTastiera(aiutoDescrizione, {m_descrizione});
    AiutoDaTastiera(aiutoMisure, {m_misure, m_periodicita});

    auto* riquadro = new QGroupBox(QStringLiteral("Banche dati e Software Applicativo"), this);
    auto* rl = new QHBoxLayout(riquadro);
    rl->addWidget(m_collegamenti, 1);
    auto* pulsanti = new QVBoxLayout;
    const std::pair<const char*, QString> nomi[] = {{"bInsCol", QStringLiteral("Inserisci")},
                                                     {"bModCol", QStringLiteral("Modifica")},
                                                     {"bEliCol", QStringLiteral("Elimina")}};
    // setAutoDefault(false) stops these list buttons from becoming the dialog's default button
    // when they take focus. Enter therefore never inserts, edits or deletes a link by accident.
    QPushButton* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new QPushButton(nomi[i].second, riquadro);
        b[i]->setObjectName(QString::fromLatin1(nomi[i].first));
        b[i]->setAutoDefault(false);
        pulsanti->addWidget(b[i]);
    }
    pulsanti->addStretch(1);
    rl->addLayout(pulsanti);
    connect(b[0], &QPushButton::clicked, this, &TFormHardwareInsMod::InserisciCollegamento);
    connect(b[1], &QPushButton::clicked, this, &TFormHardwareInsMod::ModificaCollegamento);
    connect(b[2], &QPushButton::clicked, this, &TFormHardwareInsMod::EliminaCollegamento);
    SeguiSelezione(m_collegamenti, m_dialogo->ElencoCollegamenti);
    CollegaElenco(m_collegamenti, nullptr, [this] { ModificaCollegamento(); });

    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(riquadro);
    AggiungiPulsanti(l, m_dialogo->MultiploVisibile());
    // Each help button follows the box beside it.
    QWidget* ordine[] = {m_codice,       m_tipo,   aiutoTipo, m_descrizione, aiutoDescrizione, m_collegamento,
                         m_sistema,      m_misure, m_periodicita, aiutoMisure, m_sede,
                         m_collegamenti, b[0],     b[1],      b[2]};
    // Chains each widget to its predecessor: 15 widgets give 14 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(ordine); ++i) {
        setTabOrder(ordine[i - 1], ordine[i]);
    }
    Mostra();
}

TFormHardwareInsMod::~TFormHardwareInsMod() = default;

// Writes every field of m_dialogo back into the widgets. It runs once from the constructor, and
// again after a confirm that keeps the dialog open, where Conferma then moves focus elsewhere.
void TFormHardwareInsMod::Mostra() {
    m_codice->setText(Q(m_dialogo->xCodice));
    m_tipo->setText(Q(m_dialogo->xTipoElaboratore));
    m_descrizione->setText(Q(m_dialogo->xDescrizione));
    ImpostaTendina(m_collegamento, m_dialogo->xTipoCollegamento);
    ImpostaTendina(m_sistema, m_dialogo->xSistemaOperativo);
    m_misure->setText(Q(m_dialogo->xMisureSicurezza));
    ImpostaTendina(m_periodicita, m_dialogo->xPeriodicita);
    ImpostaTendina(m_sede, m_dialogo->xSede);
    MostraRighe(m_collegamenti, m_dialogo->ElencoCollegamenti, IconaNodo(16));
    // Long texts show their beginning.
    for (auto* c : {m_codice, m_tipo, m_descrizione, m_misure}) {
        c->setCursorPosition(0);
    }
    m_codice->setFocus();
}

// The link dialog edits *m_dialogo directly, and the list is redrawn whatever the user did there.
// When this dialog was reached from the frame's Apri, the BloccoNodo taken there is still held.
void TFormHardwareInsMod::ApriCollegamento(bool modifica) {
    TFormCollegamento dlg(*m_dialogo, modifica, m_app, this);
    dlg.exec();
    MostraRighe(m_collegamenti, m_dialogo->ElencoCollegamenti, IconaNodo(16));
}

void TFormHardwareInsMod::InserisciCollegamento() { ApriCollegamento(false); }

// Double-click through CollegaElenco also lands here, so it is subject to the same
// PuoModificareCollegamento check.
void TFormHardwareInsMod::ModificaCollegamento() {
    if (m_dialogo->PuoModificareCollegamento()) {
        ApriCollegamento(true);
    }
}

// Only the dialog object's ElencoCollegamenti changes here, and the redraw shows the result.
void TFormHardwareInsMod::EliminaCollegamento() {
    m_dialogo->EliminaCollegamento();
    MostraRighe(m_collegamenti, m_dialogo->ElencoCollegamenti, IconaNodo(16));
}

// The eight widget texts are copied in screen order. The first text that TestoCp refuses stops the
// loop, with the earlier fields already overwritten and the dialog still open.
void TFormHardwareInsMod::Conferma(bool multiplo) {
    const std::pair<QString, std::string*> campi[] = {
        {m_codice->text(), &m_dialogo->xCodice},
        {m_tipo->text(), &m_dialogo->xTipoElaboratore},
        {m_descrizione->text(), &m_dialogo->xDescrizione},
        {m_collegamento->currentText(), &m_dialogo->xTipoCollegamento},
        {m_sistema->currentText(), &m_dialogo->xSistemaOperativo},
        {m_misure->text(), &m_dialogo->xMisureSicurezza},
        {m_periodicita->currentText(), &m_dialogo->xPeriodicita},
        {m_sede->currentText(), &m_dialogo->xSede}};
    for (const auto& [testo, campo] : campi) {
        const auto t = TestoCp(testo, m_app.interazione);
        if (!t) {
            return;
        }
        *campo = *t;
    }
    auto esito = DialogoHardware::Esito::Chiudi;
    // A failed save leaves the row in the frame's list: closing avoids adding it twice on a retry.
    EseguiModifica(m_app.interazione, [&] { esito = m_dialogo->Conferma(multiplo); });
    // Chiudi is also the starting value, so the dialog closes unless DialogoHardware::Conferma
    // returns another outcome.
    if (esito == DialogoHardware::Esito::Chiudi) {
        accept();
        return;
    }
    // When the dialog stays open, the form is refilled and focus goes to the widget whose object
    // name Fuoco() returns; for example, "xCodice" matches the box made by Casella(this,
    // "xCodice"). An unknown name leaves focus on m_codice, where Mostra put it.
    Mostra();
    if (auto* f = findChild<QWidget*>(QString::fromStdString(m_dialogo->Fuoco()))) {
        f->setFocus();
    }
}

// The database names come from the whole TabellaLavoro and the programs from its Software node.
// Both combos start on the link's current values.
TFormCollegamento::TFormCollegamento(DialogoHardware& hardware, bool modifica, Applicazione& app, QWidget* parent)
    : DialogoElenco(parent, "TFormCollegamento", QString()), m_app(app) {
    m_dialogo = std::make_unique<DialogoCollegamento>(
        hardware, modifica ? DialogoCollegamento::Modo::Modifica : DialogoCollegamento::Modo::Inserimento,
        NomiBancheDati(app.TabellaLavoro), SoftwareApplicativi(DatiNodoPerNome(app.TabellaLavoro, kNodoSoftware)));
    setWindowTitle(Q(m_dialogo->Titolo()));
    m_bancaDati = NuovaTendina(this, "xBancaDati", m_dialogo->vociBancaDati, true);
    m_software = NuovaTendina(this, "xSoftware", m_dialogo->vociSoftware, true);
    m_bancaDati->setMinimumWidth(320);
    ImpostaTendina(m_bancaDati, m_dialogo->xBancaDati);
    ImpostaTendina(m_software, m_dialogo->xSoftware);
    auto* g = new QGridLayout;
    g->addWidget(Etichetta(this, QStringLiteral("Banca dati:"), m_bancaDati), 0, 0);
    g->addWidget(m_bancaDati, 0, 1);
    g->addWidget(Etichetta(this, QStringLiteral("Software applicativo:"), m_software), 1, 0);
    g->addWidget(m_software, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    AggiungiPulsanti(l, m_dialogo->MultiploVisibile());
    m_bancaDati->setFocus();
}

TFormCollegamento::~TFormCollegamento() = default;

void TFormCollegamento::Conferma(bool multiplo) {
    const auto banca = TestoCp(m_bancaDati->currentText(), m_app.interazione);
    // The software text is converted only when the database text was accepted, so a single check
    // on software covers both refusals. Nothing is written unless both texts pass.
    const auto software = banca ? TestoCp(m_software->currentText(), m_app.interazione) : std::nullopt;
    if (!software) {
        return;
    }
    m_dialogo->xBancaDati = *banca;
    m_dialogo->xSoftware = *software;
    // Unlike the hardware dialog, this Conferma is not wrapped in EseguiModifica. On another
    // outcome, the combos are reset from the dialog object and focus returns to the database combo
    // for the next link.
    if (m_dialogo->Conferma(multiplo) == DialogoCollegamento::Esito::Chiudi) {
        accept();
        return;
    }
    ImpostaTendina(m_bancaDati, m_dialogo->xBancaDati);
    ImpostaTendina(m_software, m_dialogo->xSoftware);
    m_bancaDati->setFocus();
}

} // namespace custos::ui
