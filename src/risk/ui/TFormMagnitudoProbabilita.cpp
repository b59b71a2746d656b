/*
 * Builds a fixed-size tool dialog with two radio groups, one for M1–M4 and one for P1–P4, and
 * pre-checks the codes stored on the editor's selected row. Posiziona places the dialog beside the
 * list at a given screen point. Conferma sends the two checked ids to the editor with the editor's
 * bloccoCambioNodo flag raised. It closes the dialog only when the editor returns true and reports
 * any exception through the editor's interazione.
 */
#include "risk/ui/TFormMagnitudoProbabilita.h"

#include "risk/EditorQuestionario.h"
#include "sections/ui/VisteSezione.h"
#include "shell/ui/Schermo.h"
#include "store/Interazione.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace custos::ui {

namespace {

// Each radio gets id i+1 in the button group, so ids 1..n equal the code digit and no button has
// id 0. Object names follow the prefix, e.g. "rbM1".."rbM4".
QGroupBox* Gruppo(QDialog* padre, const QString& titolo, const char* nome, const QStringList& voci,
                  QButtonGroup* bottoni, const char* prefisso) {
    auto* g = new QGroupBox(titolo, padre);
    g->setObjectName(QString::fromLatin1(nome));
    g->setAccessibleName(titolo);
    auto* l = new QVBoxLayout(g);
    for (int i = 0; i < voci.size(); ++i) {
        auto* r = new QRadioButton(voci[i], g);
        r->setObjectName(QString::fromLatin1(prefisso) + QString::number(i + 1));
        r->setAccessibleName(voci[i]);
        bottoni->addButton(r, i + 1);
        l->addWidget(r);
    }
    return g;
}

// Returns the digit only for a two-character code of the given letter and 1–4, else 0. For
// example, ("M3",'M') gives 3, while ("P3",'M'), ("M5",'M') and "" give 0. Since no button has id
// 0, a 0 result checks nothing.
int Numero(const std::string& codice, char lettera) {
    return codice.size() == 2 && codice[0] == lettera && codice[1] >= '1' && codice[1] <= '4' ? codice[1] - '0' : 0;
}

} // namespace

// The button groups are created as children of the dialog, so the dialog owns them.
TFormMagnitudoProbabilita::TFormMagnitudoProbabilita(EditorQuestionario& editor, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_editor(editor), m_magnitudo(new QButtonGroup(this)),
      m_probabilita(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("TFormMagnitudoProbabilita"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Magnitudo / Probabilità"));
    setAccessibleName(windowTitle());
    auto* gruppi = new QHBoxLayout;
    gruppi->addWidget(Gruppo(this, QStringLiteral("Magnitudo"), "grpMagnitudo",
                             {QStringLiteral("M1 = Danno lieve"), QStringLiteral("M2 = Danno modesto"),
                              QStringLiteral("M3 = Danno grave"), QStringLiteral("M4 = Danno gravissimo")},
                             m_magnitudo, "rbM"));
    gruppi->addWidget(Gruppo(this, QStringLiteral("Probabilità"), "grpProbabilita",
                             {QStringLiteral("P1 = No episodi"), QStringLiteral("P2 = Rarissimi episodi"),
                              QStringLiteral("P3 = Qualche episodio"), QStringLiteral("P4 = Verificati danni")},
                             m_probabilita, "rbP"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(gruppi);
    // The button returned by AggiungiOkAnnulla goes to Conferma, not straight to accept, so
    // whether the dialog closes is decided there.
    connect(AggiungiOkAnnulla(l, this), &QPushButton::clicked, this, &TFormMagnitudoProbabilita::Conferma);
    FuocoSulScelto(m_magnitudo);
    FuocoSulScelto(m_probabilita);

    // The codes are pre-checked only when a row is selected and its index is inside aArgomenti.
    // Otherwise both groups start empty and checkedId() is -1.
    if (const auto k = editor.Selezionata(); k && *k < editor.aArgomenti.size()) {
        if (auto* b = m_magnitudo->button(Numero(editor.aArgomenti[*k].magnitudo, 'M'))) {
            b->setChecked(true);
        }
        if (auto* b = m_probabilita->button(Numero(editor.aArgomenti[*k].probabilita, 'P'))) {
            b->setChecked(true);
        }
    }
    adjustSize();
    // The size is frozen at the laid-out hint, so the user cannot resize the dialog.
    setFixedSize(sizeHint());
}

void TFormMagnitudoProbabilita::Posiziona(const QWidget* lista, const QPoint& clic) {
    // Uses the list's screen, falling back to the dialog's own screen when the list has none.
    const QRect schermo = (lista->screen() != nullptr ? lista->screen() : screen())->availableGeometry();
    const int sinistra = lista->mapToGlobal(QPoint(0, 0)).x();
    // The frame size includes the window decoration when it is known; before the first show it may
    // not be valid, so the client size is used.
    const QSize misura = frameSize().isValid() ? frameSize() : size();
    int alto = clic.y() + 10;
    // Example with the screen bottom at 1040 and a height of 200. A click at y=500 gives top 510
    // (510+200 fits). A click at y=950 gives 1160, which is too low, so top becomes
    // 950-24-200=726.
    if (alto + misura.height() > schermo.bottom()) {
        alto = clic.y() - 24 - misura.height();
    }
    move(sinistra, alto);
}

void TFormMagnitudoProbabilita::Conferma() {
    // The model's own answer refresh must not run twice.
    m_editor.bloccoCambioNodo = true;
    bool chiudi = false;
    try {
        // checkedId() is -1 for an empty group; std::max turns that into 0, so the editor receives
        // 0 for "no choice".
        chiudi = m_editor.ConfermaMagnitudoProbabilita(std::max(0, m_magnitudo->checkedId()),
                                                       std::max(0, m_probabilita->checkedId()));
    } catch (const std::exception& e) {
        // The flag is lowered before the message is shown, so it is never left raised after a
        // failure. The dialog stays open.
        m_editor.bloccoCambioNodo = false;
        m_editor.interazione().Errore(e.what());
        return;
    }
    m_editor.bloccoCambioNodo = false;
    // A false return from the editor leaves the dialog open for another choice.
    if (chiudi) {
        accept();
    }
}

} // namespace custos::ui
