#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU used by `pastiq --headless` over 60 s with a clipboard nobody touches, as a share of one core:
# with a history of 200 clips in the history store (written by make_store --clips), beside the same
# process with an empty history as its baseline.
# Usage: bench/idle_cost.sh path/to/pastiq path/to/make_store [seconds] [items]
set -euo pipefail
pastiq="$1"
make_store="$2"
seconds="${3:-60}"
items="${4:-200}"
# shellcheck source=bench/private_display.sh
. "$(dirname "$0")/private_display.sh"
printf 'resting clip' | xclip -selection clipboard >/dev/null 2>&1
# CPU time of each of the process's threads in nanoseconds, one "tid ns" line each (scheduler
# statistics: finer than clock ticks).
cpu_ns() {
    local ns
    for task in /proc/"$1"/task/*; do
        read -r ns _ 2>/dev/null <"$task/schedstat" && echo "${task##*/} $ns"
    done
}
# The time spent between two of those: a thread gone by the end (an idle worker let go) adds nothing,
# a thread new at the end adds all of its time.
spent_ns() {
    awk 'NR == FNR { start[$1] = $2; next } { total += $2 - ($1 in start ? start[$1] : 0) }
         END { printf "%d", total }' "$1" "$2"
}

idle() {  # items: prints the CPU share of one core over $seconds
    local home="$tmp/home$1"
    mkdir -p "$home/data" "$home/config/pastiq" && mkdir -m 700 "$home/run"
    printf '{"pq.settings.historyLimit":%d}' "$(($1 + 50))" >"$home/config/pastiq/defaults.json"
    [ "$1" -eq 0 ] || "$make_store" "$home/data" --clips "$1" >/dev/null
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        "$pastiq" --headless >/dev/null 2>&1 &
    pid=$!
    sleep 3
    cpu_ns "$pid" >"$tmp/before"
    sleep "$seconds"
    cpu_ns "$pid" >"$tmp/after"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v t="$(spent_ns "$tmp/before" "$tmp/after")" -v s="$seconds" 'BEGIN { printf "%.4f s, %.4f %%", t / 1e9, 100 * t / 1e9 / s }'
}

with=$(idle "$items")
without=$(idle 0)
echo "idle CPU over $seconds s with $items items: $with of one core (empty history: $without)"
