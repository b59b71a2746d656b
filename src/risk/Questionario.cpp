/*
 * Builds, stores and reads the risk questionnaire and derives security measures from it. A default
 * analysis archive holds one node per default topic with that topic's questions;
 * QuestionarioDaArchivio turns the archive's topics into rows, each group headed by a topic row,
 * and CreaQuestionario writes those rows into the project's risk node. ScriviQuestionario and
 * LeggiQuestionario convert rows to and from a key/value line list in which a row's seven fields
 * sit at fixed offsets after its "SI/NO" key. Deriva matches the "SI" rows against keyword rules
 * to tick measure items, and ValoreRischio and FormulaRischio turn the M and P codes into a risk
 * score.
 */
#include "risk/Questionario.h"

#include "store/Errori.h"
#include "store/TabellaAnalisi.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include <unistd.h>

namespace custos {
namespace fs = std::filesystem;

void CreaArchivioPredefinito(const fs::path& file) {
    // Two first starts at once each build their own, and the first one in place is kept: replacing it
    // would pull the archive from under the run that already opened it.
    const fs::path temporaneo =
        file.parent_path() / (".nuovo-" + std::to_string(::getpid()) + "-" + file.filename().string());
    {
        TabellaAnalisi::Crea(temporaneo);
        TabellaAnalisi archivio;
        archivio.Apri(temporaneo);
        // The root has id 1, and default topic t gets id t + 2 with parent 1, which is the parent
        // QuestionarioDaArchivio reads.
        archivio.Inserisci({1, 0, "Archivio Analisi", "", std::nullopt, 19, ""});
        const auto& argomenti = ArgomentiPredefiniti();
        for (std::size_t t = 0; t < argomenti.size(); ++t) {
            archivio.Inserisci({static_cast<int32_t>(t + 2), 1, argomenti[t].nome, "", std::nullopt, 16,
                                DatiArgomentoPredefinito(t).Testo()});
        }
    }
    std::error_code ec;
    // link fails with EEXIST when another run has already placed the file; in that case, as on
    // success, only the temporary name is removed.
    if (::link(temporaneo.c_str(), file.c_str()) == 0 || errno == EEXIST) {
        fs::remove(temporaneo, ec);
        return;
    }
    // A file system without hard links: the rename may replace, so only when nothing is there yet.
    if (fs::exists(file, ec)) {
        fs::remove(temporaneo, ec);
        return;
    }
    fs::rename(temporaneo, file, ec);
    // A failed rename removes the temporary file and throws with the path and the error code.
    if (ec) {
        fs::remove(temporaneo, ec);
        throw ErroreIO("Impossibile creare l'archivio " + Cp1252DaUtf8Sostituendo(file.string()), file, ec.value());
    }
}

// Writes the question count, then for each question a DomandaN line and an empty RispostaN answer,
// numbered from 1; `at` throws for an index past the default topics.
TDatiNodo DatiArgomentoPredefinito(std::size_t indice) {
    const auto& a = ArgomentiPredefiniti().at(indice);
    TDatiNodo d;
    d.Accoda("NumElencoDR");
    d.Accoda(std::to_string(a.domande.size()));
    for (std::size_t j = 0; j < a.domande.size(); ++j) {
        d.Accoda("Domanda" + std::to_string(j + 1));
        d.Accoda(a.domande[j]);
        d.Accoda("Risposta" + std::to_string(j + 1));
        d.Accoda("");
    }
    return d;
}

namespace {

// Archive keys carry no "#", so they are looked up directly.
std::string ValoreSenzaCancelletto(const TDatiNodo& d, const std::string& nome) {
    // The value is the line after the key; a key that is missing, or is the last line, gives an
    // empty string.
    const int i = d.Cerca(nome);
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= d.Righe().size()) {
        return {};
    }
    return d.Righe()[static_cast<std::size_t>(i) + 1];
}

} // namespace

