// The views module: the risk chart and the document preview, with the Qt libraries they need.
#include "report/ui/TFormAnteprima.h"
#include "risk/ui/GraficoRischio.h"
#include "shell/ui/Viste.h"

namespace custos::ui {

namespace {

PaginaGrafico* CreaGrafico(Interazione& interazione, QWidget* parent) { return new GraficoRischio(interazione, parent); }

void Anteprima(Applicazione& app, const std::vector<std::filesystem::path>& documenti, QWidget* parent) {
    AnteprimaDocumenti(app, documenti, parent);
}

constexpr Viste kViste{&CreaGrafico, &Anteprima};

// Runs as the module is loaded, or as a program that links the views in starts.
[[maybe_unused]] const bool kRegistrate = (RegistraViste(&kViste), true);

} // namespace

} // namespace custos::ui
