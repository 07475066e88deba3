#!/usr/bin/env bash
# KDE Plasma 5.27 on Wayland, headless: KWin (a copy of kwin_wayland without the file capability
# these machines refuse), kded5 (the tray watcher), plasmashell (the tray host), and the desktop
# portal with its KDE backend, started on demand. The program runs through Xwayland. Real input
# comes through KWin's fake input, pictures through KWin's screenshot interface. Checks: the
# program's own tray item with its menu; a click on it in Plasma's tray starts a roll call; no
# shortcut settings window opens at a start; Ctrl+Alt+A with a native Wayland window focused
# starts a roll call; the floating window shows the red window behind it around its picture.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/shells.sh"
activity_manager=/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd
shell_need /usr/bin/kwin_wayland kded5 plasmashell "$activity_manager" weston-simple-shm \
    /usr/libexec/xdg-desktop-portal /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
[[ -x "${KWIN_FAKE_INPUT:-}" ]] ||
    shell_skip "kwin_fake_input was not built (needs libwayland-dev and plasma-wayland-protocols)"
e2e_init_session "$1"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=wayland
# The test may take screenshots and inject input, which KWin grants only to known programs.
export KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
shell_start_desktop_bus

# The copy carries no file capability; KWin starts the program given after its options once
# Xwayland is up, with DISPLAY set: that program tells the test the display.
cp /usr/bin/kwin_wayland "$E2E_DIR/kwin_wayland"
printf '#!/bin/sh\necho "$DISPLAY" >"%s"\nexec sleep 100000\n' "$E2E_DIR/kwin-display" \
    >"$E2E_DIR/report-display"
chmod +x "$E2E_DIR/report-display"
shell_start kwin "$E2E_DIR/kwin_wayland" --virtual --xwayland --width 1920 --height 1080 \
    --no-lockscreen --socket kestova-kwin "$E2E_DIR/report-display"
kwin_pid=${E2E_HELPER_PIDS[-1]}
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ -s "$E2E_DIR/kwin-display" ]]; do
    kill -0 "$kwin_pid" 2>/dev/null || shell_skip "KWin did not start: $(tail -n3 "$E2E_DIR/kwin.log")"
    ((SECONDS < deadline)) || shell_skip "KWin's Xwayland did not come up in ${E2E_TIMEOUT}s"
    e2e_nap 0.1
done
export WAYLAND_DISPLAY=kestova-kwin DISPLAY=$(head -n1 "$E2E_DIR/kwin-display")
e2e_wait "the X server at $DISPLAY" xdpyinfo
shell_portal_backends kde
shell_activation_environment WAYLAND_DISPLAY DISPLAY XDG_DESKTOP_PORTAL_DIR

fake_input() { "$KWIN_FAKE_INPUT" "$@"; }
shot() { /usr/bin/python3 "$(dirname "$0")/kwin_screenshot.py" "$E2E_OUTPUT/$E2E_NAME-$1.png"; }
host_registered() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}
# kwin_print <JavaScript>: what a KWin script prints with say(text), one line each (the script
# prints into KWin's log).
kwin_print() {
    local marker=kwin-print-$RANDOM$RANDOM script
    script=$E2E_DIR/$marker.js
    printf 'function say(text) { print("%s " + text); }\n%s\n' "$marker" "$1" >"$script"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$script" "string:$marker" >/dev/null
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null
    e2e_wait "KWin's script" grep -q "$marker" "$E2E_DIR/kwin.log"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$marker" >/dev/null
    sed -n "s/.*$marker //p" "$E2E_DIR/kwin.log"
}
# The captions of KWin's windows, Wayland and X11 alike, one a line.
kwin_captions() { kwin_print 'workspace.clientList().forEach(function (c) { say(c.caption); });'; }
# active_window <caption>: the window with the keyboard has this caption (weston-simple-shm is
# a Wayland client only).
active_window() {
    [[ "$(kwin_print 'say(workspace.activeClient ? workspace.activeClient.caption : "none");')" == "$1" ]]
}
# A window of the desktop's shortcut settings ("Shortcuts — System Settings Module"), whichever
# process shows it, or such a process.
settings_window() {
    # Only this session's processes: other sessions on the machine may run their own.
    local pid
    for pid in $(pgrep -f 'kcmshell5|systemsettings'); do
        grep -qzx "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "/proc/$pid/environ" \
            2>/dev/null && return 0
    done
    kwin_captions | grep -qi 'shortcut\|快捷键'
}

