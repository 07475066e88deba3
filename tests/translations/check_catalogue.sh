#!/usr/bin/env bash
# The English catalogue is complete: lupdate, run over the sources into a copy of it, finds no
# text that is new or changed (it would be "unfinished") or gone ("vanished"), no message lacks
# its English, and lupdate has nothing to warn about (a tr() it cannot read, for one).
# Usage: check_catalogue.sh <lupdate> <list of sources> <catalogue.ts>
set -euo pipefail
lupdate=$1 sources=$2 catalogue=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$catalogue" "$work/catalogue.ts"
"$lupdate" "@$sources" -locations none -ts "$work/catalogue.ts" >"$work/lupdate.log" 2>&1 || {
    cat "$work/lupdate.log"
    exit 1
}
failed=0
if grep -qi 'warning\|error' "$work/lupdate.log"; then
    cat "$work/lupdate.log"
    failed=1
fi
# report <what> <pattern>: the sources of the messages whose translation matches the pattern.
report() {
    local found
    found=$(grep -B1 -E "$2" "$work/catalogue.ts" | grep -o '<source>.*' || true)
    if [[ -n "$found" ]]; then
        echo "$1:"
        echo "$found"
        failed=1
    fi
}
report "texts without English (run the build target update_translations, then translate)" \
    '<translation type="unfinished"'
report "texts no longer in the sources" '<translation type="(vanished|obsolete)"'
report "empty translations" '<translation></translation>'
messages=$(grep -c '<message>' "$work/catalogue.ts")
echo "$messages messages checked"
((messages > 0)) || failed=1
exit "$failed"
