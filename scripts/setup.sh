#!/usr/bin/env bash
# Installs what Texmendo needs on Debian, then configures and builds it into build/.
# Sourced by run.sh and test.sh; safe to run again (nothing is done twice).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(g++ cmake make qt6-base-dev libqt6test6 qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
          clang-format python3 python3-xlrd clang libclang-rt-14-dev dpkg-dev desktop-file-utils)

"$root/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)"
