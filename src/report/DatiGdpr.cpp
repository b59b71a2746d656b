/*
 * Builds the data that the GDPR documents read from a project's node table. CompilaDatiGdpr reads
 * the controller and the data protection officer from the general, registry and controller/DPO
 * nodes, falling back from the registry's values to the school's general data. It then fills the
 * register through CompilaRegistro, and the processors and per-person authorisations from the
 * appointments and hardware nodes. CompilaRegistro merges each data bank's ticked vocabularies
 * with its stored register entry, or with defaults when none is stored. VociPer picks the register
 * entries for one notice by bank kind and by words in the bank name. Every list is filled through
 * Aggiungi, so entries that differ only in case appear once.
 */
#include "report/DatiGdpr.h"

#include "risk/MisureArt32.h"
#include "rtf/Costruttore.h"
#include "sections/Catalogo.h"
#include "sections/NodiGdpr.h"
#include "sections/SezAutorizzazioni.h"
#include "sections/SezBancaDati.h"
#include "sections/SezTitolareRpd.h"
#include "store/Interazione.h"
#include "store/TabellaNodi.h"
#include "store/Testo.h"
#include "store/Utilita.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace custos {

namespace {

// NaturaDati(): entries 0-7 are special categories (art. 9), 8-9 judicial data (art. 10).
constexpr std::size_t kFineParticolari = 8;
// Ticked NaturaDati indices below 8 go to the special categories, 8 and 9 to judicial data, and 10
// onwards to common data; for example, index 9 lands in datiGiudiziari.
constexpr std::size_t kFineGiudiziari = 10;
// CategorieInteressati(): pupils and their families.
constexpr std::size_t kScolari = 21;
constexpr std::size_t kFamiliari = 22;

// Trims the text, drops it when empty, and drops it when the list already holds it ignoring case,
// so the first spelling wins. The search is linear over the list on every call.
void Aggiungi(std::vector<std::string>& v, std::string s) {
    s = Trim(s);
    if (!s.empty() && std::none_of(v.begin(), v.end(), [&](const std::string& o) { return UgualiSenzaMaiuscole(o, s); })) {
        v.push_back(std::move(s));
    }
}

// Loads a section's model from its node; a node missing reads as empty.
void Carica(ModelloSezione& s, TabellaNodi& tabella, std::string_view nodo) {
    if (const auto d = tabella.DatiPerNome(nodo)) {
        s.CaricaSezione(*d);
    } else {
        s.CaricaSezione(TDatiNodo{});
    }
}

// A missing node (null pointer) reads as an empty string, so callers test emptiness to choose
// their fallback.
std::string Valore(const std::shared_ptr<const TDatiNodo>& d, std::string_view chiave) {
    return d ? Trim(LeggiValore(*d, chiave)) : std::string();
}

// What a notice addresses when the bank's ticks say nothing of its data subjects.
std::vector<std::string> InteressatiPredefiniti(int32_t tiposin) {
    // Only kinds 5 to 8 have defaults; any other kind, such as 9, returns an empty list and the
    // entry keeps no data subjects.
    switch (tiposin) {
    case 5: return {Cp1252DaUtf8("alunni"), Cp1252DaUtf8("genitori e familiari degli alunni")};
    case 6: return {Cp1252DaUtf8("personale direttivo e docente, anche supplente")};
    case 7: return {Cp1252DaUtf8("personale amministrativo, tecnico e ausiliario")};
    case 8: return {Cp1252DaUtf8("fornitori di beni e servizi e loro referenti")};
    default: return {};
    }
}

} // namespace

// Cuts at the first " (" and trims, so "Stato di salute (…)" gives "Stato di salute". A bracket
// with no space before it is kept, and text without " (" comes back only trimmed.
std::string VoceBreve(std::string_view voce) {
    const auto p = voce.find(" (");
    return Trim(p == std::string_view::npos ? voce : voce.substr(0, p));
}

