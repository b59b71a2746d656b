#include "shell/LettoreRtf.h"

#include "store/Testo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace custos::rtf {

namespace {

// Deeper nesting than any real document has; beyond it groups are flattened instead of stacked.
constexpr std::size_t kProfonditaMassima = 256;

// Testo is body text; Salta discards everything until its group closes; the other three collect
// the font and colour tables.
enum class Destinazione { Testo, Salta, TabellaFont, VoceFont, TabellaColori };

// A copy is pushed at each '{' and restored at the matching '}', so formatting set inside a group
// ends with it.
struct Stato {
    Carattere carattere;
    Paragrafo paragrafo; // properties only; its fragments stay empty
    bool inTabella = false;
    int saltoUnicode = 1;
    Destinazione destinazione = Destinazione::Testo;
};

// Example: 0xE9 is below 0x800, so it becomes 0xC0|3 = 0xC3 followed by 0x80|0x29 = 0xA9.
void AggiungiUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Groups that start with one of these words are skipped whole; the search is a linear scan of the
// 34 entries.
bool DestinazioneDaSaltare(std::string_view parola) {
    static constexpr std::array<std::string_view, 34> kSalta = {
        "stylesheet", "info",      "pict",       "object",     "header",      "footer",    "headerl",
        "headerr",    "headerf",   "footerl",    "footerr",    "footerf",     "fldinst",   "listtable",
        "listoverridetable", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
        "rsidtbl",    "xmlnstbl",  "mmathPr",    "footnote",   "annotation",  "bkmkstart", "bkmkend",
        "revtbl",     "filetbl",   "pgdsctbl",   "nonshppict", "shp",         "template",  "falt"};
    return std::find(kSalta.begin(), kSalta.end(), parola) != kSalta.end();
}

class Lettore {
public:
    explicit Lettore(std::string_view rtf) : m_rtf(rtf) {}

    // Raw CR and LF are ignored and any other plain character is a text byte. At the end the open
    // paragraph is closed (an empty one is not added) and a pending table is flushed, so text
    // after the last \par is kept.
    Documento Leggi() {
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            switch (c) {
            case '{':
                ApriGruppo();
                break;
            case '}':
                ChiudiGruppo();
                break;
            case '\\':
                Controllo();
                break;
            case '\r':
            case '\n':
                break;
            default:
                Byte(static_cast<unsigned char>(c));
            }
        }
        ChiudiParagrafo(false);
        ChiudiTabella();
        return std::move(m_doc);
    }

private:
    // Past the depth cap only a counter grows, so the inner group shares and alters its parent's
    // state. Inside the font table each subgroup becomes one font entry.
    void ApriGruppo() {
        if (m_pila.size() < kProfonditaMassima) {
            m_pila.push_back(m_stato);
        } else {
            ++m_gruppiPiatti;
        }
        m_inizioGruppo = true;
        if (m_stato.destinazione == Destinazione::TabellaFont) {
            m_stato.destinazione = Destinazione::VoceFont;
        }
    }

    // A '}' with no matching '{' is ignored. A font entry that ends without ';' is still recorded
    // here when its group closes.
    void ChiudiGruppo() {
        m_inizioGruppo = false;
        if (m_gruppiPiatti > 0) {
            --m_gruppiPiatti;
            return;
        }
        if (m_pila.empty()) {
            return;
        }
        if (m_stato.destinazione == Destinazione::VoceFont) {
            ChiudiVoceFont();
        }
        const bool inTabella = m_stato.inTabella;
        m_stato = m_pila.back();
        m_pila.pop_back();
        // Table membership is a paragraph property that outlives the group that set it.
        m_stato.inTabella = m_stato.inTabella || inTabella;
    }

