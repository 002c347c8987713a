#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU used by `pastiq --headless` over 60 s with a clipboard nobody touches, as a share of one core:
# with a history of 200 text items (moved in from a history file of the earlier form at start), beside
# the same process with an empty history as its baseline.
# Usage: bench/idle_cost.sh path/to/pastiq [seconds] [items]
set -euo pipefail
pastiq="$1"
seconds="${2:-60}"
items="${3:-200}"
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
    mkdir -p "$home/data/Pastiq" && mkdir -m 700 "$home/run"
    python3 - "$1" >"$home/data/Pastiq/history.json" <<'PY'
import json, sys, uuid
print(json.dumps([{
    "id": str(uuid.uuid4()).upper(), "fingerprint": "%064x" % i,
    "payload": {"kind": "text", "text": "resting clip number %d" % i, "attachments": [], "createdAt": 800000000 + i},
    "source": "Copied on this computer", "senderName": "Studio", "date": 800000000 + i, "isPinned": False,
    "isFavorite": False, "deviceReceipts": [], "wasDeliveredRemotely": False} for i in range(int(sys.argv[1]))]))
PY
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
