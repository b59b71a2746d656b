/*
 * Holds the database section: legal sources, two radio pairs (purpose and manager kind),
 * computerised and non-computerised processing modes with their details, a places list and six
 * checkable lists. Predefiniti resets every field, filling the checkable lists from vocabularies,
 * with the purposes depending on the type set by ImpostaTipo. Loading starts from these defaults
 * and overrides only the keys the node has, so a node that lacks a key keeps its default. Each
 * setter changes a field and saves. The two Regola methods tie each mode box to its list's enabled
 * state and clear what it disables; they run both on load and on user change.
 */
#include "sections/SezBancaDati.h"

#include "sections/ElenchiScelta.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

namespace custos {

namespace {

// A checkable list's count key and the prefix of its per-entry tick keys.
struct ListaSpuntata {
    std::string_view conteggio;
    std::string_view chiave;
};

// In stored order, matching SezBancaDati::Liste.
constexpr ListaSpuntata kListe[] = {
    {"NumFinalitaTrattamento", "FinalitaTrattamentoChecked"},
    {"NumModalitaTrattamento", "ModalitaTrattamentoChecked"},
    {"NumModalitaTrattamentoNI", "ModalitaTrattamentoNIChecked"},
    {"NumNaturaDati", "NaturaDatiChecked"},
    {"NumComunicazioneDiffusione", "ComunicazioneDiffusioneChecked"},
    {"NumInteressati", "InteressatiChecked"},
};

// A key counts as present when Cerca finds it with a leading '#' and returns a non-negative index;
// load uses this to tell an absent key from an empty value.
bool Presente(const TDatiNodo& lista, std::string_view chiave) { return lista.Cerca("#" + std::string(chiave)) >= 0; }

} // namespace

// Fills in the defaults, so a new section is complete before any load.
SezBancaDati::SezBancaDati(Interazione& interazione) : ModelloSezione(interazione) { Predefiniti(); }

const std::string& SezBancaDati::FonteNormativaPredefinita() {
    static const std::string testo =
        "T.U. 16.4.1994 n.297, T.U. artt. 309 e 310, D.P.R.22.12.1967 n.1518, D.P.R. 26.1.1999 n.355, Legge "
        "5.2.1992 n.104, D.P.R. 31.8.1999 n.394, D.P.R. 24.7.1977 n.616, L.5.6.1930 n.824, D.P.R. 12.2.1985 n.104, "
        "D.P.R. 21.7.1987 n.339";
    return testo;
}

const std::vector<std::string>& SezBancaDati::VociConservazione() {
    static const std::vector<std::string> v = {"Archivi",          "Contenitore",      "Armadio",
                                               "Armadio blindato", "Armadio ignifugo", "Cassaforte"};
    return v;
}

const std::vector<std::string>& SezBancaDati::VociMisure() {
    static const std::vector<std::string> v = {"Chiusura a chiave", "Sistema di allarme", "Registrazione degli accessi",
                                               "Distruggi documenti"};
    return v;
}

// i must be below six, the size of kListe, whose order this array follows.
ElencoSpuntato* SezBancaDati::Liste(std::size_t i) {
    ElencoSpuntato* liste[] = {&xFinalitaTrattamento, &xModalitaTrattamento,     &xModalitaTrattamentoNI,
                               &xNaturaDati,          &xComunicazioneDiffusione, &xInteressati};
    return liste[i];
}

// Changing the type resets every field, not just the purposes, because Predefiniti rewrites them
// all.
void SezBancaDati::ImpostaTipo(int32_t tiposin) {
    m_tipo = tiposin;
    Predefiniti();
}

void SezBancaDati::Predefiniti() {
    xFonteNormativa = FonteNormativaPredefinita();
    xFinalitaTrattamento1 = true;
    xFinalitaTrattamento2 = false;
    xModalita2Conservazione.clear();
    xModalita2Misure.clear();
    xModalita2Note.clear();
    xRespInterno = true;
    xRespEsterno = false;
    xRespNominativo.clear();
    xDiffusioneEstero = false;
    xLuoghi.Svuota();
    // The only default that depends on m_tipo.
    xFinalitaTrattamento.Imposta(FinalitaPerTipo(m_tipo));
    xModalitaTrattamento.Imposta(ModalitaInformatizzate());
    xModalitaTrattamentoNI.Imposta(ModalitaNonInformatizzate());
    xNaturaDati.Imposta(NaturaDati());
    xComunicazioneDiffusione.Imposta(ComunicazioneDiffusione());
    xInteressati.Imposta(CategorieInteressati());
    // Computerised mode starts enabled, non-computerised disabled with its details and ticks
    // cleared.
    RegolaInformatizzata(true);
    RegolaNonInformatizzata(false);
}

// Unticking disables the list and clears its ticks. Ticking only enables it.
void SezBancaDati::RegolaInformatizzata(bool spuntata) {
    xModalitaInformatizzata = spuntata;
    xModalitaTrattamento.abilitato = spuntata;
    if (!spuntata) {
        xModalitaTrattamento.SpuntaTutti(false);
    }
}

// Like RegolaInformatizzata, but unticking also clears the three detail texts.
void SezBancaDati::RegolaNonInformatizzata(bool spuntata) {
    xModalitaNonInformatizzata = spuntata;
    xModalitaTrattamentoNI.abilitato = spuntata;
    if (!spuntata) {
        xModalita2Conservazione.clear();
        xModalita2Misure.clear();
        xModalita2Note.clear();
        xModalitaTrattamentoNI.SpuntaTutti(false);
    }
}

void SezBancaDati::CaricaSezione(const TDatiNodo& lista) {
    // Defaults first, so every key the node lacks keeps its default value.
    Predefiniti();
    if (Presente(lista, "FonteNormativa")) {
        xFonteNormativa = Trim(LeggiValore(lista, "FonteNormativa"));
    }
    // Radio pairs: a choice set on load clears its partner, as a click would.
    if (Presente(lista, "FinalitaTrattamento1")) {
        xFinalitaTrattamento1 = BoolDaTesto(LeggiValore(lista, "FinalitaTrattamento1"));
        if (xFinalitaTrattamento1) {
            xFinalitaTrattamento2 = false;
        }
    }
    if (Presente(lista, "FinalitaTrattamento2")) {
        xFinalitaTrattamento2 = BoolDaTesto(LeggiValore(lista, "FinalitaTrattamento2"));
        if (xFinalitaTrattamento2) {
            xFinalitaTrattamento1 = false;
        }
    }
    if (Presente(lista, "ModalitaInformatizzata")) {
        // Goes through the Regola methods so a loaded mode enables or clears its list as a click
        // would. The detail texts and ticks are read afterwards, so stored values for them are
        // applied over this.
        RegolaInformatizzata(BoolDaTesto(LeggiValore(lista, "ModalitaInformatizzata")));
    }
    if (Presente(lista, "ModalitaNonInformatizzata")) {
        RegolaNonInformatizzata(BoolDaTesto(LeggiValore(lista, "ModalitaNonInformatizzata")));
    }
    // Each key is paired with its field; only present keys overwrite, trimmed.
    for (auto [chiave, campo] : {std::pair{"Modalita2Conservazione", &xModalita2Conservazione},
                                 {"Modalita2Misure", &xModalita2Misure}, {"Modalita2Note", &xModalita2Note}}) {
        if (Presente(lista, chiave)) {
            *campo = Trim(LeggiValore(lista, chiave));
        }
    }
    if (Presente(lista, "RespInterno")) {
        xRespInterno = BoolDaTesto(LeggiValore(lista, "RespInterno"));
        if (xRespInterno) {
            xRespEsterno = false;
        }
    }
    if (Presente(lista, "RespEsterno")) {
        xRespEsterno = BoolDaTesto(LeggiValore(lista, "RespEsterno"));
        if (xRespEsterno) {
            xRespInterno = false;
        }
    }
    if (Presente(lista, "RespNominativo")) {
        xRespNominativo = Trim(LeggiValore(lista, "RespNominativo"));
    }
    if (Presente(lista, "DiffusioneEstero")) {
        xDiffusioneEstero = BoolDaTesto(LeggiValore(lista, "DiffusioneEstero"));
    }
    // Without the count key, the places list stays as Predefiniti emptied it.
    if (Presente(lista, "NumLuoghi")) {
        stored::LeggiFamiglia(lista, "NumLuoghi", {"LuoghiNome"}, false, xLuoghi, interazione());
    }
    for (std::size_t l = 0; l < std::size(kListe); ++l) {
        if (!Presente(lista, kListe[l].conteggio)) {
            continue;
        }
        ElencoSpuntato& e = *Liste(l);
        const int n = stored::Conteggio(lista, kListe[l].conteggio, interazione());
        // A count past the list's entries stops this list only: the lists after it still load.
        for (int i = 0; i < n && static_cast<std::size_t>(i) < e.Conta(); ++i) {
            // The tick key is the prefix plus the index, e.g. "NaturaDatiChecked3"; an entry whose
            // key is absent keeps its default tick.
            const std::string nome = std::string(kListe[l].chiave) + std::to_string(i);
            if (Presente(lista, nome)) {
                e.spunte[static_cast<std::size_t>(i)] = BoolDaTesto(LeggiValore(lista, nome));
            }
        }
    }
}

// Writes every key, so a saved node always has them all; the tick count written is each list's
// current length.
TDatiNodo SezBancaDati::SalvaSezione() const {
    TDatiNodo d;
    ScriviValore(d, "FonteNormativa", UnaRiga(xFonteNormativa));
    ScriviValore(d, "FinalitaTrattamento1", ValoreBool(xFinalitaTrattamento1));
    ScriviValore(d, "FinalitaTrattamento2", ValoreBool(xFinalitaTrattamento2));
    ScriviValore(d, "ModalitaInformatizzata", ValoreBool(xModalitaInformatizzata));
    ScriviValore(d, "ModalitaNonInformatizzata", ValoreBool(xModalitaNonInformatizzata));
    ScriviValore(d, "Modalita2Conservazione", xModalita2Conservazione);
    ScriviValore(d, "Modalita2Misure", xModalita2Misure);
    ScriviValore(d, "Modalita2Note", xModalita2Note);
    ScriviValore(d, "RespInterno", ValoreBool(xRespInterno));
    ScriviValore(d, "RespEsterno", ValoreBool(xRespEsterno));
    ScriviValore(d, "RespNominativo", xRespNominativo);
    ScriviValore(d, "DiffusioneEstero", ValoreBool(xDiffusioneEstero));
    stored::ScriviFamiglia(d, "NumLuoghi", {"LuoghiNome"}, false, xLuoghi);
    // Same order as kListe and Liste.
    const ElencoSpuntato* liste[] = {&xFinalitaTrattamento, &xModalitaTrattamento,     &xModalitaTrattamentoNI,
                                     &xNaturaDati,          &xComunicazioneDiffusione, &xInteressati};
    for (std::size_t l = 0; l < std::size(kListe); ++l) {
        ScriviValore(d, kListe[l].conteggio, std::to_string(liste[l]->Conta()));
        for (std::size_t i = 0; i < liste[l]->Conta(); ++i) {
            ScriviValoreN(d, kListe[l].chiave, static_cast<int>(i), ValoreBool(liste[l]->spunte[i]));
        }
    }
    return d;
}

void SezBancaDati::ImpostaFonteNormativa(const std::string& testo) {
    xFonteNormativa = UnaRiga(testo);
    Salva();
}

// Any value other than 1 or 2 clears both choices.
void SezBancaDati::ScegliFinalita(int quale) {
    xFinalitaTrattamento1 = quale == 1;
    xFinalitaTrattamento2 = quale == 2;
    Salva();
}

void SezBancaDati::ImpostaInformatizzata(bool spuntata) {
    RegolaInformatizzata(spuntata);
    Salva();
}

void SezBancaDati::ImpostaNonInformatizzata(bool spuntata) {
    RegolaNonInformatizzata(spuntata);
    Salva();
}

// Ignored, without saving, while non-computerised mode is off; the same holds for the misure and
// note setters.
void SezBancaDati::ImpostaConservazione(const std::string& testo) {
    if (!xModalitaNonInformatizzata) {
        return;
    }
    xModalita2Conservazione = testo;
    Salva();
}

void SezBancaDati::ImpostaMisure(const std::string& testo) {
    if (!xModalitaNonInformatizzata) {
        return;
    }
    xModalita2Misure = testo;
    Salva();
}

void SezBancaDati::ImpostaNote(const std::string& testo) {
    if (!xModalitaNonInformatizzata) {
        return;
    }
    xModalita2Note = testo;
    Salva();
}

// The pair stays exclusive: exactly one of the two is set.
void SezBancaDati::ScegliResponsabile(bool interno) {
    xRespInterno = interno;
    xRespEsterno = !interno;
    Salva();
}

void SezBancaDati::ImpostaNominativo(const std::string& testo) {
    xRespNominativo = testo;
    Salva();
}

void SezBancaDati::ImpostaDiffusioneEstero(bool spuntata) {
    xDiffusioneEstero = spuntata;
    Salva();
}

// A disabled list or an out-of-range entry is ignored without saving.
void SezBancaDati::Spunta(ElencoSpuntato& lista, std::size_t voce, bool spuntata) {
    if (!lista.abilitato || voce >= lista.Conta()) {
        return;
    }
    lista.spunte[voce] = spuntata;
    Salva();
}

// Unlike the registry lists, places are not renumbered after a deletion.
void SezBancaDati::EliminaLuogo() {
    if (!ConfermaEliminazione(xLuoghi.Selezionata().has_value(), interazione())) {
        return;
    }
    xLuoghi.Elimina(*xLuoghi.Selezionata());
    Salva();
}

void SezBancaDati::EliminaTuttiLuoghi() {
    if (xLuoghi.Vuoto() || !interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    xLuoghi.Svuota();
    Salva();
}

// Place mode lists the registry's places. Otherwise it lists internal managers when internal is
// chosen or neither is, and external ones when external is chosen or neither is; e.g. both false
// gives both lists. The first entry is preselected.
DialogoSceltaBancaDati::DialogoSceltaBancaDati(SezBancaDati& sezione, Modo modo, const TDatiNodo& anagrafica)
    : m_sezione(sezione), m_modo(modo) {
    if (modo == Modo::Luogo) {
        voci = LuoghiAnagrafica(anagrafica, true);
    } else {
        if (sezione.xRespInterno || !sezione.xRespEsterno) {
            for (auto& v : ResponsabiliInterni(anagrafica, true)) {
                voci.push_back(std::move(v));
            }
        }
        if (sezione.xRespEsterno || !sezione.xRespInterno) {
            for (auto& v : ResponsabiliEsterni(anagrafica)) {
                voci.push_back(std::move(v));
            }
        }
    }
    if (!voci.empty()) {
        VoceScelta = voci.front();
    }
}

// An empty choice keeps the dialog open. Nominativo mode sets the manager's name, and the other
// mode appends a one-column place row. Both then save and close.
DialogoSceltaBancaDati::Esito DialogoSceltaBancaDati::Conferma() {
    if (VoceScelta.empty()) {
        m_sezione.interazione().Informazione("Selezionare un dato!");
        return Esito::Resta;
    }
    if (m_modo == Modo::Nominativo) {
        m_sezione.xRespNominativo = VoceScelta;
    } else {
        m_sezione.xLuoghi.Aggiungi({VoceScelta});
    }
    m_sezione.Salva();
    return Esito::Chiudi;
}

} // namespace custos
