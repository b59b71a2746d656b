/*
 * Holds the fixed table that tells, for each node kind, which frame to show, which section to load
 * and how to set the navigator, and answers lookups on it. The table is built once, on first use,
 * inside CatalogoSezioni and lives until exit, so the references that it and VoceDaTipo return
 * never dangle. NomeSezione and FinalitaPerTipo give a section's name and a registry kind's
 * purposes list.
 */
#include "sections/Catalogo.h"

#include "store/Vocabolari.h"

namespace custos {

const std::vector<VoceSezione>& CatalogoSezioni() {
    // Kinds 13 and 14 are absent and get VoceDaTipo's default entry. Kinds 5 to 9 all load the
    // database section with an editable name. Only kind 0 shows the definitions, and only kind 4
    // has the insert-database button.
    static const std::vector<VoceSezione> voci = {
        {0, Frame::TFramePagina, Sezione::Nessuna, true, false, false},
        {1, Frame::TFrameDescrizione, Sezione::Nessuna, false, false, false},
        {2, Frame::TFrameScuola, Sezione::sezScuola, false, false, false},
        {3, Frame::TFrameAnagrafica, Sezione::sezAnagrafica, false, false, false},
        {4, Frame::TFrameDescrizione, Sezione::Nessuna, false, true, false},
        {5, Frame::TFrameBancaDati, Sezione::sezBancaDati, false, false, true},
        {6, Frame::TFrameBancaDati, Sezione::sezBancaDati, false, false, true},
        {7, Frame::TFrameBancaDati, Sezione::sezBancaDati, false, false, true},
        {8, Frame::TFrameBancaDati, Sezione::sezBancaDati, false, false, true},
        {9, Frame::TFrameBancaDati, Sezione::sezBancaDati, false, false, true},
        {10, Frame::TFrameRischio, Sezione::sezRischio, false, false, false},
        {11, Frame::TFrameSoftware, Sezione::sezSoftware, false, false, false},
        {12, Frame::TFrameHardware, Sezione::sezHardware, false, false, false},
        {15, Frame::TFrameIncarichi, Sezione::sezIncarichi, false, false, false},
        {16, Frame::TFrameGruppoPrivacy, Sezione::sezGruppoPrivacy, false, false, false},
        {17, Frame::TFrameDescrizione, Sezione::Nessuna, false, false, false},
        {18, Frame::TFrameTitolareRpd, Sezione::sezTitolareRpd, false, false, false},
        {19, Frame::TFrameRegistroTrattamenti, Sezione::sezRegistroTrattamenti, false, false, false},
        {20, Frame::TFrameResponsabiliEsterni, Sezione::sezResponsabiliEsterni, false, false, false},
        {21, Frame::TFrameAutorizzazioni, Sezione::sezAutorizzazioni, false, false, false},
        {22, Frame::TFrameViolazioni, Sezione::sezViolazioni, false, false, false},
        {23, Frame::TFrameValutazioniImpatto, Sezione::sezValutazioniImpatto, false, false, false},
        {24, Frame::TFrameMisureAgID, Sezione::sezMisureAgID, false, false, false},
    };
    return voci;
}

const VoceSezione& VoceDaTipo(int32_t tiposin) {
    // A default-built entry (tiposin -1, description frame, no section, every flag off) shared by
    // every unlisted kind.
    static const VoceSezione altro{};
    // Linear scan. Each kind appears once in the table, so the first match is the only one.
    for (const auto& v : CatalogoSezioni()) {
        if (v.tiposin == tiposin) {
            return v;
        }
    }
    return altro;
}

// Returns views of string literals, which live for the whole program. Nessuna gives an empty view,
// as for kinds 0, 1, 4 and 17.
std::string_view NomeSezione(Sezione sezione) {
    switch (sezione) {
    case Sezione::sezScuola: return "sezScuola";
    case Sezione::sezAnagrafica: return "sezAnagrafica";
    case Sezione::sezBancaDati: return "sezBancaDati";
    case Sezione::sezRischio: return "sezRischio";
    case Sezione::sezSoftware: return "sezSoftware";
    case Sezione::sezHardware: return "sezHardware";
    case Sezione::sezIncarichi: return "sezIncarichi";
    case Sezione::sezGruppoPrivacy: return "sezGruppoPrivacy";
    case Sezione::sezTitolareRpd: return "sezTitolareRpd";
    case Sezione::sezRegistroTrattamenti: return "sezRegistroTrattamenti";
    case Sezione::sezResponsabiliEsterni: return "sezResponsabiliEsterni";
    case Sezione::sezAutorizzazioni: return "sezAutorizzazioni";
    case Sezione::sezViolazioni: return "sezViolazioni";
    case Sezione::sezValutazioniImpatto: return "sezValutazioniImpatto";
    case Sezione::sezMisureAgID: return "sezMisureAgID";
    case Sezione::Nessuna: break;
    }
    return {};
}

const std::vector<std::string>& FinalitaPerTipo(int32_t tiposin) {
    static const std::vector<std::string> nessuna;
    // Kinds 6 and 7 share one list. Every other kind, 5 included, gets the static empty vector.
    switch (tiposin) {
    case 6:
    case 7: return FinalitaPersonale();
    case 8: return FinalitaFornitori();
    case 9: return FinalitaGenerali();
    default: return nessuna;
    }
}

} // namespace custos
