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

# Inline boxes outside lists use Unicode ballot boxes: readers without the
# symbol font show a symbol-font character outside a list as a missing glyph.
TICK = r"{\f1\u9745?}"
BOX = r"{\f1\u9744?}"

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
        page = (r"\landscape\paperw16838\paperh11906\margl1134\margr1134\margt1418\margb1134",
                r"\sectd\lndscpsxn\pgwsxn16838\pghsxn11906\headery425\footery567\endnhere")
    else:
        page = (r"\paperw11906\paperh16838\margl1418\margr1134\margt1418\margb1134",
                r"\sectd\headery425\footery567\endnhere")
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


def ENUM(items, style="a)", start=0):
    out = []
    for k, item in enumerate(items, start):
        if style == "a)":
            mark = "%s)" % chr(ord("a") + k)
        else:
            mark = "%d." % (k + 1)
        out.append(r"\pard\plain\qj\fi-397\li794\sa60\widctlpar\tx794%s %s\tab %s\par" % (BODY, mark, esc(item)))
    return "\n".join(out)


def GAP(n=1):
    return "\n".join([r"\pard\plain\widctlpar" + BODY + r" \par"] * n)


# A paragraph end (1 pt high) and then the break: a bare \page right after a
# table is dropped by some readers, and others ignore "page break before".
PAGE = r"\pard\plain\widctlpar\f0\fs2 \par \page"

_BORDERS = r"\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10"


def TABLE(rows, widths, head=True, fs=20, border=True, shade_head=True, align="ql", height=0, keep=False):
    """rows: lists of cell texts (already inline markup); widths in twips.

    keep: rows never break across pages (signature blocks)."""
    out = []
    for r, row in enumerate(rows):
        defs = [r"\trowd\trgaph70\trleft0" + (r"\trrh%d" % height if height and not (head and r == 0) else "")
                + (r"\trhdr" if head and r == 0 else "") + (r"\trkeep" if keep else "")]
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
    return TABLE([[left, right]], [4500, 5100], head=False, border=False, fs=22, keep=True)


def BLANKS(cols, widths, n, fs=18, height=420):
    head = any(cols)
    rows = ([cols] if head else []) + [[""] * len(cols) for _ in range(n)]
    return TABLE(rows, widths, head=head, fs=fs, height=height)


def keep_signatures(text):
    """The two paragraphs before each signature block stay on its page."""
    lines = text.split("\n")
    for i, line in enumerate(lines):
        if not (line.startswith(r"\trowd") and r"\trkeep" in line) or r"\row" in lines[i - 1]:
            continue
        kept, j = 0, i - 1
        while kept < 2 and j >= 0 and lines[j].startswith(r"\pard\plain") and r"\intbl" not in lines[j]:
            if lines[j].endswith(r"\par"):
                if r"\keepn" not in lines[j]:
                    lines[j] = r"\pard\plain\keepn" + lines[j][len(r"\pard\plain"):]
                kept += 1
            j -= 1
    return "\n".join(lines)


AFTER_TABLE = r"\row" + "\n" + r"\pard\plain\widctlpar" + BODY
NORMAL = r"{\stylesheet{\ql\widctlpar\adjustright\f0\fs22\lang1040 \snext0 Normal;}"
# LibreOffice gives an empty closing paragraph a full line, which can fall onto a page of its own.
CLOSING = r"\pard\plain\widctlpar\f0\fs2 \~\par }"


def document(name_title, code, parts, landscape=False, last_line=None):
    text = "\n".join([prologue(name_title, code, landscape), r"\pard\plain\widctlpar" + BODY] + parts)
    if last_line is not None:
        text += "\n" + last_line
    elif text.endswith(AFTER_TABLE):
        text = text[:-len(BODY)][:-len(r"\pard\plain\widctlpar")]
        if re.search(r"\\line *\\cell", text):
            # Empty lines left for writing in a cell take the Normal size in LibreOffice.
            text += CLOSING
        else:
            # Every reader adds a paragraph of the Normal style after a closing table; every paragraph here
            # sets its own size, so a 1 pt Normal keeps that one from pushing a blank page.
            text = text.replace(NORMAL, NORMAL.replace(r"\fs22", r"\fs2"), 1) + "}"
    else:
        text += "\n" + CLOSING
    return keep_signatures(text)

# ---------------------------------------------------------------------------
# Texts shared by several documents
# ---------------------------------------------------------------------------

SCHOOL_LINE = "<#SCUOLA_NOME>"
CONTROLLER = ("l'istituzione scolastica <#TITOLARE_NOME>, con sede in <#TITOLARE_INDIRIZZO>, "
              "<#TITOLARE_CAP> <#TITOLARE_COMUNE> (<#TITOLARE_PROVINCIA>)")
