#!/bin/sh
# Installs the Debian packages that Segmo needs:
#   install-deps.sh package   what building the Debian package needs
#   install-deps.sh [all]     also what the tests, fuzzing (clang with
#                             libFuzzer) and the package checks need
# Only missing packages are installed; the package lists are refreshed first
# because a new machine may have none. Another apt or dpkg at work is waited
# for, not taken as a failure.
set -eu

BUILD_PACKAGES="cmake make g++ pkg-config
qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev
qttools5-dev qttools5-dev-tools libqt5svg5-dev
libcurl4-openssl-dev libssl-dev openssl libmodbus-dev
fonts-wqy-microhei dpkg-dev git"
TEST_PACKAGES="xvfb openbox shared-mime-info x11-utils time
desktop-file-utils appstream libxml2-utils groff-base lintian poppler-utils
qttranslations5-l10n python3-pymodbus python3-serial python3-serial-asyncio socat
clang libclang-rt-14-dev clang-format"

case "${1:-all}" in
    package) PACKAGES=$BUILD_PACKAGES ;;
    all) PACKAGES="$BUILD_PACKAGES $TEST_PACKAGES" ;;
    *)
        echo "usage: $0 [package|all]" >&2
        exit 1
        ;;
esac

missing=""
for pkg in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "error: packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Up to ten minutes for another apt or dpkg (an unattended upgrade) to finish.
LOCK_WAIT="-o DPkg::Lock::Timeout=600"
# shellcheck disable=SC2086
$SUDO apt-get $LOCK_WAIT update
# shellcheck disable=SC2086
$SUDO apt-get $LOCK_WAIT install -y --no-install-recommends $missing
