#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the review pictures from a build on a private display and copies the ones the AppStream
# metadata shows into data/screenshots/, to be published under the project's site with the release.
# usage: scripts/update-screenshots.sh BUILD-DIR
set -euo pipefail
source "$(dirname "$0")/private-display.sh"
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
start_private_display "$tmp" 1600x1000
mkdir -m 700 "$tmp/runtime"
DISPLAY="$display" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
    "$build/tests/pastiq_review" "$tmp/review" >/dev/null
for name in $(sed -n 's|.*<image[^>]*>.*/screenshots/\([^<]*\)</image>.*|\1|p' \
    "$root/data/org.pastiq.Pastiq.metainfo.xml"); do
    cp "$tmp/review/$name" "$root/data/screenshots/$name"
    echo "updated data/screenshots/$name"
done
