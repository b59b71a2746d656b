// The data-protection frames, their dialogs and the "Verifica adempimenti" window, on the sample school:
// what is typed lands in the stored keys, and a finding takes the user to its node and entry.
#include "ScuolaGdpr.h"

#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "report/DocumentiGdpr.h"
#include "common/Aiuti.h"
#include "risk/MisureArt32.h"
#include "sections/Data.h"
#include "sections/NodiGdpr.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezTitolareRpd.h"
#include "sections/ui/TFormVerificaAdempimenti.h"
#include "sections/ui/TFrameAutorizzazioni.h"
#include "sections/ui/TFrameRegistroTrattamenti.h"
#include "sections/ui/TFrameResponsabiliEsterni.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TestoQt.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// Each test builds its own sample school of the GDPR type through this fixture, so no stored value
// or shown frame carries over from one test to the next.
struct Scuola : prova::ScuolaGdpr {
    Scuola() : ScuolaGdpr(kTipoGdpr) {}
};

using prova::AllApertura;
using prova::Figlio;

// Replaces the whole content of a line edit the way a user would. Focus comes first so that the
// key clicks reach the box, and select-all makes the typed text replace what is there rather than
// append to it. Typing key by key lets the frame's handlers for edited text run as they do for
// real input.
void Scrivi(QLineEdit* c, const QString& testo) {
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, testo);
}


} // namespace

// A Qt Test class: QTEST_MAIN runs each private slot below as a separate test case, in declaration
// order.
class TestGdpr : public QObject {
    Q_OBJECT

private slots:
    void controllerAndOfficer();
    void registerEntry();
    void processors();
    void authorisations();
    void findingsTakeToNodeAndEntry();
    void everyControlIsNamed();
    void keyboardReachesEveryControl();
    void documentsMenu();
};

