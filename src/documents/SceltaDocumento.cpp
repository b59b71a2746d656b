/*
 * Holds the lists a document's dialog offers for picking a person, together with the fixed table
 * of annexes. RiempiScelta refills each list of a SceltaDocumento from the project's "Anagrafica"
 * and "Incarichi" nodes through Riempi, which either clears the current pick or keeps its index.
 * Scegli and Voci then address a list by its name, and the resolver reads the picked entries. The
 * remaining functions map an annex's condition to its index and compose the messages shown when a
 * series of documents is cancelled or interrupted.
 */
#include "documents/SceltaDocumento.h"

#include "store/DatiNodo.h"
#include "store/TabellaNodi.h"
#include "store/Utilita.h"

#include <string>
#include <unordered_set>

namespace custos {

namespace {

// Empties the list and fills it again by calling `leggi` once for each index below the count.
// `leggi` pushes the entries itself, so it may skip some. With azzeraScelta false the previous
// index is restored unchanged, whatever the new list holds.
template <typename T, typename F>
void Riempi(ListaScelta<T>& lista, const TDatiNodo& d, std::string_view conteggio, Interazione& inter, F leggi,
            bool azzeraScelta) {
    const auto scelta = lista.scelta;
    lista.Svuota();
    if (!azzeraScelta) {
        lista.scelta = scelta;
    }
    const int n = ConteggioLista(d, conteggio, inter);
    for (int i = 0; i < n; ++i) {
        leggi(i);
    }
}

} // namespace

void SceltaDocumento::Svuota() {
    InstallatoriEsterni.Svuota();
    ResponsabiliInterni.Svuota();
    ResponsabiliEsterni.Svuota();
    ResponsabiliAccesso.Svuota();
    AmministratoriSistema.Svuota();
    CustodiPassword.Svuota();
    Docenti.Svuota();
    Collaboratori.Svuota();
    Incaricati.Svuota();
}

// Stores the index as given for the list named `lista`; nullopt clears the pick. Returns false
// only when no list has that name.
bool SceltaDocumento::Scegli(std::string_view lista, std::optional<std::size_t> indice) {
    auto imposta = [&](auto& l) {
        l.scelta = indice;
        return true;
    };
    if (lista == "InstallatoriEsterni") return imposta(InstallatoriEsterni);
    if (lista == "ResponsabiliInterni") return imposta(ResponsabiliInterni);
    if (lista == "ResponsabiliEsterni") return imposta(ResponsabiliEsterni);
    if (lista == "ResponsabiliAccesso") return imposta(ResponsabiliAccesso);
    if (lista == "AmministratoriSistema") return imposta(AmministratoriSistema);
    if (lista == "CustodiPassword") return imposta(CustodiPassword);
    if (lista == "Docenti") return imposta(Docenti);
    if (lista == "Collaboratori") return imposta(Collaboratori);
    if (lista == "Incaricati") return imposta(Incaricati);
    return false;
}

// Gives the entry count of the named list, or nullopt for an unknown name, so callers can tell an
// empty list from a wrong name.
std::optional<std::size_t> SceltaDocumento::Voci(std::string_view lista) const {
    if (lista == "InstallatoriEsterni") return InstallatoriEsterni.voci.size();
    if (lista == "ResponsabiliInterni") return ResponsabiliInterni.voci.size();
    if (lista == "ResponsabiliEsterni") return ResponsabiliEsterni.voci.size();
    if (lista == "ResponsabiliAccesso") return ResponsabiliAccesso.voci.size();
    if (lista == "AmministratoriSistema") return AmministratoriSistema.voci.size();
    if (lista == "CustodiPassword") return CustodiPassword.voci.size();
    if (lista == "Docenti") return Docenti.voci.size();
    if (lista == "Collaboratori") return Collaboratori.voci.size();
    if (lista == "Incaricati") return Incaricati.voci.size();
    return std::nullopt;
}

// A missing node is read as an empty TDatiNodo instead of being skipped, so every list is still
// refilled and its pick is handled as `azzera` says.
void RiempiScelta(SceltaDocumento& s, TabellaNodi& progetto, Interazione& inter, ModoIncaricati modo) {
    // The dialog starts every choice afresh; the annexes' series keep the choices they do not make.
    const bool azzera = modo == ModoIncaricati::Distinti;
    const auto anag = progetto.NodoPerNome("Anagrafica");
    const TDatiNodo a = anag ? TDatiNodo::DaTesto(anag->dati) : TDatiNodo();
    auto v = [&](std::string_view chiave, int i) { return LeggiValoreN(a, chiave, i); };

    Riempi(s.InstallatoriEsterni, a, "NumInstEsterni", inter, [&](int i) {
        s.InstallatoriEsterni.voci.push_back({v("InstallatoreNome", i), v("InstallatoreProtempore", i),
                                              v("InstallatoreIndirizzo", i), v("InstallatoreComune", i),
                                              v("InstallatoreCap", i), v("InstallatoreProvincia", i),
                                              v("InstallatoreDispDes", i)});
    }, azzera);
    Riempi(s.ResponsabiliInterni, a, "NumRespInterno", inter, [&](int i) {
        s.ResponsabiliInterni.voci.push_back(
            {v("RespInternoCognome", i), v("RespInternoNome", i), v("RespInternoProfilo", i)});
    }, azzera);
    Riempi(s.ResponsabiliEsterni, a, "NumRespEsterno", inter, [&](int i) {
        s.ResponsabiliEsterni.voci.push_back(
            {v("RespEsternoResponsabile", i), v("RespEsternoContratto", i), {}, v("RespEsternoFinalita", i)});
    }, azzera);
    Riempi(s.ResponsabiliAccesso, a, "NumRespAccesso", inter, [&](int i) {
        s.ResponsabiliAccesso.voci.push_back({v("RespAccessoCognome", i), v("RespAccessoNome", i),
                                              v("RespAccessoProfilo", i), v("RespAccessoPresso", i)});
    }, azzera);
    Riempi(s.AmministratoriSistema, a, "NumRespSistema", inter, [&](int i) {
        s.AmministratoriSistema.voci.push_back({v("RespSistemaCognome", i), v("RespSistemaNome", i),
                                                v("RespSistemaProfilo", i), v("RespSistemaPresso", i),
                                                v("RespSistemaArea", i)});
    }, azzera);
    Riempi(s.CustodiPassword, a, "NumRespPassword", inter, [&](int i) {
        s.CustodiPassword.voci.push_back({v("RespPasswordCognome", i), v("RespPasswordNome", i),
                                          v("RespPasswordProfilo", i), v("RespPasswordPresso", i),
                                          v("RespPasswordArea", i)});
    }, azzera);
    // Teachers and school collaborators come from the same appointees' list and share this entry
    // shape.
    auto incaricato = [&](int i) {
        return TIncaricatiTrattamentoDocenti{v("IncaricatiTrattamentoCognome", i), v("IncaricatiTrattamentoNome", i),
                                             {}, v("IncaricatiTrattamentoPresso", i),
                                             v("IncaricatiTrattamentoArea", i)};
    };
    // The split is by the exact profile text, so an appointee with any other profile enters
    // neither list.
    Riempi(s.Docenti, a, "NumIncaricatiTrattamento", inter, [&](int i) {
        if (v("IncaricatiTrattamentoProfilo", i) == "Docente") {
            s.Docenti.voci.push_back(incaricato(i));
        }
    }, azzera);
    Riempi(s.Collaboratori, a, "NumIncaricatiTrattamento", inter, [&](int i) {
        if (v("IncaricatiTrattamentoProfilo", i) == "Collaboratori Scolastici") {
            s.Collaboratori.voci.push_back(incaricato(i));
        }
    }, azzera);

    const auto inc = progetto.NodoPerNome("Incarichi");
    const TDatiNodo d = inc ? TDatiNodo::DaTesto(inc->dati) : TDatiNodo();
    // The persons listed so far: comparing each appointment with every entry was quadratic, minutes
    // for a school of many thousand appointments.
    std::unordered_set<std::string> persone;
    // Every appointment is read, and the set below holds the persons already added.
    Riempi(s.Incaricati, d, "NumIncarichi", inter, [&](int i) {
        TIncaricatiTrattamento t{LeggiValoreN(d, "IncarichiPersona", i), LeggiValoreN(d, "IncarichiResponsabile", i)};
        // In Distinti mode each person enters once, at the first appointment found; in the other
        // mode every appointment is an entry, repeats included.
        if (modo == ModoIncaricati::Distinti && !persone.insert(t.Persona).second) {
            return;
        }
        s.Incaricati.voci.push_back(std::move(t));
    }, azzera);
}

// Built once on the first call; an entry's position in this order is the index IndiceAllegato
// returns.
const std::array<Allegato, kNumAllegati>& Allegati() {
    static const std::array<Allegato, kNumAllegati> a = {{
        {"MAS0101", "[MAS 01.01] Nomina gruppo privacy", false},
        {"MAS0201", "[MAS 02.01] Scheda Operatore/Operatori", true},
        {"MAS0202", "[MAS 02.02] Scheda Tecnica", true},
        {"MAS0203", "[MAS 02.03] Scheda Processo", true},
        {"MAS0301", "[MAS 03.01] Nomina del Responsabile del trattamento ", false},
        {"MAS0302", "[MAS 03.02] Nomina del Responsabile esterno del trattamento", false},
        {"MAS0303", "[MAS 03.03] Nomina incaricati del trattamento", false},
        {"MAS0304", "[MAS 03.04] Nomina dei docenti nella qualit\xE0 di incaricati del trattamento", false},
        {"MAS0305", "[MAS 03.05] Nomina dei collaboratori scolastici nella qualit\xE0 di incaricati del trattamento",
         false},
        {"MAS0401", "[MAS 04.01] Documento programmatico sulla sicurezza (DPSS)", false},
        {"MAS0402030405", "[MAS 04.02/03/04/05] Analisi", true},
        {"MAS0406", "[MAS 04.06] Registro carico/scarico documentazione sensibile", false},
        {"MAS0407",
         "[MAS 04.07] Dichiarazione di conformit\xE0 dell'installatore esterno delle misure minime di sicurezza ",
         false},
        {"MAS0408",
         "[MAS 04.08] Dichiarazione ai sensi dell'art.180, comma 2, (misure di sicurezza) del D.Lgs. 196/2003", false},
        {"MAS0409", "[MAS 04.09] Procedura per la gestione delle richieste degli interessati", false},
        {"MAS0410", "[MAS 04.10] Modulo per l'esercizio dei diritti da parte dell'interessato", false},
        {"MAS0411", "[MAS 04.11] Modulo nomina responsabile accesso ai locali ove avviene il trattamento", false},
        {"MAS0412", "[MAS 04.12] Report annuale virus", true},
        {"MAS0413", "[MAS 04.13] Report annuale rischi hardware", true},
        {"MAS0414", "[MAS 04.14] Report annuale rischio applicazione", true},
        {"MAS0415", "[MAS 04.15] Report annuale rischio sistema operativo", true},
        {"MAS0416", "[MAS 04.16] Report annuale rischi luoghi ove vengono trattati i dati", true},
        {"MAS0417", "[MAS 04.17] Nomina dell'amministratore di sistema", false},
        {"MAS0418", "[MAS 04.18] Nomina del preposto per la custodia delle parole chiave", false},
        {"MAS0501", "[MAS 05.01] Modello per l'informativa agli interessati (generica)", false},
        {"MAS0502", "[MAS 05.02] Modello di informativa per il personale della scuola", false},
        {"MAS0503", "[MAS 05.03] Modello per l'informativa ai fornitori", false},
        {"MAS0601", "[MAS 06.01] Richiesta di azioni correttive e preventive", false},
        {"MAS0602", "[MAS 06.02] Rapporto di non conformit\xE0", false},
        {"MAS0603", "[MAS 06.03] Pianificazione azioni correttive e preventive", false},
    }};
    return a;
}

// Linear search by exact condition text; the first match wins and nullopt means none matched.
std::optional<std::size_t> IndiceAllegato(std::string_view condizione) {
    const auto& a = Allegati();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (condizione == a[i].condizione) {
            return i;
        }
    }
    return std::nullopt;
}

