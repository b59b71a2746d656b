/*
 * Builds a synthetic school project of any size, installs it in a throwaway folder and drives
 * document production on it for the benchmarks. Scuola turns a Dimensioni into seven fixed nodes
 * plus one node per database, writing each node's data as a TDatiNodo list and storing its text.
 * Banco copies the templates, writes that project, opens it in an Applicazione and removes the
 * whole folder when destroyed. Its document calls first queue the output path as the scripted
 * answer, then run the command. The free helpers total file sizes, time a callable, take medians,
 * copy files the way documents are written, and read peak memory.
 */
#pragma once

// A synthetic school of any size, a ready installation around it, and the timing helpers that the
// production benchmarks share.
#include "report/Catalogo.h"
#include "report/OpzioniStampa.h"
#include "risk/Questionario.h"
#include "shell/Applicazione.h"
#include "store/DatiNodo.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"
#include "store/Vocabolari.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace custos::bench {

namespace fs = std::filesystem;

struct Dimensioni {
    int incaricati = 1000; // persons in charge: half teachers, half staff
    int incarichi = 300;   // appointments, three database grants each
    int macchine = 100;    // machines, two database links each
    // Number of database nodes, coded from 100 under node 4. It is also the modulus for the
    // database names that machines and appointments link to, so it must be above zero whenever
    // either of those counts is.
    int bancheDati = 30;
};

// The prefix followed by the decimal index, e.g. N("Resp", 3) gives "Resp3".
inline std::string N(const char* prefisso, int i) { return prefisso + std::to_string(i); }