// Types into every line edit of the controller and officer frame and checks that each key is
// stored at once. It also checks that a date is rewritten in full when the box is left, that an
// impossible date is marked, and how the radio and check boxes drive the other controls. The last
// step shows the node again and checks the stored values.
void TestGdpr::controllerAndOfficer() {
    Scuola s;
    QWidget* f = s.Mostra(kNodoTitolareRpd, kTipoTitolareRpd);
    QVERIFY(f != nullptr && f->isVisible());
    struct Caso {
        const char* casella;
        const char* testo;
        const char* chiave;
    };
    // Each case gives a box's object name, the text typed into it and the key it must land in. In
    // every case the key is the object name without its leading 'x'.
    const Caso casi[] = {
        {"xTitolareCodiceFiscale", "80012345678", "TitolareCodiceFiscale"},
        {"xTitolareCodiceIpa", "istsc_pgic80000x", "TitolareCodiceIpa"},
        {"xTitolarePec", "pgic80000x@pec.istruzione.it", "TitolarePec"},
        {"xRpdNome", "Studio Privacy Scuole S.r.l.", "RpdNome"},
        {"xRpdEmail", "rpd@studio.example", "RpdEmail"},
        {"xRpdAttoDesignazione", "Decreto prot. n. 1234", "RpdAttoDesignazione"},
        {"xRpdPubblicazione", "https://scuola.example/privacy", "RpdPubblicazione"},
        {"xComunicazioneMittente", "Rossi Anna", "ComunicazioneMittente"},
    };
    for (const auto& c : casi) {
        auto* casella = Figlio<QLineEdit>(f, c.casella);
        // Checked before typing: every box edited here must carry an accessible name.
        QVERIFY2(!casella->accessibleName().isEmpty(), c.casella);
        Scrivi(casella, QString::fromUtf8(c.testo));
        // The comparison runs straight after the key clicks, with no editingFinished, so the frame
        // has to store the value while it is being typed.
        QCOMPARE(s.Valore(kNodoTitolareRpd, c.chiave), std::string(c.testo));
    }
    // A date is stored as typed and written in full once the box is left; a wrong one is marked.
    auto* data = Figlio<QLineEdit>(f, "xRpdDataDesignazione");
    Scrivi(data, QStringLiteral("1/9/2024"));
    // The signal is emitted directly instead of by moving focus; the frame must react to it by
    // turning "1/9/2024" into "01/09/2024" both in the box and in the stored key.
    Q_EMIT data->editingFinished();
    QCOMPARE(data->text(), QStringLiteral("01/09/2024"));
    QCOMPARE(s.Valore(kNodoTitolareRpd, "RpdDataDesignazione"), std::string("01/09/2024"));
    // An empty style sheet is how the test reads "not marked as wrong".
    QVERIFY(data->styleSheet().isEmpty());
    auto* comunicazione = Figlio<QLineEdit>(f, "xRpdDataComunicazione");
    // February has no 31st, so this date cannot exist; after editingFinished the box must get a
    // non-empty style sheet.
    Scrivi(comunicazione, QStringLiteral("31/02/2024"));
    Q_EMIT comunicazione->editingFinished();
    QVERIFY(!comunicazione->styleSheet().isEmpty());
    // A company has a contact person; the name box says what it asks for.
    auto* referente = Figlio<QLineEdit>(f, "xRpdReferente");
    // The contact person box starts disabled, before any radio button is clicked.
    QVERIFY(!referente->isEnabled());
    Figlio<QRadioButton>(f, "xRpdSocieta")->click();
    // The check at 130 expects xRpdSocieta still set and xRpdEsterno unset after this click. So
    // clicking xRpdInterno must not clear xRpdSocieta, and the two buttons must belong to separate
    // choices.
    Figlio<QRadioButton>(f, "xRpdInterno")->click();
    Figlio<QCheckBox>(f, "xComunicazioneDelega")->click();
    QVERIFY(referente->isEnabled());
    // With the company option chosen, the name box's accessible name must switch to
    // "Denominazione".
    QCOMPARE(Figlio<QLineEdit>(f, "xRpdNome")->accessibleName(), QStringLiteral("Denominazione"));
    // Read back through the fixture's section for the node, so these checks look at the section
    // values rather than at the widgets.
    const auto t = s.Sezione<SezTitolareRpd>(kNodoTitolareRpd);
    QVERIFY(t->xRpdSocieta && !t->xRpdEsterno && t->xComunicazioneDelega);
    QCOMPARE(t->xRpdNome, std::string("Studio Privacy Scuole S.r.l."));
    // Shown again from the node after a visit elsewhere.
    s.Mostra("Dati generali", 2);
    f = s.Mostra(kNodoTitolareRpd, kTipoTitolareRpd);
    QCOMPARE(Figlio<QLineEdit>(f, "xTitolarePec")->text(), QStringLiteral("pgic80000x@pec.istruzione.it"));
    QVERIFY(Figlio<QRadioButton>(f, "xRpdInterno")->isChecked());
    // Over the whole test the interaction object must have recorded no message of kind "errore".
    QVERIFY(s.i.Mostrati("errore").empty());
}

