#!/bin/sh
# A release names the maker's update key: configured as `make package
# UPDATE_KEY=FILE` configures it, the update library accepts an installer
# signed with the matching private key and refuses one signed with any other
# (the installer tests of this build, run against that library).
# Usage: test-release-key.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d /tmp/segmo-release-key-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

openssl genpkey -algorithm ed25519 -out "$work/maker.pem"
openssl pkey -in "$work/maker.pem" -pubout -out "$work/maker-public.pem"
openssl genpkey -algorithm ed25519 -out "$work/other.pem"

# What `make package UPDATE_KEY=maker-public.pem` configures.
cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEGMO_TESTS=OFF \
    -DSEGMO_UPDATE_PUBLIC_KEY="$work/maker-public.pem" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure with the maker's key"; }
grep -q "cannot be verified" "$work/configure.log" && fail "the maker's key was not taken"
grep -q '^#define SEGMO_MAKERS_UPDATE_KEY 1$' "$work/build/generated/SegmoBuild.h" ||
    fail "the build does not know it has the maker's key"
cmake --build "$work/build" --target ZtVersion -j "$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -30 "$work/build.log" >&2; fail "build ZtVersion.dll"; }

run_installer_test() {
    SEGMO_TEST_ZTVERSION="$work/build/bin/ZtVersion.dll" SEGMO_TEST_SIGNING_KEY="$1" \
        QT_QPA_PLATFORM=offscreen "$build/tests/TestInstallerDownload" \
        installerStartsAndEndsTheHost >"$work/test.log" 2>&1
}
run_installer_test "$work/maker.pem" ||
    { cat "$work/test.log" >&2; fail "an installer signed with the maker's key was refused"; }
if run_installer_test "$work/other.pem"; then
    fail "an installer signed with another key was started"
fi
grep -q "没有有效的签名" "$work/test.log" ||
    { cat "$work/test.log" >&2; fail "another key's installer was not refused for its signature"; }
echo "PASS: the maker's key is built in; other keys are refused"
