#!/usr/bin/env bash
# Usage: fresh_machine.sh <folder> [commit]   (as root; commit: default HEAD)
# Times the whole test loop as a newcomer's fresh machine runs it: Debian 12 with only the tools
# such a machine comes with, 2 cores, no package of the project's installed and an empty compiler
# cache. In <folder> (outside any git tree) it debootstraps bookworm once into base/ and installs
# those tools there (not timed); each run copies base/ to run/, clones the commit into
# run/root/kestova and times `.ci/run` there (packages included) on cores CORES (default 0,1),
# then a second run of scripts/test in the same clone. It prints scripts/test's phase lines, the
# totals and the load before and after each run; the whole output of each run is kept in
# <folder>/cold.log and <folder>/second.log.
set -euo pipefail
usage="usage: $0 <folder> [commit]"
folder=$(realpath -m "${1:?$usage}")
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")
cores=${CORES:-0,1}
mirror=http://deb.debian.org/debian
base=$folder/base
run=$folder/run

[[ $(id -u) -eq 0 ]] || { echo "$0: debootstrap and chroot need root" >&2; exit 1; }
mkdir -p "$folder"
if git -C "$folder" rev-parse --git-dir >/dev/null 2>&1; then
    echo "$0: $folder is inside a git tree; give a folder outside any" >&2
    exit 1
fi

# Every mount is undone on exit, before anything under run/ is removed; a bind of /dev or /tmp
# left in place would make that removal reach the host's.
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}"
    done
    mounted=()
}
trap unmount_all EXIT
# Killed by a signal, bash would skip the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM
# bind_host <root>: the host's kernel file systems and devices in the root. /tmp is the host's
# too: Xvfb -displayfd then sees every display in use, the abstract X sockets being shared with
# the host.
bind_host() {
    local dir
    for dir in /proc /sys /dev /dev/pts /dev/shm /tmp; do
        mount --bind "$dir" "$1$dir"
        mounted+=("$1$dir")
    done
}

# What a new machine of this kind already has: the C++ toolchain and its tools, git, python3.
machine_pkgs=(
    g++ cmake googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-format clang-tidy cppcheck clangd bear gdb valgrind heaptrack
    git python3 ca-certificates
)
if [[ ! -e $base/.complete ]]; then
    rm -rf --one-file-system "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror"
    # The same suites as this machine's apt sources.
    rm -f "$base/etc/apt/sources.list"
    cat >"$base/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # As on such a machine, packages start no services: none may outlive the run in the root.
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod +x "$base/usr/sbin/policy-rc.d"
    bind_host "$base"
    chroot "$base" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends ${machine_pkgs[*]} \
            && apt-get clean"
    unmount_all
    touch "$base/.complete"
fi

if grep -q " $run/" /proc/self/mounts; then
    echo "$0: something is still mounted under $run; unmount it first" >&2
    exit 1
fi
rm -rf --one-file-system "$run"
cp -a "$base" "$run"
bind_host "$run"
git clone -q --no-checkout "$repo" "$run/root/kestova"
git -C "$run/root/kestova" checkout -q "$commit"

# in_root <log> <command>: runs the command as root in the fresh system's clone, with an
# environment like CI's, its output into the log and its phase lines and timing on screen.
in_root() {
    local log=$1 status=0
    shift
    echo "load before: $(uptime)"
    run_started=$(date +%s)
    chroot "$run" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-xterm}" CI=true \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CCACHE_DIR=/root/ccache \
        bash -c "cd /root/kestova && time taskset -c $cores $*" >"$log" 2>&1 || status=$?
    echo "load after:  $(uptime)"
    grep -E '^(== |Installing|Need to get|After this operation|real|user|sys|[0-9]+% tests passed)' \
        "$log" || true
    ((status == 0)) || echo "exit status $status: see $log"
    return "$status"
}
# apt_figures: what the cold run's package installation downloaded (the sizes apt adds up for
# "Need to get", which -qq does not print), and how its time split: apt's history opens an
# install's entry once the download is over, when dpkg starts, and the entry after the base's
# own is scripts/deps's.
apt_figures() {
    local entry dates
    entry=$(($(grep -c '^Start-Date:' "$base/var/log/apt/history.log") + 1))
    mapfile -t dates < <(grep -E '^(Start|End)-Date:' "$run/var/log/apt/history.log" |
        sed -n "$((2 * entry - 1)),$((2 * entry))p" | cut -d: -f2- | xargs -I{} date -d {} +%s)
    echo "downloaded: $(find "$run/var/cache/apt/archives" -name '*.deb' | wc -l) packages," \
        "$(du -cm --apparent-size "$run"/var/cache/apt/archives/*.deb | tail -n1 | cut -f1) MB;" \
        "apt-get update and download $((dates[0] - run_started)) s, dpkg $((dates[1] - dates[0])) s"
}
echo "commit $commit, cores $cores"
echo "-- cold run: .ci/run"
cold_status=0
in_root "$folder/cold.log" .ci/run || cold_status=$?
apt_figures
((cold_status == 0)) || exit "$cold_status"
echo "-- second run: scripts/test"
in_root "$folder/second.log" scripts/test
