/*
 * Imports staff from two pipe-separated files, a registry file and a services file, into the
 * persons in charge of the Anagrafica node and the appointments of the Incarichi node.
 * RigheFilePersonale recognizes each file's encoding and yields lines through Cp1252DaUtf8.
 * LeggiPersonale joins the files on the identifier in field 0, keeps people with a current service
 * of role 0 or 1, and gathers repeated tax codes. ImportaPersonale then holds the candidates not
 * yet present for checking and place choice, and Conferma writes the checked ones inside one table
 * transaction. ImportaPersonaleProgetto drives the same steps from given identifiers and a place.
 */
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
#include <cstdio>
#include <map>
#include <unordered_set>

namespace custos {
namespace fs = std::filesystem;

namespace {

// Field counts handed to DividiCampi for each registry line and each services line.
constexpr int kCampiAnagrafica = 37;
constexpr int kCampiServizi = 83;

std::string Percorso(const fs::path& p) { return Cp1252DaUtf8Sostituendo(p.string()); }

// Catch order matters: an Errore passes through with its own type, and only other exceptions
// become an ErroreIO naming the file.
std::vector<std::string> Righe(const fs::path& file, std::string& codifica) {
    std::string contenuto;
    try {
        contenuto = LeggiFile(file);
    } catch (const Errore&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroreIO("Impossibile leggere il file " + Percorso(file) + ": " + Cp1252DaUtf8Sostituendo(e.what()),
                       file);
    }
    return RigheFilePersonale(contenuto, file, codifica);
}

std::string NomeFile(const fs::path& file) { return Cp1252DaUtf8Sostituendo(file.filename().string()); }

[[noreturn]] void RigaNonValida(const fs::path& file, std::size_t riga, const std::string& motivo) {
    throw ErroreDati("Il file " + NomeFile(file) + ", riga " + std::to_string(riga) + ": " + motivo);
}

// Each line converted on its own, so that a refusal names its line.
std::vector<std::string> RigheDaUtf8(std::string_view utf8, const fs::path& file) {
    std::vector<std::string> out;
    for (const auto& r : DividiRighe(utf8)) {
        try {
            out.push_back(Cp1252DaUtf8(r));
        } catch (const ErroreDati& e) {
            // Every earlier line was pushed, so out.size() + 1 is the 1-based number of the
            // failing line.
            RigaNonValida(file, out.size() + 1, e.what());
        }
    }
    return out;
}

bool Utf8Valido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx
        // gives 2, 1110xxxx gives 3 and 11110xxx gives 4. A stray continuation byte, or 0xF8 and
        // above, gives 0. Lead bytes 0xC0 and 0xC1 can only be overlong, and those above 0xF4
        // exceed the range.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4)) {
            return false;
        }
        for (std::size_t k = 1; k < n; ++k) {
            // Every byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF.
        const auto c1 = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 >= 0x90)) {
            return false;
        }
        i += n;
    }
    return true;
}

// Standard UTF-8 encoding of one code point. For example, U+00E9 takes the second branch, giving
// 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Inputs come from Utf8DaUtf16, so they stay at or below
// U+10FFFF and four bytes suffice.
void AccodaUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its mark, as UTF-8; lines are counted for the refusal of a broken surrogate pair.
std::string Utf8DaUtf16(std::string_view byte, bool bigEndian, const fs::path& file) {
    if (byte.size() % 2 != 0) {
        throw ErroreDati("Il file " + NomeFile(file) + " non \xE8 un testo UTF-16 completo (numero di byte dispari)");
    }
    std::string out;
    out.reserve(byte.size());
    std::size_t riga = 1;
    const auto unita = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(byte[i]);
        const auto b = static_cast<unsigned char>(byte[i + 1]);
        // Each unit is two bytes, with the high byte first for big-endian.
        return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i < byte.size(); i += 2) {
        char32_t c = unita(i);
        // A high surrogate followed by a low one forms one code point: 0xD83D then 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The test i + 3 < size ensures the second unit
        // exists.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < byte.size()) {
            const char32_t basso = unita(i + 2);
            if (basso >= 0xDC00 && basso <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (basso - 0xDC00);
                i += 2;
            }
        }
        // Any surrogate still left here was unpaired, lone low ones included.
        if (c >= 0xD800 && c <= 0xDFFF) {
            RigaNonValida(file, riga, "testo UTF-16 non valido (coppia surrogata incompleta)");
        }
        // Counted after the check, so a broken pair is reported on the line it sits in.
        riga += c == '\n' ? 1 : 0;
        AccodaUtf8(out, c);
    }
    return out;
}

