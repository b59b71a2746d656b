#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A reader for the common subset of RTF that the program shows on screen (regulations, the
// definitions page). It turns the markup into a neutral structure that the GUI lays out; text in
// that structure is UTF-8, since \uN may name characters outside Windows-1252.
namespace custos::rtf {

enum class Allineamento { Sinistra, Centro, Destra, Giustificato };

struct Carattere {
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    int mezziPunti = 24;
    int colore = 0; // index into the colour table; 0 is the automatic colour
    int font = -1;  // index into the font table; -1 when none was chosen

    bool operator==(const Carattere&) const = default;
};

struct Frammento {
    std::string testo; // "\n" is a line break inside the paragraph, "\t" a tab
    Carattere formato;

    bool operator==(const Frammento&) const = default;
};

// Lengths are in twips (1/20 of a point), as in the markup.
struct Paragrafo {
    Allineamento allineamento = Allineamento::Sinistra;
    int rientroSinistro = 0;
    int rientroDestro = 0;
    int rientroPrimaRiga = 0;
    int spazioPrima = 0;
    int spazioDopo = 0;
    bool nuovaPagina = false;
    std::vector<Frammento> frammenti;

    std::string Testo() const;
};

struct Cella {
    std::vector<Paragrafo> paragrafi;
};

struct Riga {
    std::vector<Cella> celle;
};

struct Tabella {
    std::vector<Riga> righe;
};

using Blocco = std::variant<Paragrafo, Tabella>;

struct Colore {
    int rosso = 0, verde = 0, blu = 0;
    bool automatico = true;
};

struct Font {
    int numero = 0;
    std::string nome;
};

struct Documento {
    std::vector<Blocco> blocchi;
    std::vector<Font> font;
    std::vector<Colore> colori;

    // The font name for a font number; empty when the table has none.
    std::string NomeFont(int numero) const;
    // The text of every paragraph, one per line (cells in reading order): for tests and search.
    std::string TestoSemplice() const;
};

// Never throws on malformed input: unknown words are ignored, unbalanced groups are closed at the end.
Documento LeggiRtf(std::string_view rtf);

} // namespace custos::rtf
