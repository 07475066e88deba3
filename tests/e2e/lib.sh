# End-to-end test harness: runs the real Kestova on a private Xvfb display in a fresh working
# directory and drives it with xdotool. Source it from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$@"          # first argument: the kestova executable
#   e2e_start_kestova      # waits for the floating window
#   ...
#   e2e_close_kestova      # "关闭" through the menu; checks exit code 0
#
# Every wait polls with a deadline; nothing is asserted after a fixed sleep. On failure the
# screen is saved as <test>-failure.png in E2E_OUTPUT and the program's output is printed.
# shellcheck shell=bash

set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-30}   # seconds for any single wait (ASan builds start slowly)
E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
E2E_OUTPUT=${E2E_OUTPUT:-${TMPDIR:-/tmp}}
KESTOVA_PID=
E2E_KESTOVA_PIDS=()
E2E_TRAYER_PID=
E2E_XVFB_PID=
E2E_HELPER_PIDS=()   # session bus, stand-in services, window manager, compositor
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_FAKES=$(cd "$E2E_HERE/../fakes" && pwd)

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    if [[ -n "${DISPLAY:-}" ]]; then
        import -window root "$E2E_OUTPUT/$E2E_NAME-failure.png" 2>/dev/null &&
            e2e_log "screen saved as $E2E_OUTPUT/$E2E_NAME-failure.png"
    fi
    if [[ -s "${E2E_DIR:-/nonexistent}/kestova.log" ]]; then
        e2e_log "program output:"
        sed 's/^/    /' "$E2E_DIR/kestova.log" >&2
    fi
    exit 1
}

# A command that fails outside any check ends the test (set -e); say which one, and in the main
# shell leave the same traces as e2e_fail.
e2e_on_error() {
    local status=$1 command=$2 where=$3
    if ((BASH_SUBSHELL == 0)); then
        e2e_fail "\"$command\" ended with status $status at $where"
    fi
    e2e_log "\"$command\" ended with status $status at $where"
}
set -E
trap 'e2e_on_error $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}:$LINENO"' ERR

# e2e_nap <seconds>: a pause between two polls that starts no process, unlike sleep: a read, with
# a time limit, of a pipe that this shell holds both ends of and never writes.
exec {E2E_NAP_FD}<> <(:)
e2e_nap() { read -r -t "$1" -u "$E2E_NAP_FD" || :; }

# e2e_wait <what> <command...>: polls the command until it succeeds, for at most E2E_TIMEOUT s.
e2e_wait() {
    local what=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || e2e_fail "timed out after ${E2E_TIMEOUT}s waiting for $what"
        e2e_nap 0.1
    done
}

# e2e_never <what> <command...>: the command must keep failing for E2E_NEVER_SECONDS (2) seconds:
# something that must NOT happen, such as a window that must not open. <what> is the failure.
e2e_never() {
    local what=$1
    shift
    local deadline=$((SECONDS + ${E2E_NEVER_SECONDS:-2}))
    while ((SECONDS < deadline)); do
        if "$@" >/dev/null 2>&1; then
            e2e_fail "$what"
        fi
        e2e_nap 0.1
    done
}

