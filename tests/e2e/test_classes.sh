#!/usr/bin/env bash
# Several classes in one folder: with Class=二班 a roll call and a grade go to classes/二班.mdb and
# the default roster stays as it was; --class 默认班级 given to the running program switches it
# and Config.ini remembers; an unknown class and names with a path are refused with status 2 and
# create nothing; a new class opens with the sqlcipher tool and the password; 新建班级… keeps a
# refused name in its dialog, with the reason, and makes the class once the name is good.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# refused <args...>: a start with these arguments ends with status 2 and names the known classes.
refused() {
    local status=0
    (cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" "$@") >"$E2E_DIR/refused.log" 2>&1 ||
        status=$?
    cat "$E2E_DIR/refused.log" >>"$E2E_DIR/kestova.log"
    [[ $status -eq 2 ]] || e2e_fail "kestova $* ended with status $status, not 2"
}
class_sql() {
    printf "PRAGMA key='ptkz';\n%s\n" "$2" | sqlcipher -batch "$E2E_WORK/classes/$1.mdb" |
        sed '/^ok$/d'
}

e2e_prepare_roster 4
e2e_set_config Scoring 2
# The start-up reset of every class rewrites today's marks, so the rows are compared, not bytes.
default_rows() { e2e_sql "SELECT * FROM _name_abc; SELECT * FROM _name_ten;"; }
default_before=$(default_rows)

# --new-class with nothing running: the class is made and Kestova starts with it.
e2e_start_kestova --new-class 二班
[[ -f "$E2E_WORK/classes/二班.mdb" ]] || e2e_fail "classes/二班.mdb was not made"
[[ "$(e2e_config_value Class)" == 二班 ]] || e2e_fail "Config.ini does not name 二班"
e2e_close_kestova

# The new class opens with the command-line tool and the password, and takes a roster.
tables=$(class_sql 二班 "SELECT name FROM sqlite_master WHERE name IN ('_form', '_name_abc', '_name_ten') ORDER BY name;")
[[ "$(tr '\n' ' ' <<<"$tables")" == "_form _name_abc _name_ten " ]] ||
    e2e_fail "the tool does not see the three roster tables of 二班: $tables"
class_sql 二班 "INSERT INTO _name_abc VALUES(1,'二班甲',0,0,0,0,''),(2,'二班乙',0,0,0,0,'');
    INSERT INTO _name_ten VALUES(1,'二班甲',0,0),(2,'二班乙',0,0);" >/dev/null

# Class=二班: the roll call draws from 二班 and the grade goes there.
e2e_start_kestova
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the grade board" e2e_board
e2e_confirm_board
grades=$(class_sql 二班 "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")
[[ "$grades" == 1 ]] || e2e_fail "二班 holds $grades grades after one roll call, not 1"
[[ "$(default_rows)" == "$default_before" ]] || e2e_fail "the rows of student.mdb changed"

# Refusals, with the program running: nothing is created and the program stays in 二班.
refused --class 三班
grep -q "默认班级, 二班" "$E2E_DIR/refused.log" || e2e_fail "the refusal does not list the classes"
refused --class ../student
refused --new-class ../x
refused --new-class 'a/b'
[[ ! -e "$E2E_WORK/classes/三班.mdb" && ! -e "$E2E_WORK/x.mdb" && ! -e "$E2E_WORK/classes/a" ]] ||
    e2e_fail "a refused class left a file"
e2e_kestova_running || e2e_fail "the program ended"

# The submenu 班级 lists both classes with 二班 checked.
e2e_click "$(e2e_floating_window)" 3
e2e_wait "the context menu" e2e_menu
menu=$(e2e_menu)
e2e_point_at_menu_item "$menu" 班级
e2e_wait "the 班级 submenu" e2e_submenu "$menu"
e2e_screenshot classes-menu

# 新建班级…: a refused name keeps the dialog open, with what was typed and why; a good one makes
# the class and switches to it.
e2e_key Right Down Down Down Return
e2e_wait "the new-class dialog" e2e_dialog '^新建班级$'
dialog=$(e2e_dialog '^新建班级$')
e2e_focus "$dialog"
e2e_key a slash b Return
e2e_never "the dialog closed on a refused name" e2e_not e2e_dialog '^新建班级$'
e2e_shot new-class-refused "$dialog"
[[ ! -e "$E2E_WORK/classes/a" ]] || e2e_fail "the refused name left a folder"
e2e_key BackSpace BackSpace BackSpace c 3 Return
e2e_wait "the dialog to close" e2e_not e2e_dialog '^新建班级$'
e2e_wait "classes/c3.mdb" test -f "$E2E_WORK/classes/c3.mdb"
e2e_wait "Config.ini to name c3" eval '[[ "$(e2e_config_value Class)" == c3 ]]'

# --class 默认班级 goes to the running program, which switches and remembers.
(cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" --class 默认班级) >>"$E2E_DIR/kestova.log" 2>&1 ||
    e2e_fail "--class 默认班级 did not hand over"
e2e_wait "Config.ini to forget 二班" eval '[[ -z "$(e2e_config_value Class)" ]]'
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the grade board" e2e_board
e2e_confirm_board
[[ "$(e2e_sql "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")" == 1 ]] ||
    e2e_fail "the grade after switching did not go to student.mdb"
[[ "$(class_sql 二班 "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;")" == 1 ]] ||
    e2e_fail "二班 changed after switching away"
e2e_close_kestova
e2e_log "passed"
