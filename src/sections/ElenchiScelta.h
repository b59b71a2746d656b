#pragma once

#include "store/DatiNodo.h"

#include <string>
#include <string_view>
#include <vector>

// Choice lists that dialogs read from the stored data lists of other nodes.
namespace custos {

class Interazione;
class TabellaNodi;

// The stored data list of the first node with that name (case ignored); empty when there is none.
TDatiNodo DatiNodoPerNome(TabellaNodi& tabella, std::string_view nome);

// The presso of every stored place, trimmed or as stored.
std::vector<std::string> LuoghiAnagrafica(const TDatiNodo& anagrafica, bool trimmed);
// Internal managers as surname, a blank and name.
std::vector<std::string> ResponsabiliInterni(const TDatiNodo& anagrafica, bool trimmed);
// External managers' responsible, trimmed.
std::vector<std::string> ResponsabiliEsterni(const TDatiNodo& anagrafica);
// Persons in charge as stored surname, a blank and stored name, not trimmed.
std::vector<std::string> IncaricatiAnagrafica(const TDatiNodo& anagrafica);

// A person offered by the privacy group's picker: surname, name, profile, all trimmed.
struct PersonaScelta {
    std::string cognome, nome, profilo;
};
// Earlier versions' custodian and administrator when present, then internal managers, then persons in charge.
std::vector<PersonaScelta> PersoneGruppoPrivacy(const TDatiNodo& anagrafica);

// Every stored "#HardwareCodice", in stored order.
std::vector<std::string> CodiciHardware(const TDatiNodo& hardware);
// Names of the stored software rows whose operating-system flag is exactly "NO".
std::vector<std::string> SoftwareApplicativi(const TDatiNodo& software);
// Names of the children of "Banche dati personali trattate".
std::vector<std::string> NomiBancheDati(TabellaNodi& tabella);

} // namespace custos
