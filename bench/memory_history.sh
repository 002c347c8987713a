#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of `pastiq --headless` after 1,000 texts and 50 PNGs of 1 MiB were copied by another
# application (xclip) on a display of its own, beside its resident memory before the first copy.
# Usage: bench/memory_history.sh path/to/pastiq
set -euo pipefail
pastiq="$1"
# shellcheck source=bench/private_display.sh
. "$(dirname "$0")/private_display.sh"
mkdir -m 700 "$tmp/run"
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
    XDG_RUNTIME_DIR="$tmp/run"
# PNGs of noise (stored, not compressed): 1 MiB each, different content.
python3 - "$tmp" <<'PY'
import os, struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
width, height = 512, 682
for n in range(50):
    rows = b"".join(b"\0" + os.urandom(width * 3) for _ in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b""))
    open(os.path.join(sys.argv[1], "image%02d.png" % n), "wb").write(png)
PY
# A history that holds them all (the default keeps the newest 50).
mkdir -p -m 700 "$tmp/config/pastiq"
printf '{"pq.settings.historyLimit":2000}' >"$tmp/config/pastiq/defaults.json"
chmod 600 "$tmp/config/pastiq/defaults.json"
"$pastiq" --headless >/dev/null 2>&1 &
pid=$!
sleep 3
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
before=$(rss)
for i in $(seq 1 1050); do
    if [ $((i % 21)) -eq 0 ]; then
        xclip -selection clipboard -t image/png -i "$tmp/image$(printf %02d $((i / 21 - 1))).png" >/dev/null 2>&1
        # Until its bytes are on disk: the next copy must not take the clipboard while it is read.
        for _ in $(seq 100); do
            [ "$(find "$tmp/data/Pastiq/History/blobs" -type f 2>/dev/null | wc -l)" -ge $((i / 21)) ] && break
            sleep 0.1
        done
    else
        printf 'Some copied text number %d with a few more words in it.' "$i" |
            xclip -selection clipboard >/dev/null 2>&1
        sleep 0.05
    fi
done
sleep 3
blobs=$(find "$tmp/data/Pastiq/History/blobs" -type f | wc -l)
kib=$(( $(stat -c %s "$tmp/image00.png") / 1024 ))
after=$(rss)
echo "resident memory after 1,000 texts + 50 PNGs of $kib KiB: $after MiB (before the first copy: $before MiB;" \
    "$blobs image blobs on disk)"
