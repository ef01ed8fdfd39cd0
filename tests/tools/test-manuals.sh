#!/bin/sh
# The manuals the build renders beside Segmo: PDF files with pages, the user
# manual with every picture its source names, stamped with the date of the
# sources: two renderings a second apart are the same bytes.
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
    # A sanitized build's leak checker would fail on Qt's own leaks, as in the build.
    SOURCE_DATE_EPOCH=1765000000 QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        "$bin/make-manuals" manual "$source" "$work/$run.pdf" 2>/dev/null || fail "make-manuals"
    [ "$run" = 2 ] || sleep 1
done
grep -aq '/CreationDate (D:20251206054640Z)' "$work/1.pdf" || fail "not stamped with SOURCE_DATE_EPOCH"
cmp -s "$work/1.pdf" "$work/2.pdf" || fail "two renderings differ"
echo "manuals: ok"
