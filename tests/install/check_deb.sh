#!/bin/sh
# Builds the .deb from the build folder and checks its contents and its dependencies.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(find "$tmp/out" -maxdepth 1 -name 'custos_*.deb' | head -n 1)
test -n "$deb" || fail "no .deb produced"
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contenuto"
for f in ./usr/bin/custos ./usr/bin/custos-cli ./usr/share/custos/Custos.ini ./usr/share/custos/oggcus/Manuale.rtf \
         ./usr/share/custos/commesse/Scuola_Esempio/Scuola_Esempio.prv ./usr/share/applications/custos.desktop \
         ./usr/share/mime/packages/custos.xml ./usr/share/icons/hicolor/48x48/apps/custos.png \
         ./usr/lib/custos/custos-viste.so; do
    grep -qx "$f" "$tmp/contenuto" || fail "the package lacks $f"
done
if grep -v -e '^\./usr/' -e '^\./$' "$tmp/contenuto" | grep -q .; then fail "files outside /usr"; fi
dipendenze=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dipendenze"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0 libsodium23 qt6-qpa-plugins qt6-translations-l10n xdg-utils; do
    echo "$dipendenze" | tr ',' '\n' | grep -q "^ *$p\b" || fail "missing dependency $p"
done
dpkg-deb -f "$deb" Recommends | grep -q libreoffice-writer || fail "LibreOffice Writer not recommended"
dpkg-deb -x "$deb" "$tmp/x"
desktop-file-validate "$tmp/x/usr/share/applications/custos.desktop" || fail "menu entry not valid"
if grep -a -q "=/" "$tmp/x/usr/share/custos/Custos.ini"; then fail "absolute path in the shipped Custos.ini"; fi
echo "package: ok ($(basename "$deb"))"
