/*
 * Previews produced documents inside a dialog by turning each one into a PDF and showing it in a
 * Qt PDF view. ConvertitorePdf runs the conversion as an external process: a script through
 * `python` when both are present, otherwise LibreOffice headless with a private profile. It polls
 * that process so the user can cancel and a time limit can stop it. TFormAnteprima converts each
 * document index at most once, keeps the results in `m_pdf`, and loads the chosen one into its
 * single QPdfDocument. Page and zoom buttons go through VaiPagina and RestaSullaPagina, and
 * AggiornaPagina keeps the page label and the export button current. AnteprimaDocumenti checks
 * that conversion is possible before it builds the window.
 */
#include "report/ui/TFormAnteprima.h"

#include "shell/Applicazione.h"
#include "shell/Videoscrittura.h"
#include "shell/ui/LayoutAFlusso.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMargins>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace custos::ui {

namespace fs = std::filesystem;

namespace {

// Only the extension is compared, case-insensitively, so "Manuale.PDF" counts and the file's
// content is never looked at.
bool EPdf(const fs::path& documento) { return QFileInfo(QPercorso(documento.string())).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0; }

const char* const kSenzaLibreOffice =
    "LibreOffice non \xE8 installato, perci\xF2 l'anteprima non \xE8 disponibile: aprire il documento con il "
    "programma di videoscrittura?";

} // namespace

// Tries "soffice" before "libreoffice" on the search path and returns the first full path found;
// the empty result, when neither exists, makes Disponibile report false.
QString ConvertitorePdf::ProgrammaPredefinito() {
    for (const auto* nome : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!p.isEmpty()) {
            return p;
        }
    }
    return {};
}

// A program set from outside that no longer resolves to an executable also counts as unavailable,
// not just an empty one.
bool ConvertitorePdf::Disponibile() const {
    return !programma.isEmpty() && !QStandardPaths::findExecutable(programma).isEmpty();
}

// `argomenti.front()` is the program and the rest are its arguments, so the list must not be
// empty. The process is polled every 100 ms, and cancel or timeout returns -1 after the partial
// PDF is deleted.
int ConvertitorePdf::Esegui(const QStringList& argomenti, const QString& nome, const QString& pdf,
                            Interazione& inter, bool& annullato) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(argomenti.front(), argomenti.mid(1));
    inter.AvviaAttesa("Preparazione dell'anteprima...", true);
    inter.AggiornaAttesa("Conversione in PDF di " + Cp1252DaUtf8Sostituendo(Nativo(nome)), 0);
    const QDeadlineTimer scadenza{std::chrono::seconds(limiteSecondi)};
    bool scaduto = false;
    annullato = false;
    // waitForFinished also returns false when the process is no longer running, for instance one
    // that failed to start; the NotRunning check ends the loop then instead of polling until the
    // deadline.
    while (!p.waitForFinished(100)) {
        if (p.state() == QProcess::NotRunning) {
            break;
        }
        // Cancel is checked before the deadline, so when both apply the run counts as cancelled
        // and no timeout message is shown.
        if (inter.AnnullaOperazione()) {
            annullato = true;
        } else if (scadenza.hasExpired()) {
            scaduto = true;
        }
        if (annullato || scaduto) {
            // Asked first, so the conversion script can stop its LibreOffice and remove its profile.
            p.terminate();
            // Gives the process 3 s to stop on request, then kills it and waits up to 5 s more.
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(5000);
            }
            break;
        }
    }
    inter.ChiudiAttesa();
    if (annullato || scaduto) {
        // A half-written PDF is removed so a later size check or load cannot pick it up.
        QFile::remove(pdf);
    }
    if (scaduto) {
        inter.Informazione("La conversione in PDF non \xE8 terminata entro " + std::to_string(limiteSecondi) +
                           " secondi: l'anteprima non \xE8 disponibile.");
    }
    if (annullato || scaduto) {
        return -1;
    }
    // A crash maps to 1 so it can never be read as success, which is exit code 0.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
}

