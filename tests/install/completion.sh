#!/usr/bin/env bash
# The bash completion of vellumark-cli offers what the program's help lists: every command,
# each command's options, the values of --format and --color (also after '='); the zsh
# completion is at least valid zsh where zsh is at hand.
#   completion.sh SOURCE_DIR VELLUMARK_CLI
set -uo pipefail
source "$1/resources/completion/vellumark-cli.bash"
cli=$2
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# What completing the last of these words offers, one a line.
offers() {
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$#
    _vellumark_cli
    printf '%s\n' "${COMPREPLY[@]}"
}
expect() {
    local want=$1
    shift
    grep -qxF -- "$want" <<<"$(offers "$@")" || fail "'$*' does not offer $want: $(offers "$@" | tr '\n' ' ')"
}

for command in $("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p'); do
    expect "$command" "${command:0:2}"
    for option in $("$cli" help "$command" | sed -n '/^Options:/,/^$/p' | grep -E -- '^  -' |
                    cut -c1-17 | grep -oE -- '--?[a-z][a-z-]*'); do
        expect "$option" "$command" "${option:0:2}"
    done
done
expect check check
expect gcc check --format ""
expect json check --format=j
expect png map game --format ""
expect never test --color=n
expect json test --format = j  # as bash splits --format=j
[ -z "$(offers check --width "")" ] || fail "a number is not completed"

if command -v zsh >/dev/null; then
    zsh -n "$1/resources/completion/_vellumark-cli" || fail "_vellumark-cli is not valid zsh"
fi
[ "$failed" -eq 0 ] && echo "The completion offers what the help lists."
exit "$failed"
