# SPDX-License-Identifier: GPL-3.0-or-later
# Two computers on one link, for real, in one machine: network namespaces joined by a veth pair
# (IPv6 link-local only), each with its own D-Bus system bus and Avahi daemon in a private mount
# namespace (a /run of its own). Sourced by the tests that need them; needs root.
#
#   two_computers_check           exits 77 (skipped) when this machine cannot do it
#   two_computers_setup           makes both computers a and b, with their system buses
#   two_subnets_setup             the same, on two subnets joined by a router (tc_address[SIDE])
#   start_avahi SIDE              starts (or restarts) that computer's Avahi daemon, waits until it answers
#   in_ns SIDE COMMAND...         runs a command in that computer's network and mount namespaces
#   bg_in_ns SIDE COMMAND...      the same in the background; its pid is appended to tc_pids
#   wait_for SECONDS WHAT COMMAND...   polls until COMMAND succeeds, or prints WHAT and tc_logs
# Everything is torn down on exit. $tc_tmp is a private folder; tc_logs lists files worth showing.

source "$(dirname "${BASH_SOURCE[0]}")/private_bus.sh"

two_computers_check() {
    if [[ $(id -u) != 0 ]]; then
        echo "network namespaces need root: skipped"
        exit 77
    fi
    if ! unshare --net true 2>/dev/null; then
        echo "this machine cannot make network namespaces: skipped"
        exit 77
    fi
    local tool
    for tool in ip unshare nsenter dbus-daemon dbus-send avahi-daemon; do
        command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh --tests" >&2; exit 1; }
    done
}

tc_id=$$
tc_tmp=$(mktemp -d)
declare -A tc_holder tc_avahi
tc_pids=()
tc_logs=()

two_computers_cleanup() {
    set +e
    local pid side
    for pid in "${tc_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for side in a b; do
        [[ -n ${tc_holder[$side]:-} ]] && kill "${tc_holder[$side]}" 2>/dev/null
        ip netns del "pq$side$tc_id" 2>/dev/null
    done
    ip netns del "pqr$tc_id" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tc_tmp"
}
trap two_computers_cleanup EXIT

in_ns() {
    local side=$1
    shift
    nsenter -t "${tc_holder[$side]}" -m -n -u "$@"
}

bg_in_ns() {
    local side=$1
    shift
    # nsenter itself (not a subshell) in the background, so the pid is the program's and kill reaches it.
    nsenter -t "${tc_holder[$side]}" -m -n -u "$@" &
    tc_pids+=($!)
}

