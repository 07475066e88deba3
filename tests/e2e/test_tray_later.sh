#!/usr/bin/env bash
# A tray host that starts after the program (autostart at login) still gets the icon, and the
# double click on it works there; SIGINT ends the program cleanly.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5
e2e_start_kestova
e2e_never "a tray icon without a tray host" e2e_tray_icon

e2e_start_tray
e2e_wait "the icon in the late tray host" e2e_tray_icon
e2e_screenshot tray
e2e_click "$(e2e_tray_icon)" 1 2
e2e_wait "the panel after a double click on the late icon" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board

# Ctrl+C in the terminal ends it the way "关闭" does: code 0, no icon left behind.
icon=$(e2e_tray_icon)
kill -INT "$KESTOVA_PID"
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after SIGINT"
xwininfo -id "$icon" >/dev/null 2>&1 && e2e_fail "the tray icon is still there after SIGINT"
e2e_log "passed"
