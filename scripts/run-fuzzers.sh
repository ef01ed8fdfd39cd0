#!/bin/sh
# Runs every fuzz target of a fuzzing build for a bounded time:
#   scripts/run-fuzzers.sh BUILD_DIR SECONDS
# Each starts from the seeds of fuzz/corpus/<name> (new inputs go to
# BUILD_DIR/corpus/<name>, the tree's seeds stay as they are). An input that
# crashes, hangs or leaks is written to BUILD_DIR/artifacts/<name>/; copy it
# to fuzz/regressions/<name>/ once mended, so the normal tests replay it.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$1
SECONDS_EACH=$2
failed=""
for fuzzer in "$BUILD"/fuzz/fuzz-*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=${fuzzer##*/fuzz-}
    mkdir -p "$BUILD/corpus/$name" "$BUILD/artifacts/$name"
    echo "== $name: $SECONDS_EACH s"
    # The full unwinder names Qt's frames in leak reports, so that the
    # suppressions can match them.
    if ! ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp" \
        "$fuzzer" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/artifacts/$name/" \
        "$BUILD/corpus/$name" "$ROOT/fuzz/corpus/$name" "$ROOT/fuzz/regressions/$name" \
        >"$BUILD/artifacts/$name.log" 2>&1; then
        failed="$failed $name"
        tail -n 30 "$BUILD/artifacts/$name.log"
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$BUILD/artifacts/$name.log" || true
done
if [ -n "$failed" ]; then
    echo "fuzzing found inputs to mend in:$failed (see $BUILD/artifacts)" >&2
    exit 1
fi
echo "fuzzing: no crash, hang or leak"
