/*
 * Shows the "Scelta dati" dialog for one document command and turns its choices into the state
 * that document production reads. Constructing the dialog constructs a SceltaDati, which refills
 * the person lists from the project and picks defaults. The dialog then shows either a ticked
 * table of rows for a letter series or one combo box per list the page needs. On OK the ticks are
 * copied into SceltaDati::spuntate, or each combo index is passed to SceltaDocumento::Scegli, and
 * SceltaDati::Conferma runs generation while the dialog is hidden. The application's
 * BloccoCambioNodo flag is set for as long as the dialog object exists.
 */
#include "documents/ui/TFormSceltaDati.h"

#include "documents/SceltaDocumento.h"
#include "shell/Applicazione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Testo.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace custos::ui {

// The persons of a letter series with a tick each. A school names thousands: the texts are converted as
// rows are drawn, and ticking or clearing them all is one change.
class ModelloScelta final : public QAbstractTableModel {
public:
    // Every row starts ticked, like SceltaDati, which also fills spuntate with true, and the tick
    // vector keeps one entry per row.
    ModelloScelta(QStringList intestazioni, std::vector<std::vector<std::string>> righe, QObject* parent)
        : QAbstractTableModel(parent), m_intestazioni(std::move(intestazioni)), m_righe(std::move(righe)),
          m_spunte(m_righe.size(), true) {}