// Covers the processing register. It checks one combo entry per project data bank, and that a
// bank's proposed defaults are stored by the confirm button. Typing into another bank's defaults
// must store that entry with the changes. Deleting a retention row asks for confirmation.
void TestGdpr::registerEntry() {
    Scuola s;
    auto* f = static_cast<TFrameRegistroTrattamenti*>(s.Mostra(kNodoRegistroTrattamenti, kTipoRegistroTrattamenti));
    const auto banche = BancheDatiProgetto(s.app.TabellaLavoro);
    auto* scelta = Figlio<QComboBox>(f, "xBanca");
    // The combo has one entry per data bank that BancheDatiProgetto returns for the working table.
    QCOMPARE(static_cast<std::size_t>(scelta->count()), banche.size());
    // A bank without an entry shows its defaults, stored by "Conferma i valori proposti".
    const std::string fornitori = "Banca dati fornitori (beni e servizi)";
    // The name is passed in upper case while the combo shows mixed case, so the lookup must not
    // depend on letter case.
    QVERIFY(f->SelezionaVoce("BANCA DATI FORNITORI (BENI E SERVIZI)"));
    QCOMPARE(scelta->currentText(), Q(fornitori));
    auto* conferma = Figlio<QPushButton>(f, "bConferma");
    // The confirm button is visible only while the shown entry is an unstored proposal; once it is
    // clicked, the button hides and NumTrattamenti goes from none to "1".
    QVERIFY(conferma->isVisibleTo(f));
    const Trattamento proposta = f->Voce();
    // The proposal must bring at least one legal basis and one retention period, and the basis
    // table must show one row per basis.
    QVERIFY(!proposta.basi.empty() && !proposta.conservazione.empty());
    QCOMPARE(Figlio<QTableWidget>(f, "xBasi")->rowCount(), static_cast<int>(proposta.basi.size()));
    conferma->click();
    QVERIFY(!conferma->isVisibleTo(f));
    QCOMPARE(s.Valore(kNodoRegistroTrattamenti, "NumTrattamenti"), std::string("1"));
    {
        const auto r = s.Sezione<SezRegistroTrattamenti>(kNodoRegistroTrattamenti);
        QVERIFY(r->Voce(fornitori) != nullptr);
        QCOMPARE(r->Voce(fornitori)->basi, proposta.basi);
        // The creation date of a confirmed entry is today's date, formatted by TestoData.
        QCOMPARE(r->Voce(fornitori)->creato, TestoData(Oggi()));
    }

    // Typing into the defaults of another bank stores that entry with the change.
    QVERIFY(f->SelezionaVoce(banche.front().nome));
    auto* basi = Figlio<QTableWidget>(f, "xBasi");
    // Column 1 of the basis table holds the art. 6 letter and column 3 the norm, as read back at
    // 188 and 189.
    basi->item(0, 1)->setText(QStringLiteral("c"));
    basi->item(0, 3)->setText(QStringLiteral("D.P.R. 275/1999"));
    Scrivi(Figlio<QLineEdit>(f, "xDestinatari"), QStringLiteral("Ufficio scolastico regionale"));
    // Ticking the transfer box enables the countries box.
    Figlio<QCheckBox>(f, "xTrasferimento")->click();
    QVERIFY(Figlio<QLineEdit>(f, "xPaesi")->isEnabled());
    Scrivi(Figlio<QLineEdit>(f, "xPaesi"), QStringLiteral("Stati Uniti"));
    auto* conservazione = Figlio<QTableWidget>(f, "xConservazione");
    const int righe = conservazione->rowCount();
    // The new retention row is appended at index righe, and its cells exist at once, so setText
    // can be called on them.
    Figlio<QPushButton>(f, "bAggiungiConservazione")->click();
    QCOMPARE(conservazione->rowCount(), righe + 1);
    conservazione->item(righe, 0)->setText(QStringLiteral("Foto delle gite"));
    conservazione->item(righe, 1)->setText(QStringLiteral("fino al termine dell'anno scolastico"));
    // The measures offered from the risk answers, then edited.
    const std::string misure = MisureAdottate(s.app.TabellaLavoro, s.i);
    QVERIFY(!misure.empty());
    Figlio<QPushButton>(f, "bMisureProposte")->click();
    const auto r = s.Sezione<SezRegistroTrattamenti>(kNodoRegistroTrattamenti);
    // Two entries: the suppliers' bank confirmed earlier and the bank edited just now.
    QCOMPARE(r->voci.size(), std::size_t(2));
    const Trattamento* t = r->Voce(banche.front().nome);
    QVERIFY(t != nullptr);
    QCOMPARE(t->basi.front().art6, std::string("c"));
    QCOMPARE(t->basi.front().norma, std::string("D.P.R. 275/1999"));
    QCOMPARE(t->destinatari, std::string("Ufficio scolastico regionale"));
    QVERIFY(t->trasferimento);
    QCOMPARE(t->paesi, std::string("Stati Uniti"));
    QCOMPARE(t->conservazione.back(),
             (PeriodoConservazione{"Foto delle gite", "fino al termine dell'anno scolastico"}));
    QCOMPARE(t->misure, misure);

    // Deleting a row asks first.
    s.i.risposte = {"no", "si"};
    conservazione->setCurrentCell(righe, 0);
    Figlio<QPushButton>(f, "bEliminaConservazione")->click();
    QCOMPARE(conservazione->rowCount(), righe + 1);
    Figlio<QPushButton>(f, "bEliminaConservazione")->click();
    QCOMPARE(conservazione->rowCount(), righe);
    // The stored entry loses the row as well, not only the table.
    QCOMPARE(s.Sezione<SezRegistroTrattamenti>(kNodoRegistroTrattamenti)->Voce(banche.front().nome)->conservazione.size(),
             static_cast<std::size_t>(righe));
    QVERIFY(s.i.Mostrati("errore").empty());
}

