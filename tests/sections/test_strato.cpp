// Stored layouts of the sections: exact lines in exact order, round trips and what a load tolerates.
#include "Aiuti.h"

#include "sections/SezAnagrafica.h"
#include "sections/MisureAgID.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezBancaDati.h"
#include "sections/SezGruppoPrivacy.h"
#include "sections/SezHardware.h"
#include "sections/SezIncarichi.h"
#include "sections/SezRegistroTrattamenti.h"
#include "sections/SezResponsabiliEsterni.h"
#include "sections/SezScuola.h"
#include "sections/SezSoftware.h"
#include "sections/SezTitolareRpd.h"
#include "sections/SezValutazioniImpatto.h"
#include "sections/SezViolazioni.h"
#include "store/File.h"
#include "store/Interazione.h"
#include "store/ProgettoJson.h"
#include "store/Record.h"
#include "store/Vocabolari.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace custos;
using prova::Lista;

namespace {

// Builds the parameters once; the expected "#ScuolaNome" lines show a save writes the header and
// the name joined by " - ", as "Istituto Comprensivo - Vallerosa".
TParam Parametri() {
    TParam p;
    p.IntestazioneScuola = "Istituto Comprensivo";
    p.NomeScuola = "Vallerosa";
    return p;
}
const TParam kParam = Parametri();
// Fixed "today" passed to every SezScuola, so a fresh school's start date saves as "15/03/2026"
// whatever the real clock says.
constexpr TData kOggi{2026, 3, 15};

using Fabbrica = std::function<std::unique_ptr<ModelloSezione>(Interazione&)>;

// SezScuola is the one section here whose constructor also takes the parameters and the date; the
// other factories pass only the interaction.
Fabbrica Scuola() {
    return [](Interazione& i) { return std::make_unique<SezScuola>(i, kParam, kOggi); };
}
// Factory for sections built from the interaction alone; each call makes a fresh model, so no two
// tests share state.
template <typename M>
Fabbrica Di() {
    return [](Interazione& i) { return std::make_unique<M>(i); };
}
// The kind is set after construction and before any load or save; the cases pair kind 5 with 0
// purpose ticks, 8 with 2, 6 with 11 and 9 with 24 in the expected lines.
Fabbrica Registro(int tipo) {
    return [tipo](Interazione& i) {
        auto m = std::make_unique<SezBancaDati>(i);
        m->ImpostaTipo(tipo);
        return m;
    };
}

// "#Chiave0", "TRUE"/"FALSE" ... for a ticked list of n entries with the given ones ticked.
void Spunte(std::vector<std::string>& righe, const std::string& conteggio, const std::string& chiave, int n,
            std::set<int> spuntate = {}) {
    // Writes the count pair and then one key/value pair per entry, so Spunte(r, "NumX",
    // "XChecked", 2, {1}) appends "#NumX", "2", "#XChecked0", "FALSE", "#XChecked1", "TRUE".
    righe.push_back("#" + conteggio);
    righe.push_back(std::to_string(n));
    for (int i = 0; i < n; ++i) {
        righe.push_back("#" + chiave + std::to_string(i));
        righe.push_back(spuntate.count(i) ? "TRUE" : "FALSE");
    }
}

// The first 26 entries are 13 key/value pairs at fixed positions (values at odd indexes 1 to 25,
// "#NumLuoghi" count at 25), which the later cases overwrite by index; the ticked lists follow,
// with only the purpose list's length depending on the kind.
std::vector<std::string> RegistroPredefinito(int finalita, std::set<int> naturaSpuntate = {}) {
    std::vector<std::string> r = {"#FonteNormativa", SezBancaDati::FonteNormativaPredefinita(),
                                  "#FinalitaTrattamento1", "TRUE", "#FinalitaTrattamento2", "FALSE",
                                  "#ModalitaInformatizzata", "TRUE", "#ModalitaNonInformatizzata", "FALSE",
                                  "#Modalita2Conservazione", "", "#Modalita2Misure", "", "#Modalita2Note", "",
                                  "#RespInterno", "TRUE", "#RespEsterno", "FALSE", "#RespNominativo", "",
                                  "#DiffusioneEstero", "FALSE", "#NumLuoghi", "0"};
    Spunte(r, "NumFinalitaTrattamento", "FinalitaTrattamentoChecked", finalita);
    Spunte(r, "NumModalitaTrattamento", "ModalitaTrattamentoChecked", 26);
    Spunte(r, "NumModalitaTrattamentoNI", "ModalitaTrattamentoNIChecked", 14);
    Spunte(r, "NumNaturaDati", "NaturaDatiChecked", 19, naturaSpuntate);
    Spunte(r, "NumComunicazioneDiffusione", "ComunicazioneDiffusioneChecked", 36);
    Spunte(r, "NumInteressati", "InteressatiChecked", 23);
    return r;
}

// One save case: the factory builds the section, prepara fills its fields, and attese is the full
// line list a save must produce, in order.
struct CasoStrato {
    std::string nome;
    Fabbrica fabbrica;
    std::function<void(ModelloSezione&)> prepara;
    std::vector<std::string> attese;
};

// The order of cases matters: CasiCarica takes element 3 as the empty registry of people, so
// inserting a case before it shifts that index.
std::vector<CasoStrato> Casi() {
    std::vector<CasoStrato> casi;
    casi.push_back({"scuola", Scuola(),
                    [](ModelloSezione& m) {
                        auto& s = dynamic_cast<SezScuola&>(m);
                        s.xScuolaIndirizzo = "Via Roma 1";
                        s.xScuolaCap = "06099";
                        s.xScuolaProvincia = "PG";
                        s.xScuolaComune = "Montecalvo";
                        // Dates save as day/month/year with two-digit day and month, so 1
                        // September 2025 becomes "01/09/2025".
                        s.xScuolaDataInizio = {2025, 9, 1};
                        s.xScuolaNuovaRevisione = true;
                        s.xScuolaNumRevisione = "00";
                        // A multi-line note saves as one line per text line between the memo
                        // markers, with the CR/LF pair dropped.
                        s.xScuolaNote = "prima riga\r\nseconda riga";
                    },
                    {"#ScuolaNome", "Istituto Comprensivo - Vallerosa", "#ScuolaIndirizzo", "Via Roma 1", "#ScuolaCap",
                     "06099", "#ScuolaProvincia", "PG", "#ScuolaComune", "Montecalvo", "#ScuolaDataInizio",
                     "01/09/2025", "#ScuolaNuovaRevisione", "TRUE", "#ScuolaNumRevisione", "00", "#ScuolaNote",
                     "[Inizio Memo]", "prima riga", "seconda riga", "[Fine Memo]"}});
    // Nothing is set, so the start date falls back to kOggi, the revision flag to FALSE and the
    // note to the two markers alone.
    casi.push_back({"scuola nuova", Scuola(), [](ModelloSezione&) {},
                    {"#ScuolaNome", "Istituto Comprensivo - Vallerosa", "#ScuolaIndirizzo", "", "#ScuolaCap", "",
                     "#ScuolaProvincia", "", "#ScuolaComune", "", "#ScuolaDataInizio", "15/03/2026",
                     "#ScuolaNuovaRevisione", "FALSE", "#ScuolaNumRevisione", "", "#ScuolaNote", "[Inizio Memo]",
                     "[Fine Memo]"}});
    // The expected lines show that the first field of each added row ("1") is not written; the
    // rest save as key plus row index, in the order given.
    casi.push_back(
        {"anagrafica", Di<SezAnagrafica>(),
         [](ModelloSezione& m) {
             auto& a = dynamic_cast<SezAnagrafica&>(m);
             // The comma operator chains the assignments into one statement; each still runs left
             // to right.
             a.xTitolareNome = "IC Vallerosa", a.xTitolareProtempore = "Dirigente", a.xTitolareIndirizzo = "Via Roma 1";
             a.xTitolareComune = "Montecalvo", a.xTitolareCap = "06099", a.xTitolareProvincia = "PG";
             a.xInstEsterno().Aggiungi({"1", "Rete Srl", "Bianchi", "Via Po 2", "Perugia", "06100", "PG", "Firewall"});
             a.xLuoghi().Aggiungi({"1", "Segreteria", "Via Roma 1", "Montecalvo", "06099", "PG", "NO"});
             a.xLuoghi().Aggiungi({"2", "Archivio", "Via Po 3", "Perugia", "06100", "PG", "SI"});
             a.xRespInterno().Aggiungi({"1", "Rossi", "Maria", "DSGA", "Segreteria", "Amministrativa"});
             a.xRespEsterno().Aggiungi({"1", "Paghe Spa", "Via Lago 4", "Roma", "00100", "RM", "2025/7", "Stipendi"});
             a.xRespAccesso().Aggiungi({"1", "Verdi", "Luigi", "Collaboratore", "Archivio", ""});
             a.xRespSistema().Aggiungi({"1", "Neri", "Paolo", "Tecnico", "Laboratorio", "Informatica"});
             a.xRespPassword().Aggiungi({"1", "Gialli", "Anna", "Assistente", "Segreteria", ""});
             a.xIncaricatiTrattamento().Aggiungi({"1", "Blu", "Carla", "Docente", "Plesso A", "Didattica"});
         },
         {"#TitolareNome", "IC Vallerosa", "#TitolareProtempore", "Dirigente", "#TitolareIndirizzo", "Via Roma 1",
          "#TitolareComune", "Montecalvo", "#TitolareCap", "06099", "#TitolareProvincia", "PG",
          "#NumInstEsterni", "1", "#InstallatoreNome0", "Rete Srl", "#InstallatoreProTempore0", "Bianchi",
          "#InstallatoreIndirizzo0", "Via Po 2", "#InstallatoreComune0", "Perugia", "#InstallatoreCap0", "06100",
          "#InstallatoreProvincia0", "PG", "#InstallatoreDispDes0", "Firewall",
          "#NumLuoghi", "2", "#LuoghiPresso0", "Segreteria", "#LuoghiIndirizzo0", "Via Roma 1", "#LuoghiComune0",
          "Montecalvo", "#LuoghiCap0", "06099", "#LuoghiProvincia0", "PG", "#LuoghiEsterno0", "NO",
          "#LuoghiPresso1", "Archivio", "#LuoghiIndirizzo1", "Via Po 3", "#LuoghiComune1", "Perugia", "#LuoghiCap1",
          "06100", "#LuoghiProvincia1", "PG", "#LuoghiEsterno1", "SI",
          "#NumRespInterno", "1", "#RespInternoCognome0", "Rossi", "#RespInternoNome0", "Maria",
          "#RespInternoProfilo0", "DSGA", "#RespInternoPresso0", "Segreteria", "#RespInternoArea0", "Amministrativa",
          "#NumRespEsterno", "1", "#RespEsternoResponsabile0", "Paghe Spa", "#RespEsternoIndirizzo0", "Via Lago 4",
          "#RespEsternoComune0", "Roma", "#RespEsternoCap0", "00100", "#RespEsternoProvincia0", "RM",
          "#RespEsternoContratto0", "2025/7", "#RespEsternoFinalita0", "Stipendi",
          "#NumRespAccesso", "1", "#RespAccessoCognome0", "Verdi", "#RespAccessoNome0", "Luigi",
          "#RespAccessoProfilo0", "Collaboratore", "#RespAccessoPresso0", "Archivio", "#RespAccessoArea0", "",
          "#NumRespSistema", "1", "#RespSistemaCognome0", "Neri", "#RespSistemaNome0", "Paolo",
          "#RespSistemaProfilo0", "Tecnico", "#RespSistemaPresso0", "Laboratorio", "#RespSistemaArea0", "Informatica",
          "#NumRespPassword", "1", "#RespPasswordCognome0", "Gialli", "#RespPasswordNome0", "Anna",
          "#RespPasswordProfilo0", "Assistente", "#RespPasswordPresso0", "Segreteria", "#RespPasswordArea0", "",
          "#NumIncaricatiTrattamento", "1", "#IncaricatiTrattamentoCognome0", "Blu",
          "#IncaricatiTrattamentoNome0", "Carla", "#IncaricatiTrattamentoProfilo0", "Docente",
          "#IncaricatiTrattamentoPresso0", "Plesso A", "#IncaricatiTrattamentoArea0", "Didattica"}});
    // Every list still writes its count line with "0" and no rows, so an empty section keeps a
    // fixed set of keys.
    casi.push_back({"anagrafica vuota", Di<SezAnagrafica>(), [](ModelloSezione&) {},
                    {"#TitolareNome", "", "#TitolareProtempore", "", "#TitolareIndirizzo", "", "#TitolareComune", "",
                     "#TitolareCap", "", "#TitolareProvincia", "", "#NumInstEsterni", "0", "#NumLuoghi", "0",
                     "#NumRespInterno", "0", "#NumRespEsterno", "0", "#NumRespAccesso", "0", "#NumRespSistema", "0",
                     "#NumRespPassword", "0", "#NumIncaricatiTrattamento", "0"}});
    casi.push_back({"registro alunni", Registro(5), [](ModelloSezione&) {}, RegistroPredefinito(0)});
    casi.push_back({"registro fornitori", Registro(8), [](ModelloSezione&) {}, RegistroPredefinito(2)});
    casi.push_back({"registro personale", Registro(6), [](ModelloSezione&) {}, RegistroPredefinito(11)});
    {
        // 24 purposes for kind 9, with the first and last of the 19 data-nature entries ticked to
        // match the preparation below.
        auto attese = RegistroPredefinito(24, {0, 18});
        // Index 1 is the value of "#FonteNormativa"; every index written here is the value half of
        // a pair in RegistroPredefinito's fixed block.
        attese[1] = "Fonte";
        attese[5] = "TRUE", attese[3] = "FALSE";       // second purpose chosen
        attese[7] = "FALSE", attese[9] = "TRUE";       // only non-computerised
        attese[11] = "Armadio", attese[13] = "Chiusura a chiave", attese[15] = "nota";
        attese[17] = "FALSE", attese[19] = "TRUE", attese[21] = "Paghe Spa", attese[23] = "TRUE";
        // Index 25 is the "#NumLuoghi" value; the place names go right after it, before the ticked
        // lists, as the insert at 26 shows.
        attese[25] = "2";
        // Place rows save only their name under "#LuoghiNome" plus index, unlike the anagrafica
        // places, which save six fields.
        attese.insert(attese.begin() + 26, {"#LuoghiNome0", "Segreteria", "#LuoghiNome1", "Archivio"});
        casi.push_back({"registro compilato", Registro(9),
                        [](ModelloSezione& m) {
                            auto& b = dynamic_cast<SezBancaDati&>(m);
                            b.xFonteNormativa = "Fonte";
                            b.xFinalitaTrattamento1 = false, b.xFinalitaTrattamento2 = true;
                            b.xModalitaInformatizzata = false, b.xModalitaNonInformatizzata = true;
                            b.xModalita2Conservazione = "Armadio", b.xModalita2Misure = "Chiusura a chiave";
                            b.xModalita2Note = "nota";
                            b.xRespInterno = false, b.xRespEsterno = true, b.xRespNominativo = "Paghe Spa";
                            b.xDiffusioneEstero = true;
                            b.xLuoghi.Aggiungi({"Segreteria"});
                            b.xLuoghi.Aggiungi({"Archivio"});
                            // Ticks index into fixed-size lists; 18 is the last of the 19
                            // data-nature entries.
                            b.xNaturaDati.spunte[0] = b.xNaturaDati.spunte[18] = true;
                        },
                        attese});
    }
    // For software the first field of each row is saved too, as the licence count.
    casi.push_back({"software", Di<SezSoftware>(),
                    [](ModelloSezione& m) {
                        auto& s = dynamic_cast<SezSoftware&>(m);
                        s.xSoftware.Aggiungi({"10", "Sistema ufficio", "SI", "Sistema operativo", "11"});
                        s.xSoftware.Aggiungi({"1", "Segreteria digitale", "NO", "Protocollo", "3.2"});
                    },
                    {"#NumSoftware", "2", "#SoftwareNumLicenze0", "10", "#SoftwareNome0", "Sistema ufficio",
                     "#SoftwareSO0", "SI", "#SoftwareDescrizione0", "Sistema operativo", "#SoftwareVersione0", "11",
                     "#SoftwareNumLicenze1", "1", "#SoftwareNome1", "Segreteria digitale", "#SoftwareSO1", "NO",
                     "#SoftwareDescrizione1", "Protocollo", "#SoftwareVersione1", "3.2"}});
    // Machine rows save nine keyed fields; the extension block after them is written as its count
    // and then the bare field values, with no keys.
    casi.push_back({"hardware", Di<SezHardware>(),
                    [](ModelloSezione& m) {
                        auto& h = dynamic_cast<SezHardware&>(m);
                        h.xHardware.Aggiungi({"PC01", "Desktop", "Segreteria", "Lan (Rete locale)", "Linux",
                                              "Antivirus", "Segreteria", "Semestrale", "1"});
                        // Blank fields still save as empty values under their keys, so the layout
                        // does not depend on which fields are filled.
                        h.xHardware.Aggiungi({"NB02", "Portatile", "", "", "", "", "", "Annuale", "2"});
                        h.xHardwareEstensione.Aggiungi({"1", "Banca dati alunni", "Segreteria digitale"});
                    },
                    {"#NumHardware", "2", "#HardwareCodice0", "PC01", "#HardwareTipoElaboratore0", "Desktop",
                     "#HardwareDescrizione0", "Segreteria", "#HardwareTipoCollegamento0", "Lan (Rete locale)",
                     "#HardwareSistemaOperativo0", "Linux", "#HardwareMisureSicurezza0", "Antivirus",
                     "#HardwareSede0", "Segreteria", "#HardwarePeriodicita0", "Semestrale", "#HardwareCodCol0", "1",
                     "#HardwareCodice1", "NB02", "#HardwareTipoElaboratore1", "Portatile", "#HardwareDescrizione1", "",
                     "#HardwareTipoCollegamento1", "", "#HardwareSistemaOperativo1", "", "#HardwareMisureSicurezza1",
                     "", "#HardwareSede1", "", "#HardwarePeriodicita1", "Annuale", "#HardwareCodCol1", "2",
                     "#NumHardwareEstensione", "1", "1", "Banca dati alunni", "Segreteria digitale"}});
    casi.push_back({"hardware vuoto", Di<SezHardware>(), [](ModelloSezione&) {},
                    {"#NumHardware", "0", "#NumHardwareEstensione", "0"}});
    // Both extension blocks are bare values after their counts: six per assignment row and two per
    // machine row, kept in the order they were added.
    casi.push_back({"incarichi", Di<SezIncarichi>(),
                    [](ModelloSezione& m) {
                        auto& s = dynamic_cast<SezIncarichi&>(m);
                        s.xIncarichi.Aggiungi({"1", "Blu Carla", "Rossi Maria", "2"});
                        s.xIncarichi.Aggiungi({"2", "Verdi Luigi", "Rossi Maria", "1"});
                        s.xIncarichiEstensione.Aggiungi({"2", "Banca dati alunni", "SI", "SI", "NO", "SI"});
                        s.xIncarichiEstensione.Aggiungi({"1", "Banca dati fornitori", "NO", "NO", "NO", "SI"});
                        s.xHardwareEstensione.Aggiungi({"2", "PC01"});
                    },
                    {"#NumIncarichi", "2", "#IncarichiPersona0", "Blu Carla", "#IncarichiResponsabile0",
                     "Rossi Maria", "#IncarichiCodCol0", "2", "#IncarichiPersona1", "Verdi Luigi",
                     "#IncarichiResponsabile1", "Rossi Maria", "#IncarichiCodCol1", "1", "#NumIncarichiEstensione",
                     "2", "2", "Banca dati alunni", "SI", "SI", "NO", "SI", "1", "Banca dati fornitori", "NO", "NO",
                     "NO", "SI", "#NumHardwareEstensione", "1", "2", "PC01"}});
    casi.push_back({"gruppo privacy", Di<SezGruppoPrivacy>(),
                    [](ModelloSezione& m) {
                        auto& g = dynamic_cast<SezGruppoPrivacy&>(m);
                        g.xGruppoPrivacy.Aggiungi({"1", "Rossi", "Maria", "DSGA"});
                        g.xGruppoPrivacy.Aggiungi({"2", "Blu", "", "Docente"});
                    },
                    {"#NumGruppoPrivacy", "2", "#GruppoPrivacyCognome0", "Rossi", "#GruppoPrivacyNome0", "Maria",
                     "#GruppoPrivacyProfilo0", "DSGA", "#GruppoPrivacyCognome1", "Blu", "#GruppoPrivacyNome1", "",
                     "#GruppoPrivacyProfilo1", "Docente"}});
    return casi;
}

class SezioniStrato : public testing::TestWithParam<CasoStrato> {};

// Checks the exact save layout, key order included, after the fields are set directly rather than
// loaded.
TEST_P(SezioniStrato, SalvaLeRigheAttese) {
    InterazioneScriptata in;
    auto m = GetParam().fabbrica(in);
    GetParam().prepara(*m);
    EXPECT_EQ(m->SalvaSezione().Righe(), GetParam().attese);
}

// Round trip: loading the expected lines into a fresh model and saving must give them back
// unchanged, and a clean load must leave the scripted interaction's record empty.
TEST_P(SezioniStrato, CaricaESalvaRiproduceLeRighe) {
    InterazioneScriptata in;
    auto m = GetParam().fabbrica(in);
    m->CaricaSezione(Lista(GetParam().attese));
    EXPECT_EQ(m->SalvaSezione().Righe(), GetParam().attese);
    EXPECT_TRUE(in.registro.empty());
}

// gtest names allow only letters, digits and underscores; the names in Casi hold only letters and
// spaces, so swapping spaces is enough here.
INSTANTIATE_TEST_SUITE_P(Sezioni, SezioniStrato, testing::ValuesIn(Casi()), [](const auto& info) {
    std::string n = info.param.nome;
    for (auto& c : n) {
        if (c == ' ') {
            c = '_';
        }
    }
    return n;
});

// What a load reads from lists that no save of this version writes.
struct CasoCarica {
    // memorizzate are the stored lines fed to the load; attese are the lines the following save
    // writes, which may differ from what was stored.
    std::string nome;
    Fabbrica fabbrica;
    std::vector<std::string> memorizzate;
    std::vector<std::string> attese;
};

// Overwrites entries from index da on without changing the size, so da plus the new entries' count
// must not exceed base's size; an empty list returns base unchanged. Example: Con(vuota, 1,
// {"IC"}) sets only the value of "#TitolareNome".
std::vector<std::string> Con(std::vector<std::string> base, std::size_t da, std::vector<std::string> nuove) {
    std::copy(nuove.begin(), nuove.end(), base.begin() + static_cast<std::ptrdiff_t>(da));
    return base;
}

std::vector<CasoCarica> CasiCarica() {
    // Index 3 must stay the "anagrafica vuota" case in Casi.
    const auto vuota = Casi()[3].attese; // "anagrafica vuota"
    std::vector<CasoCarica> casi;
    // Keys this layout does not know are skipped, and the known key after them still loads, so
    // only "#TitolareNome" changes from the empty layout.
    casi.push_back({"chiavi di versioni precedenti", Di<SezAnagrafica>(),
                    {"#CustodeCognome", "Rossi", "#CustodeNome", "Maria", "#CustodeProfilo", "DSGA",
                     "#AmministratoreCognome", "Neri", "#AmministratoreNome", "Paolo", "#AmministratoreProfilo", "T",
                     "#TitolareNome", "IC"},
                    Con(vuota, 1, {"IC"})});
    // Row keys are matched regardless of case, and the save writes them in canonical case. The
    // inner Con sets the count at 13 to "1"; the outer one, with no entries, leaves the list
    // unchanged.
    casi.push_back({"nome di riga in minuscolo", Di<SezAnagrafica>(),
                    {"#NumInstEsterni", "1", "#installatorenome0", "Rete", "#installatoreprotempore0", "Bianchi"},
                    Con(Con(vuota, 12, {"#NumInstEsterni", "1"}), 14, {})});
    // The loaded row's missing fields save as empty values, so the one row written holds all seven
    // keys.
    casi.back().attese.insert(casi.back().attese.begin() + 14,
                              {"#InstallatoreNome0", "Rete", "#InstallatoreProTempore0", "Bianchi",
                               "#InstallatoreIndirizzo0", "", "#InstallatoreComune0", "", "#InstallatoreCap0", "",
                               "#InstallatoreProvincia0", "", "#InstallatoreDispDes0", ""});
    // A count larger than the rows present still creates that many rows, with empty fields for
    // anything not stored.
    casi.push_back({"conteggio oltre le righe", Di<SezGruppoPrivacy>(), {"#NumGruppoPrivacy", "2",
                                                                         "#GruppoPrivacyCognome0", "Rossi"},
                    {"#NumGruppoPrivacy", "2", "#GruppoPrivacyCognome0", "Rossi", "#GruppoPrivacyNome0", "",
                     "#GruppoPrivacyProfilo0", "", "#GruppoPrivacyCognome1", "", "#GruppoPrivacyNome1", "",
                     "#GruppoPrivacyProfilo1", ""}});
    // A negative count loads as an empty list and saves as "0".
    casi.push_back({"conteggio negativo", Di<SezGruppoPrivacy>(), {"#NumGruppoPrivacy", "-3"},
                    {"#NumGruppoPrivacy", "0"}});
    // Flags are read case-sensitively: "true" and "True" both load as false. RespInterno, TRUE by
    // default, therefore saves FALSE at index 17, while DiffusioneEstero stays FALSE.
    casi.push_back({"flag minuscolo", Registro(5), {"#DiffusioneEstero", "true", "#RespInterno", "True"},
                    Con(RegistroPredefinito(0), 17, {"FALSE"})});
    {
        // Kind 8 holds 2 purposes; the 11 stored flags stop that list only, later lists still load.
        std::vector<std::string> memorizzate = {"#NumFinalitaTrattamento", "11"};
        for (int i = 0; i < 11; ++i) {
            memorizzate.push_back("#FinalitaTrattamentoChecked" + std::to_string(i));
            memorizzate.push_back("TRUE");
        }
        memorizzate.insert(memorizzate.end(), {"#NumNaturaDati", "19", "#NaturaDatiChecked5", "TRUE"});
        auto attese = RegistroPredefinito(2, {5});
        // Finds the first purpose key instead of using a fixed index; p + 1 and p + 3 are the
        // values of ticks 0 and 1, the only two kind 8 keeps.
        auto p = std::find(attese.begin(), attese.end(), "#FinalitaTrattamentoChecked0") - attese.begin();
        attese[static_cast<std::size_t>(p + 1)] = attese[static_cast<std::size_t>(p + 3)] = "TRUE";
        casi.push_back({"conteggio di spunte oltre la lista", Registro(8), memorizzate, attese});
    }
    {
        // The click rule runs before the ticks load, so stored ticks of a disabled list still arrive.
        auto attese = RegistroPredefinito(0);
        // Index 7 is the value of "#ModalitaInformatizzata", which disables the computerised
        // method list when FALSE.
        attese[7] = "FALSE";
        auto p = std::find(attese.begin(), attese.end(), "#ModalitaTrattamentoChecked3") - attese.begin();
        // Tick 3 of that list still saves TRUE although the list is disabled.
        attese[static_cast<std::size_t>(p + 1)] = "TRUE";
        casi.push_back({"spunte di una lista disabilitata", Registro(5),
                        {"#ModalitaInformatizzata", "FALSE", "#NumModalitaTrattamento", "26",
                         "#ModalitaTrattamentoChecked3", "TRUE"},
                        attese});
    }
    // Leading and trailing spaces are trimmed from the stored legal source on load.
    casi.push_back({"fonte normativa con spazi", Registro(5), {"#FonteNormativa", "  Legge 1  "},
                    Con(RegistroPredefinito(0), 1, {"Legge 1"})});
    // The machine code is trimmed as well. The extension block claims 3 rows, but only one full
    // row of three values is present, so the partial second row is dropped and the count saves as
    // 1.
    casi.push_back({"collegamenti hardware incompleti", Di<SezHardware>(),
                    {"#NumHardware", "1", "#HardwareCodice0", "  PC01 ", "#HardwareCodCol0", "1",
                     "#NumHardwareEstensione", "3", "1", "Alunni", "Registro", "1", "Fornitori"},
                    {"#NumHardware", "1", "#HardwareCodice0", "PC01", "#HardwareTipoElaboratore0", "",
                     "#HardwareDescrizione0", "", "#HardwareTipoCollegamento0", "", "#HardwareSistemaOperativo0", "",
                     "#HardwareMisureSicurezza0", "", "#HardwareSede0", "", "#HardwarePeriodicita0", "",
                     "#HardwareCodCol0", "1", "#NumHardwareEstensione", "1", "1", "Alunni", "Registro"}});
    // The partial second assignment row is dropped, and "#NumHardwareEstensione" is not used as
    // its missing data, so the machine block after it still loads.
    casi.push_back({"concessioni incomplete prima delle macchine", Di<SezIncarichi>(),
                    {"#NumIncarichi", "1", "#IncarichiPersona0", "Blu Carla", "#IncarichiResponsabile0", "Rossi",
                     "#IncarichiCodCol0", "1", "#NumIncarichiEstensione", "2", "1", "Alunni", "SI", "SI", "SI", "SI",
                     "#NumHardwareEstensione", "1", "1", "PC01"},
                    {"#NumIncarichi", "1", "#IncarichiPersona0", "Blu Carla", "#IncarichiResponsabile0", "Rossi",
                     "#IncarichiCodCol0", "1", "#NumIncarichiEstensione", "1", "1", "Alunni", "SI", "SI", "SI", "SI",
                     "#NumHardwareEstensione", "1", "1", "PC01"}});
    // Blocks missing from the stored lines save as counts of 0, so the saved layout always has all
    // three blocks.
    casi.push_back({"incarichi senza blocchi", Di<SezIncarichi>(), {"#NumIncarichi", "0"},
                    {"#NumIncarichi", "0", "#NumIncarichiEstensione", "0", "#NumHardwareEstensione", "0"}});
    // A load sorts assignments by person, and each code moves with its row: "Blu Carla" keeps code
    // 2 and "verdi Luigi" keeps 1. A missing responsible saves as empty.
    casi.push_back({"incarichi ordinati per persona", Di<SezIncarichi>(),
                    {"#NumIncarichi", "3", "#IncarichiPersona0", "verdi Luigi", "#IncarichiCodCol0", "1",
                     "#IncarichiPersona1", "Blu Carla", "#IncarichiCodCol1", "2", "#IncarichiPersona2", "Rossi Anna",
                     "#IncarichiCodCol2", "3"},
                    {"#NumIncarichi", "3", "#IncarichiPersona0", "Blu Carla", "#IncarichiResponsabile0", "",
                     "#IncarichiCodCol0", "2", "#IncarichiPersona1", "Rossi Anna", "#IncarichiResponsabile1", "",
                     "#IncarichiCodCol1", "3", "#IncarichiPersona2", "verdi Luigi", "#IncarichiResponsabile2", "",
                     "#IncarichiCodCol2", "1", "#NumIncarichiEstensione", "0", "#NumHardwareEstensione", "0"}});
    // An unreadable start date keeps the default and never stops the keys after it.
    for (const std::string data : {"", "31/02/2026", "ieri"}) {
        // The empty date gives the name "data illeggibile " with a trailing space, which the
        // naming lambda turns into an underscore.
        casi.push_back({"data illeggibile " + data, Scuola(),
                        {"#ScuolaIndirizzo", "Via Roma 1", "#ScuolaDataInizio", data, "#ScuolaNuovaRevisione", "TRUE",
                         "#ScuolaNumRevisione", "3", "#ScuolaNote", "[Inizio Memo]", "nota", "[Fine Memo]"},
                        {"#ScuolaNome", "Istituto Comprensivo - Vallerosa", "#ScuolaIndirizzo", "Via Roma 1",
                         "#ScuolaCap", "", "#ScuolaProvincia", "", "#ScuolaComune", "", "#ScuolaDataInizio",
                         "15/03/2026", "#ScuolaNuovaRevisione", "TRUE", "#ScuolaNumRevisione", "3", "#ScuolaNote",
                         "[Inizio Memo]", "nota", "[Fine Memo]"}});
    }
    // A single-digit day and month are accepted and saved padded, and a stored school name is
    // overridden by the one built from the parameters.
    casi.push_back({"data in cifre singole e nome della scuola ignorato", Scuola(),
                    {"#ScuolaNome", "Altra scuola", "#ScuolaDataInizio", "1/9/2025"},
                    {"#ScuolaNome", "Istituto Comprensivo - Vallerosa", "#ScuolaIndirizzo", "", "#ScuolaCap", "",
                     "#ScuolaProvincia", "", "#ScuolaComune", "", "#ScuolaDataInizio", "01/09/2025",
                     "#ScuolaNuovaRevisione", "FALSE", "#ScuolaNumRevisione", "", "#ScuolaNote", "[Inizio Memo]",
                     "[Fine Memo]"}});
    return casi;
}

class SezioniCarica : public testing::TestWithParam<CasoCarica> {};

TEST_P(SezioniCarica, SalvaCioCheHaLetto) {
    InterazioneScriptata in;
    auto m = GetParam().fabbrica(in);
    m->CaricaSezione(Lista(GetParam().memorizzate));
    EXPECT_EQ(m->SalvaSezione().Righe(), GetParam().attese);
}

// The load case names contain slashes and trailing spaces, so every character that is not a letter
// or digit becomes an underscore, keeping the names valid and distinct.
INSTANTIATE_TEST_SUITE_P(Sezioni, SezioniCarica, testing::ValuesIn(CasiCarica()), [](const auto& info) {
    std::string n;
    for (const char c : info.param.nome) {
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return n;
});

// A load starts from the defaults, so nothing of the node shown before reaches this one.
TEST(SezioniReset, NessunValoreDelNodoPrecedente) {
    InterazioneScriptata in;
    for (const auto& caso : Casi()) {
        // First fills a model with every field its case sets, so that a leftover value would show
        // in the comparison.
        auto pieno = caso.fabbrica(in);
        pieno->CaricaSezione(Lista(caso.attese));
        auto nuovo = caso.fabbrica(in);
        // An empty node must bring each field back to the constructor's default, including
        // SezScuola's default date and the registry's kind-specific purpose count.
        pieno->CaricaSezione(TDatiNodo());
        EXPECT_EQ(pieno->SalvaSezione().Righe(), nuovo->SalvaSezione().Righe()) << caso.nome;
    }
}

// A date that loads and is then followed by an unreadable one must end at kOggi, not at 2020, so
// the load resets before parsing, not on a failed parse.
TEST(SezioniReset, LaDataIlleggibileTornaAlPredefinito) {
    InterazioneScriptata in;
    SezScuola s(in, kParam, kOggi);
    s.CaricaSezione(Lista({"#ScuolaDataInizio", "01/09/2020"}));
    s.CaricaSezione(Lista({"#ScuolaDataInizio", ""}));
    EXPECT_EQ(s.xScuolaDataInizio, kOggi);
}

// A non-numeric count loads as zero rows, so the row key after it creates nothing, and exactly one
// message of kind "errore" is recorded.
TEST(SezioniCarica, ConteggioNonNumericoAvvisaEValeZero) {
    InterazioneScriptata in;
    SezSoftware s(in);
    s.CaricaSezione(Lista({"#NumSoftware", "due", "#SoftwareNome0", "x"}));
    EXPECT_EQ(s.xSoftware.Conta(), 0u);
    EXPECT_EQ(in.Mostrati("errore").size(), 1u);
}

// The sample school, written by hand from the same key lists, must survive a load and a save unchanged.
TEST(SezioniEsempio, OgniSezioneRiscriveLeStesseRighe) {
    // The sample file is read from the source tree; each node carries its kind in tiposin, its
    // stored text in dati and a name used in failure messages.
    const auto nodi = NodiDaJson(LeggiFile(std::string(CUSTOS_SOURCE_DIR) + "/data/esempi/Scuola_Esempio.json"));
    int provate = 0;
    for (const auto& n : nodi) {
        InterazioneScriptata in;
        std::unique_ptr<ModelloSezione> m;
        // Maps each node kind to its section model, with kinds 5 to 9 sharing the registry model
        // set to that kind; any other kind is skipped and not counted.
        switch (n.tiposin) {
        case 2: m = std::make_unique<SezScuola>(in, kParam, kOggi); break;
        case 3: m = std::make_unique<SezAnagrafica>(in); break;
        case 5: case 6: case 7: case 8: case 9: m = Registro(n.tiposin)(in); break;
        case 11: m = std::make_unique<SezSoftware>(in); break;
        case 12: m = std::make_unique<SezHardware>(in); break;
        case 15: m = std::make_unique<SezIncarichi>(in); break;
        case 16: m = std::make_unique<SezGruppoPrivacy>(in); break;
        case 18: m = std::make_unique<SezTitolareRpd>(in); break;
        case 19: m = std::make_unique<SezRegistroTrattamenti>(in); break;
        case 20: m = std::make_unique<SezResponsabiliEsterni>(in); break;
        case 21: m = std::make_unique<SezAutorizzazioni>(in); break;
        case 22: m = std::make_unique<SezViolazioni>(in); break;
        case 23: m = std::make_unique<SezValutazioniImpatto>(in); break;
        case 24: m = std::make_unique<SezMisureAgID>(in); break;
        default: continue;
        }
        // The node's text is split into the same line list a save produces, so the comparison
        // below is line by line.
        auto memorizzate = TDatiNodo::DaTesto(n.dati).Righe();
        m->CaricaSezione(Lista(memorizzate));
        auto salvate = m->SalvaSezione().Righe();
        if (n.tiposin == 2) {
            // The school's name always comes from the parameters.
            salvate[1] = memorizzate[1];
        }
        EXPECT_EQ(salvate, memorizzate) << n.nome;
        EXPECT_TRUE(in.registro.empty()) << n.nome;
        ++provate;
    }
    // The switch handles 18 kinds; this count must equal the number of sample nodes of those
    // kinds, so adding or removing a handled node in the sample file changes it.
    EXPECT_EQ(provate, 18);
}

} // namespace
