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

# Wine's desktop process, started by an earlier program without an X server, would keep this one
# from showing windows: wait until the prefix's earlier programs are gone.
WINEPREFIX="${WINEPREFIX:-$HOME/.cache/texmendo/wine}" timeout 60 wineserver -w || true

# An X server on a display that it finds free itself.
number="$(mktemp)"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$number" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$number" ] && break
    sleep 0.2
done
export DISPLAY=":$(head -n1 "$number")"
rm -f "$number"
log="$(mktemp)"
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
