# A private Wine, on a private X server where asked for. Sourced after common.sh.

wine_packages=(wine wine64 fonts-wine fonts-liberation2 xvfb iproute2)

# No download prompts, no menu entries in the user's home, and a crash ends the process instead of waiting
# in a debugger.
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
export XDG_CACHE_HOME=$build/cache

xvfb_pid=

# Of the ways to a display, only its socket file leads out of a private network.
display_is_reachable_privately() {
    [[ -z ${DISPLAY-} ]] || [[ $DISPLAY =~ ^(unix)?:([0-9]+) && -S /tmp/.X11-unix/X${BASH_REMATCH[2]} ]]
}

can_send_echoes() {
    local kind
    for kind in RAW DGRAM; do
        ! python3 -c "from socket import *; socket(AF_INET, SOCK_$kind, IPPROTO_ICMP)" 2>/dev/null || return 0
    done
    return 1
}

# restart_in_private_network ARGUMENT...: starts this script again, with IN_PRIVATE_NETWORK set, in a network that
# has only loopback. There any user may send echoes, and none can leave the machine; nor can anything be fetched.
# Returns only where that cannot be had.
restart_in_private_network() {
    local enter=(unshare --map-current-user --net --keep-caps bash -c 'ip link set lo up && exec "$@"' bash)
    if display_is_reachable_privately && "${enter[@]}" test -w "$build" 2>/dev/null; then
        IN_PRIVATE_NETWORK=yes exec "${enter[@]}" bash "$0" "$@"
    fi
    can_send_echoes || say "Wine cannot have a private network here, and you may not send echo requests without" \
        "one, so whatever pings will fail. To allow them: sudo sysctl net.ipv4.ping_group_range='$(id -g) $(id -g)'"
}

stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w
}

stop_all() {
    stop_wine
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}

# use_prefix NAME: Wine lives in build/wine/NAME from here on, and ends with this script.
use_prefix() {
    mkdir -p "$build/wine"
    export WINEPREFIX=$build/wine/$1
    mkdir -p "$WINEPREFIX"
    trap stop_all EXIT
    trap 'exit 130' INT TERM
}

start_xvfb() {
    local number announcement=$WINEPREFIX.display
    rm -f "$announcement"
    mkfifo "$announcement"
    # No socket file: in a private network every display number looks free, and it would replace the user's own.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -nolisten unix -noreset 3>"$announcement" \
        >"$build/logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r number <"$announcement" || die "Xvfb did not start; see build/logs/xvfb.log"
    rm -f "$announcement"
    export DISPLAY=:$number ON_XVFB=yes
}

# Starts the server afresh, which is when Wine takes its languages from LC_ALL. IDLE_PROGRAM, if set, then
# runs for as long as the server does.
start_wine() {
    stop_wine
    if [[ ! -f $WINEPREFIX/complete ]]; then
        say "Making a Wine prefix"
        quietly wineboot wine wineboot --init
        quietly winecfg wine winecfg -v win10
        wineserver -w
        touch "$WINEPREFIX/complete"
    fi
    wineserver -p </dev/null >/dev/null 2>&1

    # Xvfb has no window manager, and Wine would wait two seconds for one whenever a window is hidden.
    local managed=Y
    [[ -z ${ON_XVFB-} ]] || managed=N
    quietly winereg wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d $managed /f </dev/null

    [[ -z ${IDLE_PROGRAM-} ]] || read -r < <(exec wine "$IDLE_PROGRAM" </dev/null 2>/dev/null) ||
        die "$IDLE_PROGRAM did not start"
}

# A package that has changed upgrades the installed one.
install_package() {
    local installed=$WINEPREFIX/installed.msi
    ! cmp -s "$build/velquist.msi" "$installed" || return 0
    say "Installing the package"
    quietly install wine msiexec /i "$build/velquist.msi" /qn
    cp "$build/velquist.msi" "$installed"
}
