#!/usr/bin/env python3
"""Writes the document templates of the installation (data/oggcus).

The program reads its templates as Windows-1252 files with CR LF line ends.
Their text is kept here in readable form so that it can be reviewed and
edited without an RTF editor; run the script after changing any text:

    scripts/gen-templates.py              rewrite data/oggcus/*.rtf and *.dat
    scripts/gen-templates.py --preview DIR
        also write into DIR every RTF template with its tags replaced by
        sample values, to look at the result in a word processor
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "oggcus"

# ---------------------------------------------------------------------------
# RTF building blocks
# ---------------------------------------------------------------------------

def esc(text):
    """Inline markup and 8-bit characters to RTF: **bold**, ~~italic~~, \\'hh."""
    text = re.sub(r"\*\*(.+?)\*\*", r"{\\b \1}", text)
    text = re.sub(r"~~(.+?)~~", r"{\\i \1}", text)
    out = []
    for ch in text:
        if ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1252")[0])
    return "".join(out)


# Lists named by the resolver's fragments: ticked ones show a ticked box,
# the others an empty box; font 14 is the symbol font of both glyphs.
TICKED_LISTS = (32, 33, 37, 52, 53, 56)
EMPTY_LISTS = (11, 12, 13, 54, 55)

TICK = r"{\f14 \'fe}"
BOX = r"{\f14 \'a8}"

FONT_TABLE = "\n".join([
    r"{\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}",
    r"{\f1\fswiss\fcharset0\fprq2 Arial;}",
    r"{\f14\fnil\fcharset2\fprq2 Wingdings;}",
    r"{\f16\fswiss\fcharset0\fprq2 Arial;}",
    r"{\f20\fswiss\fcharset0\fprq2 Arial;}",
    r"{\f28\fswiss\fcharset0\fprq2 Arial;}",
    r"{\f31\fswiss\fcharset0\fprq2 Arial;}",
    r"{\f32\fswiss\fcharset0\fprq2 Arial;}}",
])

COLOUR_TABLE = "\n".join([
    r"{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;",
    r"\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;",
    r"\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;",
    r"\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;",
    r"\red192\green192\blue192;}",
])

STYLE_SHEET = "\n".join([
    r"{\stylesheet{\ql\widctlpar\adjustright\f0\fs22\lang1040 \snext0 Normal;}",
    r"{\s1\ql\keepn\sb360\sa120\widctlpar\outlinelevel0\adjustright\b\f1\fs26\lang1040 \sbasedon0 \snext0 heading 1;}",
    r"{\s2\ql\keepn\sb240\sa120\widctlpar\outlinelevel1\adjustright\b\f1\fs22\lang1040 \sbasedon0 \snext0 heading 2;}",
    r"{\*\cs10 \additive Default Paragraph Font;}}",
])


def list_tables():
    lists, overrides = [], []
    for n in sorted(TICKED_LISTS + EMPTY_LISTS):
        glyph = r"\'fe" if n in TICKED_LISTS else r"\'a8"
        lists.append(
            r"{\list\listtemplateid%d\listsimple{\listlevel\levelnfc23\levelnfcn23\leveljc0\leveljcn0"
            r"\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid%d\'01%s;}"
            r"{\levelnumbers;}\f14\fbias0 \fi-360\li720\jclisttab\tx720\lin720 }{\listname ;}\listid%d}"
            % (4000 + n, 5000 + n, glyph, 3000 + n))
        overrides.append(r"{\listoverride\listid%d\listoverridecount0\ls%d}" % (3000 + n, n))
    return "\n".join([r"{\*\listtable"] + lists + ["}", r"{\*\listoverridetable"] + overrides + ["}"])


LETTERHEAD = "\n".join([
    r"{\header \pard\plain\qc\widctlpar\f1\fs18 {\b <#SCUOLA_NOME>}\par",
    r"\pard\plain\qc\widctlpar\brdrb\brdrs\brdrw10\brsp40 \f1\fs16 <#SCUOLA_INDIRIZZO> - <#SCUOLA_CAP> <#SCUOLA_COMUNE> (<#SCUOLA_PROVINCIA>)\par",
    r"\pard\plain\widctlpar\f1\fs16 \par}",
])


def footer(code, title):
    return (r"{\footer \pard\plain\qc\widctlpar\brdrt\brdrs\brdrw10\brsp40 \f1\fs14 " + esc(title)
            + (" - " + code if code else "")
            + r" - pag. {\field{\*\fldinst  PAGE }{\fldrslt 1}} di {\field{\*\fldinst  NUMPAGES }{\fldrslt 1}}\par}")


def prologue(title, code, landscape=False):
    if landscape:
        page = (r"\landscape\paperw16838\paperh11906\margl1134\margr1134\margt1134\margb1134",
                r"\sectd\lndscpsxn\pgwsxn16838\pghsxn11906\headery567\footery567\endnhere")
    else:
        page = (r"\paperw11906\paperh16838\margl1418\margr1134\margt1134\margb1134",
                r"\sectd\headery567\footery567\endnhere")
    return "\n".join([
        r"{\rtf1\ansi\ansicpg1252\uc1\deff0\deflang1040\deflangfe1040",
        FONT_TABLE, COLOUR_TABLE, STYLE_SHEET, list_tables(),
        r"{\info{\title " + esc(title) + r"}{\author Custos}}",
        page[0],
        r"\deftab708\widowctrl\ftnbj\aenddoc\formshade\viewkind1\viewscale100",
        page[1],
        LETTERHEAD,
        footer(code, title),
    ])


BODY = r"\f0\fs22"


def P(text, align="qj", extra=""):
    return r"\pard\plain\%s\sa120\widctlpar%s%s %s\par" % (align, extra, BODY, esc(text))


def C(text, size=22, bold=False, extra=""):
    t = esc(text)
    if bold:
        t = r"{\b " + t + "}"
    return r"\pard\plain\qc\sa120\widctlpar%s\f0\fs%d %s\par" % (extra, size, t)


def R(text):
    return P(text, "qr")


def H1(text):
    return r"\pard\plain\s1\ql\keepn\sb360\sa120\widctlpar\outlinelevel0\b\f1\fs26 %s\par" % esc(text)


def H2(text):
    return r"\pard\plain\s2\ql\keepn\sb240\sa120\widctlpar\outlinelevel1\b\f1\fs22 %s\par" % esc(text)


def TITLE(text, sub=None):
    out = [r"\pard\plain\qc\sb240\sa240\widctlpar\box\brdrs\brdrw15\brsp100 \b\f1\fs30 %s\par" % esc(text)]
    if sub:
        out.append(C(sub, 22))
    return "\n".join(out)


