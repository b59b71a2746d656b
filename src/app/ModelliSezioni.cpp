/*
 * Builds each section model once for the run and routes a change of current node to the model of
 * that node's kind. CambioNodo looks the node up in the node table and finds its section entry
 * through VoceDaTipo. When the entry is the data-bank section, it first gives that model the
 * node's exact kind. CollegaNodo then loads the matching model and binds it to the node's code.
 * The table is held by reference, so it must outlive this object.
 */
#include "app/ModelliSezioni.h"

#include "store/TabellaNodi.h"

namespace custos {

ModelliSezioni::ModelliSezioni(TabellaNodi& tabella, const TParam& param, Interazione& interazione)
    : scuola(interazione, param), anagrafica(interazione), bancaDati(interazione), rischio(interazione),
      software(interazione), hardware(interazione), incarichi(interazione), gruppoPrivacy(interazione),
      titolareRpd(interazione), registroTrattamenti(interazione), responsabiliEsterni(interazione),
      autorizzazioni(interazione), violazioni(interazione),
      valutazioniImpatto(interazione), misureAgID(interazione),
      m_tabella(tabella) {
    // The software and hardware models ask the table whether a value is used elsewhere. The lambda
    // captures this, so those callbacks are valid only while this object lives at its address.
    const auto inUso = [this](int tipo, std::string_view testo) { return m_tabella.DatoInUso(tipo, testo); };
    software.DatoInUso = inUso;
    hardware.DatoInUso = inUso;
}

// Maps a section to its member model. Sezione::Nessuna, and any value without a case, fall through
// to nullptr.
ModelloSezione* ModelliSezioni::Modello(Sezione sezione) {
    switch (sezione) {
    case Sezione::sezScuola: return &scuola;
    case Sezione::sezAnagrafica: return &anagrafica;
    case Sezione::sezBancaDati: return &bancaDati;
    case Sezione::sezRischio: return &rischio;
    case Sezione::sezSoftware: return &software;
    case Sezione::sezHardware: return &hardware;
    case Sezione::sezIncarichi: return &incarichi;
    case Sezione::sezGruppoPrivacy: return &gruppoPrivacy;
    case Sezione::sezTitolareRpd: return &titolareRpd;
    case Sezione::sezRegistroTrattamenti: return &registroTrattamenti;
    case Sezione::sezResponsabiliEsterni: return &responsabiliEsterni;
    case Sezione::sezAutorizzazioni: return &autorizzazioni;
    case Sezione::sezViolazioni: return &violazioni;
    case Sezione::sezValutazioniImpatto: return &valutazioniImpatto;
    case Sezione::sezMisureAgID: return &misureAgID;
    case Sezione::Nessuna: break;
    }
    return nullptr;
}

std::optional<VoceSezione> ModelliSezioni::CambioNodo(std::optional<int32_t> codice, bool bloccoCambioNodo) {
    // An absent code or a set block returns nullopt before the table is read, so no model is
    // touched.
    if (!codice || bloccoCambioNodo) {
        return std::nullopt;
    }
    const auto nodo = m_tabella.Nodo(*codice);
    if (!nodo) {
        return std::nullopt;
    }
    // One section can cover several node kinds, so the data-bank model is told the node's own kind
    // before it is bound.
    const VoceSezione& voce = VoceDaTipo(nodo->tiposin);
    if (voce.sezione == Sezione::sezBancaDati) {
        bancaDati.ImpostaTipo(nodo->tiposin);
    }
    // A section without a model still returns its entry to the caller; it just loads nothing.
    if (auto* m = Modello(voce.sezione)) {
        CollegaNodo(*m, m_tabella, nodo->codice);
    }
    return voce;
}

} // namespace custos
