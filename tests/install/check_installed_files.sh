#!/usr/bin/env bash
# Checks an installed tree (a DESTDIR or an unpacked package): the program, the desktop file, every icon size and
# the AppStream metadata in the places desktops look for them, and both validators' verdict.
# Usage: check_installed_files.sh ROOT APP_ID   (ROOT holds usr/)
set -euo pipefail
root=$1
id=$2
share=$root/usr/share
fail() { echo "FEHLER: $*" >&2; exit 1; }

[ -x "$root/usr/bin/belvorn" ] || fail "usr/bin/belvorn fehlt oder ist nicht ausführbar"
for f in "applications/$id.desktop" "metainfo/$id.metainfo.xml" "icons/hicolor/scalable/apps/$id.svg" \
         doc/belvorn/LICENSE doc/belvorn/PLZ_LICENSE.md; do
    [ -s "$share/$f" ] || fail "usr/share/$f fehlt"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png ist kein PNG von $size × $size"
done

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
# The tree as a whole: the metadata's launchable names an installed desktop file whose icon is installed.
appstreamcli validate-tree --no-net "$root"
echo "Installierte Dateien in Ordnung: $root"
