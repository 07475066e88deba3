#!/usr/bin/env bash
# A roll call in the middle of a lesson leaves the keyboard with the lesson: whatever is typed
# into the slides while the panel rolls and while the board waits arrives there, every key. A
# click on the board gives it the keyboard; its title names the student, `c` chooses C and Enter
# records it; then the keyboard is back at the slides. (Weston's headless backend has no seat, so
# no X window keeps the keyboard there: this runs under an X11 window manager, Openbox unless the
# second argument names another.)
source "$(dirname "$0")/lib.sh"
# Runs under several window managers side by side: each leaves pictures of its own.
E2E_NAME+=${2:+_$2}
e2e_init "$1"
e2e_prepare_roster 5
e2e_set_config time_live 3
e2e_start_window_manager "${2:-openbox}"
e2e_start_kestova
e2e_plain_window SLIDES

# The slides have the keyboard, as the teacher's click on them would give it.
e2e_click "$SLIDES" 1
e2e_wait "the slides to have the keyboard" e2e_has_focus "$SLIDES"

e2e_key ctrl+alt+a
e2e_wait "the panel" e2e_panel
e2e_key h e l l o space w o r l d
e2e_has_focus "$SLIDES" || e2e_fail "the panel took the keyboard"
e2e_wait "the board" e2e_board
board=$(e2e_board)
e2e_key space a g a i n
e2e_wait "every key typed during the roll call at the slides" \
    eval '[[ "$(e2e_typed_into SLIDES)" == "hello world again" ]]'

title=$(xdotool getwindowname "$board")
[[ "$title" =~ ^打分板\ —\ (学生[1-5])$ ]] || e2e_fail "the board's title is \"$title\""
drawn=${BASH_REMATCH[1]}
e2e_shot board "$board"

# A click on the board away from its choices and buttons: the grade stays B, the keyboard comes.
read -r x y w h < <(e2e_geometry "$board")
e2e_pointer_to "$((x + 20))" "$((y + h - 15))"
xdotool click 1
e2e_wait "the board to have the keyboard after a click" e2e_has_focus "$board"
e2e_key c Return
e2e_wait "the board to close" e2e_not e2e_board
e2e_wait "the keyboard back at the slides" e2e_has_focus "$SLIDES"

graded=$(e2e_sql "SELECT 姓名 || ':' || C FROM _name_abc WHERE 今日 <> '';")
[[ "$graded" == "$drawn:1" ]] || e2e_fail "C for $drawn was recorded as \"$graded\""
[[ "$(e2e_typed_into SLIDES)" == "hello world again" ]] ||
    e2e_fail "the slides got \"$(e2e_typed_into SLIDES)\""
e2e_close_kestova
e2e_log "passed"
