#!/usr/bin/env bash
# The global hot key: Ctrl+Alt+A (also with NumLock or CapsLock on) opens the roll-call panel and
# then the grade board, whose confirmation scores the drawn student; Ctrl+Alt+B does nothing; a
# hot key while a roll call is on screen starts nothing new.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 40
e2e_start_kestova

e2e_key ctrl+alt+b
e2e_never "Ctrl+Alt+B opened a panel" e2e_panel

e2e_key ctrl+alt+a
e2e_wait "the roll-call panel" e2e_panel
e2e_screenshot panel
# More presses while the panel is up are turned away.
e2e_key ctrl+alt+a ctrl+alt+a
E2E_NEVER_SECONDS=1 e2e_never "a second panel opened" eval '(( $(e2e_count e2e_panel_all) > 1 ))'
e2e_wait "the grade board" e2e_board
e2e_screenshot board
e2e_key ctrl+alt+a
e2e_never "a panel opened over the board" e2e_panel
e2e_confirm_board
e2e_never "a turned-away hot key came back later" e2e_panel

scored=$(e2e_sql "SELECT count(*) FROM _name_abc WHERE 今日 = 'B' AND B = 1;")
total=$(e2e_sql "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")
[[ "$scored" == 1 && "$total" == 1 ]] ||
    e2e_fail "one student should hold today's B: $scored rows, $total grades in all"

for lock in Num_Lock Caps_Lock; do
    e2e_key "$lock"
    xset q | grep -Eq "${lock/_/ }: +on" || e2e_fail "$lock did not switch on"
    e2e_key ctrl+alt+a
    e2e_wait "the panel with $lock on" e2e_panel
    e2e_wait "the board with $lock on" e2e_board
    e2e_dismiss "$(e2e_board)"
    e2e_wait "the board to go" e2e_not e2e_board
    e2e_key "$lock"
done
# Dismissed boards write nothing.
total=$(e2e_sql "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")
[[ "$total" == 1 ]] || e2e_fail "a dismissed board changed the grades: $total in all"

e2e_close_kestova
e2e_log "passed"
