#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window application beside `pastiq --headless`, both with a 500-item history (50 photos among
# the clips), on a private Xvfb display under openbox:
#   - start-up to the main window's first frame (median of several starts),
#   - idle CPU with the window closed (hidden), as a share of one core,
#   - resident memory of the idle window application and of --headless.
# Usage: bench/window_app.sh path/to/pastiq path/to/make_history [starts] [idle-seconds]
set -euo pipefail
pastiq="$1"
make_history="$2"
starts="${3:-7}"
idle="${4:-30}"
tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
mkdir -m 700 "$tmp/run"
export DISPLAY=":$(cat "$tmp/display")" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
    XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=xcb
dbus-daemon --session --address="unix:path=$tmp/bus" --nofork --nopidfile >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -S $tmp/bus ]] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/bus"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
printf 'resting clip' | xclip -selection clipboard >/dev/null 2>&1

"$make_history" "$XDG_DATA_HOME" | sed 's/^/history: /'
mkdir -p "$XDG_CONFIG_HOME/pastiq"
printf '{"pq.settings.historyLimit": 500}\n' >"$XDG_CONFIG_HOME/pastiq/defaults.json"

now_ms() { date +%s%3N; }
# Starts pastiq with the given options and waits for a line on its standard error.
start() {  # start PATTERN OPTIONS...
    local pattern=$1
    shift
    rm -f "$tmp/log"
    "$pastiq" --verbose "$@" 2>"$tmp/log" >/dev/null &
    pid=$!
    for _ in $(seq 1 2000); do
        grep -q "$pattern" "$tmp/log" 2>/dev/null && return 0
        sleep 0.005
    done
    echo "pastiq never said \"$pattern\""
    cat "$tmp/log"
    exit 1
}
stop() {
    "$pastiq" quit >/dev/null 2>&1 || kill "$pid"
    wait "$pid" || true
}
rss_mib() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# A first start warms the disk cache, as any start after the first one at login finds it.
start "first frame"
stop
times=()
cpu=()
for _ in $(seq 1 "$starts"); do
    began=$(now_ms)
    start "first frame"
    times+=($(($(now_ms) - began)))
    cpu+=($(($(ticks) * 1000 / $(getconf CLK_TCK))))  # its threads' processor time by then
    stop
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk -v n="$starts" 'NR == int((n + 1) / 2)')
echo "start-up to the first frame, 500-item history: median ${median} ms of ${starts} starts" \
    "(fastest $(echo "$sorted" | head -1) ms, slowest $(echo "$sorted" | tail -1) ms; goal < 400 ms);" \
    "processor time by then: median $(printf '%s\n' "${cpu[@]}" | sort -n | awk -v n="$starts" 'NR == int((n + 1) / 2)') ms"

# Idle: the window closed with its own button, nothing copied.
start "first frame"
geometry=$(xdotool search --onlyvisible --name '^Pastiq$' getwindowgeometry --shell | tr '\n' ' ')
eval "$geometry"
xdotool mousemove $((X + 26)) $((Y + 26)) click 1
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Pastiq$' >/dev/null || break; sleep 0.05; done
sleep 3
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$idle"
after=$(ticks)
window_rss=$(rss_mib)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" \
    'BEGIN { printf "idle CPU, window closed, over %d s: %.3f %% of one core (goal < 0.2 %%)\n", s, 100 * t / hz / s }'
stop

# The same for --headless: its start-up to the status line that follows start(), idle CPU, memory.
began=$(now_ms)
start "Approve a nearby" --headless
headless_start=$(($(now_ms) - began))
sleep 3
before=$(ticks)
sleep "$idle"
after=$(ticks)
headless_rss=$(rss_mib)
stop
echo "--headless beside it: started in ${headless_start} ms;" \
    "$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "idle CPU %.3f %% of one core", 100 * t / hz / s }')"
awk -v w="$window_rss" -v h="$headless_rss" 'BEGIN {
    printf "resident memory, idle: window application %.1f MiB, --headless %.1f MiB, difference %.1f MiB (goal < 60 MiB)\n", w, h, w - h }'
echo "load average while measuring: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
