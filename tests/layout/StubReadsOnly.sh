#!/bin/sh
# The self-extractor only reads: it links none of the writing code, so none
# of the texts only a writer reports may be in it. A text every reader has
# shows that the search would find one.
stub=${1:?usage: StubReadsOnly.sh ZYK_SFX}
grep -q "Could not uncompress Block" "$stub" || { echo "$stub: no reader's text found" >&2; exit 1; }
status=0
for text in "changed as we read it" "Could not compress Block" "is already stored as" \
    "a format-1 archive file holds at most"; do
    if grep -q "$text" "$stub"; then
        echo "$stub holds the writer's text \"$text\"" >&2
        status=1
    fi
done
exit $status