# e2e_kill_leftovers: ends what the test's programs started in turn and left running once reparented
# (ukui-panel's journalctl, the program KWin runs once Xwayland is up, in a session of its own):
# whatever carries this test's runtime folder in its environment. The list of processes is taken
# before grep starts, so grep, whose environment carries the folder too, is not among them.
e2e_kill_leftovers() {
    local environs=(/proc/[0-9]*/environ) environ pids=()
    while read -r environ; do
        environ=${environ#/proc/}
        pids+=("${environ%/environ}")
    done < <(grep -lszxF "XDG_RUNTIME_DIR=$E2E_DIR/runtime" "${environs[@]}")
    ((${#pids[@]} == 0)) || kill "${pids[@]}" 2>/dev/null
}

# e2e_cleanup [status]: the EXIT trap; ends the test with the status (by default that of the exit).
e2e_cleanup() {
    local status=${1:-$?} pid
    trap - ERR
    set +e
    for pid in "${E2E_KESTOVA_PIDS[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    [[ -n "$E2E_TRAYER_PID" ]] && kill "$E2E_TRAYER_PID" 2>/dev/null
    for pid in "${E2E_HELPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    [[ -n "$E2E_XVFB_PID" ]] && kill "$E2E_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    e2e_kill_leftovers
    if [[ $status -eq 0 && -z "${E2E_KEEP:-}" ]]; then
        rm -rf "$E2E_DIR"
    else
        e2e_log "kept $E2E_DIR"
    fi
    exit "$status"
}

# e2e_init <kestova executable>: a private display, a fresh working directory, a clean session.
e2e_init() {
    e2e_init_session "$1"
    # -noreset: by default the server resets whenever its last client leaves, and a client that
    # connects during the reset (trayer right after the readiness probe) is turned away.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$E2E_DIR/display" \
        >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait "Xvfb to pick a display" test -s "$E2E_DIR/display"
    export DISPLAY=:$(head -n1 "$E2E_DIR/display")
    e2e_wait "the X server at $DISPLAY" xdpyinfo
}

# e2e_init_weston <kestova executable>: e2e_init with a Wayland compositor instead: weston's
# headless backend, whose Xwayland is the X server the program and xdotool talk to. Weston
# chooses where X11 windows go.
e2e_init_weston() {
    e2e_init_session "$1"
    weston --backend=headless-backend.so --xwayland --socket=kestova-e2e --width=1920 \
        --height=1080 --idle-time=0 >"$E2E_DIR/weston.log" 2>&1 &
    E2E_HELPER_PIDS+=("$!")
    e2e_wait "weston's X server" grep -q 'xserver listening on display' "$E2E_DIR/weston.log"
    export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
        "$E2E_DIR/weston.log" | head -n1)
    export WAYLAND_DISPLAY=kestova-e2e E2E_XTEST_POINTER=1
    e2e_wait "the X server at $DISPLAY" xdpyinfo
}

# e2e_init_session <kestova executable>: the working directory and the environment of a test,
# before its display starts.
e2e_init_session() {
    KESTOVA=$(realpath "${1:?usage: $0 <kestova executable>}")
    [[ -x "$KESTOVA" ]] || e2e_fail "not an executable: $KESTOVA"
    mkdir -p "$E2E_OUTPUT"
    E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kestova-e2e.XXXXXX")
    E2E_WORK=$E2E_DIR/work
    mkdir -p "$E2E_WORK" "$E2E_DIR/runtime"
    chmod 0700 "$E2E_DIR/runtime"
    trap e2e_cleanup EXIT

    export XDG_RUNTIME_DIR=$E2E_DIR/runtime
    export QT_QPA_PLATFORM=xcb
    # No session bus (a test that needs one starts its own with e2e_start_session_bus): the tray
    # must be the XEmbed one under test, and nothing may be spawned.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_DIR/no-session-bus
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS KESTOVA_DB_PASSWORD
    export HOME=$E2E_DIR/home
    mkdir -p "$HOME"
    # The desktop speaks Chinese, whatever this machine's locale, so that the program shows its
    # Chinese texts, which the tests look for; E2E_LANGUAGE sets another desktop language. Qt
    # takes the interface's language from LANGUAGE before LC_ALL, LC_MESSAGES and LANG.
    export LANGUAGE=${E2E_LANGUAGE:-zh_CN}
    # Nor a speech service: an address nobody serves, in a folder that does not exist, so that the
    # speech engine gives up at once and starts no speech-dispatcher of its own.
    export SPEECHD_ADDRESS=unix_socket:$E2E_DIR/no-speech-service/speechd.sock
    # libxkbcommon-x11 (reached by every Qt program on X11) copies atom names with strndup from
    # replies that are not zero-terminated; that is sound, but ASan's strict string checks
    # report it. Everything else of a sanitizer build stays checked.
    if [[ -n "${ASAN_OPTIONS:-}" ]]; then
        export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
    fi
}

# e2e_start_session_bus: a private D-Bus session bus, for the program and for stand-ins of the
# desktop's services; nothing is started on it on demand.
e2e_start_session_bus() {
    dbus-daemon --config-file="$E2E_FAKES/session-bus.conf" --nofork --print-address=3 \
        3>"$E2E_DIR/bus-address" >"$E2E_DIR/dbus.log" 2>&1 &
    E2E_HELPER_PIDS+=("$!")
    e2e_wait "the session bus" test -s "$E2E_DIR/bus-address"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_DIR/bus-address")
}

# e2e_bus_has <name>: a client of the session bus owns the name.
e2e_bus_has() {
    /usr/bin/python3 -c 'import sys, dbus; sys.exit(not dbus.SessionBus().name_has_owner(sys.argv[1]))' "$1"
}

# e2e_start_stand_in <bus name> <script> [args...]: starts a stand-in service of tests/fakes
# ("<script> serve args...") and waits until it owns its name on the session bus.
e2e_start_stand_in() {
    local name=$1 script=$2
    shift 2
    /usr/bin/python3 "$E2E_FAKES/$script" serve "$@" >>"$E2E_DIR/stand-ins.log" 2>&1 &
    E2E_HELPER_PIDS+=("$!")
    e2e_wait "$name on the session bus" e2e_bus_has "$name"
}

# e2e_start_window_manager [openbox|ukwm|marco|xfwm4]: Openbox (by default), or the window manager
# of UKUI, MATE or Xfce, which keep _NET_ACTIVE_WINDOW and activate windows on request, as desktop
# window managers do. These three want a session bus; ukwm an X11 session type too.
e2e_start_window_manager() {
    case ${1:-openbox} in
        openbox) openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 & ;;
        ukwm)
            e2e_start_session_bus
            XDG_SESSION_TYPE=x11 ukwm --sm-disable >"$E2E_DIR/ukwm.log" 2>&1 &
            ;;
        marco)
            e2e_start_session_bus
            marco --sm-disable --no-composite >"$E2E_DIR/marco.log" 2>&1 &
            ;;
        xfwm4)
            e2e_start_session_bus
            xfwm4 --compositor=off --sm-client-disable >"$E2E_DIR/xfwm4.log" 2>&1 &
            ;;
        *) e2e_fail "no window manager $1" ;;
    esac
    E2E_HELPER_PIDS+=("$!")
    e2e_wait "the window manager" eval '[[ "$(xprop -root _NET_SUPPORTING_WM_CHECK)" == *"window id"* ]]'
}

