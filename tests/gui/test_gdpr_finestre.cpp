// The breach register, the impact assessments and the AgID form on the sample school: what the windows write
// lands in the node, a breach entry is never lost, a malformed PIA file changes nothing.
#include "ScuolaGdpr.h"

#include "app/ModelliSezioni.h"
#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "sections/Data.h"
#include "sections/MisureAgID.h"
#include "sections/NodiGdpr.h"
#include "sections/SezTitolareRpd.h"
#include "sections/SezValutazioniImpatto.h"
#include "sections/SezViolazioni.h"
#include "sections/ui/TFrameMisureAgID.h"
#include "sections/ui/TFrameValutazioniImpatto.h"
#include "sections/ui/TFrameViolazioni.h"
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
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace custos;
using namespace custos::ui;
namespace fs = std::filesystem;

namespace {

// Each test builds its own sample school, so no project state carries over from one test to the
// next.
struct Scuola : prova::ScuolaGdpr {
    Scuola() : ScuolaGdpr(kTipoViolazioni) {}
};

using prova::AllApertura;
using prova::Figlio;

// Builds a local time on day giorno of the fixed month, at hour ora with zero minutes. For
// example, Alle(10, 9) is day 10 at 09:00, one hour after the breach discovery typed in the first
// test.
std::time_t Alle(int giorno, int ora) { return IstanteLocale(TDataOra{{2026, 3, giorno}, ora, 0}); }

// True when any line holds pezzo as a substring. An empty list gives false, so a check for a
// message that was never shown fails.
bool Contiene(const std::vector<std::string>& righe, std::string_view pezzo) {
    return std::any_of(righe.begin(), righe.end(), [&](const std::string& r) { return r.find(pezzo) != std::string::npos; });
}

} // namespace

class TestGdprFinestre : public QObject {
    Q_OBJECT

private slots:
    void breachEntryIsNeverLost();
    void breachWarningWhenProjectOpens();
    void assessmentEditorAndChecklist();
    void malformedPiaFileChangesNothing();
    void agidFormFiltersAndSaves();
    void everyControlIsNamed();
};

