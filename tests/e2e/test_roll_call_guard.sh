#!/usr/bin/env bash
# While a roll call's board is open, commands that would replace or close the roster are refused
# with a message and change nothing: --class given to the running program, and 班级 → 重命名班级…
# and 删除班级… from the menu. The grade then goes to the drawn student of the class the draw came
# from, and once the board is over the same switch goes through.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

class_sql() {
    printf "PRAGMA key='ptkz';\n%s\n" "$1" | sqlcipher -batch "$E2E_WORK/classes/二班.mdb" |
        sed '/^ok$/d'
}
message_box() { e2e_dialog '^Kestova$'; }
# refused_now <what>: a message box came up for the refused command, not the command's own
# question; Enter closes it (and would answer a question with its default), the board is still
# open and the program still in 二班.
refused_now() {
    e2e_wait "the refusal of $1" message_box
    e2e_still_sum "$(message_box)" >/dev/null
    e2e_screenshot "refused-$1"
    e2e_focus "$(message_box)"
    e2e_key Return
    e2e_wait "the refusal of $1 to close" e2e_not message_box
    E2E_NEVER_SECONDS=1 e2e_never "$1 asked its question" e2e_dialog '班级'
    e2e_board >/dev/null || e2e_fail "the board closed with the refusal of $1"
    [[ "$(e2e_config_value Class)" == 二班 ]] ||
        e2e_fail "after $1 Config.ini names class '$(e2e_config_value Class)'"
    [[ -f "$E2E_WORK/classes/二班.mdb" ]] || e2e_fail "classes/二班.mdb is gone after $1"
}
# class_command <index> <what>: 班级 → the item <index> places down the submenu from 0 (the
# classes 默认班级 and 二班, then 新建班级…, 重命名班级…, 删除班级…), which must be refused.
class_command() {
    e2e_choose_submenu_item 班级 "$1"
    refused_now "$2"
}

e2e_prepare_roster 3
e2e_set_config Scoring 2
e2e_start_kestova --new-class 二班
e2e_close_kestova
class_sql "INSERT INTO _name_abc VALUES(1,'甲',0,0,0,0,''),(2,'乙',0,0,0,0,''),(3,'丙',0,0,0,0,'');
    INSERT INTO _name_ten VALUES(1,'甲',0,0),(2,'乙',0,0),(3,'丙',0,0);" >/dev/null

e2e_start_kestova
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the grade board" e2e_board

(cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" --class 默认班级) >>"$E2E_DIR/kestova.log" 2>&1 ||
    e2e_fail "--class 默认班级 did not hand over"
refused_now switch
class_command 3 rename
class_command 4 delete

e2e_confirm_board
drawn=$(class_sql "SELECT 序号 || '|' || 姓名 FROM _history ORDER BY rowid DESC LIMIT 1;")
graded=$(class_sql "SELECT 序号 || '|' || 姓名 FROM _name_abc WHERE A + B + C + D > 0;")
[[ -n "$drawn" && "$graded" == "$drawn" ]] ||
    e2e_fail "the grade went to '$graded', the drawn student is '$drawn'"
[[ "$(e2e_sql "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")" == 0 ]] ||
    e2e_fail "student.mdb took a grade"

# The roll call is over: the same command switches.
(cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" --class 默认班级) >>"$E2E_DIR/kestova.log" 2>&1 ||
    e2e_fail "--class 默认班级 did not hand over"
e2e_wait "Config.ini to forget 二班" eval '[[ -z "$(e2e_config_value Class)" ]]'
E2E_NEVER_SECONDS=1 e2e_never "a message about the switch" message_box
e2e_close_kestova
e2e_log "passed"