    int rowCount(const QModelIndex& genitore = {}) const override {
        // A flat table: only the invisible root has children, so any valid parent reports zero
        // rows.
        return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
    }
    int columnCount(const QModelIndex& genitore = {}) const override {
        return genitore.isValid() ? 0 : static_cast<int>(m_intestazioni.size());
    }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        if (!i.isValid()) {
            return {};
        }
        const auto riga = static_cast<std::size_t>(i.row());
        const auto colonna = static_cast<std::size_t>(i.column());
        if (ruolo == Qt::DisplayRole) {
            // A row shorter than the header count shows an empty cell instead of reading past its
            // end, and texts are converted only when a cell is drawn.
            return colonna < m_righe[riga].size() ? Q(m_righe[riga][colonna]) : QString();
        }
        // Only the first column carries a tick box; the other columns return no check state, so
        // the view draws none there.
        if (ruolo == Qt::CheckStateRole && colonna == 0) {
            return m_spunte[riga] ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    bool setData(const QModelIndex& i, const QVariant& valore, int ruolo) override {
        if (!i.isValid() || i.column() != 0 || ruolo != Qt::CheckStateRole) {
            return false;
        }
        // Any state other than Qt::Checked, including partially checked, clears the tick.
        m_spunte[static_cast<std::size_t>(i.row())] = static_cast<Qt::CheckState>(valore.toInt()) == Qt::Checked;
        emit dataChanged(i, i, {Qt::CheckStateRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        // ItemNeverHasChildren lets the view skip child lookups on every row of this flat table.
        Qt::ItemFlags f = QAbstractTableModel::flags(i) | Qt::ItemNeverHasChildren;
        return i.column() == 0 ? f | Qt::ItemIsUserCheckable : f;
    }
    QVariant headerData(int sezione, Qt::Orientation verso, int ruolo) const override {
        if (verso == Qt::Horizontal && ruolo == Qt::DisplayRole) {
            return m_intestazioni.value(sezione);
        }
        return QAbstractTableModel::headerData(sezione, verso, ruolo);
    }

    // One dataChanged spans rows 0 to the last, so ticking 3000 rows sends a single signal rather
    // than 3000. An empty model sends nothing, because its last row index would be -1.
    void SpuntaTutte(bool spunta) {
        std::fill(m_spunte.begin(), m_spunte.end(), spunta);
        if (!m_spunte.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
        }
    }
    const std::vector<bool>& Spunte() const { return m_spunte; }

private:
    QStringList m_intestazioni;
    std::vector<std::vector<std::string>> m_righe;
    std::vector<bool> m_spunte;
};

namespace {

// Surname first, joined by one space: "Rossi" and "Mario" give "Rossi Mario".
std::string CognomeNome(const std::string& cognome, const std::string& nome) { return cognome + " " + nome; }


// Maps the entries in list order, so position n of the result is entry n of the list. Combo
// indexes depend on this to match the indexes later given to Scegli.
template <typename T, typename F>
std::vector<std::string> Voci(const ListaScelta<T>& lista, F testo) {
    std::vector<std::string> out;
    for (const auto& v : lista.voci) {
        out.push_back(testo(v));
    }
    return out;
}

std::vector<std::string> NomiTrim(const ListaScelta<TPersona>& l) {
    return Voci(l, [](const TPersona& p) { return Trim(CognomeNome(p.Cognome, p.Nome)); });
}

std::vector<std::string> Interni(const SceltaDocumento& s) {
    return Voci(s.ResponsabiliInterni, [](const TRespInterno& p) { return Trim(CognomeNome(p.Cognome, p.Nome)); });
}

} // namespace

// Member order matters here. m_scelta is built before the body runs, and its constructor refills
// stato.scelta and chooses defaults, so the combos and the table below read the fresh lists.
TFormSceltaDati::TFormSceltaDati(Applicazione& app, StatoDocumenti& stato, const VoceCatalogo& voce, QWidget* parent)
    : QDialog(parent), m_app(app), m_stato(stato), m_voce(voce), m_scelta(app.Documenti(), stato, voce),
      m_pagina(new QWidget(this)), m_tutti(new QPushButton(QStringLiteral("Seleziona tutti"), this)),
      m_nessuno(new QPushButton(QStringLiteral("Deseleziona tutti"), this)) {
    // The destructor clears the flag again, so it stays set exactly while the dialog object
    // exists.
    m_app.BloccoCambioNodo = true;
    setObjectName(QStringLiteral("TFormSceltaDati"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Scelta dati"));
    // The tabs are hidden: the page control shows the one page of this document.
    auto* pagine = new QStackedWidget(this);
    pagine->setObjectName(QStringLiteral("PageControl1"));
    pagine->addWidget(m_pagina);
    m_pagina->setObjectName(QStringLiteral("Pagina"));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_tutti->setObjectName(QStringLiteral("btnSelezionaTutti"));
    m_nessuno->setObjectName(QStringLiteral("btnDeselezionaTutti"));
    for (auto* b : {ok, annulla, m_tutti, m_nessuno}) {
        // Drops the '&' mnemonic marker so the accessible name reads "OK" rather than "&OK".
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    }

    const SceltaDocumento& s = stato.scelta;
    auto* layoutPagina = new QVBoxLayout(m_pagina);
    // Column headers with their widths in pixels. An empty result means the page uses combo boxes
    // instead of a ticked table.
    const auto colonne = [&]() -> std::vector<std::pair<QString, int>> {
        switch (voce.pagina) {
        case Pagina::Incaricati:
            return {{QStringLiteral("Nominativo"), 200}, {QStringLiteral("Responsabile"), 200}};
        case Pagina::Docenti:
        case Pagina::Collaboratori:
            return {{QStringLiteral("Cognome"), 100},
                    {QStringLiteral("Nome"), 100},
                    {QStringLiteral("Presso"), 100},
                    {QStringLiteral("Area"), 100}};
        default:
            return {};
        }
    }();
    if (!colonne.empty()) {
        const char* testo = voce.pagina == Pagina::Incaricati
                                ? "Seleziona gli incaricati di cui si vuole stampare la lettera di incarico."
                            : voce.pagina == Pagina::Docenti
                                ? "Seleziona i docenti incaricati di cui si vuole stampare la lettera di incarico."
                                : "Seleziona i collaboratori scolastici incaricati di cui si vuole stampare la "
                                  "lettera di incarico.";
        auto* pannello = new QLabel(QString::fromLatin1(testo), m_pagina);
        pannello->setObjectName(QStringLiteral("Panel1"));
        pannello->setWordWrap(true);
        pannello->setFrameShape(QFrame::Panel);
        layoutPagina->addWidget(pannello);
        m_lista = new QTreeView(m_pagina);
        m_lista->setObjectName(QStringLiteral("lvLista"));
        m_lista->setAccessibleName(QStringLiteral("Elenco"));
        m_lista->setRootIsDecorated(false);
        m_lista->setUniformRowHeights(true);
        QStringList titoli;
        for (const auto& c : colonne) {
            titoli << c.first;
        }
        // The rows come from SceltaDati::RigheLista, the same source that sized m_scelta.spuntate,
        // so the model's ticks and spuntate line up index for index.
        m_modello = new ModelloScelta(titoli, m_scelta.RigheLista(), m_lista);
        m_lista->setModel(m_modello);
        for (std::size_t c = 0; c < colonne.size(); ++c) {
            m_lista->setColumnWidth(static_cast<int>(c), colonne[c].second);
        }
        layoutPagina->addWidget(m_lista);
    } else {
        switch (voce.pagina) {
        case Pagina::RespInterno:
            AggiungiTendina(QStringLiteral("Responsabile"), "ResponsabiliInterni", Interni(s));
            break;
        case Pagina::RespEsterno:
            AggiungiTendina(QStringLiteral("Responsabile esterno"), "ResponsabiliEsterni",
                            Voci(s.ResponsabiliEsterni, [](const TRespEsterni& p) { return p.Responsabile; }));
            break;
        case Pagina::Installatore:
            AggiungiTendina(QStringLiteral("Installatori esterni"), "InstallatoriEsterni",
                            Voci(s.InstallatoriEsterni, [](const TInstEsterni& p) { return p.Nome; }));
            break;
        case Pagina::Accesso:
            // The access page needs two choices, the internal manager and the person with access,
            // so it gets two combo boxes.
            AggiungiTendina(QStringLiteral("Responsabile"), "ResponsabiliInterni", Interni(s));
            AggiungiTendina(QStringLiteral("Resp. Accesso al luogo dove sono i dati"), "ResponsabiliAccesso",
                            Voci(s.ResponsabiliAccesso,
                                 [](const TRespAccesso& p) { return CognomeNome(p.Cognome, p.Nome); }));
            break;
        case Pagina::Amministratore:
            AggiungiTendina(QStringLiteral("Responsabile"), "AmministratoriSistema", NomiTrim(s.AmministratoriSistema));
            break;
        case Pagina::Custode:
            AggiungiTendina(QStringLiteral("Responsabile"), "CustodiPassword", NomiTrim(s.CustodiPassword));
            break;
        default:
            break;
        }
        // The stretch keeps the combo boxes at the top of the fixed-size page.
        layoutPagina->addStretch(1);
    }
    // Ticking all or none only applies to the table, so these buttons are hidden on combo pages.
    m_tutti->setVisible(m_lista != nullptr);
    m_nessuno->setVisible(m_lista != nullptr);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_tutti);
    pulsanti->addWidget(m_nessuno);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pagine, 1);
    l->addLayout(pulsanti);

    connect(ok, &QPushButton::clicked, this, &TFormSceltaDati::Conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tutti, &QPushButton::clicked, this, [this] { SpuntaTutti(true); });
    connect(m_nessuno, &QPushButton::clicked, this, [this] { SpuntaTutti(false); });
    setFixedSize(m_lista != nullptr ? QSize(460, 360) : QSize(420, 200));
    ok->setFocus();
}

TFormSceltaDati::~TFormSceltaDati() { m_app.BloccoCambioNodo = false; }

void TFormSceltaDati::AggiungiTendina(const QString& etichetta, const std::string& lista,
                                  const std::vector<std::string>& voci) {
    // Relies on the constructor having installed a QVBoxLayout on m_pagina before the first call.
    auto* forma = qobject_cast<QVBoxLayout*>(m_pagina->layout());
    auto* label = new QLabel(etichetta, m_pagina);
    auto* tendina = new QComboBox(m_pagina);
    tendina->setObjectName(QString::fromStdString("cb" + lista));
    tendina->setAccessibleName(etichetta);
    label->setBuddy(tendina);
    for (const auto& v : voci) {
        tendina->addItem(Q(v));
    }
    // SceltaDati has already chosen the first entry of every list that has any.
    tendina->setCurrentIndex(voci.empty() ? -1 : 0);
    forma->addWidget(label);
    forma->addWidget(tendina);
    // Each list name is kept with its combo so that Conferma can hand the index back to
    // SceltaDocumento::Scegli by name.
    m_tendine.emplace_back(lista, tendina);
}

void TFormSceltaDati::SpuntaTutti(bool spunta) {
    // Combo pages have no model, so the call does nothing there.
    if (m_modello != nullptr) {
        m_modello->SpuntaTutte(spunta);
    }
}

void TFormSceltaDati::Conferma() {
    if (m_lista != nullptr) {
        const auto& spunte = m_modello->Spunte();
        // The loop is bounded by both sizes. Both vectors come from RigheLista and normally match.
        for (std::size_t i = 0; i < spunte.size() && i < m_scelta.spuntate.size(); ++i) {
            m_scelta.spuntate[i] = spunte[i];
        }
        // Tested here as well as in SceltaDati::Conferma, so the dialog knows whether to hide
        // itself and close.
        const bool nessuna = std::none_of(m_scelta.spuntate.begin(), m_scelta.spuntate.end(), [](bool b) { return b; });
        // The choice is made: the save dialog, the progress and the result come without it in front.
        if (!nessuna) {
            hide();
        }
        // Failures are reported by the generation code itself, and its result is not read here, so
        // the dialog closes either way.
        m_scelta.Conferma();
        // With nothing checked the dialog has said "Selezionare un dato!" and stays open.
        if (!nessuna) {
            accept();
        }
        return;
    }
    for (const auto& [lista, tendina] : m_tendine) {
        const int i = tendina->currentIndex();
        // A combo with no entries has index -1. That becomes an empty choice, and the document
        // names nobody from that list.
        m_stato.scelta.Scegli(lista, i >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(i)) : std::nullopt);
    }
    hide();
    m_scelta.Conferma();
    accept();
}

void EseguiComandoDocumento(Applicazione& app, StatoDocumenti& stato, const VoceCatalogo& voce, QWidget* parent) {
    // Documents that name no persons skip the dialog and run at once.
    if (voce.pagina == Pagina::Nessuna) {
        EseguiComando(app.Documenti(), stato, voce);
        return;
    }
    TFormSceltaDati dlg(app, stato, voce, parent);
    // Modal: generation runs inside Conferma while exec is still running. Leaving this scope
    // destroys the dialog, which clears BloccoCambioNodo.
    dlg.exec();
}

} // namespace custos::ui
