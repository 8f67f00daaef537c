# bash completion of vellumark-cli: its commands, their options and the values of those that
# take a fixed set. The commands and options are read from the program's own help, so that
# they never fall behind it.

# The option names of `vellumark-cli help COMMAND` (or of --help without a command).
_vellumark_cli_options() {
    "$1" help $2 2>/dev/null | sed -n '/^Options:/,/^$/p' | grep -E -- '^  -' |
        sed 's/^\(.\{17\}\).*/\1/' | grep -oE -- '--?[a-z][a-z-]*'
}

_vellumark_cli() {
    local cli=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands
    commands=$("$cli" --help 2>/dev/null | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]} value=
    # --format=json and the like: the value after the '=' (which bash's own splitting makes
    # a word of its own).
    value=$cur
    if [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        value=${cur#*=}
    elif [[ $cur == = ]]; then
        value=
    elif [[ $prev == = ]] && [ "$COMP_CWORD" -gt 1 ]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    local words=
    case $prev in
        --format)
            case $command in
                check) words="text json gcc" ;;
                map) words="dot svg png" ;;
                *) words="text json" ;;
            esac ;;
        --color) words="auto always never" ;;
        --goal) words="end message flag at carrying" ;;
        -o | --trace | --junit | --walkthrough)
            COMPREPLY=($(compgen -f -- "$value"))
            return ;;
        --coverage-html)
            COMPREPLY=($(compgen -d -- "$value"))
            return ;;
        --width | --seed | --max-states | --max-depth | -j | --from | --depth | --error | --ignore)
            return ;;
    esac
    if [ -n "$words" ]; then
        COMPREPLY=($(compgen -W "$words" -- "$value"))
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_vellumark_cli_options "$cli" "$command")" -- "$cur"))
        return
    fi
    case $command in
        help) COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        show | import | test) COMPREPLY=($(compgen -f -- "$cur")) ;;
        *) COMPREPLY=($(compgen -d -- "$cur")) ;;
    esac
}

complete -o filenames -F _vellumark_cli vellumark-cli
