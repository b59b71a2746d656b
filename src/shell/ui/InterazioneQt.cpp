/*
 * Implements the core's Interazione on Qt: messages, questions and file dialogs open over the
 * window set by ImpostaFinestra, or, without windows, text goes to standard error and each call
 * returns a fixed answer (No, Annulla, no file, success). Program starts go through Avvia, which
 * uses the function given to ImpostaAvvio when one is set and QProcess::startDetached otherwise.
 * The wait cursor and progress window are paired: AvviaAttesa sets both, AggiornaAttesa and
 * AnnullaOperazione pump events so the window repaints and its cancel button is noticed, and
 * ChiudiAttesa undoes both.
 */
#include "shell/ui/InterazioneQt.h"

#include "shell/Aiuto.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TFormAttesa.h"
#include "shell/ui/TestoQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <iostream>
#include <utility>

namespace custos::ui {

namespace {

QString Titolo() { return QStringLiteral("Custos"); }

// A function-local static, so the hook exists on first use and is shared by every InterazioneQt.
InterazioneQt::Avvio& AvvioCorrente() {
    static InterazioneQt::Avvio avvio;
    return avvio;
}

bool Avvia(const QString& programma, const QStringList& argomenti) {
    const auto& avvio = AvvioCorrente();
    // An empty std::function tests false, which is how passing an empty function to ImpostaAvvio
    // brings back the real detached start.
    return avvio ? avvio(programma, argomenti) : QProcess::startDetached(programma, argomenti);
}

// The file dialogs' dates and sizes in the program's language: the file model writes them in the
// system's, which on many installations is not Italian.
class FileInItaliano final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo) const override {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (ruolo != Qt::DisplayRole || file == nullptr || !indice.isValid()) {
            return QIdentityProxyModel::data(indice, ruolo);
        }
        const QModelIndex origine = mapToSource(indice);
        // Columns 3 and 1 are the file model's modification date and size; folders keep the
        // model's own size text.
        if (indice.column() == 3) {
            return QLocale().toString(file->lastModified(origine), QLocale::ShortFormat);
        }
        if (indice.column() == 1 && !file->isDir(origine)) {
            // One decimal in the traditional 1024-based units, so 1536 bytes read as 1.5 KB with
            // the locale's decimal separator.
            return QLocale().formattedDataSize(file->size(origine), 1, QLocale::DataSizeTraditionalFormat);
        }
        return QIdentityProxyModel::data(indice, ruolo);
    }
};

// Every file dialog of the program: Italian dates and sizes, and the proposed name shown selected.
void Prepara(QFileDialog& dlg, const Interazione::DialogoFile& d) {
    dlg.setObjectName(QStringLiteral("DialogoFile"));
    // Parented to the dialog, so the proxy is destroyed with it.
    dlg.setProxyModel(new FileInItaliano(&dlg));
    // A bare extension (".prv") names no file: the filter already says which files are meant.
    if (!d.nomeFile.empty() && d.nomeFile.front() != '.') {
        dlg.selectFile(Q(d.nomeFile));
    }
    AdattaAlloSchermo(&dlg);
}

int Chiedi(QWidget* w, const std::string& testo, QMessageBox::StandardButtons pulsanti) {
    QMessageBox box(QMessageBox::Question, Titolo(), Q(testo), pulsanti, w);
    box.setObjectName(QStringLiteral("Domanda"));
    // Returns the StandardButton that closed the box, compared by the callers.
    return box.exec();
}

} // namespace

void InterazioneQt::ImpostaAvvio(Avvio avvio) { AvvioCorrente() = std::move(avvio); }

InterazioneQt::InterazioneQt(bool senzaFinestre) : m_senzaFinestre(senzaFinestre) {}

// m_attesa is null when no progress window is open, and deleting null does nothing.
InterazioneQt::~InterazioneQt() { delete m_attesa; }

void InterazioneQt::Informazione(const std::string& testo) {
    if (m_senzaFinestre) {
        std::cerr << Q(testo).toStdString() << '\n';
        return;
    }
    QMessageBox::information(m_finestra, Titolo(), Q(testo));
}

void InterazioneQt::Errore(const std::string& testo) {
    if (m_senzaFinestre) {
        std::cerr << Q(testo).toStdString() << '\n';
        return;
    }
    QMessageBox::critical(m_finestra, Titolo(), Q(testo));
}

