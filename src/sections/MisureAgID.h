#pragma once

#include "sections/Sezione.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

// The AgID minimum ICT security measures for public administrations (circolare AgID n. 2/2017): the controls
// come from a file of the installation, beside the templates, so a revision of the circular needs no new program.
inline constexpr std::string_view kFileMisureAgID = "MisureMinimeAgID.txt";

struct FamigliaAgID {
    int numero = 0;
    std::string titolo;
};

struct ControlloAgID {
    std::string id;      // ABSC_ID, "1.1.1"
    char livello = 'M';  // M minimum (due from every administration), S standard, A high
    int famiglia = 0;
    std::string descrizione;
};

struct CatalogoAgID {
    std::vector<FamigliaAgID> famiglie;
    std::vector<ControlloAgID> controlli;
};

// The file's lines (UTF-8): "F<TAB>n<TAB>title" opens a family, "C<TAB>id<TAB>M|S|A<TAB>description" is one of its
// controls, "#" starts a comment. A line of another shape, a control before any family or outside its own
// family, or a repeated id is refused with an ErroreDati naming the file and the line.
CatalogoAgID CatalogoAgIDDaTesto(std::string_view utf8, const std::string& nomeFile);
CatalogoAgID LeggiCatalogoAgID(const std::filesystem::path& file);

enum class StatoAgID { DaValutare, Attuato, Parziale, NonAttuato, NonApplicabile };
// "", "Attuato", "Attuato in parte", "Non attuato", "Non applicabile".
std::string_view TestoStatoAgID(StatoAgID stato);

// How the school meets one control.
struct AttuazioneAgID {
    std::string id;
    StatoAgID stato = StatoAgID::DaValutare;
    std::string modalita; // how it is implemented
    std::string fonte;    // the project's data it was derived from; empty once the user has set it
    bool operator==(const AttuazioneAgID&) const = default;
};

// The implementation form's node (frame TFrameMisureAgID).
class SezMisureAgID final : public ModelloSezione {
public:
    explicit SezMisureAgID(Interazione& interazione) : ModelloSezione(interazione) {}

    Sezione Tipo() const override { return Sezione::sezMisureAgID; }
    void CaricaSezione(const TDatiNodo& lista) override;
    TDatiNodo SalvaSezione() const override;

    std::string xResponsabile, xRappresentante, xData; // who signs the form, and when
    std::vector<AttuazioneAgID> voci;

    const AttuazioneAgID* Di(std::string_view id) const;
    // Stores the row as the user set it (its source is cleared) and saves.
    void Imposta(AttuazioneAgID voce);
};

// The row the form shows for a control: the user's when set, else the one derived from the project, else an
// empty row to assess.
AttuazioneAgID AttuazioneMostrata(const SezMisureAgID& sezione, const std::vector<AttuazioneAgID>& derivate,
                                  std::string_view id);

} // namespace custos
