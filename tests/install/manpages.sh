#!/usr/bin/env bash
# The manual pages say what the programs' help says: every option that a --help lists is in
# its page and every long option a page names is one the program has; each vellumark-cli
# command has its usage line in the page's synopsis and an entry under COMMANDS, and the page
# lists no command the program lacks; the version is the programs' own; groff renders the
# pages without a warning.
#   manpages.sh MAN_DIR VELLUMARK_CLI [VELLUMARK]
set -euo pipefail
man_dir=$1
cli=$2
gui=${3:-}
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Plain text, one paragraph a line (no wrapping, no hyphenation, no bold or underline).
render() { groff -man -Tascii -rLL=1000n -P-cbou "$1"; }
# The options a text names: -x or --xx after a space, a bracket or a line start.
options() { grep -oE -- '(^|[][ ,|(])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
# Whether text (standard input) holds $1 as a whole word.
has_word() { grep -qE -- "(^|[^A-Za-z0-9-])$1([^A-Za-z0-9-]|\$)"; }

version=$("$cli" --version | sed 's/^vellumark-cli //')

check_page() {
    local page=$1 help=$2 text warnings opt
    [ -f "$page" ] || { fail "$page is missing"; return; }
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: groff warns: $warnings"
    text=$(render "$page")
    for opt in $(options <<<"$help"); do
        has_word "$opt" <<<"$text" || fail "$(basename "$page") does not mention $opt"
    done
    for opt in $(grep -oE -- '--[a-z][a-z-]*' <<<"$text" | sort -u); do
        has_word "$opt" <<<"$help" || fail "$(basename "$page") names $opt, which --help does not"
    done
    grep -q "^Vellumark $version " <<<"$text" || fail "$(basename "$page") is not of version $version"
    grep -q '^EXIT STATUS' <<<"$text" || fail "$(basename "$page") has no EXIT STATUS"
}

# vellumark-cli: the help of the program and of every command it lists.
cli_help=$("$cli" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$cli_help" | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p')
[ -n "$commands" ] || fail "vellumark-cli --help lists no commands"
all_help=$cli_help
for command in $commands; do
    all_help+=$'\n'$("$cli" help "$command")
done
page=$man_dir/vellumark-cli.1
check_page "$page" "$all_help"
if [ -f "$page" ]; then
    text=$(render "$page")
    listed=$(sed -n '/^COMMANDS/,/^[A-Z]/p' <<<"$text" | sed -n 's/^       \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p')
    for command in $commands; do
        usage=$("$cli" help "$command" | sed -n '1s/^Usage: //p')
        grep -qF -- "       $usage" <<<"$(sed -n '/^SYNOPSIS/,/^[A-Z]/p' <<<"$text")" ||
            fail "vellumark-cli.1: the synopsis lacks '$usage'"
        grep -qx "$command" <<<"$listed" || fail "vellumark-cli.1: COMMANDS lacks $command"
    done
    for command in $listed; do
        grep -qx "$command" <<<"$commands" || fail "vellumark-cli.1 lists $command, which --help does not"
    done
fi

# vellumark, when the desktop program is built (its --help needs no display).
if [ -n "$gui" ]; then
    check_page "$man_dir/vellumark.1" "$(QT_QPA_PLATFORM=offscreen "$gui" --help)"
fi

[ "$failed" -eq 0 ] && echo "The manual pages agree with --help."
exit "$failed"
