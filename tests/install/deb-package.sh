#!/usr/bin/env bash
# cpack -G DEB builds one .deb whose dependencies dpkg-shlibdeps found in the programs; unpacked
# into a temporary root (dpkg-deb -x, nothing is installed on the system), it holds a tree that
# check-tree.sh accepts, and vellumark-cli --version runs from there.
#   deb-package.sh BUILD_DIR VERSION APP_ID GUI(ON|OFF)
set -euo pipefail
here=$(dirname "$0")
build=$1
version=$2
gui=$4
source "$here/tools.sh" cpack dpkg-deb dpkg-shlibdeps file appstreamcli desktop-file-validate
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}
[ "$(basename "$deb")" = "vellumark_${version}_$(dpkg --print-architecture).deb" ] ||
    { echo "FAIL: the package is called $(basename "$deb")"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: not version $version"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
needed=(libc6 libstdc++6)
[ "$gui" = ON ] && needed+=(libqt6widgets6)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for p in "${needed[@]}"; do
    grep -qxF "$p" <<<"$names" || { echo "FAIL: Depends lacks $p: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$out/root"
bash "$here/check-tree.sh" "$out/root/usr" "$version" "$3" "$gui"
echo "$(basename "$deb") depends on: $depends"