// The breach frame's clock is replaced so that remaining times are computed from a fixed instant.
// The insert, edit and delete dialogs are driven by AllApertura scripts, each registered before
// the call that opens its dialog. Every check rereads the section from the node, so it sees only
// what the windows actually stored.
void TestGdprFinestre::breachEntryIsNeverLost() {
    Scuola s;
    auto* f = static_cast<TFrameViolazioni*>(s.Mostra(kNodoViolazioni, kTipoViolazioni));
    QVERIFY(f != nullptr && f->isVisible());
    // The clock is set before the entry exists, so the first remaining-time text depends only on
    // this fixed instant.
    f->orologio = [] { return Alle(10, 9); };
    // The script accepts only when Conferma validates the fields. A dialog that fails validation
    // is left unaccepted and stores nothing.
    AllApertura<TFormViolazioneInsMod>([](TFormViolazioneInsMod& d) {
        // Day, month and hour are typed without leading zeros; the stored value is expected back
        // as "10/03/2026 08:00".
        Figlio<QLineEdit>(&d, "xDataScoperta")->setText(QStringLiteral("10/3/2026 8:00"));
        Figlio<QPlainTextEdit>(&d, "xDescrizione")->setPlainText(QStringLiteral("Registro smarrito\nin palestra"));
        Figlio<QCheckBox>(&d, "xRiservatezza")->setChecked(true);
        Figlio<QLineEdit>(&d, "xCategorieDati")->setText(QStringLiteral("Dati comuni degli alunni"));
        if (d.Conferma()) {
            d.accept();
        }
    });
    // The banner is fetched before inserting, so the check below proves it updates at the moment
    // of insertion and not later.
    auto* banner = Figlio<QLabel>(s.w.get(), "xAvvisoViolazioni");
    f->Inserisci();
    // The warning follows the register at once.
    QVERIFY(banner->isVisible());
    // This is a copy by value, so it stays as the reference when the later edit and delete
    // attempts are compared against the node.
    const std::vector<Violazione> voci = s.Sezione<SezViolazioni>(kNodoViolazioni)->voci;
    QCOMPARE(voci.size(), std::size_t{1});
    QCOMPARE(voci[0].dataScoperta, std::string("10/03/2026 08:00"));
    // The line break typed as "\n" is stored as "\r\n".
    QCOMPARE(voci[0].descrizione, std::string("Registro smarrito\r\nin palestra"));
    QVERIFY(voci[0].riservatezza && !voci[0].integrita);
    QCOMPARE(voci[0].storia.size(), std::size_t{1});
    // Column 3 holds the remaining time. The breach was discovered at 08:00 on day 10 and the
    // clock reads 09:00 the same day. One hour has passed, so 71 hours and 0 minutes remain, which
    // means a 72-hour window.
    QCOMPARE(f->Elenco()->topLevelItem(0)->text(3), QStringLiteral("restano 71 ore e 0 minuti"));
    // Day 13 at 10:00 is 74 hours after discovery, which is past the window. AggiornaTempi redraws
    // the times without reinserting the entry.
    f->orologio = [] { return Alle(13, 10); };
    f->AggiornaTempi();
    QVERIFY2(f->Elenco()->topLevelItem(0)->text(3).startsWith(QStringLiteral("scaduto")),
             qPrintable(f->Elenco()->topLevelItem(0)->text(3)));

    // A dialog that cannot store its times keeps the entry as it was.
    f->Elenco()->setCurrentItem(f->Elenco()->topLevelItem(0));
    // Day 32 and month 13 cannot be stored, so Conferma fails and the script never accepts.
    // Modifica must then leave the entries equal to the copy. The history box is read-only in the
    // editor.
    AllApertura<TFormViolazioneInsMod>([](TFormViolazioneInsMod& d) {
        Figlio<QLineEdit>(&d, "xDataScoperta")->setText(QStringLiteral("32/13/2026"));
        QVERIFY(!d.Conferma());
        QVERIFY(Figlio<QPlainTextEdit>(&d, "xStoria")->isReadOnly());
    });
    f->Modifica();
    QVERIFY(s.Sezione<SezViolazioni>(kNodoViolazioni)->voci == voci);

    // Deleting without a reason does nothing; with one, the entry stays, marked, its history telling why.
    AllApertura<TFormMotivoEliminazione>([](TFormMotivoEliminazione& d) { d.accept(); });
    // The reason dialog is accepted with an empty reason. Nothing changes, and the information
    // message shown mentions the reason.
    f->Elimina();
    QVERIFY(s.Sezione<SezViolazioni>(kNodoViolazioni)->voci == voci);
    QVERIFY(Contiene(s.i.Mostrati("informazione"), "motivo"));
    // The queued "si" answers the confirmation asked after a reason is given.
    s.i.risposte = {"si"};
    AllApertura<TFormMotivoEliminazione>([](TFormMotivoEliminazione& d) {
        Figlio<QLineEdit>(&d, "xMotivo")->setText(QStringLiteral("Registrata due volte"));
        d.accept();
    });
    // The deletion is soft. The entry stays in the register, flagged as deleted, and its history
    // gains a second line that quotes the reason.
    f->Elimina();
    const auto dopo = s.Sezione<SezViolazioni>(kNodoViolazioni)->voci;
    QCOMPARE(dopo.size(), std::size_t{1});
    QVERIFY(dopo[0].eliminata);
    QCOMPARE(dopo[0].storia.size(), std::size_t{2});
    QVERIFY(dopo[0].storia.back().find("Eliminata: Registrata due volte") != std::string::npos);
    QCOMPARE(f->Elenco()->topLevelItemCount(), 1);
    QCOMPARE(f->Elenco()->topLevelItem(0)->text(2), QStringLiteral("eliminata"));
    // The banner must agree with what AvviaViolazioni-style warnings report from AvvisiViolazioni
    // on the working table at the real current time, so the check holds whichever way the deleted
    // entry is counted.
    QCOMPARE(banner->isVisible(), !AvvisiViolazioni(s.app.TabellaLavoro, std::time(nullptr)).empty());
    // A deleted entry shows no remaining time.
    QVERIFY(f->Elenco()->topLevelItem(0)->text(3).isEmpty());
}

