#include "documents/GeneraDocumento.h"
#include "documents/SceltaDocumento.h"

#include "AmbienteProva.h"
#include "store/File.h"
#include "store/Testo.h"

#include <gtest/gtest.h>

namespace custos {
namespace {

namespace fs = std::filesystem;
using prova::AmbienteProva;

const fs::path kCasi = fs::path(CUSTOS_SOURCE_DIR) / "tests/documents/cases";

struct Variante {
    const char* nome;
    bool office2000;
    bool office97;
};

// Each folder of cases/ holds a project, an RTF template, optionally the chosen entries
// ("List=index" lines, over the lists that the data-choice dialog fills) and one expected document
// per setting of the format switches that it covers.
TEST(TNGeneraDocumento, CasiDiRiferimento) {
    static constexpr Variante kVarianti[] = {{"2000", true, false}, {"97", false, true}, {"nessuna", false, false}};
    int documenti = 0;
    for (const auto& voce : fs::directory_iterator(kCasi)) {
        const fs::path c = voce.path();
        for (const auto& v : kVarianti) {
            const fs::path atteso = c / ("atteso_" + std::string(v.nome) + ".rtf");
            if (!fs::exists(atteso)) {
                continue;
            }
            SCOPED_TRACE(c.filename().string() + " " + v.nome);
            AmbienteProva a(c / "progetto.json");
            a.parametri.NotificaOffice2000 = v.office2000;
            a.parametri.NotificaOffice97 = v.office97;
            RiempiScelta(a.stato.scelta, a.tabella, a.inter, ModoIncaricati::Distinti);
            if (fs::exists(c / "scelte.txt")) {
                for (const auto& riga : DividiRighe(LeggiFile(c / "scelte.txt"))) {
                    const auto uguale = riga.find('=');
                    ASSERT_NE(uguale, std::string::npos) << riga;
                    ASSERT_TRUE(a.stato.scelta.Scegli(riga.substr(0, uguale), std::stoul(riga.substr(uguale + 1))));
                }
            }
            const fs::path uscita = a.Progetto() / "uscita.rtf";
            GeneraDocumento(a.Amb(), a.stato, c / "modello.rtf", uscita);
            EXPECT_EQ(LeggiFile(uscita), LeggiFile(atteso));
            ++documenti;
        }
    }
    EXPECT_GE(documenti, 15);
}

} // namespace
} // namespace custos
