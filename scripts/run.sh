#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pastiq and runs it in the current X11 session: scripts/run.sh [pastiq options]
# Without options it opens the window application; --headless runs it without any window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPASTIQ_BUILD_TESTS=OFF -DPASTIQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-release" --target pastiq
exec "$root/build-release/src/pastiq" "$@"
