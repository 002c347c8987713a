#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers on two subnets joined by a router that forwards unicast and no multicast, as a home
# network with a separate Wi-Fi or a VPN is: DNS-SD shows neither to the other. b listens on the
# fixed port of its settings; `pastiq add-computer` on a asks b's address, b sees the request with the
# code a shows, accepts it, and clips go both ways with their receipts. Each, started again, finds the
# other at the address it was reached at; b moved to another address is found there. b set up with
# another certificate under its id answers at its address and is refused.
#
# usage: add_by_address.sh path/to/pastiq   (needs root; exits 77 = skipped otherwise)
set -euo pipefail

pastiq=$(realpath "$1")
source "$(dirname "$0")/../support/two_computers.sh"
two_computers_check
for tool in Xvfb xclip; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
two_subnets_setup
start_avahi a
start_avahi b
pastiq_computers_setup "$pastiq"

fail() {
    echo "FAIL: $*" >&2
    for log in "${tc_logs[@]}"; do echo "--- $log"; cat "$log"; done >&2
    exit 1
}
now() { date +%s.%N; }
since() { "$python" -c 'import sys; print(f"{float(sys.argv[2]) - float(sys.argv[1]):.2f} s")' "$1" "$(now)"; }
restart() {  # restart SIDE: quits that Pastiq and starts it again
    as "$1" "$pastiq" quit >/dev/null 2>&1 || true
    wait_for 20 "$1 quits" bash -c "! kill -0 ${pid[$1]} 2>/dev/null"
    start_pastiq "$1"
}
state_is() {  # state_is SIDE DEVICE-ID STATE: what `pastiq devices` says of it
    [ "$(json "$1" devices "[x['state'] for x in d if x['id'] == '$2'][0]")" = "$3" ]
}
address_of() {  # address_of SIDE DEVICE-ID: where that computer says the other is reached
    json "$1" devices "[x.get('address', '') for x in d if x['id'] == '$2'][0]"
}

port=45721
mkdir -p "$tc_tmp/b/config/pastiq"
printf '{"pq.settings.listenPort": %d}\n' "$port" >"$tc_tmp/b/config/pastiq/defaults.json"
start_pastiq a
start_pastiq b
id_a=$(device_id a)
id_b=$(device_id b)
as b "$pastiq" status | grep -qx "Listening on TCP port $port." || fail "b's status: $(as b "$pastiq" status)"

# Neither sees the other on its own: the announcements stay on each side of the router.
sleep 4
[ "$(json a devices "len(d)")" = 0 ] || fail "a sees computers by DNS-SD: $(as a "$pastiq" devices)"
[ "$(json b devices "len(d)")" = 0 ] || fail "b sees computers by DNS-SD: $(as b "$pastiq" devices)"

# What a person types that is no address is refused before anything goes out.
if out=$(as a "$pastiq" add-computer "${tc_address[b]}:http" 2>&1); then fail "a bad port was taken: $out"; fi

started=$(now)
out=$(as a "$pastiq" add-computer "${tc_address[b]}") || fail "add-computer: $out"
[[ "$out" == "Waiting for "*" to accept…" ]] || fail "add-computer said: $out"
asked=$(since "$started")
wait_for 10 "b shows a's request" state_is b "$id_a" asking
code_a=$(json a devices "[x['code'] for x in d if x['id'] == '$id_b'][0]")
code_b=$(json b devices "[x['code'] for x in d if x['id'] == '$id_a'][0]")
[[ "$code_a" =~ ^[0-9]{3}\ [0-9]{3}$ && "$code_a" = "$code_b" ]] || fail "codes differ: '$code_a' / '$code_b'"
# Asked, not trusted: nothing connects before b's person accepts.
sees a "$id_b" connected && fail "a connected before b accepted"
as b "$pastiq" trust "$id_a" >/dev/null
wait_for 20 "a and b connect" sees a "$id_b" connected
wait_for 10 "b sees the connection" sees b "$id_a" connected
echo "asked in $asked; connected $(since "$started") after add-computer (code $code_a)"
[ "$(address_of a "$id_b")" = "${tc_address[b]}:$port" ] || fail "a reaches b at '$(address_of a "$id_b")'"
[[ "$(address_of b "$id_a")" == "${tc_address[a]}:"* ]] || fail "b reaches a at '$(address_of b "$id_a")'"
as a "$pastiq" status | grep -q " is reached at ${tc_address[b]}:$port\.$" || fail "a's status: $(as a "$pastiq" status)"

