#!/usr/bin/env bash
# `cmake --install` of the build directory into a scratch root, then the checks of an installed tree.
# Usage: check_install_tree.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch cmake --install "$build" --prefix /usr >/dev/null
bash "$(dirname "$0")/check_installed_files.sh" "$scratch" "$id"
