#!/usr/bin/env bash
# Packs the build directory with `cpack -G DEB`, checks the package's control fields, unpacks it into a scratch
# root (no system install) and starts the unpacked program headless until its sign-in window shows.
# Usage: check_debian_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FEHLER: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then fail "cpack hat nicht genau ein Paket erzeugt"; fi
deb=${debs[0]}
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = belvorn ] || fail "Paketname"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version) statt $version"
for name in Maintainer Section Description; do
    [ -n "$(field $name)" ] || fail "Feld $name fehlt"
done

# Every dependency names a real package: each group of alternatives has one member installed here.
depends=$(field Depends)
for needed in libqt6sql6-sqlite fonts-liberation libqt6widgets6 libqt6sql6 libsqlite3-0 libsodium23 libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Abhängigkeit $needed fehlt: $depends"
done
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
    found=no
    IFS='|' read -ra alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
        name=$(awk '{print $1}' <<<"$alternative")
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && found=yes
    done
    [ $found = yes ] || fail "keine installierte Alternative für '$group'"
done

dpkg -x "$deb" "$scratch/root"
bash "$here/check_installed_files.sh" "$scratch/root" "$id"

program=$scratch/root/usr/bin/belvorn
# The unpacked program must need nothing from the build directory.
if readelf -d "$program" | grep -Eq 'RPATH|RUNPATH'; then fail "Programm trägt einen Bibliothekspfad"; fi
if ldd "$program" | grep -q "not found"; then ldd "$program"; fail "Bibliothek fehlt"; fi

home=$scratch/home
mkdir -p "$home"
status=0
env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    BELVORN_HOME="$home/Belvorn" BELVORN_EXIT_AT_SIGNIN=1 QT_QPA_PLATFORM=offscreen \
    timeout 120 "$program" || status=$?
[ $status -eq 0 ] || fail "das installierte Programm endete mit $status"
for f in Orvel-SL.mdb Kelm-DB.mdb Abfrage-DB.mdb; do
    head -c 16 "$home/Belvorn/$f" 2>/dev/null | grep -q "SQLite format 3" || fail "$f wurde nicht angelegt"
done
echo "Paket $(basename "$deb") in Ordnung; das entpackte Programm startete bis zur Anmeldung."
