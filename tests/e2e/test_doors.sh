#!/usr/bin/env bash
# The tray icon (with trayer as the tray host) and the floating window: double clicks start roll
# calls, a single click does nothing, right clicks open the menu, "关于" and F1 open the about
# dialogs, the floating window drags and closes with Escape and comes back by the tray menu's
# "显示悬浮窗", "关闭" in the tray menu ends the
# program with code 0 and takes the icon away; a restart puts the window back at the edge.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_tray
e2e_prepare_roster 12
e2e_start_kestova

e2e_wait "the tray icon" e2e_tray_icon
icon=$(e2e_tray_icon)
floating=$(e2e_floating_window)

e2e_click "$icon" 1
e2e_never "a single click on the tray icon opened a panel" e2e_panel

# roll_call <window>: a double click on it runs a roll call; a double click on the floating
# window while the panel rolls starts nothing new. The board is dismissed.
roll_call() {
    e2e_click "$1" 1 2
    e2e_wait "the panel after a double click" e2e_panel
    e2e_click "$floating" 1 2
    E2E_NEVER_SECONDS=1 e2e_never "a second panel opened" eval '(( $(e2e_count e2e_panel_all) > 1 ))'
    e2e_wait "the board" e2e_board
    e2e_dismiss "$(e2e_board)"
    e2e_wait "the board to go" e2e_not e2e_board
    e2e_never "a panel opened after the roll call" e2e_panel
}
roll_call "$icon"
roll_call "$floating"

# The same menu from the tray icon and from the floating window.
e2e_click "$icon" 3
e2e_wait "the tray menu" e2e_menu
e2e_screenshot tray-menu
e2e_key Escape
e2e_wait "the tray menu to close" e2e_not e2e_menu

e2e_click "$floating" 3
e2e_wait "the floating window's menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 关于
e2e_wait "the description dialog" e2e_dialog '^关于$'
e2e_screenshot description
e2e_dismiss "$(e2e_dialog '^关于$')"
e2e_wait "the description dialog to close" e2e_not e2e_dialog '^关于$'

e2e_focus "$floating"
e2e_key F1
e2e_wait "the about box" e2e_dialog '^关于 Kestova$'
e2e_screenshot about-box
e2e_dismiss "$(e2e_dialog '^关于 Kestova$')"
e2e_wait "the about box to close" e2e_not e2e_dialog '^关于 Kestova$'

# Dragging moves the window; a double click is still a double click afterwards.
read -r x y _ < <(e2e_center "$floating")
xdotool mousemove --sync "$x" "$y" mousedown 1 mousemove --sync "$((x - 200))" "$((y + 100))" \
    mousemove --sync "$((x - 300))" "$((y + 150))" mouseup 1
e2e_wait "the window to follow the drag" \
    eval '[[ "$(e2e_geometry "$floating")" == "1550 434 64 64" ]]'

# Escape closes the floating window; the program goes on with the tray and the hot key.
e2e_dismiss "$floating"
e2e_wait "the floating window to close" e2e_not e2e_floating_window
e2e_kestova_running || e2e_fail "the program ended with its floating window"
e2e_key ctrl+alt+a
e2e_wait "the panel by hot key" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board

# While it is hidden, the tray menu's first item brings it back where it was.
E2E_MENU_ITEMS=(显示悬浮窗 "${E2E_MENU_ITEMS[@]}")
e2e_click "$icon" 3
e2e_wait "the tray menu" e2e_menu
e2e_screenshot tray-menu-hidden
e2e_choose_menu_item "$(e2e_menu)" 显示悬浮窗
e2e_wait "the floating window back" e2e_floating_window
[[ "$(e2e_geometry "$(e2e_floating_window)")" == "1550 434 64 64" ]] ||
    e2e_fail "the floating window came back at $(e2e_geometry "$(e2e_floating_window)")"
E2E_MENU_ITEMS=("${E2E_MENU_ITEMS[@]:1}")

# "关闭" from the tray menu.
e2e_click "$icon" 3
e2e_wait "the tray menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 关闭
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after 关闭 in the tray menu"
xwininfo -id "$icon" >/dev/null 2>&1 && e2e_fail "the tray icon is still there"

# The position was not kept.
e2e_start_kestova
[[ "$(e2e_geometry "$(e2e_floating_window)")" == "1850 284 64 64" ]] ||
    e2e_fail "restarted floating window at $(e2e_geometry "$(e2e_floating_window)")"
kill -TERM "$KESTOVA_PID"
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after SIGTERM"
e2e_log "passed"
