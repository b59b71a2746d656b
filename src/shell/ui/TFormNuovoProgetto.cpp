/*
 * Asks for a new project's name and passes it to ConfermaNuovoProgetto. A validator rewrites the
 * name while it is typed, and Conferma converts it with Cp, shows a wait cursor while the project
 * is created and closes the dialog only when the result is Creato.
 */
#include "shell/ui/TFormNuovoProgetto.h"

#include "shell/Applicazione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// A typed blank becomes "_"; slashes and control characters never enter the box.
class ValidatoreNome final : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text instead of rejecting it: blanks become underscores, both slash kinds and
    // codes below 32 or equal to 127 are dropped, and the result is always Acceptable. Typing "a
    // b/c" leaves "a_bc".
    State validate(QString& input, int& /*pos*/) const override {
        input.replace(QLatin1Char(' '), QLatin1Char('_'));
        input.remove(QLatin1Char('/'));
        input.remove(QLatin1Char('\\'));
        input.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
        return Acceptable;
    }
};

} // namespace

TFormNuovoProgetto::TFormNuovoProgetto(Applicazione& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_nome(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFormNuovoProgetto"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Nuovo progetto"));
    auto* testata = new QLabel(
        QStringLiteral("Il programma crea una cartella corrispondente al nome del file e un file all'interno della "
                       "stessa, che conterrà i dati nella cartella comesse nel path di installazione."),
        this);
    testata->setObjectName(QStringLiteral("PanelTestata"));
    testata->setWordWrap(true);
    testata->setAutoFillBackground(true);
    testata->setBackgroundRole(QPalette::Base);
    testata->setMargin(8);
    m_nome->setObjectName(QStringLiteral("xNomeFile"));
    // The validator is parented to the box, which owns and deletes it.
    m_nome->setValidator(new ValidatoreNome(m_nome));
    auto* etichetta = new QLabel(QStringLiteral("Nome file"), this);
    etichetta->setBuddy(m_nome);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));

    auto* riga = new QHBoxLayout;
    riga->addWidget(etichetta);
    riga->addWidget(m_nome, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(testata);
    l->addLayout(riga);
    l->addStretch();
    l->addLayout(pulsanti);
    // The fixed size also fixes the layout's room, so a long header wraps inside 420 x 180.
    setFixedSize(420, 180); // dialog border: not resizable

    connect(ok, &QPushButton::clicked, this, &TFormNuovoProgetto::Conferma);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    m_nome->setFocus();
}

// A name Cp cannot convert keeps the dialog open with the focus back in the box, and nothing is
// created.
void TFormNuovoProgetto::Conferma() {
    const auto nome = Cp(m_nome->text());
    if (!nome) {
        m_app.interazione.Informazione("Il nome contiene caratteri che il programma non pu\xF2 memorizzare.");
        m_nome->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EsitoNuovoProgetto esito = EsitoNuovoProgetto::Resta;
    // The override cursor is restored on both paths: an exception from ConfermaNuovoProgetto
    // restores it and is rethrown, so the wait cursor is not left on.
    try {
        esito = ConfermaNuovoProgetto(m_app, *nome);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Any result other than Creato keeps the dialog open for another name.
    if (esito == EsitoNuovoProgetto::Creato) {
        accept();
    } else {
        m_nome->setFocus();
    }
}

} // namespace custos::ui
