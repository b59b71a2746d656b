/*
 * Edits the school's general data in a scrollable form bound to `SezScuola`. Each line edit writes
 * its field on every user edit through `Testo`. The date, the "Prima revisione" box and the notes
 * have their own handlers, and every write goes through `Cambia`. `Riempi` copies the model back
 * into the controls. The name box is read-only, drawn in bold white on red, and only `Riempi`
 * fills it.
 */
#include "sections/ui/TFrameScuola.h"

#include "sections/SezScuola.h"
#include "shell/ui/TestoQt.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

QLineEdit* Casella(QWidget* parent, const char* nome) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

TFrameScuola::TFrameScuola(SezScuola& modello, QWidget* parent)
    : FrameSezione(modello, parent), m_scuola(modello), m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("TFrameScuola"));
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // the focused control is scrolled into view; the area itself is no stop
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget(m_scroll);
    corpo->setObjectName(QStringLiteral("ScrollBox1Corpo"));

    m_nome = Casella(corpo, "xScuolaNome");
    m_nome->setReadOnly(true);
    m_nome->setAutoFillBackground(true);
    QPalette p = m_nome->palette();
    p.setColor(QPalette::Base, Qt::red);
    p.setColor(QPalette::Text, Qt::white);
    m_nome->setPalette(p);
    QFont f = m_nome->font();
    f.setBold(true);
    m_nome->setFont(f);
    m_indirizzo = Casella(corpo, "xScuolaIndirizzo");
    m_comune = Casella(corpo, "xScuolaComune");
    m_cap = Casella(corpo, "xScuolaCap");
    // The postcode is held to 5 characters and digits only, and the province to 2 characters.
    m_cap->setMaxLength(5);
    m_cap->setMaximumWidth(80);
    ApplicaFiltro(m_cap, FiltroNumerico);
    m_provincia = Casella(corpo, "xScuolaProvincia");
    m_provincia->setMaxLength(2);
    m_provincia->setMaximumWidth(50);
    m_data = new QDateEdit(corpo);
    m_data->setObjectName(QStringLiteral("xScuolaDataInizio"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setMaximumWidth(130);
    m_nuova = new QCheckBox(QStringLiteral("Prima revisione"), corpo);
    m_nuova->setObjectName(QStringLiteral("xScuolaNuovaRevisione"));
    m_nuova->setAccessibleName(QStringLiteral("Prima revisione"));
    m_numero = Casella(corpo, "xScuolaNumRevisione");
    m_numero->setMaximumWidth(80);
    ApplicaFiltro(m_numero, FiltroNumerico);
    m_note = new QPlainTextEdit(corpo);
    m_note->setObjectName(QStringLiteral("xScuolaNote"));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_note->setTabChangesFocus(true);
    m_note->setMinimumHeight(120);

    auto* g = new QGridLayout(corpo);
    int r = 0;
    // Puts the right-aligned label in column 0 and the control in column 1 of row `r`, then moves
    // to the next row.
    const auto riga = [&](const QString& testo, QWidget* w) {
        g->addWidget(Etichetta(testo, w, corpo), r, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(w, r++, 1);
    };
    riga(QStringLiteral("Denominazione scuola:"), m_nome);
    riga(QStringLiteral("Indirizzo:"), m_indirizzo);
    riga(QStringLiteral("Comune:"), m_comune);
    riga(QStringLiteral("Cap:"), m_cap);
    riga(QStringLiteral("Provincia:"), m_provincia);
    riga(QStringLiteral("Data inizio: "), m_data);
    g->addWidget(m_nuova, r++, 1);
    riga(QStringLiteral("N. revisione"), m_numero);
    g->addWidget(Etichetta(QStringLiteral("Note:"), m_note, corpo), r, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(m_note, r++, 1);
    // The empty row after the last field takes all the spare height, so the fields stay at the
    // top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    m_scroll->setWidget(corpo);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_scroll);

    setTabOrder(m_nome, m_indirizzo);
    setTabOrder(m_indirizzo, m_comune);
    setTabOrder(m_comune, m_cap);
    setTabOrder(m_cap, m_provincia);
    setTabOrder(m_provincia, m_data);
    setTabOrder(m_data, m_nuova);
    setTabOrder(m_nuova, m_numero);
    setTabOrder(m_numero, m_note);

    // The name box is not bound here: it is read-only and filled only by `Riempi`.
    Testo(m_indirizzo, m_scuola.xScuolaIndirizzo);
    Testo(m_comune, m_scuola.xScuolaComune);
    Testo(m_cap, m_scuola.xScuolaCap);
    Testo(m_provincia, m_scuola.xScuolaProvincia);
    Testo(m_numero, m_scuola.xScuolaNumRevisione);
    // The picked date is stored as year, month and day in `TData`. `Riempi` rebuilds the `QDate`
    // from the same three parts.
    connect(m_data, &QDateEdit::dateChanged, this, [this](QDate d) {
        Cambia([this, d] { m_scuola.xScuolaDataInizio = TData{d.year(), d.month(), d.day()}; });
    });
    // `clicked` fires only on a user click, not on `setChecked` in `Riempi`. The revision number
    // box is refreshed afterwards so that it shows whatever `ClicPrimaRevisione` left in the
    // model.
    connect(m_nuova, &QCheckBox::clicked, this, [this](bool spuntata) {
        Cambia([this, spuntata] { m_scuola.ClicPrimaRevisione(spuntata); });
        m_numero->setText(Q(m_scuola.xScuolaNumRevisione));
    });
    // `InCaricamento` skips the `textChanged` raised by `Riempi`'s own `setPlainText`. Line breaks
    // are stored as CRLF, and `Riempi` turns them back into LF. When `TestoCp` rejects the text,
    // `Mostra` is called and the model keeps its old value.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (InCaricamento()) {
            return;
        }
        std::string t;
        QString testo = m_note->toPlainText();
        testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        if (!TestoCp(testo, t, Modello().interazione())) {
            Mostra();
            return;
        }
        Cambia([this, &t] { m_scuola.xScuolaNote = t; });
    });
}

