#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# pastiq --headless on a native Wayland session: sway headless (run as a throwaway user, as sway
# refuses root, with XWayland off so no X11 path can help) offers data control. wl-copy is the other
# application: a text, an image and a file list it copies reach the history with no window focused;
# `pastiq restore` reaches wl-paste byte for byte; our own writes are not recorded again; `pastiq
# status` names the clipboard it uses; sway's IPC names the focused application, so a copy made while
# an excluded application (a GTK window on Wayland) has the focus stays out; when the compositor goes
# away and comes back, Pastiq connects again by itself. Paste types Ctrl+V into the focused window on
# a virtual keyboard of ours.
# A text another application copies with its HTML keeps it, and is offered again with it.
# usage: wayland_clipboard.sh PASTIQ WAYLAND_OFFER   (needs root and sway; exits 77 = skipped otherwise)
set -euo pipefail
pastiq=$(realpath "$1")
offer=$(realpath "$2")
for tool in sway wl-copy wl-paste setpriv useradd dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "needs $tool: skipped"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "needs root to run sway as another user: skipped"; exit 77; }

tmp=$(mktemp -d)
source "$(dirname "$0")/../support/sway_session.sh"
cleanup() {
    set +e
    [ -n "${pastiq_pid:-}" ] && kill "$pastiq_pid" 2>/dev/null
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
    sway_session_stop
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- pastiq"; cat "$tmp/pastiq.log"
    echo "--- sway"; tail -20 "$tmp/sway.log"
    exit 1
}
wait_for() {  # wait_for SECONDS WHAT COMMAND...
    local seconds=$1 what=$2 i
    shift 2
    for ((i = 0; i < seconds * 10; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "$what"
}

sway_session_start "$tmp" || fail "sway's socket"

mkdir -m 700 "$tmp/runtime"
source "$(dirname "$0")/../support/private_bus.sh"
private_bus "$tmp/bus"
bus_pid=$private_bus_pid
unset DISPLAY QT_QPA_PLATFORM
export WAYLAND_DISPLAY="$sway_socket" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
    XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/bus"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/pastiq"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
# The person has excluded the application whose app id is org.pastiq.TestNotes.
"$python" - "$XDG_CONFIG_HOME/pastiq/defaults.json" <<'PY'
import base64, json, sys
excluded = json.dumps({"org.pastiq.TestNotes": "Test Notes"}).encode()
json.dump({"excluded-app-map": {"$data": base64.b64encode(excluded).decode()}}, open(sys.argv[1], "w"))
PY
"$pastiq" --headless --verbose >"$tmp/pastiq.log" 2>&1 &
pastiq_pid=$!
wait_for 10 "pastiq answering" "$pastiq" status
"$pastiq" status | grep -qx "Clipboard: Wayland data control" || fail "status: $("$pastiq" status)"

newest() {  # newest EXPRESSION: EXPRESSION over the newest clip of `pastiq history --json`, as "i"
    "$pastiq" history --json | "$python" -c "import json,sys; d=json.load(sys.stdin); i=d[0] if d else {}; print($1)"
}
count() { "$pastiq" history --json | "$python" -c 'import json,sys; print(len(json.load(sys.stdin)))'; }
newest_is() { [ "$(newest "$1")" = "$2" ]; }  # newest_is EXPRESSION VALUE, asked again by wait_for

printf 'copied on wayland %s' "$$" | wl-copy
wait_for 10 "the text in the history" newest_is "i.get('title')" "copied on wayland $$"
"$python" - "$tmp/picture.png" <<'PY'
import struct, sys, zlib
w, h = 16, 9
raw = b"".join(b"\x00" + b"".join(bytes((x * 16, y * 28, 99)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
PY
wl-copy --type image/png <"$tmp/picture.png"
wait_for 10 "the image in the history" newest_is "i.get('kind')" image
printf 'file://%s\r\n' "$tmp/picture.png" | wl-copy --type text/uri-list
wait_for 10 "the file in the history" newest_is "i.get('kind') + '|' + i.get('title')" "file|picture.png"

# Back on the clipboard from the history: wl-paste gets it as it was, and nothing new is recorded.
before=$(count)
image=$("$pastiq" history --json | "$python" -c 'import json,sys; print([i["id"] for i in json.load(sys.stdin) if i["kind"] == "image"][0])')
"$pastiq" restore "$image" >/dev/null
wait_for 5 "the image back on the clipboard" sh -c "wl-paste --type image/png | cmp -s - '$tmp/picture.png'"
text=$("$pastiq" history --json | "$python" -c 'import json,sys; print([i["id"] for i in json.load(sys.stdin) if i["kind"] == "text"][0])')
"$pastiq" restore "$text" >/dev/null
wait_for 5 "the text back on the clipboard" test "$(wl-paste --no-newline)" = "copied on wayland $$"
sleep 1
[ "$(count)" = "$before" ] || fail "our own writes were recorded again: $("$pastiq" history)"

# A Wayland window of the excluded application takes the focus; what is copied then stays out.
GDK_BACKEND=wayland "$python" - >"$tmp/notes.log" 2>&1 <<'PY' &
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk
GLib.set_prgname("org.pastiq.TestNotes")
window = Gtk.Window(title="Test Notes")
entry = Gtk.Entry()
entry.connect("changed", lambda e: print("entry: " + e.get_text(), flush=True))
window.add(entry)
window.show_all()
GLib.timeout_add(30000, Gtk.main_quit)
Gtk.main()
PY
notes_pid=$!
focused_notes() { swaymsg -s "$SWAYSOCK" -t get_tree | grep -q '"app_id": "org.pastiq.TestNotes"'; }
wait_for 10 "the excluded application's window" focused_notes
before=$(count)
printf 'typed in the notes %s' "$$" | wl-copy
wait_for 10 "the excluded application's clip skipped" \
    sh -c "'$pastiq' status | grep -qx 'Skipped clipboard from excluded app Test Notes.'"
[ "$(count)" = "$before" ] || fail "the excluded application's clip was recorded"
# Paste types Ctrl+V on a virtual keyboard of ours: the focused window pastes the newest clip.
"$pastiq" paste-last >/dev/null
wait_for 10 "the clip pasted into the focused Wayland window" grep -qx "entry: copied on wayland $$" "$tmp/notes.log"
kill "$notes_pid"

# A text copied with its HTML (wl-copy offers one type at a time): recorded with it; back on the
# clipboard, wl-paste is offered the HTML beside the text, byte for byte, and the text alone.
printf 'bold and a link %s' "$$" >"$tmp/plain"
printf '<b>bold</b> and <a href="https://example.com/">a link</a> %s' "$$" >"$tmp/html"
"$offer" 20 text/plain "$tmp/plain" text/html "$tmp/html" &
offer_pid=$!
wait_for 10 "the formatted text in the history" newest_is "i.get('formats', [])" "['text/html']"
kill "$offer_pid"
wait "$offer_pid" 2>/dev/null || true
formatted=$(newest "i['id']")
printf 'copied plain %s' "$$" | wl-copy
wait_for 10 "a plain copy after it" newest_is "i.get('title')" "copied plain $$"
"$pastiq" restore "$formatted" >/dev/null
wait_for 5 "the HTML offered again" sh -c "wl-paste --list-types | grep -qx text/html"
wl-paste --no-newline --type text/html | cmp -s - "$tmp/html" || fail "the HTML came back as $(wl-paste --type text/html)"
[ "$(wl-paste --no-newline --type text/plain)" = "bold and a link $$" ] || fail "the text came back as $(wl-paste)"

# The compositor goes away and comes back at the same socket: Pastiq says so, connects again by
# itself and records copies as before.
sway_session_end_compositor
wait_for 10 "the lost compositor in the status" sh -c \
    "'$pastiq' status | grep -qx 'Clipboard: Wayland data control (the compositor went away; connecting again)'"
sway_session_run || fail "sway's socket, started again"
wait_for 10 "connected again" sh -c "'$pastiq' status | grep -qx 'Clipboard: Wayland data control'"
printf 'after the compositor came back %s' "$$" | wl-copy
wait_for 10 "a copy after the compositor came back" newest_is "i.get('title')" "after the compositor came back $$"

"$pastiq" quit
wait "$pastiq_pid"
pastiq_pid=""
echo "PASS: text, an image and a file list from wl-copy recorded; a text with its HTML kept and offered again; restored to wl-paste; no echo; the compositor's return followed"
