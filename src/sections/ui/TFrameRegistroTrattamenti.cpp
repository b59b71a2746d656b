/*
 * Edits the processing-register entry of one project database at a time. Riempi lists the
 * project's databases in the combo box. MostraVoce loads m_voce, the chosen database's entry from
 * the register or a proposed default, into the widgets with their signals blocked. Every user edit
 * copies its value into m_voce and calls Registra, which writes the whole entry with today's date
 * and copies back the created and updated stamps. Text that fails conversion is rejected by
 * redrawing from m_voce, so m_voce stays the one source the widgets are rebuilt from.
 */
#include "sections/ui/TFrameRegistroTrattamenti.h"

#include "risk/MisureArt32.h"
#include "sections/Data.h"
#include "sections/ui/VisteSezione.h"
#include "shell/Applicazione.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

// Today's date in the register's text form, passed both when building a proposed entry and when
// saving.
std::string OggiTesto() { return TestoData(Oggi()); }

// Buttons are not auto-default, so Enter in a field does not press one; the accessible name
// doubles as tooltip.
QPushButton* Pulsante(QWidget* parent, const char* nome, const QString& testo, const QString& accessibile) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAccessibleName(accessibile);
    b->setToolTip(accessibile);
    b->setAutoDefault(false);
    return b;
}

// Stored text uses CRLF line ends, as the m_misure handler writes them; widgets get LF instead.
// Example: "a\r\nb" is shown as "a\nb".
QString Righe(const std::string& testo) {
    QString t = Q(testo);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

// Each cell also gets its text as tooltip, so long values can be read whole.
void Cella(QTableWidget* t, int r, int c, const std::string& testo) {
    auto* voce = new QTableWidgetItem(Q(testo));
    voce->setToolTip(Q(testo));
    t->setItem(r, c, voce);
}

} // namespace