std::vector<RigaQuestionario> QuestionarioDaArchivio(TabellaAnalisi& archivio, Interazione& interazione) {
    std::vector<RigaQuestionario> righe;
    std::size_t t = 0;
    const auto& predefiniti = ArgomentiPredefiniti();
    for (const auto& nodo : archivio.Tutti()) {
        if (nodo.parent != 1) {
            continue;
        }
        // `t` counts every child of the root, even those skipped for missing data, so the t-th
        // child takes its suitable measures from the t-th default topic; children past the
        // defaults get none.
        ++t;
        const TDatiNodo d = TDatiNodo::DaTesto(nodo.dati);
        if (d.Vuota() || d.Cerca("NumElencoDR") < 0) {
            continue;
        }
        // Each question takes lines of the list: a larger count cannot be real.
        const int n = std::min(InteroDaTesto(ValoreSenzaCancelletto(d, "NumElencoDR"), interazione),
                               static_cast<int>(std::min<std::size_t>(d.Righe().size(), INT32_MAX)));
        // Each topic starts with a header row, kPrefissoArgomento followed by the node name, even
        // when it has no questions.
        RigaQuestionario intestazione;
        intestazione.domanda = std::string(kPrefissoArgomento) + nodo.nome;
        righe.push_back(intestazione);
        for (int j = 1; j <= n; ++j) {
            RigaQuestionario r;
            r.domanda = ValoreSenzaCancelletto(d, "Domanda" + std::to_string(j));
            if (t <= predefiniti.size() && static_cast<std::size_t>(j) <= predefiniti[t - 1].misureIdonee.size()) {
                r.misureIdonee = predefiniti[t - 1].misureIdonee[static_cast<std::size_t>(j) - 1];
            }
            // The archive's answer text becomes the row's adopted measures.
            r.misureAdottate = ValoreSenzaCancelletto(d, "Risposta" + std::to_string(j));
            righe.push_back(std::move(r));
        }
    }
    return righe;
}

void CreaQuestionario(TabellaAnalisi& archivio, TabellaNodi& progetto, Interazione& interazione) {
    // Without a risk node nothing is written; otherwise the node's data are replaced whole.
    auto nodo = progetto.NodoPerNome(kNodoRischio);
    if (!nodo) {
        return;
    }
    nodo->dati = ScriviQuestionario(QuestionarioDaArchivio(archivio, interazione)).Testo();
    progetto.Aggiorna(*nodo);
}

// Rows are numbered from 0, and each writes seven key/value pairs in a fixed order; the reading
// side relies on that order, finding the answer 1 line after "SI/NO", the magnitude 3 lines after,
// the question 7 and the adopted measures 11.
TDatiNodo ScriviQuestionario(const std::vector<RigaQuestionario>& righe) {
    TDatiNodo d;
    ScriviValore(d, "NumArgomenti", std::to_string(righe.size()));
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const std::string n = std::to_string(k);
        const auto& r = righe[k];
        for (const auto& [nome, valore] :
             {std::pair<const char*, const std::string*>{"SI/NO", &r.risposta}, {"Magnitudo", &r.magnitudo},
              {"Probabilita", &r.probabilita}, {"Domanda", &r.domanda}, {"MisureIdonee", &r.misureIdonee},
              {"MisureAdottate", &r.misureAdottate}, {"MisureDaAdottare", &r.misureDaAdottare}}) {
            d.Accoda(nome + n);
            d.Accoda(*valore);
        }
    }
    return d;
}

namespace {

std::string RigaDopo(const TDatiNodo& d, int base, int scarto) {
    // Reads the line at `base + scarto`, or an empty string past the end of the list.
    const auto i = static_cast<std::size_t>(base + scarto);
    return i < d.Righe().size() ? d.Righe()[i] : std::string();
}

} // namespace

