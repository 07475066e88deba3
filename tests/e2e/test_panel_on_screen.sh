#!/usr/bin/env bash
# A panel position saved on a monitor that is gone (nX=2500 on a 1920-wide screen) opens the
# panel on the screen, at its right edge, and that position is written back when the panel
# closes; an absurd width (nW=2147483647) gives a panel as wide as the screen, not wider.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5
e2e_set_config Scoring 0
e2e_set_config nX 2500
e2e_start_kestova

e2e_key ctrl+alt+a
e2e_wait "the panel" e2e_panel
[[ "$(e2e_geometry "$(e2e_panel)")" == "1600 343 320 199" ]] ||
    e2e_fail "panel at $(e2e_geometry "$(e2e_panel)")"
e2e_wait "the panel to close by itself" e2e_not e2e_panel
[[ "$(e2e_config_value nX)" == 1600 ]] || e2e_fail "nX is $(e2e_config_value nX) after the close"
e2e_close_kestova

e2e_set_config nW 2147483647
e2e_start_kestova
e2e_key ctrl+alt+a
e2e_wait "the panel as wide as the screen" e2e_window_of_size 1920 199
[[ "$(e2e_geometry "$(e2e_window_of_size 1920 199)")" == "0 343 1920 199" ]] ||
    e2e_fail "wide panel at $(e2e_geometry "$(e2e_window_of_size 1920 199)")"
e2e_wait "the panel to close by itself" e2e_not e2e_window_of_size 1920 199
e2e_close_kestova
e2e_log "passed"
