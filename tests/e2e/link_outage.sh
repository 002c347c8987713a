#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two paired computers (network namespaces, each with its Avahi daemon, display and bus) lose their
# link for 35 s without a word while three texts are copied on a, then get it back: the dead link is
# noticed, they connect again by themselves, all three reach b's history in order with only the
# newest on its clipboard, every receipt on a ends answered, and a's clipboard does not go back to
# b's older clip. Then a second host on the link floods b with connections that never speak, and a
# still gets through.
#
# usage: link_outage.sh path/to/pastiq   (needs root; exits 77 = skipped otherwise)
set -euo pipefail

pastiq=$(realpath "$1")
source "$(dirname "$0")/../support/two_computers.sh"
two_computers_check
for tool in Xvfb xclip; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
two_computers_setup
start_avahi a
start_avahi b
pastiq_computers_setup "$pastiq"
pair_computers

text() {  # text NAME CONTENT: a file holding CONTENT
    printf '%s' "$2" >"$tc_tmp/$1"
}
text before "before the outage $$"
copy a UTF8_STRING "$tc_tmp/before"
wait_for 10 "the first text on b" clipboard_is b UTF8_STRING "$tc_tmp/before"

link() {  # link up|down: a's end of the link
    ip -n "pqa$tc_id" link set "va$tc_id" "$1"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
disconnected() { ! sees a "$id_b" connected; }
link down
down_at=$(now_ms)
for n in one two three; do
    text "$n" "copied during the outage: $n $$"
    copy a UTF8_STRING "$tc_tmp/$n"
    sleep 1
done
wait_for 20 "a notices the dead link" disconnected
echo "dead link noticed after $(($(now_ms) - down_at)) ms"
while (($(now_ms) - down_at < 35000)); do sleep 0.5; done
link up
up_at=$(now_ms)
wait_for 30 "a and b connect again" sees a "$id_b" connected
echo "connected again $(($(now_ms) - up_at)) ms after the link came back"

wait_for 15 "the newest text on b's clipboard" clipboard_is b UTF8_STRING "$tc_tmp/three"
in_history() {  # in_history SIDE FILE...: each text is in the history, newest first in that order
    local side=$1 texts=()
    shift
    for f in "$@"; do texts+=("$(cat "$f")"); done
    local wanted
    wanted=$("$python" -c 'import json,sys; print(json.dumps(sys.argv[1:]))' "${texts[@]}")
    [ "$(json "$side" history "[i['title'] for i in d if i['title'] in $wanted] == $wanted")" = True ]
}
wait_for 10 "all three in b's history, in order" in_history b "$tc_tmp/three" "$tc_tmp/two" "$tc_tmp/one" "$tc_tmp/before"
answered() {  # no receipt on a waits for b any more
    [ "$(json a history "all(r['state'] != 'pending' for i in d for r in i['receipts'] if r['device'] == '$id_b')")" = True ]
}
wait_for 10 "every receipt on a answered" answered
outage_texts=$("$python" -c 'import json,sys; print(json.dumps([open(f).read() for f in sys.argv[1:]]))' \
    "$tc_tmp/one" "$tc_tmp/two" "$tc_tmp/three")
[ "$(json a history "sorted(r['state'] for i in d if i['title'] in $outage_texts for r in i['receipts'] if r['device'] == '$id_b')")" = \
    "['clipboardUpdated', 'delivered', 'delivered']" ] || { echo "FAIL: receipts $(as a "$pastiq" history --json)"; exit 1; }
# b offered its older clip on reconnecting: a kept its own.
sleep 1
clipboard_is a UTF8_STRING "$tc_tmp/three" || { echo "FAIL: a's clipboard went back"; exit 1; }

# Another host on the link (a second link-local address on a's side, as a stranger on the link has
# one) holds connections to b that never speak; a started again still gets through.
# Deprecated, so nothing of a's own picks it as its source: only the stranger binds to it.
ip -n "pqa$tc_id" addr add fe80::bad:1/64 dev "va$tc_id" nodad preferred_lft 0
port=$(in_ns b ss -Htlnp | awk '/pastiq/ { n = split($4, p, ":"); print p[n]; exit }')
addr_b=$(in_ns b ip -6 addr show dev "vb$tc_id" scope link | awk '/inet6/ { sub(/\/.*/, "", $2); print $2; exit }')
[ -n "$port" ] && [ -n "$addr_b" ] || { echo "FAIL: b's address or port not found"; exit 1; }
tc_logs+=("$tc_tmp/flood.log")
cat >"$tc_tmp/flood.py" <<'PY'
import socket, sys, time
address, device, port, log = sys.argv[1], sys.argv[2], int(sys.argv[3]), open(sys.argv[4], "w", buffering=1)
opened = failed = 0
print("flooding", address, port, file=log)
scope = socket.if_nametoindex(device)
held = []
end = time.time() + 40
while time.time() < end:
    try:
        s = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
        s.bind(("fe80::bad:1", 0, 0, scope))
        s.settimeout(1)
        s.connect((address, port, 0, scope))
        held.append(s)
        opened += 1
        if opened % 20 == 1:
            print("opened", opened, file=log)
    except OSError as e:
        failed += 1
        if failed < 5:
            print("connect:", e, file=log)
    held = held[-200:]
    time.sleep(0.02)
print("opened", opened, "failed", failed, file=log)
PY
bg_in_ns a "$python" "$tc_tmp/flood.py" "$addr_b" "va$tc_id" "$port" "$tc_tmp/flood.log"
sleep 2
as a "$pastiq" quit >/dev/null
start_pastiq a
wait_for 30 "a gets through the flood" sees a "$id_b" connected
sleep 1
as b "$pastiq" status | grep -q "^Turned away [0-9]* connection(s) from [0-9]* host(s)" ||
    { echo "FAIL: b's status does not count what it turned away: $(as b "$pastiq" status)"; cat "$tc_tmp/flood.log"; exit 1; }

as a "$pastiq" quit
as b "$pastiq" quit
echo "PASS: a 35 s outage noticed and recovered from; clips copied meanwhile delivered in order, the newest" \
    "on the clipboard, every receipt answered, no clipboard going back; a flood from another host kept nobody out"
