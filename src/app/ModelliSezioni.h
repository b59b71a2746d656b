#pragma once

#include "risk/EditorQuestionario.h"
#include "sections/MisureAgID.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezBancaDati.h"
#include "sections/SezGruppoPrivacy.h"
#include "sections/SezHardware.h"
#include "sections/SezIncarichi.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezScuola.h"
#include "sections/SezSoftware.h"
#include "sections/SezTitolareRpd.h"
#include "sections/SezValutazioniImpatto.h"
#include "sections/SezViolazioni.h"

#include <cstdint>
#include <optional>

namespace custos {

struct TParam;

// One model per frame for the whole run, and the dispatch of a node change to the model of its kind.
class ModelliSezioni final {
public:
    ModelliSezioni(TabellaNodi& tabella, const TParam& param, Interazione& interazione);

    SezScuola scuola;
    SezAnagrafica anagrafica;
    SezBancaDati bancaDati;
    EditorQuestionario rischio;
    SezSoftware software;
    SezHardware hardware;
    SezIncarichi incarichi;
    SezGruppoPrivacy gruppoPrivacy;
    SezTitolareRpd titolareRpd;
    SezRegistroTrattamenti registroTrattamenti;
    SezResponsabiliEsterni responsabiliEsterni;
    SezAutorizzazioni autorizzazioni;
    SezViolazioni violazioni;
    SezValutazioniImpatto valutazioniImpatto;
    SezMisureAgID misureAgID;

    ModelloSezione* Modello(Sezione sezione);
    // Loads the node's section into its model and binds the model's saves to the node. Nothing happens
    // without a node or while `bloccoCambioNodo` is set.
    std::optional<VoceSezione> CambioNodo(std::optional<int32_t> codice, bool bloccoCambioNodo);

private:
    TabellaNodi& m_tabella;
};

} // namespace custos
