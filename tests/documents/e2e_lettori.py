#!/usr/bin/env python3
"""Produces every document of the sample school and has two readers lay each one out as PDF:
LibreOffice and AbiWord. Then, page by page (the PDF text split at its page breaks):

- each risk-analysis topic and each machine, program and place of the annual reports starts a
  new page, and no page of an annual report holds register rows without its machine;
- no word of the reader's own text export is missing from its PDF;
- landscape pages are landscape in both readers;
- no page holds nothing but the running heading and the page number (AbiWord's last page aside:
  it always adds a paragraph of the default size after a document's last table, which can fall
  onto a page of its own whatever the RTF says);
- no tag, interpreter directive, RTF control word or colour-table text shows;
- no row splits across pages where it fits on one: a page that starts inside a table starts with a
  row (a cell's first word), never with the rest of one; and no page holds only a signature block or
  a heading (for LibreOffice; AbiWord, which ignores every keep control, gets notes);
- blank rows (registers, signature tables) keep at least the height the RTF gives them.

The program's own PDF (custos-cli pdf) of every document but the single letters, and of the long
sheets of a generated school of 400 persons, is checked the same way and, besides, every page that
starts inside a table starts with that table's heading row.

    e2e_lettori.py CUSTOS_CLI INSTALLATION_FOLDER [--keep DIR]
"""
import collections
import html
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys

# The page geometry is read with pdfminer, a Debian package of the system's Python.
try:
    import pdfminer  # noqa: F401
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("pdfminer not found (python3-pdfminer): skipped", file=sys.stderr)
    sys.exit(77)
from pdfminer.high_level import extract_pages  # noqa: E402
from pdfminer.layout import LTCurve, LTTextContainer, LTTextLine  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
# The conversion script beside the templates, loaded from the installation under test.
esportapdf = None
import e2e_documenti as e2e  # noqa: E402

# Text that must never show in a laid-out page.
LEFTOVERS = re.compile(e2e.LEFTOVERS.pattern
                       + r"|\\[a-z]{2,}-?\d*|\\'[0-9a-f]{2}|\b(?:red|green|blue)\d+\b|;;|ed0;")

# Document -> (what opens each item, what belongs to an item's page), searched in the page's lines
# as laid out (words at one height). Above an item's opening line a page holds only words that also
# stand above the first item of the document (running header, heading block); numbers aside, as the
# heading block carries each topic's code. A page with a line of the second kind has an item.
ITEMS = {
    "MAS04.02.03.04.05": (re.compile(r"\bDPSS\b"), None),
    "Allegati": (re.compile(r"\bDPSS\b"), None),
    "MAS04.12": (re.compile(r"^Sistema di Elaborazione\b"), re.compile(r"\bAzione correttiva\b")),
    "MAS04.13": (re.compile(r"^Sistema di Elaborazione\b"), re.compile(r"\bAzione correttiva\b")),
    "MAS04.14": (re.compile(r"^Applicazione\b"), re.compile(r"\bAzione correttiva\b")),
    "MAS04.15": (re.compile(r"^Applicazione\b"), re.compile(r"\bAzione correttiva\b")),
    "MAS04.16": (re.compile(r"^Sede\s+Indirizzo\b"), re.compile(r"\bAzione correttiva\b")),
}

# Pages that hold these are wide tables: landscape in every reader.
WIDE = re.compile(r"\bAdottare entro\b|\bAzione correttiva\b")


def pages(pdf):
    r = subprocess.run(["pdftotext", "-enc", "UTF-8", str(pdf), "-"], capture_output=True, text=True,
                       errors="replace")
    return r.stdout.split("\f")[:-1] if r.stdout.endswith("\f") else r.stdout.split("\f")


