#!/usr/bin/env python3
"""Builds the sample school shipped in data/esempi/ from the readable tables below.

Writes Scuola_Esempio.json (the project as custos-cli exports it) and the staff
interchange files panagral.txt and pservizi.txt.  Standard library only.

    scripts/gen-sample-school.py [OUTDIR]      (default: data/esempi next to this script)
"""

import json
import sys
from pathlib import Path

CRLF = "\r\n"

# ---------------------------------------------------------------------------
# School and data controller
# ---------------------------------------------------------------------------

# The school's name is computed by the program from the installation's heading and name;
# the sample stores what an installation set up for this school would compute.
INTESTAZIONE_SCUOLA = "Istituto Comprensivo Statale"
NOME_SCUOLA = "Vallerosa"
CITTA_SCUOLA = "Montecalvo Fiorito"
SCUOLA_NOME = INTESTAZIONE_SCUOLA + " - " + NOME_SCUOLA

SCUOLA = {
    "indirizzo": "Via dei Tigli, 14",
    "cap": "06099",
    "provincia": "PG",
    "comune": CITTA_SCUOLA,
    "data_inizio": "15/09/2026",
    "nuova_revisione": False,
    "num_revisione": "02",
    "note": [
        "Istituto comprensivo con sede centrale in Via dei Tigli (segreteria, presidenza e scuola",
        "secondaria di primo grado), il plesso di scuola primaria di Colle Alto e la scuola",
        "dell'infanzia Girasole.",
        "",
        "Documento sulla sicurezza riesaminato ogni anno entro il 31 marzo e ogni volta che",
        "cambiano le persone incaricate, le banche dati o gli strumenti.",
    ],
}

TITOLARE = {
    "TitolareNome": SCUOLA_NOME,
    "TitolareProtempore": "Dirigente Scolastico Dott.ssa Marta Ceccarelli",
    "TitolareIndirizzo": SCUOLA["indirizzo"],
    "TitolareComune": SCUOLA["comune"],
    "TitolareCap": SCUOLA["cap"],
    "TitolareProvincia": SCUOLA["provincia"],
}

# ---------------------------------------------------------------------------
# Places and persons ("Anagrafica")
# ---------------------------------------------------------------------------

SEDE = "Via dei Tigli, 14"

# presso, indirizzo, comune, cap, provincia, esterno
LUOGHI = [
    ("Segreteria", SEDE, CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Presidenza", SEDE, CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Archivio", SEDE + " (piano seminterrato)", CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Laboratorio di informatica", SEDE, CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Scuola secondaria di primo grado", SEDE, CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Scuola primaria Colle Alto", "Via del Mulino, 3 - fraz. Colle Alto", CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Scuola dell'infanzia Girasole", "Piazza della Pieve, 2", CITTA_SCUOLA, "06099", "PG", "NO"),
    ("Studio Associato Conti & Marinelli", "Corso Garibaldi, 41", "Pontevalle", "06085", "PG", "SI"),
]

# nome, pro tempore, indirizzo, comune, cap, provincia, dispositivi installati
INSTALLATORI = [
    ("Rete Sicura Informatica S.n.c.", "Sig. Davide Orsini, socio amministratore",
     "Via dell'Artigianato, 22", "Pontevalle", "06085", "PG",
     "Firewall perimetrale, server di rete con unità di backup, gruppi di continuità, "
     "antivirus centralizzato sulle postazioni di segreteria"),
    ("Elettrosistemi Bracci S.r.l.", "Ing. Paola Bracci, legale rappresentante",
     "Zona Artigianale Le Fornaci, 5", CITTA_SCUOLA, "06099", "PG",
     "Impianto di allarme antintrusione e rilevatori di fumo della sede centrale"),
]

DSGA = "Direttore dei Servizi Generali ed Amministrativi"
COLL = "Collaboratori Scolastici"

# cognome, nome, profilo, presso, area
RESP_INTERNI = [
    ("Rinaldi", "Laura", DSGA, "Segreteria, Archivio", "Servizi amministrativi e contabili"),
    ("Bellucci", "Paolo", "Docente", "Presidenza", "Collaboratore del Dirigente - area didattica"),
]

# responsabile, indirizzo, comune, cap, provincia, contratto, finalita
RESP_ESTERNI = [
    ("Studio Associato Conti & Marinelli", "Corso Garibaldi, 41", "Pontevalle", "06085", "PG",
     "Convenzione prot. n. 2841/C14 del 03/09/2026 - elaborazione retribuzioni e adempimenti fiscali",
     "Adempimento di obblighi fiscali e contabili"),
    ("Dott. Enrico Valli - medico competente", "Via San Biagio, 9", CITTA_SCUOLA, "06099", "PG",
     "Incarico prot. n. 3012/A26 del 15/09/2026 - sorveglianza sanitaria dei lavoratori",
     "Servizi sociali e di assistenza"),
    ("Cooperativa Sociale L'Aquilone", "Via Roma, 120", "Pontevalle", "06085", "PG",
     "Convenzione con il Comune per l'assistenza educativa agli alunni disabili, a.s. 2026/2027",
     "Istruzione ed assistenza scolastica (amministrazione di scolari e studenti, organizzazione "
     "dell'attività di insegnamento e valutazione; assistenza, anche a fini di orientamento anche a "
     "fini professionale; sussidi, borse e assegni ecc.)"),
    ("Rete Sicura Informatica S.n.c.", "Via dell'Artigianato, 22", "Pontevalle", "06085", "PG",
     "Contratto di assistenza tecnica prot. n. 112/B15 del 12/01/2026",
     "Servizi di controllo interno (della sicurezza della produttività, della qualità dei servizi, "
     "dell'integrità del patrimonio)"),
]

RESP_ACCESSO = [
    ("Fabbri", "Giuseppe", COLL, "Segreteria, Presidenza, Archivio", "Apertura e chiusura della sede centrale"),
    ("Santoni", "Rita", COLL, "Scuola primaria Colle Alto", "Apertura e chiusura del plesso"),
    ("Tosi", "Mario", COLL, "Scuola dell'infanzia Girasole", "Apertura e chiusura del plesso"),
]

RESP_SISTEMA = [
    ("Marchetti", "Stefano", "ATA", "Laboratorio di informatica, Segreteria",
     "Assistente tecnico - rete, server e postazioni"),
]

RESP_PASSWORD = [
    ("Rinaldi", "Laura", DSGA, "Segreteria", "Custodia delle buste sigillate con le parole chiave"),
    ("Gentili", "Anna", "ATA", "Segreteria", "Sostituisce il DSGA in caso di assenza"),
]

INCARICATI = [
    ("Gentili", "Anna", "ATA", "Segreteria", "Area personale"),
    ("Morelli", "Franca", "ATA", "Segreteria", "Area alunni"),
    ("Pieroni", "Claudio", "ATA", "Segreteria", "Area contabilità e magazzino"),
    ("Lupi", "Sandra", "ATA", "Segreteria, Archivio", "Protocollo e archivio"),
    ("Marchetti", "Stefano", "ATA", "Laboratorio di informatica", "Assistenza tecnica"),
    ("Bellucci", "Paolo", "Docente", "Scuola secondaria di primo grado", "Lettere - classi 2A, 3A"),
    ("Carloni", "Elisa", "Docente", "Scuola secondaria di primo grado", "Matematica e scienze - corso A"),
    ("Donati", "Marco", "Docente", "Scuola secondaria di primo grado", "Sostegno - classe 1A"),
    ("Ferri", "Giulia", "Docente", "Scuola primaria Colle Alto", "Classi 1a e 2a"),
    ("Giorgetti", "Lucia", "Docente", "Scuola primaria Colle Alto", "Classi 4a e 5a"),
    ("Paoletti", "Silvia", "Docente", "Scuola dell'infanzia Girasole", "Sezione B"),
    ("Fabbri", "Giuseppe", COLL, "Segreteria, Presidenza, Archivio", "Servizi ausiliari - sede centrale"),
    ("Santoni", "Rita", COLL, "Scuola primaria Colle Alto", "Servizi ausiliari - plesso"),
    ("Tosi", "Mario", COLL, "Scuola dell'infanzia Girasole", "Servizi ausiliari - plesso"),
]

# ---------------------------------------------------------------------------
# Software and hardware
# ---------------------------------------------------------------------------

# licenze, nome, sistema operativo (SI/NO), descrizione, versione
SOFTWARE = [
    ("8", "Windows XP Professional", "SI", "Sistema operativo delle postazioni di segreteria", "SP3"),
    ("1", "Linux", "SI", "Sistema operativo del server di rete", "6.1"),
    ("3", "Segreteria Alunni", "NO", "Anagrafe alunni, iscrizioni, valutazioni e certificati", "4.2"),
    ("3", "Gestione Personale", "NO", "Stato giuridico, assenze e contratti del personale", "3.1"),
    ("2", "Bilancio e Contabilità", "NO", "Programma annuale, mandati, reversali e inventario", "2.8"),
    ("4", "Protocollo Informatico", "NO", "Registro di protocollo e archiviazione dei documenti", "1.5"),
    ("12", "Scrutini Elettronici", "NO", "Registro dei voti e tabellone degli scrutini", "2.0"),
    ("25", "Antivirus Scudo", "NO", "Antivirus con aggiornamento automatico delle firme", "2026"),
    ("8", "Suite per ufficio", "NO", "Videoscrittura, foglio di calcolo e presentazioni", "7.4"),
]

BD_ALUNNI = "Banca dati alunni"
BD_DOCENTI = "Banca dati personale direttivo, insegnante e non insegnante"
BD_ATA = "Banca dati personale Amministrativo, tecnico, di vigilanza e di servizio"
BD_FORNITORI = "Banca dati fornitori (beni e servizi)"
BD_MENSA = "Banca dati servizi di mensa e trasporto scolastico"

