/*
 * Edits the controller and data protection officer fields of `SezTitolareRpd` in a scrollable
 * grid. Each line edit is bound at build time to a string field of the section: `Testo` writes on
 * every user edit, and `Data` also normalizes the date when the box is left. Both write through
 * `Cambia`. Two radio pairs set `xRpdEsterno` and `xRpdSocieta`, and `xRpdSocieta` decides whether
 * the referent box is enabled and how the name box is labelled. `Riempi` pushes the model back
 * into every control and reapplies that label and enabled state.
 */
#include "sections/ui/TFrameTitolareRpd.h"

#include "sections/SezTitolareRpd.h"
#include "sections/ui/CampiGdpr.h"
#include "sections/ui/VisteSezione.h"
#include "shell/ui/TestoQt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace custos::ui {

namespace {

QRadioButton* Opzione(QWidget* parent, const char* nome, const QString& testo) {
    auto* r = new QRadioButton(testo, parent);
    r->setObjectName(QString::fromLatin1(nome));
    // The accessible name drops the '&' mnemonic marks, so "&Esterno" would be read as "Esterno".
    r->setAccessibleName(QString(testo).remove(QLatin1Char('&')));
    return r;
}

QLabel* Nota(QWidget* parent, const QString& testo) {
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("QLabel { color: #555; }"));
    return l;
}

} // namespace

