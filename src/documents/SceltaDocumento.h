#pragma once

#include "store/Record.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;
class LottoDocumenti;
class TabellaNodi;

// A list of persons and the entry chosen for the document at hand.
template <typename T>
struct ListaScelta {
    std::vector<T> voci;
    std::optional<std::size_t> scelta;

    // The chosen entry; none also when the choice points past the end.
    const T* Scelto() const { return scelta && *scelta < voci.size() ? &voci[*scelta] : nullptr; }
    void Svuota() {
        voci.clear();
        scelta.reset();
    }
};

// The persons chosen for the document being produced; lives as long as the program.
struct SceltaDocumento {
    ListaScelta<TInstEsterni> InstallatoriEsterni;
    ListaScelta<TRespInterno> ResponsabiliInterni;
    ListaScelta<TRespEsterni> ResponsabiliEsterni;
    ListaScelta<TRespAccesso> ResponsabiliAccesso;
    ListaScelta<TPersona> AmministratoriSistema;
    ListaScelta<TPersona> CustodiPassword;
    ListaScelta<TIncaricatiTrattamentoDocenti> Docenti;
    ListaScelta<TIncaricatiTrattamentoDocenti> Collaboratori;
    ListaScelta<TIncaricatiTrattamento> Incaricati;

    void Svuota();
    // Sets the chosen entry of a list by its name ("ResponsabiliInterni" ...); false for an unknown name.
    bool Scegli(std::string_view lista, std::optional<std::size_t> indice);
    // How many entries a list holds; none for a name that is not a list.
    std::optional<std::size_t> Voci(std::string_view lista) const;
};

// How the lists are read from the project: the data-choice dialog keeps one entry per distinct
// person in charge, the annexes' per-person series one per appointment.
enum class ModoIncaricati { Distinti, PerIncarico };

// Empties every list and fills it from the nodes "Anagrafica" and "Incarichi"; nothing is chosen.
void RiempiScelta(SceltaDocumento& scelta, TabellaNodi& progetto, Interazione& interazione, ModoIncaricati modo);

inline constexpr std::size_t kNumAllegati = 30;

// One annex of the print options: its condition name, caption and default tick.
struct Allegato {
    const char* condizione;
    const char* didascalia;
    bool predefinito;
};
const std::array<Allegato, kNumAllegati>& Allegati();
// Index of an annex by its condition name, or none.
std::optional<std::size_t> IndiceAllegato(std::string_view condizione);

struct IndiceDiritti;

// The program-wide state that document production reads and leaves behind for the next run.
struct StatoDocumenti {
    SceltaDocumento scelta;
    std::array<bool, kNumAllegati> AllegatiSelezionati{};
    std::string TitoloDocumento;
    std::string CodiceDocumento;
    // Every document written since the current command began, in order: what a cancelled run
    // reports and what the preview offers.
    std::vector<std::filesystem::path> prodotti;
    // Nothing could open a document in the current command and the user was told: the rest are only
    // written, so a series does not repeat the message once per letter.
    bool senzaVideoscrittura = false;
    // The batch that puts the current command's documents in place; none: each at once.
    LottoDocumenti* lotto = nullptr;
    // Each person's grants as the letters show them, built once per command: a letter series would
    // otherwise scan every appointment and grant once per letter.
    std::shared_ptr<const IndiceDiritti> diritti;

    void NuovoComando() {
        prodotti.clear();
        senzaVideoscrittura = false;
        diritti.reset();
    }
};

// The notice after a cancelled run, naming how many documents were written and left complete.
std::string MessaggioAnnullata(std::size_t scritti);
// The same for a run whose documents are put in place all together: none was, except `giaScritti`
// complete ones written before (earlier in the same command, or put in place early).
std::string MessaggioAnnullataSenzaScrivere(std::size_t giaScritti);
// The one notice of a run stopped by a failure (`causa` names the file and why), after which the
// earlier files stand as they were, except `giaScritti` complete documents written before.
std::string MessaggioInterrotta(const std::string& causa, std::size_t giaScritti);

} // namespace custos
