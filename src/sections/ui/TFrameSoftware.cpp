/*
 * Shows the software list as a five-column `FrameElenco` and edits its rows through
 * `TFormSoftwareInsMod`. The dialog keeps its values in a `DialogoSoftware` made from the section
 * and the mode. `Mostra` copies those values into the controls. `Conferma` copies the controls
 * back, runs the dialog model's confirmation inside `EseguiModifica`, and then either closes or
 * shows the model again for another entry. The frame reloads its list once the dialog is gone.
 */
#include "sections/ui/TFrameSoftware.h"

#include "sections/SezSoftware.h"
#include "shell/Applicazione.h"
#include "shell/ui/TestoQt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace custos::ui {

TFrameSoftware::TFrameSoftware(SezSoftware& sezione, Applicazione& app, QWidget* parent)
    : FrameElenco(sezione, sezione.xSoftware, app,
                  NuovoElenco(nullptr, "xSoftware",
                              {{QStringLiteral("N. licenze"), 60},
                               {QStringLiteral("Nome"), 100},
                               {QStringLiteral("Sistema Operativo"), 100},
                               {QStringLiteral("Descrizione"), 100},
                               {QStringLiteral("Versione"), 100}}),
                  19, parent),
      m_sezione(sezione) {
    setObjectName(QStringLiteral("TFrameSoftware"));
    Elenco()->setAccessibleName(QStringLiteral("Software"));
}

// `Carica` runs whatever `exec` returns, because a confirmation that keeps the dialog open may
// already have saved rows before the user cancels.
void TFrameSoftware::Apri(bool modifica) {
    TFormSoftwareInsMod dlg(m_sezione, modifica, m_app.interazione, this);
    dlg.exec();
    Carica();
}

TFormSoftwareInsMod::TFormSoftwareInsMod(SezSoftware& sezione, bool modifica, Interazione& interazione, QWidget* parent)
    : DialogoElenco(parent, "TFormSoftwareInsMod", QString()),
      m_dialogo(std::make_unique<DialogoSoftware>(sezione, modifica ? DialogoSoftware::Modo::Modifica
                                                                    : DialogoSoftware::Modo::Inserimento)),
      m_interazione(interazione), m_licenze(new QLineEdit(this)), m_nome(new QLineEdit(this)),
      m_so(new QCheckBox(QStringLiteral("Sistema Operativo"), this)), m_descrizione(new QLineEdit(this)),
      m_versione(new QLineEdit(this)) {
    setWindowTitle(Q(m_dialogo->Titolo()));
    m_licenze->setObjectName(QStringLiteral("xNumLicenze"));
    m_nome->setObjectName(QStringLiteral("xNome"));
    m_so->setObjectName(QStringLiteral("xSO"));
    m_so->setAccessibleName(QStringLiteral("Sistema Operativo"));
    m_descrizione->setObjectName(QStringLiteral("xDescrizione"));
    m_versione->setObjectName(QStringLiteral("xVersione"));
    // The licence count accepts digits only.
    FiltroCifre(m_licenze);
    m_licenze->setMaximumWidth(80);
    for (auto* c : {m_nome, m_descrizione, m_versione}) {
        c->setMinimumWidth(320);
    }
    auto* griglia = new QGridLayout;
    griglia->addWidget(Etichetta(this, QStringLiteral("N. licenze"), m_licenze), 0, 0);
    griglia->addWidget(m_licenze, 0, 1, Qt::AlignLeft);
    griglia->addWidget(Etichetta(this, QStringLiteral("Nome:"), m_nome), 1, 0);
    griglia->addWidget(m_nome, 1, 1);
    griglia->addWidget(m_so, 2, 1);
    griglia->addWidget(Etichetta(this, QStringLiteral("Descrizione:"), m_descrizione), 3, 0);
    griglia->addWidget(m_descrizione, 3, 1);
    griglia->addWidget(Etichetta(this, QStringLiteral("Versione:"), m_versione), 4, 0);
    griglia->addWidget(m_versione, 4, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(griglia);
    // Whether the extra button for multiple entries is shown is decided by `DialogoSoftware`.
    AggiungiPulsanti(l, m_dialogo->MultiploVisibile());
    setTabOrder(m_licenze, m_nome);
    setTabOrder(m_nome, m_so);
    setTabOrder(m_so, m_descrizione);
    setTabOrder(m_descrizione, m_versione);
    Mostra();
}

TFormSoftwareInsMod::~TFormSoftwareInsMod() = default;

void TFormSoftwareInsMod::Mostra() {
    m_licenze->setText(Q(m_dialogo->xNumLicenze));
    m_nome->setText(Q(m_dialogo->xNome));
    m_so->setChecked(m_dialogo->xSO);
    m_descrizione->setText(Q(m_dialogo->xDescrizione));
    m_versione->setText(Q(m_dialogo->xVersione));
    m_nome->setFocus();
}

// The four text fields map one to one through the parallel arrays. On the first text that
// `TestoCp` rejects, that box gets focus and the method returns. The fields before it have already
// been written into `m_dialogo`, and the check box has not.
void TFormSoftwareInsMod::Conferma(bool multiplo) {
    std::string* campi[] = {&m_dialogo->xNumLicenze, &m_dialogo->xNome, &m_dialogo->xDescrizione,
                            &m_dialogo->xVersione};
    QLineEdit* caselle[] = {m_licenze, m_nome, m_descrizione, m_versione};
    for (int i = 0; i < 4; ++i) {
        const auto t = TestoCp(caselle[i]->text(), m_interazione);
        if (!t) {
            caselle[i]->setFocus();
            return;
        }
        *campi[i] = *t;
    }
    m_dialogo->xSO = m_so->isChecked();
    // `Chiudi` is the default, so a failure inside `EseguiModifica` that leaves `esito` unset
    // closes the dialog.
    DialogoSoftware::Esito esito = DialogoSoftware::Esito::Chiudi;
    // A failed save leaves the row in the frame's list: closing avoids adding it twice on a retry.
    EseguiModifica(m_interazione, [&] { esito = m_dialogo->Conferma(multiplo); });
    if (esito == DialogoSoftware::Esito::Chiudi) {
        accept();
        return;
    }
    // The dialog stays open for another entry: the controls are refilled from the model, and focus
    // goes to the control whose object name `Fuoco()` returns, if one exists.
    Mostra();
    if (auto* f = findChild<QWidget*>(QString::fromStdString(m_dialogo->Fuoco()))) {
        f->setFocus();
    }
}

} // namespace custos::ui
