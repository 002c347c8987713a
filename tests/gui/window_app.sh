#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs window_app.py against the real window application on the test display, with what a desktop
# session gives it: openbox, a private session bus with the AT-SPI bus on it, and a tray host
# stand-in (python3-dbusmock as the StatusNotifierItem watcher) and the desktop portal's settings.
# usage: window_app.sh PASTIQ OTHER_WINDOW
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "needs an X11 display"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME"

source "$here/../support/private_bus.sh"
private_bus "$tmp/bus"
pids+=("$private_bus_pid")
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
# Power and sleep news stay off the machine's system bus.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/bus"

# Openbox as installed, with its own default bindings: the shortcuts' default chords are none of them.
openbox --sm-disable --replace >/dev/null 2>&1 &
pids+=($!)
# Ours is up once the root names a check window that still exists.
for _ in $(seq 200); do
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME >/dev/null 2>&1 && break
    sleep 0.05
done

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
/usr/bin/python3 -m dbusmock --session org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.kde.StatusNotifierWatcher >/dev/null 2>&1 &
pids+=($!)
# The desktop portal's appearance setting, which the test flips while Pastiq runs.
/usr/bin/python3 -m dbusmock --session org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.portal.Settings >/dev/null 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/window_app.py" "$@"
