/*
 * Shows one topic of the help file in a read-only text window. The constructor builds the window,
 * then reads the whole file and asks TestoAiuto for the numbered topic. A missing file is reported
 * through Interazione and leaves the window empty, and so do an unreadable file and an unknown
 * topic. MostraAiuto records the topic in ArgomentoCorrente before opening the dialog modally.
 */
#include "shell/ui/TFormAiuto.h"

#include "shell/Aiuto.h"
#include "shell/Applicazione.h"
#include "shell/ui/Schermo.h"
#include "shell/ui/TestoQt.h"
#include "store/Interazione.h"
#include "store/Testo.h"

#include <QFile>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace custos::ui {

// Shared by every help window, and 0 until MostraAiuto sets it.
int TFormAiuto::ArgomentoCorrente = 0;

TFormAiuto::TFormAiuto(const std::filesystem::path& fileAiuto, int argomento, Interazione& interazione,
                       QWidget* parent)
    : QDialog(parent), m_testo(new QTextEdit(this)) {
    setObjectName(QStringLiteral("TFormAiuto"));
    AdattaAlloSchermo(this);
    setWindowTitle(QStringLiteral("Aiuto contestuale"));
    // This is only the starting size: the window is resizable, so the screen fit at Show can still
    // shrink or move it.
    resize(441, 294);
    m_testo->setObjectName(QStringLiteral("xTesto"));
    m_testo->setReadOnly(true);
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_testo->setFrameShape(QFrame::NoFrame);
    FuocoVisibile(*m_testo);
    QFont f = m_testo->font();
    f.setPixelSize(13);
    m_testo->setFont(f);
    // The text has no frame, so this container in the Base colour shows its 17-pixel left margin
    // in the same colour as the text.
    auto* cornice = new QWidget(this);
    cornice->setAutoFillBackground(true);
    cornice->setBackgroundRole(QPalette::Base);
    auto* lc = new QVBoxLayout(cornice);
    lc->setContentsMargins(17, 0, 0, 0);
    lc->addWidget(m_testo);
    auto* stato = new QStatusBar(this);
    stato->setSizeGripEnabled(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(cornice, 1);
    l->addWidget(stato);

    // QPercorso turns the path into the form QFile uses.
    const QString percorso = QPercorso(fileAiuto.string());
    if (!QFile::exists(percorso)) {
        // The message is built in the stored encoding, with the file name converted and characters
        // that cannot be represented replaced, and "\r" as the line break.
        interazione.Informazione("File " + Cp1252DaUtf8Sostituendo(fileAiuto.string()) + " non trovato!\r" +
                                 "Verificarne l'esistenza.");
        return;
    }
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) && !file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray dati = file.readAll();
    // The whole file is passed as bytes; when the topic is not found, nothing comes back and the
    // text stays empty.
    const auto testo =
        TestoAiuto(std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())), argomento);
    if (testo) {
        m_testo->setPlainText(Q(*testo));
        // The cursor is moved to the start so the window opens at the top of the topic.
        m_testo->moveCursor(QTextCursor::Start);
    }
}

void MostraAiuto(Applicazione& app, int argomento, QWidget* parent) {
    TFormAiuto::ArgomentoCorrente = argomento;
    // The dialog lives on the stack, and exec blocks until it is closed.
    TFormAiuto dlg(app.inst.FileAiuto, TFormAiuto::ArgomentoCorrente, app.interazione, parent);
    dlg.exec();
}

} // namespace custos::ui