// The register and processors sections are loaded once with the caller's interaction. Each bank's
// section is loaded through its own InterazioneScriptata rather than through `inter`.
std::vector<VoceRegistro> CompilaRegistro(TabellaNodi& tabella, Interazione& inter, const std::string& oggi) {
    SezRegistroTrattamenti registro(inter);
    Carica(registro, tabella, kNodoRegistroTrattamenti);
    SezResponsabiliEsterni responsabili(inter);
    Carica(responsabili, tabella, kNodoResponsabiliEsterni);
    std::string misureRischio;
    bool misureLette = false;
    std::vector<VoceRegistro> out;
    // One entry per data bank, in the order BancheDatiProgetto returns them.
    for (const auto& banca : BancheDatiProgetto(tabella)) {
        InterazioneScriptata muta;
        SezBancaDati b(muta);
        b.ImpostaTipo(banca.tiposin);
        b.CaricaSezione(banca.dati);

        VoceRegistro v;
        v.banca = banca.nome;
        v.tiposin = banca.tiposin;
        v.fonteNormativa = Trim(b.xFonteNormativa);
        v.informatizzata = BancaDatiInformatizzata(banca.dati);
        v.cartacea = BancaDatiNonInformatizzata(banca.dati);
        // The stored entry is looked up by bank name. A null result means none is stored, so the
        // defaults for the bank's kind are used, dated `oggi`, and predefinita records that.
        const Trattamento* salvata = registro.Voce(banca.nome);
        v.predefinita = salvata == nullptr;
        const Trattamento t = salvata ? *salvata : TrattamentoPredefinito(banca, oggi);
        v.basi = t.basi;
        v.conservazione = t.conservazione;
        v.trasferimento = t.trasferimento;
        v.paesi = t.paesi;
        v.garanzie = t.garanzie;
        v.creato = t.creato;
        v.aggiornato = t.aggiornato;
        v.misure = Trim(t.misure);
        // An entry whose own measures are blank after trimming takes the text of the risk answers.
        // That text is read on the first such bank and reused for the rest.
        if (v.misure.empty()) {
            // Read once: every bank without its own measures shares those of the risk answers.
            if (!misureLette) {
                misureRischio = MisureAdottate(tabella, inter);
                misureLette = true;
            }
            v.misure = misureRischio;
        }
        // Ticked data subjects come first; the kind's defaults are used only when no tick yields a
        // non-empty name.
        for (std::size_t i : b.xInteressati.Spuntate()) {
            Aggiungi(v.interessati, b.xInteressati.voci[i]);
        }
        if (v.interessati.empty()) {
            v.interessati = InteressatiPredefiniti(banca.tiposin);
        }
        // Each ticked data item is shortened by VoceBreve and sent by index to one of three lists;
        // for example, index 3 goes to datiParticolari and index 12 to datiComuni.
        for (std::size_t i : b.xNaturaDati.Spuntate()) {
            auto& lista = i < kFineParticolari ? v.datiParticolari
                          : i < kFineGiudiziari ? v.datiGiudiziari
                                                : v.datiComuni;
            Aggiungi(lista, VoceBreve(b.xNaturaDati.voci[i]));
        }
        // Recipients are the ticked communication categories followed by the names split out of
        // the entry's own text. A name present in both lists appears once, in the spelling of the
        // tick.
        for (std::size_t i : b.xComunicazioneDiffusione.Spuntate()) {
            Aggiungi(v.destinatari, b.xComunicazioneDiffusione.voci[i]);
        }
        for (const auto& d : DividiNomi(t.destinatari)) {
            Aggiungi(v.destinatari, d);
        }
        // A processor belongs to the bank when any of its banks, trimmed, matches the bank name
        // ignoring case. It is listed as "name (service)", or by name alone when the service is
        // empty.
        for (const auto& r : responsabili.voci) {
            if (std::any_of(r.banche.begin(), r.banche.end(),
                            [&](const std::string& n) { return UgualiSenzaMaiuscole(Trim(n), banca.nome); })) {
                Aggiungi(v.responsabili, r.servizio.empty() ? r.nome : r.nome + " (" + r.servizio + ")");
            }
        }
        out.push_back(std::move(v));
    }
    return out;
}

// Matching uses substrings of the upper-cased bank name. For example, a kind-9 bank "Servizio
// mensa" contains "MENSA" and goes to the pupils' notice. Video matches by name whatever the kind,
// so one entry can serve two notices. The pointers refer into dati.registro and stay valid only
// while it is left unchanged.
std::vector<const VoceRegistro*> VociPer(const DatiGdpr& dati, Destinatari chi) {
    std::vector<const VoceRegistro*> out;
    for (const auto& v : dati.registro) {
        const std::string nome = Maiuscole(v.banca);
        auto ha = [&](std::string_view s) { return nome.find(s) != std::string::npos; };
        bool scelta = false;
        switch (chi) {
        case Destinatari::Alunni:
            scelta = v.tiposin == 5 || (v.tiposin == 9 && (ha("ALUNN") || ha("STUDENT") || ha("MENSA") || ha("TRASPORT")));
            break;
        case Destinatari::Personale: scelta = v.tiposin == 6 || v.tiposin == 7; break;
        case Destinatari::Fornitori: scelta = v.tiposin == 8; break;
        case Destinatari::Video: scelta = ha("VIDEO") || ha("TELECAMER"); break;
        }
        if (scelta) {
            out.push_back(&v);
        }
    }
    return out;
}

