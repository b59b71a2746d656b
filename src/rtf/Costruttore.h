#pragma once

#include "rtf/SalvaRTF.h"
#include "store/DatiNodo.h"

#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;

// A heading cell of a table being built.
struct Colonna {
    std::string testo;
    int32_t larghezza;
    uint8_t allineamento = 1;
    bool grassetto = true;
};

// Starts a table in the writer's state with its heading row; `allineamento` and `font` below 0 or
// null leave what the previous table of the run set.
void NuovaTabella(TTabella& t, const std::vector<Colonna>& colonne, int allineamento, const char* font);
// Adds an empty row (cells of width 0, not bold) and returns it.
std::vector<TValori>& NuovaRiga(TTabella& t);

// The fixed-width blocks that follow a count line ("#NumHardwareEstensione" ...); none when the
// count line is missing. Lines past the end of the list read as empty.
std::vector<std::vector<std::string>> Blocchi(const TDatiNodo& d, std::string_view conteggio, int righe,
                                              Interazione& interazione);

// One band of the risk factor R = M * P: the highest R it takes, how the legend names it and the
// deadline the analysis gives its measures. The analysis and the legend both read this table.
struct FasciaRischio {
    int massimo;
    const char* fattore;
    const char* scadenza;
    const char* descrizione;
};
const std::vector<FasciaRischio>& FasceRischio();
// The band of a risk factor; a factor above every band falls in the last one.
const FasciaRischio& FasciaDi(int rischio);

// How a personal database is processed: computerised unless its flag says otherwise (a database
// saved before the flag existed counts as computerised), on paper only when its flag says so.
bool BancaDatiInformatizzata(const TDatiNodo& d);
bool BancaDatiNonInformatizzata(const TDatiNodo& d);

// Appends `pezzo` to `testo` with `separatore` between them when `testo` is not empty.
void Accoda(std::string& testo, std::string_view separatore, std::string_view pezzo);

} // namespace custos
