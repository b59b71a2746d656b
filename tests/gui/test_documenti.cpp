/*
 * GUI tests of the document commands. Each test builds a Scuola: a temporary installation, the
 * sample school opened in the main window, and an AutomaDialoghi that answers every modal window
 * from queues the test fills before it fires a command. A command runs to its end inside the
 * trigger call, because each modal dialog spins a nested event loop in which the automaton's timer
 * answers it. The test then checks the files written and what the automaton recorded: file dialog
 * titles, message texts, files opened and programs started. QTest runs the slots in declaration
 * order, which is why the Italian-translation test comes last.
 */
#include "AutomaDialoghi.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "documents/GeneraDocumento.h"
#include "documents/SceltaDocumento.h"
#include "documents/ui/TFormSceltaDati.h"
#include "report/Catalogo.h"
#include "report/Report.h"
#include "report/ui/TFormAnteprima.h"
#include "report/ui/TFormOpzioniStampa.h"
#include "shell/Applicazione.h"
#include "shell/Videoscrittura.h"
#include "shell/ui/InterazioneQt.h"
#include "shell/ui/TFormAttesa.h"
#include "shell/ui/TFrameNavigatore.h"
#include "shell/ui/TestoQt.h"
#include "shell/ui/Traduzioni.h"
#include "store/File.h"
#include "store/ProgettoJson.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfView>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

using namespace custos;
using namespace custos::ui;
using prova::AutomaDialoghi;
namespace fs = std::filesystem;

namespace {

// Finds a descendant of type T by object name. If none is found, qFatal stops the whole test
// program instead of returning null, so callers can use the result directly.
template <typename T>
T* Figlio(QObject* o, const QString& nome) {
    auto* w = o->findChild<T*>(nome);
    if (w == nullptr) {
        qFatal("missing %s", qPrintable(nome));
    }
    return w;
}

// Clicks once the caller's slot has returned, since a timer's slot is never re-entered by the
// dialogs it starts.
void Clicca(QObject* o, const QString& nome) {
    // The step lambda returns true and AutomaDialoghi pops it before this queued click runs. A
    // dialog that the click opens therefore meets the next queued step.
    QMetaObject::invokeMethod(Figlio<QAbstractButton>(o, nome), &QAbstractButton::click, Qt::QueuedConnection);
}

// A whole RTF document: balanced groups that close at the very end.
bool RtfCompleto(const fs::path& f) {
    // A missing path or a directory fails the check, so a cancelled or failed write can never pass
    // as a document.
    if (!fs::is_regular_file(f)) {
        return false;
    }
    const std::string s = LeggiFile(f);
    // The file must open with the RTF header group.
    if (!s.starts_with("{\\rtf")) {
        return false;
    }
    // livello counts open groups and fine marks where the outermost group closes. A backslash
    // skips the character after it, so escaped braces do not count. For example, in {\rtf1 \{x\}}
    // only the first and last braces change livello.
    int livello = 0;
    std::size_t fine = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '{') {
            ++livello;
        } else if (s[i] == '}' && --livello == 0) {
            fine = i;
            break;
        }
    }
    // A file cut off before its outer group closes keeps livello above zero. After the closing
    // brace, only CR and LF may follow.
    return livello == 0 && s.find_first_not_of("\r\n", fine + 1) == std::string::npos;
}

// Lists only the folder's direct entries whose names start with the prefix, sorted as strings:
// "-1-" sorts before "-3-", but "-10-" would sort before "-2-". directory_iterator throws if the
// folder does not exist.
std::vector<fs::path> FileCon(const fs::path& cartella, const std::string& prefisso) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(cartella)) {
        if (e.path().filename().string().starts_with(prefisso)) {
            out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A series' single letters, without the file that joins them.
std::vector<fs::path> Lettere(const fs::path& cartella, const std::string& prefisso) {
    auto out = FileCon(cartella, prefisso);
    // Drops any name ending in "tutte.rtf", which is the joined file of the series.
    std::erase_if(out, [](const fs::path& p) { return p.filename().string().ends_with("tutte.rtf"); });
    return out;
}

// Only visible top-level windows count, so a window that is hidden but still alive reads as
// closed.
bool FinestraVisibile(const QString& nome) {
    for (auto* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nome && w->isVisible()) {
            return true;
        }
    }
    return false;
}

bool AttesaVisibile() { return FinestraVisibile(QStringLiteral("TFormAttesa")); }

// Returns the cancel button of the visible progress window. It returns null when no such window is
// shown or when the window has no button with that name.
QPushButton* AnnullaAttesa() {
    for (auto* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("TFormAttesa") && w->isVisible()) {
            return w->findChild<QPushButton*>(QStringLiteral("btnAnnulla"));
        }
    }
    return nullptr;
}

