# bash completion for zyk, the command-line archiver of Velmora File Encryption.
# The commands and options are read from zyk's own help, so that they never fall
# behind the program; the members of an archive from its JSON listing.

# The command a word names, aliases resolved.
_zyk_command() {
    case $1 in
    a | add) echo add ;;
    l | list) echo list ;;
    t | test) echo test ;;
    x | extract) echo extract ;;
    d | delete) echo delete ;;
    comment | info | sfx | help) echo "$1" ;;
    esac
}

# The help text of a command, or of all of them.
_zyk_help() {
    if [[ -n $2 ]]; then
        "$1" help "$2" 2>/dev/null
    else
        "$1" --help 2>/dev/null
    fi
}

# The option lines of a help text: "  -o, --output DIR  text" and "      --json  text".
_zyk_option_lines() {
    grep -E '^ +(-[A-Za-z], )?--[a-z]'
}

# The value an option takes, as its help line names it (DIR, FILE, HOW...), or nothing.
_zyk_option_value() {
    local short long value
    _zyk_option_lines <<<"$1" | sed -nE 's/^ +(-([A-Za-z]), )?(--[a-z-]+)( ([A-Z]+))?.*/-\2 \3 \5/p' |
        while read -r short long value; do
            if [[ $2 == "$short" || $2 == "$long" ]]; then
                echo "$value"
                return
            fi
        done
}

# The choices of an option whose help line gives them as a|b|c.
_zyk_option_choices() {
    _zyk_option_lines <<<"$1" | grep -E -- "(^|[ ,])$2 " | head -n 1 |
        grep -oE '[a-z0-9-]+(\|[a-z0-9-]+)+' | head -n 1 | tr '|' '\n'
}

# The members of an archive, one a line, as zyk takes them back: the characters of a
# pattern ("*?[\") with a backslash. Never asks for a key: without a terminal an
# encrypted archive lists nothing.
_zyk_members() {
    setsid -w "$1" list --json -- "$2" </dev/null 2>/dev/null |
        sed -nE 's/^ *\{"name": "(([^"\\]|\\.)*)", .*/\1/p' |
        sed -e 's/\\"/"/g' -e 's/\\\//\//g' -e 's/\\\\/\x01/g' -e 's/\x01/\\/g' |
        sed -e 's/[][*?\\]/\\&/g'
}

_zyk() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion -n = || return
    else
        cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
    fi
    local zyk=${words[0]}

    # The operands before the word being completed; the command is the first.
    local operands=() i options_end=0
    for ((i = 1; i < cword; i++)); do
        local word=${words[i]}
        if ((options_end)) || [[ $word != -* || $word == - ]]; then
            # The value of the option before it is no operand.
            if ((!options_end)) && [[ ${words[i - 1]} == -* ]] && [[ ${words[i - 1]} != *=* ]] &&
                [[ -n $(_zyk_option_value "$(_zyk_help "$zyk" "$(_zyk_command "${operands[0]}")")" "${words[i - 1]}") ]]; then
                continue
            fi
            operands+=("$word")
        elif [[ $word == -- ]]; then
            options_end=1
        fi
    done
    local command=""
    ((${#operands[@]})) && command=$(_zyk_command "${operands[0]}")
    local help
    help=$(_zyk_help "$zyk" "$command")

    if [[ $cur != -* || $options_end == 1 ]] && [[ $prev == -* ]] && ((!options_end)); then
        case $(_zyk_option_value "$help" "$prev") in
        "") ;;
        DIR | FOLDER)
            COMPREPLY=($(compgen -d -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        FILE)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        CODE)
            COMPREPLY=($(compgen -W "auto en fr de zh zh-cn pt it ru es da nl cs" -- "$cur"))
            return
            ;;
        *)
            COMPREPLY=($(compgen -W "$(_zyk_option_choices "$help" "$prev")" -- "$cur"))
            return
            ;;
        esac
    fi

    if [[ $cur == -* ]] && ((!options_end)); then
        COMPREPLY=($(compgen -W "$(_zyk_option_lines <<<"$help" | grep -oE -- '(^|, | )--?[A-Za-z][a-z-]*' | tr -d ', ')" -- "$cur"))
        return
    fi

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "add list test extract delete comment info sfx help" -- "$cur"))
        return
    fi
    case ${#operands[@]} in
    1)
        if [[ $command == help ]]; then
            COMPREPLY=($(compgen -W "add list test extract delete comment info sfx" -- "$cur"))
            return
        fi
        # The archive: .zyk files, self-extracting programs and the folders that lead to them.
        local IFS=$'\n'
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[zZ][yY][kK]' -- "$cur")
            $(compgen -f -X '!*.[eE][xX][eE]' -- "$cur"))
        compopt -o filenames 2>/dev/null
        return
        ;;
    esac
    case $command in
    add)
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
        ;;
    list | test | extract | delete)
        local archive=${operands[1]}
        # As typed: without the quotes and backslashes that the shell takes away.
        if [[ $archive == \'*\' || $archive == \"*\" ]]; then
            archive=${archive:1:-1}
        else
            archive=$(sed -E 's/\\(.)/\1/g' <<<"$archive")
        fi
        archive=${archive/#\~/$HOME}
        [[ -f $archive ]] || return
        local IFS=$'\n' member
        COMPREPLY=()
        while IFS= read -r member; do
            [[ $member == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$member")")
        done < <(_zyk_members "$zyk" "$archive")
        ;;
    esac
}
complete -F _zyk zyk
