#pragma once

#include "store/File.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

// One table cell.
struct TValori {
    uint8_t Allineamento = 1; // 1 left, 2 centred, 3 right, 4 justified
    std::string Testo;
    int32_t Larghezza = 0; // twips; 0 takes the width of the same column in row 0
    bool Grassetto = false;
};

// The table that the next Tabella writes; it survives from one table to the next within a run.
struct TTabella {
    int32_t Colonne = 0;
    int32_t Righe = 0;
    int32_t Allineamento = 0; // above 0 overrides every cell's own alignment
    bool FontImpostato = false;
    std::string DimensioneFont;
    std::vector<std::vector<TValori>> Valori;
};

// Makes plain user text safe inside RTF: backslash and braces become their escapes, control bytes
// other than tab and line ends are dropped.
std::string ProteggiRTF(std::string_view testo);

// Streams one RTF document; never keeps the document in memory. The file appears at its path only
// when Chiudi succeeds, so a failed run leaves an earlier file as it was.
class TSalvaRTF final {
public:
    TSalvaRTF() = default;
    ~TSalvaRTF();
    TSalvaRTF(const TSalvaRTF&) = delete;
    TSalvaRTF& operator=(const TSalvaRTF&) = delete;

    int32_t MargineSinistro = 0;
    int32_t MargineDestro = 0;
    int32_t MargineSuperiore = 0;
    int32_t MargineInferiore = 0;
    // The page header's lines (school heading, name, town) as plain text; empty ones are left out.
    std::vector<std::string> Intestazione;
    // The information block's title and creation time; 0 stands for the time Apri runs.
    std::string TitoloDocumento;
    std::time_t DataProduzione = 0;
    TTabella StatoTabella;
    // The batch that puts the file in place at Chiudi; none: Chiudi does it at once.
    LottoFile* Lotto = nullptr;

    void Apri(const std::filesystem::path& percorso);
    void Titolo(std::string_view testo);
    void Sottotitolo(std::string_view testo);
    void Sezione(std::string_view testo);
    void Sottosezione(std::string_view testo);
    void Grassetto(std::string_view testo);
    void Paragrafo(std::string_view testo);
    void Capitolo(std::string_view testo);
    void Sottocapitolo(std::string_view testo);
    void Tabella();
    void SaltoPagina();
    void RigaVuota();
    void RigaRTF(std::string_view testo);
    void Landscape();
    // Writes the closing lines and puts the file in place.
    void Chiudi();
    // Drops the document after a failure: nothing is put in place.
    void Abbandona();

    // Millimetres to twips as the page set-up writes them.
    static int32_t Twips(int32_t millimetri);

private:
    void Scrivi(std::string_view testo);
    void Riga(std::string_view testo);
    void Svuota();
    std::string PaginaVerticale() const;
    int32_t MargineAlto() const;
    // The page's width between its margins, in twips, in the current orientation.
    int32_t LarghezzaUtile() const;
    // Header distance (425) and three heading lines of 10 pt with the paragraph that closes them.
    static constexpr int32_t kMargineSottoTestata = 1418;

    std::unique_ptr<FileAtomico> m_file;
    std::string m_buffer;
    // A page break is written only when the next write shows what it follows: after a table it
    // needs a paragraph end to hold in every reader, and before a landscape switch it becomes the
    // section break.
    bool m_saltoSospeso = false;
    bool m_dopoTabella = false;
    // The last thing written is a section heading.
    bool m_dopoSezione = false;
    bool m_orizzontale = false;
    bool m_corpoIniziato = false;
    // Where the page set-up line stands in the buffer while the prologue has not been flushed.
    std::size_t m_posPagina = std::string::npos;
};

} // namespace custos
