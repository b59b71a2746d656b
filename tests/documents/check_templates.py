#!/usr/bin/env python3
"""Static check of the document templates of the installation (data/oggcus).

    check_templates.py [TEMPLATE_DIR]     default: data/oggcus of this checkout
    check_templates.py --self-test        only the checker's own fault table

Checks what the program would otherwise get wrong silently: the encoding and
line ends, the RTF group structure (with the braces that the resolver's
fragments add), the tag names, the fonts and lists the fragments name, the
report template grammar (markers, labels, loops, directives, names) and the
presence of every file the document catalogue names. Exits 1 on any fault.
"""
import pathlib
import re
import sys

TAGS = {
    "DATA", "SCUOLA_NOME", "SCUOLA_INDIRIZZO", "SCUOLA_CAP", "SCUOLA_PROVINCIA", "SCUOLA_COMUNE", "REV",
    "TITOLARE_NOME", "TITOLARE_PROTEMPORE", "TITOLARE_INDIRIZZO", "TITOLARE_COMUNE", "TITOLARE_CAP",
    "TITOLARE_PROVINCIA", "INSTALLATORE_NOME", "INSTALLATORE_PROTEMPORE", "INSTALLATORE_DISP_DES",
    "RESPESTERNO_RESPONSABILE_SCELTA", "RESPESTERNO_CONTRATTO_SCELTA", "RESPESTERNO_BANCADATI_SCELTA",
    "RESPESTERNO_FINALITA_SCELTA", "RESPINTERNO_NOMINATIVO_SCELTA", "RESPINTERNO_PROFILO_SCELTA",
    "RESPSISTEMA_NOME", "RESPSISTEMA_PROFILO", "RESPPASSWORD_NOME", "RESPPASSWORD_PROFILO",
    "INCARICATITRATTAMENTO_NOMINATIVO_SCELTA", "INCARICATITRATTAMENTO_PROFILO_SCELTA",
    "INCARICATITRATTAMENTODOCENTI_COGNOME_SCELTA", "INCARICATITRATTAMENTODOCENTI_NOME_SCELTA",
    "INCARICATICOLLABORATORI_NOMINATIVO_SCELTA", "RESPINTERNO_NOMINATIVO_TUTTI", "QF_RI_PROFILO1", "QH_RI_TUTTI",
    "AMMINISTRATORE_NOMINATIVO", "AMMINISTRATORE_PROFILO", "RESPACCESSO_NOMINATIVO_SCELTA",
    "RESPACCESSO_LOCALI_SCELTA", "RESPACCESSO_PROFILO_SCELTA", "LUOGHI_TUTTI", "LUOGHI_MAG2", "GRUPPO_PRIVACY",
    "CM1", "CM2", "CA", "QD_1", "QC1", "QD_TAB1", "QD_2", "ANORG", "ANFIS", "ANLOG",
    "MAS03_03_BD_DIRITTI_INCARICATO", "MAS03_05_BD_DIRITTI_INCARICATO",
    "RESPACCESSO_QUALIFICA_SCELTA", "RESPSISTEMA_TUTTI", "RESPPASSWORD_TUTTI", "RESPACCESSO_TUTTI",
}

# Tags the program still fills for templates of the school's own, though the installed ones no
# longer use them: the premises letter names the person and the profile apart.
UNUSED_TAGS = {"RESPACCESSO_PROFILO_SCELTA"}

# Net braces a tag's value adds: the scope table leaves an italic group open
# for the template's following text to close.
TAG_BRACES = {"QC1": 1}

# Item lists: each item closes the group before it and leaves its own open,
# so the tag must stand alone in a group, inside a table cell.
LIST_TAGS = {"CM1", "CM2", "ANORG", "ANFIS", "ANLOG"}

REQUIRED_FONTS = {14, 16, 20, 28, 31, 32}
SYMBOL_FONT = 14
REQUIRED_LISTS = {11, 12, 13, 32, 33, 37, 52, 53, 54, 55, 56}

TABLES = {
    "Intestazione", "IntestazioneLandScape", "FattoreRischio", "Banchedati", "BanchedatiInformatizzate",
    "BanchedatiNonInformatizzate", "Incarichi", "ReportMAS04.12", "ReportMAS04.13", "ReportMAS04.14",
    "ReportMAS04.15", "ReportMAS04.16",
}

