#!/bin/sh
# Installs into a temporary prefix and starts both programs from there as a new user would: the
# user's folder is created with the sample school, and nothing is written under the prefix.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }

for f in bin/custos bin/custos-cli share/custos/Custos.ini share/custos/oggcus/Manuale.rtf share/custos/oggcus/image.jpg \
         share/custos/norme/Def.rtf share/custos/esempi/Scuola_Esempio.json \
         share/custos/commesse/Scuola_Esempio/Scuola_Esempio.prv share/applications/custos.desktop \
         share/mime/packages/custos.xml share/icons/hicolor/16x16/apps/custos.png \
         share/icons/hicolor/256x256/apps/custos.png share/icons/hicolor/scalable/apps/custos.svg \
         lib/custos/custos-viste.so; do
    test -e "$prefix/$f" || fail "missing $f"
done
test ! -e "$prefix/bin/Custos.ini" || fail "a configuration beside the installed programs makes them portable"
desktop-file-validate "$prefix/share/applications/custos.desktop" || fail "menu entry not valid"
xmllint --noout "$prefix/share/mime/packages/custos.xml" || fail "file type not valid XML"
if grep -a -q -e "=/" -e "$build" "$prefix/share/custos/Custos.ini"; then
    fail "the shipped Custos.ini names a path of the build machine"
fi

snapshot() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$tmp/prima"

run() { env -u XDG_DATA_HOME -u CUSTOS_ROOT HOME="$tmp/home" QT_QPA_PLATFORM=offscreen "$@"; }
mkdir -p "$tmp/home"
utente=$tmp/home/.local/share/custos
run "$prefix/bin/custos-cli" config CUSTOS "PRIMA ESECUZIONE" >"$tmp/cli.out" || fail "custos-cli"
test "$(cat "$tmp/cli.out")" = 0 || fail "the user's configuration is not the shipped one"
test -f "$utente/Custos.ini" || fail "no per-user configuration"
test -f "$utente/commesse/Scuola_Esempio/Scuola_Esempio.prv" || fail "no sample school in the user's folder"

# The program opens the user's own copy of the sample school.
run "$prefix/bin/custos" --smoke 2>"$tmp/log" || { cat "$tmp/log"; fail "custos"; }
grep -q "finestra principale pronta.*progetto $utente/commesse/Scuola_Esempio/Scuola_Esempio.prv" "$tmp/log" ||
    { cat "$tmp/log"; fail "the sample school was not opened from the user's folder"; }
test -f "$utente/archivi/Analisi.db" || fail "no archive in the user's folder"

# A second user of the machine gets a folder of its own.
env -u CUSTOS_ROOT HOME="$tmp/home" XDG_DATA_HOME="$tmp/altro" "$prefix/bin/custos-cli" config SCUOLA NOME Altra
test -f "$tmp/altro/custos/Custos.ini" || fail "XDG_DATA_HOME not followed"
grep -a -q "NOME=Altra" "$utente/Custos.ini" && fail "two users share one configuration"

snapshot >"$tmp/dopo"
cmp -s "$tmp/prima" "$tmp/dopo" || { diff "$tmp/prima" "$tmp/dopo"; fail "something was written under the prefix"; }
echo "installation in a prefix: ok"
