#!/usr/bin/env bash
# A speech service that takes the connection and never answers (speech-dispatcher does so once
# its sound output hangs) holds up neither the settings window, whose general page starts the
# speech engine, nor a roll call with 点名后朗读姓名, nor 关闭: the program ends at once with 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

/usr/bin/python3 "$E2E_FAKES/mute_speech_service.py" "$E2E_DIR/speechd.sock" \
    >>"$E2E_DIR/stand-ins.log" 2>&1 &
E2E_HELPER_PIDS+=("$!")
e2e_wait "the mute speech service" test -S "$E2E_DIR/speechd.sock"
export SPEECHD_ADDRESS=unix_socket:$E2E_DIR/speechd.sock

e2e_prepare_roster 3
e2e_set_config Scoring 0
printf 'Speak=1\r\n' >>"$E2E_WORK/Config.ini"
e2e_start_kestova

e2e_click "$(e2e_floating_window)" 3
e2e_wait "the context menu" e2e_menu
e2e_choose_menu_item "$(e2e_menu)" 设置
e2e_wait "the settings window" e2e_dialog '^设置$'
e2e_dismiss "$(e2e_dialog '^设置$')"
e2e_wait "the settings window to close" e2e_not e2e_dialog '^设置$'

e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the panel" e2e_panel
e2e_wait "the panel to close" e2e_not e2e_panel

E2E_TIMEOUT=10 e2e_close_kestova
