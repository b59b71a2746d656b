/*
 * Shows, in a dialog, the staff rows read from two files, each row with a tick and a place.
 * Reading is deferred: showEvent queues Prepara, which reads under an hourglass, builds
 * ImportaPersonale, then fills the places combo and the list. It closes the dialog after a read
 * error or when there is nothing to import. The tree mirrors `m_importa->righe` index by index:
 * Riempi rebuilds the items from the rows, and tick changes are written back to the row at the
 * same index. Conferma hands the rows and the node table to ImportaPersonale and then rebuilds the
 * list.
 */
#include "sections/ui/TFormImportaPersonale.h"

#include "sections/ImportaPersonale.h"
#include "sections/SezAnagrafica.h"
#include "sections/ui/FrameSezione.h"
#include "shell/ui/Clessidra.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

TFormImportaPersonale::TFormImportaPersonale(SezAnagrafica& anagrafica, TabellaNodi& tabella, std::filesystem::path panagral,
                         std::filesystem::path pservizi, QWidget* parent)
    : QDialog(parent), m_anagrafica(anagrafica), m_tabella(tabella), m_panagral(std::move(panagral)),
      m_pservizi(std::move(pservizi)) {
    setObjectName(QStringLiteral("TFormImportaPersonale"));
    setWindowTitle(QStringLiteral("Elenco personale e docente (Standard di Interscambio Dati-Open Sissi)  "));
    // Column widths in pixels, one per heading, in the same order.
    m_elenco = CreaLista(this, QStringLiteral("xElenco"),
                         {QStringLiteral("       ID"), QStringLiteral("Cognome"), QStringLiteral("Nome"),
                          QStringLiteral("CF"), QStringLiteral("Profilo"), QStringLiteral("Data termine"),
                          QStringLiteral("Luogo del trattamento")},
                         {90, 120, 120, 140, 60, 80, 150}); // the identifier's column also holds the tick
    m_elenco->setAccessibleName(QStringLiteral("Elenco personale e docente"));
    m_elenco->setMinimumHeight(260);
    m_codifica = new QLabel(this);
    m_codifica->setObjectName(QStringLiteral("lblCodifica"));
    m_codifica->setAccessibleName(QStringLiteral("Codifica dei file letti"));
    m_codifica->setWordWrap(true);
    m_luoghi = new QComboBox(this);
    m_luoghi->setObjectName(QStringLiteral("ComboBox1"));
    m_luoghi->setMinimumContentsLength(20);
    auto* testo = Etichetta(QStringLiteral("Scegliere il luogo dall'elenco dei luoghi gi\u00E0 inseriti da assegnare "
                                           "automaticamente (colonna presso - elenco incaricati) "),
                            m_luoghi, this);
    testo->setWordWrap(true);
    m_luoghi->setAccessibleName(QStringLiteral("Luogo del trattamento"));

    auto* tutti = new QPushButton(QStringLiteral("Seleziona tutti"), this);
    tutti->setObjectName(QStringLiteral("btnSelezionaTutti"));
    auto* nessuno = new QPushButton(QStringLiteral("Deseleziona tutti"), this);
    nessuno->setObjectName(QStringLiteral("btnDeselezionaTutti"));
    auto* conferma = new QPushButton(QStringLiteral("Conferma"), this);
    conferma->setObjectName(QStringLiteral("btnConferma"));
    conferma->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (auto* b : {tutti, nessuno, annulla}) {
        b->setAutoDefault(false);
    }

    auto* riga = new QHBoxLayout;
    riga->addWidget(testo, 1);
    riga->addWidget(m_luoghi);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(tutti);
    bottoni->addWidget(nessuno);
    bottoni->addStretch(1);
    bottoni->addWidget(conferma);
    bottoni->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_elenco, 1);
    l->addWidget(m_codifica);
    l->addLayout(riga);
    l->addLayout(bottoni);
    resize(860, 440);
    setTabOrder(m_elenco, m_luoghi);
    setTabOrder(m_luoghi, tutti);
    setTabOrder(tutti, nessuno);
    setTabOrder(nessuno, conferma);
    setTabOrder(conferma, annulla);

    // Both bulk buttons act only after Prepara has built the import, and they rebuild the list to
    // show the new ticks.
    connect(tutti, &QPushButton::clicked, this, [this] {
        if (m_importa) {
            m_importa->SelezionaTutti(true);
            Riempi();
        }
    });
    connect(nessuno, &QPushButton::clicked, this, [this] {
        if (m_importa) {
            m_importa->SelezionaTutti(false);
            Riempi();
        }
    });
    connect(conferma, &QPushButton::clicked, this, [this] { Conferma(); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Items are added one per row in row order, so an item's index is its row index; only column 0
    // carries a tick, and out-of-range indexes are ignored.
    connect(m_elenco, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* voce, int colonna) {
        const int i = m_elenco->indexOfTopLevelItem(voce);
        if (colonna == 0 && m_importa && i >= 0 && static_cast<std::size_t>(i) < m_importa->righe.size()) {
            m_importa->righe[static_cast<std::size_t>(i)].spuntata = voce->checkState(0) == Qt::Checked;
        }
    });
    // The combo follows the current row's place; findText gives -1 for a place not in the combo,
    // which shows none.
    connect(m_elenco, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* voce) {
        const int i = voce == nullptr ? -1 : m_elenco->indexOfTopLevelItem(voce);
        if (m_importa && i >= 0) {
            m_luoghi->setCurrentIndex(m_luoghi->findText(Q(m_importa->righe[static_cast<std::size_t>(i)].luogo)));
        }
    });
    // The combo is filled from `luoghi` in order, so its index picks the same place. The list is
    // rebuilt to show the places afterwards.
    connect(m_luoghi, &QComboBox::activated, this, [this](int i) {
        if (m_importa && i >= 0) {
            m_importa->ScegliLuogo(m_importa->luoghi.at(static_cast<std::size_t>(i)));
            Riempi();
        }
    });
}

