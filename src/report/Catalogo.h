#pragma once

#include "documents/SceltaDocumento.h"
#include "shell/Ambiente.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace custos {


enum class Flusso { Modulo, Report, Lettere };

// The page of the data-choice dialog that a document needs, if any.
enum class Pagina {
    Nessuna,
    RespInterno,
    RespEsterno,
    Incaricati,
    Docenti,
    Collaboratori,
    Installatore,
    Accesso,
    Amministratore,
    Custode
};

// One command of the documents menu.
struct VoceCatalogo {
    const char* comando;
    const char* didascalia;
    Flusso flusso;
    const char* modello;
    const char* uscita; // default output name; for letters the prefix before "n-name.rtf"
    Pagina pagina;
    const char* codice; // "MAS03.01", "MAS04.02.03.04.05"
};

const std::vector<VoceCatalogo>& Catalogo();
const VoceCatalogo* VocePerCodice(std::string_view codice);

// Produce one document with the form-document generator after the save dialog.
bool GeneraModulo(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce);
// Produce one document with the template interpreter after the save dialog.
bool GeneraReport(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce);
// One letter per checked row (`spuntate[n - 1]` for row n) into the project's folder. A letter that
// cannot be written does not stop the series; the letters missing are named in one box at the end.
// The progress window can stop the series between letters. False when a letter is missing or the
// series was stopped.
bool GeneraLettere(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce,
                   const std::vector<bool>& spuntate);

// The data-choice dialog without its window.
class SceltaDati final {
public:
    // Opening: refills the lists from the project, chooses nothing, then the page's defaults
    // (the first entry of each drop-down that has any; every checklist row checked).
    SceltaDati(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce);

    // The checklist's rows as the dialog shows them (first column first).
    std::vector<std::vector<std::string>> RigheLista() const;
    // The lists whose entry a drop-down of this page chooses.
    std::vector<std::string> ListeScelta() const;

    std::vector<bool> spuntate;

    // "&OK": runs the document's flow; false when it stays open ("Selezionare un dato!") or the
    // flow failed or was cancelled.
    bool Conferma();

private:
    Ambiente m_amb;
    StatoDocumenti& m_stato;
    const VoceCatalogo& m_voce;
};

// Runs a menu command: with a page, opens the data choice with its defaults, applies the given
// choices (list name to index) and rows, and confirms it.
bool EseguiComando(const Ambiente& amb, StatoDocumenti& stato, const VoceCatalogo& voce,
                   const std::map<std::string, std::size_t>& scelte = {},
                   const std::optional<std::vector<std::size_t>>& righe = std::nullopt);

} // namespace custos
