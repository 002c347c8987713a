#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A formatted paragraph keeps its formatting through Pastiq, with real browsers as the other side:
# Chromium and Firefox ESR (each that is installed) copy a paragraph of a local page
# (formatted_page.html: bold words, a link, a list) with Ctrl+C; pastiq --headless records it as one
# text clip with its HTML, and `pastiq export` carries the HTML; after another copy, `pastiq restore`
# puts it back, a plain-text reader gets the words alone, and Ctrl+V into the page's rich-text field
# gives back the bold words, the link and the list (read through the page's DOM). Runs on a display,
# session bus and window manager of its own. Exits 77 (skipped) when no browser is installed.
# usage: browser_formatted.sh PASTIQ
set -euo pipefail
pastiq=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
browsers=()
command -v chromium >/dev/null && browsers+=(chromium)
command -v firefox-esr >/dev/null && browsers+=(firefox-esr)
[ ${#browsers[@]} -gt 0 ] || { echo "no browser installed (chromium, firefox-esr): skipped"; exit 77; }

source "$here/../support/browser_desktop.sh"

start_browser() {  # start_browser NAME: opens the page; leaves the pid last in pids
    local profile="$tmp/profile-$1"
    mkdir -p "$profile"
    case "$1" in
        chromium)
            chromium --no-sandbox --user-data-dir="$profile" --no-first-run --no-default-browser-check \
                --disable-gpu --password-store=basic --disable-features=Translate --window-size=900,700 \
                "file://$here/formatted_page.html" >"$tmp/$1.log" 2>&1 &
            ;;
        firefox-esr)
            cat >"$profile/user.js" <<'PREFS'
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.shell.checkDefaultBrowser", false);
PREFS
            firefox-esr --no-remote --profile "$profile" "file://$here/formatted_page.html" >"$tmp/$1.log" 2>&1 &
            ;;
    esac
    pids+=($!)
}

for browser in "${browsers[@]}"; do
    start_browser "$browser"
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^selected' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$browser did not show the page"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 1
    xdotool key --window "$window" --clearmodifiers ctrl+c
    for _ in $(seq 50); do
        [ "$(newest "i.get('formats', [])")" = "['text/html']" ] && break
        sleep 0.1
    done
    [ "$(newest "i.get('formats', [])")" = "['text/html']" ] ||
        fail "$browser's copy not recorded formatted: $("$pastiq" history --json)"
    [ "$(newest "i['kind']")" = text ] || fail "$browser's copy is not a text: $("$pastiq" history --json)"
    id=$(newest "i['id']")
    "$pastiq" export >"$tmp/export.json" 2>/dev/null
    "$python" - "$tmp/export.json" "$id" <<'PY' || fail "the export lacks $browser's HTML"
import base64, json, sys
clip = [i for i in json.load(open(sys.argv[1])) if i["id"].lower() == sys.argv[2].lower()][0]["payload"]
html = base64.b64decode([f["data"] for f in clip["formattedText"] if f["type"] == "text/html"][0]).decode()
assert "<b>bold words</b>" in html and 'href="https://example.com/kept"' in html, html
PY

    # Something else is copied; then the clip comes back from the history.
    printf 'something else' | xclip -selection clipboard >/dev/null 2>&1
    for _ in $(seq 50); do [ "$(newest "i['title']")" = "something else" ] && break; sleep 0.1; done
    "$pastiq" restore "$id" >/dev/null || fail "restore"
    targets=$(xclip -o -selection clipboard -t TARGETS </dev/null)
    grep -qx text/html <<<"$targets" || fail "the restored clip offers no HTML: $targets"
    plain=$(xclip -o -selection clipboard -t UTF8_STRING </dev/null)
    [[ $plain == "Plain bold words and a kept link."* && $plain != *"<"* ]] ||
        fail "a plain-text paste got \"$plain\""

    xdotool mousemove --window "$window" 300 400 click 1
    sleep 0.3
    xdotool key --window "$window" --clearmodifiers ctrl+v
    title=""
    for _ in $(seq 100); do
        title=$(xdotool getwindowname "$window")
        [[ $title == pasted:* ]] && break
        sleep 0.1
    done
    echo "$browser: $title"
    [[ $title == "pasted: bold=bold words link=https://example.com/kept items=2 "* ]] ||
        fail "$browser's field lost the formatting: $title"
    [[ $title == *text/html* ]] || fail "$browser's paste offered no HTML: $title"
    echo "ok: $browser's formatted copy comes back formatted"
    kill "${pids[-1]}" 2>/dev/null || true
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
done
"$pastiq" quit >/dev/null 2>&1 || true