// Covers external processors through the insert and edit dialog and duplicate refusal. It also
// checks editing by Return on the list, adding the project's proposed parties, and deletion after
// a confirmation question.
void TestGdpr::processors() {
    Scuola s;
    auto* f = static_cast<TFrameResponsabiliEsterni*>(s.Mostra(kNodoResponsabiliEsterni, kTipoResponsabiliEsterni));
    const auto banche = BancheDatiProgetto(s.app.TabellaLavoro);
    // A name is required; the rest is taken as typed.
    AllApertura<TFormResponsabileInsMod>([&](TFormResponsabileInsMod& d) {
        // OK with an empty name leaves the dialog open; 229 expects the "Inserire un dato!"
        // message to have been shown for it.
        Figlio<QPushButton>(&d, "btnOK")->click();
        QVERIFY(d.isVisible());
        Scrivi(Figlio<QLineEdit>(&d, "xNome"), QStringLiteral("Registro Facile S.r.l."));
        Scrivi(Figlio<QLineEdit>(&d, "xPartitaIva"), QStringLiteral("01234567890"));
        Scrivi(Figlio<QLineEdit>(&d, "xServizio"), QStringLiteral("Registro elettronico"));
        // The short date "2/9/2024" must be stored as "02/09/2024" (checked at 232).
        Scrivi(Figlio<QLineEdit>(&d, "xDataContratto"), QStringLiteral("2/9/2024"));
        Scrivi(Figlio<QLineEdit>(&d, "xDurata"), QStringLiteral("tre anni"));
        auto* lista = Figlio<QTreeWidget>(&d, "xBanche");
        QCOMPARE(static_cast<std::size_t>(lista->topLevelItemCount()), banche.size());
        // Only the first bank is checked, so the stored bank list is exactly that bank's name.
        lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
        Figlio<QCheckBox>(&d, "xSubResponsabili")->click();
        Figlio<QPushButton>(&d, "btnOK")->click();
    });
    f->Inserisci();
    QCOMPARE(s.i.Mostrati("informazione"), std::vector<std::string>{"Inserire un dato!"});
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "NumResponsabili"), std::string("1"));
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileNome0"), std::string("Registro Facile S.r.l."));
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileDataContratto0"), std::string("02/09/2024"));
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileBanche0"), banche.front().nome);
    // A ticked check box is stored as the text "TRUE".
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileSubResponsabili0"), std::string("TRUE"));
    QCOMPARE(f->Elenco()->topLevelItemCount(), 1);

    // The same name again is refused; a change of the row keeps its place.
    s.i.registro.clear();
    AllApertura<TFormResponsabileInsMod>([](TFormResponsabileInsMod& d) {
        // The same name in lower case must be refused, so the duplicate check ignores letter case.
        Scrivi(Figlio<QLineEdit>(&d, "xNome"), QStringLiteral("registro facile s.r.l."));
        Figlio<QPushButton>(&d, "btnOK")->click();
        QVERIFY(d.isVisible());
    });
    f->Inserisci();
    QCOMPARE(s.i.Mostrati("informazione"), std::vector<std::string>{"Dato gi\xE0 inserito!"});
    QVERIFY(f->SelezionaVoce("REGISTRO FACILE S.R.L."));
    AllApertura<TFormResponsabileInsMod>([](TFormResponsabileInsMod& d) {
        QCOMPARE(Figlio<QLineEdit>(&d, "xServizio")->text(), QStringLiteral("Registro elettronico"));
        Scrivi(Figlio<QLineEdit>(&d, "xDurata"), QStringLiteral("fino al 31/08/2027"));
        Figlio<QPushButton>(&d, "btnOK")->click();
    });
    // Return on the selected row opens the edit dialog. The change lands under index 0, so the
    // edited processor keeps its place.
    QTest::keyClick(f->Elenco(), Qt::Key_Return);
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileDurata0"), std::string("fino al 31/08/2027"));

    // The project's external parties as starting rows.
    const auto proposte = SezResponsabiliEsterni::Proposte(s.app.TabellaLavoro,
                                                           s.Sezione<SezResponsabiliEsterni>(kNodoResponsabiliEsterni)->voci);
    QVERIFY(!proposte.empty());
    AllApertura<TFormProposteResponsabili>([&](TFormProposteResponsabili& d) {
        // The dialog must offer exactly the computed proposals. Accepting adds one row per
        // proposal, after the existing row, so the first proposal is stored at index 1.
        QCOMPARE(d.Scelte(), proposte);
        d.accept();
    });
    f->Proposte();
    QCOMPARE(f->Elenco()->topLevelItemCount(), static_cast<int>(1 + proposte.size()));
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "ResponsabileNome1"), proposte.front());
    s.i.registro.clear();
    f->Proposte();
    // Called again with everything already added, it must show exactly one information message and
    // add nothing.
    QCOMPARE(s.i.Mostrati("informazione").size(), std::size_t(1)); // nothing left to offer

    // Deleting asks first.
    s.i.risposte = {"no", "si"};
    QVERIFY(f->SelezionaVoce(proposte.front()));
    f->Elimina();
    QCOMPARE(f->Elenco()->topLevelItemCount(), static_cast<int>(1 + proposte.size()));
    f->Elimina();
    QCOMPARE(f->Elenco()->topLevelItemCount(), static_cast<int>(proposte.size()));
    QCOMPARE(s.Valore(kNodoResponsabiliEsterni, "NumResponsabili"), std::to_string(proposte.size()));
    QVERIFY(s.i.Mostrati("errore").empty());
}

