#!/usr/bin/env python3
"""Produces every document of today's data-protection set for the sample school and has two readers lay
each one out as PDF: LibreOffice and AbiWord. Then:

- every field is filled: no "[da completare]" in any document or in the CSV;
- nothing is cut: no word of the reader's own text export is missing from its PDF, and every value the
  sample holds for a document (the controller, the DPO, each person, each processor, each data bank)
  shows in its pages;
- page by page: no page holds nothing but the running heading; each authorisation of the combined file
  fills exactly one page, one letter per page, in both readers; each processor agreement starts a page;
- the CSV reads back with Python's csv module: one row per data bank, the same columns in every row,
  accents intact;
- no tag, RTF control word or colour-table text shows.

    e2e_gdpr.py CUSTOS_CLI INSTALLATION_FOLDER [--keep DIR]
"""
import csv
import io
import json
import pathlib
import re
import shutil
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import e2e_documenti as e2e  # noqa: E402
import e2e_lettori as lettori  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parents[2]
MISSING = "[da completare]"
LETTER = "Autorizzazione al trattamento dei dati personali"
AGREEMENT = "Accordo sul trattamento dei dati personali"


def sample_values():
    """What the sample's new nodes hold, per kind of value (UTF-8)."""
    nodes = json.loads((SOURCE / "data/esempi/Scuola_Esempio.json").read_text(encoding="utf-8"))["nodes"]

    def data(name):
        lines = next(n["dati"] for n in nodes if n["nome"] == name).split("\r\n")
        return {lines[i][1:]: lines[i + 1] for i in range(len(lines) - 1) if lines[i].startswith("#")}

    owner = data("Titolare e responsabile della protezione dei dati")
    processors = data("Responsabili del trattamento (art. 28)")
    incarichi = data("Incarichi")
    persons = sorted({v for k, v in incarichi.items() if re.fullmatch(r"IncarichiPersona\d+", k)})
    banks = [n["nome"] for n in nodes if n["tiposin"] in (5, 6, 7, 8, 9)]
    return {
        "owner": [owner["TitolarePec"], owner["TitolareCodiceFiscale"], owner["RpdNome"], owner["RpdEmail"]],
        "ipa": owner["TitolareCodiceIpa"],
        "persons": persons,
        "processors": [processors["ResponsabileNome%d" % i] for i in range(int(processors["NumResponsabili"]))],
        "banks": banks,
    }


def produce(cli, root, project, out, faults):
    rc, listed, err = e2e.run([cli, "documents"])
    codes = [l.split("\t")[0] for l in listed if l.startswith("GDPR.")]
    if rc != 0 or len(codes) != 18:
        faults.append("documents lists %d GDPR codes (%d): %s" % (len(codes), rc, err.strip()[-200:]))
    files = {}
    for code in codes:
        rc, listed, err = e2e.run([cli, "--root", str(root), "document", str(project), code,
                                   str(out / (code + (".csv" if code.endswith("CSV") else ".rtf")))])
        # A series prints each letter, then its combined file; a single document prints itself.
        if rc != 0 or not listed:
            faults.append("%s: failed (%d), printed %s: %s" % (code, rc, listed, err.strip()[-300:]))
            continue
        files[code] = pathlib.Path(listed[-1])
    return files


def check_csv(path, values, faults):
    raw = path.read_bytes()
    if not raw.startswith(b"\xef\xbb\xbf"):
        faults.append("CSV: no byte-order mark")
    text = raw.decode("utf-8-sig")
    if MISSING in text:
        faults.append("CSV: a field to complete")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    if len(rows) != len(values["banks"]) + 1:
        faults.append("CSV: %d rows for %d data banks" % (len(rows) - 1, len(values["banks"])))
    if any(len(r) != len(rows[0]) for r in rows):
        faults.append("CSV: rows of different lengths")
    if "Finalità" not in rows[0]:
        faults.append("CSV: accented column names lost: %s" % rows[0])
    if [r[1] for r in rows[1:]] != values["banks"]:
        faults.append("CSV: data banks %s" % [r[1] for r in rows[1:]])
    if not any("\n" in f for r in rows[1:] for f in r):
        faults.append("CSV: no field with its lines kept")


def controls(root):
    """How many controls the installation's AgID list holds: one CSV row each."""
    text = (pathlib.Path(root) / "oggcus" / "MisureMinimeAgID.txt").read_text(encoding="utf-8")
    return sum(1 for l in text.splitlines() if l.startswith("C\t"))


