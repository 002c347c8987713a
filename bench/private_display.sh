# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: a temporary folder ($tmp) and an X server of its own ($DISPLAY,
# process $xvfb), both gone at exit with the process in $pid.
tmp=$(mktemp -d)
pid=
trap 'kill $pid $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
