#include "documents/GeneraDocumento.h"

#include "documents/RisolviVariabile.h"
#include "documents/SceltaDocumento.h"
#include "shell/Installazione.h"
#include "shell/Videoscrittura.h"
#include "store/Errori.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/Record.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>
#include <utility>

namespace custos {

namespace fs = std::filesystem;

namespace {

bool Spazio(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

bool InizioNome(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool CarattereNome(char c) { return InizioNome(c) || (c >= '0' && c <= '9'); }

} // namespace

void TNGeneraDocumento::CaricaModello(const fs::path& modello) { m_testo = LeggiFile(modello); }

void TNGeneraDocumento::EspandiVariabili(const Risolutore& risolvi) {
    const std::string testo = UnisciRighe(DividiRighe(m_testo));
    std::string out;
    out.reserve(testo.size());
    std::size_t i = 0;
    const std::size_t n = testo.size();
    while (i < n) {
        const auto lt = testo.find('<', i);
        if (lt == std::string::npos) {
            out.append(testo, i, std::string::npos);
            break;
        }
        out.append(testo, i, lt - i);
        std::size_t p = lt + 1;
        while (p < n && Spazio(testo[p])) {
            ++p;
        }
        if (p >= n || testo[p] != '#') {
            out += '<';
            i = lt + 1;
            continue;
        }
        ++p;
        while (p < n && Spazio(testo[p])) {
            ++p;
        }
        const std::size_t inizioNome = p;
        if (p < n && InizioNome(testo[p])) {
            while (p < n && CarattereNome(testo[p])) {
                ++p;
            }
        }
        const std::string nome = testo.substr(inizioNome, p - inizioNome);
        const auto gt = testo.find('>', p);
        out += risolvi(nome);
        i = gt == std::string::npos ? n : gt + 1;
    }
    m_testo = std::move(out);
}

void TNGeneraDocumento::SalvaDocumento(const fs::path& uscita, LottoFile* lotto) const {
    ScriviFileAtomico(uscita, m_testo, lotto);
}

LottoDocumenti::LottoDocumenti(const Ambiente& amb, StatoDocumenti& stato, bool tuttiONessuno)
    : m_amb(amb), m_stato(stato), m_precedente(stato.lotto), m_tuttiONessuno(tuttiONessuno),
      m_prodottiPrima(stato.prodotti.size()) {
    stato.lotto = this;
}

LottoDocumenti::~LottoDocumenti() { m_stato.lotto = m_precedente; }

std::size_t LottoDocumenti::Abbandona() {
    m_lotto.Abbandona();
    m_aperture.clear();
    // Those put in place early (past the batch's bound) were written in order, before the rest.
    const std::size_t inPosto = m_lotto.InPosto();
    auto& p = m_stato.prodotti;
    if (p.size() > m_prodottiPrima + inPosto) {
        p.resize(m_prodottiPrima + inPosto);
    }
    return inPosto;
}

std::vector<ErroreIO> LottoDocumenti::Conferma() {
    const std::size_t inPosto = m_lotto.InPosto();
    const bool attesa = m_lotto.InAttesa() > 0;
    if (m_tuttiONessuno) {
        m_lotto.SvuotaTutti();
        if (attesa && m_lotto.InPosto() == inPosto) {
            // None of them went in place: as after a cancel, only what was in place before counts.
            Abbandona();
            return m_lotto.Conferma();
        }
    }
    m_lotto.Svuota();
    // A series opens hundreds of letters: each program is looked up on the search path once.
    std::unordered_map<std::string, bool> trovati;
    const auto disponibile = [&trovati](const std::string& programma) {
        const auto [it, nuovo] = trovati.try_emplace(programma);
        if (nuovo) {
            it->second = ProgrammaDisponibile(programma);
        }
        return it->second;
    };
    for (const auto& d : std::exchange(m_aperture, {})) {
        if (!m_stato.senzaVideoscrittura && !m_lotto.Fallito(d)) {
            m_stato.senzaVideoscrittura =
                !ApriConVideoscrittura(d, m_amb.parametri.Videoscrittura, m_amb.interazione, disponibile);
        }
    }
    auto errori = m_lotto.Conferma();
    auto& p = m_stato.prodotti;
    for (const auto& e : errori) {
        // The last entry is the one this batch held when a name was written twice.
        if (const auto it = std::find(p.rbegin(), p.rend(), e.Percorso()); it != p.rend()) {
            p.erase(std::next(it).base());
        }
    }
    return errori;
}

void GeneraDocumento(const Ambiente& amb, StatoDocumenti& stato, const fs::path& modello, const fs::path& uscita) {
    TNGeneraDocumento g;
    g.CaricaModello(modello);
    RisolviVariabile risolutore(amb, stato);
    g.EspandiVariabili([&](std::string_view nome) { return risolutore(nome); });
    g.SalvaDocumento(uscita, stato.lotto ? &stato.lotto->File() : nullptr);
    stato.prodotti.push_back(uscita);
}

std::optional<std::string> ScriviDocumento(const Ambiente& amb, StatoDocumenti& stato, const fs::path& modello,
                                           const fs::path& uscita) {
    try {
        GeneraDocumento(amb, stato, modello, uscita);
    } catch (const Errore& e) {
        return std::string(e.what());
    } catch (const std::exception& e) {
        return Cp1252DaUtf8Sostituendo(e.what());
    }
    return std::nullopt;
}

std::string NomeFileAdatto(std::string_view prefisso, std::string_view nome, std::string_view estensione) {
    // 255 bytes less what the atomic write adds: ".", ".xxxxxxxx.tmp".
    constexpr std::size_t kMassimo = 255 - 14;
    const std::size_t fisso = Utf8DaCp1252(prefisso).size() + Utf8DaCp1252(estensione).size();
    std::string n(nome);
    // Every Windows-1252 character takes one to three bytes in UTF-8: cut one at a time from the end.
    while (!n.empty() && fisso + Utf8DaCp1252(n).size() > kMassimo) {
        n.pop_back();
    }
    return std::string(prefisso) + n + std::string(estensione);
}

bool CreaDocumento(const Ambiente& amb, StatoDocumenti& stato, const fs::path& modello, const fs::path& uscita) {
    try {
        GeneraDocumento(amb, stato, modello, uscita);
    } catch (const std::exception&) {
        amb.interazione.Informazione(std::string(kMessaggioFile) + "\r\n\r\nNome file: " +
                                     Cp1252DaUtf8Sostituendo(uscita.string()));
        return false;
    }
    ApriProdotto(amb, stato, uscita);
    return true;
}

void ApriProdotto(const Ambiente& amb, StatoDocumenti& stato, const fs::path& documento) {
    if (stato.senzaVideoscrittura) {
        return;
    }
    if (stato.lotto) {
        // Another program must find the document whole under its name: the batch puts it there
        // first. Otherwise the opening waits for the batch, so a document that fails is not opened;
        // so does every opening of a run whose documents are put in place all together or not at all.
        if (!amb.interazione.AperturaEsterna() || stato.lotto->TuttiONessuno()) {
            stato.lotto->RimandaApertura(documento);
            return;
        }
        stato.lotto->File().Svuota();
        if (stato.lotto->File().Fallito(documento)) {
            return;
        }
    }
    stato.senzaVideoscrittura = !ApriConVideoscrittura(documento.string(), amb.parametri.Videoscrittura, amb.interazione);
}

namespace {

// Groups that belong to a document's prologue, by their first control word.
bool GruppoDelPrologo(std::string_view parola) {
    static const std::string_view kPrologo[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "listtable", "listoverridetable", "pnseclvl", "rsidtbl",
        "generator", "latentstyles", "xmlnstbl", "pgdsctbl", "themedata", "colorschememapping", "datastore",
        "defchp", "defpap", "filetbl", "revtbl", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "header", "headerl",
        "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "userprops", "docvar", "template"};
    for (const auto p : kPrologo) {
        if (parola == p) {
            return true;
        }
    }
    return false;
}

std::string_view ParolaDiControllo(std::string_view rtf, std::size_t i) {
    std::size_t j = i;
    while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])) != 0) {
        ++j;
    }
    return rtf.substr(i, j - i);
}

// The index past the group that opens at `i`.
std::size_t FineGruppo(std::string_view rtf, std::size_t i) {
    int livello = 0;
    for (; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++livello;
        } else if (rtf[i] == '}' && --livello == 0) {
            return i + 1;
        }
    }
    return rtf.size();
}

} // namespace

