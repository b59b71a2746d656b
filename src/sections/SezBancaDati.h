#pragma once

#include "sections/Sezione.h"

#include <cstdint>
#include <string>
#include <vector>

namespace custos {

// The processing registry of one personal database (kinds 5 to 9, frame TFrameBancaDati).
class SezBancaDati final : public ModelloSezione {
public:
    explicit SezBancaDati(Interazione& interazione);

    Sezione Tipo() const override { return Sezione::sezBancaDati; }
    // The node change: the kind decides the purposes; then the stored keys override the defaults.
    void ImpostaTipo(int32_t tiposin);
    int32_t TipoNodo() const { return m_tipo; }
    // Defaults of the kind, then every stored key that is present.
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    static const std::string& FonteNormativaPredefinita();
    // Kind 5 shows the two purpose choices instead of the purposes list.
    bool FinalitaComeScelte() const { return m_tipo == 5; }

    std::string xFonteNormativa;
    bool xFinalitaTrattamento1 = true;
    bool xFinalitaTrattamento2 = false;
    bool xModalitaInformatizzata = true;
    bool xModalitaNonInformatizzata = false;
    std::string xModalita2Conservazione, xModalita2Misure, xModalita2Note;
    // The conservation panel (labels, the two drop-downs, the note) follows "Non informatizzata".
    bool PannelloNonInformatizzataAbilitato() const { return xModalitaNonInformatizzata; }
    bool xRespInterno = true;
    bool xRespEsterno = false;
    std::string xRespNominativo;
    bool xDiffusioneEstero = false;
    Elenco xLuoghi{1};
    ElencoSpuntato xFinalitaTrattamento, xModalitaTrattamento, xModalitaTrattamentoNI, xNaturaDati,
        xComunicazioneDiffusione, xInteressati;

    static const std::vector<std::string>& VociConservazione();
    static const std::vector<std::string>& VociMisure();

    // User changes; each one saves the section.
    void ImpostaFonteNormativa(const std::string& testo); // line breaks become blanks: one value line
    void ScegliFinalita(int quale);                       // 1 or 2
    void ImpostaInformatizzata(bool spuntata);
    void ImpostaNonInformatizzata(bool spuntata);
    void ImpostaConservazione(const std::string& testo);
    void ImpostaMisure(const std::string& testo);
    void ImpostaNote(const std::string& testo);
    void ScegliResponsabile(bool interno);
    void ImpostaNominativo(const std::string& testo);
    void ImpostaDiffusioneEstero(bool spuntata);
    // A click on an entry of an enabled ticked list.
    void Spunta(ElencoSpuntato& lista, std::size_t voce, bool spuntata);
    void EliminaLuogo();
    void EliminaTuttiLuoghi();

private:
    void Predefiniti();
    void RegolaInformatizzata(bool spuntata);
    void RegolaNonInformatizzata(bool spuntata);
    ElencoSpuntato* Liste(std::size_t i);

    int32_t m_tipo = 9;
};

// The choice dialog TFormSceltaAnagrafica: a responsible's name or a place taken from "Anagrafica".
class DialogoSceltaBancaDati final {
public:
    enum class Modo { Nominativo, Luogo };
    enum class Esito { Resta, Chiudi };

    // `anagrafica`: the stored data list of the node "Anagrafica".
    DialogoSceltaBancaDati(SezBancaDati& sezione, Modo modo, const TDatiNodo& anagrafica);

    std::string Etichetta() const { return m_modo == Modo::Nominativo ? "Nominativo" : "Luogo"; }
    std::vector<std::string> voci;
    std::string VoceScelta; // the first entry when there is one
    Esito Conferma();

private:
    SezBancaDati& m_sezione;
    Modo m_modo;
};

} // namespace custos