# After "di": the article joins the preposition.
CONTROLLER_OF = "dell'" + CONTROLLER[len("l'"):]
HEAD_SIGN = "Il legale rappresentante\\line <#TITOLARE_PROTEMPORE>\\line\\line ______________________________"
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
        ENUM(start=2, items=["sistema di autorizzazione con profili individuati per incaricato o per classi omogenee di "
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
        r"\pard\plain\ql\sl400\slmult1\widctlpar\tx9300" + BODY + r" <#QH_RI_TUTTI>\par",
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

    def add(item):
        if isinstance(item, list):
            for sub in item:
                add(sub)
        else:
            out.append(item)

    for item in lines:
        add(item)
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


def operators_sheet(note_first=False):
    """note_first: the note before the managers' list, which then ends the sheet (annex)."""
    note = T("La scheda riporta, per ciascun incaricato, il responsabile che lo ha designato, le banche dati che è "
             "autorizzato a trattare con le relative operazioni consentite e gli strumenti elettronici utilizzati. "
             "È verificata almeno una volta l'anno, con l'aggiornamento dell'ambito del trattamento consentito ai "
             "singoli incaricati (Allegato B al D.Lgs. 196/2003, regola 15).", 18)
    return ["[LANDSCAPE]", table("Incarichi"), "[RIGA]", AUTH_LEGEND] + (
        [note] + fragment("RespInterno") if note_first else fragment("RespInterno") + [note])


def technical_sheet(l1, l2):
    return [
        "[LANDSCAPE]",
        condition("BDInformatizzate", l1,
                  table("BanchedatiInformatizzate") + [
                      "[RIGA]",
                      T("Per ciascuno strumento elettronico sono indicati le misure di sicurezza presenti, il tipo di "
                        "collegamento, il sistema operativo e le banche dati trattate con il relativo software.", 18),
                      "[SALTO PAGINA]"] + table("IntestazioneLandScape") + fragment("Hardware")
                  + fragment("Software"),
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
        "[SALTO PAGINA]",
    ] + table("IntestazioneLandScape") + fragment("Luoghi")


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
        "// Landscape from the first page: some readers keep one page size for the whole document.",
        "[LANDSCAPE]",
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
                               [T(r"{\b %s} - %s: %s." % (code, title, what), 18)] + fragment(frag)))
    lines += [
        condition("MAS0201", "V", ["[SALTO PAGINA]"] + operators_sheet(note_first=True)),
        condition("MAS0202", "W", ["[SALTO PAGINA]"] + technical_sheet("1", "2")),
        condition("MAS0203", "X", ["[SALTO PAGINA]"] + process_sheet()),
        condition("MAS0401", "Y", ["// The chapter only when something stands under it."] + condition("ElenchiAllegati", "V", [
            "[SALTO PAGINA]",
            "[LANDSCAPE]",
            heading("CAPITOLO", "Elenchi allegati al Documento programmatico sulla sicurezza"),
            T("Gli elenchi seguenti completano il Documento programmatico sulla sicurezza (MAS 04.01) con i dati "
              "registrati per l'istituzione scolastica: luoghi di custodia dei dati, responsabili del trattamento, "
              "programmi e strumenti elettronici utilizzati."),
        ] + fragment("DatiAttivita") + [
            "// Each list once: those that the sheets above already printed are left out here.",
        ] + condition("MAS0203", "6", [], fragment("Luoghi"))
          + condition("MAS0201", "7", [], fragment("RespInterno"))
          + condition("MAS0202", "8",
                      condition("BDInformatizzate", "9", [], fragment("Software") + fragment("Hardware")),
                      fragment("Software") + fragment("Hardware")))),
        condition("MAS0402030405", "Z", ["[SALTO PAGINA]"] + analysis("3")),
    ]
    for label, code in zip("01245", REPORT_INSTRUCTIONS):
        tab, _ = REPORT_INSTRUCTIONS[code]
        lines.append(condition(code.replace(".", ""), label, ["[SALTO PAGINA]", "[LANDSCAPE]"] + table(tab)))
    lines.append("[FINE]")
    return dat(*lines)

# ---------------------------------------------------------------------------
# Letters: common parts
# ---------------------------------------------------------------------------

def ADDRESS(lines):
    return "\n".join(r"\pard\plain\ql\li5103\widctlpar" + BODY + " " + esc(l) + r"\par" for l in lines)


def letter_top(addressee, subject):
    return [
        P("Prot. n. ____________", "ql"),
        R(PLACE_DATE),
        GAP(),
        ADDRESS(addressee),
        GAP(),
        P("**Oggetto:** " + subject, "qj", r"\fi-851\li851"),
        GAP(),
    ]


def acceptance(who, what="Per ricevuta e accettazione"):
    return [
        GAP(),
        P("**" + what + "**", "ql", r"\keepn"),
        P("L'interessato dichiara di aver ricevuto copia del presente atto, di averne compreso il contenuto e "
          "di impegnarsi a osservare le istruzioni impartite.", "qj", r"\keepn"),
        SIGN("Data ____________________", who + "\\line\\line ______________________________"),
    ]


# ---------------------------------------------------------------------------
# MAS 01.01 - privacy group
# ---------------------------------------------------------------------------

def mas0101():
    return document("Nomina del gruppo privacy", "MAS 01.01", [
        P("Prot. n. ____________", "ql"),
        R(PLACE_DATE),
        GAP(),
        C("IL DIRIGENTE SCOLASTICO", 24, bold=True),
        P("in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del trattamento dei dati personali;"),
        BUL(["VISTO il D.Lgs. 30 giugno 2003, n. 196, Codice in materia di protezione dei dati personali, e in "
             "particolare gli artt. 31-36 e il Disciplinare tecnico in materia di misure minime di sicurezza "
             "(Allegato B);",
             "CONSIDERATA la necessità di assicurare con continuità l'applicazione del Manuale della privacy, "
             "l'aggiornamento del Documento programmatico sulla sicurezza e la verifica delle misure adottate;",
             "SENTITI i responsabili del trattamento: <#RESPINTERNO_NOMINATIVO_TUTTI>;"]),
        C("DECRETA", 24, bold=True),
        H2("Art. 1 - Costituzione"),
        P("È costituito presso " + SCHOOL_LINE + " il gruppo di lavoro per la protezione dei dati personali "
          "(«gruppo privacy»), composto da: **<#GRUPPO_PRIVACY>**."),
        H2("Art. 2 - Compiti"),
        P("Il gruppo privacy assiste il titolare e i responsabili del trattamento e in particolare:"),
        ENUM(["cura l'aggiornamento del Manuale della privacy e, entro il 31 marzo di ogni anno, del Documento "
              "programmatico sulla sicurezza (Allegato B, regola 19);",
              "conduce e aggiorna l'analisi dei rischi e propone le misure da adottare e i relativi termini;",
              "esamina i report annuali, i rapporti di non conformità e le richieste di azioni correttive e "
              "preventive, e ne segue l'attuazione;",
              "verifica l'aggiornamento delle designazioni degli incaricati e dei loro profili di autorizzazione;",
              "propone e organizza gli interventi formativi degli incaricati;",
              "verifica che le informative agli interessati siano aggiornate e che le richieste degli interessati "
              "ricevano riscontro nei termini di legge."]),
        H2("Art. 3 - Funzionamento"),
        P("Il gruppo si riunisce almeno due volte l'anno e ogni volta che il Dirigente Scolastico o uno dei "
          "componenti lo ritenga necessario. Di ogni riunione è redatto un verbale, conservato agli atti insieme "
          "alla documentazione sulla privacy. I componenti sono tenuti al segreto sulle informazioni di cui "
          "vengono a conoscenza."),
        H2("Art. 4 - Durata"),
        P("Il gruppo resta in carica fino a revoca o modifica del presente decreto; i componenti che cessano dal "
          "servizio presso l'istituzione scolastica decadono e sono sostituiti con successivo provvedimento."),
        GAP(),
        SIGN("", HEAD_SIGN),
        GAP(),
        P("**Per presa visione, i componenti del gruppo privacy:**", "ql"),
        TABLE([["Cognome e nome", "Qualifica", "Firma"]] + [[""] * 3 for _ in range(6)],
              [3600, 2800, 2900], height=480),
    ])


# ---------------------------------------------------------------------------
# MAS 03.01 - internal manager
# ---------------------------------------------------------------------------

MANAGER_TASKS = [
    "trattare i dati personali attenendosi alle istruzioni del titolare e alle disposizioni del Manuale della "
    "privacy, in modo lecito e corretto, per scopi determinati, espliciti e legittimi, verificando che i dati "
    "siano esatti, aggiornati, pertinenti, completi e non eccedenti rispetto alle finalità (art. 11);",
    "designare per iscritto gli incaricati del trattamento operanti nel proprio ambito, individuando "
    "puntualmente l'ambito del trattamento consentito, e impartire loro istruzioni scritte (art. 30; moduli "
    "MAS 03.03, 03.04, 03.05);",
    "verificare almeno annualmente la sussistenza delle condizioni per la conservazione dei profili di "
    "autorizzazione degli incaricati e aggiornare l'ambito del trattamento consentito (Allegato B, regole 14 e 15);",
    "curare, in collaborazione con l'amministratore di sistema, l'adozione e il rispetto delle misure minime di "
    "sicurezza previste dagli artt. 33-35 e dall'Allegato B, e in particolare la gestione delle credenziali di "
    "autenticazione, il salvataggio settimanale dei dati e le procedure di ripristino;",
    "controllare la custodia degli atti e dei documenti contenenti dati sensibili o giudiziari e la tenuta del "
    "registro di carico e scarico (MAS 04.06);",
    "curare che agli interessati sia resa l'informativa prevista dall'art. 13 e che alle richieste di esercizio "
    "dei diritti previsti dall'art. 7 sia dato riscontro nei termini, secondo la procedura MAS 04.09;",
    "segnalare senza ritardo al titolare ogni evento che comprometta o possa compromettere la sicurezza dei dati "
    "e proporre le azioni correttive e preventive necessarie (moduli MAS 06.01, 06.02, 06.03);",
    "collaborare all'aggiornamento annuale dell'analisi dei rischi e del Documento programmatico sulla sicurezza "
    "e alla formazione degli incaricati.",
]


def mas0301():
    return document("Nomina del responsabile del trattamento", "MAS 03.01",
        letter_top(["Al/Alla Sig./Sig.ra", "**<#RESPINTERNO_NOMINATIVO_SCELTA>**", "<#RESPINTERNO_PROFILO_SCELTA>",
                    "SEDE"],
                   "designazione del responsabile del trattamento dei dati personali ai sensi dell'art. 29 del "
                   "D.Lgs. 30 giugno 2003, n. 196.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali,"),
        BUL(["visto l'art. 29 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»), che consente al titolare di "
             "designare uno o più responsabili del trattamento tra soggetti che per esperienza, capacità e "
             "affidabilità forniscano idonea garanzia del pieno rispetto delle disposizioni vigenti, compreso il "
             "profilo relativo alla sicurezza;",
             "considerato che la S.V., nella qualità di <#RESPINTERNO_PROFILO_SCELTA>, possiede i requisiti "
             "richiesti e sovrintende ai servizi nei quali si svolgono i trattamenti di seguito indicati;"]),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **<#RESPINTERNO_NOMINATIVO_SCELTA>** responsabile del trattamento dei dati personali svolto "
          "nell'ambito dei servizi e degli uffici affidati, con riferimento alle banche dati descritte nella scheda "
          "processo (MAS 02.03) e ai compiti di seguito specificati per iscritto, come prescrive l'art. 29, comma 4, "
          "del Codice."),
        H2("Compiti del responsabile"),
        P("Nello svolgimento dell'incarico la S.V. provvede a:"),
        ENUM(MANAGER_TASKS),
        P("Il titolare vigila, anche tramite verifiche periodiche, sulla puntuale osservanza delle disposizioni di "
          "legge e delle presenti istruzioni (art. 29, comma 5, del Codice). La designazione non comporta "
          "compensi ulteriori; ha effetto dalla data di sottoscrizione e fino a revoca e cessa comunque con la "
          "cessazione dalle funzioni presso l'istituzione scolastica. Resta fermo l'obbligo di riservatezza sulle "
          "informazioni conosciute, anche dopo la cessazione dell'incarico."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("Il Responsabile del trattamento\\line <#RESPINTERNO_NOMINATIVO_SCELTA>"))


# ---------------------------------------------------------------------------
# MAS 03.02 - external manager
# ---------------------------------------------------------------------------

def mas0302():
    return document("Nomina del responsabile esterno del trattamento", "MAS 03.02",
        letter_top(["Spett.le", "**<#RESPESTERNO_RESPONSABILE_SCELTA>**"],
                   "designazione a responsabile esterno del trattamento dei dati personali ai sensi dell'art. 29 "
                   "del D.Lgs. 30 giugno 2003, n. 196.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali,"),
        BUL(["premesso che con codesta spettabile ditta/ente è in essere il rapporto regolato da: "
             "**<#RESPESTERNO_CONTRATTO_SCELTA>**;",
             "considerato che l'esecuzione del rapporto comporta il trattamento, per conto dell'istituzione "
             "scolastica, di dati personali dei quali questa è titolare;",
             "visto l'art. 29 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»);"]),
        C("DESIGNA", 24, bold=True),
        P("**<#RESPESTERNO_RESPONSABILE_SCELTA>** responsabile esterno del trattamento dei dati personali, "
          "limitatamente alle operazioni necessarie all'esecuzione del rapporto sopra indicato."),
        FIELDS([("Finalità del trattamento", "<#RESPESTERNO_FINALITA_SCELTA>"),
                ("Banche dati interessate", "<#RESPESTERNO_BANCADATI_SCELTA>")]),
        H2("Istruzioni"),
        P("Il responsabile esterno:"),
        ENUM(["tratta i dati esclusivamente per le finalità sopra indicate e nei limiti del rapporto in essere, "
              "senza comunicarli né diffonderli a terzi se non su istruzione scritta del titolare o per obbligo "
              "di legge;",
              "designa per iscritto i propri incaricati, impartendo loro istruzioni scritte, e ne comunica "
              "l'elenco al titolare su richiesta;",
              "adotta le misure di sicurezza previste dagli artt. 31-36 del Codice e dall'Allegato B, e, quando "
              "esegue interventi sugli strumenti elettronici della scuola, rilascia la descrizione scritta "
              "dell'intervento che ne attesta la conformità alle disposizioni dell'Allegato B (regola 25);",
              "informa senza ritardo il titolare di ogni evento che comprometta la sicurezza dei dati e di ogni "
              "richiesta degli interessati ricevuta direttamente;",
              "consente al titolare le verifiche sul rispetto delle presenti istruzioni;",
              "al termine del rapporto restituisce i dati al titolare o, su sua indicazione, li distrugge, "
              "dandone attestazione scritta."]),
        P("La designazione ha la durata del rapporto indicato e cessa con esso o con la revoca. Il titolare vigila "
          "sulla puntuale osservanza delle presenti istruzioni (art. 29, comma 5, del Codice)."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("Per <#RESPESTERNO_RESPONSABILE_SCELTA>\\line il legale rappresentante",
                   "Per accettazione"))


# ---------------------------------------------------------------------------
# MAS 03.03 / 03.04 / 03.05 - persons in charge
# ---------------------------------------------------------------------------

def rights_block(tag):
    return r"\pard\plain\ql\li567\sa120\widctlpar\f0\fs22 {<#" + tag + r">}\par"


def electronic_rules():
    return [
        H2("Credenziali di autenticazione"),
        P("Per l'accesso agli strumenti elettronici all'incaricato sono assegnate credenziali personali "
          "(Allegato B, regole 1-11):"),
        BUL(PASSWORD_RULES),
    ]


def mas0303():
    return document("Nomina dell'incaricato del trattamento", "MAS 03.03",
        letter_top(["Al/Alla Sig./Sig.ra", "**<#INCARICATITRATTAMENTO_NOMINATIVO_SCELTA>**", "SEDE"],
                   "designazione a incaricato del trattamento dei dati personali ai sensi dell'art. 30 del "
                   "D.Lgs. 30 giugno 2003, n. 196.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali, visto l'art. 30 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»),"),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **<#INCARICATITRATTAMENTO_NOMINATIVO_SCELTA>** incaricato/a del trattamento dei dati personali "
          "ai sensi dell'art. 30 del Codice, autorizzandola a compiere le sole operazioni di trattamento indicate "
          "di seguito, sotto la diretta autorità del titolare e del responsabile del trattamento al quale la S.V. "
          "è assegnata, indicato nella scheda operatori (MAS 02.01), attenendosi alle istruzioni impartite."),
        H2("Ambito del trattamento consentito"),
        P("Banche dati e operazioni autorizzate:"),
        rights_block("MAS03_03_BD_DIRITTI_INCARICATO"),
        P("Ogni operazione non compresa nell'ambito sopra indicato è preclusa. L'ambito è verificato e aggiornato "
          "almeno una volta l'anno (Allegato B, regola 15)."),
        H2("Istruzioni"),
        P("Nello svolgimento delle operazioni l'incaricato/a è tenuto/a a:"),
        ENUM(INSTRUCTIONS_STAFF),
    ] + electronic_rules() + [
        P("La designazione ha effetto dalla data di sottoscrizione e fino a revoca o modifica delle mansioni."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("L'incaricato/a\\line <#INCARICATITRATTAMENTO_PROFILO_SCELTA>"))


def mas0304():
    teacher = "<#INCARICATITRATTAMENTODOCENTI_COGNOME_SCELTA> <#INCARICATITRATTAMENTODOCENTI_NOME_SCELTA>"
    return document("Nomina del docente incaricato del trattamento", "MAS 03.04",
        letter_top(["Al/Alla Prof./Prof.ssa", "**" + teacher + "**", "SEDE"],
                   "designazione dei docenti a incaricati del trattamento dei dati personali ai sensi dell'art. 30 "
                   "del D.Lgs. 30 giugno 2003, n. 196.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali, visto l'art. 30 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»)"),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **" + teacher + "**, in servizio presso questa istituzione scolastica con funzione docente, "
          "incaricato/a del trattamento dei dati personali degli alunni delle classi assegnate e delle loro "
          "famiglie, limitatamente ai dati necessari allo svolgimento della funzione docente e delle attività "
          "collegiali."),
        H2("Ambito del trattamento consentito"),
        BUL(["tenuta del registro personale e del registro di classe, anche in forma elettronica;",
             "valutazione degli apprendimenti e del comportamento, correzione e conservazione degli elaborati, "
             "partecipazione agli scrutini e agli esami e redazione dei relativi verbali;",
             "rapporti scuola-famiglia e comunicazioni con le famiglie degli alunni;",
             "partecipazione alla predisposizione e all'attuazione dei piani educativi individualizzati e dei "
             "piani didattici personalizzati, con accesso ai dati sanitari degli alunni nei soli limiti necessari;",
             "organizzazione di visite guidate, viaggi di istruzione e attività integrative."]),
        P("Il trattamento di dati sensibili e giudiziari (ad esempio lo stato di salute, l'origine etnica, le "
          "convinzioni religiose connesse alla scelta dell'insegnamento della religione cattolica) è consentito "
          "solo nei casi e con le operazioni previsti dal regolamento ministeriale adottato ai sensi degli artt. "
          "20 e 21 del Codice."),
        H2("Istruzioni"),
        ENUM(INSTRUCTIONS_STAFF[:4] + [
            "non lasciare incustoditi in aula o in luoghi accessibili a terzi i registri, gli elaborati e i "
            "documenti che contengono dati degli alunni, e riporli al termine delle lezioni negli spazi previsti;",
            "comunicare valutazioni e informazioni sugli alunni soltanto agli alunni stessi, ai genitori o a chi ne "
            "esercita la potestà e agli altri soggetti legittimati, mai per telefono a persone non identificate;",
            "non conservare dati degli alunni su strumenti o supporti personali se non strettamente necessario e "
            "con idonee cautele, e non pubblicare immagini o dati degli alunni senza l'autorizzazione della scuola;",
        ] + INSTRUCTIONS_STAFF[5:]),
    ] + electronic_rules() + [
        P("La designazione ha effetto dalla data di sottoscrizione per tutta la durata del servizio presso "
          "l'istituzione scolastica, salvo revoca."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("Il/La docente\\line " + teacher))


def mas0305():
    who = "<#INCARICATICOLLABORATORI_NOMINATIVO_SCELTA>"
    return document("Nomina del collaboratore scolastico incaricato del trattamento", "MAS 03.05",
        letter_top(["Al/Alla Sig./Sig.ra", "**" + who + "**", "Collaboratore scolastico", "SEDE"],
                   "designazione dei collaboratori scolastici a incaricati del trattamento dei dati personali ai "
                   "sensi dell'art. 30 del D.Lgs. 30 giugno 2003, n. 196.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali, visto l'art. 30 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»)"),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **" + who + "** incaricato/a del trattamento dei dati personali con cui viene a contatto "
          "nello svolgimento delle mansioni del profilo di collaboratore scolastico."),
        H2("Ambito del trattamento consentito"),
        BUL(["ricevimento, smistamento e consegna agli uffici e ai docenti della corrispondenza e dei documenti;",
             "trasporto di fascicoli e documenti tra gli uffici e verso gli archivi;",
             "esecuzione di fotocopie e rilegature su richiesta degli uffici e dei docenti;",
             "accoglienza e sorveglianza degli alunni e del pubblico, servizio di centralino e di portineria;",
             "apertura e chiusura dei locali e custodia delle chiavi secondo le disposizioni ricevute."]),
        P("Banche dati e operazioni eventualmente assegnate in modo specifico:"),
        rights_block("MAS03_05_BD_DIRITTI_INCARICATO"),
        H2("Istruzioni"),
        ENUM(["non prendere visione del contenuto dei documenti che si trasportano o si fotocopiano oltre quanto "
              "strettamente necessario, e consegnarli soltanto al destinatario o a persona da questi autorizzata;",
              "trasportare i documenti contenenti dati sensibili in busta chiusa e non lasciarli incustoditi nei "
              "corridoi, sulle fotocopiatrici o in luoghi accessibili al pubblico;",
              "non fornire a terzi, anche per telefono, informazioni su alunni, famiglie o personale, indirizzando "
              "le richieste agli uffici competenti;",
              "verificare, al termine del servizio, la chiusura delle finestre, degli armadi e dei locali degli "
              "uffici e degli archivi, e segnalare senza ritardo eventuali anomalie o effrazioni;",
              "non consentire l'accesso agli uffici e agli archivi a persone non autorizzate e annotare le persone "
              "ammesse dopo l'orario di chiusura, secondo le disposizioni ricevute;",
              "mantenere il segreto sulle informazioni di cui si viene a conoscenza, anche dopo la cessazione "
              "dell'incarico."]),
        P("La designazione ha effetto dalla data di sottoscrizione per tutta la durata del servizio presso "
          "l'istituzione scolastica, salvo revoca."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("Il/La collaboratore/collaboratrice scolastico/a\\line " + who))

# ---------------------------------------------------------------------------
# MAS 04.01 - security programme (DPSS)
# ---------------------------------------------------------------------------

def places_heading():
    # The note once: the places after it, the third on included, follow as
    # one list.
    return "\n".join([
        r"\pard\plain\ql\keepn\sb240\sa120\widctlpar\b\f31\fs36 b) luoghi ove sono custoditi i dati\par",
        r"\pard\plain\qj\sa240\widctlpar\box\brdrs\brdrw15\brsp80 \f32\fs16 "
        + esc("Per luoghi ove sono custoditi i dati vanno intesi: a) in caso di trattamenti non automatizzati, i "
              "vari luoghi ove sono conservati fisicamente i dati personali (uffici, dipendenze, archivi, registri, "
              "copie di dati, ecc.); b) in caso di trattamenti automatizzati, l'ubicazione delle memorie "
              "dell'elaboratore (o degli elaboratori) sul quale (o sui quali) sono registrati i dati personali; non "
              "rilevano i luoghi ove sono ubicati i terminali collegati con tali memorie.") + r"\par",
    ])


def recipients_table():
    row = r"\trowd\trgaph70\trleft0\clvertalt" + _BORDERS + r"\cellx4650\clvertalt" + _BORDERS + r"\cellx9300"
    return "\n".join([
        row,
        r"\pard\plain\intbl\ql\widctlpar\f0\fs20 {\b " + esc("Categorie di destinatari (1)") + r"}{<#CM1>}\cell",
        r"\pard\plain\intbl\ql\widctlpar\f0\fs20 {\b " + esc("Categorie di destinatari (2)") + r"}{<#CM2>}\cell",
        r"\pard\plain\intbl\widctlpar\f0\fs20 \row",
        r"\pard\plain\widctlpar" + BODY,
    ])


def mas0401():
    parts = [
        GAP(2),
        TITLE("DOCUMENTO PROGRAMMATICO SULLA SICUREZZA"),
        C("redatto ai sensi dell'art. 34, comma 1, lettera g), del D.Lgs. 30 giugno 2003, n. 196 e della regola 19 "
          "del Disciplinare tecnico in materia di misure minime di sicurezza (Allegato B)", 20),
        GAP(2),
        C(SCHOOL_LINE, 26, bold=True),
        GAP(),
        FIELDS([("Titolare del trattamento", "<#TITOLARE_NOME>"),
                ("Legale rappresentante", "<#TITOLARE_PROTEMPORE>"),
                ("Sede", "<#TITOLARE_INDIRIZZO>, <#TITOLARE_CAP> <#TITOLARE_COMUNE> (<#TITOLARE_PROVINCIA>)"),
                ("Revisione", "<#REV> del <#DATA>")]),
        GAP(),
        P("Il presente documento descrive, per l'anno in corso, i trattamenti di dati personali svolti "
          "dall'istituzione scolastica, la distribuzione dei compiti e delle responsabilità, l'analisi dei rischi, "
          "le misure adottate e da adottare, i criteri di ripristino dei dati, la formazione degli incaricati e i "
          "criteri seguiti per i trattamenti affidati all'esterno. È aggiornato entro il 31 marzo di ogni anno e "
          "dell'aggiornamento si dà conto nella relazione che accompagna il bilancio (Allegato B, regola 26)."),
        PAGE,

        H1("1. Elenco dei trattamenti (regola 19.1)"),
        P("I trattamenti sono svolti per le finalità istituzionali dell'istituzione scolastica: istruzione e "
          "formazione degli alunni, gestione del personale, gestione amministrativa e contabile, rapporti con i "
          "fornitori. Le banche dati, con la fonte normativa, le finalità, le modalità di trattamento, la natura "
          "dei dati, i soggetti ai quali possono essere comunicati e i luoghi di custodia, sono descritte nella "
          "scheda processo (MAS 02.03); gli strumenti elettronici e gli archivi cartacei nella scheda tecnica "
          "(MAS 02.02). La scheda riepilogativa in fondo al presente documento ne riassume le caratteristiche."),

        H1("2. Distribuzione dei compiti e delle responsabilità (regola 19.2)"),
        # The legal representative is named on the first page already.
        FIELDS([("Titolare", CONTROLLER),
                ("Responsabili del trattamento", "<#RESPINTERNO_NOMINATIVO_TUTTI>"),
                ("Qualifica del primo responsabile", "<#QF_RI_PROFILO1>"),
                ("Amministratori di sistema", "i soggetti designati con atto scritto (MAS 04.17), che ne "
                 "individua l'ambito di operatività"),
                ("Gruppo privacy", "<#GRUPPO_PRIVACY>")], (3400, 5900)),
        P("I responsabili sono designati con atto scritto che ne specifica i compiti (MAS 03.01); gli incaricati "
          "sono designati per iscritto con l'indicazione dell'ambito del trattamento consentito (MAS 03.03, 03.04, "
          "03.05). Le designazioni dei responsabili esterni (MAS 03.02), degli amministratori di sistema "
          "(MAS 04.17), dei preposti alla custodia delle parole chiave (MAS 04.18) e degli incaricati dell'accesso "
          "ai locali (MAS 04.11) completano l'organizzazione. La scheda operatori (MAS 02.01) riporta per ciascun "
          "incaricato le banche dati trattate, le operazioni consentite e gli strumenti utilizzati."),

        H1("3. Analisi dei rischi (regola 19.3)"),
        P("I rischi che incombono sui dati sono analizzati per quattro ambiti: dati trattati con strumenti non "
          "automatizzati, trasmissione dei dati, integrità dei dati automatizzati, aree e locali. Per ciascuna "
          "verifica sono valutate la magnitudo del danno (M) e la probabilità dell'evento (P); il fattore di "
          "rischio R = M x P determina la priorità e il termine di adozione delle misure mancanti. I risultati "
          "sono riportati negli allegati MAS 04.02, 04.03, 04.04 e 04.05; gli eventi rilevati nel corso dell'anno "
          "sono annotati nei report annuali MAS 04.12-04.16."),

        H1("4. Misure adottate e da adottare (regola 19.4)"),
        P("Le misure individuate per garantire l'integrità e la disponibilità dei dati e la protezione delle aree "
          "e dei locali sono riportate di seguito con il loro stato di attuazione; per le misure non ancora "
          "adottate il termine è indicato nell'analisi dei rischi."),
        measures_block(),

        H1("5. Criteri e modalità di ripristino dei dati (regola 19.5)"),
        BUL(["le copie di sicurezza dei dati trattati con strumenti elettronici sono eseguite con frequenza almeno "
             "settimanale, su supporti custoditi in luogo diverso da quello che ospita gli elaboratori e protetto "
             "da accessi non autorizzati;",
             "l'amministratore di sistema verifica periodicamente la leggibilità delle copie e la riuscita delle "
             "procedure di ripristino, annotando l'esito;",
             "in caso di danneggiamento dei dati o degli strumenti, l'accesso ai dati è ripristinato in tempi "
             "certi compatibili con i diritti degli interessati e comunque non superiori a sette giorni per i dati "
             "sensibili e giudiziari (Allegato B, regola 23);",
             "i supporti rimovibili non più utilizzati sono distrutti o resi inutilizzabili (regola 22)."]),

        H1("6. Formazione degli incaricati (regola 19.6)"),
        P("Gli incaricati sono formati al momento dell'ingresso in servizio, in occasione di cambiamenti di "
          "mansioni e dell'introduzione di nuovi strumenti rilevanti, sui rischi che incombono sui dati, sulle "
          "misure disponibili per prevenire eventi dannosi, sui profili della disciplina più rilevanti in rapporto "
          "alle relative attività e sulle responsabilità che ne derivano. Gli interventi programmati per l'anno "
          "sono i seguenti:"),
        TABLE([["Intervento", "Destinatari", "Periodo", "Durata"]] + [[""] * 4 for _ in range(4)],
              [3600, 2700, 1600, 1400], height=420),

        H1("7. Trattamenti affidati all'esterno (regola 19.7)"),
        P("Quando il trattamento di dati, o l'intervento sugli strumenti che li contengono, è affidato a soggetti "
          "esterni, questi sono designati responsabili esterni (MAS 03.02) con istruzioni scritte che impongono "
          "l'adozione delle misure minime; gli installatori esterni rilasciano la descrizione scritta "
          "dell'intervento che ne attesta la conformità all'Allegato B (regola 25; modulo MAS 04.07)."),

        H1("8. Dati idonei a rivelare lo stato di salute (regola 19.8)"),
        P("I dati idonei a rivelare lo stato di salute (certificazioni mediche, diagnosi funzionali, documentazione "
          "relativa agli alunni con disabilità e alle assenze per malattia del personale) sono conservati "
          "separatamente dagli altri dati personali, in contenitori muniti di serratura o in archivi elettronici "
          "ad accesso riservato, e sono consultati soltanto dagli incaricati autorizzati."),
        PAGE,

        H1("Scheda riepilogativa dei trattamenti"),
        P("La scheda riassume, secondo le voci del modello di notificazione al Garante (artt. 37 e 38 del Codice), "
          "le caratteristiche dei trattamenti registrati. Non costituisce notificazione, obbligatoria soltanto per "
          "i trattamenti indicati dall'art. 37 del Codice."),
        H2("a) Finalità e modalità del trattamento"),
        FIELDS([("Finalità (voce del modello)", "<#CA>"),
                ("Modalità (voci del modello)", "<#QD_1> - <#QD_2>")], fs=20),
        GAP(),
        "<#QD_TAB1>",
        r"\pard\plain\widctlpar" + BODY,
        places_heading(),
        r"\pard\plain\ql\li284\sa120\widctlpar" + BODY + r" <#LUOGHI_TUTTI>{<#LUOGHI_MAG2>}\par",
        # The places run on: a break here would leave the last of a long list alone on a page.
        GAP(),
        H2("c) Ambito di comunicazione e diffusione"),
        # The scope table leaves an italic group open for the text after it;
        # the wrapper group closes at the end of the document, so that the
        # document still reads correctly when the table is not written.
        r"{\pard\plain\widctlpar" + BODY + " ",
        "<#QC1>" + esc("La casella «Unione europea» è barrata quando almeno una banca dati prevede la comunicazione "
                       "o la diffusione di dati all'estero.") + "}",
        r"\pard\plain\sa120\widctlpar" + BODY + r" \par",
        recipients_table(),
        P("~~Le categorie barrate sono quelle a cui almeno una banca dati prevede che i dati possano essere "
          "comunicati o diffusi, secondo la scheda processo (MAS 02.03).~~", "ql"),
        PAGE,

        H1("Sottoscrizione dei responsabili del trattamento"),
        P("I responsabili del trattamento sottoscrivono il presente documento per presa visione e per l'impegno ad "
          "attuare, nel proprio ambito, le misure in esso previste."),
        # The list is one paragraph of any length: a last blank line of its own keeps with the
        # signature, so that the signature never stands alone on a page.
        r"\pard\plain\ql\sl400\slmult1\widctlpar" + BODY + r" <#QH_RI_TUTTI>",
        r"\pard\plain\ql\sl400\slmult1\widctlpar" + BODY
        + r" cognome e nome:......................... firma: ..........................\par",
        GAP(),
        SIGN(PLACE_DATE, HEAD_SIGN),
        "}",
    ]
    return document("Documento programmatico sulla sicurezza", "MAS 04.01", parts)


# ---------------------------------------------------------------------------
# MAS 04.06 - register of sensitive documents
# ---------------------------------------------------------------------------

def mas0406():
    cols = ["N.", "Data consegna", "Fascicolo o documento", "Banca dati", "Incaricato che riceve",
            "Firma per ricevuta", "Data restituzione", "Firma di chi riceve in restituzione"]
    widths = [600, 1300, 3300, 2000, 2300, 1900, 1300, 1900]
    return document("Registro di carico e scarico della documentazione sensibile", "MAS 04.06", [
        TITLE("REGISTRO DI CARICO E SCARICO DELLA DOCUMENTAZIONE SENSIBILE"),
        P("Il registro annota la consegna agli incaricati e la restituzione degli atti e dei documenti contenenti "
          "dati sensibili o giudiziari, che gli incaricati controllano e custodiscono fino alla restituzione in "
          "modo che non vi accedano persone prive di autorizzazione (art. 35 del D.Lgs. 196/2003 e Allegato B, "
          "regola 28). Il registro è tenuto dal responsabile del trattamento e conservato agli atti.", "qj"),
        BLANKS(cols, widths, 12, fs=16, height=480),
        P("Il responsabile del trattamento ______________________________", "qr"),
    ], landscape=True)


# ---------------------------------------------------------------------------
# MAS 04.07 - installer's declaration
# ---------------------------------------------------------------------------

def mas0407():
    return document("Dichiarazione di conformità dell'installatore esterno", "MAS 04.07", [
        TITLE("DICHIARAZIONE DI CONFORMITÀ DELL'INTERVENTO", "alle misure minime di sicurezza (Allegato B al "
              "D.Lgs. 30 giugno 2003, n. 196, regola 25)"),
        GAP(),
        P("Il/La sottoscritto/a **<#INSTALLATORE_PROTEMPORE>**, in qualità di legale rappresentante pro tempore "
          "di **<#INSTALLATORE_NOME>**, in relazione all'intervento eseguito per conto dell'istituzione scolastica " + SCHOOL_LINE
          + ", titolare del trattamento, sui seguenti strumenti e dispositivi:"),
        r"\pard\plain\ql\li567\sa120\widctlpar\box\brdrs\brdrw10\brsp80" + BODY + r" <#INSTALLATORE_DISP_DES>\par",
        C("DICHIARA", 24, bold=True),
        P("che l'intervento è stato eseguito in conformità alle disposizioni del Disciplinare tecnico in materia di "
          "misure minime di sicurezza (Allegato B al D.Lgs. 30 giugno 2003, n. 196) e in particolare che sono "
          "state installate o verificate le seguenti misure:"),
        BOXES(["autenticazione informatica con credenziali individuali per ciascun incaricato (regole 1-11);",
               "sistema di autorizzazione con profili per incaricato o per classi di incaricati (regole 12-14);",
               "programma antivirus e protezione contro i programmi dannosi, con aggiornamento almeno semestrale "
               "(regola 16);",
               "aggiornamenti dei programmi e del sistema operativo per prevenirne la vulnerabilità (regola 17);",
               "procedure di salvataggio dei dati con frequenza almeno settimanale (regola 18);",
               "protezione contro l'accesso abusivo mediante firewall o strumenti equivalenti (regola 20);",
               "altro: ____________________________________________________________"]),
        P("Descrizione dell'intervento eseguito:"),
        BLANKS([""], [9300], 5, height=400),
        GAP(),
        SIGN("Data ____________________",
             "Per <#INSTALLATORE_NOME>\\line <#INSTALLATORE_PROTEMPORE>\\line\\line ______________________________"),
        GAP(),
        P("~~La presente dichiarazione è conservata dal titolare insieme al Documento programmatico sulla sicurezza.~~",
          "ql"),
    ])


# ---------------------------------------------------------------------------
# MAS 04.08 - declaration under art. 180(2)
# ---------------------------------------------------------------------------

def mas0408():
    return document("Dichiarazione ai sensi dell'art. 180, comma 2, del D.Lgs. 196/2003", "MAS 04.08", [
        TITLE("DICHIARAZIONE AI SENSI DELL'ART. 180, COMMA 2,", "del D.Lgs. 30 giugno 2003, n. 196 (misure di sicurezza)"),
        GAP(),
        P("Il/La sottoscritto/a **<#TITOLARE_PROTEMPORE>**, legale rappresentante " + CONTROLLER_OF
          + ", titolare del trattamento,"),
        P("premesso che l'art. 180 del Codice consente al titolare che disponga di strumenti elettronici i quali, "
          "per obiettive ragioni tecniche, non consentono in tutto o in parte l'immediata applicazione delle misure "
          "minime di sicurezza, di descrivere tali ragioni in un documento a data certa da conservare presso la "
          "propria struttura, e di adottare nel frattempo ogni possibile misura di sicurezza in relazione agli "
          "strumenti disponibili,"),
        C("DICHIARA", 24, bold=True),
        P("che gli strumenti elettronici di seguito elencati non consentono, per le ragioni tecniche indicate, "
          "l'immediata applicazione delle misure minime specificate, e che per essi sono state adottate le misure "
          "alternative indicate, in attesa dell'adeguamento:"),
        TABLE([["Strumento", "Misura minima non applicabile", "Ragioni tecniche", "Misure adottate nel frattempo",
                "Adeguamento previsto entro"]] + [[""] * 5 for _ in range(6)],
              [1500, 2000, 2000, 2200, 1600], fs=18, height=560),
        P("Il presente documento è conservato presso la sede dell'istituzione scolastica; la data certa è "
          "attribuita mediante protocollazione o con altro mezzo idoneo."),
        GAP(),
        SIGN(PLACE_DATE, "Il titolare del trattamento\\line <#TITOLARE_PROTEMPORE>\\line\\line "
                          "______________________________"),
        GAP(),
        P("Per presa visione, i responsabili del trattamento: <#RESPINTERNO_NOMINATIVO_TUTTI>", "ql"),
    ])

# ---------------------------------------------------------------------------
# MAS 04.09 / 04.10 - data subjects' requests
# ---------------------------------------------------------------------------

RIGHTS = [
    "la conferma dell'esistenza o meno di dati personali che lo/la riguardano e la loro comunicazione in forma "
    "intelligibile (art. 7, comma 1);",
    "l'indicazione dell'origine dei dati, delle finalità e modalità del trattamento, della logica applicata al "
    "trattamento effettuato con strumenti elettronici, degli estremi identificativi del titolare e dei "
    "responsabili, dei soggetti o delle categorie di soggetti ai quali i dati possono essere comunicati "
    "(art. 7, comma 2);",
    "l'aggiornamento, la rettificazione o, se vi è interesse, l'integrazione dei dati (art. 7, comma 3, lett. a);",
    "la cancellazione, la trasformazione in forma anonima o il blocco dei dati trattati in violazione di legge "
    "(art. 7, comma 3, lett. b);",
    "l'attestazione che le operazioni di cui ai due punti precedenti sono state portate a conoscenza di coloro ai "
    "quali i dati sono stati comunicati o diffusi, salvo che ciò si riveli impossibile o comporti un impiego di "
    "mezzi manifestamente sproporzionato (art. 7, comma 3, lett. c);",
    "di opporsi, per motivi legittimi, al trattamento dei dati che lo/la riguardano (art. 7, comma 4).",
]

RIGHTS_SUMMARY = ("L'interessato può in ogni momento esercitare i diritti previsti dall'art. 7 del Codice: ottenere la "
                  "conferma dell'esistenza di dati che lo riguardano e la loro comunicazione in forma intelligibile; "
                  "conoscerne l'origine, le finalità e le modalità del trattamento; ottenerne l'aggiornamento, la "
                  "rettificazione o l'integrazione, la cancellazione, la trasformazione in forma anonima o il blocco "
                  "se trattati in violazione di legge; opporsi per motivi legittimi al trattamento. Le richieste "
                  "vanno rivolte al titolare o al responsabile del trattamento, anche con il modulo disponibile "
                  "presso la segreteria (MAS 04.10).")


def mas0409():
    return document("Procedura per la gestione delle richieste degli interessati", "MAS 04.09", [
        TITLE("PROCEDURA PER LA GESTIONE DELLE RICHIESTE DEGLI INTERESSATI", "artt. 7-10 del D.Lgs. 30 giugno 2003, n. 196"),
        H1("1. Scopo"),
        P("La procedura stabilisce come " + SCHOOL_LINE + " riceve, istruisce e riscontra le richieste con cui gli "
          "interessati esercitano i diritti previsti dall'art. 7 del Codice, in modo che il riscontro sia completo, "
          "reso alla persona legittimata e nei termini di legge."),
        H1("2. Responsabilità"),
        FIELDS([("Titolare", "<#TITOLARE_NOME>, rappresentato da <#TITOLARE_PROTEMPORE>"),
                ("Responsabili del trattamento", "<#RESPINTERNO_NOMINATIVO_TUTTI>"),
                ("Ufficio di ricezione", "Ufficio di segreteria - protocollo")]),
        H1("3. Svolgimento"),
        ENUM(["**Ricezione.** La richiesta può essere presentata per lettera, telefax, posta elettronica o "
              "consegna a mano, anche con il modulo MAS 04.10; la richiesta verbale è annotata sinteticamente "
              "dall'incaricato che la riceve. Ogni richiesta è protocollata il giorno stesso del ricevimento.",
              "**Identificazione.** L'identità del richiedente è verificata sulla base di idonei elementi di "
              "valutazione, anche mediante copia di un documento di riconoscimento; chi agisce per conto "
              "dell'interessato esibisce o allega delega o procura scritta; per i minori la richiesta è "
              "presentata da chi esercita la potestà.",
              "**Assegnazione.** La richiesta è trasmessa senza ritardo al responsabile del trattamento "
              "competente per la banca dati interessata, che ne cura l'istruttoria.",
              "**Istruttoria.** Il responsabile individua i dati che riguardano l'interessato in tutte le banche "
              "dati, cartacee ed elettroniche, e predispone il riscontro; se la richiesta riguarda la "
              "rettificazione, la cancellazione o il blocco, dispone le relative operazioni.",
              "**Riscontro.** Il riscontro è fornito senza ritardo e comunque entro quindici giorni dal "
              "ricevimento; se le operazioni sono di particolare complessità o ricorre altro giustificato motivo, "
              "se ne dà comunicazione all'interessato entro lo stesso termine e il riscontro è fornito entro "
              "trenta giorni dal ricevimento (art. 146 del Codice). Il riscontro è dato in forma intelligibile, "
              "di norma per iscritto; l'eventuale contributo spese è richiesto solo nei casi e nei limiti "
              "previsti dall'art. 10 del Codice.",
              "**Archiviazione.** La richiesta, il riscontro e la documentazione dell'istruttoria sono conservati "
              "agli atti; la richiesta è annotata nel prospetto seguente."], "1."),
        H1("4. Prospetto delle richieste"),
        BLANKS(["Prot. e data", "Richiedente", "Diritto esercitato", "Responsabile", "Data riscontro", "Esito"],
               [1400, 2000, 1900, 1600, 1200, 1200], 10, fs=16, height=420),
        GAP(),
        SIGN(PLACE_DATE, HEAD_SIGN),
    ])


def mas0410():
    return document("Modulo per l'esercizio dei diritti dell'interessato", "MAS 04.10", [
        ADDRESS(["Al titolare del trattamento", "**<#TITOLARE_NOME>**", "<#TITOLARE_INDIRIZZO>",
                 "<#TITOLARE_CAP> <#TITOLARE_COMUNE> (<#TITOLARE_PROVINCIA>)"]),
        GAP(),
        P("**Oggetto:** esercizio dei diritti previsti dall'art. 7 del D.Lgs. 30 giugno 2003, n. 196.", "ql"),
        GAP(),
        P("Il/La sottoscritto/a ______________________________________ nato/a a ______________________ "
          "il ______________, residente in ____________________________ via _________________________________, "
          "documento di riconoscimento ____________________ n. ________________,", "ql"),
        BOXES(["in qualità di interessato/a;",
               "in qualità di genitore o esercente la potestà sul/sulla minore ____________________________;",
               "in qualità di delegato/a di ____________________________ (si allega delega scritta);"]),
        P("con riferimento ai dati personali trattati da codesta istituzione scolastica, chiede (barrare le voci "
          "che interessano):"),
        BOXES(RIGHTS),
        P("Precisazioni sulla richiesta (banca dati, periodo, motivi dell'opposizione):"),
        BLANKS([""], [9300], 4, height=400),
        P("Chiede che il riscontro sia fornito:"),
        BOXES(["per posta all'indirizzo sopra indicato;",
               "per posta elettronica all'indirizzo ______________________________;",
               "con ritiro presso la segreteria."]),
        P("Si allega copia del documento di riconoscimento."),
        SIGN("Data ____________________", "Firma\\line\\line ______________________________"),
        GAP(),
        r"\pard\plain\ql\widctlpar\brdrt\brdrdash\brdrw10\brsp80 \f0\fs18 "
        + esc("**Riservato all'ufficio** - Richiesta ricevuta il ____________ prot. n. ____________; identità "
              "verificata mediante ______________________; assegnata al responsabile ______________________. "
              "L'incaricato ______________________") + r"\par",
    ])


# ---------------------------------------------------------------------------
# MAS 04.11 - person in charge of access to the premises
# ---------------------------------------------------------------------------

def mas0411():
    return document("Nomina dell'incaricato dell'accesso ai locali", "MAS 04.11",
        letter_top(["Al/Alla Sig./Sig.ra", "**<#RESPACCESSO_NOMINATIVO_SCELTA>**", "<#RESPACCESSO_LOCALI_SCELTA>"],
                   "designazione dell'incaricato del controllo dell'accesso ai locali ove si svolge il "
                   "trattamento dei dati personali.") + [
        P("Il/La sottoscritto/a **<#RESPINTERNO_NOMINATIVO_SCELTA>**, <#RESPINTERNO_PROFILO_SCELTA>, responsabile "
          "del trattamento dei dati personali " + CONTROLLER_OF + ", visti l'art. 35 del D.Lgs. 30 giugno 2003, "
          "n. 196 e la regola 29 del Disciplinare tecnico (Allegato B), che richiede il controllo degli accessi "
          "agli archivi contenenti dati sensibili o giudiziari e l'identificazione e registrazione delle persone "
          "ammesse dopo l'orario di chiusura,"),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **<#RESPACCESSO_NOMINATIVO_SCELTA>** incaricato/a del controllo dell'accesso ai locali e agli "
          "archivi in cui si svolge il trattamento dei dati presso: **<#RESPACCESSO_LOCALI_SCELTA>**."),
        H2("Compiti"),
        ENUM(["custodire le chiavi dei locali e degli archivi affidati, curarne l'apertura e la chiusura negli "
              "orari stabiliti e non consegnarle a persone non autorizzate;",
              "consentire l'accesso ai locali e agli archivi ai soli incaricati autorizzati e, al di fuori di essi, "
              "alle sole persone ammesse dal responsabile del trattamento;",
              "identificare e registrare nel prospetto allegato le persone ammesse, a qualunque titolo, dopo "
              "l'orario di chiusura, annotando documento, orario di ingresso e di uscita e motivo dell'accesso;",
              "verificare al termine del servizio la chiusura di porte, finestre, armadi e contenitori muniti di "
              "serratura;",
              "segnalare senza ritardo al responsabile del trattamento effrazioni, smarrimento delle chiavi, "
              "accessi non autorizzati e ogni altra anomalia."]),
        GAP(),
        SIGN("", "Il Responsabile del trattamento\\line <#RESPINTERNO_NOMINATIVO_SCELTA>\\line\\line "
                 "______________________________"),
    ] + acceptance("L'incaricato/a\\line <#RESPACCESSO_NOMINATIVO_SCELTA>") + [
        PAGE,
        H1("Registro degli accessi dopo l'orario di chiusura"),
        P("Locali: **<#RESPACCESSO_LOCALI_SCELTA>** - Incaricato/a del controllo (cognome e qualifica): "
          "**<#RESPACCESSO_PROFILO_SCELTA>**", "ql"),
        BLANKS(["Data", "Ingresso", "Uscita", "Cognome e nome", "Documento", "Motivo", "Firma"],
               [1000, 900, 900, 2000, 1600, 1600, 1300], 18, fs=16, height=440),
    ])


# ---------------------------------------------------------------------------
# MAS 04.17 / 04.18 - system administrator, password custodian
# ---------------------------------------------------------------------------

def mas0417():
    return document("Nomina dell'amministratore di sistema", "MAS 04.17",
        letter_top(["Al/Alla Sig./Sig.ra", "**<#RESPSISTEMA_NOME>**", "<#RESPSISTEMA_PROFILO>"],
                   "designazione ad amministratore di sistema.") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali,"),
        BUL(["visti gli artt. 31-36 del D.Lgs. 30 giugno 2003, n. 196 e il Disciplinare tecnico in materia di misure "
             "minime di sicurezza (Allegato B);",
             "visto il provvedimento generale del Garante per la protezione dei dati personali del 27 novembre 2008 "
             "e successive modificazioni, relativo alle funzioni di amministratore di sistema, che prescrive la "
             "designazione individuale degli amministratori previa valutazione dell'esperienza, della capacità e "
             "dell'affidabilità, con l'elencazione analitica degli ambiti di operatività consentiti;",
             "valutate l'esperienza, la capacità e l'affidabilità della S.V., <#RESPSISTEMA_PROFILO>;"]),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **<#RESPSISTEMA_NOME>** amministratore di sistema per gli strumenti elettronici dell'istituzione "
          "scolastica descritti nella scheda tecnica (MAS 02.02), con i seguenti ambiti di operatività:"),
        ENUM(["creazione, modifica e disattivazione delle credenziali di autenticazione degli incaricati, secondo "
              "le indicazioni dei responsabili del trattamento (Allegato B, regole 1-11);",
              "configurazione dei profili di autorizzazione e loro verifica almeno annuale (regole 12-14);",
              "installazione e aggiornamento almeno semestrale dei programmi antivirus e di protezione contro "
              "l'accesso abusivo (regole 16 e 20);",
              "aggiornamento periodico dei programmi e dei sistemi operativi per prevenirne la vulnerabilità "
              "(regola 17);",
              "esecuzione e verifica delle copie di sicurezza con frequenza almeno settimanale e delle procedure di "
              "ripristino dei dati (regole 18 e 23);",
              "custodia e distruzione dei supporti rimovibili non più utilizzati (regole 21 e 22);",
              "annotazione degli eventi nei report annuali (MAS 04.12-04.15) e segnalazione al titolare di ogni "
              "evento che comprometta la sicurezza dei dati."]),
        P("Gli accessi della S.V. ai sistemi in qualità di amministratore sono registrati secondo quanto prescritto "
          "dal provvedimento del Garante, con registrazioni complete, inalterabili e conservate per il periodo "
          "previsto; l'operato della S.V. è verificato dal titolare almeno una volta l'anno. Il nominativo della "
          "S.V. è riportato nell'elenco degli amministratori di sistema tenuto con il Documento programmatico "
          "sulla sicurezza. La designazione ha effetto dalla data di sottoscrizione e fino a revoca."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("L'amministratore di sistema\\line <#RESPSISTEMA_NOME>"))


def mas0418():
    return document("Nomina del preposto alla custodia delle parole chiave", "MAS 04.18",
        letter_top(["Al/Alla Sig./Sig.ra", "**<#RESPPASSWORD_NOME>**", "<#RESPPASSWORD_PROFILO>"],
                   "designazione del preposto alla custodia delle copie delle credenziali di autenticazione "
                   "(Allegato B al D.Lgs. 30 giugno 2003, n. 196, regola 10).") + [
        P("Il Dirigente Scolastico, in qualità di legale rappresentante " + CONTROLLER_OF + ", titolare del "
          "trattamento dei dati personali,"),
        P("considerato che, quando l'accesso ai dati e agli strumenti elettronici è consentito esclusivamente "
          "mediante uso della componente riservata della credenziale di autenticazione, la regola 10 del "
          "Disciplinare tecnico richiede istruzioni scritte che individuino chiaramente le modalità con cui il "
          "titolare può assicurare la disponibilità dei dati in caso di prolungata assenza o impedimento "
          "dell'incaricato che renda indispensabile e indifferibile intervenire per esclusive necessità di "
          "operatività e di sicurezza del sistema; che in tal caso la custodia delle copie delle credenziali è "
          "organizzata garantendone la segretezza e individuando preventivamente per iscritto i soggetti "
          "incaricati della loro custodia, i quali devono informare tempestivamente l'incaricato dell'intervento "
          "effettuato,"),
        C("DESIGNA", 24, bold=True),
        P("la S.V. **<#RESPPASSWORD_NOME>**, <#RESPPASSWORD_PROFILO>, preposto/a alla custodia delle copie delle "
          "parole chiave degli incaricati, con i seguenti compiti:"),
        ENUM(["ricevere da ciascun incaricato, a ogni modifica, la copia della propria parola chiave in busta "
              "chiusa, sigillata e firmata sui lembi di chiusura dall'incaricato, annotandone la consegna nel "
              "prospetto allegato;",
              "custodire le buste in un contenitore munito di serratura, accessibile soltanto alla S.V., e "
              "distruggere le buste superate dalla consegna di una nuova copia;",
              "aprire una busta soltanto su richiesta scritta del titolare o del responsabile del trattamento, in "
              "caso di prolungata assenza o impedimento dell'incaricato e per le sole necessità di operatività e "
              "di sicurezza del sistema, annotando data, motivo e richiedente;",
              "informare tempestivamente l'incaricato dell'intervento effettuato, invitandolo a modificare la "
              "parola chiave al primo accesso successivo;",
              "mantenere il segreto sul contenuto delle buste e sulle operazioni svolte."]),
        P("La designazione ha effetto dalla data di sottoscrizione e fino a revoca."),
        GAP(),
        SIGN("", HEAD_SIGN),
    ] + acceptance("Il/La preposto/a\\line <#RESPPASSWORD_NOME>") + [
        PAGE,
        H1("Prospetto delle copie delle parole chiave in custodia"),
        BLANKS(["Data consegna", "Incaricato", "Strumento o applicazione", "Firma incaricato", "Data apertura",
                "Motivo e richiedente", "Firma preposto"],
               [1100, 1700, 1600, 1300, 1100, 1500, 1000], 16, fs=16, height=440),
    ])

# ---------------------------------------------------------------------------
# MAS 05.01 / 05.02 / 05.03 - information notices (art. 13)
# ---------------------------------------------------------------------------

def notice(title, code, audience, intro, purposes, data_kinds, recipients, extra=None):
    parts = [
        TITLE("INFORMATIVA SUL TRATTAMENTO DEI DATI PERSONALI", "ai sensi dell'art. 13 del D.Lgs. 30 giugno 2003, n. 196"),
        P("**" + audience + "**", "qc"),
        P(intro),
        H2("1. Titolare e responsabili del trattamento"),
        P("Titolare del trattamento è " + CONTROLLER + ", nella persona del legale rappresentante pro tempore, "
          "<#TITOLARE_PROTEMPORE>. Responsabili del trattamento: <#RESPINTERNO_NOMINATIVO_TUTTI>; per le richieste "
          "degli interessati ci si può rivolgere al responsabile <#QF_RI_PROFILO1> presso la segreteria "
          "dell'istituto."),
        H2("2. Finalità del trattamento"),
        BUL(purposes),
        H2("3. Natura dei dati e del conferimento"),
        P(data_kinds),
        H2("4. Modalità del trattamento"),
        P("I dati sono trattati, con strumenti cartacei ed elettronici, dal personale della scuola designato "
          "incaricato del trattamento, secondo i principi di liceità, correttezza, pertinenza e non eccedenza e "
          "con le misure di sicurezza previste dagli artt. 31-36 del Codice e dal Disciplinare tecnico "
          "(Allegato B). I dati sono conservati per il tempo previsto dalla normativa sulla conservazione degli "
          "atti delle pubbliche amministrazioni."),
        H2("5. Comunicazione e diffusione"),
        P(recipients),
    ]
    if extra:
        parts += extra
    parts += [
        H2("Diritti dell'interessato"),
        P(RIGHTS_SUMMARY),
        GAP(),
        SIGN(PLACE_DATE, HEAD_SIGN),
    ]
    return document(title, code, parts)


def mas0501():
    return notice(
        "Informativa agli interessati", "MAS 05.01", "Agli alunni, alle famiglie e agli altri interessati",
        "Ai sensi dell'art. 13 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»), l'istituzione scolastica " + SCHOOL_LINE
        + " informa che i dati personali forniti o acquisiti nell'ambito delle proprie attività sono trattati "
          "come di seguito indicato.",
        ["svolgimento delle funzioni istituzionali di istruzione e formazione e delle attività connesse "
         "(iscrizione e frequenza, valutazione, esami, certificazioni, orientamento, attività integrative, "
         "visite e viaggi di istruzione);",
         "gestione dei rapporti con le famiglie e dei servizi di supporto (assicurazione, mensa, trasporto, "
         "sostegno agli alunni con disabilità e con bisogni educativi speciali);",
         "adempimenti amministrativi e contabili previsti da leggi e regolamenti."],
        "Oltre ai dati anagrafici e a quelli relativi al percorso scolastico, la scuola può trattare dati sensibili "
        "(ad esempio sullo stato di salute, sulle convinzioni religiose in relazione alla scelta "
        "dell'insegnamento della religione cattolica, sull'origine etnica) e, in casi eccezionali, dati "
        "giudiziari, soltanto nei limiti e con le operazioni previsti dal regolamento ministeriale adottato ai "
        "sensi degli artt. 20 e 21 del Codice. Trattandosi di un soggetto pubblico, non è richiesto il consenso "
        "(art. 18 del Codice). Il conferimento dei dati necessari alle finalità istituzionali è obbligatorio: il "
        "rifiuto di fornirli può comportare l'impossibilità di erogare il servizio o di adempiere agli obblighi "
        "di legge; il conferimento dei dati ulteriori, se richiesti, è facoltativo.",
        "I dati possono essere comunicati ad altri soggetti pubblici (amministrazione scolastica centrale e "
        "periferica, enti locali, aziende sanitarie, organi di polizia e giudiziari) quando previsto da norme di "
        "legge o di regolamento o necessario per le funzioni istituzionali, e a soggetti privati (compagnie di "
        "assicurazione, agenzie di viaggio, aziende che ospitano stage o tirocini) solo se previsto da norme di "
        "legge o di regolamento. La diffusione è limitata ai casi previsti dalla legge, come la pubblicazione "
        "degli esiti degli scrutini e degli esami; i dati idonei a rivelare lo stato di salute non sono mai "
        "diffusi.")


def mas0502():
    return notice(
        "Informativa al personale della scuola", "MAS 05.02", "Al personale docente e non docente",
        "Ai sensi dell'art. 13 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»), l'istituzione scolastica " + SCHOOL_LINE
        + " informa il personale che i dati personali acquisiti per l'instaurazione e la gestione del rapporto "
          "di lavoro sono trattati come di seguito indicato.",
        ["instaurazione e gestione del rapporto di lavoro sotto il profilo giuridico, economico, previdenziale, "
         "assistenziale e fiscale;",
         "adempimento degli obblighi previsti da leggi, regolamenti e contratti collettivi, compresi quelli in "
         "materia di igiene e sicurezza del lavoro;",
         "gestione delle graduatorie, delle supplenze, della formazione e dell'organizzazione del servizio."],
        "Sono trattati i dati anagrafici, di carriera e retributivi e, nei limiti previsti dal regolamento "
        "ministeriale adottato ai sensi degli artt. 20 e 21 del Codice, dati sensibili (stato di salute in "
        "relazione ad assenze, idoneità e benefici di legge; adesione a organizzazioni sindacali per le deleghe "
        "e i permessi; convinzioni religiose per i docenti di religione cattolica) e giudiziari. Non è richiesto "
        "il consenso (art. 18 del Codice). Il conferimento dei dati è obbligatorio per la costituzione e la "
        "gestione del rapporto di lavoro: il rifiuto può comportare l'impossibilità di dare corso al rapporto o "
        "agli adempimenti che ne derivano.",
        "I dati possono essere comunicati, quando previsto da norme di legge o di regolamento, all'amministrazione "
        "scolastica centrale e periferica, agli enti previdenziali e assistenziali, all'amministrazione "
        "finanziaria e alla Ragioneria dello Stato, agli organi di controllo, alle organizzazioni sindacali per "
        "le deleghe conferite, al medico competente, agli istituti di credito per il pagamento delle "
        "retribuzioni. La diffusione è limitata ai casi previsti dalla legge, come la pubblicazione delle "
        "graduatorie.")


def mas0503():
    return notice(
        "Informativa ai fornitori", "MAS 05.03", "Ai fornitori di beni e servizi",
        "Ai sensi dell'art. 13 del D.Lgs. 30 giugno 2003, n. 196 (di seguito «Codice»), l'istituzione scolastica " + SCHOOL_LINE
        + " informa i fornitori, i loro legali rappresentanti e referenti che i dati personali acquisiti in "
          "relazione ai rapporti contrattuali sono trattati come di seguito indicato.",
        ["gestione delle procedure di scelta del contraente e dei rapporti contrattuali;",
         "adempimento degli obblighi contabili, fiscali e di verifica dei requisiti previsti dalla normativa sui "
         "contratti pubblici;",
         "gestione dell'albo dei fornitori e delle comunicazioni relative alle forniture."],
        "Sono trattati i dati identificativi, fiscali e bancari e, limitatamente alle verifiche previste dalla "
        "normativa sui contratti pubblici, dati giudiziari. Non è richiesto il consenso (art. 18 del Codice). Il "
        "conferimento dei dati è obbligatorio per la partecipazione alle procedure e per l'esecuzione del "
        "contratto: il rifiuto comporta l'impossibilità di dare corso al rapporto.",
        "I dati possono essere comunicati, quando previsto da norme di legge o di regolamento, agli organi di "
        "controllo, all'amministrazione finanziaria, agli enti previdenziali per la verifica della regolarità "
        "contributiva, alle autorità di vigilanza sui contratti pubblici e agli istituti di credito per i "
        "pagamenti; gli esiti delle procedure sono pubblicati nei casi previsti dalla legge.")


# ---------------------------------------------------------------------------
# MAS 06.01 - 06.05 - management forms
# ---------------------------------------------------------------------------

def form_box(label, lines=3):
    # One labelled box with room for handwriting.
    return TABLE([["**" + label + "**" + "\\line" * (lines * 2)]], [9300], head=False, fs=20)


def mas0601():
    return document("Richiesta di azioni correttive e preventive", "MAS 06.01", [
        TITLE("RICHIESTA DI AZIONE CORRETTIVA E PREVENTIVA"),
        TABLE([["**N.** ____________", "**Data** ____________",
                "**Tipo** " + BOX + " correttiva   " + BOX + " preventiva"]], [2400, 2600, 4300], head=False, fs=20),
        TABLE([["**Richiedente** ______________________________",
                "**Rapporto di non conformità collegato** n. ________"]], [4800, 4500], head=False, fs=20),
        form_box("Descrizione del problema rilevato o potenziale", 5),
        form_box("Analisi delle cause", 4),
        form_box("Azione proposta", 4),
        TABLE([["**Responsabile dell'attuazione** ______________________",
                "**Data prevista di completamento** ____________"]], [5300, 4000], head=False, fs=20),
        form_box("Verifica dell'attuazione (data, esito, firma)", 3),
        form_box("Verifica dell'efficacia (data, esito, firma)", 3),
        TABLE([["**Azione chiusa il** ____________", "**Il Responsabile del trattamento** ______________________"]],
              [3800, 5500], head=False, fs=20),
        P("~~Le azioni sono pianificate e seguite nel prospetto MAS 06.03.~~", "ql"),
    ])


def mas0602():
    return document("Rapporto di non conformità", "MAS 06.02", [
        TITLE("RAPPORTO DI NON CONFORMITÀ"),
        TABLE([["**N.** ____________", "**Data di rilevazione** ____________", "**Rilevata da** ____________________"]],
              [2200, 3300, 3800], head=False, fs=20),
        TABLE([["**Ufficio o area** ______________________", "**Banca dati coinvolta** ______________________"]],
              [4650, 4650], head=False, fs=20),
        form_box("Descrizione della non conformità (che cosa è accaduto, dove, quando, quali dati sono coinvolti)", 6),
        TABLE([["**Gravità** " + BOX + " lieve   " + BOX + " rilevante   " + BOX + " grave",
                "**Dati sensibili o giudiziari coinvolti** " + BOX + " sì   " + BOX + " no"]],
              [4650, 4650], head=False, fs=20),
        form_box("Trattamento immediato adottato (contenimento del danno, ripristino)", 4),
        TABLE([["**Azione correttiva richiesta** " + BOX + " sì (modulo MAS 06.01 n. ______)   " + BOX + " no"]],
              [9300], head=False, fs=20),
        form_box("Note del responsabile del trattamento", 3),
        TABLE([["**Chiusura** data ____________", "**Il Responsabile del trattamento** ______________________"]],
              [3800, 5500], head=False, fs=20),
    ])


def mas0603():
    cols = ["N.", "Data", "Rif. RNC/RAC", "Azione", "Tipo (C/P)", "Responsabile", "Risorse", "Scadenza",
            "Stato", "Verifica efficacia", "Firma"]
    widths = [500, 1000, 1200, 3400, 900, 1700, 1500, 1100, 1100, 1600, 1300]
    return document("Pianificazione delle azioni correttive e preventive", "MAS 06.03", [
        TITLE("PIANIFICAZIONE DELLE AZIONI CORRETTIVE E PREVENTIVE"),
        P("Anno scolastico ____________. Il prospetto riporta le azioni richieste con i moduli MAS 06.01, i "
          "responsabili, le risorse e le scadenze; è aggiornato dal responsabile del trattamento ed esaminato dal "
          "gruppo privacy in sede di aggiornamento del Documento programmatico sulla sicurezza.", "ql"),
        BLANKS(cols, widths, 12, fs=16, height=520),
    ], landscape=True)


def mas0604():
    return document("Elenco dei portfolio consegnati", "MAS 06.04", [
        TITLE("ELENCO DEI PORTFOLIO CONSEGNATI"),
        P("Anno scolastico ____________   Classe/sezione ____________   Docente coordinatore ______________________",
          "ql"),
        P("Il portfolio e gli altri documenti personali dell'alunno sono consegnati soltanto al genitore o a chi "
          "esercita la potestà, ovvero all'alunno maggiorenne, previa identificazione, o a persona munita di delega "
          "scritta. Chi riceve il documento firma per ricevuta; l'elenco è conservato agli atti della scuola."),
        BLANKS(["N.", "Alunno/a", "Consegnato a", "Documento di identità", "Data", "Firma per ricevuta"],
               [500, 2200, 2100, 1700, 1100, 1700], 20, fs=16, height=440),
        GAP(),
        SIGN("Data ____________________", "L'incaricato della consegna\\line\\line ______________________________"),
    ])


def mas0605():
    return document("Documento di integrità del fascicolo personale", "MAS 06.05", [
        TITLE("ATTESTAZIONE DI INTEGRITÀ DEL FASCICOLO PERSONALE"),
        TABLE([["**Intestatario del fascicolo**", ""], ["**Qualifica o classe**", ""],
               ["**N. di fascicolo / posizione**", ""],
               ["**Motivo della verifica**", BOX + " trasmissione ad altra istituzione   " + BOX
                + " consultazione   " + BOX + " accesso agli atti   " + BOX + " altro ____________"]],
              [3300, 6000], head=False, fs=20, height=440),
        GAP(),
        P("Documenti contenuti nel fascicolo al momento della verifica:"),
        BLANKS(["N.", "Descrizione del documento", "Data", "Pagine", "Dati sensibili (sì/no)"],
               [600, 4700, 1300, 1000, 1700], 12, fs=18, height=400),
        GAP(),
        P("Il/La sottoscritto/a, incaricato/a del trattamento, attesta che il fascicolo, alla data odierna, "
          "contiene i documenti sopra elencati, per un totale di ______ pagine, integri e leggibili, e che i "
          "documenti contenenti dati sensibili o giudiziari sono custoditi in busta chiusa separata."),
        SIGN("Data ____________________", "L'incaricato/a\\line\\line ______________________________"),
        GAP(),
        P("Per ricevuta del fascicolo integro (in caso di trasmissione o consultazione):", "ql"),
        SIGN("Data ____________________", "Il/La ricevente\\line\\line ______________________________"),
    ])


# ---------------------------------------------------------------------------
# Catalogue and main
# ---------------------------------------------------------------------------

def rtf_documents():
    return {
        "Manuale.rtf": manuale(),
        "MAS01.01.rtf": mas0101(),
        "MAS03.01.rtf": mas0301(),
        "MAS03.02.rtf": mas0302(),
        "MAS03.03.rtf": mas0303(),
        "MAS03.04.rtf": mas0304(),
        "MAS03.05.rtf": mas0305(),
        "MAS04.01.rtf": mas0401(),
        "MAS04.06.rtf": mas0406(),
        "MAS04.07.rtf": mas0407(),
        "MAS04.08.rtf": mas0408(),
        "MAS04.09.rtf": mas0409(),
        "MAS04.10.rtf": mas0410(),
        "MAS04.11.rtf": mas0411(),
        "MAS04.17.rtf": mas0417(),
        "MAS04.18.rtf": mas0418(),
        "MAS05.01.rtf": mas0501(),
        "MAS05.02.rtf": mas0502(),
        "MAS05.03.rtf": mas0503(),
        "MAS06.01.rtf": mas0601(),
        "MAS06.02.rtf": mas0602(),
        "MAS06.03.rtf": mas0603(),
        "MAS06.04.rtf": mas0604(),
        "MAS06.05.rtf": mas0605(),
    }


def preview_values():
    """Sample values shaped like the resolver's, fragments included."""
    tick = (r"\par {\listtext\pard\plain\intbl\f14\fs20 \loch\af14\dbch\af0\hich\f14 \'a7\tab}}\pard \ql "
            r"\fi-360\li360\ri0\widctlpar\intbl\jclisttab\tx20\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141"
            r"\dfrmtxty0\faauto\ls32\rin0\lin360 {\fs20 ")
    cm_tick = (r"\par {\listtext\pard\plain\intbl\f14 \loch\af14\dbch\af0\hich\f14 \'a7\tab}}\pard \ql "
               r"\fi-360\li720\ri0\widctlpar\intbl\jclisttab\tx720\pvpara\phmrg\posy113\dxfrtext141\dfrmtxtx141"
               r"\dfrmtxty0\faauto\ls32\rin0\lin720 {\f32 ")
    measures = lambda names: "".join((tick if k % 2 == 0 else tick.replace(r"\ls32", r"\ls12")) + n
                                     for k, n in enumerate(names))
    cms = lambda names: "".join((cm_tick if k % 3 == 0 else cm_tick.replace(r"\ls32", r"\ls12")) + n
                                for k, n in enumerate(names))
    place = (r"Presso: Sede centrale\par Via/Piazza o altro: Via Roma 1\par C.a.p.: 00100Comune: RomaProvincia: RM")
    cell = r"\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10"
    qc1 = (r"\pard\plain \trowd\trgaph70" + cell + r"\cellx2880" + cell + r"\cellx5940" + cell + r"\cellx8460"
           r"\pard\plain\intbl{\listtext\f14 \'a7\tab}\pard\intbl\fi-360\li360\ls52 nazionale\cell"
           r"\pard\plain\intbl{\listtext\f14 \'a7\tab}\pard\intbl\fi-360\li360\ls53 Unione europea\cell"
           r"\pard\plain\intbl{\listtext\f14 \'a7\tab}\pard\intbl\fi-360\li360\ls11 altri Paesi\cell"
           r"\pard\plain\intbl\row\pard\plain\par {\i\fs16\f28 ")
    qd_tab1 = (r"\pard\plain \trowd\trgaph70\cellx4819\cellx9000"
               r"\pard\plain\intbl{\listtext\f14 \'a7\tab}\pard\intbl\fi-360\li360\ls32 trattamento automatizzato\cell"
               r"\pard\plain\intbl{\listtext\f14 \'a7\tab}\pard\intbl\fi-360\li360\ls13 trattamento non automatizzato\cell"
               r"\pard\plain\intbl\row\trowd\trgaph70\cellx9000\pard\plain\intbl\qc{\listtext\f14 \'a7\tab}\pard"
               r"\intbl\qc\fi-360\li360\ls37 le misure adottate sono graduate per classi di dati\cell"
               r"\pard\plain\intbl\row\pard\plain ")
    mag2 = (r"\page \pard\plain\b\f31\fs36 b) luoghi ove sono custoditi i dati\par\pard\plain\f32\fs16 "
            r"Per luoghi ove sono custoditi i dati vanno intesi: ...\par\par\par "
            r"\par \b\fs24 Presso: Succursale\par Via/Piazza o altro: Via Verdi 2\par C.a.p.: 00100Comune: "
            r"RomaProvincia: RM")
    sheet = "".join(r"cognome e nome: Rossi Mario   firma: ...............\par " for _ in range(2)) + \
        "".join(r"cognome e nome:......................... firma: ..........................\par " for _ in range(3))
    rights = r"Banca dati alunni\par Autorizzazioni: Inserimento - Modifica - Vis./Stampa - \par \par "
    return {
        "DATA": "01/09/2024", "SCUOLA_NOME": "Istituto Comprensivo Statale - Scuola Esempio",
        "SCUOLA_INDIRIZZO": "Via Roma 1", "SCUOLA_CAP": "00100", "SCUOLA_PROVINCIA": "RM", "SCUOLA_COMUNE": "Roma",
        "REV": "1", "TITOLARE_NOME": "Istituto Comprensivo Statale Esempio", "TITOLARE_PROTEMPORE": "Prof. Mario Bianchi",
        "TITOLARE_INDIRIZZO": "Via Roma 1", "TITOLARE_COMUNE": "Roma", "TITOLARE_CAP": "00100",
        "TITOLARE_PROVINCIA": "RM", "INSTALLATORE_NOME": "Informatica Srl", "INSTALLATORE_PROTEMPORE": "Luigi Verdi",
        "INSTALLATORE_DISP_DES": "Server di segreteria e rete locale",
        "RESPESTERNO_RESPONSABILE_SCELTA": "Servizi Paghe Spa", "RESPESTERNO_CONTRATTO_SCELTA": "contratto n. 12/2024",
        "RESPESTERNO_BANCADATI_SCELTA": "Banca dati personale Amministrativo, tecnico, di vigilanza e di servizio",
        "RESPESTERNO_FINALITA_SCELTA": "elaborazione delle retribuzioni",
        "RESPINTERNO_NOMINATIVO_SCELTA": "Rossi Anna", "RESPINTERNO_PROFILO_SCELTA": "DSGA",
        "RESPSISTEMA_NOME": "Neri Paolo", "RESPSISTEMA_PROFILO": "Assistente tecnico",
        "RESPPASSWORD_NOME": "Gialli Carla", "RESPPASSWORD_PROFILO": "Assistente amministrativo",
        "INCARICATITRATTAMENTO_NOMINATIVO_SCELTA": "Blu Marco", "INCARICATITRATTAMENTO_PROFILO_SCELTA": "Blu Marco",
        "INCARICATITRATTAMENTODOCENTI_COGNOME_SCELTA": "Viola", "INCARICATITRATTAMENTODOCENTI_NOME_SCELTA": "Elena",
        "INCARICATICOLLABORATORI_NOMINATIVO_SCELTA": "Grigi Luca",
        "RESPINTERNO_NOMINATIVO_TUTTI": "Rossi Anna, Bruni Dario", "QF_RI_PROFILO1": "DSGA",
        "QH_RI_TUTTI": sheet, "AMMINISTRATORE_NOMINATIVO": "", "AMMINISTRATORE_PROFILO": "",
        "RESPACCESSO_NOMINATIVO_SCELTA": "Rosa Franco", "RESPACCESSO_LOCALI_SCELTA": "Sede centrale",
        "RESPACCESSO_PROFILO_SCELTA": "Rosa Collaboratore scolastico",
        "LUOGHI_TUTTI": place + r"\par \par " + place, "LUOGHI_MAG2": mag2,
        "GRUPPO_PRIVACY": "Bianchi Mario, Rossi Anna, Neri Paolo",
        "CM1": cms(["Organi costituzionali", "Enti locali", "Famiglie"]),
        "CM2": cms(["Compagnie di assicurazione", "Diffusione al pubblico"]),
        "CA": "7", "QD_1": "46", "QD_2": "47", "QC1": qc1, "QD_TAB1": qd_tab1,
        "ANORG": measures(["Istruzioni scritte agli incaricati", "Verifica annuale dei profili"]),
        "ANFIS": measures(["Armadi con serratura", "Porte blindate"]),
        "ANLOG": measures(["Antivirus aggiornato", "Copie settimanali"]),
        "MAS03_03_BD_DIRITTI_INCARICATO": rights, "MAS03_05_BD_DIRITTI_INCARICATO": rights,
    }


def write(path, text):
    # CR LF everywhere; strict encoding, so that a character outside
    # Windows-1252 stops the generation instead of being mangled.
    lines = text.replace("\r\n", "\n").split("\n")
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    path.write_bytes(data)


def expand_sample(text):
    values = preview_values()
    return re.sub(r"<\s*#\s*([A-Za-z_][A-Za-z0-9_]*)[^>]*>", lambda m: values.get(m.group(1), ""), text)


def main(argv):
    preview = None
    if len(argv) == 3 and argv[1] == "--preview":
        preview = pathlib.Path(argv[2])
        preview.mkdir(parents=True, exist_ok=True)
    elif len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in rtf_documents().items():
        write(OUT / name, text)
        if preview:
            write(preview / name, expand_sample(text))
    for name, text in report_dats().items():
        write(OUT / name, text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