std::vector<RigaQuestionario> LeggiQuestionario(const TDatiNodo& lista, Interazione& interazione) {
    std::vector<RigaQuestionario> righe;
    // A list without "#NumArgomenti" gives no rows; a row whose "SI/NO" key is missing still
    // appears, empty, so row indices stay 0 to n - 1.
    if (lista.Cerca("#NumArgomenti") < 0) {
        return righe;
    }
    const int n = ConteggioLista(lista, "NumArgomenti", interazione);
    for (int k = 0; k < n; ++k) {
        RigaQuestionario r;
        const int p = lista.Cerca("SI/NO" + std::to_string(k));
        if (p >= 0) {
            r.risposta = RigaDopo(lista, p, 1);
            r.magnitudo = RigaDopo(lista, p, 3);
            r.probabilita = RigaDopo(lista, p, 5);
            r.domanda = RigaDopo(lista, p, 7);
            r.misureIdonee = RigaDopo(lista, p, 9);
            r.misureAdottate = RigaDopo(lista, p, 11);
            r.misureDaAdottare = RigaDopo(lista, p, 13);
        }
        righe.push_back(std::move(r));
    }
    return righe;
}

namespace {

// Weight 1 to 4 from a code such as "M3"; anything else, including an empty code, weighs 0.
int Peso(std::string_view codice, char lettera) {
    if (codice.size() != 2 || codice[0] != lettera || codice[1] < '1' || codice[1] > '4') {
        return 0;
    }
    return codice[1] - '0';
}

} // namespace

// "M3" and "P2" give 6; a missing or invalid code gives 0.
int ValoreRischio(std::string_view magnitudo, std::string_view probabilita) {
    return Peso(magnitudo, 'M') * Peso(probabilita, 'P');
}

// "M3" and "P2" give "3*2 = 6"; with either code invalid the text is empty.
std::string FormulaRischio(std::string_view magnitudo, std::string_view probabilita) {
    const int m = Peso(magnitudo, 'M');
    const int p = Peso(probabilita, 'P');
    if (m == 0 || p == 0) {
        return {};
    }
    return std::to_string(m) + "*" + std::to_string(p) + " = " + std::to_string(m * p);
}