# Fragments that make a form document, with the template each one loads.
DOCUMENT_FRAGMENTS = {
    "ReportMAS%s" % code: "MAS%s.rtf" % code for code in (
        "01.01", "03.01", "03.02", "03.03", "03.04", "03.05", "04.01", "04.06", "04.07", "04.08", "04.09",
        "04.10", "04.11", "04.17", "04.18", "05.01", "05.02", "05.03", "06.01", "06.02", "06.03")
}
FRAGMENTS = {"Manuale", "DatiAttivita", "Analisi", "Luoghi", "RespInterno", "Software", "Hardware",
             "ConclusioniGenerali"} | set(DOCUMENT_FRAGMENTS)

# "Manuale" copies Manuale.rtf unexpanded: in the annexes it would print the
# manual's tags as text, and the manual is produced on its own anyway.
UNUSED_FRAGMENTS = {"Manuale"}

ANNEX_FLAGS = {
    "MAS0101", "MAS0201", "MAS0202", "MAS0203", "MAS0301", "MAS0302", "MAS0303", "MAS0304", "MAS0305",
    "MAS0401", "MAS0402030405", "MAS0406", "MAS0407", "MAS0408", "MAS0409", "MAS0410", "MAS0411", "MAS0412",
    "MAS0413", "MAS0414", "MAS0415", "MAS0416", "MAS0417", "MAS0418", "MAS0501", "MAS0502", "MAS0503",
    "MAS0601", "MAS0602", "MAS0603",
}
CONDITIONS = {"SPPSvoltoDatore", "SPPSvoltoInterno", "SPPSvoltoEsterno", "DatoreLavoro", "ConclusioniGenerali",
              "BDInformatizzate", "BDNonInformatizzate", "ElenchiAllegati"} | ANNEX_FLAGS

VARIABLES = {"Ditta", "Indirizzo", "Telefono", "NumLavoratori", "DataInizio", "Attivita", "Processo", "Note",
             "DatoreLavoro", "Rappresentante", "RappresentanteSicurezza", "ResponsabileSPP", "Medico"}

# Files the program opens by name: the manual, the annexes report and the
# catalogue's templates.
RTF_TEMPLATES = ["Manuale.rtf"] + sorted(set(DOCUMENT_FRAGMENTS.values()) | {"MAS06.04.rtf", "MAS06.05.rtf"})
DAT_TEMPLATES = ["Manall.dat", "MAS02.01.dat", "MAS02.02.dat", "MAS02.03.dat", "MAS04.12.dat", "MAS04.13.dat",
                 "MAS04.14.dat", "MAS04.15.dat", "MAS04.16.dat", "MAS04.25.dat"]

MANUAL_END = r"\par }}"

# Directives that take the next line as their argument, tested in the
# interpreter's order on the upper-cased line (substring tests).
ARG_DIRECTIVES = ["[SEZIONE]", "[SOTTOSEZIONE]", "[GRASSETTO]", "[TITOLO]", "[SOTTOTITOLO]", "[CAPITOLO]",
                  "[SOTTOCAPITOLO]", "[PARAGRAFO]", "[SOTTOPARAGRAFO]", "[MEMO]", "[EVIDENZIATO]", "[CONDIZIONE]",
                  "[CICLOFINE]", "[CICLOINIZIO]", "[FRAMMENTO]", "[TABELLA]", "[IMMAGINE]"]
EXACT_DIRECTIVES = {"[RIGA]", "[RIGAVUOTA]", "[LANDSCAPE]", "[SALTO PAGINA]", "[SALTOPAGINA]", "[FINE]"}
HEADINGS = {"[SEZIONE]", "[SOTTOSEZIONE]", "[GRASSETTO]", "[TITOLO]", "[SOTTOTITOLO]", "[CAPITOLO]",
            "[SOTTOCAPITOLO]", "[SOTTOPARAGRAFO]", "[PARAGRAFO]", "[EVIDENZIATO]"}