TFrameRegistroTrattamenti::TFrameRegistroTrattamenti(SezRegistroTrattamenti& modello, Applicazione& app,
                                                     QWidget* parent)
    : FrameSezione(modello, parent), m_registro(modello), m_tabella(app.TabellaLavoro) {
    setObjectName(QStringLiteral("TFrameRegistroTrattamenti"));
    m_scelta = new QComboBox(this);
    m_scelta->setObjectName(QStringLiteral("xBanca"));
    m_scelta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_scelta->setMinimumContentsLength(20);
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("lStato"));
    m_stato->setWordWrap(true);
    m_conferma = Pulsante(this, "bConferma", QStringLiteral("&Conferma i valori proposti"),
                          QStringLiteral("Conferma i valori proposti"));
    auto* testa = new QGridLayout;
    testa->addWidget(Etichetta(QStringLiteral("&Banca dati:"), m_scelta, this), 0, 0);
    testa->addWidget(m_scelta, 0, 1);
    auto* aiuto = NuovoAiuto(this, app, 22);
    testa->addWidget(aiuto, 0, 2);
    testa->addWidget(m_stato, 1, 0, 1, 3);
    testa->addWidget(m_conferma, 2, 0, 1, 3, Qt::AlignLeft);
    testa->setColumnStretch(1, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_corpo = new QWidget(scroll);
    m_corpo->setObjectName(QStringLiteral("ScrollBox1Corpo"));
    auto* l = new QVBoxLayout(m_corpo);
    l->setContentsMargins(0, 0, 0, 0);

    l->addWidget(TitoloGruppo(m_corpo, QStringLiteral("Finalit\u00E0 e basi giuridiche"), "lBasi"));
    m_basi = NuovaTabella(m_corpo, "xBasi", QStringLiteral("Finalit\u00E0 e basi giuridiche"),
                          {QStringLiteral("Finalit\u00E0"), QStringLiteral("Art. 6 lett."),
                           QStringLiteral("Art. 9 / 10"), QStringLiteral("Norma")});
    m_basi->setColumnWidth(0, 190);
    m_basi->setColumnWidth(1, 80);
    m_basi->setColumnWidth(2, 95);
    m_basi->setMinimumHeight(130);
    m_basi->setToolTip(QStringLiteral(
        "Per ogni finalit\u00E0: la lettera dell'art. 6, par. 1, del Regolamento (di solito \"e\", compito di "
        "interesse pubblico, o \"c\", obbligo di legge); per dati particolari o giudiziari la condizione "
        "dell'art. 9, par. 2, o l'art. 10; la norma che prevede il trattamento."));
    auto* bAggBase = Pulsante(m_corpo, "bAggiungiBase", QStringLiteral("Aggiungi finalit\u00E0"),
                              QStringLiteral("Aggiungi finalit\u00E0"));
    auto* bEliBase = Pulsante(m_corpo, "bEliminaBase", QStringLiteral("Elimina finalit\u00E0"),
                              QStringLiteral("Elimina finalit\u00E0"));
    l->addWidget(m_basi);
    auto* pb = new QHBoxLayout;
    pb->addWidget(bAggBase);
    pb->addWidget(bEliBase);
    pb->addStretch(1);
    l->addLayout(pb);

    l->addWidget(TitoloGruppo(m_corpo, QStringLiteral("Tempi di conservazione"), "lConservazione"));
    m_conservazione = NuovaTabella(m_corpo, "xConservazione", QStringLiteral("Tempi di conservazione"),
                                   {QStringLiteral("Categoria di dati"), QStringLiteral("Periodo di conservazione")});
    m_conservazione->setColumnWidth(0, 260);
    m_conservazione->setMinimumHeight(110);
    auto* bAggCons = Pulsante(m_corpo, "bAggiungiConservazione", QStringLiteral("Aggiungi categoria"),
                              QStringLiteral("Aggiungi categoria"));
    auto* bEliCons = Pulsante(m_corpo, "bEliminaConservazione", QStringLiteral("Elimina categoria"),
                              QStringLiteral("Elimina categoria"));
    l->addWidget(m_conservazione);
    auto* pc = new QHBoxLayout;
    pc->addWidget(bAggCons);
    pc->addWidget(bEliCons);
    pc->addStretch(1);
    l->addLayout(pc);

    l->addWidget(TitoloGruppo(m_corpo, QStringLiteral("Destinatari e trasferimenti"), "lDestinatari"));
    auto* gd = new QGridLayout;
    m_destinatari = NuovaCasella(m_corpo, "xDestinatari");
    m_destinatari->setToolTip(QStringLiteral(
        "Altri destinatari oltre a quelli spuntati in \"Comunicazione e diffusione\" della banca dati e ai "
        "responsabili del trattamento"));
    m_trasferimento = new QCheckBox(QStringLiteral("Dati trasferiti fuori dall'Unione europea"), m_corpo);
    m_trasferimento->setObjectName(QStringLiteral("xTrasferimento"));
    m_trasferimento->setAccessibleName(m_trasferimento->text());
    m_paesi = NuovaCasella(m_corpo, "xPaesi");
    m_garanzie = NuovaCasella(m_corpo, "xGaranzie");
    m_garanzie->setPlaceholderText(QStringLiteral("es. decisione di adeguatezza, clausole contrattuali tipo"));
    gd->addWidget(Etichetta(QStringLiteral("Altri destinatari:"), m_destinatari, m_corpo), 0, 0);
    gd->addWidget(m_destinatari, 0, 1);
    gd->addWidget(m_trasferimento, 1, 0, 1, 2);
    gd->addWidget(Etichetta(QStringLiteral("Paesi:"), m_paesi, m_corpo), 2, 0);
    gd->addWidget(m_paesi, 2, 1);
    gd->addWidget(Etichetta(QStringLiteral("Garanzie:"), m_garanzie, m_corpo), 3, 0);
    gd->addWidget(m_garanzie, 3, 1);
    gd->setColumnStretch(1, 1);
    l->addLayout(gd);

    l->addWidget(TitoloGruppo(m_corpo, QStringLiteral("Misure di sicurezza (art. 32)"), "lMisure"));
    m_misure = new QPlainTextEdit(m_corpo);
    m_misure->setObjectName(QStringLiteral("xMisure"));
    m_misure->setAccessibleName(QStringLiteral("Misure di sicurezza"));
    m_misure->setTabChangesFocus(true);
    m_misure->setMinimumHeight(100);
    m_proposte = Pulsante(m_corpo, "bMisureProposte", QStringLiteral("Usa le misure del questionario del rischio"),
                          QStringLiteral("Usa le misure del questionario del rischio"));
    l->addWidget(m_misure);
    l->addWidget(m_proposte, 0, Qt::AlignLeft);
    l->addStretch(1);
    scroll->setWidget(m_corpo);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(testa);
    v->addWidget(scroll, 1);

    // Tab order follows the visual order; setTabOrder links each widget to the next along the
    // array.
    QWidget* ordine[] = {m_scelta,        m_conferma, m_basi,         bAggBase, bEliBase, m_conservazione,
                         bAggCons,        bEliCons,   m_destinatari,  m_trasferimento, m_paesi, m_garanzie,
                         m_misure,        m_proposte};
    for (std::size_t k = 1; k < std::size(ordine); ++k) {
        setTabOrder(ordine[k - 1], ordine[k]);
    }

    AttivaAiuto(aiuto, this);

    // Index -1 arrives when the combo is cleared; the bounds check ignores it and any index past
    // m_banche.
    connect(m_scelta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= m_banche.size()) {
            return;
        }
        m_banca = m_banche[static_cast<std::size_t>(i)].nome;
        MostraVoce();
    });
    connect(m_conferma, &QPushButton::clicked, this, [this] { Registra(); });
    // Each line edit is bound to its Trattamento field through a member pointer.
    TestoRiga(m_destinatari, &Trattamento::destinatari);
    TestoRiga(m_paesi, &Trattamento::paesi);
    TestoRiga(m_garanzie, &Trattamento::garanzie);
    // clicked fires only on user action, not on setChecked in MostraVoce, so loading an entry
    // never saves it.
    connect(m_trasferimento, &QCheckBox::clicked, this, [this](bool s) {
        m_voce.trasferimento = s;
        Registra();
    });
    // textChanged also fires on setPlainText, which the m_proposte button relies on to save. Every
    // keystroke saves the whole entry, and a failed conversion redraws the form from m_voce.
    connect(m_misure, &QPlainTextEdit::textChanged, this, [this] {
        if (InCaricamento()) {
            return;
        }
        QString testo = m_misure->toPlainText();
        // Back to CRLF before storing: "a\nb" is saved as "a\r\nb".
        testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        std::string t;
        if (!TestoCp(testo, t, Modello().interazione())) {
            MostraVoce();
            return;
        }
        m_voce.misure = t;
        Registra();
    });
    // Proposes the questionnaire's measures: it reports when there are none and asks before
    // replacing non-blank text.
    connect(m_proposte, &QPushButton::clicked, this, [this] {
        const std::string proposte = Misure();
        if (proposte.empty()) {
            Modello().interazione().Informazione(
                "Il questionario del rischio non ha ancora misure adottate da proporre.");
            return;
        }
        if (!Trim(m_voce.misure).empty() &&
            !Modello().interazione().DomandaSiNo("Sostituire le misure scritte con quelle del questionario?")) {
            return;
        }
        m_misure->setPlainText(Righe(proposte)); // saved by its change signal
    });
    // Any cell edit rereads both tables whole through DaTabelle.
    for (QTableWidget* t : {m_basi, m_conservazione}) {
        connect(t, &QTableWidget::itemChanged, this, [this] { DaTabelle(); });
    }
    connect(bAggBase, &QPushButton::clicked, this, [this] { AggiungiRiga(m_basi); });
    connect(bEliBase, &QPushButton::clicked, this, [this] { EliminaRiga(m_basi); });
    connect(bAggCons, &QPushButton::clicked, this, [this] { AggiungiRiga(m_conservazione); });
    connect(bEliCons, &QPushButton::clicked, this, [this] { EliminaRiga(m_conservazione); });
}

