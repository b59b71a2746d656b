#!/bin/sh
# A laid-out installation copied to another folder opens that folder's sample school at its first
# start, not the one of the folder it was copied from.
set -eu
layout=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$tmp/copia"
for f in custos custos-cli oggcus norme esempi commesse; do
    cp -r "$layout/$f" "$tmp/copia/"
done
# Other tests run the program in the laid-out folder and record their projects in its Custos.ini;
# the configuration as laid out, before any run, is kept beside it.
cp "$layout/../condivisa/Custos.ini" "$tmp/copia/Custos.ini"
if grep -a -q "=/" "$tmp/copia/Custos.ini"; then fail "the laid-out Custos.ini names an absolute path"; fi
env -u CUSTOS_ROOT QT_QPA_PLATFORM=offscreen "$tmp/copia/custos" --smoke 2>"$tmp/log" || { cat "$tmp/log"; fail "custos"; }
grep -q "progetto $tmp/copia/commesse/Scuola_Esempio/Scuola_Esempio.prv" "$tmp/log" ||
    { cat "$tmp/log"; fail "the copy did not open its own sample school"; }
echo "copied installation: ok"