namespace {

struct ParolaChiave {
    std::string parola; // upper-cased a to z
    // Indexes into the item list of the rule's kind, each one ticked when the keyword appears.
    std::vector<int> voci;
};

struct Regola {
    // The rule applies to a "SI" row whose question contains this text.
    std::string domanda;
    std::vector<ParolaChiave> parole;
};

using Regole = std::vector<Regola>;

// Texts are converted to Cp1252, and keywords are also upper-cased to a to z, matching the way
// Deriva prepares the adopted-measures text before searching it.
Regola R(const char* domanda, std::initializer_list<std::pair<const char*, std::vector<int>>> parole) {
    Regola r{Cp1252DaUtf8(domanda), {}};
    for (const auto& [p, v] : parole) {
        r.parole.push_back({MaiuscoleAZ(Cp1252DaUtf8(p)), v});
    }
    return r;
}

// Each rule set is built once, on first use.
const Regole& RegoleOrganizzative() {
    static const Regole regole = {
        R("Accesso archivi dati sensibili o giudiziari", {{"Carico/scarico documenti", {7}}}),
        R("Ignoranza procedurale", {{"Formazione", {5}}, {"Informazione", {5}}}),
        R("Ignoranza misure minime", {{"Formazione e informazione", {5}}}),
    };
    return regole;
}

const Regole& RegoleFisiche() {
    static const Regole regole = {
        R("Accesso archivi dati comuni", {{"Chiusura a chiave", {5}}}),
        R("Accesso archivi dati sensibili o giudiziari",
          {{"Armadi chiusi a chiave", {5}},
           {"Custodia in cassaforte", {7}},
           {"Sistemi di allarme", {4}},
           {"Videoregistrazione", {0, 2}},
           {"Registrazione accessi", {3}},
           {"Smart card", {3, 4}},
           {"Rilevazioni biometriche", {3, 4}},
           {"badge", {3, 4}}}),
        R("Presa visione abusiva atti", {{"Chiusura a chiave", {5}}}),
        R("Furto dei documento o atti",
          {{"Videoregistrazione", {0, 2}},
           {"Sistemi di allarme", {2}},
           {"Armadi chiusi a chiave", {5}},
           {"Casseforti", {7}},
           {"Vigilanza", {0}}}),
        R("Intercettazione dati", {{"Firewall", {2}}}),
        R("Sottrazione dati", {{"Firewall", {2}}}),
        R("Distruzione dati", {{"Firewall", {2}}}),
        R("Alterazione dati", {{"Firewall", {2}}}),
        R("Dolo", {{"Firewall", {2}}}),
        R("Furto HW", {{"Chiusura a chiave", {8}}}),
        R("Furto o copiatura SW", {{"Videosorveglianza", {0, 2}}}),
        R("Disastro Naturale", {{"Dispositivi antincendio", {9}}}),
        R("Distruzione", {{"Gruppo di continuità", {10}}}),
        R("Ingresso non controllato",
          {{"Vigilanza", {0}},
           {"Sistemi di allarme", {2}},
           {"Videoregistrazioni", {0, 2}},
           {"Registro controllo accessi", {3}},
           {"Badge controllo accessi", {3, 4}},
           {"Sistemi biometrici contr. Acc.", {3, 4}},
           {"Smart Card contr. Accessi", {3, 4}}}),
        R("Ingresso non autorizzato",
          {{"Registro controllo accessi", {3}},
           {"Autenticazione accessi", {4}},
           {"Badge controllo accessi", {3, 4}},
           {"Sistemi biometrici contr. Acc.", {3}},
           {"Smart Card contr. Accessi", {3, 4}}}),
        R("Incendio", {{"Sistemi antincendio", {9}}, {"Piano di emergenza", {9}}}),
        R("Sabotaggio", {{"Videoregistrazioni", {0, 2}}, {"Registro controllo accessi", {3}}}),
        R("Mancanza energia elettrica", {{"Gruppo di alimentazione elet.", {10}}, {"Dispositivi di emergenza", {10}}}),
    };
    return regole;
}

const Regole& RegoleLogiche() {
    // A: the user-identification keywords; B: the transmission-protection keywords.
    const std::initializer_list<std::pair<const char*, std::vector<int>>> a = {
        {"Autenticazione utenti", {1}}, {"Identificazione Utenti", {0}}, {"Registrazione accessi", {3}},
        {"Log file", {2}}};
    const std::initializer_list<std::pair<const char*, std::vector<int>>> b = {
        {"Crittografia", {7}}, {"Firma digitale", {5}}, {"Firewall", {2}}, {"Log file", {2}}};
    static const Regole regole = {
        R("Presa visione abusiva atti", {{"Identificazione Utenti", {0}}, {"Registrazione accessi", {3}}, {"Log file", {2}}}),
        R("Furto dei documento o atti", {{"Rilevazione accessi", {3}}}),
        R("Intercettazione dati", {{"Crittografia", {7}}, {"Firma digitale", {5}}, {"Firewall", {2}}}),
        R("Sottrazione dati", b),
        R("Distruzione dati", b),
        R("Alterazione dati", b),
        R("Perdita dati", {{"Log file", {2}}}),
        R("Errore invio", {{"Log file", {2}}}),
        R("Dolo", {{"Back-up", {2}}}),
        R("Accesso abusivo", a),
        R("Presa visione abusiva", a),
        R("Copia abusiva", a),
        R("Virus HW e SW", {{"Antivirus aggiornato almeno ogni sei mesi", {4}}, {"Log file", {2}}}),
        R("Guasto Tecnologico", {{"Log file", {2}}}),
        R("Alterazione HW e SW", {{"Log file", {2}}}),
        R("Furto o copiatura SW", {{"Log file", {2}}}),
        R("Uso Non autorizzato", a),
        R("Manzanza di alimentazione", {{"Antivirus aggiornato almeno ogni sei mesi", {4}}, {"Log file", {2}}}),
        R("Distruzione HW e SW", {{"Log file", {2}}}),
        R("Alterazione dolosa o colposa", {{"Log file", {2}}}),
        R("Ignoranza procedurale", {{"Log file", {2}}}),
        R("Ignoranza misure minime", {{"Log file", {2}}}),
    };
    return regole;
}

// Starts from every item in its initial state; then, for each "SI" row, only the first rule whose
// question text the row contains is applied, and every keyword found in the row's adopted measures
// ticks its items, so ticks are only ever added.
std::vector<MisuraDerivata> Deriva(const TDatiNodo& d, const std::vector<VoceMisura>& voci, const Regole& regole,
                                   Interazione& interazione) {
    std::vector<MisuraDerivata> out;
    for (const auto& v : voci) {
        out.push_back({v.testo, v.inizialmente});
    }
    // Without a questionnaire the items keep their initial state.
    if (d.Cerca("#NumArgomenti") < 0) {
        return out;
    }
    const int n = ConteggioLista(d, "NumArgomenti", interazione);
    for (int k = 0; k < n; ++k) {
        const int p = d.Cerca("SI/NO" + std::to_string(k));
        if (p < 0 || RigaDopo(d, p, 1) != "SI") {
            continue;
        }
        const std::string domanda = RigaDopo(d, p, 7);
        const std::string adottate = MaiuscoleAZ(RigaDopo(d, p, 11));
        for (const auto& regola : regole) {
            // Rule order matters: a row containing "Presa visione abusiva atti" takes that logical
            // rule, not the later "Presa visione abusiva".
            if (domanda.find(regola.domanda) == std::string::npos) {
                continue;
            }
            for (const auto& parola : regola.parole) {
                if (adottate.find(parola.parola) != std::string::npos) {
                    for (const int i : parola.voci) {
                        out[static_cast<std::size_t>(i)].spuntata = true;
                    }
                }
            }
            // Only the first matching rule is used for a row.
            break;
        }
    }
    return out;
}

std::optional<TDatiNodo> DatiRischio(TabellaNodi& progetto) {
    // No risk node in the project gives no data.
    const auto nodo = progetto.NodoPerNome(kNodoRischio);
    if (!nodo) {
        return std::nullopt;
    }
    return TDatiNodo::DaTesto(nodo->dati);
}

} // namespace

