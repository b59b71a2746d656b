/*
 * Reads the catalogue of AgID controls from a tab-separated UTF-8 text and keeps the school's
 * implementation of each control in a form node. CatalogoAgIDDaTesto checks the lines in order and
 * builds families and controls as they come, so a control must follow the line of its own family.
 * SezMisureAgID stores its rows as numbered keys of the node's data list; Imposta replaces or
 * appends a row and saves at once, and AttuazioneMostrata picks the row the form shows.
 */
#include "sections/MisureAgID.h"

#include "store/Errori.h"
#include "store/File.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <set>

namespace custos {

namespace {

// Indexed by the StatoAgID value: loading compares against these texts and saving indexes this
// array by the enum, so its order must follow the enum's. DaValutare is stored as the empty text.
constexpr std::string_view kStati[] = {"", "ATTUATO", "PARZIALE", "NON ATTUATO", "NON APPLICABILE"};

// Splits at every tab and keeps empty fields; a line without tabs gives one field, so the result
// is never empty and back() is always valid.
std::vector<std::string_view> Campi(std::string_view riga) {
    std::vector<std::string_view> out;
    std::size_t inizio = 0;
    while (true) {
        const std::size_t tab = riga.find('\t', inizio);
        out.push_back(riga.substr(inizio, tab == std::string_view::npos ? std::string_view::npos : tab - inizio));
        if (tab == std::string_view::npos) {
            return out;
        }
        inizio = tab + 1;
    }
}

// Accepts exactly three dot-separated groups of one to three digits and puts the first group's
// value in `famiglia`: "1.1.1" passes with famiglia 1, while "1.1", "1..1", "1.1.1." and a group
// of four digits fail, the last because its fourth digit sits where a dot is required.
bool IdValido(std::string_view id, int& famiglia) {
    int parti = 0;
    std::size_t i = 0;
    famiglia = 0;
    while (i < id.size()) {
        std::size_t cifre = 0;
        int valore = 0;
        while (i < id.size() && id[i] >= '0' && id[i] <= '9' && cifre < 3) {
            valore = valore * 10 + (id[i] - '0');
            ++i, ++cifre;
        }
        if (cifre == 0) {
            return false;
        }
        if (parti++ == 0) {
            famiglia = valore;
        }
        if (i < id.size() && id[i++] != '.') {
            return false;
        }
        if (i == id.size() && id.back() == '.') {
            return false;
        }
    }
    return parti == 3;
}

} // namespace

CatalogoAgID CatalogoAgIDDaTesto(std::string_view utf8, const std::string& nomeFile) {
    CatalogoAgID c;
    std::set<std::string> visti;
    const auto righe = DividiRighe(utf8);
    for (std::size_t n = 0; n < righe.size(); ++n) {
        const std::string& riga = righe[n];
        auto rifiuta = [&](const std::string& motivo) {
            throw ErroreDati("Il file " + nomeFile + " delle misure minime AgID non \xE8 leggibile alla riga " +
                             std::to_string(n + 1) + ": " + motivo + ".");
        };
        // A line of only blanks is skipped; '#' marks a comment only in the first column, and
        // front() is reached only on a line that is not blank.
        if (Trim(riga).empty() || riga.front() == '#') {
            continue;
        }
        const auto campi = Campi(riga);
        std::string testo;
        // The last field is the title or the description; it is converted before the line's kind
        // is checked, so a character that Windows-1252 cannot hold is reported even on a line of
        // the wrong shape.
        try {
            testo = Cp1252DaUtf8(campi.back());
        } catch (const ErroreDati& e) {
            rifiuta(e.what());
        }
        if (campi[0] == "F" && campi.size() == 3) {
            int numero = 0;
            const auto v = InteroValido(campi[1]);
            numero = v.value_or(0);
            if (numero <= 0 || Trim(testo).empty()) {
                rifiuta("famiglia senza numero o senza titolo");
            }
            c.famiglie.push_back({numero, testo});
        } else if (campi[0] == "C" && campi.size() == 4) {
            int famiglia = 0;
            if (!IdValido(campi[1], famiglia)) {
                rifiuta("identificativo \"" + Cp1252DaUtf8Sostituendo(campi[1]) + "\" non valido");
            }
            if (campi[2].size() != 1 || std::string_view("MSA").find(campi[2][0]) == std::string_view::npos) {
                rifiuta("livello diverso da M, S o A");
            }
            // The control must belong to the most recent family line: with "F 1" last, "2.1.1" is
            // refused even if family 2 appeared earlier.
            if (c.famiglie.empty() || c.famiglie.back().numero != famiglia) {
                rifiuta("controllo " + std::string(campi[1]) + " fuori dalla sua famiglia");
            }
            // `visti` holds every id accepted so far in the whole file, so a repeat is refused
            // across families too.
            if (!visti.insert(std::string(campi[1])).second) {
                rifiuta("controllo " + std::string(campi[1]) + " ripetuto");
            }
            if (Trim(testo).empty()) {
                rifiuta("controllo " + std::string(campi[1]) + " senza descrizione");
            }
            c.controlli.push_back({std::string(campi[1]), campi[2][0], famiglia, testo});
        } else {
            rifiuta("la riga non \xE8 n\xE9 una famiglia n\xE9 un controllo");
        }
    }
    return c;
}

CatalogoAgID LeggiCatalogoAgID(const std::filesystem::path& file) {
    return CatalogoAgIDDaTesto(LeggiFile(file), Cp1252DaUtf8Sostituendo(file.string()));
}

std::string_view TestoStatoAgID(StatoAgID stato) {
    switch (stato) {
    case StatoAgID::Attuato: return "Attuato";
    case StatoAgID::Parziale: return "Attuato in parte";
    case StatoAgID::NonAttuato: return "Non attuato";
    case StatoAgID::NonApplicabile: return "Non applicabile";
    case StatoAgID::DaValutare: break;
    }
    return "";
}

void SezMisureAgID::CaricaSezione(const TDatiNodo& lista) {
    xResponsabile = LeggiValore(lista, "AgIDResponsabile");
    xRappresentante = LeggiValore(lista, "AgIDRappresentante");
    xData = LeggiValore(lista, "AgIDData");
    voci.clear();
    // Rows are read from the numbered keys 0 to n-1; a state text not found in kStati leaves the
    // row's default DaValutare.
    const int32_t n = ConteggioLista(lista, "NumControlliAgID", interazione());
    for (int32_t i = 0; i < n; ++i) {
        AttuazioneAgID a;
        a.id = LeggiValoreN(lista, "ControlloAgID", i);
        const std::string stato = LeggiValoreN(lista, "ControlloStato", i);
        for (std::size_t k = 0; k < std::size(kStati); ++k) {
            if (stato == kStati[k]) {
                a.stato = static_cast<StatoAgID>(k);
            }
        }
        // The description of how the control is met is a memo under its own numbered key;
        // SalvaSezione writes the same keys, so the two must change together.
        a.modalita = LeggiMemo(lista, "ControlloModalita" + std::to_string(i));
        a.fonte = LeggiValoreN(lista, "ControlloFonte", i);
        voci.push_back(std::move(a));
    }
}

TDatiNodo SezMisureAgID::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "AgIDResponsabile", UnaRiga(xResponsabile));
    ScriviValore(d, "AgIDRappresentante", UnaRiga(xRappresentante));
    ScriviValore(d, "AgIDData", UnaRiga(xData));
    ScriviValore(d, "NumControlliAgID", std::to_string(voci.size()));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const int n = static_cast<int>(i);
        ScriviValoreN(d, "ControlloAgID", n, UnaRiga(voci[i].id));
        ScriviValoreN(d, "ControlloStato", n, kStati[static_cast<std::size_t>(voci[i].stato)]);
        ScriviMemo(d, "ControlloModalita" + std::to_string(i), voci[i].modalita);
        ScriviValoreN(d, "ControlloFonte", n, UnaRiga(voci[i].fonte));
    }
    return d;
}

const AttuazioneAgID* SezMisureAgID::Di(std::string_view id) const {
    for (const auto& v : voci) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

// A row set through here counts as the user's, hence its source is cleared. A row with the same id
// is replaced where it stands, keeping its position; otherwise the row goes at the end.
void SezMisureAgID::Imposta(AttuazioneAgID voce) {
    voce.fonte.clear();
    if (const auto* esistente = Di(voce.id)) {
        voci[static_cast<std::size_t>(esistente - voci.data())] = std::move(voce);
    } else {
        voci.push_back(std::move(voce));
    }
    Salva();
}

AttuazioneAgID AttuazioneMostrata(const SezMisureAgID& sezione, const std::vector<AttuazioneAgID>& derivate,
                                  std::string_view id) {
    // A stored row counts only when it says something: state DaValutare with an empty modalita
    // falls through to the derived rows, where the first row with that id wins.
    if (const auto* v = sezione.Di(id); v && (v->stato != StatoAgID::DaValutare || !v->modalita.empty())) {
        return *v;
    }
    for (const auto& d : derivate) {
        if (d.id == id) {
            return d;
        }
    }
    return {std::string(id), StatoAgID::DaValutare, {}, {}};
}

} // namespace custos