std::size_t InizioCorpo(std::string_view rtf) {
    std::size_t i = rtf.find('{');
    if (i == std::string_view::npos) {
        return 0;
    }
    ++i;
    // Past the document's own opening control word, "\\rtf1", at least.
    if (i < rtf.size() && rtf[i] == '\\' && ParolaDiControllo(rtf, i + 1) == "rtf") {
        i += 4;
        while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])) != 0) {
            ++i;
        }
    }
    std::size_t corpo = i;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '\r' || c == '\n' || c == ' ') {
            ++i;
        } else if (c == '{') {
            std::size_t k = i + 1;
            if (rtf.substr(k, 2) == "\\*") {
                k += 2;
                while (k < rtf.size() && rtf[k] == ' ') {
                    ++k;
                }
            }
            if (k >= rtf.size() || rtf[k] != '\\' || !GruppoDelPrologo(ParolaDiControllo(rtf, k + 1))) {
                break;
            }
            i = corpo = FineGruppo(rtf, i);
        } else if (c == '\\') {
            const std::string_view parola = ParolaDiControllo(rtf, i + 1);
            // Text, a paragraph or a table: the body has begun.
            if (parola.empty() || parola == "par" || parola == "trowd" || parola == "sect" || parola == "page") {
                break;
            }
            i += 1 + parola.size();
            while (i < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[i])) != 0 || rtf[i] == '-')) {
                ++i;
            }
            if (i < rtf.size() && rtf[i] == ' ') {
                ++i;
            }
        } else {
            break;
        }
    }
    return corpo;
}

