/*
 * Keeps the privacy group's member rows (position, surname, name, profile) and lets the member
 * dialog and the person picker add to them or change them. Loading and saving go through the
 * stored family helpers under the count key "NumGruppoPrivacy". New rows take the row count plus
 * one as their position, and deletion renumbers what is left. Deletions and both dialogs end by
 * calling Salva; Aggiungi itself does not save.
 */
#include "sections/SezGruppoPrivacy.h"

#include "store/Interazione.h"
#include "store/Utilita.h"

namespace custos {

namespace {

// LeggiFamiglia and ScriviFamiglia both use this one list, so its order stays the same for loading
// and for saving.
const std::vector<std::string_view> kChiavi = {"GruppoPrivacyCognome", "GruppoPrivacyNome", "GruppoPrivacyProfilo"};

} // namespace

void SezGruppoPrivacy::CaricaSezione(const TDatiNodo& lista) {
    // Emptying first means the list then holds only the rows loaded from this node.
    xGruppoPrivacy.Svuota();
    stored::LeggiFamiglia(lista, "NumGruppoPrivacy", kChiavi, true, xGruppoPrivacy, interazione());
}

TDatiNodo SezGruppoPrivacy::SalvaSezione() const {
    TDatiNodo d;
    stored::ScriviFamiglia(d, "NumGruppoPrivacy", kChiavi, true, xGruppoPrivacy);
    return d;
}

bool SezGruppoPrivacy::PuoModificare() {
    if (xGruppoPrivacy.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

void SezGruppoPrivacy::Elimina() {
    if (!ConfermaEliminazione(xGruppoPrivacy.Selezionata().has_value(), interazione())) {
        return;
    }
    // Renumbering after the removal keeps the positions in step with Aggiungi, which numbers a new
    // row as Conta()+1.
    xGruppoPrivacy.Elimina(*xGruppoPrivacy.Selezionata());
    xGruppoPrivacy.Rinumera();
    Salva();
}

void SezGruppoPrivacy::EliminaTutti() {
    // An empty list returns before the question is asked.
    if (xGruppoPrivacy.Vuoto() || !interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    xGruppoPrivacy.Svuota();
    Salva();
}

bool SezGruppoPrivacy::Presente(const std::string& cognome, const std::string& nome) const {
    for (const auto& r : xGruppoPrivacy.Righe()) {
        // Column 1 is the surname and column 2 the name. The comparison is exact and
        // case-sensitive, and the profile is not compared.
        if (r[1] == cognome && r[2] == nome) {
            return true;
        }
    }
    return false;
}

void SezGruppoPrivacy::Aggiungi(const std::string& cognome, const std::string& nome, const std::string& profilo) {
    // With three members the new row gets position "4".
    xGruppoPrivacy.Aggiungi({std::to_string(xGruppoPrivacy.Conta() + 1), cognome, nome, profilo});
}

DialogoGruppoPrivacy::DialogoGruppoPrivacy(SezGruppoPrivacy& sezione, Modo modo) : m_sezione(sezione), m_modo(modo) {
    const Elenco& e = sezione.xGruppoPrivacy;
    // In Modifica with no selected row the fields stay empty, and Conferma then reports the
    // missing selection.
    if (modo == Modo::Modifica && e.Selezionata()) {
        const auto& r = e.Riga(*e.Selezionata());
        xCognome = r[1], xNome = r[2], xProfilo = r[3];
    }
}

std::string DialogoGruppoPrivacy::Titolo() const {
    return std::string(m_modo == Modo::Inserimento ? "Inserimento" : "Modifica") + " Nominativo Gruppo Privacy";
}

DialogoGruppoPrivacy::Esito DialogoGruppoPrivacy::Conferma(bool multiplo) {
    auto& in = m_sezione.interazione();
    m_fuoco = "xCognome";
    if (xCognome.empty()) {
        in.Informazione("Inserire un dato!");
        return Esito::Resta;
    }
    Elenco& e = m_sezione.xGruppoPrivacy;
    if (m_modo == Modo::Inserimento) {
        // Duplicates are checked only on insertion. An edit may give a row the surname and name of
        // another member.
        if (m_sezione.Presente(xCognome, xNome)) {
            in.Informazione("Dato gi\xE0 inserito!");
            return Esito::Resta;
        }
        m_sezione.Aggiungi(xCognome, xNome, xProfilo);
    } else {
        if (!e.Selezionata()) {
            in.Informazione("Selezionare un dato!");
            return Esito::Resta;
        }
        auto& r = e.Riga(*e.Selezionata());
        r[1] = xCognome, r[2] = xNome, r[3] = xProfilo;
    }
    m_sezione.Salva();
    if (!multiplo) {
        return Esito::Chiudi;
    }
    // With multiplo the row is already saved, and the fields are emptied for the next member.
    xCognome.clear(), xNome.clear(), xProfilo.clear();
    return Esito::Resta;
}

SceltaPersone::SceltaPersone(SezGruppoPrivacy& sezione, std::vector<PersonaScelta> elenco)
    : persone(std::move(elenco)), spunte(persone.size(), false), m_sezione(sezione) {}

void SceltaPersone::Conferma() {
    for (std::size_t i = 0; i < persone.size(); ++i) {
        // Each ticked person is handled alone. A duplicate gets a message and is skipped, and the
        // others are still added.
        if (!spunte[i]) {
            continue;
        }
        const auto& p = persone[i];
        if (m_sezione.Presente(p.cognome, p.nome)) {
            m_sezione.interazione().Informazione("Persona: " + p.cognome + ", " + p.nome + "\r\n\r\nDato gi\xE0 inserito!");
            continue;
        }
        m_sezione.Aggiungi(p.cognome, p.nome, p.profilo);
    }
    // Salva runs once at the end, even when nothing was ticked.
    m_sezione.Salva();
}

} // namespace custos
