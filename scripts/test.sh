#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pastiq with warnings as errors and runs every test; then builds it again with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs every test there too, and runs each fuzz
# target briefly on its corpus; last, builds the tests that run threads under ThreadSanitizer and
# runs them. Tests that need X11 get a private Xvfb display, so the desktop's own clipboard is never
# touched.
# Usage: scripts/test.sh [--no-sanitizers]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitizers=1
[ "${1:-}" = "--no-sanitizers" ] && sanitizers=0
if [ $sanitizers = 1 ]; then
    "$root/scripts/install-deps.sh" --tests --sanitizers
else
    "$root/scripts/install-deps.sh" --tests
fi

tmp=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# A fresh display for each round: one round's windows never meet the next round's tests.
start_display() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -f "$tmp/display"
    exec 3>"$tmp/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$tmp/display" ] && break
        sleep 0.1
    done
    [ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(cat "$tmp/display")"
}
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"

suite() {  # suite BUILD-DIR CMAKE-OPTION...: configure, build, run every test
    local build=$1
    shift
    cmake -S "$root" -B "$build" -G Ninja -DPASTIQ_WERROR=ON "$@" >/dev/null
    cmake --build "$build" --parallel "$(nproc)"
    start_display
    (cd "$build" && ctest --output-on-failure --timeout 300)
}

# For /usr, as the package is: what the build writes in files (the D-Bus service's Exec) reads the same.
suite "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
[ $sanitizers = 1 ] || exit 0

echo "== AddressSanitizer and UndefinedBehaviorSanitizer (clang) =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
CC=clang CXX=clang++ suite "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTIQ_SANITIZE=ON \
    -DPASTIQ_FUZZ=ON -DPASTIQ_BUILD_BENCH=OFF
"$root/scripts/fuzz.sh" 8
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== ThreadSanitizer (clang): the tests that run threads =="
# Qt is not built with ThreadSanitizer: what its own code does under locks the sanitizer cannot see
# is left alone (ignore_noninstrumented_modules); scripts/tsan.supp says what else is, and why.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/scripts/tsan.supp"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-tsan" -G Ninja -DPASTIQ_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTIQ_SANITIZE=thread -DPASTIQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" --parallel "$(nproc)" --target threaded_tests
start_display
# Without address randomisation: ThreadSanitizer's memory layout cannot take every kernel's.
(cd "$root/build-tsan" && setarch "$(uname -m)" -R ctest --output-on-failure --timeout 600 -L threads)
