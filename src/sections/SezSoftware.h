#pragma once

#include "sections/Sezione.h"

#include <functional>
#include <string>
#include <string_view>

namespace custos {

// Whether a text occurs in the stored data of "Hardware" (kind 1) or "Incarichi" (kind 2).
using VerificaInUso = std::function<bool(int tipo, std::string_view testo)>;

// The software of the school (frame TFrameSoftware): licences, name, "SI"/"NO" operating system,
// description, version.
class SezSoftware final : public ModelloSezione {
public:
    explicit SezSoftware(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezSoftware; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    Elenco xSoftware{5};
    VerificaInUso DatoInUso;

    bool PuoModificare();
    // Deletes the selected row after the confirmation and, when the hardware names it, the in-use question.
    void Elimina();
    void EliminaTutti();
};

class DialogoSoftware final {
public:
    enum class Modo { Inserimento, Modifica };
    enum class Esito { Resta, Chiudi };

    DialogoSoftware(SezSoftware& sezione, Modo modo);
    std::string Titolo() const { return m_modo == Modo::Inserimento ? "Inserimento Software" : "Modifica Software"; }
    bool MultiploVisibile() const { return m_modo == Modo::Inserimento; }
    const std::string& Fuoco() const { return m_fuoco; }

    std::string xNumLicenze, xNome, xDescrizione, xVersione;
    bool xSO = false;

    Esito Conferma(bool multiplo);

private:
    SezSoftware& m_sezione;
    Modo m_modo;
    std::string m_fuoco = "xNome";
};

// The in-use question of the inventory deletions.
extern const std::string kAvvisoDatoInUso;

} // namespace custos
