#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another application's copy to Pastiq's history, on X11 and on native Wayland, in one run: 100
# distinct texts copied by xclip on an X server of its own and by wl-copy on sway headless (data
# control, XWayland off), each timed from the copier's start to Pastiq's "history:" line for it
# (pastiq --headless --verbose, each line stamped as it arrives), and from the copier returning (the
# selection is set then: wl-copy alone takes about 20 ms to get there, xclip far less) to recorded.
# usage: bench/copy_to_record.sh path/to/pastiq [COUNT]    (needs root, Xvfb, xclip, sway, wl-copy)
set -euo pipefail
pastiq=$(realpath "$1")
count=${2:-100}
for tool in Xvfb xclip sway wl-copy setpriv useradd dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "needs $tool"; exit 1; }
done
[ "$(id -u)" = 0 ] || { echo "needs root to run sway as another user"; exit 1; }
here=$(dirname "$0")
source "$here/../tests/support/private_bus.sh"
source "$here/../tests/support/sway_session.sh"
tmp=$(mktemp -d)
pids=()
cleanup() {
    set +e
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    sway_session_stop
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

stamp() { while IFS= read -r line; do echo "${EPOCHREALTIME} $line"; done; }

# measure NAME COPIER...: runs pastiq in the current environment, copies count texts with COPIER
# (the text on its standard input), prints the median and p95 from start to recorded.
measure() {
    local name=$1 i start returned at times=() after=()
    shift
    local home="$tmp/$name"
    mkdir -p "$home/home" "$home/config" "$home/data"
    mkdir -m 700 "$home/runtime"
    private_bus "$home/bus"
    pids+=("$private_bus_pid")
    export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus"
    "$pastiq" --headless --verbose 2> >(stamp >"$home/log") &
    pids+=($!)
    for ((i = 0; i < 100; i++)); do "$pastiq" status >/dev/null 2>&1 && break; sleep 0.1; done
    for ((i = 1; i <= count; i++)); do
        start=$EPOCHREALTIME
        printf '%s copy %d of %d' "$name" "$i" "$$" | "$@"
        returned=$EPOCHREALTIME
        until at=$(grep -m1 " history: $i items" "$home/log" | cut -d' ' -f1) && [ -n "$at" ]; do
            sleep 0.002
        done
        times+=("$(awk -v a="$start" -v b="$at" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }')")
        after+=("$(awk -v a="$returned" -v b="$at" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }')")
    done
    "$pastiq" quit >/dev/null
    summary() {  # summary WHAT TIMES...
        local what=$1
        shift
        printf '%s\n' "$@" | sort -n | awk -v what="$what" '{ v[NR] = $1 } END {
            printf "%s n=%d: median %.1f ms, p95 %.1f ms\n", what, NR, v[int((NR + 1) / 2)],
                   v[int(NR * 0.95 + 0.999)] }'
    }
    summary "$(printf '%-8s copier started -> recorded,' "$name")" "${times[@]}"
    # The copier has set the selection when it returns: from there it is Pastiq's own time.
    summary "$(printf '%-8s copier returned -> recorded,' "$name")" "${after[@]}" | tee -a "$tmp/results"
}

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
(
    export DISPLAY=":$(cat "$tmp/display")"
    unset WAYLAND_DISPLAY
    measure X11 xclip -selection clipboard
)

mkdir -m 755 "$tmp/sway"
chmod 755 "$tmp"  # the compositor's user reaches its home through it
sway_session_start "$tmp/sway"
(
    unset DISPLAY QT_QPA_PLATFORM
    export WAYLAND_DISPLAY=$sway_socket
    measure Wayland wl-copy
)
awk '/median/ { sub(/ ms,.*/, "", $0); n = split($0, w, " "); m[NR] = w[n] } END {
    printf "Wayland / X11, copier returned -> recorded, median: %.2fx\n", m[2] / m[1] }' "$tmp/results"
