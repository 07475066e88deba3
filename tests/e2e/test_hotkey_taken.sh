#!/usr/bin/env bash
# Ctrl+Alt+A held by another program (here a first Kestova in another folder): the second one
# starts all the same, tells the teacher once, and leaves the key to its holder.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5
e2e_start_kestova
holder=$KESTOVA_PID

E2E_WORK=$E2E_DIR/second e2e_start_kestova
second=$KESTOVA_PID
e2e_wait "the notice about the hot key" e2e_dialog '^Kestova$'
e2e_screenshot notice
(( $(e2e_count e2e_dialog '^Kestova$') == 1 )) || e2e_fail "more than one notice"
e2e_dismiss "$(e2e_dialog '^Kestova$')"
e2e_wait "the notice to close" e2e_not e2e_dialog '^Kestova$'
e2e_never "the notice came again" e2e_dialog '^Kestova$'

# The key still belongs to the first program.
e2e_key ctrl+alt+a
KESTOVA_PID=$holder
e2e_wait "the holder's panel" e2e_panel
KESTOVA_PID=$second
e2e_never "the second program opened a panel" e2e_panel

# The holder's roll call ends before the second program is closed: its board, opening on top,
# would close the second program's menu under the pointer.
KESTOVA_PID=$holder
e2e_wait "the holder's board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
KESTOVA_PID=$second
e2e_close_kestova

KESTOVA_PID=$holder
e2e_close_kestova
e2e_log "passed"
