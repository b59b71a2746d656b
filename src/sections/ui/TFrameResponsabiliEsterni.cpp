/*
 * Shows the external processors as a list with a toolbar and context menu, and edits the rows
 * through two modal dialogs. The frame mirrors `m_sezione.voci` in `m_elenco` row by row, and it
 * keeps `m_sezione.selezionata` equal to the selected row's index, which `Modifica` and `Apri`
 * depend on. Every change runs inside `EseguiModifica` and is followed by `Carica`, which rebuilds
 * the list from the section. `TFormResponsabileInsMod` edits one row and refuses a name that
 * another row already has. `TFormProposteResponsabili` lists candidate names, all ticked at first,
 * and each ticked name becomes a new row that holds only its name.
 */
#include "sections/ui/TFrameResponsabiliEsterni.h"

#include "sections/Data.h"
#include "sections/NodiGdpr.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

// Size passed to `IconaNodo` for the icon that `Carica` puts on every row.
constexpr int kIcona = 24;

// True when any entry of `nomi` equals `nome`, ignoring case through `UgualiSenzaMaiuscole`; an
// empty list gives false. Nothing is trimmed here, so `Conferma` trims the name before calling.
bool Contiene(const std::vector<std::string>& nomi, std::string_view nome) {
    return std::any_of(nomi.begin(), nomi.end(), [&](const std::string& n) { return UgualiSenzaMaiuscole(n, nome); });
}

} // namespace

TFrameResponsabiliEsterni::TFrameResponsabiliEsterni(SezResponsabiliEsterni& sezione, Applicazione& app,
                                                     QWidget* parent)
    : QWidget(parent), m_sezione(sezione), m_tabella(app.TabellaLavoro), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameResponsabiliEsterni"));
    // The four columns must match the column indices 0 to 3 that `Carica` fills: name, service,
    // contract date and banks.
    m_elenco = NuovoElenco(this, "xResponsabili",
                           {{QStringLiteral("Responsabile"), 230},
                            {QStringLiteral("Servizio"), 130},
                            {QStringLiteral("Contratto del"), 90},
                            {QStringLiteral("Banche dati"), 200}});
    m_elenco->setAccessibleName(QStringLiteral("Responsabili del trattamento"));
    m_elenco->header()->setStretchLastSection(true);
    auto* barra = NuovaBarra(
        this, m_menu,
        {{"bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), [this] { Inserisci(); }},
         {"bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), [this] { Modifica(); }},
         {"bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina"), [this] { Elimina(); }},
         {"bProposte", QStringLiteral("Dal progetto..."), QStringLiteral("Inserisci dal progetto..."),
          [this] { Proposte(); }}});
    // The action is looked up by its object name; if no child has that name, the tooltip is simply
    // not set.
    if (auto* a = barra->findChild<QAction*>(QStringLiteral("bProposte"))) {
        a->setToolTip(QStringLiteral("Inserisci gli installatori e i responsabili esterni gi\u00E0 presenti nel "
                                     "progetto"));
    }
    auto* nota = new QLabel(QStringLiteral("I soggetti esterni che trattano dati per conto della scuola: per "
                                           "ciascuno serve un contratto o accordo scritto (art. 28 del Regolamento)."),
                            this);
    nota->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* aiuto = NuovoAiuto(this, app, 23);
    auto* testa = new QHBoxLayout;
    testa->addWidget(barra, 1);
    testa->addWidget(aiuto);
    l->addLayout(testa);
    l->addWidget(nota);
    l->addWidget(m_elenco, 1);
    CollegaElenco(m_elenco, m_menu, [this] { Modifica(); });
    AttivaAiuto(aiuto, this);
    // `Carica` adds rows in the order of `voci`, so the top-level index of the selected item is
    // also its index in the section. Clearing the selection resets `selezionata`, which makes
    // `Modifica` refuse to open.
    connect(m_elenco, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto scelte = m_elenco->selectedItems();
        if (scelte.isEmpty()) {
            m_sezione.selezionata.reset();
        } else {
            m_sezione.selezionata = static_cast<std::size_t>(m_elenco->indexOfTopLevelItem(scelte.front()));
        }
    });
}

