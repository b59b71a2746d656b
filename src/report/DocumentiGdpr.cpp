/*
 * Runs the GDPR documents menu from a fixed catalogue of entries. Each entry produces either one
 * RTF or CSV file chosen through a save dialog, or a series of letters, one per item, written into
 * the project's folder together with a combined file. GeneraGdpr resets the command state and
 * sends the entry to Singolo or Serie. Both read the project through CompilaDatiGdpr and write
 * through a LottoDocumenti batch: the batch is confirmed to learn which files failed, or is
 * abandoned on a fault or a cancel. Breach, assessment and AgID documents also read the security
 * data first, and every failure ends in a single message box.
 */
#include "report/DocumentiGdpr.h"

#include "documents/GeneraDocumento.h"
#include "report/DatiGdpr.h"
#include "report/Report.h"
#include "report/ScritturaGdpr.h"
#include "report/ScritturaSicurezza.h"
#include "rtf/SalvaRTF.h"
#include "sections/Data.h"
#include "shell/Installazione.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"

#include <ctime>
#include <exception>
#include <optional>

namespace custos {

// Each entry holds the menu name, the caption, the code, the output name and whether it is a
// series; for a series the output name is the prefix of each letter. The vector is built once, so
// the pointers VoceGdprPerCodice returns remain valid.
const std::vector<VoceGdpr>& CatalogoGdpr() {
    static const std::vector<VoceGdpr> c = {
        {"mnuGdprRegistro", "Registro delle attivit\xE0 di trattamento (art. 30)", "GDPR.REGISTRO",
         "GDPR-Registro.rtf", false},
        {"mnuGdprRegistroCsv", "Registro delle attivit\xE0 di trattamento (CSV)", "GDPR.REGISTRO.CSV",
         "GDPR-Registro.csv", false},
        {"mnuGdprAutorizzazioni", "Autorizzazioni al trattamento (art. 29)", "GDPR.AUTORIZZAZIONI",
         "GDPR-Autorizzazione-", true},
        {"mnuGdprRpd", "Designazione del responsabile della protezione dei dati", "GDPR.RPD",
         "GDPR-Designazione-RPD.rtf", false},
        {"mnuGdprRpdGarante", "Dati per la comunicazione del RPD al Garante", "GDPR.RPD.GARANTE",
         "GDPR-Comunicazione-RPD.rtf", false},
        {"mnuGdprAccordi", "Accordi sul trattamento dei dati (art. 28)", "GDPR.ART28", "GDPR-Accordo-", true},
        {"mnuGdprInfAlunni", "Informativa per alunni e famiglie (art. 13)", "GDPR.INF.ALUNNI",
         "GDPR-Informativa-alunni.rtf", false},
        {"mnuGdprInfPersonale", "Informativa per il personale (art. 13)", "GDPR.INF.PERSONALE",
         "GDPR-Informativa-personale.rtf", false},
        {"mnuGdprInfFornitori", "Informativa per i fornitori (art. 13)", "GDPR.INF.FORNITORI",
         "GDPR-Informativa-fornitori.rtf", false},
        {"mnuGdprInfVideo", "Informativa sulla videosorveglianza", "GDPR.INF.VIDEO",
         "GDPR-Informativa-videosorveglianza.rtf", false},
        {"mnuGdprCartello", "Cartello della videosorveglianza", "GDPR.CARTELLO", "GDPR-Cartello-videosorveglianza.rtf",
         false},
        {"mnuGdprViolazioni", "Registro delle violazioni dei dati personali (art. 33, par. 5)", "GDPR.VIOLAZIONI",
         "GDPR-Registro-violazioni.rtf", false},
        {"mnuGdprViolazioniCsv", "Registro delle violazioni dei dati personali (CSV)", "GDPR.VIOLAZIONI.CSV",
         "GDPR-Registro-violazioni.csv", false},
        {"mnuGdprNotifica", "Bozza di notifica della violazione al Garante (art. 33)", "GDPR.NOTIFICA",
         "GDPR-Notifica-violazione.rtf", false},
        {"mnuGdprComunicazione", "Comunicazione della violazione agli interessati (art. 34)", "GDPR.COMUNICAZIONE",
         "GDPR-Comunicazione-interessati.rtf", false},
        {"mnuGdprValutazione", "Valutazione d'impatto sulla protezione dei dati (art. 35)", "GDPR.DPIA",
         "GDPR-Valutazione-impatto.rtf", false},
        {"mnuGdprAgid", "Modulo di implementazione delle misure minime AgID", "GDPR.AGID",
         "GDPR-Misure-minime-AgID.rtf", false},
        {"mnuGdprAgidCsv", "Misure minime AgID (CSV)", "GDPR.AGID.CSV", "GDPR-Misure-minime-AgID.csv", false},
    };
    return c;
}

// Exact, case-sensitive comparison with the code; null when no entry matches.
const VoceGdpr* VoceGdprPerCodice(std::string_view codice) {
    for (const auto& v : CatalogoGdpr()) {
        if (codice == v.codice) {
            return &v;
        }
    }
    return nullptr;
}

// Only the two series have a combined file; every other code gives an empty name.
std::string FileRaccolta(const VoceGdpr& voce) {
    const std::string_view codice = voce.codice;
    if (codice == "GDPR.AUTORIZZAZIONI") return "GDPR-Autorizzazioni.rtf";
    if (codice == "GDPR.ART28") return "GDPR-Accordi.rtf";
    return {};
}

namespace {

namespace fs = std::filesystem;

// The ".CSV" suffix of the code decides CSV output, and with it the dialog's filter and extension.
bool Csv(const VoceGdpr& voce) { return std::string_view(voce.codice).ends_with(".CSV"); }

enum class Argomento { Nessuno, Violazione, Valutazione };

// The documents about one breach or one assessment, which must be chosen first.
Argomento ArgomentoDi(const VoceGdpr& voce) {
    const std::string_view c = voce.codice;
    if (c == "GDPR.NOTIFICA" || c == "GDPR.COMUNICAZIONE") return Argomento::Violazione;
    if (c == "GDPR.DPIA") return Argomento::Valutazione;
    return Argomento::Nessuno;
}

// The documents that read the breach register, the assessments or the AgID form.
bool DiSicurezza(const VoceGdpr& voce) {
    // The prefixes also cover the CSV codes, so those read the security data too.
    const std::string_view c = voce.codice;
    return c.starts_with("GDPR.VIOLAZIONI") || c.starts_with("GDPR.AGID") || ArgomentoDi(voce) != Argomento::Nessuno;
}

// Tells CompilaDatiSicurezza whether to read the AgID form from the templates folder.
bool AgID(const VoceGdpr& voce) { return std::string_view(voce.codice).starts_with("GDPR.AGID"); }

// Called only for RTF output. `scelta` is the chosen breach or assessment and is read only by the
// notification, the communication and the assessment. A code not listed here writes nothing.
void ScriviSicurezza(TSalvaRTF& rtf, const VoceGdpr& voce, const DatiGdpr& dati, const DatiSicurezza& s,
                     std::size_t scelta) {
    const std::string_view c = voce.codice;
    const std::string titolo = voce.didascalia;
    if (c == "GDPR.VIOLAZIONI") {
        ScriviRegistroViolazioni(rtf, dati, s, titolo);
    } else if (c == "GDPR.NOTIFICA") {
        ScriviNotificaGarante(rtf, dati, s, scelta, titolo);
    } else if (c == "GDPR.COMUNICAZIONE") {
        ScriviComunicazioneInteressati(rtf, dati, s, scelta, titolo);
    } else if (c == "GDPR.DPIA") {
        ScriviValutazioneImpatto(rtf, dati, s, scelta, titolo);
    } else if (c == "GDPR.AGID") {
        ScriviModuloAgID(rtf, dati, s, titolo);
    }
}

// The dialog starts in the project's folder with the catalogue's file name and asks before
// overwriting; an empty optional means the user cancelled.
std::optional<fs::path> ChiediUscita(const Ambiente& amb, const VoceGdpr& voce) {
    Interazione::DialogoFile d;
    d.titolo = "Crea documento";
    d.filtro = Csv(voce) ? "File CSV (*.csv)|*.csv|Tutti i File (*.*)|*.*" : "Documenti (*.rtf)|*.rtf|Tutti i File (*.*)|*.*";
    d.estensione = Csv(voce) ? "csv" : "rtf";
    d.nomeFile = voce.uscita;
    d.cartella = amb.ProgettoCorrente.parent_path().string();
    d.confermaSovrascrittura = true;
    const auto scelto = amb.interazione.FileDaSalvare(d);
    if (!scelto) {
        return std::nullopt;
    }
    return fs::path(*scelto);
}

// An Errore's message is passed on as it is; the text of any other exception is converted from
// UTF-8 to CP1252, with replacements.
std::string Causa(const std::exception& e) {
    if (dynamic_cast<const Errore*>(&e) != nullptr) {
        return e.what();
    }
    return Cp1252DaUtf8Sostituendo(e.what());
}

// The messages after the batch: the files it could not put in place, named; empty when all went.
std::string Mancanti(LottoDocumenti& lotto) {
    // Every line starts with "\r\n", so Singolo strips the first two characters and Serie appends
    // the lines after a heading.
    std::string mancanti;
    for (const auto& e : lotto.Conferma()) {
        mancanti += "\r\n" + Cp1252DaUtf8Sostituendo(e.Percorso().string()) + " (" + e.what() + ")";
    }
    return mancanti;
}

fs::path Singolo(const Ambiente& amb, StatoDocumenti& stato, const VoceGdpr& voce,
                 std::optional<std::size_t> numero) {
    // The breach or assessment is chosen before the file is asked for: with none there is nothing to write.
    std::optional<DatiSicurezza> sicurezza;
    std::size_t scelta = 0;
    if (DiSicurezza(voce)) {
        try {
            // A failure reading the security data ends the command before any file is asked for,
            // and the message counts the documents made so far.
            sicurezza = CompilaDatiSicurezza(amb.TabellaLavoro, amb.interazione,
                                             amb.inst.CartellaModelli / kFileMisureAgID, AgID(voce), std::time(nullptr));
        } catch (const std::exception& e) {
            amb.interazione.Informazione(MessaggioInterrotta(Causa(e), stato.prodotti.size()));
            return {};
        }
        const Argomento arg = ArgomentoDi(voce);
        if (arg != Argomento::Nessuno) {
            std::string motivo;
            // The reason is shown whether or not an index came back; only a returned index lets
            // the document go on.
            const auto i = arg == Argomento::Violazione ? ScegliViolazione(sicurezza->violazioni, numero, motivo)
                                                        : ScegliValutazione(sicurezza->valutazioni, numero, motivo);
            amb.interazione.Informazione(motivo);
            if (!i) {
                return {};
            }
            scelta = *i;
        }
    }
    const auto uscita = ChiediUscita(amb, voce);
    if (!uscita) {
        return {};
    }
    Interazione& inter = amb.interazione;
    // The waiting window here has no cancel; in Serie it has one.
    inter.AvviaAttesa("Operazione in corso...", false);
    const std::size_t prima = stato.prodotti.size();
    std::optional<std::string> guasto;
    {
        // The batch lives in this block, so it ends before the waiting window closes.
        LottoDocumenti lotto(amb, stato, true);
        TSalvaRTF rtf;
        try {
            const DatiGdpr dati = CompilaDatiGdpr(amb.TabellaLavoro, inter, TestoData(Oggi()));
            const std::string_view codice = voce.codice;
            if (Csv(voce)) {
                // The breach and AgID CSVs come from the security data, which DiSicurezza made
                // sure was read; any other CSV is the register.
                const std::string csv = codice == "GDPR.VIOLAZIONI.CSV" ? RegistroViolazioniCsv(*sicurezza)
                                        : codice == "GDPR.AGID.CSV"    ? ModuloAgIDCsv(*sicurezza)
                                                                       : RegistroCsv(dati);
                ScriviFileAtomico(*uscita, csv, &lotto.File());
            } else {
                PreparaScrittura(rtf, amb, lotto, *uscita);
                rtf.Apri(*uscita);
                if (sicurezza) {
                    ScriviSicurezza(rtf, voce, dati, *sicurezza, scelta);
                } else {
                    ScriviDocumentoGdpr(rtf, voce, dati);
                }
                rtf.Chiudi();
            }
            stato.prodotti.push_back(*uscita);
            if (amb.parametri.VisualizzaSubito) {
                ApriProdotto(amb, stato, *uscita);
            }
        } catch (const std::exception& e) {
            // On any exception both the open RTF and the batch are abandoned, and the message
            // names the output file.
            rtf.Abbandona();
            guasto = Causa(e) + "\r\n\r\nNome file: " + Cp1252DaUtf8Sostituendo(uscita->string());
            lotto.Abbandona();
        }
        // The batch is confirmed only after success; the first "\r\n" is removed so that the list
        // reads as one message.
        if (!guasto) {
            if (const std::string m = Mancanti(lotto); !m.empty()) {
                guasto = m.substr(2);
            }
        }
    }
    inter.ChiudiAttesa();
    if (guasto) {
        inter.Informazione(MessaggioInterrotta(*guasto, prima));
        return {};
    }
    return *uscita;
}

fs::path Serie(const Ambiente& amb, StatoDocumenti& stato, const VoceGdpr& voce) {
    Interazione& inter = amb.interazione;
    DatiGdpr dati;
    try {
        dati = CompilaDatiGdpr(amb.TabellaLavoro, inter, TestoData(Oggi()));
    } catch (const std::exception& e) {
        inter.Informazione(MessaggioInterrotta(Causa(e), stato.prodotti.size()));
        return {};
    }
    // An empty list stops the series with a message; every code other than GDPR.ART28 gets the
    // authorisations' wording.
    const std::vector<std::string> elementi = ElementiSerie(voce, dati);
    if (elementi.empty()) {
        inter.Informazione(std::string_view(voce.codice) == "GDPR.ART28"
                               ? "Nessun responsabile del trattamento (art. 28) nel progetto: non c'\xE8 alcun accordo da "
                                 "creare."
                               : "Nessuna persona negli incarichi del progetto: non c'\xE8 alcuna autorizzazione da creare.");
        return {};
    }
    const fs::path cartella = amb.ProgettoCorrente.parent_path();
    const fs::path raccolta = cartella / FileRaccolta(voce);
    const std::size_t prima = stato.prodotti.size();
    std::optional<std::string> guasto;
    bool annullato = false;
    std::string mancanti;
    // Reported on a cancel or failure: the earlier count plus what Abbandona returns.
    std::size_t giaScritti = prima;
    inter.AvviaAttesa("Operazione in corso...", true);
    {
        // Every letter and the combined file go in place together at the end, or none: a cancelled or failed
        // run leaves the folder as it was.
        LottoDocumenti lotto(amb, stato, true);
        TSalvaRTF unico;
        fs::path corrente;
        try {
            // `corrente` always names the file being written, so a failure message points at it.
            corrente = raccolta;
            PreparaScrittura(unico, amb, lotto, raccolta);
            unico.Apri(raccolta);
            for (std::size_t i = 0; i < elementi.size(); ++i) {
                // Checked between letters, so that every letter written is whole.
                if (inter.AnnullaOperazione()) {
                    annullato = true;
                    break;
                }
                // The name is the prefix, the 1-based number and a hyphen, then the item made
                // file-safe, then ".rtf". For example, the third accord gets a name starting
                // "GDPR-Accordo-3-".
                const std::string nome = NomeFileAdatto(std::string(voce.uscita) + std::to_string(i + 1) + "-",
                                                        NomeFileSicuro(elementi[i]), ".rtf");
                // The percentage is taken before each letter: with 4 items it shows 0, 25, 50 and
                // 75, never 100.
                inter.AggiornaAttesa(nome, static_cast<int>(i * 100 / elementi.size()));
                // The name is built in CP1252 and converted to UTF-8 for the path.
                corrente = cartella / Utf8DaCp1252(nome);
                TSalvaRTF rtf;
                PreparaScrittura(rtf, amb, lotto, corrente);
                rtf.Apri(corrente);
                ScriviElementoSerie(rtf, voce, dati, i);
                rtf.Chiudi();
                stato.prodotti.push_back(corrente);
                // Pages are broken only between items, so the combined file starts without a blank
                // page.
                if (i > 0) {
                    unico.SaltoPagina();
                }
                // Each item is written twice: to its own letter and to the combined file.
                ScriviElementoSerie(unico, voce, dati, i);
            }
            if (!annullato) {
                corrente = raccolta;
                unico.Chiudi();
                stato.prodotti.push_back(raccolta);
                // Only the file to print is opened, never one window per letter.
                ApriProdotto(amb, stato, raccolta);
            } else {
                unico.Abbandona();
            }
        } catch (const std::exception& e) {
            unico.Abbandona();
            guasto = Causa(e) + "\r\n\r\nNome file: " + Cp1252DaUtf8Sostituendo(corrente.string());
        }
        // A cancel or a failure abandons the whole batch; otherwise confirming it collects the
        // files that could not be put in place.
        if (annullato || guasto) {
            giaScritti = prima + lotto.Abbandona();
        } else {
            mancanti = Mancanti(lotto);
        }
    }
    inter.ChiudiAttesa();
    if (guasto) {
        inter.Informazione(MessaggioInterrotta(*guasto, giaScritti));
        return {};
    }
    if (annullato) {
        inter.Informazione(MessaggioAnnullataSenzaScrivere(giaScritti));
        return {};
    }
    if (!mancanti.empty()) {
        inter.Informazione("Alcuni documenti non sono stati creati:" + mancanti);
        return {};
    }
    return raccolta;
}

} // namespace

// The command state is reset before either flow. `numero` reaches only Singolo, for choosing a
// breach or an assessment. An empty path means nothing was produced.
std::filesystem::path GeneraGdpr(const Ambiente& amb, StatoDocumenti& stato, const VoceGdpr& voce,
                                 std::optional<std::size_t> numero) {
    stato.NuovoComando();
    return voce.serie ? Serie(amb, stato, voce) : Singolo(amb, stato, voce, numero);
}

} // namespace custos