// Several fields as one hash key; the separator never occurs in a staff file's text.
std::string Chiave(std::initializer_list<std::string_view> campi) {
    std::string k;
    for (const auto c : campi) {
        k += c;
        // A separator after each field keeps ("ab", "c") and ("a", "bc") apart.
        k += '\x01';
    }
    return k;
}

struct Servizio {
    std::string fine;
    std::string ruolo;
};

} // namespace

// Tests run in this order: UTF-8 mark, UTF-16 mark, NUL bytes, pure ASCII, valid UTF-8, then
// Windows-1252 as the last case. ASCII comes before UTF-8 because it would pass that test too but
// needs no conversion. codifica is set before converting, so it already names the encoding when a
// conversion throws.
std::vector<std::string> RigheFilePersonale(const std::string& contenuto, const fs::path& file, std::string& codifica) {
    const std::string_view t(contenuto);
    if (t.starts_with("\xEF\xBB\xBF")) {
        // The mark used to stick to the first identifier, and that person was never found.
        codifica = "UTF-8";
        return RigheDaUtf8(t.substr(3), file);
    }
    if (t.starts_with("\xFF\xFE") || t.starts_with("\xFE\xFF")) {
        // FE FF is the big-endian mark and FF FE the little-endian one; substr(2) drops it before
        // decoding.
        const bool be = t[0] == '\xFE';
        codifica = be ? "UTF-16 BE" : "UTF-16 LE";
        return RigheDaUtf8(Utf8DaUtf16(t.substr(2), be, file), file);
    }
    if (t.find('\0') != std::string_view::npos) {
        // UTF-16 without its mark, or not a text at all: read as Windows-1252 it gave names with a NUL
        // between the letters.
        throw ErroreDati("Il file " + NomeFile(file) +
                         " contiene caratteri nulli: non \xE8 un testo in una codifica riconosciuta. Salvarlo come "
                         "UTF-8 o Windows-1252 e ripetere l'importazione.");
    }
    const bool ascii = std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        codifica = "ASCII";
        return DividiRighe(t);
    }
    if (Utf8Valido(t)) {
        codifica = "UTF-8";
        return RigheDaUtf8(t, file);
    }
    codifica = "Windows-1252";
    auto righe = DividiRighe(t);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        // The five bytes that Windows-1252 leaves undefined: no character of it, so not this encoding.
        const auto p = righe[i].find_first_of("\x81\x8D\x8F\x90\x9D");
        if (p != std::string::npos) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(righe[i][p])));
            RigaNonValida(file, i + 1, std::string("il byte ") + byte +
                                           " non \xE8 un carattere n\xE9 in UTF-8 n\xE9 in Windows-1252");
        }
    }
    // Windows-1252 lines are returned as read, with no conversion.
    return righe;
}

std::string LetturaPersonale::Codifiche() const {
    return "File letti: " + fileAnagrafica + " in " + codificaAnagrafica + ", " + fileServizi + " in " +
           codificaServizi + ".";
}

std::string LetturaPersonale::AvvisoCodiciRipetuti() const {
    if (codiciRipetuti.empty()) {
        return {};
    }
    // At most ten codes are listed, each on its own \r\n line with its persons comma-separated.
    // With twelve repeated codes, the last line reads "... e altri 2 codici ripetuti."
    constexpr std::size_t kMostrati = 10;
    std::string out = "Attenzione: lo stesso codice fiscale compare per pi\xF9 persone. Controllare i dati prima "
                      "di importarle.";
    for (std::size_t i = 0; i < codiciRipetuti.size() && i < kMostrati; ++i) {
        const auto& [codice, persone] = codiciRipetuti[i];
        out += "\r\n" + codice + ":";
        for (std::size_t k = 0; k < persone.size(); ++k) {
            out += (k > 0 ? "," : "") + std::string(" ") + persone[k];
        }
    }
    if (codiciRipetuti.size() > kMostrati) {
        out += "\r\n... e altri " + std::to_string(codiciRipetuti.size() - kMostrati) + " codici ripetuti.";
    }
    return out;
}

std::optional<fs::path> FileServizi(const fs::path& panagral, Interazione& interazione) {
    // A bare file name has an empty parent, which the scan below replaces with ".".
    const fs::path cartella = panagral.parent_path();
    std::error_code ec;
    // The exact name is tried first. The error_code overloads make a missing or unreadable folder
    // give false or an empty iteration instead of throwing.
    if (fs::is_regular_file(cartella / kFileServizi, ec)) {
        return cartella / kFileServizi;
    }
    // Files copied from the school's Windows machines may carry another letter case.
    for (const auto& voce : fs::directory_iterator(cartella.empty() ? "." : cartella, ec)) {
        if (voce.is_regular_file(ec) && UgualiSenzaMaiuscole(voce.path().filename().string(), kFileServizi)) {
            return voce.path();
        }
    }
    // Callers get empty only after this message, so they need not tell the user again.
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
    // A cancelled dialog and a missing services file both give empty; only the latter has shown a
    // message.
    if (!FileServizi(panagral, interazione)) {
        return std::nullopt;
    }
    return panagral;
}

