# What the three commands share: saying what happens, installing what is missing, and building.
# Sourced, not run.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
mkdir -p "$build/logs"

say() { printf '==> %s\n' "$*" >&2; }

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# quietly NAME COMMAND...: keeps the command's output in build/logs/NAME.log, and shows it only on failure.
quietly() {
    local log=$build/logs/$1.log
    shift
    "$@" >"$log" 2>&1 || {
        tail -n 60 "$log" >&2
        return 1
    }
}

need_packages() {
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local advice="these Debian packages are missing and could not be installed: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || die "$advice"
        as_root=(sudo)
    fi
    say "Installing ${missing[*]}"
    # One unreachable source fails the update, but the others may still have all that we need.
    quietly apt-update "${as_root[@]}" apt-get update || true
    quietly apt-install "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" || die "$advice"
}

# build_preset NAME: configures the CMake preset if need be, and builds it.
build_preset() {
    say "Building ($1)"
    [[ -f $build/$1/build.ninja ]] || quietly "configure-$1" cmake -S "$root" --preset "$1"
    quietly "build-$1" cmake --build "$build/$1"
}
