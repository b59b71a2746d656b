#include "shell/ui/TFormAttesa.h"

#include "shell/ui/Schermo.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace custos::ui {

TFormAttesa::TFormAttesa(QWidget* parent)
    : QDialog(parent), m_testo(new QLabel(this)), m_barra(new QProgressBar(this)),
      m_annulla(new QPushButton(QStringLiteral("Annulla"), this)) {
    setObjectName(QStringLiteral("TFormAttesa"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Attendere..."));
    // The rest of the program waits: a command started while the work runs would run inside it.
    setWindowModality(Qt::ApplicationModal);
    m_testo->setObjectName(QStringLiteral("lblAttivita"));
    m_testo->setWordWrap(true);
    m_testo->setMinimumWidth(340);
    m_barra->setObjectName(QStringLiteral("pbAvanzamento"));
    m_barra->setAccessibleName(QStringLiteral("Avanzamento"));
    m_annulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_annulla->setAccessibleName(QStringLiteral("Annulla"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_testo);
    l->addWidget(m_barra);
    l->addWidget(m_annulla, 0, Qt::AlignRight);
    connect(m_annulla, &QPushButton::clicked, this, &TFormAttesa::Annulla);
    resize(380, 120);
}

void TFormAttesa::Avvia(const QString& titolo, bool conAnnulla) {
    setWindowTitle(titolo);
    m_testo->setText(titolo);
    // A moving bar until the work tells how far it is: a bar held at 0% looks stuck.
    m_barra->setRange(0, 0);
    m_annulla->setVisible(conAnnulla);
    show();
    raise();
}

void TFormAttesa::Aggiorna(const QString& testo, int percento) {
    if (!testo.isEmpty() && !m_annullata) {
        m_testo->setText(testo);
    }
    if (percento > 0) {
        m_barra->setRange(0, 100);
        m_barra->setValue(percento);
    }
    // The whole window, since the first paint may arrive before the desktop has shown it.
    update();
}

void TFormAttesa::Annulla() {
    if (m_annulla->isHidden() || m_annullata) {
        return;
    }
    m_annullata = true;
    m_annulla->setEnabled(false);
    m_testo->setText(QStringLiteral("Annullamento in corso: si attende la fine del documento corrente..."));
}

void TFormAttesa::reject() { Annulla(); }

} // namespace custos::ui
