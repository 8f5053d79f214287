#!/usr/bin/env bash
# Times texmendo-check on a generated fixed-position file of 100 000 lines (or the count given):
# the Linux build of build/ and the Windows build of build-windows/ under Wine, each the best of three
# runs, and the ratio of the two (the target is at most 1.5). Both builds must exist (scripts/setup.sh,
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

# best COMMAND...: the shortest of three runs, in milliseconds. Status 1 (observations) is a result.
best() {
    local shortest="" start end status
    for _ in 1 2 3; do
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
linux_ms="$(best "$linux")"
windows_ms="$(best "$root/scripts/wine-run.sh" "$windows")"
echo "texmendo-check, $lines fixed lines: Linux $linux_ms ms, Windows under Wine $windows_ms ms," \
    "ratio $(awk -v w="$windows_ms" -v l="$linux_ms" 'BEGIN { printf "%.2f", w / l }') (target at most 1.50)"
