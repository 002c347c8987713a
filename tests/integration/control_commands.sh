#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `pastiq <command>` against a running pastiq --headless on a private session bus (with_private_bus.sh)
# and the test display: one instance only, history listed, pinned and deleted, unknown devices and
# items refused with a reason, export and import, the launcher's startup sequence ended, quit.
# usage: control_commands.sh PASTIQ STARTUP-MONITOR
set -euo pipefail
pastiq="$1"
monitor="$2"
[ -n "${DISPLAY:-}" ] || { echo "needs an X11 display"; exit 1; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "needs a session bus (with_private_bus.sh)"; exit 1; }

tmp=$(mktemp -d)
trap 'kill ${pid:-} ${monitor_pid:-} ${bus_pid:-} 2>/dev/null || true; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"
python=/usr/bin/python3
[ -x "$python" ] || python=python3

fail() { echo "FAIL: $*"; cat "$tmp/log" 2>/dev/null; exit 1; }
json() {  # json EXPRESSION: evaluates EXPRESSION on the JSON read from stdin (as "d")
    "$python" -c "import json,sys; d=json.load(sys.stdin); print($1)"
}

# The program's own command line: --version and --help answer without a display; a wrong word or
# option is refused with the usage on standard error and status 2.
[[ "$(DISPLAY= "$pastiq" --version)" =~ ^pastiq\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $("$pastiq" --version)"
DISPLAY= "$pastiq" --help | grep -q "pastiq quick-search|open|send-clipboard|paste-last" || fail "--help lacks the commands"
for bad in "frobnicate" "--frobnicate" "--port"; do
    status=0
    # shellcheck disable=SC2086
    DISPLAY= "$pastiq" $bad >"$tmp/out" 2>"$tmp/err" || status=$?
    [ "$status" -eq 2 ] && [ ! -s "$tmp/out" ] && grep -q "^usage: pastiq" "$tmp/err" ||
        fail "'$bad': status $status, out '$(cat "$tmp/out")', err '$(cat "$tmp/err")'"
done

if out=$("$pastiq" status 2>&1); then fail "status without a running Pastiq succeeded: $out"; fi
[ "$out" = "Pastiq is not running." ] || fail "unexpected answer: $out"
# A shortcut's command would start it, but this bus has no service file for it.
if out=$("$pastiq" quick-search 2>&1); then fail "quick-search without a Pastiq to start succeeded: $out"; fi
[[ "$out" == "Pastiq is not running and could not be started: "?* ]] || fail "unexpected answer: $out"
# A wrong command line gets the usage whether Pastiq runs or not.
wrong_usage() {
    for bad in "history --bogus" "trust" "send --item x" "open now"; do
        status=0
        # shellcheck disable=SC2086
        "$pastiq" $bad >"$tmp/out" 2>"$tmp/err" || status=$?
        [ "$status" -eq 2 ] && grep -q "^usage: pastiq" "$tmp/err" ||
            fail "'$bad' ($1): status $status, err '$(cat "$tmp/err")'"
    done
}
wrong_usage "not running"
# Each command answers --help with its own usage, also asked before the command, and a missing
# word is named.
[ "$("$pastiq" restore --help)" = "usage: pastiq restore ITEM-ID" ] || fail "restore --help: $("$pastiq" restore --help 2>&1)"
[ "$("$pastiq" --help restore)" = "usage: pastiq restore ITEM-ID" ] || fail "--help restore: $("$pastiq" --help restore 2>&1)"
while IFS='|' read -r line said; do
    # shellcheck disable=SC2086
    if out=$("$pastiq" $line 2>&1); then fail "'$line' succeeded"; fi
    [ "$(echo "$out" | head -1)" = "$said" ] || fail "'$line': $out"
done <<'EOF'
pair|pastiq pair: missing NAME-OR-ID
auto-sync laptop maybe|pastiq auto-sync: on|off expected, not "maybe"
send --item x|pastiq send: --to expected, not "--item"
send --to a b|pastiq send: unexpected "b"
restore a b|pastiq restore: unexpected "b"
history --limit ten|pastiq history: --limit needs a whole number, not "ten"
history --search|pastiq history: --search needs a value
EOF

# Settings a person changed, for the reset below.
mkdir -p "$tmp/config/pastiq"
printf '{"pq.settings.soundOnSync":true,"pq.settings.historyLimit":100,"sync-screenshot-files":false}' \
    >"$tmp/config/pastiq/defaults.json"
"$pastiq" --headless 2>"$tmp/log" &
pid=$!
for _ in $(seq 100); do "$pastiq" status >/dev/null 2>&1 && break; sleep 0.1; done
"$pastiq" status >/dev/null || fail "the running Pastiq never answered"
wrong_usage "running"

"$pastiq" --headless 2>"$tmp/second" || fail "a second start failed"
grep -q "already running" "$tmp/second" || fail "a second start did not say it was already running"
kill -0 "$pid" || fail "the first instance is gone"

# A colour first: it is listed as the window shows it, a colour, not a text.
printf '#3B82F6' | xclip -selection clipboard >/dev/null 2>&1
for _ in $(seq 50); do
    [ "$("$pastiq" history --json | json 'd[0]["title"] if d else ""')" = "#3B82F6" ] && break
    sleep 0.1
done
[ "$("$pastiq" history --json --kind color | json '[i["kind"] for i in d]')" = "['color']" ] ||
    fail "the colour: $("$pastiq" history --json)"
marker="copied for the command line $$"
printf '%s' "$marker" | xclip -selection clipboard >/dev/null 2>&1
for _ in $(seq 50); do
    [ "$("$pastiq" history --json | json 'd[0]["title"] if d else ""')" = "$marker" ] && break
    sleep 0.1
done
history=$("$pastiq" history --json)
[ "$(echo "$history" | json 'd[0]["title"]')" = "$marker" ] || fail "history: $history"
id=$(echo "$history" | json 'd[0]["id"]')
"$pastiq" history | grep -q "$marker" || fail "plain history lacks the clip"
# A page of it: found by its words, one item, none past the end, and a kind that is not one refused.
page=$("$pastiq" history --json --search "${marker^^}" --limit 1 --kind text)
[ "$(echo "$page" | json '[i["id"] for i in d]')" = "['$id']" ] || fail "history page: $page"
[ "$("$pastiq" history --json --offset 100000)" = "[]" ] || fail "a page past the end is not empty"
if out=$("$pastiq" history --kind colour 2>&1); then fail "an unknown kind was taken: $out"; fi
# The completion offers the running Pastiq's clip ids.
completion=$(dirname "$0")/../../data/pastiq.bash-completion
words=$(PATH="$(dirname "$pastiq"):$PATH" bash -c 'source "$1"; COMP_WORDS=(pastiq restore "${2:0:4}"); COMP_CWORD=2; _pastiq; echo "${COMPREPLY[*]}"' _ "$completion" "$id")
[ "$words" = "$id" ] || fail "completion of restore's clip: '$words' for $id"
# The program's own options before a command: --verbose changes nothing, --port is named as out of place.
[ "$("$pastiq" --verbose status)" = "$("$pastiq" status)" ] || fail "--verbose status: $("$pastiq" --verbose status 2>&1)"
if out=$("$pastiq" --port 5000 status 2>&1); then fail "--port with a command was taken: $out"; fi
[[ $out == *'"--port"'* ]] || fail "--port with a command: $out"
# --json before the command is the same as after it.
[ "$("$pastiq" --json history --limit 1)" = "$("$pastiq" history --limit 1 --json)" ] ||
    fail "--json before the command: $("$pastiq" --json history --limit 1 2>&1)"

# Each says what it did, not whatever the status line held before.
[ "$("$pastiq" pin "$id")" = "Clip pinned." ] || fail "pin said: $("$pastiq" history --json)"
[ "$("$pastiq" history --json | json 'd[0]["pinned"]')" = True ] || fail "pin did not pin"

for bad in "trust nobody-here" "unpair nobody-here" "block nobody-here" "unblock nobody-here" \
    "send --to nobody-here" "pin not-an-id"; do
    # shellcheck disable=SC2086
    if out=$("$pastiq" $bad 2>&1); then fail "'$bad' succeeded: $out"; fi
    [ -n "$out" ] || fail "'$bad' failed without a reason"
done
[ "$("$pastiq" devices)" = "No nearby computers." ] || fail "devices: $("$pastiq" devices)"
# The four shortcuts, each with its chord and whether it could be had.
[ "$("$pastiq" shortcuts --json | json 'sorted(s["id"] for s in d)')" = "['copySync', 'open', 'pasteLast', 'spotlight']" ] ||
    fail "shortcuts: $("$pastiq" shortcuts --json)"
[ "$("$pastiq" shortcuts --json | json 'all(isinstance(s["active"], bool) and "+" in s["chord"] for s in d)')" = True ] ||
    fail "shortcuts: $("$pastiq" shortcuts --json)"
if "$pastiq" send 2>/dev/null; then fail "send without --to was accepted"; fi

# The shortcuts' commands, for desktops whose shortcuts run programs: each does what its key does.
# Nothing went: said, and a failure.
if out=$("$pastiq" send-clipboard 2>&1); then fail "send-clipboard with nobody to send to succeeded"; fi
[ "$out" = "No synced computers to send to." ] || fail "send-clipboard: $out"
"$pastiq" paste-last >/dev/null || fail "paste-last failed"
# Opening the search or the window tells nothing: an older status line would read as their outcome.
for command in quick-search open; do
    out=$("$pastiq" "$command") && [ -z "$out" ] || fail "$command: '$out'"
done

# Started by a launcher (the menu entry's action, or the entry while Pastiq runs), the process shows
# no window of its own, so it ends the launcher's busy feedback itself.
"$monitor" 2 20 >"$tmp/startup" &
monitor_pid=$!
for _ in $(seq 100); do [ -s "$tmp/startup" ] && break; sleep 0.05; done
DESKTOP_STARTUP_ID="pastiq-check-action_TIME0" "$pastiq" quick-search >/dev/null || fail "quick-search from a launcher"
DESKTOP_STARTUP_ID="pastiq-check-again_TIME0" "$pastiq" --headless 2>/dev/null || fail "a second start from a launcher"
wait "$monitor_pid" || fail "startup sequences: $(cat "$tmp/startup")"
monitor_pid=""
[ "$(tail -n +2 "$tmp/startup")" = 'remove: ID=pastiq-check-action_TIME0
remove: ID=pastiq-check-again_TIME0' ] || fail "startup sequences: $(cat "$tmp/startup")"

# The whole history out as one document, to a file (0600) or standard output; and back in after a
# delete, pinned as it was, once however often it is imported.
"$pastiq" export "$tmp/export.json" >/dev/null || fail "export to a file failed"
[ "$(stat -c %a "$tmp/export.json")" = 600 ] || fail "export file mode $(stat -c %a "$tmp/export.json")"
[ "$(json "[i['payload']['text'] for i in d if i['isPinned']]" <"$tmp/export.json")" = "['$marker']" ] ||
    fail "export: $(cat "$tmp/export.json")"
"$pastiq" export 2>/dev/null | cmp -s - "$tmp/export.json" || fail "export to standard output differs"

"$pastiq" delete "$id" >/dev/null
[ "$("$pastiq" history --json | json "any(i['id'] == '$id' for i in d)")" = False ] ||
    fail "delete left: $("$pastiq" history --json)"

out=$("$pastiq" import "$tmp/export.json") || fail "import failed"
[[ $out =~ ^Imported\ 1\ clip(\ \([0-9]+\ already\ there\))?\.$ ]] || fail "import said: $out"
out=$("$pastiq" import "$tmp/export.json") || fail "a second import failed"
[[ $out =~ ^Imported\ 0\ clips\ \([0-9]+\ already\ there\)\.$ ]] || fail "a second import said: $out"
[ "$("$pastiq" history --json | json "[i['pinned'] for i in d if i['title'] == '$marker']")" = "[True]" ] ||
    fail "after import: $("$pastiq" history --json)"
printf '{"not": "a history"}' >"$tmp/other.json"
for bad in "$tmp/other.json" "$tmp/missing.json"; do
    if out=$("$pastiq" import "$bad" 2>&1); then fail "import of $bad succeeded: $out"; fi
    [ -n "$out" ] || fail "import of $bad failed without a reason"
done

# One command sets everything a reset takes back to its default, and leaves the rest; when the
# default would delete clips, it asks for --yes first.
"$python" - "$tmp/sixty.json" <<'PY'
import json, sys, uuid
items = [{"id": str(uuid.uuid4()).upper(), "fingerprint": "x", "payload": {"kind": "text", "text": "kept %d" % i,
          "attachments": [], "createdAt": 800000000 + i}, "source": "Copied on this computer", "senderName": "Desk",
          "date": 800000000 + i, "isPinned": False, "isFavorite": False, "deviceReceipts": [],
          "wasDeliveredRemotely": False} for i in range(60)]
json.dump(items, open(sys.argv[1], "w"))
PY
"$pastiq" import "$tmp/sixty.json" >/dev/null || fail "importing sixty clips"
if out=$("$pastiq" reset-settings 2>&1); then fail "reset-settings deleted clips without --yes: $out"; fi
[[ $out == *"would delete"* ]] || fail "reset-settings said: $out"
[ "$("$pastiq" reset-settings --yes)" = "Settings reset to defaults." ] || fail "reset-settings --yes"
settings() { json "[d.get('pq.settings.soundOnSync'), d.get('pq.settings.historyLimit'), d.get('sync-screenshot-files')]" \
    <"$tmp/config/pastiq/defaults.json"; }
for _ in $(seq 50); do [ "$(settings)" = "[False, 50, False]" ] && break; sleep 0.1; done
[ "$(settings)" = "[False, 50, False]" ] || fail "after reset-settings: $(cat "$tmp/config/pastiq/defaults.json")"

before_quit=$("$pastiq" history --json)
"$pastiq" quit
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after quit"

# Not running: history and export read the store itself, and find what Pastiq left there.
[ "$("$pastiq" history --json)" = "$before_quit" ] || fail "history without Pastiq: $("$pastiq" history --json 2>&1)"
if out=$("$pastiq" history --kind colour 2>&1); then fail "an unknown kind was taken without Pastiq: $out"; fi
"$pastiq" export "$tmp/offline.json" >/dev/null || fail "export without Pastiq"
[ "$(json "len(d)" <"$tmp/offline.json")" = "$(echo "$before_quit" | json "len(d)")" ] ||
    fail "export without Pastiq wrote $(json "len(d)" <"$tmp/offline.json") clips"
# devices without Pastiq: the computers the settings keep, paired or blocked, none connected.
cp "$tmp/config/pastiq/defaults.json" "$tmp/defaults.kept"
"$python" - "$tmp/config/pastiq/defaults.json" <<'PY'
import base64, json, sys
d = json.load(open(sys.argv[1]))
d["trusted-device-ids"] = ["studio-id"]
d["blocked-device-ids"] = ["stranger-id"]
d["device-labels"] = {"$data": base64.b64encode(json.dumps({"studio-id": "Desk"}).encode()).decode()}
json.dump(d, open(sys.argv[1], "w"))
PY
[ "$("$pastiq" devices --json | json "[(i['id'], i['name'], i['state'], i['connected']) for i in d]")" =     "[('stranger-id', 'stranger-id', 'blocked', False), ('studio-id', 'Desk', 'away', False)]" ] ||
    fail "devices without Pastiq: $("$pastiq" devices --json 2>&1)"
cp "$tmp/defaults.kept" "$tmp/config/pastiq/defaults.json"
# A store that cannot be read is not an empty history: both fail, and the export's file stays.
index=$(find "$tmp" -path '*/Pastiq/History/*' -name 'index*' -type f | head -1)
[ -n "$index" ] || fail "no history index under $tmp"
cp "$index" "$tmp/index.kept"
printf 'not an index' >"$index"
if out=$("$pastiq" history 2>&1); then fail "history of a damaged store succeeded: $out"; fi
if out=$("$pastiq" export "$tmp/offline.json" 2>&1); then fail "export of a damaged store succeeded: $out"; fi
[ "$(json "len(d)" <"$tmp/offline.json")" = "$(echo "$before_quit" | json "len(d)")" ] ||
    fail "a failed export replaced the file"
cp "$tmp/index.kept" "$index"

# Not running, on a session bus that has its service file: the search's and the window's commands
# start Pastiq (D-Bus activation; the bus, and so the started Pastiq, has this test's environment) and
# are done by it. Pasting or sending does not start it: a fresh window would take the paste.
mkdir "$tmp/services"
printf '[D-BUS Service]\nName=org.pastiq.Pastiq\nExec=%s --headless\n' "$pastiq" >"$tmp/services/org.pastiq.Pastiq.service"
source "$(dirname "$0")/../support/private_bus.sh"
private_bus "$tmp/activating-bus" "$tmp/services"
bus_pid=$private_bus_pid
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/activating-bus"
for command in status paste-last send-clipboard; do
    if out=$("$pastiq" "$command" 2>&1); then fail "$command started Pastiq: $out"; fi
    [ "$out" = "Pastiq is not running." ] || fail "$command with Pastiq not running: $out"
done
"$pastiq" quick-search || fail "quick-search with Pastiq not running"
"$pastiq" status >/dev/null || fail "the started Pastiq does not answer"
if out=$("$pastiq" send-clipboard 2>&1); then fail "send-clipboard on the started Pastiq succeeded"; fi
[ "$out" = "No synced computers to send to." ] || fail "send-clipboard on the started Pastiq: $out"
"$pastiq" quit
for _ in $(seq 100); do "$pastiq" status >/dev/null 2>&1 || break; sleep 0.1; done
if "$pastiq" status >/dev/null 2>&1; then fail "the started Pastiq did not quit"; fi
echo "control commands ok"