// A fresh installation with the shipped templates, the sample school open in the main window, and
// the real desktop dialogs answered by the script.
struct Scuola {
    // The order matters. The templates and project file must exist before start-up, and the
    // parameters are set before the window is built and opens the project. By this point the
    // automaton is already constructed, with its timer running.
    Scuola() {
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus", dir() / "oggcus", fs::copy_options::recursive);
        const fs::path progetto = dir() / "commesse" / "Scuola_Esempio" / "Scuola_Esempio.prv";
        fs::create_directories(progetto.parent_path());
        ScriviProgetto(progetto,
                       NodiDaJson(LeggiFile(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json")));
        fs::create_directories(altrove());
        // A true result from AvviaProgramma counts as a failed start-up and ends the run.
        if (AvviaProgramma(app)) {
            qFatal("start-up failed");
        }
        app.parametri.VisualizzaSubito = true;
        // A word processor that exists on every machine; the script records it instead of starting it.
        const fs::path scrivi = dir() / "scrivi";
        // An empty shell script, made executable, stands in for the configured word processor.
        ScriviFileAtomico(scrivi, "#!/bin/sh\n");
        fs::permissions(scrivi, fs::perms::owner_all);
        // The path is quoted so that spaces in the temporary folder survive. The tests later
        // expect exactly this program followed by "--nuovo" among the started programs.
        app.parametri.Videoscrittura = "\"" + scrivi.string() + "\" --nuovo";
        finestra = std::make_unique<TFormMasterCustos>(app);
        i.ImpostaFinestra(finestra.get());
        finestra->ApriProgetto(progetto.string());
        // Success is read from the application rather than from the window's call.
        if (!app.ProgettoAperto()) {
            qFatal("sample school not opened");
        }
    }
    // The window is destroyed before the work table closes. The members then go in reverse order,
    // so the automaton goes first and the temporary folder last.
    ~Scuola() {
        finestra.reset();
        app.TabellaLavoro.Chiudi();
    }
    // The folder of the opened project, where letter series and the joined annexes are written.
    fs::path Progetto() const { return app.ProgettoCorrente.parent_path(); }
    fs::path altrove() const { return dir() / "altrove"; }
    void Comando(const char* nome) { finestra->Azione(nome)->trigger(); }

    // The declaration order is required: app is built from dir() and i, so both must already exist
    // when it is constructed.
    prova::CartellaTemporanea dir;
    InterazioneQt i;
    Applicazione app{Installazione::Da(dir()), i};
    std::unique_ptr<TFormMasterCustos> finestra;
    AutomaDialoghi automa;
};

// The message shown when the data choice is confirmed with no row ticked.
const QString kSelezionare = QStringLiteral("Selezionare un dato!");

// LibreOffice is needed: those checks run only under the slow test.
bool ConLibreOffice() { return qEnvironmentVariableIsSet("CUSTOS_TEST_LIBREOFFICE"); }

// Each document opens in LibreOffice: it converts to a PDF with at least one page.
void ApreInLibreOffice(Applicazione& app, const std::vector<fs::path>& documenti) {
    // The PDFs go to a temporary folder, which is removed when the function returns.
    prova::CartellaTemporanea uscita;
    ConvertitorePdf c;
    for (const auto& d : documenti) {
        // A failing QVERIFY or QCOMPARE returns from this helper only. The failure is recorded,
        // and the calling test goes on.
        const auto pdf = c.Converti(QPercorso(d.string()), QPercorso(uscita().string()), app.interazione);
        QVERIFY2(pdf.has_value(), d.string().c_str());
        QPdfDocument doc;
        QCOMPARE(doc.load(*pdf), QPdfDocument::Error::None);
        QVERIFY(doc.pageCount() >= 1);
    }
}

} // namespace

// Every slot except progressWindow and fileDialogFilters builds its own Scuola, so no files or
// recorded answers carry over between them.
class TestDocumenti : public QObject {
    Q_OBJECT

private slots:
    void menuHoldsEveryCommand();
    void everyCommandWritesItsDocument();
    void lettersOfCheckedRowsOnly();
    void cancelledSaveDialogLeavesNothing();
    void fileDialogFilters();
    void dataChoiceDialog();
    void printOptionsRules();
    void printOptionsProduce();
    void cancelLettersAndAnnexesMidway();
    void progressWindow();
    void previewWithoutLibreOffice();
    void documentsOpenWithTheWordProcessor();
    void previewOfManualAndAnnexes();
    void questionsInItalian();
};

void TestDocumenti::menuHoldsEveryCommand() {
    Scuola s;
    const auto azioni = s.finestra->MenuDocumenti()->actions();
    // The menu holds the manual, then a separator, then one action per catalogue entry in
    // catalogue order.
    QCOMPARE(azioni.size(), qsizetype(2 + Catalogo().size()));
    QCOMPARE(azioni[0]->objectName(), QStringLiteral("mnuManuale"));
    QCOMPARE(azioni[0]->text(), QStringLiteral("&Manuale"));
    QVERIFY(azioni[1]->isSeparator());
    for (std::size_t n = 0; n < Catalogo().size(); ++n) {
        const auto& v = Catalogo()[n];
        QCOMPARE(azioni[qsizetype(n) + 2]->objectName(), QString::fromLatin1(v.comando));
        // The documents resting on repealed rules say so after their caption.
        const QString testo = azioni[qsizetype(n) + 2]->text();
        // These three catalogue codes are the ones treated as repealed.
        const bool abrogato = std::string_view(v.codice) == "MAS04.01" || std::string_view(v.codice) == "MAS04.07" ||
                              std::string_view(v.codice) == "MAS04.08";
        if (abrogato) {
            // On a small screen a long caption may give up its end, never the mark; the tooltip holds it whole.
            QVERIFY2(testo.endsWith(QStringLiteral(")")) && testo.contains(QStringLiteral("(non pi\u00F9 obbligatori")),
                     qPrintable(testo));
            // Only the first eleven bytes of the caption, read as Latin-1, must survive at the
            // start of the shortened text.
            QVERIFY(testo.startsWith(QString::fromLatin1(v.didascalia, 11)));
            // The tooltip is compared with the caption after trimming its spaces.
            QVERIFY(azioni[qsizetype(n) + 2]->toolTip().startsWith(Q(v.didascalia).trimmed()));
        } else {
            QCOMPARE(testo, Q(v.didascalia));
        }
        QVERIFY(azioni[qsizetype(n) + 2]->isEnabled());
    }
    // Action 6 is catalogue entry 4. Its caption is expected to keep its trailing space.
    QVERIFY(azioni[6]->text().endsWith(QStringLiteral("trattamento ")));
    // The toolbar buttons run the same commands.
    s.automa.file = {QString()};
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormOpzioniStampa")) return false;
        Clicca(w, QStringLiteral("btnAnnulla"));
        return true;
    });
    s.finestra->Azione("btnCreaManuale")->trigger();
    // The consumed step proves that the manual button opened the print options dialog.
    QVERIFY(s.automa.passi.empty());
    s.automa.file = {QString()};
    s.finestra->Azione("btnVisualizzaManuale")->trigger();
    // titoliFile was not cleared after the first button. Holding only this title therefore also
    // proves that cancelling the options opened no file dialog.
    QCOMPARE(s.automa.titoliFile, QStringList{QStringLiteral("Apri Relazione")});
}