wait_for() {
    local seconds=$1 what=$2 i log
    shift 2
    for ((i = 0; i < seconds * 10; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: $what" >&2
    for log in "${tc_logs[@]}"; do echo "--- $log"; cat "$log"; done >&2
    return 1
}

# computer_setup SIDE INTERFACE: the network namespace pq$SIDE$tc_id, made already and holding
# INTERFACE, made a computer: its links up, a holder process with a /run and a host name of its own,
# an Avahi configuration for that interface, and its system bus.
computer_setup() {
    local side=$1 iface=$2 ns="pq$1$tc_id"
    ip netns exec "$ns" sysctl -qw "net.ipv6.conf.$iface.accept_dad=0"
    ip -n "$ns" link set lo up
    ip -n "$ns" link set "$iface" up
    # A host name of its own too, as two real computers have: Pastiq names itself after it.
    ip netns exec "$ns" unshare --mount --uts --propagation private -- sh -c \
        "hostname $ns && mount -t tmpfs tmpfs /run && mkdir -p /run/dbus /run/avahi-daemon && exec sleep infinity" &
    tc_holder[$side]=$!
    wait_for 5 "mount namespace of $side" in_ns "$side" test -d /run/avahi-daemon
    cat >"$tc_tmp/avahi-$side.conf" <<CONF
[server]
host-name=pq$side$tc_id
use-ipv4=no
use-ipv6=yes
allow-interfaces=$iface
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
CONF
    in_ns "$side" dbus-daemon --system --fork
}

two_computers_setup() {
    local side ns
    ip link add "va$tc_id" type veth peer name "vb$tc_id"
    for side in a b; do
        ns="pq$side$tc_id"
        ip netns add "$ns"
        ip link set "v$side$tc_id" netns "$ns"
        computer_setup "$side" "v$side$tc_id"
    done
}

# two_subnets_setup: a on 10.41.1.0/24 and b on 10.41.2.0/24, each joined to a router namespace that
# forwards between them and nothing more: no multicast crosses, so DNS-SD does not see across. Their
# addresses in tc_address[a] and tc_address[b].
declare -A tc_address
two_subnets_setup() {
    local side ns n router="pqr$tc_id"
    ip netns add "$router"
    ip -n "$router" link set lo up
    ip netns exec "$router" sysctl -qw net.ipv4.ip_forward=1
    for side in a b; do
        ns="pq$side$tc_id"
        n=$([ "$side" = a ] && echo 1 || echo 2)
        ip netns add "$ns"
        ip link add "v$side$tc_id" type veth peer name "r$side$tc_id"
        ip link set "v$side$tc_id" netns "$ns"
        ip link set "r$side$tc_id" netns "$router"
        ip -n "$router" addr add "10.41.$n.1/24" dev "r$side$tc_id"
        ip -n "$router" link set "r$side$tc_id" up
        computer_setup "$side" "v$side$tc_id"
        ip -n "$ns" addr add "10.41.$n.2/24" dev "v$side$tc_id"
        ip -n "$ns" route add default via "10.41.$n.1"
        tc_address[$side]=10.41.$n.2
    done
}

start_avahi() {
    bg_in_ns "$1" avahi-daemon -f "$tc_tmp/avahi-$1.conf" --no-drop-root --no-chroot --no-rlimits \
        >>"$tc_tmp/avahi-$1.log" 2>&1
    tc_avahi[$1]=${tc_pids[-1]}
    wait_for 10 "Avahi daemon of $1 on its bus" in_ns "$1" dbus-send --system --print-reply \
        --dest=org.freedesktop.Avahi / org.freedesktop.Avahi.Server.GetState
}


# Each computer as a desktop. pastiq_computers_setup PASTIQ gives both an Xvfb display, a session bus
# and folders of their own; the functions after it act as one computer or ask it.
pastiq_computers_setup() {
    pastiq=$1
    python=/usr/bin/python3
    [ -x "$python" ] || python=python3
    declare -gA display pid
    local side home
    for side in a b; do
        home="$tc_tmp/$side"
        mkdir -p "$home/home" "$home/config" "$home/data"
        mkdir -m 700 "$home/runtime"
        exec 3>"$home/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        tc_pids+=($!)
        exec 3>&-
        wait_for 10 "display of $side" test -s "$home/display"
        display[$side]=":$(cat "$home/display")"
        private_bus "$home/bus"
        tc_pids+=("$private_bus_pid")
        tc_logs+=("$home/log")
    done
}

as() {  # as SIDE COMMAND...: with that computer's display, bus and folders
    local side=$1 home="$tc_tmp/$1"
    shift
    env DISPLAY="${display[$side]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" HOME="$home/home" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" "$@"
}

start_pastiq() {  # start_pastiq SIDE: pastiq --headless in that computer's namespaces; pid in pid[SIDE]
    local side=$1 home="$tc_tmp/$1"
    bg_in_ns "$side" env DISPLAY="${display[$side]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus" \
        HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/runtime" "$pastiq" --headless --verbose >>"$home/log" 2>&1
    pid[$side]=${tc_pids[-1]}
    wait_for 10 "pastiq of $side answering" as "$side" "$pastiq" status
}

json() {  # json SIDE SUBCOMMAND EXPRESSION: EXPRESSION over `pastiq SUBCOMMAND --json` as "d"
    as "$1" "$pastiq" "$2" --json | "$python" -c "import json,sys; d=json.load(sys.stdin); print($3)"
}

device_id() {
    "$python" -c "import json; print(json.load(open('$tc_tmp/$1/config/pastiq/defaults.json'))['device-id'])"
}

sees() {  # sees SIDE DEVICE-ID FIELD: the device is listed with FIELD (discovered, connected) true
    [ "$(json "$1" devices "any(x['id'] == '$2' and x['$3'] for x in d)")" = True ]
}

clipboard_is() {  # clipboard_is SIDE TYPE FILE
    as "$1" xclip -o -selection clipboard -t "$2" 2>/dev/null | cmp -s - "$3"
}

copy() {  # copy SIDE TYPE FILE: another application takes that computer's clipboard
    as "$1" xclip -selection clipboard -t "$2" -i "$3" >/dev/null 2>&1
}

receipt_of_newest_is() {  # receipt_of_newest_is SIDE DEVICE-ID STATE
    [ "$(json "$1" history "d[0]['receipts'] and any(r['device'] == '$2' and r['state'] == '$3' for r in d[0]['receipts'])")" = True ]
}

pair_computers() {  # finds, trusts and connects a and b; their ids in id_a, id_b
    start_pastiq a
    start_pastiq b
    id_a=$(device_id a)
    id_b=$(device_id b)
    # Each namespace's daemon probes its name before announcing it; on a loaded machine that and the
    # first browse answers take far longer than the second or two they usually do.
    wait_for 45 "a finds b" sees a "$id_b" discovered
    wait_for 45 "b finds a" sees b "$id_a" discovered
    # What a person compares before trusting: both screens show the same code.
    local code_a code_b
    code_a=$(json a devices "[x['code'] for x in d if x['id'] == '$id_b'][0]")
    code_b=$(json b devices "[x['code'] for x in d if x['id'] == '$id_a'][0]")
    [[ "$code_a" =~ ^[0-9]{3}\ [0-9]{3}$ && "$code_a" = "$code_b" ]] ||
        { echo "FAIL: verification codes differ or are missing: '$code_a' / '$code_b'"; exit 1; }
    as a "$pastiq" trust "$id_b" >/dev/null
    as b "$pastiq" trust "$id_a" >/dev/null
    wait_for 20 "a and b connect" sees a "$id_b" connected
    wait_for 10 "b sees the connection" sees b "$id_a" connected
}