# codice, tipo, descrizione, collegamento, sistema operativo, misure, sede, periodicita,
# and the (banca dati, software applicativo) links; link codes follow the row order from 1
HARDWARE = [
    ("SRV-01", "Server", "Server di rete con le cartelle condivise e gli archivi dei programmi di segreteria",
     "Lan (Rete locale)", "Linux",
     "Accesso con password, antivirus, backup giornaliero su disco esterno, gruppo di continuità",
     "Segreteria", "Giornaliero",
     [(BD_ALUNNI, "Segreteria Alunni"), (BD_DOCENTI, "Gestione Personale"),
      (BD_ATA, "Gestione Personale"), (BD_FORNITORI, "Bilancio e Contabilità")]),
    ("PC-SEG-01", "Personal computer", "Postazione dell'area personale",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, screen saver con password, antivirus aggiornato",
     "Segreteria", "Semestrale",
     [(BD_DOCENTI, "Gestione Personale"), (BD_ATA, "Gestione Personale")]),
    ("PC-SEG-02", "Personal computer", "Postazione dell'area alunni",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, screen saver con password, antivirus aggiornato",
     "Segreteria", "Semestrale",
     [(BD_ALUNNI, "Segreteria Alunni"), (BD_MENSA, "Segreteria Alunni")]),
    ("PC-SEG-03", "Personal computer", "Postazione dell'area contabilità e magazzino",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, screen saver con password, antivirus aggiornato",
     "Segreteria", "Semestrale",
     [(BD_FORNITORI, "Bilancio e Contabilità")]),
    ("PC-PROT-01", "Personal computer", "Postazione del protocollo",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, antivirus aggiornato",
     "Segreteria", "Semestrale",
     [(BD_FORNITORI, "Protocollo Informatico"), (BD_DOCENTI, "Protocollo Informatico")]),
    ("PC-DIR-01", "Personal computer", "Postazione del Dirigente Scolastico",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, screen saver con password, antivirus aggiornato",
     "Presidenza", "Semestrale",
     [(BD_ALUNNI, "Segreteria Alunni"), (BD_DOCENTI, "Gestione Personale")]),
    ("NB-DOC-01", "Notebook", "Portatile dell'aula docenti per registri e scrutini",
     "Lan (Rete locale)", "Windows XP",
     "Password di accesso, antivirus aggiornato, custodia nell'armadio chiuso a chiave",
     "Scuola secondaria di primo grado", "Trimestrale",
     [(BD_ALUNNI, "Scrutini Elettronici")]),
    ("LAB-01", "Personal computer (15 postazioni)", "Postazioni didattiche del laboratorio, senza dati personali",
     "Lan (Rete locale)", "Linux",
     "Profili utente separati, ripristino automatico all'avvio",
     "Laboratorio di informatica", "Semestrale",
     []),
]

# ---------------------------------------------------------------------------
# Personal databases (children of "Banche dati personali trattate")
# ---------------------------------------------------------------------------

FONTE_PREDEFINITA = (
    "T.U. 16.4.1994 n.297, T.U. artt. 309 e 310, D.P.R.22.12.1967 n.1518, D.P.R. 26.1.1999 n.355, "
    "Legge 5.2.1992 n.104, D.P.R. 31.8.1999 n.394, D.P.R. 24.7.1977 n.616, L.5.6.1930 n.824, "
    "D.P.R. 12.2.1985 n.104, D.P.R. 21.7.1987 n.339")

# Number of entries of each ticked list, fixed by the node kind (purposes) or always the same.
N_FINALITA = {5: 0, 6: 11, 7: 11, 8: 2, 9: 24}
N_MODALITA, N_MODALITA_NI, N_NATURA, N_COMUNICAZIONE, N_INTERESSATI = 26, 14, 19, 36, 23

# Each database: the scalar keys, places, and the ticked entries (0-based) of every list.
BANCHE_DATI = [
    dict(nome=BD_ALUNNI, tipo=5, codice=6,
         fonte=FONTE_PREDEFINITA, fin1=True, fin2=False,
         inf=True, noninf=True, conservazione="Armadio", misure="Chiusura a chiave",
         note="Fascicoli personali degli alunni ordinati per classe e sezione",
         resp_int=True, resp_est=False, nominativo="Rinaldi Laura", estero=False,
         luoghi=["Segreteria", "Archivio", "Presidenza"],
         finalita=[], modalita=[0, 1, 11, 12, 14, 24], modalita_ni=[0, 1, 7, 8],
         natura=[1, 6, 10, 11, 12, 15], comunicazione=[1, 2, 7, 28, 34], interessati=[21, 22]),
    dict(nome=BD_DOCENTI, tipo=6, codice=7,
         fonte="D.Lgs. 16.4.1994 n.297, D.Lgs. 30.3.2001 n.165, C.C.N.L. comparto scuola, "
               "D.P.R. 28.12.2000 n.445",
         fin1=True, fin2=False,
         inf=True, noninf=True, conservazione="Armadio ignifugo", misure="Chiusura a chiave",
         note="Fascicoli personali dei docenti; certificati medici in busta chiusa separata",
         resp_int=True, resp_est=False, nominativo="Rinaldi Laura", estero=False,
         luoghi=["Segreteria", "Archivio"],
         finalita=[0, 1, 2, 3, 4, 5, 6], modalita=[0, 11, 12, 14, 17], modalita_ni=[0, 7, 8],
         natura=[1, 5, 6, 10, 11, 12, 13, 15], comunicazione=[1, 3, 11, 18, 25], interessati=[0, 2]),
    dict(nome=BD_ATA, tipo=7, codice=8,
         fonte="D.Lgs. 16.4.1994 n.297, D.Lgs. 30.3.2001 n.165, C.C.N.L. comparto scuola, "
               "D.P.R. 28.12.2000 n.445",
         fin1=True, fin2=False,
         inf=True, noninf=True, conservazione="Armadio ignifugo", misure="Chiusura a chiave",
         note="Fascicoli personali del personale ATA",
         resp_int=False, resp_est=True, nominativo="Studio Associato Conti & Marinelli", estero=False,
         luoghi=["Segreteria", "Archivio", "Studio Associato Conti & Marinelli"],
         finalita=[0, 1, 3, 4, 5, 6], modalita=[0, 11, 12, 14, 17], modalita_ni=[0, 7, 8, 9],
         natura=[5, 6, 10, 11, 12, 13], comunicazione=[1, 3, 11, 18, 21, 25], interessati=[0, 2]),
    dict(nome=BD_FORNITORI, tipo=8, codice=9,
         fonte="D.I. 1.2.2001 n.44 (regolamento di contabilità delle istituzioni scolastiche), "
               "D.P.R. 26.10.1972 n.633",
         fin1=True, fin2=False,
         inf=True, noninf=True, conservazione="Archivi", misure="Chiusura a chiave",
         note="Contratti, preventivi e fatture raccolti per esercizio finanziario",
         resp_int=True, resp_est=False, nominativo="Rinaldi Laura", estero=False,
         luoghi=["Segreteria", "Archivio"],
         finalita=[0, 1], modalita=[0, 11, 12, 14], modalita_ni=[0, 7],
         natura=[10, 11, 14, 16], comunicazione=[11, 21, 25], interessati=[1, 3, 10]),
    dict(nome=BD_MENSA, tipo=9, codice=15,
         fonte="Convenzione con il Comune di Montecalvo Fiorito per i servizi di mensa e trasporto "
               "scolastico, a.s. 2026/2027",
         fin1=True, fin2=False,
         inf=True, noninf=True, conservazione="Contenitore", misure="Chiusura a chiave",
         note="Richieste di diete speciali con certificato medico, in busta chiusa",
         resp_int=True, resp_est=False, nominativo="Rinaldi Laura", estero=False,
         luoghi=["Segreteria", "Scuola primaria Colle Alto", "Scuola dell'infanzia Girasole"],
         finalita=[8, 19], modalita=[0, 3, 11, 12], modalita_ni=[0, 4, 7],
         natura=[1, 6, 10, 11, 12, 18], comunicazione=[7, 22, 34], interessati=[21, 22]),
]

# ---------------------------------------------------------------------------
# Appointments ("Incarichi") and privacy group
# ---------------------------------------------------------------------------

SI, NO = "SI", "NO"
# persona, responsabile, grants (banca dati, inserimento, modifica, annulla, stampa), machines.
# Link codes follow this order from 1; the stored list is sorted by person like the program does.
INCARICHI = [
    ("Gentili Anna", "Rinaldi Laura",
     [(BD_DOCENTI, SI, SI, SI, SI), (BD_ATA, SI, SI, SI, SI)], ["PC-SEG-01", "SRV-01"]),
    ("Morelli Franca", "Rinaldi Laura",
     [(BD_ALUNNI, SI, SI, SI, SI), (BD_MENSA, SI, SI, NO, SI)], ["PC-SEG-02", "SRV-01"]),
    ("Pieroni Claudio", "Rinaldi Laura",
     [(BD_FORNITORI, SI, SI, SI, SI), (BD_ATA, NO, NO, NO, SI)], ["PC-SEG-03"]),
    ("Lupi Sandra", "Rinaldi Laura",
     [(BD_ALUNNI, NO, NO, NO, SI), (BD_DOCENTI, NO, NO, NO, SI), (BD_FORNITORI, SI, NO, NO, SI)],
     ["PC-PROT-01"]),
    ("Marchetti Stefano", "Rinaldi Laura",
     [(BD_ALUNNI, NO, NO, NO, SI)], ["SRV-01", "LAB-01"]),
    ("Carloni Elisa", "Bellucci Paolo", [(BD_ALUNNI, SI, SI, NO, SI)], ["NB-DOC-01"]),
    ("Donati Marco", "Bellucci Paolo", [(BD_ALUNNI, SI, SI, NO, SI)], ["NB-DOC-01"]),
    ("Ferri Giulia", "Bellucci Paolo", [(BD_ALUNNI, SI, SI, NO, SI)], []),
    ("Giorgetti Lucia", "Bellucci Paolo", [(BD_ALUNNI, SI, SI, NO, SI)], []),
    ("Paoletti Silvia", "Bellucci Paolo", [(BD_ALUNNI, SI, SI, NO, SI), (BD_MENSA, NO, NO, NO, SI)], []),
    ("Bellucci Paolo", "Rinaldi Laura", [(BD_ALUNNI, SI, SI, NO, SI)], ["NB-DOC-01", "PC-DIR-01"]),
    ("Fabbri Giuseppe", "Rinaldi Laura", [(BD_ALUNNI, NO, NO, NO, SI)], []),
]

