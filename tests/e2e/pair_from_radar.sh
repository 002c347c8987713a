#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pairing from the window, as two people would: two real Pastiq windows, each with its own display,
# session and accessibility buses and network namespace (with its own Avahi daemon). On each, "Add a
# computer" shows the other computer's tile with a verification code, the same on both screens; a
# click on the tile on each side pairs them: the computers connect and the tiles say "synced".
#
# usage: pair_from_radar.sh path/to/pastiq   (needs root; exits 77 = skipped otherwise)
set -euo pipefail

pastiq=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/two_computers.sh"
two_computers_check
for tool in Xvfb openbox /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
two_computers_setup
start_avahi a
start_avahi b
pastiq_computers_setup "$pastiq"

# desktop SIDE COMMAND...: in that computer's namespaces, with its display, buses and folders; in the
# background.
desktop() {
    local side=$1 home="$tc_tmp/$1"
    shift
    bg_in_ns "$side" env DISPLAY="${display[$side]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" \
        HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
}
# radar SIDE ACTION: the radar driver on that computer (in its namespaces: its accessibility bus is
# its own).
radar() {
    local side=$1 home="$tc_tmp/$1"
    in_ns "$side" env DISPLAY="${display[$side]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" \
        HOME="$home/home" XDG_RUNTIME_DIR="$home/runtime" "$python" "$here/radar_driver.py" "$2"
}

for side in a b; do
    desktop "$side" openbox --sm-disable >/dev/null 2>&1
    desktop "$side" /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1
    desktop "$side" "$pastiq" --verbose >>"$tc_tmp/$side/log" 2>&1
    pid[$side]=${tc_pids[-1]}
    wait_for 20 "the window of $side answering" as "$side" "$pastiq" status
done
id_a=$(device_id a)
id_b=$(device_id b)

# Each namespace's daemon probes its name before announcing it: a loaded machine takes a while.
code_a=$(radar a code)
code_b=$(radar b code)
[[ "$code_a" =~ ^[0-9]{3}\ [0-9]{3}$ && "$code_a" = "$code_b" ]] ||
    { echo "FAIL: the radars' codes differ or are missing: '$code_a' / '$code_b'" >&2; exit 1; }

# A click on a's tile alone pairs nothing yet: a waits for b, it does not say synced.
first=$(radar a pair)
[ "$first" = "waiting for it to accept" ] || { echo "FAIL: a's tile said '$first' before b agreed" >&2; exit 1; }
radar b pair >/dev/null
radar a synced
wait_for 30 "a and b connect" sees a "$id_b" connected
wait_for 10 "b sees the connection" sees b "$id_a" connected
echo "paired from the radars with code $code_a"
