#!/usr/bin/env python3
"""Packs Paradox tables (with their .mb files when present) into seeds for fuzz_paradox.

Usage: semi_paradox.py SAMPLES_DIR OUT_DIR
"""
import os
import struct
import sys


def main():
    origine, destinazione = sys.argv[1], sys.argv[2]
    os.makedirs(destinazione, exist_ok=True)
    for cartella, _, file in os.walk(origine):
        for nome in file:
            if not nome.lower().endswith('.db'):
                continue
            base = os.path.join(cartella, nome)
            db = open(base, 'rb').read()
            memo = [os.path.join(cartella, f) for f in file if f.lower() == nome[:-3].lower() + '.mb']
            mb = open(memo[0], 'rb').read() if memo else b''
            seme = os.path.relpath(base, origine).replace(os.sep, '_')
            with open(os.path.join(destinazione, seme), 'wb') as f:
                f.write(struct.pack('<I', len(db)) + db + mb)
            if mb:
                with open(os.path.join(destinazione, seme + '-senza-mb'), 'wb') as f:
                    f.write(struct.pack('<I', len(db)) + db)


if __name__ == '__main__':
    main()
