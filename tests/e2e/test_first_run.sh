#!/usr/bin/env bash
# A first run: in a fresh folder the roster is empty, and the first roll call offers to import a
# class list or to load the sample class. The sample fills the roster with forty students, backed
# up as an import is, and the roll call goes on with one of them.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

message_box() { e2e_dialog '^Kestova$'; }

e2e_start_kestova
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the question about the empty roster" message_box
e2e_still_sum "$(message_box)" >/dev/null
e2e_screenshot empty-roster
E2E_NEVER_SECONDS=1 e2e_never "a panel opened on the empty roster" e2e_panel

# 导入班级名单… is the default button; Tab moves on to 载入示例班级.
e2e_focus "$(message_box)"
e2e_key Tab space
e2e_wait "the panel of the first roll call" e2e_panel
for table in _name_ten _name_abc; do
    count=$(e2e_sql "SELECT count(*) FROM $table;")
    [[ "$count" == 40 ]] || e2e_fail "$table holds $count students after loading the sample"
done
[[ "$(e2e_sql 'SELECT 姓名 FROM _name_ten WHERE 序号 = 1;')" == 王思远 ]] ||
    e2e_fail "the sample's first student is $(e2e_sql 'SELECT 姓名 FROM _name_ten WHERE 序号 = 1;')"
compgen -G "$E2E_WORK/backups/student-*.mdb" >/dev/null || e2e_fail "no backup before the sample"
e2e_still_sum "$(e2e_panel)" >/dev/null
import -window "$(e2e_panel)" "$E2E_OUTPUT/$E2E_NAME-sample-roll-call.png"

# The roll call goes on to its board as any other; closing the board stores nothing.
e2e_wait "the scoring board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to close" e2e_not e2e_board
e2e_close_kestova
