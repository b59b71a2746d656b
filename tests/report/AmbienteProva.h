#pragma once

#include "common/Aiuti.h"
#include "documents/SceltaDocumento.h"
#include "shell/Ambiente.h"
#include "shell/Installazione.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

namespace custos::prova {

inline const std::filesystem::path kDati = CUSTOS_TEST_DATA;
inline const std::filesystem::path kScuola = kDati / "scuola_prova.json";

// The scripted answers; with `apertura` set, opening a document hands it to that function as the
// desktop hands it to another program.
class InterazioneProva : public InterazioneScriptata {
public:
    std::function<void(const std::string&)> apertura;
    bool ApriCon(const std::string& documento, const std::vector<Comando>& candidati) override {
        if (apertura) {
            apertura(documento);
        }
        return InterazioneScriptata::ApriCon(documento, candidati);
    }
    bool AperturaEsterna() const override { return static_cast<bool>(apertura); }
};

// A fresh installation with one open project read from JSON, and the heading lines the goldens expect.
// Documents are produced from these parts alone, without the program's state.
class AmbienteProva {
public:
    explicit AmbienteProva(const std::filesystem::path& json = kScuola) : inst(Installazione::Da(m_tmp())) {
        std::filesystem::create_directories(m_tmp() / "oggcus");
        parametri.IntestazioneScuola = "Istituto Comprensivo";
        parametri.NomeScuola = "Scuola Media Alfa";
        parametri.CittaScuola = "";
        progetto = m_tmp() / "Commesse" / "Prova" / "Prova.prv";
        std::filesystem::create_directories(progetto.parent_path());
        ScriviProgetto(progetto, json.empty() ? std::vector<TNodo>{} : NodiDaJson(LeggiFile(json)));
        tabella.Apri(progetto);
    }

    Ambiente Amb() { return {tabella, parametri, inter, inst, progetto}; }
    std::filesystem::path Modelli() const { return inst.CartellaModelli; }
    std::filesystem::path Progetto() const { return progetto.parent_path(); }
    std::filesystem::path Tmp() const { return m_tmp(); }
    void Modello(const std::string& nome, const std::string& testo) const {
        ScriviFileAtomico(Modelli() / nome, testo);
    }

private:
    CartellaTemporanea m_tmp;

public:
    InterazioneProva inter;
    Installazione inst;
    TParam parametri;
    TabellaNodi tabella;
    std::filesystem::path progetto;
    StatoDocumenti stato;
};

// How many times `cerca` occurs in `s`, overlapping occurrences included.
inline std::size_t Conta(const std::string& s, const std::string& cerca) {
    std::size_t n = 0;
    for (auto p = s.find(cerca); p != std::string::npos; p = s.find(cerca, p + 1)) {
        ++n;
    }
    return n;
}

// Replaces a node's data list in the open project.
inline void Imposta(AmbienteProva& a, const std::string& nodo, const std::string& dati) {
    auto n = *a.tabella.NodoPerNome(nodo);
    n.dati = dati;
    a.tabella.Aggiorna(n);
}

inline const std::string kChiusura = "\\par \r\n\\par }\r\n";

// The text between the prologue (as the goldens' heading lines give it) and the closing lines;
// a document that does not have both gets a marker that no expectation matches.
// The information block's title and time, and a landscape page set-up (the body's section line
// tells it apart), read as the reference prologue has them.
inline std::string Corpo(std::string rtf) {
    static const std::string prologo = LeggiFile(std::filesystem::path(CUSTOS_SOURCE_DIR) / "tests/report/cases/prologo.rtf");
    rtf = std::regex_replace(rtf, std::regex(R"(\\info\{\\title [^}]*\})"), "\\info{\\title }");
    rtf = std::regex_replace(rtf, std::regex(R"(\\yr\d+\\mo\d+\\dy\d+\\hr\d+\\min\d+)"), "\\yr0\\mo0\\dy0\\hr0\\min0");
    rtf = std::regex_replace(rtf, std::regex(R"(\\paperw16840\\paperh11907(\\margl\d+)\\margr1418\\margt1418(\\margb\d+)\\landscape)"),
                             "\\paperw11906\\paperh16838$1\\margr1132\\margt1418$2");
    if (!rtf.starts_with(prologo) || !rtf.ends_with(kChiusura) || rtf.size() < prologo.size() + kChiusura.size()) {
        return "<<documento malformato>>" + rtf;
    }
    return rtf.substr(prologo.size(), rtf.size() - prologo.size() - kChiusura.size());
}

} // namespace custos::prova
