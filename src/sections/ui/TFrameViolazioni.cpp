/*
 * Lists the section's breach entries with date, nature, state and time left to notify, and redraws
 * that last column each minute against a replaceable clock. Insert, edit, close and delete each
 * pick a row through Scelta, change the section inside EseguiModifica, reload with Carica and emit
 * registroCambiato. The entry dialog builds four tabs through helper lambdas that record each
 * widget with the member pointer it edits, so Conferma can copy every field back in one pass
 * before checking dates and required fields. Deletion asks for a reason in a small dialog, and the
 * entry then stays in the list, greyed.
 */
#include "sections/ui/TFrameViolazioni.h"

#include "sections/Data.h"
#include "sections/NodiGdpr.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/ui/VisteSezione.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

constexpr int kIcona = 26;
// Index of the fourth header, "Tempo per la notifica"; AggiornaTempi writes only this column, and
// Carica greys only columns 0 to 2.
constexpr int kColonnaTempo = 3;

// Joins the set flags in a fixed order, e.g. riservatezza and disponibilita give "riservatezza,
// disponibilità"; with no flag set the result is an empty string.
QString Natura(const Violazione& v) {
    QStringList n;
    if (v.riservatezza) {
        n << QStringLiteral("riservatezza");
    }
    if (v.integrita) {
        n << QStringLiteral("integrit\u00E0");
    }
    if (v.disponibilita) {
        n << QStringLiteral("disponibilit\u00E0");
    }
    return n.join(QStringLiteral(", "));
}

// The checks run in precedence order, so a deleted entry shows "eliminata" even if it also has a
// closing date, and an entry with a closing date shows as closed whatever its notification state.
QString Stato(const Violazione& v) {
    if (v.eliminata) {
        return QStringLiteral("eliminata");
    }
    if (!v.dataChiusura.empty()) {
        return QStringLiteral("chiusa il ") + Q(v.dataChiusura);
    }
    if (v.notificataGarante) {
        return QStringLiteral("aperta, notificata");
    }
    if (!v.motivoNonNotifica.empty()) {
        return QStringLiteral("aperta, non da notificare");
    }
    return QStringLiteral("aperta, da notificare");
}

