/*
 * Shows a section's list of impact assessments (`m_sezione.voci`) and lets the user insert, edit,
 * delete, export to or import from the PIA (CNIL) JSON format, and check whether an assessment is
 * needed. Every change follows the same path: a dialog edits a `ValutazioneImpatto`, the change
 * and `Salva` run inside `EseguiModifica`, and `Carica` then rebuilds the tree. `Carica` keeps
 * tree row i matched to `voci[i]`, and `Scelta` depends on that. `TFormValutazioneImpattoInsMod`
 * edits a copy of one entry, linking widgets to fields through pointer-to-member lists, and
 * replaces the copy only when `Conferma` succeeds. `TFormServeValutazione` recomputes its outcome
 * with `ValutaCriteri` each time a criterion is checked or unchecked.
 */
#include "sections/ui/TFrameValutazioniImpatto.h"

#include "sections/Data.h"
#include "sections/NodiGdpr.h"
#include "sections/PiaCnil.h"
#include "sections/SezTitolareRpd.h"
#include "sections/ui/VisteSezione.h"
#include "shell/Applicazione.h"
#include "shell/ui/Icone.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/DatiNodo.h"
#include "store/Errori.h"
#include "store/TabellaNodi.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cctype>
#include <filesystem>

namespace custos::ui {

namespace {

// Icon index given to `IconaNodo` for every row that `Carica` adds.
constexpr int kIcona = 27;

// Stored memo text uses CRLF line breaks while the Qt editors use LF, so "a\r\nb" is shown as
// "a\nb"; `Conferma` turns LF back into CRLF.
QString DaMemo(const std::string& s) { return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Text for the Esito column; `InCorso`, and any value that is none of the listed cases, fall
// through to "in corso".
QString TestoDecisione(DecisioneImpatto d) {
    switch (d) {
    case DecisioneImpatto::Approvata: return QStringLiteral("approvata");
    case DecisioneImpatto::Respinta: return QStringLiteral("respinta");
    case DecisioneImpatto::InCorso: break;
    }
    return QStringLiteral("in corso");
}

// Tab moves focus instead of inserting a tab character, so the user can tab through the dialog's
// many memo boxes.
QPlainTextEdit* NuovoTesto(QWidget* parent, const char* nome, const std::string& valore) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->setTabChangesFocus(true);
    t->setPlainText(DaMemo(valore));
    return t;
}

// The first entry, "(da valutare)", carries empty data, and each level i gets the code letter plus
// i+1: with 'M' and four levels the entries are "M1 - trascurabile" up to "M4 - massima". The
// stored code is looked up by data, and a value that matches no code selects index 0.
QComboBox* NuovaScala(QWidget* parent, const char* nome, QChar lettera, const QStringList& livelli,
                      const std::string& valore) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QStringLiteral("(da valutare)"), QString());
    for (int i = 0; i < livelli.size(); ++i) {
        const QString codice = QString(lettera) + QString::number(i + 1);
        c->addItem(codice + QStringLiteral(" - ") + livelli[i], codice);
    }
    const int i = c->findData(Q(valore));
    c->setCurrentIndex(i < 0 ? 0 : i);
    return c;
}

// A proposed file name: the title's letters and digits only.
std::string NomeFilePia(const std::string& titolo) {
    // Each byte of a non-ASCII character becomes its own '_', so one UTF-8 accented letter gives
    // two. "Video sorveglianza" becomes "Video_sorveglianza.json". The name is cut to 60
    // characters before ".json" is added, and only an empty title falls back to
    // "valutazione.json".
    std::string n;
    for (const char c : titolo) {
        const auto u = static_cast<unsigned char>(c);
        n += (u < 0x80 && std::isalnum(u) != 0) ? c : '_';
    }
    return (n.empty() ? std::string("valutazione") : n.substr(0, 60)) + ".json";
}

} // namespace

