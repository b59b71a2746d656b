#include "report/DocumentiGdpr.h"

namespace custos {

const std::vector<VoceGdpr>& CatalogoGdpr() {
    static const std::vector<VoceGdpr> c = {
        {"mnuGdprRegistro", "Registro delle attivit\xE0 di trattamento (art. 30)", "GDPR.REGISTRO",
         "GDPR-Registro.rtf", false},
        {"mnuGdprRegistroCsv", "Registro delle attivit\xE0 di trattamento (CSV)", "GDPR.REGISTRO.CSV",
         "GDPR-Registro.csv", false},
        {"mnuGdprAutorizzazioni", "Autorizzazioni al trattamento (art. 29)", "GDPR.AUTORIZZAZIONI",
         "GDPR-Autorizzazione-", true},
        {"mnuGdprRpd", "Designazione del responsabile della protezione dei dati", "GDPR.RPD",
         "GDPR-Designazione-RPD.rtf", false},
        {"mnuGdprRpdGarante", "Dati per la comunicazione del RPD al Garante", "GDPR.RPD.GARANTE",
         "GDPR-Comunicazione-RPD.rtf", false},
        {"mnuGdprAccordi", "Accordi sul trattamento dei dati (art. 28)", "GDPR.ART28", "GDPR-Accordo-", true},
        {"mnuGdprInfAlunni", "Informativa per alunni e famiglie (art. 13)", "GDPR.INF.ALUNNI",
         "GDPR-Informativa-alunni.rtf", false},
        {"mnuGdprInfPersonale", "Informativa per il personale (art. 13)", "GDPR.INF.PERSONALE",
         "GDPR-Informativa-personale.rtf", false},
        {"mnuGdprInfFornitori", "Informativa per i fornitori (art. 13)", "GDPR.INF.FORNITORI",
         "GDPR-Informativa-fornitori.rtf", false},
        {"mnuGdprInfVideo", "Informativa sulla videosorveglianza", "GDPR.INF.VIDEO",
         "GDPR-Informativa-videosorveglianza.rtf", false},
        {"mnuGdprCartello", "Cartello della videosorveglianza", "GDPR.CARTELLO", "GDPR-Cartello-videosorveglianza.rtf",
         false},
    };
    return c;
}

const VoceGdpr* VoceGdprPerCodice(std::string_view codice) {
    for (const auto& v : CatalogoGdpr()) {
        if (codice == v.codice) {
            return &v;
        }
    }
    return nullptr;
}

std::filesystem::path GeneraGdpr(const Ambiente&, StatoDocumenti&, const VoceGdpr&) { return {}; }

} // namespace custos
