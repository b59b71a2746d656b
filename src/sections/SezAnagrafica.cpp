/*
 * Holds the data controller's six fields and the eight row lists of the registry section, plus the
 * dialog that inserts or edits one row of a list. A static table of families gives each list its
 * code, count key, row keys, dialog page, title and first focus field. The section's array of
 * lists is indexed in that table's order, so every lookup by list code goes through the table.
 * Load and save walk the table in the same order, and each edit made through the section or the
 * dialog ends with Salva. The dialog copies the selected row into its page fields when opened in
 * modify mode, and on confirm writes them back or appends a new numbered row.
 */
#include "sections/SezAnagrafica.h"

#include "sections/SezScuola.h"
#include "store/Interazione.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

#include <deque>
#include <stdexcept>

namespace custos {

namespace {

using Pagina = FamigliaAnagrafica::Pagina;

// The controller's stored keys, paired by index with the field pointer arrays in CaricaSezione and
// SalvaSezione, so all three must keep the same order.
const std::vector<std::string_view> kChiaviTitolare = {"TitolareNome",      "TitolareProtempore", "TitolareIndirizzo",
                                                       "TitolareComune",    "TitolareCap",        "TitolareProvincia"};

// Builds a persons list's five keys by appending fixed suffixes to the prefix, e.g. "RespInterno"
// gives "RespInternoCognome" through "RespInternoArea"; this order matches Campi's default case
// and ImpostaCampi.
std::vector<std::string_view> Persone(std::string_view p) {
    // Built once per family; a deque never moves its strings, so the views stay valid.
    static std::deque<std::string> nomi;
    std::vector<std::string_view> out;
    for (const char* campo : {"Cognome", "Nome", "Profilo", "Presso", "Area"}) {
        nomi.push_back(std::string(p) + campo);
        out.push_back(nomi.back());
    }
    return out;
}

} // namespace

// Built on first call and returned by reference. Entries are in stored order, not code order
// (codes 6, 1, 2, 3, 4, 7, 8, 5), and entry i describes m_liste[i].
const std::vector<FamigliaAnagrafica>& FamiglieAnagrafica() {
    static const std::vector<FamigliaAnagrafica> famiglie = {
        {6, "xInstEsterno", "NumInstEsterni",
         {"InstallatoreNome", "InstallatoreProTempore", "InstallatoreIndirizzo", "InstallatoreComune",
          "InstallatoreCap", "InstallatoreProvincia", "InstallatoreDispDes"},
         Pagina::Installatore, "installatore esterno", "xInstallatoreNome"},
        {1, "xLuoghi", "NumLuoghi",
         {"LuoghiPresso", "LuoghiIndirizzo", "LuoghiComune", "LuoghiCap", "LuoghiProvincia", "LuoghiEsterno"},
         Pagina::Indirizzo, "luoghi custodia dati", "xPresso2"},
        {2, "xRespInterno", "NumRespInterno", Persone("RespInterno"), Pagina::Persone, "resp. trattamento interno",
         "xCognome"},
        {3, "xRespEsterno", "NumRespEsterno",
         {"RespEsternoResponsabile", "RespEsternoIndirizzo", "RespEsternoComune", "RespEsternoCap",
          "RespEsternoProvincia", "RespEsternoContratto", "RespEsternoFinalita"},
         Pagina::Indirizzo, "resp. trattamento esterno", "xResponsabile"},
        {4, "xRespAccesso", "NumRespAccesso", Persone("RespAccesso"), Pagina::Persone, "resp. accesso ai locali",
         "xCognome"},
        {7, "xRespSistema", "NumRespSistema", Persone("RespSistema"), Pagina::Persone, "amministratore sistema",
         "xCognome"},
        {8, "xRespPassword", "NumRespPassword", Persone("RespPassword"), Pagina::Persone,
         "Preposto per la custodia delle parole chiavi", "xCognome"},
        {5, "xIncaricatiTrattamento", "NumIncaricatiTrattamento", Persone("IncaricatiTrattamento"), Pagina::Persone,
         "incaricati del trattamento", "xCognome"},
    };
    return famiglie;
}

namespace {

// Linear search of the table, e.g. code 6 gives index 0 and code 5 gives index 7. An unknown code
// throws std::out_of_range, so Lista and FamigliaDaCodice throw too.
std::size_t IndiceDaCodice(int codice) {
    const auto& f = FamiglieAnagrafica();
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i].codice == codice) {
            return i;
        }
    }
    throw std::out_of_range("codice di elenco " + std::to_string(codice));
}