TAG_RE = re.compile(r"<[\x01-\x20]*#")
NAME_RE = re.compile(r"[\x01-\x20]*([A-Za-z_][A-Za-z0-9_]*)")


# ---------------------------------------------------------------------------
# Common
# ---------------------------------------------------------------------------

def decode(data):
    """Text of a CR LF Windows-1252 file, or None, and its faults."""
    faults = []
    if b"\n" in data.replace(b"\r\n", b"") or b"\r" in data.replace(b"\r\n", b""):
        faults.append("line ends other than CR LF")
    if data and not data.endswith(b"\r\n"):
        faults.append("no CR LF after the last line")
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as e:
        return None, faults + ["not Windows-1252: %s" % e]
    if any(b > 127 for b in data):
        try:
            data.decode("utf-8")
            faults.append("8-bit text is UTF-8, not Windows-1252")
        except UnicodeDecodeError:
            pass
    return text, faults


def group_depths(text, tag_braces=None):
    """Yield (position, depth after it) for every unescaped brace; tags count as their value's braces."""
    depth, i = 0, 0
    tag_braces = tag_braces or {}
    while i < len(text):
        ch = text[i]
        if ch == "\\":
            i += 4 if text[i + 1:i + 2] == "'" else 2
            continue
        if ch == "<":
            tag = parse_tag(text, i)
            if tag:
                depth += tag_braces.get(tag[0], 0)
                i = tag[1]
                continue
        if ch == "{":
            depth += 1
            yield i, depth
        elif ch == "}":
            depth -= 1
            yield i, depth
        i += 1


def parse_tag(text, i):
    """(name, end) of the tag at i, ("", end) for a malformed one, None if no tag starts there."""
    m = TAG_RE.match(text, i)
    if not m:
        return None
    n = NAME_RE.match(text, m.end())
    end = text.find(">", m.end())
    end = len(text) if end < 0 else end + 1
    return (n.group(1) if n else ""), end


def tags_in(text):
    found, i = [], 0
    while True:
        i = text.find("<", i)
        if i < 0:
            return found
        tag = parse_tag(text, i)
        if tag:
            found.append((i, tag[0], tag[1]))
            i = tag[1]
        else:
            i += 1


def line_braces_balanced(text):
    depth = 0
    for _, depth in group_depths(text):
        if depth < 0:
            return False
    return depth == 0


# ---------------------------------------------------------------------------
# RTF templates
# ---------------------------------------------------------------------------

def destination(text, word):
    """Text of the group that starts with the control word, or ''."""
    start = text.find("{" + word)
    if start < 0:
        return ""
    for pos, depth in group_depths(text[start:]):
        if depth == 0:
            return text[start:start + pos + 1]
    return text[start:]


