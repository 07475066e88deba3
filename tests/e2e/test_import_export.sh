#!/usr/bin/env bash
# A teacher's term, all from the menu: 保存 in "编辑名单" with nothing changed closes the window and
# makes no backup; then a class list, an .xlsx workbook of one sheet in the working folder, is
# imported in the "导入名单" tab: the file dialog (in Chinese, like the message boxes) lists it at
# once under its first filter, its sheet and its 姓名 column are chosen by themselves, and 导入
# says how many came in. A roll call gives a ten-point score, and "导出到EXCEL" exports the
# scores. The exported file is read with xlrd, a reader that shares no code with the program.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The program runs from a folder of its own, so the report written beside it lands in this test's
# folder and not in the build tree.
e2e_copy_program

e2e_start_kestova
e2e_close_kestova
e2e_set_config time_live 2
e2e_set_config Scoring 1
e2e_seed_roster 3
/usr/bin/python3 - "$E2E_WORK/class.xlsx" <<'PY'
import sys
import openpyxl

book = openpyxl.Workbook()
sheet = book.active
sheet.title = "名单"
sheet.append(["序号", "姓名", "性别"])
for row in [(1, "张三", "男"), (2, "李四", "女"), (3, "欧阳修", "男"), (4, "Zoë O'Neil", "女")]:
    sheet.append(row)
book.save(sys.argv[1])
PY
e2e_start_kestova
floating=$(e2e_floating_window)

# page_click <x> <y>: clicks a place of the settings window's current page given in dialog units
# (1.5 pixels each way); the page's corner lies 12,30 pixels into the window.
page_click() {
    local x y
    read -r x y _ < <(e2e_geometry "$settings")
    xdotool mousemove --sync "$((x + 12 + ($1 * 3 + 1) / 2))" "$((y + 30 + ($2 * 3 + 1) / 2))" \
        click 1
}

# choose_from_list <x> <y> <index>: opens the drop-down list at that place of the page and picks
# its item <index> (from 0) by keyboard; Home first, as the pointer may rest on some item.
choose_from_list() {
    page_click "$1" "$2"
    e2e_wait "the drop-down list" e2e_menu
    local keys=(Home)
    for ((i = 0; i < $3; i++)); do keys+=(Down); done
    e2e_key "${keys[@]}" Return
    e2e_wait "the drop-down list to close" e2e_not e2e_menu
}

# open_settings: the settings window from the floating window's menu, in SETTINGS.
open_settings() {
    e2e_click "$floating" 3
    e2e_wait "the context menu" e2e_menu
    e2e_choose_menu_item "$(e2e_menu)" 设置
    e2e_wait "the settings window" e2e_dialog '^设置$'
    settings=$(e2e_dialog '^设置$')
}

# --- 保存 with nothing changed ---
open_settings
# From "常规设置" one tab to the left.
e2e_key_repaint "the 编辑名单 tab" "$settings" ctrl+shift+Tab
page_click 224 68            # "保存"
e2e_wait "the settings window to close after 保存" e2e_not e2e_dialog '^设置$'
e2e_never "a message after 保存 with nothing changed" e2e_message_box
[[ -z "$(ls -A "$E2E_WORK/backups" 2>/dev/null)" ]] ||
    e2e_fail "保存 with nothing changed made a backup: $(ls "$E2E_WORK/backups")"

# --- Import the class list ---
open_settings
# From "常规设置" two tabs to the left, one at a time.
e2e_key_repaint "the 编辑名单 tab" "$settings" ctrl+shift+Tab
e2e_key_repaint "the 导入名单 tab" "$settings" ctrl+shift+Tab

page_click 58 14   # "选择要导入的EXECL文件..."
e2e_wait "the file dialog" e2e_dialog '^打开Excel文件\.\.\.$'
dialog=$(e2e_dialog '^打开Excel文件\.\.\.$')
e2e_still_sum "$dialog" >/dev/null
e2e_shot file-dialog "$dialog"
e2e_focus "$dialog"
xdotool type --delay 20 class.xlsx
e2e_key Return
e2e_wait "the file dialog to close" e2e_not e2e_dialog '^打开Excel文件'

# The sheet and the field are chosen already: 导入 goes at once.
e2e_still_sum "$settings" >/dev/null
e2e_shot import-preview "$settings"
page_click 231 132           # "导入"
e2e_dismiss_message import-done
[[ "$(e2e_sql 'SELECT 序号, 姓名, 总分, 今日 FROM _name_ten;')" == \
    $'1|张三|0|0\n2|李四|0|0\n3|欧阳修|0|0\n4|Zoë O\'Neil|0|0' ]] ||
    e2e_fail "ten-point table after the import: $(e2e_sql 'SELECT * FROM _name_ten;')"
[[ "$(e2e_sql "SELECT 序号, 姓名, A, B, C, D, quote(今日) FROM _name_abc;")" == \
    $'1|张三|0|0|0|0|\'\'\n2|李四|0|0|0|0|\'\'\n3|欧阳修|0|0|0|0|\'\'\n4|Zoë O\'Neil|0|0|0|0|\'\'' ]] ||
    e2e_fail "grade table after the import: $(e2e_sql 'SELECT * FROM _name_abc;')"
page_click 231 152           # "取消"
e2e_wait "the settings window to close" e2e_not e2e_dialog '^设置$'

# --- A roll call with a ten-point score (the board opens at 5) ---
e2e_click "$floating" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the scoring board" e2e_board
e2e_confirm_board
scored=$(e2e_sql 'SELECT 姓名 FROM _name_ten WHERE 总分 = 5 AND 今日 = 5;')
[[ -n "$scored" ]] || e2e_fail "no score recorded: $(e2e_sql 'SELECT * FROM _name_ten;')"

# --- Export from the "成绩" submenu, third item ---
before=$(date +%s)
e2e_choose_scores_item 2
e2e_dismiss_message export-done
after=$(date +%s)

shopt -s nullglob
reports=("$E2E_DIR"/bin/*_成绩.xls)
((${#reports[@]} == 1)) || e2e_fail "expected one report beside the program: $(ls "$E2E_DIR/bin")"
name=$(basename "${reports[0]}")
moments=()
for ((t = before; t <= after; t++)); do
    moments+=("$(date -d "@$t" '+%Y年%m月%d日%H时%M分%S秒_成绩.xls')")
done
[[ " ${moments[*]} " == *" $name "* ]] || e2e_fail "report $name not named after the moment of the command"

/usr/bin/python3 - "${reports[0]}" "$scored" <<'PY' || e2e_fail "the report does not hold the scores"
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
assert book.sheet_names() == ["成绩报表"], book.sheet_names()
sheet = book.sheet_by_index(0)
assert sheet.sheet_selected == 1
rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
scored = sys.argv[2]
expected = [["十分制成绩表单", "", "", ""], ["序号", "姓名", "总分", "今日"]]
for number, name in enumerate(["张三", "李四", "欧阳修", "Zoë O'Neil"], 1):
    score = "5" if name == scored else "0"
    expected.append([str(number), name, score, score])
assert rows == expected, rows
assert sheet.merged_cells == [(0, 1, 0, 4)], sheet.merged_cells
print("xlrd read the report:", rows)
PY

e2e_close_kestova
e2e_log "passed"
