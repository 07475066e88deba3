#!/usr/bin/env bash
# The close path while the start-up itself still waits for the teacher (an unusable roster is
# being reported, right after the floating window came up): SIGTERM ends the program with code 0
# and leaves the file as it was.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

printf 'not a roster, but precious' >"$E2E_WORK/student.mdb"
(cd "$E2E_WORK" && exec "$KESTOVA") >>"$E2E_DIR/kestova.log" 2>&1 &
KESTOVA_PID=$!
E2E_KESTOVA_PIDS+=("$KESTOVA_PID")
e2e_wait "the start-up message" e2e_dialog '^Kestova - 出错了$'
e2e_screenshot startup-message

kill -TERM "$KESTOVA_PID"
e2e_wait_exit
[[ $KESTOVA_STATUS -eq 0 ]] || e2e_fail "exit code $KESTOVA_STATUS after SIGTERM during start-up"
[[ "$(cat "$E2E_WORK/student.mdb")" == "not a roster, but precious" ]] || e2e_fail "roster changed"
e2e_log "passed"