def check_rtf(name, text):
    faults = []
    if not text.startswith("{\\rtf1"):
        faults.append("does not start with {\\rtf1")
    if any(ord(c) > 127 for c in text):
        faults.append("8-bit characters outside \\'hh escapes")
    for pos, tag, end in tags_in(text):
        if tag not in TAGS:
            faults.append("unknown tag %r" % text[pos:end])
        if end > len(text) or not text[pos:end].endswith(">"):
            faults.append("tag %r has no closing '>'" % tag)
        if tag in LIST_TAGS:
            before, after = text[:pos].rstrip(), text[end:].lstrip()
            if not before.endswith("{") or not re.match(r"\}\s*\\cell\b", after):
                faults.append("tag %s must stand as {<#%s>} followed by \\cell" % (tag, tag))
    depth, closed_at = 0, None
    for pos, depth in group_depths(text, TAG_BRACES):
        if depth < 0 or (depth == 0 and closed_at is not None):
            faults.append("a '}' closes more groups than were opened")
            break
        if depth == 0:
            closed_at = pos
    if depth > 0:
        faults.append("%d group(s) left open" % depth)
    elif closed_at is not None and text[closed_at + 1:].strip():
        faults.append("text after the document's closing brace")

    fonts = destination(text, "\\fonttbl")
    defined = {int(n) for n in re.findall(r"\{\\f(\d+)\\", fonts)}
    for n in sorted(REQUIRED_FONTS - defined):
        faults.append("font %d missing from the font table" % n)
    if not re.search(r"\{\\f%d\\[^;]*\\fcharset2" % SYMBOL_FONT, fonts):
        faults.append("font %d is not a symbol font (\\fcharset2)" % SYMBOL_FONT)
    used = {int(n) for n in re.findall(r"\\f(\d+)(?![A-Za-z\d])", text.replace(fonts, ""))}
    for n in sorted(used - defined):
        faults.append("font %d used but not defined" % n)
    if "{\\colortbl" not in text:
        faults.append("no colour table")

    lists = destination(text, "\\*\\listtable")
    overrides = destination(text, "\\*\\listoverridetable")
    list_ids = set(re.findall(r"\\listid(\d+)\}", lists))
    ls = {}
    for lid, n in re.findall(r"\{\\listoverride\\listid(\d+)\\listoverridecount0\\ls(\d+)\}", overrides):
        ls[int(n)] = lid
        if lid not in list_ids:
            faults.append("list override %s names list id %s, not in the list table" % (n, lid))
    for n in sorted(REQUIRED_LISTS - set(ls)):
        faults.append("list \\ls%d not defined" % n)
    used_ls = {int(n) for n in re.findall(r"\\ls(\d+)", text.replace(overrides, ""))}
    for n in sorted(used_ls - set(ls)):
        faults.append("list \\ls%d used but not defined" % n)

    if name == "Manuale.rtf":
        lines = text.split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        if not lines or lines[-1] != MANUAL_END:
            faults.append("the last line is not %s" % MANUAL_END)
        if sum(1 for l in lines if l == MANUAL_END) > 1:
            faults.append("%s occurs before the last line" % MANUAL_END)
    return faults


# ---------------------------------------------------------------------------
# Report templates
# ---------------------------------------------------------------------------

def delimited(arg):
    s = arg.strip()
    return s[1:-1] if len(s) >= 2 else ""


