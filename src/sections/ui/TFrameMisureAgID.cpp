/*
 * Builds and drives the form for the AgID minimum security measures section. Carica fills a
 * two-level tree: one bold row per catalogue family, with its controls beneath. Each control row
 * carries a state combo box as an item widget and the implementation text in an editable column. A
 * state change or an edit of that text goes to Registra, which stores one AttuazioneAgID in the
 * section and redraws the row; the three signature fields go through RegistraFirme. Filtra hides
 * rows by level and rewrites the summary line, and the m_carico flag is raised whenever the code
 * itself writes into the tree, so those writes never reach Registra.
 */
#include "sections/ui/TFrameMisureAgID.h"

#include "risk/DerivaAgID.h"
#include "sections/Data.h"
#include "sections/ui/VisteSezione.h"
#include "shell/Applicazione.h"
#include "shell/ui/TestoQt.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace custos::ui {

namespace {

// Column indices of the tree, in the same order as the header labels set in the constructor.
enum Colonna { cId, cLivello, cDescrizione, cStato, cModalita, cFonte };

// Item data role holding a control's id, so Registra reads the id from the row rather than from
// the displayed text.
constexpr int kRuoloId = Qt::UserRole;
// The states in the order of each row's combo box items, so a combo index is an index into this
// array and the other way round.
constexpr std::array kStati = {StatoAgID::DaValutare, StatoAgID::Attuato, StatoAgID::Parziale, StatoAgID::NonAttuato,
                               StatoAgID::NonApplicabile};

// Maps a state to its combo index; a state not in kStati falls back to 0, which shows as "(da
// valutare)".
int IndiceStato(StatoAgID s) {
    for (std::size_t i = 0; i < kStati.size(); ++i) {
        if (kStati[i] == s) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

TFrameMisureAgID::TFrameMisureAgID(SezMisureAgID& sezione, Applicazione& app, QWidget* parent)
    : QWidget(parent), m_sezione(sezione), m_app(app) {
    setObjectName(QStringLiteral("TFrameMisureAgID"));
    auto* nota = new QLabel(QStringLiteral("Modulo di attuazione delle misure minime di sicurezza ICT (circolare AgID "
                                           "n. 2/2017). Le misure di livello M sono obbligatorie per ogni scuola."),
                            this);
    nota->setWordWrap(true);
    m_filtro = new QComboBox(this);
    m_filtro->setObjectName(QStringLiteral("xFiltroLivello"));
    m_filtro->addItem(QStringLiteral("Solo livello M (minimo, obbligatorio)"));
    m_filtro->addItem(QStringLiteral("Livelli M e S (standard)"));
    m_filtro->addItem(QStringLiteral("Tutti i livelli (M, S, A)"));
    auto* aiuto = NuovoAiuto(this, app, 28);
    auto* testa = new QHBoxLayout;
    testa->addWidget(Etichetta(this, QStringLiteral("Mostra:"), m_filtro));
    testa->addWidget(m_filtro);
    testa->addStretch(1);
    testa->addWidget(aiuto);

    m_controlli = new QTreeWidget(this);
    m_controlli->setObjectName(QStringLiteral("xControlli"));
    m_controlli->setAccessibleName(QStringLiteral("Controlli delle misure minime"));
    m_controlli->setHeaderLabels({QStringLiteral("ABSC"), QStringLiteral("Liv."), QStringLiteral("Misura"),
                                  QStringLiteral("Stato"), QStringLiteral("Come \u00E8 attuata"),
                                  QStringLiteral("Fonte")});
    // The state is what the clerk sets first, so it is in view beside the tree; the rest scrolls.
    m_controlli->setColumnWidth(cId, 88);
    m_controlli->setColumnWidth(cLivello, 30);
    m_controlli->setColumnWidth(cDescrizione, 250);
    m_controlli->setColumnWidth(cStato, 135);
    m_controlli->setColumnWidth(cModalita, 220);
    m_controlli->setWordWrap(true);
    m_controlli->setUniformRowHeights(false);
    // Editing starts on a double click, the platform edit key, or a click on an already selected
    // row.
    m_controlli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    m_controlli->header()->setStretchLastSection(true);

    m_responsabile = NuovaCasella(this, "xResponsabile");
    m_rappresentante = NuovaCasella(this, "xRappresentante");
    m_data = NuovaCasellaData(this, "xData");
    auto* firme = new QGridLayout;
    firme->addWidget(Etichetta(this, QStringLiteral("Responsabile dei sistemi informativi:"), m_responsabile), 0, 0);
    firme->addWidget(m_responsabile, 0, 1);
    firme->addWidget(Etichetta(this, QStringLiteral("Dirigente scolastico:"), m_rappresentante), 1, 0);
    firme->addWidget(m_rappresentante, 1, 1);
    firme->addWidget(Etichetta(this, QStringLiteral("Data:"), m_data), 2, 0);
    firme->addWidget(m_data, 2, 1, Qt::AlignLeft);
    firme->setColumnStretch(1, 1);
    m_riepilogo = new QLabel(this);
    m_riepilogo->setObjectName(QStringLiteral("xRiepilogo"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(testa);
    l->addWidget(nota);
    l->addWidget(m_controlli, 1);
    // The rows show the start of each control: the current one reads whole here.
    auto* dettaglio = new QLabel(this);
    dettaglio->setObjectName(QStringLiteral("xDettaglio"));
    dettaglio->setWordWrap(true);
    // Four text lines plus a few pixels, fixed so the layout does not jump when the current row
    // changes.
    dettaglio->setFixedHeight(dettaglio->fontMetrics().lineSpacing() * 4 + 4);
    dettaglio->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Family rows have no parent and clear the panel; for a control the panel shows id, level and
    // full description, and for rows with a source a second line with the source and the text.
    connect(m_controlli, &QTreeWidget::currentItemChanged, dettaglio, [dettaglio](QTreeWidgetItem* v) {
        if (v == nullptr || v->parent() == nullptr) {
            dettaglio->clear();
            return;
        }
        QString testo = v->text(cId) + QStringLiteral(" (") + v->text(cLivello) + QStringLiteral("): ") +
                        v->text(cDescrizione);
        if (!v->text(cFonte).isEmpty()) {
            // Replacing the first character capitalises the source label: "dal progetto: X"
            // becomes "Dal progetto: X".
            testo += QStringLiteral("\n") + v->text(cFonte).replace(0, 1, QStringLiteral("D")) +
                     QStringLiteral(": ") + v->text(cModalita);
        }
        dettaglio->setText(testo);
    });
    l->addWidget(dettaglio);
    l->addWidget(m_riepilogo);
    l->addLayout(firme);
    AttivaAiuto(aiuto, this);

    // The filter's combo index is passed straight as the level argument of Filtra.
    connect(m_filtro, &QComboBox::currentIndexChanged, this, [this](int i) { Filtra(i); });
    // Saves only edits in the cModalita column of control rows, and only when the code itself is
    // not filling the tree.
    connect(m_controlli, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* riga, int colonna) {
        if (!m_carico && colonna == cModalita && riga->parent() != nullptr) {
            Registra(riga);
        }
    });
    // Signatures are saved when the user leaves a field or presses Enter, not on each keystroke.
    for (QLineEdit* c : {m_responsabile, m_rappresentante, m_data}) {
        connect(c, &QLineEdit::editingFinished, this, [this] { RegistraFirme(); });
    }
}

void TFrameMisureAgID::Carica() {
    // The catalogue file is read on the first call only; a read error is reported, leaves an empty
    // catalogue, and is not retried on later calls.
    if (!m_catalogoLetto) {
        try {
            m_catalogo = LeggiCatalogoAgID(m_app.inst.CartellaModelli / std::string(kFileMisureAgID));
        } catch (const Errore& e) {
            m_sezione.interazione().Errore(e.what());
            m_catalogo = {};
        }
        m_catalogoLetto = true;
    }
    try {
        // Derived values are recomputed on every call, so changes in the project's data show up
        // each time the form loads; a failure just drops the proposals.
        m_derivate = AttuazioniDerivate(m_app.TabellaLavoro, m_sezione.interazione());
    } catch (const Errore&) {
        m_derivate.clear(); // the rows stay for the user to fill
    }
    // m_carico plus the signal blocker keep the item writes below from reaching Registra; each
    // combo is connected only after its setCurrentIndex for the same reason.
    m_carico = true;
    const QSignalBlocker blocco(m_controlli);
    m_controlli->clear();
    // Controls are matched to families by number, scanning the whole control list once per family;
    // a control whose family number has no family entry is never shown.
    for (const auto& f : m_catalogo.famiglie) {
        auto* fam = new QTreeWidgetItem(m_controlli);
        fam->setText(cId, QString::number(f.numero));
        fam->setText(cDescrizione, Q(f.titolo));
        fam->setToolTip(cDescrizione, fam->text(cDescrizione));
        fam->setFirstColumnSpanned(true);
        fam->setText(cId, QString::number(f.numero) + QStringLiteral(" - ") + Q(f.titolo));
        QFont grassetto = fam->font(cId);
        grassetto.setBold(true);
        fam->setFont(cId, grassetto);
        fam->setFlags(Qt::ItemIsEnabled);
        for (const auto& c : m_catalogo.controlli) {
            if (c.famiglia != f.numero) {
                continue;
            }
            auto* riga = new QTreeWidgetItem(fam);
            riga->setData(cId, kRuoloId, Q(c.id));
            riga->setText(cId, Q(c.id));
            riga->setText(cLivello, QString(QLatin1Char(c.livello)));
            riga->setText(cDescrizione, Q(c.descrizione));
            riga->setToolTip(cDescrizione, riga->text(cDescrizione));
            riga->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren);
            // The value shown for a control comes from AttuazioneMostrata, given the section and
            // the derived list.
            const AttuazioneAgID a = AttuazioneMostrata(m_sezione, m_derivate, c.id);
            auto* stato = new QComboBox(m_controlli);
            stato->setObjectName(QStringLiteral("xStato_") + Q(c.id));
            stato->setAccessibleName(QStringLiteral("Stato della misura ") + Q(c.id));
            for (const auto s : kStati) {
                stato->addItem(s == StatoAgID::DaValutare ? QStringLiteral("(da valutare)") : Q(std::string(TestoStatoAgID(s))));
            }
            stato->setCurrentIndex(IndiceStato(a.stato));
            m_controlli->setItemWidget(riga, cStato, stato);
            // The row pointer is captured so the handler knows which control to save.
            connect(stato, &QComboBox::currentIndexChanged, this, [this, riga] {
                if (!m_carico) {
                    Registra(riga);
                }
            });
            MostraRiga(riga, a);
        }
    }
    m_controlli->expandAll();
    {
        // Blocked so filling the signature fields from the section emits nothing.
        const QSignalBlocker b1(m_responsabile), b2(m_rappresentante), b3(m_data);
        m_responsabile->setText(Q(m_sezione.xResponsabile));
        m_rappresentante->setText(Q(m_sezione.xRappresentante));
        m_data->setText(Q(m_sezione.xData));
    }
    m_carico = false;
    // Run after m_carico is lowered; it also computes the summary counts for the freshly loaded
    // states.
    Filtra(m_filtro->currentIndex());
}

// Writes text, tooltips and source marks of one control row from a. It raises m_carico because
// setText on cModalita emits itemChanged, and it restores the earlier value because Carica calls
// it with the flag already up.
void TFrameMisureAgID::MostraRiga(QTreeWidgetItem* riga, const AttuazioneAgID& a) {
    const bool was = m_carico;
    m_carico = true;
    riga->setText(cModalita, Q(a.modalita));
    riga->setToolTip(cModalita, riga->text(cModalita));
    // A derived row's id is blue, so the mark is in view whatever the scroll.
    riga->setForeground(cId, a.fonte.empty() ? m_controlli->palette().brush(QPalette::Text)
                                             : QBrush(QColor(0x15, 0x65, 0xc0)));
    riga->setToolTip(cId, a.fonte.empty() ? QString() : QStringLiteral("dal progetto: ") + Q(a.fonte));
    if (a.fonte.empty()) {
        riga->setText(cFonte, QString());
        riga->setToolTip(cFonte, QString());
    } else {
        riga->setText(cFonte, QStringLiteral("dal progetto: ") + Q(a.fonte));
        riga->setToolTip(cFonte, QStringLiteral("Proposto dai dati del progetto (") + Q(a.fonte) +
                                     QStringLiteral("): confermarlo o correggerlo"));
        riga->setForeground(cFonte, QColor(0x15, 0x65, 0xc0));
    }
    m_carico = was;
}

// Builds an AttuazioneAgID from the row's stored id, combo state and text and stores it through
// EseguiModifica; a failed text conversion saves nothing.
void TFrameMisureAgID::Registra(QTreeWidgetItem* riga) {
    auto* stato = qobject_cast<QComboBox*>(m_controlli->itemWidget(riga, cStato));
    AttuazioneAgID a;
    a.id = riga->data(cId, kRuoloId).toString().toStdString();
    // currentIndex is -1 with no current item; max clamps it to 0, the DaValutare state.
    a.stato = kStati[static_cast<std::size_t>(std::max(0, stato != nullptr ? stato->currentIndex() : 0))];
    const auto modalita = TestoCp(riga->text(cModalita), m_sezione.interazione());
    if (!modalita) {
        return;
    }
    a.modalita = Trim(UnaRiga(*modalita));
    EseguiModifica(m_sezione.interazione(), [&] { m_sezione.Imposta(a); });
    // a has no fonte set here, so the redraw clears the project mark from a row the user has
    // saved.
    MostraRiga(riga, a);
    // Refreshes the summary, since the state may have moved between attuate and da valutare.
    Filtra(m_filtro->currentIndex());
}

// Saves the three signature fields together; nothing is written if any conversion fails, or if all
// three trimmed values equal those already stored.
void TFrameMisureAgID::RegistraFirme() {
    if (m_carico) {
        return;
    }
    const auto r = TestoCp(m_responsabile->text(), m_sezione.interazione());
    const auto p = TestoCp(m_rappresentante->text(), m_sezione.interazione());
    const auto d = TestoCp(DataNormalizzata(m_data), m_sezione.interazione());
    if (!r || !p || !d) {
        return;
    }
    if (Trim(*r) == m_sezione.xResponsabile && Trim(*p) == m_sezione.xRappresentante && Trim(*d) == m_sezione.xData) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] {
        m_sezione.xResponsabile = Trim(*r);
        m_sezione.xRappresentante = Trim(*p);
        m_sezione.xData = Trim(*d);
        m_sezione.Salva();
    });
    // The date field is rewritten with the stored value so the user sees it as saved; the blocker
    // keeps that write silent.
    const QSignalBlocker b(m_data);
    m_data->setText(Q(m_sezione.xData));
}

void TFrameMisureAgID::Filtra(int livello) {
    // Example: livello 1 gives "MS", so a row whose level text is "S" stays visible and one with
    // "A" is hidden; negative values act like 0.
    const QString ammessi = livello <= 0 ? QStringLiteral("M") : livello == 1 ? QStringLiteral("MS") : QStringLiteral("MSA");
    int mostrati = 0, attuati = 0, daValutare = 0;
    for (int f = 0; f < m_controlli->topLevelItemCount(); ++f) {
        auto* fam = m_controlli->topLevelItem(f);
        int visibili = 0;
        for (int c = 0; c < fam->childCount(); ++c) {
            auto* riga = fam->child(c);
            const bool vedi = ammessi.contains(riga->text(cLivello));
            riga->setHidden(!vedi);
            if (vedi) {
                ++visibili;
                auto* stato = qobject_cast<QComboBox*>(m_controlli->itemWidget(riga, cStato));
                const int s = stato != nullptr ? stato->currentIndex() : 0;
                attuati += kStati[static_cast<std::size_t>(std::max(0, s))] == StatoAgID::Attuato ? 1 : 0;
                // An index of 0 or less counts as da valutare, including the -1 of a combo with no
                // current item.
                daValutare += s <= 0 ? 1 : 0;
            }
        }
        // A family with no visible control is hidden as well.
        fam->setHidden(visibili == 0);
        mostrati += visibili;
    }
    m_riepilogo->setText(QStringLiteral("%1 misure mostrate: %2 attuate, %3 da valutare.")
                             .arg(mostrati)
                             .arg(attuati)
                             .arg(daValutare));
}

} // namespace custos::ui
