#!/usr/bin/env bash
# Under a real Wayland compositor (weston's headless backend, with Xwayland) the floating window,
# the panel and the board come up at their sizes and answer the hot key and clicks, roll call
# after roll call. Weston places X11 windows itself, so where they are is not checked; it also
# decides which window has the keyboard, so everything here is a click or the hot key.
source "$(dirname "$0")/lib.sh"
e2e_init_weston "$@"
e2e_prepare_roster 5
e2e_start_kestova

# placed <window>: the window holds still where weston put it, so that a click finds it there.
placed() {
    local before
    before=$(e2e_geometry "$1")
    sleep 0.3
    [[ "$(e2e_geometry "$1")" == "$before" ]]
}

# score_by_click: the open roll call's board comes up and its 确定 records a grade.
score_by_click() {
    e2e_wait "the board" e2e_board
    e2e_wait "the board to be placed" placed "$(e2e_board)"
    e2e_confirm_board
}

e2e_key ctrl+alt+a
e2e_wait "the panel by hot key" e2e_panel
score_by_click

e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the panel after a double click, at its size again" e2e_panel
score_by_click

scored=$(e2e_sql "SELECT count(*) FROM _name_abc WHERE 今日 = 'B';")
graded=$(e2e_sql "SELECT sum(B) FROM _name_abc;")
[[ "$scored" -ge 1 && "$graded" == 2 ]] ||
    e2e_fail "two 确定 clicks gave $graded grades to $scored students"

e2e_close_kestova
e2e_log "passed"