def check_dat(name, text, used=None):
    """Faults of a report template; `used` collects the tables and fragments it names."""
    used = used if used is not None else {"tables": set(), "fragments": set()}
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    faults = []
    stack = []      # open blocks: dicts with label, line of label, else, endif
    blocks = []
    loop = None     # (start line, condition depth)
    fine = False
    i = 0

    def fault(k, msg):
        faults.append("line %d: %s" % (k + 1, msg))

    def argument(k):
        if k + 1 >= len(lines):
            fault(k, "directive without its argument line")
            return None
        return lines[k + 1]

    while i < len(lines):
        s = lines[i].strip()
        u = s.upper()
        if not s or s.startswith("//"):
            i += 1
            continue
        if "ELSE" in u or "ENDIF" in u:
            word = "ELSE" if "ELSE" in u else "ENDIF"
            top = stack[-1] if stack else None
            if top is None or s != "[%s %s]" % (top["label"], word) or (word == "ELSE" and top["else"] is not None):
                fault(i, "%r would be taken for a condition's %s" % (s, word))
            elif word == "ELSE":
                top["else"] = i
            else:
                top["endif"] = i
                stack.pop()
            i += 1
            continue
        if "&" in s:
            parts = s.split("&")
            if len(parts) % 2 == 0:
                fault(i, "a lone '&' in a variable line")
            for var in parts[1::2]:
                if var not in VARIABLES:
                    fault(i, "unknown variable %r" % var)
            i += 1
            continue
        if not s.startswith("["):
            if not line_braces_balanced(s):
                fault(i, "unbalanced braces in a text line")
            i += 1
            continue
        if s == "[FINE]":
            fine = True
            break
        if u in EXACT_DIRECTIVES:
            if s != u:
                fault(i, "directive %r must be upper case" % s)
            i += 1
            continue
        directive = next((d for d in ARG_DIRECTIVES if d in u), None)
        if directive is None:
            fault(i, "unknown directive %r (the program ignores it)" % s)
            i += 1
            continue
        if directive == "[CICLOFINE]":
            if loop is None:
                fault(i, "[CICLOFINE] outside a loop")
            elif loop[1] != len(stack):
                fault(i, "a condition block crosses the loop's end")
            loop = None
            i += 1
            continue
        arg = argument(i)
        if arg is None:
            break
        if directive in HEADINGS:
            head = s.split(",")[0] if directive == "[SEZIONE]" else s
            if head not in HEADINGS:
                fault(i, "heading directive %r is not written exactly: its text would be a plain paragraph" % s)
            if not line_braces_balanced(arg):
                fault(i + 1, "unbalanced braces in a heading")
        elif directive == "[TABELLA]":
            used["tables"].add(delimited(arg))
            if delimited(arg) not in TABLES:
                fault(i + 1, "unknown table %r" % arg.strip())
        elif directive == "[FRAMMENTO]":
            used["fragments"].add(delimited(arg))
            if delimited(arg) not in FRAGMENTS:
                fault(i + 1, "unknown fragment %r" % arg.strip())
        elif directive == "[MEMO]":
            if arg[1:-1] not in VARIABLES:
                fault(i + 1, "unknown memo variable %r" % arg)
        elif directive == "[CONDIZIONE]":
            cond = s.split(",", 1)[1] if "," in s else None
            if cond not in CONDITIONS:
                fault(i, "unknown condition %r" % cond)
            m = re.fullmatch(r"\[([0-9A-Z]) IF\]", arg.strip())
            if not m:
                fault(i + 1, "label line %r is not of the form [X IF] with X a digit or capital" % arg.strip())
            else:
                label = m.group(1)
                if any(b["label"] == label for b in stack):
                    fault(i + 1, "label %s reused inside its own block" % label)
                block = {"label": label, "start": i + 1, "else": None, "endif": None}
                stack.append(block)
                blocks.append(block)
        elif directive == "[CICLOINIZIO]":
            if loop is not None:
                fault(i, "loops do not nest")
            if delimited(arg) not in VARIABLES:
                fault(i + 1, "unknown count variable %r" % arg.strip())
            if i + 2 >= len(lines):
                fault(i, "loop without its marker line")
                break
            marker = lines[i + 2].strip()
            if any(l.strip() == marker for l in lines[:i + 2]):
                fault(i + 2, "loop marker %r occurs earlier in the template" % marker)
            loop = (i, len(stack))
            i += 3
            continue
        i += 2
    if not fine:
        faults.append("no [FINE] line")
    for b in stack:
        fault(b["start"], "condition block %s never closed" % b["label"])
    if loop is not None:
        fault(loop[0], "loop never closed")

    # A false condition skips to the first line holding its label and
    # " ELSE" or " ENDIF"; a true one, from its ELSE, to the first holding
    # the label and " ENDIF". Both must land on the block's own markers.
    upper = [l.upper() for l in lines]

    def first(start, label, words):
        for k in range(start + 1, len(upper)):
            if any(label + " " + w in upper[k] for w in words):
                return k
        return None

    for b in blocks:
        if b["endif"] is None:
            continue
        target = b["else"] if b["else"] is not None else b["endif"]
        if first(b["start"], b["label"], ("ELSE", "ENDIF")) != target:
            fault(b["start"], "a false condition %s would stop skipping before its own marker" % b["label"])
        if b["else"] is not None and first(b["else"], b["label"], ("ENDIF",)) != b["endif"]:
            fault(b["else"], "the ELSE of %s would stop skipping before its own ENDIF" % b["label"])
    return faults


# ---------------------------------------------------------------------------
# Whole folder
# ---------------------------------------------------------------------------

def check_folder(folder):
    faults = []
    used = {"tables": set(), "fragments": set(), "tags": set()}
    for name in RTF_TEMPLATES + DAT_TEMPLATES:
        path = folder / name
        if not path.is_file():
            faults.append("%s: missing" % name)
            continue
        text, file_faults = decode(path.read_bytes())
        if text is not None:
            if name.endswith(".rtf"):
                file_faults += check_rtf(name, text)
                used["tags"] |= {tag for _, tag, _ in tags_in(text)}
            else:
                file_faults += check_dat(name, text, used)
        faults += ["%s: %s" % (name, f) for f in file_faults]
    for tag in sorted(TAGS - UNUSED_TAGS - used["tags"]):
        faults.append("tag %s is used by no template" % tag)
    for table in sorted(TABLES - used["tables"]):
        faults.append("table %s is used by no report template" % table)
    for frag in sorted(FRAGMENTS - UNUSED_FRAGMENTS - used["fragments"]):
        faults.append("fragment %s is used by no report template" % frag)
    return faults


