#!/usr/bin/env bash
# What the roster keeps through a teacher's ordinary steps: a grade given today stays today's
# grade through switching to a new class and back (only a start of Kestova clears it), and with
# twenty-one copies in backups/ the oldest one listed restores, and is still there afterwards.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

today_marks() { e2e_sql "SELECT 姓名 || '=' || 今日 FROM _name_abc WHERE 今日 <> '';"; }
handover() {
    (cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" "$@") >>"$E2E_DIR/kestova.log" 2>&1 ||
        e2e_fail "kestova $* did not hand over"
}

e2e_prepare_roster 4
e2e_set_config Scoring 2

# --- Today's grade survives a switch to a new class and back ---
e2e_start_kestova
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the grade board" e2e_board
e2e_confirm_board
graded=$(today_marks)
[[ $(wc -l <<<"$graded") -eq 1 && -n "$graded" ]] || e2e_fail "no grade for today: $graded"
handover --new-class 二班
e2e_wait "Config.ini to name 二班" eval '[[ "$(e2e_config_value Class)" == 二班 ]]'
handover --class 默认班级
e2e_wait "Config.ini to forget 二班" eval '[[ -z "$(e2e_config_value Class)" ]]'
e2e_kestova_running || e2e_fail "the program ended"
[[ "$(today_marks)" == "$graded" ]] ||
    e2e_fail "today's grade $graded is gone after switching classes: $(today_marks)"
e2e_close_kestova
# A new start of Kestova is a new lesson: then the mark is cleared.
e2e_start_kestova
e2e_wait "the start-up reset" eval '[[ -z "$(today_marks)" ]]'
e2e_close_kestova

# --- Twenty-one copies; the oldest restores and stays ---
mkdir -p "$E2E_WORK/backups"
for ((i = 0; i <= 20; i++)); do
    e2e_sql "UPDATE _name_ten SET 姓名 = '备份$i' WHERE 序号 = 1;" >/dev/null
    cp "$E2E_WORK/student.mdb" "$E2E_WORK/backups/student-20260901-0800$(printf %02d "$i").mdb"
done
oldest=$E2E_WORK/backups/student-20260901-080000.mdb
e2e_sql "UPDATE _name_ten SET 姓名 = '现在' WHERE 序号 = 1;" >/dev/null

e2e_start_kestova
e2e_click "$(e2e_floating_window)" 3
e2e_wait "the context menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 设置
e2e_wait "the settings window" e2e_dialog '^设置$'
settings=$(e2e_dialog '^设置$')
e2e_key_repaint "the 编辑名单 tab" "$settings" ctrl+shift+Tab
# "恢复备份…" at 195,143 (53 x 14 dialog units) of the page, whose corner lies 12,30 pixels into
# the window; a dialog unit is 1.5 pixels.
read -r x y _ < <(e2e_geometry "$settings")
xdotool mousemove --sync "$((x + 12 + 221 * 3 / 2))" "$((y + 30 + 150 * 3 / 2))" click 1
e2e_wait "the backup list" e2e_dialog '^恢复备份$'
list=$(e2e_dialog '^恢复备份$')
e2e_focus "$list"
e2e_key ctrl+End
e2e_shot oldest-chosen "$list"
e2e_key Return
e2e_wait "the question" e2e_dialog '^Kestova$'
question=$(e2e_dialog '^Kestova$')
e2e_focus "$question"
e2e_key Return   # 恢复, the default
e2e_wait "the outcome" eval '[[ "$(e2e_dialog "^Kestova$")" && "$(e2e_dialog "^Kestova$")" != "$question" ]]'
e2e_screenshot restored
e2e_focus "$(e2e_dialog '^Kestova$')"
e2e_key Return

[[ "$(e2e_sql 'SELECT 姓名 FROM _name_ten WHERE 序号 = 1;')" == 备份0 ]] ||
    e2e_fail "the oldest copy was not restored: $(e2e_sql 'SELECT 姓名 FROM _name_ten;')"
[[ -f "$oldest" ]] || e2e_fail "the restore deleted the copy it restored"
(($(ls "$E2E_WORK/backups" | wc -l) == 21)) ||
    e2e_fail "not the newest twenty and the one restored: $(ls "$E2E_WORK/backups")"
e2e_wait "the backup list to close" e2e_not e2e_dialog '^恢复备份$'
e2e_dismiss "$settings"
e2e_wait "the settings window to close" e2e_not e2e_dialog '^设置$'
e2e_close_kestova
e2e_log "passed"
