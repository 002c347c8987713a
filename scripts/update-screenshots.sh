#!/usr/bin/env bash
# Renders the review pictures from a build on a private display and copies the ones the AppStream
# metadata shows into data/screenshots/, to be published under the project's site with the release.
# usage: scripts/update-screenshots.sh BUILD-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
mkdir -m 700 "$tmp/runtime"
DISPLAY=":$(cat "$tmp/display")" XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=xcb \
    "$build/tests/pastiq_review" "$tmp/review" >/dev/null
for name in $(sed -n 's|.*<image[^>]*>.*/screenshots/\([^<]*\)</image>.*|\1|p' \
    "$root/data/org.pastiq.Pastiq.metainfo.xml"); do
    cp "$tmp/review/$name" "$root/data/screenshots/$name"
    echo "updated data/screenshots/$name"
done