std::optional<QString> ConvertitorePdf::Converti(const QString& documento, const QString& cartella,
                                                 Interazione& inter) {
    if (!Disponibile()) {
        inter.Informazione("LibreOffice non \xE8 installato, perci\xF2 l'anteprima non \xE8 disponibile.");
        return std::nullopt;
    }
    // completeBaseName keeps every suffix but the last: "C:/x/Relazione.v2.docx" gives
    // "Relazione.v2.pdf". This is the name LibreOffice itself writes into `--outdir`, so both
    // branches below meet at the same path. It is removed first so an old PDF cannot pass the size
    // check.
    const QString pdf = QDir(cartella).filePath(QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    const QString nome = QFileInfo(documento).fileName();
    bool annullato = false;
    int esito = kSenzaUno;
    // The script runs only when its file exists and `python` is executable; otherwise `esito`
    // keeps kSenzaUno. A script that itself exits with kSenzaUno also falls through to plain
    // LibreOffice.
    if (!script.isEmpty() && QFileInfo(script).isFile() && QFileInfo(python).isExecutable()) {
        esito = Esegui({python, script, documento, pdf, QStringLiteral("--soffice"), programma,
                        QStringLiteral("--timeout"), QString::number(limiteSecondi)},
                       nome, pdf, inter, annullato);
    }
    if (esito == kSenzaUno) {
        // Without the UNO bridge the PDF is LibreOffice's own reading: the same words, headings not repeated.
        esito = Esegui({programma, QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profilo.path()).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                        QStringLiteral("pdf"), QStringLiteral("--outdir"), cartella, documento},
                       nome, pdf, inter, annullato);
    }
    // Cancel and timeout were already handled in Esegui, so no second message is shown here.
    if (esito < 0) {
        return std::nullopt;
    }
    // QFileInfo reports size 0 for a missing file, so a zero exit code without an output file
    // still counts as a failure.
    if (esito != 0 || QFileInfo(pdf).size() == 0) {
        inter.Informazione("Impossibile preparare l'anteprima del documento: LibreOffice non \xE8 riuscito a "
                           "convertirlo in PDF.");
        return std::nullopt;
    }
    return pdf;
}

