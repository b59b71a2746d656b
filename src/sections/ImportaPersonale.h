#pragma once

#include "sections/Data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace custos {

class Interazione;
class SezAnagrafica;
class TabellaNodi;

// A staff member in active service found in the interchange files.
struct TElenco {
    std::string id, cognome, nome, codiceFiscale, profilo, dataTermine;
};

inline constexpr std::string_view kFileAnagrafica = "panagral.txt";
inline constexpr std::string_view kFileServizi = "pservizi.txt";

// Asks for the person file (starting in `cartella`) and finds "pservizi.txt" beside it; empty when the
// user cancels or the service file is missing (after telling the user).
std::optional<std::filesystem::path> ScegliFileAnagrafica(Interazione& interazione,
                                                          const std::filesystem::path& cartella);
// "pservizi.txt" in the folder of the person file, letter case ignored; empty when there is none.
std::optional<std::filesystem::path> FileServizi(const std::filesystem::path& panagral, Interazione& interazione);

// The lines of a staff file in Windows-1252, whatever the school's system saved it in: UTF-8 (with or
// without a byte-order mark), UTF-16 with its mark, or Windows-1252 itself. `codifica` receives the
// encoding read, in the user's words. Raises ErroreDati naming the file and the line for a character
// that Windows-1252 cannot hold, and for a file that is none of these.
std::vector<std::string> RigheFilePersonale(const std::string& contenuto, const std::filesystem::path& file,
                                            std::string& codifica);

// The candidates of the two interchange files and how the files were read.
struct LetturaPersonale {
    std::vector<TElenco> candidati;
    // The files' names and the encodings they were read in.
    std::string fileAnagrafica, codificaAnagrafica;
    std::string fileServizi, codificaServizi;
    // Tax codes that more than one candidate carries, each with its persons ("1001 Rossi Mario").
    std::vector<std::pair<std::string, std::vector<std::string>>> codiciRipetuti;

    // "File letti: panagral.txt in UTF-8, pservizi.txt in Windows-1252."
    std::string Codifiche() const;
    // The warning about repeated tax codes; empty when there is none.
    std::string AvvisoCodiciRipetuti() const;
};

// Every person of the person file with a first service, in the service file's order, that is a staff
// service ("0" teacher, "1" administrative staff) not ended before `oggi`. Raises Errore naming the file
// or the text when a file cannot be read, is in an encoding that cannot be read, holds a line with an
// identifier and neither surname nor name (naming the line) or an end date that is not a date: the
// list is then never partial.
LetturaPersonale LeggiPersonale(const std::filesystem::path& panagral, const std::filesystem::path& pservizi,
                                const TData& oggi);
std::vector<TElenco> LeggiCandidati(const std::filesystem::path& panagral, const std::filesystem::path& pservizi,
                                    const TData& oggi);

// The dialog TFormImportaPersonale: the candidates not yet among the persons in charge, ticked, with their place.
class ImportaPersonale final {
public:
    struct Riga {
        TElenco persona;
        bool spuntata = true;
        std::string luogo;
        std::string Didascalia() const { return "  " + persona.id; }
    };

    // `anagrafica`: the controller and persons section, bound to its node.
    ImportaPersonale(SezAnagrafica& anagrafica, const std::vector<TElenco>& candidati);

    std::vector<Riga> righe;
    std::vector<std::string> luoghi; // the presso of the section's places, in list order
    std::string LuogoScelto;           // the chosen place; the first one at the start

    // True when there is nothing to import, after telling the user.
    bool NienteDaImportare();
    void SelezionaTutti(bool spunta);
    // A place chosen in the drop-down goes to every ticked row.
    void ScegliLuogo(const std::string& luogo);
    // "Conferma": the ticked rows join the persons in charge, each teacher gets an appointment on
    // "Banca dati alunni" in the node "Incarichi"; both nodes are written in one transaction. The
    // imported rows leave the list. Returns the number of persons added.
    std::size_t Conferma(TabellaNodi& tabella);

private:
    SezAnagrafica& m_anagrafica;
};

// The import without a screen (the command line): every candidate, or only those whose identifier is in
// `ids`, with `luogo` when given. Raises ErroreDati for an identifier that is not a candidate, before
// anything is written. Returns the number of persons added.
std::size_t ImportaPersonaleProgetto(TabellaNodi& tabella, const std::filesystem::path& panagral,
                                     const std::optional<std::string>& luogo, const std::vector<std::string>& ids,
                                     Interazione& interazione, const TData& oggi = Oggi());

} // namespace custos