GRUPPO_PRIVACY = [
    ("Ceccarelli", "Marta", "Dirigente Scolastico"),
    ("Rinaldi", "Laura", DSGA),
    ("Bellucci", "Paolo", "Docente collaboratore del Dirigente"),
    ("Marchetti", "Stefano", "Assistente tecnico"),
    ("Gentili", "Anna", "Assistente amministrativo"),
]

# ---------------------------------------------------------------------------
# Risk questionnaire: the four default topics with their default suitable measures
# ---------------------------------------------------------------------------

ARGOMENTI = [
    ("Protezione dati trattati con strumenti non automatizzati", [
        ("Accesso archivi dati comuni", "Chiusura a chiave \\par Procedura gestione chiavi \\par Assegnazione incarico \\par Cartelli Segnaletici"),
        ("Accesso archivi dati sensibili o giudiziari", "Armadi chiusi a chiave \\par Custodia in cassaforte \\par Sistemi di allarme \\par Videoregistrazione \\par Registrazione accessi \\par Carico/scarico documenti \\par Smart card \\par Rilevazioni biometriche \\par badge"),
        ("Fotocopia abusiva", "Fotocopiatrice con chiave \\par Registrazione numero copie"),
        ("Presa visione abusiva atti", "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Chiusura a chiave \\par Istruzione incaricati"),
        ("Uso non autorizzato dei dati", "Istruzione incaricati \\par Sanzioni disciplinari"),
        ("Comunicazione illegale dei dati e dei documenti", "Istruzione incaricati"),
        ("Diffusione illegale dei dati", "Controllo fotocopiatura \\par Contr. Ripr. audio/video \\par Istruzione incaricati"),
        ("Distruzione documento o atti", "Registro distruzione"),
        ("Furto dei documento o atti", "Videoregistrazione \\par Sistemi di allarme \\par Armadi chiusi a chiave \\par Casseforti \\par Rilevazione accessi \\par Vigilanza"),
        ("Ignoranza procedure gestione", "Informazioni \\par Formazione del personale \\par Circolari"),
        ("Mancata conservazione o restituzione dei documenti", "Sanzioni disciplinari \\par Verifiche"),
        ("Mancata chiusura dei contenitori", "Sanzioni disciplinari \\par Verifiche"),
        ("Mancata distruzione dei supporti raggiunta la finalità", "Sanzioni disciplinari"),
        ("Mancato rispetto divieto di accesso", "Sanzioni disciplinari"),
    ]),
    ("Protezione trasmissione dati", [
        ("Intercettazione dati", "Crittografia \\par Firma digitale \\par Firewall \\par Formazione personale \\par Rapporti provider"),
        ("Sottrazione dati", "Crittografia \\par Firma digitale \\par Firewall \\par Rapporti provider \\par Back-up \\par Log file"),
        ("Distruzione dati", "Crittografia \\par Firma digitale \\par Firewall \\par Back-up \\par Log file"),
        ("Alterazione dati", "Crittografia \\par Firma digitale \\par Firewall \\par Back-up \\par Log file"),
        ("Perdita dati", "Back-up \\par Log file"),
        ("Errore invio", "Gestione risorse umane \\par Log file"),
        ("Mancata destinazione", "Rapporti provider \\par Gestione risorse umane"),
        ("Guasto tecnologico", "Back-up \\par Manutenzione \\par Assistenza"),
        ("Interruzione trasmissione", "Rapporti provider \\par Formazione personale"),
        ("Errore umano", "Formazione personale"),
        ("Dolo", "Firewall \\par Log file \\par Back-up"),
    ]),
    ("Protezione integrità dati automatizzati", [
        ("Accesso abusivo", "Formazione \\par Autorizzazioni accesso \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file"),
        ("Presa visione abusiva", "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file"),
        ("Copia abusiva", "Formazione \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Log file"),
        ("Virus HW e SW", "Antivirus aggiornato almeno ogni sei mesi \\par Assistenza \\par Back-up \\par Log file"),
        ("Guasto Tecnologico", "Manutenzione \\par Back-up \\par Log file"),
        ("Malfunzionamento HW", "Assistenza \\par Back-up"),
        ("Malfunzionamento SW", "Assistenza \\par Back-up"),
        ("Alterazione HW e SW", "Assistenza \\par Back-up \\par Log file"),
        ("Furto HW", "Chiusura a chiave \\par Sistemi di allarme \\par Registro controllo accessi \\par Back-up \\par Videosorveglianza"),
        ("Furto o copiatura SW", "Videosorveglianza \\par Password \\par User-id \\par Back-up \\par Log file"),
        ("Disastro Naturale", "Formazione \\par Piano di emergenza \\par Linee guida \\par Dispositivi antincendio \\par Back-up"),
        ("Uso Non autorizzato", "Formazione \\par Linee guida \\par Autenticazione utenti \\par Identificazione Utenti \\par Registrazione accessi \\par Password \\par User-id \\par Back-up \\par Log file"),
        ("Manzanza di alimentazione", "Gruppo di continuità \\par manutenzione \\par Back-up"),
        ("Distruzione", "Password \\par User-id \\par Log file \\par Back-up"),
        ("Distruzione HW e SW", "Password \\par User-id \\par Log file \\par Back-up"),
        ("Alterazione dolosa o colposa", "Password \\par User-id \\par Back-up \\par Log file"),
        ("Ignoranza procedurale", "Formazione \\par Informazione \\par Back-up"),
        ("Ignoranza misure minime", "Formazione e Informazione \\par Back-up"),
        ("Assenza personale", "Gestione risorse umane"),
    ]),
    ("Protezione aree e locali", [
        ("Ingresso non controllato", "Vigilanza \\par Sistemi di allarme \\par Videoregistrazioni \\par Registro controllo accessi \\par Badge controllo accessi \\par Sistemi biometrici contr. Acc. \\par Smart Card contr. Accessi"),
        ("Ingresso non autorizzato", "Registro controllo accessi \\par Autenticazione accessi \\par Badge controllo accessi \\par Sistemi biometrici contr. Acc. \\par Smart Card contr. Accessi"),
        ("Incendio", "Sistemi antincendio \\par Piano di emergenza"),
        ("Allagamento", "Piano di emergenza"),
        ("Cedimento strutturale", "Costruzione antisismica"),
        ("Sabotaggio", "Videoregistrazioni \\par Registro controllo accessi"),
        ("Terremoto", "Costruzione antisismica \\par Piano di emergenza"),
        ("Cortocircuito", "Impianto certificato"),
        ("Mancanza energia elettrica", "Gruppo di alimentazione elet. \\par Dispositivi di emergenza"),
    ]),
]

# (topic 1-4, question 1-n): answer, magnitude, probability, adopted items, planned items.
# Items are 0-based positions in the question's suitable measures; unlisted questions stay unanswered.
RISPOSTE = {
    (1, 1): ("SI", "M2", "P2", [0, 1, 2], [3]),
    (1, 2): ("SI", "M3", "P2", [0, 5], [4]),
    (1, 3): ("SI", "M1", "P2", [], [0]),
    (1, 4): ("SI", "M2", "P1", [4, 5], [3]),
    (1, 5): ("SI", "M2", "P1", [0], [1]),
    (1, 6): ("NO", "", "", [], []),
    (1, 7): ("SI", "M2", "P1", [2], []),
    (1, 8): ("NO", "", "", [], []),
    (1, 9): ("SI", "M3", "P1", [2, 5], [1]),
    (1, 10): ("SI", "M2", "P3", [1, 2], [0]),
    (2, 1): ("SI", "M3", "P1", [2, 3], [0]),
    (2, 2): ("SI", "M3", "P1", [2, 4], [5]),
    (2, 4): ("NO", "", "", [], []),
    (2, 5): ("SI", "M2", "P2", [0], [1]),
    (2, 8): ("SI", "M2", "P2", [0, 1, 2], []),
    (2, 10): ("SI", "M1", "P3", [0], []),
    (3, 1): ("SI", "M3", "P2", [2, 3, 5, 6], [0, 7]),
    (3, 2): ("SI", "M2", "P2", [1, 2, 5, 6], [0]),
    (3, 4): ("SI", "M3", "P3", [0, 2], [3]),
    (3, 5): ("SI", "M2", "P2", [1], [0]),
    (3, 9): ("SI", "M2", "P2", [0, 1], [4]),
    (3, 11): ("SI", "M4", "P1", [1, 3, 4], [0]),
    (3, 13): ("SI", "M2", "P3", [0], [1]),
    (3, 17): ("SI", "M2", "P2", [0, 1], []),
    (3, 19): ("NO", "", "", [], []),
    (4, 1): ("SI", "M2", "P2", [3], [1]),
    (4, 3): ("SI", "M4", "P1", [0, 1], []),
    (4, 4): ("NO", "", "", [], []),
    (4, 5): ("NO", "", "", [], []),
    (4, 7): ("SI", "M4", "P1", [1], [0]),
    (4, 9): ("SI", "M1", "P3", [0], [1]),
}

# ---------------------------------------------------------------------------
# Staff interchange files
# ---------------------------------------------------------------------------

# id, cognome, nome, sesso, data di nascita, comune di nascita (codice catastale, nome), indirizzo
PERSONALE = [
    ("1001", "GENTILI", "ANNA", "F", "12/04/1968", ("G478", "PERUGIA"), "Via dei Ciliegi, 8"),
    ("1002", "MORELLI", "FRANCA", "F", "03/11/1972", ("G478", "PERUGIA"), "Via Piave, 17 | int. 2"),
    ("1003", "CARLONI", "ELISA", "F", "27/06/1980", ("L188", "TODI"), "Via del Colle, 4"),
    ("1004", "ROSATI", "FEDERICA", "F", "09/02/1985", ("D653", "FOLIGNO"), "Via Roma, 66"),
    ("1005", "VALENTINI", "LUCA", "M", "21/09/1979", ("G478", "PERUGIA"), "Strada della Pieve, 12"),
    ("1006", "BIAGETTI", "ROBERTA", "F", "30/01/1983", ("A475", "ASSISI"), "Via Santa Chiara, 9"),
    ("1007", "MARIANI", "GIORGIO", "M", "14/05/1966", ("G478", "PERUGIA"), "Via Garibaldi, 88"),
    ("1008", "CRISTOFANI", "PAOLA", "F", "05/12/1970", ("L188", "TODI"), "Piazza del Popolo, 1"),
    ("1009", "ORLANDI", "MATTEO", "M", "18/07/1988", ("D653", "FOLIGNO"), "Via delle Rose, 23"),
    ("1010", "PIERONI", "CLAUDIO", "M", "22/03/1964", ("G478", "PERUGIA"), "Via Firenze, 5"),
    ("1011", "SERAFINI", "MONICA", "F", "11/10/1975", ("A475", "ASSISI"), "Via San Francesco, 30"),
    ("1012", "TOSI", "MARIO", "M", "02/08/1962", ("G478", "PERUGIA"), "Via del Mulino, 11"),
]