// `m_menu` is created in the initializer because `NuovaBarra` and `CollegaElenco` receive it in
// the body.
TFrameValutazioniImpatto::TFrameValutazioniImpatto(SezValutazioniImpatto& sezione, Applicazione& app,
                                                   QWidget* parent)
    : QWidget(parent), m_sezione(sezione), m_app(app), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("TFrameValutazioniImpatto"));
    m_elenco = NuovoElenco(this, "xValutazioni",
                           {{QStringLiteral("Trattamento"), 250},
                            {QStringLiteral("Esito"), 90},
                            {QStringLiteral("Aggiornata il"), 90},
                            {QStringLiteral("Parere RPD"), 120}});
    m_elenco->setAccessibleName(QStringLiteral("Valutazioni d'impatto"));
    m_elenco->header()->setStretchLastSection(true);
    auto* barra = NuovaBarra(
        this, m_menu,
        {{"bNew", QStringLiteral("Inserisci"), QStringLiteral("Inserimento"), [this] { Inserisci(); }},
         {"bMod", QStringLiteral("Modifica"), QStringLiteral("Modifica"), [this] { Modifica(); }},
         {"bElimina", QStringLiteral("Elimina"), QStringLiteral("Elimina"), [this] { Elimina(); }}});
    auto* serve = new QPushButton(QStringLiteral("Serve una valutazione d'impatto?"), this);
    serve->setObjectName(QStringLiteral("bServeValutazione"));
    // The accessible name is the caption with any "..." removed, e.g. "Esporta per PIA (CNIL)";
    // the other buttons follow the same rule.
    serve->setAccessibleName(serve->text().remove(QLatin1String("...")));
    connect(serve, &QPushButton::clicked, this, [this] { ServeValutazione(); });
    auto* esporta = new QPushButton(QStringLiteral("Esporta per PIA (CNIL)..."), this);
    esporta->setObjectName(QStringLiteral("bEsportaPia"));
    esporta->setAccessibleName(esporta->text().remove(QLatin1String("...")));
    connect(esporta, &QPushButton::clicked, this, [this] { EsportaPia(); });
    auto* importa = new QPushButton(QStringLiteral("Importa da PIA (CNIL)..."), this);
    importa->setObjectName(QStringLiteral("bImportaPia"));
    importa->setAccessibleName(importa->text().remove(QLatin1String("...")));
    connect(importa, &QPushButton::clicked, this, [this] { ImportaPia(); });
    auto* nota = new QLabel(QStringLiteral("La valutazione d'impatto serve prima di iniziare un trattamento che pu\u00F2 "
                                           "presentare un rischio elevato per le persone (art. 35 del Regolamento)."),
                            this);
    nota->setWordWrap(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* aiuto = NuovoAiuto(this, app, 27);
    auto* testa = new QHBoxLayout;
    testa->addWidget(barra, 1);
    testa->addWidget(aiuto);
    l->addLayout(testa);
    l->addWidget(nota);
    l->addWidget(m_elenco, 1);
    // Two rows: beside the tree the frame is too narrow for the three buttons on one.
    auto* piede = new QHBoxLayout;
    piede->addWidget(serve);
    piede->addStretch(1);
    l->addLayout(piede);
    auto* pia = new QHBoxLayout;
    pia->addWidget(esporta);
    pia->addWidget(importa);
    pia->addStretch(1);
    l->addLayout(pia);
    // Links the list to the frame's menu and makes `Modifica` the action the list triggers.
    CollegaElenco(m_elenco, m_menu, [this] { Modifica(); });
    AttivaAiuto(aiuto, this);
}

// The signal blocker keeps handlers from seeing the list while it is cleared and refilled. The
// previous row index is remembered and restored only if that row still exists. After the last
// entry is deleted the index is out of range, so no row becomes current.
void TFrameValutazioniImpatto::Carica() {
    const QSignalBlocker blocco(m_elenco);
    const int prima = m_elenco->currentItem() != nullptr ? m_elenco->indexOfTopLevelItem(m_elenco->currentItem()) : -1;
    m_elenco->clear();
    for (const auto& v : m_sezione.voci) {
        auto* voce = new QTreeWidgetItem(m_elenco);
        voce->setIcon(0, IconaNodo(kIcona));
        voce->setText(0, Q(v.titolo));
        voce->setToolTip(0, voce->text(0));
        voce->setText(1, TestoDecisione(v.decisione));
        // An entry never updated shows its creation date.
        voce->setText(2, Q(v.aggiornata.empty() ? v.creata : v.aggiornata));
        voce->setText(3, v.parereRpd.empty() ? QStringLiteral("manca")
                                             : (v.parereRpdFavorevole ? QStringLiteral("favorevole")
                                                                      : QStringLiteral("non favorevole")));
        // A missing DPO opinion is shown in red.
        if (v.parereRpd.empty()) {
            voce->setForeground(3, QColor(0xc6, 0x28, 0x28));
        }
    }
    if (prima >= 0 && prima < m_elenco->topLevelItemCount()) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(prima));
    }
}

// A row counts only if it is current and also selected. The bounds check against `voci` catches a
// tree that is out of step with the data. In any failing case the user is told to select an item
// and nothing is returned.
std::optional<std::size_t> TFrameValutazioniImpatto::Scelta() {
    auto* c = m_elenco->currentItem();
    const int i = c != nullptr && c->isSelected() ? m_elenco->indexOfTopLevelItem(c) : -1;
    if (i < 0 || static_cast<std::size_t>(i) >= m_sezione.voci.size()) {
        m_sezione.interazione().Informazione("Selezionare un dato!");
        return std::nullopt;
    }
    return static_cast<std::size_t>(i);
}

