#pragma once

#include "sections/Data.h"
#include "sections/Sezione.h"

#include <optional>
#include <string>

namespace custos {

struct TParam;

// The school data of "Dati generali" (frame TFrameScuola).
class SezScuola final : public ModelloSezione {
public:
    // `dataPredefinita`: what the date picker shows when the program starts and after a load that
    // could not read the stored date.
    SezScuola(Interazione& interazione, const TParam& param, TData dataPredefinita = Oggi());

    Sezione Tipo() const override { return Sezione::sezScuola; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    // "Prima revisione" was clicked: whichever way it now shows, the revision number becomes "00".
    void ClicPrimaRevisione(bool spuntata);

    // Never read back: always the program-wide heading and school name.
    std::string xScuolaNome() const;
    std::string xScuolaIndirizzo;
    std::string xScuolaCap;
    std::string xScuolaProvincia;
    std::string xScuolaComune;
    TData xScuolaDataInizio;
    bool xScuolaNuovaRevisione = false;
    std::string xScuolaNumRevisione;
    std::string xScuolaNote;

private:
    const TParam& m_param;
    TData m_dataPredefinita;
};

// Key filters of the text boxes: the character the box receives, or none when the key is dropped.
// Numeric (school postal code, revision number): digits, control characters and one decimal point, a
// comma becoming a point.
std::optional<char> FiltroNumerico(std::string_view testo, char tasto);
// Digits and control characters only.
std::optional<char> FiltroCifre(char tasto);

} // namespace custos