// Covers the authorisation table: one row per person, dates typed into cells, a refused impossible
// date, and today's date filled for everyone after one question.
void TestGdpr::authorisations() {
    Scuola s;
    auto* f = static_cast<TFrameAutorizzazioni*>(s.Mostra(kNodoAutorizzazioni, kTipoAutorizzazioni));
    const auto persone = PersoneIncaricate(s.app.TabellaLavoro);
    QVERIFY(persone.size() > 3);
    QTableWidget* t = f->Tabella();
    QCOMPARE(static_cast<std::size_t>(t->rowCount()), persone.size());
    // Column 0 holds the person's name and must not be editable.
    QVERIFY(!(t->item(0, 0)->flags() & Qt::ItemIsEditable));
    // The date typed in table row 1 is normalised in the cell and stored under index 0. Entries
    // are numbered in the order they are stored, not by table row.
    t->item(1, 1)->setText(QStringLiteral("2/9/2024"));
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("02/09/2024"));
    QCOMPARE(s.Valore(kNodoAutorizzazioni, "AutorizzazionePersona0"), persone[1]);
    QCOMPARE(s.Valore(kNodoAutorizzazioni, "AutorizzazioneData0"), std::string("02/09/2024"));
    t->item(1, 2)->setText(QStringLiteral("10/09/2024"));
    QCOMPARE(s.Valore(kNodoAutorizzazioni, "AutorizzazioneConsegna0"), std::string("10/09/2024"));
    // Not a date: told, and nothing stored.
    t->item(2, 1)->setText(QStringLiteral("31/13/2024"));
    QCOMPARE(s.i.Mostrati("informazione").size(), std::size_t(1));
    QVERIFY(t->item(2, 1)->text().isEmpty());
    QCOMPARE(s.Valore(kNodoAutorizzazioni, "NumAutorizzazioni"), std::string("1"));
    // Today's date for everyone still without an act, in one go, after asking.
    s.i.risposte = {"si"};
    // One "si" answers the single question, after which every person gets an entry. Person 1 keeps
    // the dates typed above, and person 0 gets today's date.
    Figlio<QPushButton>(f, "bDataOggi")->click();
    const auto a = s.Sezione<SezAutorizzazioni>(kNodoAutorizzazioni);
    QCOMPARE(a->voci.size(), persone.size());
    QCOMPARE(a->Di(persone[1])->data, std::string("02/09/2024"));
    QCOMPARE(a->Di(persone[1])->consegna, std::string("10/09/2024"));
    QCOMPARE(a->Di(persone[0])->data, TestoData(Oggi()));
    // Selecting a person by name makes that person's table row current.
    QVERIFY(f->SelezionaVoce(persone[3]));
    QCOMPARE(t->currentRow(), 3);
    QVERIFY(s.i.Mostrati("errore").empty());
}