TFormAnteprima::TFormAnteprima(Applicazione& app, std::vector<fs::path> documenti, QWidget* parent)
    : QDialog(parent), m_app(app), m_documenti(std::move(documenti)), m_doc(new QPdfDocument(this)),
      m_vista(new QPdfView(this)), m_scelta(new QComboBox(this)), m_pagina(new QLabel(this)),
      m_esporta(new QPushButton(QStringLiteral("&Esporta PDF..."), this)) {
    // Spelled out: the module finds in the program only the core functions the program itself uses.
    m_convertitore.script = QPercorso((app.inst.CartellaModelli / kScriptPdf).string());
    setObjectName(QStringLiteral("TFormAnteprima"));
    setWindowTitle(QStringLiteral("Anteprima"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_vista->setObjectName(QStringLiteral("pdfView"));
    m_vista->setAccessibleName(QStringLiteral("Pagine del documento"));
    m_vista->setDocument(m_doc);
    m_vista->setPageMode(QPdfView::PageMode::MultiPage);
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_scelta->setObjectName(QStringLiteral("cbDocumento"));
    m_scelta->setAccessibleName(QStringLiteral("Documento"));
    for (const auto& d : m_documenti) {
        m_scelta->addItem(QPercorso(d.filename().string()));
    }
    // With a single document the chooser is hidden; the window title still names the file.
    m_scelta->setVisible(m_documenti.size() > 1);
    m_pagina->setObjectName(QStringLiteral("lblPagina"));

    // The accessible name drops the '&' mnemonic marker. Turning off autoDefault stops a focused
    // button from becoming the one Enter presses.
    auto pulsante = [this](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAccessibleName(QString(testo).remove(QLatin1Char('&')));
        b->setAutoDefault(false);
        return b;
    };
    auto* precedente = pulsante("btnPrecedente", QStringLiteral("&< Pagina precedente"));
    auto* successiva = pulsante("btnSuccessiva", QStringLiteral("Pagina &successiva >"));
    auto* piu = pulsante("btnIngrandisci", QStringLiteral("&Ingrandisci"));
    auto* meno = pulsante("btnRiduci", QStringLiteral("&Riduci"));
    auto* adatta = pulsante("btnAdatta", QStringLiteral("&Adatta alla larghezza"));
    // Kept as a member because Mostra hides it whenever the shown document is already a PDF.
    m_videoscrittura = pulsante("btnVideoscrittura", QStringLiteral("Apri con &videoscrittura"));
    auto* videoscrittura = m_videoscrittura;
    auto* chiudi = pulsante("btnChiudi", QStringLiteral("&Chiudi"));
    m_esporta->setObjectName(QStringLiteral("btnEsportaPdf"));
    m_esporta->setAccessibleName(QStringLiteral("Esporta PDF"));
    m_esporta->setAutoDefault(false);

    // The buttons wrap onto more rows where the screen is narrower than one row of them.
    auto* barra = new LayoutAFlusso;
    for (QWidget* w : std::initializer_list<QWidget*>{m_scelta, precedente, m_pagina, successiva, meno, piu, adatta,
                                                      m_esporta, videoscrittura, chiudi}) {
        barra->addWidget(w);
    }
    // The chooser is sized for 16 characters, not for its longest file name, so long names cannot
    // widen the bar.
    m_scelta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_scelta->setMinimumContentsLength(16);
    auto* l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(m_vista, 1);
    // Escape closes the preview wherever the focus is inside it, as the "Chiudi" button does.
    auto* esci = new QAction(this);
    esci->setShortcut(QKeySequence(Qt::Key_Escape));
    esci->setShortcutContext(Qt::WindowShortcut);
    connect(esci, &QAction::triggered, this, &QDialog::accept);
    addAction(esci);

    // `activated` is emitted only for the user's choice, not for setCurrentIndex, so Mostra's own
    // index update does not call it again.
    connect(m_scelta, &QComboBox::activated, this, [this](int i) {
        // A document that cannot be shown leaves the list on the one still shown.
        if (!Mostra(static_cast<std::size_t>(i)) && m_corrente) {
            m_scelta->setCurrentIndex(static_cast<int>(*m_corrente));
        }
    });
    // VaiPagina ignores out-of-range pages, so "previous" on the first page and "next" on the last
    // do nothing.
    connect(precedente, &QPushButton::clicked, this, [this] { VaiPagina(PaginaCorrente() - 1); });
    connect(successiva, &QPushButton::clicked, this, [this] { VaiPagina(PaginaCorrente() + 1); });
    // 1.25 and 0.8 are reciprocals: one step in and one step out return to the same scale unless
    // the clamp in Zoom cut one of them.
    connect(piu, &QPushButton::clicked, this, [this] { Zoom(1.25); });
    connect(meno, &QPushButton::clicked, this, [this] { Zoom(0.8); });
    connect(adatta, &QPushButton::clicked, this, [this] {
        // The page is read before the mode changes, because the new layout scrolls back to the
        // top.
        const int pagina = PaginaCorrente();
        m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        RestaSullaPagina(pagina);
    });
    connect(m_esporta, &QPushButton::clicked, this, [this] { Esporta(); });
    connect(videoscrittura, &QPushButton::clicked, this, [this] {
        if (m_corrente) {
            ApriConVideoscrittura(m_documenti[*m_corrente].string(), m_app.parametri.Videoscrittura, m_app.interazione);
        }
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    // Keeps the label in step with scrolling as well as with the buttons.
    connect(m_vista->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { AggiornaPagina(); });
    resize(900, 700);
    AdattaAlloSchermo(this);
    // No document is loaded yet: the label stays empty and export stays disabled until Mostra
    // succeeds.
    AggiornaPagina();
}

// Runs before QObject deletes the child widgets, so the PDF is released while the view still
// exists.
TFormAnteprima::~TFormAnteprima() { m_doc->close(); }

// Looks first for an already converted PDF, then treats a native PDF as its own file, and only
// then converts. Conversion failures return before `m_doc` is closed, so the document already
// shown stays on screen.
bool TFormAnteprima::Mostra(std::size_t indice) {
    if (indice >= m_documenti.size()) {
        return false;
    }
    auto pdf = m_pdf.find(indice);
    if (pdf == m_pdf.end() && EPdf(m_documenti[indice])) {
        // A PDF (the user manual) is shown as it is.
        pdf = m_pdf.emplace(indice, QPercorso(m_documenti[indice].string())).first;
    }
    if (pdf == m_pdf.end()) {
        const auto fatto =
            m_convertitore.Converti(QPercorso(m_documenti[indice].string()), m_cartella.path(), m_app.interazione);
        if (!fatto) {
            return false;
        }
        // Each document gets its own name, since two may share one base name in different folders.
        const QString proprio = QDir(m_cartella.path()).filePath(QStringLiteral("%1.pdf").arg(indice));
        // QFile::rename does not overwrite an existing file, so any leftover with the target name
        // is removed first.
        QFile::remove(proprio);
        if (!QFile::rename(*fatto, proprio)) {
            return false;
        }
        pdf = m_pdf.emplace(indice, proprio).first;
    }
    m_doc->close();
    if (m_doc->load(pdf->second) != QPdfDocument::Error::None) {
        m_app.interazione.Informazione("Impossibile mostrare l'anteprima del documento.");
        return false;
    }
    m_corrente = indice;
    m_scelta->setCurrentIndex(static_cast<int>(indice));
    // Hidden for PDFs, which have no word-processor source to open.
    m_videoscrittura->setVisible(!EPdf(m_documenti[indice]));
    setWindowTitle(QStringLiteral("Anteprima - ") + QPercorso(m_documenti[indice].filename().string()));
    // Each newly shown document starts again at its first page.
    VaiPagina(0);
    AggiornaPagina();
    return true;
}

int TFormAnteprima::Pagine() const { return m_doc->pageCount(); }

int TFormAnteprima::PaginaCorrente() const { return m_vista->pageNavigator()->currentPage(); }

void TFormAnteprima::VaiPagina(int pagina) {
    // With no document loaded Pagine() is 0, so every page is out of range and nothing happens.
    if (pagina < 0 || pagina >= Pagine()) {
        return;
    }
    // Jumps at the current zoom factor so that a change of page keeps the scale.
    m_vista->pageNavigator()->jump(pagina, QPointF(), m_vista->zoomFactor());
    AggiornaPagina();
}

double TFormAnteprima::ZoomEffettivo() const {
    // The custom factor is the real one; with no pages there is nothing to fit, so it is returned
    // as it stands.
    if (m_vista->zoomMode() == QPdfView::ZoomMode::Custom || Pagine() == 0) {
        return m_vista->zoomFactor();
    }
    // Fitted to the width, the view's own factor stays at its last custom value: work out the one shown.
    const QSizeF pagina = m_doc->pagePointSize(std::max(PaginaCorrente(), 0));
    const QMargins margini = m_vista->documentMargins();
    const double larghezza = m_vista->viewport()->width() - margini.left() - margini.right();
    const double punti = pagina.width() * m_vista->logicalDpiX() / 72.0;
    return punti > 0 && larghezza > 0 ? larghezza / punti : 1.0;
}

void TFormAnteprima::Zoom(double fattore) {
    // Starts from the scale actually shown, so the first zoom after fit-to-width does not jump
    // back to an old custom factor.
    const double attuale = ZoomEffettivo();
    const int pagina = PaginaCorrente();
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    // The result is kept between 0.1 and 8.0: 7.0 × 1.25 = 8.75 becomes 8.0.
    m_vista->setZoomFactor(std::clamp(attuale * fattore, 0.1, 8.0));
    RestaSullaPagina(pagina);
}

void TFormAnteprima::RestaSullaPagina(int pagina) {
    // The view lays its pages out again at the new scale once back in the event loop, scrolled to the
    // top: the user stays on the page being read.
    VaiPagina(pagina);
    QTimer::singleShot(0, this, [this, pagina] { VaiPagina(pagina); });
}

void TFormAnteprima::AggiornaPagina() {
    const int n = Pagine();
    // Page indices start at 0, so index 2 of 10 reads "Pagina 3 di 10".
    m_pagina->setText(n > 0 ? QStringLiteral("Pagina %1 di %2").arg(PaginaCorrente() + 1).arg(n) : QString());
    // Export needs a shown document, since it copies that document's PDF from `m_pdf`.
    m_esporta->setEnabled(m_corrente.has_value());
}

bool TFormAnteprima::Esporta() {
    if (!m_corrente) {
        return false;
    }
    const fs::path documento = m_documenti[*m_corrente];
    Interazione::DialogoFile d;
    d.titolo = "Esporta PDF";
    d.filtro = "Documenti PDF (*.pdf)|*.pdf|Tutti i File (*.*)|*.*";
    d.estensione = "pdf";
    // The suggested file is the document's stem with ".pdf", in the document's own folder.
    d.nomeFile = Cp1252DaUtf8Sostituendo(documento.stem().string() + ".pdf");
    d.cartella = documento.parent_path().string();
    d.confermaSovrascrittura = true;
    const auto scelto = m_app.interazione.FileDaSalvare(d);
    if (!scelto) {
        return false;
    }
    try {
        // Copies the cached PDF, which for a native PDF is the document itself. Any exception from
        // reading, writing or `m_pdf.at` is caught below and reported with the chosen path.
        ScriviFileAtomico(fs::path(*scelto), LeggiFile(fs::path(Nativo(m_pdf.at(*m_corrente)))));
    } catch (const std::exception&) {
        m_app.interazione.Informazione("Errore nella scrittura del file PDF!\r\n\r\n" +
                                       Cp1252DaUtf8Sostituendo(*scelto));
        return false;
    }
    return true;
}

void AnteprimaDocumenti(Applicazione& app, const std::vector<fs::path>& documenti, QWidget* parent,
                        const QString& programma) {
    // Nothing to show: the user is told and no window is built.
    if (documenti.empty()) {
        app.interazione.Informazione("Nessun documento da mostrare: produrre prima un documento.");
        return;
    }
    // Asked before the window exists: a PDF view built for nothing leaves its renderer thread behind.
    ConvertitorePdf prova;
    prova.programma = programma;
    // A list made only of PDFs needs no converter; a single non-PDF among them makes LibreOffice
    // required.
    const bool soloPdf = std::all_of(documenti.begin(), documenti.end(), EPdf);
    if (!soloPdf && !prova.Disponibile()) {
        if (app.interazione.DomandaSiNo(kSenzaLibreOffice)) {
            // Only the first document is offered to the word processor.
            ApriConVideoscrittura(documenti.front().string(), app.parametri.Videoscrittura, app.interazione);
        }
        return;
    }
    auto* finestra = new TFormAnteprima(app, documenti, parent);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    // Set before Mostra(0) so the first conversion uses the same program that was just checked.
    finestra->Convertitore().programma = programma;
    if (!finestra->Mostra(0)) {
        // Never shown, so WA_DeleteOnClose will not fire and the window is deleted here.
        delete finestra;
        return;
    }
    // Non-modal: this returns at once and the window deletes itself when closed.
    finestra->show();
}

} // namespace custos::ui
