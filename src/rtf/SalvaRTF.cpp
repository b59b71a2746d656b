#include "rtf/SalvaRTF.h"

#include "store/Errori.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>

namespace custos {

namespace {

constexpr std::size_t kBuffer = 64 * 1024;
constexpr int32_t kLarghezzaVerticale = 11906;
constexpr int32_t kLarghezzaOrizzontale = 16840;
constexpr int32_t kMargineDestroOrizzontale = 1418;

const char* const kPrologo1[] = {
    "{\\rtf1\\ansi\\ansicpg1252\\uc1 \\deff0\\deflang1033\\deflangfe1040",
    "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2",
    "{\\*\\panose 02020603050405020304}Times New Roman;}",
    "{\\f16\\froman\\fcharset238\\fprq2 Times New Roman CE;}",
    "{\\f17\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}",
    "{\\f19\\froman\\fcharset161\\fprq2 Times New Roman Greek;}",
    "{\\f20\\froman\\fcharset162\\fprq2 Times New Roman Tur;}",
    "{\\f21\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}}",
    // One file line split for width: the parentheses tell the compiler the concatenation is meant.
    ("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
     "\\red255\\green0\\blue255;"),
    "\\red255\\green0\\blue0;\\red255\\green255\\blue0;",
    "\\red255\\green255\\blue255;\\red0\\green0\\blue128;",
    "\\red0\\green128\\blue128;\\red0\\green128\\blue0;",
    "\\red128\\green0\\blue128;\\red128\\green0\\blue0;",
    "\\red128\\green128\\blue0;",
    "\\red128\\green128\\blue128;\\red192\\green192\\blue192;}",
    "{\\stylesheet{\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid \\snext0 Normal;}",
    "{\\*\\cs10 \\additive Default Paragraph Font;}",
    "{\\s15\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright \\fs20\\lang1040\\cgrid\\sbasedon0 \\snext15 header;}",
    "{\\s16\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright \\fs20\\lang1040\\cgrid \\sbasedon0 \\snext16 footer;}}",
};

const char* const kPrologoInfo[] = {
    "{\\edmins2}{\\nofpages1}{\\nofwords0}{\\nofchars0}",
    "{\\*\\company }{\\nofcharsws0}{\\vern89}}",
};

const char* const kPrologo2[] = {
    "",
    ("\\deftab708\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\formshade\\viewkind1\\viewscale90\\pgbrdrhead\\pgbrdrfoot "
     "\\fet0\\sectd \\linex0\\headery425\\footery709\\colsx709\\endnhere\\sectdefaultcl"),
    "{\\header \\pard\\plain \\s15\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright\\fs20\\lang1040\\cgrid {",
};

const char* const kPrologo3[] = {
    "\\par }}",
    // Numbered pages, as the form documents have them.
    ("{\\footer \\pard\\plain \\s16\\qc\\widctlpar\\tqc\\tx4819\\tqr\\tx9638\\adjustright\\fs16\\lang1040\\cgrid {"
     "pag. {\\field{\\*\\fldinst  PAGE }{\\fldrslt 1}} di {\\field{\\*\\fldinst  NUMPAGES }{\\fldrslt 1}}"),
    "\\par }}",
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl2\\pnucltr\\pnstart1"
    "\\pnindent720\\pnhang{\\pntxta .}}{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}",
    "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}",
    "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang",
    "{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}",
    "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang",
    "{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}",
    "{\\pntxta )}}{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}\\pard\\plain "
    "\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid",
    "{\\par }",
};

const char* const kBordiRiga[] = {
    "\\trgaph70\\trleft-70",     "\\trbrdrt\\brdrs\\brdrw15", "\\trbrdrl\\brdrs\\brdrw15", "\\trbrdrb\\brdrs\\brdrw15",
    "\\trbrdrr\\brdrs\\brdrw15", "\\trbrdrh\\brdrs\\brdrw15", "\\trbrdrv\\brdrs\\brdrw15",
};

// A table of up to this many lines (estimated) stays on one page; a longer one keeps its heading
// row with the first data row and its last row with the one before, each pair only when it is
// short: a keep chain longer than a page makes LibreOffice leave a page empty.
constexpr int kLineeTabellaCorta = 20;
// Lines of a row that surely fit on a page, with the running heading and a table heading row.
constexpr int kLineePaginaVerticale = 40;
constexpr int kLineePaginaOrizzontale = 25;
constexpr int kLineeCoppiaTenuta = 30;

// Lines a cell takes, estimated: its paragraphs' printed characters over the characters that fit
// in the cell at an average glyph width of half the font size.
int LineeCella(std::string_view testo, int64_t larghezza, int mezziPunti) {
    const int64_t perRiga = std::max<int64_t>(1, (larghezza - 140) / (std::max(mezziPunti, 2) * 5));
    int linee = 0;
    int64_t caratteri = 0;
    auto chiudi = [&linee, &caratteri, perRiga] {
        linee += static_cast<int>(std::max<int64_t>(1, (caratteri + perRiga - 1) / perRiga));
        caratteri = 0;
    };
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '{' || c == '}') {
            continue;
        }
        if (c != '\\') {
            ++caratteri;
            continue;
        }
        std::size_t j = i + 1;
        while (j < testo.size() && std::isalpha(static_cast<unsigned char>(testo[j])) != 0) {
            ++j;
        }
        if (j == i + 1) {
            // An escaped character or a symbol: one glyph.
            ++caratteri;
            ++i;
            continue;
        }
        const std::string_view parola = testo.substr(i + 1, j - i - 1);
        while (j < testo.size() && (std::isdigit(static_cast<unsigned char>(testo[j])) != 0 || testo[j] == '-')) {
            ++j;
        }
        if (parola == "par" || parola == "line") {
            chiudi();
        }
        i = (j < testo.size() && testo[j] == ' ') ? j : j - 1;
    }
    chiudi();
    return linee;
}