// The signal blocker stops `clear()` from firing `itemSelectionChanged`, which would reset
// `selezionata` before it can be restored below.
void TFrameResponsabiliEsterni::Carica() {
    const QSignalBlocker blocco(m_elenco);
    m_elenco->clear();
    for (const auto& r : m_sezione.voci) {
        auto* voce = new QTreeWidgetItem(m_elenco);
        voce->setIcon(0, IconaNodo(kIcona));
        voce->setText(0, Q(r.nome));
        voce->setText(1, Q(r.servizio));
        voce->setText(0, Q(r.nome));
        voce->setToolTip(0, voce->text(0));
        // A row without a contract date shows "manca" in red instead of an empty cell.
        voce->setText(2, r.dataContratto.empty() ? QStringLiteral("manca") : Q(r.dataContratto));
        if (r.dataContratto.empty()) {
            voce->setForeground(2, QColor(0xc6, 0x28, 0x28));
        }
        voce->setText(3, Q(UnisciNomi(r.banche)));
        voce->setToolTip(3, voce->text(3));
    }
    // The stored selection is restored only while it is still in range. Example: with 3 rows and
    // `selezionata` equal to 3 after a deletion, it is reset, so no stale index survives.
    // `setCurrentItem` runs under the blocker and does not change `selezionata`.
    if (m_sezione.selezionata && *m_sezione.selezionata < m_sezione.voci.size()) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(static_cast<int>(*m_sezione.selezionata)));
    } else {
        m_sezione.selezionata.reset();
    }
}

