#!/usr/bin/env bash
# At a desktop scale of 2 the floating window, the roll-call panel and the board come up twice
# as large, their texts with them.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 6
export QT_SCALE_FACTOR=2
e2e_floating_window() { e2e_window_of_size 128 128; }
e2e_panel() { e2e_window_of_size 640 398; }
e2e_board() { e2e_window_of_size 718 190; }
e2e_start_kestova

e2e_key ctrl+alt+a
e2e_wait "the panel at twice the size" e2e_panel
e2e_screenshot panel
e2e_wait "the board at twice the size" e2e_board
e2e_screenshot board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_close_kestova
e2e_log "passed"