void TestGdprFinestre::breachWarningWhenProjectOpens() {
    Scuola s;
    auto* banner = Figlio<QLabel>(s.w.get(), "xAvvisoViolazioni");
    QVERIFY(banner->isHidden());
    {
        // A standalone section serialises two entries with the same times, one of them notified
        // and one not. The list is written straight into the node, bypassing the frame.
        SezViolazioni reg(s.i);
        Violazione aperta;
        aperta.dataViolazione = aperta.dataScoperta = "10/03/2026 08:00";
        aperta.descrizione = "Registro smarrito";
        Violazione notificata = aperta;
        notificata.notificataGarante = true;
        reg.voci = {aperta, notificata};
        s.app.TabellaLavoro.ScriviLista(s.app.TabellaLavoro.NodoPerNome(kNodoViolazioni)->codice, reg.SalvaSezione());
    }
    // The project is saved and reopened so the warning must come from opening it. The message log
    // is cleared first so only the opening's messages are counted.
    s.w->Salva();
    s.i.registro.clear();
    s.w->ApriProgetto(s.file.string());
    const auto info = s.i.Mostrati("informazione");
    // Both entries produce exactly one message naming the register, not one message per entry.
    QCOMPARE(static_cast<int>(std::count_if(info.begin(), info.end(), [](const std::string& m) {
                 return m.find("Registro delle violazioni") != std::string::npos;
             })),
             1);
    QVERIFY(Contiene(info, "Violazione del 10/03/2026 08:00"));
    QVERIFY(banner->isVisible());
    // The notified entry is left out, so the count is 1.
    QCOMPARE(banner->text(), QStringLiteral("1 violazione da notificare al Garante"));
}

