#!/bin/sh
# Builds the Debian package twice from the commit that is checked out, as
# `make package UPDATE_KEY=...` builds a release: in two folders of different
# names and depths, at two times, under umask 022 and 002. The two .deb files
# must be the same byte for byte; where they differ, the files that differ
# are named. (Both name one maker's key: a build without one makes a
# throw-away key of its own, which differs every time.)
# Usage: check-reproducible.sh [WORK_DIR]   (default: a new folder in /tmp)
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
source=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel 2>/dev/null) || {
    echo "SKIP: not a git checkout: the package of a commit is built twice"
    exit 0
}
work=${1:-$(mktemp -d /tmp/segmo-reproducible-XXXXXX)}
[ $# -gt 0 ] || trap 'rm -rf "$work"' EXIT

mkdir -p "$work"
openssl genpkey -algorithm ed25519 -out "$work/maker.pem"
openssl pkey -in "$work/maker.pem" -pubout -out "$work/maker-public.pem"

build() { # FOLDER UMASK
    rm -rf "$1"
    git clone -q --no-hardlinks "$source" "$1"
    git -C "$1" checkout -q "$(git -C "$source" rev-parse HEAD)"
    (umask "$2" && make -C "$1" package UPDATE_KEY="$work/maker-public.pem" >"$1.log" 2>&1) ||
        { tail -40 "$1.log" >&2; fail "make package in $1"; }
    ls "$1"/build-package/segmo_*.deb
}

first=$(build "$work/a" 022)
second=$(build "$work/second/folder/with/a/longer/name" 002)
if cmp -s "$first" "$second"; then
    echo "reproducible: $(basename "$first") ($(wc -c <"$first") bytes), built twice alike"
    exit 0
fi
echo "The two packages differ:" >&2
for deb in "$first" "$second"; do
    mkdir -p "$deb.x/control"
    dpkg-deb -x "$deb" "$deb.x/data"
    dpkg-deb -e "$deb" "$deb.x/control"
    dpkg-deb -c "$deb" | sort -k6 >"$deb.list"
done
diff "$first.list" "$second.list" >&2 || true
diff -r -q "$first.x" "$second.x" >&2 || true
fail "the package is not reproducible"