inline std::vector<TNodo> Scuola(const Dimensioni& dim) {
    std::vector<TNodo> nodi;
    // Each node's TDatiNodo is turned into text once, here, when the node is appended.
    auto nodo = [&](int32_t codice, std::optional<int32_t> parent, std::string nome, int32_t tipo, TDatiNodo d) {
        TNodo n;
        n.codice = codice;
        n.parent = parent;
        n.nome = std::move(nome);
        n.tiposin = tipo;
        n.dati = d.Testo();
        nodi.push_back(std::move(n));
    };
    // Code 1 is a root; "Incarichi" (6) and the risk node (7) are roots as well, while the other
    // sections hang under 1.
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
    ScriviValore(a, "NumIncaricatiTrattamento", std::to_string(dim.incaricati));
    for (int i = 0; i < dim.incaricati; ++i) {
        ScriviValoreN(a, "IncaricatiTrattamentoCognome", i, N("Persona", i));
        ScriviValoreN(a, "IncaricatiTrattamentoNome", i, "Nome");
        // Even indexes get "Docente" and odd ones the staff profile, so 1,000 persons give 500 of
        // each.
        ScriviValoreN(a, "IncaricatiTrattamentoProfilo", i, i % 2 ? "Collaboratori Scolastici" : "Docente");
    }
    nodo(3, 1, "Anagrafica", 3, a);

    nodo(4, 1, "Banche dati personali trattate", 4, {});
    // Database b is marked non-computerised when b % 3 is 0 and ticks the boxes where (i + b) % 5
    // is 0, so every database ticks 8 of the 36 boxes, at positions shifted by b.
    for (int b = 0; b < dim.bancheDati; ++b) {
        TDatiNodo d;
        ScriviValore(d, "ModalitaNonInformatizzata", b % 3 ? "FALSE" : "TRUE");
        ScriviValore(d, "NumComunicazioneDiffusione", "36");
        for (int i = 0; i < 36; ++i) {
            ScriviValoreN(d, "ComunicazioneDiffusioneChecked", i, (i + b) % 5 ? "FALSE" : "TRUE");
        }
        nodo(100 + b, 4, N("Banca dati ", b), 9, d);
    }

    TDatiNodo h;
    ScriviValore(h, "NumHardware", std::to_string(dim.macchine));
    for (int i = 0; i < dim.macchine; ++i) {
        ScriviValoreN(h, "HardwareCodice", i, N("PC", i));
        ScriviValoreN(h, "HardwareCodCol", i, std::to_string(i));
    }
    // Two extension rows per machine, each made of three appended values: machine index, database
    // name, "Programma". Machine i links databases i and i + 1 modulo bancheDati, e.g. machine 29
    // of 30 databases links 29 and 0.
    ScriviValore(h, "NumHardwareEstensione", std::to_string(2 * dim.macchine));
    for (int i = 0; i < dim.macchine; ++i) {
        for (int k = 0; k < 2; ++k) {
            h.Accoda(std::to_string(i));
            h.Accoda(N("Banca dati ", (i + k) % dim.bancheDati));
            h.Accoda("Programma");
        }
    }
    nodo(5, 1, "Hardware", 12, h);

    TDatiNodo inc;
    ScriviValore(inc, "NumIncarichi", std::to_string(dim.incarichi));
    for (int j = 0; j < dim.incarichi; ++j) {
        ScriviValoreN(inc, "IncarichiPersona", j, N("Persona", j) + " Nome");
        // The responsible cycles over the 20 internal responsibles written above, so j % 20 always
        // names one of them.
        ScriviValoreN(inc, "IncarichiResponsabile", j, N("Resp", j % 20) + " Nome");
        ScriviValoreN(inc, "IncarichiCodCol", j, std::to_string(j));
    }
    ScriviValore(inc, "NumIncarichiEstensione", std::to_string(3 * dim.incarichi));
    // Three extension rows per appointment, six values each, which is why the counter is 3 *
    // incarichi.
    for (int j = 0; j < dim.incarichi; ++j) {
        for (int k = 0; k < 3; ++k) {
            for (const std::string& r : {std::to_string(j), N("Banca dati ", (j + k) % dim.bancheDati),
                                         std::string("SI"), std::string("NO"), std::string("SI"), std::string("SI")}) {
                inc.Accoda(r);
            }
        }
    }
    nodo(6, std::nullopt, "Incarichi", 15, inc);

    // One header row per predefined topic, whose fourth field is the topic prefix plus the name,
    // then one row per question. Measure and priority cycle, e.g. q = 5 gives "M2" and "P3", and
    // the suitable measure is filled only where the topic has one at that index.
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

// An installation in a fresh temporary folder with one project: the templates of `modelli`.
class Banco {
public:
    // The folder name ends in a random number so separate runs don't share a folder. The project
    // is written before the Applicazione is created and its table is opened.
    Banco(const fs::path& modelli, const Dimensioni& dim, const std::string& nome = "Grande")
        : m_radice(fs::temp_directory_path() / ("custos-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(m_radice);
        fs::copy(modelli, m_radice / "oggcus", fs::copy_options::recursive);
        progetto = m_radice / "Commesse" / nome / (nome + ".prv");
        fs::create_directories(progetto.parent_path());
        ScriviProgetto(progetto, Scuola(dim));
        app = std::make_unique<Applicazione>(Installazione::Da(m_radice), inter);
        app->TabellaLavoro.Apri(progetto);
        app->ProgettoCorrente = progetto;
    }
    // The work table is closed before its folder is deleted; removal errors are swallowed through
    // the error_code.
    ~Banco() {
        app->TabellaLavoro.Chiudi();
        std::error_code ec;
        fs::remove_all(m_radice, ec);
    }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    fs::path Cartella() const { return progetto.parent_path(); }
    fs::path Radice() const { return m_radice; }

    // The manual with every annex, as the print options' OK with every box ticked.
    bool Manuale() {
        StatoDocumenti stato;
        return Manuale(stato);
    }
    // Every option box is ticked, and the answer queue holds the path that the manual's save
    // prompt takes.
    bool Manuale(StatoDocumenti& stato) {
        auto spunte = MostraOpzioniStampa(stato);
        spunte.fill(true);
        inter.risposte = {(Cartella() / "Manuale.rtf").string()};
        return OpzioniStampaOK(app->Documenti(), stato, ModoStampa::ConAllegati, spunte);
    }
    // A menu command; a form or report is saved as "<code>.rtf" in the project folder.
    bool Documento(StatoDocumenti& stato, const char* codice) {
        // The code must be one the catalogue knows, because the lookup's result is dereferenced.
        const VoceCatalogo& voce = *VocePerCodice(codice);
        // Letters get no scripted path; any other flow saves to "<code>.rtf".
        if (voce.flusso != Flusso::Lettere) {
            inter.risposte = {(Cartella() / (std::string(codice) + ".rtf")).string()};
        }
        return EseguiComando(app->Documenti(), stato, voce);
    }
    bool Documento(const char* codice) {
        StatoDocumenti stato;
        return Documento(stato, codice);
    }
    // The full set: the manual with every annex, then the letters, as one user session does it.
    bool Serie() {
        StatoDocumenti stato;
        bool ok = Manuale(stato);
        for (const char* codice : {"MAS03.03", "MAS03.04", "MAS03.05"}) {
            ok = Documento(stato, codice) && ok;
        }
        return ok;
    }

    // The produced documents of the project folder.
    std::vector<fs::path> Prodotti() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(Cartella())) {
            if (f.path().extension() == ".rtf") {
                out.push_back(f.path());
            }
        }
        // Sorted so that the file order, and the copy that follows it, are the same in every
        // round.
        std::sort(out.begin(), out.end());
        return out;
    }
    void SvuotaProdotti() const {
        for (const auto& f : Prodotti()) {
            fs::remove(f);
        }
    }

    // Declared before app, so it is built before the Applicazione that receives it and destroyed
    // after it.
    InterazioneScriptata inter;
    std::unique_ptr<Applicazione> app;
    fs::path progetto;

private:
    fs::path m_radice;
};

inline std::uintmax_t Byte(const std::vector<fs::path>& file) {
    std::uintmax_t n = 0;
    for (const auto& f : file) {
        // file_size throws if a listed file is missing.
        n += fs::file_size(f);
    }
    return n;
}

// Wall time of the call in seconds, on the steady clock.
inline double Secondi(const std::function<void()>& lavoro) {
    const auto t0 = std::chrono::steady_clock::now();
    lavoro();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Works on its own copy; an even count averages the two middle values, e.g. {1, 2, 3, 10} gives
// 2.5.
inline double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Copies every file beside `cartella` as the documents are written (a temporary file, synced,
// renamed, the folder synced): what the disk alone costs for the same output.
inline void CopiaESincronizza(const std::vector<fs::path>& file, const fs::path& cartella) {
    // The target is emptied first, so each round copies into a fresh folder.
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    for (const auto& f : file) {
        CopiaFileAtomica(f, cartella / f.filename());
    }
}

// ru_maxrss is the process's peak resident size (KiB on Linux), so successive calls never
// decrease.
inline long PiccoKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace custos::bench