// Offers the project's database names for the dialog's drop-down, dates the new entry today and
// prefills the DPO. On OK it appends the entry, saves, reloads the list and selects the new last
// row.
void TFrameValutazioniImpatto::Inserisci() {
    std::vector<std::string> banche;
    for (const auto& b : BancheDatiProgetto(m_app.TabellaLavoro)) {
        banche.push_back(b.nome);
    }
    ValutazioneImpatto nuova;
    nuova.creata = TestoData(Oggi());
    // The officer whose opinion is asked is the one the project designates.
    if (const auto nodo = m_app.TabellaLavoro.NodoPerNome(kNodoTitolareRpd)) {
        SezTitolareRpd rpd(m_sezione.interazione());
        rpd.CaricaSezione(TDatiNodo::DaTesto(nodo->dati));
        nuova.nomeRpd = rpd.xRpdSocieta && !rpd.xRpdReferente.empty() ? rpd.xRpdNome + " (" + rpd.xRpdReferente + ")"
                                                                        : rpd.xRpdNome;
    }
    TFormValutazioneImpattoInsMod dlg(nuova, banche, false, m_sezione.interazione(), this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    // The append and the save run together inside `EseguiModifica`, which receives the section's
    // interaction.
    EseguiModifica(m_sezione.interazione(), [&] {
        m_sezione.voci.push_back(dlg.Voce());
        m_sezione.Salva();
    });
    Carica();
    // An appended entry is last in `voci`, so it is the last tree row.
    m_elenco->setCurrentItem(m_elenco->topLevelItem(m_elenco->topLevelItemCount() - 1));
}

// The dialog gets the stored entry and returns the edited one through `Voce()`.
void TFrameValutazioniImpatto::Modifica() {
    const auto i = Scelta();
    if (!i) {
        return;
    }
    std::vector<std::string> banche;
    for (const auto& b : BancheDatiProgetto(m_app.TabellaLavoro)) {
        banche.push_back(b.nome);
    }
    TFormValutazioneImpattoInsMod dlg(m_sezione.voci[*i], banche, true, m_sezione.interazione(), this);
    if (dlg.exec() != QDialog::Accepted) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] {
        ValutazioneImpatto v = dlg.Voce();
        // `aggiornata` is set to today only when the result differs from the stored entry, so OK
        // without changes keeps the previous date.
        if (v != m_sezione.voci[*i]) {
            v.aggiornata = TestoData(Oggi());
        }
        m_sezione.voci[*i] = std::move(v);
        m_sezione.Salva();
    });
    Carica();
}

// Asks for confirmation, naming the entry's title, then erases by index. `Carica` then restores
// the same row index, which selects the entry that followed, or nothing if the last one was
// deleted.
void TFrameValutazioniImpatto::Elimina() {
    const auto i = Scelta();
    if (!i) {
        return;
    }
    if (!m_sezione.interazione().DomandaSiNo("Confermi l'eliminazione della valutazione d'impatto \"" +
                                             m_sezione.voci[*i].titolo + "\"?")) {
        return;
    }
    EseguiModifica(m_sezione.interazione(), [&] {
        m_sezione.voci.erase(m_sezione.voci.begin() + static_cast<std::ptrdiff_t>(*i));
        m_sezione.Salva();
    });
    Carica();
}

// The criteria come from the project table, and an `Errore` while computing them is reported
// without opening the dialog. The dialog's result is not used, because it only informs.
void TFrameValutazioniImpatto::ServeValutazione() {
    std::vector<CriterioImpatto> criteri;
    try {
        criteri = CriteriImpatto(m_app.TabellaLavoro);
    } catch (const Errore& e) {
        m_sezione.interazione().Errore(e.what());
        return;
    }
    TFormServeValutazione dlg(std::move(criteri), this);
    dlg.exec();
}

// Returns false when nothing is selected, when the save dialog is cancelled or when writing fails.
// The proposed folder is the open project's folder, or none when no project is open.
bool TFrameValutazioniImpatto::EsportaPia() {
    const auto i = Scelta();
    if (!i) {
        return false;
    }
    Interazione::DialogoFile d;
    d.titolo = "Esporta per PIA (CNIL)";
    d.filtro = "File PIA (*.json)|*.json|Tutti i File (*.*)|*.*";
    d.estensione = "json";
    d.nomeFile = NomeFilePia(m_sezione.voci[*i].titolo);
    d.cartella = m_app.ProgettoCorrente.empty() ? std::string() : m_app.ProgettoCorrente.parent_path().string();
    d.confermaSovrascrittura = true;
    const auto file = m_sezione.interazione().FileDaSalvare(d);
    if (!file) {
        return false;
    }
    try {
        // `custos::` is needed because the member `EsportaPia` would otherwise hide the free
        // function that builds the JSON text.
        ScriviFileAtomico(std::filesystem::path(*file), custos::EsportaPia(m_sezione.voci[*i]));
    } catch (const Errore& e) {
        m_sezione.interazione().Errore(e.what());
        return false;
    }
    m_sezione.interazione().Informazione("Valutazione esportata nel file " + *file + ".");
    return true;
}

