#!/usr/bin/env bash
# First start in an empty folder: the configuration defaults, the floating window's place and
# shape, and "关闭" ending the program with exit code 0.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start_kestova

expected=$'[Kestova]\r\nopen_start=0\r\nhot_key=ctrl+alt+a\r\ntime_live=5\r\nnX=586\r\nnY=343\r\nnW=320\r\nnH=199\r\nScoring=2\r\n'
[[ "$(cat "$E2E_WORK/Config.ini"; printf x)" == "${expected}x" ]] ||
    e2e_fail "Config.ini is not the eight defaults in order: $(od -c "$E2E_WORK/Config.ini" | head)"
# The roster is made right after the window is up.
e2e_wait "student.mdb to be created" test -f "$E2E_WORK/student.mdb"

window=$(e2e_floating_window)
[[ "$(e2e_geometry "$window")" == "1850 284 64 64" ]] ||
    e2e_fail "floating window at $(e2e_geometry "$window"), expected 1850 284 64 64"
state=$(xprop -id "$window" _NET_WM_STATE _NET_WM_WINDOW_TYPE)
for atom in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_ABOVE _NET_WM_WINDOW_TYPE_UTILITY; do
    [[ "$state" == *"$atom"* ]] || e2e_fail "floating window lacks $atom: $state"
done

# The shape: X11 knows it as a region smaller than the window, and over a magenta root the
# corners show the root while the folder shows itself.
extents=$(xwininfo -id "$window" -shape | awk '/Window shape extents/ {print $NF}')
[[ -n "$extents" && "$extents" != "64x64+0+0" ]] || e2e_fail "window is not shaped: '$extents'"
xsetroot -solid '#ff00ff'
e2e_screenshot floating-window
pixel() {
    /usr/bin/convert "$E2E_OUTPUT/$E2E_NAME-floating-window.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        awk 'NR == 2 {print $3}'
}
for corner in "1851 285" "1912 285" "1851 346" "1912 346" "1855 289"; do
    [[ "$(pixel $corner)" == "#FF00FF" ]] || e2e_fail "pixel $corner of the window is not cut away"
done
[[ "$(pixel 1880 330)" != "#FF00FF" ]] || e2e_fail "the folder is not drawn"

e2e_close_kestova
e2e_log "passed"
