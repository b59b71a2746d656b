/*
 * Handles the print options. MostraOpzioniStampa clears the annex ticks kept in the document state
 * and returns each annex's default tick. OpzioniStampaOK asks where to save, then writes the
 * manual from the Manuale.rtf template unless only the annexes are wanted. Unless the annexes are
 * excluded, it stores the ticks and runs the Manall.dat template. Each document made is opened.
 */
#include "report/OpzioniStampa.h"

#include "documents/GeneraDocumento.h"
#include "report/Report.h"
#include "shell/Installazione.h"
#include "shell/Videoscrittura.h"
#include "store/Errori.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace fs = std::filesystem;

std::array<bool, kNumAllegati> MostraOpzioniStampa(StatoDocumenti& stato) {
    stato.AllegatiSelezionati.fill(false);
    std::array<bool, kNumAllegati> spunte{};
    for (std::size_t i = 0; i < kNumAllegati; ++i) {
        // Defaults come from the annex table; the state holds no tick until OK stores them.
        spunte[i] = Allegati()[i].predefinito;
    }
    return spunte;
}

bool OpzioniStampaOK(const Ambiente& amb, StatoDocumenti& stato, ModoStampa modo,
                     const std::array<bool, kNumAllegati>& spunte) {
    Interazione& inter = amb.interazione;
    stato.NuovoComando();
    const fs::path cartella = amb.ProgettoCorrente.parent_path();
    Interazione::DialogoFile dialogo;
    dialogo.titolo = "Crea documento";
    dialogo.filtro = "Documenti (*.rtf)|*.rtf|Tutti i File (*.*)|*.*";
    dialogo.estensione = "rtf";
    dialogo.nomeFile = modo == ModoStampa::SoloAllegati ? "Allegati.rtf" : "Manuale.rtf";
    dialogo.cartella = cartella.string();
    dialogo.confermaSovrascrittura = true;
    const auto scelto = inter.FileDaSalvare(dialogo);
    if (!scelto) {
        return false;
    }
    const fs::path percorso(*scelto);
    if (modo != ModoStampa::SoloAllegati) {
        // The manual's failures are reported here, and a failure stops before the annexes are
        // made.
        try {
            GeneraDocumento(amb, stato, amb.inst.CartellaModelli / "Manuale.rtf", percorso);
        } catch (const Errore& e) {
            // The cause (a full disk, a permission) is told: "already open" is seldom why on this system.
            inter.Informazione("Errore nella scrittura del file!\r\n\r\n" + std::string(e.what()));
            return false;
        } catch (const std::exception&) {
            inter.Informazione("Errore nella scrittura del file!\r\n\r\nAccertarsi che il file non sia gi\xE0 aperto");
            return false;
        }
        ApriProdotto(amb, stato, percorso);
    }
    if (modo == ModoStampa::SenzaAllegati) {
        return true;
    }
    // The ticks must be in the state before the annex template runs, because its conditions read
    // them.
    stato.AllegatiSelezionati = spunte;
    // The annexes of a manual always go beside the project, whatever folder the manual went to.
    const fs::path allegati = modo == ModoStampa::SoloAllegati ? percorso : cartella / "Allegati.rtf";
    // ElaboraModello tells the user of its own failures, so only false is returned here.
    if (!ElaboraModello(amb, stato, allegati, amb.inst.CartellaModelli / "Manall.dat")) {
        return false;
    }
    ApriProdotto(amb, stato, allegati);
    return true;
}

} // namespace custos
