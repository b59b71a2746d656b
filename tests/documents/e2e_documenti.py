#!/usr/bin/env python3
"""Produces every document of the documents menu and the manual with all its annexes, from the
sample school and from an empty new project, with the installation's own templates, and has
LibreOffice read each one.

    e2e_documenti.py CUSTOS_CLI INSTALLATION_FOLDER [--keep DIR]

Fails on a command that fails, a file LibreOffice cannot convert, a tag or directive left in the
text, garbled accents, or a document without its expected heading. --keep leaves the produced
files and their text in DIR for inspection.
"""
import contextlib
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SAMPLE = "Scuola_Esempio"

# Document (code, or the file name for the manual's outputs) -> texts its body must show.
# The letterhead is a page header, which the text export leaves out.
HEADINGS = {
    "MAS01.01": ["IL DIRIGENTE SCOLASTICO", "DECRETA", "Art. 1 - Costituzione"],
    "MAS02.01": ["SCHEDA", "OPERATORE/OPERATORI", "Legenda delle autorizzazioni"],
    "MAS02.02": ["SCHEDA TECNICA"],
    "MAS02.03": ["SCHEDA PROCESSO"],
    "MAS03.01": ["designazione del responsabile del trattamento", "Compiti del responsabile"],
    "MAS03.02": ["designazione a responsabile esterno del trattamento", "Istruzioni"],
    "MAS03.03": ["designazione a incaricato del trattamento", "Ambito del trattamento consentito"],
    "MAS03.04": ["designazione dei docenti a incaricati del trattamento", "Ambito del trattamento consentito"],
    "MAS03.05": ["designazione dei collaboratori scolastici", "Ambito del trattamento consentito"],
    "MAS04.01": ["DOCUMENTO PROGRAMMATICO SULLA SICUREZZA", "Analisi dei rischi"],
    "MAS04.02.03.04.05": ["Criteri di valutazione del rischio"],
    "MAS04.06": ["REGISTRO DI CARICO E SCARICO DELLA DOCUMENTAZIONE SENSIBILE"],
    "MAS04.07": ["DICHIARAZIONE DI CONFORMIT\u00c0 DELL'INTERVENTO", "DICHIARA"],
    "MAS04.08": ["DICHIARAZIONE AI SENSI DELL'ART. 180", "DICHIARA"],
    "MAS04.09": ["PROCEDURA PER LA GESTIONE DELLE RICHIESTE", "Prospetto delle richieste"],
    "MAS04.10": ["esercizio dei diritti previsti dall'art. 7"],
    "MAS04.11": ["designazione dell'incaricato del controllo dell'accesso ai locali",
                 "Registro degli accessi dopo l'orario di chiusura"],
    "MAS04.12": ["REPORT ANNUALE VIRUS", "Istruzioni per la compilazione"],
    "MAS04.13": ["Istruzioni per la compilazione"],
    "MAS04.14": ["Istruzioni per la compilazione"],
    "MAS04.15": ["Istruzioni per la compilazione"],
    "MAS04.16": ["Istruzioni per la compilazione"],
    "MAS04.17": ["designazione ad amministratore di sistema", "DESIGNA"],
    "MAS04.18": ["designazione del preposto alla custodia", "Prospetto delle copie delle parole chiave"],
    "MAS05.01": ["INFORMATIVA SUL TRATTAMENTO DEI DATI PERSONALI", "Diritti dell'interessato"],
    "MAS05.02": ["INFORMATIVA SUL TRATTAMENTO DEI DATI PERSONALI", "Al personale docente e non docente"],
    "MAS05.03": ["INFORMATIVA SUL TRATTAMENTO DEI DATI PERSONALI", "Ai fornitori di beni e servizi"],
    "MAS06.01": ["RICHIESTA DI AZIONE CORRETTIVA E PREVENTIVA"],
    "MAS06.02": ["RAPPORTO DI NON CONFORMIT\u00c0"],
    "MAS06.03": ["PIANIFICAZIONE DELLE AZIONI CORRETTIVE E PREVENTIVE"],
    "MAS06.04": ["ELENCO DEI PORTFOLIO CONSEGNATI"],
    "MAS06.05": ["ATTESTAZIONE DI INTEGRIT\u00c0 DEL FASCICOLO PERSONALE"],
    "Manuale": ["MANUALE DELLA PRIVACY", "Scopo e campo di applicazione", "Misure di sicurezza",
                "Foglio delle firme dei responsabili del trattamento"],
    "Allegati": ["ALLEGATI AL MANUALE DELLA PRIVACY"],
}

# Letters made one per checked row: an empty project has no row to check.
LETTERS = {"MAS03.03", "MAS03.04", "MAS03.05"}

# Texts no finished document may show: tags, the interpreter's directives, UTF-8 read as 8-bit.
LEFTOVERS = re.compile(r"<#|\[(?:TABELLA|FRAMMENTO|CONDIZIONE|SEZIONE|RIGA|FINE)\]|\u00c3|\ufffd")


def norm(text):
    return " ".join(text.split()).casefold()


def kind(path):
    """The document a produced file belongs to: MAS03.03-2-Rossi.rtf -> MAS03.03."""
    stem = pathlib.Path(path).stem
    for code in sorted(HEADINGS, key=len, reverse=True):
        if stem == code or stem.startswith(code + "-"):
            return code
    return None


def run(argv):
    r = subprocess.run(argv, capture_output=True, text=True, errors="replace")
    return r.returncode, [l for l in r.stdout.splitlines() if l], r.stderr


