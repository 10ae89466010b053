#!/usr/bin/env bash
# usage: ./test.sh [CTEST-ARGUMENT...]    checks the sources, then runs the tests under Wine
#        ./test.sh --bench                measures the release build
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
source "$root/scripts/wine.sh"

unset DISPLAY # The tests have their own.
if [[ -z ${IN_PRIVATE_NETWORK-} ]]; then
    "$root/build.sh"
    need_packages "${wine_packages[@]}" googletest clang-format clang-tidy
    restart_in_private_network "$@"
fi

start_desktop() {
    export LC_ALL=C.UTF-8
    use_prefix "$1"
    start_xvfb
    start_wine
}

if [[ ${1-} == --bench ]]; then
    quietly build-bench cmake --build "$build/release" --target Bench
    start_desktop bench
    install_package
    say "Measuring"
    wine "$build/release/stage/Simulator/Bench.exe"
    exit
fi

build_preset checked
"$root/scripts/lint.sh"
export IDLE_PROGRAM=$build/checked/tests/Idle.exe
start_desktop test
say "Running the tests"
cd "$root"
ctest --preset checked "$@"
