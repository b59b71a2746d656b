#pragma once

#include "app/RegistroFrame.h"
#include "app/TFormMasterCustos.h"
#include "common/Aiuti.h"
#include "shell/Applicazione.h"
#include "shell/ui/TFrameNavigatore.h"
#include "store/DatiNodo.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace custos::prova {

// A fresh installation with the sample school open in the main window. The sample's nodes of kind
// `primoTipoTolto` and after are left out, as a school had its project before them: the opening adds them empty,
// so their frames start from nothing typed.
struct ScuolaGdpr {
    explicit ScuolaGdpr(int32_t primoTipoTolto) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "norme", dir() / "norme", fs::copy_options::recursive);
        fs::create_directories(dir() / "oggcus");
        for (const char* f : {"helpcus.dat", "MisureMinimeAgID.txt"}) {
            fs::copy(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus" / f, dir() / "oggcus" / f);
        }
        if (AvviaProgramma(app)) {
            qFatal("start-up failed");
        }
        file = dir() / "commesse" / "Esempio" / "Esempio.prv";
        fs::create_directories(file.parent_path());
        std::ifstream in(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json", std::ios::binary);
        std::stringstream json;
        json << in.rdbuf();
        auto nodi = NodiDaJson(json.str());
        std::erase_if(nodi, [&](const TNodo& n) { return n.tiposin >= primoTipoTolto; });
        ScriviProgetto(file, nodi);
        if (!ApriProgetto(app, file)) {
            qFatal("sample school not opened");
        }
        w = std::make_unique<ui::TFormMasterCustos>(app);
        w->show();
        w->Navigatore()->show();
        w->Navigatore()->RiprendiNavigatore();
    }
    ~ScuolaGdpr() {
        w.reset();
        app.TabellaLavoro.Chiudi();
    }
    ScuolaGdpr(const ScuolaGdpr&) = delete;
    ScuolaGdpr& operator=(const ScuolaGdpr&) = delete;

    QWidget* Mostra(std::string_view nodo, int tipo) {
        w->Navigatore()->RendiCorrente(app.TabellaLavoro.NodoPerNome(nodo)->codice);
        return w->Registro()->Frame(tipo);
    }
    TDatiNodo Dati(std::string_view nodo) { return TDatiNodo::DaTesto(app.TabellaLavoro.NodoPerNome(nodo)->dati); }
    std::string Valore(std::string_view nodo, const std::string& chiave) { return LeggiValore(Dati(nodo), chiave); }
    template <typename S>
    std::unique_ptr<S> Sezione(std::string_view nodo) {
        auto s = std::make_unique<S>(i);
        s->CaricaSezione(Dati(nodo));
        return s;
    }

    CartellaTemporanea dir;
    InterazioneScriptata i;
    Applicazione app{Installazione::Da(dir()), i};
    std::filesystem::path file;
    std::unique_ptr<ui::TFormMasterCustos> w;
};

template <typename T>
T* Figlio(QObject* o, const char* nome) {
    auto* w = o->findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) {
        qFatal("missing %s", nome);
    }
    return w;
}

// Runs `azione` on the modal dialog of type T that the next command opens; a dialog still open afterwards is
// cancelled, so a failing test never hangs.
template <typename T>
void AllApertura(std::function<void(T&)> azione) {
    QTimer::singleShot(0, [azione] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            if (auto* altro = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                altro->reject();
            }
            return;
        }
        azione(*d);
        if (d->isVisible()) {
            d->reject();
        }
    });
}

} // namespace custos::prova
