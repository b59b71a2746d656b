/*
 * Reads the configuration file into a TParam and writes back the options-dialog subset, keeps the
 * recent-files list in keys FILE1 to FILE4 of the APERTURE section, and builds the main window
 * title from the school fields. Each read names a default, so a missing key never fails and yields
 * the fallback instead.
 */
#include "shell/Configurazione.h"

#include "store/Testo.h"

namespace custos {

TParam CaricaParametri(const FileIni& f) {
    // A default-constructed TParam supplies every fallback, so a missing key gives the same value
    // a fresh TParam holds.
    const TParam d;
    TParam p;
    p.Videoscrittura = f.LeggiTesto(ini::SezEditor, ini::EditorImpostato, d.Videoscrittura);
    p.VisualizzaSubito = f.LeggiBool(ini::SezImpostazione, ini::VisualizzaSubito, d.VisualizzaSubito);
    p.MargineSuperiore = f.LeggiIntero(ini::SezImpostazione, ini::MargineSuperiore, d.MargineSuperiore);
    p.MargineInferiore = f.LeggiIntero(ini::SezImpostazione, ini::MargineInferiore, d.MargineInferiore);
    p.MargineSinistro = f.LeggiIntero(ini::SezImpostazione, ini::MargineSinistro, d.MargineSinistro);
    p.MargineDestro = f.LeggiIntero(ini::SezImpostazione, ini::MargineDestro, d.MargineDestro);
    p.NotificaOffice2000 = f.LeggiBool(ini::SezRelazione, ini::NotificaOffice2000, d.NotificaOffice2000);
    p.NotificaOffice97 = f.LeggiBool(ini::SezRelazione, ini::NotificaOffice97, d.NotificaOffice97);
    p.PrimaEsecuzione = f.LeggiBool(ini::SezCustos, ini::PrimaEsecuzione, d.PrimaEsecuzione);
    p.UltimoProgetto = f.LeggiTesto(ini::SezCustos, ini::UltimoProgetto, d.UltimoProgetto);
    p.VisualizzaGrafico = f.LeggiBool(ini::SezCustos, ini::VisualizzaGrafico, d.VisualizzaGrafico);
    p.PasswordRichiesta = f.LeggiBool(ini::SezCustos, ini::PwSi, d.PasswordRichiesta);
    // The three school fields fall back to empty text rather than to the members of d.
    p.IntestazioneScuola = f.LeggiTesto(ini::SezScuola, ini::Intestazione, "");
    p.NomeScuola = f.LeggiTesto(ini::SezScuola, ini::Nome, "");
    p.CittaScuola = f.LeggiTesto(ini::SezScuola, ini::Citta, "");
    return p;
}

void SalvaOpzioni(FileIni& f, const TParam& p) {
    f.ScriviTesto(ini::SezEditor, ini::EditorImpostato, p.Videoscrittura);
    f.ScriviBool(ini::SezImpostazione, ini::VisualizzaSubito, p.VisualizzaSubito);
    f.ScriviIntero(ini::SezImpostazione, ini::MargineSuperiore, p.MargineSuperiore);
    f.ScriviIntero(ini::SezImpostazione, ini::MargineInferiore, p.MargineInferiore);
    f.ScriviIntero(ini::SezImpostazione, ini::MargineSinistro, p.MargineSinistro);
    f.ScriviIntero(ini::SezImpostazione, ini::MargineDestro, p.MargineDestro);
    f.ScriviBool(ini::SezRelazione, ini::NotificaOffice2000, p.NotificaOffice2000);
    f.ScriviBool(ini::SezRelazione, ini::NotificaOffice97, p.NotificaOffice97);
    f.ScriviBool(ini::SezCustos, ini::VisualizzaGrafico, p.VisualizzaGrafico);
    f.ScriviBool(ini::SezCustos, ini::PwSi, p.PasswordRichiesta);
    f.ScriviTesto(ini::SezScuola, ini::Intestazione, p.IntestazioneScuola);
    f.ScriviTesto(ini::SezScuola, ini::Nome, p.NomeScuola);
    f.ScriviTesto(ini::SezScuola, ini::Citta, p.CittaScuola);
}

// Slot n holds key FILE(n+1); an absent key reads as empty text, so the array always has
// kNumRecenti entries.
std::array<std::string, kNumRecenti> LeggiRecenti(const FileIni& f) {
    std::array<std::string, kNumRecenti> r;
    for (int n = 0; n < kNumRecenti; ++n) {
        r[static_cast<std::size_t>(n)] = f.LeggiTesto(ini::SezAperture, "FILE" + std::to_string(n + 1), "");
    }
    return r;
}

void AggiungiRecente(FileIni& f, const std::string& percorso) {
    // A path that ValoreIniScrivibile rejects is dropped without touching the list.
    if (!ValoreIniScrivibile(percorso)) {
        return;
    }
    // The whole old list is read before any write, because the writes below overwrite the very
    // keys being shifted down.
    const auto vecchi = LeggiRecenti(f);
    for (const auto& v : vecchi) {
        if (UgualiSenzaMaiuscole(v, percorso)) {
            return;
        }
    }
    // The new path goes first and the others move down one slot, so the last one falls off: old A,
    // B, C, D plus P gives P, A, B, C. Empty slots shift like the others.
    f.ScriviTesto(ini::SezAperture, "FILE1", percorso);
    for (int n = 1; n < kNumRecenti; ++n) {
        f.ScriviTesto(ini::SezAperture, "FILE" + std::to_string(n + 1), vecchi[static_cast<std::size_t>(n - 1)]);
    }
}

std::string TitoloBase(const TParam& p) {
    // The header is cut to its first 150 bytes; shorter headers pass unchanged.
    const std::string intestazione = p.IntestazioneScuola.substr(0, 150);
    // Before the school is known (the first run) the separator would stand alone.
    if (intestazione.empty() || p.NomeScuola.empty()) {
        // With header "Istituto" and an empty name this gives "TARVO Custos  Istituto", without a
        // dangling separator.
        return "TARVO Custos  " + intestazione + p.NomeScuola;
    }
    return "TARVO Custos  " + intestazione + " - " + p.NomeScuola;
}

} // namespace custos
