#!/usr/bin/env bash
# GNOME Shell 43 on Wayland, headless, with the AppIndicator extension and a test extension of
# our own (tests/e2e/gnome-test-extension: Clutter virtual input, screenshots), gsd-media-keys,
# the desktop portal shown only GNOME's backends, and a private stand-in system bus (the shell
# needs one for logind). The program runs through Xwayland. Checks: the indicator and its menu;
# a double click on it starts a roll call; the offer of the desktop's own shortcut, declined
# (nothing written, not asked again) and then accepted; Ctrl+Alt+A with a native Wayland window
# focused then starts a roll call.
#
# E2E_PORTAL_BACKENDS="gnome gtk kde": a GNOME on which KDE programs, with KDE's portal backend,
# are installed. Debian 12's portal then offers global shortcuts but refuses the session, and the
# offer comes from that refusal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/shells.sh"
shell_need gnome-shell /usr/libexec/gsd-media-keys /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-gnome weston-simple-shm gsettings
[[ -d /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com ]] ||
    shell_skip "gnome-shell-extension-appindicator is not installed"
e2e_init_session "$1"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland XDG_SESSION_DESKTOP=gnome
shell_start_desktop_bus

# The stand-in system bus: anyone may own and call anything.
cat >"$E2E_DIR/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$E2E_DIR/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow user="*"/><allow own="*"/><allow send_destination="*"/>
    <allow receive_sender="*"/></policy>
</busconfig>
CONF
shell_start system-bus dbus-daemon --config-file="$E2E_DIR/system-bus.conf" --nofork
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$E2E_DIR/system-bus
e2e_wait "the stand-in system bus" test -S "$E2E_DIR/system-bus"

extensions=$HOME/.local/share/gnome-shell/extensions
mkdir -p "$extensions"
cp -r "$(dirname "$0")/gnome-test-extension" "$extensions/kestova-test@kestova.test"
gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell enabled-extensions \
    "['ubuntu-appindicators@ubuntu.com', 'kestova-test@kestova.test']"
read -ra backends <<<"${E2E_PORTAL_BACKENDS:-gnome gtk}"
shell_portal_backends "${backends[@]}"
shell_activation_environment XDG_DESKTOP_PORTAL_DIR

shell_start gnome-shell gnome-shell --headless --wayland --virtual-monitor 1920x1080
shell_pid=${E2E_HELPER_PIDS[-1]}
deadline=$((SECONDS + E2E_TIMEOUT))
until e2e_bus_has org.kestova.test.Shell; do
    kill -0 "$shell_pid" 2>/dev/null ||
        shell_skip "GNOME Shell did not start: $(tail -n3 "$E2E_DIR/gnome-shell.log")"
    ((SECONDS < deadline)) || shell_skip "GNOME Shell's test extension did not come up"
    e2e_nap 0.2
done
export WAYLAND_DISPLAY=wayland-0

# shell_js <code>: the value of JavaScript inside the shell; fails when it throws.
shell_js() {
    local reply
    reply=$(gdbus call --session --dest org.kestova.test.Shell --object-path /org/kestova/test/Shell \
        --method org.kestova.test.Shell.Eval "$1") || return 1
    [[ "$reply" == "(true, "* ]] || { e2e_log "JavaScript failed: $reply"; return 1; }
    reply=${reply#"(true, '"}
    echo "${reply%"')"}"
}
shell_keys() {
    gdbus call --session --dest org.kestova.test.Shell --object-path /org/kestova/test/Shell \
        --method org.kestova.test.Shell.Keys "[$(IFS=,; echo "$*")]" >/dev/null
}
shell_click() {
    gdbus call --session --dest org.kestova.test.Shell --object-path /org/kestova/test/Shell \
        --method org.kestova.test.Shell.Click "$1" "$2" "$3" >/dev/null
}
shell_shot() {
    gdbus call --session --dest org.kestova.test.Shell --object-path /org/kestova/test/Shell \
        --method org.kestova.test.Shell.Screenshot "$E2E_OUTPUT/$E2E_NAME-$1.png" >/dev/null
    e2e_log "screenshot $E2E_OUTPUT/$E2E_NAME-$1.png"
}

# The shell names its X11 display (Xwayland starts when the first X11 client comes).
export DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_DIR/gnome-shell.log" | head -n1)
[[ -n "$DISPLAY" ]] || e2e_fail "GNOME Shell named no X11 display"
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n1)
export XAUTHORITY
shell_activation_environment WAYLAND_DISPLAY DISPLAY XAUTHORITY
e2e_wait "the X server at $DISPLAY" xdpyinfo
# The first keys of a new virtual device are lost: a Shift to begin with.
shell_keys 0xffe1
shell_start gsd-media-keys /usr/libexec/gsd-media-keys
e2e_wait "gsd-media-keys" e2e_bus_has org.gnome.SettingsDaemon.MediaKeys

