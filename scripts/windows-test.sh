#!/usr/bin/env bash
# The Windows build's tests under Wine (run by windows.sh --test):
# - every test of build-windows/ through ctest, Wine being the build's emulator, the window tests on
#   Qt's offscreen platform;
# - texmendo-check.exe against the Linux build's texmendo-check on the test data: the same output,
#   byte for byte, the same exit status and the same messages (file names in them with backslashes);
# - texmendo.exe on an X server (Xvfb) shows its main window, drawn by Qt's Windows platform plugin.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-windows}"
run="$root/scripts/wine-run.sh"

fail() {
    echo "windows-test: $*" >&2
    exit 1
}

# Wine reads file names given to it by the C library's locale: without es_CL.UTF-8 it garbles the
# accented ones.
if ! locale -a | grep -qx 'es_CL.utf8'; then
    localedef -i es_CL -f UTF-8 es_CL.UTF-8
fi
export LC_ALL=es_CL.UTF-8
# The prefix is made once before the tests, so that no test spends its time making it.
"$run" wineboot --init >/dev/null 2>&1 || true
QT_QPA_PLATFORM=offscreen "$run" wineboot --init >/dev/null 2>&1 || true

(cd "$build" && ctest --output-on-failure -j"$(nproc)")

# texmendo-check: the Linux build is the reference.
linux_check="$root/build/texmendo-check"
[ -x "$linux_check" ] || "$root/scripts/setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Nóminas"
cp "$root/tests/cli/data/clean.txt" "$work/Nóminas/enero 2026.txt"
cp "$root/tests/ui/data/three_faults.txt" "$work/Nóminas/febrero.txt"
cfg="$root/tests/support/data/Tarvinel.cfg"
cases=(
    "--version"
    "--cfg $cfg tests/cli/data/clean.txt"
    "--list --cfg $cfg tests/ui/data/three_faults.txt"
    "--layout fixed --cfg $cfg tests/io/data/canonical_fixed_es_CL.txt"
    "--layout separated --list --cfg $cfg tests/io/data/canonical_separated_es_CL.txt"
    "--cfg $cfg tests/io/data/canonical_fixed_es_CL.txt tests/io/data/canonical_separated_es_CL.txt"
    "--list --cfg $cfg tests/io/data/short_line_103.txt tests/io/data/lone_cr.txt"
    "--cfg $cfg tests/io/data/nacion_letter_line_3.txt"
    "--cfg $cfg tests/cli/data/missing.txt"
    "--layout sideways tests/cli/data/clean.txt"
    "--format csv --encoding cp1252 --cfg $cfg tests/ui/data/three_faults.txt tests/cli/data/clean.txt"
    "--list --cfg $cfg --compare tests/cli/data/clean.txt tests/ui/data/three_faults.txt"
    "--cfg $cfg tests/io/data"
)
compare() {
    local n="$1"
    shift
    local linux_status=0 windows_status=0
    "$linux_check" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    "$run" "$build/texmendo-check.exe" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_status=$?
    # Messages name files as each system writes them: Windows with backslashes.
    tr '\\' / <"$work/windows.err" >"$work/windows.err.slashes"
    mv "$work/windows.err.slashes" "$work/windows.err"
    if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
        ! cmp -s "$work/linux.err" "$work/windows.err"; then
        diff "$work/linux.out" "$work/windows.out" || true
        diff "$work/linux.err" "$work/windows.err" || true
        fail "texmendo-check $* (case $n): status $windows_status on Windows, $linux_status on Linux"
    fi
}
cd "$root"
n=0
for arguments in "${cases[@]}"; do
    n=$((n + 1))
    # shellcheck disable=SC2086 # the cases are words
    compare "$n" $arguments
done
(cd "$work" && compare accented --list --cfg "$cfg" "Nóminas/enero 2026.txt" "Nóminas/febrero.txt")
echo "windows-test: texmendo-check.exe gives the Linux build's output on $((n + 1)) cases"

# The window program on an X server: its main window shows, drawn by the Windows platform plugin.
screenshot=()
[ -z "${TEXMENDO_SCREENSHOT:-}" ] || screenshot=(--screenshot "$TEXMENDO_SCREENSHOT")
"$root/scripts/wine-window.sh" "${screenshot[@]}" "$build/texmendo.exe"
echo "windows-test: texmendo.exe shows its main window"