# id, data fine servizio (empty: open), ruolo ("0" docente, "1" ATA, others are not staff), qualifica.
# Includes an ended service followed by an open one, a service that is not staff and a person
# with ended services only, so that the import's selection can be tried.
SERVIZI = [
    ("1001", "", "1", "ASSISTENTE AMMINISTRATIVO"),
    ("1002", "31/08/2019", "1", "COLLABORATORE SCOLASTICO"),
    ("1002", "", "1", "ASSISTENTE AMMINISTRATIVO"),
    ("1003", "", "0", "DOCENTE SCUOLA SECONDARIA I GRADO"),
    ("1004", "", "0", "DOCENTE SCUOLA PRIMARIA"),
    ("1005", "30/06/2031", "0", "DOCENTE SCUOLA SECONDARIA I GRADO"),
    ("1006", "", "0", "DOCENTE SCUOLA DELL'INFANZIA"),
    ("1007", "31/08/2024", "0", "DOCENTE SCUOLA PRIMARIA"),
    ("1008", "", "2", "ESPERTO ESTERNO"),
    ("1009", "31/08/2031", "1", "ASSISTENTE TECNICO"),
    ("1010", "", "1", "ASSISTENTE AMMINISTRATIVO"),
    ("1011", "30/06/2025", "0", "DOCENTE SCUOLA SECONDARIA I GRADO"),
    ("1011", "", "1", "COLLABORATORE SCOLASTICO"),
    ("1012", "", "1", "COLLABORATORE SCOLASTICO"),
]

N_CAMPI_ANAGRAFICA = 38
N_CAMPI_SERVIZI = 84
CODICE_SCUOLA = "PGIC81200X"


# ---------------------------------------------------------------------------
# Data protection today: controller and DPO, record of processing, processors, authorisations
# ---------------------------------------------------------------------------

TITOLARE_RPD = [
    ("TitolareCodiceFiscale", "80031470548"),
    ("TitolareCodiceIpa", "istsc_pgic87100q"),
    ("TitolarePec", "pgic87100q@pec.icvallerosa.edu.it"),
    ("TitolareEmail", "pgic87100q@icvallerosa.edu.it"),
    ("TitolareTelefono", "075 9912345"),
    ("TitolareSitoWeb", "www.icvallerosa.edu.it"),
    # An external company as DPO, with its contact person.
    ("RpdNome", "Tutela Dati Scuole S.r.l."),
    ("RpdReferente", "Avv. Chiara Montanari"),
    ("RpdIndirizzo", "Via dei Gelsomini, 18 - 06085 Pontevalle (PG)"),
    ("RpdEmail", "rpd@tuteladatiscuole.it"),
    ("RpdPec", "tuteladatiscuole@pec.tuteladatiscuole.it"),
    ("RpdTelefono", "075 9930417"),
    ("RpdDataDesignazione", "02/09/2026"),
    ("RpdAttoDesignazione", "decreto del dirigente scolastico prot. n. 2790/A1"),
    ("RpdMotivazione", "società scelta con procedura comparativa per l'esperienza documentata nella consulenza "
                       "agli istituti scolastici; il referente è avvocato con formazione specialistica sulla "
                       "protezione dei dati"),
    ("RpdDataComunicazione", "09/09/2026"),
    ("RpdPubblicazione", "www.icvallerosa.edu.it/privacy e sezione Amministrazione trasparente del sito"),
    ("ComunicazioneMittente", "Marta Ceccarelli"),
    ("ComunicazioneEmail", "pgic87100q@icvallerosa.edu.it"),
]
RPD_ESTERNO, RPD_SOCIETA, COMUNICAZIONE_DELEGA = True, True, False

PIANO = " (piano di conservazione dell'istituto)"
MISURE_PERSONALE = "Backup giornaliero cifrato del server su disco esterno conservato in cassaforte."

# One entry per data bank; the pupils' and the suppliers' and canteen's banks leave their measures to the
# risk answers.
REGISTRO = [
    dict(banca=BD_ALUNNI,
         destinatari="Comune di Montecalvo Fiorito per i servizi di mensa e trasporto; Azienda sanitaria locale "
                     "per l'inclusione degli alunni con disabilità; INAIL e compagnia assicurativa per gli "
                     "infortuni",
         trasferimento=True,
         paesi="Stati Uniti d'America (assistenza tecnica del fornitore della piattaforma cloud)",
         garanzie="decisione di adeguatezza UE-USA (art. 45) e clausole contrattuali tipo della Commissione "
                  "(art. 46, par. 2, lett. c)",
         misure=[], creato="05/09/2026", aggiornato="14/09/2026",
         basi=[("Istruzione ed assistenza scolastica", "e",
                "art. 9(2)(g); art. 2-sexies, comma 2, lett. bb), D.Lgs. 196/2003",
                "D.Lgs. 297/1994; D.P.R. 275/1999; L. 104/1992"),
               ("Registro elettronico e comunicazioni scuola-famiglia", "e", "",
                "D.P.R. 275/1999; D.L. 95/2012, art. 7"),
               ("Pubblicazione di immagini delle attività sul sito della scuola", "a", "", "")],
         conservazione=[("Registri, pagelle, diplomi e verbali degli scrutini", "illimitata (archivio storico)"),
                        ("Fascicolo personale dell'alunno", "10 anni dall'uscita dall'istituto" + PIANO),
                        ("Certificati medici e documentazione sanitaria",
                         "per la durata della frequenza, poi 5 anni" + PIANO),
                        ("Immagini pubblicate sul sito",
                         "fino alla revoca del consenso, al massimo fino alla fine del ciclo di studi")]),
    dict(banca=BD_DOCENTI,
         destinatari="Ministero dell'istruzione e del merito; Ragioneria territoriale dello Stato; INPS; "
                     "Agenzia delle entrate",
         trasferimento=False, paesi="", garanzie="",
         misure=["Credenziali personali per ogni addetto, profili di accesso distinti per area (personale, "
                 "alunni, contabilità).",
                 "Fascicoli cartacei in armadio ignifugo chiuso a chiave; certificati medici in busta chiusa "
                 "separata.",
                 MISURE_PERSONALE],
         creato="05/09/2026", aggiornato="05/09/2026",
         basi=[("Trattamento giuridico ed economico del personale", "b, c", "art. 9(2)(b)",
                "D.Lgs. 165/2001; D.Lgs. 297/1994; CCNL comparto Istruzione e ricerca"),
               ("Reclutamento, selezione, valutazione e monitoraggio del personale", "c, e", "",
                "D.Lgs. 297/1994; D.M. sulle graduatorie di istituto"),
               ("Adempimenti connessi al versamento delle quote di iscrizione a sindacati", "c", "art. 9(2)(b)",
                "CCNL comparto Istruzione e ricerca"),
               ("Igiene e sicurezza del lavoro", "c", "art. 9(2)(b) e (h)", "D.Lgs. 81/2008")],
         conservazione=[("Fascicolo personale e stato di servizio", "illimitata (archivio storico)"),
                        ("Documenti retributivi, fiscali e previdenziali",
                         "10 anni dalla cessazione del rapporto" + PIANO),
                        ("Certificati medici e assenze", "5 anni dalla cessazione del rapporto" + PIANO)]),
    dict(banca=BD_ATA,
         destinatari="Ministero dell'istruzione e del merito; Ragioneria territoriale dello Stato; INPS; "
                     "Agenzia delle entrate",
         trasferimento=False, paesi="", garanzie="",
         misure=["Credenziali personali per ogni addetto, profili di accesso distinti per area.",
                 "Fascicoli cartacei in armadio chiuso a chiave nell'archivio.",
                 MISURE_PERSONALE],
         creato="05/09/2026", aggiornato="05/09/2026",
         basi=[("Trattamento giuridico ed economico del personale", "b, c", "art. 9(2)(b)",
                "D.Lgs. 165/2001; CCNL comparto Istruzione e ricerca"),
               ("Igiene e sicurezza del lavoro", "c", "art. 9(2)(b) e (h)", "D.Lgs. 81/2008")],
         conservazione=[("Fascicolo personale e stato di servizio", "illimitata (archivio storico)"),
                        ("Documenti retributivi, fiscali e previdenziali",
                         "10 anni dalla cessazione del rapporto" + PIANO)]),
    dict(banca=BD_FORNITORI,
         destinatari="Istituto cassiere; Agenzia delle entrate; Autorità nazionale anticorruzione",
         trasferimento=False, paesi="", garanzie="", misure=[], creato="05/09/2026", aggiornato="05/09/2026",
         basi=[("Gestione dei fornitori", "b, c", "", "D.Lgs. 36/2023; D.I. 129/2018"),
               ("Adempimento di obblighi fiscali e contabili", "c", "", "D.P.R. 633/1972; D.I. 129/2018")],
         conservazione=[("Contratti, ordini, fatture e pagamenti", "10 anni dalla chiusura dell'esercizio" + PIANO)]),
    dict(banca=BD_MENSA, destinatari="Comune di Montecalvo Fiorito",
         trasferimento=False, paesi="", garanzie="", misure=[], creato="05/09/2026", aggiornato="10/09/2026",
         basi=[("Servizi di mensa e trasporto scolastico", "e", "art. 9(2)(g)",
                "Convenzione con il Comune di Montecalvo Fiorito")],
         conservazione=[("Iscrizioni ai servizi e diete speciali", "per l'anno scolastico di iscrizione, poi 1 anno")]),
]