    // A trailing backslash does nothing; a non-letter after it is a control symbol. Words stop at
    // 32 letters.
    void Controllo() {
        if (m_pos >= m_rtf.size()) {
            return;
        }
        const char c = m_rtf[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            Simbolo(c);
            return;
        }
        std::string parola;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])) && parola.size() < 32) {
            parola += m_rtf[m_pos++];
        }
        std::optional<int> numero;
        bool negativo = false;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            negativo = true;
            ++m_pos;
        }
        long long n = 0;
        bool cifre = false;
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
            // Digits beyond the cap are consumed but not added, keeping the value within int:
            // "\fs123456789012" yields 123456789.
            if (n < 100000000) {
                n = n * 10 + (m_rtf[m_pos] - '0');
            }
            cifre = true;
            ++m_pos;
        }
        if (cifre) {
            numero = static_cast<int>(negativo ? -n : n);
        }
        // A single space after a control word is its delimiter and is not text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ') {
            ++m_pos;
        }
        // Whether this word opened its group is taken before the flag is cleared, since Parola
        // needs it.
        const bool primo = m_inizioGruppo;
        m_inizioGruppo = false;
        Parola(parola, numero, primo);
    }

    void Simbolo(char c) {
        m_inizioGruppo = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Byte(static_cast<unsigned char>(c));
            break;
        case '~':
            Unicode(0xA0);
            break;
        case '_':
            Unicode(0x2011);
            break;
        // Because Parola returns at once in Salta, the whole group after \* is skipped, whatever
        // word follows.
        case '*':
            m_stato.destinazione = Destinazione::Salta;
            break;
        case '\'': {
            // \'hh gives one byte, decoded later in Byte: \'e9 gives 233. If either character is
            // not hex, both are still consumed and nothing is emitted.
            if (m_pos + 2 <= m_rtf.size()) {
                const auto esadecimale = [](char h) -> int {
                    if (h >= '0' && h <= '9') {
                        return h - '0';
                    }
                    if (h >= 'a' && h <= 'f') {
                        return h - 'a' + 10;
                    }
                    if (h >= 'A' && h <= 'F') {
                        return h - 'A' + 10;
                    }
                    return -1;
                };
                const int a = esadecimale(m_rtf[m_pos]);
                const int b = esadecimale(m_rtf[m_pos + 1]);
                m_pos += 2;
                if (a >= 0 && b >= 0) {
                    Byte(static_cast<unsigned char>(a * 16 + b));
                }
            }
            break;
        }
        // A backslash followed by a line break acts as \par.
        case '\r':
        case '\n':
            FinePar();
            break;
        default:
            break; // \- and the other symbols show nothing
        }
    }

    void Parola(const std::string& p, std::optional<int> numero, bool primoDelGruppo) {
        // A word without a number counts as 1, so "\b" turns bold on and "\b0" turns it off.
        const int n = numero.value_or(1);
        Carattere& ch = m_stato.carattere;
        auto& pa = m_stato.paragrafo;
        if (m_stato.destinazione == Destinazione::Salta) {
            return;
        }
        if (p == "bin") {
            // \bin N skips N raw bytes; a negative N skips none and the jump is clamped to the end
            // of the input.
            m_pos = std::min(m_rtf.size(), m_pos + static_cast<std::size_t>(std::max(0, n)));
            return;
        }
        // In the colour table only red, green and blue count; Byte completes each entry at ';'.
        if (m_stato.destinazione == Destinazione::TabellaColori) {
            auto& c = m_coloreCorrente;
            if (p == "red") {
                c.rosso = n, c.automatico = false;
            } else if (p == "green") {
                c.verde = n, c.automatico = false;
            } else if (p == "blue") {
                c.blu = n, c.automatico = false;
            }
            return;
        }
        // In the font table only the \f number is kept; the name comes from the text bytes.
        if (m_stato.destinazione == Destinazione::VoceFont || m_stato.destinazione == Destinazione::TabellaFont) {
            if (p == "f") {
                m_fontCorrente.numero = n;
            }
            return;
        }
        if (p == "fonttbl") {
            m_stato.destinazione = Destinazione::TabellaFont;
        } else if (p == "colortbl") {
            m_stato.destinazione = Destinazione::TabellaColori;
            m_coloreCorrente = {};
        } else if (DestinazioneDaSaltare(p) || (primoDelGruppo && p == "fldinst")) {
            m_stato.destinazione = Destinazione::Salta;
        } else if (p == "par") {
            FinePar();
        } else if (p == "line") {
            Testo("\n");
        } else if (p == "tab") {
            Testo("\t");
        } else if (p == "page") {
            // The open paragraph ends and the next closed paragraph is marked as starting a new
            // page.
            ChiudiParagrafo(false);
            m_nuovaPagina = true;
        } else if (p == "pard") {
            // \pard resets the paragraph properties and also leaves the table.
            pa = {};
            m_stato.inTabella = false;
        } else if (p == "plain") {
            ch = {};
        } else if (p == "b") {
            ch.grassetto = n != 0;
        } else if (p == "i") {
            ch.corsivo = n != 0;
        } else if (p == "ul") {
            ch.sottolineato = n != 0;
        } else if (p == "ulnone") {
            ch.sottolineato = false;
        } else if (p == "fs") {
            // \fs0 or a negative size falls back to 24, but a bare \fs gives 1.
            ch.mezziPunti = n > 0 ? n : 24;
        } else if (p == "cf") {
            ch.colore = n;
        } else if (p == "f") {
            ch.font = n;
        } else if (p == "ql") {
            pa.allineamento = Allineamento::Sinistra;
        } else if (p == "qc") {
            pa.allineamento = Allineamento::Centro;
        } else if (p == "qr") {
            pa.allineamento = Allineamento::Destra;
        } else if (p == "qj") {
            pa.allineamento = Allineamento::Giustificato;
        } else if (p == "li") {
            pa.rientroSinistro = n;
        } else if (p == "ri") {
            pa.rientroDestro = n;
        } else if (p == "fi") {
            pa.rientroPrimaRiga = n;
        } else if (p == "sb") {
            pa.spazioPrima = n;
        } else if (p == "sa") {
            pa.spazioDopo = n;
        } else if (p == "intbl") {
            m_stato.inTabella = true;
        } else if (p == "cell") {
            ChiudiCella();
        } else if (p == "row") {
            ChiudiRiga();
        } else if (p == "uc") {
            m_stato.saltoUnicode = std::max(0, n);
        } else if (p == "u") {
            Unicode(static_cast<uint32_t>(n < 0 ? n + 65536 : n));
            SaltaAlternativa();
        } else if (p == "emdash") {
            Unicode(0x2014);
        } else if (p == "endash") {
            Unicode(0x2013);
        } else if (p == "bullet") {
            Unicode(0x2022);
        } else if (p == "lquote") {
            Unicode(0x2018);
        } else if (p == "rquote") {
            Unicode(0x2019);
        } else if (p == "ldblquote") {
            Unicode(0x201C);
        } else if (p == "rdblquote") {
            Unicode(0x201D);
        }
    }

    // The characters after \uN that stand in for it in older readers.
    void SaltaAlternativa() {
        for (int k = 0; k < m_stato.saltoUnicode && m_pos < m_rtf.size(); ++k) {
            const char c = m_rtf[m_pos];
            if (c == '{' || c == '}') {
                return;
            }
            if (c == '\\') {
                if (m_pos + 1 < m_rtf.size() && m_rtf[m_pos + 1] == '\'') {
                    m_pos = std::min(m_rtf.size(), m_pos + 4);
                    continue;
                }
                return;
            }
            ++m_pos;
        }
    }

    void Byte(unsigned char c) {
        // Skipped destinations and the font table itself drop text; a font entry gathers its name
        // up to ';'; the colour table uses ';' to end each colour.
        switch (m_stato.destinazione) {
        case Destinazione::Salta:
        case Destinazione::TabellaFont:
            return;
        case Destinazione::VoceFont:
            if (c == ';') {
                ChiudiVoceFont();
            } else {
                m_fontCorrente.nome += static_cast<char>(c);
            }
            return;
        case Destinazione::TabellaColori:
            if (c == ';') {
                m_doc.colori.push_back(m_coloreCorrente);
                m_coloreCorrente = {};
            }
            return;
        case Destinazione::Testo:
            break;
        }
        // A single byte is decoded as Windows-1252 and appended as UTF-8.
        Testo(Utf8DaCp1252(std::string_view(reinterpret_cast<const char*>(&c), 1)));
    }

    void Unicode(uint32_t cp) {
        if (m_stato.destinazione != Destinazione::Testo) {
            return;
        }
        std::string s;
        AggiungiUtf8(s, cp);
        Testo(s);
    }

    void ChiudiVoceFont() {
        // An entry with no name and number 0 is dropped; the name is trimmed and decoded before
        // storing.
        if (!m_fontCorrente.nome.empty() || m_fontCorrente.numero != 0) {
            m_fontCorrente.nome = Utf8DaCp1252(Trim(m_fontCorrente.nome));
            m_doc.font.push_back(m_fontCorrente);
        }
        m_fontCorrente = {};
    }

    void Testo(const std::string& t) {
        if (m_stato.destinazione != Destinazione::Testo) {
            return;
        }
        // A paragraph opens on its first text, copying the properties in force at that moment.
        if (!m_aperto) {
            m_corrente = m_stato.paragrafo;
            m_corrente.frammenti.clear();
            m_aperto = true;
        }
        auto& fr = m_corrente.frammenti;
        // Text whose format equals the last fragment's joins it, so runs of equal format make one
        // fragment.
        if (!fr.empty() && fr.back().formato == m_stato.carattere) {
            fr.back().testo += t;
        } else {
            fr.push_back({t, m_stato.carattere});
        }
    }

    void FinePar() {
        if (m_stato.destinazione != Destinazione::Testo) {
            return;
        }
        ChiudiParagrafo(true);
    }

    // Ends the paragraph being collected; `vuotoAmmesso` keeps empty paragraphs (\par on its own).
    void ChiudiParagrafo(bool vuotoAmmesso) {
        // With nothing collected and empty paragraphs not allowed, there is nothing to close.
        if (!m_aperto && !vuotoAmmesso) {
            return;
        }
        // The paragraph's properties are those in force at its end, as RTF readers take them.
        rtf::Paragrafo p = m_stato.paragrafo;
        p.frammenti = m_aperto ? std::move(m_corrente.frammenti) : std::vector<Frammento>{};
        m_aperto = false;
        m_corrente = {};
        p.nuovaPagina = m_nuovaPagina;
        m_nuovaPagina = false;
        // Inside a table the paragraph goes into the current cell; otherwise a pending table is
        // flushed first so it comes before the paragraph.
        if (m_stato.inTabella) {
            m_cella.paragrafi.push_back(std::move(p));
            return;
        }
        ChiudiTabella();
        m_doc.blocchi.emplace_back(std::move(p));
    }

    void ChiudiCella() {
        // inTabella is forced for this close so the text lands in the cell even after \pard; an
        // empty cell is still added.
        if (m_aperto) {
            const bool era = m_stato.inTabella;
            m_stato.inTabella = true;
            ChiudiParagrafo(false);
            m_stato.inTabella = era;
        }
        m_riga.celle.push_back(std::move(m_cella));
        m_cella = {};
    }

    void ChiudiRiga() {
        // A cell is closed only if something is pending, so "\cell\row" adds no extra empty cell.
        if (m_aperto || !m_cella.paragrafi.empty()) {
            ChiudiCella();
        }
        m_tabella.righe.push_back(std::move(m_riga));
        m_riga = {};
    }

    void ChiudiTabella() {
        // Rows never ended by \row are still kept when the table is flushed.
        if (!m_riga.celle.empty()) {
            m_tabella.righe.push_back(std::move(m_riga));
            m_riga = {};
        }
        if (!m_tabella.righe.empty()) {
            m_doc.blocchi.emplace_back(std::move(m_tabella));
        }
        m_tabella = {};
    }

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    Documento m_doc;
    Stato m_stato;
    std::vector<Stato> m_pila;
    // Groups opened past kProfonditaMassima; each '}' consumes one of these before popping the
    // stack.
    std::size_t m_gruppiPiatti = 0;
    // Set by '{' and cleared by the next token, so only the first word of a group sees it set.
    bool m_inizioGruppo = false;
    rtf::Paragrafo m_corrente;
    bool m_aperto = false;
    bool m_nuovaPagina = false;
    Cella m_cella;
    Riga m_riga;
    Tabella m_tabella;
    Colore m_coloreCorrente;
    Font m_fontCorrente;
};

} // namespace

std::string Paragrafo::Testo() const {
    std::string s;
    for (const auto& f : frammenti) {
        s += f.testo;
    }
    return s;
}

// Returns the first font with that number, or empty text when none matches.
std::string Documento::NomeFont(int numero) const {
    for (const auto& f : font) {
        if (f.numero == numero) {
            return f.nome;
        }
    }
    return {};
}

// Each paragraph becomes one line; table cells are read row by row, each of their paragraphs on
// its own line. Any block that is not a Paragrafo is read as a Tabella.
std::string Documento::TestoSemplice() const {
    std::string s;
    for (const auto& b : blocchi) {
        if (const auto* p = std::get_if<Paragrafo>(&b)) {
            s += p->Testo() + "\n";
            continue;
        }
        for (const auto& r : std::get<Tabella>(b).righe) {
            for (const auto& c : r.celle) {
                for (const auto& p : c.paragrafi) {
                    s += p.Testo() + "\n";
                }
            }
        }
    }
    return s;
}

// Each call uses a fresh Lettore, so no state carries between documents.
Documento LeggiRtf(std::string_view rtf) { return Lettore(rtf).Leggi(); }

} // namespace custos::rtf