def laid_out_lines(pdf):
    """Per page, its lines from top to bottom: the words at one height, left to right."""
    r = subprocess.run(["pdftotext", "-enc", "UTF-8", "-bbox", str(pdf), "-"], capture_output=True, text=True,
                       errors="replace")
    out = []
    for page in r.stdout.split("<page ")[1:]:
        words = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>',
                             page):
            words.append((float(m.group(2)), float(m.group(1)), html.unescape(m.group(4))))
        words.sort()
        lines = []
        for y, x, w in words:
            if lines and abs(lines[-1][0] - y) < 2.5:
                lines[-1][1].append((x, w))
            else:
                lines.append([y, [(x, w)]])
        out.append([" ".join(w for _, w in sorted(ws)) for _, ws in lines])
    return out


def orientations(pdf):
    r = subprocess.run(["pdfinfo", "-f", "1", "-l", "9999", str(pdf)], capture_output=True, text=True)
    out = []
    for m in re.finditer(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", r.stdout, re.M):
        out.append(float(m.group(1)) > float(m.group(2)))
    return out


def words(text):
    # pdftotext joins a word broken at a hyphen across lines: hyphens count for nothing.
    return collections.Counter(re.findall(r"\w+", text.replace("-", "").casefold()))


def non_numeric_words(lines):
    return {w for l in lines for w in re.findall(r"\w+", l.casefold()) if not w.isdigit()}


def convert(files, work, faults):
    """Both readers, both outputs, each reader in one run per output, the two readers side by side."""
    src = work / "rtf"
    src.mkdir()
    names = {}
    for n, f in enumerate(files):
        # Plain names: the readers get them on their command line.
        copy = src / ("%03d.rtf" % n)
        shutil.copy2(f, copy)
        names[f] = copy.stem
    out = {"lo": work / "lo", "ab": work / "ab"}
    for d in out.values():
        d.mkdir()
    rtfs = [str(src / (names[f] + ".rtf")) for f in files]
    profile = "-env:UserInstallation=" + (work / "profile").as_uri()
    # AbiWord converts without a display.
    abiword = ["abiword"]
    jobs = []
    for fmt in ("pdf", "txt"):
        jobs.append(subprocess.Popen(abiword + ["--to=" + fmt] + rtfs, cwd=out["ab"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, text=True))
    for fmt in ("pdf", "txt:Text (encoded):UTF8"):
        r = subprocess.run(["soffice", profile, "--headless", "--convert-to", fmt, "--outdir", str(out["lo"])]
                           + rtfs, capture_output=True, text=True)
        if r.returncode != 0:
            faults.append("soffice ended with %d: %s" % (r.returncode, r.stderr.strip()[-300:]))
    for j in jobs:
        _, err = j.communicate()
        if j.returncode != 0:
            faults.append("abiword ended with %d: %s" % (j.returncode, err.strip()[-300:]))
    # AbiWord writes next to its input.
    for f in src.glob("*.pdf"):
        shutil.move(str(f), out["ab"] / f.name)
    for f in src.glob("*.txt"):
        shutil.move(str(f), out["ab"] / f.name)
    return {f: {r: (out[r] / (names[f] + ".pdf"), out[r] / (names[f] + ".txt")) for r in out} for f in files}


def empty_pages(pp):
    """Pages that hold only lines found on (nearly) every page: the running heading and footer."""
    if len(pp) < 2:
        return []
    seen = [{re.sub(r"\d+", "#", " ".join(l.split())) for l in p.splitlines() if l.strip()} for p in pp]
    count = collections.Counter(l for s in seen for l in s)
    # A series' signature line is on most pages too, yet it is text of the page, not its heading.
    running = {l for l, n in count.items() if n >= 0.8 * len(pp) and not SIGNATURE.search(l)}
    return [p + 1 for p, s in enumerate(seen) if not s - running]


def check_items(name, reader, laid, faults):
    code = e2e.kind(name)
    if code not in ITEMS:
        return
    opener, member = ITEMS[code]
    first = None
    for p, ll in enumerate(laid):
        at = [k for k, l in enumerate(ll) if opener.search(l)]
        if member and any(member.search(l) for l in ll) and not at:
            faults.append("%s [%s] page %d: register rows without their item" % (name, reader, p + 1))
        if not at:
            continue
        if len(at) > 1:
            faults.append("%s [%s] page %d: %d items share the page" % (name, reader, p + 1, len(at)))
        above = non_numeric_words(ll[:at[0]])
        if first is None:
            first = above
        elif not above <= first:
            faults.append("%s [%s] page %d: item %r does not start the page (after %s)"
                          % (name, reader, p + 1, ll[at[0]], sorted(above - first)[:8]))


def check(files, converted, faults):
    for f in files:
        name = pathlib.Path(f).name
        landscape = {}
        for reader, (pdf, txt) in converted[f].items():
            if not pdf.exists() or not txt.exists():
                faults.append("%s [%s]: not converted" % (name, reader))
                continue
            pp = pages(pdf)
            text = "\n".join(pp)
            m = LEFTOVERS.search(text)
            if m:
                faults.append("%s [%s]: %r shows near %r" % (name, reader, m.group(0),
                                                              text[max(0, m.start() - 40):m.end() + 40]))
            for p in empty_pages(pp):
                if reader == "ab" and p == len(pp):
                    continue
                faults.append("%s [%s] page %d: nothing but the running heading" % (name, reader, p))
            exported = words(txt.read_text(encoding="utf-8-sig", errors="replace"))
            laid = words(text)
            lost = sorted(w for w, n in exported.items() if laid[w] < n)
            if lost:
                faults.append("%s [%s]: words lost in the layout: %s" % (name, reader, " ".join(lost[:15])))
            wide = orientations(pdf)
            if len(wide) != len(pp):
                faults.append("%s [%s]: %d page sizes for %d pages" % (name, reader, len(wide), len(pp)))
                continue
            laid = laid_out_lines(pdf)
            for p, ll in enumerate(laid):
                if e2e.kind(name) in ITEMS and any(WIDE.search(l) for l in ll) and not wide[p]:
                    faults.append("%s [%s] page %d: wide table on a portrait page" % (name, reader, p + 1))
            landscape[reader] = (any(wide), all(wide))
            check_items(name, reader, laid, faults)
            check_layout(name, reader, pdf, read_rtf(f), faults)
        if len(set(landscape.values())) > 1:
            faults.append("%s: landscape pages (some, all) differ between readers: %s" % (name, landscape))


# ---- page geometry: lines of text and the borders of tables ----

# A signature block: what stands around a signature line.
SIGNATURE = re.compile(r"_{6,}|\bfirma\b|\bper ricevuta\b|\bil dirigente\b|\blegale rappresentante\b|"
                       r"\bl'incaricat|\bil responsabile\b|\bl'amministratore\b|\bil preposto\b|^data\b", re.I)


class Page:
    def __init__(self, height):
        self.height = height
        self.lines = []  # (top, bottom, x0, x1, text), top-down
        self.hseg = []   # (y, x0, x1)
        self.vseg = []   # (x, y0, y1)


def geometry(pdf):
    out = []
    for layout in extract_pages(str(pdf)):
        page = Page(layout.height)
        h = layout.height

        def walk(o):
            if isinstance(o, LTTextLine):
                t = " ".join(o.get_text().split())
                if t:
                    page.lines.append((h - o.y1, h - o.y0, o.x0, o.x1, t))
                return
            if isinstance(o, LTCurve):
                x0, y0, x1, y1 = o.bbox
                # Borders are thin rectangles or lines; a cell's outline gives its four sides.
                if y1 - y0 <= 2.5:
                    page.hseg.append((h - (y0 + y1) / 2, x0, x1))
                elif x1 - x0 <= 2.5:
                    page.vseg.append(((x0 + x1) / 2, h - y1, h - y0))
                else:
                    page.hseg += [(h - y1, x0, x1), (h - y0, x0, x1)]
                    page.vseg += [(x0, h - y1, h - y0), (x1, h - y1, h - y0)]
                return
            if isinstance(o, LTTextContainer) or hasattr(o, "__iter__"):
                for c in o:
                    walk(c)

        for o in layout:
            walk(o)
        page.lines.sort()
        out.append(page)
    return out


def in_table(page, line):
    """Whether a line stands inside a bordered cell: borders left and right of it, across its height."""
    top, bottom, x0, x1, _ = line
    mid = (top + bottom) / 2
    left = any(x <= x0 + 1 and y0 - 1 <= mid <= y1 + 1 for x, y0, y1 in page.vseg)
    right = any(x >= x1 - 1 and y0 - 1 <= mid <= y1 + 1 for x, y0, y1 in page.vseg)
    return left and right


def body_lines(pages):
    """Per page, its lines without the running heading and footer (lines found on most pages, outside
    tables: a heading row repeated on every page is part of the body)."""
    key = [[None if in_table(p, l) else re.sub(r"\d+", "#", l[4]) for l in p.lines] for p in pages]
    count = collections.Counter(k for ks in key for k in set(ks) if k is not None)
    running = {k for k, n in count.items() if len(pages) > 1 and n >= 0.8 * len(pages)}
    if len(pages) <= 2:
        # Two pages share their heading and footer lines, and nothing else as a rule.
        running = {k for k, n in count.items() if n == len(pages) and len(pages) > 1}
    return [[l for l, k in zip(p.lines, ks) if k not in running] for p, ks in zip(pages, key)]


def rtf_rows(rtf):
    """Every table row of an RTF document: (heading row, cells' texts, height when fixed, first row of
    its table). A table ends at a paragraph between one row and the next."""
    rows = []
    cells, para, text = [], [], []
    header, in_row, first = False, False, True
    for kind, value in esportapdf._tokens(rtf):
        if kind == "char":
            para.append(value)
        elif value in ("par", "line"):
            text.append("".join(para))
            para = []
            if value == "par" and not in_row:
                first = True
        elif value == "trowd":
            header, in_row = False, True
        elif value == "trhdr":
            header = True
        elif value == "cell":
            text.append("".join(para))
            cells.append(" ".join(" ".join(text).split()))
            para, text = [], []
        elif value == "row":
            rows.append((header, cells, first))
            cells, para, text = [], [], []
            in_row, first = False, False
    # Row heights, read apart: the tokenizer drops parameters.
    heights, h = [], 0
    for m in re.finditer(r"\\trrh(-?\d+)|\\trowd(?![a-z])|\\row(?![a-z])", rtf):
        if m.group(1) is not None:
            h = abs(int(m.group(1)))
        elif m.group(0) == "\\trowd":
            h = 0
        else:
            heights.append(h)
    return [(hd, c, heights[i] if i < len(heights) else 0, f) for i, (hd, c, f) in enumerate(rows) if c]


def first_words(text, n=2):
    return " ".join(re.findall(r"\w+", text.casefold())[:n])


def words_of(text):
    return set(re.findall(r"\w+", text.casefold()))


# AbiWord 3.0 honours none of the controls that hold text together (\\trkeep, \\keep, \\keepn,
# \\pagebb; tried on the documents themselves): what they govern is noted for it, not failed.
NOTES = []


def check_layout(name, reader, pdf, rtf, faults, program=False):
    kept = faults if reader != "ab" else NOTES
    rows = rtf_rows(rtf)
    heads = [words_of(" ".join(c)) for h, c, _, _ in rows if h]
    # The first word of every cell: a page that goes on inside a table starts with a row, so with one.
    starts = {first_words(c, 1) for _, cc, _, _ in rows for c in cc if first_words(c, 1)}
    # A table that starts at the top of a page needs no heading repeated above it.
    openers = {first_words(c, 1) for _, cc, _, f in rows if f for c in cc if first_words(c, 1)}
    # A row longer than a page may split: documents holding one are left out of the split check.
    giant = any(sum(len(c) for c in cc) > 2500 for _, cc, _, _ in rows)
    blank = [hgt for _, cc, hgt, _ in rows if hgt > 0 and not any(c.strip() for c in cc)]
    pages = geometry(pdf)
    bodies = body_lines(pages)
    for p, (page, body) in enumerate(zip(pages, bodies)):
        where = "%s [%s] page %d" % (name, reader, p + 1)
        if not body:
            continue
        # A page of a signature block or of a heading alone: a few short lines, a signature among them.
        if p > 0 and len(body) <= 4 and all(SIGNATURE.search(l[4]) or len(l[4]) <= 40 for l in body) \
                and any(SIGNATURE.search(l[4]) for l in body):
            kept.append("%s: holds only a signature block: %s" % (where, [l[4] for l in body]))
        elif p > 0 and len(body) <= 2 and all(len(l[4]) <= 60 for l in body) \
                and not any(in_table(page, l) for l in body):
            kept.append("%s: holds only %s" % (where, [l[4] for l in body]))
        top = body[0]
        if p > 0 and in_table(page, top) and first_words(top[4], 1) not in openers:
            is_head = any(words_of(top[4]) and words_of(top[4]) <= h for h in heads)
            if program and heads and not is_head:
                faults.append("%s: a table goes on without its heading row: %r" % (where, top[4]))
            first = next((l for l in body if in_table(page, l) and not any(
                words_of(l[4]) and words_of(l[4]) <= h for h in heads)), None)
            if not giant and first and first_words(first[4], 1) not in starts:
                kept.append("%s: a row split over the page break goes on with %r" % (where, first[4]))
        if blank:
            need = 0.85 * min(blank) / 20.0
            ys = sorted({round(y, 1) for y, x0, x1 in page.hseg if x1 - x0 > 20})
            for a, b in zip(ys, ys[1:]):
                # Between two borders of one table (a border runs down across the gap), with no text.
                if 1.5 < b - a < need and any(y0 <= a + 1 and y1 >= b - 1 for _, y0, y1 in page.vseg) \
                        and not any(a < (l[0] + l[1]) / 2 < b for l in page.lines):
                    faults.append("%s: a blank row %.1f pt high, %.1f pt wanted" % (where, b - a, need / 0.85))
                    break


def read_rtf(f):
    return pathlib.Path(f).read_bytes().decode("cp1252", "replace")


def program_pdfs(cli, root, files, work, faults):
    """The program's own PDF of each file: {file: pdf}, in a folder of the installation's own."""
    out = {}
    folder = work / ("programma-" + root.name)
    folder.mkdir(exist_ok=True)
    for n, f in enumerate(files):
        pdf = folder / ("%03d.pdf" % n)
        rc, listed, err = e2e.run([str(cli), "--root", str(root), "pdf", str(f), str(pdf)])
        if rc != 0 or listed != [str(pdf)] or not pdf.exists():
            faults.append("%s: custos-cli pdf failed (%d): %s" % (pathlib.Path(f).name, rc, err.strip()[-300:]))
            continue
        out[f] = pdf
    return out


def check_program(cli, root, files, work, faults, label):
    for f, pdf in program_pdfs(cli, root, files, work, faults).items():
        check_layout("%s%s" % (label, pathlib.Path(f).name), "programma", pdf, read_rtf(f), faults, program=True)


def big_school(inst, sample_json, work, cli, persons=400):
    """The sample school grown to `persons` persons in charge, each with an appointment: (root, project)."""
    data = json.loads(pathlib.Path(sample_json).read_text(encoding="utf-8"))
    for node in data["nodes"]:
        if node["nome"] not in ("Anagrafica", "Incarichi"):
            continue
        lines = node["dati"].split("\r\n")
        prefix = "IncaricatiTrattamento" if node["nome"] == "Anagrafica" else "Incarichi"
        count = "#Num" + prefix
        at = lines.index(count)
        old = int(lines[at + 1])
        lines[at + 1] = str(persons)
        extra = []
        for i in range(old, persons):
            if prefix == "Incarichi":
                extra += ["#IncarichiPersona%d" % i, "Persona%03d Nome" % i, "#IncarichiResponsabile%d" % i,
                          "Rinaldi Laura", "#IncarichiCodCol%d" % i, str(1 + i % 12)]
            else:
                extra += ["#IncaricatiTrattamentoCognome%d" % i, "Persona%03d" % i,
                          "#IncaricatiTrattamentoNome%d" % i, "Nome", "#IncaricatiTrattamentoProfilo%d" % i,
                          "Docente" if i % 2 else "ATA", "#IncaricatiTrattamentoPresso%d" % i, "Sede centrale"]
        node["dati"] = "\r\n".join(lines[:at + 2] + extra + lines[at + 2:])
    root = work / "grande"
    (root / "commesse" / "Grande").mkdir(parents=True)
    shutil.copytree(inst / "oggcus", root / "oggcus")
    shutil.copy2(inst / "Custos.ini", root / "Custos.ini")
    src = work / "grande.json"
    src.write_text(json.dumps(data), encoding="utf-8")
    project = root / "commesse" / "Grande" / "Grande.prv"
    rc, _, err = e2e.run([str(cli), "import", str(src), str(project)])
    if rc != 0:
        raise RuntimeError("import of the big school failed: " + err)
    return root, project


def main(argv):
    parsed = e2e.arguments(argv, __doc__)
    if parsed is None:
        return 2
    cli, inst, keep = parsed
    for tool in ("soffice", "abiword", "pdftotext", "pdfinfo"):
        if not shutil.which(tool):
            print(tool + " not found: skipped", file=sys.stderr)
            return 77
    # The program's PDF needs LibreOffice's UNO bridge for the system's Python.
    if subprocess.run(["/usr/bin/python3", "-c", "import uno"], capture_output=True).returncode != 0:
        print("python3-uno not found: skipped", file=sys.stderr)
        return 77
    global esportapdf
    sys.path.insert(0, str(inst / "oggcus"))
    import esportapdf
    faults = []
    with e2e.workspace("custos-lettori-", keep) as work:
        sample, project = e2e.copy_sample(inst, work)
        out = work / "out"
        out.mkdir()
        files = e2e.produce(cli, sample, project, out, False, faults)
        for code in ITEMS:
            if code not in {e2e.kind(f) for f in files}:
                faults.append("%s: never produced" % code)
        check(files, convert(files, work, faults), faults)
        # The program's PDF: every document but the single letters of a series (their joined file is in).
        whole = [f for f in files if not re.search(r"-\d+-", pathlib.Path(f).stem)]
        check_program(cli, sample, whole, work, faults, "")
        root, project = big_school(inst, pathlib.Path(__file__).resolve().parents[2] / "data" / "esempi" /
                                   "Scuola_Esempio.json", work, cli)
        out = work / "out-grande"
        out.mkdir()
        big = []
        for code in ("MAS02.01", "MAS02.03", "MAS04.02.03.04.05"):
            rc, listed, err = e2e.run([str(cli), "--root", str(root), "document", str(project), code,
                                       str(out / (code + ".rtf"))])
            if rc != 0 or not listed:
                faults.append("400 persons: document %s failed (%d): %s" % (code, rc, err.strip()[-300:]))
            big += listed
        check_program(cli, root, big, work, faults, "400 persone: ")
        for n in NOTES:
            print("NOTE " + n)
        return e2e.report(files + big, faults, "checked in two readers and in the program's PDF")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
