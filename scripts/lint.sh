#!/usr/bin/env bash
# Checks the direction of includes, the formatting, and clang-tidy's findings. Needs the checked build.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"

product=(framework resources external app diagnostics window plugin companions)

# may_include FOLDER ALLOWED: the sources in and below the folder include from exactly those folders.
may_include() {
    if grep -rn '^#include "' "$1" | grep -vE "#include \"($2)/[^/]+\""; then
        die "$1/ may include only from $2"
    fi
}

say "Checking includes and formatting"
base='framework|resources|external'
may_include framework framework
may_include resources resources
may_include external 'framework|external'
may_include app "$base|app"
may_include diagnostics "$base|app|diagnostics(/[a-z]+)?"
for group in diagnostics/*/; do
    may_include "${group%/}" "$base|app|diagnostics|${group%/}"
done
may_include window/controls "$base|window/controls"
for folder in window plugin; do
    may_include $folder "$base|app|diagnostics|window|window/controls|$folder"
done
for companion in companions/*/; do
    may_include "${companion%/}" "$base|${companion%/}(/[a-z]+)?"
done
find "${product[@]}" tests \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

# It takes a while, so it is skipped while no source has changed since it last found nothing.
stamp=$build/checked/tidy.stamp
state=$(find .clang-tidy "${product[@]}" -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum)
[[ ! -f $stamp || $(<"$stamp") != "$state" ]] || exit 0

say "Running clang-tidy"
headers=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include/c++
find "${product[@]}" -name '*.cpp' -print0 | quietly clang-tidy xargs -0 -n 1 -P "$(nproc)" \
    clang-tidy --quiet -p "$build/checked" --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-Wno-everything \
    "--extra-arg=-isystem$headers" "--extra-arg=-isystem$headers/x86_64-w64-mingw32"
echo "$state" >"$stamp"