std::vector<TElenco> LeggiCandidati(const fs::path& panagral, const fs::path& pservizi, const TData& oggi) {
    // Keeps only the candidates; the encodings and the repeated-code warning are dropped.
    return LeggiPersonale(panagral, pservizi, oggi).candidati;
}

LetturaPersonale LeggiPersonale(const fs::path& panagral, const fs::path& pservizi, const TData& oggi) {
    LetturaPersonale lettura;
    lettura.fileAnagrafica = NomeFile(panagral);
    lettura.fileServizi = NomeFile(pservizi);
    const auto persone = Righe(panagral, lettura.codificaAnagrafica);
    // Services by person in file order: the first qualifying one decides, as a scan from the top would.
    std::map<std::string, std::vector<Servizio>> servizi;
    for (const auto& riga : Righe(pservizi, lettura.codificaServizi)) {
        auto c = DividiCampi(riga, '|', kCampiServizi);
        // Field 0 is the person's identifier, field 3 the service's end date and field 16 its
        // role.
        servizi[c[0]].push_back({std::move(c[3]), std::move(c[16])});
    }
    std::vector<TElenco>& out = lettura.candidati;
    for (std::size_t n = 0; n < persone.size(); ++n) {
        const auto c = DividiCampi(persone[n], '|', kCampiAnagrafica);
        // Any such row aborts the whole read, reported with its 1-based position among the lines.
        // A row with an empty identifier is not checked.
        if (!c[0].empty() && c[2].empty() && c[3].empty()) {
            // It used to become a blank person in charge and an appointment without a name.
            RigaNonValida(panagral, n + 1, "la persona con identificativo " + c[0] + " non ha n\xE9 cognome n\xE9 nome");
        }
        const auto trovati = servizi.find(c[0]);
        if (trovati == servizi.end()) {
            continue;
        }
        for (const auto& s : trovati->second) {
            // An empty end date means a service still running. An end date equal to oggi still
            // counts, since only earlier ones are skipped, and an unreadable one aborts the read.
            if (!s.fine.empty()) {
                const auto fine = DataDaTesto(s.fine);
                if (!fine) {
                    throw ErroreDati("'" + s.fine + "' non \xE8 una data valida (file " + Percorso(pservizi) + ")");
                }
                if (*fine < oggi) {
                    continue;
                }
            }
            // Role 0 becomes "Docente" and role 1 becomes "ATA". Any other role is passed over, so
            // a person whose services all have other roles is not a candidate.
            if (s.ruolo != "0" && s.ruolo != "1") {
                continue;
            }
            out.push_back({c[0], c[2], c[3], c[5], s.ruolo == "0" ? "Docente" : "ATA", s.fine});
            // The first qualifying service decides: an ended service followed by an open role-1
            // one yields ATA.
            break;
        }
    }
    // A tax code is one person's: several persons under one usually means a typing error upstream.
    std::map<std::string, std::vector<std::string>> perCodice;
    std::vector<std::string> ordine;
    for (const auto& p : out) {
        if (p.codiceFiscale.empty()) {
            continue;
        }
        // Codes are grouped after MaiuscoleAZ, so case variants of one code count as repeats.
        // ordine keeps first-seen order for the warning.
        auto& persone = perCodice[MaiuscoleAZ(p.codiceFiscale)];
        if (persone.empty()) {
            ordine.push_back(MaiuscoleAZ(p.codiceFiscale));
        }
        persone.push_back(Trim(p.id + " " + p.cognome + " " + p.nome));
    }
    for (const auto& codice : ordine) {
        if (perCodice[codice].size() > 1) {
            lettura.codiciRipetuti.emplace_back(codice, std::move(perCodice[codice]));
        }
    }
    return lettura;
}