def produce(cli, root, project, out, empty, faults):
    """Every catalogue document and the manual; returns the produced files."""
    files = []
    for code in HEADINGS:
        if code in ("Manuale", "Allegati"):
            continue
        rc, listed, err = run([cli, "--root", str(root), "document", str(project), code,
                               str(out / (code + ".rtf"))])
        if empty and code in LETTERS:
            if rc != 1 or listed:
                faults.append("%s: %s in an empty project gives %d %s, not the refusal" % (project.stem, code, rc,
                                                                                      listed))
            continue
        if rc != 0 or not listed:
            faults.append("%s: document %s failed (%d): %s" % (project.stem, code, rc, err.strip()[-300:]))
        files += listed
    rc, listed, err = run([cli, "--root", str(root), "manual", str(project), "--mode", "con", "--all-annexes",
                           "-o", str(out / "Manuale.rtf")])
    if rc != 0 or str(out / "Manuale.rtf") not in listed:
        faults.append("%s: manual failed (%d): %s" % (project.stem, rc, err.strip()[-300:]))
    files += listed
    return sorted(set(files))


def convert(files, work, faults):
    """All files in one LibreOffice run; returns file -> text."""
    txt = work / "txt"
    txt.mkdir(exist_ok=True)
    texts = {}
    # Files of both projects share names: convert each project's batch on its own.
    batches = {}
    for f in files:
        batches.setdefault(pathlib.Path(f).parent.parent.name + pathlib.Path(f).parent.name, []).append(f)
    for n, (_, batch) in enumerate(sorted(batches.items())):
        outdir = txt / str(n)
        outdir.mkdir()
        r = subprocess.run(["soffice", "-env:UserInstallation=" + (work / "profile").as_uri(), "--headless",
                            "--convert-to", "txt:Text (encoded):UTF8", "--outdir", str(outdir)] + batch,
                           capture_output=True, text=True)
        if r.returncode != 0:
            faults.append("soffice ended with %d: %s" % (r.returncode, r.stderr.strip()[-300:]))
        for f in batch:
            t = outdir / (pathlib.Path(f).stem + ".txt")
            if not t.exists() or t.stat().st_size == 0:
                faults.append("%s: not converted" % f)
                continue
            texts[f] = t.read_text(encoding="utf-8-sig", errors="replace")
    return texts


def check(files, texts, faults):
    for f in files:
        if f not in texts:
            continue
        text = texts[f]
        code = kind(f)
        if code is None:
            faults.append("%s: produced, but no expected heading is known for it" % f)
            continue
        m = LEFTOVERS.search(text)
        if m:
            faults.append("%s: leftover %r near %r" % (f, m.group(0), text[max(0, m.start() - 40):m.end() + 40]))
        for h in HEADINGS[code]:
            if norm(h) not in norm(text):
                faults.append("%s: heading %r missing" % (f, h))


def arguments(argv, usage):
    """(cli, installation, folder to keep the outputs in or None), or None after printing `usage`."""
    args = [a for a in argv[1:] if a != "--keep"]
    keep = None
    if "--keep" in argv:
        keep = pathlib.Path(argv[argv.index("--keep") + 1]).resolve()
        args.remove(argv[argv.index("--keep") + 1])
    if len(args) != 2:
        print(usage, file=sys.stderr)
        return None
    return pathlib.Path(args[0]).resolve(), pathlib.Path(args[1]).resolve(), keep


@contextlib.contextmanager
def workspace(prefix, keep):
    """A temporary folder, copied to `keep` (when given) and removed on the way out."""
    work = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
    try:
        yield work
    finally:
        if keep:
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(work, keep, ignore=shutil.ignore_patterns("profile"))
        shutil.rmtree(work, ignore_errors=True)


def copy_sample(inst, work):
    """The sample school in a copy of the installation, so that its folder is left as it was:
    (installation root, project file)."""
    sample = work / "esempio"
    (sample / "commesse").mkdir(parents=True)
    shutil.copytree(inst / "oggcus", sample / "oggcus")
    shutil.copy2(inst / "Custos.ini", sample / "Custos.ini")
    shutil.copytree(inst / "commesse" / SAMPLE, sample / "commesse" / SAMPLE)
    return sample, sample / "commesse" / SAMPLE / (SAMPLE + ".prv")


def report(files, faults, checked):
    """Prints the faults and the summary; the exit code."""
    for f in faults:
        print("FAULT " + f)
    print("%d files %s, %d faults" % (len(files), checked, len(faults)))
    return 1 if faults else 0


def main(argv):
    parsed = arguments(argv, __doc__)
    if parsed is None:
        return 2
    cli, inst, keep = parsed
    if not shutil.which("soffice"):
        print("soffice not found", file=sys.stderr)
        return 1
    faults = []
    with workspace("custos-e2e-", keep) as work:
        sample, project = copy_sample(inst, work)
        out = work / "out-esempio"
        out.mkdir()
        files = produce(cli, sample, project, out, False, faults)
        # A new project of a new installation: nothing filled in anywhere.
        empty = work / "vuoto"
        empty.mkdir()
        shutil.copytree(inst / "oggcus", empty / "oggcus")
        rc, listed, err = run([str(cli), "--root", str(empty), "new", "Vuoto"])
        if rc != 0 or len(listed) != 1:
            faults.append("new project failed (%d): %s" % (rc, err.strip()))
        else:
            out = work / "out-vuoto"
            out.mkdir()
            files += produce(cli, empty, pathlib.Path(listed[0]), out, True, faults)
        produced = {kind(f) for f in files}
        for code in HEADINGS:
            if code not in produced:
                faults.append("%s: never produced" % code)
        texts = convert(files, work, faults)
        check(files, texts, faults)
        return report(files, faults, "checked")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
