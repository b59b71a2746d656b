/*
 * Keeps the risk questionnaire's rows in aArgomenti together with the answer panel for the
 * selected row, and writes every edit into that row before calling Salva. Selection goes through
 * Seleziona, which respects bloccoCambioNodo, and then through Aggiorna, which rebuilds the panel
 * from the row and replays the row's answer and codes through the click handlers. Keys, buttons,
 * the context menu and the magnitude/probability dialog change the row's answer and codes, then
 * either refresh the panel or step to the next question past topic and chapter headers. Serie sums
 * risk values per topic for the chart, and DatiDomanda edits one topic's "SI" rows on a copy that
 * Conferma writes back.
 */
#include "risk/EditorQuestionario.h"

#include "store/Interazione.h"

namespace custos {

namespace {

// Separator between the measure items inside one measure text.
constexpr std::string_view kPar = "\\par ";
// Marker of a chapter header row, matched anywhere in the question text.
constexpr std::string_view kCapitolo = "CAPITOLO: ";

// Builds a two-character code such as "M3" from a letter and 1 to 4; any other number gives an
// empty code, which clears the stored value.
std::string Codice(char lettera, int n) { return n >= 1 && n <= 4 ? std::string(1, lettera) + char('0' + n) : ""; }

// Reverse of Codice: "P2" with 'P' gives 2, while a wrong letter, a length other than 2 or a digit
// outside 1 to 4 gives 0.
int NumeroCodice(const std::string& codice, char lettera) {
    return codice.size() == 2 && codice[0] == lettera && codice[1] >= '1' && codice[1] <= '4' ? codice[1] - '0' : 0;
}

// Topic and chapter headers are told apart only by markers found anywhere in the question text.
bool Argomento(const RigaQuestionario& r) { return r.domanda.find(kPrefissoArgomento) != std::string::npos; }
bool Capitolo(const RigaQuestionario& r) { return r.domanda.find(kCapitolo) != std::string::npos; }

// Rebuilds a measure text from the ticked items in list order, joined by "\par "; with nothing
// ticked the text is empty.
std::string Unisci(const ElencoSpuntato& e) {
    std::string out;
    for (const auto i : e.Spuntate()) {
        if (!out.empty()) {
            out += kPar;
        }
        out += e.voci[i];
    }
    return out;
}

// Ticks each list item equal to one of the stored text's pieces; pieces that are not in the list
// are ignored, and among duplicate items only the first one is ticked.
void SpuntaDa(ElencoSpuntato& e, const std::string& testo) {
    for (const auto& pezzo : VociMisure(testo)) {
        for (std::size_t i = 0; i < e.Conta(); ++i) {
            if (e.voci[i] == pezzo) {
                e.spunte[i] = true;
                break;
            }
        }
    }
}

} // namespace

// Example: "a\par b\par " gives "a" and "b", "a" gives "a", and "" gives one empty item.
std::vector<std::string> VociMisure(const std::string& testo) {
    std::vector<std::string> out;
    std::size_t da = 0;
    for (std::size_t p = testo.find(kPar); p != std::string::npos; p = testo.find(kPar, da)) {
        out.push_back(testo.substr(da, p - da));
        da = p + kPar.size();
    }
    // The empty check keeps one item for a text with no mark, and the size check drops the empty
    // piece after a final mark.
    if (out.empty() || da < testo.size()) {
        out.push_back(testo.substr(da));
    }
    return out;
}

bool EditorQuestionario::Intestazione(const RigaQuestionario& riga) { return Argomento(riga) || Capitolo(riga); }

// Everything left from the previous section is reset before the new rows are used, so an empty
// questionnaire leaves no old panel behind.
void EditorQuestionario::CaricaSezione(const TDatiNodo& lista) {
    aArgomenti = LeggiQuestionario(lista, interazione());
    m_selezionata.reset();
    xDomanda.clear();
    misureAdottate.Imposta({});
    misureDaAdottare.Imposta({});
    PulisciRadio();
    rispostaAbilitata = false;
    if (aArgomenti.empty()) {
        return;
    }
    // Avanti then skips up to two header rows after row 0 to land on a question; while
    // bloccoCambioNodo is set nothing is selected and Avanti does nothing.
    Seleziona(0);
    Avanti();
}

// Resets only the panel; the row's stored answer and codes are untouched.
void EditorQuestionario::PulisciRadio() {
    radioSI = radioNO = false;
    magnitudo = probabilita = 0;
    gruppiAbilitati = false;
}

void EditorQuestionario::Seleziona(std::size_t riga) {
    if (bloccoCambioNodo || riga >= aArgomenti.size()) {
        return;
    }
    Aggiorna(riga);
}

// Both tick lists start from the row's suitable measures, and then each one ticks what its stored
// text names.
void EditorQuestionario::Aggiorna(std::size_t riga) {
    m_selezionata = riga;
    const RigaQuestionario& r = aArgomenti[riga];
    rispostaAbilitata = !Intestazione(r);
    xDomanda = r.domanda;
    misureAdottate.Imposta(VociMisure(r.misureIdonee));
    misureDaAdottare.Imposta(VociMisure(r.misureIdonee));
    // A stored text that is a lone "\par " counts as no adopted measures.
    if (r.misureAdottate != kPar) {
        SpuntaDa(misureAdottate, r.misureAdottate);
    }
    if (!r.misureDaAdottare.empty()) {
        SpuntaDa(misureDaAdottare, r.misureDaAdottare);
    }
    PulisciRadio();
    misureAdottate.abilitato = misureDaAdottare.abilitato = true;
    // ClicSI and ClicNO set the radios, but they also write the row and call Salva, so selecting
    // an answered row stores the section; replaying a "NO" also clears the row's codes and both
    // measure texts.
    if (r.risposta == "SI") {
        ClicSI();
    } else if (r.risposta == "NO") {
        ClicNO();
    } else {
        // Without an answer both tick lists are disabled.
        misureAdottate.abilitato = misureDaAdottare.abilitato = false;
    }
    // Copies: a click may store, but never changes the codes it is given.
    const std::string m = r.magnitudo, p = r.probabilita;
    // Codes are replayed only when valid, and ClicMagnitudo stores the same code again through
    // Codice.
    if (const int n = NumeroCodice(m, 'M')) {
        ClicMagnitudo(n);
    }
    if (const int n = NumeroCodice(p, 'P')) {
        ClicProbabilita(n);
    }
}

// Does nothing without a selected row; it keeps the row's codes and measures and enables the
// magnitude and probability groups.
void EditorQuestionario::ClicSI() {
    if (!m_selezionata) {
        return;
    }
    radioSI = true;
    radioNO = false;
    gruppiAbilitati = true;
    misureAdottate.abilitato = misureDaAdottare.abilitato = true;
    aArgomenti[*m_selezionata].risposta = "SI";
    Salva();
}

// A "NO" answer drops the row's codes, both measure texts and the panel's ticks.
void EditorQuestionario::ClicNO(bool rilascio) {
    if (!m_selezionata) {
        return;
    }
    radioNO = true;
    radioSI = false;
    gruppiAbilitati = false;
    magnitudo = probabilita = 0;
    misureAdottate.SpuntaTutti(false);
    misureDaAdottare.SpuntaTutti(false);
    misureAdottate.abilitato = misureDaAdottare.abilitato = false;
    auto& r = aArgomenti[*m_selezionata];
    r.risposta = "NO";
    r.magnitudo.clear();
    r.probabilita.clear();
    r.misureAdottate.clear();
    r.misureDaAdottare.clear();
    Salva();
    // Only the mouse release steps on, so a "NO" replayed from Aggiorna stays on its row.
    if (rilascio) {
        Avanza();
    }
}

void EditorQuestionario::ClicMagnitudo(int codice) {
    if (!m_selezionata) {
        return;
    }
    magnitudo = codice;
    // Stores the code text, so a number outside 1 to 4 stores an empty code while the panel keeps
    // the number.
    aArgomenti[*m_selezionata].magnitudo = Codice('M', codice);
    Salva();
}

void EditorQuestionario::ClicProbabilita(int codice) {
    if (!m_selezionata) {
        return;
    }
    probabilita = codice;
    aArgomenti[*m_selezionata].probabilita = Codice('P', codice);
    Salva();
}

// Ignored with no selection, a disabled list or an item past the list's end; otherwise that list's
// whole measure text is rebuilt from its ticks.
void EditorQuestionario::Spunta(bool adottate, std::size_t voce, bool spuntata) {
    ElencoSpuntato& e = adottate ? misureAdottate : misureDaAdottare;
    if (!m_selezionata || !e.abilitato || voce >= e.Conta()) {
        return;
    }
    e.spunte[voce] = spuntata;
    (adottate ? aArgomenti[*m_selezionata].misureAdottate : aArgomenti[*m_selezionata].misureDaAdottare) = Unisci(e);
    Salva();
}

// Unlike Spunta, this does not check whether the list is enabled.
void EditorQuestionario::SpuntaTutte(bool adottate, bool spuntata) {
    ElencoSpuntato& e = adottate ? misureAdottate : misureDaAdottare;
    if (!m_selezionata) {
        return;
    }
    e.SpuntaTutti(spuntata);
    (adottate ? aArgomenti[*m_selezionata].misureAdottate : aArgomenti[*m_selezionata].misureDaAdottare) = Unisci(e);
    Salva();
}

// Skips any topic headers right after the selected row, then one chapter header, and clamps to the
// last row; with row 3 selected, rows 4 and 5 topics and row 6 a chapter, it lands on row 7.
void EditorQuestionario::Avanza() {
    if (!m_selezionata || aArgomenti.empty()) {
        return;
    }
    std::size_t k = *m_selezionata + 1;
    while (k < aArgomenti.size() && Argomento(aArgomenti[k])) {
        ++k;
    }
    if (k < aArgomenti.size() && Capitolo(aArgomenti[k])) {
        ++k;
    }
    // Aggiorna is called instead of Seleziona, so the lock on node changes does not stop this
    // step.
    Aggiorna(std::min(k, aArgomenti.size() - 1));
}

// Does nothing while the lock is set or with no selection.
void EditorQuestionario::TastoRilasciato(char tasto, Modificatori mod) {
    if (bloccoCambioNodo || !m_selezionata) {
        return;
    }
    auto& r = aArgomenti[*m_selezionata];
    const bool domanda = !Intestazione(r);
    bool avanza = false;
    // On a question, Ctrl+Enter sets "SI" and stays; Shift+Enter clears the answer and codes and
    // steps on; plain Enter sets "NO" and clears the codes, or clears a "NO" that is already
    // there, and steps on in both cases. On a header Enter changes nothing.
    if (tasto == '\r') {
        if (domanda) {
            if (mod.ctrl) {
                r.risposta = "SI";
            } else if (mod.shift) {
                r.risposta.clear(), r.magnitudo.clear(), r.probabilita.clear();
                avanza = true;
            } else if (r.risposta != "NO") {
                r.risposta = "NO", r.magnitudo.clear(), r.probabilita.clear();
                avanza = true;
            } else {
                r.risposta.clear();
                avanza = true;
            }
        }
    } else if (tasto >= '1' && tasto <= '4' && (mod.ctrl || mod.alt)) {
        if (r.risposta != "SI") {
            return;
        }
        if (mod.ctrl) {
            r.magnitudo = Codice('M', tasto - '0');
        } else {
            r.probabilita = Codice('P', tasto - '0');
            avanza = true;
        }
    } else {
        return;
    }
    // Every handled key stores, even Enter on a header; staying refreshes the panel through
    // Aggiorna, which replays the answer.
    Salva();
    if (avanza) {
        Avanza();
    } else {
        Aggiorna(*m_selezionata);
    }
}

// Moves to the next row, skipping at most two headers, a topic and a chapter, and does nothing on
// the last row; with row 2 selected and rows 3 and 4 headers it lands on row 5.
void EditorQuestionario::Avanti() {
    if (!m_selezionata || *m_selezionata + 1 >= aArgomenti.size()) {
        return;
    }
    std::size_t k = *m_selezionata + 1;
    // The `k + 1 < size` test stops the skipping on the last row, so the step always ends on a row
    // that exists, even when that row is a header.
    for (int salti = 0; salti < 2 && k + 1 < aArgomenti.size() && Intestazione(aArgomenti[k]); ++salti) {
        ++k;
    }
    Seleziona(k);
}

// Mirror of Avanti: it skips up to two headers backwards and never goes below row 0.
void EditorQuestionario::Indietro() {
    if (!m_selezionata || *m_selezionata == 0) {
        return;
    }
    std::size_t k = *m_selezionata - 1;
    for (int salti = 0; salti < 2 && k > 0 && Intestazione(aArgomenti[k]); ++salti) {
        --k;
    }
    Seleziona(k);
}

// With no selection every entry is off; on a header only the multiple cancel stays on, a "NO" row
// hides "NO", and an unanswered row hides the cancel.
EditorQuestionario::StatoMenu EditorQuestionario::MenuContestuale() const {
    StatoMenu s;
    if (!m_selezionata || aArgomenti.empty()) {
        return s;
    }
    s.si = s.no = s.annulla = s.annullaMultiplo = true;
    const auto& r = aArgomenti[*m_selezionata];
    if (Intestazione(r)) {
        s.si = s.no = s.annulla = false;
    } else if (r.risposta == "NO") {
        s.no = false;
    } else if (r.risposta.empty()) {
        s.annulla = false;
    }
    return s;
}

// Unlike ClicNO, this keeps the row's measure texts and leaves the panel as it is.
void EditorQuestionario::MenuNO() {
    if (!MenuContestuale().no) {
        return;
    }
    auto& r = aArgomenti[*m_selezionata];
    r.risposta = "NO", r.magnitudo.clear(), r.probabilita.clear();
    Salva();
}

// Clears the answer and codes but keeps the measure texts.
void EditorQuestionario::MenuAnnulla() {
    if (!MenuContestuale().annulla) {
        return;
    }
    auto& r = aArgomenti[*m_selezionata];
    r.risposta.clear(), r.magnitudo.clear(), r.probabilita.clear();
    PulisciRadio();
    Salva();
}

// Asks for confirmation first; SoloSI and SoloNO clear only the rows with that answer, and the
// panel is reset only when all rows are cleared.
void EditorQuestionario::MenuAnnullaMultiplo(Annullamento quali) {
    if (!MenuContestuale().annullaMultiplo ||
        !interazione().DomandaSiNo("Confermi l'annullamento dell'analisi?")) {
        return;
    }
    for (auto& r : aArgomenti) {
        if (quali == Annullamento::Tutti || (quali == Annullamento::SoloSI && r.risposta == "SI") ||
            (quali == Annullamento::SoloNO && r.risposta == "NO")) {
            r.risposta.clear(), r.magnitudo.clear(), r.probabilita.clear();
        }
    }
    if (quali == Annullamento::Tutti) {
        PulisciRadio();
    }
    Salva();
}

// Magnitude is checked before probability, so with both missing only the magnitude message shows;
// valid choices with no selection still let the dialog close.
bool EditorQuestionario::ConfermaMagnitudoProbabilita(int m, int p) {
    if (m < 1 || m > 4) {
        interazione().Informazione("Scegliere la MAGNITUDO!");
        return false;
    }
    if (p < 1 || p > 4) {
        interazione().Informazione("Scegliere la PROBABILITA'!");
        return false;
    }
    if (!m_selezionata) {
        return true;
    }
    auto& r = aArgomenti[*m_selezionata];
    r.risposta = "SI";
    r.magnitudo = Codice('M', m);
    r.probabilita = Codice('P', p);
    Salva();
    // Aggiorna replays the stored "SI" and codes through the click handlers, which store the
    // section again.
    Aggiorna(*m_selezionata);
    return true;
}

// Each topic header opens a new sum, and each later "SI" row adds its ValoreRischio (magnitude
// times probability) to the topic opened last; rows before the first topic are ignored.
EditorQuestionario::Grafico EditorQuestionario::Serie(bool mediato, bool descrizioneEstesa, int caratteri) const {
    struct Somma {
        std::string etichetta;
        int somma = 0;
        int conta = 0;
    };
    std::vector<Somma> argomenti;
    for (const auto& r : aArgomenti) {
        if (Argomento(r)) {
            // The label is the header text after its first 11 characters, cut to `caratteri`
            // characters unless the full description is asked for.
            const std::string dopo = r.domanda.size() > 11 ? r.domanda.substr(11) : std::string();
            argomenti.push_back({descrizioneEstesa ? dopo : dopo.substr(0, static_cast<std::size_t>(caratteri)), 0, 0});
        } else if (!argomenti.empty() && r.risposta == "SI") {
            argomenti.back().somma += ValoreRischio(r.magnitudo, r.probabilita);
            ++argomenti.back().conta;
        }
    }
    Grafico g;
    if (mediato) {
        g.titolo = "Grafico Mediato (Ordinata = Magnitudo * Probabilit\xE0 / N\xB0 Domande)";
        g.titoloAsse = "Magnitudo * Probabilit\xE0 / N\xB0 Domande";
    } else {
        g.titolo = "Grafico Semplice (Ordinata = Magnitudo * Probabilit\xE0)";
        g.titoloAsse = "Magnitudo * Probabilit\xE0";
    }
    for (const auto& a : argomenti) {
        // The plain chart keeps topics with a positive sum, and the averaged one keeps topics with
        // at least one "SI" row and a non-empty label, even when their sum is 0; rows valued 6 and
        // 2 give 8 plain or 4 averaged.
        if (mediato ? (a.conta > 0 && !a.etichetta.empty()) : a.somma > 0) {
            const double valore = mediato ? static_cast<double>(a.somma) / a.conta : a.somma;
            // Positions count from 1 over the kept bars only, so dropped topics leave no gaps.
            g.barre.push_back({static_cast<int>(g.barre.size()) + 1, a.etichetta, valore});
        }
    }
    return g;
}

// Finds the first row whose text contains the label, then copies the "SI" rows up to the next
// topic header, keeping each row's index for Conferma.
DatiDomanda::DatiDomanda(EditorQuestionario& editor, const std::string& etichetta) : m_editor(editor) {
    const auto& righe = editor.aArgomenti;
    // A label found nowhere leaves the start at the end of the rows, so nothing is copied.
    std::size_t inizio = righe.size();
    for (std::size_t k = 0; k < righe.size(); ++k) {
        if (righe[k].domanda.find(etichetta) != std::string::npos) {
            inizio = k;
            break;
        }
    }
    for (std::size_t k = inizio + 1; k < righe.size() && !Argomento(righe[k]); ++k) {
        if (righe[k].risposta == "SI") {
            voci.push_back({righe[k].domanda, righe[k].magnitudo, righe[k].probabilita, righe[k].misureAdottate, k});
        }
    }
    // The first copied row is selected; with no rows nothing is selected and the choice methods do
    // nothing.
    if (!voci.empty()) {
        selezionata = 0;
    }
}

// Each entry's first two characters are its code, which ScegliMagnitudo stores.
const std::vector<std::string>& DatiDomanda::VociMagnitudo() {
    static const std::vector<std::string> v = {
        "M1 Furto o distruzione dei dati", "M2 = Utilizzo illegale o alterazione dei dati",
        "M3 = Perdita di dati causata da un uso non autorizzato da parte di un dipendente o da collaboratori",
        "M4 = Perdita di dati a seguito di diffusione illegale"};
    return v;
}

// As for magnitude, the first two characters of each entry are the stored code.
const std::vector<std::string>& DatiDomanda::VociProbabilita() {
    static const std::vector<std::string> v = {
        "P1 = Non sono noti episodi", "P2 = Sono noti rarissimi episodi",
        "P3 = Noto qualche episodio in cui la mancanza rilevata ha fatto seguito a un danno",
        "P4 = Si sono verificati danni per la stessa mancanza rilevata in situazioni simili"};
    return v;
}

namespace {

// An empty code matches nothing instead of every entry, since every text contains the empty
// string.
std::optional<std::size_t> PrimaCon(const std::vector<std::string>& voci, const std::string& codice) {
    if (codice.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (voci[i].find(codice) != std::string::npos) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> DatiDomanda::MagnitudoScelta() const {
    return selezionata ? PrimaCon(VociMagnitudo(), voci[*selezionata].magnitudo) : std::nullopt;
}

std::optional<std::size_t> DatiDomanda::ProbabilitaScelta() const {
    return selezionata ? PrimaCon(VociProbabilita(), voci[*selezionata].probabilita) : std::nullopt;
}

void DatiDomanda::ScegliMagnitudo(std::size_t voce) {
    if (selezionata && voce < VociMagnitudo().size()) {
        // Stores the entry's first two characters, such as "M2".
        voci[*selezionata].magnitudo = VociMagnitudo()[voce].substr(0, 2);
    }
}

void DatiDomanda::ScegliProbabilita(std::size_t voce) {
    if (selezionata && voce < VociProbabilita().size()) {
        voci[*selezionata].probabilita = VociProbabilita()[voce].substr(0, 2);
    }
}

// Writes back only magnitude and probability; the answers and measure texts of the rows stay as
// they were.
void DatiDomanda::Conferma() {
    for (const auto& v : voci) {
        m_editor.aArgomenti[v.codice].magnitudo = v.magnitudo;
        m_editor.aArgomenti[v.codice].probabilita = v.probabilita;
    }
}

} // namespace custos
