#!/usr/bin/env bash
# Every C++ file of the project is laid out as .clang-format says.
#   format.sh SOURCE_DIR     prints each file that clang-format would change; exits 1 if any
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
bad=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "not formatted: $file (clang-format -i $file)"
        bad=$((bad + 1))
    fi
done < <(find src tests bench fuzz examples -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
[ "$bad" -eq 0 ] || { echo "FAIL: $bad files not formatted"; exit 1; }
echo "Every file is formatted."
