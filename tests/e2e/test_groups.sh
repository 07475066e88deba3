#!/usr/bin/env bash
# Group work and calling on several students: 随机分组… splits today's present students, shows
# them, copies them to the clipboard and exports them (read back with xlrd); the grouping outlives
# a restart, and 抽一组 draws one of its groups into the history, leaving out the members marked
# absent since. DrawCount=3 draws three different students and scores each on a board of its own
# (Esc skips one); DrawMode=2 (少点优先) never draws a student marked absent; a fresh Config.ini
# still holds the original eight keys.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# The export goes beside the program: a copy of its own keeps it out of the build folder.
e2e_copy_program

e2e_prepare_roster 9
e2e_set_config Scoring 1
today=$(date +%F)
# 学生4 is absent; the totals make a balanced split checkable.
e2e_sql "INSERT INTO _absent VALUES (4, '$today');
UPDATE _name_ten SET 总分 = 序号 * 10;"

open_menu_item() {
    e2e_click "$(e2e_floating_window)" 3
    e2e_wait "the context menu" e2e_menu
    e2e_choose_menu_item "$(e2e_menu)" "$1"
}
group_window() { e2e_dialog '^随机分组$'; }
# groups_text: the kept grouping as the clipboard should hold it.
groups_text() {
    e2e_sql "SELECT '第 ' || 组号 || ' 组：' || group_concat(姓名, '、') FROM
             (SELECT 组号, 姓名 FROM _groups ORDER BY 组号, rowid) GROUP BY 组号 ORDER BY 组号;"
}

# --- A first grouping: made as the window opens, four groups of the eight present ---
e2e_start_kestova
open_menu_item 随机分组…
e2e_wait "the group window" group_window
window=$(group_window)
[[ "$(e2e_sql 'SELECT count(*), count(DISTINCT 组号), max(组号) FROM _groups;')" == "8|4|4" ]] ||
    e2e_fail "the first grouping: $(e2e_sql 'SELECT * FROM _groups;')"
[[ -z "$(e2e_sql 'SELECT 姓名 FROM _groups WHERE 序号 = 4;')" ]] ||
    e2e_fail "the absent 学生4 is in a group"
[[ "$(e2e_sql 'SELECT group_concat(n) FROM (SELECT count(*) AS n FROM _groups GROUP BY 组号);')" == \
    "2,2,2,2" ]] || e2e_fail "uneven groups: $(e2e_sql 'SELECT * FROM _groups;')"

