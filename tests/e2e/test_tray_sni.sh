#!/usr/bin/env bash
# A tray host speaking StatusNotifierItem (a stand-in for Plasma or GNOME's AppIndicator
# extension): the icon's item exports menu 129 as a DBusMenu, its 成绩 submenu and every item
# enabled; the host's Activate starts a roll call; 关闭 clicked in the exported menu ends the
# program with code 0. The floating window's own menu still opens as before; hidden by Escape, the
# window comes back by the host's 显示悬浮窗, offered only then.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5
e2e_start_session_bus
e2e_start_stand_in org.kde.StatusNotifierWatcher fake_tray_host.py "$E2E_DIR/items"
e2e_start_kestova
e2e_wait "the tray item to register with the host" test -s "$E2E_DIR/items"
read -r service path <"$E2E_DIR/items"

host() { /usr/bin/python3 "$E2E_FAKES/fake_tray_host.py" "$1" "$service" "$path" "${@:2}"; }

menu=$(host menu) || e2e_fail "the host cannot read the item's menu"
e2e_log "exported menu: $(tr '\n' ' ' <<<"$menu")"
# The top-level items in this order, whatever else may stand between them.
awk 'BEGIN { n = split("设置 今日缺席… 班级 成绩 关于 关闭", want, " "); i = 1 }
     !/\// && i <= n && $0 == want[i] { i++ }
     END { exit i <= n }' <<<"$menu" || e2e_fail "top-level items not 设置, 今日缺席…, 班级, 成绩, 关于, 关闭 in order"
grep -qx "班级/默认班级" <<<"$menu" || e2e_fail "班级 does not list 默认班级"
for item in 总成绩排名 今日成绩 导出到EXCEL 历史记录 撤销上次打分; do
    grep -qx "成绩/$item" <<<"$menu" || e2e_fail "成绩 has no $item"
done
# Only renaming and deleting are off, as they are for the default class.
disabled=$(grep '^(disabled) ' <<<"$menu" || true)
[[ "$disabled" == $'(disabled) 班级/重命名班级…\n(disabled) 班级/删除班级…' ]] ||
    e2e_fail "disabled items other than renaming and deleting the default class: $disabled"

host activate
e2e_wait "the panel after Activate" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board

e2e_click "$(e2e_floating_window)" 3
e2e_wait "the floating window's menu" e2e_menu
e2e_key Escape
e2e_wait "the menu to close" e2e_not e2e_menu

# Escape hides the floating window; the host's menu then offers it first, and brings it back.
floating=$(e2e_floating_window)
place=$(e2e_geometry "$floating")
e2e_dismiss "$floating"
e2e_wait "the floating window to hide" e2e_not e2e_floating_window
e2e_wait "显示悬浮窗 first in the host's menu" eval '[[ "$(host menu | head -n1)" == 显示悬浮窗 ]]'
host click 显示悬浮窗
e2e_wait "the floating window back" e2e_floating_window
[[ "$(e2e_geometry "$(e2e_floating_window)")" == "$place" ]] ||
    e2e_fail "the floating window came back at $(e2e_geometry "$(e2e_floating_window)"), not $place"
host menu | grep -qx 显示悬浮窗 && e2e_fail "显示悬浮窗 is still offered with the window shown"

host click 关闭
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after 关闭 in the host's menu"
e2e_log "passed"
