// Answering a question of the sample school's 57-row questionnaire: the key's answer stored in the
// project table. Reference: writing the same node's data list straight to the table, in the same run.
// Goal: median under 5 ms per answer.
#include "risk/EditorQuestionario.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

using namespace custos;
namespace fs = std::filesystem;

namespace {

constexpr int kGiri = 400;

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `prepara` runs untimed before each timed `passo`.
template <typename P, typename F>
double Misura(P&& prepara, F&& passo) {
    std::vector<double> tempi;
    for (int i = 0; i < kGiri; ++i) {
        prepara(i);
        const auto t0 = std::chrono::steady_clock::now();
        passo(i);
        tempi.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Mediana(tempi);
}

} // namespace

int main() {
    std::ifstream f(fs::path(CUSTOS_SOURCE_DIR) / "data" / "esempi" / "Scuola_Esempio.json", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const fs::path dir = fs::temp_directory_path() / ("custos-bench-rischio-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    int32_t codice = 0;
    {
        TabellaNodi t;
        TabellaNodi::Crea(dir / "p.prv");
        t.Apri(dir / "p.prv");
        for (const auto& n : NodiDaJson(s.str())) {
            t.Inserisci(n);
            if (n.tiposin == 10) {
                codice = n.codice;
            }
        }
        InterazioneScriptata in;
        EditorQuestionario e(in);
        CollegaNodo(e, t, codice);
        std::vector<std::size_t> domande;
        for (std::size_t k = 0; k < e.aArgomenti.size(); ++k) {
            if (!EditorQuestionario::Intestazione(e.aArgomenti[k])) {
                domande.push_back(k);
            }
        }
        // Two versions of the list, so that every reference write changes what it saves.
        const std::string a = e.SalvaSezione().Testo();
        e.aArgomenti[domande[0]].risposta = e.aArgomenti[domande[0]].risposta == "NO" ? "SI" : "NO";
        const std::string b = e.SalvaSezione().Testo();

        const double riferimento = Misura([](int) {}, [&](int i) { t.ScriviDati(codice, i % 2 ? a : b); });
        // Enter on a question answers it "NO", or empties a "NO": each press stores a changed row.
        const double risposta = Misura([&](int i) { e.Seleziona(domande[static_cast<std::size_t>(i) % domande.size()]); },
                                       [&](int) { e.TastoRilasciato('\r', {}); });
        std::printf("righe del questionario: %zu\n", e.aArgomenti.size());
        std::printf("scrittura diretta del nodo (riferimento): %.3f ms mediana\n", riferimento);
        std::printf("risposta con Invio memorizzata: %.3f ms mediana\n", risposta);
        std::printf("rapporto risposta/riferimento: %.2f\n", risposta / riferimento);
        std::printf("obiettivo mediana < 5 ms: %s\n", risposta < 5.0 ? "raggiunto" : "NON raggiunto");
        t.Chiudi();
    }
    fs::remove_all(dir);
    return 0;
}