both_ways() {  # both_ways WHAT: a clip from each side reaches the other, with its receipt
    printf 'from a %s %s' "$1" "$RANDOM" >"$tc_tmp/from-a"
    copy a UTF8_STRING "$tc_tmp/from-a"
    wait_for 20 "$1: a's clip on b" clipboard_is b UTF8_STRING "$tc_tmp/from-a"
    wait_for 10 "$1: a's receipt from b" receipt_of_newest_is a "$id_b" clipboardUpdated
    printf 'from b %s %s' "$1" "$RANDOM" >"$tc_tmp/from-b"
    copy b UTF8_STRING "$tc_tmp/from-b"
    wait_for 20 "$1: b's clip on a" clipboard_is a UTF8_STRING "$tc_tmp/from-b"
    wait_for 10 "$1: b's receipt from a" receipt_of_newest_is b "$id_a" clipboardUpdated
}
both_ways "once paired"

# Started again, either finds the other at the address it was reached at.
for side in b a; do
    other=$([ "$side" = a ] && echo "$id_b" || echo "$id_a")
    started=$(now)
    restart "$side"
    wait_for 30 "$side reconnects after its restart" sees "$side" "$other" connected
    echo "$side started again: connected $(since "$started") after the restart"
done
both_ways "after the restarts"

# b moves to another address while they are connected: the link dies, b finds a where it was, and a
# learns where b is now.
ns_b="pqb$tc_id" if_b="vb$tc_id"
ip netns exec "$ns_b" sysctl -qw "net.ipv4.conf.$if_b.promote_secondaries=1"
ip -n "$ns_b" addr add 10.41.2.3/24 dev "$if_b"
ip -n "$ns_b" addr del "${tc_address[b]}/24" dev "$if_b"
ip -n "$ns_b" route replace default via 10.41.2.1
tc_address[b]=10.41.2.3
started=$(now)
reached_at() { [ "$(address_of "$1" "$2")" = "$3" ]; }
wait_for 90 "a reaches b at its new address" reached_at a "$id_b" "${tc_address[b]}:$port"
echo "b moved: reached at its new address $(since "$started") later"
both_ways "after b moved"

# b's certificate replaced, its id kept: whatever answers at b's address now is not b.
as b "$pastiq" quit >/dev/null 2>&1 || true
wait_for 20 "b quits" bash -c "! kill -0 ${pid[b]} 2>/dev/null"
unseen() { ! sees "$@"; }
wait_for 30 "a sees b gone" unseen a "$id_b" connected
rm "$tc_tmp/b/config/pastiq/device-key.pem" "$tc_tmp/b/config/pastiq/device-certificate.pem"
start_pastiq b
[ "$(device_id b)" = "$id_b" ] || fail "b's id changed"
wait_for 40 "a refuses the other certificate at b's address" \
    grep -q "no computer as asked at ${tc_address[b]}:$port: it answers with another certificate" "$tc_tmp/a/log"
sleep 3
sees a "$id_b" connected && fail "a connected to another certificate at b's address"
[ "$(json a devices "[x['trust'] for x in d if x['id'] == '$id_b'][0]")" = trusted ] ||
    fail "a's pairing with b changed: $(as a "$pastiq" devices)"
echo "another certificate at b's address refused"
echo "PASS"
