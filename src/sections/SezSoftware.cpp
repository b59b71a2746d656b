/*
 * Keeps the school's software inventory as a five-column Elenco, together with its insert and edit
 * dialog. Loading and saving go through the family reader and writer counted by "NumSoftware".
 * Deletions ask for confirmation, consult the optional DatoInUso callback with kind 1 on the name
 * column, and save at once. DialogoSoftware copies the selected row into its fields in Modifica
 * mode, and Conferma writes them back into the section's list and calls Salva.
 */
#include "sections/SezSoftware.h"

#include "store/Interazione.h"
#include "store/Utilita.h"

namespace custos {

const std::string kAvvisoDatoInUso =
    "Il dato risulta gi\xE0 in uso in altre parti del programma!\r\n"
    "Confermando l'eliminazione potrebbero verificarsi incongruenze nella stampa dei modelli.\r\n\r\n"
    "Si vuole procedere ugualmente con l'eliminazione?";

namespace {

// Column order of every row: 0 licences, 1 name, 2 "SI"/"NO" flag, 3 description, 4 version. The
// dialog constructor and Conferma index rows by this order.
const std::vector<std::string_view> kChiavi = {"SoftwareNumLicenze", "SoftwareNome", "SoftwareSO",
                                               "SoftwareDescrizione", "SoftwareVersione"};

} // namespace

void SezSoftware::CaricaSezione(const TDatiNodo& lista) {
    // The list is emptied first so that a load never appends to the previous rows.
    xSoftware.Svuota();
    stored::LeggiFamiglia(lista, "NumSoftware", kChiavi, false, xSoftware, interazione());
}

TDatiNodo SezSoftware::SalvaSezione() const {
    TDatiNodo d;
    stored::ScriviFamiglia(d, "NumSoftware", kChiavi, false, xSoftware);
    return d;
}

bool SezSoftware::PuoModificare() {
    if (xSoftware.Selezionata()) {
        return true;
    }
    interazione().Informazione("Selezionare un dato!");
    return false;
}

void SezSoftware::Elimina() {
    // Selezionata is dereferenced just below, so this relies on ConfermaEliminazione refusing when
    // it is told no row is selected.
    if (!ConfermaEliminazione(xSoftware.Selezionata().has_value(), interazione())) {
        return;
    }
    const std::size_t riga = *xSoftware.Selezionata();
    // When DatoInUso is empty, no in-use question is asked. A "No" to the warning keeps the row.
    if (DatoInUso && DatoInUso(1, xSoftware.Cella(riga, 1)) && !interazione().DomandaSiNo(kAvvisoDatoInUso)) {
        return;
    }
    xSoftware.Elimina(riga);
    Salva();
}

void SezSoftware::EliminaTutti() {
    if (xSoftware.Vuoto()) {
        return;
    }
    if (DatoInUso) {
        // Only the first name found in use raises a question, prefixed with that name. The break
        // ensures at most one in-use question comes before the final confirmation.
        for (const auto& r : xSoftware.Righe()) {
            if (DatoInUso(1, r[1])) {
                if (!interazione().DomandaSiNo(r[1] + "\r\n" + kAvvisoDatoInUso)) {
                    return;
                }
                break;
            }
        }
    }
    if (!interazione().DomandaSiNo("Confermi l'eliminazione di tutte le righe?")) {
        return;
    }
    xSoftware.Svuota();
    Salva();
}

DialogoSoftware::DialogoSoftware(SezSoftware& sezione, Modo modo) : m_sezione(sezione), m_modo(modo) {
    const Elenco& e = sezione.xSoftware;
    // In Modifica mode without a selection, the fields take the insertion defaults.
    if (modo == Modo::Modifica && e.Selezionata()) {
        const auto& r = e.Riga(*e.Selezionata());
        // Any text in column 2 other than "SI" loads as false.
        xNumLicenze = r[0], xNome = r[1], xSO = r[2] == "SI", xDescrizione = r[3], xVersione = r[4];
    } else {
        xNumLicenze = "1";
    }
}

DialogoSoftware::Esito DialogoSoftware::Conferma(bool multiplo) {
    // An empty name keeps the dialog open and sends the focus back to the name field.
    if (xNome.empty()) {
        m_sezione.interazione().Informazione("Inserire un dato!");
        m_fuoco = "xNome";
        return Esito::Resta;
    }
    Elenco& e = m_sezione.xSoftware;
    std::vector<std::string> riga = {xNumLicenze, xNome, SiNo(xSO), xDescrizione, xVersione};
    if (m_modo == Modo::Inserimento) {
        e.Aggiungi(std::move(riga));
    } else if (e.Selezionata()) {
        e.Riga(*e.Selezionata()) = std::move(riga);
    }
    m_sezione.Salva();
    if (!multiplo) {
        return Esito::Chiudi;
    }
    // With multiple insertion, the fields go back to the defaults for the next row and the dialog
    // stays open.
    xNumLicenze = "1";
    xNome.clear(), xDescrizione.clear(), xVersione.clear();
    xSO = false;
    m_fuoco = "xNome";
    return Esito::Resta;
}

} // namespace custos