def BUL(items, glyph=r"\bullet"):
    return "\n".join(r"\pard\plain\qj\fi-284\li568\sa60\widctlpar\tx568%s %s\tab %s\par" % (BODY, glyph, esc(i))
                     for i in items)


def BOXES(items):
    return BUL(items, BOX)


def ENUM(items, style="a)"):
    out = []
    for k, item in enumerate(items):
        if style == "a)":
            mark = "%s)" % chr(ord("a") + k)
        else:
            mark = "%d." % (k + 1)
        out.append(r"\pard\plain\qj\fi-397\li794\sa60\widctlpar\tx794%s %s\tab %s\par" % (BODY, mark, esc(item)))
    return "\n".join(out)


def GAP(n=1):
    return "\n".join([r"\pard\plain\widctlpar" + BODY + r" \par"] * n)


PAGE = r"\pard\plain\widctlpar" + BODY + r" \page"

_BORDERS = r"\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10"


def TABLE(rows, widths, head=True, fs=20, border=True, shade_head=True, align="ql", height=0):
    """rows: lists of cell texts (already inline markup); widths in twips."""
    out = []
    for r, row in enumerate(rows):
        defs = [r"\trowd\trgaph70\trleft0" + (r"\trrh%d" % height if height and not (head and r == 0) else "")
                + (r"\trhdr" if head and r == 0 else "")]
        edge = 0
        for w in widths:
            edge += w
            cell = r"\clvertalt" + (_BORDERS if border else "")
            if head and r == 0 and shade_head:
                cell += r"\clshdng1500"
            defs.append(cell + r"\cellx%d" % edge)
        out.append("".join(defs))
        cells = []
        for text in row:
            t = esc(text)
            if head and r == 0:
                t = r"{\b " + t + "}"
            cells.append(r"\pard\plain\%s\intbl\widctlpar\f0\fs%d %s\cell" % (align, fs, t))
        out.append("\n".join(cells))
        out.append(r"\pard\plain\intbl\widctlpar\f0\fs%d \row" % fs)
    out.append(r"\pard\plain\widctlpar" + BODY)
    return "\n".join(out)


def FIELDS(pairs, widths=(3400, 6000), fs=22):
    """Label and value rows without borders, for the data of a letter."""
    return TABLE([[ "**%s**" % a, b] for a, b in pairs], list(widths), head=False, fs=fs, border=False)


def SIGN(left, right):
    """Two signature columns: place and date on the left, signer on the right."""
    return TABLE([[left, right]], [4500, 5100], head=False, border=False, fs=22)


def BLANKS(cols, widths, n, fs=18, height=420):
    return TABLE([cols] + [[""] * len(cols) for _ in range(n)], widths, fs=fs, height=height)


def document(name_title, code, parts, landscape=False, last_line=r"\par }"):
    return "\n".join([prologue(name_title, code, landscape), r"\pard\plain\widctlpar" + BODY] + parts + [last_line])

# ---------------------------------------------------------------------------
# Texts shared by several documents
# ---------------------------------------------------------------------------

SCHOOL_LINE = "<#SCUOLA_NOME>"
CONTROLLER = ("l'istituzione scolastica <#TITOLARE_NOME>, con sede in <#TITOLARE_INDIRIZZO>, "
              "<#TITOLARE_CAP> <#TITOLARE_COMUNE> (<#TITOLARE_PROVINCIA>)")
HEAD_SIGN = "Il Dirigente Scolastico\\line (<#TITOLARE_PROTEMPORE>)\\line\\line ______________________________"
PLACE_DATE = "<#SCUOLA_COMUNE>, ____________________"

# Minimum measures for electronic processing, written once and used by the
# manual, the security programme and the letters of appointment.
PASSWORD_RULES = [
    "la parola chiave è composta da almeno otto caratteri (o dal numero massimo consentito dallo strumento), "
    "non contiene riferimenti agevolmente riconducibili all'incaricato ed è modificata da quest'ultimo al primo utilizzo;",
    "la parola chiave è modificata almeno ogni sei mesi e, in caso di trattamento di dati sensibili o giudiziari, "
    "almeno ogni tre mesi;",
    "il codice per l'identificazione, laddove utilizzato, non può essere assegnato ad altri incaricati, neppure in tempi diversi;",
    "le credenziali non utilizzate da almeno sei mesi e quelle degli incaricati che hanno perso la qualità che consentiva "
    "l'accesso ai dati sono disattivate;",
    "l'incaricato non lascia incustodito e accessibile lo strumento elettronico durante una sessione di trattamento "
    "e conserva con diligenza la segretezza della parola chiave e dei dispositivi a lui affidati.",
]

INSTRUCTIONS_STAFF = [
    "trattare i dati personali in modo lecito e secondo correttezza, esclusivamente per le finalità istituzionali "
    "connesse alle mansioni assegnate (art. 11 del Codice);",
    "accedere ai soli dati strettamente necessari allo svolgimento dei compiti affidati e verificarne l'esattezza, "
    "aggiornandoli quando necessario;",
    "non comunicare né diffondere i dati al di fuori dei casi previsti da norme di legge o di regolamento e "
    "dalle istruzioni ricevute;",
    "custodire atti e documenti contenenti dati personali in modo che non siano accessibili a persone non autorizzate, "
    "riponendoli al termine delle operazioni negli armadi o nei cassetti muniti di serratura;",
    "restituire senza ritardo, al termine delle operazioni affidate, gli atti e i documenti contenenti dati sensibili "
    "o giudiziari ricevuti in consegna;",
    "non lasciare incustodito e accessibile lo strumento elettronico durante una sessione di trattamento e "
    "mantenere segrete le proprie credenziali di autenticazione;",
    "segnalare tempestivamente al responsabile del trattamento ogni anomalia, smarrimento, accesso non autorizzato "
    "o altro evento che possa compromettere la sicurezza dei dati;",
    "mantenere il segreto sulle informazioni di cui si viene a conoscenza nello svolgimento dell'incarico, "
    "anche dopo la sua cessazione.",
]


def measure_table(heading, tag):
    """One bordered cell holding a ticked/unticked measure list of the resolver.

    The resolver's items are table paragraphs that close the group opened
    before the tag and leave their own group open for the template to close.
    """
    return "\n".join([
        r"\trowd\trgaph70\trleft0\clvertalt" + _BORDERS + r"\cellx9300",
        r"\pard\plain\intbl\ql\widctlpar\f0\fs20 {\b " + esc(heading) + "}{<#" + tag + ">}\\cell",
        r"\pard\plain\intbl\widctlpar\f0\fs20 \row",
        r"\pard\plain\widctlpar" + BODY,
    ])