DatiGdpr CompilaDatiGdpr(TabellaNodi& tabella, Interazione& inter, const std::string& oggi) {
    DatiGdpr d;
    d.oggi = oggi;
    const auto generali = tabella.DatiPerNome(kNodoDatiGenerali);
    const auto anagrafica = tabella.DatiPerNome(kNodoAnagrafica);
    // The documents' date is the project's start date, or today when that is blank or the node is
    // missing.
    d.data = Valore(generali, "ScuolaDataInizio");
    if (d.data.empty()) {
        d.data = oggi;
    }

    TitolareGdpr& t = d.titolare;
    // The controller's name comes from the registry node, else the school's name.
    t.nome = Valore(anagrafica, "TitolareNome");
    if (t.nome.empty()) {
        t.nome = Valore(generali, "ScuolaNome");
    }
    t.rappresentante = Valore(anagrafica, "TitolareProtempore");
    std::string via = Valore(anagrafica, "TitolareIndirizzo");
    std::string cap = Valore(anagrafica, "TitolareCap");
    std::string comune = Valore(anagrafica, "TitolareComune");
    std::string provincia = Valore(anagrafica, "TitolareProvincia");
    // The four address fields are replaced together, and only when both street and town are empty,
    // so a registry address is never mixed with parts of the school's.
    if (via.empty() && comune.empty()) {
        via = Valore(generali, "ScuolaIndirizzo");
        cap = Valore(generali, "ScuolaCap");
        comune = Valore(generali, "ScuolaComune");
        provincia = Valore(generali, "ScuolaProvincia");
    }
    // Trimming drops the space left by an empty postcode; the province follows in brackets when
    // present.
    std::string luogo = Trim(cap + " " + comune);
    if (!provincia.empty()) {
        Accoda(luogo, " ", "(" + provincia + ")");
    }
    t.indirizzo = via;
    Accoda(t.indirizzo, ", ", luogo);

    SezTitolareRpd tr(inter);
    Carica(tr, tabella, kNodoTitolareRpd);
    t.codiceFiscale = Trim(tr.xTitolareCodiceFiscale);
    t.codiceIpa = Trim(tr.xTitolareCodiceIpa);
    t.pec = Trim(tr.xTitolarePec);
    t.email = Trim(tr.xTitolareEmail);
    t.telefono = Trim(tr.xTitolareTelefono);
    t.sitoWeb = Trim(tr.xTitolareSitoWeb);
    RpdGdpr& r = d.rpd;
    r.esterno = tr.xRpdEsterno;
    r.societa = tr.xRpdSocieta;
    r.nome = Trim(tr.xRpdNome);
    r.referente = Trim(tr.xRpdReferente);
    r.indirizzo = Trim(tr.xRpdIndirizzo);
    r.email = Trim(tr.xRpdEmail);
    r.pec = Trim(tr.xRpdPec);
    r.telefono = Trim(tr.xRpdTelefono);
    r.dataDesignazione = Trim(tr.xRpdDataDesignazione);
    r.atto = Trim(tr.xRpdAttoDesignazione);
    r.motivazione = Trim(tr.xRpdMotivazione);
    r.dataComunicazione = Trim(tr.xRpdDataComunicazione);
    r.pubblicazione = Trim(tr.xRpdPubblicazione);
    r.mittente = Trim(tr.xComunicazioneMittente);
    r.emailMittente = Trim(tr.xComunicazioneEmail);
    r.delega = tr.xComunicazioneDelega;

    // CompilaRegistro loads its own processors section. The block below loads another one, only to
    // move its entries out, and the moved-from section ends with the block.
    d.registro = CompilaRegistro(tabella, inter, oggi);
    {
        SezResponsabiliEsterni responsabili(inter);
        Carica(responsabili, tabella, kNodoResponsabiliEsterni);
        d.responsabili = std::move(responsabili.voci);
    }

    // The authorisations: each person's grants and machines across all their appointments, read as the
    // appointments sheet reads them (an appointment's own machines replace those of its data banks).
    SezAutorizzazioni autorizzazioni(inter);
    Carica(autorizzazioni, tabella, kNodoAutorizzazioni);
    const auto inc = tabella.DatiPerNome(kNodoIncarichi);
    const auto hw = tabella.DatiPerNome(kNodoHardware);
    // Appointment extension blocks of six fields are keyed by their first field, which is matched
    // later against IncarichiCodCol. Field 1 is the bank and fields 2 to 5 are the four
    // operations, granted only by an exact "SI". Two-field blocks give an appointment's own
    // machines, in field 1.
    std::unordered_map<std::string, std::vector<std::vector<std::string>>> concessioni, proprie;
    std::unordered_map<std::string, std::vector<std::string>> macchinePerBanca;
    if (inc) {
        for (auto& c : Blocchi(*inc, "NumIncarichiEstensione", 6, inter)) {
            concessioni[c[0]].push_back(std::move(c));
        }
        for (auto& m : Blocchi(*inc, "NumHardwareEstensione", 2, inter)) {
            proprie[m[0]].push_back(std::move(m));
        }
    }
    if (hw) {
        std::unordered_map<std::string, std::vector<std::string>> banchePerCollegamento;
        // Hardware extension blocks link a link code (field 0) to a bank (field 1). Each machine
        // whose HardwareCodCol matches a link code is then added under every bank of that link.
        for (const auto& l : Blocchi(*hw, "NumHardwareEstensione", 3, inter)) {
            banchePerCollegamento[l[0]].push_back(l[1]);
        }
        const int nh = ConteggioLista(*hw, "NumHardware", inter);
        for (int h = 0; h < nh; ++h) {
            const auto it = banchePerCollegamento.find(LeggiValoreN(*hw, "HardwareCodCol", h));
            if (it != banchePerCollegamento.end()) {
                for (const auto& banca : it->second) {
                    Aggiungi(macchinePerBanca[banca], LeggiValoreN(*hw, "HardwareCodice", h));
                }
            }
        }
    }
    std::unordered_map<std::string, std::size_t> indice;
    // One authorisation per appointed person, found later by upper-cased name. If two names differ
    // only in case, the index keeps the later one and the earlier one receives no appointments.
    for (const auto& persona : PersoneIncaricate(tabella)) {
        indice[Maiuscole(persona)] = d.autorizzandi.size();
        Autorizzando a;
        a.persona = persona;
        if (const Autorizzazione* x = autorizzazioni.Di(persona)) {
            a.data = Trim(x->data);
            a.consegna = Trim(x->consegna);
        }
        d.autorizzandi.push_back(std::move(a));
    }
    const int n = inc ? ConteggioLista(*inc, "NumIncarichi", inter) : 0;
    for (int i = 0; i < n; ++i) {
        // Appointments naming a person outside PersoneIncaricate are skipped.
        const auto it = indice.find(Maiuscole(Trim(LeggiValoreN(*inc, "IncarichiPersona", i))));
        if (it == indice.end()) {
            continue;
        }
        Autorizzando& a = d.autorizzandi[it->second];
        Aggiungi(a.referenti, LeggiValoreN(*inc, "IncarichiResponsabile", i));
        const std::string codCol = LeggiValoreN(*inc, "IncarichiCodCol", i);
        const auto pm = proprie.find(codCol);
        // When the appointment lists its own machines, those replace the machines reached through
        // its banks.
        const bool conProprie = pm != proprie.end() && !pm->second.empty();
        if (conProprie) {
            for (const auto& m : pm->second) {
                Aggiungi(a.macchine, m[1]);
            }
        }
        const auto pc = concessioni.find(codCol);
        if (pc == concessioni.end()) {
            continue;
        }
        for (const auto& c : pc->second) {
            // Banks are merged by trimmed name ignoring case, and the first spelling is kept.
            auto b = std::find_if(a.banche.begin(), a.banche.end(),
                                  [&](const BancaAutorizzata& x) { return UgualiSenzaMaiuscole(x.nome, Trim(c[1])); });
            if (b == a.banche.end()) {
                a.banche.push_back({Trim(c[1])});
                b = std::prev(a.banche.end());
            }
            // Two appointments on one bank allow what either allows.
            b->inserimento = b->inserimento || c[2] == "SI";
            b->modifica = b->modifica || c[3] == "SI";
            b->cancellazione = b->cancellazione || c[4] == "SI";
            b->consultazione = b->consultazione || c[5] == "SI";
            if (!conProprie) {
                // The machines-per-bank lookup uses the untrimmed field 1 and exact case, unlike
                // the merge above.
                if (const auto mb = macchinePerBanca.find(c[1]); mb != macchinePerBanca.end()) {
                    for (const auto& m : mb->second) {
                        Aggiungi(a.macchine, m);
                    }
                }
            }
        }
    }
    return d;
}

} // namespace custos
