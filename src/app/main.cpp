#include "shell/ui/Avvio.h"

#include <QApplication>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    custos::ui::OpzioniAvvio opzioni;
    // Qt's own start leaves the second core idle: the font configuration is read meanwhile.
    opzioni.caratteri = custos::ui::PreparaCaratteri();
    QApplication applicazione(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            opzioni.radice = argv[++i];
        } else if (std::strcmp(argv[i], "--smoke") == 0) {
            opzioni.prova = true;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            std::cerr << "custos: opzione sconosciuta " << argv[i] << "\nuso: custos [--root CARTELLA] [--smoke] [PROGETTO]\n";
            return 2;
        } else if (!opzioni.progetto) {
            opzioni.progetto = argv[i];
        }
    }
    return custos::ui::AvviaCustos(applicazione, opzioni);
}
