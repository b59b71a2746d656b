#pragma once

#include "shell/Ambiente.h"
#include "store/File.h"

#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {

struct StatoDocumenti;

// Said when a document cannot be written or read.
inline constexpr const char* kMessaggioFile =
    "IMPOSSIBILE APRIRE IL FILE!!!\r\n\r\nVerificare che non sia gi\xE0 aperto.";

// Fills an RTF template's tags "<#NAME ...>" with the resolver's texts. Works on the file as 8-bit
// text and knows nothing of RTF.
class TNGeneraDocumento final {
public:
    using Risolutore = std::function<std::string(std::string_view)>;

    // Raises ErroreIO when the template cannot be read.
    void CaricaModello(const std::filesystem::path& modello);
    // Normalises line ends to CR LF and replaces every tag once, in text order.
    void EspandiVariabili(const Risolutore& risolvi);
    // Writes the text atomically; raises ErroreIO on failure, leaving an earlier file as it was. With
    // a batch the file is put in place by the batch.
    void SalvaDocumento(const std::filesystem::path& uscita, LottoFile* lotto = nullptr) const;

    const std::string& Testo() const { return m_testo; }
    void ImpostaTesto(std::string testo) { m_testo = std::move(testo); }

private:
    std::string m_testo;
};

// One command's documents made durable together: installs a batch as the state's for its lifetime.
// Documents it holds when it ends are put in place all the same, unless it is abandoned.
class LottoDocumenti final {
public:
    // `tuttiONessuno`: the run's documents are put in place together at its end, or none of them when
    // one fails; none is opened before. Only documents beyond the batch's bound of open files are put
    // in place earlier.
    LottoDocumenti(const Ambiente& amb, StatoDocumenti& stato, bool tuttiONessuno = false);
    ~LottoDocumenti();
    LottoDocumenti(const LottoDocumenti&) = delete;
    LottoDocumenti& operator=(const LottoDocumenti&) = delete;

    LottoFile& File() { return m_lotto; }
    bool TuttiONessuno() const { return m_tuttiONessuno; }
    // A document to open once it is in place.
    void RimandaApertura(const std::filesystem::path& documento) { m_aperture.push_back(documento.native()); }
    // Puts every document in place; those that could not be are no longer counted as produced, the
    // others waiting to be opened are opened.
    std::vector<ErroreIO> Conferma();
    // A cancelled or failed run: the documents still waiting are dropped, their names keep what they
    // held, nothing is opened. Returns how many documents had been put in place before.
    std::size_t Abbandona();

private:
    Ambiente m_amb;
    StatoDocumenti& m_stato;
    LottoDocumenti* m_precedente;
    LottoFile m_lotto;
    bool m_tuttiONessuno;
    std::size_t m_prodottiPrima; // the state's produced documents when the batch began
    std::vector<std::string> m_aperture; // a path keeps its parsed components too: plain strings
};

// Load, expand with the program's resolver, save; raises on failure.
void GeneraDocumento(const Ambiente& amb, StatoDocumenti& stato, const std::filesystem::path& modello,
                     const std::filesystem::path& uscita);

// The whole cycle for one document, then opens it. A failure is shown naming the output and the
// output is not opened; the result tells whether the document was produced.
// Opens a produced document with the word processor, unless nothing could in the same command.
void ApriProdotto(const Ambiente& amb, StatoDocumenti& stato, const std::filesystem::path& documento);

bool CreaDocumento(const Ambiente& amb, StatoDocumenti& stato, const std::filesystem::path& modello,
                   const std::filesystem::path& uscita);

// The cycle of CreaDocumento without its box and without opening: empty on success, else the cause
// of the failure, for a series that reports its missing documents together.
std::optional<std::string> ScriviDocumento(const Ambiente& amb, StatoDocumenti& stato,
                                           const std::filesystem::path& modello, const std::filesystem::path& uscita);

// A file name of `prefisso`, `nome` and `estensione` (Windows-1252) whose UTF-8 form fits the file
// system's 255 bytes together with the temporary name of its atomic write: `nome` is cut, never in
// the middle of a character, when it is too long.
std::string NomeFileAdatto(std::string_view prefisso, std::string_view nome, std::string_view estensione);

// A piece of a file name taken from data: "/", "\", control characters and a leading dot become "_",
// so the name cannot leave its folder.
std::string NomeFileSicuro(std::string_view nome);

// Where an RTF document's body begins: past the groups of its prologue (fonts, colours, styles,
// lists, information, page header and footer) and the controls among them.
std::size_t InizioCorpo(std::string_view rtf);

// One RTF document holding every letter of a series, each on a page of its own, for printing the
// series at once: the first letter's prologue (one letterhead), then each letter's body. The letters
// come from one template, so they share their fonts, styles and lists.
std::string UnisciLettere(const std::vector<std::string>& lettere);

} // namespace custos