# ---------------------------------------------------------------------------
# The checker's own fault table: each case must give a fault naming the text
# shown, or none when that text is empty.
# ---------------------------------------------------------------------------

GOOD_RTF = "\r\n".join([
    r"{\rtf1\ansi\ansicpg1252",
    r"{\fonttbl{\f0\froman Times;}{\f14\fnil\fcharset2 Wingdings;}{\f16\fswiss A;}{\f20\fswiss A;}"
    r"{\f28\fswiss A;}{\f31\fswiss A;}{\f32\fswiss A;}}",
    r"{\colortbl;\red0\green0\blue0;}",
    r"{\*\listtable" + "".join(r"{\list\listtemplateid1{\listlevel\f14 }\listid%d}" % (100 + n)
                               for n in sorted(REQUIRED_LISTS)) + "}",
    r"{\*\listoverridetable" + "".join(r"{\listoverride\listid%d\listoverridecount0\ls%d}" % (100 + n, n)
                                       for n in sorted(REQUIRED_LISTS)) + "}",
    r"\pard\plain\f0 Gentile <#SCUOLA_NOME>, caff\'e8.\par",
    r"\trowd\cellx9000\pard\intbl {\b Misure}{<#ANORG>}\cell\row",
    r"{\pard <#QC1>nota}}",
    r"\par }",
]) + "\r\n"

GOOD_DAT = "\r\n".join([
    "// annexes",
    "[TITOLO]",
    "Allegati, scelse ELSE in an argument",
    "[SEZIONE],2",
    "Scopo",
    "[CONDIZIONE],MAS0202",
    "[A IF]",
    "[CONDIZIONE],BDInformatizzate",
    "[1 IF]",
    "[TABELLA]",
    "[BanchedatiInformatizzate]",
    "[1 ELSE]",
    "{\\fs20 Nessuna banca dati.}",
    "[1 ENDIF]",
    "[A ENDIF]",
    "[CICLOINIZIO]",
    "&NumLavoratori&",
    "[INIZIO]",
    "&Ditta& - &Telefono&",
    "[CICLOFINE]",
    "[FRAMMENTO]",
    "[Analisi]",
    "[FINE]",
    "text after the end is never read: else",
]) + "\r\n"


def rtf_case(old, new):
    return GOOD_RTF.replace(old, new, 1)


def dat_case(old, new):
    return GOOD_DAT.replace(old, new, 1)


