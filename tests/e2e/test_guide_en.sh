#!/usr/bin/env bash
# The guide's windows in English, as a desktop whose language is English gets them: every window
# a teacher meets, with a class of twenty, saved as test_guide_en-<name>.png in E2E_OUTPUT so that
# a person can see that each English text fits its control; docs/images/en/ holds the ones the
# README shows. The English texts are checked where the program says them to the X server: the
# window titles.
source "$(dirname "$0")/lib.sh"
E2E_LANGUAGE=en_US
e2e_init "$@"
e2e_start_tray
e2e_start_kestova
e2e_close_kestova

names=(Emma Liam Olivia Noah Ava Lucas Mia Ethan Sophia Mason
    Isabella James Amelia Benjamin Harper Henry Evelyn Alexander Abigail Daniel)
e2e_seed_graded_class "${names[@]}"
e2e_set_config time_live 3
# Draws in rounds, so that the panel tells how many are left in the round.
printf 'DrawMode=1\r\n' >>"$E2E_WORK/Config.ini"
[[ -z "$(e2e_config_value Language)" ]] || e2e_fail "a fresh Config.ini names a language"

xsetroot -solid '#3b6e8f'
e2e_start_kestova
e2e_wait "the tray icon" e2e_tray_icon
floating=$(e2e_floating_window)

# open_menu: the floating window's context menu, open; prints its window.
open_menu() {
    e2e_click "$floating" 3
    e2e_wait "the context menu" e2e_menu
    e2e_menu
}
# close_menu: Escape closes the open submenu, then the menu; one more would close the floating
# window.
close_menu() {
    local tries
    for tries in 1 2 3; do
        e2e_menu >/dev/null || return 0
        e2e_key Escape
        sleep 0.3
    done
    e2e_wait "the menu to close" e2e_not e2e_menu
}
# submenu_shot <item> <name>: the submenu of a context menu item (named by its place, as the
# Chinese item there), as a picture.
submenu_shot() {
    local menu
    menu=$(open_menu)
    e2e_point_at_menu_item "$menu" "$1"
    e2e_wait "the submenu $2" e2e_submenu "$menu"
    e2e_shot "$2" "$(e2e_submenu "$menu")"
    close_menu
}
# dialog_shot <title> <name>: waits for the dialog with that English title, lets it settle,
# takes its picture and closes it with Escape.
dialog_shot() {
    local window
    e2e_wait "the dialog $1" e2e_dialog "^$1\$"
    window=$(e2e_dialog "^$1\$")
    e2e_still_sum "$window" >/dev/null
    e2e_shot "$2" "$window"
    e2e_dismiss "$window"
    e2e_wait "the dialog $1 to close" e2e_not e2e_dialog "^$1\$"
}

menu=$(open_menu)
e2e_shot menu "$menu"
close_menu
submenu_shot 班级 menu-classes
submenu_shot 成绩 menu-scores

# A roll call: the panel, then the grade board.
e2e_click "$floating" 1 2
e2e_wait "the roll-call panel" e2e_panel
panel=$(e2e_panel)
e2e_still_sum "$panel" >/dev/null
e2e_shot roll-call "$panel"
e2e_wait "the grade board" e2e_board
e2e_shot grade-board "$(e2e_board)"
[[ "$(xdotool getwindowname "$(e2e_board)")" =~ ^Scoring\ board\ —\ [A-Z][a-z]+$ ]] ||
    e2e_fail "the board's title is \"$(xdotool getwindowname "$(e2e_board)")\""
e2e_confirm_board