void TestDocumenti::everyCommandWritesItsDocument() {
    Scuola s;
    for (const auto& v : Catalogo()) {
        // Letter series are skipped here: they write beside the project without a save dialog, as
        // lettersOfCheckedRowsOnly shows.
        if (v.flusso == Flusso::Lettere) {
            continue;
        }
        const fs::path uscita = s.altrove() / (std::string(v.codice) + ".rtf");
        // Azzera clears only the records. The file, answer and step queues are set afresh here
        // instead.
        s.automa.Azzera();
        s.automa.file = {QPercorso(uscita.string())};
        // Commands with a data page show the data choice dialog first, which is accepted with its
        // default ticks.
        if (v.pagina != Pagina::Nessuna) {
            s.automa.passi.push_back([](QWidget* w) {
                if (w->objectName() != QStringLiteral("TFormSceltaDati")) return false;
                Clicca(w, QStringLiteral("btnOK"));
                return true;
            });
        }
        s.Comando(v.comando);
        QVERIFY2(RtfCompleto(uscita), v.codice);
        QCOMPARE(s.automa.titoliFile, QStringList{QStringLiteral("Crea documento")});
        // A document counts as opened when the automaton records it, either through its
        // program-start handler or through the file URL handler.
        QCOMPARE(s.automa.aperti, QStringList{QPercorso(uscita.string())});
        QVERIFY2(s.automa.messaggi.isEmpty(), qPrintable(s.automa.messaggi.join(QLatin1Char('|'))));
        QVERIFY(s.automa.passi.empty());
        // Each command must leave the app as it found it: no waiting window, no override cursor
        // and no block on changing node.
        QVERIFY(!AttesaVisibile());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!s.app.BloccoCambioNodo);
        // The produced list holds only this command's output, so each command starts the list
        // afresh.
        QCOMPARE(s.finestra->Documenti().prodotti, std::vector<fs::path>{uscita});
    }
    QVERIFY(s.finestra->Azione("mnuAnteprima")->isEnabled());
}

