# SPDX-License-Identifier: GPL-3.0-or-later
# A session bus for one test that starts nothing by itself: the machine's service files (portals,
# notification daemons, dconf) stay out, so every program on it is one the test started and no reply
# waits on a service being launched. Source this file, then:
#   private_bus SOCKET [SERVICEDIR]   starts the daemon, sets private_bus_pid, waits for its socket
private_bus() {
    local socket=$1 services=${2:-}
    local conf="$socket.conf"
    {
        echo '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
        echo ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">'
        echo "<busconfig><type>session</type><listen>unix:path=$socket</listen>"
        [ -z "$services" ] || echo "<servicedir>$services</servicedir>"
        echo '<policy context="default"><allow send_destination="*" eavesdrop="true"/>'
        echo '<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>'
    } >"$conf"
    dbus-daemon --config-file="$conf" --nofork --nopidfile 2>/dev/null &
    private_bus_pid=$!
    local _
    for _ in $(seq 100); do [ -S "$socket" ] && return 0; sleep 0.05; done
    echo "the private session bus did not start" >&2
    return 1
}