// The file must exist; a read or parse `Errore` is reported and nothing is added. The result is
// whatever `EseguiModifica` returns.
bool TFrameValutazioniImpatto::ImportaPia() {
    Interazione::DialogoFile d;
    d.titolo = "Importa da PIA (CNIL)";
    d.filtro = "File PIA (*.json)|*.json|Tutti i File (*.*)|*.*";
    d.estensione = "json";
    d.cartella = m_app.ProgettoCorrente.empty() ? std::string() : m_app.ProgettoCorrente.parent_path().string();
    d.deveEsistere = true;
    const auto file = m_sezione.interazione().FileDaAprire(d);
    if (!file) {
        return false;
    }
    ValutazioneImpatto v;
    try {
        // Qualified for the same reason as in `EsportaPia`: the member function has the same name.
        v = custos::ImportaPia(LeggiFile(std::filesystem::path(*file)));
    } catch (const Errore& e) {
        m_sezione.interazione().Errore(e.what());
        return false;
    }
    // An imported entry without a creation date is dated today.
    if (v.creata.empty()) {
        v.creata = TestoData(Oggi());
    }
    const bool ok = EseguiModifica(m_sezione.interazione(), [&] {
        m_sezione.voci.push_back(std::move(v));
        m_sezione.Salva();
    });
    // `Carica` runs whether or not the save succeeded, but the new row is selected only on
    // success.
    Carica();
    if (ok) {
        m_elenco->setCurrentItem(m_elenco->topLevelItem(m_elenco->topLevelItemCount() - 1));
    }
    return ok;
}

