// custos-cli: batch front of the core. Produced files on standard output, messages on standard
// error; exit 0 on success, 1 on failure, 2 on bad usage.
#include "shell/Applicazione.h"
#include "shell/Configurazione.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/Testo.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;
using namespace custos;

namespace {

struct Opzioni {
    std::string radice;
    bool si = false;
};

Installazione Inst(const Opzioni& o) {
    return Installazione::Da(Installazione::CartellaPredefinita(
        o.radice.empty() ? std::nullopt : std::optional<fs::path>(o.radice)));
}

InterazioneScriptata Interazione(const Opzioni& o) {
    InterazioneScriptata i;
    i.eco = true;
    i.rispostaPredefinita = o.si ? Interazione::Risposta::Si : Interazione::Risposta::No;
    return i;
}

int ComandoNuovo(const Opzioni& o, const std::string& nome) {
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    app.PreparaArchivio();
    app.Avvia();
    const fs::path file = CreaProgetto(app, Cp1252DaUtf8(nome));
    app.Table1.Chiudi();
    EliminaCopiaLavoro(app.inst.CartellaTemp, file);
    std::cout << file.string() << '\n';
    return 0;
}

int ComandoEsporta(const std::string& progetto, const std::string& uscita) {
    TabellaNodi t;
    t.Apri(progetto);
    const std::string json = EsportaJson(t.Tutti());
    t.Chiudi();
    if (uscita.empty() || uscita == "-") {
        std::cout << json;
        return 0;
    }
    ScriviFileAtomico(uscita, json);
    std::cout << uscita << '\n';
    return 0;
}

int ComandoImporta(const std::string& json, const std::string& progetto) {
    const auto nodi = NodiDaJson(LeggiFile(json));
    const fs::path file(progetto);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    ScriviProgetto(file, nodi);
    std::cout << progetto << '\n';
    return 0;
}

int ComandoMigra(const Opzioni& o, const std::string& progetto) {
    auto inter = Interazione(o);
    Applicazione app(Inst(o), inter);
    if (!ApriProgetto(app, fs::absolute(progetto))) {
        return 1;
    }
    Salva(app);
    app.Table1.Chiudi();
    EliminaCopiaLavoro(app.inst.CartellaTemp, app.ProgettoCorrente);
    std::cout << app.ProgettoCorrente.string() << '\n';
    return 0;
}

int ComandoConfig(const Opzioni& o, const std::string& sezione, const std::string& chiave,
                  const std::optional<std::string>& valore) {
    FileIni ini(Inst(o).FileIni);
    if (valore) {
        ini.ScriviTesto(Cp1252DaUtf8(sezione), Cp1252DaUtf8(chiave), Cp1252DaUtf8(*valore));
    } else {
        std::cout << Utf8DaCp1252(ini.LeggiTesto(Cp1252DaUtf8(sezione), Cp1252DaUtf8(chiave), "")) << '\n';
    }
    return 0;
}

} // namespace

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
    auto* config = cli.add_subcommand("config", "Legge o scrive una chiave di Custos.ini");
    config->add_option("SECTION", sezione)->required();
    config->add_option("KEY", chiave)->required();
    config->add_option("VALUE", valore);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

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
    return 2;
}
