/*
 * Moves the options between the stored parameters (TParam) and the options dialog's values
 * (ValoriOpzioni). ValoriDaParametri fills the dialog, and ValoriPredefiniti resets part of it.
 * ApplicaOpzioni checks the password length and the four margins before writing anything. It then
 * saves the options through SalvaOpzioni and sets or clears the password through ImpostaPassword.
 * The caller's TParam is changed only when every step has returned.
 */
#include "shell/Opzioni.h"

#include "shell/Configurazione.h"
#include "shell/Password.h"
#include "store/FileIni.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

ValoriOpzioni ValoriDaParametri(const TParam& p) {
    ValoriOpzioni v;
    v.videoscrittura = p.Videoscrittura;
    // Margins go into the edit boxes as text. The password stays empty, so a stored hash never
    // reaches the dialog.
    v.margineSuperiore = std::to_string(p.MargineSuperiore);
    v.margineInferiore = std::to_string(p.MargineInferiore);
    v.margineSinistro = std::to_string(p.MargineSinistro);
    v.margineDestro = std::to_string(p.MargineDestro);
    v.visualizzaSubito = p.VisualizzaSubito;
    v.notificaOffice2000 = p.NotificaOffice2000;
    v.notificaOffice97 = p.NotificaOffice97;
    v.visualizzaGrafico = p.VisualizzaGrafico;
    v.passwordRichiesta = p.PasswordRichiesta;
    v.intestazioneScuola = p.IntestazioneScuola;
    v.nomeScuola = p.NomeScuola;
    v.cittaScuola = p.CittaScuola;
    return v;
}

// Works on a copy and overwrites only the word processor, the flags and the password. The margins
// and the school fields come back unchanged.
ValoriOpzioni ValoriPredefiniti(ValoriOpzioni v) {
    v.videoscrittura = kVideoscritturaPredefinita;
    v.visualizzaSubito = true;
    v.visualizzaGrafico = false;
    v.notificaOffice2000 = true;
    v.notificaOffice97 = false;
    v.passwordRichiesta = false;
    v.password.clear();
    return v;
}

ErroreOpzioni ApplicaOpzioni(FileIni& ini, TParam& param, const ValoriOpzioni& v) {
    // The password is stored trimmed: a password of blanks would switch protection on with none.
    if (v.passwordRichiesta && !v.password.empty() && Trim(v.password).size() < kPasswordMinima) {
        return ErroreOpzioni::PasswordCorta;
    }
    // All four margins are parsed before anything is written, so one bad margin leaves the file
    // and `param` as they were.
    const auto sup = InteroValido(v.margineSuperiore);
    const auto inf = InteroValido(v.margineInferiore);
    const auto sin = InteroValido(v.margineSinistro);
    const auto des = InteroValido(v.margineDestro);
    if (!sup || !inf || !sin || !des) {
        return ErroreOpzioni::MargineNonValido;
    }
    // A copy is filled, so `param` is replaced only after SalvaOpzioni returns.
    TParam p = param;
    p.Videoscrittura = v.videoscrittura;
    p.VisualizzaSubito = v.visualizzaSubito;
    p.MargineSuperiore = *sup;
    p.MargineInferiore = *inf;
    p.MargineSinistro = *sin;
    p.MargineDestro = *des;
    p.NotificaOffice2000 = v.notificaOffice2000;
    p.NotificaOffice97 = v.notificaOffice97;
    p.VisualizzaGrafico = v.visualizzaGrafico;
    p.PasswordRichiesta = v.passwordRichiesta;
    p.IntestazioneScuola = v.intestazioneScuola;
    p.NomeScuola = v.nomeScuola;
    p.CittaScuola = v.cittaScuola;
    SalvaOpzioni(ini, p);
    // Not requested: the stored password is cleared. Requested with an empty box: the stored one
    // stays as it is.
    if (!v.passwordRichiesta) {
        ImpostaPassword(ini, "");
    } else if (!v.password.empty()) {
        ImpostaPassword(ini, v.password);
    }
    param = p;
    return ErroreOpzioni::Nessuno;
}

} // namespace custos
