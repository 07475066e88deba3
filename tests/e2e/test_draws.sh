#!/usr/bin/env bash
# Fair draws as a class meets them: rounds without repeats across a restart, absent students left
# out of both draws (ticked in the 今日缺席… checklist), every score in _history, and 撤销上次打分
# from the 成绩 submenu putting the counters back.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_prepare_roster 8
e2e_set_config Scoring 0   # no board: a roll call ends with its panel
printf 'DrawMode=1\r\n' >>"$E2E_WORK/Config.ini"

# roll_call [screenshot name]: one roll call from the floating window, until its panel has gone.
roll_call() {
    e2e_click "$(e2e_floating_window)" 1 2
    e2e_wait "the panel" e2e_panel
    if [[ -n "${1:-}" ]]; then
        e2e_still_sum "$(e2e_panel)" >/dev/null
        import -window "$(e2e_panel)" "$E2E_OUTPUT/$E2E_NAME-$1.png"
    fi
    e2e_wait "the panel to close" e2e_not e2e_panel
}

# --- Rounds: eight roll calls, split by a restart, call each student once ---
e2e_start_kestova
for call in 1 2 3 4; do roll_call; done
e2e_close_kestova
e2e_start_kestova
for call in 5 6 7; do roll_call; done
roll_call round-last
drawn=$(e2e_sql 'SELECT 序号 FROM _history ORDER BY rowid;' | sort -n | tr '\n' ' ')
[[ "$drawn" == "1 2 3 4 5 6 7 8 " ]] || e2e_fail "eight roll calls drew $drawn"
roll_call round-two
[[ "$(e2e_sql 'SELECT count(*) FROM _history;')" == 9 ]] || e2e_fail "the ninth draw is not recorded"
[[ "$(e2e_sql 'SELECT 序号 FROM _round WHERE 模式 = 0;')" == \
    "$(e2e_sql 'SELECT 序号 FROM _history ORDER BY rowid DESC LIMIT 1;')" ]] ||
    e2e_fail "the ninth roll call did not begin round two: $(e2e_sql 'SELECT * FROM _round;')"

# --- Absent: tick everyone but 学生3 and 学生7 in the checklist ---
e2e_click "$(e2e_floating_window)" 3
e2e_wait "the context menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 今日缺席…
e2e_wait "the absent checklist" e2e_dialog '^今日缺席$'
checklist=$(e2e_dialog '^今日缺席$')
e2e_focus "$checklist"
# The list starts on 学生1; Space ticks the current student.
e2e_key space Down space Down Down space Down space Down space Down Down space
e2e_still_sum "$checklist" >/dev/null
e2e_screenshot absent-checklist
e2e_key Return
e2e_wait "the checklist to close" e2e_not e2e_dialog '^今日缺席$'
today=$(date +%F)
[[ "$(e2e_sql "SELECT group_concat(序号) FROM _absent WHERE 日期 = '$today';")" == "1,2,4,5,6,8" ]] ||
    e2e_fail "absent marks: $(e2e_sql 'SELECT * FROM _absent;')"

present_only() {
    local bad
    bad=$(e2e_sql "SELECT 序号 FROM _history WHERE rowid > $1 AND 序号 NOT IN (3, 7);")
    [[ -z "$bad" ]] || e2e_fail "absent students drawn ($2): $bad"
}
before=$(e2e_sql 'SELECT max(rowid) FROM _history;')
for call in 1 2 3; do roll_call; done
present_only "$before" rounds
e2e_close_kestova
e2e_set_config DrawMode 0
e2e_start_kestova
before=$(e2e_sql 'SELECT max(rowid) FROM _history;')
for call in 1 2 3; do roll_call; done
present_only "$before" "plain draw"

# Nobody present: said, and no panel.
message_box() { e2e_dialog '^Kestova$'; }
e2e_sql "INSERT INTO _absent VALUES (3, '$today'), (7, '$today');"
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the message that nobody is present" message_box
e2e_screenshot nobody-present
E2E_NEVER_SECONDS=1 e2e_never "a panel opened with everyone absent" e2e_panel
e2e_focus "$(message_box)"
e2e_key Return
e2e_wait "the message to close" e2e_not message_box
e2e_close_kestova

# --- Scores go into _history; 撤销上次打分 puts the counters back ---
e2e_sql 'DELETE FROM _absent;'
e2e_set_config Scoring 1
e2e_start_kestova
for call in 1 2 3; do
    e2e_click "$(e2e_floating_window)" 1 2
    e2e_wait "the panel" e2e_panel
    e2e_wait "the scoring board" e2e_board
    e2e_confirm_board   # the slider starts at 5
done
[[ "$(e2e_sql 'SELECT sum(总分) FROM _name_ten;')" == 15 ]] ||
    e2e_fail "three scores of 5: $(e2e_sql 'SELECT * FROM _name_ten;')"
[[ "$(e2e_sql "SELECT count(*), sum(结果) FROM _history WHERE 模式 = 1 AND 结果 <> '';")" == "3|15" ]] ||
    e2e_fail "_history does not hold every score: $(e2e_sql 'SELECT * FROM _history WHERE 模式 = 1;')"
last=$(e2e_sql "SELECT rowid, 序号 FROM _history WHERE 结果 <> '' ORDER BY rowid DESC LIMIT 1;")
student=${last#*|}
expected=$(e2e_sql "SELECT 总分 - 5, (SELECT 之前今日 FROM _history WHERE rowid = ${last%|*})
                    FROM _name_ten WHERE 序号 = $student;")

e2e_choose_scores_item 5
e2e_wait "the question before the undo" message_box
e2e_screenshot undo-question
e2e_focus "$(message_box)"
e2e_key Return
e2e_wait "the question to close" e2e_not message_box
e2e_wait "the counters to be put back" eval \
    '[[ "$(e2e_sql "SELECT 总分, 今日 FROM _name_ten WHERE 序号 = $student;")" == "$expected" ]]'
[[ "$(e2e_sql "SELECT 撤销 FROM _history WHERE rowid = ${last%|*};")" == 1 ]] ||
    e2e_fail "the undone score is not marked in _history"
[[ "$(e2e_sql 'SELECT sum(总分) FROM _name_ten;')" == 10 ]] || e2e_fail "the undo took back more"

# --- The history window, newest first ---
e2e_choose_scores_item 3
e2e_wait "the history window" e2e_dialog '^历史记录$'
e2e_still_sum "$(e2e_dialog '^历史记录$')" >/dev/null
e2e_screenshot history
e2e_dismiss "$(e2e_dialog '^历史记录$')"
e2e_wait "the history window to close" e2e_not e2e_dialog '^历史记录$'

e2e_close_kestova
e2e_log "passed"
