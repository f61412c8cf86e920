#!/bin/sh
# The front ends (cli, ui, sfx, i18n) use the engine through its face only:
# the headers below. Fails, naming the file and line, when a front end
# includes any other engine header, and when it finds no engine include at
# all (a moved tree would otherwise pass by finding nothing).
src=${1:?usage: FrontEndIncludes.sh SOURCE_DIR}
# The face, and one header still used from below it: the built-in message
# texts (EnterCryptKey's English fallback).
allowed='
ArchiveTypes.h
Archiver.h
CustomSFXGenerator.h
Exceptions.h
Extractor.h
FileObject.h
FlagSet.h
LanguageDetection.h
Masks.h
Messages.h
Prompt.h
ScriptedPrompt.h
StoredNames.h
TerminalPrompt.h
TextFormat.h
VersionInfo.h
messages/MessageTexts.h
'
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]engine/' \
    "$src/cli" "$src/ui" "$src/sfx" "$src/i18n")
if [ -z "$found" ]; then
    echo "no front-end file includes an engine header under $src: wrong folder?" >&2
    exit 1
fi
status=0
printf '%s\n' "$found" | {
    while IFS= read -r line; do
        header=$(printf '%s\n' "$line" | sed -E 's/.*[<"]engine\/([^">]+)[">].*/\1/')
        if ! printf '%s\n' "$allowed" | grep -qxF "$header"; then
            echo "${line%%:#*}: includes engine/$header, which is not part of the engine's face" >&2
            status=1
        fi
    done
    exit $status
}
