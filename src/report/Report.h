#pragma once

#include "documents/SceltaDocumento.h"
#include "rtf/SalvaRTF.h"
#include "shell/Ambiente.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace custos {


// One report run: the current writer and what the directive dispatcher and the generators reach.
class Report final {
public:
    Report(const Ambiente& amb, StatoDocumenti& stato, TSalvaRTF& rtf) : m_amb(amb), m_stato(stato), m_rtf(rtf) {}

    // Maps a directive to a writer operation; any other directive writes the text as a paragraph.
    void EseguiDirettiva(std::string_view testo, std::string_view direttiva);
    // The raw value of a template variable; empty for a name the program does not know.
    std::string ValoreVariabile(std::string_view nome);
    bool VerificaCondizione(std::string_view nome);
    void GeneraTabella(std::string_view nome);
    void GeneraFrammento(std::string_view nome);
    void ImpostaDocumento(std::string_view codice);

    const Ambiente& Amb() { return m_amb; }
    StatoDocumenti& Stato() { return m_stato; }
    TSalvaRTF& Rtf() { return m_rtf; }

private:
    void TabellaIntestazione(int larghezza, const char* font);
    void TabellaFattoreRischio();
    void TabellaBanchedati();
    void TabellaInformatizzate();
    void TabellaNonInformatizzate();
    void TabellaIncarichi();
    void ReportAnnuale(std::string_view nome);
    void ScriviTabella() { EseguiDirettiva({}, "[TABELLA]"); }
    void Progresso(const std::string& testo);

    void FrammentoManuale();
    void FrammentoDatiAttivita();
    bool HaDatiAttivita();
    void FrammentoAnalisi();
    void FrammentoElenco(std::string_view nome);
    void FrammentoConclusioni();
    void DocumentoSingolo(std::string_view nome);
    void DocumentiPerPersona(std::string_view nome);

    Ambiente m_amb;
    StatoDocumenti& m_stato;
    TSalvaRTF& m_rtf;
};

// A writer set up as every document's is: the installation's margins, the running heading, the run's batch of
// files and the title taken from the output's name.
void PreparaScrittura(TSalvaRTF& rtf, const Ambiente& amb, LottoDocumenti& lotto, const std::filesystem::path& uscita);

// Runs a report template into the output file. Failures are reported to the user here; the result
// says whether a complete (or cancelled, but closed) document was put in place. `attesaAperta` tells
// that the caller already shows the progress window.
bool ElaboraModello(const Ambiente& amb, StatoDocumenti& stato, const std::filesystem::path& uscita,
                    const std::filesystem::path& modello, bool attesaAperta = false);

} // namespace custos
