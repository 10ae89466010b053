#!/usr/bin/env bash
# Debian ships no libpng for MinGW, so this cross-builds its patched source package into build/libpng.
set -euo pipefail
source "$(dirname "$0")/common.sh"

work=$build/libpng
[[ ! -f $work/complete ]] || exit 0

# The machine's own package sources, as source-code entries in a private folder: its settings stay as they are.
derive_sources() {
    local file
    mkdir -p "$work"/apt/{parts,lists/partial,cache}
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*; do
        [[ -f $file ]] || continue
        case $file in
        *.list) sed -n 's/^deb[[:space:]]/deb-src /p' "$file" ;;
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$file" ;;
        esac >"$work/apt/parts/${file##*/}"
    done
}

private_apt() {
    apt-get -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/parts" \
        -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" "$@"
}

say "Fetching Debian's libpng source"
rm -rf "$work"
derive_sources
cd "$work"
quietly libpng-update private_apt update || true # Third-party sources often carry no source code.
quietly libpng-source private_apt source libpng1.6/bookworm || die "could not fetch the source package libpng1.6"
mv libpng1.6-*/ source
rm -rf apt

say "Building libpng"
quietly libpng-configure cmake -S source -B objects -G Ninja --toolchain "$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
quietly libpng-build cmake --build objects --target install
touch complete
