#!/usr/bin/env bash
# Builds the module, its companions and build/velquist.msi, installing the tools that it lacks.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

need_packages g++-mingw-w64-x86-64-posix libz-mingw-w64-dev cmake ninja-build dpkg-dev python3 fp-utils wixl msitools
"$root/scripts/libpng.sh"
build_preset release
