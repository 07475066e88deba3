#!/usr/bin/env bash
# The Debian package made by CPack from this build: it carries its run-time dependencies, apt
# installs it, its menu entry validates, the installed program started by the entry's own
# command works in the per-user folder (the launcher's folder stays empty) and takes the entry's
# roll-call action by hand-over; apt removes it again. Installing needs root: without it the
# test is skipped (exit 77).
# Usage: test_package.sh <kestova executable> <build folder>
source "$(dirname "$0")/lib.sh"
build_dir=$(realpath "${2:?usage: $0 <kestova executable> <build folder>}")
skip() {
    e2e_log "SKIPPED: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "installing the package needs root"
dpkg-query -W -f='${Status}' kestova 2>/dev/null | grep -q 'install ok installed' &&
    skip "a kestova package is installed on this machine already; this test would replace it"
e2e_init "$1"

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" \
        >>"$E2E_DIR/apt.log" 2>&1
}
installed=
remove_package() {
    local status=$?
    if [[ -n "$installed" ]]; then
        apt_get remove kestova || e2e_log "could not remove the package: see $E2E_DIR/apt.log"
    fi
    e2e_cleanup "$status"
}
trap remove_package EXIT

# Made in a folder of its own: the build folder is left as it was.
cpack -G DEB -B "$E2E_DIR/package" --config "$build_dir/CPackConfig.cmake" \
    >"$E2E_DIR/cpack.log" 2>&1 || { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "cpack failed"; }
debs=("$E2E_DIR"/package/kestova_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || e2e_fail "cpack made no single kestova_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-qpa-plugins fonts-wqy-zenhei fonts-liberation2 libqt6widgets6 libsqlcipher0 \
    libxcb-keysyms1 libqt6texttospeech6 libqt6charts6; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || e2e_fail "Depends lacks $package: $depends"
done
# Reading names aloud is optional: what it needs is recommended.
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-speech-speechd-plugin speech-dispatcher-espeak-ng; do
    [[ ", $recommends," == *", $package"[\ ,]* ]] ||
        e2e_fail "Recommends lacks $package: $recommends"
done
version=$(dpkg-deb -f "$deb" Version)

installed=yes
apt_get install --no-install-recommends "$deb" ||
    { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get could not install $deb"; }
entry=/usr/share/applications/kestova.desktop
for file in /usr/bin/kestova "$entry" /usr/share/icons/hicolor/scalable/apps/kestova.svg; do
    [[ -f "$file" ]] || e2e_fail "the package did not install $file"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/kestova.png
    [[ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" == "${size}x${size}" ]] ||
        e2e_fail "$icon is not a ${size}x${size} picture"
done
problems=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "desktop-file-validate: $problems"
[[ -z "$problems" ]] || e2e_fail "desktop-file-validate: $problems"
[[ "$(/usr/bin/kestova --version)" == "Kestova $version" ]] ||
    e2e_fail "the installed program says '$(/usr/bin/kestova --version)', the package is $version"

# entry_exec <group>: the Exec line of a group of the installed entry.
entry_exec() {
    awk -v group="[$1]" '/^\[/ {inside = ($0 == group)} inside && /^Exec=/ {sub(/^Exec=/, ""); print; exit}' \
        "$entry"
}
read -r -a menu_command <<<"$(entry_exec 'Desktop Entry')"
read -r -a roll_call_command <<<"$(entry_exec 'Desktop Action RollCall')"
[[ ${#menu_command[@]} -gt 0 && ${#roll_call_command[@]} -gt 0 ]] || e2e_fail "no Exec lines in $entry"

# Started as the menu starts it, from some other folder.
launcher=$E2E_DIR/launcher
mkdir -p "$launcher"
(cd "$launcher" && PATH=/usr/bin:/bin exec "${menu_command[@]}") >>"$E2E_DIR/kestova.log" 2>&1 &
KESTOVA_PID=$!
E2E_KESTOVA_PIDS+=("$KESTOVA_PID")
e2e_wait "the installed program's floating window" e2e_floating_window
E2E_WORK=$HOME/.local/share/kestova
for file in Config.ini student.mdb; do
    [[ -f "$E2E_WORK/$file" ]] || e2e_fail "no $file in the per-user folder $E2E_WORK"
done
[[ -z "$(ls -A "$launcher")" ]] || e2e_fail "the program wrote into the launcher's folder"
e2e_screenshot installed

# The entry's roll-call action reaches the running program; its roster is empty, so it says so.
status=0
(cd "$launcher" && PATH=/usr/bin:/bin exec "${roll_call_command[@]}") >>"$E2E_DIR/kestova.log" 2>&1 ||
    status=$?
[[ $status -eq 0 ]] || e2e_fail "the roll-call action ended with code $status"
e2e_wait "the running program to answer the roll call" e2e_dialog '^Kestova$'
e2e_dismiss "$(e2e_dialog '^Kestova$')"
e2e_wait "the message to close" e2e_not e2e_dialog '^Kestova$'
# The statistics window's charts come from the module the package installed.
e2e_choose_scores_item 4
e2e_wait "the installed program's statistics window" e2e_dialog '^统计$'
e2e_dismiss "$(e2e_dialog '^统计$')"
e2e_wait "the statistics window to close" e2e_not e2e_dialog '^统计$'
e2e_close_kestova

apt_get remove kestova || { cat "$E2E_DIR/apt.log" >&2; e2e_fail "apt-get could not remove kestova"; }
installed=
[[ ! -e /usr/bin/kestova && ! -e "$entry" ]] || e2e_fail "files are left after removing the package"
e2e_log "passed"