# Processors (art. 28): name, VAT number, address, PEC, e-mail, contact person, service, data banks, contract
# date, duration, sub-processors allowed. The payroll firm and the installer are those of "Anagrafica".
RESPONSABILI_ART28 = [
    ("Quadernia Software S.r.l.", "04417820547", "Via dell'Innovazione, 7 - 06132 Perugia (PG)",
     "quadernia@pec.quadernia-software.it", "privacy@quadernia-software.it", "Ing. Marco Fabiani",
     "registro elettronico, scrutini e segreteria digitale in cloud",
     [BD_ALUNNI, BD_DOCENTI, BD_ATA], "01/09/2026", "tre anni scolastici, fino al 31/08/2029", True),
    ("Studio Associato Conti & Marinelli", "03290450541", "Corso Garibaldi, 41 - 06085 Pontevalle (PG)",
     "contimarinelli@pec.studiocm.it", "studio@studiocm.it", "Dott.ssa Irene Conti",
     "elaborazione delle retribuzioni e adempimenti fiscali e previdenziali del personale",
     [BD_DOCENTI, BD_ATA], "03/09/2026", "un anno, rinnovabile", False),
    ("Ristorazione Colle Verde Soc. Coop.", "02874510548", "Via delle Querce, 30 - 06099 Montecalvo Fiorito (PG)",
     "colleverde@pec.colleverdecoop.it", "mensa@colleverdecoop.it", "Sig.ra Tiziana Boldrini",
     "refezione scolastica con diete speciali per gli alunni iscritti alla mensa",
     [BD_MENSA], "25/08/2026", "anno scolastico 2026/2027", False),
    ("Nuvolaria Servizi Cloud S.p.A.", "09914370963", "Viale dei Platani, 112 - 20151 Milano (MI)",
     "nuvolaria@pec.nuvolaria-cloud.it", "dpo@nuvolaria-cloud.it", "Dott. Luca Ferrandi",
     "piattaforma cloud per la didattica digitale e la posta elettronica istituzionale",
     [BD_ALUNNI, BD_DOCENTI], "10/09/2026", "due anni, fino al 09/09/2028", True),
    ("Rete Sicura Informatica S.n.c.", "02655180543", "Via dell'Artigianato, 22 - 06085 Pontevalle (PG)",
     "retesicura@pec.retesicura.it", "assistenza@retesicura.it", "Sig. Davide Orsini",
     "assistenza tecnica sulla rete, sul server e sulle postazioni di segreteria",
     [BD_ALUNNI, BD_DOCENTI, BD_ATA, BD_FORNITORI], "12/01/2026", "fino al 31/12/2026", False),
]

# Person, date of the act, date of receipt. Every person of the appointments but Paoletti Silvia, whom the
# check of what the school lacks finds; Pieroni Claudio has not signed for receipt yet.
AUTORIZZAZIONI = [
    ("Bellucci Paolo", "05/09/2026", "07/09/2026"),
    ("Carloni Elisa", "05/09/2026", "08/09/2026"),
    ("Donati Marco", "05/09/2026", "08/09/2026"),
    ("Fabbri Giuseppe", "05/09/2026", "07/09/2026"),
    ("Ferri Giulia", "05/09/2026", "09/09/2026"),
    ("Gentili Anna", "05/09/2026", "07/09/2026"),
    ("Giorgetti Lucia", "05/09/2026", "09/09/2026"),
    ("Lupi Sandra", "05/09/2026", "07/09/2026"),
    ("Marchetti Stefano", "05/09/2026", "07/09/2026"),
    ("Morelli Franca", "05/09/2026", "07/09/2026"),
    ("Pieroni Claudio", "16/09/2026", ""),
]


# ---------------------------------------------------------------------------
# Writers
# ---------------------------------------------------------------------------

class Dati:
    """A node data list: alternating name and value lines."""

    def __init__(self):
        self.righe = []

    def valore(self, nome, valore):
        self.righe += ["#" + nome, valore]

    def valore_n(self, nome, i, valore):
        self.valore(nome + str(i), valore)

    def flag(self, nome, attivo):
        self.valore(nome, "TRUE" if attivo else "FALSE")

    def memo(self, nome, righe):
        testo = CRLF.join(righe).strip(" \t\r\n")
        self.righe += ["#" + nome, "[Inizio Memo]"] + testo.split(CRLF) + ["[Fine Memo]"]

    def famiglia(self, conteggio, chiavi, righe):
        self.valore(conteggio, str(len(righe)))
        for i, riga in enumerate(righe):
            assert len(riga) == len(chiavi), (conteggio, riga)
            for chiave, campo in zip(chiavi, riga):
                self.valore_n(chiave, i, campo)

    def semplici(self, *valori):
        self.righe += list(valori)

    def testo(self):
        return CRLF.join(self.righe) + CRLF


def persone(prefisso):
    return [prefisso + k for k in ("Cognome", "Nome", "Profilo", "Presso", "Area")]


def dati_scuola():
    d = Dati()
    d.valore("ScuolaNome", SCUOLA_NOME)
    d.valore("ScuolaIndirizzo", SCUOLA["indirizzo"])
    d.valore("ScuolaCap", SCUOLA["cap"])
    d.valore("ScuolaProvincia", SCUOLA["provincia"])
    d.valore("ScuolaComune", SCUOLA["comune"])
    d.valore("ScuolaDataInizio", SCUOLA["data_inizio"])
    d.flag("ScuolaNuovaRevisione", SCUOLA["nuova_revisione"])
    d.valore("ScuolaNumRevisione", SCUOLA["num_revisione"])
    d.memo("ScuolaNote", SCUOLA["note"])
    return d.testo()


def dati_anagrafica():
    d = Dati()
    for chiave, valore in TITOLARE.items():
        d.valore(chiave, valore)
    d.famiglia("NumInstEsterni",
               ["InstallatoreNome", "InstallatoreProTempore", "InstallatoreIndirizzo", "InstallatoreComune",
                "InstallatoreCap", "InstallatoreProvincia", "InstallatoreDispDes"], INSTALLATORI)
    d.famiglia("NumLuoghi",
               ["LuoghiPresso", "LuoghiIndirizzo", "LuoghiComune", "LuoghiCap", "LuoghiProvincia",
                "LuoghiEsterno"], LUOGHI)
    d.famiglia("NumRespInterno", persone("RespInterno"), RESP_INTERNI)
    d.famiglia("NumRespEsterno",
               ["RespEsternoResponsabile", "RespEsternoIndirizzo", "RespEsternoComune", "RespEsternoCap",
                "RespEsternoProvincia", "RespEsternoContratto", "RespEsternoFinalita"], RESP_ESTERNI)
    d.famiglia("NumRespAccesso", persone("RespAccesso"), RESP_ACCESSO)
    d.famiglia("NumRespSistema", persone("RespSistema"), RESP_SISTEMA)
    d.famiglia("NumRespPassword", persone("RespPassword"), RESP_PASSWORD)
    d.famiglia("NumIncaricatiTrattamento", persone("IncaricatiTrattamento"), INCARICATI)
    return d.testo()


def dati_software():
    d = Dati()
    d.famiglia("NumSoftware",
               ["SoftwareNumLicenze", "SoftwareNome", "SoftwareSO", "SoftwareDescrizione", "SoftwareVersione"],
               SOFTWARE)
    return d.testo()


def dati_hardware():
    d = Dati()
    righe = [riga[:8] + (str(codcol),) for codcol, riga in enumerate(HARDWARE, start=1)]
    d.famiglia("NumHardware",
               ["HardwareCodice", "HardwareTipoElaboratore", "HardwareDescrizione", "HardwareTipoCollegamento",
                "HardwareSistemaOperativo", "HardwareMisureSicurezza", "HardwareSede", "HardwarePeriodicita",
                "HardwareCodCol"], righe)
    collegamenti = [(str(codcol), bd, sw)
                    for codcol, riga in enumerate(HARDWARE, start=1) for bd, sw in riga[8]]
    d.valore("NumHardwareEstensione", str(len(collegamenti)))
    for c in collegamenti:
        d.semplici(*c)
    return d.testo()


def spunte(n, scelte):
    assert all(0 <= i < n for i in scelte), (n, scelte)
    return ["TRUE" if i in scelte else "FALSE" for i in range(n)]


def dati_banca(bd):
    d = Dati()
    d.valore("FonteNormativa", bd["fonte"])
    d.flag("FinalitaTrattamento1", bd["fin1"])
    d.flag("FinalitaTrattamento2", bd["fin2"])
    d.flag("ModalitaInformatizzata", bd["inf"])
    d.flag("ModalitaNonInformatizzata", bd["noninf"])
    d.valore("Modalita2Conservazione", bd["conservazione"])
    d.valore("Modalita2Misure", bd["misure"])
    d.valore("Modalita2Note", bd["note"])
    d.flag("RespInterno", bd["resp_int"])
    d.flag("RespEsterno", bd["resp_est"])
    d.valore("RespNominativo", bd["nominativo"])
    d.flag("DiffusioneEstero", bd["estero"])
    d.famiglia("NumLuoghi", ["LuoghiNome"], [(l,) for l in bd["luoghi"]])
    elenchi = [
        ("FinalitaTrattamento", N_FINALITA[bd["tipo"]], bd["finalita"]),
        ("ModalitaTrattamento", N_MODALITA, bd["modalita"]),
        ("ModalitaTrattamentoNI", N_MODALITA_NI, bd["modalita_ni"]),
        ("NaturaDati", N_NATURA, bd["natura"]),
        ("ComunicazioneDiffusione", N_COMUNICAZIONE, bd["comunicazione"]),
        ("Interessati", N_INTERESSATI, bd["interessati"]),
    ]
    for nome, n, scelte in elenchi:
        d.famiglia("Num" + nome, [nome + "Checked"], [(v,) for v in spunte(n, scelte)])
    return d.testo()


def dati_incarichi():
    incarichi = [(persona, resp, codcol, grants, macchine)
                 for codcol, (persona, resp, grants, macchine) in enumerate(INCARICHI, start=1)]
    d = Dati()
    ordinati = sorted(incarichi, key=lambda r: r[0].lower())
    d.famiglia("NumIncarichi", ["IncarichiPersona", "IncarichiResponsabile", "IncarichiCodCol"],
               [(p, r, str(c)) for p, r, c, _, _ in ordinati])
    concessioni = [(str(c),) + g for _, _, c, grants, _ in incarichi for g in grants]
    d.valore("NumIncarichiEstensione", str(len(concessioni)))
    for g in concessioni:
        d.semplici(*g)
    macchine = [(str(c), m) for _, _, c, _, elenco in incarichi for m in elenco]
    d.valore("NumHardwareEstensione", str(len(macchine)))
    for m in macchine:
        d.semplici(*m)
    return d.testo()