// `textEdited` fires only on user edits, never on `setText`, so `Riempi` does not write back into
// the model. A text that `TestoCp` rejects is replaced with the stored value.
void TFrameScuola::Testo(QLineEdit* casella, std::string& campo) {
    connect(casella, &QLineEdit::textEdited, this, [this, casella, &campo](const QString& testo) {
        std::string t;
        if (!TestoCp(testo, t, Modello().interazione())) {
            casella->setText(Q(campo));
            return;
        }
        Cambia([&campo, &t] { campo = t; });
    });
}

void TFrameScuola::Riempi() {
    m_nome->setText(Q(m_scuola.xScuolaNome()));
    m_nome->setCursorPosition(0);
    m_indirizzo->setText(Q(m_scuola.xScuolaIndirizzo));
    m_comune->setText(Q(m_scuola.xScuolaComune));
    m_cap->setText(Q(m_scuola.xScuolaCap));
    m_provincia->setText(Q(m_scuola.xScuolaProvincia));
    const TData& d = m_scuola.xScuolaDataInizio;
    m_data->setDate(QDate(d.anno, d.mese, d.giorno));
    m_nuova->setChecked(m_scuola.xScuolaNuovaRevisione);
    m_numero->setText(Q(m_scuola.xScuolaNumRevisione));
    QString note = Q(m_scuola.xScuolaNote);
    // Example: a stored "a\r\nb" is shown as "a\nb", matching what `toPlainText` returns, so the
    // comparison below holds for unchanged notes.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Rewriting an unchanged text would move the cursor of a user typing in it.
    if (m_note->toPlainText() != note) {
        m_note->setPlainText(note);
    }
}

} // namespace custos::ui
