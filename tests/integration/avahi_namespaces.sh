#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers on one link, for real: network namespaces joined by a veth pair (IPv6 link-local
# only), each with its own D-Bus system bus and Avahi daemon in a private mount namespace. A probe in
# each advertises "_pastiq._tcp" under the same name, finds the other with its TXT record, connects
# over TLS (the lower device id invites) and exchanges a message. Computer a starts before its Avahi
# daemon, so it must report the daemon missing and recover when the daemon arrives.
#
# usage: avahi_namespaces.sh path/to/net_probe       (needs root; exits 77 = skipped otherwise)
set -euo pipefail

probe=$(realpath "$1")
source "$(dirname "$0")/../support/two_computers.sh"
two_computers_check
two_computers_setup
tmp=$tc_tmp
tc_logs=("$tmp/probe-a.log" "$tmp/probe-b.log")

start_avahi b
for side in a b; do
    other=$([[ $side == a ]] && echo b || echo a)
    bg_in_ns "$side" "$probe" --device-id "device-$side" --expect "device-$other" --name Twin \
        >"$tmp/probe-$side.log" 2>&1
done

wait_for 10 "a reports its missing daemon" \
    grep -q "Advertising failed: The Avahi daemon is not running." "$tmp/probe-a.log"
start_avahi a

# Each computer must find the other with its one-entry TXT map, connect, and hear from it.
expect=(
    "a:^found: .* deviceID=device-b entries=1$" "b:^found: .* deviceID=device-a entries=1$"
    "a:^connected: .* as device-b$" "b:^connected: .* as device-a$"
    "a:^received: hello from device-b$" "b:^received: hello from device-a$"
)
all_seen() {
    for line in "${expect[@]}"; do
        grep -Eq "${line#?:}" "$tmp/probe-${line%%:*}.log" || return 1
    done
}
status=0
wait_for 40 "both computers found, connected and heard from each other" all_seen || status=1
echo "--- computer a"; cat "$tmp/probe-a.log"
echo "--- computer b"; cat "$tmp/probe-b.log"
[[ $status == 0 ]] || exit 1
# b's daemon restarts: b says so, a loses b and finds it again once the daemon is back.
kill "${tc_avahi[b]}"
wait_for 10 "b reports its daemon stopped" grep -q "Advertising failed: The Avahi daemon stopped." "$tmp/probe-b.log"
wait_for 10 "a loses b" grep -q "^lost: " "$tmp/probe-a.log"
start_avahi b
found_b_twice() { [[ $(grep -c "^found: .* deviceID=device-b" "$tmp/probe-a.log") -ge 2 ]]; }
wait_for 20 "a finds b again" found_b_twice
echo "--- after b's daemon restarted"; cat "$tmp/probe-a.log" "$tmp/probe-b.log"

# Both asked for "Twin": one of them had to take another name.
name_a=$(sed -n 's/^found: \(.*\) deviceID=device-b.*/\1/p' "$tmp/probe-a.log" | head -1)
name_b=$(sed -n 's/^found: \(.*\) deviceID=device-a.*/\1/p' "$tmp/probe-b.log" | head -1)
[[ $name_a != "$name_b" ]] || { echo "FAIL: both computers advertise as \"$name_a\""; exit 1; }

# Two computers that ask for one name at the same moment both lose it; they must not go on taking
# the same alternative in step ("Pair #2", "Pair #3", …) but settle and find each other.
for side in a b; do
    other=$([[ $side == a ]] && echo b || echo a)
    bg_in_ns "$side" "$probe" --device-id "device-$side" --expect "device-$other" --name Pair \
        >"$tmp/pair-$side.log" 2>&1
done
tc_logs=("$tmp/pair-a.log" "$tmp/pair-b.log")
both_found_pair() {
    grep -q "^found: Pair.* deviceID=device-b" "$tmp/pair-a.log" &&
        grep -q "^found: Pair.* deviceID=device-a" "$tmp/pair-b.log"
}
wait_for 20 "two computers started at once find each other" both_found_pair
echo "--- started at once"; cat "$tmp/pair-a.log" "$tmp/pair-b.log"
echo "PASS: found each other as \"$name_b\" and \"$name_a\", connected over TLS, exchanged messages," \
    "recovered from a daemon restart, settled on names when started at once"
