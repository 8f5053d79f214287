#!/usr/bin/env bash
# Times texmendo-check on a generated fixed-position file of 100 000 lines (or the count given):
# the Linux build of build/ and the Windows build of build-windows/ under Wine, each the best of five
# runs, and the ratio of the two (the target is at most 1.5); then the same without the time each takes
# to start (a run with --version), most of it Wine's own. Both builds must exist (scripts/setup.sh,
# scripts/windows.sh).
#
#   bench/windows-check.sh [LINES]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lines="${1:-100000}"
linux="$root/build/texmendo-check"
windows="$root/build-windows/texmendo-check.exe"
[ -f "$windows" ] || { echo "no $windows: run scripts/windows.sh first" >&2; exit 2; }
cmake --build "$root/build" --target bench_records texmendo-check >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/fixed.txt"
"$root/build/bench/bench_records" generate fixed "$file" "$lines" >/dev/null
cfg="$root/data/Tarvinel.cfg"
export LC_ALL=es_CL.UTF-8

# best COMMAND...: the shortest of five runs, in milliseconds. Status 1 (observations) is a result.
best() {
    local shortest="" start end status
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        status=0
        "$@" --layout fixed --cfg "$cfg" "$file" >"$work/out" 2>&1 || status=$?
        end=$(date +%s%N)
        if [ "$status" -gt 1 ]; then
            cat "$work/out" >&2
            exit 1
        fi
        local ms=$(((end - start) / 1000000))
        if [ -z "$shortest" ] || [ "$ms" -lt "$shortest" ]; then shortest=$ms; fi
    done
    echo "$shortest"
}
# The Wine server kept running for the runs, as Windows' kernel is; ended with them.
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/texmendo/wine}"
export TEXMENDO_QT_CACHE="${TEXMENDO_QT_CACHE:-$("$root/scripts/windows.sh" --qt-cache)}"
wineserver -p
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$root/scripts/wine-run.sh" "$windows" --version >/dev/null

# start COMMAND...: the shortest of three starts of the program with nothing to check, in milliseconds.
start() {
    local shortest="" begin end
    for _ in 1 2 3; do
        begin=$(date +%s%N)
        "$@" --version >/dev/null
        end=$(date +%s%N)
        local ms=$(((end - begin) / 1000000))
        if [ -z "$shortest" ] || [ "$ms" -lt "$shortest" ]; then shortest=$ms; fi
    done
    echo "$shortest"
}
linux_ms="$(best "$linux")"
windows_ms="$(best "$root/scripts/wine-run.sh" "$windows")"
linux_start="$(start "$linux")"
windows_start="$(start "$root/scripts/wine-run.sh" "$windows")"
ratio() { LC_ALL=C awk -v w="$1" -v l="$2" 'BEGIN { printf "%.2f", w / (l > 0 ? l : 1) }'; }
echo "texmendo-check, $lines fixed lines: Linux $linux_ms ms, Windows under Wine $windows_ms ms," \
    "ratio $(ratio "$windows_ms" "$linux_ms") (target at most 1.50)"
echo "  of which starting the program (--version): Linux $linux_start ms, Windows under Wine" \
    "$windows_start ms; the check alone: ratio $(ratio $((windows_ms - windows_start)) $((linux_ms - linux_start)))"
