#include "store/Interazione.h"

#include "store/Testo.h"

#include <iostream>

namespace custos {

void InterazioneScriptata::Registra(std::string tipo, const std::string& testo) {
    // The texts are Windows-1252 and are converted to UTF-8 only for the echo. The record keeps
    // them as they came.
    if (eco) {
        std::cerr << Utf8DaCp1252(testo) << '\n';
    }
    registro.push_back({std::move(tipo), testo});
}

std::optional<std::string> InterazioneScriptata::ProssimaRisposta() {
    if (risposte.empty()) {
        return std::nullopt;
    }
    // Answers are taken from the front, so they are used in the order the script lists them.
    std::string r = risposte.front();
    risposte.erase(risposte.begin());
    return r;
}

void InterazioneScriptata::Informazione(const std::string& testo) { Registra("informazione", testo); }

void InterazioneScriptata::Errore(const std::string& testo) { Registra("errore", testo); }

bool InterazioneScriptata::DomandaSiNo(const std::string& testo) {
    Registra("domanda", testo);
    const auto r = ProssimaRisposta();
    if (!r) {
        return rispostaPredefinita == Risposta::Si;
    }
    // Only the exact answer "si" means yes. With no answer left, a default of Annulla gives false
    // here, just as No does.
    return *r == "si";
}

Interazione::Risposta InterazioneScriptata::DomandaSiNoAnnulla(const std::string& testo) {
    Registra("domanda", testo);
    const auto r = ProssimaRisposta();
    if (!r) {
        return rispostaPredefinita;
    }
    if (*r == "si") {
        return Risposta::Si;
    }
    // Any answer other than "si" or "annulla" counts as No.
    return *r == "annulla" ? Risposta::Annulla : Risposta::No;
}

std::optional<std::string> InterazioneScriptata::FileDaSalvare(const DialogoFile& dialogo) {
    Registra("salva", dialogo.titolo);
    // The answer is returned as the chosen path. None left means the dialog was cancelled.
    return ProssimaRisposta();
}

std::optional<std::string> InterazioneScriptata::FileDaAprire(const DialogoFile& dialogo) {
    Registra("apri", dialogo.titolo);
    return ProssimaRisposta();
}

void InterazioneScriptata::AvviaAttesa(const std::string& titolo, bool /*conAnnulla*/) {
    Registra("attesa", titolo);
}

void InterazioneScriptata::AggiornaAttesa(const std::string& /*testo*/, int /*percento*/) {}

void InterazioneScriptata::ChiudiAttesa() {}

bool InterazioneScriptata::AnnullaOperazione() { return annulla; }

bool InterazioneScriptata::Apri(const std::string& percorso) {
    Registra("documento", percorso);
    return aperturaRiesce;
}

// The candidates are ignored, so opening succeeds or fails only as aperturaRiesce says.
bool InterazioneScriptata::ApriCon(const std::string& documento, const std::vector<Comando>& /*candidati*/) {
    Registra("documento", documento);
    return aperturaRiesce;
}

std::vector<std::string> InterazioneScriptata::Mostrati(const std::string& tipo) const {
    std::vector<std::string> out;
    for (const auto& v : registro) {
        if (v.tipo == tipo) {
            out.push_back(v.testo);
        }
    }
    return out;
}

} // namespace custos
