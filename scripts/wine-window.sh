#!/usr/bin/env bash
# Starts a Texmendo window program for Windows under Wine on an X server of its own (Xvfb) and
# succeeds when its main window shows within a minute; then ends it and the X server.
#
#   scripts/wine-window.sh [--screenshot FILE.xwd] PROGRAM.exe [WINE...]
#
# WINE is the command that runs it (default: scripts/wine-run.sh, the build's DLLs on its path).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
screenshot=""
if [ "${1:-}" = "--screenshot" ]; then
    screenshot="$2"
    shift 2
fi
program="$1"
shift
runner=("$@")
[ ${#runner[@]} -gt 0 ] || runner=("$root/scripts/wine-run.sh")

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
log="$(mktemp)"
export DISPLAY="$display"
# The window program, not the tests' offscreen platform.
env -u QT_QPA_PLATFORM "${runner[@]}" "$program" >"$log" 2>&1 &
started=$!
cleanup() {
    kill "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT
shown=0
for _ in $(seq 60); do
    if xdotool search --onlyvisible --name '^Texmendo' >/dev/null 2>&1; then
        shown=1
        break
    fi
    sleep 1
done
if [ "$shown" -ne 1 ]; then
    cat "$log" >&2
    echo "wine-window: $program showed no main window" >&2
    exit 1
fi
if [ -n "$screenshot" ]; then
    sleep 3 # drawn
    xwd -root -silent >"$screenshot"
fi
