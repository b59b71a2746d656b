#pragma once

#include "store/TabellaNodi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace custos {

class Interazione;

// The structural commands of the project tree, on the project table. Texts are Windows-1252.

// The tree's order of siblings: by name ignoring case, equal names in key order.
bool OrdineAlbero(const TNodo& a, const TNodo& b);
// Siblings in that order.
std::vector<TNodo> FigliOrdinati(TabellaNodi& tabella, std::optional<int32_t> parent);

// Whether the move buttons may act on a node: a personal database, not one of the fixed nodes.
bool NodoSpostabile(const TNodo& nodo);

// The nodes shown at the side of a node, for the move buttons.
std::optional<int32_t> FratelloSuccessivo(TabellaNodi& tabella, const TNodo& nodo);
std::optional<int32_t> FratelloPrecedente(TabellaNodi& tabella, const TNodo& nodo);

// Inserts a child of `parent`; returns its key.
int32_t InserisciNodo(TabellaNodi& tabella, int32_t parent, int32_t icona, int32_t tipo, int32_t gruppo);

// Deletes a node with its branch after the confirmation; returns the parent to make current, or
// nothing when the node stays.
std::optional<int32_t> EliminaNodo(TabellaNodi& tabella, int32_t codice, Interazione& interazione);

// Copies a node and its children, not its grandchildren, beside it; returns the copy's key.
int32_t DuplicaNodo(TabellaNodi& tabella, int32_t codice);

// Exchanges the keys of two nodes and of the parents of their children, so that the node takes
// its neighbour's place in key order. Returns the key the moved node now has.
int32_t SpostaNodo(TabellaNodi& tabella, int32_t codice, int32_t vicino);

// Drag and drop: whether `codice` may become a child of `destinazione` (never below itself).
bool TrascinamentoAmmesso(TabellaNodi& tabella, int32_t codice, int32_t destinazione);
void SpostaSotto(TabellaNodi& tabella, int32_t codice, int32_t destinazione);
// Copies the whole branch under `destinazione` with new keys; returns the copy's key.
int32_t CopiaSotto(TabellaNodi& tabella, int32_t codice, int32_t destinazione);

// The in-place editor's new name, cut to the field's length.
void RinominaNodo(TabellaNodi& tabella, int32_t codice, const std::string& nome);

} // namespace custos
