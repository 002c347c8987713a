#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a D-Bus daemon of its own standing in for both the system and the session bus,
# so mocks of system services (python3-dbusmock) can be put on it.
# usage: with_private_bus.sh COMMAND...
set -euo pipefail
tmp=$(mktemp -d)
source "$(dirname "$0")/../support/private_bus.sh"
trap 'kill "${private_bus_pid:-}" 2>/dev/null; rm -rf "$tmp"' EXIT
private_bus "$tmp/bus"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$tmp/bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
"$@"
