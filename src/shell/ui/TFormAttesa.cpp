#include "shell/ui/TFormAttesa.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace custos::ui {

TFormAttesa::TFormAttesa(QWidget* parent)
    : QDialog(parent), m_testo(new QLabel(this)), m_barra(new QProgressBar(this)),
      m_annulla(new QPushButton(QStringLiteral("Annulla"), this)) {
    setObjectName(QStringLiteral("TFormAttesa"));
    setWindowTitle(QStringLiteral("Attendere..."));
    setModal(false);
    m_barra->setRange(0, 100);
    m_annulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_testo);
    l->addWidget(m_barra);
    l->addWidget(m_annulla, 0, Qt::AlignRight);
    connect(m_annulla, &QPushButton::clicked, this, [this] { m_annullata = true; });
    resize(360, 120);
}

void TFormAttesa::Avvia(const QString& titolo, bool conAnnulla) {
    m_testo->setText(titolo);
    m_annulla->setVisible(conAnnulla);
    show();
}

void TFormAttesa::Aggiorna(const QString& testo, int percento) {
    if (!testo.isEmpty()) {
        m_testo->setText(testo);
    }
    m_barra->setValue(percento);
}

} // namespace custos::ui