ImportaPersonale::ImportaPersonale(SezAnagrafica& anagrafica, const std::vector<TElenco>& candidati)
    : m_anagrafica(anagrafica) {
    // Column 1 of each place row is offered as a place, and the first becomes the default for new
    // rows.
    for (const auto& r : anagrafica.xLuoghi().Righe()) {
        luoghi.push_back(r[1]);
    }
    if (!luoghi.empty()) {
        LuogoScelto = luoghi.front();
    }
    std::unordered_set<std::string> presenti;
    for (const auto& r : anagrafica.xIncaricatiTrattamento().Righe()) {
        // Existing persons in charge are matched on surname and name exactly as stored, with no
        // trimming or case folding.
        presenti.insert(Chiave({r[1], r[2]}));
    }
    for (const auto& c : candidati) {
        // Candidates that repeat each other are all kept; only those already among the persons in
        // charge are left out. Every new row starts checked with the default place.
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
    // Only checked rows take the new place; unchecked rows keep the one they had.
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
    // The first internal manager, as a trimmed surname and name, becomes the responsible of each
    // new appointment. With no internal manager it is empty.
    const std::string responsabile = interni.Vuoto() ? std::string() : Trim(interni.Cella(0, 1) + " " + interni.Cella(0, 2));

    Elenco& incaricati = m_anagrafica.xIncaricatiTrattamento();
    // A copy of the in-memory list, restored if anything below throws, because Aggiungi changes
    // the list before the save.
    const Elenco prima = incaricati;
    std::vector<TElenco> scelte;
    try {
        auto transazione = tabella.Transazione();
        for (const auto& r : righe) {
            if (!r.spuntata) {
                continue;
            }
            const auto& p = r.persona;
            // The caption is the next number after the rows already present. Aggiungi fits the six
            // cells to the list's column count.
            incaricati.Aggiungi({std::to_string(incaricati.Conta() + 1), p.cognome, p.nome, p.profilo, r.luogo, ""});
            scelte.push_back(p);
        }
        m_anagrafica.Salva();

        // Without a node named by kNodoIncarichi, no appointments are made and the import still
        // commits.
        if (const auto nodo = tabella.NodoPerNome(kNodoIncarichi)) {
            SezIncarichi incarichi(in);
            incarichi.CaricaSezione(TDatiNodo::DaTesto(nodo->dati));
            // Keys of person and responsible already appointed. Inserting each new key also stops
            // two chosen people with the same full name from getting two appointments.
            std::unordered_set<std::string> nominati;
            for (const auto& a : incarichi.xIncarichi.Righe()) {
                nominati.insert(Chiave({a[1], a[2]}));
            }
            // The next free code, found once: scanning the column for each new appointment is quadratic.
            std::optional<int32_t> prossimo;
            for (const auto& s : scelte) {
                // Only "Docente" rows get an appointment; "ATA" rows are imported as persons in
                // charge only.
                if (s.profilo != "Docente") {
                    continue;
                }
                const std::string persona = Trim(s.cognome + " " + s.nome);
                if (!nominati.insert(Chiave({persona, responsabile})).second) {
                    continue;
                }
                if (!prossimo) {
                    // ProssimoCodice runs only when at least one appointment is added, and the
                    // counter then advances by one per appointment.
                    prossimo = ProssimoCodice(incarichi.xIncarichi.Colonna(SezIncarichi::kColonnaCodCol), in);
                }
                const std::string codCol = std::to_string((*prossimo)++);
                incarichi.xIncarichi.Aggiungi(
                    {std::to_string(incarichi.xIncarichi.Conta() + 1), persona, responsabile, codCol});
                // The extension row links the new code to kBancaDatiAlunni with four "SI" cells.
                incarichi.xIncarichiEstensione.Aggiungi({codCol, std::string(kBancaDatiAlunni), "SI", "SI", "SI", "SI"});
            }
            tabella.ScriviLista(nodo->codice, incarichi.SalvaSezione());
        }
        transazione->Commit();
    } catch (...) {
        // Only the in-memory list is restored here; the transaction object is left uncommitted as
        // the stack unwinds.
        incaricati = prima;
        throw;
    }

    // Imported rows leave the dialog's list. An unchecked row with the same surname, name and tax
    // code as an imported one goes too.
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
    // FileServizi has already told the user; the throw stops the run.
    if (!servizi) {
        throw ErroreDati("File " + std::string(kFileServizi) + " mancante");
    }
    const auto lettura = LeggiPersonale(panagral, *servizi, oggi);
    const auto& candidati = lettura.candidati;
    // The encodings are always reported; the repeated-code warning only when there is one.
    interazione.Informazione(lettura.Codifiche());
    if (const auto avviso = lettura.AvvisoCodiciRipetuti(); !avviso.empty()) {
        interazione.Informazione(avviso);
    }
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
    // With no identifiers, every new candidate stays checked. Otherwise every given identifier
    // must be among the rows still to import, and the run fails before Conferma when one is not.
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
    // The place is applied after the selection, so only the chosen rows receive it.
    if (luogo) {
        dialogo.ScegliLuogo(*luogo);
    }
    return dialogo.Conferma(tabella);
}

} // namespace custos