def dati_gruppo_privacy():
    d = Dati()
    d.famiglia("NumGruppoPrivacy", ["GruppoPrivacyCognome", "GruppoPrivacyNome", "GruppoPrivacyProfilo"],
               GRUPPO_PRIVACY)
    return d.testo()


def voci(misure, indici):
    elementi = misure.split("\\par ")
    assert all(0 <= i < len(elementi) for i in indici), (misure, indici)
    return "\\par ".join(elementi[i] for i in indici)


def dati_rischio():
    righe = []
    for t, (argomento, domande) in enumerate(ARGOMENTI, start=1):
        righe.append(("", "", "", "ARGOMENTO: " + argomento, "", "", ""))
        for j, (domanda, idonee) in enumerate(domande, start=1):
            risposta, m, p, adottate, da_adottare = RISPOSTE.get((t, j), ("", "", "", [], []))
            righe.append((risposta, m, p, domanda, idonee, voci(idonee, adottate), voci(idonee, da_adottare)))
    assert len(righe) == 57
    assert set(RISPOSTE) <= {(t, j) for t, (_, dd) in enumerate(ARGOMENTI, 1) for j in range(1, len(dd) + 1)}
    d = Dati()
    d.valore("NumArgomenti", str(len(righe)))
    nomi = ("SI/NO", "Magnitudo", "Probabilita", "Domanda", "MisureIdonee", "MisureAdottate", "MisureDaAdottare")
    for k, riga in enumerate(righe):
        for nome, valore in zip(nomi, riga):
            d.semplici(nome + str(k), valore)
    return d.testo()


def dati_titolare_rpd():
    d = Dati()
    for chiave, valore in TITOLARE_RPD:
        d.valore(chiave, valore)
    d.flag("RpdEsterno", RPD_ESTERNO)
    d.flag("RpdSocieta", RPD_SOCIETA)
    d.flag("ComunicazioneDelega", COMUNICAZIONE_DELEGA)
    return d.testo()


def dati_registro():
    d = Dati()
    d.valore("NumTrattamenti", str(len(REGISTRO)))
    for i, v in enumerate(REGISTRO):
        d.valore_n("TrattamentoBanca", i, v["banca"])
        d.valore_n("TrattamentoDestinatari", i, v["destinatari"])
        d.flag("TrattamentoTrasferimento" + str(i), v["trasferimento"])
        d.valore_n("TrattamentoPaesi", i, v["paesi"])
        d.valore_n("TrattamentoGaranzie", i, v["garanzie"])
        # An empty memo has no line between its marks, as the program saves it.
        d.semplici("#TrattamentoMisure" + str(i), "[Inizio Memo]", *v["misure"], "[Fine Memo]")
        d.valore_n("TrattamentoCreato", i, v["creato"])
        d.valore_n("TrattamentoAggiornato", i, v["aggiornato"])
    d.famiglia("NumBasi", ["BaseBanca", "BaseFinalita", "BaseArt6", "BaseArt9", "BaseNorma"],
               [(v["banca"],) + b for v in REGISTRO for b in v["basi"]])
    d.famiglia("NumConservazioni", ["ConservazioneBanca", "ConservazioneCategoria", "ConservazionePeriodo"],
               [(v["banca"],) + c for v in REGISTRO for c in v["conservazione"]])
    return d.testo()


def dati_responsabili_art28():
    d = Dati()
    d.valore("NumResponsabili", str(len(RESPONSABILI_ART28)))
    chiavi = ("Nome", "PartitaIva", "Indirizzo", "Pec", "Email", "Referente", "Servizio")
    for i, r in enumerate(RESPONSABILI_ART28):
        for chiave, valore in zip(chiavi, r):
            d.valore_n("Responsabile" + chiave, i, valore)
        d.valore_n("ResponsabileDataContratto", i, r[8])
        d.valore_n("ResponsabileDurata", i, r[9])
        d.valore_n("ResponsabileBanche", i, "; ".join(r[7]))
        d.flag("ResponsabileSubResponsabili" + str(i), r[10])
    return d.testo()


def dati_autorizzazioni():
    d = Dati()
    d.famiglia("NumAutorizzazioni", ["AutorizzazionePersona", "AutorizzazioneData", "AutorizzazioneConsegna"],
               AUTORIZZAZIONI)
    return d.testo()


# ---------------------------------------------------------------------------
# Breach register, impact assessment and AgID form, as their nodes store them: a value, or a memo's lines
# ---------------------------------------------------------------------------
VIOLAZIONI = [
    ('NumViolazioni', '1'),
    ('ViolazioneData0', '12/10/2026 10:30'),
    ('ViolazioneScoperta0', '12/10/2026 13:15'),
    ('ViolazioneScopertaDa0', 'Gentili Anna (docente)'),
    ('ViolazioneDescrizione0', ['Una docente ha smarrito in aula magna una chiavetta USB della scuola con gli elenchi delle classi 2A e 2B, i voti del primo periodo e le assenze.', 'La chiavetta è stata ritrovata il giorno dopo dal collaboratore scolastico e riconsegnata in segreteria; i file erano cifrati con password.']),
    ('ViolazioneCategorieDati0', 'Nomi, voti e assenze degli alunni di due classi'),
    ('ViolazioneNumeroInteressati0', 'circa 45 alunni'),
    ('ViolazioneNumeroRegistrazioni0', 'circa 900 annotazioni del registro di classe'),
    ('ViolazioneConseguenze0', ["Nessuna conseguenza probabile: i file erano cifrati con una password robusta non annotata sulla chiavetta, e la chiavetta è stata ritrovata integra all'interno della scuola."]),
    ('ViolazioneMisureAdottate0', ["Verifica dell'integrità della cifratura e del contenuto della chiavetta.", 'Cambio della password dei file.', 'Richiamo alla docente sulle istruzioni per i supporti rimovibili.']),
    ('ViolazioneMisureProgrammate0', ['Passaggio al registro elettronico condiviso per evitare copie su supporti rimovibili entro dicembre 2026.']),
    ('ViolazioneDataNotifica0', ''),
    ('ViolazioneMotivoNonNotifica0', ['Rischio improbabile per i diritti degli alunni (art. 33, par. 1): dati cifrati con password robusta e supporto ritrovato nella scuola.']),
    ('ViolazioneModalitaInformazione0', []),
    ('ViolazioneMotivoNonInformati0', ['Non richiesta (art. 34, par. 3, lett. a): i dati erano cifrati e incomprensibili a chi non ha la password.']),
    ('ViolazioneParereRpd0', ['Concordo con la valutazione: nessun rischio probabile, notifica non dovuta. Consiglio di ripetere la formazione sui supporti rimovibili.']),
    ('ViolazioneChiusura0', '15/10/2026'),
    ('ViolazioneRiservatezza0', 'TRUE'),
    ('ViolazioneIntegrita0', 'FALSE'),
    ('ViolazioneDisponibilita0', 'TRUE'),
    ('ViolazioneNotificata0', 'FALSE'),
    ('ViolazioneInteressatiInformati0', 'FALSE'),
    ('ViolazioneEliminata0', 'FALSE'),
    ('ViolazioneBanche0', 'Banca dati alunni'),
    ('ViolazioneStoria0', ['12/10/2026 14:00 Registrata.', '15/10/2026 09:00 Chiusa il 15/10/2026.']),
]

VALUTAZIONI_IMPATTO = [
    ('NumValutazioni', '1'),
    ('ValutazioneTitolo0', "Videosorveglianza dell'ingresso"),
    ('ValutazioneBanca0', ''),
    ('ValutazioneAutore0', 'Bellucci Paolo'),
    ('ValutazioneValutatore0', 'Morelli Franca'),
    ('ValutazioneValidatore0', 'Pieroni Claudio'),
    ('ValutazioneCreata0', '01/09/2026'),
    ('ValutazioneAggiornata0', '20/09/2026'),
    ('ValutazioneDescrizione0', ["Due telecamere riprendono il portone d'ingresso e l'atrio dell'edificio principale.", 'Le immagini sono registrate su un videoregistratore chiuso a chiave in segreteria, senza accesso da Internet.', 'Le telecamere sono attive solo quando la scuola è chiusa: di notte, nei giorni festivi e nelle vacanze.']),
    ('ValutazioneFinalita0', ["Proteggere l'edificio e i beni della scuola da furti e atti vandalici quando la scuola è chiusa."]),
    ('ValutazioneBaseGiuridica0', ["Art. 6, par. 1, lett. e), del Regolamento: compito di interesse pubblico della tutela del patrimonio dell'istituto."]),
    ('ValutazioneNecessita0', ['Le telecamere non riprendono alunni né personale durante le attività, perché sono spente in orario scolastico.', "L'inquadratura è limitata all'ingresso e non comprende la strada.", 'Altre misure (allarme, serrature) non sono bastate dopo i furti del 2025.']),
    ('ValutazioneConservazione0', ["Le immagini si cancellano in automatico dopo 72 ore, salvo richiesta dell'autorità giudiziaria."]),
    ('ValutazioneNomeRpd0', 'Tutela Dati Scuole S.r.l. (Avv. Chiara Montanari)'),
    ('ValutazioneParereRpd0', ['Parere favorevole: il trattamento è limitato agli orari di chiusura, con conservazione breve e accesso ristretto. Raccomando di verificare ogni anno gli orari di attivazione.']),
    ('ValutazioneMotivoDecisione0', ['Rischi residui limitati con le misure previste.']),
    ('ValutazioneRischio0Impatti0', ['Persone riconosciute mentre entrano fuori orario']),
    ('ValutazioneRischio0Minacce0', ['Visione delle registrazioni da parte di personale non autorizzato']),
    ('ValutazioneRischio0Fonti0', ['Personale interno', 'Manutentori esterni']),
    ('ValutazioneRischio0Misure0', ['Videoregistratore chiuso a chiave', "Password personale dell'incaricato"]),
    ('ValutazioneRischio0Gravita0', 'M2'),
    ('ValutazioneRischio0MotivoGravita0', ['Le riprese avvengono solo a scuola chiusa e riguardano poche persone.']),
    ('ValutazioneRischio0Probabilita0', 'P1'),
    ('ValutazioneRischio0MotivoProbabilita0', ['Accesso fisico e con password riservato a due persone.']),
    ('ValutazioneRischio1Impatti0', ['Immagini alterate usate in modo scorretto']),
    ('ValutazioneRischio1Minacce0', ['Manomissione delle registrazioni']),
    ('ValutazioneRischio1Fonti0', ['Intrusi']),
    ('ValutazioneRischio1Misure0', ["Registrazioni non modificabili dal menu dell'apparecchio"]),
    ('ValutazioneRischio1Gravita0', 'M2'),
    ('ValutazioneRischio1MotivoGravita0', ['Effetti limitati e rimediabili.']),
    ('ValutazioneRischio1Probabilita0', 'P1'),
    ('ValutazioneRischio1MotivoProbabilita0', ['Apparecchio non collegato a Internet.']),
    ('ValutazioneRischio2Impatti0', ['Perdita delle prove di un furto']),
    ('ValutazioneRischio2Minacce0', ['Guasto o furto del videoregistratore']),
    ('ValutazioneRischio2Fonti0', ['Ladri', 'Guasti']),
    ('ValutazioneRischio2Misure0', ['Videoregistratore in stanza chiusa con allarme']),
    ('ValutazioneRischio2Gravita0', 'M1'),
    ('ValutazioneRischio2MotivoGravita0', ['Nessun danno diretto alle persone riprese.']),
    ('ValutazioneRischio2Probabilita0', 'P2'),
    ('ValutazioneRischio2MotivoProbabilita0', ['Un guasto è possibile ma raro.']),
    ('ValutazioneParereFavorevole0', 'TRUE'),
    ('ValutazioneDecisione0', 'APPROVATA'),
    ('NumMisureImpatto', '3'),
    ('MisuraValutazione0', '0'),
    ('MisuraTitolo0', 'Orari di attivazione'),
    ('MisuraDescrizione0', ['Programmazione automatica: telecamere spente dalle 7:00 alle 19:00 nei giorni di lezione.']),
    ('MisuraValutazione1', '0'),
    ('MisuraTitolo1', 'Cartelli'),
    ('MisuraDescrizione1', ['Cartello semplificato prima del raggio delle telecamere e informativa completa sul sito.']),
    ('MisuraValutazione2', '0'),
    ('MisuraTitolo2', 'Conservazione breve'),
    ('MisuraDescrizione2', ['Sovrascrittura automatica dopo 72 ore.']),
]

