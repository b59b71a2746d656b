/*
 * Lets the user choose whether to produce the manual with its annexes, without them, or the
 * annexes alone, and which annexes. The constructor builds one checkbox per entry of Allegati(),
 * ticked from MostraOpzioniStampa's result, and the three radio buttons drive AggiornaGruppo.
 * CreaRelazione runs the dialog modally and calls Produci only on OK. Produci hides the dialog,
 * then passes Modo and Spunte to OpzioniStampaOK.
 */
#include "report/ui/TFormOpzioniStampa.h"

#include "documents/SceltaDocumento.h"
#include "shell/Applicazione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// "MAS0402030405" -> "CheckMas04_02_03_04_05".
QString NomeCasella(const char* condizione) {
    // Drops the first three characters and splits the rest into pairs; an odd last character is
    // lost. "MAS123" gives "123", then only "12", so the name is "CheckMas12". A condition shorter
    // than three characters gives plain "CheckMas".
    const QString codice = QString::fromLatin1(condizione).mid(3);
    QStringList parti;
    for (qsizetype i = 0; i + 1 < codice.size(); i += 2) {
        parti << codice.mid(i, 2);
    }
    return QStringLiteral("CheckMas") + parti.join(QLatin1Char('_'));
}

} // namespace

TFormOpzioniStampa::TFormOpzioniStampa(Applicazione& app, StatoDocumenti& stato, QWidget* parent)
    : QDialog(parent), m_app(app), m_stato(stato),
      m_con(new QRadioButton(QStringLiteral("Manuale con allegati"), this)),
      m_senza(new QRadioButton(QStringLiteral("Manuale senza allegati"), this)),
      m_solo(new QRadioButton(QStringLiteral("Solo allegati"), this)),
      m_gruppo(new QGroupBox(QStringLiteral("Elenco allegati"), this)) {
    setObjectName(QStringLiteral("TFormOpzioniStampa"));
    setWindowTitle(QStringLiteral("Opzioni di stampa"));
    QFont piccolo = font();
    piccolo.setPointSize(8);
    // Set before the children exist, so every label, button and box inherits 8 pt.
    setFont(piccolo);

    const auto spunte = MostraOpzioniStampa(m_stato);
    m_con->setObjectName(QStringLiteral("rbConAllegati"));
    m_senza->setObjectName(QStringLiteral("rbSenzaAllegati"));
    m_solo->setObjectName(QStringLiteral("rbSoloAllegati"));
    auto* radio = new QHBoxLayout;
    for (auto* r : {m_con, m_senza, m_solo}) {
        QFont grassetto = r->font();
        grassetto.setBold(true);
        r->setFont(grassetto);
        r->setAccessibleName(r->text());
        radio->addWidget(r);
        // toggled fires for the button unchecked as well as the one checked, and AggiornaGruppo
        // reads the current state each time, so running it twice gives the same result.
        connect(r, &QRadioButton::toggled, this, [this] { AggiornaGruppo(); });
    }
    // Checked after connecting, so the group's enabled state is set through AggiornaGruppo from
    // the start.
    m_con->setChecked(true);

    m_gruppo->setObjectName(QStringLiteral("GroupBox1"));
    auto* elenco = new QVBoxLayout(m_gruppo);
    elenco->setSpacing(0);
    // Box i matches Allegati()[i] and spunte[i], so Spunte reports the ticks in the same order
    // they were loaded.
    for (std::size_t i = 0; i < kNumAllegati; ++i) {
        const Allegato& a = Allegati()[i];
        auto* c = new QCheckBox(Q(a.didascalia), m_gruppo);
        c->setObjectName(NomeCasella(a.condizione));
        c->setAccessibleName(c->text());
        c->setChecked(spunte[i]);
        elenco->addWidget(c);
        m_caselle[i] = c;
    }
    // The right-click menu repeats the two select buttons on the group itself.
    m_gruppo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* tutteMenu = new QAction(QStringLiteral("Seleziona tutti"), m_gruppo);
    tutteMenu->setObjectName(QStringLiteral("mnuSelezionaTutti"));
    auto* nessunaMenu = new QAction(QStringLiteral("Deseleziona tutti"), m_gruppo);
    nessunaMenu->setObjectName(QStringLiteral("mnuDeselezionaTutti"));
    m_gruppo->addAction(tutteMenu);
    m_gruppo->addAction(nessunaMenu);
    connect(tutteMenu, &QAction::triggered, this, [this] { SpuntaTutti(true); });
    connect(nessunaMenu, &QAction::triggered, this, [this] { SpuntaTutti(false); });

    auto* tutti = new QPushButton(QStringLiteral("&Seleziona tutti"), this);
    tutti->setObjectName(QStringLiteral("btnSelezionaTutti"));
    auto* nessuno = new QPushButton(QStringLiteral("&Deseleziona tutti"), this);
    nessuno->setObjectName(QStringLiteral("btnDeselezionaTutti"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Enter accepts the dialog, since the other buttons are not default.
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    for (auto* b : {tutti, nessuno, ok, annulla}) {
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    }
    connect(tutti, &QPushButton::clicked, this, [this] { SpuntaTutti(true); });
    connect(nessuno, &QPushButton::clicked, this, [this] { SpuntaTutti(false); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(tutti);
    pulsanti->addWidget(nessuno);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addLayout(radio);
    // On a short screen the annexes scroll; the buttons stay in view below them.
    auto* allegati = new AreaScorrevole(m_gruppo, this);
    allegati->setObjectName(QStringLiteral("AreaAllegati"));
    l->addWidget(allegati, 1);
    l->addLayout(pulsanti);
    // The designed size, widened until no annex caption is cut off in the desktop's font.
    resize(sizeHint().expandedTo(QSize(552, 549)));
    AdattaAlloSchermo(this);
}

void TFormOpzioniStampa::AggiornaGruppo() {
    // A disabled group box draws its caption in grey.
    m_gruppo->setEnabled(!m_senza->isChecked());
}

ModoStampa TFormOpzioniStampa::Modo() const {
    if (m_senza->isChecked()) {
        return ModoStampa::SenzaAllegati;
    }
    // With neither of the other two checked the mode is ConAllegati, which matches the button
    // checked at start.
    return m_solo->isChecked() ? ModoStampa::SoloAllegati : ModoStampa::ConAllegati;
}

std::array<bool, kNumAllegati> TFormOpzioniStampa::Spunte() const {
    std::array<bool, kNumAllegati> s{};
    for (std::size_t i = 0; i < kNumAllegati; ++i) {
        s[i] = m_caselle[i]->isChecked();
    }
    return s;
}

void TFormOpzioniStampa::SpuntaTutti(bool spunta) {
    // Also ticks boxes while the group is disabled, since each box is set directly.
    for (auto* c : m_caselle) {
        c->setChecked(spunta);
    }
}

bool TFormOpzioniStampa::Produci() {
    // Hiding and then processing events takes the dialog off the screen before the documents are
    // produced.
    hide();
    QApplication::processEvents();
    return OpzioniStampaOK(m_app.Documenti(), m_stato, Modo(), Spunte());
}

void CreaRelazione(Applicazione& app, StatoDocumenti& stato, QWidget* parent) {
    TFormOpzioniStampa dlg(app, stato, parent);
    if (dlg.exec() == QDialog::Accepted) {
        dlg.Produci();
    }
}

} // namespace custos::ui