TFrameTitolareRpd::TFrameTitolareRpd(SezTitolareRpd& modello, Applicazione& app, QWidget* parent)
    : FrameSezione(modello, parent), m_sezione(modello), m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("TFrameTitolareRpd"));
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setFocusPolicy(Qt::NoFocus); // the focused control is scrolled into view; the area itself is no stop
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget(m_scroll);
    corpo->setObjectName(QStringLiteral("ScrollBox1Corpo"));
    auto* g = new QGridLayout(corpo);
    g->setColumnStretch(1, 1);
    int r = 0;
    std::vector<QWidget*> ordine;
    // Group titles span both columns of a new row.
    const auto titolo = [&](const QString& testo, const char* nome) {
        g->addWidget(TitoloGruppo(corpo, testo, nome), r++, 0, 1, 2);
    };
    // Builds a labelled box and returns both the label and the box, so callers can keep either. It
    // stores a pointer to `campo` in `m_caselle` for `Riempi`. The handlers capture `campo` by
    // reference, so each field must be a member of the section, which outlives the frame.
    const auto casella = [&](const QString& etichetta, const char* nome, std::string& campo, bool data) {
        QLineEdit* c = data ? NuovaCasellaData(corpo, nome) : NuovaCasella(corpo, nome);
        auto* l = Etichetta(etichetta, c, corpo);
        g->addWidget(l, r, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(c, r++, 1, data ? Qt::AlignLeft : Qt::Alignment());
        m_caselle.emplace_back(c, &campo);
        ordine.push_back(c);
        if (data) {
            Data(c, campo);
        } else {
            Testo(c, campo);
        }
        return std::pair{l, c};
    };
    const auto riga = [&](QWidget* w) {
        g->addWidget(w, r++, 1);
        ordine.push_back(w);
    };

    auto* aiuto = NuovoAiuto(corpo, app, 21);
    g->addWidget(TitoloGruppo(corpo, QStringLiteral("Titolare del trattamento: la scuola"), "lTitolare"), r, 0, 1, 2);
    // The help button sits in a third column on the first title's row.
    g->addWidget(aiuto, r++, 2, Qt::AlignRight);
    g->addWidget(Nota(corpo, QStringLiteral("Denominazione e indirizzo della scuola si scrivono in Anagrafica.")), r++,
                 0, 1, 2);
    casella(QStringLiteral("Codice fiscale:"), "xTitolareCodiceFiscale", m_sezione.xTitolareCodiceFiscale, false);
    casella(QStringLiteral("Codice IPA:"), "xTitolareCodiceIpa", m_sezione.xTitolareCodiceIpa, false);
    casella(QStringLiteral("PEC:"), "xTitolarePec", m_sezione.xTitolarePec, false);
    casella(QStringLiteral("E-mail:"), "xTitolareEmail", m_sezione.xTitolareEmail, false);
    casella(QStringLiteral("Telefono:"), "xTitolareTelefono", m_sezione.xTitolareTelefono, false);
    casella(QStringLiteral("Sito web:"), "xTitolareSitoWeb", m_sezione.xTitolareSitoWeb, false);

    titolo(QStringLiteral("Responsabile della protezione dei dati (RPD)"), "lRpd");
    auto* tipo = new QWidget(corpo);
    auto* tl = new QHBoxLayout(tipo);
    tl->setContentsMargins(0, 0, 0, 0);
    m_interno = Opzione(tipo, "xRpdInterno", QStringLiteral("Interno (personale della scuola)"));
    m_esterno = Opzione(tipo, "xRpdEsterno", QStringLiteral("Esterno"));
    tl->addWidget(m_interno);
    tl->addWidget(m_esterno);
    tl->addStretch(1);
    auto* natura = new QWidget(corpo);
    auto* nl = new QHBoxLayout(natura);
    nl->setContentsMargins(0, 0, 0, 0);
    m_persona = Opzione(natura, "xRpdPersona", QStringLiteral("Persona fisica"));
    m_societa = Opzione(natura, "xRpdSocieta", QStringLiteral("Societ\u00E0 o ente"));
    nl->addWidget(m_persona);
    nl->addWidget(m_societa);
    nl->addStretch(1);
    g->addWidget(tipo, r++, 1);
    g->addWidget(natura, r++, 1);
    // The four radio buttons join the tab order after the boxes built before them, in the order
    // they appear on screen.
    for (QWidget* w : {static_cast<QWidget*>(m_interno), static_cast<QWidget*>(m_esterno),
                       static_cast<QWidget*>(m_persona), static_cast<QWidget*>(m_societa)}) {
        ordine.push_back(w);
    }
    // Two separate groups make each pair exclusive on its own, so one choice of each pair can be
    // on at the same time.
    auto* gruppoTipo = new QButtonGroup(this);
    gruppoTipo->addButton(m_interno);
    gruppoTipo->addButton(m_esterno);
    auto* gruppoNatura = new QButtonGroup(this);
    gruppoNatura->addButton(m_persona);
    gruppoNatura->addButton(m_societa);
    FuocoSulScelto(gruppoTipo);
    FuocoSulScelto(gruppoNatura);
    // The label is kept so that `AbilitaReferente` can rename it when the officer's kind changes.
    m_etichettaNome =
        casella(QStringLiteral("Cognome e nome:"), "xRpdNome", m_sezione.xRpdNome, false).first;
    m_referente = casella(QStringLiteral("Referente:"), "xRpdReferente", m_sezione.xRpdReferente, false).second;
    m_referente->setToolTip(QStringLiteral("La persona che la societ\u00E0 indica come referente per la scuola"));
    casella(QStringLiteral("Indirizzo:"), "xRpdIndirizzo", m_sezione.xRpdIndirizzo, false);
    casella(QStringLiteral("E-mail:"), "xRpdEmail", m_sezione.xRpdEmail, false);
    casella(QStringLiteral("PEC:"), "xRpdPec", m_sezione.xRpdPec, false);
    casella(QStringLiteral("Telefono:"), "xRpdTelefono", m_sezione.xRpdTelefono, false);
    casella(QStringLiteral("Data di designazione:"), "xRpdDataDesignazione", m_sezione.xRpdDataDesignazione, true);
    casella(QStringLiteral("Atto di designazione:"), "xRpdAttoDesignazione", m_sezione.xRpdAttoDesignazione, false)
        .second->setPlaceholderText(QStringLiteral("es. decreto prot. n. ... o contratto di servizio"));
    casella(QStringLiteral("Motivi della scelta:"), "xRpdMotivazione", m_sezione.xRpdMotivazione, false);
    casella(QStringLiteral("Comunicato al Garante il:"), "xRpdDataComunicazione", m_sezione.xRpdDataComunicazione,
            true);
    casella(QStringLiteral("Contatti pubblicati su:"), "xRpdPubblicazione", m_sezione.xRpdPubblicazione, false)
        .second->setPlaceholderText(QStringLiteral("indirizzo della pagina del sito web"));

    titolo(QStringLiteral("Comunicazione dei dati del RPD al Garante"), "lComunicazione");
    casella(QStringLiteral("Chi la invia:"), "xComunicazioneMittente", m_sezione.xComunicazioneMittente, false);
    casella(QStringLiteral("Sua e-mail:"), "xComunicazioneEmail", m_sezione.xComunicazioneEmail, false);
    m_delega = new QCheckBox(QStringLiteral("Invia su delega del dirigente scolastico"), corpo);
    m_delega->setObjectName(QStringLiteral("xComunicazioneDelega"));
    m_delega->setAccessibleName(m_delega->text());
    riga(m_delega);
    g->setRowStretch(r, 1);
    m_scroll->setWidget(corpo);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_scroll);
    // Tab order follows the build order from top to bottom.
    for (std::size_t k = 1; k < ordine.size(); ++k) {
        setTabOrder(ordine[k - 1], ordine[k]);
    }
    AttivaAiuto(aiuto, this);

    // The first button of each pair sets its field to true and the second to false.
    Scelta(m_esterno, m_interno, m_sezione.xRpdEsterno);
    Scelta(m_societa, m_persona, m_sezione.xRpdSocieta);
    connect(m_delega, &QCheckBox::clicked, this,
            [this](bool s) { Cambia([this, s] { m_sezione.xComunicazioneDelega = s; }); });
}

