#pragma once

#include <filesystem>
#include <vector>

class QWidget;

namespace custos {
class Applicazione;
class Interazione;
} // namespace custos

namespace custos::ui {

class PaginaGrafico;

// The views built on Qt Charts, Qt PDF and Qt Print Support: the risk chart and the preview of
// produced documents. The program keeps them in a module of their own, loaded the first time one is
// needed, so that its start does not load those libraries; tests link them in.
struct Viste {
    PaginaGrafico* (*creaGrafico)(Interazione& interazione, QWidget* parent);
    // Shows documents in the preview, or, without LibreOffice, offers the word processor instead.
    void (*anteprima)(Applicazione& app, const std::vector<std::filesystem::path>& documenti, QWidget* parent);
};

// Called by the views as they are loaded.
void RegistraViste(const Viste* viste);
// The views, loading their module the first time; ErroreIO when it cannot be loaded.
const Viste& CaricaViste();

} // namespace custos::ui