def measures_block():
    return "\n".join([
        measure_table("Misure organizzative", "ANORG"),
        GAP(),
        measure_table("Misure fisiche", "ANFIS"),
        GAP(),
        measure_table("Misure logiche", "ANLOG"),
        P("~~" + TICK + " misura adottata;  " + BOX + " misura non ancora adottata, prevista dal programma di "
          "adeguamento con il termine indicato nell'analisi dei rischi.~~", "ql"),
    ])


def register_rows(n):
    return [[""] * 3 for _ in range(n)]


# ---------------------------------------------------------------------------
# The privacy manual
# ---------------------------------------------------------------------------

def manuale():
    parts = [
        GAP(3),
        TITLE("MANUALE DELLA PRIVACY"),
        C("Organizzazione e gestione della protezione dei dati personali"),
        C("ai sensi del D.Lgs. 30 giugno 2003, n. 196 (Codice in materia di protezione dei dati personali) "
          "e del relativo Disciplinare tecnico in materia di misure minime di sicurezza (Allegato B)", 20),
        GAP(3),
        C(SCHOOL_LINE, 28, bold=True),
        C("<#SCUOLA_INDIRIZZO> - <#SCUOLA_CAP> <#SCUOLA_COMUNE> (<#SCUOLA_PROVINCIA>)"),
        GAP(3),
        FIELDS([("Titolare del trattamento", "<#TITOLARE_NOME>"),
                ("Legale rappresentante", "<#TITOLARE_PROTEMPORE>"),
                ("Revisione", "<#REV>"),
                ("Data", "<#DATA>")]),
        GAP(3),
        SIGN("Approvato in data ____________________", HEAD_SIGN),
        PAGE,

        H1("Indice"),
        ENUM(["Scopo e campo di applicazione", "Riferimenti normativi", "Definizioni",
              "Organizzazione e ruoli", "Trattamenti e banche dati", "Misure di sicurezza",
              "Analisi dei rischi", "Formazione degli incaricati", "Incidenti e non conformità",
              "Diritti degli interessati e informativa", "Documenti contenenti dati sensibili",
              "Revisione del manuale", "Elenco degli allegati"], "1."),
        P("Foglio delle firme dei responsabili del trattamento."),
        PAGE,

        H1("1. Scopo e campo di applicazione"),
        P("Il presente Manuale descrive l'organizzazione adottata da " + SCHOOL_LINE + " per il trattamento dei dati "
          "personali: le responsabilità assegnate, le banche dati gestite, le misure di sicurezza adottate e le "
          "procedure con cui tali misure sono mantenute, verificate e aggiornate, in conformità al D.Lgs. 30 giugno "
          "2003, n. 196 (di seguito «Codice») e al Disciplinare tecnico in materia di misure minime di sicurezza "
          "(Allegato B al Codice)."),
        P("Il Manuale si applica a tutti i trattamenti di dati personali effettuati dall'istituzione scolastica "
          "nello svolgimento delle proprie funzioni istituzionali, con o senza l'ausilio di strumenti elettronici, "
          "in tutte le sedi e in tutti i luoghi in cui i dati sono custoditi. Vi sono tenuti il personale direttivo, "
          "docente, amministrativo, tecnico e ausiliario e i soggetti esterni che trattano dati per conto della scuola."),
        P("Il Manuale costituisce il riferimento per il Documento programmatico sulla sicurezza (allegato MAS 04.01) "
          "e per i moduli di nomina, di informativa e di gestione elencati nel capitolo 13."),

        H1("2. Riferimenti normativi"),
        BUL(["D.Lgs. 30 giugno 2003, n. 196, «Codice in materia di protezione dei dati personali», in particolare: "
             "artt. 7-10 (diritti dell'interessato e loro esercizio), art. 11 (modalità del trattamento e requisiti "
             "dei dati), art. 13 (informativa), artt. 18-22 (regole ulteriori per i soggetti pubblici), artt. 28-30 "
             "(titolare, responsabile e incaricati), artt. 31-36 (sicurezza dei dati e dei sistemi), art. 180 "
             "(disposizioni transitorie sulle misure di sicurezza);",
             "Allegato B al Codice, «Disciplinare tecnico in materia di misure minime di sicurezza»;",
             "regolamento del Ministero della Pubblica Istruzione per l'identificazione dei dati sensibili e "
             "giudiziari trattati nel settore dell'istruzione e delle relative operazioni, adottato ai sensi "
             "degli artt. 20 e 21 del Codice (D.M. 7 dicembre 2006, n. 305);",
             "provvedimenti generali del Garante per la protezione dei dati personali applicabili alle istituzioni "
             "scolastiche, tra cui il provvedimento del 27 novembre 2008 sugli amministratori di sistema."]),

        H1("3. Definizioni"),
        P("Ai fini del presente Manuale si adottano le definizioni dell'art. 4 del Codice, qui riportate in forma "
          "sintetica; in caso di dubbio fa fede il testo di legge."),
        BUL(["**Trattamento**: qualunque operazione o complesso di operazioni, effettuate anche senza l'ausilio di "
             "strumenti elettronici, concernenti la raccolta, la registrazione, l'organizzazione, la conservazione, "
             "la consultazione, l'elaborazione, la modificazione, la selezione, l'estrazione, il raffronto, "
             "l'utilizzo, l'interconnessione, il blocco, la comunicazione, la diffusione, la cancellazione e la "
             "distruzione di dati.",
             "**Dato personale**: qualunque informazione relativa a una persona identificata o identificabile, "
             "anche indirettamente, mediante riferimento a qualsiasi altra informazione.",
             "**Dati sensibili**: i dati idonei a rivelare l'origine razziale ed etnica, le convinzioni religiose, "
             "filosofiche o di altro genere, le opinioni politiche, l'adesione a partiti, sindacati, associazioni "
             "od organizzazioni a carattere religioso, filosofico, politico o sindacale, lo stato di salute e la "
             "vita sessuale.",
             "**Dati giudiziari**: i dati idonei a rivelare provvedimenti iscritti nel casellario giudiziale o "
             "nell'anagrafe delle sanzioni amministrative dipendenti da reato, o la qualità di imputato o di indagato.",
             "**Titolare**: il soggetto cui competono le decisioni in ordine alle finalità e alle modalità del "
             "trattamento e agli strumenti utilizzati, compreso il profilo della sicurezza.",
             "**Responsabile**: il soggetto preposto dal titolare al trattamento di dati personali.",
             "**Incaricati**: le persone fisiche autorizzate dal titolare o dal responsabile a compiere operazioni "
             "di trattamento.",
             "**Interessato**: la persona cui si riferiscono i dati personali.",
             "**Comunicazione**: il dare conoscenza dei dati a uno o più soggetti determinati diversi "
             "dall'interessato, dal titolare, dal responsabile e dagli incaricati, in qualunque forma.",
             "**Diffusione**: il dare conoscenza dei dati a soggetti indeterminati, in qualunque forma, anche "
             "mediante la loro messa a disposizione o consultazione.",
             "**Misure minime**: il complesso delle misure tecniche, informatiche, organizzative, logistiche e "
             "procedurali di sicurezza che configurano il livello minimo di protezione richiesto dall'art. 31.",
             "**Credenziali di autenticazione**: i dati e i dispositivi, in possesso di una persona o da questa "
             "conosciuti, utilizzati per la sua identificazione informatica; la **parola chiave** ne è la "
             "componente segreta nota alla sola persona.",
             "**Profilo di autorizzazione**: l'insieme delle informazioni, associate a una persona, che individua "
             "a quali dati essa può accedere e quali trattamenti le sono consentiti."]),

        H1("4. Organizzazione e ruoli"),
        H2("4.1 Titolare del trattamento"),
        P("Titolare del trattamento è " + CONTROLLER + ", nella persona del legale rappresentante pro tempore, "
          "<#TITOLARE_PROTEMPORE>. Al titolare competono le decisioni sulle finalità e sulle modalità del "
          "trattamento e sugli strumenti utilizzati, compreso il profilo della sicurezza (art. 28 del Codice); "
          "il titolare designa i responsabili e gli incaricati, impartisce loro le istruzioni e vigila sulla "
          "loro osservanza."),
        H2("4.2 Responsabili del trattamento"),
        P("Il titolare ha designato quali responsabili del trattamento (art. 29 del Codice), con atto scritto "
          "che ne specifica analiticamente i compiti (modulo MAS 03.01): **<#RESPINTERNO_NOMINATIVO_TUTTI>**."),
        P("I responsabili sono scelti tra coloro che, per esperienza, capacità e affidabilità, forniscono idonea "
          "garanzia del pieno rispetto delle disposizioni in materia, compreso il profilo della sicurezza. "
          "Essi trattano i dati attenendosi alle istruzioni del titolare, designano per iscritto gli incaricati "
          "del proprio ambito, ne verificano almeno annualmente i profili di autorizzazione e riferiscono al "
          "titolare sull'attuazione delle misure di sicurezza."),
        P("I soggetti esterni che trattano dati per conto della scuola in forza di un contratto o di una "
          "convenzione sono designati responsabili esterni con il modulo MAS 03.02, che indica le banche dati "
          "affidate e le finalità del trattamento."),
        H2("4.3 Incaricati del trattamento"),
        P("Le operazioni di trattamento sono effettuate soltanto da incaricati che operano sotto la diretta "
          "autorità del titolare o del responsabile, attenendosi alle istruzioni impartite (art. 30 del Codice). "
          "La designazione è fatta per iscritto e individua puntualmente l'ambito del trattamento consentito: "
          "modulo MAS 03.03 per il personale amministrativo e tecnico, MAS 03.04 per i docenti, MAS 03.05 per i "
          "collaboratori scolastici. La scheda operatori (allegato MAS 02.01) riporta per ciascun incaricato le "
          "banche dati trattate, le autorizzazioni e gli strumenti utilizzati."),
        H2("4.4 Funzioni di sicurezza"),
        TABLE([["Funzione", "Atto di designazione", "Soggetto"],
               ["Amministratore di sistema", "MAS 04.17",
                "<#AMMINISTRATORE_NOMINATIVO> <#AMMINISTRATORE_PROFILO>\\line ~~(i nominativi degli amministratori "
                "designati sono riportati negli atti di nomina)~~"],
               ["Preposto alla custodia delle parole chiave", "MAS 04.18", "come da atto di nomina"],
               ["Incaricato dell'accesso ai locali ove si svolge il trattamento", "MAS 04.11", "come da atto di nomina"],
               ["Gruppo privacy", "MAS 01.01", "<#GRUPPO_PRIVACY>"]],
              [3300, 1800, 4200]),
        P("Il gruppo privacy assiste il titolare nell'applicazione del presente Manuale, cura l'aggiornamento "
          "annuale del Documento programmatico sulla sicurezza e dell'analisi dei rischi, propone le azioni "
          "correttive e preventive e organizza la formazione degli incaricati."),

        H1("5. Trattamenti e banche dati"),
        P("L'istituzione scolastica, in quanto soggetto pubblico, tratta i dati personali soltanto per lo "
          "svolgimento delle proprie funzioni istituzionali e nei limiti stabiliti da leggi e regolamenti, senza "
          "necessità del consenso degli interessati (artt. 18 e 19 del Codice). I dati sensibili e giudiziari sono "
          "trattati solo nei casi, per i tipi di dati e con le operazioni previsti dal regolamento ministeriale "
          "adottato ai sensi degli artt. 20 e 21 del Codice."),
        P("Le banche dati sono descritte negli allegati: la scheda processo (MAS 02.03) ne riporta fonte normativa, "
          "finalità, modalità di trattamento, natura dei dati, soggetti a cui i dati possono essere comunicati e "
          "luoghi di conservazione; la scheda tecnica (MAS 02.02) descrive gli strumenti elettronici e gli archivi "
          "cartacei con le relative misure di sicurezza; la scheda operatori (MAS 02.01) collega le banche dati "
          "agli incaricati."),
        P("I principali luoghi in cui sono custoditi i dati sono i seguenti; l'elenco completo è riportato nel "
          "Documento programmatico sulla sicurezza."),
        r"\pard\plain\ql\li567\sa120\widctlpar" + BODY + r" <#LUOGHI_TUTTI>\par",
        P("I dati sono comunicati ad altri soggetti pubblici solo quando ciò è previsto da una norma di legge o di "
          "regolamento o è comunque necessario per lo svolgimento delle funzioni istituzionali, e a soggetti "
          "privati solo se previsto da una norma di legge o di regolamento; non sono mai diffusi i dati idonei a "
          "rivelare lo stato di salute."),

        H1("6. Misure di sicurezza"),
        H2("6.1 Obblighi generali"),
        P("I dati personali sono custoditi e controllati, anche in relazione alle conoscenze acquisite in base "
          "al progresso tecnico, alla natura dei dati e alle caratteristiche del trattamento, in modo da ridurre "
          "al minimo, mediante l'adozione di idonee e preventive misure di sicurezza, i rischi di distruzione o "
          "perdita, anche accidentale, dei dati, di accesso non autorizzato e di trattamento non consentito o non "
          "conforme alle finalità della raccolta (art. 31 del Codice). Sono comunque adottate le misure minime "
          "previste dagli artt. 33-35 del Codice e dall'Allegato B."),
        H2("6.2 Trattamenti con strumenti elettronici"),
        P("Per i trattamenti effettuati con strumenti elettronici sono adottate le seguenti misure (art. 34 del "
          "Codice e regole 1-26 dell'Allegato B):"),
        ENUM(["autenticazione informatica di ogni incaricato mediante credenziali individuali;",
              "gestione delle credenziali secondo le regole seguenti:"]),
        BUL(PASSWORD_RULES),
        ENUM(["sistema di autorizzazione con profili individuati per incaricato o per classi omogenee di "
              "incaricati, configurati prima dell'inizio del trattamento e verificati almeno annualmente;",
              "aggiornamento almeno annuale dell'ambito del trattamento consentito ai singoli incaricati;",
              "protezione dei dati e degli strumenti contro l'accesso abusivo e contro i programmi informatici "
              "dannosi, con programmi antivirus aggiornati almeno ogni sei mesi;",
              "aggiornamento almeno annuale dei programmi per prevenirne la vulnerabilità e correggerne i "
              "difetti (almeno semestrale in caso di dati sensibili o giudiziari);",
              "salvataggio dei dati con frequenza almeno settimanale e procedure che consentano il ripristino "
              "dell'accesso ai dati, in caso di danneggiamento, in tempi certi e comunque non superiori a sette "
              "giorni per i dati sensibili e giudiziari;",
              "custodia dei supporti rimovibili contenenti dati sensibili o giudiziari e loro distruzione o "
              "inutilizzabilità prima del riutilizzo da parte di altri;",
              "tenuta e aggiornamento del Documento programmatico sulla sicurezza (allegato MAS 04.01)."]),
        H2("6.3 Trattamenti senza strumenti elettronici"),
        P("Per i trattamenti effettuati senza strumenti elettronici (art. 35 del Codice e regole 27-29 "
          "dell'Allegato B):"),
        BUL(["agli incaricati sono impartite istruzioni scritte per il controllo e la custodia, per l'intero "
             "ciclo necessario allo svolgimento delle operazioni, degli atti e dei documenti contenenti dati "
             "personali;",
             "gli atti e i documenti contenenti dati sensibili o giudiziari affidati agli incaricati sono "
             "controllati e custoditi fino alla restituzione in modo che non vi accedano persone prive di "
             "autorizzazione, e sono restituiti al termine delle operazioni; la consegna e la restituzione sono "
             "annotate nel registro MAS 04.06;",
             "l'accesso agli archivi contenenti dati sensibili o giudiziari è controllato; le persone ammesse, a "
             "qualunque titolo, dopo l'orario di chiusura sono identificate e registrate (modulo MAS 04.11)."]),
        H2("6.4 Stato di attuazione delle misure"),
        P("Le tabelle seguenti riportano le misure organizzative, fisiche e logiche individuate dall'analisi dei "
          "rischi e il loro stato di attuazione alla data del presente Manuale."),
        measures_block(),

        H1("7. Analisi dei rischi"),
        P("L'analisi dei rischi è condotta per quattro ambiti: protezione dei dati trattati con strumenti non "
          "automatizzati, protezione della trasmissione dei dati, protezione dell'integrità dei dati "
          "automatizzati, protezione delle aree e dei locali. Per ciascuna verifica si valutano la magnitudo del "
          "danno (M, da 1 a 4) e la probabilità che l'evento si verifichi (P, da 1 a 4); il fattore di rischio è "
          "il prodotto R = M x P."),
        TABLE([["Valore di R", "Termine per l'adozione delle misure mancanti"],
               ["da 13 a 16", "entro 1 mese"], ["da 9 a 12", "entro 4 mesi"], ["da 5 a 8", "entro 8 mesi"],
               ["da 2 a 4", "entro 12 mesi"], ["1", "entro 16 mesi"]], [3000, 6300]),
        P("I risultati, con le misure idonee, quelle adottate e quelle da adottare, sono riportati negli allegati "
          "MAS 04.02, 04.03, 04.04 e 04.05. L'andamento dei rischi è registrato durante l'anno nei report annuali "
          "MAS 04.12 (virus), 04.13 (hardware), 04.14 (applicazioni), 04.15 (sistemi operativi) e 04.16 (luoghi)."),

        H1("8. Formazione degli incaricati"),
        P("Gli incaricati ricevono una formazione sui rischi che incombono sui dati, sulle misure disponibili per "
          "prevenire eventi dannosi, sulle responsabilità che ne derivano e sulle modalità per aggiornarsi sulle "
          "misure adottate dal titolare. La formazione è programmata al momento dell'ingresso in servizio, in "
          "occasione di cambiamenti di mansioni e dell'introduzione di nuovi strumenti rilevanti per il "
          "trattamento; i contenuti e le presenze sono documentati e conservati agli atti."),

        H1("9. Incidenti e non conformità"),
        P("Chiunque rilevi un evento che possa compromettere la riservatezza, l'integrità o la disponibilità dei "
          "dati (smarrimento di documenti o supporti, accesso non autorizzato, infezione informatica, guasto, "
          "mancata esecuzione delle copie di sicurezza) ne dà immediata notizia al responsabile del trattamento. "
          "Il responsabile:"),
        ENUM(["adotta senza ritardo le misure necessarie a contenere il danno e, se necessario, a ripristinare "
              "i dati dalle copie di sicurezza;",
              "registra l'evento nel rapporto di non conformità (modulo MAS 06.02) e, se pertinente, nel report "
              "annuale corrispondente;",
              "richiede le azioni correttive e preventive necessarie (modulo MAS 06.01) e ne pianifica "
              "l'attuazione con tempi e responsabili (modulo MAS 06.03);",
              "verifica l'efficacia delle azioni intraprese e ne informa il titolare."]),

        H1("10. Diritti degli interessati e informativa"),
        P("Agli interessati è resa l'informativa prevista dall'art. 13 del Codice al momento della raccolta dei "
          "dati: MAS 05.01 (alunni, famiglie e altri interessati), MAS 05.02 (personale della scuola), MAS 05.03 "
          "(fornitori)."),
        P("Le richieste con cui gli interessati esercitano i diritti previsti dall'art. 7 del Codice sono "
          "trattate secondo la procedura MAS 04.09 e possono essere presentate con il modulo MAS 04.10. "
          "Il riscontro è dato senza ritardo e comunque entro quindici giorni dal ricevimento della richiesta, "
          "termine elevabile a trenta giorni, previa comunicazione all'interessato, se le operazioni necessarie "
          "sono di particolare complessità o ricorre altro giustificato motivo (art. 146 del Codice)."),

        H1("11. Documenti contenenti dati sensibili"),
        P("La consegna agli incaricati e la restituzione di fascicoli e documenti contenenti dati sensibili o "
          "giudiziari sono annotate nel registro di carico e scarico (MAS 04.06). La consegna alle famiglie dei "
          "documenti di valutazione e dei portfolio è annotata nell'elenco MAS 06.04; l'integrità dei fascicoli "
          "personali è verificata e attestata con il documento MAS 06.05 a ogni trasmissione o consultazione."),

        H1("12. Revisione del manuale"),
        P("Il Manuale è riesaminato almeno una volta l'anno, entro il 31 marzo, insieme al Documento programmatico "
          "sulla sicurezza (regola 19 dell'Allegato B), e comunque ogni volta che intervengono modifiche "
          "rilevanti dell'organizzazione, dei trattamenti, degli strumenti o della normativa. Il titolare riferisce "
          "dell'adozione e dell'aggiornamento del Documento programmatico nella relazione che accompagna il "
          "bilancio, come previsto dalla regola 26 dell'Allegato B."),
        P("La presente edizione è la revisione n. **<#REV>** del **<#DATA>**."),
        TABLE([["Revisione", "Data", "Descrizione della modifica", "Approvazione"],
               ["<#REV>", "<#DATA>", "Edizione corrente", ""]] + [[""] * 4 for _ in range(4)],
              [1200, 1500, 4500, 2100], height=400),

        H1("13. Elenco degli allegati"),
        TABLE([["Codice", "Allegato"]] + [[c, t] for c, t in ANNEXES], [1800, 7500], fs=18),
        PAGE,

        H1("Foglio delle firme dei responsabili del trattamento"),
        P("I responsabili del trattamento sottoscritti dichiarano di aver ricevuto copia del presente Manuale, "
          "revisione n. <#REV>, di averne preso visione e di impegnarsi a osservarlo e a farlo osservare agli "
          "incaricati del proprio ambito."),
        r"\pard\plain\ql\sl480\slmult1\widctlpar\tx9300" + BODY + r" <#QH_RI_TUTTI>\par",
        r"\pard\plain\qc\widctlpar\f0\fs18 {\i Fine del Manuale della privacy - revisione <#REV>",
    ]
    # The manual must end with its own line "\par }}": the annex fragment that
    # copies this file raw relies on it.
    return document("Manuale della privacy", "", parts, last_line=r"\par }}")


