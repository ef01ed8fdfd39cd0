#!/bin/sh
# The manuals the build renders beside Segmo: PDF files with pages, the user
# manual with every picture its source names.
#   test-manuals.sh PROGRAM_DIR MANUAL_SOURCE
set -eu
bin=$1
source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
for pdf in Kavio.pdf KavioProductV1.pdf; do
    [ "$(head -c 5 "$bin/$pdf")" = "%PDF-" ] || fail "$pdf is no PDF"
    pages=$(grep -ac '/Type /Page\b' "$bin/$pdf" || true)
    [ "$pages" -ge 1 ] || fail "$pdf has no page"
done
[ "$(grep -ac '/Type /Page\b' "$bin/Kavio.pdf")" -ge 2 ] || fail "the manual is one page"
pictures=$(grep -c '^!\[' "$source")
images=$(grep -ac '/Subtype /Image' "$bin/Kavio.pdf" || true)
[ "$images" -eq "$pictures" ] || fail "the manual shows $images of $pictures pictures"
echo "manuals: ok"
