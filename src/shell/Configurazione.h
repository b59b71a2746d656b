#pragma once

#include "store/FileIni.h"
#include "store/Record.h"

#include <array>
#include <string>
#include <string_view>

namespace custos {

// Sections and keys of "Custos.ini".
namespace ini {
inline constexpr std::string_view SezEditor = "SELEZIONE EDITOR";
inline constexpr std::string_view EditorImpostato = "EDITOR IMPOSTATO";
inline constexpr std::string_view SezImpostazione = "IMPOSTAZIONE RELAZIONE";
inline constexpr std::string_view VisualizzaSubito = "VISUALIZZA SUBITO";
inline constexpr std::string_view MargineSuperiore = "MARGINE SUPERIORE";
inline constexpr std::string_view MargineInferiore = "MARGINE INFERIORE";
inline constexpr std::string_view MargineSinistro = "MARGINE SINISTRO";
inline constexpr std::string_view MargineDestro = "MARGINE DESTRO";
inline constexpr std::string_view SezRelazione = "RELAZIONE";
inline constexpr std::string_view NotificaOffice2000 = "NOTIFICA OFFICE 2000";
inline constexpr std::string_view NotificaOffice97 = "NOTIFICA OFFICE 97";
inline constexpr std::string_view SezCustos = "CUSTOS";
inline constexpr std::string_view PrimaEsecuzione = "PRIMA ESECUZIONE";
inline constexpr std::string_view UltimoProgetto = "ULTIMO PROGETTO";
inline constexpr std::string_view VisualizzaGrafico = "VISUALIZZA GRAFICO";
inline constexpr std::string_view PwSi = "PW SI";
inline constexpr std::string_view Pw = "PW";
inline constexpr std::string_view SezAperture = "APERTURE";
inline constexpr std::string_view SezScuola = "SCUOLA";
inline constexpr std::string_view Intestazione = "INTESTAZIONE";
inline constexpr std::string_view Nome = "NOME";
inline constexpr std::string_view Citta = "CITTA";
} // namespace ini

// Fills the parameters from the configuration file, with the defaults for what is missing.
TParam CaricaParametri(const FileIni& file);

// Writes the parameters that the options dialog keeps (not the first-run flag, the last project
// or the password, which have writers of their own).
void SalvaOpzioni(FileIni& file, const TParam& param);

inline constexpr int kNumRecenti = 4;
std::array<std::string, kNumRecenti> LeggiRecenti(const FileIni& file);
// Puts a path at the head of the recent list, unless it is already listed (ignoring case).
void AggiungiRecente(FileIni& file, const std::string& percorso);

// The main window's base title.
std::string TitoloBase(const TParam& param);

} // namespace custos
