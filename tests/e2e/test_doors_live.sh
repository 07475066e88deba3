#!/usr/bin/env bash
# The doors stay live while a window of the program is open: with the settings window on screen
# a double click on the tray icon runs a roll call, the right button opens the tray menu, 设置
# from it brings the open window forward instead of a second one, and 关闭 from the tray during
# a roll call ends the program with code 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_tray
e2e_prepare_roster 8
e2e_set_config time_live 30
e2e_start_kestova

e2e_wait "the tray icon" e2e_tray_icon
icon=$(e2e_tray_icon)
settings_windows() { xdotool search --all --onlyvisible --pid "$KESTOVA_PID" --name '^设置$' 2>/dev/null; }

e2e_click "$(e2e_floating_window)" 3
e2e_wait "the floating window's menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 设置
e2e_wait "the settings window" e2e_dialog '^设置$'

e2e_click "$icon" 1 2
e2e_wait "the panel from the tray while the settings are open" e2e_panel
e2e_screenshot panel-over-settings

e2e_click "$icon" 3
e2e_wait "the tray menu while the settings are open" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 设置
E2E_NEVER_SECONDS=1 e2e_never "a second settings window opened" \
    eval '(( $(e2e_count settings_windows) > 1 ))'

e2e_click "$icon" 3
e2e_wait "the tray menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 关闭
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after 关闭 during a roll call"
e2e_log "passed"