// Checks that the findings window lists exactly what VerificaAdempimenti computes. Opening a
// finding by Return or by double-click must show its node and its entry, and the window must come
// back where it was. Aggiorna must recompute the findings, and with everything filled in the
// window must report that nothing is missing.
void TestGdpr::findingsTakeToNodeAndEntry() {
    Scuola s;
    // A processor without a contract date, so that every kind of finding is there.
    {
        // A processor with only a name is written straight into the working table under the node's
        // code, without going through the frame.
        SezResponsabiliEsterni r(s.i);
        ResponsabileEsterno senza;
        senza.nome = "Mensa Buona";
        r.voci.push_back(senza);
        s.app.TabellaLavoro.ScriviLista(s.app.TabellaLavoro.NodoPerNome(kNodoResponsabiliEsterni)->codice,
                                        r.SalvaSezione());
    }
    // The main window's VerificaAdempimenti returns the findings window, which must be visible,
    // with one list row per finding.
    TFormVerificaAdempimenti* v = s.w->VerificaAdempimenti();
    QVERIFY(v != nullptr && v->isVisible());
    QCOMPARE(v->Mancanze(), VerificaAdempimenti(s.app.TabellaLavoro));
    QListWidget* elenco = v->Elenco();
    QCOMPARE(static_cast<std::size_t>(elenco->count()), v->Mancanze().size());
    // Where each kind of finding leads: the node, and there the entry named.
    const auto voceMostrata = [&](int tipo) -> QString {
        QWidget* frame = s.w->Registro()->Frame(tipo);
        switch (tipo) {
        case kTipoRegistroTrattamenti: return Figlio<QComboBox>(frame, "xBanca")->currentText();
        case kTipoResponsabiliEsterni: {
            auto* l = static_cast<TFrameResponsabiliEsterni*>(frame)->Elenco();
            return l->currentItem() != nullptr ? l->currentItem()->text(0) : QString();
        }
        case kTipoAutorizzazioni: {
            QTableWidget* t = static_cast<TFrameAutorizzazioni*>(frame)->Tabella();
            return t->currentRow() >= 0 ? t->item(t->currentRow(), 0)->text() : QString();
        }
        default: return {};
        }
    };
    const std::pair<std::string_view, int> nodi[] = {{kNodoTitolareRpd, kTipoTitolareRpd},
                                                     {kNodoRegistroTrattamenti, kTipoRegistroTrattamenti},
                                                     {kNodoResponsabiliEsterni, kTipoResponsabiliEsterni},
                                                     {kNodoAutorizzazioni, kTipoAutorizzazioni}};
    // Alternates between Return and double-click, so the four nodes are opened as Return,
    // double-click, Return and double-click.
    bool doppio = false;
    for (const auto& [nodo, tipo] : nodi) {
        // The last finding of the node, so that the entry is not simply the first one.
        int riga = -1;
        for (std::size_t k = 0; k < v->Mancanze().size(); ++k) {
            if (v->Mancanze()[k].nodo == nodo) {
                riga = static_cast<int>(k);
            }
        }
        QVERIFY2(riga >= 0, std::string(nodo).c_str());
        const Mancanza& m = v->Mancanze()[static_cast<std::size_t>(riga)];
        // Another node is shown first, so that reaching the finding's node proves the finding did
        // the navigating.
        s.Mostra("Dati generali", 2);
        elenco->setCurrentRow(riga);
        if (doppio) {
            Q_EMIT elenco->itemDoubleClicked(elenco->item(riga));
        } else {
            QTest::keyClick(elenco, Qt::Key_Return);
        }
        doppio = !doppio;
        // Opening a finding hides the window.
        QVERIFY(!v->isVisible()); // out of the way of the frame
        QCOMPARE(s.w->Navigatore()->NodoCorrente()->nome, std::string(nodo));
        QCOMPARE(Cp(voceMostrata(tipo)).value_or(""), m.voce);
        // The menu brings it back where it was.
        QCOMPARE(s.w->VerificaAdempimenti(), v);
        QVERIFY(v->isVisible());
        QCOMPARE(elenco->currentRow(), riga);
    }

    // "Aggiorna" checks again: the authorisations given, their findings are gone.
    auto* f = static_cast<TFrameAutorizzazioni*>(s.Mostra(kNodoAutorizzazioni, kTipoAutorizzazioni));
    s.i.risposte = {"si"};
    f->DataOggiAMancanti();
    Figlio<QPushButton>(v, "bAggiorna")->click();
    for (const auto& m : v->Mancanze()) {
        QVERIFY(m.nodo != kNodoAutorizzazioni);
    }
    QCOMPARE(v->Mancanze(), VerificaAdempimenti(s.app.TabellaLavoro));

    // Everything in place: the window says that nothing is missing.
    auto& modelli = s.w->Registro()->Modelli();
    CollegaNodo(modelli.titolareRpd, s.app.TabellaLavoro, s.app.TabellaLavoro.NodoPerNome(kNodoTitolareRpd)->codice);
    modelli.titolareRpd.xRpdNome = "Bianchi Carla";
    modelli.titolareRpd.xRpdEmail = "rpd@example.it";
    modelli.titolareRpd.xRpdDataComunicazione = "01/10/2024";
    modelli.titolareRpd.xTitolarePec = "scuola@pec.example.it";
    modelli.titolareRpd.Salva();
    auto& registro = modelli.registroTrattamenti;
    CollegaNodo(registro, s.app.TabellaLavoro, s.app.TabellaLavoro.NodoPerNome(kNodoRegistroTrattamenti)->codice);
    for (const auto& b : BancheDatiProgetto(s.app.TabellaLavoro)) {
        // Every project bank gets its default entry, created on the same date.
        registro.Imposta(TrattamentoPredefinito(b, "01/10/2024"), "01/10/2024");
    }
    auto& responsabili = modelli.responsabiliEsterni;
    CollegaNodo(responsabili, s.app.TabellaLavoro, s.app.TabellaLavoro.NodoPerNome(kNodoResponsabiliEsterni)->codice);
    // front() is the processor without a contract date written at the start of this test.
    responsabili.voci.front().dataContratto = "01/09/2024";
    responsabili.Salva();
    Figlio<QPushButton>(v, "bAggiorna")->click();
    QVERIFY(v->Mancanze().empty());
    // With no findings, the list is hidden and the summary label must begin with "Non manca
    // nulla".
    QVERIFY(!elenco->isVisibleTo(v));
    QVERIFY(Figlio<QLabel>(v, "lRiepilogo")->text().startsWith(QStringLiteral("Non manca nulla")));
    QVERIFY(s.i.Mostrati("errore").empty());
}

