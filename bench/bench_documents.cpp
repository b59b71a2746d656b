// The manual with every annex and every letter for a large synthetic school: time and peak memory.
// Usage: bench_documents [templates folder] (default: the tests' templates).
#include "documents/Catalogo.h"
#include "report/OpzioniStampa.h"
#include "risk/Questionario.h"
#include "shell/Applicazione.h"
#include "store/DatiNodo.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/Vocabolari.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace custos;

namespace {

constexpr int kIncaricati = 1000;
constexpr int kIncarichi = 300;
constexpr int kMacchine = 100;
constexpr int kBancheDati = 30;

std::string N(const char* prefisso, int i) { return prefisso + std::to_string(i); }

std::vector<TNodo> ScuolaGrande() {
    std::vector<TNodo> nodi;
    auto nodo = [&](int32_t codice, std::optional<int32_t> parent, std::string nome, int32_t tipo, TDatiNodo d) {
        TNodo n;
        n.codice = codice;
        n.parent = parent;
        n.nome = std::move(nome);
        n.tiposin = tipo;
        n.dati = d.Testo();
        nodi.push_back(std::move(n));
    };
    nodo(1, std::nullopt, "Dati progetto", 1, {});
    TDatiNodo g;
    ScriviValore(g, "ScuolaNome", "Istituto di prova");
    ScriviValore(g, "ScuolaDataInizio", "01/09/2024");
    nodo(2, 1, "Dati generali", 2, g);

    TDatiNodo a;
    ScriviValore(a, "TitolareNome", "Comune");
    ScriviValore(a, "NumLuoghi", "10");
    for (int i = 0; i < 10; ++i) {
        ScriviValoreN(a, "LuoghiPresso", i, N("Sede ", i));
        ScriviValoreN(a, "LuoghiIndirizzo", i, N("Via ", i));
    }
    ScriviValore(a, "NumRespInterno", "20");
    for (int i = 0; i < 20; ++i) {
        ScriviValoreN(a, "RespInternoCognome", i, N("Resp", i));
        ScriviValoreN(a, "RespInternoNome", i, "Nome");
    }
    for (const char* famiglia : {"RespAccesso", "RespSistema", "RespPassword"}) {
        ScriviValore(a, std::string("Num") + famiglia, "10");
        for (int i = 0; i < 10; ++i) {
            ScriviValoreN(a, std::string(famiglia) + "Cognome", i, N(famiglia, i));
        }
    }
    ScriviValore(a, "NumIncaricatiTrattamento", std::to_string(kIncaricati));
    for (int i = 0; i < kIncaricati; ++i) {
        ScriviValoreN(a, "IncaricatiTrattamentoCognome", i, N("Persona", i));
        ScriviValoreN(a, "IncaricatiTrattamentoNome", i, "Nome");
        ScriviValoreN(a, "IncaricatiTrattamentoProfilo", i, i % 2 ? "Collaboratori Scolastici" : "Docente");
    }
    nodo(3, 1, "Anagrafica", 3, a);

    nodo(4, 1, "Banche dati personali trattate", 4, {});
    for (int b = 0; b < kBancheDati; ++b) {
        TDatiNodo d;
        ScriviValore(d, "ModalitaNonInformatizzata", b % 3 ? "FALSE" : "TRUE");
        ScriviValore(d, "NumComunicazioneDiffusione", "36");
        for (int i = 0; i < 36; ++i) {
            ScriviValoreN(d, "ComunicazioneDiffusioneChecked", i, (i + b) % 5 ? "FALSE" : "TRUE");
        }
        nodo(100 + b, 4, N("Banca dati ", b), 9, d);
    }

    TDatiNodo h;
    ScriviValore(h, "NumHardware", std::to_string(kMacchine));
    for (int i = 0; i < kMacchine; ++i) {
        ScriviValoreN(h, "HardwareCodice", i, N("PC", i));
        ScriviValoreN(h, "HardwareCodCol", i, std::to_string(i));
    }
    ScriviValore(h, "NumHardwareEstensione", std::to_string(2 * kMacchine));
    for (int i = 0; i < kMacchine; ++i) {
        for (int k = 0; k < 2; ++k) {
            h.Accoda(std::to_string(i));
            h.Accoda(N("Banca dati ", (i + k) % kBancheDati));
            h.Accoda("Programma");
        }
    }
    nodo(5, 1, "Hardware", 12, h);

    TDatiNodo inc;
    ScriviValore(inc, "NumIncarichi", std::to_string(kIncarichi));
    for (int j = 0; j < kIncarichi; ++j) {
        ScriviValoreN(inc, "IncarichiPersona", j, N("Persona", j) + " Nome");
        ScriviValoreN(inc, "IncarichiResponsabile", j, N("Resp", j % 20) + " Nome");
        ScriviValoreN(inc, "IncarichiCodCol", j, std::to_string(j));
    }
    ScriviValore(inc, "NumIncarichiEstensione", std::to_string(3 * kIncarichi));
    for (int j = 0; j < kIncarichi; ++j) {
        for (int k = 0; k < 3; ++k) {
            for (const std::string& r : {std::to_string(j), N("Banca dati ", (j + k) % kBancheDati), std::string("SI"),
                                         std::string("NO"), std::string("SI"), std::string("SI")}) {
                inc.Accoda(r);
            }
        }
    }
    nodo(6, std::nullopt, "Incarichi", 15, inc);

    std::vector<RigaQuestionario> righe;
    for (const auto& arg : ArgomentiPredefiniti()) {
        righe.push_back({"", "", "", std::string(kPrefissoArgomento) + arg.nome, "", "", ""});
        for (std::size_t q = 0; q < arg.domande.size(); ++q) {
            righe.push_back({"SI", "M" + std::to_string(q % 4 + 1), "P" + std::to_string(q % 3 + 1), arg.domande[q],
                             q < arg.misureIdonee.size() ? arg.misureIdonee[q] : "", "", "Da fare"});
        }
    }
    nodo(7, std::nullopt, std::string(kNodoRischio), 10, ScriviQuestionario(righe));
    return nodi;
}

long PiccoKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const fs::path modelli = argc > 1 ? fs::path(argv[1]) : fs::path(CUSTOS_SOURCE_DIR) / "tests/data/oggcus";
    std::random_device rd;
    const fs::path radice = fs::temp_directory_path() / ("custos-bench-" + std::to_string(rd()));
    fs::create_directories(radice);
    fs::copy(modelli, radice / "oggcus", fs::copy_options::recursive);
    const fs::path progetto = radice / "Commesse" / "Grande" / "Grande.prv";
    fs::create_directories(progetto.parent_path());
    ScriviProgetto(progetto, ScuolaGrande());