void TestDocumenti::lettersOfCheckedRowsOnly() {
    Scuola s;
    // Rows 1 and 3 of the teachers: exactly those two letters, named by number and surname.
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormSceltaDati")) return false;
        QAbstractItemModel* lista = Figlio<QTreeView>(w, QStringLiteral("lvLista"))->model();
        for (int r = 0; r < lista->rowCount(); ++r) {
            // Rows 0 and 2 are ticked. The file names number the rows from 1, so the letters are 1
            // and 3.
            lista->setData(lista->index(r, 0), r == 0 || r == 2 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    s.Comando("mnuMAS0304");
    const auto lettere = Lettere(s.Progetto(), "MAS03.04-");
    QCOMPARE(lettere.size(), std::size_t(2));
    QCOMPARE(lettere[0].filename().string(), std::string("MAS03.04-1-Bellucci.rtf"));
    QCOMPARE(lettere[1].filename().string(), std::string("MAS03.04-3-Donati.rtf"));
    QVERIFY(LeggiFile(lettere[1]).find("Donati") != std::string::npos);
    // The series opens once, as one file with both letters.
    QCOMPARE(s.automa.aperti.size(), 1);
    QVERIFY(RtfCompleto(s.Progetto() / "MAS03.04-tutte.rtf"));
    // Letters are written straight into the project folder, so no file dialog is shown.
    QVERIFY(s.automa.titoliFile.isEmpty());

    // All the collaborators by default; every letter whole.
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormSceltaDati")) return false;
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    s.Comando("mnuMAS0305");
    const auto collaboratori = Lettere(s.Progetto(), "MAS03.05-");
    // No rows are ticked by hand, so the default selects every collaborator, and the sample has
    // three.
    QCOMPARE(collaboratori.size(), std::size_t(3));
    for (const auto& f : collaboratori) {
        QVERIFY(RtfCompleto(f));
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(!AttesaVisibile());
}

void TestDocumenti::cancelledSaveDialogLeavesNothing() {
    Scuola s;
    // Each command is cancelled at its save dialog. The single step accepts whichever data or
    // options dialog comes first.
    for (const char* comando : {"mnuMAS0101", "mnuMAS0412", "mnuMAS0301", "mnuManuale"}) {
        s.automa.Azzera();
        s.automa.file = {QString()};
        s.automa.passi.push_back([](QWidget* w) {
            if (w->objectName() != QStringLiteral("TFormSceltaDati") && w->objectName() != QStringLiteral("TFormOpzioniStampa"))
                return false;
            Clicca(w, QStringLiteral("btnOK"));
            return true;
        });
        s.Comando(comando);
        // Each of the four commands shows the file dialog titled "Crea documento" exactly once.
        QCOMPARE(s.automa.titoliFile, QStringList{QStringLiteral("Crea documento")});
        QVERIFY(s.automa.aperti.isEmpty());
        QVERIFY(s.automa.messaggi.isEmpty());
        QVERIFY(!AttesaVisibile());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
    // The project file begins with "S", so the prefixes "M" and "A" catch any document, letter or
    // annex file without catching the project itself.
    QCOMPARE(FileCon(s.Progetto(), "M").size(), std::size_t(0));
    QCOMPARE(FileCon(s.Progetto(), "A").size(), std::size_t(0));

    // A missing template: the specified box, nothing opened, no file.
    fs::remove(s.app.inst.CartellaModelli / "MAS01.01.rtf");
    s.automa.Azzera();
    // The path is inside the project folder, so the next check can prove that nothing was written
    // there.
    s.automa.file = {QPercorso((s.Progetto() / "MAS01.01.rtf").string())};
    s.Comando("mnuMAS0101");
    // Exactly one box is shown, carrying the missing-file message.
    QCOMPARE(s.automa.messaggi, QStringList{Q(kMessaggioFile)});
    QVERIFY(s.automa.aperti.isEmpty());
    QVERIFY(!fs::exists(s.Progetto() / "MAS01.01.rtf"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDocumenti::fileDialogFilters() {
    struct Caso {
        const char* filtro;
        const char* atteso;
    };
    // The input filter alternates caption|pattern. A caption that already shows its patterns is
    // kept as it is. "Progetti|*.prv;*.PRV" has none, so its patterns are appended in parentheses
    // with the semicolon turned into a space. Pairs are joined with ";;".
    for (const Caso& c :
         {Caso{"Documenti (*.rtf)|*.rtf|Tutti i File (*.*)|*.*", "Documenti (*.rtf);;Tutti i File (*.*)"},
          Caso{"Progetti|*.prv;*.PRV", "Progetti (*.prv *.PRV)"},
          Caso{"Documenti PDF (*.pdf)|*.pdf", "Documenti PDF (*.pdf)"}}) {
        QCOMPARE(InterazioneQt::FiltroQt(c.filtro), QString::fromLatin1(c.atteso));
    }
}

void TestDocumenti::dataChoiceDialog() {
    Scuola s;
    {
        TFormSceltaDati dlg(s.app, s.finestra->Documenti(), *VocePerCodice("MAS03.03"), s.finestra.get());
        QVERIFY(s.app.BloccoCambioNodo);
        QAbstractItemModel* lista = Figlio<QTreeView>(&dlg, QStringLiteral("lvLista"))->model();
        const auto spunta = [lista](int r) {
            return lista->index(r, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
        };
        // The sample has twelve people for MAS03.03, the same twelve letters that the cancel test
        // writes.
        QCOMPARE(lista->rowCount(), 12);
        QCOMPARE(lista->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nominativo"));
        QCOMPARE(lista->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Responsabile"));
        QCOMPARE(lista->index(0, 0).data().toString(), QStringLiteral("Bellucci Paolo"));
        QCOMPARE(spunta(0), Qt::Checked);
        QVERIFY(!Figlio<QPushButton>(&dlg, QStringLiteral("btnSelezionaTutti"))->isHidden());
        // Deselect-all unticks every row, down to the last one (row 11).
        Figlio<QPushButton>(&dlg, QStringLiteral("btnDeselezionaTutti"))->click();
        QCOMPARE(spunta(11), Qt::Unchecked);
        // The dialog is shown without exec. The warning box is modal and is closed by the
        // automaton's timer inside its own loop.
        dlg.show();
        Figlio<QPushButton>(&dlg, QStringLiteral("btnOK"))->click();
        QCOMPARE(s.automa.messaggi, QStringList{kSelezionare});
        // A refused confirmation keeps the dialog open and writes no file.
        QVERIFY(dlg.isVisible());
        QVERIFY(FileCon(s.Progetto(), "MAS03.03").empty());
        Figlio<QPushButton>(&dlg, QStringLiteral("btnSelezionaTutti"))->click();
        QCOMPARE(spunta(11), Qt::Checked);
        Figlio<QPushButton>(&dlg, QStringLiteral("btnAnnulla"))->click();
        QVERIFY(!dlg.isVisible());
    }
    QVERIFY(!s.app.BloccoCambioNodo);

    // The premises page: two drop-downs, the first entry of each chosen; the second manager reaches
    // the document.
    TFormSceltaDati accesso(s.app, s.finestra->Documenti(), *VocePerCodice("MAS04.11"), s.finestra.get());
    auto* interni = Figlio<QComboBox>(&accesso, QStringLiteral("cbResponsabiliInterni"));
    auto* ammessi = Figlio<QComboBox>(&accesso, QStringLiteral("cbResponsabiliAccesso"));
    QVERIFY(interni->count() >= 2);
    QCOMPARE(interni->currentIndex(), 0);
    QVERIFY(ammessi->count() >= 1);
    QVERIFY(Figlio<QPushButton>(&accesso, QStringLiteral("btnSelezionaTutti"))->isHidden());
    interni->setCurrentIndex(1);
    const fs::path uscita = s.altrove() / "accesso.rtf";
    s.automa.file = {QPercorso(uscita.string())};
    // Conferma is called directly. Its save dialog takes the queued path.
    accesso.Conferma();
    // The chosen index is kept in the shared document state, and the written file carries that
    // entry's surname.
    QCOMPARE(s.finestra->Documenti().scelta.ResponsabiliInterni.scelta, std::optional<std::size_t>(1));
    const std::string secondo = s.finestra->Documenti().scelta.ResponsabiliInterni.voci[1].Cognome;
    QVERIFY(LeggiFile(uscita).find(secondo) != std::string::npos);
}

void TestDocumenti::printOptionsRules() {
    Scuola s;
    // The flags are all set first, to show that showing the dialog resets them.
    s.finestra->Documenti().AllegatiSelezionati.fill(true);
    TFormOpzioniStampa dlg(s.app, s.finestra->Documenti(), s.finestra.get());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Opzioni di stampa"));
    // At least the designed size, and every caption whole.
    QVERIFY(dlg.width() >= 552 && dlg.height() >= 549);
    dlg.show();
    for (auto* c : dlg.Gruppo()->findChildren<QCheckBox*>()) {
        QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->text()));
    }
    for (auto* r : dlg.findChildren<QRadioButton*>()) {
        QVERIFY2(r->width() >= r->sizeHint().width(), qPrintable(r->text()));
    }
    dlg.hide();
    // Showing clears the flags and gives the default ticks, whatever was chosen before.
    QVERIFY(std::none_of(s.finestra->Documenti().AllegatiSelezionati.begin(),
                         s.finestra->Documenti().AllegatiSelezionati.end(), [](bool b) { return b; }));
    QVERIFY(Figlio<QRadioButton>(&dlg, QStringLiteral("rbConAllegati"))->isChecked());
    const auto caselle = dlg.Gruppo()->findChildren<QCheckBox*>();
    // There is one box per annex, in the order of Allegati(), each with its caption and default
    // tick.
    QCOMPARE(caselle.size(), qsizetype(kNumAllegati));
    for (std::size_t n = 0; n < kNumAllegati; ++n) {
        QCOMPARE(caselle[qsizetype(n)]->text(), Q(Allegati()[n].didascalia));
        QCOMPARE(caselle[qsizetype(n)]->isChecked(), Allegati()[n].predefinito);
    }
    QCOMPARE(caselle[10]->objectName(), QStringLiteral("CheckMas04_02_03_04_05"));
    QCOMPARE(caselle[0]->objectName(), QStringLiteral("CheckMas01_01"));

    struct Caso {
        const char* radio;
        bool gruppo;
        ModoStampa modo;
    };
    // Each case gives a radio button, whether the annex group is enabled, and the resulting mode.
    // Only "without annexes" disables the group.
    for (const Caso& c : {Caso{"rbSenzaAllegati", false, ModoStampa::SenzaAllegati},
                          Caso{"rbSoloAllegati", true, ModoStampa::SoloAllegati},
                          Caso{"rbConAllegati", true, ModoStampa::ConAllegati}}) {
        Figlio<QRadioButton>(&dlg, QString::fromLatin1(c.radio))->click();
        QCOMPARE(dlg.Gruppo()->isEnabled(), c.gruppo);
        QVERIFY(dlg.Modo() == c.modo);
    }
    Figlio<QPushButton>(&dlg, QStringLiteral("btnSelezionaTutti"))->click();
    QVERIFY(std::ranges::all_of(dlg.Spunte(), [](bool b) { return b; }));
    Figlio<QPushButton>(&dlg, QStringLiteral("btnDeselezionaTutti"))->click();
    QVERIFY(std::ranges::none_of(dlg.Spunte(), [](bool b) { return b; }));
    // The same select-all is reachable from the group's context menu.
    Figlio<QAction>(dlg.Gruppo(), QStringLiteral("mnuSelezionaTutti"))->trigger();
    QVERIFY(std::ranges::all_of(dlg.Spunte(), [](bool b) { return b; }));
    QCOMPARE(dlg.Gruppo()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void TestDocumenti::printOptionsProduce() {
    Scuola s;
    // Each run clears the records, queues the output path, picks the radio button, unticks every
    // box, ticks only the listed ones and confirms.
    auto esegui = [&](const char* radio, const fs::path& uscita, const std::vector<const char*>& allegati) {
        s.automa.Azzera();
        s.automa.file = {QPercorso(uscita.string())};
        s.automa.passi.push_back([radio, allegati](QWidget* w) {
            if (w->objectName() != QStringLiteral("TFormOpzioniStampa")) return false;
            Figlio<QRadioButton>(w, QString::fromLatin1(radio))->setChecked(true);
            qobject_cast<TFormOpzioniStampa*>(w)->SpuntaTutti(false);
            for (const char* a : allegati) {
                Figlio<QCheckBox>(w, QString::fromLatin1(a))->setChecked(true);
            }
            Clicca(w, QStringLiteral("btnOK"));
            return true;
        });
        s.Comando("mnuManuale");
        // The consumed step proves the options dialog was shown and answered.
        QVERIFY(s.automa.passi.empty());
    };
    // Without annexes: only the manual, and the flags stay cleared.
    esegui("rbSenzaAllegati", s.altrove() / "Manuale.rtf", {"CheckMas04_12"});
    QVERIFY(RtfCompleto(s.altrove() / "Manuale.rtf"));
    QVERIFY(!fs::exists(s.Progetto() / "Allegati.rtf"));
    QVERIFY(!fs::exists(s.altrove() / "Allegati.rtf"));
    // The ticks are not stored back into the flags when annexes are left out.
    QVERIFY(std::ranges::none_of(s.finestra->Documenti().AllegatiSelezionati, [](bool b) { return b; }));
    QCOMPARE(s.automa.aperti, QStringList{QPercorso((s.altrove() / "Manuale.rtf").string())});

    // Only the annexes, at the chosen path; the manual is not touched.
    fs::remove(s.altrove() / "Manuale.rtf");
    esegui("rbSoloAllegati", s.altrove() / "solo.rtf", {"CheckMas04_12", "CheckMas04_13"});
    QVERIFY(RtfCompleto(s.altrove() / "solo.rtf"));
    QVERIFY(!fs::exists(s.altrove() / "Manuale.rtf"));
    const std::string solo = LeggiFile(s.altrove() / "solo.rtf");
    // The annex file is accepted if it holds either its code or a word from its text.
    QVERIFY(solo.find("MAS 04.12") != std::string::npos || solo.find("virus") != std::string::npos);

    // With annexes and the manual elsewhere: the annexes still go beside the project.
    esegui("rbConAllegati", s.altrove() / "Manuale.rtf", {"CheckMas04_12"});
    QVERIFY(RtfCompleto(s.altrove() / "Manuale.rtf"));
    QVERIFY(RtfCompleto(s.Progetto() / "Allegati.rtf"));
    QCOMPARE(s.automa.aperti.size(), 2);
    // With annexes written, the ticked flag is kept. IndiceAllegato gives an optional index, which
    // is dereferenced here.
    QVERIFY(s.finestra->Documenti().AllegatiSelezionati[*IndiceAllegato("MAS0412")]);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(!AttesaVisibile());
}

void TestDocumenti::cancelLettersAndAnnexesMidway() {
    Scuola s;
    // The series of twelve letters, cancelled from the progress window after the second.
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormSceltaDati")) return false;
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    // Cancelled when the third letter is being written: it is finished, the series stops after it.
    QStringList scritte;
    // guarda reads the progress window's activity label. It collects each distinct "MAS03.03-"
    // name and presses cancel on the third.
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        QPushButton* annulla = AnnullaAttesa();
        const auto* testo =
            annulla == nullptr ? nullptr : annulla->window()->findChild<QLabel*>(QStringLiteral("lblAttivita"));
        if (testo != nullptr && testo->text().startsWith(QStringLiteral("MAS03.03-")) &&
            !scritte.contains(testo->text())) {
            // The data choice is out of the way while its letters are written.
            QVERIFY(!FinestraVisibile(QStringLiteral("TFormSceltaDati")));
            scritte << testo->text();
            if (scritte.size() == 3) {
                annulla->click();
                guarda.stop();
            }
        }
    });
    // Every pass of the event loop, so that a fast machine cannot write a letter between two looks.
    guarda.start(0);
    s.Comando("mnuMAS0303");
    guarda.stop();
    const auto lettere = FileCon(s.Progetto(), "MAS03.03-");
    // The window is watched from a timer, so the series may have gone a letter or two further.
    QVERIFY2(lettere.size() >= 3 && lettere.size() < 12, qPrintable(QString::number(lettere.size())));
    for (const auto& f : lettere) {
        QVERIFY(RtfCompleto(f));
    }
    // A stopped series opens nothing and joins nothing.
    QVERIFY(s.automa.aperti.isEmpty());
    // The message reports how many letters were written.
    QCOMPARE(s.automa.messaggi, QStringList{Q(MessaggioAnnullata(lettere.size()))});
    QVERIFY(!AttesaVisibile());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    if (ConLibreOffice()) {
        ApreInLibreOffice(s.app, lettere);
    }

    // Every annex, cancelled from the progress window while the per-person series is written: no
    // annex file cut short, the earlier letters as they were, nothing opened, and the message says so.
    s.automa.Azzera();
    const fs::path allegati = s.altrove() / "Allegati.rtf";
    // The first letter's text is kept, to prove the later run leaves it untouched.
    const std::string letteraPrima = LeggiFile(lettere.front());
    s.automa.file = {QPercorso(allegati.string())};
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormOpzioniStampa")) return false;
        Figlio<QRadioButton>(w, QStringLiteral("rbSoloAllegati"))->setChecked(true);
        // Every annex is ticked, which includes the per-person series.
        qobject_cast<TFormOpzioniStampa*>(w)->SpuntaTutti(true);
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    QStringList visti;
    QTimer sorveglia;
    QObject::connect(&sorveglia, &QTimer::timeout, [&] {
        QPushButton* annulla = AnnullaAttesa();
        const auto* testo =
            annulla == nullptr ? nullptr : annulla->window()->findChild<QLabel*>(QStringLiteral("lblAttivita"));
        // Any "MAS03." series counts here, whichever annex writes it.
        if (testo != nullptr && testo->text().startsWith(QStringLiteral("MAS03.")) &&
            !visti.contains(testo->text())) {
            visti << testo->text();
            if (visti.size() == 3) {
                annulla->click();
                sorveglia.stop();
            }
        }
    });
    sorveglia.start(0);
    s.Comando("mnuManuale");
    sorveglia.stop();
    // The watcher stops at three names, so exactly three must have been seen.
    QCOMPARE(visti.size(), 3);
    QVERIFY(!fs::exists(allegati));
    QCOMPARE(LeggiFile(lettere.front()), letteraPrima);
    // No MAS03.01 letters may remain in the project folder.
    QCOMPARE(FileCon(s.Progetto(), "MAS03.01-").size(), std::size_t(0));
    QVERIFY(s.finestra->Documenti().prodotti.empty());
    QVERIFY(s.automa.aperti.isEmpty());
    // With zero documents kept, the message is the one for a cancel that wrote nothing.
    QCOMPARE(s.automa.messaggi, QStringList{Q(MessaggioAnnullataSenzaScrivere(0))});
    QVERIFY(!AttesaVisibile());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDocumenti::progressWindow() {
    QWidget parent;
    for (const bool conAnnulla : {true, false}) {
        // The window is built on a plain parent without an application fixture, and deleted at the
        // end of each pass.
        auto* w = new TFormAttesa(&parent);
        w->Avvia(QStringLiteral("Operazione in corso..."), conAnnulla);
        QCOMPARE(w->windowTitle(), QStringLiteral("Operazione in corso..."));
        auto* barra = Figlio<QProgressBar>(w, QStringLiteral("pbAvanzamento"));
        // Moving while the work has not said how far it is, then the share done.
        QCOMPARE(barra->maximum(), 0);
        w->Aggiorna(QStringLiteral("Hardware: LAB-01"), 0);
        QCOMPARE(barra->maximum(), 0);
        w->Aggiorna(QStringLiteral("MAS03.03-2-Carloni Elisa.rtf"), 50);
        QCOMPARE(barra->maximum(), 100);
        QCOMPARE(barra->value(), 50);
        // Escape asks to cancel like the button; the window stays until the work closes it.
        QTest::keyClick(w, Qt::Key_Escape);
        // Escape registers a cancel only when the window was started with one.
        QCOMPARE(w->Annullata(), conAnnulla);
        QVERIFY(w->isVisible());
        // The button is disabled once a cancel has been taken. In the run without cancelling it
        // stays enabled.
        QCOMPARE(Figlio<QPushButton>(w, QStringLiteral("btnAnnulla"))->isEnabled(), !conAnnulla);
        delete w;
    }
}

void TestDocumenti::previewWithoutLibreOffice() {
    Scuola s;
    const fs::path doc = s.altrove() / "doc.rtf";
    ScriviFileAtomico(doc, "{\\rtf1 prova}");
    s.automa.risposte = {true};
    // A program name that cannot exist makes LibreOffice appear missing. The queued Yes accepts
    // opening the document instead.
    AnteprimaDocumenti(s.app, {doc}, s.finestra.get(), QStringLiteral("programma-che-non-esiste"));
    QCOMPARE(s.automa.messaggi.size(), 1);
    QVERIFY(s.automa.messaggi[0].startsWith(QStringLiteral("LibreOffice non \u00E8 installato")));
    // The Yes answer led to the document being opened with the word processor.
    QCOMPARE(s.automa.aperti, QStringList{QPercorso(doc.string())});
    // Nothing produced yet: the preview command says so.
    s.automa.Azzera();
    // Nothing has been produced, so the command answers with a single message.
    s.finestra->AnteprimaUltimi();
    QCOMPARE(s.automa.messaggi.size(), 1);
}

void TestDocumenti::documentsOpenWithTheWordProcessor() {
    Scuola s;
    const QString scrivi = QPercorso((s.dir() / "scrivi").string());
    const fs::path doc = s.altrove() / "MAS01.01.rtf";
    s.automa.file = {QPercorso(doc.string())};
    s.Comando("mnuMAS0101");
    // Programs are recorded as the program followed by its arguments, joined by single spaces. The
    // document comes last.
    QCOMPARE(s.automa.avviati, QStringList{scrivi + QStringLiteral(" --nuovo ") + QPercorso(doc.string())});

    // "Videoscrittura" starts the configured program alone.
    s.automa.Azzera();
    s.Comando("mnuVideoscrittura");
    QCOMPARE(s.automa.avviati, QStringList{scrivi + QStringLiteral(" --nuovo")});

    // Nothing starts: one sentence saying what to install, for a produced document, the menu command and
    // the preview's offer alike; the document stays written.
    s.automa.avvioRiesce = false;
    const QString nessuna = Q(kNessunaVideoscrittura);
    s.automa.Azzera();
    const fs::path secondo = s.altrove() / "secondo.rtf";
    s.automa.file = {QPercorso(secondo.string())};
    s.Comando("mnuMAS0101");
    // The document is still written even though no program starts.
    QVERIFY(RtfCompleto(secondo));
    QCOMPARE(s.automa.messaggi, QStringList{nessuna});
    s.automa.Azzera();
    s.Comando("mnuVideoscrittura");
    QCOMPARE(s.automa.messaggi, QStringList{nessuna});
    // A series says it once, not once per letter, and still writes every letter.
    s.automa.Azzera();
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormSceltaDati")) return false;
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    s.Comando("mnuMAS0305");
    QCOMPARE(Lettere(s.Progetto(), "MAS03.05-").size(), std::size_t(3));
    QCOMPARE(s.automa.messaggi, QStringList{nessuna});
    s.automa.Azzera();
    s.automa.risposte = {true};
    AnteprimaDocumenti(s.app, {doc}, s.finestra.get(), QStringLiteral("programma-che-non-esiste"));
    // The first message is the missing-LibreOffice question, the second the missing-word-processor
    // notice. Nothing is opened, because the start failed before Apri.
    QCOMPARE(s.automa.messaggi.size(), 2);
    QCOMPARE(s.automa.messaggi[1], nessuna);
    QVERIFY(s.automa.aperti.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(!AttesaVisibile());
}

void TestDocumenti::previewOfManualAndAnnexes() {
    if (!ConLibreOffice()) {
        QSKIP("LibreOffice is used by the slow test only");
    }
    Scuola s;
    s.automa.file = {QPercorso((s.Progetto() / "Manuale.rtf").string())};
    s.automa.passi.push_back([](QWidget* w) {
        if (w->objectName() != QStringLiteral("TFormOpzioniStampa")) return false;
        Clicca(w, QStringLiteral("btnOK"));
        return true;
    });
    s.Comando("mnuManuale");
    const auto prodotti = s.finestra->Documenti().prodotti;
    // The produced list starts with the manual and ends with the joined annexes.
    QVERIFY(prodotti.size() >= 2);
    QCOMPARE(prodotti.front(), s.Progetto() / "Manuale.rtf");
    QCOMPARE(prodotti.back(), s.Progetto() / "Allegati.rtf");

    TFormAnteprima anteprima(s.app, {prodotti.front(), prodotti.back()}, s.finestra.get());
    anteprima.show();
    // Mostra converts the chosen document and reports success.
    QVERIFY(anteprima.Mostra(0));
    const int pagine = anteprima.Pagine();
    QVERIFY(pagine > 1);
    // The label counts pages from 1, while PaginaCorrente counts from 0.
    QCOMPARE(Figlio<QLabel>(&anteprima, QStringLiteral("lblPagina"))->text(),
             QStringLiteral("Pagina 1 di %1").arg(pagine));
    Figlio<QPushButton>(&anteprima, QStringLiteral("btnSuccessiva"))->click();
    QCOMPARE(anteprima.PaginaCorrente(), 1);
    Figlio<QPushButton>(&anteprima, QStringLiteral("btnPrecedente"))->click();
    QCOMPARE(anteprima.PaginaCorrente(), 0);
    // Zooming in from the fitted width enlarges what is shown, on the page being read.
    const double adattato = anteprima.ZoomEffettivo();
    anteprima.VaiPagina(1);
    Figlio<QPushButton>(&anteprima, QStringLiteral("btnIngrandisci"))->click();
    QCOMPARE(Figlio<QPdfView>(&anteprima, QStringLiteral("pdfView"))->zoomMode(), QPdfView::ZoomMode::Custom);
    // Zooming in must enlarge the view by more than a fifth over the fitted width.
    QVERIFY(anteprima.ZoomEffettivo() > adattato * 1.2);
    // The short wait lets deferred scrolling settle, and the page must not move.
    QTest::qWait(100);
    QCOMPARE(anteprima.PaginaCorrente(), 1);
    Figlio<QPushButton>(&anteprima, QStringLiteral("btnAdatta"))->click();
    QTest::qWait(100);
    QCOMPARE(anteprima.PaginaCorrente(), 1);
    anteprima.VaiPagina(0);

    // "Esporta PDF" writes the shown document's PDF where the user chooses, every page included.
    const fs::path esportato = s.altrove() / "Manuale.pdf";
    s.automa.file = {QPercorso(esportato.string())};
    // Export writes to the path that the automaton gives the save dialog.
    QVERIFY(anteprima.Esporta());
    QPdfDocument letto;
    QCOMPARE(letto.load(QPercorso(esportato.string())), QPdfDocument::Error::None);
    QCOMPARE(letto.pageCount(), pagine);

    QVERIFY(anteprima.Mostra(1));
    QVERIFY(anteprima.Pagine() >= 1);
    // With two documents, the document chooser is shown.
    QVERIFY(Figlio<QComboBox>(&anteprima, QStringLiteral("cbDocumento"))->isVisibleTo(&anteprima));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // A conversion over its time limit is stopped and told, with no preview.
    const fs::path fermo = s.altrove() / "fermo.sh";
    // This script outlives the one-second limit, so the converter must stop it.
    ScriviFileAtomico(fermo, "#!/bin/sh\nsleep 30\n");
    fs::permissions(fermo, fs::perms::owner_all);
    ConvertitorePdf lento;
    lento.programma = QPercorso(fermo.string());
    lento.limiteSecondi = 1;
    s.automa.Azzera();
    // The conversion gives an empty result, and the single message names the limit.
    QVERIFY(!lento.Converti(QPercorso(prodotti.front().string()), QPercorso(s.altrove().string()), s.app.interazione));
    QCOMPARE(s.automa.messaggi.size(), 1);
    QVERIFY(s.automa.messaggi[0].contains(QStringLiteral("entro 1 secondi")));
}

// Last, since Qt's Italian texts then stay installed for the whole program.
void TestDocumenti::questionsInItalian() {
    Scuola s;
    // Loading the Italian translations changes the texts of the standard buttons.
    QVERIFY(CaricaItaliano(*QCoreApplication::instance()));
    s.automa.risposte = {true};
    QVERIFY(s.app.interazione.DomandaSiNoAnnulla("Salvare le modifiche?") == Interazione::Risposta::Si);
    QStringList attesi{QStringLiteral("S\u00EC"), QStringLiteral("No"), QStringLiteral("Annulla")};
    // The buttons are compared sorted, since their order follows the platform style. The automaton
    // strips the & mnemonics.
    QStringList visti = s.automa.pulsanti;
    std::sort(visti.begin(), visti.end());
    std::sort(attesi.begin(), attesi.end());
    QCOMPARE(visti, attesi);
    // The answer queue is empty by now, so the automaton clicks No and the call returns false.
    QVERIFY(!s.app.interazione.DomandaSiNo("Confermi l'eliminazione?"));
    visti = s.automa.pulsanti;
    std::sort(visti.begin(), visti.end());
    QCOMPARE(visti, (QStringList{QStringLiteral("No"), QStringLiteral("S\u00EC")}));
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDocumenti)
#include "test_documenti.moc"
