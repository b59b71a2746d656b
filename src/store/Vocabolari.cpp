/*
 * Holds the fixed Italian texts the core offers as choices. There are plain lists of strings, four
 * default topics each pairing a list of risks with a matching list of measures, and three lists of
 * measure texts that each carry a flag. Every function builds its list in a function-local static
 * on its first call, converting the UTF-8 literals to Windows-1252. It then returns a const
 * reference that stays valid until the program ends, so all callers share one copy. The order of
 * the entries is kept exactly as written.
 */
#include "store/Vocabolari.h"

#include "store/Testo.h"

// Literals are UTF-8 in the source and converted once to the core's Windows-1252.
namespace custos {
namespace {

// Converts the literals in the given order; reserve sizes the vector once. Cp1252DaUtf8 throws
// ErroreDati on the first literal that holds a character Windows-1252 cannot store, so an entry
// with such a character makes its list fail on first use.
std::vector<std::string> Cp(std::initializer_list<const char*> voci) {
    std::vector<std::string> out;
    out.reserve(voci.size());
    for (const char* v : voci) {
        out.push_back(Cp1252DaUtf8(v));
    }
    return out;
}

} // namespace

// 24 entries. "Formazione professionale" also appears in FinalitaPersonale, spelled the same, so
// comparing by text alone cannot tell which list an entry came from.
const std::vector<std::string>& FinalitaGenerali() {
    // Built on the first call; C++ makes that initialisation happen once even when several threads
    // call at the same time. If the conversion throws, the static stays unbuilt and the next call
    // tries again, which fails the same way because the literals do not change.
    static const std::vector<std::string> voci = Cp({
        "Concorsi interni",
        "Test attitudinali",
        "Formazione professionale",
        "Collocazione personale dipendente all'esterno",
        "Programmazione delle attività (pianificazione e monitoraggio dei compiti, del volume di lavoro e delle prestazioni lavorative)",
        "Gestione del patrimonio mobiliare e immobiliare",
        "Gestione del contenzioso (inadempimenti contrattuali, diffide, transazioni, recupero crediti, arbitrati, controversie giudiziarie)",
        "Servizi di controllo interno (della sicurezza della produttività, della qualità dei servizi, dell'integrità del patrimonio)",
        "Servizi sociali e di assistenza",
        "Attività di previdenza",
        "Attività di volontariato",
        "Attività di solidarietà e beneficenza",
        "Attività politica",
        "Attività sindacale",
        "Informazione radio - televisiva",
        "Informazione per via telematica",
        "Quotidiani periodici ed altre informazioni",
        "Libri ed altre attività editoriali",
        "Informazione scientifica e giuridica",
        "Istruzione ed assistenza scolastica (amministrazione di scolari e studenti, organizzazione dell'attività di insegnamento e valutazione; assistenza, anche a fini di orientamento anche a fini professionale; sussidi, borse e assegni ecc.)",
        "Istruzione ed assistenza universitaria (amministrazione di scolari e studenti, organizzazione dell'attività di insegnamento e valutazione; assistenza, anche a fini di orientamento anche a fini professionale; sussidi, borse e assegni ecc.)",
        "Attività artistiche e culturali",
        "Attività turistiche e ricreative",
        "Attività sportive",
    });
    // A reference to the static, so a caller that wants to change the list must copy it first.
    return voci;
}

// 11 entries. "Istruzione ed assistenza scolastica" and "...universitaria" here are only the
// openings of the FinalitaGenerali entries, which continue with a parenthesis, so a text
// comparison does not match them.
const std::vector<std::string>& FinalitaPersonale() {
    static const std::vector<std::string> voci = Cp({
        "Trattamento giuridico ed economico del personale",
        "Gestione del personale",
        "Reclutamento, selezione, valutazione e monitoraggio del personale",
        "Formazione professionale",
        "Adempimento di obblighi fiscali e contabili",
        "Adempimenti connessi al versamento delle quote di iscrizione a sindacati o all'esercizio di diritti sindacali",
        "Igiene e sicurezza del lavoro",
        "Programmazione delle attività",
        "Gestione dei fornitori",
        "Istruzione ed assistenza scolastica",
        "Istruzione ed assistenza universitaria",
    });
    return voci;
}

// Two entries, spelled byte for byte as in FinalitaPersonale, so a text comparison finds them in
// either list.
const std::vector<std::string>& FinalitaFornitori() {
    static const std::vector<std::string> voci = Cp({
        "Adempimento di obblighi fiscali e contabili",
        "Gestione dei fornitori",
    });
    return voci;
}

// 26 entries. Every entry of ModalitaNonInformatizzate is also here, spelled the same.
const std::vector<std::string>& ModalitaInformatizzate() {
    static const std::vector<std::string> voci = Cp({
        "Raccolta di dati presso l'interessato",
        "Raccolta di dati presso persone diverse dall'interessato",
        "Raccolta di dati a domicilio",
        "Elaborazione di dati per via telefonica o telematica",
        "Raccolta e diffusione di dati via cavo o satellite",
        "Raccolta dati mediante impianti di videoregistrazione",
        "Raccolta dati mediante impianti di videosorveglianza",
        "Raccolta dati tramite schede o coupon",
        "Raccolta dati in luoghi pubblici o aperti al pubblico",
        "Raccolta di dati ai fini di trattamento da parte di terzi",
        "Uso di strumenti di intercettazione sonora e visiva",
        "Registrazione ed elaborazione su supporto cartaceo",
        "Registrazione ed elaborazione su supporto magnetico",
        "Impiego di supporti audiovisivi",
        "Organizzazione degli archivi in forma prevalentemente automatizzata",
        "Organizzazione degli archivi in forma prevalentemente non automatizzata",
        "Elaborazione di dati raccolti da terzi",
        "Affidamento a terzi di operazioni di elaborazione",
        "Trattamenti temporanei finalizzati ad una rapida aggregazione dei dati o alla loro trasformazione in forma anonima",
        "Predisposizione di informative relative ad inizi o sospetti di frode o truffa",
        "Adozioni di decisioni esclusivamente mediante mezzi automatizzati",
        "Creazione di profili professionali o relativi a candidati",
        "Creazione di profili relativi a clienti, fornitori o consumatori",
        "Creazione di altri profili",
        "Verifiche e modifiche dei dati solo ad istanza di parte",
        "Raccolta di dati presso registri, elenchi atti o documenti pubblici",
    });
    return voci;
}

// 14 entries, each identical to an entry of ModalitaInformatizzate and in the same relative order.
// Editing the spelling in one list and not the other breaks that match.
const std::vector<std::string>& ModalitaNonInformatizzate() {
    static const std::vector<std::string> voci = Cp({
        "Raccolta di dati presso l'interessato",
        "Raccolta di dati presso persone diverse dall'interessato",
        "Elaborazione di dati per via telefonica o telematica",
        "Raccolta e diffusione di dati via cavo o satellite",
        "Raccolta dati tramite schede o coupon",
        "Raccolta dati in luoghi pubblici o aperti al pubblico",
        "Raccolta di dati ai fini di trattamento da parte di terzi",
        "Registrazione ed elaborazione su supporto cartaceo",
        "Organizzazione degli archivi in forma prevalentemente non automatizzata",
        "Affidamento a terzi di operazioni di elaborazione",
        "Trattamenti temporanei finalizzati ad una rapida aggregazione dei dati o alla loro trasformazione in forma anonima",
        "Creazione di profili professionali o relativi a candidati",
        "Verifiche e modifiche dei dati solo ad istanza di parte",
        "Raccolta di dati presso registri, elenchi atti o documenti pubblici",
    });
    return voci;
}

// 19 entries. The long entries stay single strings with their parentheses and semicolons inside,
// and "n°" converts to a single byte because that character lies in the 0xA0-0xFF range.
const std::vector<std::string>& NaturaDati() {
    static const std::vector<std::string> voci = Cp({
        "Origini razziali ed etniche",
        "Convinzioni religiose; adesione ad organizzazione a carattere religioso",
        "Convinzioni filosofiche o di altro genere, adesione ad organizzazione a carattere filosofico",
        "Opinioni politiche",
        "Adesione a partiti od organizzazioni a carattere politico",
        "Adesione a sindacati o organizzazione a carattere sindacale",
        "Stato di salute",
        "Vita sessuale",
        "Informazioni concernenti i provvedimenti giudiziari di cui all'art. 686, commi 1, lett. A) e d), 2 e 3, del codice di procedura penale",
        "Informazioni concernenti taluni provvedimenti giudiziari",
        "Codice fiscale ed altri numeri di identificazione personale (carte sanitarie)",
        "Nominativo indirizzo o altri elementi di identificazione personale (nome, cognome, età, sesso, luogo e data di nascita; indirizzo privato, indirizzo di lavoro, n° di telefono o di fax o posta elettronica; posizioni rispetto agli obblighi militari; n° carta di identità, passaporto, patente di guida; n° di posizione previdenziale o assistenziale; targa automobilistica; dati fisici: altezza, peso ecc.)",
        "Dati relativi alla famiglia e a situazioni personali (stato civile, minori, figli soggetti a carico, consanguinei, altri appartenenti al nucleo famigliare)",
        "Lavoro (occupazione attuale, precedente; informazione sul reclutamento, sul tirocinio o sulla formazione professionale; informazione sulla sospensione o interruzione del rapporto di lavoro o sul passaggio ad altra occupazione; curriculum vitae o lavorativo, competenze professionali; retribuzioni assegni, integrazioni salariali o trattenute; beni aziendali in possesso del dipendente; dati sulla gestione e sulla valutazione delle attività lavorative; cariche pubbliche rivestite)",
        "Attività economiche, commerciali, finanziarie e assicurative (dati contabili, ordini, buoni di spedizione, fatture; articoli, prodotti, servizi; contratti accordi transazioni; identificativi finanziari; redditi beni patrimoniali, investimenti, passività, solvibilità; prestiti, mutui, ipoteche, crediti, indennità, benefici, concessioni, donazioni, sussidi, contributi; dati assicurativi e previdenziali)",
        "Istruzione e cultura (curriculum di studi e accademico; pubblicazioni di articoli, monografie, relazioni, materiale audiovisivo; titolo di studio)",
        "Beni, proprietà, possesso (proprietà, possessi, locazioni; beni e servizi forniti ed ottenuti)",
        "Dati sul comportamento (creazione di profili di utenti, consumatori, contribuenti ecc.; profili della personalità e dei tratti caratteriali)",
        "Abitudini di vita o di consumo (viaggi, spostamenti o preferenze o esigenze alimentari; dati sull'appartenenza ad associazioni diverse da quelle di carattere religioso, filosofico e politico o sindacale; licenze di caccia o pesca, autorizzazioni; dati relativi ad attività sportive o agonistiche)",
    });
    return voci;
}

// 36 entries, all starting with a capital letter, like the lists above.
const std::vector<std::string>& ComunicazioneDiffusione() {
    static const std::vector<std::string> voci = Cp({
        "Organi costituzionali o di rilievo costituzionale",
        "Organismi sanitari, personale medico e paramedico",
        "Istituti e scuole di ogni ordine e grado ed università",
        "Enti previdenziali ed assistenziali",
        "Forze armate",
        "Forze di polizia",
        "Uffici giudiziari",
        "Enti locali",
        "Associazioni di enti locali",
        "Enti pubblici non economici",
        "Camere di commercio, industria, artigianato ed agricoltura",
        "Altre amministrazioni pubbliche",
        "Enti pubblici economici",
        "Ordini e collegi professionali",
        "Datori di lavoro",
        "Organismi per il collegamento occupazionale",
        "Agenzie di intermediazione",
        "Associazione di imprenditori e di imprese",
        "Organizzazioni sindacali e patronati",
        "Organismi paritetici in materia di lavoro",
        "Istituzione di formazione professionale",
        "Consulenti e liberi professionisti anche in forma associata",
        "Società e imprese",
        "Società controllanti",
        "Società controllate e collegate",
        "Banche ed istituti di credito",
        "Intermediari finanziari non bancari",
        "Centrali dei rischi",
        "Imprese di assicurazione",
        "Associazioni e fondazioni",
        "Organizzazioni di volontariato",
        "Soci associati ed iscritti",
        "Abbonati",
        "Clienti ed utenti",
        "Familiari dell'interessato",
        "Diffusione al pubblico",
    });
    return voci;
}

// 23 entries. Unlike the other lists, they start with a lower-case letter, and the conversion
// keeps them that way.
const std::vector<std::string>& CategorieInteressati() {
    static const std::vector<std::string> voci = Cp({
        "personale dipendente",
        "lavoratori autonomi",
        "candidati da considerare per l'instaurazione di un rapporto di lavoro",
        "consulenti e liberi professionisti, anche in forma associata",
        "agenti e rappresentanti",
        "soci, associati ed iscritti",
        "clienti ed utenti",
        "potenziali clienti",
        "consumatori",
        "abbonati",
        "fornitori",
        "commercianti",
        "artigiani",
        "agricoltori",
        "imprenditori e piccoli imprenditori",
        "soggetti o organismi pubblici",
        "personale pubblico dirigenziale e magistrati",
        "pazienti",
        "malati gravi o sottoposti a particolari cure",
        "aderenti ad associazioni politiche, religiose o sindacali",
        "detenuti o sottoposti a misure di sicurezza o di prevenzione",
        "scolari studenti di ogni ordine e grado",
        "familiari dell'interessato",
    });
    return voci;
}

// The lambda runs once, on the first call, and its vector becomes the static. The four topics are
// appended in the order their titles should appear.
const std::vector<ArgomentoPredefinito>& ArgomentiPredefiniti() {
    static const std::vector<ArgomentoPredefinito> argomenti = [] {
        std::vector<ArgomentoPredefinito> a;
        // Holds a title, a list of risks and a list of measures. Both lists have 14 entries here,
        // and the measure at each position goes with the risk at the same position, as with
        // "Fotocopia abusiva" and "Fotocopiatrice con chiave". A measure string can hold several
        // measures, separated by a backslash followed by "par"; the doubled backslash in the
        // source stores a single one.
        a.push_back({Cp1252DaUtf8("Protezione dati trattati con strumenti non automatizzati"),
                     Cp({
                         "Accesso archivi dati comuni",
                         "Accesso archivi dati sensibili o giudiziari",
                         "Fotocopia abusiva",
                         "Presa visione abusiva atti",
                         "Uso non autorizzato dei dati",
                         "Comunicazione illegale dei dati e dei documenti",
                         "Diffusione illegale dei dati",
                         "Distruzione documento o atti",
                         "Furto dei documento o atti",
                         "Ignoranza procedure gestione",
                         "Mancata conservazione o restituzione dei documenti",
                         "Mancata chiusura dei contenitori",
                         "Mancata distruzione dei supporti raggiunta la finalità",
                         "Mancato rispetto divieto di accesso",
                     }),
                     Cp({
                         "Chiusura a chiave \\par Procedura gestione chiavi \\par Assegnazione incarico \\par Cartelli Segnaletici",
                         "Armadi chiusi a chiave \\par Custodia in cassaforte \\par Sistemi di allarme \\par Videoregistrazione \\par Registrazione accessi \\par Carico/scarico documenti \\par Smart card \\par Rilevazioni biometriche \\par badge",
                         "Fotocopiatrice con chiave \\par Registrazione numero copie",
                         "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Chiusura a chiave \\par Istruzione incaricati",
                         "Istruzione incaricati \\par Sanzioni disciplinari",
                         "Istruzione incaricati",
                         "Controllo fotocopiatura \\par Contr. Ripr. audio/video \\par Istruzione incaricati",
                         "Registro distruzione",
                         "Videoregistrazione \\par Sistemi di allarme \\par Armadi chiusi a chiave \\par Casseforti \\par Rilevazione accessi \\par Vigilanza",
                         "Informazioni \\par Formazione del personale \\par Circolari",
                         "Sanzioni disciplinari \\par Verifiche",
                         "Sanzioni disciplinari \\par Verifiche",
                         "Sanzioni disciplinari",
                         "Sanzioni disciplinari",
                     })});
        // 11 risks and 11 measure strings, paired by position as in the first topic. Several
        // neighbouring measure strings repeat the same text.
        a.push_back({Cp1252DaUtf8("Protezione trasmissione dati"),
                     Cp({
                         "Intercettazione dati",
                         "Sottrazione dati",
                         "Distruzione dati",
                         "Alterazione dati",
                         "Perdita dati",
                         "Errore invio",
                         "Mancata destinazione",
                         "Guasto tecnologico",
                         "Interruzione trasmissione",
                         "Errore umano",
                         "Dolo",
                     }),
                     Cp({
                         "Crittografia \\par Firma digitale \\par Firewall \\par Formazione personale \\par Rapporti provider",
                         "Crittografia \\par Firma digitale \\par Firewall \\par Rapporti provider \\par Back-up \\par Log file",
                         "Crittografia \\par Firma digitale \\par Firewall \\par Back-up \\par Log file",
                         "Crittografia \\par Firma digitale \\par Firewall \\par Back-up \\par Log file",
                         "Back-up \\par Log file",
                         "Gestione risorse umane \\par Log file",
                         "Rapporti provider \\par Gestione risorse umane",
                         "Back-up \\par Manutenzione \\par Assistenza",
                         "Rapporti provider \\par Formazione personale",
                         "Formazione personale",
                         "Firewall \\par Log file \\par Back-up",
                     })});
        // 19 risks and 19 measure strings, paired by position. Adding or removing a risk needs the
        // matching change in the measure list, or every later pair shifts.
        a.push_back({Cp1252DaUtf8("Protezione integrità dati automatizzati"),
                     Cp({
                         "Accesso abusivo",
                         "Presa visione abusiva",
                         "Copia abusiva",
                         "Virus HW e SW",
                         "Guasto Tecnologico",
                         "Malfunzionamento HW",
                         "Malfunzionamento SW",
                         "Alterazione HW e SW",
                         "Furto HW",
                         "Furto o copiatura SW",
                         "Disastro Naturale",
                         "Uso Non autorizzato",
                         "Manzanza di alimentazione",
                         "Distruzione",
                         "Distruzione HW e SW",
                         "Alterazione dolosa o colposa",
                         "Ignoranza procedurale",
                         "Ignoranza misure minime",
                         "Assenza personale",
                     }),
                     Cp({
                         "Formazione \\par Autorizzazioni accesso \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file",
                         "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file",
                         "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file",
                         "Antivirus aggiornato almeno ogni sei mesi \\par Assistenza \\par Back-up \\par Log file",
                         "Manutenzione \\par Back-up \\par Log file",
                         "Assistenza \\par Back-up",
                         "Assistenza \\par Back-up",
                         "Assistenza \\par Back-up \\par Log file",
                         "Chiusura a chiave \\par Sistemi di allarme \\par Registro controllo accessi \\par Back-up \\par Videosorveglianza",
                         "Videosorveglianza \\par Password \\par User-id \\par Back-up \\par Log file",
                         "Formazione \\par Piano di emergenza \\par Linee guida \\par Dispositivi antincendio \\par Back-up",
                         "Formazione \\par Linee guida \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Back-up \\par Log file",
                         "Gruppo di continuità \\par manutenzione \\par Back-up",
                         "Password \\par User-id \\par Log file \\par Back-up",
                         "Password \\par User-id \\par Log file \\par Back-up",
                         "Password \\par User-id \\par Back-up \\par Log file",
                         "Formazione \\par Informazione \\par Back-up",
                         "Formazione e Informazione \\par Back-up",
                         "Gestione risorse umane",
                     })});
        // 9 risks and 9 measure strings, paired by position, for example "Incendio" with "Sistemi
        // antincendio \par Piano di emergenza".
        a.push_back({Cp1252DaUtf8("Protezione aree e locali"),
                     Cp({
                         "Ingresso non controllato",
                         "Ingresso non autorizzato",
                         "Incendio",
                         "Allagamento",
                         "Cedimento strutturale",
                         "Sabotaggio",
                         "Terremoto",
                         "Cortocircuito",
                         "Mancanza energia elettrica",
                     }),
                     Cp({
                         "Vigilanza \\par Sistemi di allarme \\par Videoregistrazioni \\par Registro controllo accessi \\par Badge controllo accessi \\par Sistemi biometrici contr. Acc. \\par Smart Card contr. Accessi",
                         "Registro controllo accessi \\par Autenticazione accessi \\par Badge controllo accessi \\par Sistemi biometrici contr. Acc. \\par Smart Card contr. Accessi",
                         "Sistemi antincendio \\par Piano di emergenza",
                         "Piano di emergenza",
                         "Costruzione antisismica",
                         "Videoregistrazioni \\par Registro controllo accessi",
                         "Costruzione antisismica \\par Piano di emergenza",
                         "Impianto certificato",
                         "Gruppo di alimentazione elet. \\par Dispositivi di emergenza",
                     })});
        // The vector becomes the static; nothing changes it afterwards.
        return a;
    }();
    return argomenti;
}

// 12 entries, each a text with a flag; the flag is true on 9 of them, and false on "formazione
// professionale", "registrazione delle consultazioni" and "piano di disaster recovery".
const std::vector<VoceMisura>& VociMisureOrganizzative() {
    static const std::vector<VoceMisura> voci = [] {
        std::vector<VoceMisura> v;
        // Each text is converted on its own with Cp1252DaUtf8, because every entry also carries
        // its flag and Cp handles plain strings only.
        v.push_back({Cp1252DaUtf8("analisi dei rischi"), true});
        v.push_back({Cp1252DaUtf8("prescrizione di linee-guida di sicurezza"), true});
        v.push_back({Cp1252DaUtf8("altre istruzioni interne"), true});
        v.push_back({Cp1252DaUtf8("assegnazione di incarichi"), true});
        v.push_back({Cp1252DaUtf8("redazione di appositi mansionari"), true});
        v.push_back({Cp1252DaUtf8("formazione professionale"), false});
        v.push_back({Cp1252DaUtf8("classificazione dei dati"), true});
        v.push_back({Cp1252DaUtf8("registrazione delle consultazioni"), false});
        v.push_back({Cp1252DaUtf8("documentazione dei controlli periodici"), true});
        // The same text, with the same flag, is also an entry of VociMisureLogiche.
        v.push_back({Cp1252DaUtf8("verifiche periodiche su dati o trattamenti non consentiti o non corretti"), true});
        v.push_back({Cp1252DaUtf8("distruzione controllata dei supporti"), true});
        v.push_back({Cp1252DaUtf8("piano di disaster recovery"), false});
        return v;
    }();
    return voci;
}

// 13 entries; only the last two carry a true flag.
const std::vector<VoceMisura>& VociMisureFisiche() {
    static const std::vector<VoceMisura> voci = [] {
        std::vector<VoceMisura> v;
        v.push_back({Cp1252DaUtf8("vigilanza della sede"), false});
        v.push_back({Cp1252DaUtf8("ingresso controllato nei locali ove ha luogo il trattamento"), false});
        v.push_back({Cp1252DaUtf8("sistemi di allarme e/o di sorveglianza antintrusione"), false});
        // Also an entry of VociMisureLogiche, with the same text and flag.
        v.push_back({Cp1252DaUtf8("registrazione degli accessi"), false});
        v.push_back({Cp1252DaUtf8("autenticazione degli accessi"), false});
        v.push_back({Cp1252DaUtf8("custodia in classificatori o armadi non accessibili"), false});
        v.push_back({Cp1252DaUtf8("custodia in armadi blindati e/o ignifughi"), false});
        v.push_back({Cp1252DaUtf8("deposito in cassaforte"), false});
        v.push_back({Cp1252DaUtf8("custodia dei supporti in contenitori sigillati"), false});
        v.push_back({Cp1252DaUtf8("dispositivi antincendio"), false});
        v.push_back({Cp1252DaUtf8("continuità dell'alimentazione elettrica"), false});
        // Also an entry of VociMisureLogiche, with the same text and flag.
        v.push_back({Cp1252DaUtf8("controllo sull'operato degli addetti alla manutenzione"), true});
        v.push_back({Cp1252DaUtf8("verifica della leggibilità dei supporti"), true});
        return v;
    }();
    return voci;
}

// 17 entries, 5 of them with a true flag. Three texts also appear in the lists above with the same
// flag, so a text alone does not say which list an entry came from.
const std::vector<VoceMisura>& VociMisureLogiche() {
    static const std::vector<VoceMisura> voci = [] {
        std::vector<VoceMisura> v;
        v.push_back({Cp1252DaUtf8("identificazione dell'incaricato e/o dell'utente"), false});
        v.push_back({Cp1252DaUtf8("autenticazione dell'incaricato e/o dell'utente"), false});
        v.push_back({Cp1252DaUtf8("controllo degli accessi a dati e programmi"), false});
        v.push_back({Cp1252DaUtf8("registrazione degli accessi"), false});
        v.push_back({Cp1252DaUtf8("controlli aggiornati antivirus"), false});
        v.push_back({Cp1252DaUtf8("sottoscrizione elettronica"), false});
        v.push_back({Cp1252DaUtf8("cifratura dei dati memorizzati"), false});
        v.push_back({Cp1252DaUtf8("cifratura dei dati trasmessi"), false});
        // The two annotation entries are the only adjacent pair with a true flag in this list.
        v.push_back({Cp1252DaUtf8("annotazione della fonte dei dati"), true});
        v.push_back({Cp1252DaUtf8("annotazione del responsabile dell'operazione"), true});
        v.push_back({Cp1252DaUtf8("rilevazione di intercettazioni"), false});
        v.push_back({Cp1252DaUtf8("monitoraggio continuo delle sessioni di lavoro"), false});
        v.push_back({Cp1252DaUtf8("sospensione automatica delle sessioni di lavoro"), false});
        v.push_back({Cp1252DaUtf8("verifiche periodiche su dati o trattamenti non consentiti o non corretti"), true});
        v.push_back({Cp1252DaUtf8("verifiche automatizzate dei requisiti dei dati"), false});
        v.push_back({Cp1252DaUtf8("controllo sull'operato degli addetti alla manutenzione"), true});
        v.push_back({Cp1252DaUtf8("controllo dei supporti consegnati in manutenzione"), true});
        // Built in the same way as the two lists above and kept for the rest of the run.
        return v;
    }();
    return voci;
}

} // namespace custos
