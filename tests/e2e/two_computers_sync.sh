#!/bin/bash
# Two real `pastiq --headless` processes, each with its own X display, home, session bus and network
# namespace (with its own Avahi daemon): they find each other, are paired with `pastiq trust` on both
# sides, and copies made with xclip on one display arrive on the other's clipboard, with the receipt
# back in the sender's history. Killing one and starting it again reconnects without any command.
#
# usage: two_computers_sync.sh path/to/pastiq     (needs root; exits 77 = skipped otherwise)
set -euo pipefail

pastiq=$(realpath "$1")
source "$(dirname "$0")/../support/two_computers.sh"
two_computers_check
command -v Xvfb >/dev/null && command -v xclip >/dev/null || { echo "needs Xvfb and xclip" >&2; exit 1; }
two_computers_setup
start_avahi a
start_avahi b

pastiq_computers_setup "$pastiq"

pair_computers

# Text, both ways, with the receipt back at the sender.
printf 'from a to b %s' "$$" >"$tc_tmp/text-a"
copy a UTF8_STRING "$tc_tmp/text-a"
wait_for 10 "a's text on b's clipboard" clipboard_is b UTF8_STRING "$tc_tmp/text-a"
wait_for 10 "a's receipt from b" receipt_of_newest_is a "$id_b" clipboardUpdated
printf 'from b to a %s' "$$" >"$tc_tmp/text-b"
copy b UTF8_STRING "$tc_tmp/text-b"
wait_for 10 "b's text on a's clipboard" clipboard_is a UTF8_STRING "$tc_tmp/text-b"

# An image, byte for byte.
"$python" - "$tc_tmp/picture.png" <<'PY'
import struct, sys, zlib
w, h = 64, 48
raw = b"".join(b"\x00" + b"".join(bytes(((x * 4) % 256, (y * 5) % 256, 128)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
copy a image/png "$tc_tmp/picture.png"
wait_for 15 "a's PNG on b's clipboard" clipboard_is b image/png "$tc_tmp/picture.png"

# A file (small enough to travel inline) arrives as a file of b's own with the same bytes.
mkdir -p "$tc_tmp/shared"
printf 'quarterly numbers %s\n' "$$" >"$tc_tmp/shared/report.txt"
printf 'file://%s\r\n' "$tc_tmp/shared/report.txt" >"$tc_tmp/uris"
copy a text/uri-list "$tc_tmp/uris"
staged_copy_arrived() {
    local uri
    uri=$(as b xclip -o -selection clipboard -t text/uri-list 2>/dev/null | head -1 | tr -d '\r')
    [[ $uri == file://*report.txt && $uri != "file://$tc_tmp/shared/report.txt" ]] &&
        cmp -s "${uri#file://}" "$tc_tmp/shared/report.txt"
}
wait_for 15 "a's file on b's clipboard as b's own copy" staged_copy_arrived

# A likely secret stays home: b keeps what it had.
printf 'AKIAIOSFODNN7EXAMPLE\n' >"$tc_tmp/secret"
copy a UTF8_STRING "$tc_tmp/secret"
wait_for 10 "a records the secret" test "$(json a history "d[0]['title']")" = AKIAIOSFODNN7EXAMPLE
sleep 2
if clipboard_is b UTF8_STRING "$tc_tmp/secret"; then
    echo "FAIL: a likely secret reached b" >&2
    exit 1
fi

# b dies without a word and comes back: they reconnect by themselves and the next copy arrives.
kill -9 "${pid[b]}"
start_pastiq b
wait_for 30 "a and b reconnect" sees a "$id_b" connected
printf 'after the restart %s' "$$" >"$tc_tmp/text-c"
copy a UTF8_STRING "$tc_tmp/text-c"
wait_for 15 "the next copy arrives" clipboard_is b UTF8_STRING "$tc_tmp/text-c"

as a "$pastiq" quit
as b "$pastiq" quit
echo "PASS: paired with pastiq trust; text both ways, a PNG, a file, receipts; a secret held back;" \
    "reconnect after a restart"
