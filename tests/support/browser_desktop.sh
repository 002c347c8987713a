# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the browser tests: a display, session bus and window manager of their own, and pastiq
# --headless running there with its log in $tmp/pastiq.log. Needs $pastiq; sets $tmp, $pids (killed
# on exit), $python, fail MESSAGE, and newest EXPRESSION (of the newest clip, as "i").
tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/pastiq.log" 2>/dev/null; exit 1; }
python=/usr/bin/python3
[ -x "$python" ] || python=python3

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME"
source "$(dirname "${BASH_SOURCE[0]}")/private_bus.sh"
private_bus "$tmp/bus"
pids+=("$private_bus_pid")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

"$pastiq" --headless 2>"$tmp/pastiq.log" &
pids+=($!)
for _ in $(seq 100); do "$pastiq" status >/dev/null 2>&1 && break; sleep 0.1; done
"$pastiq" status >/dev/null || fail "pastiq never answered"

newest() {  # newest EXPRESSION: of the newest clip, as "i"
    "$pastiq" history --json | "$python" -c "import json,sys; d=json.load(sys.stdin); i=d[0] if d else {}; print($1)"
}