MISURE_AGID = [
    ('AgIDResponsabile', 'Morelli Franca'),
    ('AgIDRappresentante', 'Pieroni Claudio'),
    ('AgIDData', '30/09/2026'),
    ('NumControlliAgID', '39'),
    ('ControlloAgID0', '1.3.1'),
    ('ControlloStato0', 'ATTUATO'),
    ('ControlloModalita0', ["Ogni nuovo apparecchio si collega solo dopo la registrazione nell'inventario."]),
    ('ControlloFonte0', ''),
    ('ControlloAgID1', '2.3.1'),
    ('ControlloStato1', 'ATTUATO'),
    ('ControlloModalita1', ['Controllo trimestrale dei programmi installati sulle postazioni di segreteria.']),
    ('ControlloFonte1', ''),
    ('ControlloAgID2', '3.1.1'),
    ('ControlloStato2', 'ATTUATO'),
    ('ControlloModalita2', ['Sistemi operativi installati con la configurazione di sicurezza raccomandata dal produttore.']),
    ('ControlloFonte2', ''),
    ('ControlloAgID3', '3.2.1'),
    ('ControlloStato3', 'ATTUATO'),
    ('ControlloModalita3', ['Configurazione tipo documentata per le postazioni di segreteria e per quelle dei laboratori.']),
    ('ControlloFonte3', ''),
    ('ControlloAgID4', '3.2.2'),
    ('ControlloStato4', 'ATTUATO'),
    ('ControlloModalita4', ["Un computer compromesso si reinstalla dall'immagine standard."]),
    ('ControlloFonte4', ''),
    ('ControlloAgID5', '3.3.1'),
    ('ControlloStato5', 'ATTUATO'),
    ('ControlloModalita5', ['Immagini di installazione su disco esterno custodito in cassaforte.']),
    ('ControlloFonte5', ''),
    ('ControlloAgID6', '3.4.1'),
    ('ControlloStato6', 'ATTUATO'),
    ('ControlloModalita6', ["Assistenza remota solo con collegamento cifrato avviato dall'utente."]),
    ('ControlloFonte6', ''),
    ('ControlloAgID7', '4.1.1'),
    ('ControlloStato7', 'PARZIALE'),
    ('ControlloModalita7', ["Scansione delle vulnerabilità mensile a cura del fornitore dell'assistenza; non ancora dopo ogni modifica."]),
    ('ControlloFonte7', ''),
    ('ControlloAgID8', '4.4.1'),
    ('ControlloStato8', 'ATTUATO'),
    ('ControlloModalita8', ['Strumento di scansione aggiornato automaticamente.']),
    ('ControlloFonte8', ''),
    ('ControlloAgID9', '4.5.1'),
    ('ControlloStato9', 'ATTUATO'),
    ('ControlloModalita9', ['Aggiornamenti automatici attivi per sistema operativo e programmi.']),
    ('ControlloFonte9', ''),
    ('ControlloAgID10', '4.5.2'),
    ('ControlloStato10', 'ATTUATO'),
    ('ControlloModalita10', ['Il computer scollegato della biblioteca si aggiorna a mano ogni mese.']),
    ('ControlloFonte10', ''),
    ('ControlloAgID11', '4.7.1'),
    ('ControlloStato11', 'PARZIALE'),
    ('ControlloModalita11', ['Verifica delle correzioni annotata per i server; da estendere alle postazioni.']),
    ('ControlloFonte11', ''),
    ('ControlloAgID12', '4.8.1'),
    ('ControlloStato12', 'ATTUATO'),
    ('ControlloModalita12', ['Piano di gestione dei rischi nel documento di analisi dei rischi della scuola.']),
    ('ControlloFonte12', ''),
    ('ControlloAgID13', '4.8.2'),
    ('ControlloStato13', 'ATTUATO'),
    ('ControlloModalita13', ['Le patch critiche si applicano entro una settimana.']),
    ('ControlloFonte13', ''),
    ('ControlloAgID14', '5.1.1'),
    ('ControlloStato14', 'ATTUATO'),
    ('ControlloModalita14', ["Privilegi di amministratore solo all'assistente tecnico e al fornitore dell'assistenza."]),
    ('ControlloFonte14', ''),
    ('ControlloAgID15', '5.1.2'),
    ('ControlloStato15', 'PARZIALE'),
    ('ControlloModalita15', ['Account amministrativi usati solo per la manutenzione; registrazione degli accessi da attivare.']),
    ('ControlloFonte15', ''),
    ('ControlloAgID16', '5.3.1'),
    ('ControlloStato16', 'ATTUATO'),
    ('ControlloModalita16', ['Le credenziali predefinite si cambiano prima del collegamento in rete.']),
    ('ControlloFonte16', ''),
    ('ControlloAgID17', '5.7.1'),
    ('ControlloStato17', 'ATTUATO'),
    ('ControlloModalita17', ['Password degli amministratori di almeno 14 caratteri.']),
    ('ControlloFonte17', ''),
    ('ControlloAgID18', '5.7.3'),
    ('ControlloStato18', 'ATTUATO'),
    ('ControlloModalita18', ['Le password amministrative scadono ogni 90 giorni.']),
    ('ControlloFonte18', ''),
    ('ControlloAgID19', '5.7.4'),
    ('ControlloStato19', 'ATTUATO'),
    ('ControlloModalita19', ['Il sistema impedisce di riusare le ultime 5 password.']),
    ('ControlloFonte19', ''),
    ('ControlloAgID20', '5.10.1'),
    ('ControlloStato20', 'ATTUATO'),
    ('ControlloModalita20', ['Ogni amministratore ha un account ordinario e uno amministrativo distinti.']),
    ('ControlloFonte20', ''),
    ('ControlloAgID21', '5.10.2'),
    ('ControlloStato21', 'ATTUATO'),
    ('ControlloModalita21', ['Tutti gli account sono personali.']),
    ('ControlloFonte21', ''),
    ('ControlloAgID22', '5.10.3'),
    ('ControlloStato22', 'ATTUATO'),
    ('ControlloModalita22', ['Gli account generici si usano solo in emergenza, con password in busta chiusa.']),
    ('ControlloFonte22', ''),
    ('ControlloAgID23', '5.11.1'),
    ('ControlloStato23', 'ATTUATO'),
    ('ControlloModalita23', ['Credenziali degli amministratori in busta chiusa nella cassaforte del dirigente.']),
    ('ControlloFonte23', ''),
    ('ControlloAgID24', '5.11.2'),
    ('ControlloStato24', 'NON APPLICABILE'),
    ('ControlloModalita24', ["Non si usano certificati digitali per l'accesso amministrativo."]),
    ('ControlloFonte24', ''),
    ('ControlloAgID25', '8.1.2'),
    ('ControlloStato25', 'ATTUATO'),
    ('ControlloModalita25', ['Firewall del sistema operativo attivo su tutte le postazioni.']),
    ('ControlloFonte25', ''),
    ('ControlloAgID26', '8.3.1'),
    ('ControlloStato26', 'PARZIALE'),
    ('ControlloModalita26', ['Chiavette ammesse solo per il lavoro; blocco tecnico da attivare nei laboratori.']),
    ('ControlloFonte26', ''),
    ('ControlloAgID27', '8.7.1'),
    ('ControlloStato27', 'ATTUATO'),
    ('ControlloModalita27', ['Esecuzione automatica disattivata dalle impostazioni di sistema.']),
    ('ControlloFonte27', ''),
    ('ControlloAgID28', '8.7.2'),
    ('ControlloStato28', 'ATTUATO'),
    ('ControlloModalita28', ['Macro dei documenti disattivate di default.']),
    ('ControlloFonte28', ''),
    ('ControlloAgID29', '8.7.3'),
    ('ControlloStato29', 'ATTUATO'),
    ('ControlloModalita29', ['Anteprima automatica dei messaggi disattivata nel programma di posta.']),
    ('ControlloFonte29', ''),
    ('ControlloAgID30', '8.7.4'),
    ('ControlloStato30', 'ATTUATO'),
    ('ControlloModalita30', ['Anteprima dei file disattivata nelle postazioni di segreteria.']),
    ('ControlloFonte30', ''),
    ('ControlloAgID31', '8.8.1'),
    ('ControlloStato31', 'ATTUATO'),
    ('ControlloModalita31', ["L'antivirus analizza ogni supporto rimovibile appena collegato."]),
    ('ControlloFonte31', ''),
    ('ControlloAgID32', '8.9.1'),
    ('ControlloStato32', 'ATTUATO'),
    ('ControlloModalita32', ['Filtro antispam del servizio di posta istituzionale.']),
    ('ControlloFonte32', ''),
    ('ControlloAgID33', '8.9.2'),
    ('ControlloStato33', 'ATTUATO'),
    ('ControlloModalita33', ['Filtro della navigazione sul router della scuola.']),
    ('ControlloFonte33', ''),
    ('ControlloAgID34', '8.9.3'),
    ('ControlloStato34', 'ATTUATO'),
    ('ControlloModalita34', ['Allegati eseguibili bloccati dal servizio di posta.']),
    ('ControlloFonte34', ''),
    ('ControlloAgID35', '10.3.1'),
    ('ControlloStato35', 'ATTUATO'),
    ('ControlloModalita35', ['Dischi di backup cifrati e custoditi in cassaforte.']),
    ('ControlloFonte35', ''),
    ('ControlloAgID36', '10.4.1'),
    ('ControlloStato36', 'ATTUATO'),
    ('ControlloModalita36', ['Uno dei due dischi di backup resta sempre scollegato.']),
    ('ControlloFonte36', ''),
    ('ControlloAgID37', '13.1.1'),
    ('ControlloStato37', 'ATTUATO'),
    ('ControlloModalita37', ['Dati particolari degli alunni individuati nel registro dei trattamenti e cifrati.']),
    ('ControlloFonte37', ''),
    ('ControlloAgID38', '13.8.1'),
    ('ControlloStato38', 'PARZIALE'),
    ('ControlloModalita38', ['Lista nera del filtro di navigazione attiva in segreteria, non ancora nei laboratori.']),
    ('ControlloFonte38', ''),
]


