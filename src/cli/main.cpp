// custos-cli: batch front of the core. Produced files on standard output, messages on standard
// error; exit 0 on success, 1 on failure, 2 on bad usage.
#include "report/Catalogo.h"
#include "report/DocumentiGdpr.h"
#include "report/EsportaPdf.h"
#include "report/OpzioniStampa.h"
#include "report/Report.h"
#include "sections/ImportaPersonale.h"
#include "sections/NodiGdpr.h"
#include "sections/PiaCnil.h"
#include "sections/SezValutazioniImpatto.h"
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "shell/Password.h"
#include "store/ConversioneParadox.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace custos;

namespace {

// Options that come before the subcommand and apply to all of them; an empty `radice` means no
// --root was given.
struct Opzioni {
    std::string radice;
    bool si = false;
};

// An empty --root reaches Installazione::Trova as std::nullopt, not as an empty path; any other
// value is passed as given.
Installazione Inst(const Opzioni& o) {
    return Installazione::Trova(o.radice.empty() ? std::nullopt : std::optional<fs::path>(o.radice));
}

// Questions are echoed, and the default answer is Si only with --yes; without it every question
// that falls back to the default gets No.
InterazioneScriptata Interazione(const Opzioni& o) {
    InterazioneScriptata i;
    i.eco = true;
    i.rispostaPredefinita = o.si ? Interazione::Risposta::Si : Interazione::Risposta::No;
    return i;
}

// The name recorded as the program holding a project, by Scrittore, by SessioneDocumenti and by
// the lock in ComandoImporta.
constexpr const char* kProgramma = "custos-cli";

// A command that writes the project: it claims it, and another run's project is refused, never
// written over.
void Scrittore(Applicazione& app) {
    app.ricordaProgetti = false;
    // A command saves the project at once: syncing its working copy on every change protects nothing.
    app.TabellaLavoro.ImpostaCopiaLavoro(false);
    app.programma = kProgramma;
    app.seInUso = ProgettoInUso::Rifiuta;
}

// The archive is prepared and the application started before the name is checked, because the
// existing-project test needs app.inst.CartellaCommesse. Declining the overwrite question ends
// with exit 1 and writes nothing.
int ComandoNuovo(const Opzioni& o, const std::string& nome) {
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    Scrittore(app);
    app.PreparaArchivio();
    app.Avvia();
    // The name is validated in CP1252, the encoding the core works in, and converted back to UTF-8
    // to build the path tested below, e.g. folder n holding n.prv.
    const std::string n = Utf8DaCp1252(ValidaNomeProgetto(Cp1252DaUtf8(nome)));
    // The program's own question before an existing project is replaced: only --yes answers it.
    if (fs::exists(app.inst.CartellaCommesse / n / (n + ".prv")) &&
        !inter.DomandaSiNo("Nome file gi\xE0 esistente!\r\nLo si vuole sovrapporre?")) {
        return 1;
    }
    const fs::path file = CreaProgetto(app, Cp1252DaUtf8(nome));
    // The working table is closed before the new project's path is printed as the produced file.
    app.TabellaLavoro.Chiudi();
    std::cout << file.string() << '\n';
    return 0;
}

// Reads the nodes either through the Paradox converter or from the node table. No Applicazione,
// lock or interaction is involved.
int ComandoEsporta(const std::string& progetto, const std::string& uscita) {
    std::vector<TNodo> nodi;
    if (EParadox(progetto)) {
        nodi = NodiDaParadox(progetto);
    } else {
        TabellaNodi t;
        t.Apri(progetto);
        nodi = t.Tutti();
    }
    const std::string json = EsportaJson(nodi);
    // With no -o, or with "-", the JSON itself is standard output, so no path line follows it.
    if (uscita.empty() || uscita == "-") {
        std::cout << json;
        return 0;
    }
    ScriviFileAtomico(uscita, json);
    std::cout << uscita << '\n';
    return 0;
}

// Works without an Applicazione. The lock is taken directly on the target file, whose folders are
// created first so that the lock can be placed there.
int ComandoImporta(const std::string& json, const std::string& progetto) {
    const auto nodi = NodiDaJson(LeggiFile(json));
    const fs::path file(progetto);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    std::optional<TitolareBlocco> chi;
    // `blocco` stays in scope until the function returns, so it spans ScriviProgetto.
    const Blocco blocco = Blocco::Prendi(file, kProgramma, &chi);
    // Only a refused lock with a known holder stops the import. A lock not taken and with no
    // holder reported lets the write go ahead.
    if (!blocco.Preso() && chi) {
        throw ErroreInUso(MessaggioInUso(file, *chi), *chi);
    }
    ScriviProgetto(file, nodi);
    std::cout << progetto << '\n';
    return 0;
}

// Leftovers of earlier runs are cleared before the project is claimed. Opening and saving at once
// is the whole migration; a failed opening gives exit 1 and saves nothing.
int ComandoMigra(const Opzioni& o, const std::string& progetto) {
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    PulisciAvanziPrecedenti(app.inst);
    Scrittore(app);
    if (!ApriProgetto(app, fs::absolute(progetto))) {
        return 1;
    }
    Salva(app);
    // The table is closed before its working copy is deleted, and only then is the saved project's
    // path printed.
    app.TabellaLavoro.Chiudi();
    EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
    std::cout << app.ProgettoCorrente.string() << '\n';
    return 0;
}

// Reads or writes one key of the installation's ini file. Keys are given in UTF-8 and stored in
// CP1252; the password key takes its own path below.
int ComandoConfig(const Opzioni& o, const std::string& sezione, const std::string& chiave,
                  const std::optional<std::string>& valore) {
    FileIni ini(Inst(o).FileIni);
    // Orphaned temporaries of the ini file are removed before it is read or written.
    RimuoviTemporaneiOrfani(ini.File());
    // Section and key are matched against ini::SezCustos and ini::Pw ignoring case and surrounding
    // blanks. The special path runs only when a value is given; reading that key prints what the
    // file holds.
    if (valore && UgualiSenzaMaiuscole(Trim(sezione), ini::SezCustos) && UgualiSenzaMaiuscole(Trim(chiave), ini::Pw)) {
        // The password is kept only as its salted hash, never as typed.
        const std::string p = Trim(Cp1252DaUtf8(*valore));
        // An empty value would leave protection on with no password, for the next entry to set.
        if (p.size() < kPasswordMinima || p.size() > kPasswordMassima) {
            std::cerr << "La password deve avere da " << kPasswordMinima << " a " << kPasswordMassima
                      << " caratteri\n";
            return 1;
        }
        ImpostaPassword(ini, p);
        return 0;
    }
    // Other values are stored untrimmed. A key that is missing on reading prints an empty line.
    if (valore) {
        ini.ScriviTesto(Cp1252DaUtf8(sezione), Cp1252DaUtf8(chiave), Cp1252DaUtf8(*valore));
    } else {
        std::cout << Utf8DaCp1252(ini.LeggiTesto(Cp1252DaUtf8(sezione), Cp1252DaUtf8(chiave), "")) << '\n';
    }
    return 0;
}

// Imports staff records into the project and saves only when at least one was added.
int ComandoImportaPersonale(const Opzioni& o, const std::string& progetto, const std::string& panagral,
                            const std::optional<std::string>& luogo, const std::vector<std::string>& ids) {
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    PulisciAvanziPrecedenti(app.inst);
    Scrittore(app);
    if (!ApriProgetto(app, fs::absolute(progetto))) {
        return 1;
    }
    // Identifiers are compared in the core's encoding, so each one is converted to CP1252 first.
    std::vector<std::string> idsCp;
    for (const auto& id : ids) {
        idsCp.push_back(Cp1252DaUtf8(id));
    }
    std::size_t aggiunti = 0;
    // On any failure the table is closed and the working copy deleted before the exception is
    // rethrown, so that main prints its message and exits with 1.
    try {
        aggiunti = ImportaPersonaleProgetto(app.TabellaLavoro, fs::absolute(panagral),
                                            luogo ? std::optional(Cp1252DaUtf8(*luogo)) : std::nullopt, idsCp, inter);
        if (aggiunti > 0) {
            Salva(app);
        }
    } catch (...) {
        app.TabellaLavoro.Chiudi();
        EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
        throw;
    }
    app.TabellaLavoro.Chiudi();
    EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
    // When nothing was added the exit is still 0, but no path is printed because the project was
    // not saved.
    if (aggiunti > 0) {
        std::cout << app.ProgettoCorrente.string() << '\n';
    }
    return 0;
}

// Records opened documents as produced files and shows progress on a terminal.
class InterazioneDocumenti final : public InterazioneScriptata {
public:
    // "\r\033[K" returns to the start of the line and clears it, so each progress text overwrites
    // the last. Nothing is written when standard error is not a terminal, so redirected logs stay
    // free of it; the percentage is ignored.
    void AggiornaAttesa(const std::string& testo, int /*percento*/) override {
        if (isatty(STDERR_FILENO)) {
            std::cerr << "\r\033[K" << Utf8DaCp1252(testo) << std::flush;
        }
    }
    // Clears the progress line so the messages that follow start on a clean line.
    void ChiudiAttesa() override {
        if (isatty(STDERR_FILENO)) {
            std::cerr << "\r\033[K" << std::flush;
        }
    }
};

// An installation with the project open on its working copy, closed and cleaned up at the end.
struct SessioneDocumenti {
    // `app` receives a reference to `inter`, which is usable only because `inter` is declared, and
    // so constructed, before `app`. The interaction's settings are made after that and are seen
    // through the reference.
    explicit SessioneDocumenti(const Opzioni& o) : app(Inst(o), inter) {
        app.ricordaProgetti = false;
        // Documents read the saved project: a project another run is editing is read, not claimed.
        app.programma = kProgramma;
        app.seInUso = ProgettoInUso::SoloLettura;
        app.TabellaLavoro.ImpostaCopiaLavoro(false);
        inter.eco = true;
        inter.rispostaPredefinita = o.si ? Interazione::Risposta::Si : Interazione::Risposta::No;
        app.PreparaArchivio();
        app.Avvia();
        // Every produced document is reported; nothing is actually opened from the command line.
        app.parametri.VisualizzaSubito = true;
    }
    // Cleans up only when the project was actually opened, so a failed Apri leaves nothing to
    // delete.
    ~SessioneDocumenti() {
        if (app.TabellaLavoro.Aperta()) {
            app.TabellaLavoro.Chiudi();
            EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
        }
    }
    bool Apri(const std::string& progetto) { return ApriProgetto(app, fs::absolute(progetto)); }
    // Prints each path once, in this order: `primi`, then the session's produced files, then what
    // the interaction showed as "documento". The linear search in `visti` drops repeats. For
    // example, a report's OUT passed in `primi` and also listed among the produced files prints
    // once.
    int Stampa(bool riuscito, const std::vector<std::string>& primi = {}) {
        std::vector<std::string> visti;
        auto stampa = [&](const std::string& p) {
            if (std::find(visti.begin(), visti.end(), p) == visti.end()) {
                visti.push_back(p);
                std::cout << p << '\n';
            }
        };
        for (const auto& p : primi) {
            stampa(p);
        }
        // Every document written, opened or not (the annexes' single documents, a series' letters).
        for (const auto& p : stato.prodotti) {
            stampa(p.string());
        }
        for (const auto& p : inter.Mostrati("documento")) {
            stampa(p);
        }
        return riuscito ? 0 : 1;
    }

