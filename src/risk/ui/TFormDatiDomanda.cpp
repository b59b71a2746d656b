/*
 * Dialog listing the questions of one label with their magnitude and probability, over the data
 * held in m_dati, built from the editor and the label. Selecting a row stores its index in
 * m_dati.selezionata and refills the read-only boxes and the two choices through
 * MostraSelezionata. Picking a magnitude or probability changes the selected entry through
 * DatiDomanda and rewrites that row's column. Only the OK button calls Conferma; m_caricamento
 * keeps the choices from acting while MostraSelezionata fills them.
 */
#include "risk/ui/TFormDatiDomanda.h"

#include "sections/ui/VisteSezione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace custos::ui {

namespace {

QPlainTextEdit* Casella(QWidget* padre, const char* nome, const QString& accessibile) {
    auto* c = new QPlainTextEdit(padre);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
    c->setReadOnly(true);
    // Read-only and fixed at three lines of the current font plus 12 pixels for the frame.
    c->setFixedHeight(c->fontMetrics().lineSpacing() * 3 + 12);
    return c;
}

QComboBox* Scelta(QWidget* padre, const char* nome, const QString& accessibile, const std::vector<std::string>& voci) {
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
    for (const auto& v : voci) {
        c->addItem(Q(v));
    }
    // Wide enough for the longest entry, so the chosen one is read whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Starts with no entry chosen; MostraSelezionata later picks the stored one or leaves it
    // empty.
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

TFormDatiDomanda::TFormDatiDomanda(EditorQuestionario& editor, const std::string& etichetta, QWidget* parent)
    : QDialog(parent), m_dati(editor, etichetta), m_elenco(new QTreeWidget(this)),
      m_domanda(Casella(this, "xDomanda", QStringLiteral("Domanda"))),
      m_adottate(Casella(this, "xMisureAdottate", QStringLiteral("Misura adottate"))),
      m_magnitudo(Scelta(this, "cbMagnitudo", QStringLiteral("Magnitudo"), DatiDomanda::VociMagnitudo())),
      m_probabilita(Scelta(this, "cbProbabilita", QStringLiteral("Probabilità"), DatiDomanda::VociProbabilita())) {
    setObjectName(QStringLiteral("TFormDatiDomanda"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Dati domanda selezionata"));
    setAccessibleName(windowTitle());

    m_elenco->setObjectName(QStringLiteral("ElencoDomande"));
    m_elenco->setAccessibleName(QStringLiteral("Elenco domande"));
    m_elenco->setRootIsDecorated(false);
    m_elenco->setAllColumnsShowFocus(true);
    m_elenco->setHeaderLabels({QStringLiteral("Domanda"), QStringLiteral("Magnitudo"), QStringLiteral("Probabilità"),
                               QStringLiteral("Risposta"), QStringLiteral("Codice")});
    m_elenco->header()->setStretchLastSection(false);
    m_elenco->setColumnWidth(0, 480);
    // At least the narrow widths of the layout, wide enough for the captions in the current font.
    for (int c = 1; c <= 2; ++c) {
        // Magnitude and probability columns are at least 60 pixels, wider when the caption needs
        // it in the current font.
        m_elenco->setColumnWidth(c, std::max(60, m_elenco->header()->sectionSizeHint(c)));
    }
    // The adopted measures and the code are kept on each row but not shown.
    m_elenco->setColumnHidden(3, true);
    m_elenco->setColumnHidden(4, true);
    // Minimum width sums the three visible columns plus 24 pixels of frame and scroll bar.
    m_elenco->setMinimumWidth(480 + m_elenco->columnWidth(1) + m_elenco->columnWidth(2) + 24);
    // Rows follow the order of m_dati.voci, so a row's top-level index is its index in voci, which
    // the selection handler relies on.
    for (const auto& v : m_dati.voci) {
        auto* i = new QTreeWidgetItem(m_elenco, {Q(v.domanda), Q(v.magnitudo), Q(v.probabilita), Q(v.adottate),
                                                 QString::number(v.codice)});
        i->setToolTip(0, i->text(0));
    }

    auto* campi = new QFormLayout;
    const auto riga = [this, campi](const QString& testo, QWidget* w) {
        auto* l = new QLabel(testo, this);
        l->setBuddy(w);
        campi->addRow(l, w);
    };
    riga(QStringLiteral("&Domanda:"), m_domanda);
    riga(QStringLiteral("Misura &adottate:"), m_adottate);
    riga(QStringLiteral("&Magnitudo:"), m_magnitudo);
    riga(QStringLiteral("&Probabilità:"), m_probabilita);
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("&Elenco domande"), this);
    titolo->setBuddy(m_elenco);
    l->addWidget(titolo);
    l->addWidget(m_elenco, 1);
    l->addLayout(campi);
    auto* ok = AggiungiOkAnnulla(l, this);

    connect(m_elenco, &QTreeWidget::currentItemChanged, this, [this] {
        // No current row clears the selection, and the boxes are emptied and disabled.
        m_dati.selezionata = m_elenco->currentItem() != nullptr
                                 ? std::optional<std::size_t>(m_elenco->indexOfTopLevelItem(m_elenco->currentItem()))
                                 : std::nullopt;
        MostraSelezionata();
    });
    const auto scelta = [this](QComboBox* c, int colonna, void (DatiDomanda::*scegli)(std::size_t)) {
        connect(c, &QComboBox::activated, this, [this, colonna, scegli](int indice) {
            // Ignored while fields are being filled, with no selected row, or with no entry
            // picked.
            if (m_caricamento || !m_dati.selezionata || indice < 0) {
                return;
            }
            (m_dati.*scegli)(static_cast<std::size_t>(indice));
            // The row shows the text DatiDomanda stored after the choice, read back from the
            // entry: column 1 takes magnitudo, column 2 probabilita.
            const auto& v = m_dati.voci[*m_dati.selezionata];
            m_elenco->currentItem()->setText(colonna, Q(colonna == 1 ? v.magnitudo : v.probabilita));
        });
    };
    scelta(m_magnitudo, 1, &DatiDomanda::ScegliMagnitudo);
    scelta(m_probabilita, 2, &DatiDomanda::ScegliProbabilita);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_dati.Conferma();
        accept();
    });

    // Restores the selection DatiDomanda starts with; setCurrentItem fires currentItemChanged, and
    // the explicit call below also covers the case with no selection.
    if (m_dati.selezionata) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(static_cast<int>(*m_dati.selezionata)));
    }
    MostraSelezionata();
    adjustSize();
    // Fixed at the laid-out size, then centred on the primary screen.
    setFixedSize(sizeHint());
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().center() - rect().center());
    }
}

