/*
 * Builds the AgID form rows that the project's own data already answer, reading four sources in
 * turn: the hardware list, the software list, the system administrators in the registry node and
 * the risk questionnaire. Valori flattens one repeated list of a node into trimmed, non-empty
 * strings, and ElencoNomi shortens those into a readable list for the row text. Rows are appended
 * in a fixed order, and a source that yields nothing adds no row, so the result may be empty.
 */
#include "risk/DerivaAgID.h"

#include "risk/Questionario.h"
#include "sections/Catalogo.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

namespace custos {

namespace {

// "a, b, c" of at most `quanti` names, then "e altri N".
std::string ElencoNomi(const std::vector<std::string>& nomi, std::size_t quanti = 5) {
    std::string out;
    for (std::size_t i = 0; i < nomi.size() && i < quanti; ++i) {
        // The separator goes in only from the second name on, so one name gives no comma; with 7
        // names and `quanti` 5 the result is "a, b, c, d, e e altri 2".
        out += (i ? ", " : "") + nomi[i];
    }
    if (nomi.size() > quanti) {
        out += " e altri " + std::to_string(nomi.size() - quanti);
    }
    return out;
}

// Reads `conteggio` entries of the node's list and keeps, for each one, the trimmed value of
// `chiave`, followed by the trimmed `chiave2` when one is given; a node missing from the project
// gives an empty list, and entries whose result is empty are dropped.
std::vector<std::string> Valori(TabellaNodi& progetto, std::string_view nodo, std::string_view conteggio,
                                std::string_view chiave, std::string_view chiave2 = {}) {
    std::vector<std::string> out;
    const auto d = progetto.DatiPerNome(nodo);
    if (!d) {
        return out;
    }
    for (int32_t i = 0, n = ConteggioListaMuto(*d, conteggio); i < n; ++i) {
        std::string v = Trim(LeggiValoreN(*d, chiave, i));
        if (!chiave2.empty()) {
            const std::string v2 = Trim(LeggiValoreN(*d, chiave2, i));
            // A space goes in only when both parts are present: "Rossi" and "" give "Rossi", ""
            // and "Mario" give "Mario", "Rossi" and "Mario" give "Rossi Mario".
            v += v.empty() || v2.empty() ? v2 : " " + v2;
        }
        if (!v.empty()) {
            out.push_back(std::move(v));
        }
    }
    return out;
}

} // namespace

std::vector<AttuazioneAgID> AttuazioniDerivate(TabellaNodi& progetto, Interazione& interazione) {
    std::vector<AttuazioneAgID> out;
    const auto hardware = Valori(progetto, kNodoHardware, "NumHardware", "HardwareCodice");
    if (!hardware.empty()) {
        // The same text serves both hardware rows; 3 devices give "3 apparecchi (a, b, c)".
        const std::string elenco = std::to_string(hardware.size()) + " apparecchi (" + ElencoNomi(hardware) + ")";
        out.push_back({"1.1.1", StatoAgID::Attuato, "Inventario degli apparecchi nell'elenco Hardware del progetto: " + elenco + ".",
                       "Elenco Hardware"});
        // The address row stays partial because the text asks for each device's IP address to be
        // noted.
        out.push_back({"1.4.1", StatoAgID::Parziale,
                       "L'elenco Hardware registra " + elenco + "; annotare per ciascuno l'indirizzo IP.", "Elenco Hardware"});
    }
    const auto software = Valori(progetto, kNodoSoftware, "NumSoftware", "SoftwareNome", "SoftwareVersione");
    if (!software.empty()) {
        out.push_back({"2.1.1", StatoAgID::Attuato,
                       "Programmi ammessi, con la versione, nell'elenco Software del progetto: " +
                           std::to_string(software.size()) + " (" + ElencoNomi(software) + ").",
                       "Elenco Software"});
    }
    // Names come out as surname then first name, and up to 10 are listed here instead of the
    // default 5.
    const auto amministratori = Valori(progetto, kNodoAnagrafica, "NumRespSistema", "RespSistemaCognome", "RespSistemaNome");
    if (!amministratori.empty()) {
        out.push_back({"5.2.1", StatoAgID::Attuato,
                       "Amministratori di sistema nominati per iscritto: " + ElencoNomi(amministratori, 10) + ".",
                       "Anagrafica: amministratori di sistema"});
    }
    // Without a risk node neither 8.1.1 nor 10.1.1 is added.
    if (const auto rischio = progetto.DatiPerNome(kNodoRischio)) {
        bool antivirus = false;
        bool copie = false;
        for (const auto& r : LeggiQuestionario(*rischio, interazione)) {
            // The search runs over the upper-cased adopted-measures text of every row, answered or
            // not, so a mention in any row sets the flag.
            const std::string adottate = Maiuscole(r.misureAdottate);
            antivirus = antivirus || adottate.find("ANTIVIRUS") != std::string::npos;
            // Both the "BACK-UP" and the "BACKUP" spelling count.
            copie = copie || adottate.find("BACK-UP") != std::string::npos || adottate.find("BACKUP") != std::string::npos;
        }
        // Each flag adds at most one row, however many rows mention it.
        if (antivirus) {
            out.push_back({"8.1.1", StatoAgID::Parziale,
                           "Antivirus adottato secondo il questionario dei rischi; verificare che sia su ogni "
                           "computer della rete e che si aggiorni da solo.",
                           "Questionario dei rischi"});
        }
        if (copie) {
            out.push_back({"10.1.1", StatoAgID::Parziale,
                           "Copie di sicurezza adottate secondo il questionario dei rischi; verificare che siano "
                           "almeno settimanali.",
                           "Questionario dei rischi"});
        }
    }
    return out;
}

} // namespace custos
