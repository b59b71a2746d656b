#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;

std::string ValoreBool(bool valore);
// True only for exactly "TRUE".
bool BoolDaTesto(std::string_view testo);
// Empty gives 0 silently; anything but a decimal 32-bit integer shows one message and gives 0.
int32_t InteroDaTesto(std::string_view testo, Interazione& interazione);
// The same conversion without a message; empty when the text is not a decimal 32-bit integer.
std::optional<int32_t> InteroValido(std::string_view testo);

// Splits a line into fields 0 to n: a tab always ends a field, `separatore` only outside double quotes.
std::vector<std::string> DividiCampi(std::string_view riga, char separatore, int n);

// 1 + the largest integer value of a list column; 1 for an empty list.
int32_t ProssimoCodice(const std::vector<std::string>& colonna, Interazione& interazione);

// Creates every missing folder along the path; raises ErroreIO when one cannot be created.
void CreaCartelle(const std::filesystem::path& cartella);

// Opens a document with its program (an empty path starts the word processor); tells the user on failure.
void ApriDocumento(const std::string& percorso, Interazione& interazione);

// Asks before deleting the selected row of a list; false without a selection (after telling the user).
bool ConfermaEliminazione(bool rigaSelezionata, Interazione& interazione);

struct OpzioniRicerca {
    bool avanti = true;
    bool maiuscole = false; // match case
    bool paroleIntere = false;
};

struct Selezione {
    std::size_t inizio = 0;
    std::size_t lunghezza = 0;
};

// The next occurrence after (or before) the selection; empty when there is none.
std::optional<Selezione> TrovaTesto(std::string_view testo, Selezione selezione, std::string_view cerca,
                                    const OpzioniRicerca& opzioni);

} // namespace custos
