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
- no tag, interpreter directive, RTF control word or colour-table text shows.

    e2e_lettori.py CUSTOS_CLI INSTALLATION_FOLDER [--keep DIR]
"""
import collections
import html
import pathlib
import re
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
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
    running = {l for l, n in count.items() if n >= 0.8 * len(pp)}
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
        if len(set(landscape.values())) > 1:
            faults.append("%s: landscape pages (some, all) differ between readers: %s" % (name, landscape))


def main(argv):
    parsed = e2e.arguments(argv, __doc__)
    if parsed is None:
        return 2
    cli, inst, keep = parsed
    for tool in ("soffice", "abiword", "pdftotext", "pdfinfo"):
        if not shutil.which(tool):
            print(tool + " not found: skipped", file=sys.stderr)
            return 77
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
        return e2e.report(files, faults, "checked in two readers")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
