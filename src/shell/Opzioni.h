#pragma once

#include "store/Record.h"

#include <optional>
#include <string>

namespace custos {

class FileIni;

// What the options dialog's controls hold; texts are Windows-1252.
struct ValoriOpzioni {
    std::string videoscrittura;
    std::string margineSuperiore, margineInferiore, margineSinistro, margineDestro;
    bool visualizzaSubito = true;
    bool notificaOffice2000 = true;
    bool notificaOffice97 = false;
    bool visualizzaGrafico = false;
    bool passwordRichiesta = false;
    std::string password;
    std::string intestazioneScuola, nomeScuola, cittaScuola;
};

// The controls filled from the parameters; the password box always starts empty.
ValoriOpzioni ValoriDaParametri(const TParam& param);

// "&Default": the values the button resets; the margins and the school stay.
ValoriOpzioni ValoriPredefiniti(ValoriOpzioni valori);

enum class ErroreOpzioni { Nessuno, PasswordCorta, MargineNonValido };

// "&OK": checks everything first so that a refused value leaves the file untouched, then writes the
// file and the parameters in memory. The password is stored salted when given, kept when the box is
// empty, and removed when it is not requested.
ErroreOpzioni ApplicaOpzioni(FileIni& ini, TParam& param, const ValoriOpzioni& valori);

// The default word processor on this platform.
inline constexpr const char* kVideoscritturaPredefinita = "libreoffice --writer";

} // namespace custos
