#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copy-to-remote-clipboard latency between two real pastiq processes in two network namespaces (the
# end-to-end set-up of tests/), and the memory they hold afterwards. Text: 100 copies made by
# clipboard_probe on computer a, each timed until b's clipboard owner answers with it (asked every
# millisecond, so within about a millisecond). Images: 100 copies of a 25 MiB PNG with xclip, each
# timed until b's clipboard has a new owner stamp (clipboard_probe --watch, asking every millisecond),
# then deleted from both histories. Then resident memory after 1,000 synced texts and after 50
# synced 1 MiB images. Last, how long two paired computers take from being started to connected
# (10 starts), from their link coming back after a silent 20 s outage to connected (3 outages), and,
# trusted on one side first and on the other 3 s later, from the second trust to connected (6 times,
# each side first in turn).
# usage: bench/e2e_latency.sh path/to/pastiq path/to/clipboard_probe      (needs root)
set -euo pipefail
pastiq=$(realpath "$1")
probe=$(realpath "$2")
source "$(dirname "$0")/../tests/support/two_computers.sh"
two_computers_check
two_computers_setup
start_avahi a
start_avahi b
pastiq_computers_setup "$pastiq"
pair_computers

now_ms() { echo "${EPOCHREALTIME/./}" | awk '{ printf "%.3f", $1 / 1000 }'; }
report() {  # report WHAT MS...
    local what=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v what="$what" '{ v[NR] = $1 } END {
        printf "%-34s n=%d median=%.1f ms p95=%.1f ms max=%.1f ms\n", what, NR, v[int((NR + 1) / 2)],
               v[int(NR * 0.95 + 0.999)], v[NR] }'
}
rss() { awk '/VmRSS/ { printf "%.1f MiB", $2 / 1024 }' "/proc/${pid[$1]}/status"; }
images_on_b() { json b history "sum(1 for i in d if i['kind'] == 'image')"; }

noise_png() {  # noise_png FILE MIB WIDTH: a stored (uncompressed) PNG of noise, just under MIB MiB
    "$python" - "$@" <<'PY'
import os, struct, sys, zlib
path, mib, w = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
h = (mib * 1024 * 1024 - 4096) // (w * 3 + 1)
raw = b"".join(b"\x00" + os.urandom(w * 3) for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw, 0)) + chunk(b"IEND", b"")
open(path, "wb").write(png)
PY
}

# Text: clipboard_probe owns a's clipboard like any application and asks b's every millisecond.
mapfile -t times < <("$probe" "${display[a]}" "${display[b]}" 100)
report "text, a -> b clipboard" "${times[@]}"
noise_png "$tc_tmp/big.png" 25 2048
times=()
"$probe" --watch "${display[b]}" 100 >"$tc_tmp/arrivals" &
tc_pids+=($!)
for i in $(seq 100); do
    printf 'x' >>"$tc_tmp/big.png.tail"  # a different image each time: one more byte after IEND
    cat "$tc_tmp/big.png" "$tc_tmp/big.png.tail" >"$tc_tmp/big-now.png"
    start=$(now_ms)
    copy a image/png "$tc_tmp/big-now.png"
    until [ "$(wc -l <"$tc_tmp/arrivals")" -ge "$i" ]; do sleep 0.005; done
    end=$(sed -n "${i}p" "$tc_tmp/arrivals")
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }')")
    # Forgotten on both sides, so a hundred 25 MiB images do not pile up in memory and on disk.
    wait_for 10 "the image in b's history" test "$(images_on_b)" -gt 0
    for side in a b; do
        as "$side" "$pastiq" delete "$(json "$side" history "d[0]['id']")" >/dev/null
    done
done
report "25 MiB PNG, a -> b clipboard" "${times[@]}"

"$probe" "${display[a]}" "${display[b]}" 900 >/dev/null
echo "after 1,000 synced texts:   resident memory a $(rss a), b $(rss b)"

noise_png "$tc_tmp/small.png" 1 512
: >"$tc_tmp/small.png.tail"
for i in $(seq 50); do
    before=$(images_on_b)
    printf 'x' >>"$tc_tmp/small.png.tail"
    cat "$tc_tmp/small.png" "$tc_tmp/small.png.tail" >"$tc_tmp/small-now.png"
    copy a image/png "$tc_tmp/small-now.png"
    until [ "$(images_on_b)" -gt "$before" ] || [ "$(images_on_b)" -ge 50 ]; do sleep 0.01; done
done
echo "after 50 synced 1 MiB images: resident memory a $(rss a), b $(rss b)"

# Both started again, already paired: start to connected.
times=()
for i in $(seq 10); do
    as a "$pastiq" quit >/dev/null
    as b "$pastiq" quit >/dev/null
    wait "${pid[a]}" "${pid[b]}" 2>/dev/null || true
    start=$(now_ms)
    start_pastiq a
    start_pastiq b
    wait_for 30 "a and b connect after a start" sees a "$id_b" connected
    times+=("$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%.3f\n", b - a }')")
done
report "start to connected (both started)" "${times[@]}"

# A link that goes silent for 20 s, then comes back: back to connected.
times=()
for i in $(seq 3); do
    ip -n "pqa$tc_id" link set "va$tc_id" down
    sleep 20
    ip -n "pqa$tc_id" link set "va$tc_id" up
    start=$(now_ms)
    wait_for 60 "a and b connect after the outage" sees a "$id_b" connected
    times+=("$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%.3f\n", b - a }')")
done
report "link back to connected (20 s outage)" "${times[@]}"

# Unpaired, then trusted on one side and a few seconds later on the other: second trust to connected.
apart() { ! sees a "$id_b" connected && ! sees b "$id_a" connected; }
other_id() { if [ "$1" = a ]; then echo "$id_b"; else echo "$id_a"; fi; }
times=()
for i in $(seq 6); do
    as a "$pastiq" unpair "$id_b" >/dev/null
    as b "$pastiq" unpair "$id_a" >/dev/null
    wait_for 10 "a and b apart" apart
    if ((i % 2)); then first=a second=b; else first=b second=a; fi
    as "$first" "$pastiq" trust "$(other_id "$first")" >/dev/null
    sleep 3
    start=$(now_ms)
    as "$second" "$pastiq" trust "$(other_id "$second")" >/dev/null
    wait_for 30 "a and b connect after the second trust" sees a "$id_b" connected
    times+=("$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { printf "%.3f\n", b - a }')")
done
report "second trust to connected" "${times[@]}"
