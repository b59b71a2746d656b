/*
 * Lists what the project still lacks for its documents and lets the user jump to each item. The
 * constructor builds the widgets, routes Enter, double click and the "Vai" button to Vai, and ends
 * with Aggiorna so the list is filled before the dialog is first shown. Aggiorna rebuilds
 * m_mancanze and the list in the same order, so row r of the list is m_mancanze[r]. Vai relies on
 * that to pick the finding, hides the dialog and passes a copy of it to the callback given at
 * construction.
 */
#include "sections/ui/TFormVerificaAdempimenti.h"

#include "sections/NodiGdpr.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"
#include "store/TabellaNodi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

// The accessible name drops the '&' mnemonic markers, so "A&ggiorna" is read as "Aggiorna".
// autoDefault is off so that no button becomes the dialog's default and takes the Enter meant for
// the list.
QPushButton* Pulsante(QWidget* parent, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAccessibleName(QString(testo).remove(QLatin1Char('&')));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormVerificaAdempimenti::TFormVerificaAdempimenti(Applicazione& app, std::function<void(const Mancanza&)> vai,
                                                   QWidget* parent)
    : QDialog(parent), m_tabella(app.TabellaLavoro), m_vai(std::move(vai)) {
    setObjectName(QStringLiteral("TFormVerificaAdempimenti"));
    setWindowTitle(QStringLiteral("Verifica adempimenti"));
    m_riepilogo = new QLabel(this);
    m_riepilogo->setObjectName(QStringLiteral("lRiepilogo"));
    m_riepilogo->setWordWrap(true);
    m_elenco = new QListWidget(this);
    m_elenco->setObjectName(QStringLiteral("xMancanze"));
    m_elenco->setAccessibleName(QStringLiteral("Adempimenti mancanti"));
    m_elenco->setWordWrap(true);
    m_elenco->setTextElideMode(Qt::ElideNone);
    m_elenco->setResizeMode(QListView::Adjust);
    m_elenco->setAlternatingRowColors(true);
    m_elenco->setSpacing(2);
    m_riepilogo->setBuddy(m_elenco);
    m_bVai = Pulsante(this, "bVai", QStringLiteral("&Vai"));
    m_bVai->setToolTip(QStringLiteral("Mostra il ramo del progetto dove completare il dato (anche Invio o doppio clic)"));
    auto* aggiorna = Pulsante(this, "bAggiorna", QStringLiteral("A&ggiorna"));
    aggiorna->setToolTip(QStringLiteral("Ripete la verifica con i dati attuali del progetto"));
    auto* chiudi = Pulsante(this, "bChiudi", QStringLiteral("&Chiudi"));
    auto* aiuto = Pulsante(this, "bAiuto", QStringLiteral("&Aiuto"));
    // The help lambda captures app by reference, so the application object must outlive this
    // dialog.
    connect(aiuto, &QPushButton::clicked, this, [this, &app] { MostraAiuto(app, 25, this); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_bVai);
    pulsanti->addWidget(aggiorna);
    pulsanti->addStretch(1);
    pulsanti->addWidget(aiuto);
    pulsanti->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_riepilogo);
    l->addWidget(m_elenco, 1);
    l->addLayout(pulsanti);
    setTabOrder(m_elenco, m_bVai);
    setTabOrder(m_bVai, aggiorna);
    setTabOrder(aggiorna, aiuto);
    setTabOrder(aiuto, chiudi);

    connect(m_elenco, &QListWidget::itemDoubleClicked, this, [this] { Vai(); });
    InvioApre(m_elenco, [this] { Vai(); });
    // The current row becomes -1 when the list is cleared; "Vai" stays disabled until a row is
    // current again.
    connect(m_elenco, &QListWidget::currentRowChanged, this, [this](int r) { m_bVai->setEnabled(r >= 0); });
    connect(m_bVai, &QPushButton::clicked, this, &TFormVerificaAdempimenti::Vai);
    connect(aggiorna, &QPushButton::clicked, this, &TFormVerificaAdempimenti::Aggiorna);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    resize(620, 420);
    AdattaAlloSchermo(this);
    // Fills the list and summary at construction, so the first show already has the result.
    Aggiorna();
}

void TFormVerificaAdempimenti::Aggiorna() {
    // Keeps the old row so the cursor stays near where it was. With prima 5 and 3 findings, the
    // clamp below picks row 2. With prima -1, it picks row 0.
    const int prima = m_elenco->currentRow();
    // With no project open the check is not run and the list is emptied.
    m_mancanze = m_tabella.Aperta() ? VerificaAdempimenti(m_tabella) : std::vector<Mancanza>{};
    m_elenco->clear();
    for (const auto& m : m_mancanze) {
        const auto nodo = m_tabella.NodoPerNome(m.nodo);
        // Each item has two lines: the finding's text, then an arrow and the name of the node
        // where it is fixed.
        auto* voce = new QListWidgetItem(Q(m.testo) + QStringLiteral("\n\u2192 ") + Q(m.nodo), m_elenco);
        // A finding whose node name is not found in the table still gets a row, just without an
        // icon.
        if (nodo) {
            voce->setIcon(IconaNodo(nodo->imgindex));
        }
    }
    if (!m_tabella.Aperta()) {
        m_riepilogo->setText(QStringLiteral("Nessun progetto aperto."));
    } else if (m_mancanze.empty()) {
        m_riepilogo->setText(QStringLiteral("Non manca nulla: il progetto ha tutti i dati richiesti per i documenti "
                                            "del Regolamento UE 2016/679."));
    } else {
        m_riepilogo->setText(
            QStringLiteral("Dati ancora da completare: %1. Scegliere una riga e premere Invio (o \"Vai\") per "
                           "andare al ramo dove completarli; Ctrl+Maiusc+V riapre questa finestra e ripete la "
                           "verifica.")
                .arg(m_mancanze.size()));
    }
    // With nothing to show, only the summary line stays visible.
    m_elenco->setVisible(!m_mancanze.empty());
    if (!m_mancanze.empty()) {
        m_elenco->setCurrentRow(std::clamp(prima, 0, static_cast<int>(m_mancanze.size()) - 1));
    }
    m_bVai->setEnabled(!m_mancanze.empty());
}

void TFormVerificaAdempimenti::Vai() {
    const int r = m_elenco->currentRow();
    // Stops when no row is current, when the row is past the findings, or when no callback was
    // given.
    if (r < 0 || static_cast<std::size_t>(r) >= m_mancanze.size() || !m_vai) {
        return;
    }
    // A copy: going there may refresh this window. On a small screen the window would cover the frame
    // where the user fixes it: it steps aside until the menu brings it back, checked again.
    const Mancanza m = m_mancanze[static_cast<std::size_t>(r)];
    // The dialog hides before the callback runs, so the frame the callback brings forward is not
    // covered.
    hide();
    m_vai(m);
}

} // namespace custos::ui