// Both names are trimmed and compared ignoring case, and the first match wins. Here
// `setCurrentItem` is not blocked, so the selection handler also updates `selezionata`. When no
// row matches, it returns false and changes nothing.
bool TFrameResponsabiliEsterni::SelezionaVoce(std::string_view nome) {
    for (std::size_t i = 0; i < m_sezione.voci.size(); ++i) {
        if (UgualiSenzaMaiuscole(Trim(m_sezione.voci[i].nome), Trim(nome))) {
            m_elenco->setCurrentItem(m_elenco->topLevelItem(static_cast<int>(i)));
            m_elenco->scrollToItem(m_elenco->currentItem());
            m_elenco->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void TFrameResponsabiliEsterni::Inserisci() { Apri(false); }

// `Apri(true)` dereferences `selezionata` and indexes `voci` with it, so a missing or out-of-range
// index is caught here first.
void TFrameResponsabiliEsterni::Modifica() {
    if (!m_sezione.selezionata || *m_sezione.selezionata >= m_sezione.voci.size()) {
        m_sezione.interazione().Informazione("Selezionare un dato!");
        return;
    }
    Apri(true);
}

// `Carica` runs whatever the outcome of the change, so the list always shows the section as it now
// stands.
void TFrameResponsabiliEsterni::Elimina() {
    EseguiModifica(m_sezione.interazione(), [this] { m_sezione.Elimina(); });
    Carica();
}

// The dialog is offered the names of all the project's data banks. `i` is the row being edited, or
// `voci.size()` for a new row. Because no `k` equals `voci.size()`, a new row is checked against
// every existing name.
void TFrameResponsabiliEsterni::Apri(bool modifica) {
    std::vector<std::string> banche;
    for (const auto& b : BancheDatiProgetto(m_tabella)) {
        banche.push_back(b.nome);
    }
    const std::size_t i = modifica ? *m_sezione.selezionata : m_sezione.voci.size();
    TFormResponsabileInsMod dlg(modifica ? m_sezione.voci[i] : ResponsabileEsterno{}, banche, modifica,
                                m_sezione.interazione(), this);
    // Example: with 3 rows and row 1 being edited, `altriNomi` gets the names of rows 0 and 2, so
    // the row keeps its own name without being called a duplicate.
    for (std::size_t k = 0; k < m_sezione.voci.size(); ++k) {
        if (k != i) {
            dlg.altriNomi.push_back(m_sezione.voci[k].nome);
        }
    }
    // A cancelled dialog leaves the section and the list untouched.
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    // The lambda captures `dlg` and `i` by reference; both are still alive because
    // `EseguiModifica` runs it before returning.
    EseguiModifica(m_sezione.interazione(), [&] {
        if (modifica) {
            m_sezione.Modifica(i, dlg.Voce());
        } else {
            m_sezione.Aggiungi(dlg.Voce());
        }
    });
    Carica();
}

// Candidates are computed from the project table and the current rows. When there are none, the
// user is told so and no dialog opens. This also guarantees that `TFormProposteResponsabili` never
// gets an empty list.
void TFrameResponsabiliEsterni::Proposte() {
    const auto proposte = SezResponsabiliEsterni::Proposte(m_tabella, m_sezione.voci);
    if (proposte.empty()) {
        m_sezione.interazione().Informazione(
            "Nel progetto non ci sono altri installatori o responsabili esterni da proporre.");
        return;
    }
    TFormProposteResponsabili dlg(proposte, this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    const auto scelte = dlg.Scelte();
    // Each chosen name is added as a separate row with every other field at its default. All the
    // additions run inside one `EseguiModifica` call.
    EseguiModifica(m_sezione.interazione(), [&] {
        for (const auto& nome : scelte) {
            ResponsabileEsterno r;
            r.nome = nome;
            m_sezione.Aggiungi(std::move(r));
        }
    });
    Carica();
}

// The dialog edits a copy of the row: `m_voce` changes only when `Conferma` succeeds, and `Voce()`
// returns that copy.
TFormResponsabileInsMod::TFormResponsabileInsMod(const ResponsabileEsterno& voce, const std::vector<std::string>& banche,
                                                 bool modifica, Interazione& interazione, QWidget* parent)
    : QDialog(parent), m_voce(voce), m_interazione(interazione) {
    setObjectName(QStringLiteral("TFormResponsabileInsMod"));
    setWindowTitle(modifica ? QStringLiteral("Modifica responsabile del trattamento")
                            : QStringLiteral("Inserimento responsabile del trattamento"));
    setModal(true);
    auto* g = new QGridLayout;
    int r = 0;
    std::vector<QWidget*> ordine;
    // Creates one box, fills it from the row's field through the member pointer, and places it
    // with its label on grid row `r`. It records the (box, field) pair for `Conferma` and adds the
    // box to the tab order. Date boxes get no minimum width and are left-aligned.
    const auto casella = [&](const QString& etichetta, const char* nome, std::string ResponsabileEsterno::*campo,
                             bool data) {
        QLineEdit* c = data ? NuovaCasellaData(this, nome) : NuovaCasella(this, nome);
        c->setText(Q(m_voce.*campo));
        c->setMinimumWidth(data ? 0 : 300);
        g->addWidget(Etichetta(this, etichetta, c), r, 0);
        g->addWidget(c, r++, 1, data ? Qt::AlignLeft : Qt::Alignment());
        m_caselle.emplace_back(c, campo);
        ordine.push_back(c);
        return c;
    };
    m_nome = casella(QStringLiteral("Denominazione:"), "xNome", &ResponsabileEsterno::nome, false);
    casella(QStringLiteral("Partita IVA:"), "xPartitaIva", &ResponsabileEsterno::partitaIva, false);
    casella(QStringLiteral("Indirizzo:"), "xIndirizzo", &ResponsabileEsterno::indirizzo, false);
    casella(QStringLiteral("PEC:"), "xPec", &ResponsabileEsterno::pec, false);
    casella(QStringLiteral("E-mail:"), "xEmail", &ResponsabileEsterno::email, false);
    casella(QStringLiteral("Referente:"), "xReferente", &ResponsabileEsterno::referente, false);
    casella(QStringLiteral("Servizio affidato:"), "xServizio", &ResponsabileEsterno::servizio, false)
        ->setPlaceholderText(QStringLiteral("es. registro elettronico, elaborazione stipendi, mensa"));
    m_banche = NuovoSpuntato(this, "xBanche", {{QStringLiteral("Banche dati trattate"), 300}});
    m_banche->setAccessibleName(QStringLiteral("Banche dati trattate"));
    m_banche->setFixedHeight(112);
    m_banche->setHeaderHidden(true); // its label says what it holds
    // `m_elencoBanche` is built from the project's banks and the row's own banks. `Conferma` later
    // writes the ticks back into it.
    m_elencoBanche = BancheDaScegliere(banche, m_voce.banche);
    MostraSpuntato(m_banche, m_elencoBanche);
    g->addWidget(Etichetta(this, QStringLiteral("Banche dati:"), m_banche), r, 0, Qt::AlignTop);
    g->addWidget(m_banche, r++, 1);
    ordine.push_back(m_banche);
    m_data = casella(QStringLiteral("Data del contratto:"), "xDataContratto", &ResponsabileEsterno::dataContratto, true);
    casella(QStringLiteral("Durata:"), "xDurata", &ResponsabileEsterno::durata, false)
        ->setPlaceholderText(QStringLiteral("es. fino al 31/08/2026, tre anni scolastici"));
    m_sub = new QCheckBox(QStringLiteral("Pu\u00F2 ricorrere ad altri responsabili (sub-responsabili), previa "
                                         "autorizzazione scritta"),
                          this);
    m_sub->setObjectName(QStringLiteral("xSubResponsabili"));
    m_sub->setAccessibleName(QStringLiteral("Pu\u00F2 ricorrere a sub-responsabili"));
    m_sub->setChecked(m_voce.subResponsabili);
    g->addWidget(m_sub, r++, 1);
    ordine.push_back(m_sub);
    g->setColumnStretch(1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    QPushButton* ok = AggiungiOkAnnulla(l, this);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Conferma()) {
            accept();
        }
    });
    // Tab order follows the order in which the controls were built, top to bottom, and ends on the
    // OK button.
    for (std::size_t k = 1; k < ordine.size(); ++k) {
        setTabOrder(ordine[k - 1], ordine[k]);
    }
    setTabOrder(ordine.back(), ok);
    // Leaving the date box replaces the typed text with its normalized form. Comparing first
    // avoids rewriting text that is already normalized.
    connect(m_data, &QLineEdit::editingFinished, this, [this] {
        const QString t = DataNormalizzata(m_data);
        if (t != m_data->text()) {
            m_data->setText(t);
        }
    });
    DataNormalizzata(m_data);
    AdattaAlloSchermo(this);
    m_nome->setFocus();
}

// Works on a copy `v`, so a refused confirmation leaves `m_voce` as it was. Every failure tells
// the user and focuses the box at fault.
bool TFormResponsabileInsMod::Conferma() {
    ResponsabileEsterno v = m_voce;
    for (const auto& [casella, campo] : m_caselle) {
        // The date box goes through the same normalization as when it is left, so the stored date
        // has the normalized form even if the user never left the box.
        const QString testo = casella == m_data ? DataNormalizzata(m_data) : casella->text();
        const auto t = TestoCp(testo, m_interazione);
        if (!t) {
            casella->setFocus();
            return false;
        }
        // Stored values are trimmed. Example: " Rossi srl " becomes "Rossi srl", and if
        // `altriNomi` holds "ROSSI SRL" the duplicate check below refuses it.
        v.*campo = Trim(*t);
    }
    if (v.nome.empty()) {
        m_interazione.Informazione("Inserire un dato!");
        m_nome->setFocus();
        return false;
    }
    if (Contiene(altriNomi, v.nome)) {
        m_interazione.Informazione("Dato gi\xE0 inserito!");
        m_nome->setFocus();
        return false;
    }
    // An empty contract date is accepted, since the list then shows "manca". Only a non-empty text
    // that `DataDaTesto` rejects is refused.
    if (!v.dataContratto.empty() && !DataDaTesto(v.dataContratto)) {
        m_interazione.Informazione("La data del contratto non \xE8 valida: scriverla nella forma gg/mm/aaaa.");
        m_data->setFocus();
        return false;
    }
    // The banks and the check box are read only after every check has passed.
    m_elencoBanche.spunte = Spunte(m_banche);
    v.banche = VociSpuntate(m_elencoBanche);
    v.subResponsabili = m_sub->isChecked();
    m_voce = std::move(v);
    return true;
}

// Every proposal starts ticked, and the rows keep the order of `proposte`. `Scelte` relies on this
// to map row `i` back to `m_proposte[i]`.
TFormProposteResponsabili::TFormProposteResponsabili(const std::vector<std::string>& proposte, QWidget* parent)
    : QDialog(parent), m_proposte(proposte) {
    setObjectName(QStringLiteral("TFormProposteResponsabili"));
    setWindowTitle(QStringLiteral("Responsabili dal progetto"));
    setModal(true);
    auto* spiega = new QLabel(QStringLiteral("Installatori e responsabili esterni gi\u00E0 presenti nel progetto. "
                                             "Spuntare quelli da aggiungere all'elenco:"),
                              this);
    spiega->setWordWrap(true);
    m_lista = NuovoSpuntato(this, "xProposte", {{QStringLiteral("Soggetto esterno"), 340}});
    m_lista->setAccessibleName(QStringLiteral("Soggetti esterni da aggiungere"));
    for (const auto& p : proposte) {
        auto* v = new QTreeWidgetItem(m_lista);
        v->setText(0, Q(p));
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        v->setCheckState(0, Qt::Checked);
    }
    // The first row is made current so that keyboard focus starts on a row. `Proposte` never opens
    // this dialog with an empty list.
    m_lista->setCurrentItem(m_lista->topLevelItem(0));
    auto* l = new QVBoxLayout(this);
    l->addWidget(spiega);
    l->addWidget(m_lista, 1);
    QPushButton* ok = AggiungiOkAnnulla(l, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 300);
    AdattaAlloSchermo(this);
    m_lista->setFocus();
}

// Returns the ticked names in list order; an untouched dialog returns every proposal.
std::vector<std::string> TFormProposteResponsabili::Scelte() const {
    std::vector<std::string> out;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        if (m_lista->topLevelItem(i)->checkState(0) == Qt::Checked) {
            out.push_back(m_proposte[static_cast<std::size_t>(i)]);
        }
    }
    return out;
}

} // namespace custos::ui