// Every control in the two dialogs, in the findings window and in the four frames must have an
// accessible name. A control counts when its object name is 'x' or 'b' followed by an upper-case
// letter and it can take focus.
void TestGdpr::everyControlIsNamed() {
    Scuola s;
    // The dialog is built on its own: an empty processor, a single bank offered, false as the
    // third argument, and the fixture's interaction object.
    TFormResponsabileInsMod dialogo(ResponsabileEsterno{}, {"Banca dati alunni"}, false, s.i);
    TFormProposteResponsabili proposte({"Ditta"});
    std::vector<QWidget*> finestre = {&dialogo, &proposte, s.w->VerificaAdempimenti()};
    for (const auto& [nodo, tipo] : {std::pair{kNodoTitolareRpd, kTipoTitolareRpd},
                                     {kNodoRegistroTrattamenti, kTipoRegistroTrattamenti},
                                     {kNodoResponsabiliEsterni, kTipoResponsabiliEsterni},
                                     {kNodoAutorizzazioni, kTipoAutorizzazioni}}) {
        finestre.push_back(s.Mostra(nodo, tipo));
    }
    for (QWidget* w : finestre) {
        int controlli = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const QString n = c->objectName();
            // For example, "xNome" and "bAggiorna" count; "btnOK" does not, because 't' is lower
            // case, and a bare "x" fails the length test. Controls with NoFocus are skipped.
            if (n.size() > 1 && (n.startsWith(QLatin1Char('x')) || n.startsWith(QLatin1Char('b'))) && n.at(1).isUpper() &&
                c->focusPolicy() != Qt::NoFocus) {
                ++controlli;
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(w->objectName() + QLatin1Char('/') + n));
            }
        }
        // Each window needs at least one matching control, so a window whose names all miss the
        // pattern fails instead of passing with nothing checked.
        QVERIFY2(controlli > 0, qPrintable(w->objectName()));
    }
}

