#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target (or the named ones) for SECONDS each on its seed corpus, in the clang
# sanitizer build. New inputs go to build-asan/fuzz-corpus/TARGET; a finding is saved in
# build-asan/fuzz-findings and makes the script fail.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${PASTIQ_SANITIZER_BUILD:-$root/build-asan}"
seconds="${1:-60}"
shift || true

if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPASTIQ_WERROR=ON -DPASTIQ_SANITIZE=ON -DPASTIQ_FUZZ=ON -DPASTIQ_BUILD_BENCH=OFF >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/fuzz-findings"
status=0
for target in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus"
    log="$build/fuzz-findings/$target.log"
    if "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=3072 \
        -artifact_prefix="$build/fuzz-findings/$target-" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        printf '%-26s %10s runs %8s exec/s  %s inputs\n' "$target" "$runs" "$rate" "$(ls "$corpus" | wc -l)"
    else
        echo "$target: FINDING (see $log)"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
