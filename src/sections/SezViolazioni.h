#pragma once

#include "sections/Data.h"
#include "sections/Sezione.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace custos {

class TabellaNodi;

// One personal data breach as the register of art. 33(5) GDPR keeps it. Times are "dd/mm/yyyy hh:mm" texts as
// typed; an empty one means "not yet".
struct Violazione {
    std::string dataViolazione, dataScoperta, scopertaDa;
    std::string descrizione;
    bool riservatezza = false, integrita = false, disponibilita = false; // the breach's nature
    std::vector<std::string> banche;                                    // data banks concerned, by name
    std::string categorieDati, numeroInteressati, numeroRegistrazioni;
    std::string conseguenze, misureAdottate, misureProgrammate;
    bool notificataGarante = false;
    std::string dataNotifica, motivoNonNotifica;     // art. 33(1): notified, or why not
    bool interessatiInformati = false;
    std::string modalitaInformazione, motivoNonInformati; // art. 34
    std::string parereRpd;
    std::string dataChiusura;
    bool eliminata = false;        // a legal record: a deletion only marks it, with a line in its history
    std::vector<std::string> storia; // "dd/mm/yyyy hh:mm what happened", oldest first

    bool operator==(const Violazione&) const = default;

    bool Aperta() const { return !eliminata && dataChiusura.empty(); }
    // Open, not notified and with no reason recorded for not notifying: the 72 hours run.
    bool DaNotificare() const { return Aperta() && !notificataGarante && motivoNonNotifica.empty(); }
};

// The register node "Registro delle violazioni" (frame TFrameViolazioni).
class SezViolazioni final : public ModelloSezione {
public:
    explicit SezViolazioni(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezViolazioni; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::vector<Violazione> voci;

    // Each change records itself in the entry's history at `adesso` and saves.
    void Aggiungi(Violazione voce, const TDataOra& adesso);
    void Modifica(std::size_t i, Violazione voce, const TDataOra& adesso);
    void Chiudi(std::size_t i, const TDataOra& adesso);
    // Asks first, with the reason the user must give; the entry stays in the register marked as deleted.
    bool Elimina(std::size_t i, const std::string& motivo, const TDataOra& adesso);
};

// The warning of the main window at start: one line per open entry whose 72 hours run, with the time left or
// passed; empty when none.
std::vector<std::string> AvvisiViolazioni(TabellaNodi& tabella, std::time_t adesso);
// The same over a list already read.
std::vector<std::string> AvvisiViolazioni(const std::vector<Violazione>& voci, std::time_t adesso);

} // namespace custos
