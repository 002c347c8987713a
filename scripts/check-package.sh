#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a person gets it: the source and binary packages built by dpkg-buildpackage
# from a clean copy of the checkout's tracked files, on a minimal Debian 12 that has only what
# debian/control's Build-Depends bring; checked by lintian, installed with apt on this machine
# (which pulls what it needs), started as installed (`pastiq --headless`, then with its window, on a
# private display and bus), asked, stopped, and removed again, leaving the user's data alone; then
# installed on another minimal Debian 12 of its own.
# Needs root (it makes the build's system, and installs and removes the package).
# usage: scripts/check-package.sh [OUT-DIR]   (the packages and the build's log; build-package/)
set -euo pipefail
source "$(dirname "$0")/private-display.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-package}")
[ "$(id -u)" = 0 ] || { echo "installing the package needs root"; exit 1; }
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }
apt_get update
for package in lintian debootstrap desktop-file-utils dpkg-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        apt_get install --no-install-recommends "$package"
done
# The archive this machine installs from.
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian}

tmp=$(mktemp -d)
build_root="$tmp/build-root"
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
    dpkg -s pastiq >/dev/null 2>&1 && apt_get remove pastiq || true
    mountpoint -q "$build_root/proc" && { umount "$build_root/proc" || umount -l "$build_root/proc"; }
    rm -rf --one-file-system "$tmp"
}
trap cleanup EXIT

# The build's system: what Debian's own builders start from (a minimal system and build-essential),
# plus the Build-Depends, so one that debian/control forgets fails the build here.
debootstrap --variant=minbase bookworm "$build_root" "$mirror" >"$tmp/debootstrap.log" 2>&1 ||
    { tail -n 20 "$tmp/debootstrap.log"; echo "FAIL: debootstrap"; exit 1; }
mount -t proc proc "$build_root/proc"
in_build_root() { chroot "$build_root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
# The tracked files as they are now, edits included, and nothing else: no build directory or
# leftover of an earlier build can reach the package. (`git stash create` records the edits without
# touching the checkout; with none it says nothing and HEAD is the tree.)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
source_dir="/build/pastiq-$version"
mkdir -p "$build_root$source_dir"
tree=$(git -C "$root" -c user.name=check-package -c user.email=check-package@localhost stash create)
git -C "$root" archive "${tree:-HEAD}" | tar -x -C "$build_root$source_dir"
mkdir -p "$out"
rm -f "$out"/pastiq_* "$out"/pastiq-dbgsym_* "$out/build.log"
in_build_root /bin/sh -c "DEBIAN_FRONTEND=noninteractive apt-get -qq update && \
    DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends build-dep $source_dir" >"$out/build.log" 2>&1 ||
    { tail -n 20 "$out/build.log"; echo "FAIL: apt could not install the Build-Depends"; exit 1; }
echo "building pastiq $version ($(git -C "$root" rev-parse --short HEAD)${tree:+ with uncommitted edits})" \
    "with $(grep -c '^Setting up' "$out/build.log") packages of Build-Depends"
started=$SECONDS
in_build_root /bin/sh -c "cd $source_dir && DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-parallel=$(nproc)}' \
    dpkg-buildpackage -us -uc" >>"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log"; echo "FAIL: dpkg-buildpackage (log: $out/build.log)"; exit 1; }
# dpkg-buildpackage writes beside the source tree.
find "$build_root/build" -maxdepth 1 -type f -exec mv -t "$out" {} +
echo "built in $((SECONDS - started)) s: $(cd "$out" && ls -- *.deb *.dsc *.changes | tr '\n' ' ')"
deb="$out/pastiq_${version}_$arch.deb"
changes="$out/pastiq_${version}_$arch.changes"
[ -f "$deb" ] && [ -f "$changes" ] || { echo "FAIL: no $(basename "$deb") or its .changes"; exit 1; }
# The source package, the binary packages and the build's record, down to lintian's notes.
lintian -I --fail-on info --tag-display-limit 0 "$changes"
# The libraries it links, as dpkg-shlibdeps found them.
dpkg-deb --field "$deb" Depends | grep -q "libqt6core6" || { echo "FAIL: no library dependencies"; exit 1; }
# The hardening lintian cannot see: the stack protector and fortified libc calls (lintian counts no
# memcpy, so its own check for the second is overridden; see debian/pastiq.lintian-overrides).
dpkg-deb -x "$deb" "$tmp/unpacked"
objdump -T "$tmp/unpacked/usr/bin/pastiq" >"$tmp/symbols"
grep -q " __stack_chk_fail$" "$tmp/symbols" || { echo "FAIL: built without the stack protector"; exit 1; }
awk '$NF ~ /^__[a-z0-9_]+_chk$/ && $NF != "__stack_chk_fail" { found = 1 } END { exit !found }' "$tmp/symbols" ||
    { echo "FAIL: built without fortified libc calls (_FORTIFY_SOURCE)"; exit 1; }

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
