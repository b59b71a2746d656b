// Today's full data-protection set of a 1,000-person school (every person with an appointment, so 1,000
// authorisations and their combined file; 20 processors; a record entry for 30 data banks, half of them
// stored, half from the defaults; the DPO's documents and the notices), against copying and syncing the
// same files, in paired runs; then the existing set (manual with every annex, letters) the same way in the
// same run, so that the two ratios compare on one machine at one moment.
// Usage: bench_gdpr [templates folder] [rounds] (default: the installation's templates, 3).
#include "ScuolaProva.h"

#include "report/DocumentiGdpr.h"
#include "sections/NodiGdpr.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezTitolareRpd.h"

#include <cstdio>
#include <string>

using namespace custos;
using namespace custos::bench;

namespace {

void Salva(TabellaNodi& t, std::string_view nodo, const ModelloSezione& s) {
    auto n = *t.NodoPerNome(nodo);
    n.dati = s.SalvaSezione().Testo();
    t.Aggiorna(n);
}

// The new nodes of a school that has filled them in; `giro` changes the dates so that each round writes
// documents that differ from the last round's.
void RiempiGdpr(TabellaNodi& t, const Dimensioni& dim, int giro) {
    AggiungiNodiGdpr(t);
    InterazioneScriptata muta;
    const std::string data = std::to_string(1 + giro % 28) + "/09/2026";
    SezTitolareRpd tr(muta);
    tr.xTitolareCodiceFiscale = "80000000000";
    tr.xTitolareCodiceIpa = "istsc_prova";
    tr.xTitolarePec = "scuola@pec.prova.it";
    tr.xTitolareSitoWeb = "www.prova.it";
    tr.xRpdNome = "Studio RPD";
    tr.xRpdEmail = "rpd@prova.it";
    tr.xRpdDataDesignazione = data;
    Salva(t, kNodoTitolareRpd, tr);
    SezRegistroTrattamenti reg(muta);
    for (const auto& b : BancheDatiProgetto(t)) {
        if (b.codice % 2 == 0) {
            Trattamento v = TrattamentoPredefinito(b, data);
            v.destinatari = "Ente " + std::to_string(b.codice) + "; Ministero";
            v.misure = "Backup cifrato\r\nArmadi chiusi";
            reg.voci.push_back(std::move(v));
        }
    }
    Salva(t, kNodoRegistroTrattamenti, reg);
    SezResponsabiliEsterni resp(muta);
    for (int i = 0; i < 20; ++i) {
        resp.voci.push_back({N("Fornitore ", i), "01234567890", "Via Roma 1", "f@pec.it", "f@prova.it", "Referente",
                             "servizio " + std::to_string(i),
                             {N("Banca dati ", i % dim.bancheDati), N("Banca dati ", (i + 1) % dim.bancheDati),
                              N("Banca dati ", (i + 2) % dim.bancheDati)},
                             data, "un anno", i % 2 == 0});
    }
    Salva(t, kNodoResponsabiliEsterni, resp);
    SezAutorizzazioni aut(muta);
    for (const auto& p : PersoneIncaricate(t)) {
        aut.voci.push_back({p, data, data});
    }
    Salva(t, kNodoAutorizzazioni, aut);
}

void Svuota(const fs::path& cartella) {
    for (const auto& f : fs::directory_iterator(cartella)) {
        if (f.path().extension() == ".rtf" || f.path().extension() == ".csv") {
            fs::remove(f.path());
        }
    }
}

std::vector<fs::path> Prodotti(const fs::path& cartella) {
    std::vector<fs::path> out;
    for (const auto& f : fs::directory_iterator(cartella)) {
        if (f.path().extension() == ".rtf" || f.path().extension() == ".csv") {
            out.push_back(f.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Misura {
    std::vector<double> produzione, copia, rapporti;
    std::size_t file = 0;
    std::uintmax_t byte = 0;
};

} // namespace

int main(int argc, char** argv) {
    const fs::path modelli = argc > 1 ? fs::path(argv[1]) : fs::path(CUSTOS_SOURCE_DIR) / "data/oggcus";
    const int giri = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;
    Dimensioni dim;
    dim.incarichi = dim.incaricati;
    Banco banco(modelli, dim);
    Misura gdpr, esistente;
    for (int g = 0; g < giri; ++g) {
        RiempiGdpr(banco.app->TabellaLavoro, dim, g);
        Svuota(banco.Cartella());
        bool ok = true;
        gdpr.produzione.push_back(Secondi([&] {
            StatoDocumenti stato;
            for (const auto& voce : CatalogoGdpr()) {
                banco.inter.risposte = {(banco.Cartella() / voce.uscita).string()};
                ok = !GeneraGdpr(banco.app->Documenti(), stato, voce).empty() && ok;
            }
        }));
        if (!ok) {
            std::fprintf(stderr, "GDPR production failed\n");
            return 1;
        }
        auto prodotti = Prodotti(banco.Cartella());
        gdpr.file = prodotti.size();
        gdpr.byte = Byte(prodotti);
        gdpr.copia.push_back(Secondi([&] { CopiaESincronizza(prodotti, banco.Radice() / "copia"); }));
        gdpr.rapporti.push_back(gdpr.produzione.back() / gdpr.copia.back());

        Svuota(banco.Cartella());
        esistente.produzione.push_back(Secondi([&] { ok = banco.Serie(); }));
        if (!ok) {
            std::fprintf(stderr, "production of the existing set failed\n");
            return 1;
        }
        prodotti = Prodotti(banco.Cartella());
        esistente.file = prodotti.size();
        esistente.byte = Byte(prodotti);
        esistente.copia.push_back(Secondi([&] { CopiaESincronizza(prodotti, banco.Radice() / "copia"); }));
        esistente.rapporti.push_back(esistente.produzione.back() / esistente.copia.back());
    }
    const double rg = Mediana(gdpr.rapporti);
    const double re = Mediana(esistente.rapporti);
    std::printf("GDPR set, 1,000 persons: %zu files, %ju bytes\n", gdpr.file, static_cast<uintmax_t>(gdpr.byte));
    std::printf("  production %.0f ms, copy and sync of the same files %.0f ms (medians of %d)\n",
                Mediana(gdpr.produzione) * 1000, Mediana(gdpr.copia) * 1000, giri);
    std::printf("  ratio production / copy and sync: %.2fx\n", rg);
    std::printf("existing set, same school: %zu files, %ju bytes\n", esistente.file,
                static_cast<uintmax_t>(esistente.byte));
    std::printf("  production %.0f ms, copy and sync %.0f ms, ratio %.2fx\n", Mediana(esistente.produzione) * 1000,
                Mediana(esistente.copia) * 1000, re);
    std::printf("GDPR ratio / existing ratio: %.2f (goal at most 3)\n", rg / re);
    std::printf("  peak RSS %ld KiB\n", PiccoKiB());
    return 0;
}
