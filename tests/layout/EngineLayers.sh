#!/bin/sh
# No include in the engine points upward. From the bottom: the types every
# layer shares (ArchiveTypes.h, FlagSet.h, Exceptions.h) and format/; crypto/;
# codec/; messages/ and the rest of the face; core/; read/; write/;
# operations/; the components (Extractor.h over read/, Archiver.h over all). Fails, naming the file and line, for an include
# of a higher layer.
engine=${1:?usage: EngineLayers.sh ENGINE_DIR}
cd "$engine" || exit 1
layer() {
    case "$1" in
    ArchiveTypes.h | FlagSet.h | Exceptions.h | format/*) echo 1 ;;
    crypto/*) echo 2 ;;
    codec/*) echo 3 ;;
    messages/*) echo 4 ;;
    core/*) echo 5 ;;
    read/*) echo 6 ;;
    write/*) echo 7 ;;
    operations/*) echo 8 ;;
    Extractor.h | Extractor.cpp | Archiver.h | Archiver.cpp) echo 9 ;;
    */*) echo 0 ;;
    *) echo 4 ;;
    esac
}
files=$(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
[ -n "$files" ] || { echo "no engine sources under $engine" >&2; exit 1; }
status=0
for file in $files; do
    own=$(layer "$file")
    if [ "$own" -eq 0 ]; then
        echo "$file: in a folder of no layer; give it one here" >&2
        status=1
    fi
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/' "$file" |
        sed -E 's/^([0-9]+):.*"engine\/([^"]+)".*/\1 \2/' > "${TMPDIR:-/tmp}/layers.$$"
    while read -r line header; do
        if [ "$(layer "$header")" -gt "$own" ]; then
            echo "$file:$line: includes engine/$header, a higher layer" >&2
            status=1
        fi
    done < "${TMPDIR:-/tmp}/layers.$$"
done
rm -f "${TMPDIR:-/tmp}/layers.$$"
exit $status
