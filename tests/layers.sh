#!/usr/bin/env bash
# The layers hold: no file under src/ includes a layer above its own, and the core (everything
# but the Qt views) includes no Qt header. Layers, lowest first:
#   platform database language runtime app authoring editor cli
# (app holds the project session and the background save, which the authoring tools use to
# read and write a game; its composer files stand above everything, see below).
# A Qt view (a *Qt.h/*Qt.cpp file, or one in platform/qt/) sits with its layer and may include
# platform/qt/ besides the layers below it. The composer of the program, app/main.cpp and
# app/WindowsQt.*, creates every window: it may include everything, and it stands above every
# layer, so no other file includes it.
#   layers.sh SOURCE_DIR [--count]
# Prints each offending include as "file: include (why)"; exits 1 when there is one. With
# --count it prints only the number of includes that run upwards and exits 0.
set -euo pipefail
src=$1/src
count_only=${2:-}
layers=(platform database language runtime app authoring editor cli)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

upward=0
qt=0
report() { [ -n "$count_only" ] || echo "$1"; }

while IFS= read -r -d '' file; do
    rel=${file#"$src"/}
    layer=${rel%%/*}
    own=$(rank "$layer")
    [ "$own" -ge 0 ] || continue
    composer=0
    case $rel in
        app/main.cpp | app/WindowsQt.h | app/WindowsQt.cpp) composer=1 ;;
    esac
    view=0
    case $rel in
        platform/qt/* | *Qt.h | *Qt.cpp) view=1 ;;
    esac
    [ "$composer" -eq 1 ] && continue
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z]+)/([^\"]+)\" ]]; then
            target=${BASH_REMATCH[1]}
            path=${BASH_REMATCH[2]}
            other=$(rank "$target")
            [ "$other" -ge 0 ] || continue
            why="a layer above $layer"
            # The composer stands above every layer.
            if [[ $target/$path == app/WindowsQt.h ]]; then
                other=${#layers[@]}
                why="the composer, above every layer"
            fi
            if [ "$other" -gt "$own" ]; then
                report "$rel: \"$target/$path\" ($why)"
                upward=$((upward + 1))
            elif [ "$view" -eq 0 ] && [[ $target/$path == platform/qt/* ]]; then
                report "$rel: \"$target/$path\" (Qt in the core of $layer)"
                qt=$((qt + 1))
            elif [ "$view" -eq 0 ] && [[ $path =~ Qt\.h$ ]]; then
                report "$rel: \"$target/$path\" (a Qt view in the core of $layer)"
                qt=$((qt + 1))
            fi
        elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*)(/[^>]*)?\> ]]; then
            if [ "$view" -eq 0 ]; then
                report "$rel: <${BASH_REMATCH[1]}${BASH_REMATCH[2]}> (Qt in the core of $layer)"
                qt=$((qt + 1))
            fi
        fi
    done <"$file"
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ -n "$count_only" ]; then
    echo "$upward"
    exit 0
fi
if [ $((upward + qt)) -gt 0 ]; then
    echo "FAIL: $upward includes of a higher layer, $qt Qt includes in the core"
    exit 1
fi
echo "The layers hold."
