/*
 * Builds an application with scripted interaction and a Report over its documents. It then checks
 * that ImpostaDocumento sets both the code and the title in the shared StatoDocumenti for four
 * analysis sheets.
 */
#include "documents/SceltaDocumento.h"
#include "report/Report.h"
#include "rtf/SalvaRTF.h"
#include "shell/Applicazione.h"
#include "store/Interazione.h"

#include <gtest/gtest.h>

using namespace custos;

// Each analysis sheet is titled after its own topic, so no two sheets share a subject.
TEST(ImpostaDocumento, EachAnalysisSheetNamesItsOwnTopic) {
    InterazioneScriptata i;
    Applicazione app(Installazione::Da("/non/usata"), i);
    StatoDocumenti stato;
    TSalvaRTF rtf;
    Report r(app.Documenti(), stato, rtf);
    const std::pair<const char*, const char*> casi[] = {
        {"MAS 04.02", "DPSS protezione dati trattati con strumenti non automatizzati \\par SEDE"},
        {"MAS 04.03", "DPSS protezione trasmissione dati \\par Server o memorie ove risiedono i dati"},
        {"MAS 04.04", "DPSS protezione integrit\xE0 dati automatizzati \\par SEDE"},
        {"MAS 04.05", "DPSS protezione aree e locali \\par SEDE"},
    };
    // Each call overwrites the same state, so each pair is checked right after its own call.
    for (const auto& [codice, titolo] : casi) {
        r.ImpostaDocumento(codice);
        EXPECT_EQ(stato.CodiceDocumento, codice);
        EXPECT_EQ(stato.TitoloDocumento, titolo);
    }
}
