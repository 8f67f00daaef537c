#!/usr/bin/env bash
# cpack -G DEB builds one .deb whose dependencies dpkg-shlibdeps found in the programs; unpacked
# into a temporary root (dpkg-deb -x, nothing is installed on the system), it holds a tree that
# check-tree.sh accepts, and vellumark-cli --version runs from there; lintian finds no error in
# it (what it says is shown); a release build's programs carry Debian's hardening (bindnow,
# relro, fortify).
#   deb-package.sh BUILD_DIR VERSION APP_ID GUI(ON|OFF)
set -euo pipefail
here=$(dirname "$0")
build=$1
version=$2
gui=$4
source "$here/tools.sh" cpack dpkg-deb dpkg-shlibdeps file appstreamcli desktop-file-validate lintian \
    readelf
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
# lintian as a user runs it on a package; root may run it too.
lintian --allow-root --info --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
if grep -q '^E: ' "$out/lintian.log"; then
    echo "FAIL: lintian finds errors in $(basename "$deb")"
    exit 1
fi
# The hardening, where lintian no longer looks: the programs bind every symbol at start-up (so
# that the relocations can be made read-only) and call the C library's checked functions.
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [[ $build_type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
    for program in "$out"/root/usr/bin/*; do
        readelf -d "$program" | grep -q 'BIND_NOW' ||
            { echo "FAIL: $(basename "$program") is not linked with -z now"; exit 1; }
        readelf -lW "$program" | grep -q 'GNU_RELRO' ||
            { echo "FAIL: $(basename "$program") is not linked with -z relro"; exit 1; }
        # grep reads the whole table: one that stops at the first match leaves readelf to die
        # of a closed pipe, which pipefail takes for a failure.
        readelf --dyn-syms -W "$program" | grep -c '__[a-z_]*_chk' >/dev/null ||
            { echo "FAIL: $(basename "$program") is not built with _FORTIFY_SOURCE"; exit 1; }
    done
fi
echo "$(basename "$deb") depends on: $depends"
