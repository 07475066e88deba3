#!/usr/bin/env bash
# 成绩 → 统计… on a seeded history: the window opens on 本周, exports its table, switches to 全部
# by keyboard and exports again; both workbooks are read with xlrd, a reader that shares no code
# with the program. Each chart is pictured, in Chinese and then in English, as
# test_stats-<chart>[-grades][-en].png in E2E_OUTPUT (docs/images/stats*.png are two of them);
# 保存图表… saves the timeline through the file dialog, and a class switch closes the window.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
# The workbooks go beside the program, as the score report does.
e2e_copy_program

e2e_start_kestova
e2e_close_kestova
names=(张三 李四 王五 欧阳修 赵六 孙七 周八 吴九)
e2e_seed_graded_class "${names[@]}"
e2e_set_config Scoring 1
today=$(date +%F)
ten=$(date -d '10 days ago' +%F)
forty=$(date -d '40 days ago' +%F)
# 张三 three scores over six weeks; 李四 a score and one taken back today; 王五 and 赵六 only
# before this week; 欧阳修 a draw without a score; 吴九 absent today; 钱十 has left the class.
e2e_sql "BEGIN;
INSERT INTO _history (时间, 模式, 序号, 姓名, 结果, 之前今日, 撤销) VALUES
  ('$forty 09:00:00', 1, 1, '张三', '8', '', 0),
  ('$forty 09:05:00', 1, 3, '王五', '6', '', 0),
  ('$ten 09:00:00', 1, 1, '张三', '6', '', 0),
  ('$ten 09:05:00', 1, 5, '赵六', '5', '', 0),
  ('$today 08:00:00', 1, 1, '张三', '9', '', 0),
  ('$today 08:05:00', 1, 2, '李四', '7', '', 0),
  ('$today 08:10:00', 1, 2, '李四', '10', '', 1),
  ('$today 08:15:00', 1, 4, '欧阳修', '', '', 0),
  ('$today 08:20:00', 1, 9, '钱十', '4', '', 0);
INSERT INTO _absent (序号, 日期) VALUES (8, '$today');
COMMIT;"

message_box() { e2e_dialog '^Kestova$'; }
dismiss_message() {
    e2e_wait "a message box" message_box
    e2e_focus "$(message_box)"
    e2e_key Return
    e2e_wait "the message box to close" e2e_not message_box
}

# open_stats <title>: 成绩 → 统计… and the window, still; prints the window.
open_stats() {
    e2e_choose_scores_item 4
    e2e_wait "the window $1" e2e_dialog "^$1\$"
    e2e_still_sum "$(e2e_dialog "^$1\$")" >/dev/null
    e2e_dialog "^$1\$"
}

