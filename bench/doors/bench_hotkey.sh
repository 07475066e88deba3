#!/usr/bin/env bash
# Usage: bench_hotkey.sh <kestova> <baseline> <key-timer>
# Presses Ctrl+Alt+A, Kestova's default hot key, through XTEST under Xvfb with a tray host, and
# times from the press to the X server's MapNotify of the 320x199 window it opens: Kestova's
# roll-call panel, and as the floor the minimal program's window opened on the same key
# (bench_hotkey_baseline). Each of the RUNS starts of either program takes two presses: the first
# once start-up has settled, and a later one after the roll call's board was dismissed (the
# floor's window closed). Prints the medians and the ratios.
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_init "$1"
BASELINE=$(realpath "${2:?usage: $0 <kestova> <baseline> <key-timer>}")
KEY_TIMER=$(realpath "${3:?usage: $0 <kestova> <baseline> <key-timer>}")
RUNS=${RUNS:-5}
e2e_start_tray
e2e_prepare_roster 40

# press: milliseconds from the hot key to the 320x199 window's MapNotify.
press() { "$KEY_TIMER" 320 199 ctrl+alt+a 2>>"$E2E_DIR/bench.log"; }

# dismiss_board: waits for the board that ends Kestova's roll call and dismisses it.
dismiss_board() {
    e2e_wait "the grade board" e2e_board
    e2e_dismiss "$(e2e_board)"
    e2e_wait "the board to close" e2e_not e2e_board
}

# measure <kestova|baseline>: sets M_FIRST and M_LATER, the two presses of one start.
measure() {
    if [[ $1 == kestova ]]; then
        e2e_start_kestova
    else
        (cd "$E2E_WORK" && exec "$BASELINE") >>"$E2E_DIR/kestova.log" 2>&1 &
        KESTOVA_PID=$!
        E2E_KESTOVA_PIDS+=("$KESTOVA_PID")
        e2e_wait "the baseline's window" e2e_floating_window
    fi
    # Kestova opens the roster once its floating window is shown; let that and the first paint
    # be done, as they are long before a teacher reaches for the hot key.
    sleep 1
    M_FIRST=$(press) || e2e_fail "no window after the first hot key ($1)"
    if [[ $1 == kestova ]]; then
        dismiss_board
    else
        e2e_key ctrl+alt+a
        e2e_wait "the floor's window to close" e2e_not e2e_panel
    fi
    sleep 0.5
    M_LATER=$(press) || e2e_fail "no window after the second hot key ($1)"
    [[ $1 == kestova ]] && dismiss_board
    kill -TERM "$KESTOVA_PID"
    e2e_wait_exit
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

declare -A first later
for ((run = 1; run <= RUNS; run++)); do
    # Alternating, so that a change in the machine's load hits both alike.
    for name in kestova baseline; do
        measure "$name"
        first[$name]+="$M_FIRST "
        later[$name]+="$M_LATER "
    done
done

printf '%-38s %10s %10s %8s\n' "hot key to window mapped (median of $RUNS)" Kestova floor ratio
for which in first later; do
    declare -n times=$which
    k=$(tr ' ' '\n' <<<"${times[kestova]}" | grep . | median)
    b=$(tr ' ' '\n' <<<"${times[baseline]}" | grep . | median)
    label="$which press after start, ms"
    printf '%-38s %10s %10s %8s\n' "$label" "$k" "$b" "$(ratio "$k" "$b")"
    printf '%-38s %21s\n' "  all runs (Kestova | floor)" "${times[kestova]}| ${times[baseline]}"
done
KESTOVA_PID=
