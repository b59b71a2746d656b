/*
 * Keeps the authorisation acts, one per person, each stored as three indexed values under a count
 * key. Lookup by person ignores letter case and surrounding blanks; Imposta replaces a matching
 * act in place or appends a new one, then saves. PersoneIncaricate reads the appointments node on
 * its own to list the persons an act can be for.
 */
#include "sections/SezAutorizzazioni.h"

#include "sections/Catalogo.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <algorithm>

namespace custos {

// Cleared first; the count read from the node bounds the indexed reads.
void SezAutorizzazioni::CaricaSezione(const TDatiNodo& lista) {
    voci.clear();
    const int32_t n = ConteggioLista(lista, "NumAutorizzazioni", interazione());
    for (int32_t i = 0; i < n; ++i) {
        voci.push_back({LeggiValoreN(lista, "AutorizzazionePersona", i), LeggiValoreN(lista, "AutorizzazioneData", i),
                        LeggiValoreN(lista, "AutorizzazioneConsegna", i)});
    }
}

TDatiNodo SezAutorizzazioni::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "NumAutorizzazioni", std::to_string(voci.size()));
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const int n = static_cast<int>(i);
        ScriviValoreN(d, "AutorizzazionePersona", n, UnaRiga(voci[i].persona));
        ScriviValoreN(d, "AutorizzazioneData", n, UnaRiga(voci[i].data));
        ScriviValoreN(d, "AutorizzazioneConsegna", n, UnaRiga(voci[i].consegna));
    }
    return d;
}

// The searched name is trimmed once and each stored name at comparison. The pointer points into
// voci and is valid only until voci changes.
const Autorizzazione* SezAutorizzazioni::Di(std::string_view persona) const {
    const std::string cercata = Trim(persona);
    for (const auto& v : voci) {
        if (UgualiSenzaMaiuscole(Trim(v.persona), cercata)) {
            return &v;
        }
    }
    return nullptr;
}

void SezAutorizzazioni::Imposta(Autorizzazione voce) {
    voce.persona = Trim(voce.persona);
    if (const auto* esistente = Di(voce.persona)) {
        // Turns the pointer back into an index by subtracting voci.data(); the replacement also
        // brings the new trimmed spelling of the name.
        voci[static_cast<std::size_t>(esistente - voci.data())] = std::move(voce);
    } else {
        voci.push_back(std::move(voce));
    }
    Salva();
}

// A missing node gives an empty list. Blank names are skipped, and of names equal apart from
// letter case, the first spelling is kept.
std::vector<std::string> PersoneIncaricate(TabellaNodi& tabella) {
    std::vector<std::string> out;
    const auto d = tabella.DatiPerNome(kNodoIncarichi);
    if (!d) {
        return out;
    }
    for (int32_t i = 0, n = ConteggioListaMuto(*d, "NumIncarichi"); i < n; ++i) {
        std::string p = Trim(LeggiValoreN(*d, "IncarichiPersona", i));
        if (!p.empty() &&
            std::none_of(out.begin(), out.end(), [&](const std::string& o) { return UgualiSenzaMaiuscole(o, p); })) {
            out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace custos
