/*
 * Builds an options dialog whose left list picks one of four pages in a stacked widget by the
 * page's object name. On construction the fields are filled through Riempi from ValoriDaParametri;
 * Predefiniti refills them from ValoriPredefiniti after a yes/no question, and Conferma collects
 * every field into a ValoriOpzioni and lets ApplicaOpzioni check it and store it in app.ini and
 * app.parametri. An error from ApplicaOpzioni moves the list to the page of the faulty field and
 * keeps the dialog open; only a clean result accepts it.
 */
#include "shell/ui/TFormOpzioni.h"

#include "shell/Applicazione.h"
#include "shell/Opzioni.h"
#include "shell/Password.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// Creates a line edit owned by parent and carrying the given object name.
QLineEdit* Casella(QWidget* parent, const char* nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// A margin box accepts up to four digits and may be empty, so it holds 0 to 9999 or nothing; the
// box itself lets a blank through to Conferma.
QLineEdit* Margine(QWidget* parent, const char* nome) {
    auto* e = Casella(parent, nome);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
    e->setMaximumWidth(80);
    return e;
}

} // namespace

TFormOpzioni::TFormOpzioni(Applicazione& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_pagine(new QTreeWidget(this)), m_testata(new QLabel(this)),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("TFormOpzioni"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Opzioni"));

    m_pagine->setObjectName(QStringLiteral("tvPagine"));
    m_pagine->setHeaderHidden(true);
    m_pagine->setFixedWidth(137);
    m_pagine->setRootIsDecorated(false);
    m_testata->setObjectName(QStringLiteral("PanelTestata"));
    m_testata->setAutoFillBackground(true);
    QPalette pal = m_testata->palette();
    // The header takes the active palette's highlight color as its background, with white bold
    // text.
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::WindowText, Qt::white);
    m_testata->setPalette(pal);
    QFont f = m_testata->font();
    f.setBold(true);
    f.setPixelSize(13);
    m_testata->setFont(f);
    m_testata->setMinimumHeight(22);

    // "Videoscrittura"
    auto* pVideo = new QWidget(m_stack);
    pVideo->setObjectName(QStringLiteral("Videoscrittura"));
    m_percorso = Casella(pVideo, "xPercorso");
    auto* sfoglia = new QPushButton(QStringLiteral("..."), pVideo);
    sfoglia->setObjectName(QStringLiteral("btnSfoglia"));
    auto* gVideo = new QGroupBox(QStringLiteral("Percorso videoscrittura"), pVideo);
    auto* lv = new QHBoxLayout(gVideo);
    lv->addWidget(new QLabel(QStringLiteral("Percorso"), gVideo));
    lv->addWidget(m_percorso, 1);
    lv->addWidget(sfoglia);
    (new QVBoxLayout(pVideo))->addWidget(gVideo);
    // The vertical layout was created without a name just above, so it is fetched back from pVideo
    // to add the stretch under the group.
    qobject_cast<QVBoxLayout*>(pVideo->layout())->addStretch();
    // A cancelled file dialog returns an empty string, which leaves the current path unchanged.
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this);
        if (!f.isEmpty()) {
            m_percorso->setText(f);
        }
    });

    // "Relazione"
    auto* pRel = new QWidget(m_stack);
    pRel->setObjectName(QStringLiteral("Relazione"));
    auto* gMargini = new QGroupBox(QStringLiteral("Margini"), pRel);
    auto* fm = new QFormLayout(gMargini);
    m_superiore = Margine(gMargini, "xMargineSuperiore");
    m_sinistro = Margine(gMargini, "xMargineSinistro");
    m_inferiore = Margine(gMargini, "xMargineInferiore");
    m_destro = Margine(gMargini, "xMargineDestro");
    fm->addRow(QStringLiteral("Margine superiore (mm)"), m_superiore);
    fm->addRow(QStringLiteral("Margine sinistro (mm)"), m_sinistro);
    fm->addRow(QStringLiteral("Margine inferiore (mm)"), m_inferiore);
    fm->addRow(QStringLiteral("Margine destro (mm)"), m_destro);
    auto* gOpzioni = new QGroupBox(QStringLiteral("Opzioni"), pRel);
    gOpzioni->setObjectName(QStringLiteral("gbOpzioni"));
    m_subito = new QCheckBox(QStringLiteral("Visualizza subito la relazione creata"), gOpzioni);
    m_subito->setObjectName(QStringLiteral("xVisualizzaSubito"));
    (new QVBoxLayout(gOpzioni))->addWidget(m_subito);
    // The group is built and filled like any other but stays hidden, so m_subito still carries its
    // value through Riempi and Conferma.
    gOpzioni->hide();
    auto* lr = new QVBoxLayout(pRel);
    lr->addWidget(gMargini);
    lr->addWidget(gOpzioni);
    lr->addStretch();

    // "Varie"
    auto* pVarie = new QWidget(m_stack);
    pVarie->setObjectName(QStringLiteral("Varie"));
    auto* gPers = new QGroupBox(QStringLiteral("Personalizzazioni"), pVarie);
    m_grafico = new QCheckBox(QStringLiteral("Mostra grafico"), gPers);
    m_grafico->setObjectName(QStringLiteral("xMostraGrafico"));
    m_richiedi = new QCheckBox(QStringLiteral("Richiedi password per accedere al programma"), gPers);
    m_richiedi->setObjectName(QStringLiteral("xRichiediPassword"));
    m_etichettaPassword = new QLabel(QStringLiteral("Password"), gPers);
    m_password = Casella(gPers, "xPassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*' for each character
    // The box cuts input at kPasswordMassima characters; the 8-character minimum is checked only
    // when ApplicaOpzioni reports PasswordCorta.
    m_password->setMaxLength(static_cast<int>(kPasswordMassima));
    m_minimo = new QLabel(QStringLiteral("Minimo 8 caratteri"), gPers);
    auto* lp = new QGridLayout(gPers);
    lp->addWidget(m_grafico, 0, 0, 1, 3);
    lp->addWidget(m_richiedi, 1, 0, 1, 3);
    lp->addWidget(m_etichettaPassword, 2, 0);
    lp->addWidget(m_password, 2, 1);
    lp->addWidget(m_minimo, 2, 2);
    auto* gNotifica = new QGroupBox(QStringLiteral("Notifica"), pVarie);
    gNotifica->setObjectName(QStringLiteral("gbNotifica"));
    m_office2000 = new QRadioButton(QStringLiteral("Notifica compatibile Office 2000 / XP"), gNotifica);
    m_office2000->setObjectName(QStringLiteral("xNotifica2000"));
    m_office97 = new QRadioButton(QStringLiteral("Notifica compatibile Office 97"), gNotifica);
    m_office97->setObjectName(QStringLiteral("xNotifica97"));
    auto* ln = new QVBoxLayout(gNotifica);
    ln->addWidget(m_office2000);
    ln->addWidget(m_office97);
    // Hidden like gbOpzioni; the two radio buttons are still filled by Riempi and read by
    // Conferma.
    gNotifica->hide();
    auto* lvarie = new QVBoxLayout(pVarie);
    lvarie->addWidget(gPers);
    lvarie->addWidget(gNotifica);
    lvarie->addStretch();
    // Toggling the checkbox enables or disables the password row, and disabling empties the box.
    connect(m_richiedi, &QCheckBox::toggled, this, &TFormOpzioni::AbilitaPassword);

    // "Scuola": the installation's school, shown in the title and printed in the documents.
    auto* pScuola = new QWidget(m_stack);
    pScuola->setObjectName(QStringLiteral("Scuola"));
    auto* gScuola = new QGroupBox(QStringLiteral("Scuola"), pScuola);
    auto* fs = new QFormLayout(gScuola);
    m_intestazione = Casella(gScuola, "xIntestazioneScuola");
    m_nomeScuola = Casella(gScuola, "xNomeScuola");
    m_citta = Casella(gScuola, "xCittaScuola");
    fs->addRow(QStringLiteral("Intestazione"), m_intestazione);
    fs->addRow(QStringLiteral("Nome"), m_nomeScuola);
    fs->addRow(QStringLiteral("Città"), m_citta);
    auto* ls = new QVBoxLayout(pScuola);
    ls->addWidget(gScuola);
    ls->addStretch();

    // Each page's object name is both its list label and the key Pagina looks for, so list order
    // is stack order: 0 Videoscrittura, 1 Relazione, 2 Varie, 3 Scuola; Conferma selects items 1
    // and 2 by these positions.
    for (auto* p : {pVideo, pRel, pVarie, pScuola}) {
        m_stack->addWidget(p);
        auto* voce = new QTreeWidgetItem(QStringList{p->objectName()});
        voce->setIcon(0, IconaNodo(1));
        m_pagine->addTopLevelItem(voce);
    }
    // The item is null when no item is current; the page shown then stays as it was.
    connect(m_pagine, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr) {
            MostraPagina(item->text(0));
        }
    });

    auto* predefiniti = new QPushButton(QStringLiteral("&Default"), this);
    predefiniti->setObjectName(QStringLiteral("btnDefault"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* esci = new QPushButton(QStringLiteral("&Esci"), this);
    esci->setObjectName(QStringLiteral("btnEsci"));
    connect(predefiniti, &QPushButton::clicked, this, &TFormOpzioni::Predefiniti);
    connect(ok, &QPushButton::clicked, this, &TFormOpzioni::Conferma);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);

    auto* destra = new QVBoxLayout;
    destra->addWidget(m_testata);
    destra->addWidget(m_stack, 1);
    auto* centro = new QHBoxLayout;
    centro->addWidget(m_pagine);
    centro->addLayout(destra, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(predefiniti);
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(esci);
    auto* l = new QVBoxLayout(this);
    l->addLayout(centro, 1);
    l->addLayout(pulsanti);
    setFixedSize(560, 340); // dialog border: not resizable

    // Fields are filled before the first page is selected, and the first page's name is put in the
    // header.
    Riempi(ValoriDaParametri(m_app.parametri));
    m_pagine->setCurrentItem(m_pagine->topLevelItem(0));
    MostraPagina(m_pagine->topLevelItem(0)->text(0));
}

// findChild searches all descendants of the stack, so a page name must not also be used by a
// widget inside the pages, or that widget could be found instead.
QWidget* TFormOpzioni::Pagina(const QString& nome) { return m_stack->findChild<QWidget*>(nome); }

// The header shows the name even when no page matches, and then the stack keeps its current page.
void TFormOpzioni::MostraPagina(const QString& nome) {
    m_testata->setText(QLatin1Char(' ') + nome);
    if (QWidget* p = Pagina(nome)) {
        m_stack->setCurrentWidget(p);
    }
}

// Unchecking empties the password, so Conferma then reads an empty password.
void TFormOpzioni::AbilitaPassword(bool si) {
    m_etichettaPassword->setEnabled(si);
    m_password->setEnabled(si);
    m_minimo->setEnabled(si);
    if (!si) {
        m_password->clear();
    }
}

// setChecked emits toggled only on a change, so AbilitaPassword is also called directly to set the
// row when the state stays the same; it runs before setText, so its clearing cannot erase the
// loaded password.
void TFormOpzioni::Riempi(const ValoriOpzioni& v) {
    m_percorso->setText(Q(v.videoscrittura));
    m_superiore->setText(Q(v.margineSuperiore));
    m_inferiore->setText(Q(v.margineInferiore));
    m_sinistro->setText(Q(v.margineSinistro));
    m_destro->setText(Q(v.margineDestro));
    m_subito->setChecked(v.visualizzaSubito);
    m_grafico->setChecked(v.visualizzaGrafico);
    m_office2000->setChecked(v.notificaOffice2000);
    m_office97->setChecked(v.notificaOffice97);
    m_richiedi->setChecked(v.passwordRichiesta);
    AbilitaPassword(v.passwordRichiesta);
    m_password->setText(Q(v.password));
    m_intestazione->setText(Q(v.intestazioneScuola));
    m_nomeScuola->setText(Q(v.nomeScuola));
    m_citta->setText(Q(v.cittaScuola));
}

// After a yes, starts from the stored parameters but takes the margins and school fields as typed
// in the boxes, then shows what ValoriPredefiniti returns; nothing is saved until Conferma. A box
// Cp cannot convert gives an empty string.
void TFormOpzioni::Predefiniti() {
    if (!m_app.interazione.DomandaSiNo("Confermi l'operazione?")) {
        return;
    }
    ValoriOpzioni v = ValoriDaParametri(m_app.parametri);
    v.margineSuperiore = Cp(m_superiore->text()).value_or("");
    v.margineInferiore = Cp(m_inferiore->text()).value_or("");
    v.margineSinistro = Cp(m_sinistro->text()).value_or("");
    v.margineDestro = Cp(m_destro->text()).value_or("");
    v.intestazioneScuola = Cp(m_intestazione->text()).value_or("");
    v.nomeScuola = Cp(m_nomeScuola->text()).value_or("");
    v.cittaScuola = Cp(m_citta->text()).value_or("");
    Riempi(ValoriPredefiniti(v));
}

// Converts the nine text boxes in table order and stops at the first one Cp rejects, focusing it
// with nothing saved.
void TFormOpzioni::Conferma() {
    ValoriOpzioni v;
    const std::pair<QLineEdit*, std::string*> testi[] = {
        {m_percorso, &v.videoscrittura},     {m_superiore, &v.margineSuperiore}, {m_inferiore, &v.margineInferiore},
        {m_sinistro, &v.margineSinistro},    {m_destro, &v.margineDestro},       {m_password, &v.password},
        {m_intestazione, &v.intestazioneScuola}, {m_nomeScuola, &v.nomeScuola},  {m_citta, &v.cittaScuola}};
    for (const auto& [casella, campo] : testi) {
        const auto t = Cp(casella->text());
        if (!t) {
            m_app.interazione.Informazione("Il testo contiene caratteri che il programma non pu\xF2 memorizzare.");
            casella->setFocus();
            return;
        }
        *campo = *t;
    }
    v.visualizzaSubito = m_subito->isChecked();
    v.visualizzaGrafico = m_grafico->isChecked();
    v.notificaOffice2000 = m_office2000->isChecked();
    v.notificaOffice97 = m_office97->isChecked();
    v.passwordRichiesta = m_richiedi->isChecked();
    // PasswordCorta returns to item 2 (Varie) and focuses the password, MargineNonValido to item 1
    // (Relazione); changing the item shows the page through currentItemChanged, and only Nessuno
    // accepts the dialog.
    switch (ApplicaOpzioni(m_app.ini, m_app.parametri, v)) {
    case ErroreOpzioni::PasswordCorta:
        m_app.interazione.Informazione("LA PASSWORD DEVE CONTENERE ALMENO 8 CARATTERI!");
        m_pagine->setCurrentItem(m_pagine->topLevelItem(2));
        m_password->setFocus();
        return;
    case ErroreOpzioni::MargineNonValido:
        m_app.interazione.Informazione("Inserire un numero intero in ogni margine.");
        m_pagine->setCurrentItem(m_pagine->topLevelItem(1));
        return;
    case ErroreOpzioni::Nessuno:
        accept();
        return;
    }
}

} // namespace custos::ui
