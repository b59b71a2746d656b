/*
 * Provides two privacy-group dialogs that share the Bottoni helper. TFormMembroInsMod edits one
 * member's surname, name and profile through DialogoGruppoPrivacy. Mostra fills the three boxes,
 * and Conferma stores them, confirms, then closes the window or redisplays the fields.
 * TFormElencoPersone lists the given persons unticked, mirrors each tick into `m_scelta.spunte` by
 * index, and confirms the choice through it before closing.
 */
#include "sections/ui/TFormMembroInsMod.h"

#include "sections/ui/FrameSezione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// When given, a third button, then "&OK" and "&Annulla", in one row at the bottom right.
QHBoxLayout* Bottoni(QDialog* d, QPushButton*& ok, QPushButton*& annulla, QPushButton* terzo = nullptr) {
    // Only Annulla is connected here; callers connect OK themselves. OK is the default, and the
    // other buttons have autoDefault off.
    ok = new QPushButton(QStringLiteral("&OK"), d);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    annulla = new QPushButton(QStringLiteral("&Annulla"), d);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    annulla->setAutoDefault(false);
    QObject::connect(annulla, &QPushButton::clicked, d, &QDialog::reject);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    if (terzo != nullptr) {
        terzo->setAutoDefault(false);
        h->addWidget(terzo);
    }
    h->addWidget(ok);
    h->addWidget(annulla);
    return h;
}

} // namespace

// The three boxes are created in the initializers, parented to the dialog.
TFormMembroInsMod::TFormMembroInsMod(SezGruppoPrivacy& sezione, DialogoGruppoPrivacy::Modo modo, QWidget* parent)
    : QDialog(parent), m_sezione(sezione), m_dialogo(sezione, modo), m_cognome(new QLineEdit(this)),
      m_nome(new QLineEdit(this)), m_profilo(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFormMembroInsMod"));
    AdattaAlloSchermo(this);
    setWindowTitle(Q(m_dialogo.Titolo()));
    m_cognome->setObjectName(QStringLiteral("xCognome"));
    m_nome->setObjectName(QStringLiteral("xNome"));
    m_profilo->setObjectName(QStringLiteral("xProfilo"));
    // The grid has no parent until it is added to the vertical layout below.
    auto* g = new QGridLayout;
    g->addWidget(Etichetta(QStringLiteral("Cognome"), m_cognome, this), 0, 0);
    g->addWidget(m_cognome, 0, 1);
    g->addWidget(Etichetta(QStringLiteral("Nome"), m_nome, this), 1, 0);
    g->addWidget(m_nome, 1, 1);
    g->addWidget(Etichetta(QStringLiteral("Profilo"), m_profilo, this), 2, 0);
    g->addWidget(m_profilo, 2, 1);
    g->setColumnStretch(1, 1);

    auto* multiplo = new QPushButton(QStringLiteral("&Inserimento multiplo..."), this);
    multiplo->setObjectName(QStringLiteral("btnMultiplo"));
    // The dialog decides whether multiple insertion is offered.
    multiplo->setVisible(m_dialogo.MultiploVisibile());
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
    auto* bottoni = Bottoni(this, ok, annulla, multiplo);
    connect(ok, &QPushButton::clicked, this, [this] { Conferma(false); });
    connect(multiplo, &QPushButton::clicked, this, [this] { Conferma(true); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(bottoni);
    setMinimumWidth(420);
    setTabOrder(m_cognome, m_nome);
    setTabOrder(m_nome, m_profilo);
    setTabOrder(m_profilo, multiplo);
    setTabOrder(multiplo, ok);
    setTabOrder(ok, annulla);

    // Fills the boxes and sets the focus once the buttons and tab order exist.
    Mostra();
}

void TFormMembroInsMod::Mostra() {
    m_cognome->setText(Q(m_dialogo.xCognome));
    m_nome->setText(Q(m_dialogo.xNome));
    m_profilo->setText(Q(m_dialogo.xProfilo));
    // Focus goes to the box whose object name matches Fuoco(); a name that matches no box leaves
    // the focus where it is.
    if (auto* f = findChild<QWidget*>(Q(m_dialogo.Fuoco()))) {
        f->setFocus();
    }
}

void TFormMembroInsMod::Conferma(bool multiplo) {
    auto& in = m_sezione.interazione();
    // The three boxes are stored in order and `||` stops at the first refused value; the boxes
    // before it are already stored, and the focus does not move.
    if (!TestoCp(m_cognome->text(), m_dialogo.xCognome, in) || !TestoCp(m_nome->text(), m_dialogo.xNome, in) ||
        !TestoCp(m_profilo->text(), m_dialogo.xProfilo, in)) {
        return;
    }
    auto esito = DialogoGruppoPrivacy::Esito::Resta;
    // If Tenta fails, `esito` stays Resta and the window stays open without redisplaying the
    // fields.
    if (!Tenta(in, [&] { esito = m_dialogo.Conferma(multiplo); })) {
        return;
    }
    if (esito == DialogoGruppoPrivacy::Esito::Chiudi) {
        accept();
        return;
    }
    // Otherwise the window stays open with the fields as the confirmation left them.
    Mostra();
}

TFormElencoPersone::TFormElencoPersone(SezGruppoPrivacy& sezione, std::vector<PersonaScelta> persone, QWidget* parent)
    : QDialog(parent), m_sezione(sezione), m_scelta(sezione, std::move(persone)) {
    setObjectName(QStringLiteral("TFormElencoPersone"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Elenco persone"));
    m_lista = CreaLista(this, QStringLiteral("ListView1"),
                        {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Profilo")}, {150, 150, 270});
    m_lista->setAccessibleName(QStringLiteral("Elenco persone"));
    m_lista->setMinimumSize(600, 260);
    QList<QTreeWidgetItem*> voci;
    // Every person starts unticked, and items follow the order of `persone`, so item index equals
    // person index.
    for (const auto& p : m_scelta.persone) {
        auto* v = new QTreeWidgetItem(QStringList{Q(p.cognome), Q(p.nome), Q(p.profilo)});
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        v->setCheckState(0, Qt::Unchecked);
        voci << v;
    }
    m_lista->addTopLevelItems(voci);
    connect(m_lista, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* v, int colonna) {
        const int i = m_lista->indexOfTopLevelItem(v);
        // A tick is written back only for column 0 and an index inside `spunte`.
        if (colonna == 0 && i >= 0 && static_cast<std::size_t>(i) < m_scelta.spunte.size()) {
            m_scelta.spunte[static_cast<std::size_t>(i)] = v->checkState(0) == Qt::Checked;
        }
    });
    QPushButton* ok = nullptr;
    QPushButton* annulla = nullptr;
    auto* bottoni = Bottoni(this, ok, annulla);
    connect(ok, &QPushButton::clicked, this, [this] { Conferma(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_lista, 1);
    l->addLayout(bottoni);
    setTabOrder(m_lista, ok);
    setTabOrder(ok, annulla);
}

void TFormElencoPersone::Conferma() {
    // The picker closes also after a failed save: the members added stay in the list and the message said why.
    Tenta(m_sezione.interazione(), [this] { m_scelta.Conferma(); });
    // Closes even when Tenta fails.
    accept();
}

} // namespace custos::ui