// Memo texts are stored with CR LF; the boxes hold LF.
QString DaMemo(const std::string& s) { return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

TFrameViolazioni::TFrameViolazioni(SezViolazioni& sezione, Applicazione& app, QWidget* parent)
    : QWidget(parent), m_sezione(sezione), m_tabella(app.TabellaLavoro), m_menu(new QMenu(this)),
      m_minuto(new QTimer(this)) {
    setObjectName(QStringLiteral("TFrameViolazioni"));
    // Adesso and AggiornaTempi call orologio with no check, so it must hold a callable from here
    // on; a test replaces it to move time.
    orologio = [] { return std::time(nullptr); };
    m_elenco = NuovoElenco(this, "xViolazioni",
                           {{QStringLiteral("Violazione del"), 140},
                            {QStringLiteral("Natura"), 115},
                            {QStringLiteral("Stato"), 130},
                            {QStringLiteral("Tempo per la notifica"), 200}});
    m_elenco->setAccessibleName(QStringLiteral("Violazioni registrate"));
    // Lets the time-left column take the remaining width, since its text length varies.
    m_elenco->header()->setStretchLastSection(true);
    auto* barra = NuovaBarra(
        this, m_menu,
        {{"bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), [this] { Inserisci(); }},
         {"bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), [this] { Modifica(); }},
         {"bChiudi", QStringLiteral("Chiudi"), QStringLiteral("Chiudi la violazione"), [this] { Chiudi(); }},
         {"bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina..."), [this] { Elimina(); }}});
    auto* nota = new QLabel(QStringLiteral("Ogni violazione di dati personali va annotata qui, anche se non va "
                                           "notificata (art. 33, par. 5, del Regolamento). La notifica al Garante "
                                           "va fatta entro 72 ore dalla scoperta (art. 33, par. 1)."),
                            this);
    nota->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* aiuto = NuovoAiuto(this, app, 26);
    auto* testa = new QHBoxLayout;
    testa->addWidget(barra, 1);
    testa->addWidget(aiuto);
    l->addLayout(testa);
    l->addWidget(nota);
    l->addWidget(m_elenco, 1);
    CollegaElenco(m_elenco, m_menu, [this] { Modifica(); });
    AttivaAiuto(aiuto, this);
    // The timer only redraws the time column, so the selection and the other columns are not
    // rebuilt each minute.
    connect(m_minuto, &QTimer::timeout, this, [this] { AggiornaTempi(); });
    m_minuto->start(60 * 1000);
}

// Stored timestamps come from the same orologio as the countdown, so a test that moves the clock
// moves both.
TDataOra TFrameViolazioni::Adesso() const { return DataOraLocale(orologio()); }

// Row i of the list always stands for voci[i]; Scelta and AggiornaTempi rely on that order. The
// blocker keeps clear() and the refill from emitting selection signals, and the current row is
// restored by index when it still exists.
void TFrameViolazioni::Carica() {
    const QSignalBlocker blocco(m_elenco);
    const int prima = m_elenco->currentItem() != nullptr ? m_elenco->indexOfTopLevelItem(m_elenco->currentItem()) : -1;
    m_elenco->clear();
    for (const auto& v : m_sezione.voci) {
        auto* voce = new QTreeWidgetItem(m_elenco);
        voce->setIcon(0, IconaNodo(kIcona));
        // An entry without a violation date is listed by its discovery date, the same text Elimina
        // shows in its dialog.
        voce->setText(0, Q(v.dataViolazione.empty() ? v.dataScoperta : v.dataViolazione));
        voce->setText(1, Natura(v));
        voce->setToolTip(1, voce->text(1));
        voce->setText(2, Stato(v));
        // Deleted entries are greyed in the first three columns only; the time column gets its own
        // colour in AggiornaTempi.
        if (v.eliminata) {
            for (int c = 0; c < 3; ++c) {
                voce->setForeground(c, QColor(0x80, 0x80, 0x80));
            }
        }
    }
    if (prima >= 0 && prima < m_elenco->topLevelItemCount()) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(prima));
    }
    // Fills the time column straight away instead of waiting up to a minute for the timer.
    AggiornaTempi();
}

// Bounded by both the row count and voci, so a list and section briefly out of step never index
// past either.
void TFrameViolazioni::AggiornaTempi() {
    const std::time_t adesso = orologio();
    for (int i = 0; i < m_elenco->topLevelItemCount() && i < static_cast<int>(m_sezione.voci.size()); ++i) {
        const Violazione& v = m_sezione.voci[static_cast<std::size_t>(i)];
        auto* voce = m_elenco->topLevelItem(i);
        QString testo;
        // Entries that do not need notifying get an empty text and the normal colour, which also
        // clears a countdown left from before the entry was notified or closed.
        QColor colore = palette().color(QPalette::Text);
        if (v.DaNotificare()) {
            if (const auto scoperta = DataOraDaTesto(v.dataScoperta)) {
                // Negative minutes mean the deadline has passed; only a non-negative value gets
                // the "restano" prefix.
                const long long minuti = MinutiAllaScadenza(*scoperta, adesso);
                testo = minuti >= 0 ? QStringLiteral("restano ") + Q(DescriviTempoRimasto(minuti))
                                    : Q(DescriviTempoRimasto(minuti));
                // At least a day left (1440 minutes) is amber, anything less or overdue is red:
                // 1500 gives amber, 600 and -30 give red.
                colore = minuti >= 24 * 60 ? QColor(0xb2, 0x6a, 0x00) : QColor(0xc6, 0x28, 0x28);
            } else {
                // Shown whenever the discovery time cannot be read, so an entry needing
                // notification never shows a blank countdown.
                testo = QStringLiteral("manca la data della scoperta");
                colore = QColor(0xc6, 0x28, 0x28);
            }
        }
        voce->setText(kColonnaTempo, testo);
        voce->setToolTip(kColonnaTempo, testo);
        voce->setForeground(kColonnaTempo, colore);
    }
}

