#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a person gets it: built from a build directory configured for /usr, checked
# by lintian, installed with apt on this machine (which pulls what it needs), started as installed
# (`pastiq --headless`, then with its window, on a private display and bus), asked, stopped, and
# removed again, leaving the user's data alone; then installed on a minimal Debian 12 of its own.
# Needs root (it installs and removes the package).
# usage: scripts/check-package.sh BUILD-DIR
set -euo pipefail
source "$(dirname "$0")/private-display.sh"
build=$(cd "$1" && pwd)
[ "$(id -u)" = 0 ] || { echo "installing the package needs root"; exit 1; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }
apt_get update
command -v lintian >/dev/null || apt_get install --no-install-recommends lintian
command -v desktop-file-validate >/dev/null || apt_get install --no-install-recommends desktop-file-utils

rm -f "$build"/pastiq_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pastiq_*.deb)
echo "built $(basename "$deb")"
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
# The libraries it links, as dpkg-shlibdeps found them (without dpkg-dev CPack leaves them out).
dpkg-deb --field "$deb" Depends | grep -q "libqt6core6" || { echo "FAIL: no library dependencies"; exit 1; }

tmp=$(mktemp -d)
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
    dpkg -s pastiq >/dev/null 2>&1 && apt_get remove pastiq || true
    rm -rf "$tmp"
}
trap cleanup EXIT
apt_get install "$deb"
[ -x /usr/bin/pastiq ] || { echo "FAIL: no /usr/bin/pastiq"; exit 1; }
for file in /usr/share/applications/org.pastiq.Pastiq.desktop /usr/share/metainfo/org.pastiq.Pastiq.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.pastiq.Pastiq.svg /usr/share/dbus-1/services/org.pastiq.Pastiq.service \
    /usr/share/man/man1/pastiq.1.gz /usr/share/man/de/man1/pastiq.1.gz /usr/share/man/fr/man1/pastiq.1.gz \
    /usr/share/bash-completion/completions/pastiq; do
    [ -f "$file" ] || { echo "FAIL: the package lacks $file"; exit 1; }
done
grep -qx "Exec=/usr/bin/pastiq" /usr/share/dbus-1/services/org.pastiq.Pastiq.service ||
    { echo "FAIL: the D-Bus service does not start /usr/bin/pastiq"; exit 1; }

# The installed program, as a user starts it.
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME"
start_private_display "$tmp" 1024x768
export DISPLAY="$display"
dbus-daemon --session --address="unix:path=$tmp/bus" --nofork --nopidfile >/dev/null 2>&1 &
bus=$!
for _ in $(seq 100); do [ -S "$tmp/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
# run ARGS...: the installed program started as a user would, asked, and quit; it must end cleanly.
run() {
    /usr/bin/pastiq "$@" >"$tmp/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do /usr/bin/pastiq status >/dev/null 2>&1 && break; sleep 0.1; done
    /usr/bin/pastiq status >/dev/null || { echo "FAIL: the installed Pastiq ($*) never answered"; cat "$tmp/log"; exit 1; }
    /usr/bin/pastiq quit
    wait "$pid" || { echo "FAIL: the installed Pastiq ($*) did not end cleanly"; cat "$tmp/log"; exit 1; }
    pid=""
}
run --headless
[ -f "$XDG_CONFIG_HOME/pastiq/defaults.json" ] || { echo "FAIL: no settings written"; exit 1; }
# With its window (the QML modules the package depends on), launching at login switched on: the
# entry it writes starts the installed program, in the tray.
/usr/bin/python3 -c 'import json,sys; p=sys.argv[1]; d=json.load(open(p)); d["pq.settings.launchAtLogin"]=True; json.dump(d,open(p,"w"))' \
    "$XDG_CONFIG_HOME/pastiq/defaults.json"
run
autostart="$XDG_CONFIG_HOME/autostart/pastiq.desktop"
desktop-file-validate "$autostart" || { echo "FAIL: the autostart entry"; exit 1; }
grep -qx "Exec=/usr/bin/pastiq --background" "$autostart" && grep -qx "TryExec=/usr/bin/pastiq" "$autostart" ||
    { echo "FAIL: the autostart entry does not start /usr/bin/pastiq"; exit 1; }

apt_get remove pastiq
[ ! -e /usr/bin/pastiq ] || { echo "FAIL: removing left /usr/bin/pastiq"; exit 1; }
[ -f "$XDG_CONFIG_HOME/pastiq/defaults.json" ] || { echo "FAIL: removing took the user's settings"; exit 1; }

# On a system that has nothing else, apt must bring everything in.
"$(dirname "$0")/check-fresh-install.sh" "$deb"
echo "package ok"