const char* const kBordiCella[] = {
    "\\clbrdrt\\brdrs\\brdrw15",
    "\\clbrdrl\\brdrs\\brdrw15",
    "\\clbrdrb\\brdrs\\brdrw15",
    "\\clbrdrr\\brdrs\\brdrw15",
};

std::string_view PrefissoCella(int allineamento) {
    switch (allineamento) {
    case 2:
        return "\\pard \\qc\\widctlpar\\intbl";
    case 3:
        return "\\pard \\qr\\widctlpar\\intbl";
    case 4:
        return "\\pard \\qj\\widctlpar\\intbl";
    default:
        // Codes outside 1..4 never come from the generators; left alignment is the harmless reading.
        return "\\pard \\widctlpar\\intbl";
    }
}

} // namespace

std::string ProteggiRTF(std::string_view testo) {
    std::string out;
    out.reserve(testo.size());
    for (const char c : testo) {
        const auto u = static_cast<unsigned char>(c);
        // Control bytes (NUL, DEL and the like) have no place in a document and upset its readers.
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F) {
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

TSalvaRTF::~TSalvaRTF() = default;

int32_t TSalvaRTF::Twips(int32_t millimetri) {
    // 56.6 twips per millimetre, to the nearest integer; x * 566 never ends in 5, so no ties arise.
    const int64_t decimi = static_cast<int64_t>(millimetri) * 566;
    const int64_t twips = decimi >= 0 ? (decimi + 5) / 10 : (decimi - 5) / 10;
    // RTF numbers are 16-bit: a margin out of range from the configuration must not wrap around.
    return static_cast<int32_t>(std::clamp<int64_t>(twips, -32768, 32767));
}

void TSalvaRTF::Scrivi(std::string_view testo) {
    if (m_saltoSospeso) {
        m_saltoSospeso = false;
        // The paragraph after a table is 1 pt high, so that a full page does not push it onto a page of its own.
        m_buffer.append(m_dopoTabella ? "{\\fs2 \\par }\\page\r\n" : "\\page\r\n");
    }
    m_dopoTabella = m_dopoSezione = false;
    m_corpoIniziato = true;
    m_buffer.append(testo);
    if (m_buffer.size() >= kBuffer) {
        Svuota();
    }
}

void TSalvaRTF::Riga(std::string_view testo) {
    Scrivi(testo);
    Scrivi("\r\n");
}

void TSalvaRTF::Svuota() {
    if (!m_file) {
        throw ErroreIO("Documento non aperto", {});
    }
    m_file->Scrivi(m_buffer);
    m_buffer.clear();
    m_posPagina = std::string::npos;
}

// The body starts below the three heading lines: some readers cut a header taller than the room
// between its distance from the edge and the top margin instead of moving the body down.
int32_t TSalvaRTF::MargineAlto() const { return std::max(Twips(MargineSuperiore), kMargineSottoTestata); }

int32_t TSalvaRTF::LarghezzaUtile() const {
    return m_orizzontale ? kLarghezzaOrizzontale - Twips(MargineSinistro) - kMargineDestroOrizzontale
                         : kLarghezzaVerticale - Twips(MargineSinistro) - Twips(MargineDestro);
}

std::string TSalvaRTF::PaginaVerticale() const {
    return "\\paperw11906\\paperh16838\\margl" + std::to_string(Twips(MargineSinistro)) + "\\margr" +
           std::to_string(Twips(MargineDestro)) + "\\margt" + std::to_string(MargineAlto()) + "\\margb" +
           std::to_string(Twips(MargineInferiore));
}

void TSalvaRTF::Apri(const std::filesystem::path& percorso) {
    m_buffer.clear();
    m_saltoSospeso = m_dopoTabella = m_dopoSezione = m_orizzontale = false;
    m_file = std::make_unique<FileAtomico>(percorso);
    for (const char* r : kPrologo1) {
        Riga(r);
    }
    const std::time_t quando = DataProduzione != 0 ? DataProduzione : std::time(nullptr);
    std::tm tm{};
    localtime_r(&quando, &tm);
    const std::string data = "\\yr" + std::to_string(tm.tm_year + 1900) + "\\mo" + std::to_string(tm.tm_mon + 1) +
                             "\\dy" + std::to_string(tm.tm_mday) + "\\hr" + std::to_string(tm.tm_hour) + "\\min" +
                             std::to_string(tm.tm_min);
    Riga("{\\info{\\title " + ProteggiRTF(TitoloDocumento) + "}{\\author Ostrel}{\\operator }{\\creatim" + data + "}");
    Riga("{\\revtim" + data + "}{\\version1}");
    for (const char* r : kPrologoInfo) {
        Riga(r);
    }
    m_posPagina = m_buffer.size();
    Riga(PaginaVerticale());
    for (const char* r : kPrologo2) {
        Riga(r);
    }
    for (const auto& r : Intestazione) {
        if (!r.empty()) {
            Riga(ProteggiRTF(r) + "\\par ");
        }
    }
    for (const char* r : kPrologo3) {
        Riga(r);
    }
    m_corpoIniziato = false;
}

void TSalvaRTF::Titolo(std::string_view testo) {
    Riga("\\par");
    Riga("\\par \\pard \\qc\\nowidctlpar\\widctlpar\\box\\brdrsh\\brdrs\\brdrw30\\brsp240 \\adjustright \\shading2000 ");
    Riga("{\\b\\fs40 " + std::string(testo) + " }{\\fs40 \\par }");
    Riga("\\pard \\nowidctlpar\\widctlpar\\adjustright ");
    Riga("\\par \\pard \\qj");
}

void TSalvaRTF::Sottotitolo(std::string_view testo) {
    Riga("\\par");
    Riga("\\par \\pard \\nowidctlpar\\widctlpar\\box\\brdrsh\\brdrs\\brdrw20\\brsp100 \\shading2000");
    Riga("{\\b\\fs25 " + std::string(testo) + "}{\\fs25 \\par }");
    Riga("\\pard \\nowidctlpar\\widctlpar\\ ");
    Riga("\\par \\pard \\qj");
}

void TSalvaRTF::Sezione(std::string_view testo) {
    Riga("\\par");
    Riga("\\par");
    // Kept with what follows; the group ends the property with the heading's paragraph.
    Riga("{\\keepn {\\b\\fs24 " + std::string(testo) + " }\\par }");
    m_dopoSezione = true;
}

void TSalvaRTF::Sottosezione(std::string_view testo) {
    Riga("\\par");
    Riga("\\par");
    Riga("{\\b\\fs20 " + std::string(testo) + " }");
}

void TSalvaRTF::Grassetto(std::string_view testo) { Riga("\\par {\\b\\fs20 " + std::string(testo) + " }"); }

void TSalvaRTF::Paragrafo(std::string_view testo) {
    Scrivi("\\par ");
    Scrivi(testo);
}

void TSalvaRTF::Capitolo(std::string_view testo) {
    Riga("\\par \\pard \\ql ");
    Riga("{\\b\\fs28 " + std::string(testo) + " }{\\fs40 \\par }");
    Riga("\\pard \\nowidctlpar\\widctlpar\\adjustright ");
    Riga("\\par \\pard \\qj");
}

void TSalvaRTF::Sottocapitolo(std::string_view testo) {
    Riga("\\par \\pard \\ql ");
    Riga("{\\b\\fs24 " + std::string(testo) + " }{\\fs40 \\par }");
    Riga("\\pard \\nowidctlpar\\widctlpar\\adjustright ");
    Riga("\\par \\pard \\qj");
}

void TSalvaRTF::Tabella() {
    TTabella& t = StatoTabella;
    const std::string font = t.FontImpostato ? "\\fs" + t.DimensioneFont + " " : std::string();
    const auto righe = static_cast<std::size_t>(std::max(t.Righe, 0));
    const auto colonne = static_cast<std::size_t>(std::max(t.Colonne, 0));
    if (righe > t.Valori.size()) {
        throw Errore("Tabella con meno righe di quelle dichiarate");
    }
    for (std::size_t r = 0; r < righe; ++r) {
        if (colonne > t.Valori[r].size() || colonne > t.Valori[0].size()) {
            throw Errore("Tabella con meno colonne di quelle dichiarate");
        }
    }
    int mezziPunti = 20;
    if (t.FontImpostato) {
        const std::string& d = t.DimensioneFont;
        if (std::from_chars(d.data(), d.data() + d.size(), mezziPunti).ec != std::errc{} || mezziPunti <= 0) {
            mezziPunti = 20;
        }
    }
    std::vector<int> linee(righe, 1);
    for (std::size_t r = 0; r < righe; ++r) {
        for (std::size_t k = 0; k < colonne; ++k) {
            const TValori& c = t.Valori[r][k];
            const int32_t larghezza = c.Larghezza != 0 ? c.Larghezza : t.Valori[0][k].Larghezza;
            linee[r] = std::max(linee[r], LineeCella(c.Testo, larghezza, mezziPunti));
        }
    }
    // A table wider than a landscape page between its margins is narrowed to it, every column in
    // proportion. Portrait tables keep their widths: the wide ones belong on landscape pages.
    int64_t larghezzaMassima = 0;
    for (std::size_t r = 0; r < righe; ++r) {
        int64_t somma = 0;
        for (std::size_t k = 0; k < colonne; ++k) {
            const int32_t l = t.Valori[r][k].Larghezza;
            somma += l != 0 ? l : t.Valori[0][k].Larghezza;
        }
        larghezzaMassima = std::max(larghezzaMassima, somma);
    }
    const int64_t utile = m_orizzontale ? LarghezzaUtile() : 0;
    auto Stretta = [&](int64_t l) -> int64_t {
        return larghezzaMassima > utile && utile > 0 ? l * utile / larghezzaMassima : l;
    };
    const bool corta = std::accumulate(linee.begin(), linee.end(), 0) <= kLineeTabellaCorta;
    auto coppia = [&linee](std::size_t r) { return linee[r] + linee[r + 1] <= kLineeCoppiaTenuta; };
    for (std::size_t r = 0; r < righe; ++r) {
        auto& riga = t.Valori[r];
        // Right after a section heading the paragraph before the table keeps with it as well.
        Riga(r > 0 ? "\\row \\trowd" : m_dopoSezione ? "{\\keepn \\par }\\trowd" : "\\par \\trowd");
        for (const char* b : kBordiRiga) {
            Riga(b);
        }
        if (r == 0 && righe > 1) {
            // The heading row repeats on every page the table runs over.
            Riga("\\trhdr");
        }
        // A row that fits on a page is never split across two; a longer one must split, or readers
        // cut off what does not fit.
        if (linee[r] <= (m_orizzontale ? kLineePaginaOrizzontale : kLineePaginaVerticale)) {
            Riga("\\trkeep");
        }
        // Keep-with-next on a row's paragraphs holds it with the next row in LibreOffice and Word.
        const bool tieni = r + 1 < righe && (corta || ((r == 0 || r + 2 == righe) && coppia(r)));
        int64_t bordo = 0;
        for (std::size_t k = 0; k < colonne; ++k) {
            if (riga[k].Larghezza == 0) {
                riga[k].Larghezza = t.Valori[0][k].Larghezza;
            }
            bordo += riga[k].Larghezza;
            for (const char* b : kBordiCella) {
                Riga(b);
            }
            if (r == 0) {
                Riga("\\clshdng500\\cltxlrtb");
            }
            // Edges are narrowed, not widths, so the last one meets the margin exactly.
            Riga("\\cellx" + std::to_string(Stretta(bordo)));
        }
        for (std::size_t k = 0; k < colonne; ++k) {
            const TValori& c = riga[k];
            const int allineamento = t.Allineamento > 0 ? t.Allineamento : c.Allineamento;
            std::string linea(PrefissoCella(allineamento));
            if (tieni) {
                linea += "\\keepn";
            }
            if (c.Grassetto) {
                linea += "{\\b " + font + c.Testo + "}\\cell";
            } else {
                linea += " " + font + c.Testo + "\\cell";
            }
            Riga(linea);
        }
        Riga("\\pard \\widctlpar\\intbl");
    }
    Riga("\\pard \\widctlpar\\intbl \\row");
    Riga("\\pard \\widctlpar");
    Riga("\\pard \\qj\\nowidctlpar\\widctlpar\\adjustright");
    m_dopoTabella = true;
}

void TSalvaRTF::SaltoPagina() {
    if (m_saltoSospeso) {
        Scrivi({});
    }
    m_saltoSospeso = true;
}

void TSalvaRTF::RigaVuota() { Riga("\\par "); }

void TSalvaRTF::RigaRTF(std::string_view testo) { Riga(testo); }

void TSalvaRTF::Landscape() {
    const std::string sezione = "\\lndscpsxn\\pgwsxn16840\\pghsxn11907\\margrsxn1418\\margtsxn" +
                                std::to_string(MargineAlto()) +
                                "\\psz9\\linex0\\headery425\\footery709\\colsx709\\endnhere ";
    if (m_orizzontale) {
        return;
    }
    m_orizzontale = true;
    if (!m_corpoIniziato && m_posPagina != std::string::npos) {
        // Nothing written yet: the whole document is landscape, set at document level too, since
        // some readers keep one page size for the whole document.
        const std::string verticale = PaginaVerticale();
        const std::string orizzontale = "\\paperw16840\\paperh11907\\margl" + std::to_string(Twips(MargineSinistro)) +
                                        "\\margr1418\\margt" + std::to_string(MargineAlto()) + "\\margb" +
                                        std::to_string(Twips(MargineInferiore)) +
                                        "\\landscape";
        m_buffer.replace(m_posPagina, verticale.size(), orizzontale);
        m_posPagina = std::string::npos;
        Riga(sezione);
        return;
    }
    // Later on, a section break with the new section's properties; it also breaks the page.
    m_saltoSospeso = false;
    Riga("\\sect \\sectd " + sezione);
}

void TSalvaRTF::Chiudi() {
    Riga("\\par ");
    Riga("\\par }");
    Svuota();
    if (Lotto) {
        m_file->Conferma(*Lotto);
    } else {
        m_file->Conferma();
    }
    m_file.reset();
}

void TSalvaRTF::Abbandona() {
    m_buffer.clear();
    m_file.reset();
}

} // namespace custos
