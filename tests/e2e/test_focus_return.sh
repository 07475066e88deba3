#!/usr/bin/env bash
# Under a window manager, the keyboard goes back to the window that had it before the roll call
# (the slides, say), even when another window took it meanwhile (a call's pop-up, say), which is
# where the window manager itself would send it, and never the floating window: when the board
# closes, when the panel closes with no board to follow, and after a message of the roll call. A window that is gone by then is left
# alone. Second argument: the window manager (openbox by default, ukwm, marco or xfwm4).
source "$(dirname "$0")/lib.sh"
# Runs under several window managers side by side: each leaves pictures of its own.
E2E_NAME+=${2:+_$2}
e2e_init "$1"
e2e_prepare_roster 5
e2e_start_window_manager "${2:-openbox}"

# roll_call_with_interruption: with SLIDES active, a roll call by hot key; POPUP takes the
# keyboard while the panel is up.
roll_call_with_interruption() {
    e2e_activate "$SLIDES"
    e2e_key ctrl+alt+a
    e2e_wait "the panel" e2e_panel
    e2e_activate "$POPUP"
}

e2e_start_kestova
e2e_plain_window POPUP
e2e_plain_window SLIDES

roll_call_with_interruption
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_wait "the keyboard back at the slides after the board" e2e_active "$SLIDES"

# Started by a double click on the floating window, which the window manager activates on the
# first click: the keyboard still goes back to the slides, not to the floating window.
e2e_activate "$SLIDES"
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the board after a double click" e2e_board
e2e_click_board_ok
e2e_wait "the board to go" e2e_not e2e_board
e2e_wait "the keyboard back at the slides after the floating window's roll call" \
    e2e_active "$SLIDES"

# The slides are closed during the roll call: nothing is asked of their window.
roll_call_with_interruption
kill "$SLIDES_PID"
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_close_kestova
grep -q 'XCB error' "$E2E_DIR/kestova.log" && e2e_fail "X errors after the window had gone"

e2e_set_config Scoring 0
e2e_start_kestova
e2e_plain_window SLIDES
roll_call_with_interruption
# The panel never asks for the keyboard; given it all the same (a tool that focuses windows by
# force), it hands it back when it closes.
e2e_focus "$(e2e_panel)"
e2e_wait "the panel to close by itself" e2e_not e2e_panel
e2e_wait "the keyboard back at the slides after the panel" e2e_active "$SLIDES"

# A roll call that ends in a message (everyone is absent): the message takes the keyboard, for
# its answer, and gives it back to the slides.
e2e_sql "INSERT INTO _absent SELECT 序号, '$(date +%F)' FROM _name_abc;" >/dev/null
e2e_key ctrl+alt+a
e2e_wait "the message that nobody can be called" e2e_dialog '^Kestova$'
e2e_focus "$(e2e_dialog '^Kestova$')"
e2e_key Return
e2e_wait "the message to close" e2e_not e2e_dialog '^Kestova$'
e2e_wait "the keyboard back at the slides after the message" e2e_active "$SLIDES"
e2e_close_kestova
e2e_log "passed"
