#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

enum class Sezione { Nessuna, sezScuola, sezAnagrafica, sezBancaDati, sezRischio, sezSoftware, sezHardware,
                     sezIncarichi, sezGruppoPrivacy, sezTitolareRpd, sezRegistroTrattamenti, sezResponsabiliEsterni,
                     sezAutorizzazioni, sezViolazioni, sezValutazioniImpatto, sezMisureAgID };

// The frame that a node kind shows beside the tree.
enum class Frame { TFramePagina, TFrameDescrizione, TFrameScuola, TFrameAnagrafica, TFrameBancaDati, TFrameRischio, TFrameSoftware,
                   TFrameHardware, TFrameIncarichi, TFrameGruppoPrivacy, TFrameTitolareRpd, TFrameRegistroTrattamenti,
                   TFrameResponsabiliEsterni, TFrameAutorizzazioni, TFrameViolazioni, TFrameValutazioniImpatto,
                   TFrameMisureAgID };

// What a node change does for one kind: the frame, the section it loads and the navigator's settings.
struct VoceSezione {
    int32_t tiposin = -1; // -1: every kind not listed
    Frame frame = Frame::TFrameDescrizione;
    Sezione sezione = Sezione::Nessuna;
    bool mostraDefinizioni = false;        // the viewer loads "Def.rtf" of the regulations folder
    bool bottoneInserisciBancaDati = false;
    bool nomeModificabile = false;         // the tree's in-place editing and the node-name box
};

// The listed kinds in table order.
const std::vector<VoceSezione>& CatalogoSezioni();
// The entry of a kind; unlisted kinds get the description frame.
const VoceSezione& VoceDaTipo(int32_t tiposin);
std::string_view NomeSezione(Sezione sezione);

// Fixed node names, found ignoring case.
inline constexpr std::string_view kNodoDatiGenerali = "Dati generali";
inline constexpr std::string_view kNodoAnagrafica = "Anagrafica";
inline constexpr std::string_view kNodoBancheDati = "Banche dati personali trattate";
inline constexpr std::string_view kNodoSoftware = "Software";
inline constexpr std::string_view kNodoHardware = "Hardware";
inline constexpr std::string_view kNodoIncarichi = "Incarichi";
inline constexpr std::string_view kNodoGruppoPrivacy = "Gruppo privacy";
inline constexpr std::string_view kBancaDatiAlunni = "Banca dati alunni";

// The purposes list of a registry kind: none for kind 5 (two choices instead), 11 for 6 and 7, 2 for 8,
// 24 for 9.
const std::vector<std::string>& FinalitaPerTipo(int32_t tiposin);

} // namespace custos
