#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two real `pastiq --headless` processes, each with its own X display, home, session bus and network
# namespace (with its own Avahi daemon): they find each other, are paired with `pastiq trust` on both
# sides, and copies made with xclip on one display arrive on the other's clipboard (a formatted text
# with its HTML), with the receipt back in the sender's history. Clips of a password manager or an
# excluded application, and likely secrets, stay home. Killing one and starting it again reconnects
# without any command.
#
# usage: two_computers_sync.sh path/to/pastiq path/to/pretend_app   (needs root; exits 77 = skipped otherwise)
set -euo pipefail

pastiq=$(realpath "$1")
pretend_app=$(realpath "$2")
source "$(dirname "$0")/../support/two_computers.sh"
two_computers_check
for tool in Xvfb xclip openbox iconv; do
    command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
two_computers_setup
start_avahi a
start_avahi b

pastiq_computers_setup "$pastiq"
for side in a b; do
    as "$side" openbox --sm-disable >/dev/null 2>&1 &
    tc_pids+=($!)
done

# a's user has excluded the application whose windows are of class Notes.
mkdir -p "$tc_tmp/a/config/pastiq"
"$python" - "$tc_tmp/a/config/pastiq/defaults.json" <<'PY'
import base64, json, sys
excluded = json.dumps({"Notes": "Notes"}).encode()
json.dump({"excluded-app-map": {"$data": base64.b64encode(excluded).decode()}}, open(sys.argv[1], "w"))
PY

pair_computers

# pretend SIDE CLASS TYPE FILE...: an application of that window class, active on that display,
# copies; it keeps the clipboard for a minute or until the next pretend.
pretend() {
    local side=$1
    shift
    [ -n "${pretend_pid:-}" ] && kill "$pretend_pid" 2>/dev/null || true
    : >"$tc_tmp/pretend.log"
    as "$side" "$pretend_app" "$1" 60 "${@:2}" >"$tc_tmp/pretend.log" 2>&1 &
    pretend_pid=$!
    tc_pids+=($pretend_pid)
    wait_for 10 "$1 copies on $side" grep -q copied "$tc_tmp/pretend.log"
}
# clipboard_text_is SIDE TYPE TEXT: the clipboard's TYPE is TEXT, whatever the line endings
clipboard_text_is() {
    [ "$(as "$1" xclip -o -selection clipboard -t "$2" 2>/dev/null | tr -d '\r')" = "$3" ]
}
does_not_offer() {  # does_not_offer SIDE TARGET: fails when the clipboard's owner offers that target
    if as "$1" xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx "$2"; then
        echo "FAIL: $1's clipboard offers $2" >&2
        exit 1
    fi
}
said() {  # said SIDE TEXT: that computer's status line has said TEXT (its log keeps every line)
    grep -qxF -- "$2" "$tc_tmp/$1/log"
}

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

# A folder reference, from b to a: a path on b's disk, which a never looks up, even where it has the
# same path (both computers see this file system here). a's clipboard names it as text.
mkdir -p "$tc_tmp/shared/Photos 2026"
printf 'file://%s\r\n' "$tc_tmp/shared/Photos%202026" >"$tc_tmp/folder-uris"
copy b text/uri-list "$tc_tmp/folder-uris"
wait_for 15 "b's folder named on a's clipboard" clipboard_text_is a UTF8_STRING "$tc_tmp/shared/Photos 2026"
does_not_offer a text/uri-list
[ "$(json b history "d[0]['kind']")" = folder ]

# A browser tab: its address with the page's title, as a browser offers them.
url="https://example.com/report?id=$$"
printf '%s\nQuarterly report' "$url" | iconv -f UTF-8 -t UTF-16LE >"$tc_tmp/moz-url"
printf '%s\r\n' "$url" >"$tc_tmp/tab-uris"
printf '%s' "$url" >"$tc_tmp/tab-text"
pretend a Firefox text/x-moz-url "$tc_tmp/moz-url" text/uri-list "$tc_tmp/tab-uris" UTF8_STRING "$tc_tmp/tab-text"
# b offers it as browsers do: the address as text, the title beside it in text/x-moz-url, and no
# text/uri-list (browsers take that for a list of files).
moz_url_is() {  # moz_url_is SIDE TEXT
    [ "$(as "$1" xclip -o -selection clipboard -t text/x-moz-url 2>/dev/null | iconv -f UTF-16LE -t UTF-8)" = "$2" ]
}
wait_for 15 "a's tab on b's clipboard" moz_url_is b "$url"$'\n'"Quarterly report"
clipboard_text_is b UTF8_STRING "$url"
does_not_offer b text/uri-list
[ "$(json a history "d[0]['kind'] + '|' + d[0]['title']")" = "browserTab|Quarterly report" ]
wait_for 10 "a's receipt for the tab" receipt_of_newest_is a "$id_b" clipboardUpdated

