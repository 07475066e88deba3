#!/usr/bin/env bash
# One program per roster folder: later starts for the same folder hand over to the running one
# and end with code 0 (a plain start brings back the floating window, --roll-call runs one roll
# call there); two starts at the same moment leave one program; a crashed program's socket does
# not block the next start; --roll-call with nothing running in the folder goes to the per-user
# folder, starting Kestova there first when needed.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# later_start <folder> [args...]: a start that must hand over; returns its exit code and
# leaves its output in later.log.
later_start() {
    local folder=$1 status=0
    shift
    mkdir -p "$folder"
    (cd "$folder" && exec timeout "$((E2E_TIMEOUT * 2))" "$KESTOVA" "$@") \
        >"$E2E_DIR/later.log" 2>&1 || status=$?
    cat "$E2E_DIR/later.log" >>"$E2E_DIR/kestova.log"
    return "$status"
}
expect_handed_over() {
    local status=0
    later_start "$@" || status=$?
    [[ $status -eq 0 ]] || e2e_fail "a later start ($*) ended with code $status"
    grep -q 'handed over' "$E2E_DIR/later.log" || e2e_fail "a later start ($*) did not hand over"
}
# one_roll_call: one panel and then one board of the program KESTOVA_PID; the board is confirmed.
one_roll_call() {
    e2e_wait "the roll-call panel" e2e_panel
    E2E_NEVER_SECONDS=1 e2e_never "a second panel opened" eval '(( $(e2e_count e2e_panel_all) > 1 ))'
    e2e_wait "the grade board" e2e_board
    e2e_confirm_board
}
grades() { e2e_sql "SELECT sum(A) + sum(B) + sum(C) + sum(D) FROM _name_abc;"; }

e2e_prepare_roster 8
e2e_start_kestova
first=$KESTOVA_PID
config_before=$(md5sum <"$E2E_WORK/Config.ini")

# A plain second start: handed over, no second program, no change to the folder.
expect_handed_over "$E2E_WORK"
e2e_kestova_running || e2e_fail "the first program ended"
[[ "$(md5sum <"$E2E_WORK/Config.ini")" == "$config_before" ]] || e2e_fail "Config.ini was touched"
(( $(e2e_count e2e_windows) == 1 )) || e2e_fail "the first program shows $(e2e_count e2e_windows) windows"

# With the floating window closed, a second start brings it back.
e2e_dismiss "$(e2e_floating_window)"
e2e_wait "the floating window to close" e2e_not e2e_floating_window
expect_handed_over "$E2E_WORK"
e2e_wait "the floating window to come back" e2e_floating_window

# --roll-call from the same folder, also by a path through a symbolic link: one roll call each in
# the running program, scored once.
expect_handed_over "$E2E_WORK" --roll-call
one_roll_call
[[ "$(grades)" == 1 ]] || e2e_fail "expected one grade after the roll call, found $(grades)"
ln -s "$E2E_WORK" "$E2E_DIR/link"
expect_handed_over "$E2E_DIR/link" --roll-call
one_roll_call
[[ "$(grades)" == 2 ]] || e2e_fail "expected two grades after the second roll call, found $(grades)"
e2e_close_kestova

# Two starts at the same moment: one program stays, the other hands over to it.
E2E_WORK=$E2E_DIR/race
mkdir -p "$E2E_WORK"
pids=()
for _ in 1 2; do
    (cd "$E2E_WORK" && exec "$KESTOVA") >>"$E2E_DIR/kestova.log" 2>&1 &
    pids+=("$!")
    E2E_KESTOVA_PIDS+=("$!")
done
deadline=$((SECONDS + E2E_TIMEOUT))
while :; do
    running=()
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running+=("$pid"); done
    ((${#running[@]} == 1)) && break
    ((SECONDS < deadline)) || e2e_fail "${#running[@]} of two simultaneous starts kept running"
    sleep 0.1
done
survivor=${running[0]}
for pid in "${pids[@]}"; do
    [[ $pid == "$survivor" ]] && continue
    status=0
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || e2e_fail "the start that handed over ended with code $status"
done
KESTOVA_PID=$survivor
e2e_wait "the survivor's floating window" e2e_floating_window

# A crashed program leaves its socket behind; the next start takes the folder over.
kill -KILL "$survivor"
wait "$survivor" 2>/dev/null || true
e2e_start_kestova
e2e_kestova_running || e2e_fail "the start after a crash did not stay"
e2e_close_kestova

# --roll-call with nothing running in the folder: Kestova starts in the per-user folder and
# runs a roll call there once it is up; later --roll-call commands from anywhere reach it.
home=$HOME/.local/share/kestova
mkdir -p "$home"
cp "$E2E_DIR/work/Config.ini" "$E2E_DIR/work/student.mdb" "$home/"
E2E_WORK=$E2E_DIR/shortcut e2e_start_kestova --roll-call
one_roll_call
[[ ! -e "$E2E_DIR/shortcut/Config.ini" ]] || e2e_fail "the roll-call command wrote into its own folder"
E2E_WORK=$home
[[ "$(grades)" == 3 ]] || e2e_fail "the per-user roster should hold three grades, it holds $(grades)"
expect_handed_over "$E2E_DIR/elsewhere" --roll-call
one_roll_call
expect_handed_over "$E2E_DIR/elsewhere" --data-home
[[ "$(grades)" == 4 ]] || e2e_fail "the per-user roster should hold four grades, it holds $(grades)"
e2e_close_kestova
e2e_log "passed"
