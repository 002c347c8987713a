#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of `pastiq --headless` with a large history (default 1 GiB of clips: 10 MiB images and texts
# beside 500 short texts), on a private display: the time from launch to the first answer (its status
# asked over D-Bus until it answers), median of several starts, and peak resident memory by then,
# beside the same with an empty history and the size of the index.
# Usage: bench/large_history_start.sh path/to/pastiq path/to/make_store [MiB] [starts]
set -euo pipefail
pastiq="$1"
make_store="$2"
mib="${3:-1024}"
starts="${4:-7}"
# shellcheck source=bench/private_display.sh
. "$(dirname "$0")/private_display.sh"
printf 'resting clip' | xclip -selection clipboard >/dev/null 2>&1

now_ms() { date +%s%3N; }
kib() { awk -v k="$2" '$1 == k ":" { print $2 }' "/proc/$1/status"; }

# One start in the home folder given: prints "milliseconds peak-KiB".
start_once() {
    local home=$1 began
    began=$(now_ms)
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        "$pastiq" --headless --verbose 2>"$home/log" >/dev/null &
    pid=$!
    # Asked over the bus by a small client, so the figure is the instance's, not our client's start.
    for _ in $(seq 1 4000); do
        HOME="$home" XDG_RUNTIME_DIR="$home/run" dbus-send --session --print-reply --dest=org.pastiq.Pastiq \
            /org/pastiq/Pastiq org.pastiq.Pastiq1.Status >/dev/null 2>&1 && break
        sleep 0.002
    done
    local answered peak
    answered=$(($(now_ms) - began))
    peak=$(kib "$pid" VmHWM)
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        "$pastiq" quit >/dev/null 2>&1 || kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "$answered $peak"
}

series() {  # series HOME: "median-ms fastest-ms slowest-ms median-peak-KiB"
    for _ in $(seq 1 "$starts"); do start_once "$1"; done >"$tmp/series"
    local peak
    peak=$(sort -n -k2 "$tmp/series" | awk '{ p[NR] = $2 } END { print p[int((NR + 1) / 2)] }')
    sort -n "$tmp/series" | awk -v peak="$peak" '{ ms[NR] = $1 } END {
        printf "%d %d %d %d", ms[int((NR + 1) / 2)], ms[1], ms[NR], peak }'
}

for home in "$tmp/large" "$tmp/empty"; do
    mkdir -p "$home/config/pastiq" "$home/data" && mkdir -m 700 "$home/run"
    printf '{"pq.settings.historyLimit": 1000}\n' >"$home/config/pastiq/defaults.json"
done
"$make_store" "$tmp/large/data" "$mib" | sed 's/^/history: /'
index=$(cat "$tmp/large/data/Pastiq/History/index.json" "$tmp/large/data/Pastiq/History/journal" 2>/dev/null | wc -c)
start_once "$tmp/large" >/dev/null  # the first start folds the journal into the index

read -r large_ms large_fast large_slow large_peak <<<"$(series "$tmp/large")"
read -r empty_ms _ _ empty_peak <<<"$(series "$tmp/empty")"
index=$(cat "$tmp/large/data/Pastiq/History/index.json" "$tmp/large/data/Pastiq/History/journal" 2>/dev/null | wc -c)
awk -v ms="$large_ms" -v fast="$large_fast" -v slow="$large_slow" -v peak="$large_peak" -v ems="$empty_ms" \
    -v epeak="$empty_peak" -v indexbytes="$index" -v mib="$mib" -v n="$starts" 'BEGIN {
    printf "first answer with %d MiB of history: %d ms median of %d (fastest %d, slowest %d); empty history %d ms (%.2fx)\n",
        mib, ms, n, fast, slow, ems, ms / ems
    printf "peak resident by then: %.1f MiB; empty history %.1f MiB; index %.2f MiB; peak - (empty + index) = %.1f MiB (goal <= 32)\n",
        peak / 1024, epeak / 1024, indexbytes / 1048576, (peak - epeak) / 1024 - indexbytes / 1048576 }'
