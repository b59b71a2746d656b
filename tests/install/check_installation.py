#!/usr/bin/env python3
"""Checks a laid-out Custos installation: every file the program opens by name is there and usable.

    check_installation.py [--skip-convert] INSTALLDIR

INSTALLDIR holds oggcus/, norme/ and esempi/. Exits 1 and lists every fault found.
"""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

# The regulations viewer's two pages, in the program's order.
NORME = [
    "Def.rtf", "DL300603.rtf", "DL190204.rtf", "CM260705.rtf", "Aut0104.rtf", "Aut0204.rtf",
    "Aut0304.rtf", "Aut0704.rtf", "DP310398.rtf", "DR151297.rtf", "DR9546CE.rtf", "Le061098.rtf",
    "Le210289.rtf", "Le240301.rtf", "PR301299.rtf", "RA0100.rtf", "RE280600.rtf",
    "Vadmec1.rtf", "Vadmec2.rtf", "Vadmec3.rtf",
]

# Every topic number a help button of the program asks for.
TOPICS = [2, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28]

SPLASH_SIZE = (458, 321)

NODE_FIELDS = ["codice", "parent", "nome", "descrizione", "dati", "immagine", "imgindex", "tiposin", "tipogbl"]


def crlf_text(data):
    """Problems of a text the program reads as CR LF lines in Windows-1252."""
    faults = []
    if b"\n" in data.replace(b"\r\n", b""):
        faults.append("righe non terminate da CR LF")
    if data and not data.endswith(b"\r\n"):
        faults.append("manca il CR LF finale")
    try:
        data.decode("cp1252")
    except UnicodeDecodeError:
        faults.append("caratteri non Windows-1252")
    try:
        if any(b > 127 for b in data) and data.decode("utf-8"):
            faults.append("codificato in UTF-8 invece che Windows-1252")
    except UnicodeDecodeError:
        pass
    return faults


def check_rtf(data):
    faults = crlf_text(data)
    if not data.startswith(b"{\\rtf1"):
        faults.append("non inizia con {\\rtf1")
    if any(b > 127 for b in data):
        faults.append("caratteri non ASCII fuori dalle sequenze \\'xx")
    depth = 0
    escaped = False
    for b in data:
        if escaped:
            escaped = False
        elif b == 0x5C:
            escaped = True
        elif b == 0x7B:
            depth += 1
        elif b == 0x7D:
            depth -= 1
            if depth < 0:
                break
    if depth != 0:
        faults.append("parentesi graffe non bilanciate")
    return faults


def help_topics(data):
    """Topic number -> text lines, read as the help window reads them."""
    topics, current = {}, None
    for line in data.decode("cp1252").split("\r\n"):
        s = line.strip()
        if current is None:
            if s.startswith("@") and s[1:].isdigit():
                current = int(s[1:])
                topics[current] = []
        elif s.upper() == "[FINE]":
            current = None
        else:
            topics[current].append(line)
    if current is not None:
        topics.pop(current)  # a topic without [FINE] shows nothing
    return topics


def check_help(data):
    faults = crlf_text(data)
    if faults:
        return faults
    topics = help_topics(data)
    for t in TOPICS:
        if not any(l.strip() for l in topics.get(t, [])):
            faults.append("argomento %d mancante o vuoto" % t)
    return faults


def jpeg_size(data):
    if not data.startswith(b"\xff\xd8"):
        return None
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            return None
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + length
    return None


def check_splash(data):
    size = jpeg_size(data)
    if size is None:
        return ["non è un JPEG"]
    return [] if size == SPLASH_SIZE else ["dimensioni %dx%d invece di %dx%d" % (size + SPLASH_SIZE)]


def check_pdf(data):
    return [] if data.startswith(b"%PDF-") and b"%%EOF" in data[-1024:] else ["non è un PDF completo"]


def check_html(data):
    text = data.decode("utf-8", errors="replace").lower()
    return [] if "<html" in text and "</html>" in text else ["non è un documento HTML"]


def check_project(data):
    try:
        project = json.loads(data.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        return ["JSON non valido: %s" % e]
    if project.get("format") != "custos-project" or project.get("version") != 1:
        return ["formato o versione del progetto errati"]
    faults = []
    keys = []
    for node in project.get("nodes", []):
        if list(node) != NODE_FIELDS:
            faults.append("nodo %s: campi %s" % (node.get("codice"), list(node)))
            continue
        keys.append(node["codice"])
        dati = node["dati"]
        if dati and (not dati.endswith("\r\n") or "\n" in dati.replace("\r\n", "")):
            faults.append("nodo %d: dati senza CR LF" % node["codice"])
        try:
            (node["nome"] + node["descrizione"] + dati).encode("cp1252")
        except UnicodeEncodeError:
            faults.append("nodo %d: caratteri non Windows-1252" % node["codice"])
    if not keys or keys != sorted(set(keys)):
        faults.append("nodi assenti o non in ordine di codice")
    kinds = {n.get("tiposin") for n in project.get("nodes", [])}
    missing = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 15, 16} - kinds
    if missing:
        faults.append("mancano nodi dei tipi %s" % sorted(missing))
    return faults


def check_interchange(min_fields):
    def check(data):
        faults = crlf_text(data)
        lines = [l for l in data.decode("cp1252", errors="replace").split("\r\n") if l]
        if not lines:
            faults.append("file vuoto")
        short = [i + 1 for i, l in enumerate(lines) if l.count("|") + 1 < min_fields]
        if short:
            faults.append("righe con meno di %d campi: %s" % (min_fields, short))
        return faults
    return check


FILES = (
    [("oggcus/helpcus.dat", check_help),
     ("oggcus/image.jpg", check_splash),
     ("oggcus/custos.html", check_html),
     ("oggcus/custos.pdf", check_pdf),
     ("oggcus/leggimi2.4.0.pdf", check_pdf),
     ("esempi/Scuola_Esempio.json", check_project),
     ("esempi/panagral.txt", check_interchange(6)),
     ("esempi/pservizi.txt", check_interchange(17))]
    + [("norme/" + name, check_rtf) for name in NORME]
)


def convert_rtf(root, faults):
    """Each RTF of norme/ must convert to a non-empty text with LibreOffice."""
    soffice = shutil.which("soffice")
    if soffice is None:
        print("soffice non disponibile: conversione dei file RTF saltata")
        return
    rtfs = sorted((root / "norme").glob("*.rtf"))
    with tempfile.TemporaryDirectory() as work:
        profile = Path(work, "profile").as_uri()
        subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "txt:Text",
                        "--outdir", work] + [str(p) for p in rtfs],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)
        for rtf in rtfs:
            txt = Path(work, rtf.stem + ".txt")
            if not txt.exists() or not txt.read_bytes().strip(b"\xef\xbb\xbf \r\n"):
                faults.append("norme/%s: la conversione con LibreOffice non produce testo" % rtf.name)


def main(argv):
    args = [a for a in argv if a != "--skip-convert"]
    if len(args) != 1:
        print("uso: check_installation.py [--skip-convert] CARTELLA_INSTALLAZIONE", file=sys.stderr)
        return 2
    root = Path(args[0])
    faults = []
    for rel, check in FILES:
        path = root / rel
        if not path.is_file():
            faults.append("%s: mancante" % rel)
            continue
        faults += ["%s: %s" % (rel, f) for f in check(path.read_bytes())]
    if "--skip-convert" not in argv:
        convert_rtf(root, faults)
    for f in faults:
        print(f, file=sys.stderr)
    print("%d file controllati, %d problemi" % (len(FILES), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