shell_start kactivitymanagerd "$activity_manager"
e2e_wait "the activity manager" e2e_bus_has org.kde.ActivityManager
shell_start kded5 kded5
e2e_wait "kded5's tray watcher" e2e_bus_has org.kde.StatusNotifierWatcher
shell_start plasmashell plasmashell
e2e_wait "plasmashell's tray host" host_registered

# Red behind the place of the floating window, which stays on top of it.
/usr/bin/python3 "$(dirname "$0")/plain_window.py" 1700 100 220 400 ff0000 >"$E2E_DIR/red" &
E2E_HELPER_PIDS+=("$!")
e2e_wait "the red window" test -s "$E2E_DIR/red"

e2e_prepare_roster 5
e2e_start_kestova
e2e_wait "the program's own tray item" shell_kestova_item
read -r service path < <(shell_kestova_item)
menu=$(shell_item_menu "$service" "$path") || e2e_fail "the item's menu cannot be read"
grep -qx 关闭 <<<"$menu" || e2e_fail "the item's menu lacks 关闭: $menu"
E2E_NEVER_SECONDS=3 e2e_never "a shortcut settings window opened at the start" settings_window
grep -q PortalBindFailed "$E2E_WORK/Config.ini" && e2e_fail "the portal was found to bind nothing"

# The floating window: transparent around its folder, the red window showing through.
floating=$(e2e_floating_window)
read -r fx fy fw fh < <(e2e_geometry "$floating")
e2e_nap 0.5
shot floating
pixel() { convert "$E2E_OUTPUT/$E2E_NAME-floating.png" -format "%[hex:p{$1,$2}]" info:; }
corner=$(pixel $((fx + 1)) $((fy + 1)))
[[ "$corner" == FF0000* ]] || e2e_fail "the floating window's corner shows $corner, not the red window behind"
middle=$(pixel $((fx + fw / 2)) $((fy + fh / 2)))
[[ "$middle" != FF0000* ]] || e2e_fail "no picture in the middle of the floating window"
e2e_log "floating window at $fx,$fy: corner $corner, middle $middle"

# Plasma's tray: a click on the program's folder there (in the panel's strip at the bottom).
# tray_folder: a picture of the screen shows the folder in the panel's strip; its place goes to
# the file folder-at. Plasma draws the item a moment after it registered.
tray_folder() {
    shot tray &&
        shell_find_colour "$E2E_OUTPUT/$E2E_NAME-tray.png" 1200 1020 720 60 '#FCCE34' >"$E2E_DIR/folder-at"
}
e2e_wait "the folder in Plasma's tray" tray_folder
read -r x y <"$E2E_DIR/folder-at"
e2e_log "Plasma's tray shows the folder at $x,$y"
fake_input click "$x" "$y"
e2e_wait "the panel after a click in Plasma's tray" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
# The keyboard goes back to the red window first, and the program checks that for up to 0.6 s; a
# Wayland window looks like no window at all to X11, so one opened meanwhile may lose the keyboard
# to the red window again, which is not what this test is about.
e2e_wait "the keyboard back with the red window" active_window "plain window"
sleep 1

# Ctrl+Alt+A while a native Wayland window has the keyboard.
shell_start wayland-window weston-simple-shm
e2e_wait "the Wayland window to have the keyboard" active_window simple-shm
shot wayland-window
fake_input key 29 56 30
e2e_wait "the panel after Ctrl+Alt+A over a Wayland window" e2e_panel
captions=$(kwin_captions)
e2e_log "KWin's windows at the end: $(tr '\n' '|' <<<"$captions")"
grep -q 'plain window' <<<"$captions" || e2e_fail "KWin's list of windows lacks the red window"
if settings_window; then e2e_fail "a shortcut settings window is open"; fi
e2e_log "passed"