// Uses the singular wording for exactly one document; 0 and every other count take the plural
// form.
std::string MessaggioAnnullata(std::size_t scritti) {
    if (scritti == 1) {
        return "Operazione annullata: \xE8 stato scritto 1 documento, completo.";
    }
    return "Operazione annullata: sono stati scritti " + std::to_string(scritti) + " documenti, completi.";
}

namespace {

// Sentence appended for documents written before the failure. It is empty for zero, so the message
// then ends after its main sentence; for example, 3 gives "Fanno eccezione 3 documenti, completi,
// scritti prima."
std::string Eccezione(std::size_t giaScritti) {
    if (giaScritti == 0) {
        return {};
    }
    return giaScritti == 1 ? " Fa eccezione 1 documento, completo, scritto prima."
                           : " Fanno eccezione " + std::to_string(giaScritti) + " documenti, completi, scritti prima.";
}

} // namespace

std::string MessaggioAnnullataSenzaScrivere(std::size_t giaScritti) {
    return "Operazione annullata: nessun documento \xE8 stato sostituito e i file gi\xE0 presenti sono rimasti "
           "come erano." + Eccezione(giaScritti);
}

// The cause stands between blank lines with CR LF line ends, and the count of earlier documents is
// appended through Eccezione.
std::string MessaggioInterrotta(const std::string& causa, std::size_t giaScritti) {
    return "IMPOSSIBILE SCRIVERE I DOCUMENTI!!!\r\n\r\n" + causa +
           "\r\n\r\nL'operazione \xE8 stata interrotta: i file gi\xE0 presenti sono rimasti come erano." +
           Eccezione(giaScritti);
}

} // namespace custos
