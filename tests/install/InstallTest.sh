#!/usr/bin/env bash
# Installs the build into a temporary prefix (with a blank in its name, as a user's may
# have) and checks what the desktop, the package and man need from the installed files.
# Arguments: the cmake program, the build folder, the project's version.
set -euo pipefail
cmake=$1 build=$2 version=$3

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
prefix="$folder/my prefix"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

share="$prefix/share"
# Installed where the desktop looks, the MIME database is brought up to date at once.
XDG_DATA_DIRS="$share:/usr/share" "$cmake" --install "$build" --prefix "$prefix" >/dev/null
[ -s "$share/mime/mime.cache" ] || fail "the install did not update the MIME database"
# Anywhere else, it says what to do.
note=$(XDG_DATA_DIRS=/usr/share "$cmake" --install "$build" --prefix "$folder/elsewhere")
grep -q "update-mime-database $folder/elsewhere/share/mime" <<<"$note" ||
    fail "the install into another prefix does not say how to register .zyk: $note"

# Both programs answer without a display.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${headless[@]}" "$prefix/bin/zyk" --version)" = "zyk $version" ] || fail "zyk --version"
[ "$("${headless[@]}" "$prefix/bin/quenvar" --version)" = "quenvar $version" ] ||
    fail "quenvar --version"
"${headless[@]}" "$prefix/bin/quenvar" --help | grep -q "^Usage: .*quenvar \[options\] \[archive\]" ||
    fail "quenvar --help"

entry="$share/applications/quenvar.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
# The entry names the installed program exactly as that program names itself.
grep -qxF "Exec=\"$prefix/bin/quenvar\" %F" "$entry" || fail "Exec line of $entry"
grep -qxF "Exec=\"$prefix/bin/quenvar\" --extract-here %F" "$entry" || fail "Extract here in $entry"
# Every language of the interface names the program's kind and what it does.
for language in cs da de es fr it nl pt ru zh_CN zh_TW; do
    for key in "GenericName\\[$language\\]" "Comment\\[$language\\]"; do
        grep -q "^$key=." "$entry" || fail "$entry lacks $key"
    done
done

# The file managers' menus come from the entry's actions and call the installed program.
actions=("$share/kio/servicemenus/quenvar-archive.desktop"
    "$share/kio/servicemenus/quenvar-files.desktop" "$share/nemo/actions/quenvar-extracthere.nemo_action"
    "$share/nemo/actions/quenvar-extractto.nemo_action" "$share/nemo/actions/quenvar-compress.nemo_action")
for file in "${actions[@]}"; do
    grep -q "^Exec=\"$prefix/bin/quenvar\" --[a-z-]* .*%F$" "$file" || fail "Exec line of $file"
    grep -q "^Name\[de\]=." "$file" || fail "$file lacks its German name"
done
grep -qx "MimeType=application/x-zyk;" "${actions[0]}" || fail "the archive menu is not for archives"
script="$share/velmora/nautilus-scripts/Quenvar/Extract here"
[ -x "$script" ] && grep -qF "exec '$prefix/bin/quenvar' --extract-here \"\$@\"" "$script" ||
    fail "the Nautilus script $script"
grep -qx "MimeType=application/x-zyk;" "$entry" || fail "MimeType line of $entry"
grep -qx "Icon=quenvar" "$entry" || fail "Icon line of $entry"

mime="$share/mime/packages/quenvar-zyk.xml"
xmllint --noout "$mime" || fail "xmllint $mime"
value() { xmllint --xpath "string($1)" "$mime"; }
[ "$(value "//*[local-name()='mime-type']/@type")" = "application/x-zyk" ] || fail "MIME type name"
[ "$(value "//*[local-name()='glob']/@pattern")" = "*.zyk" ] || fail "MIME glob"
[ "$(value "//*[local-name()='match']/@offset")" = "0" ] || fail "MIME magic offset"
[ "$(value "//*[local-name()='match']/@value")" = '\x38\x12\x00\x00' ] || fail "MIME magic value"
[ "$(value "//*[local-name()='generic-icon']/@name")" = "package-x-generic" ] || fail "MIME generic icon"
[ "$(value "count(//*[local-name()='comment'])")" = 12 ] || fail "MIME comment in every language"
# With the desktop's database built from the installed type, an archive is known by its
# name and, under any other name, by its first bytes.
XDG_DATA_DIRS="$share" update-mime-database "$share/mime" || fail "update-mime-database"
echo "some text" >"$folder/file.txt"
"$prefix/bin/zyk" add "$folder/a.zyk" "$folder/file.txt" --quiet
cp "$folder/a.zyk" "$folder/a.bin"
for file in a.zyk a.bin; do
    type=$(XDG_DATA_HOME="$folder/home" XDG_DATA_DIRS="$share:/usr/share" \
        gio info -a standard::content-type "$folder/$file" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "application/x-zyk" ] || fail "$file is taken for ${type:-nothing}"
done

# PNG pictures of the size their folder names: width and height from the PNG header.
picture_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
for name in apps/quenvar mimetypes/application-x-zyk; do
    [ -s "$share/icons/hicolor/scalable/$name.svg" ] || fail "missing scalable/$name.svg"
    for size in 16 22 24 32 48 64 128 256; do
        png="$share/icons/hicolor/${size}x$size/$name.png"
        if [ ! -s "$png" ]; then
            fail "missing $png"
        elif [ "$(picture_size "$png")" != "${size}x$size" ]; then
            fail "$png is $(picture_size "$png")"
        fi
    done
done

for document in help.html copyright changelog.gz; do
    [ -s "$share/doc/velmora/$document" ] || fail "missing $share/doc/velmora/$document"
done
grep -qF "Files: /usr/share/doc/velmora/help.html" "$share/doc-base/velmora" &&
    fail "the doc-base entry names /usr, not the prefix"
grep -qxF "Files: $share/doc/velmora/help.html" "$share/doc-base/velmora" || fail "the doc-base entry"
[ -s "$share/metainfo/org.example.velmora.quenvar.metainfo.xml" ] || fail "missing the AppStream file"
[ -s "$share/bash-completion/completions/zyk" ] || fail "missing the bash completion"
[ -s "$share/zsh/site-functions/_zyk" ] || fail "missing the zsh completion"

for manual in "$share/man/man1/zyk.1.gz" "$share/man/man1/quenvar.1.gz"; do
    warnings=$(zcat "$manual" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$manual does not format cleanly: $warnings"
done
# quenvar's page names each of its options.
source=$(zcat "$share/man/man1/quenvar.1.gz" | sed 's/\\-/-/g')
for option in $("${headless[@]}" "$prefix/bin/quenvar" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$source" || fail "quenvar's manual page lacks $option"
done
manual="$share/man/man1/zyk.1.gz"
# Every command and every option zyk knows is described.
source=$(zcat "$manual" | sed 's/\\-/-/g')
commands=$("$prefix/bin/zyk" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on && /^  [a-z]/ { print $1 }')
for command in $commands; do
    grep -q "^\.BI \"$command " <<<"$source" || fail "the manual page lacks the command $command"
done
for option in $("$prefix/bin/zyk" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$source" || fail "the manual page lacks $option"
done

[ "$failures" -eq 0 ]