def check_csv_rows(path, name, rows_expected, columns, faults):
    """A CSV of the breach register or the AgID form reads back whole, every row as wide as the heading."""
    text = pathlib.Path(path).read_bytes().decode("utf-8")
    if not text.startswith("\ufeff"):
        faults.append("%s: no byte-order mark" % name)
    if MISSING in text:
        faults.append("%s: a field to complete" % name)
    rows = list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline="")))
    if len(rows) - 1 != rows_expected:
        faults.append("%s: %d rows, %d expected" % (name, len(rows) - 1, rows_expected))
    if len({len(r) for r in rows}) != 1:
        faults.append("%s: rows of different lengths" % name)
    for c in columns:
        if rows and c not in rows[0]:
            faults.append("%s: column %r missing" % (name, c))


def expected(code, values):
    """Values a document must show, whole."""
    out = ["Istituto Comprensivo Statale - Vallerosa"]
    if code in ("GDPR.REGISTRO", "GDPR.RPD", "GDPR.RPD.GARANTE"):
        out += values["owner"]
    if code == "GDPR.RPD.GARANTE":
        out.append(values["ipa"])
    if code == "GDPR.REGISTRO":
        out += values["banks"] + values["processors"]
    if code == "GDPR.AUTORIZZAZIONI":
        out += values["persons"]
    if code == "GDPR.ART28":
        out += values["processors"]
    return out


def check(files, converted, values, faults):
    for code, f in files.items():
        if code.endswith("CSV"):
            continue
        for reader, (pdf, txt) in converted[f].items():
            if not pdf.exists() or not txt.exists():
                faults.append("%s [%s]: not converted" % (code, reader))
                continue
            pp = lettori.pages(pdf)
            text = "\n".join(pp)
            flat = " ".join(text.split())
            m = lettori.LEFTOVERS.search(text)
            if m:
                faults.append("%s [%s]: %r shows" % (code, reader, m.group(0)))
            if MISSING in flat:
                faults.append("%s [%s]: a field to complete" % (code, reader))
            if code == "GDPR.AGID":
                turned = lettori.orientations(pdf)
                if not turned or not all(turned):
                    faults.append("%s [%s]: not landscape on every page" % (code, reader))
            for p in lettori.empty_pages(pp):
                if not (reader == "ab" and p == len(pp)):
                    faults.append("%s [%s] page %d: nothing but the running heading" % (code, reader, p))
            exported = lettori.words(txt.read_text(encoding="utf-8-sig", errors="replace"))
            laid = lettori.words(text)
            lost = sorted(w for w, n in exported.items() if laid[w] < n)
            if lost:
                faults.append("%s [%s]: words lost in the layout: %s" % (code, reader, " ".join(lost[:15])))
            # Table cells side by side interleave their lines in the text: each value's words, not its run.
            for v in expected(code, values):
                if lettori.words(v) - laid:
                    faults.append("%s [%s]: %r missing or cut" % (code, reader, v))
            per_page = [" ".join(p.split()).count(LETTER) for p in pp]
            if code == "GDPR.AUTORIZZAZIONI" and (len(pp) != len(values["persons"]) or set(per_page) != {1}):
                faults.append("%s [%s]: %d pages for %d letters, letters per page %s"
                              % (code, reader, len(pp), len(values["persons"]), per_page))
            if code == "GDPR.ART28":
                starts = [p for p, t in enumerate(pp) if AGREEMENT in " ".join(t.split())]
                if len(starts) != len(values["processors"]):
                    faults.append("%s [%s]: %d agreements start a page, %d processors"
                                  % (code, reader, len(starts), len(values["processors"])))
                    continue
                for p in starts:
                    top = " ".join(pp[p].split())
                    if top.index(AGREEMENT) > top.index("Protezione dei dati personali") + 200:
                        faults.append("%s [%s] page %d: agreement does not start the page" % (code, reader, p + 1))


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
    values = sample_values()
    with e2e.workspace("custos-gdpr-", keep) as work:
        sample, project = e2e.copy_sample(inst, work)
        out = work / "out"
        out.mkdir()
        files = produce(cli, sample, project, out, faults)
        if "GDPR.REGISTRO.CSV" in files:
            check_csv(files["GDPR.REGISTRO.CSV"], values, faults)
        if "GDPR.VIOLAZIONI.CSV" in files:
            check_csv_rows(files["GDPR.VIOLAZIONI.CSV"], "breach CSV", 1,
                           ["Data della scoperta", "Motivo della mancata notifica", "Storia"], faults)
        if "GDPR.AGID.CSV" in files:
            check_csv_rows(files["GDPR.AGID.CSV"], "AgID CSV", controls(sample),
                           ["ABSC_ID", "Livello", "Modalità di attuazione"], faults)
        rtf = [str(f) for c, f in files.items() if not c.endswith("CSV")]
        converted = lettori.convert(rtf, work, faults)
        check({c: str(f) for c, f in files.items()}, converted, values, faults)
        return e2e.report(list(files.values()), faults, "checked in two readers")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