ANNEXES = [
    ("MAS 01.01", "Nomina del gruppo privacy"),
    ("MAS 02.01", "Scheda operatore/operatori"),
    ("MAS 02.02", "Scheda tecnica"),
    ("MAS 02.03", "Scheda processo"),
    ("MAS 03.01", "Nomina del responsabile del trattamento"),
    ("MAS 03.02", "Nomina del responsabile esterno del trattamento"),
    ("MAS 03.03", "Nomina degli incaricati del trattamento"),
    ("MAS 03.04", "Nomina dei docenti quali incaricati del trattamento"),
    ("MAS 03.05", "Nomina dei collaboratori scolastici quali incaricati del trattamento"),
    ("MAS 04.01", "Documento programmatico sulla sicurezza (DPSS)"),
    ("MAS 04.02-05", "Analisi dei rischi"),
    ("MAS 04.06", "Registro di carico e scarico della documentazione sensibile"),
    ("MAS 04.07", "Dichiarazione di conformità dell'installatore esterno"),
    ("MAS 04.08", "Dichiarazione ai sensi dell'art. 180, comma 2, del Codice"),
    ("MAS 04.09", "Procedura per la gestione delle richieste degli interessati"),
    ("MAS 04.10", "Modulo per l'esercizio dei diritti dell'interessato"),
    ("MAS 04.11", "Nomina dell'incaricato dell'accesso ai locali ove avviene il trattamento"),
    ("MAS 04.12", "Report annuale virus"),
    ("MAS 04.13", "Report annuale rischi hardware"),
    ("MAS 04.14", "Report annuale rischio applicazione"),
    ("MAS 04.15", "Report annuale rischio sistema operativo"),
    ("MAS 04.16", "Report annuale rischi dei luoghi ove sono trattati i dati"),
    ("MAS 04.17", "Nomina dell'amministratore di sistema"),
    ("MAS 04.18", "Nomina del preposto alla custodia delle parole chiave"),
    ("MAS 05.01", "Informativa agli interessati (generica)"),
    ("MAS 05.02", "Informativa al personale della scuola"),
    ("MAS 05.03", "Informativa ai fornitori"),
    ("MAS 06.01", "Richiesta di azioni correttive e preventive"),
    ("MAS 06.02", "Rapporto di non conformità"),
    ("MAS 06.03", "Pianificazione delle azioni correttive e preventive"),
    ("MAS 06.04", "Elenco dei portfolio consegnati"),
    ("MAS 06.05", "Documento di integrità del fascicolo personale"),
]

