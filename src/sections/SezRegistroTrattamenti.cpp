/*
 * Builds and stores the record-of-processing entries, one per data bank. TrattamentoPredefinito
 * derives an entry from a bank's stored data: a legal basis for each ticked purpose, the special
 * or judicial data conditions and retention rows by bank kind. SezRegistroTrattamenti keeps the
 * edited entries in `voci`. It saves them as three flat indexed lists (entries, bases, retention
 * rows), and the last two are joined back to their entry by bank name on load. VoceOPredefinita
 * falls back to the defaults, which are stored only when passed to Imposta, and Imposta also saves
 * the section.
 */
#include "sections/SezRegistroTrattamenti.h"

#include "sections/SezBancaDati.h"
#include "store/Interazione.h"
#include "store/Testo.h"
#include "store/Utilita.h"
#include "store/Vocabolari.h"

#include <algorithm>

namespace custos {

namespace {

// NaturaDati(): the first eight entries are special categories (art. 9 GDPR), the next two judicial data
// (art. 10).
constexpr std::size_t kFineParticolari = 8;
constexpr std::size_t kFineGiudiziari = 10;

// The letter of art. 6(1) that usually supports a state school's purpose: contracts and their accounts
// rest on (b) and (c), the school's institutional task on (e).
std::string Art6Per(std::string_view finalita) {
    // The keywords are written in upper case and matched against Maiuscole of the purpose. The
    // first test that matches decides, so a purpose naming both "contabili" and "fornitori" gets
    // "c", not "b, c". For example, "Gestione dei fornitori" reaches the second test and yields
    // "b, c", while "Istruzione ed assistenza scolastica" matches nothing and falls to "e".
    const std::string f = Maiuscole(finalita);
    auto ha = [&](std::string_view parola) { return f.find(parola) != std::string::npos; };
    if (ha("FISCALI") || ha("CONTABILI") || ha("SINDACA") || ha("IGIENE E SICUREZZA")) {
        return "c";
    }
    if (ha("FORNITORI")) {
        return "b, c";
    }
    if (ha("TRATTAMENTO GIURIDICO") || ha("GESTIONE DEL PERSONALE") || ha("RECLUTAMENTO")) {
        return "b, c";
    }
    return "e";
}

std::vector<std::string> FinalitaSpuntate(const SezBancaDati& b) {
    std::vector<std::string> out;
    // When the purposes are shown as choices, the bank yields one fixed purpose picked by
    // xFinalitaTrattamento2, and the ticked list is ignored. Otherwise it yields the ticked
    // entries in list order, which may be none.
    if (b.FinalitaComeScelte()) {
        out.push_back(b.xFinalitaTrattamento2 ? "Istruzione ed assistenza universitaria"
                                              : "Istruzione ed assistenza scolastica");
        return out;
    }
    for (std::size_t i : b.xFinalitaTrattamento.Spuntate()) {
        out.push_back(b.xFinalitaTrattamento.voci[i]);
    }
    return out;
}

// Used only when the bank ticks no purpose. Kinds 6 and 7 share one purpose, and any kind not
// listed falls back to the bank's own name.
std::string FinalitaPrincipale(int32_t tiposin, const std::string& nome) {
    switch (tiposin) {
    case 5: return "Istruzione ed assistenza scolastica";
    case 6:
    case 7: return "Gestione del rapporto di lavoro del personale";
    case 8: return "Gestione dei fornitori";
    default: return nome;
    }
}

std::vector<PeriodoConservazione> ConservazionePer(int32_t tiposin) {
    // Appended to every period that is a set term, so the school's own plan can override it.
    // Periods marked "illimitata" do not carry it.
    const std::string piano = " (salvo un termine diverso del piano di conservazione dell'istituto)";
    switch (tiposin) {
    case 5:
        return {{"Registri, pagelle, diplomi e documenti della carriera scolastica", "illimitata (archivio storico)"},
                {"Documenti amministrativi e contabili (contributi, uscite, servizi)",
                 "10 anni dalla chiusura dell'esercizio" + piano},
                {"Dati sanitari e certificazioni consegnati dalle famiglie",
                 "per la durata della frequenza, poi 5 anni" + piano}};
    case 6:
    case 7:
        return {{"Fascicolo personale e stato di servizio", "illimitata (archivio storico)"},
                {"Documenti retributivi, fiscali e previdenziali", "10 anni dalla cessazione del rapporto" + piano},
                {"Certificati medici e assenze", "5 anni dalla cessazione del rapporto" + piano}};
    case 8:
        return {{"Contratti, ordini, fatture e pagamenti", "10 anni dalla chiusura dell'esercizio" + piano}};
    default: return {{"Dati della banca", "per il tempo necessario alle finalit\xE0" + piano}};
    }
}

} // namespace

Trattamento TrattamentoPredefinito(const BancaDatiProgetto& banca, const std::string& oggi) {
    // A local section with its own scripted interaction decodes the bank's stored node, so
    // building the defaults reads the bank without any dialog or effect on the real section.
    InterazioneScriptata muta;
    SezBancaDati b(muta);
    b.ImpostaTipo(banca.tiposin);
    b.CaricaSezione(banca.dati);

    bool particolari = false;
    bool giudiziari = false;
    // Ticked indices below 8 set `particolari`; 8 and 9 set `giudiziari`; 10 and above set
    // neither. Both flags only turn on, so the order of the ticks does not matter.
    for (std::size_t i : b.xNaturaDati.Spuntate()) {
        particolari = particolari || i < kFineParticolari;
        giudiziari = giudiziari || (i >= kFineParticolari && i < kFineGiudiziari);
    }
    std::string art9;
    if (particolari) {
        // Staff data rest on employment law, pupils' on the substantial public interest of instruction.
        art9 = banca.tiposin == 6 || banca.tiposin == 7 ? "art. 9(2)(b)" : "art. 9(2)(g)";
    }
    // With both kinds on a bank of kind 5 the text is "art. 9(2)(g); art. 10". With only judicial
    // data it is just "art. 10", and with neither it stays empty.
    if (giudiziari) {
        art9 += art9.empty() ? "art. 10" : "; art. 10";
    }

    Trattamento t;
    t.banca = banca.nome;
    std::vector<std::string> finalita = FinalitaSpuntate(b);
    if (finalita.empty()) {
        finalita.push_back(FinalitaPrincipale(banca.tiposin, banca.nome));
    }
    // Each purpose gets its own basis, but all of them share the same art9 text and the bank's
    // xFonteNormativa as the norm.
    for (auto& f : finalita) {
        // art6 is computed before `f` is moved into the basis; reading `f` after the move would
        // find it emptied.
        const std::string art6 = Art6Per(f);
        t.basi.push_back({std::move(f), art6, art9, b.xFonteNormativa});
    }
    t.conservazione = ConservazionePer(banca.tiposin);
    t.trasferimento = b.xDiffusioneEstero;
    t.creato = oggi;
    t.aggiornato = oggi;
    return t;
}

void SezRegistroTrattamenti::CaricaSezione(const TDatiNodo& lista) {
    // Each load replaces the whole list, so entries from a previous load never linger.
    voci.clear();
    const int32_t n = ConteggioLista(lista, "NumTrattamenti", interazione());
    for (int32_t i = 0; i < n; ++i) {
        Trattamento t;
        t.banca = LeggiValoreN(lista, "TrattamentoBanca", i);
        t.destinatari = LeggiValoreN(lista, "TrattamentoDestinatari", i);
        t.trasferimento = BoolDaTesto(LeggiValoreN(lista, "TrattamentoTrasferimento", i));
        t.paesi = LeggiValoreN(lista, "TrattamentoPaesi", i);
        t.garanzie = LeggiValoreN(lista, "TrattamentoGaranzie", i);
        // The measures are a multi-line memo keyed by name plus index, not an indexed single
        // value.
        t.misure = LeggiMemo(lista, "TrattamentoMisure" + std::to_string(i));
        t.creato = LeggiValoreN(lista, "TrattamentoCreato", i);
        t.aggiornato = LeggiValoreN(lista, "TrattamentoAggiornato", i);
        voci.push_back(std::move(t));
    }
    // Bases and retention rows name their bank; a row whose bank has no entry has nowhere to go.
    const int32_t nb = ConteggioLista(lista, "NumBasi", interazione());
    for (int32_t j = 0; j < nb; ++j) {
        const std::string banca = LeggiValoreN(lista, "BaseBanca", j);
        // Bank names are compared exactly here, unlike Voce, which ignores case. If two entries
        // share a name, all rows go to the first.
        auto it = std::find_if(voci.begin(), voci.end(), [&](const Trattamento& t) { return t.banca == banca; });
        if (it != voci.end()) {
            it->basi.push_back({LeggiValoreN(lista, "BaseFinalita", j), LeggiValoreN(lista, "BaseArt6", j),
                                LeggiValoreN(lista, "BaseArt9", j), LeggiValoreN(lista, "BaseNorma", j)});
        }
    }
    const int32_t nc = ConteggioLista(lista, "NumConservazioni", interazione());
    for (int32_t k = 0; k < nc; ++k) {
        const std::string banca = LeggiValoreN(lista, "ConservazioneBanca", k);
        auto it = std::find_if(voci.begin(), voci.end(), [&](const Trattamento& t) { return t.banca == banca; });
        if (it != voci.end()) {
            it->conservazione.push_back(
                {LeggiValoreN(lista, "ConservazioneCategoria", k), LeggiValoreN(lista, "ConservazionePeriodo", k)});
        }
    }
}

TDatiNodo SezRegistroTrattamenti::SalvaSezione() const {
    TDatiNodo d;
    // The totals are written before the flat lists so that load knows how many indexed rows to
    // read.
    ScriviValore(d, "NumTrattamenti", std::to_string(voci.size()));
    std::size_t basi = 0;
    std::size_t conservazioni = 0;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const Trattamento& t = voci[i];
        const int n = static_cast<int>(i);
        ScriviValoreN(d, "TrattamentoBanca", n, UnaRiga(t.banca));
        ScriviValoreN(d, "TrattamentoDestinatari", n, UnaRiga(t.destinatari));
        ScriviValoreN(d, "TrattamentoTrasferimento", n, ValoreBool(t.trasferimento));
        ScriviValoreN(d, "TrattamentoPaesi", n, UnaRiga(t.paesi));
        ScriviValoreN(d, "TrattamentoGaranzie", n, UnaRiga(t.garanzie));
        ScriviMemo(d, "TrattamentoMisure" + std::to_string(i), t.misure);
        ScriviValoreN(d, "TrattamentoCreato", n, UnaRiga(t.creato));
        ScriviValoreN(d, "TrattamentoAggiornato", n, UnaRiga(t.aggiornato));
        basi += t.basi.size();
        conservazioni += t.conservazione.size();
    }
    ScriviValore(d, "NumBasi", std::to_string(basi));
    // `j` runs across all entries, not per entry. Each basis row is tagged with its entry's bank,
    // and that tag is the only link load has back to the entry.
    int j = 0;
    for (const auto& t : voci) {
        for (const auto& b : t.basi) {
            ScriviValoreN(d, "BaseBanca", j, UnaRiga(t.banca));
            ScriviValoreN(d, "BaseFinalita", j, UnaRiga(b.finalita));
            ScriviValoreN(d, "BaseArt6", j, UnaRiga(b.art6));
            ScriviValoreN(d, "BaseArt9", j, UnaRiga(b.art9));
            ScriviValoreN(d, "BaseNorma", j, UnaRiga(b.norma));
            ++j;
        }
    }
    ScriviValore(d, "NumConservazioni", std::to_string(conservazioni));
    int k = 0;
    for (const auto& t : voci) {
        for (const auto& c : t.conservazione) {
            ScriviValoreN(d, "ConservazioneBanca", k, UnaRiga(t.banca));
            ScriviValoreN(d, "ConservazioneCategoria", k, UnaRiga(c.categoria));
            ScriviValoreN(d, "ConservazionePeriodo", k, UnaRiga(c.periodo));
            ++k;
        }
    }
    return d;
}

