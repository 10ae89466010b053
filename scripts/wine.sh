# A private Wine, on a private X server where asked for. Sourced after common.sh.

wine_packages=(wine wine64 fonts-wine fonts-liberation2 xvfb)

# No download prompts, no menu entries in the user's home, and a crash ends the process instead of waiting
# in a debugger.
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
export XDG_CACHE_HOME=$build/cache

xvfb_pid=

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
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$announcement" \
        >"$build/logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r number <"$announcement" || die "Xvfb did not start; see build/logs/xvfb.log"
    rm -f "$announcement"
    export DISPLAY=:$number ON_XVFB=yes
}

# Starts the server afresh, which is when Wine takes its languages from LC_ALL.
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
}

# A package that has changed upgrades the installed one.
install_package() {
    local installed=$WINEPREFIX/installed.msi
    ! cmp -s "$build/velquist.msi" "$installed" || return 0
    say "Installing the package"
    quietly install wine msiexec /i "$build/velquist.msi" /qn
    cp "$build/velquist.msi" "$installed"
}