void TFrameTitolareRpd::Testo(QLineEdit* casella, std::string& campo) {
    connect(casella, &QLineEdit::textEdited, this, [this, casella, &campo](const QString& testo) {
        std::string t;
        if (!TestoCp(testo, t, Modello().interazione())) {
            casella->setText(Q(campo));
            return;
        }
        Cambia([&campo, &t] { campo = t; });
    });
}

// A date box gets the plain text binding plus the normalization below when it is left.
void TFrameTitolareRpd::Data(QLineEdit* casella, std::string& campo) {
    Testo(casella, campo);
    // Leaving the box writes a valid date in full ("1/9/2024" becomes "01/09/2024").
    connect(casella, &QLineEdit::editingFinished, this, [this, casella, &campo] {
        const QString t = DataNormalizzata(casella);
        if (t != casella->text()) {
            casella->setText(t);
        }
        // The normalized text is written back only when `Cp` converts it and it differs from the
        // field, so leaving an unchanged box does not call `Cambia`.
        const auto cp = Cp(t);
        if (cp && *cp != campo) {
            Cambia([&campo, &cp] { campo = *cp; });
        }
    });
}

// Both buttons reapply the referent state after writing, so the label and enabled state follow the
// new value at once.
void TFrameTitolareRpd::Scelta(QRadioButton* si, QRadioButton* no, bool& campo) {
    connect(si, &QRadioButton::clicked, this, [this, &campo] {
        Cambia([&campo] { campo = true; });
        AbilitaReferente();
    });
    connect(no, &QRadioButton::clicked, this, [this, &campo] {
        Cambia([&campo] { campo = false; });
        AbilitaReferente();
    });
}

// The referent box is enabled only for a company, and the name box's label switches to match.
// `chopped(1)` drops the trailing colon for the label's buddy box, so "Denominazione:" gives the
// accessible name "Denominazione".
void TFrameTitolareRpd::AbilitaReferente() {
    m_referente->setEnabled(m_sezione.xRpdSocieta);
    m_etichettaNome->setText(m_sezione.xRpdSocieta ? QStringLiteral("Denominazione:")
                                                   : QStringLiteral("Cognome e nome:"));
    m_etichettaNome->buddy()->setAccessibleName(m_etichettaNome->text().chopped(1));
}

void TFrameTitolareRpd::Riempi() {
    for (const auto& [casella, campo] : m_caselle) {
        // Rewriting an unchanged text would move the cursor of a user typing in it.
        if (casella->text() != Q(*campo)) {
            casella->setText(Q(*campo));
            casella->setCursorPosition(0);
        }
        // Only boxes with a validator are run through `DataNormalizzata` here.
        if (casella->validator() != nullptr) {
            DataNormalizzata(casella);
        }
    }
    // `setChecked` does not emit `clicked`, so refreshing the radio buttons and the check box does
    // not call `Cambia`.
    m_interno->setChecked(!m_sezione.xRpdEsterno);
    m_esterno->setChecked(m_sezione.xRpdEsterno);
    m_persona->setChecked(!m_sezione.xRpdSocieta);
    m_societa->setChecked(m_sezione.xRpdSocieta);
    m_delega->setChecked(m_sezione.xComunicazioneDelega);
    AbilitaReferente();
}

} // namespace custos::ui
