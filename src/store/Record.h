#pragma once

#include <cstdint>
#include <string>

namespace custos {

// Program-wide parameters, filled from the configuration file at start.
struct TParam {
    int32_t MargineSuperiore = 20;
    int32_t MargineInferiore = 30;
    int32_t MargineSinistro = 30;
    int32_t MargineDestro = 20;
    // The word processor that "Videoscrittura" starts; on Linux the desktop's office suite.
    std::string Videoscrittura = "libreoffice --writer";
    bool VisualizzaSubito = true;
    bool NotificaOffice97 = false;
    bool NotificaOffice2000 = true;
    bool PrimaEsecuzione = true;
    std::string UltimoProgetto;
    bool VisualizzaGrafico = false;
    bool PasswordRichiesta = false;
    std::string IntestazioneScuola;
    std::string NomeScuola;
    std::string CittaScuola;
};

// System administrators and password custodians.
struct TPersona {
    std::string Cognome, Nome, Profilo, Presso, Area;
};

struct TInstEsterni {
    std::string Nome, Protempore, Indirizzo, Comune, Cap, Provincia, DispDes;
};

struct TRespInterno {
    std::string Cognome, Nome, Profilo;
};

struct TRespEsterni {
    std::string Responsabile, Contratto, Riservato, Finalita;
};

struct TRespAccesso {
    std::string Cognome, Nome, Profilo, Presso;
};

struct TIncaricatiTrattamento {
    std::string Persona, Responsabile;
};

struct TIncaricatiTrattamentoDocenti {
    std::string Cognome, Nome, Riservato, Presso, Area;
};

} // namespace custos
