# Two computers on one link, for real, in one machine: network namespaces joined by a veth pair
# (IPv6 link-local only), each with its own D-Bus system bus and Avahi daemon in a private mount
# namespace (a /run of its own). Sourced by the tests that need them; needs root.
#
#   two_computers_check           exits 77 (skipped) when this machine cannot do it
#   two_computers_setup           makes both computers a and b, with their system buses
#   start_avahi SIDE              starts (or restarts) that computer's Avahi daemon, waits until it answers
#   in_ns SIDE COMMAND...         runs a command in that computer's network and mount namespaces
#   bg_in_ns SIDE COMMAND...      the same in the background; its pid is appended to tc_pids
#   wait_for SECONDS WHAT COMMAND...   polls until COMMAND succeeds, or prints WHAT and tc_logs
# Everything is torn down on exit. $tc_tmp is a private folder; tc_logs lists files worth showing.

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
    wait 2>/dev/null
    rm -rf "$tc_tmp"
}
trap two_computers_cleanup EXIT

in_ns() {
    local side=$1
    shift
    nsenter -t "${tc_holder[$side]}" -m -n "$@"
}

bg_in_ns() {
    local side=$1
    shift
    # nsenter itself (not a subshell) in the background, so the pid is the program's and kill reaches it.
    nsenter -t "${tc_holder[$side]}" -m -n "$@" &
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

two_computers_setup() {
    local side ns
    ip link add "va$tc_id" type veth peer name "vb$tc_id"
    for side in a b; do
        ns="pq$side$tc_id"
        ip netns add "$ns"
        ip link set "v$side$tc_id" netns "$ns"
        ip netns exec "$ns" sysctl -qw "net.ipv6.conf.v$side$tc_id.accept_dad=0"
        ip -n "$ns" link set lo up
        ip -n "$ns" link set "v$side$tc_id" up
        ip netns exec "$ns" unshare --mount --propagation private -- sh -c \
            'mount -t tmpfs tmpfs /run && mkdir -p /run/dbus /run/avahi-daemon && exec sleep infinity' &
        tc_holder[$side]=$!
        wait_for 5 "mount namespace of $side" in_ns "$side" test -d /run/avahi-daemon
        cat >"$tc_tmp/avahi-$side.conf" <<CONF
[server]
host-name=pq$side$tc_id
use-ipv4=no
use-ipv6=yes
allow-interfaces=v$side$tc_id
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
CONF
        in_ns "$side" dbus-daemon --system --fork
    done
}

start_avahi() {
    bg_in_ns "$1" avahi-daemon -f "$tc_tmp/avahi-$1.conf" --no-drop-root --no-chroot --no-rlimits
    tc_avahi[$1]=${tc_pids[-1]}
    wait_for 10 "Avahi daemon of $1 on its bus" in_ns "$1" dbus-send --system --print-reply \
        --dest=org.freedesktop.Avahi / org.freedesktop.Avahi.Server.GetState
}
