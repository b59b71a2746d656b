/*
 * Builds the controls shared by the data-protection frames: named text boxes, self-checking date
 * boxes, group headings, tables edited in place and the help button. A date box pairs
 * NuovaCasellaData, which limits what can be typed, with DataNormalizzata, which checks the text
 * once the user leaves the box and rewrites a valid date in its standard form. Help is wired in
 * two steps: NuovoAiuto makes and connects the button, and AttivaAiuto later extends F1 to the
 * frame's controls.
 */
#include "sections/ui/CampiGdpr.h"

#include "sections/Data.h"
#include "sections/ui/FrameSezione.h"
#include "shell/ui/TFormAiuto.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>

namespace custos::ui {

QLineEdit* NuovaCasella(QWidget* parent, const char* nome) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QLineEdit* NuovaCasellaData(QWidget* parent, const char* nome) {
    auto* c = NuovaCasella(parent, nome);
    // The validator only bounds the characters and the length (up to 10 digits or '/'); whether
    // the text is a real date is left to DataNormalizzata.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), c));
    c->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    c->setToolTip(QStringLiteral("Data nella forma gg/mm/aaaa; vuota se non ancora avvenuto"));
    // Wide enough for a sample one character longer than a full date, plus 24 pixels of margin.
    c->setMaximumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 24);
    return c;
}

QString DataNormalizzata(QLineEdit* casella) {
    const QString testo = casella->text().trimmed();
    const auto cp = Cp(testo);
    // A text that cannot be converted gives no date, so it is invalid unless the box is empty.
    const auto data = cp ? DataDaTesto(*cp) : std::nullopt;
    // An empty box is valid: it means the event has not happened yet.
    const bool valida = testo.isEmpty() || data.has_value();
    // A red frame says what is wrong without a box interrupting the typing.
    casella->setStyleSheet(valida ? QString() : QStringLiteral("QLineEdit { border: 2px solid #c62828; }"));
    casella->setToolTip(valida ? QStringLiteral("Data nella forma gg/mm/aaaa; vuota se non ancora avvenuto")
                               : QStringLiteral("Data non valida: scriverla nella forma gg/mm/aaaa"));
    // Only a parsed date is rewritten through TestoData; an invalid text comes back trimmed but
    // otherwise as typed.
    return data ? Q(TestoData(*data)) : testo;
}

QLabel* TitoloGruppo(QWidget* parent, const QString& testo, const char* nome) {
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: navy; border-bottom: 1px solid gray; }"));
    return l;
}

QToolButton* NuovoAiuto(QWidget* frame, Applicazione& app, int argomento) {
    auto* b = BottoneAiuto(frame, QStringLiteral("bAiuto"));
    // The lambda holds app by reference, so the application must outlive the frame; the connection
    // ends when frame, its context object, is destroyed.
    QObject::connect(b, &QToolButton::clicked, frame, [&app, argomento, frame] { MostraAiuto(app, argomento, frame); });
    return b;
}

void AttivaAiuto(QToolButton* aiuto, QWidget* frame) { AiutoDaTastiera(aiuto, {frame}); }

QTableWidget* NuovaTabella(QWidget* parent, const char* nome, const QString& accessibile, const QStringList& colonne) {
    // Starts with no rows; the column count comes from the captions.
    auto* t = new QTableWidget(0, static_cast<int>(colonne.size()), parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(accessibile);
    t->setHorizontalHeaderLabels(colonne);
    t->verticalHeader()->setVisible(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Selection is by single cell, so the edit keys act on one cell.
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing over a selected cell starts editing it, as F2 and a double click do.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table rather than walking its cells: arrows move within it.
    t->setTabKeyNavigation(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->horizontalHeader()->setStretchLastSection(true);
    // Long texts (retention periods, norms) read whole: rows grow to their wrapped text.
    t->setWordWrap(true);
    // Paired with word wrap: rows resize to their contents, so wrapped text is shown whole.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return t;
}

} // namespace custos::ui