void TestGdprFinestre::assessmentEditorAndChecklist() {
    Scuola s;
    auto* f = static_cast<TFrameValutazioniImpatto*>(s.Mostra(kNodoValutazioniImpatto, kTipoValutazioniImpatto));
    QVERIFY(f != nullptr && f->isVisible());
    AllApertura<TFormValutazioneImpattoInsMod>([](TFormValutazioneImpattoInsMod& d) {
        Figlio<QLineEdit>(&d, "xTitolo")->setText(QStringLiteral("Videosorveglianza dell'ingresso"));
        Figlio<QPlainTextEdit>(&d, "xFinalita")->setPlainText(QStringLiteral("Tutela del patrimonio"));
        // Combo names are numbered from 1 while the risks array starts at 0: xGravita2 lands in
        // rischi[1] and xProbabilita3 in rischi[2]. findData selects by each item's data code, not
        // by its text.
        auto* g = Figlio<QComboBox>(&d, "xGravita2");
        g->setCurrentIndex(g->findData(QStringLiteral("M3")));
        auto* p = Figlio<QComboBox>(&d, "xProbabilita3");
        p->setCurrentIndex(p->findData(QStringLiteral("P1")));
        Figlio<QPlainTextEdit>(&d, "xParereRpd")->setPlainText(QStringLiteral("Favorevole con riserva"));
        Figlio<QCheckBox>(&d, "xParereFavorevole")->setChecked(true);
        auto* dec = Figlio<QComboBox>(&d, "xDecisione");
        // The decision combo carries the enum value as its int data.
        dec->setCurrentIndex(dec->findData(static_cast<int>(DecisioneImpatto::Approvata)));
        if (d.Conferma()) {
            d.accept();
        }
    });
    f->Inserisci();
    const auto sez = s.Sezione<SezValutazioniImpatto>(kNodoValutazioniImpatto);
    QCOMPARE(sez->voci.size(), std::size_t{1});
    const ValutazioneImpatto& v = sez->voci[0];
    QCOMPARE(v.titolo, std::string("Videosorveglianza dell'ingresso"));
    QCOMPARE(v.finalita, std::string("Tutela del patrimonio"));
    QCOMPARE(v.rischi[1].gravita, std::string("M3"));
    QCOMPARE(v.rischi[2].probabilita, std::string("P1"));
    QVERIFY(v.rischi[0].gravita.empty());
    QVERIFY(v.parereRpdFavorevole);
    QVERIFY(v.decisione == DecisioneImpatto::Approvata);
    // The creation date is filled in as today's date in text form.
    QCOMPARE(v.creata, TestoData(Oggi()));
    // The officer's name comes from the project, as the sample school designates one.
    SezTitolareRpd rpd(s.i);
    rpd.CaricaSezione(s.Dati(kNodoTitolareRpd));
    // Either the assessment carries an officer name, or the project gives none.
    QVERIFY(!v.nomeRpd.empty() || rpd.xRpdNome.empty());
    // The stored name must start with the project's officer name. An empty xRpdNome passes
    // trivially, because find of an empty string returns 0.
    QVERIFY(v.nomeRpd.find(rpd.xRpdNome) == 0);

    // The checklist: the project's pre-answers ticked with their reason, the answer following the ticks.
    const auto criteri = CriteriImpatto(s.app.TabellaLavoro);
    // At least one criterion must be pre-answered by the project; otherwise the tick checks below
    // would prove nothing.
    const auto pre = std::count_if(criteri.begin(), criteri.end(), [](const auto& c) { return c.presente; });
    QVERIFY(pre > 0);
    bool visto = false;
    // visto records that the checklist actually opened, so an unopened dialog cannot pass
    // silently.
    AllApertura<TFormServeValutazione>([&](TFormServeValutazione& d) {
        visto = true;
        QTreeWidget* l = d.Criteri();
        QCOMPARE(static_cast<std::size_t>(l->topLevelItemCount()), criteri.size());
        for (int k = 0; k < l->topLevelItemCount(); ++k) {
            const auto& c = criteri[static_cast<std::size_t>(k)];
            // Each row is ticked exactly when its criterion is present, and column 1 gives the
            // project's reason for the tick.
            QCOMPARE(l->topLevelItem(k)->checkState(0) == Qt::Checked, c.presente);
            QCOMPARE(l->topLevelItem(k)->text(1), Q(c.dalProgetto));
        }
        // The label shows line breaks as "\n", so the expected reason from ValutaCriteri is
        // converted from "\r\n" before comparing.
        QCOMPARE(d.Esito()->text(), Q(ValutaCriteri(criteri).motivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Unticking every row must update the outcome at once. It must then match ValutaCriteri
        // run with no criterion present.
        for (int k = 0; k < l->topLevelItemCount(); ++k) {
            l->topLevelItem(k)->setCheckState(0, Qt::Unchecked);
        }
        auto nessuno = criteri;
        for (auto& c : nessuno) {
            c.presente = false;
        }
        QCOMPARE(d.Esito()->text(), Q(ValutaCriteri(nessuno).motivo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    f->ServeValutazione();
    QVERIFY(visto);
}

void TestGdprFinestre::malformedPiaFileChangesNothing() {
    Scuola s;
    auto* f = static_cast<TFrameValutazioniImpatto*>(s.Mostra(kNodoValutazioniImpatto, kTipoValutazioniImpatto));
    {
        SezValutazioniImpatto sez(s.i);
        ValutazioneImpatto v;
        v.titolo = "Registro elettronico";
        v.rischi[0].gravita = "M2";
        sez.voci = {v};
        s.app.TabellaLavoro.ScriviLista(s.app.TabellaLavoro.NodoPerNome(kNodoValutazioniImpatto)->codice,
                                        sez.SalvaSezione());
    }
    // Moving to "Dati generali" (kind 2) and back makes the frame reload the assessment written
    // directly into the node.
    s.Mostra("Dati generali", 2);
    f = static_cast<TFrameValutazioniImpatto*>(s.Mostra(kNodoValutazioniImpatto, kTipoValutazioniImpatto));
    // The raw node text is kept so that a failed import can be shown to leave it byte for byte
    // unchanged.
    const std::string prima = s.app.TabellaLavoro.NodoPerNome(kNodoValutazioniImpatto)->dati;
    // Not JSON at all, and JSON whose answer holds a number where a text belongs.
    for (const char* contenuto : {"{\"pia\": {\"name\": ", R"({"pia": {"name": "x"}, "answers": [{"reference_to": 111, "data": {"text": 5}}]})"}) {
        const fs::path rotto = s.dir() / "rotto.json";
        std::ofstream(rotto, std::ios::trunc) << contenuto;
        s.i.registro.clear();
        // The queued answer is the file path that the file chooser returns.
        s.i.risposte = {rotto.string()};
        // A failed import returns false, keeps the node and the list as they were, and shows
        // exactly one error saying nothing was imported.
        QVERIFY(!f->ImportaPia());
        QCOMPARE(s.app.TabellaLavoro.NodoPerNome(kNodoValutazioniImpatto)->dati, prima);
        QCOMPARE(f->Elenco()->topLevelItemCount(), 1);
        const auto errori = s.i.Mostrati("errore");
        QCOMPARE(errori.size(), std::size_t{1});
        QVERIFY2(errori[0].find("Nulla \xE8 stato importato") != std::string::npos, errori[0].c_str());
    }

    // Exported and imported again, the assessment comes back as a second entry.
    f->Elenco()->setCurrentItem(f->Elenco()->topLevelItem(0));
    const fs::path esportato = s.dir() / "valutazione.json";
    s.i.risposte = {esportato.string()};
    // The same path is queued once for the export and once more for the import.
    QVERIFY(f->EsportaPia());
    s.i.risposte = {esportato.string()};
    QVERIFY(f->ImportaPia());
    const auto sez = s.Sezione<SezValutazioniImpatto>(kNodoValutazioniImpatto);
    // The import appends a new entry rather than merging with the existing one, so there are 2
    // entries. The copy keeps the title and the risk's gravity.
    QCOMPARE(sez->voci.size(), std::size_t{2});
    QCOMPARE(sez->voci[1].titolo, sez->voci[0].titolo);
    QCOMPARE(sez->voci[1].rischi[0].gravita, std::string("M2"));
}

void TestGdprFinestre::agidFormFiltersAndSaves() {
    Scuola s;
    auto* f = static_cast<TFrameMisureAgID*>(s.Mostra(kNodoMisureAgID, kTipoMisureAgID));
    QVERIFY(f != nullptr && f->isVisible());
    QTreeWidget* t = f->Controlli();
    // There are 8 groups and 121 control rows in all.
    QCOMPARE(t->topLevelItemCount(), 8);
    int righe = 0, visibili = 0;
    QTreeWidgetItem* hw = nullptr;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        for (int k = 0; k < t->topLevelItem(i)->childCount(); ++k) {
            auto* r = t->topLevelItem(i)->child(k);
            ++righe;
            visibili += r->isHidden() ? 0 : 1;
            // Under the initial filter, only rows whose column 1 reads "M" are visible. Every
            // other row is hidden.
            QVERIFY(r->isHidden() == (r->text(1) != QStringLiteral("M")));
            if (r->text(0) == QStringLiteral("1.1.1")) {
                hw = r;
            }
        }
    }
    QCOMPARE(righe, 121);
    QVERIFY(visibili > 0 && visibili < righe);
    QVERIFY(hw != nullptr);
    // The sample school lists its hardware: the inventory row is derived and says from where.
    QCOMPARE(hw->text(5), QStringLiteral("dal progetto: Elenco Hardware"));
    // After the level filter moves to index 2, the third row of the first group is shown.
    Figlio<QComboBox>(f, "xFiltroLivello")->setCurrentIndex(2);
    QVERIFY(!t->topLevelItem(0)->child(2)->isHidden());

    // A state set by the user is stored and the row no longer claims a source.
    auto* stato = Figlio<QComboBox>(t, "xStato_1.1.1");
    // Index 3 of the state combo is stored as NonAttuato.
    stato->setCurrentIndex(3);
    // The section is reread right after these edits with no save call, so each edit is written to
    // the node as it happens.
    hw->setText(4, QStringLiteral("Elenco tenuto dal tecnico"));
    const auto sez = s.Sezione<SezMisureAgID>(kNodoMisureAgID);
    const AttuazioneAgID* a = sez->Di("1.1.1");
    QVERIFY(a != nullptr);
    QVERIFY(a->stato == StatoAgID::NonAttuato);
    QCOMPARE(a->modalita, std::string("Elenco tenuto dal tecnico"));
    // Once the user sets a state, the derived source text is cleared.
    QVERIFY(hw->text(5).isEmpty());

    auto* resp = Figlio<QLineEdit>(f, "xResponsabile");
    resp->setText(QStringLiteral("Mario Rossi"));
    // setText alone does not emit editingFinished, and the field is stored only on that signal, so
    // the signal is emitted by hand.
    emit resp->editingFinished();
    auto* data = Figlio<QLineEdit>(f, "xData");
    // The date is stored normalised, so "5/3/2026" becomes "05/03/2026".
    data->setText(QStringLiteral("5/3/2026"));
    emit data->editingFinished();
    const auto firmata = s.Sezione<SezMisureAgID>(kNodoMisureAgID);
    QCOMPARE(firmata->xResponsabile, std::string("Mario Rossi"));
    QCOMPARE(firmata->xData, std::string("05/03/2026"));
}

// Only controls whose name is 'x' or 'b' followed by an uppercase letter, and that can take focus,
// must have an accessible name. Each window must contain at least one such control, so the test
// cannot pass with nothing checked.
void TestGdprFinestre::everyControlIsNamed() {
    Scuola s;
    // The dialogs are built directly with empty entries, while the frames come from Mostra. All
    // seven windows go through the same check.
    TFormViolazioneInsMod violazione(Violazione{}, {"Banca dati alunni"}, false, s.i);
    TFormMotivoEliminazione motivo(QStringLiteral("01/01/2026"));
    TFormValutazioneImpattoInsMod valutazione(ValutazioneImpatto{}, {"Banca dati alunni"}, false, s.i);
    TFormServeValutazione serve(CriteriImpatto(s.app.TabellaLavoro));
    std::vector<QWidget*> finestre = {&violazione, &motivo, &valutazione, &serve};
    for (const auto& [nodo, tipo] : {std::pair{kNodoViolazioni, kTipoViolazioni},
                                     {kNodoValutazioniImpatto, kTipoValutazioniImpatto},
                                     {kNodoMisureAgID, kTipoMisureAgID}}) {
        finestre.push_back(s.Mostra(nodo, tipo));
    }
    for (QWidget* w : finestre) {
        int controlli = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const QString n = c->objectName();
            if (n.size() > 1 && (n.startsWith(QLatin1Char('x')) || n.startsWith(QLatin1Char('b'))) && n.at(1).isUpper() &&
                c->focusPolicy() != Qt::NoFocus) {
                ++controlli;
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(w->objectName() + QLatin1Char('/') + n));
            }
        }
        QVERIFY2(controlli > 0, qPrintable(w->objectName()));
    }
}

QTEST_MAIN(TestGdprFinestre)
#include "test_gdpr_finestre.moc"
