#!/bin/bash
# Completes segmo-cli command lines through the completion script and checks
# the offered words. The ids of --vendor and --plc come from the segmo-cli of
# PROGRAM_DIR.
# Usage: test-completion.sh SCRIPT PROGRAM_DIR
set -u
script=$1
PATH="$2:$PATH"
cd "$(mktemp -d)" || exit 1
touch a.kavio b.hex notes.txt pages.csv
# shellcheck source=/dev/null
source "$script"
failures=0

complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _segmo_cli
    ((${#COMPREPLY[@]} == 0)) && return
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
    local expected=$1
    shift
    local got
    got=$(complete_line "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$*' offered '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

expect "compile " segmo-cli com
expect "decode download " segmo-cli d
expect "a.kavio b.hex " segmo-cli download ""
expect "--version " segmo-cli --v
expect "--help --json --output " segmo-cli compile --
expect "a.kavio " segmo-cli compile ""
expect "b.hex " segmo-cli decode ""
expect "COM1 COM10 COM11 COM12 COM13 COM14 COM15 COM16 COM17 COM18 COM19 " segmo-cli download a.kavio --port COM1
expect "import info " segmo-cli help i
expect "" segmo-cli ports ""
expect "0 1 2 3 4 " segmo-cli new p --vendor ""
expect "0 1 " segmo-cli new p --plc ""
expect "0 1 " segmo-cli new p --vendor 1 --plc ""
expect "0 " segmo-cli new p --vendor 2 --plc ""
expect "csv html pdf " segmo-cli report a.kavio --format ""
expect "--format " segmo-cli report a.kavio --f
expect "pages " segmo-cli pa
expect "a.kavio " segmo-cli pages ""
expect "--help --import --output " segmo-cli pages a.kavio --
expect "pages.csv " segmo-cli pages a.kavio --import ""
if ((failures > 0)); then
    exit 1
fi
echo "completion: all cases pass"