// `m_voce` is the dialog's own copy, and all widgets are filled from it. Line edits go into
// `m_caselle` and memos into `m_testi`, each paired with a pointer to its `ValutazioneImpatto`
// field, so `Conferma` can write every pair back in one loop.
TFormValutazioneImpattoInsMod::TFormValutazioneImpattoInsMod(const ValutazioneImpatto& voce,
                                                             const std::vector<std::string>& banche, bool modifica,
                                                             Interazione& interazione, QWidget* parent)
    : QDialog(parent), m_voce(voce), m_interazione(interazione) {
    setObjectName(QStringLiteral("TFormValutazioneImpattoInsMod"));
    setWindowTitle(modifica ? QStringLiteral("Modifica valutazione d'impatto")
                            : QStringLiteral("Nuova valutazione d'impatto"));
    setModal(true);
    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("xSchede"));
    schede->setAccessibleName(QStringLiteral("Parti della valutazione"));

    // The processing.
    auto* tratt = new QWidget(schede);
    tratt->setObjectName(QStringLiteral("pTrattamento"));
    auto* g = new QGridLayout(tratt);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Places the label at (riga, colonna) and the box in the next column, and registers the box
    // with its field.
    const auto casella = [&](int riga, int colonna, const QString& etichetta, const char* nome,
                             std::string ValutazioneImpatto::*campo) {
        QLineEdit* c = NuovaCasella(tratt, nome);
        c->setText(Q(m_voce.*campo));
        g->addWidget(Etichetta(tratt, etichetta, c), riga, colonna);
        g->addWidget(c, riga, colonna + 1);
        m_caselle.emplace_back(c, campo);
        return c;
    };
    m_titolo = casella(0, 0, QStringLiteral("Trattamento:"), "xTitolo", &ValutazioneImpatto::titolo);
    m_titolo->setPlaceholderText(QStringLiteral("es. Videosorveglianza dell'ingresso"));
    // Adding the title box again spans it across columns 1–3, replacing the single-cell placement
    // from the lambda.
    g->addWidget(m_titolo, 0, 1, 1, 3);
    m_banca = NuovaTendina(tratt, "xBanca", banche, true);
    m_banca->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_banca->setMinimumContentsLength(12);
    ImpostaTendina(m_banca, m_voce.banca);
    g->addWidget(Etichetta(tratt, QStringLiteral("Banca dati:"), m_banca), 1, 0);
    g->addWidget(m_banca, 1, 1);
    casella(1, 2, QStringLiteral("Redatta da:"), "xAutore", &ValutazioneImpatto::autore);
    casella(2, 0, QStringLiteral("Valutata da:"), "xValutatore", &ValutazioneImpatto::valutatore);
    casella(2, 2, QStringLiteral("Convalidata da:"), "xValidatore", &ValutazioneImpatto::validatore);
    // Next free grid row, shared by reference with the `testo` lambda, so each memo goes one row
    // lower: the first at row 3, the fifth at row 7.
    int r = 3;
    const auto testo = [&](const QString& etichetta, const char* nome, std::string ValutazioneImpatto::*campo) {
        auto* t = NuovoTesto(tratt, nome, m_voce.*campo);
        // Five boxes share the tab: each starts at three lines and grows with the window.
        t->setMinimumHeight(t->fontMetrics().lineSpacing() * 3 + 12);
        g->addWidget(Etichetta(tratt, etichetta, t), r, 0, Qt::AlignTop);
        g->addWidget(t, r++, 1, 1, 3);
        m_testi.emplace_back(t, campo);
    };
    testo(QStringLiteral("Descrizione:"), "xDescrizione", &ValutazioneImpatto::descrizione);
    testo(QStringLiteral("Finalit\u00E0:"), "xFinalita", &ValutazioneImpatto::finalita);
    testo(QStringLiteral("Base giuridica:"), "xBaseGiuridica", &ValutazioneImpatto::baseGiuridica);
    testo(QStringLiteral("Necessit\u00E0 e proporzionalit\u00E0:"), "xNecessita", &ValutazioneImpatto::necessita);
    testo(QStringLiteral("Conservazione:"), "xConservazione", &ValutazioneImpatto::conservazione);
    schede->addTab(tratt, QStringLiteral("Trattamento"));

    // The three risks, one sub-tab each.
    auto* rischi = new QTabWidget(schede);
    rischi->setObjectName(QStringLiteral("xRischi"));
    rischi->setAccessibleName(QStringLiteral("Rischi"));
    const QStringList gravita = {QStringLiteral("trascurabile"), QStringLiteral("limitata"),
                                 QStringLiteral("importante"), QStringLiteral("massima")};
    const QStringList probabilita = {QStringLiteral("trascurabile"), QStringLiteral("limitata"),
                                     QStringLiteral("importante"), QStringLiteral("massima")};
    // Exactly three risks, indexed 0–2 in both `m_voce.rischi` and `m_rischi`; the tab names come
    // from `NomiRischiImpatto()` with the same index.
    for (std::size_t k = 0; k < 3; ++k) {
        const RischioImpatto& ri = m_voce.rischi[k];
        CampiRischio& c = m_rischi[k];
        auto* p = new QWidget(rischi);
        p->setObjectName(QStringLiteral("pRischio%1").arg(k + 1));
        auto* gr = new QGridLayout(p);
        gr->setColumnStretch(1, 1);
        gr->setColumnStretch(3, 1);
        // Pointers into `ri`, which refers to `m_voce`; they are only read while the boxes are
        // created.
        const std::array<std::pair<QString, const std::string*>, 4> testi = {
            std::pair{QStringLiteral("Impatti sulle persone:"), &ri.impatti},
            std::pair{QStringLiteral("Minacce:"), &ri.minacce},
            std::pair{QStringLiteral("Fonti di rischio:"), &ri.fonti},
            std::pair{QStringLiteral("Misure che lo riducono:"), &ri.misure}};
        for (std::size_t t = 0; t < 4; ++t) {
            // Names such as "xRischio2Testo3". The QByteArray is kept in a variable so the
            // `constData()` pointer stays valid during the call.
            const QByteArray nome = QStringLiteral("xRischio%1Testo%2").arg(k + 1).arg(t + 1).toLatin1();
            c.testi[t] = NuovoTesto(p, nome.constData(), *testi[t].second);
            // `chopped(1)` drops the trailing colon, so "Minacce:" gives "Minacce".
            c.testi[t]->setAccessibleName(testi[t].first.chopped(1));
            c.testi[t]->setPlaceholderText(QStringLiteral("una voce per riga"));
            // Lays the four boxes out in a 2×2 grid, each a label row over a box row spanning two
            // columns. For t=0 that is rows 0–1 at column 0, t=1 rows 0–1 at column 2, t=2 rows
            // 2–3 at column 0, and t=3 rows 2–3 at column 2. The scales then take rows 4 and 5.
            const int riga = static_cast<int>(t / 2) * 2;
            const int col = static_cast<int>(t % 2) * 2;
            gr->addWidget(Etichetta(p, testi[t].first, c.testi[t]), riga, col, 1, 2);
            gr->addWidget(c.testi[t], riga + 1, col, 1, 2);
        }
        const QByteArray nG = QStringLiteral("xGravita%1").arg(k + 1).toLatin1();
        const QByteArray nMG = QStringLiteral("xMotivoGravita%1").arg(k + 1).toLatin1();
        const QByteArray nP = QStringLiteral("xProbabilita%1").arg(k + 1).toLatin1();
        const QByteArray nMP = QStringLiteral("xMotivoProbabilita%1").arg(k + 1).toLatin1();
        // Severity codes are M1–M4 and likelihood codes P1–P4; `Conferma` stores the selected
        // code, or an empty string for "(da valutare)".
        c.gravita = NuovaScala(p, nG.constData(), QLatin1Char('M'), gravita, ri.gravita);
        c.motivoGravita = NuovaCasella(p, nMG.constData());
        c.motivoGravita->setText(Q(ri.motivoGravita));
        c.probabilita = NuovaScala(p, nP.constData(), QLatin1Char('P'), probabilita, ri.probabilita);
        c.motivoProbabilita = NuovaCasella(p, nMP.constData());
        c.motivoProbabilita->setText(Q(ri.motivoProbabilita));
        gr->addWidget(Etichetta(p, QStringLiteral("Gravit\u00E0:"), c.gravita), 4, 0);
        gr->addWidget(c.gravita, 4, 1);
        gr->addWidget(Etichetta(p, QStringLiteral("perch\u00E9:"), c.motivoGravita), 4, 2);
        gr->addWidget(c.motivoGravita, 4, 3);
        gr->addWidget(Etichetta(p, QStringLiteral("Probabilit\u00E0:"), c.probabilita), 5, 0);
        gr->addWidget(c.probabilita, 5, 1);
        gr->addWidget(Etichetta(p, QStringLiteral("perch\u00E9:"), c.motivoProbabilita), 5, 2);
        gr->addWidget(c.motivoProbabilita, 5, 3);
        rischi->addTab(p, Q(NomiRischiImpatto()[k]));
    }
    schede->addTab(rischi, QStringLiteral("Rischi"));

    // The measures.
    auto* pm = new QWidget(schede);
    pm->setObjectName(QStringLiteral("pMisure"));
    auto* lm = new QVBoxLayout(pm);
    m_misure = NuovaTabella(pm, "xMisure", QStringLiteral("Misure previste"),
                            {QStringLiteral("Misura"), QStringLiteral("Descrizione")});
    m_misure->setColumnWidth(0, 200);
    // One table row per stored measure, with the description in LF form like the memos.
    for (const auto& m : m_voce.misure) {
        const int riga = m_misure->rowCount();
        m_misure->insertRow(riga);
        m_misure->setItem(riga, 0, new QTableWidgetItem(Q(m.titolo)));
        m_misure->setItem(riga, 1, new QTableWidgetItem(DaMemo(m.descrizione)));
    }
    auto* bottoniMisure = new QHBoxLayout;
    auto* aggiungi = new QPushButton(QStringLiteral("Aggiungi misura"), pm);
    aggiungi->setObjectName(QStringLiteral("bAggiungiMisura"));
    aggiungi->setAccessibleName(aggiungi->text().remove(QLatin1String("...")));
    auto* togli = new QPushButton(QStringLiteral("Togli misura"), pm);
    togli->setObjectName(QStringLiteral("bTogliMisura"));
    togli->setAccessibleName(togli->text().remove(QLatin1String("...")));
    // Both cells of the new row get an item, so `item()` is not null for them, and editing starts
    // in the first cell.
    connect(aggiungi, &QPushButton::clicked, this, [this] {
        const int riga = m_misure->rowCount();
        m_misure->insertRow(riga);
        m_misure->setItem(riga, 0, new QTableWidgetItem);
        m_misure->setItem(riga, 1, new QTableWidgetItem);
        m_misure->setCurrentCell(riga, 0);
        m_misure->setFocus();
        m_misure->editItem(m_misure->item(riga, 0));
    });
    // Removes the current row, and does nothing when there is none.
    connect(togli, &QPushButton::clicked, this, [this] {
        if (m_misure->currentRow() >= 0) {
            m_misure->removeRow(m_misure->currentRow());
        }
    });
    bottoniMisure->addWidget(aggiungi);
    bottoniMisure->addWidget(togli);
    bottoniMisure->addStretch(1);
    lm->addWidget(Etichetta(pm, QStringLiteral("Misure previste per affrontare i rischi (art. 35, par. 7, lett. d):"),
                            m_misure));
    lm->addWidget(m_misure, 1);
    lm->addLayout(bottoniMisure);
    schede->addTab(pm, QStringLiteral("Misure"));

    // The DPO's opinion and the decision.
    auto* pp = new QWidget(schede);
    pp->setObjectName(QStringLiteral("pParere"));
    auto* gp = new QGridLayout(pp);
    gp->setColumnStretch(1, 1);
    auto* nomeRpd = NuovaCasella(pp, "xNomeRpd");
    nomeRpd->setText(Q(m_voce.nomeRpd));
    // Registered in `m_caselle` so `Conferma` reads it in the same loop as the first tab's boxes.
    m_caselle.emplace_back(nomeRpd, &ValutazioneImpatto::nomeRpd);
    gp->addWidget(Etichetta(pp, QStringLiteral("RPD:"), nomeRpd), 0, 0);
    gp->addWidget(nomeRpd, 0, 1);
    auto* parere = NuovoTesto(pp, "xParereRpd", m_voce.parereRpd);
    m_testi.emplace_back(parere, &ValutazioneImpatto::parereRpd);
    gp->addWidget(Etichetta(pp, QStringLiteral("Parere del RPD (art. 35, par. 2):"), parere), 1, 0, Qt::AlignTop);
    gp->addWidget(parere, 1, 1);
    m_favorevole = new QCheckBox(QStringLiteral("Parere favorevole"), pp);
    m_favorevole->setObjectName(QStringLiteral("xParereFavorevole"));
    m_favorevole->setAccessibleName(QStringLiteral("Parere favorevole"));
    m_favorevole->setChecked(m_voce.parereRpdFavorevole);
    gp->addWidget(m_favorevole, 2, 1);
    m_decisione = new QComboBox(pp);
    m_decisione->setObjectName(QStringLiteral("xDecisione"));
    m_decisione->addItem(QStringLiteral("In corso"), static_cast<int>(DecisioneImpatto::InCorso));
    m_decisione->addItem(QStringLiteral("Approvata: il trattamento pu\u00F2 iniziare"),
                         static_cast<int>(DecisioneImpatto::Approvata));
    m_decisione->addItem(QStringLiteral("Respinta: il trattamento va rivisto"),
                         static_cast<int>(DecisioneImpatto::Respinta));
    m_decisione->setCurrentIndex(m_decisione->findData(static_cast<int>(m_voce.decisione)));
    gp->addWidget(Etichetta(pp, QStringLiteral("Decisione:"), m_decisione), 3, 0);
    gp->addWidget(m_decisione, 3, 1, Qt::AlignLeft);
    auto* motivo = NuovoTesto(pp, "xMotivoDecisione", m_voce.motivoDecisione);
    m_testi.emplace_back(motivo, &ValutazioneImpatto::motivoDecisione);
    gp->addWidget(Etichetta(pp, QStringLiteral("Motivazione:"), motivo), 4, 0, Qt::AlignTop);
    gp->addWidget(motivo, 4, 1);
    schede->addTab(pp, QStringLiteral("Parere e decisione"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(schede, 1);
    QPushButton* ok = AggiungiOkAnnulla(l, this);
    // OK does not accept directly. The dialog closes only when `Conferma` succeeds; otherwise it
    // stays open with focus on the field that failed.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Conferma()) {
            accept();
        }
    });
    resize(700, 520);
    AdattaAlloSchermo(this);
    m_titolo->setFocus();
}