# The windows of the menu.
e2e_choose_menu_item "$(open_menu)" 今日缺席…
dialog_shot 'Absent today' absent-today
e2e_choose_menu_item "$(open_menu)" 关于
dialog_shot About description
e2e_focus "$floating"
e2e_key F1
dialog_shot 'About Kestova' about
# 班级 → New class…: the class names come first, then a separator.
menu=$(open_menu)
e2e_point_at_menu_item "$menu" 班级
e2e_wait "the class submenu" e2e_submenu "$menu"
e2e_key Right Down Down Return
e2e_wait "the new-class dialog" e2e_dialog '^New class$'
e2e_focus "$(e2e_dialog '^New class$')"
e2e_key period x Return
e2e_still_sum "$(e2e_dialog '^New class$')" >/dev/null
dialog_shot 'New class' new-class
e2e_choose_scores_item 0
e2e_wait "the overall ranking" e2e_dialog '^Overall ranking$'
sleep 6  # lines roll into view
e2e_shot ranking "$(e2e_dialog '^Overall ranking$')"
e2e_dismiss "$(e2e_dialog '^Overall ranking$')"
e2e_wait "the overall ranking to close" e2e_not e2e_dialog '^Overall ranking$'
e2e_choose_scores_item 1
e2e_wait "today's ranking" e2e_dialog "^Today's ranking\$"
sleep 3
e2e_shot today-ranking "$(e2e_dialog "^Today's ranking\$")"
e2e_dismiss "$(e2e_dialog "^Today's ranking\$")"
e2e_wait "today's ranking to close" e2e_not e2e_dialog "^Today's ranking\$"
e2e_choose_scores_item 3
dialog_shot History history
# 撤销上次打分 asks first.
e2e_choose_scores_item 5
e2e_wait "the question before the undo" e2e_dialog '^Kestova$'
question=$(e2e_dialog '^Kestova$')
e2e_still_sum "$question" >/dev/null
e2e_shot undo-question "$question"
e2e_dismiss "$question"
e2e_wait "the question to close" e2e_not e2e_dialog '^Kestova$'

# Settings: the general page, the list editor (whose 保存, after a change, makes a backup to
# restore), the backup list, and the import page.
e2e_choose_menu_item "$(open_menu)" 设置
e2e_wait "the settings window" e2e_dialog '^Settings$'
settings=$(e2e_dialog '^Settings$')
e2e_still_sum "$settings" >/dev/null
e2e_shot settings-general "$settings"
e2e_key_repaint "the list editor" "$settings" ctrl+shift+Tab
e2e_shot settings-list "$settings"
# The first student's name, in the grid's second column under its header.
read -r x y w h < <(e2e_geometry "$settings")
e2e_pointer_to "$((x + 80))" "$((y + 72))"
xdotool click 1
e2e_key E m i l y Return
e2e_still_sum "$settings" >/dev/null
e2e_shot settings-list-changed "$settings"
e2e_key Return
e2e_wait "the message that the list is saved" e2e_dialog '^Kestova$'
saved=$(e2e_dialog '^Kestova$')
e2e_still_sum "$saved" >/dev/null
e2e_shot saved "$saved"
e2e_focus "$saved"
e2e_key Return
e2e_wait "the message to close" e2e_not e2e_dialog '^Kestova$'
# Restore… sits in the bottom right corner of the page.
read -r x y w h < <(e2e_geometry "$settings")
e2e_pointer_to "$((x + w - 77))" "$((y + h - 29))"
xdotool click 1
dialog_shot 'Restore a backup' backup-restore
e2e_key_repaint "the import page" "$settings" ctrl+shift+Tab
e2e_shot settings-import "$settings"
e2e_dismiss "$settings"
e2e_wait "the settings window to close" e2e_not e2e_dialog '^Settings$'
e2e_close_kestova

# The ten-point board.
e2e_set_config Scoring 1
e2e_start_kestova
floating=$(e2e_floating_window)
e2e_click "$floating" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_wait "the ten-point board" e2e_board
board=$(e2e_board)
e2e_still_sum "$board" >/dev/null
e2e_shot ten-point-board "$board"
e2e_confirm_board
e2e_close_kestova
[[ -z "$(e2e_config_value Language)" ]] || e2e_fail "the program wrote a language to Config.ini"
e2e_log "passed"