// Sizes list i with its key count plus one, the extra being column 0 for the row position ahead of
// stored columns 1..n; e.g. the places family, with six keys, gets 7.
Elenco ElencoDi(std::size_t i) { return Elenco(FamiglieAnagrafica()[i].chiavi.size() + 1); }

} // namespace

const FamigliaAnagrafica& FamigliaDaCodice(int codice) { return FamiglieAnagrafica()[IndiceDaCodice(codice)]; }

// The eight initialisers follow the table's eight entries by index; adding a family means changing
// the table, this list and the std::array size together.
SezAnagrafica::SezAnagrafica(Interazione& interazione)
    : ModelloSezione(interazione), m_liste{ElencoDi(0), ElencoDi(1), ElencoDi(2), ElencoDi(3),
                                           ElencoDi(4), ElencoDi(5), ElencoDi(6), ElencoDi(7)} {}

Elenco& SezAnagrafica::Lista(int codice) { return m_liste[IndiceDaCodice(codice)]; }
const Elenco& SezAnagrafica::Lista(int codice) const { return m_liste[IndiceDaCodice(codice)]; }

void SezAnagrafica::CaricaSezione(const TDatiNodo& lista) {
    std::string* titolare[] = {&xTitolareNome,   &xTitolareProtempore, &xTitolareIndirizzo,
                               &xTitolareComune, &xTitolareCap,        &xTitolareProvincia};
    for (std::size_t k = 0; k < kChiaviTitolare.size(); ++k) {
        *titolare[k] = LeggiValore(lista, kChiaviTitolare[k]);
    }
    const auto& famiglie = FamiglieAnagrafica();
    for (std::size_t i = 0; i < famiglie.size(); ++i) {
        // Emptied before reading, so after a reload the list holds only what this node stores.
        m_liste[i].Svuota();
        stored::LeggiFamiglia(lista, famiglie[i].chiaveConteggio, famiglie[i].chiavi, true, m_liste[i], interazione());
    }
}

// Writes the same keys, in the same order, that CaricaSezione reads.
TDatiNodo SezAnagrafica::SalvaSezione() const {
    TDatiNodo d;
    const std::string* titolare[] = {&xTitolareNome,   &xTitolareProtempore, &xTitolareIndirizzo,
                                     &xTitolareComune, &xTitolareCap,        &xTitolareProvincia};
    for (std::size_t k = 0; k < kChiaviTitolare.size(); ++k) {
        ScriviValore(d, kChiaviTitolare[k], *titolare[k]);
    }
    const auto& famiglie = FamiglieAnagrafica();
    for (std::size_t i = 0; i < famiglie.size(); ++i) {
        stored::ScriviFamiglia(d, famiglie[i].chiaveConteggio, famiglie[i].chiavi, true, m_liste[i]);
    }
    return d;
}

// Fills five of the six controller fields from the school section; the pro-tempore field keeps its
// value. Saves at once.
void SezAnagrafica::CopiaDatiIstituto(const SezScuola& scuola) {
    xTitolareNome = scuola.xScuolaNome();
    xTitolareIndirizzo = scuola.xScuolaIndirizzo;
    xTitolareComune = scuola.xScuolaComune;
    xTitolareCap = scuola.xScuolaCap;
    xTitolareProvincia = scuola.xScuolaProvincia;
    Salva();
}

