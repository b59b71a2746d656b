#pragma once

#include "sections/Sezione.h"

#include <optional>
#include <string>
#include <vector>

namespace custos {

class TabellaNodi;

// The act that authorises one person to process data (art. 29 GDPR, art. 2-quaterdecies of the Code).
struct Autorizzazione {
    std::string persona;   // as the appointments name the person
    std::string data;      // of the act, "dd/mm/yyyy"
    std::string consegna;  // when the person acknowledged receipt; empty: not yet
    bool operator==(const Autorizzazione&) const = default;
};

// The authorisations' node (frame TFrameAutorizzazioni).
class SezAutorizzazioni final : public ModelloSezione {
public:
    explicit SezAutorizzazioni(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezAutorizzazioni; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::vector<Autorizzazione> voci;

    // The person's act (name compared ignoring case and surrounding blanks), or null.
    const Autorizzazione* Di(std::string_view persona) const;
    // Sets the person's dates (adding the person when new) and saves.
    void Imposta(Autorizzazione voce);
};

// The persons who process data: every person of the appointments' rows, in order, once each.
std::vector<std::string> PersoneIncaricate(TabellaNodi& tabella);

} // namespace custos