// Only a missing or unselected current row tells the user; a row outside voci returns nothing
// silently, and the -1 of an item that is not top-level becomes a huge size_t caught by the same
// range check.
std::optional<std::size_t> TFrameViolazioni::Scelta() {
    auto* c = m_elenco->currentItem();
    if (c == nullptr || !c->isSelected()) {
        m_sezione.interazione().Informazione("Selezionare un dato!");
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(m_elenco->indexOfTopLevelItem(c));
    if (i >= m_sezione.voci.size()) {
        return std::nullopt;
    }
    return i;
}

// The new entry starts with the current time as its discovery time, which starts its 72-hour
// countdown unless the user changes it.
void TFrameViolazioni::Inserisci() {
    std::vector<std::string> banche;
    for (const auto& b : BancheDatiProgetto(m_tabella)) {
        banche.push_back(b.nome);
    }
    Violazione nuova;
    nuova.dataScoperta = TestoDataOra(Adesso());
    TFormViolazioneInsMod dlg(nuova, banche, false, m_sezione.interazione(), this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] { m_sezione.Aggiungi(dlg.Voce(), Adesso()); });
    Carica();
    emit registroCambiato();
    // After the reload, the last row becomes the current one.
    m_elenco->setCurrentItem(m_elenco->topLevelItem(m_elenco->topLevelItemCount() - 1));
}

// The dialog works on a copy of voci[*i], so cancelling leaves the entry untouched; the index is
// used again only after an accept.
void TFrameViolazioni::Modifica() {
    const auto i = Scelta();
    if (!i) {
        return;
    }
    std::vector<std::string> banche;
    for (const auto& b : BancheDatiProgetto(m_tabella)) {
        banche.push_back(b.nome);
    }
    TFormViolazioneInsMod dlg(m_sezione.voci[*i], banche, true, m_sezione.interazione(), this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] { m_sezione.Modifica(*i, dlg.Voce(), Adesso()); });
    Carica();
    emit registroCambiato();
}

// Aperta is false both for closed and for deleted entries, so one message covers both.
void TFrameViolazioni::Chiudi() {
    const auto i = Scelta();
    if (!i) {
        return;
    }
    if (!m_sezione.voci[*i].Aperta()) {
        m_sezione.interazione().Informazione("La violazione \xE8 gi\xE0 chiusa o eliminata.");
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] { m_sezione.Chiudi(*i, Adesso()); });
    Carica();
    emit registroCambiato();
}

// An entry already marked as deleted is refused before the dialog opens, so its reason is never
// asked twice.
void TFrameViolazioni::Elimina() {
    const auto i = Scelta();
    if (!i) {
        return;
    }
    if (m_sezione.voci[*i].eliminata) {
        m_sezione.interazione().Informazione("La violazione \xE8 gi\xE0 segnata come eliminata.");
        return;
    }
    const Violazione& v = m_sezione.voci[*i];
    TFormMotivoEliminazione dlg(Q(v.dataViolazione.empty() ? v.dataScoperta : v.dataViolazione), this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    // TestoCp may refuse the reason, and then nothing is changed; an empty reason is not refused
    // here.
    const auto motivo = TestoCp(dlg.Motivo(), m_sezione.interazione());
    if (!motivo) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] { m_sezione.Elimina(*i, *motivo, Adesso()); });
    Carica();
    emit registroCambiato();
}

