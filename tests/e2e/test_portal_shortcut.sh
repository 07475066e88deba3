#!/usr/bin/env bash
# On a Wayland session whose desktop portal offers global shortcuts (a stand-in here), the hot
# key is the portal's: the program binds "roll-call" with Ctrl+Alt+ the letter of hot_key, the
# portal's activation starts a roll call as the hot key does, and a restart finds the binding
# and leaves it as it is.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_roster 5
e2e_set_config hot_key ctrl+alt+k
e2e_start_session_bus
e2e_start_stand_in org.freedesktop.portal.Desktop fake_portal.py

portal() { /usr/bin/python3 "$E2E_FAKES/fake_portal.py" "$@"; }
# calls_of <method>: how many calls of the method the portal received.
calls_of() { portal calls | grep -c "\"call\": \"$1\"" || true; }

export WAYLAND_DISPLAY=wayland-kestova-missing QT_QPA_PLATFORM=wayland
e2e_start_kestova
e2e_wait "the shortcut to be bound" eval '(( $(calls_of BindShortcuts) == 1 ))'
bind=$(portal calls | grep '"call": "BindShortcuts"')
for part in '"roll-call"' '"description": "Kestova 点名"' '"preferred_trigger": "CTRL+ALT+K"'; do
    [[ "$bind" == *"$part"* ]] || e2e_fail "the binding lacks $part: $bind"
done

portal activate roll-call
e2e_wait "the panel after the portal's shortcut" e2e_panel
e2e_wait "the board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to go" e2e_not e2e_board
e2e_close_kestova

e2e_start_kestova
e2e_wait "the second run to list the shortcuts" eval '(( $(calls_of ListShortcuts) == 2 ))'
e2e_never "the second run bound the shortcut again" eval '(( $(calls_of BindShortcuts) > 1 ))'
e2e_close_kestova
e2e_log "passed"