// True only when the register already holds an entry for m_voce.banca; a proposed default does not
// count.
bool TFrameRegistroTrattamenti::VoceRegistrata() const { return m_registro.Voce(m_voce.banca) != nullptr; }

std::string TFrameRegistroTrattamenti::Misure() const { return MisureAdottate(m_tabella, Modello().interazione()); }

// Reloads the database list and keeps the previous choice if a name still matches
// case-insensitively, else takes the first database, else none. Example: m_banca "Alunni" with
// databases "Personale" and "ALUNNI" selects index 1, and m_banca becomes "ALUNNI".
void TFrameRegistroTrattamenti::Riempi() {
    m_banche = BancheDatiProgetto(m_tabella);
    {
        // Blocked so filling the combo does not run the selection handler; MostraVoce runs once
        // below instead.
        const QSignalBlocker b(m_scelta);
        m_scelta->clear();
        int scelta = m_banche.empty() ? -1 : 0;
        for (std::size_t i = 0; i < m_banche.size(); ++i) {
            m_scelta->addItem(Q(m_banche[i].nome));
            if (UgualiSenzaMaiuscole(m_banche[i].nome, m_banca)) {
                scelta = static_cast<int>(i);
            }
        }
        m_scelta->setCurrentIndex(scelta);
        // With no databases m_banca is emptied, so MostraVoce finds nothing and disables the body.
        m_banca = scelta >= 0 ? m_banche[static_cast<std::size_t>(scelta)].nome : std::string();
    }
    MostraVoce();
}

