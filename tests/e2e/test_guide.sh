#!/usr/bin/env bash
# The pictures of the user guide, taken from the real program with a class of twenty: the
# floating window beside the tray, its menu, a roll call, the grade board, both rankings (whose
# text must roll over the teal tile) and the settings window's general and roster pages. Each is
# saved as test_guide-<name>.png in E2E_OUTPUT (the build tree); docs/images/ holds the ones the
# README shows.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start_tray
e2e_start_kestova
e2e_close_kestova

names=(王子涵 李思远 张雨桐 刘浩然 陈欣怡 杨梓轩 赵一诺 黄俊熙 周若曦 吴宇航
    徐佳琪 孙博文 马可欣 朱子墨 胡晨阳 郭诗涵 何嘉怡 高天佑 林雨萱 罗明哲)
e2e_seed_graded_class "${names[@]}"
e2e_set_config time_live 4

xsetroot -solid '#3b6e8f'
e2e_start_kestova
e2e_wait "the tray icon" e2e_tray_icon
floating=$(e2e_floating_window)
# The top right corner: the tray with the icon and the floating window below it.
read -r fx fy _ < <(e2e_geometry "$floating")
corner=$(xdotool search --onlyvisible --class trayer | head -n1)
shot_corner() {
    local file=$E2E_OUTPUT/$E2E_NAME-$1.png
    import -window root -crop "360x${2}+1560+0" +repage "$file"
    (($(identify -format '%k' "$file") >= 3)) || e2e_fail "the picture $1 is blank"
    e2e_log "picture $file"
}
[[ -n "$corner" ]] || e2e_fail "no tray host window"
shot_corner floating-window "$((fy + 64 + 40))"

e2e_click "$floating" 3
e2e_wait "the context menu" e2e_menu
menu=$(e2e_menu)
read -r mx my mw mh < <(e2e_geometry "$menu")
shot_corner menu "$((my + mh + 24 > fy + 104 ? my + mh + 24 : fy + 104))"
e2e_key Escape
e2e_wait "the menu to close" e2e_not e2e_menu

# A roll call: the panel once the names have stopped rolling, then the grade board.
e2e_click "$floating" 1 2
e2e_wait "the roll-call panel" e2e_panel
panel=$(e2e_panel)
e2e_still_sum "$panel" >/dev/null
e2e_shot roll-call "$panel"
e2e_wait "the grade board" e2e_board
e2e_shot grade-board "$(e2e_board)"
e2e_confirm_board

# ranking_pixels <picture>: "<teal> <light>", how many pixels of the picture have the teal of the
# rankings' tile, RGB(0,128,128), and how many light ones (the text) lie inside the teal area.
ranking_pixels() {
    local teal box light
    teal=$(convert "$1" -alpha off -fill black +opaque '#008080' -fill white -opaque '#008080' \
        -format '%[fx:round(mean*w*h)]' info:)
    if ((teal == 0)); then
        echo "0 0"
        return
    fi
    box=$(convert "$1" -alpha off -fill black +opaque '#008080' -format '%@' info:)
    light=$(convert "$1" -alpha off -crop "$box" +repage -colorspace Gray -threshold 70% \
        -format '%[fx:round(mean*w*h)]' info:)
    echo "$teal $light"
}

# ranking_has_text <window>: a few lines of light text are in view over the teal tile.
ranking_has_text() {
    local teal light
    import -window "$1" "$E2E_DIR/ranking.png"
    read -r teal light < <(ranking_pixels "$E2E_DIR/ranking.png")
    ((light >= 300))
}

# ranking <index> <title> <picture name> <seconds>: opens a ranking window from the "成绩"
# submenu; once its lines roll into view and <seconds> later, takes its picture and checks that
# teal fills most of the window and the text shows over it, then that it rolls on; closes it.
ranking() {
    local index=$1 title=$2 name=$3 seconds=$4 window teal light x y w h sum
    e2e_choose_scores_item "$index"
    e2e_wait "the ranking $title" e2e_dialog "^$title\$"
    window=$(e2e_dialog "^$title\$")
    e2e_wait "lines of $title to roll into view" ranking_has_text "$window"
    sleep "$seconds"  # more lines for the picture
    e2e_shot "$name" "$window"
    read -r _ _ w h < <(e2e_geometry "$window")
    read -r teal light < <(ranking_pixels "$E2E_OUTPUT/$E2E_NAME-$name.png")
    e2e_log "$title: $teal teal pixels, $light light pixels on them, window ${w}x$h"
    ((teal * 2 >= w * h)) || e2e_fail "$title: the teal tile covers $teal of ${w}x$h pixels"
    ((light >= 300)) || e2e_fail "$title: only $light pixels of text over the teal tile"
    sum=$(e2e_window_sum "$window")
    e2e_wait "$title to roll on" eval '[[ "$(e2e_window_sum "$window")" != "$sum" ]]'
    e2e_dismiss "$window"
    e2e_wait "$title to close" e2e_not e2e_dialog "^$title\$"
}

# Both rankings from the menu's "成绩" submenu.
ranking 0 总成绩排名 ranking 10
ranking 1 今日成绩排名 today-ranking 4

# Settings: the general page it opens on, then the roster editor one tab to the left.
e2e_click "$floating" 3
e2e_wait "the context menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 设置
e2e_wait "the settings window" e2e_dialog '^设置$'
settings=$(e2e_dialog '^设置$')
e2e_shot settings "$settings"
e2e_key_repaint "the 编辑名单 tab" "$settings" ctrl+shift+Tab
e2e_shot roster-editor "$settings"
e2e_dismiss "$settings"
e2e_wait "the settings window to close" e2e_not e2e_dialog '^设置$'

e2e_close_kestova
e2e_log "passed"
