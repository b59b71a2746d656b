#pragma once

#include "sections/Catalogo.h"
#include "sections/Elenco.h"
#include "store/DatiNodo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

class Interazione;
class TabellaNodi;

// The working copy of one frame: loaded from a node's data list, saved back whole after every change.
class ModelloSezione {
public:
    explicit ModelloSezione(Interazione& interazione) : m_interazione(interazione) {}
    virtual ~ModelloSezione() = default;
    ModelloSezione(const ModelloSezione&) = delete;
    ModelloSezione& operator=(const ModelloSezione&) = delete;

    virtual Sezione Tipo() const = 0;
    // Resets every control first, so nothing of the node shown before survives; a key that cannot be
    // read leaves its control at the default and never stops the keys after it.
    virtual void CaricaSezione(const TDatiNodo& lista) = 0;
    // Exactly the section's lines, in the stored order.
    virtual TDatiNodo SalvaSezione() const = 0;

    // Stores the working copy where the view bound it (the focused node's row). Failures of the store
    // propagate: a lost change must be reported, not swallowed.
    void Salva() const {
        if (destinazione) {
            destinazione(SalvaSezione());
        }
    }

    std::function<void(const TDatiNodo&)> destinazione;
    Interazione& interazione() const { return m_interazione; }

private:
    Interazione& m_interazione;
};

// Loads the node's section into the model and makes its saves write to that node.
void CollegaNodo(ModelloSezione& modello, TabellaNodi& tabella, int32_t codice);

// Building blocks of the stored layouts.
namespace stored {

// A count key's value; absent, empty or negative gives 0, a non-number its message and 0.
int Conteggio(const TDatiNodo& lista, std::string_view chiave, Interazione& interazione);

// Rows of a family: with `posizione` the caption is the 1-based position and the keys fill columns 1..n,
// otherwise the keys fill columns 0..n-1.
void LeggiFamiglia(const TDatiNodo& lista, std::string_view chiaveConteggio, const std::vector<std::string_view>& chiavi,
                   bool posizione, Elenco& elenco, Interazione& interazione);
void ScriviFamiglia(TDatiNodo& lista, std::string_view chiaveConteggio, const std::vector<std::string_view>& chiavi,
                    bool posizione, const Elenco& elenco);

// A positional block after its count line: `larghezza` plain lines per row, read only when the count name is
// present. A row that would run past the end of the list, or into the line `fine` when given, ends the block.
void LeggiBlocco(const TDatiNodo& lista, std::string_view chiaveConteggio, std::size_t larghezza, Elenco& elenco,
                 Interazione& interazione, std::string_view fine = {});
void ScriviBlocco(TDatiNodo& lista, std::string_view chiaveConteggio, const Elenco& elenco);

} // namespace stored

// "SI" or "NO".
inline std::string SiNo(bool valore) { return valore ? "SI" : "NO"; }

} // namespace custos