# ---------------------------------------------------------------------------
# Report templates (.dat)
#
# Every text line of a report template reaches the RTF as it is, after
# "\par ". Tables of the program leave their cell font size set outside any
# group, so each text line carries its own size inside a group. No text line
# may contain the letters of the condition markers ELSE or ENDIF, nor "&"
# (variable marker), nor start with "[" or "//".
# ---------------------------------------------------------------------------

def T(text, size=20):
    return r"{\fs%d %s}" % (size, text)


def dat(*lines):
    out = []
    for item in lines:
        out.extend(item if isinstance(item, list) else [item])
    return "\n".join(out)


def table(name):
    return ["[TABELLA]", "[%s]" % name]


def fragment(name):
    return ["[FRAMMENTO]", "[%s]" % name]


def heading(kind, text):
    return ["[%s]" % kind, text]


def condition(name, label, true_lines, false_lines=None):
    out = ["[CONDIZIONE],%s" % name, "[%s IF]" % label] + true_lines
    if false_lines:
        out += ["[%s ELSE]" % label] + false_lines
    return out + ["[%s ENDIF]" % label]


SIGN_RESP = T(r"Data ______________________\tab\tab\tab Il Responsabile del trattamento ______________________________")
SIGN_HEAD = T(r"Data ______________________\tab\tab\tab Il Dirigente Scolastico ______________________________")

