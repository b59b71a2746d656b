// libFuzzer target of the report template interpreter: the input is the template text, run against a
// small project that every variable, condition, loop count, table and fragment of the grammar can
// reach. Runs that go on too long are cancelled as a user would cancel them, since a template may
// loop for ever by design (a loop marker found again before its own loop start).
#include "report/Report.h"
#include "shell/Applicazione.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace custos;

// Apri always reports success, and AnnullaOperazione counts its calls and asks to cancel from the
// 20001st on, which ends templates that loop without end.
class InterazioneFuzz final : public InterazioneScriptata {
public:
    int righe = 0;
    bool AnnullaOperazione() override { return ++righe > 20000; }
    bool Apri(const std::string&) override { return true; }
};

// Node 1 is the root and the others hang under it by parent; each dati string holds
// "#Name\r\nvalue\r\n" pairs or a memo between its markers, and some values contain braces and a
// backslash.
constexpr const char* kProgetto = R"({"format":"custos-project","version":1,"nodes":[
{"codice":1,"parent":null,"nome":"Dati progetto","descrizione":"","dati":"","immagine":null,"imgindex":0,"tiposin":1,"tipogbl":0},
{"codice":2,"parent":1,"nome":"Dati generali","descrizione":"","dati":"#ScuolaNome\r\nS {A}\r\n#ScuolaDataInizio\r\n01/01/2024\r\n#Ditta\r\nD\\1\r\n#NumLavoratori\r\n3\r\n#Attivita\r\n[Inizio Memo]\r\nA\r\nB\r\n[Fine Memo]\r\n","immagine":null,"imgindex":0,"tiposin":2,"tipogbl":0},
{"codice":3,"parent":1,"nome":"Anagrafica","descrizione":"","dati":"#SPPDatore\r\nTRUE\r\n#DatoreLavoro\r\nX\r\n#NumLuoghi\r\n1\r\n#LuoghiPresso0\r\nSede\r\n#NumRespInterno\r\n1\r\n#RespInternoCognome0\r\nAlfa\r\n","immagine":null,"imgindex":0,"tiposin":3,"tipogbl":0},
{"codice":4,"parent":1,"nome":"Banche dati personali trattate","descrizione":"","dati":"","immagine":null,"imgindex":0,"tiposin":4,"tipogbl":0},
{"codice":5,"parent":4,"nome":"Banca dati alunni","descrizione":"","dati":"#ModalitaNonInformatizzata\r\nTRUE\r\n#FinalitaTrattamento1\r\nTRUE\r\n","immagine":null,"imgindex":0,"tiposin":5,"tipogbl":0},
{"codice":6,"parent":1,"nome":"Hardware","descrizione":"","dati":"#NumHardware\r\n1\r\n#HardwareCodice0\r\nPC\r\n#HardwareCodCol0\r\n1\r\n#NumHardwareEstensione\r\n1\r\n1\r\nBanca dati alunni\r\nS\r\n","immagine":null,"imgindex":0,"tiposin":12,"tipogbl":0},
{"codice":7,"parent":1,"nome":"Incarichi","descrizione":"","dati":"#NumIncarichi\r\n1\r\n#IncarichiPersona0\r\nP\r\n#IncarichiCodCol0\r\n1\r\n#NumIncarichiEstensione\r\n1\r\n1\r\nBanca dati alunni\r\nSI\r\nNO\r\nSI\r\nNO\r\n","immagine":null,"imgindex":0,"tiposin":15,"tipogbl":0},
{"codice":8,"parent":1,"nome":"Valutazione del rischio","descrizione":"Fine","dati":"#NumArgomenti\r\n2\r\nSI/NO0\r\n\r\nMagnitudo0\r\n\r\nProbabilita0\r\n\r\nDomanda0\r\nARGOMENTO: Protezione aree e locali\r\nMisureIdonee0\r\n\r\nMisureAdottate0\r\n\r\nMisureDaAdottare0\r\n\r\nSI/NO1\r\nSI\r\nMagnitudo1\r\nM2\r\nProbabilita1\r\nP3\r\nDomanda1\r\nQ\r\nMisureIdonee1\r\nI\r\nMisureAdottate1\r\nA\r\nMisureDaAdottare1\r\nX\r\n","immagine":null,"imgindex":0,"tiposin":10,"tipogbl":0},
{"codice":9,"parent":1,"nome":"Software","descrizione":"","dati":"#NumSoftware\r\n1\r\n#SoftwareNome0\r\nW\r\n#SoftwareSO0\r\nNO\r\n","immagine":null,"imgindex":0,"tiposin":11,"tipogbl":0}]})";

// Built once per process: a temporary root named with the process id, the interaction object, and
// the application whose document table has the project open.
struct Ambiente {
    fs::path radice = fs::temp_directory_path() / ("custos-fuzz-modello-" + std::to_string(::getpid()));
    InterazioneFuzz inter;
    std::unique_ptr<Applicazione> app;

    Ambiente() {
        fs::create_directories(radice / "oggcus");
        app = std::make_unique<Applicazione>(Installazione::Da(radice), inter);
        const fs::path file = radice / "Commesse" / "Fuzz" / "Fuzz.prv";
        fs::create_directories(file.parent_path());
        // The project is written from the JSON, then opened and set as current, so ElaboraModello
        // resolves its variables against it.
        ScriviProgetto(file, NodiDaJson(kProgetto));
        app->TabellaLavoro.Apri(file);
        app->ProgettoCorrente = file;
    }
};

} // namespace

// The result of ElaboraModello is discarded and 0 is returned for every input; only crashes and
// sanitizer reports count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, std::size_t dimensione) {
    // Static, so the directory, application and project are set up on the first input and reused
    // by all later ones.
    static Ambiente a;
    const fs::path modello = a.radice / "oggcus" / "fuzz.dat";
    // Each input replaces the template file whole; the bytes go in unchanged, zero bytes included.
    ScriviFileAtomico(modello, std::string(reinterpret_cast<const char*>(dati), dimensione));
    // Resets the cancel counter; without this the count would carry over and later inputs would be
    // cancelled at once.
    a.inter = InterazioneFuzz();
    // A fresh document state per input, so no selection from one run reaches the next.
    StatoDocumenti stato;
    // Every annex flag set, so that every condition name can be true.
    stato.AllegatiSelezionati.fill(true);
    (void)ElaboraModello(a.app->Documenti(), stato, a.app->ProgettoCorrente.parent_path() / "uscita.rtf", modello);
    return 0;
}
