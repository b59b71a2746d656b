#pragma once

#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;
class TabellaNodi;

// The controller (the school, signed for by its head) with the contacts today's law asks for.
struct TitolareGdpr {
    std::string nome, rappresentante, indirizzo; // indirizzo: street, postcode, town, province
    std::string codiceFiscale, codiceIpa, pec, email, telefono, sitoWeb;
};

// The data protection officer and the communication of its contacts to the Garante.
struct RpdGdpr {
    bool esterno = true, societa = false;
    std::string nome, referente, indirizzo, email, pec, telefono;
    std::string dataDesignazione, atto, motivazione, dataComunicazione, pubblicazione;
    std::string mittente, emailMittente;
    bool delega = false;
};

// One entry of the record of processing activities (art. 30(1) GDPR), as printed: a data bank with its
// stored entry, or its defaults when it has none.
struct VoceRegistro {
    std::string banca;
    int32_t tiposin = 9;
    bool predefinita = false; // no stored entry: the defaults of the bank's kind and purposes
    std::string fonteNormativa;
    std::vector<BaseGiuridica> basi;
    std::vector<std::string> interessati;
    std::vector<std::string> datiComuni, datiParticolari, datiGiudiziari;
    std::vector<std::string> destinatari;  // categories ticked in the bank's communication list, then the entry's own
    std::vector<std::string> responsabili; // processors (art. 28) that touch the bank: "name (service)"
    bool trasferimento = false;
    std::string paesi, garanzie;
    std::vector<PeriodoConservazione> conservazione;
    std::string misure; // the entry's own, else those the risk answers show adopted
    bool informatizzata = true, cartacea = false;
    std::string creato, aggiornato;
};

// One data bank a person may process, with the operations the appointments allow.
struct BancaAutorizzata {
    std::string nome;
    bool inserimento = false, modifica = false, cancellazione = false, consultazione = false;
};

// What the authorisation of one person (art. 29 GDPR, art. 2-quaterdecies of the Code) states.
struct Autorizzando {
    std::string persona;
    std::vector<std::string> referenti; // the internal managers the appointments name
    std::vector<BancaAutorizzata> banche;
    std::vector<std::string> macchine;
    std::string data, consegna; // from the authorisations' node; empty: not yet
};

// Everything today's documents read of a project, read once per run.
struct DatiGdpr {
    TitolareGdpr titolare;
    RpdGdpr rpd;
    std::vector<VoceRegistro> registro;
    std::vector<ResponsabileEsterno> responsabili;
    std::vector<Autorizzando> autorizzandi;
    std::string oggi;  // "dd/mm/yyyy"
    std::string data;  // the date the documents carry: the project's date, else today
};

// Reads the project. `oggi` dates the entries of banks that have none stored.
DatiGdpr CompilaDatiGdpr(TabellaNodi& tabella, Interazione& interazione, const std::string& oggi);

// The register's entries alone, in the data banks' tree order.
std::vector<VoceRegistro> CompilaRegistro(TabellaNodi& tabella, Interazione& interazione, const std::string& oggi);

// The entries whose data subjects are those of one notice.
enum class Destinatari { Alunni, Personale, Fornitori, Video };
std::vector<const VoceRegistro*> VociPer(const DatiGdpr& dati, Destinatari chi);

// A vocabulary entry without its explanation in brackets ("Stato di salute", "Nominativo ...").
std::string VoceBreve(std::string_view voce);

} // namespace custos