AUTH_LEGEND = T(r"{\b Legenda delle autorizzazioni}: Ins. = inserimento; Mod. = modifica; Ann. = cancellazione; "
                r"Stp/Vis. = stampa e visualizzazione.", 18)


def operators_sheet():
    return [
        "[LANDSCAPE]",
        table("Incarichi"),
        "[RIGA]",
        AUTH_LEGEND,
        T("La scheda riporta, per ciascun incaricato, il responsabile che lo ha designato, le banche dati che è "
          "autorizzato a trattare con le relative operazioni consentite e gli strumenti elettronici utilizzati. "
          "È verificata almeno una volta l'anno, con l'aggiornamento dell'ambito del trattamento consentito ai "
          "singoli incaricati (Allegato B al D.Lgs. 196/2003, regola 15).", 18),
    ]


def technical_sheet(l1, l2):
    return [
        "[LANDSCAPE]",
        condition("BDInformatizzate", l1,
                  table("BanchedatiInformatizzate") + [
                      "[RIGA]",
                      T("Per ciascuno strumento elettronico sono indicati le misure di sicurezza presenti, il tipo di "
                        "collegamento, il sistema operativo e le banche dati trattate con il relativo software.", 18)],
                  heading("SEZIONE", "TRATTAMENTO DEI DATI MODALITA' INFORMATIZZATA") + [
                      T("Nessuna banca dati risulta trattata con strumenti elettronici.")]),
        "[SALTO PAGINA]",
        condition("BDNonInformatizzate", l2,
                  table("BanchedatiNonInformatizzate") + [
                      "[RIGA]",
                      T("Gli archivi cartacei sono custoditi secondo le istruzioni scritte impartite agli incaricati "
                        "(art. 35 del D.Lgs. 196/2003 e regole 27-29 dell'Allegato B).", 18)],
                  heading("SEZIONE", "TRATTAMENTO DEI DATI MODALITA' NON INFORMATIZZATA") + [
                      T("Nessuna banca dati risulta trattata senza l'ausilio di strumenti elettronici.")]),
    ]


