#include "sections/ImportaPersonale.h"

#include "sections/Catalogo.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezIncarichi.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace custos {
namespace fs = std::filesystem;

namespace {

constexpr int kCampiAnagrafica = 37;
constexpr int kCampiServizi = 83;

std::string Percorso(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.string()); }

std::vector<std::string> Righe(const fs::path& file) {
    try {
        return DividiRighe(LeggiFile(file));
    } catch (const Errore&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroreIO("Impossibile leggere il file " + Percorso(file) + ": " + Cp1252DaUtf8Sostituendo(e.what()),
                       file);
    }
}

// Several fields as one hash key; the separator never occurs in a staff file's text.
std::string Chiave(std::initializer_list<std::string_view> campi) {
    std::string k;
    for (const auto c : campi) {
        k += c;
        k += '\x01';
    }
    return k;
}

struct Servizio {
    std::string fine;
    std::string ruolo;
};

} // namespace

std::optional<fs::path> FileServizi(const fs::path& panagral, Interazione& interazione) {
    const fs::path cartella = panagral.parent_path();
    std::error_code ec;
    if (fs::is_regular_file(cartella / kFileServizi, ec)) {
        return cartella / kFileServizi;
    }
    // Files copied from the school's Windows machines may carry another letter case.
    for (const auto& voce : fs::directory_iterator(cartella.empty() ? "." : cartella, ec)) {
        if (voce.is_regular_file(ec) && UgualiSenzaMaiuscole(voce.path().filename().string(), kFileServizi)) {
            return voce.path();
        }
    }
    interazione.Informazione("Il file pservizi.txt non \xE8 stato trovato nella cartella dove si trova il file "
                             "panagral.txt.\r\nPer proseguire l'operazione \xE8 necessaria la presenza di questo file.");
    return std::nullopt;
}

std::optional<fs::path> ScegliFileAnagrafica(Interazione& interazione, const fs::path& cartella) {
    Interazione::DialogoFile d;
    d.titolo = "Apri file";
    d.filtro = "File anagrafica (*.txt)|*.txt|Tutti i File (*.*)|*.*";
    d.nomeFile = std::string(kFileAnagrafica);
    d.cartella = Percorso(cartella);
    d.deveEsistere = true;
    const auto scelto = interazione.FileDaAprire(d);
    if (!scelto) {
        return std::nullopt;
    }
    const fs::path panagral = *scelto;
    if (!FileServizi(panagral, interazione)) {
        return std::nullopt;
    }
    return panagral;
}

std::vector<TElenco> LeggiCandidati(const fs::path& panagral, const fs::path& pservizi, const TData& oggi) {
    const auto persone = Righe(panagral);
    // Services by person in file order: the first qualifying one decides, as a scan from the top would.
    std::map<std::string, std::vector<Servizio>> servizi;
    for (const auto& riga : Righe(pservizi)) {
        auto c = DividiCampi(riga, '|', kCampiServizi);
        servizi[c[0]].push_back({std::move(c[3]), std::move(c[16])});
    }
    std::vector<TElenco> out;
    for (const auto& riga : persone) {
        const auto c = DividiCampi(riga, '|', kCampiAnagrafica);
        const auto trovati = servizi.find(c[0]);
        if (trovati == servizi.end()) {
            continue;
        }
        for (const auto& s : trovati->second) {
            if (!s.fine.empty()) {
                const auto fine = DataDaTesto(s.fine);
                if (!fine) {
                    throw ErroreDati("'" + s.fine + "' non \xE8 una data valida (file " + Percorso(pservizi) + ")");
                }
                if (*fine < oggi) {
                    continue;
                }
            }
            if (s.ruolo != "0" && s.ruolo != "1") {
                continue;
            }
            out.push_back({c[0], c[2], c[3], c[5], s.ruolo == "0" ? "Docente" : "ATA", s.fine});
            break;
        }
    }
    return out;
}

ImportaPersonale::ImportaPersonale(SezAnagrafica& anagrafica, const std::vector<TElenco>& candidati)
    : m_anagrafica(anagrafica) {
    for (const auto& r : anagrafica.xLuoghi().Righe()) {
        luoghi.push_back(r[1]);
    }
    if (!luoghi.empty()) {
        LuogoScelto = luoghi.front();
    }
    std::unordered_set<std::string> presenti;
    for (const auto& r : anagrafica.xIncaricatiTrattamento().Righe()) {
        presenti.insert(Chiave({r[1], r[2]}));
    }
    for (const auto& c : candidati) {
        if (presenti.count(Chiave({c.cognome, c.nome})) == 0) {
            righe.push_back({c, true, LuogoScelto});
        }
    }
}

bool ImportaPersonale::NienteDaImportare() {
    if (!righe.empty()) {
        return false;
    }
    m_anagrafica.interazione().Informazione("Il file selezionato non contiene nuovi nominativi da importare.");
    return true;
}

void ImportaPersonale::SelezionaTutti(bool spunta) {
    for (auto& r : righe) {
        r.spuntata = spunta;
    }
}