// Returns the first entry whose name matches ignoring case. The pointer points into `voci` and is
// valid only until the vector changes.
const Trattamento* SezRegistroTrattamenti::Voce(std::string_view banca) const {
    for (const auto& t : voci) {
        if (UgualiSenzaMaiuscole(t.banca, banca)) {
            return &t;
        }
    }
    return nullptr;
}

Trattamento SezRegistroTrattamenti::VoceOPredefinita(const BancaDatiProgetto& banca, const std::string& oggi) const {
    if (const Trattamento* t = Voce(banca.nome)) {
        // Returns a copy. A default built here is not added to `voci`.
        return *t;
    }
    return TrattamentoPredefinito(banca, oggi);
}

void SezRegistroTrattamenti::Imposta(Trattamento voce, const std::string& oggi) {
    voce.aggiornato = oggi;
    // The date comes from `voce` itself: a replaced entry takes `voce`'s creato, or today if
    // empty, not the one it had stored.
    if (voce.creato.empty()) {
        voce.creato = oggi;
    }
    if (const Trattamento* t = Voce(voce.banca)) {
        // The matched pointer is turned back into an index by subtracting the start of the vector.
        // Replacing in place keeps the bank's position in the list.
        voci[static_cast<std::size_t>(t - voci.data())] = std::move(voce);
    } else {
        voci.push_back(std::move(voce));
    }
    Salva();
}

} // namespace custos
