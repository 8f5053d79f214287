#!/usr/bin/env bash
# Makes the Debian package build/texmendo_<version>_amd64.deb: installs what is missing and builds
# as setup.sh does, then CPack's DEB generator over the install rules of cmake/Packaging.cmake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root/build"
cpack -G DEB