// Each kind pairs its item list with its own rule set.
std::vector<MisuraDerivata> MisureOrganizzative(const TDatiNodo& rischio, Interazione& interazione) {
    return Deriva(rischio, VociMisureOrganizzative(), RegoleOrganizzative(), interazione);
}

std::vector<MisuraDerivata> MisureFisiche(const TDatiNodo& rischio, Interazione& interazione) {
    return Deriva(rischio, VociMisureFisiche(), RegoleFisiche(), interazione);
}

std::vector<MisuraDerivata> MisureLogiche(const TDatiNodo& rischio, Interazione& interazione) {
    return Deriva(rischio, VociMisureLogiche(), RegoleLogiche(), interazione);
}

// These project overloads give nullopt when the project has no risk node, and a derivation
// otherwise.
std::optional<std::vector<MisuraDerivata>> MisureOrganizzative(TabellaNodi& progetto, Interazione& interazione) {
    const auto d = DatiRischio(progetto);
    return d ? std::optional(MisureOrganizzative(*d, interazione)) : std::nullopt;
}

std::optional<std::vector<MisuraDerivata>> MisureFisiche(TabellaNodi& progetto, Interazione& interazione) {
    const auto d = DatiRischio(progetto);
    return d ? std::optional(MisureFisiche(*d, interazione)) : std::nullopt;
}

std::optional<std::vector<MisuraDerivata>> MisureLogiche(TabellaNodi& progetto, Interazione& interazione) {
    const auto d = DatiRischio(progetto);
    return d ? std::optional(MisureLogiche(*d, interazione)) : std::nullopt;
}

} // namespace custos
