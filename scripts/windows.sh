#!/usr/bin/env bash
# Builds Texmendo for 64-bit Windows on Debian 12, with Debian's packages only, into build-windows/.
#
#   scripts/windows.sh                      Qt for Windows (the first time), then texmendo.exe and
#                                           texmendo-check.exe
#   scripts/windows.sh --test               also the tests, built for Windows and run under Wine
#   scripts/windows.sh --package            also the zip and the setup program
#   scripts/windows.sh --qt                 only Qt for Windows
#   scripts/windows.sh --qt-cache           prints the folder of Qt for Windows, built or not
#
# Qt 6 base for Windows is built once from Debian's source package into $TEXMENDO_QT_CACHE (default
# ~/.cache/texmendo/qt6-mingw-<version>) and reused until the version changes. That first build takes
# a little over an hour on two cores.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"

qt_cache_folder() {
    local version
    version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+~-].*//')"
    echo "${TEXMENDO_QT_CACHE:-$HOME/.cache/texmendo/qt6-mingw-$version}"
}

want_test=0 want_package=0 qt_only=0
for arg in "$@"; do
    case "$arg" in
        --test) want_test=1 ;;
        --package) want_package=1 ;;
        --qt) qt_only=1 ;;
        --qt-cache) qt_cache_folder; exit 0 ;;
        *) echo "usage: $0 [--test] [--package] [--qt] [--qt-cache]" >&2; exit 2 ;;
    esac
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(cmake ninja-build dpkg-dev g++ qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          g++-mingw-w64-x86-64-posix mingw-w64-tools librsvg2-bin icoutils wine wine64 nsis zip unzip
          locales xvfb xdotool x11-apps)
"$root/scripts/install-packages.sh" "${packages[@]}"

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+~-].*//')"
qt="$(qt_cache_folder)"
toolchain="$root/cmake/mingw-w64.cmake"
# Debian keeps the host Qt's CMake files under the multiarch folder.
host_cmake="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"

build_qt() {
    local work="$HOME/.cache/texmendo/qt6-mingw-$qt_version.work"
    echo "Building Qt $qt_version for Windows into $qt (a little over an hour on two cores)"
    local started=$SECONDS
    # Debian's source package; its deb-src line lives in a sources file of its own.
    local list=/etc/apt/sources.list.d/texmendo-deb-src.sources
    if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
        as_root tee "$list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    fi
    mkdir -p "$work"
    local src
    src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    if [ -z "$src" ]; then
        (cd "$work" && apt-get source -qq "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)")
        src="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    fi
    rm -rf "$work/build"
    # Only what Texmendo uses: Core, Gui, Widgets, Concurrent and Test. Debian's source leaves out
    # wintab.h (tablet events), and the Windows platform plugin needs dynamicgl off with OpenGL off.
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt.tmp" \
        -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF \
        >"$work/configure.log"
    nice -n 19 cmake --build "$work/build" -j"$(nproc)"
    rm -rf "$qt.tmp"
    cmake --install "$work/build" >/dev/null
    rm -rf "$qt"
    mv "$qt.tmp" "$qt"
    rm -rf "$work"
    echo "Qt for Windows built in $(((SECONDS - started) / 60)) minutes"
}

[ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] || build_qt
[ "$qt_only" -eq 1 ] && exit 0

# Qt's own texts in Spanish, for the tests as for the packages: Debian's files serve every system.
mkdir -p "$qt/translations"
cp -u /usr/share/qt6/translations/qtbase_es.qm "$qt/translations/"

version="$(sed -n 's/^project(Texmendo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
emulator="$root/scripts/wine-run.sh"
export TEXMENDO_QT_CACHE="$qt"

echo "Building Texmendo $version for Windows into $build"
cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
nice -n 19 cmake --build "$build" -j"$(nproc)" --target texmendo texmendo-check

if [ "$want_test" -eq 1 ]; then
    nice -n 19 cmake --build "$build" -j"$(nproc)"
    "$root/scripts/windows-test.sh" "$build"
fi
if [ "$want_package" -eq 1 ]; then
    "$root/scripts/windows-package.sh" "$build" "$version"
fi
