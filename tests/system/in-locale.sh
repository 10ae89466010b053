#!/usr/bin/env bash
# usage: in-locale.sh LOCALE PROGRAM [ARGUMENT...]
# Runs a Windows program on a server that was started in the locale, and then restores the usual one.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"
source "$root/scripts/wine.sh"

trap start_wine EXIT
locale=$1
shift
(
    { export LC_ALL=$locale; } 2>/dev/null # The locale need not be installed.
    start_wine
    wine "$@"
)
