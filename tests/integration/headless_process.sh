#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pastiq --headless on a real X11 display: a copy by another application is recorded and written to
# the history on disk (never to the log), and SIGTERM ends the process cleanly (exit 0) with its settings
# written.
set -euo pipefail
pastiq="$1"
[ -n "${DISPLAY:-}" ] || { echo "needs an X11 display"; exit 1; }
command -v xclip >/dev/null || { echo "needs xclip"; exit 1; }

tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"

"$pastiq" --headless --verbose 2>"$tmp/log" &
pid=$!

wait_for() {  # pattern, seconds
    for _ in $(seq 1 $(( $2 * 10 ))); do
        grep -q "$1" "$tmp/log" && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $1"; cat "$tmp/log"; return 1
}

wait_for "Approve a nearby computer" 10
marker="copied by another application $$"
# xclip stays behind as the clipboard's owner until the display ends; keep it off our output.
printf '%s' "$marker" | xclip -selection clipboard >/dev/null 2>&1
# On disk half a second later, without waiting for a quit; and never in the log.
history="$XDG_DATA_HOME/Pastiq/History"
for _ in $(seq 1 50); do
    grep -rqF "$marker" "$history" 2>/dev/null && break
    sleep 0.1
done
grep -rqF "$marker" "$history" || { echo "the clip is not in $history"; cat "$tmp/log"; exit 1; }
if grep -qF "$marker" "$tmp/log"; then echo "the log holds what was copied"; cat "$tmp/log"; exit 1; fi

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status after SIGTERM"; cat "$tmp/log"; exit 1; }
grep -q '"device-id"' "$XDG_CONFIG_HOME/pastiq/defaults.json"
[ "$(stat -c %a "$XDG_CONFIG_HOME/pastiq/defaults.json")" = 600 ]
echo "headless process ok"