// Works on a copy `v` and returns false at the first failure, leaving `m_voce` unchanged. Fields
// are read in this order: line boxes, memos, database, risks, measures; the title check comes
// last.
bool TFormValutazioneImpattoInsMod::Conferma() {
    ValutazioneImpatto v = m_voce;
    // Each value has LF turned back into CRLF and is trimmed, then passed to `TestoCp`. When
    // `TestoCp` gives no value, the widget gets focus and the read fails.
    const auto prendi = [this](QWidget* w, QString s, std::string& campo) {
        s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const auto t = TestoCp(s.trimmed(), m_interazione);
        if (!t) {
            w->setFocus();
            return false;
        }
        campo = *t;
        return true;
    };
    for (const auto& [c, campo] : m_caselle) {
        if (!prendi(c, c->text(), v.*campo)) {
            return false;
        }
    }
    for (const auto& [t, campo] : m_testi) {
        if (!prendi(t, t->toPlainText(), v.*campo)) {
            return false;
        }
    }
    if (!prendi(m_banca, m_banca->currentText(), v.banca)) {
        return false;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        RischioImpatto& ri = v.rischi[k];
        const CampiRischio& c = m_rischi[k];
        std::array<std::string*, 4> campi = {&ri.impatti, &ri.minacce, &ri.fonti, &ri.misure};
        for (std::size_t t = 0; t < 4; ++t) {
            if (!prendi(c.testi[t], c.testi[t]->toPlainText(), *campi[t])) {
                return false;
            }
        }
        if (!prendi(c.motivoGravita, c.motivoGravita->text(), ri.motivoGravita) ||
            !prendi(c.motivoProbabilita, c.motivoProbabilita->text(), ri.motivoProbabilita)) {
            return false;
        }
        // The code stored in the scale's item data, empty for "(da valutare)".
        ri.gravita = c.gravita->currentData().toString().toStdString();
        ri.probabilita = c.probabilita->currentData().toString().toStdString();
    }
    // The measures are rebuilt from the table. A missing cell item reads as empty text, the title
    // is reduced to one line and trimmed, and a row with both title and description empty is
    // dropped.
    v.misure.clear();
    for (int riga = 0; riga < m_misure->rowCount(); ++riga) {
        MisuraImpatto m;
        const auto cella = [&](int col) { return m_misure->item(riga, col) ? m_misure->item(riga, col)->text() : QString(); };
        if (!prendi(m_misure, cella(0), m.titolo) || !prendi(m_misure, cella(1), m.descrizione)) {
            return false;
        }
        m.titolo = Trim(UnaRiga(m.titolo));
        if (!m.titolo.empty() || !m.descrizione.empty()) {
            v.misure.push_back(std::move(m));
        }
    }
    v.parereRpdFavorevole = m_favorevole->isChecked();
    // Converts the item's integer data back into the enum it was built from.
    v.decisione = static_cast<DecisioneImpatto>(m_decisione->currentData().toInt());
    v.titolo = Trim(v.titolo);
    // The title is the only required field: an empty one shows a message and focuses the box.
    if (v.titolo.empty()) {
        m_interazione.Informazione("Indicare il trattamento valutato.");
        m_titolo->setFocus();
        return false;
    }
    // Only now does the edited entry replace `m_voce`, so a failed check leaves it as it was.
    m_voce = std::move(v);
    return true;
}