// Selects a database by case-insensitive name and focuses the combo; returns false and changes
// nothing when no name matches.
bool TFrameRegistroTrattamenti::SelezionaVoce(std::string_view banca) {
    for (std::size_t i = 0; i < m_banche.size(); ++i) {
        if (UgualiSenzaMaiuscole(m_banche[i].nome, banca)) {
            {
                const QSignalBlocker blocco(m_scelta);
                m_scelta->setCurrentIndex(static_cast<int>(i));
            }
            m_banca = m_banche[i].nome;
            MostraVoce();
            m_scelta->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

// Finds the chosen database by exact name, which works because m_banca is always taken from
// m_banche or is empty. Without a match the body is disabled and m_voce becomes a default
// Trattamento.
void TFrameRegistroTrattamenti::MostraVoce() {
    const auto it = std::find_if(m_banche.begin(), m_banche.end(),
                                 [this](const BancaDatiProgetto& b) { return b.nome == m_banca; });
    const bool c = it != m_banche.end();
    m_corpo->setEnabled(c);
    m_voce = c ? m_registro.VoceOPredefinita(*it, OggiTesto()) : Trattamento{};
    // All edit widgets are blocked while loading, so none of their handlers saves the values being
    // shown.
    const QSignalBlocker b1(m_destinatari), b2(m_paesi), b3(m_garanzie), b4(m_misure), b5(m_trasferimento);
    MostraTabelle();
    for (auto [casella, testo] : {std::pair{m_destinatari, &m_voce.destinatari}, {m_paesi, &m_voce.paesi},
                                  {m_garanzie, &m_voce.garanzie}}) {
        // Text is set only when it differs, so the cursor of a field being typed in is not moved;
        // a new value is shown from its start.
        if (casella->text() != Q(*testo)) {
            casella->setText(Q(*testo));
            casella->setCursorPosition(0);
        }
    }
    m_trasferimento->setChecked(m_voce.trasferimento);
    const QString misure = Righe(m_voce.misure);
    if (m_misure->toPlainText() != misure) {
        m_misure->setPlainText(misure);
    }
    // Measures are read only when a database is chosen; the placeholder shows them because an
    // empty field makes the register use them.
    const std::string proposte = c ? Misure() : std::string();
    m_misure->setPlaceholderText(proposte.empty()
                                     ? QStringLiteral("Descrivere le misure tecniche e organizzative adottate.")
                                     : QStringLiteral("Se il campo resta vuoto, il registro riporta le misure "
                                                      "adottate nel questionario del rischio:\n") +
                                           Righe(proposte));
    m_proposte->setEnabled(!proposte.empty());
    MostraStato();
}

// Rebuilds both tables from m_voce with their signals blocked, so the cell writes do not reach
// DaTabelle.
void TFrameRegistroTrattamenti::MostraTabelle() {
    const QSignalBlocker b1(m_basi), b2(m_conservazione);
    m_basi->setRowCount(static_cast<int>(m_voce.basi.size()));
    for (std::size_t r = 0; r < m_voce.basi.size(); ++r) {
        const auto& base = m_voce.basi[r];
        const int i = static_cast<int>(r);
        Cella(m_basi, i, 0, base.finalita);
        Cella(m_basi, i, 1, base.art6);
        Cella(m_basi, i, 2, base.art9);
        Cella(m_basi, i, 3, base.norma);
    }
    m_conservazione->setRowCount(static_cast<int>(m_voce.conservazione.size()));
    for (std::size_t r = 0; r < m_voce.conservazione.size(); ++r) {
        Cella(m_conservazione, static_cast<int>(r), 0, m_voce.conservazione[r].categoria);
        Cella(m_conservazione, static_cast<int>(r), 1, m_voce.conservazione[r].periodo);
    }
}

// Country and safeguard fields are enabled only when the transfer box is ticked. With databases
// but no registered entry the confirm button shows, and pressing it saves the proposed values as
// they are.
void TFrameRegistroTrattamenti::MostraStato() {
    const bool trasferimento = m_voce.trasferimento;
    m_paesi->setEnabled(trasferimento);
    m_garanzie->setEnabled(trasferimento);
    if (m_banche.empty()) {
        m_stato->setText(QStringLiteral("Il progetto non ha banche dati: inserirle sotto \"Banche dati personali "
                                        "trattate\"."));
        m_conferma->setVisible(false);
        return;
    }
    const bool registrata = VoceRegistrata();
    m_conferma->setVisible(!registrata);
    if (registrata) {
        // A missing stamp shows as "-".
        m_stato->setText(QStringLiteral("Voce del registro creata il %1, aggiornata il %2.")
                             .arg(Q(m_voce.creato.empty() ? std::string("-") : m_voce.creato),
                                  Q(m_voce.aggiornato.empty() ? std::string("-") : m_voce.aggiornato)));
    } else {
        m_stato->setText(QStringLiteral("Valori proposti per una scuola statale, non ancora registrati: "
                                        "controllarli e confermarli, o modificarli."));
    }
}

// Does nothing while loading or with no database chosen. Imposta receives the whole m_voce and
// today's date, and Tenta wraps the call. The stamps are then copied back from the register for
// MostraStato; if no entry exists afterwards, m_voce keeps its old stamps.
void TFrameRegistroTrattamenti::Registra() {
    if (InCaricamento() || m_voce.banca.empty()) {
        return;
    }
    const std::string oggi = OggiTesto();
    Tenta(Modello().interazione(), [&] { m_registro.Imposta(m_voce, oggi); });
    if (const Trattamento* t = m_registro.Voce(m_voce.banca)) {
        m_voce.creato = t->creato;
        m_voce.aggiornato = t->aggiornato;
    }
    MostraStato();
}

// textEdited fires only for user typing, so the setText that restores the old value after a failed
// conversion does not re-enter.
void TFrameRegistroTrattamenti::TestoRiga(QLineEdit* casella, std::string Trattamento::*campo) {
    connect(casella, &QLineEdit::textEdited, this, [this, casella, campo](const QString& testo) {
        std::string t;
        if (!TestoCp(testo, t, Modello().interazione())) {
            casella->setText(Q(m_voce.*campo));
            return;
        }
        m_voce.*campo = t;
        Registra();
    });
}

// Builds both lists from every cell before touching m_voce; if any cell fails conversion, the
// tables are redrawn from m_voce and the edit is dropped. A cell with no item reads as empty text.
void TFrameRegistroTrattamenti::DaTabelle() {
    const auto testo = [this](QTableWidget* t, int r, int c, std::string& destinazione) {
        const QTableWidgetItem* voce = t->item(r, c);
        return TestoCp(voce != nullptr ? voce->text() : QString(), destinazione, Modello().interazione());
    };
    std::vector<BaseGiuridica> basi(static_cast<std::size_t>(m_basi->rowCount()));
    for (int r = 0; r < m_basi->rowCount(); ++r) {
        auto& b = basi[static_cast<std::size_t>(r)];
        if (!testo(m_basi, r, 0, b.finalita) || !testo(m_basi, r, 1, b.art6) || !testo(m_basi, r, 2, b.art9) ||
            !testo(m_basi, r, 3, b.norma)) {
            MostraTabelle();
            return;
        }
    }
    std::vector<PeriodoConservazione> conservazione(static_cast<std::size_t>(m_conservazione->rowCount()));
    for (int r = 0; r < m_conservazione->rowCount(); ++r) {
        auto& c = conservazione[static_cast<std::size_t>(r)];
        if (!testo(m_conservazione, r, 0, c.categoria) || !testo(m_conservazione, r, 1, c.periodo)) {
            MostraTabelle();
            return;
        }
    }
    m_voce.basi = std::move(basi);
    m_voce.conservazione = std::move(conservazione);
    Registra();
}

// Adds an empty record to the list of that table, saves, rebuilds, then opens the first cell of
// the new last row for editing; the rebuild must come first so that cell's item exists.
void TFrameRegistroTrattamenti::AggiungiRiga(QTableWidget* tabella) {
    if (tabella == m_basi) {
        m_voce.basi.push_back({});
    } else {
        m_voce.conservazione.push_back({});
    }
    Registra();
    MostraTabelle();
    const int r = tabella->rowCount() - 1;
    tabella->setFocus();
    tabella->setCurrentCell(r, 0);
    tabella->editItem(tabella->item(r, 0));
}

// Proceeds only when ConfermaEliminazione returns true, given whether a valid row is current; then
// the row's record is erased from m_voce, saved and redrawn.
void TFrameRegistroTrattamenti::EliminaRiga(QTableWidget* tabella) {
    const int r = tabella->currentRow();
    if (!ConfermaEliminazione(r >= 0 && r < tabella->rowCount(), Modello().interazione())) {
        return;
    }
    const auto i = static_cast<std::ptrdiff_t>(r);
    if (tabella == m_basi) {
        m_voce.basi.erase(m_voce.basi.begin() + i);
    } else {
        m_voce.conservazione.erase(m_voce.conservazione.begin() + i);
    }
    Registra();
    MostraTabelle();
}

} // namespace custos::ui
