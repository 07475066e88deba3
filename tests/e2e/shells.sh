# Helpers for the end-to-end tests inside the real desktops' shells (GNOME Shell, KDE Plasma,
# UKUI), on top of lib.sh. A test whose shell is not installed or cannot start skips with exit
# code 77 and says why.
# shellcheck shell=bash

# shell_skip <reason>: the shell cannot run here; the test is skipped, not passed.
shell_skip() {
    e2e_log "SKIPPED: $*"
    exit 77
}

# shell_need <program...>: skips unless every program is installed.
shell_need() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || [[ -x "$program" ]] ||
            shell_skip "$program is not installed (scripts/deps desktops installs it)"
    done
}

# shell_start_desktop_bus: a private session bus like a desktop's own, which starts the desktop's
# services (dconf, the portal, ...) on demand, unlike e2e_start_session_bus.
shell_start_desktop_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_DIR/bus-address" \
        >"$E2E_DIR/dbus.log" 2>&1 &
    E2E_HELPER_PIDS+=("$!")
    e2e_wait "the session bus" test -s "$E2E_DIR/bus-address"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_DIR/bus-address")
}

# shell_start <name> <command...>: a component of the shell, its output in <name>.log.
shell_start() {
    local name=$1
    shift
    "$@" >"$E2E_DIR/$name.log" 2>&1 &
    E2E_HELPER_PIDS+=("$!")
}

# shell_bus_pid <bus name>: the process id of the name's owner on the session bus.
shell_bus_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
        awk '/uint32/ {print $2}'
}

# shell_items: the items registered with the StatusNotifierItem watcher, "SERVICE PATH" a line.
shell_items() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null |
        sed -n 's/^ *string "\([^"/]*\)\(\/[^"]*\)\{0,1\}"$/\1 \2/p' |
        awk '{print $1, ($2 == "" ? "/StatusNotifierItem" : $2)}'
}

# shell_kestova_item: prints "SERVICE PATH" of the item the program registered itself (not one a
# proxy registered for it).
shell_kestova_item() {
    local service path
    while read -r service path; do
        [[ "$(shell_bus_pid "$service")" == "$KESTOVA_PID" ]] && { echo "$service $path"; return 0; }
    done < <(shell_items)
    return 1
}

# shell_item_menu <service> <path>: the item's menu as a host reads it (see fake_tray_host.py).
shell_item_menu() {
    /usr/bin/python3 "$E2E_FAKES/fake_tray_host.py" menu "$1" "$2"
}

# shell_find_colour <png> <x> <y> <w> <h> <colour>: prints "X Y" on the screen of the middle of
# the pixels of that colour (within a few per cent) in the rectangle of the screenshot; fails
# when there are none. Finds the program's folder in a panel that draws it where it pleases.
shell_find_colour() {
    local png=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
    convert "$png" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 6% -fill white -opaque "$colour" \
        -fill black +opaque white txt:- |
        awk -F'[,: ]+' -v x0="$x" -v y0="$y" '/#FFFFFF/ { sx += $1; sy += $2; n++ }
            END { if (n == 0) exit 1; printf "%d %d\n", x0 + sx / n, y0 + sy / n }'
}

# shell_activation_environment <NAME...>: services the bus starts from now on (the portal and its
# backends) get these variables as this shell has them: the bus itself started before the
# compositor told its display.
shell_activation_environment() {
    local name pairs=()
    for name in "$@"; do
        pairs+=("$name" "${!name}")
    done
    local IFS=,
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.UpdateActivationEnvironment "dict:string:string:${pairs[*]}" >/dev/null
}

# shell_portal_backends <name...>: the desktop portal sees only these backends (kde, gnome, gtk):
# a portal that also finds another desktop's backend may take its interfaces from there.
shell_portal_backends() {
    local name
    export XDG_DESKTOP_PORTAL_DIR=$E2E_DIR/portals
    mkdir -p "$XDG_DESKTOP_PORTAL_DIR"
    for name in "$@"; do
        cp "/usr/share/xdg-desktop-portal/portals/$name.portal" "$XDG_DESKTOP_PORTAL_DIR/"
    done
}
