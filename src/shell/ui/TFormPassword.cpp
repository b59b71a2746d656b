/*
 * Shows an access prompt whose close requests are ignored and whose title bar has no close button;
 * it ends through done, Accepted when VerificaAccesso grants access and Rejected through Esci.
 * Conferma converts the typed text with Cp before checking it.
 */
#include "shell/ui/TFormPassword.h"

#include "shell/Password.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace custos::ui {

TFormPassword::TFormPassword(FileIni& ini, Interazione& interazione, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_interazione(interazione), m_password(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFormPassword"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Informazioni di accesso"));
    // With CustomizeWindowHint and only the title hint, the title bar shows no close, minimize or
    // maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_password->setObjectName(QStringLiteral("xPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*' for each character
    m_password->setMaxLength(static_cast<int>(kPasswordMassima));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* esci = new QPushButton(QStringLiteral("Esci"), this);
    esci->setObjectName(QStringLiteral("btnEsci"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Password"), this), 0, 0);
    l->addWidget(m_password, 0, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("(Minimo 8 caratteri)"), this), 1, 1, 1, 2);
    l->addWidget(ok, 2, 1);
    l->addWidget(esci, 2, 2);
    // The spacer row sets a minimum width of LarghezzaTitolo for this dialog; with SetFixedSize
    // the window takes the layout's size and cannot be resized.
    l->addItem(new QSpacerItem(LarghezzaTitolo(*this), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 0, 1, 3);
    l->setSizeConstraint(QLayout::SetFixedSize); // dialog border: not resizable
    connect(ok, &QPushButton::clicked, this, &TFormPassword::Conferma);
    // "Esci" ends the program, which is the dialog's only rejection.
    connect(esci, &QPushButton::clicked, this, [this] { QDialog::done(QDialog::Rejected); });
    m_password->setFocus();
}

// Every close request from the window frame, including the system close shortcut, is ignored.
void TFormPassword::closeEvent(QCloseEvent* e) { e->ignore(); }

void TFormPassword::Conferma() {
    const auto immessa = Cp(m_password->text());
    // Text that Cp cannot convert counts as a wrong password without calling VerificaAccesso.
    const EsitoAccesso esito = immessa ? VerificaAccesso(m_ini, *immessa) : EsitoAccesso::Errata;
    switch (esito) {
    // A too-short password keeps the typed text so it can be completed.
    case EsitoAccesso::TroppoCorta:
        m_interazione.Informazione("LA PASSWORD DEVE CONTENERE ALMENO 8 CARATTERI!");
        return;
    // A wrong password empties the box and puts the focus back for a new attempt.
    case EsitoAccesso::Errata:
        m_interazione.Informazione("PASSWORD ERRATA!");
        m_password->clear();
        m_password->setFocus();
        return;
    case EsitoAccesso::Concesso:
        QDialog::done(QDialog::Accepted);
        return;
    }
}

} // namespace custos::ui