bool InterazioneQt::DomandaSiNo(const std::string& testo) {
    if (m_senzaFinestre) {
        // Without windows the answer is always No, so nothing irreversible happens unasked.
        std::cerr << Q(testo).toStdString() << " -> No\n";
        return false;
    }
    return Chiedi(m_finestra, testo, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Interazione::Risposta InterazioneQt::DomandaSiNoAnnulla(const std::string& testo) {
    if (m_senzaFinestre) {
        std::cerr << Q(testo).toStdString() << " -> Annulla\n";
        return Risposta::Annulla;
    }
    switch (Chiedi(m_finestra, testo, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    default:
        return Risposta::Annulla;
    }
}

// Example: "Documenti|*.rtf;*.doc|Tutti|*.*" becomes "Documenti (*.rtf *.doc);;Tutti (*.*)". A
// trailing description with no patterns is dropped by the i + 1 bound, and an empty filter gives
// an empty string.
QString InterazioneQt::FiltroQt(const std::string& filtro) {
    const QStringList parti = Q(filtro).split(QLatin1Char('|'));
    QStringList voci;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString modelli = parti[i + 1];
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Descriptions that already show their patterns ("Documenti (*.rtf)") keep them once.
        const QString tra = QStringLiteral("(") + modelli + QLatin1Char(')');
        voci << (parti[i].contains(tra) ? parti[i] : parti[i] + QLatin1Char(' ') + tra);
    }
    return voci.join(QStringLiteral(";;"));
}

std::optional<std::string> InterazioneQt::FileDaSalvare(const DialogoFile& d) {
    if (m_senzaFinestre) {
        return std::nullopt;
    }
    QFileDialog dlg(m_finestra, Q(d.titolo), QPercorso(d.cartella), FiltroQt(d.filtro));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The dialog's option is the opposite of the request: it suppresses the overwrite question.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !d.confermaSovrascrittura);
    if (!d.estensione.empty()) {
        // The dialog appends this suffix when the typed name has none.
        dlg.setDefaultSuffix(Q(d.estensione));
    }
    Prepara(dlg, d);
    // A cancelled dialog and an accepted one with no selection both mean no file.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Nativo(dlg.selectedFiles().constFirst());
}

std::optional<std::string> InterazioneQt::FileDaAprire(const DialogoFile& d) {
    if (m_senzaFinestre) {
        return std::nullopt;
    }
    QFileDialog dlg(m_finestra, Q(d.titolo), QPercorso(d.cartella), FiltroQt(d.filtro));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // With deveEsistere false a name that does not exist yet can be typed and returned.
    dlg.setFileMode(d.deveEsistere ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    Prepara(dlg, d);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Nativo(dlg.selectedFiles().constFirst());
}

void InterazioneQt::AvviaAttesa(const std::string& titolo, bool conAnnulla) {
    // One hourglass however often the window is started, so that closing restores the cursor.
    if (!m_clessidra) {
        // The cursor is set even without windows, so ChiudiAttesa always has one to restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_clessidra = true;
    }
    if (m_senzaFinestre) {
        return;
    }
    // Starting again replaces the current progress window instead of stacking a second one.
    delete m_attesa;
    m_attesa = new TFormAttesa(m_finestra);
    m_attesa->Avvia(Q(titolo), conAnnulla);
}

void InterazioneQt::AggiornaAttesa(const std::string& testo, int percento) {
    if (m_attesa != nullptr) {
        m_attesa->Aggiorna(Q(testo), percento);
    }
    // Events are pumped even when there is no window, so the interface keeps repainting during the
    // long operation.
    QApplication::processEvents();
}

void InterazioneQt::ChiudiAttesa() {
    delete m_attesa;
    m_attesa = nullptr;
    // Flows close the window more than once; a second close must not pop someone else's cursor.
    if (m_clessidra) {
        QApplication::restoreOverrideCursor();
        m_clessidra = false;
    }
}

bool InterazioneQt::AnnullaOperazione() {
    QApplication::processEvents();
    // With no progress window the operation can never be cancelled.
    return m_attesa != nullptr && m_attesa->Annullata();
}

bool InterazioneQt::Apri(const std::string& percorso) {
    if (m_senzaFinestre) {
        return true;
    }
    if (!percorso.empty()) {
        const QString p = QPercorso(percorso);
        // The "http" prefix covers https too; anything else is taken as a local file and opened
        // only if it exists.
        if (p.startsWith(QStringLiteral("http")) || p.startsWith(QStringLiteral("mailto:"))) {
            return QDesktopServices::openUrl(QUrl(p));
        }
        return QFileInfo::exists(p) && QDesktopServices::openUrl(QUrl::fromLocalFile(p));
    }
    // The word processor starts without a shell, so nothing in the setting is ever interpreted.
    const auto parole = DividiComando(videoscrittura ? videoscrittura() : std::string());
    if (parole.empty()) {
        return false;
    }
    QStringList argomenti;
    for (std::size_t i = 1; i < parole.size(); ++i) {
        argomenti << Q(parole[i]);
    }
    return Avvia(Q(parole[0]), argomenti);
}

bool InterazioneQt::ApriCon(const std::string& documento, const std::vector<Comando>& candidati) {
    if (m_senzaFinestre) {
        return true;
    }
    // Candidates are tried in order until one starts; an empty list or no successful start gives
    // false.
    for (const auto& c : candidati) {
        QStringList argomenti;
        for (const auto& a : c.argomenti) {
            // The document is a file-system path; the rest comes from the settings.
            argomenti << (!documento.empty() && a == documento ? QPercorso(a) : Q(a));
        }
        if (Avvia(Q(c.programma), argomenti)) {
            return true;
        }
    }
    return false;
}

} // namespace custos::ui