    // Must stay declared before `app`; see the constructor.
    InterazioneDocumenti inter;
    Applicazione app;
    StatoDocumenti stato;
};

// A TEMPLATE without '/' is looked up in the installation's CartellaModelli, so "x" becomes
// CartellaModelli/x, while "./x" is taken relative to the working directory. OUT is printed first,
// and only on success.
int ComandoReport(const Opzioni& o, const std::string& progetto, const std::string& modello,
                  const std::string& uscita) {
    SessioneDocumenti s(o);
    if (!s.Apri(progetto)) {
        return 1;
    }
    const fs::path m = modello.find('/') == std::string::npos ? s.app.inst.CartellaModelli / modello : fs::path(modello);
    const bool ok = ElaboraModello(s.app.Documenti(), s.stato, fs::absolute(uscita), m);
    return s.Stampa(ok, ok ? std::vector<std::string>{fs::absolute(uscita).string()} : std::vector<std::string>{});
}

// A document of today's data-protection set: a single document goes to OUT (default: the project's folder);
// a series is written into the project's folder, and every letter is printed with the combined file last.
int ComandoGdpr(const Opzioni& o, const std::string& progetto, const VoceGdpr& voce, const std::string& uscita,
                std::optional<std::size_t> numero) {
    SessioneDocumenti s(o);
    if (!s.Apri(progetto)) {
        return 1;
    }
    // A series ignores OUT, so a note is printed instead of silently dropping it.
    if (voce.serie && !uscita.empty()) {
        std::cerr << "Nota: una serie si scrive nella cartella del progetto; OUT non \xC3\xA8 usato\n";
    }
    const fs::path out = uscita.empty() ? s.app.ProgettoCorrente.parent_path() / voce.uscita : fs::absolute(uscita);
    // The output path is the interaction's only scripted answer.
    s.inter.risposte = {out.string()};
    const fs::path prodotto = GeneraGdpr(s.app.Documenti(), s.stato, voce, numero);
    // An empty returned path counts as failure.
    return s.Stampa(!prodotto.empty());
}

// GDPR codes are tried first; --choose and --rows are usage errors for them, just as --entry is
// for the numbered documents. Every usage error exits with 2 before the project is opened.
int ComandoDocumento(const Opzioni& o, const std::string& progetto, const std::string& codice,
                     const std::string& uscita, const std::vector<std::string>& scelte,
                     const std::vector<std::size_t>& righe, bool conRighe, std::optional<std::size_t> numero) {
    if (const VoceGdpr* gdpr = VoceGdprPerCodice(codice)) {
        if (!scelte.empty() || conRighe) {
            std::cerr << "Le opzioni --choose e --rows non valgono per " << codice << '\n';
            return 2;
        }
        return ComandoGdpr(o, progetto, *gdpr, uscita, numero);
    }
    if (numero) {
        std::cerr << "L'opzione --entry non vale per " << codice << '\n';
        return 2;
    }
    const VoceCatalogo* voce = VocePerCodice(codice);
    if (!voce) {
        std::cerr << "Documento sconosciuto: " << codice << '\n';
        return 2;
    }
    std::map<std::string, std::size_t> perLista;
    // Each choice is split at '='. "L=2" sets list L to entry 2, while "L" alone or "L=-1" is
    // refused. A list named twice keeps its last index, since the map overwrites it.
    for (const auto& s : scelte) {
        const auto uguale = s.find('=');
        const auto indice =
            uguale == std::string::npos ? std::optional<int32_t>() : InteroValido(s.substr(uguale + 1));
        if (!indice || *indice < 0) {
            std::cerr << "Scelta non valida: " << s << " (atteso LISTA=INDICE)\n";
            return 2;
        }
        perLista[s.substr(0, uguale)] = static_cast<std::size_t>(*indice);
    }
    // Unknown list names are caught by Scegli before the project is opened, so a mistyped list
    // never touches it.
    SessioneDocumenti s(o);
    for (const auto& [lista, indice] : perLista) {
        if (!s.stato.scelta.Scegli(lista, indice)) {
            std::cerr << "Lista sconosciuta: " << lista << '\n';
            return 2;
        }
    }
    if (!s.Apri(progetto)) {
        return 1;
    }
    // An entry past the end of its list would give a letter with a blank addressee.
    SceltaDocumento liste;
    // The project's lists are filled into a separate SceltaDocumento only to count their entries;
    // an unknown or empty list counts 0. For example, a list of 3 entries accepts 0 to 2, and 3 is
    // refused with "valori validi da 0 a 2".
    RiempiScelta(liste, s.app.TabellaLavoro, s.inter, ModoIncaricati::Distinti);
    for (const auto& [lista, indice] : perLista) {
        const std::size_t n = liste.Voci(lista).value_or(0);
        if (indice >= n) {
            std::cerr << "Scelta fuori intervallo: " << lista << "=" << indice
                      << (n == 0 ? std::string(" (la lista \xC3\xA8 vuota)")
                                 : " (valori validi da 0 a " + std::to_string(n - 1) + ")")
                      << '\n';
            return 2;
        }
    }
    const fs::path out = uscita.empty() ? s.app.ProgettoCorrente.parent_path() / voce->uscita : fs::absolute(uscita);
    s.inter.risposte = {out.string()};
    // nullopt when --rows was absent, told apart from given rows by the option's count rather than
    // by whether `righe` is empty.
    const bool ok = EseguiComando(s.app.Documenti(), s.stato, *voce, perLista,
                                  conRighe ? std::optional(righe) : std::nullopt);
    return s.Stampa(ok);
}

// Starts from the ticks MostraOpzioniStampa returns. --annex clears them all and ticks only the
// named annexes, and --all-annexes then ticks every one, overriding --annex. The annexes are
// checked before the project is opened.
int ComandoManuale(const Opzioni& o, const std::string& progetto, const std::string& modo,
                   const std::string& uscita, const std::vector<std::string>& allegati, bool tutti) {
    const std::map<std::string, ModoStampa> modi = {
        {"con", ModoStampa::ConAllegati}, {"senza", ModoStampa::SenzaAllegati}, {"solo", ModoStampa::SoloAllegati}};
    SessioneDocumenti s(o);
    auto spunte = MostraOpzioniStampa(s.stato);
    if (!allegati.empty()) {
        spunte.fill(false);
        for (const auto& a : allegati) {
            const auto i = IndiceAllegato(a);
            if (!i) {
                std::cerr << "Allegato sconosciuto: " << a << '\n';
                return 2;
            }
            spunte[*i] = true;
        }
    }
    if (tutti) {
        spunte.fill(true);
    }
    if (!s.Apri(progetto)) {
        return 1;
    }
    s.inter.risposte = {fs::absolute(uscita).string()};
    // `modo` is one of the three keys because main accepts only those values, so at() finds it.
    return s.Stampa(OpzioniStampaOK(s.app.Documenti(), s.stato, modi.at(modo), spunte));
}

// One impact assessment of the project in the CNIL PIA tool's JSON, written atomically.
int ComandoPiaEsporta(const std::string& progetto, std::size_t numero, const std::string& uscita) {
    std::vector<ValutazioneImpatto> voci;
    {
        TabellaNodi t;
        t.Apri(progetto);
        InterazioneScriptata muta;
        SezValutazioniImpatto s(muta);
        const auto d = t.DatiPerNome(kNodoValutazioniImpatto);
        // A project without the assessments node loads an empty section, giving zero assessments.
        s.CaricaSezione(d ? *d : TDatiNodo{});
        voci = std::move(s.voci);
    }
    // The number counts from 1. For example, with 2 assessments, N=3 is reported as missing and
    // exits with 1.
    if (numero < 1 || numero > voci.size()) {
        std::cerr << "La valutazione d'impatto n. " << numero << " non esiste: il progetto ne ha " << voci.size()
                  << ".\n";
        return 1;
    }
    ScriviFileAtomico(uscita, EsportaPia(voci[numero - 1]));
    std::cout << uscita << '\n';
    return 0;
}

// Adds the assessment a PIA file holds after the project's own; a malformed file changes nothing.
int ComandoPiaImporta(const Opzioni& o, const std::string& progetto, const std::string& file) {
    // Read and checked before the project is opened, so a refused file never touches it.
    const ValutazioneImpatto v = ImportaPia(LeggiFile(file));
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    PulisciAvanziPrecedenti(app.inst);
    Scrittore(app);
    if (!ApriProgetto(app, fs::absolute(progetto))) {
        return 1;
    }
    // `numero` ends as the list's size after the push, i.e. the new assessment's 1-based number. A
    // missing node throws ErroreDati and takes the same cleanup as any other failure.
    std::size_t numero = 0;
    try {
        const auto nodo = app.TabellaLavoro.NodoPerNome(kNodoValutazioniImpatto);
        if (!nodo) {
            throw ErroreDati("Il progetto non ha il nodo \"" + std::string(kNodoValutazioniImpatto) + "\".");
        }
        SezValutazioniImpatto s(inter);
        // Links the section to the node in the working table, so s.Salva writes there and
        // Salva(app) then saves the project.
        CollegaNodo(s, app.TabellaLavoro, nodo->codice);
        s.voci.push_back(v);
        s.Salva();
        numero = s.voci.size();
        Salva(app);
    } catch (...) {
        app.TabellaLavoro.Chiudi();
        EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
        throw;
    }
    app.TabellaLavoro.Chiudi();
    EliminaCopiaLavoro(app.CartellaLavoro, app.ProgettoCorrente);
    // The number goes to standard error as a message; standard output keeps only the project's
    // path.
    std::cerr << "Valutazione d'impatto importata come n. " << numero << '\n';
    std::cout << app.ProgettoCorrente.string() << '\n';
    return 0;
}

// A produced document as the program prints it: headings repeated on every page, rows whole.
int ComandoPdf(const Opzioni& o, const std::string& documento, const std::string& uscita) {
    // With no OUT the PDF goes beside the document under the same name, e.g. doc.rtf gives
    // doc.pdf. Only the installation is used, no project.
    const fs::path pdf = uscita.empty() ? fs::path(documento).replace_extension(".pdf") : fs::path(uscita);
    EsportaPdf(Inst(o), fs::absolute(documento), fs::absolute(pdf));
    std::cout << fs::absolute(pdf).string() << '\n';
    return 0;
}

} // namespace