# A password manager's clip (marked as a secret, as they do on Linux) and an excluded application's
# clip stay home.
printf 'correct horse battery staple' >"$tc_tmp/vault-secret"
printf 'secret' >"$tc_tmp/hint"
pretend a Vault UTF8_STRING "$tc_tmp/vault-secret" x-kde-passwordManagerHint "$tc_tmp/hint"
wait_for 10 "a skips the password manager's clip" said a "Skipped clipboard from Vault."
printf 'meeting notes %s' "$$" >"$tc_tmp/notes"
pretend a Notes UTF8_STRING "$tc_tmp/notes"
wait_for 10 "a skips the excluded application's clip" said a "Skipped clipboard from excluded app Notes."
sleep 2
for held in vault-secret notes; do
    if clipboard_is b UTF8_STRING "$tc_tmp/$held"; then
        echo "FAIL: $held reached b" >&2
        exit 1
    fi
done
clipboard_text_is b UTF8_STRING "$url"

# A likely secret copied in a terminal stays home: b keeps what it had.
printf 'AKIAIOSFODNN7EXAMPLE\n' >"$tc_tmp/secret"
pretend a XTerm UTF8_STRING "$tc_tmp/secret"
wait_for 10 "a records the secret" test "$(json a history "d[0]['title']")" = AKIAIOSFODNN7EXAMPLE
sleep 2
if clipboard_is b UTF8_STRING "$tc_tmp/secret"; then
    echo "FAIL: a likely secret reached b" >&2
    exit 1
fi

# A formatted paragraph, as a browser offers one: b's clipboard offers the same HTML beside the text.
printf 'bold words and a link %s' "$$" >"$tc_tmp/formatted-text"
printf '<p><b>bold words</b> and <a href="https://example.com/">a link</a> %s</p>' "$$" >"$tc_tmp/formatted-html"
pretend a Firefox text/html "$tc_tmp/formatted-html" UTF8_STRING "$tc_tmp/formatted-text"
wait_for 15 "a's HTML on b's clipboard" clipboard_is b text/html "$tc_tmp/formatted-html"
clipboard_is b UTF8_STRING "$tc_tmp/formatted-text"
[ "$(json b history "d[0].get('formats')")" = "['text/html']" ]

# b dies without a word and comes back: they reconnect by themselves and the next copy arrives.
kill -9 "${pid[b]}"
start_pastiq b
wait_for 30 "a and b reconnect" sees a "$id_b" connected
printf 'after the restart %s' "$$" >"$tc_tmp/text-c"
copy a UTF8_STRING "$tc_tmp/text-c"
wait_for 15 "the next copy arrives" clipboard_is b UTF8_STRING "$tc_tmp/text-c"

# b blocks a: the connection ends and a's next copy stays on a. Unblocked and trusted again, they sync.
trust_of() {  # trust_of SIDE DEVICE-ID STATE: the device is listed with that trust
    [ "$(json "$1" devices "[x['trust'] for x in d if x['id'] == '$2'][0]")" = "$3" ]
}
disconnected() { ! sees "$1" "$2" connected; }
as b "$pastiq" block "$id_a" >/dev/null
wait_for 10 "b lists a as blocked" trust_of b "$id_a" blocked
wait_for 15 "a loses b" disconnected a "$id_b"
printf 'while blocked %s' "$$" >"$tc_tmp/text-d"
copy a UTF8_STRING "$tc_tmp/text-d"
sleep 3
if clipboard_is b UTF8_STRING "$tc_tmp/text-d"; then
    echo "FAIL: a clip reached the computer that blocked its sender" >&2
    exit 1
fi
as b "$pastiq" unblock "$id_a" >/dev/null
as b "$pastiq" trust "$id_a" >/dev/null
wait_for 30 "a and b connect again" sees a "$id_b" connected

# a unpairs b: b is no longer trusted on a, the connection ends and nothing more goes to b.
as a "$pastiq" unpair "$id_b" >/dev/null
wait_for 10 "a lists b as not paired" trust_of a "$id_b" pending
wait_for 15 "b loses a" disconnected b "$id_a"
printf 'after unpairing %s' "$$" >"$tc_tmp/text-e"
copy a UTF8_STRING "$tc_tmp/text-e"
sleep 3
if clipboard_is b UTF8_STRING "$tc_tmp/text-e"; then
    echo "FAIL: a clip reached an unpaired computer" >&2
    exit 1
fi

as a "$pastiq" quit
as b "$pastiq" quit
echo "PASS: paired with pastiq trust; text both ways, a PNG, a file, a folder, a browser tab, a formatted text, receipts;" \
    "password-manager, excluded-app and secret clips held back; reconnect after a restart; block," \
    "unblock and unpair"