# export_stats <window>: Enter is 导出; prints the new workbook's path.
export_stats() {
    local before
    shopt -s nullglob
    before=("$E2E_DIR"/bin/*_统计.xls)
    e2e_focus "$1"
    e2e_key Return
    dismiss_message >&2
    local after=("$E2E_DIR"/bin/*_统计.xls)
    ((${#after[@]} == ${#before[@]} + 1)) || e2e_fail "导出 wrote no new workbook: ${after[*]}"
    ls -t "$E2E_DIR"/bin/*_统计.xls | head -n1
}

# chart_shots <suffix> <window>: each chart's tab in turn, pictured; the timeline after choosing
# the first student of the table. The window opens with the period chosen; Shift+Tab goes from it
# to the charts' tabs, and from them to the table.
chart_shots() {
    local suffix=$1 window=$2
    e2e_shot "calls$suffix" "$window"
    e2e_key_repaint "the tab 成绩分布" "$window" shift+Tab Right
    e2e_shot "scores$suffix" "$window"
    e2e_key_repaint "the timeline's tab" "$window" Right
    e2e_key_repaint "张三's timeline" "$window" shift+Tab Down Up
    e2e_shot "timeline$suffix" "$window"
}

# check_book <workbook> <period>: the sheet 统计 holds the period's figures.
check_book() {
    /usr/bin/python3 - "$1" "$2" "$today" <<'PY' || e2e_fail "the workbook of $2 does not hold its figures"
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1])
assert book.sheet_names() == ["统计"], book.sheet_names()
sheet = book.sheet_by_index(0)
rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
today = sys.argv[3]
last = lambda minute: today + " 08:" + minute
head = ["序号", "姓名", "被点名", "打分", "总分", "平均分", "缺席", "最近点名"]
if sys.argv[2] == "week":
    students = [
        [1, "张三", 1, 1, 9, 9.0, 0, last("00")],
        [2, "李四", 2, 1, 7, 7.0, 0, last("10")],
        [3, "王五", 0, 0, 0, "", 0, ""],
        [4, "欧阳修", 1, 0, 0, "", 0, last("15")],
        [5, "赵六", 0, 0, 0, "", 0, ""],
        [6, "孙七", 0, 0, 0, "", 0, ""],
        [7, "周八", 0, 0, 0, "", 0, ""],
        [8, "吴九", 0, 0, 0, "", 1, ""],
    ]
else:  # all, in either mode
    students = [
        [1, "张三", 3, 3, 23, 7.7, 0, last("00")],
        [2, "李四", 2, 1, 7, 7.0, 0, last("10")],
        [3, "王五", 1, 1, 6, 6.0, 0, rows[3][-1]],
        [4, "欧阳修", 1, 0, 0, "", 0, last("15")],
        [5, "赵六", 1, 1, 5, 5.0, 0, rows[5][-1]],
        [6, "孙七", 0, 0, 0, "", 0, ""],
        [7, "周八", 0, 0, 0, "", 0, ""],
        [8, "吴九", 0, 0, 0, "", 1, ""],
    ]
    assert rows[3][-1].endswith(" 09:05") and rows[5][-1].endswith(" 09:05"), rows
gone = [["", "", "", "", "", "", "", ""], ["以下姓名已不在名单中", "", "", "", "", "", "", ""],
        ["", "钱十", 1, 1, 4, 4.0, 0, last("20")]]
if sys.argv[2] == "grades":
    # The same rows as grades: 总分 and 平均分 give way to the counts of A to D.
    head = head[:4] + ["A", "B", "C", "D"] + head[6:]
    grades = {"张三": [2, 1, 0, 0], "李四": [0, 1, 0, 0], "王五": [0, 1, 0, 0],
              "赵六": [0, 0, 1, 0], "钱十": [0, 0, 0, 1]}
    for row in students + gone[2:]:
        row[4:6] = grades.get(row[1], [0, 0, 0, 0])[:2]
        row[6:6] = grades.get(row[1], [0, 0, 0, 0])[2:]
    gone = [[""] * 10, ["以下姓名已不在名单中"] + [""] * 9, gone[2]]
assert rows == [head] + students + gone, rows
print("xlrd read the statistics of", sys.argv[2], rows[1:3])
PY
}

xsetroot -solid '#3b6e8f'
e2e_start_kestova
window=$(open_stats 统计)
read -r _ _ w h < <(e2e_geometry "$window")
e2e_log "统计 is ${w}x$h"
check_book "$(export_stats "$window")" week
# 本周 → 本月 → 本学期 → 全部 on the period's list, which has the keyboard.
e2e_key_repaint "the period 全部" "$window" Down Down Down
sleep 1  # a workbook's name holds the second it was written
check_book "$(export_stats "$window")" all
e2e_shot window "$window"
chart_shots "" "$window"

# 保存图表… (Ctrl+S) saves the chart in view, the timeline, where the file dialog is told.
e2e_focus "$window"
e2e_key ctrl+s
e2e_wait "the file dialog" e2e_dialog '^保存图表$'
dialog=$(e2e_dialog '^保存图表$')
e2e_focus "$dialog"
e2e_key ctrl+a
xdotool type --delay 20 "$E2E_DIR/timeline.png"
e2e_key Return
e2e_wait "the file dialog to close" e2e_not e2e_dialog '^保存图表$'
e2e_wait "the saved chart" test -s "$E2E_DIR/timeline.png"
[[ "$(identify -format '%m %[fx:w>400&&h>300]' "$E2E_DIR/timeline.png")" == "PNG 1" ]] ||
    e2e_fail "the saved chart is not a picture of the chart: $(identify "$E2E_DIR/timeline.png")"

# One window at a time: the command again raises it.
e2e_choose_scores_item 4
e2e_never "a second 统计 window opened" eval '(($(xdotool search --onlyvisible --name "^统计\$" | wc -l) > 1))'
# A class switch closes it, as it closes the rankings; then back to the default class.
(cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" --new-class 二班) >>"$E2E_DIR/kestova.log" 2>&1 ||
    e2e_fail "--new-class 二班 did not hand over"
e2e_wait "统计 to close on the class switch" e2e_not e2e_dialog '^统计$'
(cd "$E2E_WORK" && exec timeout "$E2E_TIMEOUT" "$KESTOVA" --class 默认班级) >>"$E2E_DIR/kestova.log" 2>&1 ||
    e2e_fail "--class 默认班级 did not hand over"
e2e_wait "Config.ini to forget 二班" eval '[[ -z "$(e2e_config_value Class)" ]]'
e2e_close_kestova

# The same charts in English.
export LANGUAGE=en_US
e2e_start_kestova
window=$(open_stats Statistics)
e2e_key_repaint "the period All" "$window" Down Down Down
chart_shots -en "$window"
e2e_dismiss "$window"
e2e_wait "Statistics to close" e2e_not e2e_dialog '^Statistics$'
e2e_close_kestova

# The grade mode, on the same rows given as grades: its workbook, then its charts in Chinese and
# in English.
e2e_set_config Scoring 2
e2e_sql "UPDATE _history SET 模式 = 2, 结果 = CASE 结果 WHEN '8' THEN 'A' WHEN '9' THEN 'A'
    WHEN '10' THEN 'A' WHEN '6' THEN 'B' WHEN '7' THEN 'B' WHEN '5' THEN 'C' WHEN '4' THEN 'D'
    ELSE 结果 END;"
for language in zh_CN en_US; do
    export LANGUAGE=$language
    e2e_start_kestova
    if [[ $language == zh_CN ]]; then
        window=$(open_stats 统计)
        e2e_key_repaint "the period 全部" "$window" Down Down Down
        check_book "$(export_stats "$window")" grades
        chart_shots -grades "$window"
    else
        window=$(open_stats Statistics)
        e2e_key_repaint "the period All" "$window" Down Down Down
        chart_shots -grades-en "$window"
    fi
    e2e_dismiss "$window"
    e2e_wait "the window to close" e2e_not e2e_dialog '^(统计|Statistics)$'
    e2e_close_kestova
done

# Without its charts module the program still runs, and 统计… says what is wrong.
export LANGUAGE=zh_CN
rm "$E2E_DIR/bin/libkestova_charts.so"
e2e_start_kestova
e2e_choose_scores_item 4
e2e_wait "the error box" e2e_dialog '^Kestova - 出错了$'
e2e_shot no-charts "$(e2e_dialog '^Kestova - 出错了$')"
e2e_focus "$(e2e_dialog '^Kestova - 出错了$')"
e2e_key Return
e2e_wait "the error box to close" e2e_not e2e_dialog '^Kestova - 出错了$'
e2e_never "a statistics window opened without its charts" e2e_dialog '^统计$'
e2e_kestova_running || e2e_fail "the program ended after the error box"
grep -q 'libkestova_charts.so' "$E2E_DIR/kestova.log" ||
    e2e_fail "standard error does not name the missing module"
e2e_close_kestova
e2e_log "passed"
