#!/bin/sh
# Runs every fuzz target of a fuzzing build for a bounded time:
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
# Each starts from the seeds of fuzz/corpus/<name> (new inputs go to
# BUILD_DIR/corpus/<name>, the tree's seeds stay as they are). An input that
# crashes, hangs or leaks is written to BUILD_DIR/artifacts/<name>/; copy it
# to fuzz/regressions/<name>/ once mended, so the normal tests replay it.
# Inputs are cut to a length of each target's own (-max_len): without it the
# largest regression input (350 KB, 600 KB) sets the length of every mutated
# input, and the catalogue target ran a few inputs a second. Each target's
# runs per second are printed.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$1
SECONDS_EACH=$2
failed=""
notRun=""
ran=0
for fuzzer in "$BUILD"/fuzz/fuzz-*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=${fuzzer##*/fuzz-}
    mkdir -p "$BUILD/corpus/$name" "$BUILD/artifacts/$name"
    # libFuzzer stops at once on a folder that is not there: a target
    # without regression inputs yet has no folder in the repository.
    set -- "$BUILD/corpus/$name"
    for seeds in "$ROOT/fuzz/corpus/$name" "$ROOT/fuzz/regressions/$name"; do
        [ -d "$seeds" ] && set -- "$@" "$seeds"
    done
    case $name in
        ProjectFile) maxLen=8192 ;; # a project of a few pages
        *) maxLen=4096 ;;
    esac
    # The full unwinder names Qt's frames in leak reports, so that the
    # suppression of Qt's JSON leak can match them; it costs nine tenths of
    # the speed, so only the JSON target takes it.
    case $name in
        ImportJson) fastUnwind=0 ;;
        *) fastUnwind=1 ;;
    esac
    echo "== $name: $SECONDS_EACH s, inputs up to $maxLen bytes"
    log="$BUILD/artifacts/$name.log"
    if ! ASAN_OPTIONS=fast_unwind_on_malloc=$fastUnwind \
        LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp" "$fuzzer" -max_len="$maxLen" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$name/" "$@" >"$log" 2>&1; then
        # A target that never ran an input found nothing: say so.
        if grep -q '^stat::number_of_executed_units' "$log"; then
            failed="$failed $name"
        else
            notRun="$notRun $name"
        fi
        tail -n 30 "$log"
    elif ! grep -q '^Done' "$log"; then
        notRun="$notRun $name"
        tail -n 30 "$log"
    fi
    ran=$((ran + 1))
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
    sed -n "s/^stat::average_exec_per_sec: *\([0-9]*\)/$name: \1 runs per second/p" "$log"
done
if [ "$ran" -eq 0 ]; then
    echo "no fuzz target in $BUILD/fuzz" >&2
    exit 1
fi
if [ -n "$notRun" ]; then
    echo "fuzz targets that did not run:$notRun (see $BUILD/artifacts/<name>.log)" >&2
fi
if [ -n "$failed" ]; then
    echo "fuzzing found inputs to mend in:$failed (see $BUILD/artifacts)" >&2
fi
if [ -n "$notRun" ] || [ -n "$failed" ]; then
    exit 1
fi
echo "fuzzing: $ran targets ran, no crash, hang or leak"
