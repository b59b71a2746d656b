// List operations and dialog logic of the sections, answered through a scripted interaction.
#include "Aiuti.h"

#include "sections/ElenchiScelta.h"
#include "sections/SezAnagrafica.h"
#include "sections/SezBancaDati.h"
#include "sections/SezGruppoPrivacy.h"
#include "sections/SezHardware.h"
#include "sections/SezIncarichi.h"
#include "sections/SezScuola.h"
#include "sections/SezSoftware.h"
#include "store/Interazione.h"
#include "store/Record.h"

#include <gtest/gtest.h>

using namespace custos;
using prova::Lista;
using prova::Salvataggi;

namespace {

// Returns one column's values from top to bottom, so a whole column can be compared in one
// expectation.
std::vector<std::string> Colonna(const Elenco& e, std::size_t c) { return e.Colonna(c); }

// SetUp connects the save counter to the section before each test, so every save made by the tests
// is counted.
class SezioniAnagrafica : public testing::Test {
protected:
    InterazioneScriptata in;
    SezAnagrafica a{in};
    Salvataggi salvati;
    void SetUp() override { salvati.Collega(a); }

    // Inserts one person into the list with the given code through the insert dialog, using a
    // single (not multiple) confirmation, which saves once.
    void Persona(int codice, const std::string& cognome, const std::string& nome) {
        DialogoAnagrafica d(a, DialogoAnagrafica::Modo::Inserimento, codice);
        d.xCognome = cognome;
        d.xNome = nome;
        d.Conferma(false);
    }
};

// A multiple confirmation returns Resta and clears only surname and name, moving the focus back to
// the surname. Profile, places and area carry over. Codes continue from the row added first (1 to
// 4). The chosen places are joined with ", " in choice order. There is one save per confirmation,
// 1 + 3 = 4.
TEST_F(SezioniAnagrafica, InserimentoMultiploNumeraETieneProfiloPressoArea) {
    Persona(5, "Primo", "P");
    // The last argument is the list of places the dialog offers.
    DialogoAnagrafica d(a, DialogoAnagrafica::Modo::Inserimento, 5, {"Segreteria", "Plesso A"});
    EXPECT_EQ(d.Titolo(), "Inserimento incaricati del trattamento");
    d.xProfilo = "Docente";
    d.ScegliLuogo("Segreteria");
    d.ScegliLuogo("Plesso A");
    d.xArea = "Didattica";
    for (const char* cognome : {"Blu", "Verdi", "Neri"}) {
        d.xCognome = cognome;
        d.xNome = "X";
        EXPECT_EQ(d.Conferma(true), DialogoAnagrafica::Esito::Resta);
        EXPECT_TRUE(d.xCognome.empty() && d.xNome.empty());
        EXPECT_EQ(d.Fuoco(), "xCognome");
    }
    const Elenco& e = a.xIncaricatiTrattamento();
    EXPECT_EQ(Colonna(e, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(e.Riga(3), (std::vector<std::string>{"4", "Neri", "X", "Docente", "Segreteria, Plesso A", "Didattica"}));
    EXPECT_EQ(salvati.Conta(), 4u);
}

// Duplicates are checked only within the list the dialog targets, by exact, case-sensitive match.
// A duplicate asks a question, and "no" keeps the dialog open without adding. Non-duplicates are
// added without asking. The list codes cover internal managers (2), places (1), external managers
// (3) and installers (6).
TEST_F(SezioniAnagrafica, DuplicatiPerFamiglia) {
    struct Caso {
        int codice;
        std::function<void(DialogoAnagrafica&)> riempi;
        bool duplicato;
    };
    const std::vector<Caso> casi = {
        {2, [](auto& d) { d.xCognome = "Rossi", d.xNome = "Maria"; }, true},
        {2, [](auto& d) { d.xCognome = "Rossi", d.xNome = "Anna"; }, false},
        {2, [](auto& d) { d.xCognome = "ROSSI", d.xNome = "Maria"; }, false},
        {1, [](auto& d) { d.xPresso2 = "Segreteria"; }, true},
        {1, [](auto& d) { d.xPresso2 = "segreteria"; }, false},
        {3, [](auto& d) { d.xResponsabile = "Paghe Spa"; }, true},
        {6, [](auto& d) { d.xInstallatoreNome = "Rete Srl"; }, true},
    };
    a.xRespInterno().Aggiungi({"1", "Rossi", "Maria"});
    a.xLuoghi().Aggiungi({"1", "Segreteria"});
    a.xRespEsterno().Aggiungi({"1", "Paghe Spa"});
    a.xInstEsterno().Aggiungi({"1", "Rete Srl"});
    for (const auto& c : casi) {
        // The log is cleared so Mostrati counts only the questions of this case.
        in.registro.clear();
        in.risposte = {"no"};
        // The size before the attempt, to check that the list grew by exactly 0 or 1.
        const auto prima = a.Lista(c.codice).Conta();
        DialogoAnagrafica d(a, DialogoAnagrafica::Modo::Inserimento, c.codice);
        c.riempi(d);
        const auto esito = d.Conferma(false);
        EXPECT_EQ(in.Mostrati("domanda").size(), c.duplicato ? 1u : 0u) << c.codice;
        EXPECT_EQ(esito, c.duplicato ? DialogoAnagrafica::Esito::Resta : DialogoAnagrafica::Esito::Chiudi);
        EXPECT_EQ(a.Lista(c.codice).Conta(), prima + (c.duplicato ? 0 : 1));
    }
    in.risposte = {"si"};
    // Answering "si" to the duplicate question adds it anyway. The internal list now holds the
    // seed, the two accepted cases and this forced entry, giving 4.
    Persona(2, "Rossi", "Maria");
    EXPECT_EQ(in.Mostrati("domanda").back(), "Dato gi\xE0 inserito!\r\nSi vuole procedere lo stesso con l'inserimento?");
    EXPECT_EQ(a.xRespInterno().Conta(), 4u);
}

// A missing surname shows a message and keeps the dialog open. PuoModificare with no selected row
// shows a second message and refuses. Neither case saves.
TEST_F(SezioniAnagrafica, DatoMancanteEModificaSenzaSelezione) {
    DialogoAnagrafica d(a, DialogoAnagrafica::Modo::Inserimento, 5);
    d.xNome = "solo nome";
    EXPECT_EQ(d.Conferma(false), DialogoAnagrafica::Esito::Resta);
    EXPECT_FALSE(a.PuoModificare(5));
    EXPECT_EQ(in.Mostrati("informazione"), (std::vector<std::string>{"Inserire un dato!", "Selezionare un dato!"}));
    EXPECT_EQ(salvati.Conta(), 0u);
}

// The modify dialog loads the selected row, and its last column "SI" appears as xEsterno true.
// Clearing it writes "NO" back into the same row.
TEST_F(SezioniAnagrafica, ModificaSovrascriveLaRigaSelezionata) {
    a.xLuoghi().Aggiungi({"1", "Segreteria", "Via Roma", "Montecalvo", "06099", "PG", "SI"});
    a.xLuoghi().Seleziona(0);
    DialogoAnagrafica d(a, DialogoAnagrafica::Modo::Modifica, 1);
    EXPECT_FALSE(d.MultiploVisibile());
    EXPECT_TRUE(d.xEsterno);
    d.xEsterno = false;
    d.xPresso2 = "Segreteria";
    EXPECT_EQ(d.Conferma(false), DialogoAnagrafica::Esito::Chiudi); // no duplicate test when modifying
    EXPECT_EQ(a.xLuoghi().Riga(0), (std::vector<std::string>{"1", "Segreteria", "Via Roma", "Montecalvo", "06099", "PG",
                                                             "NO"}));
}

// "no" keeps all four rows. "si" removes the selected second row, renumbers the codes from 1 and
// saves once. EliminaTutti asks its own confirmation before emptying the list.
TEST_F(SezioniAnagrafica, EliminaRinumeraESalva) {
    for (const char* c : {"A", "B", "C", "D"}) {
        Persona(2, c, "");
    }
    const auto salvatiPrima = salvati.Conta();
    a.xRespInterno().Seleziona(1);
    in.risposte = {"no"};
    a.Elimina(2);
    EXPECT_EQ(a.xRespInterno().Conta(), 4u);
    in.risposte = {"si"};
    a.xRespInterno().Seleziona(1);
    a.Elimina(2);
    EXPECT_EQ(Colonna(a.xRespInterno(), 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Colonna(a.xRespInterno(), 1), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(salvati.Conta(), salvatiPrima + 1);
    a.Elimina(2); // nothing selected any more
    EXPECT_EQ(in.Mostrati("informazione").back(), "Selezionare un dato!");
    in.risposte = {"si"};
    a.EliminaTutti(2);
    EXPECT_TRUE(a.xRespInterno().Vuoto());
    EXPECT_EQ(in.Mostrati("domanda").back(), "Confermi l'eliminazione di tutte le righe?");
}

// Ordina reorders by surname and renumbers the codes from 1, but does not save.
TEST_F(SezioniAnagrafica, OrdinaSenzaSalvare) {
    for (const char* c : {"verdi", "Bianchi", "rossi"}) {
        Persona(4, c, "");
    }
    const auto n = salvati.Conta();
    a.Ordina(4);
    EXPECT_EQ(Colonna(a.xRespAccesso(), 1), (std::vector<std::string>{"Bianchi", "rossi", "verdi"}));
    EXPECT_EQ(Colonna(a.xRespAccesso(), 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(salvati.Conta(), n);
}

// The holder's name becomes heading + " - " + school name. The address fields such as the province
// are copied. The pro-tempore field keeps what was typed, and the copy saves once.
TEST_F(SezioniAnagrafica, CopiaDatiIstitutoLasciaIlProTempore) {
    TParam p;
    p.IntestazioneScuola = "IC";
    p.NomeScuola = "Vallerosa";
    SezScuola s(in, p);
    s.xScuolaIndirizzo = "Via Roma 1", s.xScuolaComune = "Montecalvo", s.xScuolaCap = "06099";
    s.xScuolaProvincia = "PG";
    a.xTitolareProtempore = "Dirigente";
    a.CopiaDatiIstituto(s);
    EXPECT_EQ(a.xTitolareNome, "IC - Vallerosa");
    EXPECT_EQ(a.xTitolareProtempore, "Dirigente");
    EXPECT_EQ(a.xTitolareProvincia, "PG");
    EXPECT_EQ(salvati.Conta(), 1u);
}

// The first revision replaces any revision number with "00", clears the new-revision flag and
// saves once.
TEST(SezioniScuola, PrimaRevisioneScrive00InEntrambiISensi) {
    InterazioneScriptata in;
    TParam p;
    SezScuola s(in, p);
    Salvataggi salvati;
    salvati.Collega(s);
    s.xScuolaNumRevisione = "4";
    s.ClicPrimaRevisione(false);
    EXPECT_EQ(s.xScuolaNumRevisione, "00");
    EXPECT_FALSE(s.xScuolaNuovaRevisione);
    EXPECT_EQ(salvati.Conta(), 1u);
}

// FiltroNumerico turns a comma into a dot only while the text has no dot yet. It refuses a second
// dot and letters, and lets backspace through. FiltroCifre lets only digits through.
TEST(SezioniScuola, FiltriDeiTasti) {
    EXPECT_EQ(FiltroNumerico("12", ','), '.');
    EXPECT_EQ(FiltroNumerico("1.2", '.'), std::nullopt);
    EXPECT_EQ(FiltroNumerico("12", 'a'), std::nullopt);
    EXPECT_EQ(FiltroNumerico("1.2", '\b'), '\b');
    EXPECT_EQ(FiltroCifre('.'), std::nullopt);
    EXPECT_EQ(FiltroCifre('7'), '7');
}

// Both inventory sections share one scripted interaction, and their in-use check becomes a plain
// substring search in `inUso`, so the tests decide what the other node contains.
class SezioniInventario : public testing::Test {
protected:
    InterazioneScriptata in;
    SezSoftware sw{in};
    SezHardware hw{in};
    Salvataggi salvati;
    std::string inUso; // text "in use" in the other node
    void SetUp() override {
        salvati.Collega(sw);
        salvati.Collega(hw);
        sw.DatoInUso = hw.DatoInUso = [this](int, std::string_view t) { return inUso.find(t) != std::string::npos; };
    }
    // Inserts one machine through the dialog. Each given data bank becomes a link whose second
    // column is "sw".
    void Macchina(const std::string& codice, std::vector<std::string> collegamenti = {}) {
        DialogoHardware d(hw, DialogoHardware::Modo::Inserimento, {});
        d.xCodice = codice;
        for (const auto& c : collegamenti) {
            d.ElencoCollegamenti.Aggiungi({c, "sw"});
        }
        d.Conferma(false);
    }
};

// Deleting the second machine also removes both of its links. The remaining rows keep link codes 1
// and 3 rather than being renumbered. In the software part, the second entry with the repeated
// name gets version "2", and after deleting the selected second row, column 4 holds "1" for both
// remaining rows.
TEST_F(SezioniInventario, EliminaLaRigaSelezionataConISuoiCollegamenti) {
    Macchina("PC", {"Alunni"});
    Macchina("PC", {"Fornitori", "Personale"});
    Macchina("NB", {"Alunni"});
    hw.xHardware.Seleziona(1);
    in.risposte = {"si"};
    hw.Elimina();
    EXPECT_EQ(Colonna(hw.xHardware, SezHardware::kColonnaCodCol), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Colonna(hw.xHardwareEstensione, 1), (std::vector<std::string>{"Alunni", "Alunni"}));

    for (const char* n : {"Office", "Office", "Registro"}) {
        DialogoSoftware d(sw, DialogoSoftware::Modo::Inserimento);
        d.xNome = n;
        d.xVersione = std::string(n) == "Office" && sw.xSoftware.Conta() == 1 ? "2" : "1";
        d.Conferma(false);
    }
    sw.xSoftware.Seleziona(1);
    in.risposte = {"si"};
    sw.Elimina();
    EXPECT_EQ(Colonna(sw.xSoftware, 4), (std::vector<std::string>{"1", "1"}));
}

// New software defaults to one licence. The in-use check is a substring match, so a name found
// inside a longer word still warns. The first "si" confirms the deletion, the "no" then declines
// at the warning, and the row stays.
TEST_F(SezioniInventario, AvvisoDiDatoInUsoAncheDentroUnaParola) {
    DialogoSoftware d(sw, DialogoSoftware::Modo::Inserimento);
    EXPECT_EQ(d.xNumLicenze, "1");
    d.xNome = "Word";
    d.Conferma(false);
    inUso = "#HardwareDescrizione0\r\nWordPad\r\n";
    sw.xSoftware.Seleziona(0);
    in.risposte = {"si", "no"};
    sw.Elimina();
    EXPECT_EQ(sw.xSoftware.Conta(), 1u);
    EXPECT_EQ(in.Mostrati("domanda").back(), kAvvisoDatoInUso);

    Macchina("7");
    // Code "7" is found inside "17", so the machine counts as in use.
    inUso = "#NumIncarichi\r\n17\r\n";
    in.registro.clear();
    in.risposte = {"no"};
    hw.EliminaTutti();
    // EliminaTutti asks only this warning, which names the code before a CRLF. The "no" stops it
    // before anything else is asked, and two "si" answers empty the list.
    EXPECT_EQ(in.Mostrati("domanda"), (std::vector<std::string>{"7\r\n" + kAvvisoDatoInUso}));
    EXPECT_EQ(hw.xHardware.Conta(), 1u);
    in.risposte = {"si", "si"};
    hw.EliminaTutti();
    EXPECT_TRUE(hw.xHardware.Vuoto());
}

// After the machine holding the highest link code is deleted, the next machine gets that same
// code, 2, again.
TEST_F(SezioniInventario, CodiceDiCollegamentoRiusatoDopoLEliminazioneDelMassimo) {
    Macchina("A");
    Macchina("B");
    hw.xHardware.Seleziona(1);
    in.risposte = {"si"};
    hw.Elimina();
    Macchina("C");
    EXPECT_EQ(hw.xHardware.Cella(1, SezHardware::kColonnaCodCol), "2");
    EXPECT_EQ(salvati.Ultime().back(), "0"); // "#NumHardwareEstensione" written with no links
}

// The dialog loads only the selected machine's link. The link dialog preselects the first data
// bank. A multiple confirmation clears the bank and stays open, and a confirmation with the bank
// now empty is refused with a message.
TEST_F(SezioniInventario, ModificaRiscriveICollegamentiDellaRiga) {
    Macchina("PC", {"Alunni"});
    Macchina("NB", {"Personale"});
    hw.xHardware.Seleziona(0);
    DialogoHardware d(hw, DialogoHardware::Modo::Modifica, {});
    ASSERT_EQ(d.ElencoCollegamenti.Conta(), 1u);
    DialogoCollegamento c(d, DialogoCollegamento::Modo::Inserimento, {"Alunni", "Fornitori"}, {"Registro"});
    EXPECT_EQ(c.xBancaDati, "Alunni");
    c.xBancaDati = "Fornitori";
    EXPECT_EQ(c.Conferma(true), DialogoCollegamento::Esito::Resta);
    EXPECT_TRUE(c.xBancaDati.empty());
    EXPECT_EQ(c.Conferma(false), DialogoCollegamento::Esito::Resta);
    EXPECT_EQ(in.Mostrati("informazione").back(), "Inserire un dato!");
    d.Conferma(false);
    // Confirming the machine removes its old links and appends the new set at the end, so the
    // other machine's link now comes first.
    EXPECT_EQ(hw.xHardwareEstensione.Righe(),
              (std::vector<std::vector<std::string>>{{"2", "Personale", "sw"}, {"1", "Alunni", "sw"},
                                                     {"1", "Fornitori", "Registro"}}));
}

// The periodicity defaults to "Semestrale". A multiple confirmation clears code, site and links
// but keeps the chosen periodicity, and a second confirmation with an empty code is refused.
TEST_F(SezioniInventario, InserimentoMultiploHardwareTieneLaPeriodicita) {
    DialogoHardware d(hw, DialogoHardware::Modo::Inserimento, {});
    EXPECT_EQ(d.xPeriodicita, "Semestrale");
    d.xCodice = "PC";
    d.xPeriodicita = "Annuale";
    d.xSede = "Segreteria";
    d.ElencoCollegamenti.Aggiungi({"Alunni", ""});
    EXPECT_EQ(d.Conferma(true), DialogoHardware::Esito::Resta);
    EXPECT_TRUE(d.xCodice.empty() && d.xSede.empty() && d.ElencoCollegamenti.Vuoto());
    EXPECT_EQ(d.xPeriodicita, "Annuale");
    EXPECT_EQ(d.Conferma(true), DialogoHardware::Esito::Resta);
    EXPECT_EQ(in.Mostrati("informazione"), (std::vector<std::string>{"Inserire un dato!"}));
}

// With trimming on, places lose surrounding spaces, and with it off they are kept as stored. An
// internal manager with an empty name yields the surname alone. Appointees are "surname name"
// untrimmed, so an empty name leaves a trailing space. Only software whose SO flag is exactly "NO"
// counts as an application, so "SI" and lowercase "no" are both excluded.
TEST(SezioniScelte, ElenchiLettiDaiNodiMemorizzati) {
    const auto anagrafica = Lista({"#NumLuoghi", "2", "#LuoghiPresso0", " Segreteria ", "#LuoghiPresso1", "Archivio",
                                   "#NumRespInterno", "1", "#RespInternoCognome0", "Rossi", "#RespInternoNome0", "",
                                   "#NumRespEsterno", "1", "#RespEsternoResponsabile0", "Paghe ",
                                   "#NumIncaricatiTrattamento", "1", "#IncaricatiTrattamentoCognome0", "Blu",
                                   "#IncaricatiTrattamentoNome0", "", "#CustodeCognome", " Verdi", "#CustodeNome",
                                   "Ugo"});
    EXPECT_EQ(LuoghiAnagrafica(anagrafica, true), (std::vector<std::string>{"Segreteria", "Archivio"}));
    EXPECT_EQ(LuoghiAnagrafica(anagrafica, false), (std::vector<std::string>{" Segreteria ", "Archivio"}));
    EXPECT_EQ(ResponsabiliInterni(anagrafica, true), (std::vector<std::string>{"Rossi"}));
    EXPECT_EQ(IncaricatiAnagrafica(anagrafica), (std::vector<std::string>{"Blu "}));
    const auto persone = PersoneGruppoPrivacy(anagrafica);
    ASSERT_EQ(persone.size(), 3u);
    EXPECT_EQ(persone[0].cognome, "Verdi");
    EXPECT_EQ(persone[2].cognome, "Blu");
    const auto software = Lista({"#NumSoftware", "3", "#SoftwareNome0", "Linux", "#SoftwareSO0", "SI",
                                 "#SoftwareNome1", "Registro", "#SoftwareSO1", "NO", "#SoftwareNome2", "Vecchio",
                                 "#SoftwareSO2", "no"});
    EXPECT_EQ(SoftwareApplicativi(software), (std::vector<std::string>{"Registro"}));
    // An empty node yields an empty list rather than an error.
    EXPECT_TRUE(LuoghiAnagrafica(TDatiNodo(), true).empty());
}

// The data bank is loaded from an empty node before the save counter is connected, so loading is
// never counted. Valore reads one field from the most recent save.
class SezioniRegistro : public testing::Test {
protected:
    InterazioneScriptata in;
    SezBancaDati b{in};
    Salvataggi salvati;
    void SetUp() override {
        b.ImpostaTipo(9);
        b.CaricaSezione(TDatiNodo());
        salvati.Collega(b);
    }
    std::string Valore(const std::string& nome) const {
        return LeggiValore(Lista(salvati.Ultime()), nome);
    }
};

// A new data bank shows the default legal source and 24 purposes. The computerised list is enabled
// and the non-computerised one disabled, and nothing has been saved.
TEST_F(SezioniRegistro, NuovaBancaDatiMostraIPredefiniti) {
    EXPECT_EQ(b.xFonteNormativa, SezBancaDati::FonteNormativaPredefinita());
    EXPECT_EQ(b.xFinalitaTrattamento.Conta(), 24u);
    EXPECT_TRUE(b.xModalitaTrattamento.abilitato);
    EXPECT_FALSE(b.xModalitaTrattamentoNI.abilitato);
    EXPECT_EQ(salvati.Conta(), 0u);
}

// Turning the non-computerised mode off clears the storage place, the notes and the ticks, and
// saves. The five saves are: on, storage, notes, tick and off.
TEST_F(SezioniRegistro, NonInformatizzataTolta) {
    b.ImpostaNonInformatizzata(true);
    b.ImpostaConservazione("Armadio");
    b.ImpostaNote("chiave in segreteria");
    b.Spunta(b.xModalitaTrattamentoNI, 3, true);
    b.ImpostaNonInformatizzata(false);
    EXPECT_EQ(Valore("Modalita2Conservazione"), "");
    EXPECT_EQ(Valore("Modalita2Note"), "");
    EXPECT_EQ(Valore("ModalitaTrattamentoNIChecked3"), "FALSE");
    b.Spunta(b.xModalitaTrattamentoNI, 3, true); // disabled list: no tick, no save
    EXPECT_EQ(salvati.Conta(), 5u);
}

// Every setter saves immediately. In the legal source each CRLF, LF or CR becomes one space, so
// "Legge 1\r\nLegge 2\nLegge 3\r" is stored as "Legge 1 Legge 2 Legge 3 ".
TEST_F(SezioniRegistro, OgniModificaSalvaSubito) {
    b.ImpostaNominativo("Rossi Maria");
    EXPECT_EQ(Valore("RespNominativo"), "Rossi Maria");
    b.ImpostaNonInformatizzata(true);
    b.ImpostaMisure("Chiusura a chiave");
    EXPECT_EQ(Valore("Modalita2Misure"), "Chiusura a chiave");
    b.ImpostaFonteNormativa("Legge 1\r\nLegge 2\nLegge 3\r");
    EXPECT_EQ(Valore("FonteNormativa"), "Legge 1 Legge 2 Legge 3 ");
    b.ScegliResponsabile(false);
    EXPECT_EQ(Valore("RespInterno"), "FALSE");
    EXPECT_EQ(Valore("RespEsterno"), "TRUE");
}

// With neither manager flag set, the name picker lists internal managers as trimmed "surname name"
// followed by external ones. With the external flag set, only external ones are listed. The place
// picker preselects the first trimmed place and adds it again on each confirmation, with no
// duplicate check. An empty node leaves nothing to choose, so the dialog stays open and shows a
// message.
TEST_F(SezioniRegistro, SceltaDelNominativoEDeiLuoghi) {
    const auto anagrafica = Lista({"#NumLuoghi", "1", "#LuoghiPresso0", " Segreteria", "#NumRespInterno", "1",
                                   "#RespInternoCognome0", "Rossi", "#RespInternoNome0", "Maria ", "#NumRespEsterno",
                                   "1", "#RespEsternoResponsabile0", "Paghe Spa"});
    b.xRespInterno = b.xRespEsterno = false;
    DialogoSceltaBancaDati nome(b, DialogoSceltaBancaDati::Modo::Nominativo, anagrafica);
    EXPECT_EQ(nome.voci, (std::vector<std::string>{"Rossi Maria", "Paghe Spa"}));
    nome.VoceScelta = "Paghe Spa";
    EXPECT_EQ(nome.Conferma(), DialogoSceltaBancaDati::Esito::Chiudi);
    EXPECT_EQ(b.xRespNominativo, "Paghe Spa");
    b.xRespEsterno = true;
    EXPECT_EQ(DialogoSceltaBancaDati(b, DialogoSceltaBancaDati::Modo::Nominativo, anagrafica).voci,
              (std::vector<std::string>{"Paghe Spa"}));
    for (int volte = 0; volte < 2; ++volte) {
        DialogoSceltaBancaDati luogo(b, DialogoSceltaBancaDati::Modo::Luogo, anagrafica);
        luogo.Conferma();
    }
    EXPECT_EQ(Colonna(b.xLuoghi, 0), (std::vector<std::string>{"Segreteria", "Segreteria"}));
    DialogoSceltaBancaDati vuoto(b, DialogoSceltaBancaDati::Modo::Luogo, TDatiNodo());
    EXPECT_EQ(vuoto.Conferma(), DialogoSceltaBancaDati::Esito::Resta);
    EXPECT_EQ(in.Mostrati("informazione"), (std::vector<std::string>{"Selezionare un dato!"}));
}

class SezioniIncarichi : public testing::Test {
protected:
    InterazioneScriptata in;
    SezIncarichi s{in};
    Salvataggi salvati;
    void SetUp() override { salvati.Collega(s); }
    // Builds a single-appointment dialog offering three appointees (the last with a trailing
    // space), one internal manager and two machines.
    DialogoIncarico Singolo(DialogoIncarico::Modo modo = DialogoIncarico::Modo::Inserimento) {
        return DialogoIncarico(s, modo, {"Verdi Luigi", "Blu Carla", "Neri "}, {"Rossi Maria"}, {"PC01", "NB02"});
    }
};

// Ticking the second machine links it to every new appointment. After the sort the codes read 1
// and 2 from the top.
TEST_F(SezioniIncarichi, InserimentoSalvaPrimaDiOrdinare) {
    for (const char* p : {"Verdi Luigi", "Blu Carla"}) {
        auto d = Singolo();
        d.xPersona = p;
        d.ElencoConcessioni.Aggiungi({"Alunni", "SI", "NO", "NO", "SI"});
        d.ElencoMacchine.spunte[1] = true;
        d.Conferma(false);
    }
    // The save came before the sort: the new appointment is stored last.
    EXPECT_EQ(LeggiValore(Lista(salvati.Ultime()), "IncarichiPersona1"), "Blu Carla");
    EXPECT_EQ(Colonna(s.xIncarichi, 1), (std::vector<std::string>{"Blu Carla", "Verdi Luigi"}));
    EXPECT_EQ(Colonna(s.xIncarichi, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s.xIncarichiEstensione.Riga(1), (std::vector<std::string>{"2", "Alunni", "SI", "NO", "NO", "SI"}));
    EXPECT_EQ(s.xHardwareEstensione.Righe(), (std::vector<std::vector<std::string>>{{"1", "NB02"}, {"2", "NB02"}}));
}

// Names are matched ignoring case, so lowercase stored names show in the form the lists use. A
// manager missing from the internal list is shown empty and stored empty. Machine ticks come from
// the hardware links. Confirming without changes rewrites the row's concessions at the end of the
// extension list.
TEST_F(SezioniIncarichi, ModificaSenzaToccareRiscriveLeConcessioniInFondo) {
    s.CaricaSezione(Lista({"#NumIncarichi", "2", "#IncarichiPersona0", "Blu Carla", "#IncarichiResponsabile0",
                           "Bianchi Ex", "#IncarichiCodCol0", "1", "#IncarichiPersona1", "verdi luigi",
                           "#IncarichiResponsabile1", "rossi maria", "#IncarichiCodCol1", "2",
                           "#NumIncarichiEstensione", "2", "1", "Alunni", "SI", "SI", "SI", "SI", "2", "Fornitori",
                           "NO", "NO", "NO", "NO", "#NumHardwareEstensione", "1", "1", "PC01"}));
    s.xIncarichi.Seleziona(0);
    auto d = Singolo(DialogoIncarico::Modo::Modifica);
    EXPECT_EQ(d.xPersona, "Blu Carla");
    EXPECT_EQ(d.xResponsabile, ""); // no longer an internal manager
    EXPECT_EQ(d.ElencoMacchine.spunte, (std::vector<bool>{true, false}));
    d.Conferma(false);
    EXPECT_EQ(Colonna(s.xIncarichiEstensione, 1), (std::vector<std::string>{"Fornitori", "Alunni"}));
    EXPECT_EQ(s.xIncarichi.Cella(0, 2), "");
    s.xIncarichi.Seleziona(1);
    auto m = Singolo(DialogoIncarico::Modo::Modifica);
    EXPECT_EQ(m.xPersona, "Verdi Luigi");
    EXPECT_EQ(m.xResponsabile, "Rossi Maria");
}

// Deleting an appointment removes its concessions. The next appointment reuses code 2 without
// inheriting any concession.
TEST_F(SezioniIncarichi, EliminaConLeConcessioniERiusaIlCodice) {
    for (const char* p : {"Blu Carla", "Verdi Luigi"}) {
        auto d = Singolo();
        d.xPersona = p;
        d.ElencoConcessioni.Aggiungi({"Alunni", "SI", "SI", "SI", "SI"});
        d.Conferma(false);
    }
    s.xIncarichi.Seleziona(1);
    in.risposte = {"si"};
    s.Elimina();
    EXPECT_EQ(Colonna(s.xIncarichiEstensione, 0), (std::vector<std::string>{"1"}));
    auto d = Singolo();
    d.xPersona = "Neri ";
    d.Conferma(false);
    EXPECT_EQ(s.xIncarichi.Cella(1, 3), "2");
    EXPECT_EQ(s.xIncarichi.Cella(1, 1), "Neri "); // stored as the drop-down shows it
    EXPECT_EQ(s.Concessioni("2").size(), 0u);
}

// An empty person is refused with a message. A multiple confirmation clears person, manager and
// concessions but keeps the machine ticks.
TEST_F(SezioniIncarichi, SenzaPersonaENuovoInserimentoMultiplo) {
    auto d = Singolo();
    d.xPersona.clear();
    EXPECT_EQ(d.Conferma(false), DialogoIncarico::Esito::Resta);
    EXPECT_EQ(in.Mostrati("informazione"), (std::vector<std::string>{"Inserire un dato!"}));
    d.xPersona = "Blu Carla";
    d.ElencoConcessioni.Aggiungi({"Alunni", "SI", "SI", "SI", "SI"});
    d.ElencoMacchine.spunte[0] = true;
    EXPECT_EQ(d.Conferma(true), DialogoIncarico::Esito::Resta);
    EXPECT_TRUE(d.xPersona.empty() && d.xResponsabile.empty() && d.ElencoConcessioni.Vuoto());
    EXPECT_TRUE(d.ElencoMacchine.spunte[0]);
}

// The multiple page offers only people not yet appointed, and numeriIncaricati holds their 1-based
// positions in the full list (1 and 3). Confirming appoints the ticked person with the ticked data
// bank and both machines. It then drops that person from the list, resets the ticks and stays
// open. In the concession row xI fills the first flag column and xS the last.
TEST_F(SezioniIncarichi, PaginaMultipla) {
    auto d0 = Singolo();
    d0.xPersona = "Blu Carla";
    d0.Conferma(false);
    DialogoIncarico d(s, DialogoIncarico::Modo::Multiplo, {"Verdi Luigi", "Blu Carla", "Neri "}, {"Rossi Maria"},
                      {"PC01", "NB02"});
    EXPECT_EQ(d.Titolo(), "Inserimento multiplo incarichi");
    EXPECT_EQ(d.xIncaricati.voci, (std::vector<std::string>{"Verdi Luigi", "Neri "}));
    EXPECT_EQ(d.numeriIncaricati, (std::vector<int>{1, 3}));
    d.ImpostaBancheDati({"Alunni", "Fornitori"});
    d.xIncaricati.spunte = {true, false};
    d.xBD.spunte = {false, true};
    d.xI = d.xS = true;
    d.xHardware.spunte = {true, true};
    EXPECT_EQ(d.Conferma(false), DialogoIncarico::Esito::Resta);
    EXPECT_EQ(d.xIncaricati.voci, (std::vector<std::string>{"Neri "}));
    EXPECT_FALSE(d.xI || d.xS || d.xHardware.spunte[0] || d.xBD.spunte[1]);
    EXPECT_EQ(s.Concessioni("2"), (std::vector<std::vector<std::string>>{{"2", "Fornitori", "SI", "NO", "NO", "SI"}}));
    EXPECT_EQ(Colonna(s.xHardwareEstensione, 1), (std::vector<std::string>{"PC01", "NB02"}));
    EXPECT_EQ(Colonna(s.xIncarichi, 1), (std::vector<std::string>{"Blu Carla", "Verdi Luigi"}));
    d.xIncaricati.spunte = {true};
    // Appointing the last person left closes the page.
    EXPECT_EQ(d.Conferma(false), DialogoIncarico::Esito::Chiudi);
}

// A multiple confirmation resets the flags and the data bank. The modify dialog loads the selected
// concession's flags. EliminaConcessione removes the row without asking.
TEST_F(SezioniIncarichi, ConcessioneDialogo) {
    auto d = Singolo();
    DialogoConcessione c(d, DialogoConcessione::Modo::Inserimento, {"Alunni"});
    c.xInserimento = c.xStampa = true;
    EXPECT_EQ(c.Conferma(true), DialogoConcessione::Esito::Resta);
    EXPECT_FALSE(c.xInserimento);
    EXPECT_TRUE(c.xBancaDati.empty());
    d.ElencoConcessioni.Seleziona(0);
    DialogoConcessione m(d, DialogoConcessione::Modo::Modifica, {"Alunni"});
    EXPECT_TRUE(m.xInserimento && m.xStampa && !m.xModifica);
    d.EliminaConcessione();
    EXPECT_TRUE(d.ElencoConcessioni.Vuoto());
    EXPECT_TRUE(in.Mostrati("domanda").empty());
}

class SezioniGruppo : public testing::Test {
protected:
    InterazioneScriptata in;
    SezGruppoPrivacy g{in};
    Salvataggi salvati;
    // Every save of the privacy group section is counted.
    void SetUp() override { salvati.Collega(g); }
};

// A repeated surname and name in the dialog is refused with an information message, not a
// question. The picker starts unticked and trims its names, so the trimmed surname is added even
// though an untrimmed one exists, while a repeated person is refused with a message naming them.
// An empty picker still saves, and deleting the first row renumbers the rest from 1.
TEST_F(SezioniGruppo, DialogoEScelta) {
    DialogoGruppoPrivacy d(g, DialogoGruppoPrivacy::Modo::Inserimento);
    d.xCognome = "Rossi ";
    d.xNome = "Maria";
    EXPECT_EQ(d.Conferma(true), DialogoGruppoPrivacy::Esito::Resta);
    d.xCognome = "Rossi ";
    d.xNome = "Maria";
    EXPECT_EQ(d.Conferma(false), DialogoGruppoPrivacy::Esito::Resta);
    EXPECT_EQ(in.Mostrati("informazione"), (std::vector<std::string>{"Dato gi\xE0 inserito!"}));
    // The picker trims, the dialog does not: "Rossi " and "Rossi" are two members.
    SceltaPersone p(g, {{"Rossi", "Maria", "DSGA"}, {"Blu", "Carla", "Docente"}, {"Blu", "Carla", "Docente"}});
    EXPECT_EQ(p.spunte, (std::vector<bool>{false, false, false}));
    p.spunte = {true, true, true};
    p.Conferma();
    EXPECT_EQ(Colonna(g.xGruppoPrivacy, 1), (std::vector<std::string>{"Rossi ", "Rossi", "Blu"}));
    EXPECT_EQ(in.Mostrati("informazione").back(), "Persona: Blu, Carla\r\n\r\nDato gi\xE0 inserito!");
    const auto n = salvati.Conta();
    SceltaPersone vuota(g, {});
    vuota.Conferma();
    EXPECT_EQ(salvati.Conta(), n + 1);
    g.xGruppoPrivacy.Seleziona(0);
    in.risposte = {"si"};
    g.Elimina();
    EXPECT_EQ(Colonna(g.xGruppoPrivacy, 0), (std::vector<std::string>{"1", "2"}));
}

} // namespace
