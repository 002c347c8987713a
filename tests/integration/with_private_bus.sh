#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a D-Bus daemon of its own standing in for both the system and the session bus,
# so mocks of system services (python3-dbusmock) can be put on it.
# usage: with_private_bus.sh COMMAND...
set -euo pipefail
tmp=$(mktemp -d)
trap 'kill "$bus" 2>/dev/null; rm -rf "$tmp"' EXIT
dbus-daemon --session --address="unix:path=$tmp/bus" --nofork --nopidfile &
bus=$!
for _ in $(seq 50); do [[ -S $tmp/bus ]] && break; sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
"$@"
