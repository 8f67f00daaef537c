#!/usr/bin/env bash
# Checks an installed tree (PREFIX as cmake --install or the Debian package lays it out): the
# programs, the manual pages, the shell completion, the copyright file and changelog, and with the desktop program its icons, desktop file and
# metainfo, which desktop-file-validate and appstreamcli validate (offline) accept; the
# programs start from there and give the version; the metainfo names the same release.
#   check-tree.sh PREFIX VERSION APP_ID GUI(ON|OFF)
set -euo pipefail
prefix=$1
version=$2
app_id=$3
gui=$4
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

files=(bin/vellumark-cli share/man/man1/vellumark-cli.1.gz
       share/bash-completion/completions/vellumark-cli share/zsh/vendor-completions/_vellumark-cli
       share/doc/vellumark/copyright share/doc/vellumark/changelog.gz)
if [ "$gui" = ON ]; then
    files+=(bin/vellumark share/man/man1/vellumark.1.gz
            share/applications/vellumark.desktop
            share/icons/hicolor/scalable/apps/vellumark.svg
            share/icons/hicolor/128x128/apps/vellumark.png
            "share/metainfo/$app_id.metainfo.xml")
fi
for f in "${files[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ "$failed" -eq 0 ] || exit 1

for page in "$prefix"/share/man/man1/*.1.gz "$prefix/share/doc/vellumark/changelog.gz"; do
    gzip -t "$page" || fail "$page is no gzip file"
done
zcat "$prefix/share/doc/vellumark/changelog.gz" | head -1 | grep -qF "vellumark ($version) " ||
    fail "the changelog's last entry is not of version $version"
out=$("$prefix/bin/vellumark-cli" --version) || fail "the installed vellumark-cli does not start"
[ "$out" = "vellumark-cli $version" ] || fail "vellumark-cli --version says '$out'"

if [ "$gui" = ON ]; then
    # --version needs no display, so no platform plugin is loaded.
    out=$(QT_QPA_PLATFORM=none "$prefix/bin/vellumark" --version) ||
        fail "the installed vellumark does not start"
    [ "$out" = "vellumark $version" ] || fail "vellumark --version says '$out'"
    desktop-file-validate "$prefix/share/applications/vellumark.desktop" ||
        fail "desktop-file-validate refuses vellumark.desktop"
    metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate refuses $app_id"
    # The tree as a whole: the desktop file the metainfo launches is there too.
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree refuses it"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo does not list release $version"
fi
exit "$failed"