void TFormDatiDomanda::MostraSelezionata() {
    // Raised while the boxes are filled, so the choice handlers return without acting.
    m_caricamento = true;
    const bool presente = m_dati.selezionata.has_value();
    m_domanda->setPlainText(presente ? Q(m_dati.voci[*m_dati.selezionata].domanda) : QString());
    // One measure a line, instead of the stored marks between them.
    QStringList misure;
    if (presente) {
        // VociMisure splits the stored measure text into items, each trimmed and shown on its own
        // line.
        for (const auto& v : VociMisure(m_dati.voci[*m_dati.selezionata].adottate)) {
            misure << Q(v).trimmed();
        }
    }
    m_adottate->setPlainText(misure.join(QLatin1Char('\n')));
    const auto m = m_dati.MagnitudoScelta();
    const auto p = m_dati.ProbabilitaScelta();
    // Index -1 empties a choice when the entry has no value for it.
    m_magnitudo->setCurrentIndex(m ? static_cast<int>(*m) : -1);
    m_probabilita->setCurrentIndex(p ? static_cast<int>(*p) : -1);
    // Without a selected row there is nothing to change, so both choices are disabled.
    m_magnitudo->setEnabled(presente);
    m_probabilita->setEnabled(presente);
    m_caricamento = false;
}

} // namespace custos::ui