// require_subcommand(1) means exactly one subcommand runs, so one set of variables (`progetto`,
// `uscita`) serves all of them.
int main(int argc, char** argv) {
    CLI::App cli{"Custos da riga di comando"};
    cli.require_subcommand(1);
    Opzioni o;
    cli.add_option("--root", o.radice, "Cartella dell'installazione");
    cli.add_flag("--yes", o.si, "Risponde S\xC3\xAC alle domande");

    std::string nome, progetto, json, uscita, sezione, chiave;
    std::optional<std::string> valore;

    auto* nuovo = cli.add_subcommand("new", "Crea un nuovo progetto");
    nuovo->add_option("NAME", nome)->required();
    auto* esporta = cli.add_subcommand("export", "Scrive il progetto in JSON");
    esporta->add_option("PROJECT", progetto)->required();
    esporta->add_option("-o", uscita, "File di uscita");
    auto* importa = cli.add_subcommand("import", "Scrive un progetto da JSON");
    importa->add_option("JSON", json)->required();
    importa->add_option("PROJECT", progetto)->required();
    auto* migra = cli.add_subcommand("migrate", "Apre il progetto, ne aggiorna il formato e lo salva");
    migra->add_option("PROJECT", progetto)->required();
    auto* personale = cli.add_subcommand("import-staff", "Importa il personale da panagral.txt e pservizi.txt");
    std::string panagral;
    std::optional<std::string> luogo;
    std::vector<std::string> ids;
    personale->add_option("PROJECT", progetto)->required();
    personale->add_option("PANAGRAL", panagral)->required();
    personale->add_option("--place", luogo, "Luogo del trattamento dei nominativi importati");
    // "--ids a,b" gives two identifiers; leaving the option out gives an empty vector.
    personale->add_option("--ids", ids, "Identificativi da importare (tutti se omesso)")->delimiter(',');
    auto* config = cli.add_subcommand("config", "Legge o scrive una chiave di Custos.ini");
    config->add_option("SECTION", sezione)->required();
    config->add_option("KEY", chiave)->required();
    config->add_option("VALUE", valore);

    std::string modello, codice, modo;
    std::vector<std::string> scelte, allegati;
    std::vector<std::size_t> righe;
    bool tuttiAllegati = false;
    auto* report = cli.add_subcommand("report", "Esegue un modello di relazione");
    report->add_option("PROJECT", progetto)->required();
    report->add_option("TEMPLATE", modello)->required();
    report->add_option("OUT", uscita)->required();
    auto* documento = cli.add_subcommand("document", "Produce un documento come i menu Documenti e Documenti GDPR");
    documento->add_option("PROJECT", progetto)->required();
    documento->add_option("CODE", codice)->required();
    documento->add_option("OUT", uscita);
    // allow_extra_args(false) takes one value per occurrence, so the positional arguments after
    // --choose are not swallowed. Commas or repeated options give several choices.
    documento->add_option("--choose", scelte, "LISTA=INDICE: la voce scelta di una lista (da 0); pi\xC3\xB9 scelte "
                                              "separate da virgole o ripetendo l'opzione")
        ->allow_extra_args(false)
        ->delimiter(',');
    // The option is kept so that main can later tell whether --rows was given at all.
    auto* opzioneRighe = documento->add_option("--rows", righe, "Righe spuntate (da 1)")->delimiter(',');
    std::optional<std::size_t> voceNumero;
    documento->add_option("--entry", voceNumero,
                          "Numero (da 1) della violazione o della valutazione d'impatto del documento")
        ->check(CLI::PositiveNumber);
    std::size_t piaNumero = 0;
    std::string piaFile;
    auto* piaEsporta = cli.add_subcommand("pia-export", "Scrive una valutazione d'impatto nel formato JSON PIA");
    piaEsporta->add_option("PROJECT", progetto)->required();
    // PositiveNumber refuses 0, and --entry is checked the same way.
    piaEsporta->add_option("N", piaNumero, "Numero della valutazione (da 1)")->required()->check(CLI::PositiveNumber);
    piaEsporta->add_option("FILE", piaFile)->required();
    auto* piaImporta = cli.add_subcommand("pia-import", "Aggiunge al progetto la valutazione d'impatto di un file PIA");
    piaImporta->add_option("PROJECT", progetto)->required();
    piaImporta->add_option("FILE", piaFile)->required();
    auto* documenti = cli.add_subcommand("documents", "Elenca i codici e le didascalie di tutti i documenti");
    auto* manuale = cli.add_subcommand("manual", "Manuale e allegati come le opzioni di stampa");
    manuale->add_option("PROJECT", progetto)->required();
    manuale->add_option("--mode", modo)->required()->check(CLI::IsMember({"con", "senza", "solo"}));
    manuale->add_option("-o", uscita, "File di uscita")->required();
    manuale->add_option("--annex", allegati, "Condizione di un allegato (MAS0101 ...)")->allow_extra_args(false);
    manuale->add_flag("--all-annexes", tuttiAllegati, "Tutti gli allegati");
    std::string documentoPdf;
    auto* pdf = cli.add_subcommand("pdf", "Converte un documento prodotto in PDF, pronto da stampare");
    pdf->add_option("DOCUMENT", documentoPdf, "Documento RTF")->required();
    pdf->add_option("OUT", uscita, "PDF da scrivere (accanto al documento se omesso)");

    try {
        // cli.exit prints the help or the error. A help request returns 0, and every other parse
        // failure maps to exit 2.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // Errors of the core carry CP1252 text and are converted before printing; other exceptions are
    // printed as they are. Both exit with 1.
    try {
        if (*nuovo) {
            return ComandoNuovo(o, nome);
        }
        if (*esporta) {
            return ComandoEsporta(progetto, uscita);
        }
        if (*importa) {
            return ComandoImporta(json, progetto);
        }
        if (*migra) {
            return ComandoMigra(o, progetto);
        }
        if (*personale) {
            return ComandoImportaPersonale(o, progetto, panagral, luogo, ids);
        }
        if (*report) {
            return ComandoReport(o, progetto, modello, uscita);
        }
        if (*documento) {
            return ComandoDocumento(o, progetto, codice, uscita, scelte, righe, opzioneRighe->count() > 0, voceNumero);
        }
        if (*piaEsporta) {
            return ComandoPiaEsporta(progetto, piaNumero, piaFile);
        }
        if (*piaImporta) {
            return ComandoPiaImporta(o, progetto, piaFile);
        }
        if (*documenti) {
            // One "CODE<TAB>caption" line per document: the numbered catalogue first, then the
            // GDPR one, with captions converted to UTF-8.
            for (const auto& v : Catalogo()) {
                std::cout << v.codice << '\t' << Utf8DaCp1252(v.didascalia) << '\n';
            }
            for (const auto& v : CatalogoGdpr()) {
                std::cout << v.codice << '\t' << Utf8DaCp1252(v.didascalia) << '\n';
            }
            return 0;
        }
        if (*manuale) {
            return ComandoManuale(o, progetto, modo, uscita, allegati, tuttiAllegati);
        }
        if (*pdf) {
            return ComandoPdf(o, documentoPdf, uscita);
        }
        if (*config) {
            return ComandoConfig(o, sezione, chiave, valore);
        }
    } catch (const Errore& e) {
        std::cerr << Utf8DaCp1252(e.what()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    // Reached only when no branch above matched the parsed subcommand.
    return 2;
}
