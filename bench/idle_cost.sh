#!/usr/bin/env bash
# CPU used by `pastiq --headless` over 60 s with a clipboard nobody touches, as a share of one core.
# Usage: bench/idle_cost.sh path/to/pastiq [seconds]
set -euo pipefail
pastiq="$1"
seconds="${2:-60}"
tmp=$(mktemp -d)
trap 'kill $pid $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$tmp/run" && export XDG_RUNTIME_DIR="$tmp/run"
printf 'resting clip' | xclip -selection clipboard >/dev/null 2>&1
"$pastiq" --headless >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle CPU over %d s: %.3f s, %.3f %% of one core\n", s, t / hz, 100 * t / hz / s }'
