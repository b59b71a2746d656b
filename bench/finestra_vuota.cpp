// The start-up benchmark's reference: Qt's own start with an empty main window, shown, drawn once
// and closed, as the smoke run closes the program's window after its first paint.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

class Finestra : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* e) override {
        QMainWindow::paintEvent(e);
        if (!m_dipinta) {
            m_dipinta = true;
            QTimer::singleShot(0, this, [this] { close(); });
        }
    }

private:
    bool m_dipinta = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    Finestra finestra;
    finestra.showMaximized();
    return applicazione.exec();
}
