#!/usr/bin/python3
"""Turns an RTF document into PDF with LibreOffice driven through UNO, so that the PDF keeps what
LibreOffice's RTF import drops: every table whose first rows the RTF marks as heading rows
(\\trhdr) repeats them on each page it runs over. Rows stay whole where the RTF keeps them (\\trkeep).

    esportapdf.py DOCUMENT.rtf OUTPUT.pdf [--soffice PROGRAM] [--timeout SECONDS]

Exit status 0 on success, 1 on failure (the cause on standard error), 2 on bad usage.
"""
import os
import signal
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

# Exit status when the UNO bridge is missing: the caller may fall back to a plain conversion.
NO_UNO = 3

USAGE = "uso: esportapdf.py DOCUMENTO.rtf USCITA.pdf [--soffice PROGRAMMA] [--timeout SECONDI]"

# Destinations whose text never shows: it must not count in a cell's text.
HIDDEN = re.compile(r"\\\*|\\(?:fonttbl|colortbl|stylesheet|info|pict|object|fldinst|bkmkstart|bkmkend|xe|tc)\b")


def _skip_group(text, i):
    """Index past the group that opens at text[i] == '{'."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            i += 2
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def _tokens(text):
    """(kind, value) over the RTF text: ('word', name) for control words, ('char', c) for text."""
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "{":
            if HIDDEN.match(text, i + 1):
                i = _skip_group(text, i)
                continue
            i += 1
            continue
        if c == "}" or c in "\r\n":
            i += 1
            continue
        if c != "\\":
            yield "char", c
            i += 1
            continue
        m = re.compile(r"\\([a-z]+)(-?\d+)? ?").match(text, i)
        if m:
            yield "word", m.group(1)
            i = m.end()
            continue
        nxt = text[i + 1:i + 2]
        if nxt == "'":
            try:
                yield "char", bytes([int(text[i + 2:i + 4], 16)]).decode("cp1252", "replace")
            except ValueError:
                pass
            i += 4
            continue
        if nxt in ("\\", "{", "}"):
            yield "char", nxt
        elif nxt == "~":
            yield "char", " "
        i += 2


def norm(text):
    return " ".join(text.split()).casefold()


def heading_rows(rtf):
    """The rows the RTF marks as heading rows, each as the tuple of its cells' last paragraphs."""
    rows = []
    cells = []
    para = []
    header = False
    for kind, value in _tokens(rtf):
        if kind == "char":
            para.append(value)
        elif value in ("par", "sect", "page"):
            para = []
        elif value in ("tab", "line"):
            para.append(" ")
        elif value == "trowd":
            header = False
        elif value == "trhdr":
            header = True
        elif value == "cell":
            cells.append(norm("".join(para)))
            para = []
        elif value == "row":
            if header and cells:
                rows.append(tuple(cells))
            cells = []
            para = []
    return rows


def row_key(table, r):
    """A table row of the loaded document as heading_rows gives one."""
    names = [n for n in table.getCellNames() if re.fullmatch(r"[A-Za-z]+%d" % (r + 1), n)]
    names.sort(key=lambda n: (len(n), n))
    key = []
    for n in names:
        lines = table.getCellByName(n).getString().replace("\r", "\n").split("\n")
        key.append(norm(lines[-1]) if lines else "")
    return tuple(key)


def body_tables(doc):
    return [doc.getTextTables().getByIndex(i) for i in range(doc.getTextTables().getCount())]


def mark_tables(doc, headings):
    """Repeats the heading rows of each table that starts with them. Rows keep the split setting the
    RTF gives them (\\trkeep where a row fits on a page): one taller than a page must split, or
    LibreOffice cuts off what does not fit."""
    marked = 0
    wanted = set(headings)
    for table in body_tables(doc):
        rows = table.getRows()
        count = rows.getCount()
        heads = 0
        while heads < count - 1 and row_key(table, heads) in wanted:
            heads += 1
        if heads:
            table.RepeatHeadline = True
            table.HeaderRowCount = heads
            marked += 1
    return marked


def _prop(name, value):
    import uno  # noqa: F401  (imported late: a missing python3-uno is told plainly)
    from com.sun.star.beans import PropertyValue
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def convert(source, target, soffice, timeout):
    try:
        import uno
        from com.sun.star.connection import NoConnectException
    except ImportError:
        print("Il modulo python3-uno di LibreOffice non \u00e8 installato.", file=sys.stderr)
        return NO_UNO
    profile = tempfile.mkdtemp(prefix="custos-pdf-")
    pipe = "custospdf" + uuid.uuid4().hex
    office = subprocess.Popen([soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless",
                               "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                               "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = None
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + timeout
        context = None
        while context is None:
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except NoConnectException:
                if office.poll() is not None or time.monotonic() > deadline:
                    print("LibreOffice non si \u00e8 avviato.", file=sys.stderr)
                    return 1
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0,
                                           (_prop("Hidden", True), _prop("ReadOnly", True)))
        if doc is None:
            print("LibreOffice non riesce a leggere il documento.", file=sys.stderr)
            return 1
        try:
            with open(source, "rb") as f:
                rtf = f.read().decode("cp1252", "replace")
            mark_tables(doc, heading_rows(rtf))
            # Layout is redone after the changes before the pages are written.
            doc.refresh()
            tmp = target + ".part"
            doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(tmp)), (_prop("FilterName", "writer_pdf_Export"),))
            os.replace(tmp, target)
        finally:
            doc.close(True)
        return 0
    except Exception as e:  # the UNO bridge raises its own kinds: every one is a failed conversion
        print("Conversione in PDF non riuscita: %s" % e, file=sys.stderr)
        return 1
    finally:
        if desktop is not None:
            try:
                desktop.terminate()
            except Exception:  # the office may be gone already; it is waited for below
                pass
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()
            office.wait()
        shutil.rmtree(profile, ignore_errors=True)
        if os.path.exists(target + ".part"):
            os.remove(target + ".part")


def _stop(signum, frame):
    # Ends through the finally clauses, which stop LibreOffice and remove the profile.
    raise SystemExit(1)


def main(argv):
    signal.signal(signal.SIGTERM, _stop)
    args = argv[1:]
    soffice = "soffice"
    timeout = 120.0
    try:
        while "--soffice" in args:
            i = args.index("--soffice")
            soffice = args[i + 1]
            del args[i:i + 2]
        while "--timeout" in args:
            i = args.index("--timeout")
            timeout = float(args[i + 1])
            del args[i:i + 2]
    except (IndexError, ValueError):
        print(USAGE, file=sys.stderr)
        return 2
    if len(args) != 2:
        print(USAGE, file=sys.stderr)
        return 2
    if not os.path.isfile(args[0]):
        print("Documento non trovato: %s" % args[0], file=sys.stderr)
        return 1
    return convert(args[0], args[1], soffice, timeout)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
