#pragma once

#include "sections/SezSoftware.h"

#include <string>
#include <vector>

namespace custos {

// The machines (frame TFrameHardware). Rows: code, processor type, description, connection, operating
// system, measures, place, period, link code. Links: link code, database, application software.
class SezHardware final : public ModelloSezione {
public:
    explicit SezHardware(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezHardware; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    static constexpr std::size_t kColonnaCodCol = 8;
    Elenco xHardware{9};
    Elenco xHardwareEstensione{3};
    VerificaInUso DatoInUso;

    bool PuoModificare();
    // Deletes the selected row and its links.
    void Elimina();
    void EliminaTutti();
    // The links of one item, in stored order.
    std::vector<std::vector<std::string>> Collegamenti(const std::string& codCol) const;
};

// The item dialog TFormHardwareInsMod with its links list.
class DialogoHardware final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    // `sedi`: the presso of the stored places, as stored.
    DialogoHardware(SezHardware& sezione, Modo modo, std::vector<std::string> sedi);
    std::string Titolo() const { return m_modo == Modo::Inserimento ? "Inserimento Hardware" : "Modifica Hardware"; }
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }
    const std::string& Fuoco() const { return m_fuoco; }

    std::string xCodice, xTipoElaboratore, xDescrizione, xTipoCollegamento, xSistemaOperativo, xMisureSicurezza,
        xPeriodicita = "Semestrale", xSede;
    std::vector<std::string> sedi;
    // The item's links: database, application software.
    Elenco ElencoCollegamenti{2};

    static const std::vector<std::string>& VociCollegamento();
    static const std::vector<std::string>& VociSistemaOperativo();
    static const std::vector<std::string>& VociPeriodicita();

    // "Modifica" of a link needs a selected one.
    bool PuoModificareCollegamento();
    void EliminaCollegamento();
    Esito Conferma(bool multiplo);
    Interazione& interazione() const { return m_sezione.interazione(); }

private:
    SezHardware& m_sezione;
    Modo m_modo;
    std::string m_fuoco = "xCodice";
};

// The link dialog TFormCollegamento, editing the hardware dialog's links list.
class DialogoCollegamento final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    // `bancheDati`: names of the database nodes; `software`: application software (not operating systems).
    DialogoCollegamento(DialogoHardware& dialogo, Modo modo, std::vector<std::string> bancheDati,
                        std::vector<std::string> software);
    std::string Titolo() const;
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }

    std::vector<std::string> vociBancaDati, vociSoftware;
    std::string xBancaDati, xSoftware;

    Esito Conferma(bool multiplo);

private:
    DialogoHardware& m_dialogo;
    Modo m_modo;
};

} // namespace custos