void TestGdpr::keyboardReachesEveryControl() {
    Scuola s;
    // The main window must be active, or focus would not move with Tab presses.
    QApplication::setActiveWindow(s.w.get());
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    struct Caso {
        std::string_view nodo;
        int tipo;
        const char* primo;
        const char* giro;
    };
    // In reading order, '|' between controls; boxes that do not apply (the countries without a transfer) are
    // passed by, and a radio group is one stop, on its checked button.
    const Caso casi[] = {
        {kNodoTitolareRpd, kTipoTitolareRpd, "xTitolareCodiceFiscale",
         "xTitolareCodiceFiscale|xTitolareCodiceIpa|xTitolarePec|xTitolareEmail|xTitolareTelefono|xTitolareSitoWeb|"
         "xRpdEsterno|xRpdPersona|xRpdNome|xRpdIndirizzo|xRpdEmail|xRpdPec|xRpdTelefono|xRpdDataDesignazione|"
         "xRpdAttoDesignazione|xRpdMotivazione|xRpdDataComunicazione|xRpdPubblicazione|xComunicazioneMittente|"
         "xComunicazioneEmail|xComunicazioneDelega"},
        {kNodoRegistroTrattamenti, kTipoRegistroTrattamenti, "xBanca",
         "xBanca|bConferma|xBasi|bAggiungiBase|bEliminaBase|xConservazione|bAggiungiConservazione|"
         "bEliminaConservazione|xDestinatari|xTrasferimento|xMisure|bMisureProposte"},
        {kNodoAutorizzazioni, kTipoAutorizzazioni, "bDataOggi", "bDataOggi|xAutorizzazioni"},
    };
    // Focus goes to the first control with a tab reason, then Tab is pressed and each focused
    // object name is recorded. Recording stops when focus is null, leaves the frame or returns to
    // the first control. The cap of 60 presses ends a cycle that never returns, and the joined
    // names must match the expected order exactly.
    for (const auto& c : casi) {
        QWidget* frame = s.Mostra(c.nodo, c.tipo);
        QWidget* primo = Figlio<QWidget>(frame, c.primo);
        primo->setFocus(Qt::TabFocusReason);
        QStringList giro;
        for (int i = 0; i < 60; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (f == nullptr || !frame->isAncestorOf(f) || (i > 0 && f == primo)) {
                break;
            }
            giro << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(giro.join(QLatin1Char('|')), QString::fromLatin1(c.giro));
    }
}

// The documents menu must hold one enabled action per CatalogoGdpr entry, in catalogue order with
// matching name and caption, then a separator, then the findings action. With five catalogue
// entries that makes seven actions, the separator at index 5.
void TestGdpr::documentsMenu() {
    Scuola s;
    auto* menu = Figlio<QMenu>(s.w.get(), "mnuDocumentiGdpr");
    const auto azioni = menu->actions();
    QCOMPARE(azioni.size(), qsizetype(CatalogoGdpr().size() + 2));
    for (std::size_t n = 0; n < CatalogoGdpr().size(); ++n) {
        const auto& v = CatalogoGdpr()[n];
        QCOMPARE(azioni[qsizetype(n)]->objectName(), QString::fromLatin1(v.comando));
        QCOMPARE(azioni[qsizetype(n)]->text(), Q(v.didascalia));
        QVERIFY(azioni[qsizetype(n)]->isEnabled());
    }
    QVERIFY(azioni[azioni.size() - 2]->isSeparator());
    // The findings from this menu too; the tree is back on its node after a document.
    azioni.back()->trigger();
    auto* verifica = s.w->findChild<TFormVerificaAdempimenti*>();
    QVERIFY(verifica != nullptr && verifica->isVisible());
    verifica->close();
    s.Mostra(kNodoAutorizzazioni, kTipoAutorizzazioni);
    // After a document is produced from the first action, the navigator must be back on the node
    // that was shown before.
    azioni.front()->trigger();
    QCOMPARE(s.w->Navigatore()->NodoCorrente()->nome, std::string(kNodoAutorizzazioni));
    QVERIFY(s.i.Mostrati("errore").empty());
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGdpr)
#include "test_gdpr.moc"