# --- Balanced, in groups of three: groups of 3, 3 and 2 whose sums are within 90 ---
# The keyboard starts on 重新分组; back from it come the method, then the size.
e2e_focus "$window"
e2e_key shift+Tab shift+Tab Up Down Down Tab Down F5   # groups of 3, 按成绩均衡, 重新分组
three_groups() { [[ "$(e2e_sql 'SELECT count(DISTINCT 组号) FROM _groups;')" == 3 ]]; }
e2e_wait "the balanced grouping" three_groups
sums=$(e2e_sql 'SELECT sum(t.总分) FROM _groups g JOIN _name_ten t ON t.序号 = g.序号
                GROUP BY g.组号 ORDER BY 1;')
spread=$(($(tail -n1 <<<"$sums") - $(head -n1 <<<"$sums")))
((spread <= 90)) || e2e_fail "balanced sums $(paste -sd, <<<"$sums") differ by more than the largest score"
e2e_still_sum "$window" >/dev/null
e2e_shot group-window "$window"

# --- 复制: one group a line ---
e2e_key ctrl+c
e2e_wait "the clipboard" xclip -selection clipboard -o
[[ "$(xclip -selection clipboard -o)" == "$(groups_text)" ]] ||
    e2e_fail "the clipboard holds: $(xclip -selection clipboard -o)"

# --- 导出: <time>_分组.xls with sheet 分组, read back with xlrd ---
e2e_key ctrl+s
e2e_dismiss_message export-done
shopt -s nullglob
exports=("$E2E_DIR"/bin/*_分组.xls)
((${#exports[@]} == 1)) || e2e_fail "expected one grouping export: $(ls "$E2E_DIR/bin")"
[[ "$(basename "${exports[0]}")" =~ ^[0-9]{4}年[0-9]{2}月[0-9]{2}日[0-9]{2}时[0-9]{2}分[0-9]{2}秒_分组\.xls$ ]] ||
    e2e_fail "the export is named $(basename "${exports[0]}")"
kept=$(e2e_sql 'SELECT 组号, 序号, 姓名 FROM _groups ORDER BY 组号, rowid;')
/usr/bin/python3 - "${exports[0]}" "$kept" <<'PY' || e2e_fail "the export does not hold the grouping"
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1])
assert book.sheet_names() == ["分组"], book.sheet_names()
sheet = book.sheet_by_index(0)
rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
assert rows[0] == ["组号", "序号", "姓名"], rows[0]
kept = [line.split("|") for line in sys.argv[2].splitlines()]
assert [[str(int(g)), str(int(s)), n] for g, s, n in rows[1:]] == kept, (rows, kept)
print("xlrd read the grouping:", rows)
PY
before=$(groups_text)
e2e_focus "$window"
e2e_key Escape
e2e_wait "the group window to close" e2e_not group_window
e2e_close_kestova

# --- A restart keeps it: the window shows and copies the same groups ---
e2e_start_kestova
open_menu_item 随机分组…
e2e_wait "the group window" group_window
[[ "$(groups_text)" == "$before" ]] || e2e_fail "the grouping changed over a restart"
e2e_focus "$(group_window)"
e2e_key ctrl+c
copied_again() { [[ "$(xclip -selection clipboard -o 2>/dev/null)" == "$before" ]]; }
e2e_wait "the clipboard after the restart" copied_again
e2e_key Escape
e2e_wait "the group window to close" e2e_not group_window

# --- 抽一组: the panel stops on a group; its members go into the history, no board follows ---
# The first member of each group is marked absent after the grouping: whichever group is drawn,
# that member is neither shown nor called.
late=$(e2e_sql 'SELECT group_concat(序号) FROM _groups
                WHERE rowid IN (SELECT min(rowid) FROM _groups GROUP BY 组号);')
e2e_sql "INSERT INTO _absent SELECT 序号, '$today' FROM _groups WHERE 序号 IN ($late);"
history_before=$(e2e_sql 'SELECT count(*) FROM _history;')
open_menu_item 抽一组
e2e_wait "the group panel" e2e_panel
e2e_nap 1
e2e_still_sum "$(e2e_panel)" >/dev/null
e2e_shot group-draw "$(e2e_panel)"
e2e_wait "the group panel to close" e2e_not e2e_panel
E2E_NEVER_SECONDS=2 e2e_never "a board after a group draw" e2e_board
drawn=$(e2e_sql "SELECT group_concat(序号) FROM (SELECT 序号 FROM _history
                 WHERE rowid > $history_before ORDER BY 序号);")
group=$(e2e_sql "SELECT 组号 FROM _groups WHERE 序号 =
                 (SELECT 序号 FROM _history ORDER BY rowid DESC LIMIT 1);")
expected=$(e2e_sql "SELECT group_concat(序号) FROM (SELECT 序号 FROM _groups
                    WHERE 组号 = ${group:-0} AND 序号 NOT IN ($late) ORDER BY 序号);")
[[ -n "$group" && "$drawn" == "$expected" ]] ||
    e2e_fail "the group draw recorded $drawn, its group holds $expected"
e2e_close_kestova

# --- DrawCount=3: three different students, each scored on a board of its own ---
printf 'DrawCount=3\r\n' >>"$E2E_WORK/Config.ini"
e2e_sql 'UPDATE _name_ten SET 总分 = 0, 今日 = 0;'
e2e_start_kestova
history_before=$(e2e_sql 'SELECT max(rowid) FROM _history;')
board_title() { xdotool getwindowname "$(e2e_board)" 2>/dev/null; }
other_board() { local title; title=$(board_title) && [[ "$title" != "$1" ]]; }
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the panel" e2e_panel
e2e_nap 1
e2e_still_sum "$(e2e_panel)" >/dev/null
e2e_shot three-students "$(e2e_panel)"
titles=()
last=
for choice in confirm skip confirm; do
    e2e_wait "board $((${#titles[@]} + 1))" other_board "$last"
    last=$(board_title)
    titles+=("$last")
    if [[ $choice == confirm ]]; then
        e2e_click_board_ok
    else
        e2e_dismiss "$(e2e_board)"
    fi
done
e2e_wait "the last board to close" e2e_not e2e_board
drawn=$(e2e_sql "SELECT 姓名 FROM _history WHERE rowid > $history_before ORDER BY rowid;")
(($(sort -u <<<"$drawn" | grep -c .) == 3)) || e2e_fail "three different students expected: $drawn"
i=0
while read -r name; do
    [[ "${titles[$i]}" == "打分板 — $name" ]] ||
        e2e_fail "board $((i + 1)) is titled ${titles[$i]}, not after $name"
    i=$((i + 1))
done <<<"$drawn"
scored=$(e2e_sql 'SELECT 姓名 FROM _name_ten WHERE 总分 = 5 ORDER BY 姓名;')
[[ "$scored" == "$(sed -n '1p;3p' <<<"$drawn" | sort)" ]] ||
    e2e_fail "the first and third were to be scored, the second skipped: scored $scored of $drawn"
[[ -z "$(e2e_sql "SELECT 姓名 FROM _history WHERE rowid > $history_before AND 序号 = 4;")" ]] ||
    e2e_fail "the absent 学生4 was drawn"
e2e_close_kestova

# --- DrawMode=2: the least called first, never an absent student ---
e2e_set_config DrawCount 1
e2e_set_config Scoring 0
printf 'DrawMode=2\r\n' >>"$E2E_WORK/Config.ini"
e2e_start_kestova
history_before=$(e2e_sql 'SELECT max(rowid) FROM _history;')
for call in 1 2 3 4 5 6; do
    e2e_click "$(e2e_floating_window)" 1 2
    e2e_wait "the panel" e2e_panel
    if ((call == 1)); then
        e2e_nap 1
        e2e_still_sum "$(e2e_panel)" >/dev/null
        e2e_shot least-called "$(e2e_panel)"
    fi
    e2e_wait "the panel to close" e2e_not e2e_panel
done
[[ "$(e2e_sql "SELECT count(*) FROM _history WHERE rowid > $history_before;")" == 6 ]] ||
    e2e_fail "six draws were to be recorded"
[[ -z "$(e2e_sql "SELECT 姓名 FROM _history WHERE rowid > $history_before AND 序号 = 4;")" ]] ||
    e2e_fail "少点优先 drew the absent 学生4"
e2e_close_kestova

# --- In English: the group window and a group draw ---
printf 'Language=en\r\n' >>"$E2E_WORK/Config.ini"
e2e_start_kestova
open_menu_item 随机分组…   # the same place in the English menu
e2e_wait "the English group window" e2e_dialog '^Random groups$'
window=$(e2e_dialog '^Random groups$')
e2e_still_sum "$window" >/dev/null
e2e_shot en-group-window "$window"
e2e_focus "$window"
e2e_key ctrl+d
e2e_wait "the group panel" e2e_panel
e2e_nap 1
e2e_still_sum "$(e2e_panel)" >/dev/null
e2e_shot en-group-draw "$(e2e_panel)"
e2e_wait "the group panel to close" e2e_not e2e_panel
e2e_focus "$window"
e2e_key Escape
e2e_wait "the group window to close" e2e_not e2e_dialog '^Random groups$'
e2e_close_kestova

# --- A fresh Config.ini still holds exactly the original eight keys ---
rm "$E2E_WORK/Config.ini"
e2e_start_kestova
e2e_close_kestova
keys=$(awk -F= '/=/ {print $1}' "$E2E_WORK/Config.ini" | paste -sd' ')
[[ "$keys" == "open_start hot_key time_live nX nY nW nH Scoring" ]] ||
    e2e_fail "a fresh Config.ini holds $keys"
e2e_log "passed"
