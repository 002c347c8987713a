#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pastiq with a large history, through the real process (`pastiq --headless` on a display and a
# session bus of its own): for an empty history and for histories of 10,000 and 100,000 small clips
# (make_store --clips), the time from launch to its first answer (median of three starts), then
# large_history_probe's copy recorded (median, p95), a 200-copy burst at 5 ms, one query of 50 and
# the resident memory. Each line is one history size; compare them within one run.
# Usage: bench/large_history.sh path/to/pastiq path/to/make_store path/to/large_history_probe [SIZES…]
set -euo pipefail
pastiq=$1 make_store=$2 probe=$3
shift 3
sizes=("${@:-0 10000 100000}")
# shellcheck disable=SC2206
sizes=(${sizes[*]})
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/private_display.sh
. "$here/private_display.sh"
# shellcheck source=tests/support/private_bus.sh
. "$here/../tests/support/private_bus.sh"
private_bus "$tmp/bus"
trap 'kill $pid $xvfb $private_bus_pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"

now_ms() { date +%s%3N; }

in_home() {  # in_home HOME COMMAND...
    local home=$1
    shift
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" "$@"
}

# Starts Pastiq in HOME; sets pid, and answered to the milliseconds until it answered.
start() {
    local home=$1 began
    began=$(now_ms)
    # Started itself (not through a function) so that $! is Pastiq's own pid.
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        "$pastiq" --headless 2>>"$home/log" >/dev/null &
    pid=$!
    for _ in $(seq 1 5000); do
        dbus-send --session --print-reply --dest=org.pastiq.Pastiq /org/pastiq/Pastiq \
            org.pastiq.Pastiq1.Status >/dev/null 2>&1 && break
        sleep 0.002
    done
    answered=$(($(now_ms) - began))
}

stop() {  # until the process has ended: its last write of a large history takes a while
    in_home "$1" "$pastiq" quit >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

for size in "${sizes[@]}"; do
    home="$tmp/home-$size"
    mkdir -p "$home/data" "$home/config/pastiq"
    mkdir -m 700 "$home/run"
    # A limit above every size here, so nothing is trimmed.
    printf '{"pq.settings.historyLimit":1000000}' >"$home/config/pastiq/defaults.json"
    chmod 600 "$home/config/pastiq/defaults.json"
    [ "$size" -eq 0 ] || "$make_store" "$home/data" --clips "$size" >/dev/null
    starts=()
    for _ in 1 2 3; do
        start "$home"
        starts+=("$answered")
        stop "$home"
    done
    start_ms=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 2p)
    start "$home"
    figures=$("$probe" "$pid" 40)
    stop "$home"
    printf '%7d clips: start to first answer %d ms | %s\n' "$size" "$start_ms" "$figures"
done
