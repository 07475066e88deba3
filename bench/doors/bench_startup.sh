#!/usr/bin/env bash
# Usage: bench_startup.sh <kestova> <baseline> <map-timer>
# Starts each program several times under Xvfb with a tray host and prints, for both and as a
# ratio: the time from start to the X server's MapNotify of its 64x64 window (median; the map
# timer listens for the event rather than polling for the window), its resident memory
# once started, and the CPU time it uses over 10 idle seconds (nothing on screen changes, so
# no timer should run).
source "$(dirname "$0")/../../tests/e2e/lib.sh"
e2e_init "$1"
BASELINE=$(realpath "${2:?usage: $0 <kestova> <baseline> <map-timer>}")
MAP_TIMER=$(realpath "${3:?usage: $0 <kestova> <baseline> <map-timer>}")
RUNS=${RUNS:-5}
IDLE_SECONDS=10
e2e_start_tray

# A first start writes Config.ini and student.mdb; the measured starts find them in place.
e2e_start_kestova
kill -TERM "$KESTOVA_PID"
e2e_wait_exit

# CPU time of all the process's threads, in microseconds (the scheduler counts nanoseconds;
# /proc/<pid>/stat only whole clock ticks of 10 ms).
cpu_us() { cat /proc/"$1"/task/*/schedstat | awk '{sum += $1} END {printf "%d", sum / 1000}'; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# measure <program> <run>: sets M_START (ms to the window), M_RSS (KiB) and, on run 1 only,
# M_IDLE (CPU microseconds over the idle seconds).
measure() {
    local program=$1 run=$2 before timer timing=$E2E_DIR/map-time
    M_IDLE=-
    : >"$timing"
    (cd "$E2E_WORK" && exec "$MAP_TIMER" 64 64 "$program") >"$timing" 2>>"$E2E_DIR/bench.log" &
    timer=$!
    e2e_wait "$program's window to be mapped" test -s "$timing"
    read -r M_START KESTOVA_PID <"$timing"
    E2E_KESTOVA_PIDS+=("$KESTOVA_PID")
    sleep 1
    M_RSS=$(rss_kb "$KESTOVA_PID")
    if ((run == 1)); then
        before=$(cpu_us "$KESTOVA_PID")
        sleep "$IDLE_SECONDS"
        M_IDLE=$(($(cpu_us "$KESTOVA_PID") - before))
    fi
    kill -TERM "$KESTOVA_PID"
    # The program is the timer's child, and the timer ends with it.
    wait "$timer" || true
    KESTOVA_PID=
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A starts rss idle
for ((run = 1; run <= RUNS; run++)); do
    for name in kestova baseline; do
        program=$KESTOVA
        [[ $name == baseline ]] && program=$BASELINE
        measure "$program" "$run"
        starts[$name]+="$M_START "
        rss[$name]+="$M_RSS "
        [[ $M_IDLE != - ]] && idle[$name]=$M_IDLE
    done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
k_start=$(tr ' ' '\n' <<<"${starts[kestova]}" | grep . | median)
b_start=$(tr ' ' '\n' <<<"${starts[baseline]}" | grep . | median)
k_rss=$(tr ' ' '\n' <<<"${rss[kestova]}" | grep . | median)
b_rss=$(tr ' ' '\n' <<<"${rss[baseline]}" | grep . | median)

printf '%-34s %12s %12s %8s\n' "figure (median of $RUNS starts)" Kestova baseline ratio
printf '%-34s %12s %12s %8s\n' "start to window mapped, ms" "$k_start" "$b_start" "$(ratio "$k_start" "$b_start")"
printf '%-34s %12s %12s %8s\n' "resident memory after start, KiB" "$k_rss" "$b_rss" "$(ratio "$k_rss" "$b_rss")"
printf '%-34s %12s %12s %8s\n' "CPU over ${IDLE_SECONDS} idle s, us" "${idle[kestova]}" "${idle[baseline]}" \
    "$(ratio "${idle[kestova]}" "${idle[baseline]}")"
KESTOVA_PID=
