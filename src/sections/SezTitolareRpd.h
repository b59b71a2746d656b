#pragma once

#include "sections/Sezione.h"

#include <string>

namespace custos {

// The controller's contacts that today's law asks for and its data protection officer (frame TFrameTitolareRpd).
// Dates are "dd/mm/yyyy" texts as typed; an empty one means "not yet".
class SezTitolareRpd final : public ModelloSezione {
public:
    explicit SezTitolareRpd(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezTitolareRpd; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    // The controller (the school): stored as "Titolare..." keys.
    std::string xTitolareCodiceFiscale, xTitolareCodiceIpa, xTitolarePec, xTitolareEmail, xTitolareTelefono,
        xTitolareSitoWeb;
    // The DPO: "Rpd..." keys. `xRpdEsterno`: not on the school's staff; `xRpdSocieta`: a company, whose
    // contact person is `xRpdReferente`.
    bool xRpdEsterno = true;
    bool xRpdSocieta = false;
    std::string xRpdNome, xRpdReferente, xRpdIndirizzo, xRpdEmail, xRpdPec, xRpdTelefono;
    std::string xRpdDataDesignazione, xRpdAttoDesignazione, xRpdMotivazione;
    std::string xRpdDataComunicazione; // sent to the Garante
    std::string xRpdPubblicazione;     // where the contacts are published (the website's page)
    // Who sends the communication to the Garante: "Comunicazione..." keys.
    std::string xComunicazioneMittente, xComunicazioneEmail;
    bool xComunicazioneDelega = false;

    bool RpdDesignato() const { return !xRpdNome.empty(); }
};

} // namespace custos