# focused <title>: the window with the keyboard has this title.
focused() {
    [[ "$(shell_js 'global.display.focus_window ? global.display.focus_window.get_title() : ""')" == "$1" ]]
}
# click_title <title>: a click on the title bar of the window with this title, which gives it the
# keyboard (the shell does not give it to a new X11 window by itself here).
click_title() {
    local at
    at=$(shell_js "(() => { const w = global.get_window_actors().map(a => a.meta_window)
        .find(w => w.get_title() === '$1'); const r = w.get_frame_rect();
        return (r.x + r.width / 2) + ' ' + (r.y + 8); })()") || e2e_fail "no window $1"
    shell_click ${at% *} ${at#* } 1
}
keybindings() { gsettings get org.gnome.settings-daemon.plugins.media-keys custom-keybindings; }
# The roster, made by a start that is not offered anything: no GNOME and no Wayland there.
WAYLAND_DISPLAY= XDG_SESSION_TYPE=x11 XDG_CURRENT_DESKTOP=none e2e_prepare_roster 5
[[ "$(keybindings)" == "@as []" ]] || e2e_fail "custom keybindings before the test: $(keybindings)"

# 1. The offer, declined (Escape: the box's "不添加，不再询问"): nothing written, never asked again.
e2e_start_kestova
e2e_wait "the offer of the desktop's shortcut" e2e_dialog '^Kestova$'
click_title Kestova
e2e_wait "the offer to have the keyboard" focused Kestova
shell_shot offer
shell_keys 0xff1b
e2e_wait "the offer to go" e2e_not e2e_dialog '^Kestova$'
e2e_wait "the answer in Config.ini" grep -q '^DesktopShortcut=0' "$E2E_WORK/Config.ini"
[[ "$(keybindings)" == "@as []" ]] || e2e_fail "declined, yet written: $(keybindings)"
if [[ " ${backends[*]} " == *" kde "* ]]; then
    grep -q '^PortalBindFailed=1' "$E2E_WORK/Config.ini" ||
        e2e_fail "the portal's refusal is not remembered"
fi
e2e_close_kestova
e2e_start_kestova
E2E_NEVER_SECONDS=3 e2e_never "asked again after declining" e2e_dialog '^Kestova$'
e2e_close_kestova

# 2. Accepted (Enter: "添加快捷键"): one entry, after the teacher's own, for this folder.
gsettings set org.gnome.settings-daemon.plugins.media-keys custom-keybindings \
    "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/']"
sed -i '/^DesktopShortcut=/d' "$E2E_WORK/Config.ini"
e2e_start_kestova
e2e_wait "the offer again" e2e_dialog '^Kestova$'
click_title Kestova
e2e_wait "the offer to have the keyboard" focused Kestova
shell_keys 0xff0d
e2e_wait "the answer in Config.ini" grep -q '^DesktopShortcut=1' "$E2E_WORK/Config.ini"
list=$(keybindings)
e2e_log "custom keybindings: $list"
[[ "$list" == "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/', '/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/kestova-"*"/']" ]] ||
    e2e_fail "not the teacher's entry followed by the program's: $list"
entry=$(sed -n "s/.*'\(\/org[^']*kestova-[^']*\)'.*/\1/p" <<<"$list")
schema=org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:$entry
[[ "$(gsettings get "$schema" binding)" == "'<Control><Alt>a'" ]] ||
    e2e_fail "binding $(gsettings get "$schema" binding)"
e2e_log "command: $(gsettings get "$schema" command)"

# 3. The indicator in the top bar, with the program's menu; a double click starts a roll call.
indicator='Object.keys(Main.panel.statusArea).filter(k => k.startsWith("appindicator-"))'
e2e_wait "the program's indicator" eval '[[ "$(shell_js "$indicator.length")" == 1 ]]'
labels=$(shell_js "Main.panel.statusArea[$indicator[0]].menu._getMenuItems()
    .map(i => i.label ? i.label.text : \"-\").join(\"|\")")
e2e_log "the indicator's menu: $labels"
for item in 设置 今日缺席… 班级 成绩 关于 关闭; do
    [[ "|$labels|" == *"|$item|"* ]] || e2e_fail "the indicator's menu lacks $item: $labels"
done
at=$(shell_js "(() => { const a = Main.panel.statusArea[$indicator[0]];
    const [x, y] = a.get_transformed_position(); const [w, h] = a.get_transformed_size();
    return Math.round(x + w / 2) + ' ' + Math.round(y + h / 2); })()")
shell_shot indicator
shell_click ${at% *} ${at#* } 2
e2e_wait "the panel after a double click on the indicator" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
shell_js "Main.panel.statusArea[$indicator[0]].menu.close()" >/dev/null

# 4. Ctrl+Alt+A with a native Wayland window focused: the desktop runs the command, which hands
# the roll call to the running program.
shell_start wayland-window weston-simple-shm
e2e_wait "the Wayland window to have the focus" focused simple-shm
shell_js 'global.display.focus_window.get_client_type() === 0 ? "wayland" : "x11"' | grep -qx wayland ||
    e2e_fail "the focused window is no Wayland window"
shell_shot wayland-window
shell_keys 0xffe3 0xffe9 0x61
e2e_wait "the panel after Ctrl+Alt+A over a Wayland window" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_log "passed"
