#!/usr/bin/env bash
# Installs the Debian packages the build needs, with "test" also those the tests need; does nothing when all are
# present. Usage: setup-debian.sh run|test

set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          libqt6sql6-sqlite libsqlite3-dev sqlite3 libgl-dev libsodium-dev libicu-dev fonts-liberation fonts-dejavu-core ccache
          librsvg2-bin)
case "${1:-run}" in
    run) ;;
    # Validators of the desktop files, what cpack needs to build and check the Debian package, and the text
    # extraction that checks written PDF files; for the journeys and the program run under a display a virtual
    # X server with a German keyboard, a window manager, key presses and screenshots.
    test) packages+=(appstream desktop-file-utils dpkg-dev file binutils poppler-utils
                     xvfb x11-xkb-utils openbox xdotool imagemagick) ;;
    *) echo "Aufruf: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installiere fehlende Pakete: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
