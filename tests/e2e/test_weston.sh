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

# closes_within <seconds>: the board goes within that time.
closes_within() {
    local deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        e2e_board >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# score_by_click: the open roll call's board comes up and its 确定 records a grade. A loaded
# compositor may hand a freshly mapped window its first click before the window takes input;
# only 确定 closes the board, so clicking it again cannot score twice.
score_by_click() {
    local attempt
    e2e_wait "the board" e2e_board
    e2e_wait "the board to be placed" placed "$(e2e_board)"
    for attempt in 1 2 3; do
        e2e_click_board_ok
        closes_within 5 && return 0
        e2e_log "the board is still open after click $attempt on 确定"
    done
    e2e_fail "the board did not close after three clicks on 确定"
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
