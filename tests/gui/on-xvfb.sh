#!/bin/sh
# Runs a command on a private Xvfb screen of the given size with the openbox
# window manager, so that window sizes, frames and focus are real.
#   on-xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT]...
set -eu
size=$1
shift
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    echo "SKIP: Xvfb and openbox are needed"
    exit 0
fi
work=$(mktemp -d)
# Two X servers starting at once have been seen to leave one without its
# display: every test's server start takes this lock until its display is up.
exec 9>"${TMPDIR:-/tmp}/segmo-xvfb-start.lock"
flock 9
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 9>&- >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
wm=""
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
flock -u 9
exec 9>&-
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