def dati_voci(voci):
    d = Dati()
    for nome, valore in voci:
        if isinstance(valore, list):
            d.semplici("#" + nome, "[Inizio Memo]", *valore, "[Fine Memo]")
        else:
            d.valore(nome, valore)
    return d.testo()


def nodo(codice, parent, nome, imgindex, tiposin, tipogbl, dati=""):
    return {"codice": codice, "parent": parent, "nome": nome, "descrizione": "", "dati": dati,
            "immagine": None, "imgindex": imgindex, "tiposin": tiposin, "tipogbl": tipogbl}


def progetto():
    banche = {bd["codice"]: bd for bd in BANCHE_DATI}
    nodi = [
        nodo(1, None, "Dati progetto", 0, 1, 2, "2.0" + CRLF),  # as a new project stores it
        nodo(2, 1, "Definizioni generali", 1, 0, 0),
        nodo(3, 1, "Dati generali", 3, 2, 0, dati_scuola()),
        nodo(4, 1, "Anagrafica", 2, 3, 0, dati_anagrafica()),
        nodo(5, 1, "Banche dati personali trattate", 16, 4, 3),
    ]
    nodi += [nodo(c, 5, banche[c]["nome"], 16, banche[c]["tipo"], 3, dati_banca(banche[c])) for c in (6, 7, 8, 9)]
    nodi += [
        nodo(10, 1, "Software", 19, 11, 0, dati_software()),
        nodo(11, 1, "Hardware", 20, 12, 0, dati_hardware()),
        nodo(12, None, "Incarichi", 13, 15, 0, dati_incarichi()),
        nodo(13, None, "Gruppo privacy", 18, 16, 0, dati_gruppo_privacy()),
        nodo(14, None, "Valutazione del rischio", 4, 10, 2, dati_rischio()),
        nodo(15, 5, banche[15]["nome"], 16, 9, 3, dati_banca(banche[15])),
        nodo(16, None, "Protezione dei dati (GDPR)", 21, 17, 0),
        nodo(17, 16, "Titolare e responsabile della protezione dei dati", 22, 18, 0, dati_titolare_rpd()),
        nodo(18, 16, "Registro delle attività di trattamento", 23, 19, 0, dati_registro()),
        nodo(19, 16, "Responsabili del trattamento (art. 28)", 24, 20, 0, dati_responsabili_art28()),
        nodo(20, 16, "Autorizzazioni al trattamento", 25, 21, 0, dati_autorizzazioni()),
        nodo(21, 16, 'Registro delle violazioni', 26, 22, 0, dati_voci(VIOLAZIONI)),
        nodo(22, 16, "Valutazioni d'impatto", 27, 23, 0, dati_voci(VALUTAZIONI_IMPATTO)),
        nodo(23, 16, 'Misure minime di sicurezza ICT (AgID)', 28, 24, 0, dati_voci(MISURE_AGID)),
    ]
    return {"format": "custos-project", "version": 1, "nodes": nodi}


def controlla_riferimenti():
    """Cross-references that the program resolves by text must match, as a user would enter them."""
    luoghi = {l[0] for l in LUOGHI}
    for riga in RESP_INTERNI + RESP_ACCESSO + RESP_SISTEMA + RESP_PASSWORD + INCARICATI:
        for presso in riga[3].split(", "):
            assert presso in luoghi, presso
    for bd in BANCHE_DATI:
        assert set(bd["luoghi"]) <= luoghi, bd["nome"]
    applicativi = {s[1] for s in SOFTWARE if s[2] == "NO"}
    banche = {bd["nome"] for bd in BANCHE_DATI}
    codici = {h[0] for h in HARDWARE}
    for h in HARDWARE:
        assert h[6] in luoghi, h[6]
        for bd, sw in h[8]:
            assert bd in banche and sw in applicativi, (bd, sw)
    persone_incaricate = {c + " " + n for c, n, *_ in INCARICATI}
    interni = {c + " " + n for c, n, *_ in RESP_INTERNI}
    for persona, resp, grants, macchine in INCARICHI:
        assert persona in persone_incaricate and resp in interni, persona
        assert all(g[0] in banche for g in grants) and set(macchine) <= codici, persona
    assert [v["banca"] for v in REGISTRO] == [bd["nome"] for bd in BANCHE_DATI]
    for r in RESPONSABILI_ART28:
        assert set(r[7]) <= banche, r[0]
    con_incarico = {persona for persona, *_ in INCARICHI}
    assert {a[0] for a in AUTORIZZAZIONI} < con_incarico


# ---------------------------------------------------------------------------
# Tax code, so that the invented staff carry well-formed codes
# ---------------------------------------------------------------------------

_MESI = "ABCDEHLMPRST"
_DISPARI = dict(zip("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                    [1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11,
                     3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23]))


def _consonanti(s):
    return [c for c in s if c.isalpha() and c not in "AEIOU"]


def _vocali(s):
    return [c for c in s if c in "AEIOU"]


def _tre(s, nome=False):
    cons = _consonanti(s)
    if nome and len(cons) >= 4:
        cons = [cons[0], cons[2], cons[3]]
    return "".join((cons + _vocali(s) + ["X"] * 3)[:3])


def codice_fiscale(cognome, nome, sesso, nascita, catastale):
    g, m, a = nascita.split("/")
    giorno = int(g) + (40 if sesso == "F" else 0)
    cf = _tre(cognome) + _tre(nome, True) + a[2:] + _MESI[int(m) - 1] + "%02d" % giorno + catastale
    somma = 0
    for i, c in enumerate(cf):
        if i % 2 == 0:
            somma += _DISPARI[c]
        else:
            somma += int(c) if c.isdigit() else ord(c) - ord("A")
    return cf + chr(ord("A") + somma % 26)


def riga_campi(n, campi):
    valori = [""] * n
    for i, v in campi.items():
        valori[i] = v
    return "|".join(valori)


def quoted(s):
    return '"' + s + '"'


def panagral():
    righe = []
    for pid, cognome, nome, sesso, nascita, (catastale, comune), indirizzo in PERSONALE:
        righe.append(riga_campi(N_CAMPI_ANAGRAFICA, {
            0: pid, 1: CODICE_SCUOLA, 2: cognome.title(), 3: nome.title(), 4: sesso,
            5: codice_fiscale(cognome, nome, sesso, nascita, catastale),
            6: nascita, 7: quoted(comune), 8: catastale,
            9: quoted(indirizzo), 10: quoted(CITTA_SCUOLA.upper()), 11: "06099", 12: "PG",
            13: "IT", 14: "075 0000" + pid[-3:],
        }))
    return righe


def pservizi():
    righe = []
    for n, (pid, fine, ruolo, qualifica) in enumerate(SERVIZI, start=1):
        inizio = "01/09/2026" if not fine else "01/09/" + str(int(fine[-4:]) - 1)
        righe.append(riga_campi(N_CAMPI_SERVIZI, {
            0: pid, 1: str(n), 2: inizio, 3: fine, 4: CODICE_SCUOLA,
            5: quoted(INTESTAZIONE_SCUOLA.upper() + " " + NOME_SCUOLA.upper()),
            6: quoted(qualifica), 7: "T.I." if not fine else "T.D.",
            16: ruolo, 17: "18" if ruolo == "0" else "36",
        }))
    return righe


def scrivi_testo(percorso, righe):
    percorso.write_bytes((CRLF.join(righe) + CRLF).encode("cp1252"))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "esempi"
    out.mkdir(parents=True, exist_ok=True)
    controlla_riferimenti()
    prog = progetto()
    for n in prog["nodes"]:
        n["dati"].encode("cp1252")  # every text must be representable in the program's code page
    testo = json.dumps(prog, ensure_ascii=False, indent=2) + "\n"
    (out / "Scuola_Esempio.json").write_text(testo, encoding="utf-8", newline="")
    scrivi_testo(out / "panagral.txt", panagral())
    scrivi_testo(out / "pservizi.txt", pservizi())


if __name__ == "__main__":
    main()
