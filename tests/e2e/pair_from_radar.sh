#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pairing from the window, as two people would: two real Pastiq windows, each with its own display,
# session and accessibility buses and network namespace (with its own Avahi daemon). On each, "Add a
# computer" shows the other computer's tile with a verification code, the same on both screens. A
# click on a's tile asks b, whose window shows the request with that code: rejected, both stay
# unpaired; accepted, the computers connect and only then do the tiles say "synced". Then unpairing
# on one side and blocking on the other, each seen from the other side and by a clip that must not
# arrive, and b set up again from scratch: one row on a, marked with its new certificate. Each
# desktop has a notification daemon stand-in: b's shows the request with its code and actions, a's the
# likely secret it held back.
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
    desktop "$side" "$python" -m dbusmock --template notification_daemon >/dev/null 2>&1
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

state_of() {  # state_of SIDE DEVICE-ID: what `pastiq devices` says of it
    json "$1" devices "[x['state'] for x in d if x['id'] == '$2'][0]"
}
state_is() {  # state_is SIDE DEVICE-ID STATE
    [ "$(state_of "$1" "$2")" = "$3" ]
}
tile_is() {  # tile_is SIDE STATE: what the radar's tile of the other computer says
    [ "$(radar "$1" state)" = "$2" ]
}
notified() {  # notified SIDE: each notification shown there, as "summary | body | actions"
    local home="$tc_tmp/$1"
    in_ns "$1" env DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" "$python" -c '
import dbus
mock = dbus.Interface(dbus.SessionBus().get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications"),
                      "org.freedesktop.DBus.Mock")
for _, method, args in mock.GetCalls():
    if method == "Notify":
        print(args[3], "|", args[4], "|", " ".join(args[5]))'
}
notified_with() {  # notified_with SIDE REGEX
    notified "$1" | grep -qE "$2"
}
expect() {  # expect WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] || { echo "FAIL: $1: '$2', expected '$3'" >&2; exit 1; }
}

# A click on a's tile asks b: a waits, b shows the request with the same code, nothing is paired yet.
expect "a's tile once clicked" "$(radar a pair)" "waiting for it to accept"
expect "the code of b's request" "$(radar b request)" "$code_a"
expect "a's state for b while asked" "$(state_of a "$id_b")" waiting
expect "b's state for a while asked" "$(state_of b "$id_a")" asking
wait_for 10 "b's notification of the request with its code and answers" notified_with b \
    "^.+ wants to pair \| Code $code_a\. Do these codes match the other screen\? \| accept Accept reject Reject$"
radar b reject
wait_for 20 "a is told of the rejection" tile_is a "tap to pair"
expect "a's state for b after the rejection" "$(state_of a "$id_b")" not-paired
expect "b's state for a after the rejection" "$(state_of b "$id_a")" not-paired

# Asked again and accepted: only now both say synced.
expect "a's tile clicked again" "$(radar a pair)" "waiting for it to accept"
expect "the code of the second request" "$(radar b request)" "$code_a"
radar b accept
radar a synced
radar b synced
wait_for 30 "a and b connect" sees a "$id_b" connected
wait_for 10 "b sees the connection" sees b "$id_a" connected
echo "paired from the radars with code $code_a"
printf 'paired %s\n' "$RANDOM" >"$tc_tmp/paired.txt"
copy a text/plain "$tc_tmp/paired.txt"
wait_for 20 "a clip from a reaches b" clipboard_is b text/plain "$tc_tmp/paired.txt"
# A likely secret copied on a stays there, and a's desktop is told.
printf 'ghp_abcdefghijklmnopqrstuvwxyz0123456789' >"$tc_tmp/secret.txt"
copy a text/plain "$tc_tmp/secret.txt"
wait_for 20 "a's notification of the secret held back" notified_with a \
    "^A clip stayed on this computer \| Not sent: it looks like a secret\. Send it from the history if it should go\. \| $"
! clipboard_is b text/plain "$tc_tmp/secret.txt" || { echo "FAIL: the likely secret reached b" >&2; exit 1; }

# Unpaired on a: b is told and no longer trusts a, and a's next clip stays on a.
as a "$pastiq" unpair "$id_b" >/dev/null
wait_for 20 "b is told of the unpairing" state_is b "$id_a" not-paired
printf 'after unpairing %s\n' "$RANDOM" >"$tc_tmp/unpaired.txt"
copy a text/plain "$tc_tmp/unpaired.txt"
sleep 3
! clipboard_is b text/plain "$tc_tmp/unpaired.txt" || { echo "FAIL: a clip reached b after unpairing" >&2; exit 1; }

# Paired again by script on both sides, then blocked on b: a sees b away, and a's clip stays on a.
as a "$pastiq" trust "$id_b" >/dev/null
as b "$pastiq" trust "$id_a" >/dev/null
wait_for 30 "a and b connect again" sees a "$id_b" connected
as b "$pastiq" block "$id_a" >/dev/null
wait_for 20 "a sees b no longer connected" state_is a "$id_b" away
expect "b's state for a once blocked" "$(state_of b "$id_a")" blocked
printf 'after blocking %s\n' "$RANDOM" >"$tc_tmp/blocked.txt"
copy a text/plain "$tc_tmp/blocked.txt"
sleep 3
! clipboard_is b text/plain "$tc_tmp/blocked.txt" || { echo "FAIL: a clip reached b once blocked" >&2; exit 1; }

# b set up from scratch: a new id and certificate under its old name. a shows one row for it, the
# old one's, marked with the new certificate and its code.
as b "$pastiq" quit >/dev/null 2>&1 || true
wait_for 20 "b quits" bash -c "! kill -0 ${pid[b]} 2>/dev/null"
unseen() { ! sees "$@"; }
wait_for 60 "a loses sight of b" unseen a "$id_b" discovered
rm -rf "$tc_tmp/b/config" "$tc_tmp/b/data"
mkdir -p "$tc_tmp/b/config" "$tc_tmp/b/data"
desktop b "$pastiq" --verbose >>"$tc_tmp/b/log" 2>&1
wait_for 20 "b set up again answering" as b "$pastiq" status
wait_for 60 "a marks b's row with the new certificate" state_is a "$id_b" new-certificate
rows=$(json a devices "sum(1 for x in d if x['trust'] == 'trusted')")
expect "trusted rows on a" "$rows" 1
new_code=$(json a devices "[x['code'] for x in d if x['id'] == '$id_b'][0]")
expect "the code on b's row" "$new_code" "$(radar b code)"
echo "b set up again is one row on a with code $new_code"
