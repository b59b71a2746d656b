#pragma once

#include "shell/ui/InterazioneQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>

namespace custos::prova {

// Answers the real dialogs of the desktop side as a clerk would, from a script: save and open dialogs
// get the next path (or are cancelled), message boxes are read and answered, other modal windows go
// to the next scripted step. Files "opened" with their program and programs started are recorded
// instead: a test never starts the machine's word processor.
class AutomaDialoghi final : public QObject {
    Q_OBJECT
public:
    AutomaDialoghi() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &AutomaDialoghi::Passo);
        m_timer.start();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Apri");
        ui::InterazioneQt::ImpostaAvvio([this](const QString& programma, const QStringList& argomenti) {
            if (!avvioRiesce) {
                return false;
            }
            avviati << (QStringList{programma} + argomenti).join(QLatin1Char(' '));
            // A document is the last argument; the word processor alone has none.
            if (!argomenti.isEmpty() && QFileInfo(argomenti.last()).isFile()) {
                Apri(QUrl::fromLocalFile(argomenti.last()));
            }
            return true;
        });
    }
    ~AutomaDialoghi() override {
        ui::InterazioneQt::ImpostaAvvio({});
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    std::deque<QString> file;         // next answers of file dialogs; empty string cancels
    std::deque<bool> risposte;        // Yes/No answers of questions; No when none left
    std::deque<std::function<bool(QWidget*)>> passi; // other modal windows; true when done
    QStringList messaggi;
    QStringList titoliFile;
    QStringList pulsanti;             // the buttons of the last message box, as shown
    QStringList aperti;
    QStringList avviati;              // programs started, with their arguments
    bool avvioRiesce = true;          // false: no program starts, as on a machine without any
    std::function<void()> allApertura;

    void Azzera() {
        messaggi.clear();
        titoliFile.clear();
        aperti.clear();
        avviati.clear();
    }

public slots:
    void Apri(const QUrl& url) {
        aperti << url.toLocalFile();
        if (allApertura) {
            allApertura();
        }
    }

private:
    void Passo() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible()) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messaggi << box->text();
            pulsanti.clear();
            for (auto* b : box->buttons()) {
                pulsanti << b->text().remove(QLatin1Char('&'));
            }
            QAbstractButton* si = box->button(QMessageBox::Yes);
            QAbstractButton* no = box->button(QMessageBox::No);
            if (si != nullptr && no != nullptr) {
                const bool r = !risposte.empty() && risposte.front();
                if (!risposte.empty()) {
                    risposte.pop_front();
                }
                (r ? si : no)->click();
            } else {
                box->done(QMessageBox::Ok);
            }
            return;
        }
        if (auto* fd = qobject_cast<QFileDialog*>(w)) {
            titoliFile << fd->windowTitle();
            const QString p = file.empty() ? QString() : file.front();
            if (!file.empty()) {
                file.pop_front();
            }
            if (p.isEmpty()) {
                fd->reject();
            } else {
                fd->selectFile(p);
                // selectFile leaves the name box alone while it has the focus, which it may or may
                // not have got yet: the proposed name would win.
                if (auto* nome = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    nome->setText(p);
                }
                static_cast<QDialog*>(fd)->accept();
            }
            return;
        }
        if (!passi.empty() && passi.front()(w)) {
            passi.pop_front();
        }
    }

    QTimer m_timer;
};

} // namespace custos::prova
