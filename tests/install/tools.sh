# Sourced by the packaging tests with the commands they need. A missing one skips the test
# (status 77), unless VM_PACKAGING_TOOLS=required (as in scripts/test, which installs them):
# then it fails.
missing=()
for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]} (scripts/setup installs them)"
    [ "${VM_PACKAGING_TOOLS:-}" = required ] && exit 1
    exit 77
fi
