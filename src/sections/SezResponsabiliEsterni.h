#pragma once

#include "sections/Elenco.h"
#include "sections/Sezione.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class TabellaNodi;

// An external party that processes data on the school's behalf (art. 28 GDPR).
struct ResponsabileEsterno {
    std::string nome, partitaIva, indirizzo, pec, email, referente;
    std::string servizio;
    std::vector<std::string> banche; // names of the data banks it touches
    std::string dataContratto;       // "dd/mm/yyyy"; empty: no contract yet
    std::string durata;
    bool subResponsabili = false;    // may engage sub-processors (with the school's written consent)
    bool operator==(const ResponsabileEsterno&) const = default;
};

// The processors' list (frame TFrameResponsabiliEsterni).
class SezResponsabiliEsterni final : public ModelloSezione {
public:
    explicit SezResponsabiliEsterni(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezResponsabiliEsterni; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::vector<ResponsabileEsterno> voci;
    std::optional<std::size_t> selezionata;

    // Names the project already holds as external installers and managers (the appointments' external
    // responsible, the data banks' external responsible), not yet in the list: the starting points offered.
    static std::vector<std::string> Proposte(TabellaNodi& tabella, const std::vector<ResponsabileEsterno>& voci);

    // User changes; each saves the section. Deleting asks first.
    void Aggiungi(ResponsabileEsterno voce);
    void Modifica(std::size_t i, ResponsabileEsterno voce);
    void Elimina();
};

// "Banca a; Banca b" and back; blanks around names dropped, empty names skipped.
std::string UnisciNomi(const std::vector<std::string>& nomi);
std::vector<std::string> DividiNomi(std::string_view testo);

// The data banks a row can name, as a ticked list: the project's, then any the row names that the project no
// longer has (so a renamed or removed bank is never dropped unseen), ticked where the row names them.
ElencoSpuntato BancheDaScegliere(const std::vector<std::string>& progetto, const std::vector<std::string>& scelte);
// The entries ticked, in list order.
std::vector<std::string> VociSpuntate(const ElencoSpuntato& elenco);

} // namespace custos