def process_sheet():
    return [
        "[LANDSCAPE]",
        table("Banchedati"),
        "[RIGA]",
        T("La scheda descrive, per ciascuna banca dati, la fonte normativa che legittima il trattamento, le "
          "finalità istituzionali perseguite, le modalità di trattamento con e senza strumenti elettronici, la "
          "natura dei dati, i soggetti ai quali i dati possono essere comunicati o l'eventuale diffusione e i "
          "luoghi in cui i dati sono custoditi.", 18),
    ]


def analysis(label):
    return [
        "[LANDSCAPE]",
        fragment("Analisi"),
        heading("SEZIONE", "Criteri di valutazione del rischio"),
        T("Per ciascuna verifica sono indicate la magnitudo del danno (M, da M1 a M4) e la probabilità del suo "
          "verificarsi (P, da P1 a P4); il fattore di rischio è R = M x P. Per le verifiche con misure ancora da "
          "adottare, la colonna {\\b Adottare entro} riporta il termine massimo di adozione: 1 mese per R da 13 a 16, "
          "4 mesi per R da 9 a 12, 8 mesi per R da 5 a 8, 12 mesi per R da 2 a 4, 16 mesi negli altri casi."),
        T("La legenda seguente indica la priorità di intervento associata ai valori del fattore di rischio."),
        "[RIGA]",
        table("FattoreRischio"),
        condition("ConclusioniGenerali", label,
                  heading("SEZIONE", "Conclusioni generali") + fragment("ConclusioniGenerali")),
    ]


REPORT_INSTRUCTIONS = {
    "MAS04.12": ("ReportMAS04.12",
                 "Per ciascun sistema di elaborazione si annotano, alla data della rilevazione, ogni virus o "
                 "programma dannoso individuato dal programma antivirus, la sua provenienza (posta elettronica, "
                 "supporto rimovibile, rete, navigazione), l'entità del danno e l'azione correttiva intrapresa. "
                 "Il programma antivirus è aggiornato almeno ogni sei mesi (Allegato B, regola 16)."),
    "MAS04.13": ("ReportMAS04.13",
                 "Per ciascun sistema di elaborazione si annotano i guasti, i malfunzionamenti e gli altri eventi "
                 "che hanno messo o possono mettere a rischio l'integrità e la disponibilità dei dati, con l'entità "
                 "del danno e l'azione correttiva intrapresa (riparazione, sostituzione, ripristino dalle copie di "
                 "sicurezza)."),
    "MAS04.14": ("ReportMAS04.14",
                 "Per ciascun programma applicativo si annotano gli errori, le anomalie e le vulnerabilità "
                 "rilevati, l'entità del danno e l'azione correttiva intrapresa. I programmi sono aggiornati almeno "
                 "una volta l'anno, ogni sei mesi se trattano dati sensibili o giudiziari (Allegato B, regola 17)."),
    "MAS04.15": ("ReportMAS04.15",
                 "Per ciascun sistema operativo si annotano le vulnerabilità segnalate, gli aggiornamenti di "
                 "sicurezza installati, le anomalie rilevate e l'azione correttiva intrapresa (Allegato B, "
                 "regola 17)."),
    "MAS04.16": ("ReportMAS04.16",
                 "Per ciascuna sede si annotano gli eventi che riguardano la sicurezza dei locali e degli archivi "
                 "(effrazioni, accessi non autorizzati, allagamenti, incendi, guasti agli impianti, chiavi "
                 "smarrite), l'entità del danno e l'azione correttiva intrapresa."),
}


def annual_report(code):
    tab, text = REPORT_INSTRUCTIONS[code]
    return [
        "[LANDSCAPE]",
        table(tab),
        "[SALTO PAGINA]",
        table("Intestazione"),
        heading("SEZIONE", "Istruzioni per la compilazione"),
        T(text),
        T("Nelle colonne del danno si barra la casella corrispondente; la colonna {\\b Firma del R.D.T.} è "
          "sottoscritta dal responsabile del trattamento, che verifica l'annotazione e l'azione correttiva."),
        heading("SEZIONE", "Verifica annuale"),
        T("Il report è chiuso al termine dell'anno scolastico ed esaminato in sede di aggiornamento annuale "
          "dell'analisi dei rischi e del Documento programmatico sulla sicurezza."),
        "[RIGA]",
        SIGN_RESP,
    ]


def report_dats():
    docs = {
        "MAS02.01.dat": dat("// Scheda operatore/operatori", operators_sheet(), "[RIGA]", SIGN_RESP, "[FINE]"),
        "MAS02.02.dat": dat("// Scheda tecnica: strumenti elettronici e archivi cartacei",
                            technical_sheet("1", "2"), "[RIGA]", SIGN_RESP, "[FINE]"),
        "MAS02.03.dat": dat("// Scheda processo: le banche dati e i loro trattamenti",
                            process_sheet(), "[RIGA]", SIGN_RESP, "[FINE]"),
        "MAS04.25.dat": dat("// Analisi dei rischi (MAS 04.02, 04.03, 04.04, 04.05)", analysis("1"),
                            "[RIGA]", SIGN_HEAD, "[FINE]"),
    }
    for code in REPORT_INSTRUCTIONS:
        docs[code + ".dat"] = dat("// Report annuale " + code, annual_report(code), "[FINE]")
    docs["Manall.dat"] = manall()
    return docs


