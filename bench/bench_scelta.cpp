// The document choice that every document command fills first, for schools of 10,000 and 100,000
// persons with as many appointments, each appointment a different person. Its reference is the same
// reading in the annexes' mode, which keeps every appointment and skips the check for repeated
// persons; the growth from 10,000 to 100,000 is about 10 when the fill is linear, 100 when quadratic.
#include "ScuolaProva.h"

#include "documents/SceltaDocumento.h"
#include "report/Catalogo.h"

#include <cstdio>

using namespace custos;
using namespace custos::bench;

namespace {

struct Tempi {
    double scelta;      // the data-choice dialog's fill (MAS 01.01)
    double riferimento; // the same lists read without the check for repeated persons
    std::size_t persone;
};

Tempi Misura(int persone) {
    Dimensioni dim;
    dim.incaricati = persone;
    dim.incarichi = persone;
    dim.macchine = 10;
    Banco banco(fs::path(CUSTOS_SOURCE_DIR) / "data" / "oggcus", dim);
    TabellaNodi& t = banco.app->TabellaLavoro;
    std::vector<double> scelta, riferimento;
    std::size_t voci = 0;
    for (int giro = 0; giro < 5; ++giro) {
        StatoDocumenti stato;
        riferimento.push_back(
            Secondi([&] { RiempiScelta(stato.scelta, t, banco.inter, ModoIncaricati::PerIncarico); }));
        scelta.push_back(Secondi([&] { SceltaDati dati(banco.app->Documenti(), stato, *VocePerCodice("MAS01.01")); }));
        voci = stato.scelta.Incaricati.voci.size();
    }
    return {Mediana(scelta), Mediana(riferimento), voci};
}

} // namespace

int main() {
    const Tempi piccola = Misura(10000);
    const Tempi grande = Misura(100000);
    for (const auto& [nome, t] : {std::pair{"10,000", piccola}, std::pair{"100,000", grande}}) {
        std::printf("%8s persons: choice for MAS 01.01 %.3f s (%zu distinct), reference %.3f s, ratio %.2f\n", nome,
                    t.scelta, t.persone, t.riferimento, t.scelta / t.riferimento);
    }
    std::printf("growth 100,000 / 10,000 persons: %.1f (reference %.1f; linear 10, quadratic 100)\n",
                grande.scelta / piccola.scelta, grande.riferimento / piccola.riferimento);
    return 0;
}
