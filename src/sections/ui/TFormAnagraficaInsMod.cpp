/*
 * Runs a modal dialog that edits one row through DialogoAnagrafica, whose std::string members hold
 * the field values. The constructor builds a single grid page, chosen by the family's page kind:
 * persons, address or installer. Each helper lambda adds a labelled widget on a new row, pairs it
 * with a pointer to its dialog field and extends the tab chain. Mostra copies every field into its
 * widget, and Leggi copies them back through TestoCp, stopping at the first value it refuses.
 * Conferma reads the fields, asks the dialog to confirm, then closes the window or redisplays the
 * fields according to the outcome.
 */
#include "sections/ui/TFormAnagraficaInsMod.h"

#include "sections/SezScuola.h"
#include "sections/ui/FrameSezione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/Tastiera.h"
#include "shell/ui/TestoQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

// Enter does nothing in the small multi-line boxes: their value is one stored line.
class SenzaInvio final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes Return and Enter, so the box never receives them; every other event
    // goes to the default handling.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

// Turns each line break into one space. "\r\n" is replaced first, so "a\r\nb" becomes "a b" rather
// than "a  b".
QString Unica(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return testo;
}

} // namespace

TFormAnagraficaInsMod::TFormAnagraficaInsMod(SezAnagrafica& sezione, DialogoAnagrafica::Modo modo, int codice,
                                   std::vector<std::string> luoghi, std::function<void(int)> aiuto, QWidget* parent)
    : QDialog(parent), m_sezione(sezione), m_dialogo(sezione, modo, codice, std::move(luoghi)) {
    setObjectName(QStringLiteral("TFormAnagraficaInsMod"));
    // AdattaAlloSchermo is applied before any child is built.
    AdattaAlloSchermo(this);
    setWindowTitle(Q(m_dialogo.Titolo()));
    auto& d = m_dialogo;
    const auto pagina = d.Famiglia().pagina;

    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget holds only one page, so its bar is hidden.
    schede->tabBar()->hide();
    schede->setFocusPolicy(Qt::NoFocus); // its tab bar is hidden: a stop there would show no focus
    auto* foglio = new QWidget(schede);
    auto* g = new QGridLayout(foglio);
    int r = 0;
    QWidget* precedente = nullptr;
    // Tab order follows creation order: each call links the previous widget to this one, and the
    // first call only records its widget.
    const auto ordine = [&](QWidget* w) {
        if (precedente != nullptr) {
            setTabOrder(precedente, w);
        }
        precedente = w;
    };
    // Label in column 0, line edit in column 1, an optional extra widget in column 2, all on one
    // row. The stored field pointer is into m_dialogo, which lives as long as the window.
    const auto casella = [&](const char* nome, const QString& testo, std::string& campo, QWidget* extra = nullptr) {
        auto* c = new QLineEdit(foglio);
        c->setObjectName(QString::fromLatin1(nome));
        g->addWidget(Etichetta(testo, c, foglio), r, 0);
        g->addWidget(c, r, 1);
        if (extra != nullptr) {
            g->addWidget(extra, r, 2);
        }
        ++r;
        m_caselle.emplace_back(c, &campo);
        ordine(c);
        if (extra != nullptr) {
            ordine(extra);
        }
        return c;
    };
    // A 52-pixel plain-text box in which Tab moves the focus instead of inserting a tab; its label
    // is aligned to the top of the taller row.
    const auto memo = [&](const char* nome, const QString& testo, std::string& campo) {
        auto* m = new QPlainTextEdit(foglio);
        m->setObjectName(QString::fromLatin1(nome));
        m->setTabChangesFocus(true);
        m->setFixedHeight(52);
        // The filter is parented to the box, so it is deleted with it.
        m->installEventFilter(new SenzaInvio(m));
        g->addWidget(Etichetta(testo, m, foglio), r, 0, Qt::AlignTop);
        g->addWidget(m, r++, 1);
        m_memo.emplace_back(m, &campo);
        ordine(m);
        return m;
    };
    // An editable combo with NoInsert, so typed text is not added to the list; its value is read
    // back through currentText.
    const auto tendina = [&](const char* nome, const QString& testo, std::string& campo,
                             const std::vector<std::string>& voci) {
        auto* c = new QComboBox(foglio);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (const auto& v : voci) {
            c->addItem(Q(v));
        }
        c->setMinimumContentsLength(30);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        g->addWidget(Etichetta(testo, c, foglio), r, 0);
        g->addWidget(c, r++, 1);
        m_tendine.emplace_back(c, &campo);
        ordine(c);
        return c;
    };
    // `aiuto` is copied into the click handler, and an empty function makes the button do nothing.
    const auto bottoneAiuto = [&](const char* nome, int argomento) {
        auto* b = BottoneAiuto(foglio, QString::fromLatin1(nome));
        connect(b, &QToolButton::clicked, this, [aiuto, argomento] {
            if (aiuto) {
                aiuto(argomento);
            }
        });
        return b;
    };

    // Only the address page sets this, so only its postal-code box gets the digit filter below.
    QLineEdit* cap = nullptr;
    if (pagina == FamigliaAnagrafica::Pagina::Persone) {
        foglio->setObjectName(QStringLiteral("TabPersone"));
        casella("xCognome", QStringLiteral("Cognome:"), d.xCognome);
        casella("xNome", QStringLiteral("Nome:"), d.xNome);
        tendina("xProfilo", QStringLiteral("Profilo professionale:"), d.xProfilo, DialogoAnagrafica::Profili());
        auto* luoghiBox = new QComboBox(foglio);
        luoghiBox->setObjectName(QStringLiteral("xLuoghi"));
        for (const auto& l : d.xLuoghi) {
            luoghiBox->addItem(Q(l));
        }
        // Index -1 shows no place; a place is taken only when the user activates an entry.
        luoghiBox->setCurrentIndex(-1);
        g->addWidget(Etichetta(QStringLiteral("Elenco luoghi"), luoghiBox, foglio), r, 0);
        g->addWidget(luoghiBox, r++, 1);
        ordine(luoghiBox);
        auto* presso = memo("xPresso1", QStringLiteral("Presso:"), d.xPresso1);
        // Leggi stores every field first, so ScegliLuogo works on the current text, and a refused
        // value drops the choice. Only the Presso box is refreshed afterwards, and the combo goes
        // back to showing no place.
        connect(luoghiBox, &QComboBox::activated, this, [this, luoghiBox, presso](int i) {
            if (i < 0 || !Leggi()) {
                return;
            }
            m_dialogo.ScegliLuogo(m_dialogo.xLuoghi.at(static_cast<std::size_t>(i)));
            presso->setPlainText(Q(m_dialogo.xPresso1));
            luoghiBox->setCurrentIndex(-1);
        });
        casella("xArea", QStringLiteral("Area:"), d.xArea);
    } else if (pagina == FamigliaAnagrafica::Pagina::Indirizzo) {
        foglio->setObjectName(QStringLiteral("TabIndirizzo"));
        // List code 1 gets Presso and the external-place check box instead of Responsabile,
        // Contratto and Finalità.
        const bool luoghi = codice == 1;
        if (!luoghi) {
            casella("xResponsabile", QStringLiteral("Responsabile:"), d.xResponsabile);
        } else {
            casella("xPresso2", QStringLiteral("Presso:"), d.xPresso2);
        }
        casella("xIndirizzo", QStringLiteral("Indirizzo:"), d.xIndirizzo);
        casella("xComune", QStringLiteral("Comune:"), d.xComune);
        cap = casella("xCap", QStringLiteral("Cap:"), d.xCap);
        casella("xProvincia", QStringLiteral("Provincia:"), d.xProvincia);
        if (luoghi) {
            m_esterno = new QCheckBox(QStringLiteral("Luogo esterno all'istituto"), foglio);
            m_esterno->setObjectName(QStringLiteral("xEsterno"));
            m_esterno->setAccessibleName(m_esterno->text());
            g->addWidget(m_esterno, r++, 1);
            ordine(m_esterno);
        } else {
            // The help button sits in column 2 of the contract's row and opens topic 15.
            auto* aiutoContratto = bottoneAiuto("bHelpContratto", 15);
            auto* contratto = casella("xContratto", QStringLiteral("Contratto:"), d.xContratto, aiutoContratto);
            AiutoDaTastiera(aiutoContratto, {contratto});
            tendina("xFinalita", QStringLiteral("Finalit\u00E0:"), d.xFinalita, d.Finalita());
        }
    } else {
        foglio->setObjectName(QStringLiteral("TabInstallatore"));
        casella("xInstallatoreNome", QStringLiteral("Installatore:"), d.xInstallatoreNome);
        casella("xInstallatoreProtempore", QStringLiteral("Pro tempore:"), d.xInstallatoreProtempore);
        casella("xInstallatoreIndirizzo", QStringLiteral("Indirizzo:"), d.xInstallatoreIndirizzo);
        casella("xInstallatoreComune", QStringLiteral("Comune:"), d.xInstallatoreComune);
        casella("xInstallatoreCap", QStringLiteral("Cap:"), d.xInstallatoreCap);
        casella("xInstallatoreProvincia", QStringLiteral("Provincia:"), d.xInstallatoreProvincia);
        auto* dispositivi = memo("xInstallatoreDispDes", QStringLiteral("Dispositivi installati"), d.xInstallatoreDispDes);
        dispositivi->setFixedHeight(80);
        auto* aiutoDispositivi = bottoneAiuto("bHelpDispositivi", 20);
        // `memo` has already advanced `r`, so `r - 1` puts the help button beside the devices box,
        // in column 2.
        g->addWidget(aiutoDispositivi, r - 1, 2, Qt::AlignTop);
        AiutoDaTastiera(aiutoDispositivi, {dispositivi});
    }
    if (cap != nullptr) {
        // Each key typed into the postal-code box is accepted or rejected by FiltroCifre.
        ApplicaFiltro(cap, [](std::string_view, char tasto) { return FiltroCifre(tasto); });
    }
    g->setColumnStretch(1, 1);
    // Stretching the empty row after the last field keeps the fields at the top of the page.
    g->setRowStretch(r, 1);
    schede->addTab(foglio, QString());

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("btnAnnulla"));
    m_multiplo = new QPushButton(QStringLiteral("&Inserimento multiplo..."), this);
    m_multiplo->setObjectName(QStringLiteral("btnMultiplo"));
    m_multiplo->setVisible(d.MultiploVisibile());
    // Only OK is the default button; the others have autoDefault off, so focusing them does not
    // make Enter press them.
    m_multiplo->setAutoDefault(false);
    annulla->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { Conferma(false); });
    connect(m_multiplo, &QPushButton::clicked, this, [this] { Conferma(true); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // The same row as the other list dialogs: "Inserimento multiplo...", "OK", "Annulla".
    ordine(m_multiplo);
    ordine(ok);
    ordine(annulla);

    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch(1);
    bottoni->addWidget(m_multiplo);
    bottoni->addWidget(ok);
    bottoni->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(schede, 1);
    l->addLayout(bottoni);
    setMinimumWidth(480);

    // Runs last, once every widget-field pair exists, so each widget shows its field's current
    // value.
    Mostra();
}

void TFormAnagraficaInsMod::Mostra() {
    for (auto& [c, campo] : m_caselle) {
        c->setText(Q(*campo));
    }
    for (auto& [m, campo] : m_memo) {
        m->setPlainText(Q(*campo));
    }
    for (auto& [t, campo] : m_tendine) {
        t->setEditText(Q(*campo));
        // Puts the cursor back at the start, so the beginning of a long text stays visible.
        t->lineEdit()->setCursorPosition(0);
    }
    if (m_esterno != nullptr) {
        m_esterno->setChecked(m_dialogo.xEsterno);
    }
    // Focus goes to the widget whose object name matches Fuoco(); no match leaves the focus where
    // it is.
    if (auto* f = findChild<QWidget*>(Q(m_dialogo.Fuoco()))) {
        f->setFocus();
    }
}

// Reads the line edits, then the memos, then the combos, each in creation order. It stops at the
// first value that TestoCp refuses and focuses that widget, leaving the fields read before it
// already updated.
bool TFormAnagraficaInsMod::Leggi() {
    auto& in = m_sezione.interazione();
    for (auto& [c, campo] : m_caselle) {
        if (!TestoCp(c->text(), *campo, in)) {
            c->setFocus();
            return false;
        }
    }
    for (auto& [m, campo] : m_memo) {
        // Memo text is flattened to one line before it is stored.
        if (!TestoCp(Unica(m->toPlainText()), *campo, in)) {
            m->setFocus();
            return false;
        }
    }
    for (auto& [t, campo] : m_tendine) {
        if (!TestoCp(t->currentText(), *campo, in)) {
            t->setFocus();
            return false;
        }
    }
    if (m_esterno != nullptr) {
        m_dialogo.xEsterno = m_esterno->isChecked();
    }
    return true;
}

void TFormAnagraficaInsMod::Conferma(bool multiplo) {
    if (!Leggi()) {
        return;
    }
    auto esito = DialogoAnagrafica::Esito::Resta;
    // `esito` stays Resta unless the confirmation runs through Tenta to the end.
    if (!Tenta(m_sezione.interazione(), [&] { esito = m_dialogo.Conferma(multiplo); })) {
        return; // the row is in the list; the message told why it is not stored
    }
    if (esito == DialogoAnagrafica::Esito::Chiudi) {
        accept();
        return;
    }
    // The window stays open and shows the fields as the confirmation left them.
    Mostra();
}

} // namespace custos::ui
