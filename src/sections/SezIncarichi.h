#pragma once

#include "sections/Sezione.h"

#include <optional>
#include <string>
#include <vector>

namespace custos {

// The appointments of "Incarichi" (frame TFrameIncarichi). Appointments: position, person, responsible,
// link code. Database grants: link code, database, insertion, modification, cancellation, printing.
// Machine grants: link code, hardware code.
class SezIncarichi final : public ModelloSezione {
public:
    explicit SezIncarichi(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezIncarichi; }
    // Ends sorted by person.
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    static constexpr std::size_t kColonnaCodCol = 3;
    Elenco xIncarichi{4};
    Elenco xIncarichiEstensione{6};
    Elenco xHardwareEstensione{2};

    bool PuoModificare();
    void Elimina();
    void EliminaTutti();
    // Person, letter case ignored, then renumbered; does not save.
    void Ordina();

    // Appends an appointment with the next link code and its grants; returns the link code. Does not save.
    std::string AggiungiIncarico(const std::string& persona, const std::string& responsabile);
    void EliminaConcessioni(const std::string& codCol);
    // The database grants of one appointment, in stored order.
    std::vector<std::vector<std::string>> Concessioni(const std::string& codCol) const;
};

// The appointment dialog TFormIncaricoInsMod: the single page (insert, modify) or the multiple page.
class DialogoIncarico final {
public:
    enum class Modo { Inserimento, Modifica, Multiplo };
    enum class Esito { Resta, Chiudi };

    // Choice lists read from the stored nodes: the persons in charge, the internal managers, the
    // hardware codes.
    DialogoIncarico(SezIncarichi& sezione, Modo modo, std::vector<std::string> persone,
                    std::vector<std::string> responsabili, std::vector<std::string> macchine);
    std::string Titolo() const;
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }
    const std::string& Fuoco() const { return m_fuoco; }

    // Single page. An empty selection is none.
    std::vector<std::string> vociPersona, vociResponsabile;
    std::string xPersona, xResponsabile;
    Elenco ElencoConcessioni{5}; // database, insertion, modification, cancellation, printing
    ElencoSpuntato ElencoMacchine;
    // Multiple page.
    ElencoSpuntato xIncaricati;
    std::vector<int> numeriIncaricati; // running number of each row of xIncaricati
    std::string xResp;
    ElencoSpuntato xBD;
    bool xI = false, xM = false, xA = false, xS = false;
    ElencoSpuntato xHardware;

    // `bancheDati` fills the multiple page's database list.
    void ImpostaBancheDati(std::vector<std::string> bancheDati);
    bool PuoModificareConcessione();
    // Removes the selected grant at once, without a question.
    void EliminaConcessione();
    Esito Conferma(bool multiplo);
    Interazione& interazione() const { return m_sezione.interazione(); }

private:
    Esito ConfermaSingolo(bool multiplo);
    Esito ConfermaMultiplo();

    SezIncarichi& m_sezione;
    Modo m_modo;
    std::string m_fuoco = "xPersona";
};

// The grant dialog TFormDirittoBancaDati, editing the appointment dialog's grants list.
class DialogoConcessione final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    DialogoConcessione(DialogoIncarico& dialogo, Modo modo, std::vector<std::string> bancheDati);
    std::string Titolo() const;
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }

    std::vector<std::string> vociBancaDati;
    std::string xBancaDati;
    bool xInserimento = false, xModifica = false, xAnnulla = false, xStampa = false;

    Esito Conferma(bool multiplo);

private:
    DialogoIncarico& m_dialogo;
    Modo m_modo;
};

} // namespace custos
