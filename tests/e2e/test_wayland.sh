#!/usr/bin/env bash
# On a Wayland session whose desktop asks Qt programs for Wayland, Kestova runs through XWayland:
# here the "Wayland display" does not exist, so only an X11 client can come up, place its
# floating window at the screen's edge and take the hot key.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5

export WAYLAND_DISPLAY=wayland-kestova-missing QT_QPA_PLATFORM=wayland
e2e_start_kestova
[[ "$(e2e_geometry "$(e2e_floating_window)")" == "1850 284 64 64" ]] ||
    e2e_fail "floating window at $(e2e_geometry "$(e2e_floating_window)")"
e2e_key ctrl+alt+a
e2e_wait "the panel by hot key" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_close_kestova
e2e_log "passed"