# e2e_start_tray: an XEmbed tray host in the top right corner.
e2e_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 28 \
        --transparent false >"$E2E_DIR/trayer.log" 2>&1 &
    E2E_TRAYER_PID=$!
    e2e_wait "the tray host" xdotool search --onlyvisible --class trayer
}

# e2e_copy_program: runs the program from a copy in $E2E_DIR/bin, with the modules it loads from
# its own folder, so that what it writes beside itself stays out of the build tree.
e2e_copy_program() {
    local module
    mkdir -p "$E2E_DIR/bin"
    cp "$KESTOVA" "$E2E_DIR/bin/kestova"
    for module in "$(dirname "$KESTOVA")"/libkestova_*.so; do
        [[ -e "$module" ]] && cp "$module" "$E2E_DIR/bin/"
    done
    KESTOVA=$E2E_DIR/bin/kestova
}

# e2e_start_kestova [args...]: starts the program in the working directory E2E_WORK and waits
# until its floating window is mapped. KESTOVA_PID names the program the other helpers look at;
# to run a second one, keep the first one's KESTOVA_PID, change E2E_WORK and start again.
e2e_start_kestova() {
    mkdir -p "$E2E_WORK"
    (cd "$E2E_WORK" && exec "$KESTOVA" "$@") >>"$E2E_DIR/kestova.log" 2>&1 &
    KESTOVA_PID=$!
    E2E_KESTOVA_PIDS+=("$KESTOVA_PID")
    e2e_wait "the floating window" e2e_floating_window
}

# e2e_kestova_running: the program has not ended.
e2e_kestova_running() { [[ -n "$KESTOVA_PID" ]] && kill -0 "$KESTOVA_PID" 2>/dev/null; }

# e2e_wait_exit: waits for the program to end and sets KESTOVA_STATUS to its exit code.
e2e_wait_exit() {
    e2e_wait "the program to end" e2e_not e2e_kestova_running
    KESTOVA_STATUS=0
    wait "$KESTOVA_PID" || KESTOVA_STATUS=$?
    KESTOVA_PID=
}

e2e_not() { ! "$@"; }