# Annexes produced as documents of their own: code, label, description.
SEPARATE_ANNEXES = [
    ("MAS0101", "A", "MAS 01.01", "Nomina del gruppo privacy", "documento MAS01.01.rtf", "ReportMAS01.01"),
    ("MAS0301", "B", "MAS 03.01", "Nomina dei responsabili del trattamento",
     "un documento per ciascun responsabile (MAS03.01-n-cognome.rtf)", "ReportMAS03.01"),
    ("MAS0302", "C", "MAS 03.02", "Nomina dei responsabili esterni del trattamento",
     "un documento per ciascun responsabile esterno (MAS03.02-n-nominativo.rtf)", "ReportMAS03.02"),
    ("MAS0303", "D", "MAS 03.03", "Nomina degli incaricati del trattamento",
     "un documento per ciascun incarico (MAS03.03-n-nominativo.rtf)", "ReportMAS03.03"),
    ("MAS0304", "E", "MAS 03.04", "Nomina dei docenti quali incaricati del trattamento",
     "un documento per ciascun docente (MAS03.04-n-cognome.rtf)", "ReportMAS03.04"),
    ("MAS0305", "F", "MAS 03.05", "Nomina dei collaboratori scolastici quali incaricati del trattamento",
     "un documento per ciascun collaboratore (MAS03.05-n-cognome.rtf)", "ReportMAS03.05"),
    ("MAS0401", "G", "MAS 04.01", "Documento programmatico sulla sicurezza", "documento MAS04.01.rtf",
     "ReportMAS04.01"),
    ("MAS0406", "H", "MAS 04.06", "Registro di carico e scarico della documentazione sensibile",
     "documento MAS04.06.rtf", "ReportMAS04.06"),
    ("MAS0407", "I", "MAS 04.07", "Dichiarazione di conformità dell'installatore esterno",
     "un documento per ciascun installatore (MAS04.07-n-nominativo.rtf)", "ReportMAS04.07"),
    ("MAS0408", "J", "MAS 04.08", "Dichiarazione ai sensi dell'art. 180, comma 2, del D.Lgs. 196/2003",
     "documento MAS04.08.rtf", "ReportMAS04.08"),
    ("MAS0409", "K", "MAS 04.09", "Procedura per la gestione delle richieste degli interessati",
     "documento MAS04.09.rtf", "ReportMAS04.09"),
    ("MAS0410", "L", "MAS 04.10", "Modulo per l'esercizio dei diritti dell'interessato",
     "documento MAS04.10.rtf", "ReportMAS04.10"),
    ("MAS0411", "M", "MAS 04.11", "Nomina degli incaricati dell'accesso ai locali",
     "un documento per ciascun incaricato (MAS04.11-n-cognome.rtf)", "ReportMAS04.11"),
    ("MAS0417", "N", "MAS 04.17", "Nomina degli amministratori di sistema",
     "un documento per ciascun amministratore (MAS04.17-n-cognome.rtf)", "ReportMAS04.17"),
    ("MAS0418", "O", "MAS 04.18", "Nomina dei preposti alla custodia delle parole chiave",
     "un documento per ciascun preposto (MAS04.18-n-cognome.rtf)", "ReportMAS04.18"),
    ("MAS0501", "P", "MAS 05.01", "Informativa agli interessati (generica)", "documento MAS05.01.rtf",
     "ReportMAS05.01"),
    ("MAS0502", "Q", "MAS 05.02", "Informativa al personale della scuola", "documento MAS05.02.rtf",
     "ReportMAS05.02"),
    ("MAS0503", "R", "MAS 05.03", "Informativa ai fornitori", "documento MAS05.03.rtf", "ReportMAS05.03"),
    ("MAS0601", "S", "MAS 06.01", "Richiesta di azioni correttive e preventive", "documento MAS06.01.rtf",
     "ReportMAS06.01"),
    ("MAS0602", "T", "MAS 06.02", "Rapporto di non conformità", "documento MAS06.02.rtf", "ReportMAS06.02"),
    ("MAS0603", "U", "MAS 06.03", "Pianificazione delle azioni correttive e preventive",
     "documento MAS06.03.rtf", "ReportMAS06.03"),
]


def manall():
    lines = [
        "// Allegati al manuale della privacy.",
        "// Un blocco per ciascuna casella delle opzioni di stampa; i moduli personali sono prodotti come",
        "// documenti separati nella cartella del progetto, le schede e i report sono scritti qui.",
        heading("TITOLO", "ALLEGATI AL MANUALE DELLA PRIVACY"),
        T("Il presente fascicolo raccoglie gli allegati al Manuale della privacy dell'istituzione scolastica, "
          "predisposti ai sensi del D.Lgs. 30 giugno 2003, n. 196 (Codice in materia di protezione dei dati "
          "personali) e del Disciplinare tecnico in materia di misure minime di sicurezza (Allegato B al Codice)."),
        heading("SEZIONE", "Moduli prodotti come documenti separati"),
        T("I moduli selezionati tra gli atti di nomina, le dichiarazioni, le informative e i moduli di gestione "
          "sono prodotti come documenti separati nella cartella del progetto; ciascuno va stampato, sottoscritto "
          "e conservato agli atti. Di seguito è riportato il riferimento di ciascuno."),
    ]
    for cond, label, code, title, what, frag in SEPARATE_ANNEXES:
        lines.append(condition(cond, label,
                               [T(r"{\b %s} - %s: %s." % (code, title, what))] + fragment(frag)))
    lines += [
        condition("MAS0201", "V", ["[SALTO PAGINA]"] + operators_sheet()),
        condition("MAS0202", "W", ["[SALTO PAGINA]"] + technical_sheet("1", "2")),
        condition("MAS0203", "X", ["[SALTO PAGINA]"] + process_sheet()),
        condition("MAS0401", "Y", [
            "[SALTO PAGINA]",
            "[LANDSCAPE]",
            heading("CAPITOLO", "Elenchi allegati al Documento programmatico sulla sicurezza"),
            T("Gli elenchi seguenti completano il Documento programmatico sulla sicurezza (MAS 04.01) con i dati "
              "registrati per l'istituzione scolastica: luoghi di custodia dei dati, responsabili del trattamento, "
              "programmi e strumenti elettronici utilizzati."),
        ] + fragment("DatiAttivita") + fragment("Luoghi") + fragment("RespInterno")
          + fragment("Software") + fragment("Hardware")),
        condition("MAS0402030405", "Z", ["[SALTO PAGINA]"] + analysis("3")),
    ]
    for label, code in zip("01245", REPORT_INSTRUCTIONS):
        tab, _ = REPORT_INSTRUCTIONS[code]
        lines.append(condition(code.replace(".", ""), label, ["[SALTO PAGINA]", "[LANDSCAPE]"] + table(tab)))
    lines.append("[FINE]")
    return dat(*lines)