// All helper lambdas share the row counter r by reference, so each call takes the next grid row of
// the page being filled.
TFormViolazioneInsMod::TFormViolazioneInsMod(const Violazione& voce, const std::vector<std::string>& banche,
                                             bool modifica, Interazione& interazione, QWidget* parent)
    : QDialog(parent), m_voce(voce), m_interazione(interazione) {
    setObjectName(QStringLiteral("TFormViolazioneInsMod"));
    setWindowTitle(modifica ? QStringLiteral("Modifica violazione di dati personali")
                            : QStringLiteral("Registrazione violazione di dati personali"));
    setModal(true);
    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("xSchede"));
    schede->setAccessibleName(QStringLiteral("Parti della registrazione"));
    std::vector<QWidget*> ordine;
    // Each tab is a grid whose second column stretches, leaving the labels their natural width.
    const auto pagina = [&](const QString& titolo, const char* nome) {
        auto* p = new QWidget(schede);
        p->setObjectName(QString::fromLatin1(nome));
        auto* g = new QGridLayout(p);
        g->setColumnStretch(1, 1);
        schede->addTab(p, titolo);
        return std::pair{p, g};
    };
    int r = 0;
    // Every field built here is registered in m_caselle with its member pointer, which is how
    // Conferma finds it again; date fields are made exactly as wide as the placeholder plus 24
    // pixels.
    const auto casella = [&](QWidget* p, QGridLayout* g, const QString& etichetta, const char* nome,
                             std::string Violazione::*campo, bool data) {
        QLineEdit* c = NuovaCasella(p, nome);
        if (data) {
            c->setPlaceholderText(QStringLiteral("gg/mm/aaaa hh:mm"));
            c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("gg/mm/aaaa hh:mm")) + 24);
            c->setMaximumWidth(c->minimumWidth());
        }
        c->setText(Q(m_voce.*campo));
        g->addWidget(Etichetta(p, etichetta, c), r, 0);
        g->addWidget(c, r++, 1, data ? Qt::AlignLeft : Qt::Alignment());
        m_caselle.emplace_back(c, campo);
        ordine.push_back(c);
        return c;
    };
    // Multi-line text is shown with LF and registered in m_testi; Conferma turns it back into CR
    // LF.
    const auto testo = [&](QWidget* p, QGridLayout* g, const QString& etichetta, const char* nome,
                           std::string Violazione::*campo) {
        auto* t = new QPlainTextEdit(p);
        t->setObjectName(QString::fromLatin1(nome));
        t->setTabChangesFocus(true);
        t->setPlainText(DaMemo(m_voce.*campo));
        g->addWidget(Etichetta(p, etichetta, t), r, 0, Qt::AlignTop);
        g->addWidget(t, r++, 1);
        m_testi.emplace_back(t, campo);
        ordine.push_back(t);
        return t;
    };
    // Check boxes sit in column 1 with their own caption, so they need no label in column 0.
    const auto spunta = [&](QWidget* p, QGridLayout* g, const QString& etichetta, const char* nome,
                            bool Violazione::*campo) {
        auto* s = new QCheckBox(etichetta, p);
        s->setObjectName(QString::fromLatin1(nome));
        s->setAccessibleName(etichetta);
        s->setChecked(m_voce.*campo);
        g->addWidget(s, r++, 1);
        m_spunte.emplace_back(s, campo);
        ordine.push_back(s);
        return s;
    };

    auto [fatto, gf] = pagina(QStringLiteral("Fatto"), "pFatto");
    m_data = casella(fatto, gf, QStringLiteral("Data della violazione:"), "xDataViolazione",
                     &Violazione::dataViolazione, true);
    m_scoperta = casella(fatto, gf, QStringLiteral("Scoperta il:"), "xDataScoperta", &Violazione::dataScoperta, true);
    m_scoperta->setToolTip(QStringLiteral("Dalla scoperta decorrono le 72 ore per la notifica al Garante"));
    casella(fatto, gf, QStringLiteral("Scoperta da:"), "xScopertaDa", &Violazione::scopertaDa, false);
    testo(fatto, gf, QStringLiteral("Che cosa \u00E8 accaduto:"), "xDescrizione", &Violazione::descrizione);
    // The "Natura:" label takes row r without advancing it, so the first check box that follows
    // shares its row.
    gf->addWidget(new QLabel(QStringLiteral("Natura:"), fatto), r, 0);
    spunta(fatto, gf, QStringLiteral("Riservatezza (dati visti o sottratti da chi non doveva)"), "xRiservatezza",
           &Violazione::riservatezza);
    spunta(fatto, gf, QStringLiteral("Integrit\u00E0 (dati modificati senza autorizzazione)"), "xIntegrita",
           &Violazione::integrita);
    spunta(fatto, gf, QStringLiteral("Disponibilit\u00E0 (dati persi o non accessibili)"), "xDisponibilita",
           &Violazione::disponibilita);

    // Resetting r starts each new tab at grid row 0.
    r = 0;
    auto [dati, gd] = pagina(QStringLiteral("Dati e conseguenze"), "pDati");
    m_banche = NuovoSpuntato(dati, "xBanche", {{QStringLiteral("Banche dati coinvolte"), 300}});
    m_banche->setAccessibleName(QStringLiteral("Banche dati coinvolte"));
    m_banche->setHeaderHidden(true);
    m_banche->setMaximumHeight(96);
    // m_elencoBanche keeps the offered names and their ticks; Conferma reads the ticks back from
    // m_banche before turning them into the entry's bank list.
    m_elencoBanche = BancheDaScegliere(banche, m_voce.banche);
    MostraSpuntato(m_banche, m_elencoBanche);
    gd->addWidget(Etichetta(dati, QStringLiteral("Banche dati:"), m_banche), r, 0, Qt::AlignTop);
    gd->addWidget(m_banche, r++, 1);
    ordine.push_back(m_banche);
    casella(dati, gd, QStringLiteral("Categorie di dati:"), "xCategorieDati", &Violazione::categorieDati, false);
    casella(dati, gd, QStringLiteral("Interessati coinvolti (circa):"), "xNumeroInteressati",
            &Violazione::numeroInteressati, false);
    casella(dati, gd, QStringLiteral("Registrazioni coinvolte (circa):"), "xNumeroRegistrazioni",
            &Violazione::numeroRegistrazioni, false);
    testo(dati, gd, QStringLiteral("Conseguenze probabili:"), "xConseguenze", &Violazione::conseguenze);
    testo(dati, gd, QStringLiteral("Misure adottate:"), "xMisureAdottate", &Violazione::misureAdottate);
    testo(dati, gd, QStringLiteral("Misure programmate:"), "xMisureProgrammate", &Violazione::misureProgrammate);

    r = 0;
    auto [notifica, gn] = pagina(QStringLiteral("Notifica e comunicazione"), "pNotifica");
    spunta(notifica, gn, QStringLiteral("Notificata al Garante (art. 33)"), "xNotificata",
           &Violazione::notificataGarante);
    m_notifica = casella(notifica, gn, QStringLiteral("Data della notifica:"), "xDataNotifica",
                         &Violazione::dataNotifica, true);
    testo(notifica, gn, QStringLiteral("Perch\u00E9 non notificata:"), "xMotivoNonNotifica",
          &Violazione::motivoNonNotifica);
    spunta(notifica, gn, QStringLiteral("Comunicata agli interessati (art. 34)"), "xInteressatiInformati",
           &Violazione::interessatiInformati);
    testo(notifica, gn, QStringLiteral("Come sono stati informati:"), "xModalitaInformazione",
          &Violazione::modalitaInformazione);
    testo(notifica, gn, QStringLiteral("Perch\u00E9 non informati:"), "xMotivoNonInformati",
          &Violazione::motivoNonInformati);
    testo(notifica, gn, QStringLiteral("Parere del RPD:"), "xParereRpd", &Violazione::parereRpd);
    // Built as a date-time field but given a date-only hint, because Conferma reads the closing
    // date as a date without time.
    m_chiusura = casella(notifica, gn, QStringLiteral("Chiusa il:"), "xDataChiusura", &Violazione::dataChiusura, true);
    m_chiusura->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));

    auto* storiaPag = new QWidget(schede);
    storiaPag->setObjectName(QStringLiteral("pStoria"));
    auto* ls = new QVBoxLayout(storiaPag);
    auto* storia = new QPlainTextEdit(storiaPag);
    storia->setObjectName(QStringLiteral("xStoria"));
    storia->setReadOnly(true);
    storia->setTabChangesFocus(true);
    // The history is only shown: it is neither in m_caselle nor in m_testi, so Conferma never
    // writes it back.
    storia->setPlainText(Q(UnisciRighe(m_voce.storia)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    ls->addWidget(Etichetta(storiaPag, QStringLiteral("Storia della registrazione (non modificabile):"), storia));
    ls->addWidget(storia, 1);
    schede->addTab(storiaPag, QStringLiteral("Storia"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(schede, 1);
    QPushButton* ok = AggiungiOkAnnulla(l, this);
    // The OK button accepts only when Conferma succeeds, so the dialog stays open on an invalid
    // field with focus on it.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Conferma()) {
            accept();
        }
    });
    resize(640, 480);
    AdattaAlloSchermo(this);
    m_data->setFocus();
}

