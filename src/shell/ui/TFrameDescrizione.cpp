/*
 * Shows a node's description in a borderless plain-text box with a permanent vertical scroll bar,
 * under an insert button that stays hidden until asked for. Each Mostra call resets all three
 * settings together: it replaces the text, sets whether the text can be edited, and shows or hides
 * the button.
 */
#include "shell/ui/TFrameDescrizione.h"

#include "shell/ui/TestoQt.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace custos::ui {

TFrameDescrizione::TFrameDescrizione(QWidget* parent)
    : QWidget(parent), m_descrizione(new QPlainTextEdit(this)), m_immagine(new QLabel(this)),
      m_inserisci(new QPushButton(QStringLiteral("Inserisci banca dati"), this)) {
    setObjectName(QStringLiteral("TFrameDescrizione"));
    m_descrizione->setObjectName(QStringLiteral("xDescrizione"));
    m_descrizione->setFrameShape(QFrame::NoFrame);
    FuocoVisibile(*m_descrizione);
    m_descrizione->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_immagine->setObjectName(QStringLiteral("xImmagine"));
    // The image label is hidden and is not placed in the layout here.
    m_immagine->hide();
    m_inserisci->setObjectName(QStringLiteral("btnInserisciBancaDati"));
    m_inserisci->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The button sits left-aligned above the description, which takes all the extra height.
    l->addWidget(m_inserisci, 0, Qt::AlignLeft);
    l->addWidget(m_descrizione, 1);
}

void TFrameDescrizione::Mostra(const QString& descrizione, bool modificabile, bool conPulsante) {
    m_descrizione->setPlainText(descrizione);
    m_descrizione->setReadOnly(!modificabile);
    m_inserisci->setVisible(conPulsante);
}

} // namespace custos::ui
