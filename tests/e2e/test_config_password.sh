#!/usr/bin/env bash
# A password set by hand before the first start: a Config.ini holding only DatabasePassword gets
# the default settings added and keeps the password, and both the class made by --new-class and
# the default class's student.mdb are made with it; the built-in password opens neither.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# opens <file> <password>: the sqlcipher tool reads the roster tables of file with password.
opens() {
    local tables
    tables=$(printf "PRAGMA key='%s';\nSELECT count(*) FROM sqlite_master WHERE name IN ('_name_abc', '_name_ten');\n" \
        "$2" | sqlcipher -batch "$1" 2>/dev/null | sed '/^ok$/d')
    [[ "$tables" == 2 ]]
}

mkdir -p "$E2E_WORK"
printf '[Kestova]\r\nDatabasePassword=secret\r\n' >"$E2E_WORK/Config.ini"

e2e_start_kestova --new-class 二班
e2e_wait "student.mdb" test -s "$E2E_WORK/student.mdb"
e2e_close_kestova

[[ "$(e2e_config_value DatabasePassword)" == secret ]] ||
    e2e_fail "Config.ini lost the password: $(tr '\r\n' '  ' <"$E2E_WORK/Config.ini")"
[[ "$(e2e_config_value hot_key)" == ctrl+alt+a ]] || e2e_fail "Config.ini got no default hot key"
for file in "$E2E_WORK/student.mdb" "$E2E_WORK/classes/二班.mdb"; do
    opens "$file" secret || e2e_fail "${file#"$E2E_WORK"/} does not open with the password set by hand"
    e2e_not opens "$file" ptkz || e2e_fail "${file#"$E2E_WORK"/} opens with the built-in password"
done

# The next start uses the same password: it opens the class without a word and draws from it.
E2E_DB_PASSWORD=secret e2e_sql "INSERT INTO _name_abc VALUES(1,'甲',0,0,0,0,'');
    INSERT INTO _name_ten VALUES(1,'甲',0,0);" >/dev/null
e2e_start_kestova --class 默认班级
e2e_click "$(e2e_floating_window)" 1 2
e2e_wait "the roll-call panel" e2e_panel
e2e_never "a message box" e2e_dialog '^Kestova'
e2e_wait "the scoring board" e2e_board
e2e_dismiss "$(e2e_board)"
e2e_wait "the board to close" e2e_not e2e_board
e2e_close_kestova