// The dialog owns its copy of the criteria. Each criterion becomes a checkable row, checked when
// `presente` is set, with the project-derived reason in column 1.
TFormServeValutazione::TFormServeValutazione(std::vector<CriterioImpatto> criteri, QWidget* parent)
    : QDialog(parent), m_criteri(std::move(criteri)) {
    setObjectName(QStringLiteral("TFormServeValutazione"));
    setWindowTitle(QStringLiteral("Serve una valutazione d'impatto?"));
    setModal(true);
    auto* spiega = new QLabel(QStringLiteral("Spuntare i criteri che il trattamento soddisfa. Quelli gi\u00E0 spuntati "
                                             "derivano dai dati del progetto: il motivo \u00E8 indicato accanto."),
                              this);
    spiega->setWordWrap(true);
    m_lista = NuovoSpuntato(this, "xCriteri", {{QStringLiteral("Criterio"), 430}, {QStringLiteral("Dal progetto"), 200}});
    m_lista->setAccessibleName(QStringLiteral("Criteri"));
    m_lista->setWordWrap(true);
    for (const auto& c : m_criteri) {
        auto* v = new QTreeWidgetItem(m_lista);
        v->setText(0, Q(c.testo));
        v->setToolTip(0, v->text(0));
        v->setText(1, Q(c.dalProgetto));
        v->setToolTip(1, v->text(1));
        // `ItemIsEditable` is not set, so the user can only toggle the check, not change the text.
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        v->setCheckState(0, c.presente ? Qt::Checked : Qt::Unchecked);
    }
    m_lista->setColumnWidth(0, 440);
    // A row shows only the start of its criterion: the current one reads whole below, with its reason.
    auto* dettaglio = new QLabel(this);
    dettaglio->setObjectName(QStringLiteral("xDettaglio"));
    dettaglio->setWordWrap(true);
    dettaglio->setMinimumHeight(dettaglio->fontMetrics().lineSpacing() * 3);
    dettaglio->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Shows the whole criterion text, followed by "Dal progetto: reason" when a reason exists;
    // with no current item the label is cleared.
    connect(m_lista, &QTreeWidget::currentItemChanged, dettaglio, [dettaglio](QTreeWidgetItem* v) {
        if (v == nullptr) {
            dettaglio->clear();
            return;
        }
        dettaglio->setText(v->text(1).isEmpty() ? v->text(0)
                                                : v->text(0) + QStringLiteral("\nDal progetto: ") + v->text(1));
    });
    // Makes the first row current so the detail label is filled on opening; with an empty list the
    // item is null and the label stays clear.
    m_lista->setCurrentItem(m_lista->topLevelItem(0));
    m_esito = new QLabel(this);
    m_esito->setObjectName(QStringLiteral("xEsito"));
    m_esito->setAccessibleName(QStringLiteral("Esito"));
    m_esito->setWordWrap(true);
    m_esito->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scorri = new QScrollArea(this);
    scorri->setWidget(m_esito);
    scorri->setWidgetResizable(true);
    scorri->setFixedHeight(96);
    // Connected after the rows are added, so their initial check states do not trigger `Aggiorna`;
    // each later toggle recomputes the outcome.
    connect(m_lista, &QTreeWidget::itemChanged, this, [this] { Aggiorna(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(spiega);
    l->addWidget(m_lista, 1);
    l->addWidget(dettaglio);
    l->addWidget(scorri);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("bChiudi"));
    chiudi->setAccessibleName(chiudi->text().remove(QLatin1String("...")));
    chiudi->setDefault(true);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(chiudi);
    l->addLayout(piede);
    resize(700, 520);
    AdattaAlloSchermo(this);
    // The first outcome is computed explicitly, because no `itemChanged` has fired yet.
    Aggiorna();
    m_lista->setFocus();
}

// Copies each row's check state into `m_criteri` by index, bounded by both counts. `ValutaCriteri`
// then gives the reason text, shown with LF line breaks, and a required assessment is shown in red
// bold.
void TFormServeValutazione::Aggiorna() {
    for (int i = 0; i < m_lista->topLevelItemCount() && i < static_cast<int>(m_criteri.size()); ++i) {
        m_criteri[static_cast<std::size_t>(i)].presente = m_lista->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    const EsitoImpatto esito = ValutaCriteri(m_criteri);
    m_esito->setText(Q(esito.motivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_esito->setStyleSheet(esito.richiesta ? QStringLiteral("QLabel { color: #c62828; font-weight: bold; }")
                                           : QString());
}

} // namespace custos::ui