SELF_TEST = [
    # (what, kind, text, fault expected, empty for none)
    ("valid RTF", "rtf", GOOD_RTF, ""),
    ("valid report", "dat", GOOD_DAT, ""),
    ("unknown tag", "rtf", rtf_case("<#SCUOLA_NOME>", "<#SCUOLA_NOMI>"), "unknown tag"),
    ("tag with blanks and parameter text", "rtf", rtf_case("<#SCUOLA_NOME>", "< # SCUOLA_NOME x>"), ""),
    ("unclosed group", "rtf", rtf_case(r"{\b Misure}", r"{\b Misure"), "left open"),
    ("extra closing brace", "rtf", rtf_case(r"\par }", r"\par }}"), "closes more groups"),
    ("escaped braces do not count", "rtf", rtf_case("caff", r"\{caff\}"), ""),
    ("scope table without its closing text", "rtf", rtf_case("nota}", "nota"), "left open"),
    ("list tag outside its group", "rtf", rtf_case("{<#ANORG>}", "<#ANORG>"), "must stand as"),
    ("missing list", "rtf", rtf_case(r"\listoverridecount0\ls37}", r"\listoverridecount0\ls38}"), "\\ls37"),
    ("symbol font not a symbol font", "rtf", rtf_case(r"\fnil\fcharset2 Wingdings", r"\fnil Wingdings"),
     "symbol font"),
    ("font used but not defined", "rtf", rtf_case(r"\pard\plain\f0", r"\pard\plain\f7"), "font 7"),
    ("raw 8-bit character", "rtf", rtf_case(r"caff\'e8", "caff\u00e8"), "8-bit"),
    ("manual without its closing line", "Manuale.rtf", GOOD_RTF, "last line"),
    ("manual with its closing line", "Manuale.rtf", rtf_case("\\par }\r\n", "{\\i fine\r\n\\par }}\r\n"), ""),
    ("else word in a text line", "dat", dat_case("{\\fs20 Nessuna banca dati.}", "La commissione scelse"),
     "taken for a condition's ELSE"),
    ("endif word in a comment-free line", "dat", dat_case("{\\fs20 Nessuna", "{\\fs20 endif Nessuna"), "ENDIF"),
    ("unknown condition", "dat", dat_case("MAS0202", "MAS0299"), "unknown condition"),
    ("bad label line", "dat", dat_case("[A IF]", "[a IF]"), "label line"),
    ("same label nested", "dat", dat_case("[1 IF]", "[A IF]").replace("[1 ELSE]", "[A ELSE]")
     .replace("[1 ENDIF]", "[A ENDIF]"), "reused"),
    ("skip stops early", "dat", dat_case("{\\fs20 Nessuna banca dati.}", "[RIGA]").replace(
        "[TABELLA]\r\n[BanchedatiInformatizzate]", "[SEZIONE]\r\nVoce A ENDIF?"), "stop skipping"),
    ("block not closed", "dat", dat_case("[A ENDIF]\r\n", ""), "never closed"),
    ("unknown table", "dat", dat_case("[BanchedatiInformatizzate]", "[Banchedati2]"), "unknown table"),
    ("unknown fragment", "dat", dat_case("[Analisi]", "[Analysis]"), "unknown fragment"),
    ("unknown variable", "dat", dat_case("&Telefono&", "&Telefax&"), "unknown variable"),
    ("lone ampersand", "dat", dat_case("{\\fs20 Nessuna banca dati.}", "Banca dati & software"), "lone"),
    ("loop marker seen earlier", "dat", dat_case("[INIZIO]", "Scopo"), "occurs earlier"),
    ("nested loop", "dat", dat_case("&Ditta& - &Telefono&", "[CICLOINIZIO]\r\n&Ditta&\r\n[ALTRO]"), "do not nest"),
    ("lower-case heading", "dat", dat_case("[SEZIONE],2", "[Sezione]"), "not written exactly"),
    ("unknown directive", "dat", dat_case("[FRAMMENTO]\r\n[Analisi]", "[IMMAGINI]"), "unknown directive"),
    ("no end line", "dat", dat_case("[FINE]\r\n", ""), "no [FINE]"),
    ("unbalanced text line", "dat", dat_case("{\\fs20 Nessuna banca dati.}", "{\\fs20 Nessuna"), "unbalanced"),
]


def run_self_test():
    failures = []
    for what, kind, text, expected in SELF_TEST:
        if kind == "dat":
            faults = check_dat("case.dat", text)
        else:
            faults = check_rtf("Manuale.rtf" if kind == "Manuale.rtf" else "case.rtf", text)
        ok = not faults if not expected else any(expected in f for f in faults)
        if not ok:
            failures.append("self-test %r: expected %r, got %s" % (what, expected or "no fault", faults))
    for what, data, expected in [("LF line ends", b"a\nb\r\n", "CR LF"), ("UTF-8", "caff\u00e8\r\n".encode(), "UTF-8"),
                                 ("no final CR LF", b"a\r\nb", "last line"), ("Windows-1252", b"caff\xe8\r\n", "")]:
        _, faults = decode(data)
        ok = not faults if not expected else any(expected in f for f in faults)
        if not ok:
            failures.append("self-test %r: expected %r, got %s" % (what, expected or "no fault", faults))
    return failures


def main(argv):
    faults = run_self_test()
    if argv[1:] != ["--self-test"]:
        folder = pathlib.Path(argv[1]) if len(argv) > 1 else (
            pathlib.Path(__file__).resolve().parents[2] / "data" / "oggcus")
        faults += check_folder(folder)
    for f in faults:
        print(f, file=sys.stderr)
    print("%d template faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
