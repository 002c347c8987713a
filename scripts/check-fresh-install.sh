#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package on a Debian 12 that has nothing else: a minimal system made with debootstrap, the
# package installed into it with apt (which must pull everything the program loads), then the
# installed Pastiq started with its window and its commands used. The X server and the session bus
# run outside that system and are only lent to it, so nothing they need can hide a missing
# dependency. Needs root and Debian's package archive.
# usage: scripts/check-fresh-install.sh PACKAGE.deb
set -euo pipefail
source "$(dirname "$0")/private-display.sh"
deb=$(realpath "$1")
[ "$(id -u)" = 0 ] || { echo "making a system needs root"; exit 1; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }
command -v debootstrap >/dev/null || apt_get install --no-install-recommends debootstrap
# The archive this machine installs from.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian}

tmp=$(mktemp -d)
root="$tmp/root"
mounts=()
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true; done
    rm -rf --one-file-system "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$root/tmp/pastiq.log" ] && cat "$root/tmp/pastiq.log"; exit 1; }

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$tmp/debootstrap.log" 2>&1 ||
    { tail -n 20 "$tmp/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root /bin/sh -c "DEBIAN_FRONTEND=noninteractive apt-get -qq update && \
    DEBIAN_FRONTEND=noninteractive apt-get -y -qq install /tmp/$(basename "$deb")" >"$tmp/install.log" 2>&1 ||
    { tail -n 20 "$tmp/install.log"; fail "apt could not install the package"; }
echo "installed into a minimal Debian 12: $(grep -c '^Setting up' "$tmp/install.log") packages set up"

# The display and the session bus, from outside.
mkdir -p "$tmp/bus" "$root/tmp/.X11-unix" "$root/run/session"
start_private_display "$tmp" 1280x800
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounts+=("$root/tmp/.X11-unix")
dbus-daemon --session --address="unix:path=$tmp/bus/socket" --nofork --nopidfile >/dev/null 2>&1 &
bus=$!
for _ in $(seq 100); do [ -S "$tmp/bus/socket" ] && break; sleep 0.05; done
mount --bind "$tmp/bus" "$root/run/session" && mounts+=("$root/run/session")
user_env=(DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS=unix:path=/run/session/socket XDG_RUNTIME_DIR=/tmp/runtime)
in_root /bin/mkdir -m 700 /tmp/runtime
pastiq() { in_root "${user_env[@]}" /usr/bin/pastiq "$@"; }

pastiq --version | grep -qx "pastiq [0-9.]*" || fail "--version"
in_root "${user_env[@]}" /bin/sh -c '/usr/bin/pastiq --verbose >/tmp/pastiq.log 2>&1' &
pid=$!
for _ in $(seq 150); do pastiq status >/dev/null 2>&1 && break; sleep 0.1; done
pastiq status >/dev/null || fail "the installed Pastiq never answered"
grep -qx "first frame" "$root/tmp/pastiq.log" || { sleep 2; grep -qx "first frame" "$root/tmp/pastiq.log"; } ||
    fail "the window drew no frame"
pastiq quick-search >/dev/null || fail "pastiq quick-search"
pastiq quit
wait "$pid" || fail "the installed Pastiq did not end cleanly"
pid=""
# What Qt says when a QML module, plugin or image format it was asked for is not there.
! grep -Ei "module .* is not installed|could not load|cannot load|plugin .* not found|unavailable" \
    "$root/tmp/pastiq.log" || fail "something the program loads is missing"
echo "fresh install ok"