// Deletion goes ahead only when ConfermaEliminazione, given whether a row is selected, returns
// true. The remaining rows are then renumbered so their positions follow one another again.
void SezAnagrafica::Elimina(int codice) {
    Elenco& e = Lista(codice);
    if (!ConfermaEliminazione(e.Selezionata().has_value(), interazione())) {
        return;
    }
    e.Elimina(*e.Selezionata());
    e.Rinumera();
    Salva();
}

// An empty list returns without asking; otherwise a yes/no question guards the clearing. No
// renumbering is needed because no rows remain.
void SezAnagrafica::EliminaTutti(int codice) {
    Elenco& e = Lista(codice);
    if (e.Vuoto() || !interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    e.Svuota();
    Salva();
}

// Column 1 is the first stored column (surname, presso, manager or installer name). Positions are
// rewritten afterwards so they follow the new order.
void SezAnagrafica::Ordina(int codice) {
    Elenco& e = Lista(codice);
    e.OrdinaPer(1);
    e.Rinumera();
}

bool SezAnagrafica::PuoModificare(int codice) {
    if (Lista(codice).Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

// Focus starts at the family's first field. The places list is kept only for persons pages. In
// modify mode with a row selected, the page fields are filled from that row; otherwise they stay
// empty.
DialogoAnagrafica::DialogoAnagrafica(SezAnagrafica& sezione, Modo modo, int codice, std::vector<std::string> luoghi)
    : m_sezione(sezione), m_modo(modo), m_famiglia(FamigliaDaCodice(codice)), m_fuoco(m_famiglia.primoCampo) {
    if (m_famiglia.pagina == FamigliaAnagrafica::Pagina::Persone) {
        xLuoghi = std::move(luoghi);
    }
    const Elenco& e = m_sezione.Lista(codice);
    if (m_modo == Modo::Modifica && e.Selezionata()) {
        const auto& riga = e.Riga(*e.Selezionata());
        // Drops column 0, the position, so c[0] is the first stored column.
        ImpostaCampi(std::vector<std::string>(riga.begin() + 1, riga.end()));
    }
}

std::string DialogoAnagrafica::Titolo() const {
    return std::string(m_modo == Modo::Inserimento ? "Inserimento " : "Modifica ") + std::string(m_famiglia.titolo);
}

const std::vector<std::string>& DialogoAnagrafica::Profili() {
    static const std::vector<std::string> profili = {
        "ATA", "Docente", "Direttore dei Servizi Generali ed Amministrativi", "Collaboratori Scolastici", "Altro"};
    return profili;
}

// Only code 3, external managers, gets the general purposes; every other code gets an empty list,
// which is static because the result is returned by reference.
const std::vector<std::string>& DialogoAnagrafica::Finalita() const {
    static const std::vector<std::string> nessuna;
    return m_famiglia.codice == 3 ? FinalitaGenerali() : nessuna;
}

// Joins with ", ", e.g. "Sede" and then "Plesso A" give "Sede, Plesso A".
void DialogoAnagrafica::ScegliLuogo(const std::string& luogo) {
    xPresso1 = xPresso1.empty() ? luogo : xPresso1 + ", " + luogo;
}

// Returns the page's fields in the order of the family's keys, so entry k goes to row column k+1.
// Codes 1, 3 and 6 have their own pages, and every other code uses the persons fields. The flag is
// stored as SiNo text.
std::vector<std::string> DialogoAnagrafica::Campi() const {
    switch (m_famiglia.codice) {
    case 1: return {xPresso2, xIndirizzo, xComune, xCap, xProvincia, SiNo(xEsterno)};
    case 3: return {xResponsabile, xIndirizzo, xComune, xCap, xProvincia, xContratto, xFinalita};
    case 6:
        return {xInstallatoreNome,   xInstallatoreProtempore, xInstallatoreIndirizzo, xInstallatoreComune,
                xInstallatoreCap,    xInstallatoreProvincia,  xInstallatoreDispDes};
    default: return {xCognome, xNome, xProfilo, xPresso1, xArea};
    }
}

// The inverse of Campi: c needs as many entries as that page has fields (6, 7, 7 or 5). For code
// 1, only the text "SI" reads back as true.
void DialogoAnagrafica::ImpostaCampi(const std::vector<std::string>& c) {
    switch (m_famiglia.codice) {
    case 1:
        xPresso2 = c[0], xIndirizzo = c[1], xComune = c[2], xCap = c[3], xProvincia = c[4];
        xEsterno = c[5] == "SI";
        break;
    case 3:
        xResponsabile = c[0], xIndirizzo = c[1], xComune = c[2], xCap = c[3], xProvincia = c[4];
        xContratto = c[5], xFinalita = c[6];
        break;
    case 6:
        xInstallatoreNome = c[0], xInstallatoreProtempore = c[1], xInstallatoreIndirizzo = c[2];
        xInstallatoreComune = c[3], xInstallatoreCap = c[4], xInstallatoreProvincia = c[5];
        xInstallatoreDispDes = c[6];
        break;
    default: xCognome = c[0], xNome = c[1], xProfilo = c[2], xPresso1 = c[3], xArea = c[4]; break;
    }
}

// Compares column 1 with the first field and, on persons pages, column 2 with the first name too;
// e.g. "Rossi" "Mario" matches only a row with both, while address pages match on the first field
// alone. The comparison is exact, letter case included.
bool DialogoAnagrafica::Duplicato() const {
    const Elenco& e = m_sezione.Lista(m_famiglia.codice);
    const auto campi = Campi();
    const bool persona = m_famiglia.pagina == FamigliaAnagrafica::Pagina::Persone;
    for (const auto& r : e.Righe()) {
        if (r[1] == campi[0] && (!persona || r[2] == campi[1])) {
            return true;
        }
    }
    return false;
}

DialogoAnagrafica::Esito DialogoAnagrafica::Conferma(bool multiplo) {
    auto& in = m_sezione.interazione();
    // Any non-empty first field among the four pages lets the row through.
    if (xCognome.empty() && xResponsabile.empty() && xPresso2.empty() && xInstallatoreNome.empty()) {
        in.Informazione("Inserire un dato!");
        return Esito::Resta;
    }
    Elenco& e = m_sezione.Lista(m_famiglia.codice);
    std::vector<std::string> riga = Campi();
    if (m_modo == Modo::Inserimento) {
        if (Duplicato() &&
            !in.DomandaSiNo("Dato gi\xE0 inserito!\r\nSi vuole procedere lo stesso con l'inserimento?")) {
            return Esito::Resta;
        }
        // The new position is the count plus one, e.g. "3" after two rows, inserted at the front
        // so it becomes column 0.
        riga.insert(riga.begin(), std::to_string(e.Conta() + 1));
        e.Aggiungi(std::move(riga));
    } else {
        if (!e.Selezionata()) {
            in.Informazione("Selezionare un dato!");
            return Esito::Resta;
        }
        auto& r = e.Riga(*e.Selezionata());
        // Overwrites columns 1..n in place, keeping the row's position in column 0.
        for (std::size_t k = 0; k < riga.size(); ++k) {
            r[k + 1] = riga[k];
        }
    }
    // Saves in both modes before deciding whether to close.
    m_sezione.Salva();
    if (!multiplo) {
        return Esito::Chiudi;
    }
    // The next row usually shares profile, workplace and area: those stay.
    xCognome.clear(), xNome.clear(), xResponsabile.clear(), xPresso2.clear(), xIndirizzo.clear();
    xComune.clear(), xCap.clear(), xProvincia.clear(), xContratto.clear(), xFinalita.clear();
    xEsterno = false;
    xInstallatoreNome.clear(), xInstallatoreProtempore.clear(), xInstallatoreIndirizzo.clear();
    xInstallatoreComune.clear(), xInstallatoreCap.clear(), xInstallatoreProvincia.clear();
    xInstallatoreDispDes.clear();
    // Returns focus to the first field, ready for the next entry.
    m_fuoco = std::string(m_famiglia.primoCampo);
    return Esito::Resta;
}

} // namespace custos