// All work happens on the copy v and m_voce is replaced only at the end, so any failed check
// leaves Voce() as it was.
bool TFormViolazioneInsMod::Conferma() {
    Violazione v = m_voce;
    for (const auto& [casella, campo] : m_caselle) {
        const auto t = TestoCp(casella->text(), m_interazione);
        if (!t) {
            casella->setFocus();
            return false;
        }
        // Line fields are stored trimmed, after TestoCp has converted them; a refusal stops the
        // whole confirmation at that field.
        v.*campo = Trim(*t);
    }
    for (const auto& [box, campo] : m_testi) {
        QString s = box->toPlainText().trimmed();
        // Turns the LF of the boxes back into the CR LF that DaMemo removed when loading.
        s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const auto t = TestoCp(s, m_interazione);
        if (!t) {
            box->setFocus();
            return false;
        }
        v.*campo = *t;
    }
    for (const auto& [s, campo] : m_spunte) {
        v.*campo = s->isChecked();
    }
    // Times are stored as written "dd/mm/yyyy hh:mm", so the 72 hours can be counted.
    for (QLineEdit* c : {m_data, m_scoperta, m_notifica}) {
        auto it = std::find_if(m_caselle.begin(), m_caselle.end(), [c](const auto& p) { return p.first == c; });
        std::string& campo = v.*(it->second);
        // Empty times are allowed here; only the discovery time is required below.
        if (campo.empty()) {
            continue;
        }
        const auto d = DataOraDaTesto(campo);
        if (!d) {
            m_interazione.Informazione("Data non valida: scriverla nella forma gg/mm/aaaa hh:mm (l'ora si pu\xF2 "
                                       "omettere).");
            c->setFocus();
            return false;
        }
        campo = TestoDataOra(*d);
    }
    if (!v.dataChiusura.empty()) {
        // The closing date is read as a date only and rewritten in the stored date form.
        const auto d = DataDaTesto(v.dataChiusura);
        if (!d) {
            m_interazione.Informazione("La data di chiusura non \xE8 valida: scriverla nella forma gg/mm/aaaa.");
            m_chiusura->setFocus();
            return false;
        }
        v.dataChiusura = TestoData(*d);
    }
    // Checked after the rewriting above, so a discovery time that was typed but could not be read
    // has already stopped the confirmation.
    if (v.dataScoperta.empty()) {
        m_interazione.Informazione("Indicare quando la violazione \xE8 stata scoperta: da quel momento decorrono le "
                                   "72 ore per la notifica al Garante.");
        m_scoperta->setFocus();
        return false;
    }
    if (v.descrizione.empty()) {
        m_interazione.Informazione("Descrivere che cosa \xE8 accaduto.");
        return false;
    }
    // The bank ticks are read back from the tree only after all text checks have passed.
    m_elencoBanche.spunte = Spunte(m_banche);
    v.banche = VociSpuntate(m_elencoBanche);
    m_voce = std::move(v);
    return true;
}

// OK accepts without any check; the caller validates the reason through TestoCp after the dialog
// closes.
TFormMotivoEliminazione::TFormMotivoEliminazione(const QString& voce, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormMotivoEliminazione"));
    setWindowTitle(QStringLiteral("Eliminazione dal registro"));
    setModal(true);
    auto* spiega = new QLabel(QStringLiteral("La violazione del %1 resta nel registro, segnata come eliminata, con "
                                             "il motivo indicato qui.")
                                  .arg(voce),
                              this);
    spiega->setWordWrap(true);
    m_motivo = NuovaCasella(this, "xMotivo");
    m_motivo->setMinimumWidth(320);
    auto* l = new QVBoxLayout(this);
    l->addWidget(spiega);
    l->addWidget(Etichetta(this, QStringLiteral("Motivo dell'eliminazione:"), m_motivo));
    l->addWidget(m_motivo);
    QPushButton* ok = AggiungiOkAnnulla(l, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    AdattaAlloSchermo(this);
    m_motivo->setFocus();
}

// Returns the raw text, untrimmed; Elimina hands it to TestoCp as it is.
QString TFormMotivoEliminazione::Motivo() const { return m_motivo->text(); }

} // namespace custos::ui
