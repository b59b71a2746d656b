#!/usr/bin/env python3
"""The installation checker accepts the repository's data and rejects each typical fault;
the sample school matches its generator.

    test_check_installation.py [REPOSITORY]

Runs without LibreOffice: the PDFs are stand-ins and the RTF conversion is skipped.
"""

import json
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE / "check_installation.py"


def edit(rel, change):
    def mutate(root):
        p = root / rel
        p.write_bytes(change(p.read_bytes()))
    return mutate


def remove(rel):
    return lambda root: (root / rel).unlink()


def jpeg_width(data, width):
    i = 2
    while True:
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            return data[:i + 7] + struct.pack(">H", width) + data[i + 9:]
        i += 2 + length


def json_dati_lf(data):
    project = json.loads(data)
    project["nodes"][2]["dati"] = project["nodes"][2]["dati"].replace("\r\n", "\n")
    return json.dumps(project, ensure_ascii=False).encode("utf-8")


CASES = [
    # name, mutation, text the report must contain
    ("regulation missing", remove("norme/Vadmec3.rtf"), "norme/Vadmec3.rtf: mancante"),
    ("read-me missing", remove("oggcus/leggimi2.4.0.pdf"), "leggimi2.4.0.pdf: mancante"),
    ("help topic renumbered", edit("oggcus/helpcus.dat", lambda d: d.replace(b"@17\r\n", b"@170\r\n")),
     "argomento 17"),
    ("help topic not closed", edit("oggcus/helpcus.dat", lambda d: d[:d.rindex(b"[FINE]")]), "argomento 28"),
    ("help saved as UTF-8", edit("oggcus/helpcus.dat", lambda d: d.decode("cp1252").encode("utf-8")), "UTF-8"),
    ("RTF with LF line ends", edit("norme/Def.rtf", lambda d: d.replace(b"\r\n", b"\n")), "CR LF"),
    ("RTF with a raw accent", edit("norme/DL300603.rtf", lambda d: d.replace(b"\\'e8", b"\xe8", 1)), "non ASCII"),
    ("RTF truncated", edit("norme/Aut0104.rtf", lambda d: d[:len(d) // 2] + b"\r\n"), "graffe"),
    ("splash not a JPEG", edit("oggcus/image.jpg", lambda d: b"\x89PNG\r\n\x1a\n" + d[8:]), "non è un JPEG"),
    ("splash of another size", edit("oggcus/image.jpg", lambda d: jpeg_width(d, 459)), "dimensioni 459x321"),
    ("sample node data with LF", edit("esempi/Scuola_Esempio.json", json_dati_lf), "nodo 3: dati senza CR LF"),
    ("service line too short", edit("esempi/pservizi.txt", lambda d: d + b"1099|1|||\r\n"), "meno di 17 campi"),
]


def lay_out(repo, root):
    for folder in ("oggcus", "norme", "esempi"):
        shutil.copytree(repo / "data" / folder, root / folder)
    for pdf in ("custos.pdf", "leggimi2.4.0.pdf"):
        (root / "oggcus" / pdf).write_bytes(b"%PDF-1.4\n%%EOF\n")


def run(root):
    r = subprocess.run([sys.executable, str(CHECKER), "--skip-convert", str(root)],
                       capture_output=True, text=True, check=False)
    return r.returncode, r.stderr


def sample_drift(repo, work):
    """The committed sample files are exactly what their generator writes, so edits go to the tables."""
    out = Path(work, "esempi")
    subprocess.run([sys.executable, str(repo / "scripts" / "gen-sample-school.py"), str(out)], check=True)
    return [name for name in ("Scuola_Esempio.json", "panagral.txt", "pservizi.txt")
            if (out / name).read_bytes() != (repo / "data" / "esempi" / name).read_bytes()]


def main():
    repo = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent
    failures = []
    with tempfile.TemporaryDirectory() as work:
        drift = sample_drift(repo, work)
        if drift:
            failures.append("sample files differ from scripts/gen-sample-school.py: %s" % drift)
        good = Path(work, "good")
        lay_out(repo, good)
        rc, report = run(good)
        if rc != 0:
            failures.append("the repository's installation is rejected:\n" + report)
        for name, mutate, expected in CASES:
            root = Path(work, "case")
            shutil.rmtree(root, ignore_errors=True)
            shutil.copytree(good, root)
            mutate(root)
            rc, report = run(root)
            if rc == 0 or expected not in report:
                failures.append("%s: exit %d, report:\n%s" % (name, rc, report))
    for f in failures:
        print("FAIL", f)
    print("%d cases, %d failures" % (len(CASES) + 2, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
