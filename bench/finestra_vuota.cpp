// The start-up benchmark's reference: Qt's own start with an empty main window, shown and closed.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    QMainWindow finestra;
    finestra.showMaximized();
    QTimer::singleShot(0, &finestra, [&finestra] { finestra.close(); });
    return applicazione.exec();
}