std::string UnisciLettere(const std::vector<std::string>& lettere) {
    std::string out;
    for (std::size_t n = 0; n < lettere.size(); ++n) {
        const std::string_view l = lettere[n];
        const bool rtf = l.starts_with("{\\rtf");
        // A document that is not RTF (a plain-text template) is taken whole.
        const std::size_t fine = rtf ? l.rfind('}') : l.size();
        const std::size_t inizio = n == 0 || !rtf ? 0 : InizioCorpo(l);
        if (fine < inizio) {
            continue;
        }
        if (!out.empty()) {
            // The break opens the next letter's first paragraph. After a table a paragraph must close
            // it first: one of 1 pt, too small to make a page of its own.
            const std::size_t fineTesto = out.find_last_not_of(" \r\n");
            const bool dopoTabella = fineTesto != std::string::npos && fineTesto >= 3 &&
                                     out.compare(fineTesto - 3, 4, "\\row") == 0;
            out += dopoTabella ? "\\pard\\plain {\\fs2 \\par }\\page\r\n" : "\\page\r\n";
        }
        out.append(l.substr(inizio, fine - inizio));
    }
    if (out.starts_with("{\\rtf")) {
        out += "}\r\n";
    }
    return out;
}

std::string NomeFileSicuro(std::string_view nome) {
    std::string out(nome);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto u = static_cast<unsigned char>(out[i]);
        if (out[i] == '/' || out[i] == '\\' || u < 32 || u == 127 || (i == 0 && out[i] == '.')) {
            out[i] = '_';
        }
    }
    return out;
}

} // namespace custos
