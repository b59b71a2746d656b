#pragma once

#include "shell/Ambiente.h"
#include "store/DatiNodo.h"
#include "store/TabellaNodi.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace custos {

struct StatoDocumenti;

// Each person in charge's grants, rendered, from one reading of the appointments list.
struct IndiceDiritti {
    std::shared_ptr<const TDatiNodo> da;
    std::unordered_map<std::string, std::string> testo;
};

// The text of a form-document tag, from the open project, the document choice and the parameters.
// Plain user text is made safe for RTF; the built fragments are RTF by design. The project is read
// once per resolver, so one resolver serves one document.
class RisolviVariabile final {
public:
    RisolviVariabile(const Ambiente& amb, StatoDocumenti& stato) : m_amb(amb), m_stato(stato) {}

    std::string operator()(std::string_view nome);

private:
    // The node's list shared with the rest of the run, or null.
    const TDatiNodo* Nodo(std::string_view nome);
    const std::shared_ptr<const TDatiNodo>& NodoCondiviso(std::string_view nome);
    const std::vector<TNodo>& BancheDati();
    std::string Valore(std::string_view nodo, std::string_view chiave);
    int Conteggio(const TDatiNodo& d, std::string_view chiave);
    bool Variante2000() const;
    bool Variante97() const;

    std::string Diritti(const std::string& persona);
    std::string TuttiINomi(std::string_view nodo, std::string_view conteggio, std::string_view cognome,
                           std::string_view nomeChiave);
    std::string FoglioFirme();
    std::string Luogo(const TDatiNodo& a, int i);
    std::string LuoghiTutti();
    std::string LuoghiOltre2();
    std::string Destinatari(bool primi);
    std::string AmbitoGeografico();
    std::string TabellaModalita();
    std::string Misure(std::string_view nome);

    Ambiente m_amb;
    StatoDocumenti& m_stato;
    std::map<std::string, std::shared_ptr<const TDatiNodo>, std::less<>> m_nodi;
    std::optional<std::optional<int32_t>> m_codiceBancheDati;
    std::optional<std::vector<TNodo>> m_bancheDati;
};

} // namespace custos