TFormImportaPersonale::~TFormImportaPersonale() = default;

void TFormImportaPersonale::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero-delay timer runs Prepara from the event loop after the dialog has appeared;
    // `m_preparato` keeps it from being queued again once it has run.
    if (!m_preparato) {
        QTimer::singleShot(0, this, [this] { Prepara(); });
    }
}

bool TFormImportaPersonale::Prepara() {
    // A second call rereads nothing and reports whether rows exist.
    if (m_preparato) {
        return m_importa && !m_importa->righe.empty();
    }
    // Set before reading, so a failed read is never retried.
    m_preparato = true;
    LetturaPersonale lettura;
    bool letto = false;
    {
        // The hourglass is scoped to end before any message or close.
        Clessidra clessidra;
        // A list cut short by a read error is never offered: nothing of it may be imported.
        letto = Tenta(m_anagrafica.interazione(), [&] { lettura = LeggiPersonale(m_panagral, m_pservizi, Oggi()); });
    }
    if (!letto) {
        // The rejection is queued instead of run here.
        QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    m_codifica->setText(Q(lettura.Codifiche()));
    m_importa = std::make_unique<ImportaPersonale>(m_anagrafica, lettura.candidati);
    for (const auto& luogo : m_importa->luoghi) {
        m_luoghi->addItem(Q(luogo));
    }
    // The first place is preselected, or none when the list is empty.
    m_luoghi->setCurrentIndex(m_luoghi->count() > 0 ? 0 : -1);
    Riempi();
    if (m_importa->righe.empty()) {
        // After 100 ms the dialog hides, the import reports that there is nothing to import, and
        // the dialog is rejected.
        QTimer::singleShot(100, this, [this] {
            hide();
            m_importa->NienteDaImportare();
            reject();
        });
        return false;
    }
    // The repeated-codes warning comes only once the list has been filled and has rows.
    if (const auto avviso = lettura.AvvisoCodiciRipetuti(); !avviso.empty()) {
        m_anagrafica.interazione().Informazione(avviso);
    }
    return true;
}

void TFormImportaPersonale::Riempi() {
    // Blocking signals stops setCheckState from writing ticks back, and stops clear from moving
    // the place combo, while the items are rebuilt.
    const QSignalBlocker blocco(m_elenco);
    // The current index is restored only if it still exists: with row 5 current and three rows
    // left, no row is current.
    const int corrente = m_elenco->currentItem() != nullptr ? m_elenco->indexOfTopLevelItem(m_elenco->currentItem()) : -1;
    m_elenco->clear();
    if (!m_importa) {
        return;
    }
    QList<QTreeWidgetItem*> voci;
    for (const auto& r : m_importa->righe) {
        const auto& p = r.persona;
        auto* v = new QTreeWidgetItem(QStringList{Q(r.Didascalia()), Q(p.cognome), Q(p.nome), Q(p.codiceFiscale),
                                                  Q(p.profilo), Q(p.dataTermine), Q(r.luogo)});
        // Rows can be ticked and selected but not edited.
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        v->setCheckState(0, r.spuntata ? Qt::Checked : Qt::Unchecked);
        voci << v;
    }
    m_elenco->addTopLevelItems(voci);
    if (corrente >= 0 && corrente < voci.size()) {
        m_elenco->setCurrentItem(voci[corrente]);
    }
}

void TFormImportaPersonale::Conferma() {
    if (!m_importa) {
        return;
    }
    // The dialog stays open whether or not Tenta succeeds; the list is rebuilt to show the rows as
    // the import left them.
    Tenta(m_anagrafica.interazione(), [this] { m_importa->Conferma(m_tabella); });
    Riempi();
}

} // namespace custos::ui
