#!/usr/bin/env bash
# Runs a program built for Windows under Wine, with the Qt and MinGW run-time DLLs of the build on its
# path: ctest's emulator for the tests of build-windows/, and the way to start texmendo.exe there.
#
#   scripts/wine-run.sh build-windows/texmendo-check.exe --version
#
# The Wine prefix is ~/.cache/texmendo/wine (WINEPREFIX overrides it). Accented file names need the C
# library's locale named by LC_ALL to exist (scripts/windows-test.sh makes es_CL.UTF-8).
set -euo pipefail
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+~-].*//')"
qt="${TEXMENDO_QT_CACHE:-$HOME/.cache/texmendo/qt6-mingw-$qt_version}"
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"

windows_path() {
    local path="$1"
    echo "Z:${path//\//\\}"
}
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/texmendo/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing here needs them, and Wine would ask to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$gcc_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
# Wine keeps the QT_ variables of Linux from Windows programs (they are the host's Qt's). The
# platform the tests ask for (offscreen) is set in the Windows environment of a prefix of its own,
# with Qt's messages and the tests' output on the standard streams, not Windows' debug log.
if [ -n "${QT_QPA_PLATFORM:-}" ]; then
    export WINEPREFIX="$WINEPREFIX-$QT_QPA_PLATFORM"
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.texmendo-environment" ]; then
            wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d "$QT_QPA_PLATFORM" /f >/dev/null 2>&1
            wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.texmendo-environment"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
