#!/usr/bin/env bash
# cmake --install into a temporary prefix installs the programs, the manual pages, the icons,
# the desktop file and the metainfo, and check-tree.sh accepts what is there.
#   install-tree.sh BUILD_DIR VERSION APP_ID GUI(ON|OFF)
set -euo pipefail
here=$(dirname "$0")
build=$1
source "$here/tools.sh" cmake appstreamcli desktop-file-validate
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" ||
    { cat "$prefix/install.log"; exit 1; }
bash "$here/check-tree.sh" "$prefix" "$2" "$3" "$4"
echo "cmake --install lays out a valid tree."
