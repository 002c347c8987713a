#!/bin/bash
# Two computers on one link, for real: network namespaces joined by a veth pair (IPv6 link-local
# only), each with its own D-Bus system bus and Avahi daemon in a private mount namespace. A probe in
# each advertises "_pastiq._tcp" under the same name, finds the other with its TXT record, connects
# over TLS (the lower device id invites) and exchanges a message. Computer a starts before its Avahi
# daemon, so it must report the daemon missing and recover when the daemon arrives.
#
# usage: avahi_namespaces.sh path/to/net_probe       (needs root; exits 77 = skipped otherwise)
set -euo pipefail

probe=$(realpath "$1")
if [[ $(id -u) != 0 ]]; then
    echo "network namespaces need root: skipped"
    exit 77
fi
if ! unshare --net true 2>/dev/null; then
    echo "this machine cannot make network namespaces: skipped"
    exit 77
fi
for tool in ip unshare nsenter dbus-daemon dbus-send avahi-daemon; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh --tests" >&2; exit 1; }
done

id=$$
tmp=$(mktemp -d)
declare -A holder avahi
pids=()

cleanup() {
    set +e
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for side in a b; do
        [[ -n ${holder[$side]:-} ]] && kill "${holder[$side]}" 2>/dev/null
        ip netns del "pq$side$id" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

in_ns() {  # in_ns SIDE COMMAND...: run inside that computer's network and mount namespaces
    local side=$1
    shift
    nsenter -t "${holder[$side]}" -m -n "$@"
}

wait_for() {  # wait_for SECONDS DESCRIPTION COMMAND...
    local seconds=$1 what=$2
    shift 2
    for ((i = 0; i < seconds * 10; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: $what" >&2
    for log in "$tmp"/probe-*.log; do echo "--- $log"; cat "$log"; done >&2
    return 1
}

ip link add "va$id" type veth peer name "vb$id"
for side in a b; do
    ns="pq$side$id"
    ip netns add "$ns"
    ip link set "v$side$id" netns "$ns"
    ip netns exec "$ns" sysctl -qw "net.ipv6.conf.v$side$id.accept_dad=0"
    ip -n "$ns" link set lo up
    ip -n "$ns" link set "v$side$id" up
    # A private /run for this computer's bus and daemon sockets.
    ip netns exec "$ns" unshare --mount --propagation private -- sh -c \
        'mount -t tmpfs tmpfs /run && mkdir -p /run/dbus /run/avahi-daemon && exec sleep infinity' &
    holder[$side]=$!
    wait_for 5 "mount namespace of $side" in_ns "$side" test -d /run/avahi-daemon
    cat >"$tmp/avahi-$side.conf" <<CONF
[server]
host-name=pq$side$id
use-ipv4=no
use-ipv6=yes
allow-interfaces=v$side$id
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
CONF
    in_ns "$side" dbus-daemon --system --fork
done

start_avahi() {
    # nsenter itself (not a subshell) in the background, so $! is the daemon and kill reaches it.
    nsenter -t "${holder[$1]}" -m -n avahi-daemon -f "$tmp/avahi-$1.conf" --no-drop-root --no-chroot \
        --no-rlimits >>"$tmp/avahi-$1.log" 2>&1 &
    avahi[$1]=$!
    pids+=($!)
    wait_for 10 "Avahi daemon of $1 on its bus" in_ns "$1" dbus-send --system --print-reply \
        --dest=org.freedesktop.Avahi / org.freedesktop.Avahi.Server.GetState
}

start_avahi b
for side in a b; do
    other=$([[ $side == a ]] && echo b || echo a)
    nsenter -t "${holder[$side]}" -m -n "$probe" --device-id "device-$side" --expect "device-$other" --name Twin \
        >"$tmp/probe-$side.log" 2>&1 &
    pids+=($!)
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
kill "${avahi[b]}"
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
echo "PASS: found each other as \"$name_b\" and \"$name_a\", connected over TLS, exchanged messages," \
    "recovered from a daemon restart"
