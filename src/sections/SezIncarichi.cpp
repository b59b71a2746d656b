/*
 * Keeps the appointments (position, person, responsible, link code) along with two blocks keyed by
 * the link code: database grants with four SI/NO rights, and assigned machines. The appointment
 * dialog has three modes. Insertion and edit work on one person through local lists of grants and
 * ticked machines. Group insertion appoints every ticked person not yet appointed, all with the
 * same responsible, databases, rights and machines. The grant dialog edits only the appointment
 * dialog's local grants list. Rows are sorted by the person column and renumbered after loading
 * and after each confirmation.
 */
#include "sections/SezIncarichi.h"

#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>

namespace custos {

namespace {

const std::vector<std::string_view> kChiavi = {"IncarichiPersona", "IncarichiResponsabile", "IncarichiCodCol"};

} // namespace

void SezIncarichi::CaricaSezione(const TDatiNodo& lista) {
    xIncarichi.Svuota();
    xIncarichiEstensione.Svuota();
    // All three lists are emptied, so none keeps rows from a node loaded earlier.
    xHardwareEstensione.Svuota();
    stored::LeggiFamiglia(lista, "NumIncarichi", kChiavi, true, xIncarichi, interazione());
    // A short grants block must not swallow the machine block's own lines.
    stored::LeggiBlocco(lista, "NumIncarichiEstensione", 6, xIncarichiEstensione, interazione(),
                        "#NumHardwareEstensione");
    // Machine assignments have two columns: link code and machine.
    stored::LeggiBlocco(lista, "NumHardwareEstensione", 2, xHardwareEstensione, interazione());
    // Sorting on load means positions and selection indices always refer to the sorted rows.
    Ordina();
}

TDatiNodo SezIncarichi::SalvaSezione() const {
    TDatiNodo d;
    stored::ScriviFamiglia(d, "NumIncarichi", kChiavi, true, xIncarichi);
    stored::ScriviBlocco(d, "NumIncarichiEstensione", xIncarichiEstensione);
    stored::ScriviBlocco(d, "NumHardwareEstensione", xHardwareEstensione);
    return d;
}

bool SezIncarichi::PuoModificare() {
    if (xIncarichi.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

// Used by deletion and by edit. In an edit, the dialog then writes its lists back under the same
// code.
void SezIncarichi::EliminaConcessioni(const std::string& codCol) {
    xIncarichiEstensione.EliminaSe([&](const auto& r) { return r[0] == codCol; });
    xHardwareEstensione.EliminaSe([&](const auto& r) { return r[0] == codCol; });
}

std::vector<std::vector<std::string>> SezIncarichi::Concessioni(const std::string& codCol) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : xIncarichiEstensione.Righe()) {
        if (r[0] == codCol) {
            out.push_back(r);
        }
    }
    return out;
}

void SezIncarichi::Elimina() {
    if (!ConfermaEliminazione(xIncarichi.Selezionata().has_value(), interazione())) {
        return;
    }
    const std::size_t riga = *xIncarichi.Selezionata();
    // The grants and machines are removed using the row's link code before the row itself is
    // erased.
    EliminaConcessioni(xIncarichi.Cella(riga, kColonnaCodCol));
    xIncarichi.Elimina(riga);
    xIncarichi.Rinumera();
    Salva();
}

void SezIncarichi::EliminaTutti() {
    if (xIncarichi.Vuoto() || !interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    xIncarichi.Svuota();
    xIncarichiEstensione.Svuota();
    xHardwareEstensione.Svuota();
    Salva();
}

void SezIncarichi::Ordina() {
    // Sorting moves the rows, and renumbering then resets column 0 to 1, 2, 3 in the new order.
    xIncarichi.OrdinaPer(1);
    xIncarichi.Rinumera();
}

std::string SezIncarichi::AggiungiIncarico(const std::string& persona, const std::string& responsabile) {
    // ProssimoCodice derives the link code from the existing codes. The position is count plus one
    // until the next Ordina, and nothing is saved here.
    const std::string codCol = std::to_string(ProssimoCodice(xIncarichi.Colonna(kColonnaCodCol), interazione()));
    xIncarichi.Aggiungi({std::to_string(xIncarichi.Conta() + 1), persona, responsabile, codCol});
    return codCol;
}

DialogoIncarico::DialogoIncarico(SezIncarichi& sezione, Modo modo, std::vector<std::string> persone,
                                 std::vector<std::string> responsabili, std::vector<std::string> macchine)
    : m_sezione(sezione), m_modo(modo) {
    vociResponsabile = std::move(responsabili);
    if (modo == Modo::Multiplo) {
        // Persons already appointed are not offered for a group appointment.
        std::vector<std::string> liberi;
        // nominati is a copy of the person column, and a person is offered only when no
        // appointment has exactly the same text. numeriIncaricati keeps each offered person's
        // 1-based place in the given list. For example, with A, B, C and B already appointed, A
        // and C are offered with the numbers 1 and 3.
        const auto nominati = sezione.xIncarichi.Colonna(1);
        int numero = 0;
        for (auto& p : persone) {
            ++numero;
            if (std::find(nominati.begin(), nominati.end(), p) == nominati.end()) {
                liberi.push_back(std::move(p));
                numeriIncaricati.push_back(numero);
            }
        }
        xIncaricati.Imposta(std::move(liberi));
        xHardware.Imposta(std::move(macchine));
        xResp = vociResponsabile.empty() ? std::string() : vociResponsabile.front();
        return;
    }
    vociPersona = std::move(persone);
    ElencoMacchine.Imposta(std::move(macchine));
    // Both choices default to the first entry, or are left empty when there are none.
    xPersona = vociPersona.empty() ? std::string() : vociPersona.front();
    xResponsabile = vociResponsabile.empty() ? std::string() : vociResponsabile.front();
    const Elenco& e = sezione.xIncarichi;
    if (modo != Modo::Modifica || !e.Selezionata()) {
        return;
    }
    const auto& r = e.Riga(*e.Selezionata());
    // The stored person and responsible are matched without regard to case, and the offered
    // spelling is taken. A value with no match gives an empty choice, which ConfermaSingolo
    // rejects for the person.
    const auto scegli = [](const std::vector<std::string>& voci, const std::string& testo) {
        for (const auto& v : voci) {
            if (UgualiSenzaMaiuscole(v, testo)) {
                return v;
            }
        }
        return std::string();
    };
    xPersona = scegli(vociPersona, r[1]);
    xResponsabile = scegli(vociResponsabile, r[2]);
    const std::string& codCol = r[SezIncarichi::kColonnaCodCol];
    for (const auto& g : sezione.xIncarichiEstensione.Righe()) {
        if (g[0] == codCol) {
            // In the local list a grant drops its link code, leaving the database and the four
            // SI/NO flags.
            ElencoConcessioni.Aggiungi({g[1], g[2], g[3], g[4], g[5]});
        }
    }
    for (const auto& m : sezione.xHardwareEstensione.Righe()) {
        if (m[0] != codCol) {
            continue;
        }
        for (std::size_t i = 0; i < ElencoMacchine.Conta(); ++i) {
            // A machine is ticked only when its text equals the stored machine exactly. An
            // assigned machine that is no longer offered stays unticked, and the next confirmation
            // of this appointment drops it.
            if (ElencoMacchine.voci[i] == m[1]) {
                ElencoMacchine.spunte[i] = true;
            }
        }
    }
}

std::string DialogoIncarico::Titolo() const {
    switch (m_modo) {
    case Modo::Inserimento: return "Inserimento incarico";
    case Modo::Modifica: return "Modifica incarico";
    case Modo::Multiplo: break;
    }
    // Multiplo breaks out of the switch to the group title.
    return "Inserimento multiplo incarichi";
}

// Group mode's list of databases is filled here and not in the constructor.
void DialogoIncarico::ImpostaBancheDati(std::vector<std::string> bancheDati) { xBD.Imposta(std::move(bancheDati)); }

bool DialogoIncarico::PuoModificareConcessione() {
    if (ElencoConcessioni.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

void DialogoIncarico::EliminaConcessione() {
    // No confirmation is asked here, and the change stays local until Conferma.
    if (ElencoConcessioni.Selezionata()) {
        ElencoConcessioni.Elimina(*ElencoConcessioni.Selezionata());
    }
}

DialogoIncarico::Esito DialogoIncarico::Conferma(bool multiplo) {
    return m_modo == Modo::Multiplo ? ConfermaMultiplo() : ConfermaSingolo(multiplo);
}

DialogoIncarico::Esito DialogoIncarico::ConfermaSingolo(bool multiplo) {
    if (xPersona.empty()) {
        interazione().Informazione("Inserire un dato!");
        m_fuoco = "xPersona";
        return Esito::Resta;
    }
    Elenco& e = m_sezione.xIncarichi;
    std::string codCol;
    if (m_modo == Modo::Inserimento) {
        // Insertion adds the row at once and gets its new link code back.
        codCol = m_sezione.AggiungiIncarico(xPersona, xResponsabile);
    } else {
        if (!e.Selezionata()) {
            interazione().Informazione("Selezionare un dato!");
            return Esito::Resta;
        }
        auto& r = e.Riga(*e.Selezionata());
        r[1] = xPersona;
        r[2] = xResponsabile;
        codCol = r[SezIncarichi::kColonnaCodCol];
        // An edit clears every grant and machine row under this code, and the loops below rewrite
        // them from the dialog.
        m_sezione.EliminaConcessioni(codCol);
    }
    for (const auto& g : ElencoConcessioni.Righe()) {
        m_sezione.xIncarichiEstensione.Aggiungi({codCol, g[0], g[1], g[2], g[3], g[4]});
    }
    for (const auto i : ElencoMacchine.Spuntate()) {
        m_sezione.xHardwareEstensione.Aggiungi({codCol, ElencoMacchine.voci[i]});
    }
    m_sezione.Salva();
    // Ordina runs after the save and places a new or edited row by its person, renumbering every
    // position.
    m_sezione.Ordina();
    if (!multiplo) {
        return Esito::Chiudi;
    }
    // The machine ticks are not cleared for the next entry.
    xPersona.clear();
    xResponsabile.clear();
    ElencoConcessioni.Svuota();
    m_fuoco = "xPersona";
    return Esito::Resta;
}

DialogoIncarico::Esito DialogoIncarico::ConfermaMultiplo() {
    std::vector<std::size_t> fatti;
    for (const auto p : xIncaricati.Spuntate()) {
        // For each ticked person this adds one appointment with the shared responsible, and one
        // grant per ticked database, all with the same four flags. Salva runs once for each
        // person.
        const std::string codCol = m_sezione.AggiungiIncarico(xIncaricati.voci[p], xResp);
        for (const auto b : xBD.Spuntate()) {
            m_sezione.xIncarichiEstensione.Aggiungi({codCol, xBD.voci[b], SiNo(xI), SiNo(xM), SiNo(xA), SiNo(xS)});
        }
        m_sezione.xHardwareEstensione.EliminaSe([&](const auto& r) { return r[0] == codCol; });
        for (const auto h : xHardware.Spuntate()) {
            m_sezione.xHardwareEstensione.Aggiungi({codCol, xHardware.voci[h]});
        }
        m_sezione.Salva();
        fatti.push_back(p);
    }
    m_sezione.Ordina();
    // Positions are erased in reverse of the order they were gathered. With ticks gathered as 0
    // then 2, index 2 is erased before 0, so no erase shifts one still to come.
    for (auto it = fatti.rbegin(); it != fatti.rend(); ++it) {
        xIncaricati.voci.erase(xIncaricati.voci.begin() + static_cast<std::ptrdiff_t>(*it));
        xIncaricati.spunte.erase(xIncaricati.spunte.begin() + static_cast<std::ptrdiff_t>(*it));
        numeriIncaricati.erase(numeriIncaricati.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    // Database ticks, rights and machine ticks are reset for the next group, while xResp stays.
    xBD.SpuntaTutti(false);
    xI = xM = xA = xS = false;
    xHardware.SpuntaTutti(false);
    // The dialog closes only when no unappointed person is left. With nothing ticked it stays
    // open.
    return xIncaricati.voci.empty() ? Esito::Chiudi : Esito::Resta;
}

DialogoConcessione::DialogoConcessione(DialogoIncarico& dialogo, Modo modo, std::vector<std::string> bancheDati)
    : vociBancaDati(std::move(bancheDati)), m_dialogo(dialogo), m_modo(modo) {
    if (!vociBancaDati.empty()) {
        xBancaDati = vociBancaDati.front();
    }
    const Elenco& l = dialogo.ElencoConcessioni;
    if (modo == Modo::Modifica && l.Selezionata()) {
        const auto& r = l.Riga(*l.Selezionata());
        xBancaDati = r[0];
        // Only the exact text "SI" counts as granted; any other value gives false.
        xInserimento = r[1] == "SI", xModifica = r[2] == "SI", xAnnulla = r[3] == "SI", xStampa = r[4] == "SI";
    }
}

std::string DialogoConcessione::Titolo() const {
    return std::string(m_modo == Modo::Inserimento ? "Inserimento" : "Modifica") + " banca dati e autorizzazioni";
}

DialogoConcessione::Esito DialogoConcessione::Conferma(bool multiplo) {
    // Only the database is required; all four rights may be false.
    if (xBancaDati.empty()) {
        m_dialogo.interazione().Informazione("Inserire un dato!");
        return Esito::Resta;
    }
    std::vector<std::string> riga = {xBancaDati, SiNo(xInserimento), SiNo(xModifica), SiNo(xAnnulla), SiNo(xStampa)};
    Elenco& l = m_dialogo.ElencoConcessioni;
    if (m_modo == Modo::Inserimento) {
        l.Aggiungi(std::move(riga));
    } else if (l.Selezionata()) {
        l.Riga(*l.Selezionata()) = std::move(riga);
    }
    if (!multiplo) {
        return Esito::Chiudi;
    }
    xBancaDati.clear();
    xInserimento = xModifica = xAnnulla = xStampa = false;
    return Esito::Resta;
}

} // namespace custos
