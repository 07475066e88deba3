#!/usr/bin/env bash
# UKUI 3.0 (the desktop of Kylin systems) under Xvfb, with its panel started after the program, as
# at a login whose autostart starts the program first: ukwm, the watcher (sni-daemon) and the
# XEmbed proxy run, but no tray host has registered yet, and the program's icon is embedded in
# the proxy. Within a few seconds of the panel, the program's own StatusNotifierItem replaces the
# proxy's stand-in, with its menu and the tip of the single click, and a single click on it in
# the panel starts a roll call.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/shells.sh"
shell_need ukwm sni-daemon sni-xembed-proxy ukui-panel
e2e_init "$@"
e2e_prepare_roster 5
shell_start_desktop_bus
export XDG_SESSION_TYPE=x11
# The panel and its window manager read these; the program is given the desktop's language
# alone (this ukui-panel registers no tray host under LANGUAGE=zh_CN).
desktop=(env -u LANGUAGE XDG_CURRENT_DESKTOP=UKUI QT_QPA_PLATFORMTHEME=ukui)
shell_start ukwm "${desktop[@]}" ukwm --sm-disable
e2e_wait "ukwm" eval '[[ "$(xprop -root _NET_SUPPORTING_WM_CHECK)" == *"window id"* ]]'
shell_start sni-daemon "${desktop[@]}" sni-daemon
e2e_wait "the StatusNotifierItem watcher" e2e_bus_has org.kde.StatusNotifierWatcher
shell_start sni-xembed-proxy "${desktop[@]}" sni-xembed-proxy
e2e_start_kestova
e2e_wait "the icon embedded in the XEmbed proxy" e2e_tray_icon
stand_in() { shell_items | grep -qv "^$(shell_kestova_item | cut -d' ' -f1) "; }
e2e_wait "the proxy's stand-in for the embedded icon" stand_in
e2e_never "an item of the program's own before any host registered" shell_kestova_item

shell_start ukui-panel "${desktop[@]}" ukui-panel
started=$SECONDS
e2e_wait "the program's own item once the panel is up" shell_kestova_item
e2e_log "the program's own item registered $((SECONDS - started)) s after the panel started"
((SECONDS - started <= 5)) || e2e_fail "the item took $((SECONDS - started)) s"
read -r service path < <(shell_kestova_item)
menu=$(shell_item_menu "$service" "$path") || e2e_fail "the item's menu cannot be read"
for item in 设置 今日缺席… 班级 成绩 关于 关闭; do
    grep -qx "$item" <<<"$menu" || e2e_fail "the item's menu lacks $item: $menu"
done
# The class's radio dot is exported (this panel's style draws none, for Qt's own export either).
toggles=$(/usr/bin/python3 "$E2E_FAKES/fake_tray_host.py" toggles "$service" "$path")
[[ "$toggles" == "班级/默认班级 radio 1" ]] || e2e_fail "the class items' radio state: $toggles"
tip=$(/usr/bin/python3 "$E2E_FAKES/fake_tray_host.py" tooltip "$service" "$path")
[[ "$tip" == $'Kestova\n窗口右键设置\n单击点名面板' ]] || e2e_fail "the item's tip: $tip"
# Only the proxy's stand-in would be an XEmbed icon of the program.
e2e_wait "the icon gone from the XEmbed proxy" e2e_not e2e_tray_icon
e2e_wait "the proxy's stand-in gone" e2e_not stand_in
# A single click on the folder the panel draws in its tray (the floating window's folder is
# higher up, outside the panel's strip) starts a roll call. The panel draws it a moment after
# the item registered.
tray_folder() {
    import -window root "$E2E_OUTPUT/$E2E_NAME-panel.png" &&
        shell_find_colour "$E2E_OUTPUT/$E2E_NAME-panel.png" 1200 1030 720 50 '#FCCE34' >"$E2E_DIR/folder-at"
}
e2e_wait "the folder in the panel's tray" tray_folder
e2e_log "screenshot $E2E_OUTPUT/$E2E_NAME-panel.png"
read -r x y <"$E2E_DIR/folder-at"
e2e_pointer_to "$x" "$y"
xdotool click 1
e2e_wait "the panel after a click on the panel's item" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
# It ends cleanly with its own item, as it does with the others.
kill -INT "$KESTOVA_PID"
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after SIGINT"
e2e_log "passed"
