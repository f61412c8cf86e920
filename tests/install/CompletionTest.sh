#!/usr/bin/env bash
# Completes zyk command lines with the bash and zsh completion as a shell would and checks
# what they offer: commands, options, the values of an option, archives for the archive
# and the members of the archive, each of which zyk takes back as that one member.
# Arguments: the zyk program, the folder of the completion files.
set -euo pipefail
zyk=$1 completion=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
mkdir "$folder/bin" "$folder/files"
ln -s "$zyk" "$folder/bin/zyk"
export PATH="$folder/bin:$PATH"
cd "$folder/files"
echo a >a.txt
echo b >"b c.txt"
echo s >"star*.txt"
zyk add ../my.zyk a.txt "b c.txt" "star*.txt" -q
echo text >../notes.txt
cd "$folder"

# The words offered for the last word of the command line, one a line, as the shell would
# insert them. bash: through bash-completion when it is installed, else alone.
bash_offers() {
    bash -c '
        [ -r /usr/share/bash-completion/bash_completion ] &&
            source /usr/share/bash-completion/bash_completion
        source "$0"
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _zyk
        printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion/zyk.bash" "$@"
}
# zsh: its completion system is replaced by stand-ins that print what is offered (compadd
# filters by the typed prefix and quotes for the shell itself, so those do not show here).
zsh_offers() {
    zsh -f -c '
        compadd() { while [[ $1 != -- ]]; do shift; done; shift; print -rl -- "$@"; }
        _files() { print -r -- "(files $*)"; }
        _directories() { print -r -- "(folders)"; }
        words=("$@"); CURRENT=$#; PREFIX=$words[-1]
        source "$0" | sort' "$completion/_zyk" "$@"
}

expect() {
    local shell=$1 expected=$2
    shift 2
    local offered
    offered=$("${shell}_offers" "$@" | paste -sd ' ')
    [ "$offered" = "$expected" ] || fail "$shell: '$*' offers '$offered', not '$expected'"
}

expect bash "add comment delete extract help info list sfx test" zyk ""
expect bash "extract" zyk ex
expect bash "--stdout" zyk x my.zyk --std
expect bash "ask existing overwrite skip update update-existing" zyk x my.zyk --overwrite ""
expect bash "none relative whole" zyk add my.zyk --paths ""
expect bash "bin files" zyk x my.zyk -o ""
expect bash "bin files my.zyk" zyk list ""
expect bash "a.txt b\\ c.txt star\\\\\\*.txt" zyk x my.zyk ""
expect bash "a.txt b\\ c.txt star\\\\\\*.txt" zyk x -o files my.zyk ""
expect bash "star\\\\\\*.txt" zyk t my.zyk st

if command -v zsh >/dev/null; then
    expect zsh "add comment delete extract help info list sfx test" zyk ""
    expect zsh "ask existing overwrite skip update update-existing" zyk x my.zyk --overwrite ""
    expect zsh "(folders)" zyk x my.zyk -o ""
    expect zsh "(files -g *.(zyk|ZYK|exe|EXE)(-.))" zyk list ""
    expect zsh "a.txt b c.txt star\\*.txt" zyk x my.zyk ""
    expect zsh "a.txt b c.txt star\\*.txt" zyk x 'my\.zyk' ""
    zsh_offers zyk x my.zyk --ov | grep -qx -- --overwrite || fail "zsh: --overwrite not offered"
else
    echo "zsh is not installed: its completion is not tried (scripts/bootstrap installs it)"
fi

# Each member offered selects that member alone: zyk takes back what was completed.
while IFS= read -r word; do
    member=$(eval "printf '%s' $word")
    listed=$(zyk list --json my.zyk "$member" | grep -c '"name"') ||
        fail "zyk does not take back the completed '$word'"
    [ "$listed" = 1 ] || fail "the completed '$word' selects $listed members"
done < <(bash_offers zyk x my.zyk "")

[ "$failures" -eq 0 ]
