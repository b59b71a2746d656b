/*
 * Helpers the report generators share: they fill the writer's table state with a heading row and
 * empty data rows, cut a node's fixed-width blocks after a count line, read a database's
 * processing flags, map a risk factor to its band and join text pieces.
 */
#include "rtf/Costruttore.h"

#include "store/Utilita.h"

namespace custos {

// The heading row becomes row 0, so Righe starts at 1 and later rows with width 0 take their
// widths from it.
void NuovaTabella(TTabella& t, const std::vector<Colonna>& colonne, int allineamento, const char* font) {
    t.Valori.clear();
    std::vector<TValori> intestazione;
    for (const auto& c : colonne) {
        intestazione.push_back({c.allineamento, c.testo, c.larghezza, c.grassetto});
    }
    t.Valori.push_back(std::move(intestazione));
    t.Colonne = static_cast<int32_t>(colonne.size());
    t.Righe = 1;
    if (allineamento >= 0) {
        t.Allineamento = allineamento;
    }
    if (font) {
        t.FontImpostato = true;
        t.DimensioneFont = font;
    }
}

// The returned reference holds only until the next NuovaRiga, since emplace_back may move the
// rows.
std::vector<TValori>& NuovaRiga(TTabella& t) {
    t.Valori.emplace_back(static_cast<std::size_t>(t.Colonne));
    ++t.Righe;
    return t.Valori.back();
}

std::vector<std::vector<std::string>> Blocchi(const TDatiNodo& d, std::string_view conteggio, int righe,
                                              Interazione& interazione) {
    std::vector<std::vector<std::string>> out;
    const int p = d.Cerca("#" + std::string(conteggio));
    if (p < 0) {
        return out;
    }
    const auto& r = d.Righe();
    auto riga = [&](std::size_t i) { return i < r.size() ? r[i] : std::string(); };
    // The count sits on the line after its marker; a count of 0 or below gives no blocks.
    const int n = InteroDaTesto(riga(static_cast<std::size_t>(p) + 1), interazione);
    for (int k = 0; k < n; ++k) {
        std::vector<std::string> b;
        const std::size_t inizio = static_cast<std::size_t>(p) + 2 + static_cast<std::size_t>(k * righe);
        if (inizio >= r.size()) {
            break;
        }
        for (int q = 0; q < righe; ++q) {
            b.push_back(riga(inizio + static_cast<std::size_t>(q)));
        }
        out.push_back(std::move(b));
    }
    return out;
}

bool BancaDatiInformatizzata(const TDatiNodo& d) {
    return d.Cerca("#ModalitaInformatizzata") < 0 || LeggiValore(d, "ModalitaInformatizzata") == "TRUE";
}

bool BancaDatiNonInformatizzata(const TDatiNodo& d) {
    return d.Cerca("#ModalitaNonInformatizzata") >= 0 && LeggiValore(d, "ModalitaNonInformatizzata") == "TRUE";
}

const std::vector<FasciaRischio>& FasceRischio() {
    // Ordered by rising R; an unrated answer (R = 0) falls in the first band.
    static const std::vector<FasciaRischio> f = {
        {1, "R = 1", "16 mesi", "Lavori differibili nel tempo (entro 16 mesi)"},
        {4, "R = 2..4", "12 mesi", "Lavori da realizzare IN TEMPI RAGIONEVOLI (entro 12 mesi)"},
        {8, "R = 6..8", "8 mesi", "Lavori da realizzare IN TEMPI BREVI (entro 8 mesi)"},
        {12, "R = 9..12", "4 mesi", "Lavori da realizzare con URGENZA (entro 4 mesi)"},
        {16, "R = 16", "1 mese", "Lavori da realizzare IMMEDIATAMENTE (entro 1 mese)"},
    };
    return f;
}

const FasciaRischio& FasciaDi(int rischio) {
    const auto& f = FasceRischio();
    for (const auto& b : f) {
        // Example: R = 6 passes the bands up to 1 and 4 and stops at 8, deadline 8 months; R = 0
        // takes the first band.
        if (rischio <= b.massimo) {
            return b;
        }
    }
    return f.back();
}

void Accoda(std::string& testo, std::string_view separatore, std::string_view pezzo) {
    if (!testo.empty()) {
        testo += separatore;
    }
    testo += pezzo;
}

} // namespace custos
