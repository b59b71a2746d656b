/*
 * Keeps the machine rows and their links to databases and application software, and runs the item
 * dialog and the link dialog that edit them. Each machine row holds a link code at kColonnaCodCol.
 * Each link row in xHardwareEstensione starts with that code, which is how Collegamenti, Elimina
 * and Conferma find one machine's links. The item dialog edits a local copy of the links in
 * ElencoCollegamenti, and the link dialog changes only that copy. DialogoHardware::Conferma writes
 * the copy back, replacing the machine's old links, and saves.
 */
#include "sections/SezHardware.h"

#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

namespace custos {

namespace {

// There are nine keys, one for each row column. The last one, HardwareCodCol, is the link code at
// kColonnaCodCol (8).
const std::vector<std::string_view> kChiavi = {
    "HardwareCodice",           "HardwareTipoElaboratore", "HardwareDescrizione",
    "HardwareTipoCollegamento", "HardwareSistemaOperativo", "HardwareMisureSicurezza",
    "HardwareSede",             "HardwarePeriodicita",      "HardwareCodCol"};

} // namespace

void SezHardware::CaricaSezione(const TDatiNodo& lista) {
    xHardware.Svuota();
    xHardwareEstensione.Svuota();
    stored::LeggiFamiglia(lista, "NumHardware", kChiavi, false, xHardware, interazione());
    for (std::size_t i = 0; i < xHardware.Conta(); ++i) {
        // The code column is trimmed after loading, so DatoInUso and the dialogs see it without
        // surrounding blanks.
        xHardware.Riga(i)[0] = Trim(xHardware.Riga(i)[0]);
    }
    // The links are a plain block of three columns: link code, database, software.
    stored::LeggiBlocco(lista, "NumHardwareEstensione", 3, xHardwareEstensione, interazione());
}

TDatiNodo SezHardware::SalvaSezione() const {
    TDatiNodo d;
    stored::ScriviFamiglia(d, "NumHardware", kChiavi, false, xHardware);
    stored::ScriviBlocco(d, "NumHardwareEstensione", xHardwareEstensione);
    return d;
}

bool SezHardware::PuoModificare() {
    if (xHardware.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

std::vector<std::vector<std::string>> SezHardware::Collegamenti(const std::string& codCol) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : xHardwareEstensione.Righe()) {
        if (r[0] == codCol) {
            out.push_back(r);
        }
    }
    return out;
}

void SezHardware::Elimina() {
    if (!ConfermaEliminazione(xHardware.Selezionata().has_value(), interazione())) {
        return;
    }
    const std::size_t riga = *xHardware.Selezionata();
    const std::string codice = xHardware.Cella(riga, 0);
    // When a checker is set and reports the code in use (kind 2), the user must confirm a second
    // time. With no checker, deletion goes ahead after the first confirmation.
    if (DatoInUso && DatoInUso(2, codice) && !interazione().DomandaSiNo(codice + "\r\n" + kAvvisoDatoInUso)) {
        return;
    }
    const std::string codCol = xHardware.Cella(riga, kColonnaCodCol);
    // The machine's links go with it, matched by its link code, so no link row keeps a code whose
    // machine is gone.
    xHardwareEstensione.EliminaSe([&](const auto& r) { return r[0] == codCol; });
    xHardware.Elimina(riga);
    Salva();
}

void SezHardware::EliminaTutti() {
    if (xHardware.Vuoto()) {
        return;
    }
    if (DatoInUso) {
        for (const auto& r : xHardware.Righe()) {
            // Only the first code found in use raises the question. Once the user agrees, the loop
            // stops, and later codes in use are not asked about.
            if (DatoInUso(2, r[0])) {
                if (!interazione().DomandaSiNo(r[0] + "\r\n" + kAvvisoDatoInUso)) {
                    return;
                }
                break;
            }
        }
    }
    // The general confirmation is asked in every case that reaches here, after any in-use
    // question.
    if (!interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    xHardware.Svuota();
    xHardwareEstensione.Svuota();
    Salva();
}

DialogoHardware::DialogoHardware(SezHardware& sezione, Modo modo, std::vector<std::string> sediAnagrafica)
    : sedi(std::move(sediAnagrafica)), m_sezione(sezione), m_modo(modo) {
    const Elenco& e = sezione.xHardware;
    // Insertion, or Modifica with no selection, keeps the defaults: empty fields and the period
    // "Semestrale".
    if (modo != Modo::Modifica || !e.Selezionata()) {
        return;
    }
    const auto& r = e.Riga(*e.Selezionata());
    xCodice = r[0], xTipoElaboratore = r[1], xDescrizione = r[2], xTipoCollegamento = r[3];
    xSistemaOperativo = r[4], xMisureSicurezza = r[5], xSede = r[6], xPeriodicita = r[7];
    // The local list holds only the database and software columns. Conferma adds the link code
    // back when it writes them.
    for (const auto& l : sezione.Collegamenti(r[SezHardware::kColonnaCodCol])) {
        ElencoCollegamenti.Aggiungi({l[1], l[2]});
    }
}

const std::vector<std::string>& DialogoHardware::VociCollegamento() {
    static const std::vector<std::string> v = {"Postazione individuale", "Lan (Rete locale)", "Wan (Rete geografica)",
                                               "Strumenti manuali"};
    return v;
}

const std::vector<std::string>& DialogoHardware::VociSistemaOperativo() {
    static const std::vector<std::string> v = {"Windows 95", "Windows 98", "Windows ME", "Windows NT", "Windows 2000",
                                               "Windows XP", "Mac OS X",   "Linux",      "Unix",       "Solaris"};
    return v;
}

const std::vector<std::string>& DialogoHardware::VociPeriodicita() {
    static const std::vector<std::string> v = {"Giornaliero", "Quindicinale", "Mensile",     "Bimestrale",
                                               "Trimestrale", "Semestrale",   "Annuale",     "Ogni 2 anni",
                                               "Ogni 3 anni", "Ogni 6 anni"};
    return v;
}

bool DialogoHardware::PuoModificareCollegamento() {
    if (ElencoCollegamenti.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

void DialogoHardware::EliminaCollegamento() {
    if (ConfermaEliminazione(ElencoCollegamenti.Selezionata().has_value(), interazione())) {
        // This changes only the dialog's copy; the section is not touched until Conferma.
        ElencoCollegamenti.Elimina(*ElencoCollegamenti.Selezionata());
    }
}

DialogoHardware::Esito DialogoHardware::Conferma(bool multiplo) {
    if (xCodice.empty()) {
        interazione().Informazione("Inserire un dato!");
        m_fuoco = "xCodice";
        return Esito::Resta;
    }
    Elenco& e = m_sezione.xHardware;
    std::string codCol;
    if (m_modo == Modo::Inserimento) {
        // The link code is separate from the user's code. ProssimoCodice derives it from the link
        // codes already in column 8.
        codCol = std::to_string(ProssimoCodice(e.Colonna(SezHardware::kColonnaCodCol), interazione()));
        e.Aggiungi({xCodice, xTipoElaboratore, xDescrizione, xTipoCollegamento, xSistemaOperativo, xMisureSicurezza,
                    xSede, xPeriodicita, codCol});
    } else {
        if (!e.Selezionata()) {
            interazione().Informazione("Selezionare un dato!");
            return Esito::Resta;
        }
        auto& r = e.Riga(*e.Selezionata());
        codCol = r[SezHardware::kColonnaCodCol];
        // The whole row is replaced but keeps its link code, so the machine stays tied to its
        // links.
        r = {xCodice, xTipoElaboratore, xDescrizione, xTipoCollegamento, xSistemaOperativo, xMisureSicurezza,
             xSede, xPeriodicita, codCol};
        // The old links of this machine are dropped and then rewritten from the dialog's list.
        // Every addition, edit and deletion made in the list takes effect in this one step.
        m_sezione.xHardwareEstensione.EliminaSe([&](const auto& l) { return l[0] == codCol; });
    }
    // On insertion codCol is the new code, so the loop attaches the listed links to the machine
    // just added.
    for (const auto& l : ElencoCollegamenti.Righe()) {
        m_sezione.xHardwareEstensione.Aggiungi({codCol, l[0], l[1]});
    }
    m_sezione.Salva();
    if (!multiplo) {
        return Esito::Chiudi;
    }
    // xPeriodicita is not cleared, so the next item starts with the last period chosen.
    xCodice.clear(), xTipoElaboratore.clear(), xDescrizione.clear(), xTipoCollegamento.clear();
    xSistemaOperativo.clear(), xMisureSicurezza.clear(), xSede.clear();
    ElencoCollegamenti.Svuota();
    m_fuoco = "xCodice";
    return Esito::Resta;
}

DialogoCollegamento::DialogoCollegamento(DialogoHardware& dialogo, Modo modo, std::vector<std::string> bancheDati,
                                         std::vector<std::string> software)
    : vociBancaDati(std::move(bancheDati)), vociSoftware(std::move(software)), m_dialogo(dialogo), m_modo(modo) {
    // Each choice starts at the first offered entry. In Modifica the selected link's values
    // replace it, even when they are not among the offered entries.
    if (!vociBancaDati.empty()) {
        xBancaDati = vociBancaDati.front();
    }
    if (!vociSoftware.empty()) {
        xSoftware = vociSoftware.front();
    }
    const Elenco& l = dialogo.ElencoCollegamenti;
    if (modo == Modo::Modifica && l.Selezionata()) {
        xBancaDati = l.Cella(*l.Selezionata(), 0);
        xSoftware = l.Cella(*l.Selezionata(), 1);
    }
}

std::string DialogoCollegamento::Titolo() const {
    return std::string(m_modo == Modo::Inserimento ? "Inserimento" : "Modifica") +
           " banca dati e software applicativo";
}

DialogoCollegamento::Esito DialogoCollegamento::Conferma(bool multiplo) {
    // Only the database is required; the software may stay empty.
    if (xBancaDati.empty()) {
        m_dialogo.interazione().Informazione("Inserire un dato!");
        return Esito::Resta;
    }
    Elenco& l = m_dialogo.ElencoCollegamenti;
    if (m_modo == Modo::Inserimento) {
        l.Aggiungi({xBancaDati, xSoftware});
    } else if (l.Selezionata()) {
        l.Riga(*l.Selezionata()) = {xBancaDati, xSoftware};
    }
    if (!multiplo) {
        return Esito::Chiudi;
    }
    xBancaDati.clear();
    xSoftware.clear();
    return Esito::Resta;
}

} // namespace custos