void ImportaPersonale::ScegliLuogo(const std::string& luogo) {
    LuogoScelto = luogo;
    for (auto& r : righe) {
        if (r.spuntata) {
            r.luogo = luogo;
        }
    }
}

std::size_t ImportaPersonale::Conferma(TabellaNodi& tabella) {
    auto& in = m_anagrafica.interazione();
    if (righe.empty()) {
        in.Informazione("Elenco vuoto.");
        return 0;
    }
    const Elenco& interni = m_anagrafica.xRespInterno();
    const std::string responsabile = interni.Vuoto() ? std::string() : Trim(interni.Cella(0, 1) + " " + interni.Cella(0, 2));

    Elenco& incaricati = m_anagrafica.xIncaricatiTrattamento();
    const Elenco prima = incaricati;
    std::vector<TElenco> scelte;
    try {
        auto transazione = tabella.Transazione();
        for (const auto& r : righe) {
            if (!r.spuntata) {
                continue;
            }
            const auto& p = r.persona;
            incaricati.Aggiungi({std::to_string(incaricati.Conta() + 1), p.cognome, p.nome, p.profilo, r.luogo, ""});
            scelte.push_back(p);
        }
        m_anagrafica.Salva();

        if (const auto nodo = tabella.NodoPerNome(kNodoIncarichi)) {
            SezIncarichi incarichi(in);
            incarichi.CaricaSezione(TDatiNodo::DaTesto(nodo->dati));
            std::unordered_set<std::string> nominati;
            for (const auto& a : incarichi.xIncarichi.Righe()) {
                nominati.insert(Chiave({a[1], a[2]}));
            }
            // The next free code, found once: scanning the column for each new appointment is quadratic.
            std::optional<int32_t> prossimo;
            for (const auto& s : scelte) {
                if (s.profilo != "Docente") {
                    continue;
                }
                const std::string persona = Trim(s.cognome + " " + s.nome);
                if (!nominati.insert(Chiave({persona, responsabile})).second) {
                    continue;
                }
                if (!prossimo) {
                    prossimo = ProssimoCodice(incarichi.xIncarichi.Colonna(SezIncarichi::kColonnaCodCol), in);
                }
                const std::string codCol = std::to_string((*prossimo)++);
                incarichi.xIncarichi.Aggiungi(
                    {std::to_string(incarichi.xIncarichi.Conta() + 1), persona, responsabile, codCol});
                incarichi.xIncarichiEstensione.Aggiungi({codCol, std::string(kBancaDatiAlunni), "SI", "SI", "SI", "SI"});
            }
            tabella.ScriviLista(nodo->codice, incarichi.SalvaSezione());
        }
        transazione->Commit();
    } catch (...) {
        incaricati = prima;
        throw;
    }

    std::unordered_set<std::string> importate;
    for (const auto& s : scelte) {
        importate.insert(Chiave({s.cognome, s.nome, s.codiceFiscale}));
    }
    std::vector<Riga> resto;
    for (auto& r : righe) {
        if (importate.count(Chiave({r.persona.cognome, r.persona.nome, r.persona.codiceFiscale})) == 0) {
            resto.push_back(std::move(r));
        }
    }
    righe = std::move(resto);
    return scelte.size();
}

std::size_t ImportaPersonaleProgetto(TabellaNodi& tabella, const fs::path& panagral, const std::optional<std::string>& luogo,
                                     const std::vector<std::string>& ids, Interazione& interazione, const TData& oggi) {
    const auto servizi = FileServizi(panagral, interazione);
    if (!servizi) {
        throw ErroreDati("File " + std::string(kFileServizi) + " mancante");
    }
    const auto candidati = LeggiCandidati(panagral, *servizi, oggi);
    const auto nodo = tabella.NodoPerNome(kNodoAnagrafica);
    if (!nodo) {
        throw ErroreDati("Il progetto non contiene il nodo \"" + std::string(kNodoAnagrafica) + "\"");
    }
    SezAnagrafica anagrafica(interazione);
    CollegaNodo(anagrafica, tabella, nodo->codice);
    ImportaPersonale dialogo(anagrafica, candidati);
    if (dialogo.NienteDaImportare()) {
        return 0;
    }
    if (!ids.empty()) {
        std::unordered_set<std::string> candidatiId;
        for (const auto& r : dialogo.righe) {
            candidatiId.insert(r.persona.id);
        }
        for (const auto& id : ids) {
            if (candidatiId.count(id) == 0) {
                throw ErroreDati("Identificativo non presente tra i nominativi da importare: " + id);
            }
        }
        const std::unordered_set<std::string> scelti(ids.begin(), ids.end());
        for (auto& r : dialogo.righe) {
            r.spuntata = scelti.count(r.persona.id) != 0;
        }
    }
    if (luogo) {
        dialogo.ScegliLuogo(*luogo);
    }
    return dialogo.Conferma(tabella);
}

} // namespace custos
