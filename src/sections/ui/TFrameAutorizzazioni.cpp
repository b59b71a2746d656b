/*
 * Shows one table row per person from the Incarichi, plus any person the section still holds an
 * authorization for, with the act date and the signed-receipt date editable. Riempi rebuilds
 * m_persone, whose order is the row order; Cambiata, SelezionaVoce and DataOggiAMancanti map rows
 * back to people through it. Cambiata checks an edited date, writes it back in the form TestoData
 * gives, and stores the whole row through Imposta. DataOggiAMancanti writes today's date for every
 * person without an act date and saves once.
 */
#include "sections/ui/TFrameAutorizzazioni.h"

#include "sections/Data.h"
#include "sections/SezAutorizzazioni.h"
#include "shell/Applicazione.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

// Column indices of the table; kPersona is read-only.
enum Colonna { kPersona = 0, kData = 1, kConsegna = 2 };

} // namespace

TFrameAutorizzazioni::TFrameAutorizzazioni(SezAutorizzazioni& modello, Applicazione& app, QWidget* parent)
    : FrameSezione(modello, parent), m_sezione(modello), m_nodi(app.TabellaLavoro) {
    setObjectName(QStringLiteral("TFrameAutorizzazioni"));
    auto* spiega = new QLabel(QStringLiteral(
        "Ogni persona che tratta dati (le persone degli Incarichi) riceve un atto di autorizzazione "
        "(art. 29 del Regolamento, art. 2-quaterdecies del Codice). Scrivere la data dell'atto e quella in cui "
        "la persona ne ha firmato la ricevuta (gg/mm/aaaa): F2 o un doppio clic modificano la cella."),
        this);
    spiega->setWordWrap(true);
    m_tabella = NuovaTabella(this, "xAutorizzazioni", QStringLiteral("Autorizzazioni al trattamento"),
                             {QStringLiteral("Persona"), QStringLiteral("Data dell'atto"),
                              QStringLiteral("Ricevuta firmata il")});
    // Single cells are selected, so F2 edits one date at a time.
    m_tabella->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_tabella->setColumnWidth(kPersona, 220);
    m_tabella->setColumnWidth(kData, 110);
    m_vuoto = new QLabel(QStringLiteral("Negli Incarichi non ci sono ancora persone."), this);
    m_vuoto->setObjectName(QStringLiteral("lVuoto"));
    m_oggi = new QPushButton(QStringLiteral("&Data di oggi agli atti mancanti"), this);
    m_oggi->setObjectName(QStringLiteral("bDataOggi"));
    m_oggi->setAccessibleName(QStringLiteral("Data di oggi agli atti mancanti"));
    m_oggi->setToolTip(QStringLiteral("Scrive la data di oggi come data dell'atto per chi non ne ha ancora una"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(spiega);
    auto* riga = new QHBoxLayout;
    riga->addWidget(m_oggi);
    riga->addStretch(1);
    auto* aiuto = NuovoAiuto(this, app, 24);
    riga->addWidget(aiuto);
    l->addLayout(riga);
    l->addWidget(m_vuoto);
    l->addWidget(m_tabella, 1);
    setTabOrder(m_oggi, m_tabella);
    AttivaAiuto(aiuto, this);
    // itemChanged also fires on setText from code, so every filling of cells runs under a
    // QSignalBlocker.
    connect(m_tabella, &QTableWidget::itemChanged, this, &TFrameAutorizzazioni::Cambiata);
    connect(m_oggi, &QPushButton::clicked, this, &TFrameAutorizzazioni::DataOggiAMancanti);
}

void TFrameAutorizzazioni::Riempi() {
    // People from the Incarichi come first. Section entries whose person matches none of them
    // (trimmed, case-insensitive) are appended after them.
    m_persone = PersoneIncaricate(m_nodi);
    for (const auto& v : m_sezione.voci) {
        if (std::none_of(m_persone.begin(), m_persone.end(),
                         [&](const std::string& p) { return UgualiSenzaMaiuscole(Trim(p), Trim(v.persona)); })) {
            m_persone.push_back(v.persona);
        }
    }
    // Its size marks where the appended rows start; those rows are shown grey as no longer in the
    // Incarichi.
    const auto incaricate = PersoneIncaricate(m_nodi);
    const QSignalBlocker blocco(m_tabella);
    // The current row is restored after the refill if it still exists.
    const int corrente = m_tabella->currentRow();
    m_tabella->setRowCount(static_cast<int>(m_persone.size()));
    for (std::size_t r = 0; r < m_persone.size(); ++r) {
        const int i = static_cast<int>(r);
        const Autorizzazione* a = m_sezione.Di(m_persone[r]);
        auto* persona = new QTableWidgetItem(Q(m_persone[r]));
        persona->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (r >= incaricate.size()) {
            persona->setForeground(Qt::gray);
            persona->setToolTip(QStringLiteral("Non compare pi\u00F9 negli Incarichi"));
        }
        m_tabella->setItem(i, kPersona, persona);
        // A person with no entry gets empty date cells.
        m_tabella->setItem(i, kData, new QTableWidgetItem(a != nullptr ? Q(a->data) : QString()));
        m_tabella->setItem(i, kConsegna, new QTableWidgetItem(a != nullptr ? Q(a->consegna) : QString()));
    }
    m_vuoto->setVisible(m_persone.empty());
    m_oggi->setEnabled(!m_persone.empty());
    if (corrente >= 0 && corrente < m_tabella->rowCount()) {
        m_tabella->setCurrentCell(corrente, kData);
    }
}

// Matches the name trimmed and case-insensitive; returns false when the person has no row.
bool TFrameAutorizzazioni::SelezionaVoce(std::string_view persona) {
    for (std::size_t r = 0; r < m_persone.size(); ++r) {
        if (UgualiSenzaMaiuscole(Trim(m_persone[r]), Trim(persona))) {
            // The act's date is what is usually missing: the cursor waits there.
            m_tabella->setCurrentCell(static_cast<int>(r), kData);
            m_tabella->scrollToItem(m_tabella->currentItem());
            m_tabella->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void TFrameAutorizzazioni::Cambiata(QTableWidgetItem* cella) {
    // Ignores changes made while the section is loading and any change to the person column.
    if (InCaricamento() || cella == nullptr || cella->column() == kPersona) {
        return;
    }
    const auto r = static_cast<std::size_t>(cella->row());
    if (r >= m_persone.size()) {
        return;
    }
    // Starts from the stored entry when there is one, otherwise from a new entry with both dates
    // empty, so the other date is kept.
    Autorizzazione voce{m_persone[r], {}, {}};
    if (const Autorizzazione* a = m_sezione.Di(m_persone[r])) {
        voce = *a;
    }
    std::string& campo = cella->column() == kData ? voce.data : voce.consegna;
    // Cp fails when the text cannot be converted. Empty text is accepted and clears the date.
    const auto testo = Cp(cella->text().trimmed());
    const auto data = testo ? DataDaTesto(*testo) : std::nullopt;
    if (!testo || (!testo->empty() && !data)) {
        m_sezione.interazione().Informazione("La data non \xE8 valida: scriverla nella forma gg/mm/aaaa.");
        const QSignalBlocker blocco(m_tabella);
        // The cell goes back to the stored value; the blocker keeps this setText from calling
        // Cambiata again.
        cella->setText(Q(campo));
        return;
    }
    // The cell is rewritten with TestoData of the parsed date, so it shows the stored form rather
    // than what was typed.
    campo = data ? TestoData(*data) : std::string();
    {
        const QSignalBlocker blocco(m_tabella);
        cella->setText(Q(campo));
    }
    Tenta(m_sezione.interazione(), [&] { m_sezione.Imposta(voce); });
}

void TFrameAutorizzazioni::DataOggiAMancanti() {
    // Collects people with no entry or with an act date that is blank after trimming.
    std::vector<std::string> senza;
    for (const auto& p : m_persone) {
        const Autorizzazione* a = m_sezione.Di(p);
        if (a == nullptr || Trim(a->data).empty()) {
            senza.push_back(p);
        }
    }
    if (senza.empty()) {
        m_sezione.interazione().Informazione("Tutte le persone hanno gi\xE0 la data dell'atto.");
        return;
    }
    const std::string oggi = TestoData(Oggi());
    // Nothing is written unless the user confirms; the question gives the date and the number of
    // people.
    if (!m_sezione.interazione().DomandaSiNo("Scrivere la data di oggi (" + oggi + ") come data dell'atto per " +
                                             std::to_string(senza.size()) + " persone senza autorizzazione?")) {
        return;
    }
    // One save for the whole group: the rows are set in the working copy first.
    Tenta(m_sezione.interazione(), [&] {
        for (const auto& p : senza) {
            // Di is called again on each pass because push_back below may move the vector's
            // storage.
            const Autorizzazione* a = m_sezione.Di(p);
            if (a != nullptr) {
                // Di returns a pointer into voci, so subtracting voci.data() gives the entry's
                // index.
                m_sezione.voci[static_cast<std::size_t>(a - m_sezione.voci.data())].data = oggi;
            } else {
                // A new entry stores the trimmed name, today's date and an empty receipt date.
                m_sezione.voci.push_back({Trim(p), oggi, {}});
            }
        }
        // A single Salva after all rows are set, inside the same Tenta.
        m_sezione.Salva();
    });
    // Redraws the table so the new dates show.
    Mostra();
}

} // namespace custos::ui
