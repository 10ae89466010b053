#!/usr/bin/env bash
# Installs the package into a private Wine prefix, adds a simulated adapter, and starts the tool.
# With a display the window is yours. Without one, all eight tests are run in it and their rows printed.
#
# usage: ./run.sh [FAULT]     FAULT: something for the simulated adapter to suffer from
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
source "$root/scripts/wine.sh"

(($# <= 1)) || die "usage: ./run.sh [FAULT]"

if [[ -z ${IN_PRIVATE_NETWORK-} ]]; then
    "$root/build.sh"
    need_packages "${wine_packages[@]}"
    restart_in_private_network "$@"
fi

use_prefix run
mode=show
if [[ -z ${DISPLAY-} ]]; then
    mode=drive
    export LC_ALL=C.UTF-8
    start_xvfb
fi
start_wine
install_package

wine "$build/release/stage/Simulator/Demo.exe" $mode "$@" | while IFS= read -r line; do
    [[ $line != 'Log: '* ]] || line="Log: $(realpath -m "$(wine winepath -u "${line#Log: }" </dev/null)")"
    printf '%s\n' "$line"
done
