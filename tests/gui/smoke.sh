#!/bin/sh
# Starts the program offscreen on a fresh installation folder: with the sample school as argument,
# and on a first run with no configuration. Each run must reach its main window and quit cleanly.
set -eu
custos=$1
data=$2
cli=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/con/commesse/Scuola_Esempio" "$dir/vuota"
cp -r "$data/oggcus" "$data/norme" "$dir/con/"
"$cli" --root "$dir/con" import "$data/esempi/Scuola_Esempio.json" "$dir/con/commesse/Scuola_Esempio/Scuola_Esempio.prv" >/dev/null
"$custos" --root "$dir/con" --smoke "$dir/con/commesse/Scuola_Esempio/Scuola_Esempio.prv" 2>"$dir/log1" || { cat "$dir/log1"; exit 1; }
grep -q "finestra principale pronta" "$dir/log1" || { cat "$dir/log1"; exit 1; }
grep "finestra principale pronta" "$dir/log1"
"$custos" --root "$dir/vuota" --smoke 2>"$dir/log2" || { cat "$dir/log2"; exit 1; }
grep -q "finestra principale pronta" "$dir/log2" || { cat "$dir/log2"; exit 1; }
test -f "$dir/vuota/archivi/Analisi.db"