# e2e_windows: the visible top-level windows of the program, one id per line.
e2e_windows() {
    xdotool search --onlyvisible --pid "$KESTOVA_PID" 2>/dev/null
}

# e2e_geometry <window>: "X Y W H" of a window on the screen.
e2e_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# e2e_find_windows <w> <h>: sets E2E_FOUND to the visible top-level windows of the program of that
# size, read by one xdotool run: the waits ask ten times a second, and a run of xwininfo for each
# window kept a core busy. A window that closes while xdotool reads it ends the run with
# BadWindow; the windows are then read again. (A chained search needs a pattern, and --all makes
# the pid count too: an empty name pattern matches every window, named or not.)
e2e_find_windows() {
    local out key value id width
    E2E_FOUND=()
    until out=$(xdotool search --all --onlyvisible --pid "$KESTOVA_PID" --name '' \
        getwindowgeometry --shell %@ 2>&1)
        [[ "$out" != *BadWindow* ]]
    do :; done
    while IFS== read -r key value; do
        case $key in
            WINDOW) id=$value ;;
            WIDTH) width=$value ;;
            HEIGHT) if [[ "$width $value" == "$1 $2" ]]; then E2E_FOUND+=("$id"); fi ;;
        esac
    done <<<"$out"
}

# e2e_window_of_size <w> <h>: prints the first visible window of the program of that size.
e2e_window_of_size() {
    e2e_find_windows "$1" "$2"
    ((${#E2E_FOUND[@]} > 0)) && echo "${E2E_FOUND[0]}"
}

# The program's windows, recognised by their size.
e2e_floating_window() { e2e_window_of_size 64 64; }
e2e_panel() { e2e_window_of_size 320 199; }
e2e_board() { e2e_window_of_size 359 95; }

# e2e_panel_all: every open roll-call panel, one per line.
e2e_panel_all() {
    e2e_find_windows 320 199
    ((${#E2E_FOUND[@]} == 0)) || printf '%s\n' "${E2E_FOUND[@]}"
}

# e2e_popup [except]: the first open popup of the program, a top-level override-redirect window
# that is not a tool tip, other than the window <except>.
e2e_popup() {
    local id root
    root=$(e2e_root)
    for id in $(e2e_windows); do
        [[ "$id" != "${1:-}" ]] || continue
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes' || continue
        [[ "$(e2e_parent "$id")" == "$root" ]] || continue
        [[ "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *TOOLTIP* ]] && continue
        echo "$id"
        return 0
    done
    return 1
}

# e2e_menu: the open context menu (or drop-down list).
e2e_menu() { e2e_popup; }

# e2e_submenu <menu>: the submenu open beside the context menu <menu>.
e2e_submenu() { e2e_popup "$1"; }

# e2e_parent <window>: the id of the window's parent.
e2e_parent() { xwininfo -id "$1" -children 2>/dev/null | awk '/Parent window id/ {print $4}'; }

# e2e_dialog <title regex>: the first visible dialog window of the program with a matching title.
e2e_dialog() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$KESTOVA_PID" --name "$1" 2>/dev/null); do
        [[ "$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] &&
            { echo "$id"; return 0; }
    done
    return 1
}

# e2e_tray_icon: the program's icon window embedded in the tray host.
e2e_tray_icon() {
    local id parent
    for id in $(xdotool search --pid "$KESTOVA_PID" 2>/dev/null); do
        parent=$(e2e_parent "$id")
        [[ -n "$parent" && "$parent" != "$(e2e_root)" ]] && xwininfo -id "$id" | grep -q IsViewable &&
            { echo "$id"; return 0; }
    done
    return 1
}

e2e_root() { xwininfo -root | awk '/Window id/ {print $4}'; }

# e2e_center <window>: "X Y", the window's centre on the screen.
e2e_center() {
    local x y w h
    read -r x y w h < <(e2e_geometry "$1")
    echo "$((x + w / 2)) $((y + h / 2))"
}

# e2e_pointer_to <x> <y>: moves the pointer there. xdotool moves it by warping, which Xwayland
# without a seat (weston's headless backend has no input devices) answers by crashing; there the
# move is an XTest motion, as a real mouse's would be.
e2e_pointer_to() {
    if [[ -z "${E2E_XTEST_POINTER:-}" ]]; then
        # "mousemove --sync" waits for a motion event, and a pointer already in place sends none:
        # it would hang until something else moved the pointer.
        local X Y SCREEN WINDOW
        eval "$(xdotool getmouselocation --shell)"
        [[ "$X $Y" == "$1 $2" ]] || xdotool mousemove --sync "$1" "$2"
        return
    fi
    /usr/bin/python3 -c '
import sys
from Xlib import X, display
from Xlib.ext import xtest
screen = display.Display()
xtest.fake_input(screen, X.MotionNotify, x=int(sys.argv[1]), y=int(sys.argv[2]))
screen.sync()' "$1" "$2"
}

# e2e_click <window> <button> [repeat]: clicks at the centre of the window.
e2e_click() {
    local x y
    read -r x y < <(e2e_center "$1")
    e2e_pointer_to "$x" "$y"
    xdotool click --repeat "${3:-1}" --delay 80 "$2"
}

# e2e_key <keys...>: types keys with XTest (to whatever has the keyboard).
e2e_key() { xdotool key --delay 60 "$@"; }

# e2e_has_focus <window>: the window holds the keyboard focus.
e2e_has_focus() { [[ "$(xdotool getwindowfocus -f 2>/dev/null)" == "$1" ]]; }

# e2e_focus <window>: gives the keyboard focus to a window of the program and makes sure it has
# it. A busy server or program may take long to carry the request out, and the program may move
# the focus meanwhile (a window that has just opened takes it), so the request is repeated until
# the focus is there, for at most E2E_TIMEOUT seconds.
e2e_focus() {
    local window=$1 deadline=$((SECONDS + E2E_TIMEOUT)) i
    while :; do
        xdotool windowfocus "$window" >/dev/null 2>&1 || true
        for ((i = 0; i < 10; i++)); do
            e2e_has_focus "$window" && return 0
            e2e_nap 0.05
        done
        [[ "$(xwininfo -id "$window" 2>/dev/null)" == *IsViewable* ]] ||
            e2e_fail "window $window is gone or unmapped; it cannot take the focus"
        ((SECONDS < deadline)) || e2e_fail "window $window did not take the focus in ${E2E_TIMEOUT}s"
    done
}

# e2e_plain_window <name>: a plain X window of another program, which takes the keyboard; its id
# is left in the variable <name>, its process id in <name>_PID.
e2e_plain_window() {
    rm -f "$E2E_DIR/$1"
    /usr/bin/python3 "$E2E_HERE/plain_window.py" >"$E2E_DIR/$1" 2>>"$E2E_DIR/plain.log" &
    E2E_HELPER_PIDS+=("$!")
    printf -v "$1_PID" '%s' "$!"
    e2e_wait "the window $1" test -s "$E2E_DIR/$1"
    printf -v "$1" '%s' "$(head -n1 "$E2E_DIR/$1")"
}

# e2e_typed_into <name>: the text typed so far into the plain window <name>.
e2e_typed_into() { sed -n 's/^key //p' "$E2E_DIR/$1" | tr -d '\n'; }

# e2e_active <window>: the window manager names the window active and it has the keyboard.
e2e_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]] && e2e_has_focus "$1"; }

# e2e_activate <window>: activates the window as a click on the task bar would.
e2e_activate() {
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    e2e_wait "window $1 to be active" e2e_active "$1"
}

# e2e_window_sum <window>: a checksum of what the window shows.
e2e_window_sum() { import -window "$1" rgb:- 2>/dev/null | md5sum; }

# e2e_still_sum <window>: waits until the window holds still (the same picture twice, 0.2 s apart)
# and prints the checksum of that picture.
e2e_still_sum() {
    local window=$1 now previous deadline=$((SECONDS + E2E_TIMEOUT))
    now=$(e2e_window_sum "$window")
    while :; do
        sleep 0.2
        previous=$now
        now=$(e2e_window_sum "$window")
        [[ "$now" != "$previous" ]] || break
        ((SECONDS < deadline)) || e2e_fail "window $window did not hold still"
    done
    echo "$now"
}

# e2e_key_repaint <what> <window> <keys...>: types the keys into the window and waits until it
# shows something else (<what>: a tab switched by keys, say) and holds still again.
e2e_key_repaint() {
    local what=$1 window=$2 before
    shift 2
    e2e_focus "$window"
    before=$(e2e_still_sum "$window")
    e2e_key "$@"
    e2e_wait "$what" eval '[[ "$(e2e_window_sum "$window")" != "$before" ]]'
    e2e_still_sum "$window" >/dev/null
}

# e2e_screenshot <name>: the whole screen as <test>-<name>.png in E2E_OUTPUT.
e2e_screenshot() {
    import -window root "$E2E_OUTPUT/$E2E_NAME-$1.png"
    e2e_log "screenshot $E2E_OUTPUT/$E2E_NAME-$1.png"
}

# e2e_shot <name> <window>: the window with a margin of the desktop around it, as
# <test>-<name>.png in E2E_OUTPUT. A picture of fewer than three colours would be an empty or
# unpainted window.
e2e_shot() {
    local name=$1 x y w h margin=24 file
    read -r x y w h < <(e2e_geometry "$2")
    x=$((x - margin < 0 ? 0 : x - margin))
    y=$((y - margin < 0 ? 0 : y - margin))
    w=$((w + 2 * margin))
    h=$((h + 2 * margin))
    file=$E2E_OUTPUT/$E2E_NAME-$name.png
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
    (($(identify -format '%k' "$file") >= 3)) || e2e_fail "the picture $name is blank"
    e2e_log "picture $file"
}

# The items of the context menu from the top; a menu is one window that paints its items.
E2E_MENU_ITEMS=(设置 今日缺席… 随机分组… 抽一组 班级 成绩 关于 关闭)

# e2e_menu_row <item>: the place of an item of the context menu, from 0 at the top.
e2e_menu_row() {
    local i
    for i in "${!E2E_MENU_ITEMS[@]}"; do
        [[ "${E2E_MENU_ITEMS[$i]}" == "$1" ]] && { echo "$i"; return; }
    done
    e2e_fail "the context menu has no item $1"
}

# e2e_point_at_menu_item <menu> <item>: moves the pointer onto an item of the open context menu.
e2e_point_at_menu_item() {
    local menu=$1 row x y w h
    row=$(e2e_menu_row "$2")
    read -r x y w h < <(e2e_geometry "$menu")
    e2e_pointer_to "$((x + w / 2))" "$((y + h * (2 * row + 1) / (2 * ${#E2E_MENU_ITEMS[@]})))"
}

# e2e_choose_menu_item <menu> <item>: clicks an item of the open context menu (设置, 关于, 关闭 ...).
e2e_choose_menu_item() {
    e2e_point_at_menu_item "$1" "$2"
    xdotool click 1
}

# e2e_choose_submenu_item <item> <index>: opens the floating window's menu, points at <item> (成绩,
# 班级) and chooses the item <index> places down its submenu (from 0) by keyboard: Right enters
# the submenu that hovering opened, with no item active yet; each Down then steps to the next
# item, past separators.
e2e_choose_submenu_item() {
    local menu i keys=(Right Down)
    e2e_click "$(e2e_floating_window)" 3
    e2e_wait "the context menu" e2e_menu
    menu=$(e2e_menu)
    e2e_point_at_menu_item "$menu" "$1"
    e2e_wait "the $1 submenu" e2e_submenu "$menu"
    for ((i = 0; i < $2; i++)); do keys+=(Down); done
    e2e_key "${keys[@]}" Return
}

# e2e_choose_scores_item <index>: an item of 成绩: 0 总成绩排名, 1 今日成绩, 2 导出到EXCEL,
# 3 历史记录, 4 统计…, 5 撤销上次打分.
e2e_choose_scores_item() { e2e_choose_submenu_item 成绩 "$1"; }

# e2e_close_kestova: "关闭" from the floating window's menu; the program must end with code 0.
e2e_close_kestova() {
    local window menu
    window=$(e2e_floating_window) || e2e_fail "no floating window to close from"
    e2e_click "$window" 3
    e2e_wait "the context menu" e2e_menu
    menu=$(e2e_menu)
    e2e_choose_menu_item "$menu" 关闭
    e2e_wait_exit
    [[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after 关闭"
}

# e2e_config_value <key>: a value of section Kestova of Config.ini.
e2e_config_value() {
    awk -F= -v key="$1" '
        /^\[/ {section = ($0 ~ /^\[Kestova\]/)} section && $1 == key {sub(/\r$/, "", $2); print $2}
    ' "$E2E_WORK/Config.ini"
}

# e2e_sql <statement>: runs SQL on the working directory's student.mdb with its password. It waits
# up to 10 s for the program's writes: the program opens the roster and resets the day's marks
# right after its floating window appears, which is when a test starts to look.
e2e_sql() {
    printf ".timeout 10000\nPRAGMA key='%s';\n%s\n" "${E2E_DB_PASSWORD:-ptkz}" "$1" |
        sqlcipher -batch "$E2E_WORK/student.mdb" | sed '/^ok$/d'
}

# e2e_seed_roster <n>: n students 学生1 .. 学生n in both score tables (the program must not be
# running; it creates the file at its first start).
e2e_seed_roster() {
    local n=$1 i sql="BEGIN;DELETE FROM _name_abc;DELETE FROM _name_ten;"
    for ((i = 1; i <= n; i++)); do
        sql+="INSERT INTO _name_abc VALUES($i,'学生$i',0,0,0,0,'');"
        sql+="INSERT INTO _name_ten VALUES($i,'学生$i',0,0);"
    done
    e2e_sql "${sql}COMMIT;"
}

# e2e_seed_graded_class <names...>: the named students in both score tables, with a few weeks of
# grades and scores different for everyone (the program must not be running).
e2e_seed_graded_class() {
    local names=("$@") i n sql="BEGIN;DELETE FROM _name_abc;DELETE FROM _name_ten;"
    for i in "${!names[@]}"; do
        n=$((i + 1))
        sql+="INSERT INTO _name_abc VALUES($n,'${names[$i]}',$(((n * 7) % 5)),$(((n * 3) % 4)),$((n % 3)),$(((n * 5) % 2)),'');"
        sql+="INSERT INTO _name_ten VALUES($n,'${names[$i]}',$(((n * 37) % 60 + 20)),0);"
    done
    e2e_sql "${sql}COMMIT;"
}

# e2e_set_config <key> <value>: changes one value of Config.ini (the program must not be running).
e2e_set_config() {
    sed -i "s/^$1=.*\r\$/$1=$2\r/" "$E2E_WORK/Config.ini"
    [[ "$(e2e_config_value "$1")" == "$2" ]] || e2e_fail "could not set $1 in Config.ini"
}

# e2e_prepare_roster <n>: a first start creates Config.ini and student.mdb, "关闭" ends it, and
# n students are put into both score tables. The switch delay is cut to 2 seconds.
e2e_prepare_roster() {
    e2e_start_kestova
    e2e_close_kestova
    e2e_seed_roster "$1"
    e2e_set_config time_live 2
}

# e2e_count <command...>: how many lines the command prints.
e2e_count() { "$@" 2>/dev/null | grep -c . || true; }

# e2e_click_board_ok: clicks "确定" of the open scoring board, wherever it is now.
e2e_click_board_ok() {
    local board x y w h
    board=$(e2e_board) || e2e_fail "no scoring board to confirm"
    read -r x y w h < <(e2e_geometry "$board")
    # The button sits at 192,11 (36 x 14 dialog units): pixels 288..342 x 16..37.
    e2e_pointer_to "$((x + 315))" "$((y + 26))"
    xdotool click 1
}

# e2e_confirm_board: clicks "确定" of the open scoring board and waits for the board to close.
e2e_confirm_board() {
    e2e_click_board_ok
    e2e_wait "the board to close" e2e_not e2e_board
}

# e2e_message_box: the program's message box (captioned with the program's name).
e2e_message_box() { e2e_dialog '^Kestova$'; }

# e2e_dismiss_message <screenshot name>: takes a picture of the open message box and presses Enter.
e2e_dismiss_message() {
    e2e_wait "a message box" e2e_message_box
    e2e_screenshot "$1"
    e2e_focus "$(e2e_message_box)"
    e2e_key Return
    e2e_wait "the message box to close" e2e_not e2e_message_box
}

# e2e_dismiss <window>: Escape on a window of the program (the caller waits for it to close).
e2e_dismiss() {
    e2e_focus "$1"
    e2e_key Escape
}
