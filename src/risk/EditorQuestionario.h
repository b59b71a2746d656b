#pragma once

#include "risk/Questionario.h"
#include "sections/Sezione.h"

#include <optional>
#include <string>
#include <vector>

namespace custos {

// The risk questionnaire frame TFrameRischio as a model: the rows, the selected row and the answer
// panel that shows it. Every change stores the whole section at once.
class EditorQuestionario final : public ModelloSezione {
public:
    explicit EditorQuestionario(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezRischio; }
    // Loads the rows (none without "#NumArgomenti"), selects the first one and steps as ">" does.
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override { return ScriviQuestionario(aArgomenti); }

    std::vector<RigaQuestionario> aArgomenti;
    std::optional<std::size_t> Selezionata() const { return m_selezionata; }
    static bool Intestazione(const RigaQuestionario& riga);

    // The answer panel. Codes are 1 to 4, 0 for none.
    std::string xDomanda;
    bool rispostaAbilitata = false; // the "SI" and "NO" radios
    bool gruppiAbilitati = false;   // magnitude and probability groups
    bool radioSI = false, radioNO = false;
    int magnitudo = 0, probabilita = 0;
    ElencoSpuntato misureAdottate, misureDaAdottare;

    // Selecting a row (ignored while `bloccoCambioNodo` is set).
    void Seleziona(std::size_t riga);
    void ClicSI();
    // `rilascio`: the mouse button released over "NO", which moves to the next question.
    void ClicNO(bool rilascio = false);
    void ClicMagnitudo(int codice);
    void ClicProbabilita(int codice);
    // A tick in "Misure adottate" (`adottate`) or "Misure da adottare" rebuilds that list's measure text.
    void Spunta(bool adottate, std::size_t voce, bool spuntata);
    void SpuntaTutte(bool adottate, bool spuntata);

    struct Modificatori {
        bool ctrl = false, shift = false, alt = false;
    };
    // A key released on the list: '\r' for Enter, '1' to '4' for the digits.
    void TastoRilasciato(char tasto, Modificatori mod);
    void Avanti();   // ">"
    void Indietro(); // "<"

    struct StatoMenu {
        bool si = false, no = false, annulla = false, annullaMultiplo = false;
    };
    StatoMenu MenuContestuale() const;
    void MenuNO();
    void MenuAnnulla();
    enum class Annullamento { Tutti, SoloSI, SoloNO };
    void MenuAnnullaMultiplo(Annullamento quali);

    // "Magnitudo / Probabilità" (TFormMagnitudoProbabilita) confirmed with its choices; false when it stays open.
    bool ConfermaMagnitudoProbabilita(int sceltaMagnitudo, int sceltaProbabilita);

    struct Barra {
        int posizione;
        std::string etichetta;
        double valore;
    };
    struct Grafico {
        std::string titolo, titoloAsse;
        std::vector<Barra> barre;
    };
    // One bar per topic with risk: the sum of its "SI" rows' values, or their mean when `mediato`.
    Grafico Serie(bool mediato, bool descrizioneEstesa, int caratteri = 30) const;

    bool bloccoCambioNodo = false;

private:
    void PulisciRadio();
    void Aggiorna(std::size_t riga); // panel as on selecting, whatever the lock
    void Avanza();
    std::optional<std::size_t> m_selezionata;
};

// Cuts a measure text at every "\par ": one item for a text without marks, even an empty one; an empty
// remainder after the last mark is no item.
std::vector<std::string> VociMisure(const std::string& testo);

// "Dati domanda selezionata" (TFormDatiDomanda): the "SI" rows of the topic of a chart bar.
class DatiDomanda final {
public:
    struct Voce {
        std::string domanda, magnitudo, probabilita, adottate;
        std::size_t codice; // the row's position in the questionnaire
    };

    DatiDomanda(EditorQuestionario& editor, const std::string& etichetta);
    static const std::vector<std::string>& VociMagnitudo();
    static const std::vector<std::string>& VociProbabilita();

    std::vector<Voce> voci;
    std::optional<std::size_t> selezionata;
    // The drop-down entry showing the selected row's code (the first one containing it), if any.
    std::optional<std::size_t> MagnitudoScelta() const;
    std::optional<std::size_t> ProbabilitaScelta() const;
    void ScegliMagnitudo(std::size_t voce);
    void ScegliProbabilita(std::size_t voce);
    // "&OK": the codes go back to their rows; the caller stores.
    void Conferma();

private:
    EditorQuestionario& m_editor;
};

} // namespace custos
