/*
 * Checks the stored register nodes for missing data-protection obligations and returns findings,
 * each naming the node to open and, where one applies, the entry to select. Each section is loaded
 * into a fresh model that shares one InterazioneScriptata. Because the models are filled through
 * CaricaSezione and never bound to a destination, a Salva on them writes nothing. The checks run
 * in a fixed order: controller and DPO details, then each project data bank against the processing
 * register, then external processors, then the people who process data against their
 * authorisations.
 */
#include "sections/VerificaAdempimenti.h"

#include "sections/NodiGdpr.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezTitolareRpd.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

namespace custos {

namespace {

// The node's section as stored; an absent node reads as an empty one.
template <typename Sezione>
void Leggi(TabellaNodi& tabella, std::string_view nodo, Sezione& sezione) {
    const auto d = tabella.DatiPerNome(nodo);
    sezione.CaricaSezione(d ? *d : TDatiNodo());
}

// True only with at least one legal basis whose art6 text is not blank, and no blank one among
// them; an empty list counts as missing.
bool BaseCompleta(const Trattamento& t) {
    if (t.basi.empty()) {
        return false;
    }
    for (const auto& b : t.basi) {
        if (Trim(b.art6).empty()) {
            return false;
        }
    }
    return true;
}

// The same rule for retention: there must be at least one entry, and no entry may have a blank
// period.
bool ConservazioneCompleta(const Trattamento& t) {
    if (t.conservazione.empty()) {
        return false;
    }
    for (const auto& c : t.conservazione) {
        if (Trim(c.periodo).empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<Mancanza> VerificaAdempimenti(TabellaNodi& tabella) {
    std::vector<Mancanza> out;
    // A single interaction serves all four models read below.
    InterazioneScriptata muta;
    const std::string rpd(kNodoTitolareRpd);

    SezTitolareRpd titolare(muta);
    Leggi(tabella, kNodoTitolareRpd, titolare);
    // The contact checks apply only once a DPO is designated; without one, this single finding
    // replaces them.
    if (!titolare.RpdDesignato()) {
        out.push_back({"Manca il responsabile della protezione dei dati (RPD), obbligatorio per ogni scuola statale "
                       "(art. 37 del Regolamento UE 2016/679).",
                       rpd, {}});
    } else {
        // Either an e-mail or a PEC address is enough; only when both are blank is there a
        // finding.
        if (Trim(titolare.xRpdEmail).empty() && Trim(titolare.xRpdPec).empty()) {
            out.push_back({"Il responsabile della protezione dei dati non ha un indirizzo e-mail o PEC da "
                           "pubblicare (art. 37, par. 7).",
                           rpd, {}});
        }
        if (Trim(titolare.xRpdDataComunicazione).empty()) {
            out.push_back({"I dati di contatto del responsabile della protezione dei dati non risultano "
                           "comunicati al Garante (art. 37, par. 7).",
                           rpd, {}});
        }
    }
    // Checked whether or not a DPO exists, and filed under the same node.
    if (Trim(titolare.xTitolarePec).empty()) {
        out.push_back({"Manca l'indirizzo PEC della scuola.", rpd, {}});
    }

    SezRegistroTrattamenti registro(muta);
    Leggi(tabella, kNodoRegistroTrattamenti, registro);
    const std::string reg(kNodoRegistroTrattamenti);
    // The banks come from the project, not from the register, so a register entry with no matching
    // bank is never reported.
    for (const auto& banca : BancheDatiProgetto(tabella)) {
        const Trattamento* t = registro.Voce(banca.nome);
        if (!t) {
            out.push_back({"La banca dati \"" + banca.nome +
                               "\" non \xE8 ancora nel registro dei trattamenti: verificare la base giuridica e i "
                               "tempi di conservazione proposti.",
                           reg, banca.nome});
            // With no register entry, the basis and retention checks would have nothing to read,
            // so this bank gets only this finding.
            continue;
        }
        // A bank in the register can yield both of the next two findings.
        if (!BaseCompleta(*t)) {
            out.push_back({"La banca dati \"" + banca.nome + "\" non ha una base giuridica per ogni finalit\xE0 "
                                                             "(art. 6 del Regolamento).",
                           reg, banca.nome});
        }
        if (!ConservazioneCompleta(*t)) {
            out.push_back({"La banca dati \"" + banca.nome + "\" non ha i tempi di conservazione dei dati (art. 30, "
                                                             "par. 1, lett. f).",
                           reg, banca.nome});
        }
    }

    SezResponsabiliEsterni responsabili(muta);
    Leggi(tabella, kNodoResponsabiliEsterni, responsabili);
    // Only the contract date is checked; a processor with an empty name still gets a finding, with
    // an empty voce.
    for (const auto& r : responsabili.voci) {
        if (Trim(r.dataContratto).empty()) {
            out.push_back({"Il responsabile del trattamento \"" + r.nome +
                               "\" non ha la data del contratto o dell'accordo (art. 28, par. 3).",
                           std::string(kNodoResponsabiliEsterni), r.nome});
        }
    }

    SezAutorizzazioni autorizzazioni(muta);
    Leggi(tabella, kNodoAutorizzazioni, autorizzazioni);
    // A person counts as authorised only with an authorisation whose date is not blank. A missing
    // authorisation and an empty date give the same finding.
    for (const auto& persona : PersoneIncaricate(tabella)) {
        const Autorizzazione* a = autorizzazioni.Di(persona);
        if (!a || Trim(a->data).empty()) {
            out.push_back({persona + " tratta dati senza un'autorizzazione (art. 29 del Regolamento, art. "
                                     "2-quaterdecies del Codice).",
                           std::string(kNodoAutorizzazioni), persona});
        }
    }
    return out;
}

} // namespace custos
