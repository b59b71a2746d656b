// Staff import from the interchange files: a school of 10,000 and one of 40,000 staff, into a fresh
// project each time. The ratio of the two times shows the growth: about 4 when linear, 16 when
// quadratic.
#include "sections/Catalogo.h"
#include "sections/ImportaPersonale.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace custos;

namespace {

// Joins `campi` fields with "|" and ends the line with CRLF, leaving empty every field not named
// in `valori`; with fields {0,"7"} and {2,"x"} out of 4 the result is "7||x|\r\n". Each index in
// `valori` must be below `campi`.
std::string Riga(std::initializer_list<std::pair<int, std::string>> valori, int campi) {
    std::vector<std::string> c(static_cast<std::size_t>(campi));
    for (const auto& [i, v] : valori) {
        c[static_cast<std::size_t>(i)] = v;
    }
    std::string r;
    for (int i = 0; i < campi; ++i) {
        r += (i > 0 ? "|" : "") + c[static_cast<std::size_t>(i)];
    }
    return r + "\r\n";
}

// Writes both interchange files for `persone` staff into their own subfolder, builds a fresh
// project holding the two nodes the import works on, and returns the seconds the import alone
// took.
double Importa(const fs::path& dir, int persone) {
    const fs::path cartella = dir / std::to_string(persone);
    fs::create_directories(cartella);
    std::string anagrafica, servizi;
    for (int i = 0; i < persone; ++i) {
        // Ids run from 100000 to 100000 + persone - 1, so every person has a distinct id of six
        // digits at both sizes measured.
        const std::string id = std::to_string(100000 + i);
        anagrafica += Riga({{0, id}, {2, "Cognome" + id}, {3, "Nome" + id}, {5, "CF" + id}}, 37);
        // Field 16 is "1" for every third person (i = 0, 3, 6, ...) and "0" for the others.
        servizi += Riga({{0, id}, {16, i % 3 == 0 ? "1" : "0"}}, 83);
    }
    ScriviFileAtomico(cartella / "panagral.txt", anagrafica);
    ScriviFileAtomico(cartella / "pservizi.txt", servizi);
    TabellaNodi::Crea(cartella / "p.prv");
    TabellaNodi t;
    t.Apri(cartella / "p.prv");
    TNodo n;
    n.codice = 4;
    n.nome = std::string(kNodoAnagrafica);
    n.dati = "#NumRespInterno\r\n1\r\n#RespInternoCognome0\r\nRossi\r\n#RespInternoNome0\r\nMaria\r\n";
    t.Inserisci(n);
    n.codice = 12;
    n.nome = std::string(kNodoIncarichi);
    n.dati.clear();
    t.Inserisci(n);
    InterazioneScriptata in;
    // The clock starts only after the files and nodes are written, so file generation never enters
    // the ratio.
    const auto inizio = std::chrono::steady_clock::now();
    const std::size_t aggiunti = ImportaPersonaleProgetto(t, cartella / "panagral.txt", std::nullopt, {}, in);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    std::printf("import-staff %6d staff: %zu added in %.3f s\n", persone, aggiunti, s);
    return s;
}

} // namespace

int main() {
    // The random suffix keeps the folders of separate runs apart.
    const fs::path dir = fs::temp_directory_path() / ("custos-bench-importa-" + std::to_string(std::random_device{}()));
    const double riferimento = Importa(dir, 10000);
    const double grande = Importa(dir, 40000);
    std::printf("ratio 40,000 / 10,000 staff: %.1f (linear 4, quadratic 16)\n", grande / riferimento);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing or changing the exit status.
    fs::remove_all(dir, ec);
    return 0;
}