    InterazioneScriptata inter;
    Applicazione app(Installazione::Da(radice), inter);
    app.Table1.Apri(progetto);
    app.ProgettoCorrente = progetto;
    StatoDocumenti stato;
    const long primaKiB = PiccoKiB();

    auto t0 = std::chrono::steady_clock::now();
    auto spunte = MostraOpzioniStampa(stato);
    spunte.fill(true);
    inter.risposte = {(progetto.parent_path() / "Manuale.rtf").string()};
    const bool ok = OpzioniStampaOK(app, stato, ModoStampa::ConAllegati, spunte);
    auto t1 = std::chrono::steady_clock::now();
    for (const char* codice : {"MAS03.03", "MAS03.04", "MAS03.05"}) {
        EseguiComando(app, stato, *VocePerCodice(codice));
    }
    auto t2 = std::chrono::steady_clock::now();

    std::size_t file = 0;
    for (const auto& f : fs::directory_iterator(progetto.parent_path())) {
        file += f.path().extension() == ".rtf";
    }
    const auto allegati = fs::file_size(progetto.parent_path() / "Allegati.rtf");
    using ms = std::chrono::milliseconds;
    std::printf("manual + all annexes (with per-person series): %lld ms, ok=%d, Allegati.rtf %ju bytes\n",
                static_cast<long long>(std::chrono::duration_cast<ms>(t1 - t0).count()), ok,
                static_cast<uintmax_t>(allegati));
    std::printf("letters MAS03.03/04/05 from the data choice: %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<ms>(t2 - t1).count()));
    std::printf("documents written: %zu; peak RSS before %ld KiB, after %ld KiB; messages %zu\n", file, primaKiB,
                PiccoKiB(), inter.Mostrati("informazione").size());
    app.Table1.Chiudi();
    fs::remove_all(radice);
    return ok ? 0 : 1;
}
