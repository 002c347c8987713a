#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A restored link pastes its address into a web page's rich-text field, in real browsers: pastiq
# --headless records a link and a browser tab, `pastiq restore` puts each back, and Chromium and
# Firefox ESR (each that is installed) paste it into a contenteditable field of a local page
# (paste_page.html) with Ctrl+V, as a person would. Runs on a display, session bus and window
# manager of its own. Exits 77 (skipped) when no browser is installed.
# usage: browser_paste.sh PASTIQ
set -euo pipefail
pastiq=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
browsers=()
command -v chromium >/dev/null && browsers+=(chromium)
command -v firefox-esr >/dev/null && browsers+=(firefox-esr)
[ ${#browsers[@]} -gt 0 ] || { echo "no browser installed (chromium, firefox-esr): skipped"; exit 77; }

source "$here/../support/browser_desktop.sh"
record() {  # record KIND TYPE BYTES-FILE: another application copies; waits until pastiq has it
    xclip -selection clipboard -t "$2" -i "$3" >/dev/null 2>&1
    for _ in $(seq 50); do
        [ "$(newest "i.get('kind', '')")" = "$1" ] && return 0
        sleep 0.1
    done
    fail "pastiq did not record the $1: $("$pastiq" history --json)"
}

url="https://example.com/restored?from=pastiq"
printf '%s' "$url" >"$tmp/link"
record link UTF8_STRING "$tmp/link"
link_id=$(newest "i['id']")
printf '%s\nExample Docs' "$url" | iconv -f UTF-8 -t UTF-16LE >"$tmp/tab"
record browserTab text/x-moz-url "$tmp/tab"
tab_id=$(newest "i['id']")
printf 'nothing restored yet' | xclip -selection clipboard >/dev/null 2>&1

start_browser() {  # start_browser NAME: opens the page; prints nothing, leaves the pid in pids
    local profile="$tmp/profile-$1"
    mkdir -p "$profile"
    case "$1" in
        chromium)
            chromium --no-sandbox --user-data-dir="$profile" --no-first-run --no-default-browser-check \
                --disable-gpu --password-store=basic --disable-features=Translate --window-size=900,700 \
                "file://$here/paste_page.html" >"$tmp/$1.log" 2>&1 &
            ;;
        firefox-esr)
            cat >"$profile/user.js" <<'PREFS'
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.shell.checkDefaultBrowser", false);
PREFS
            firefox-esr --no-remote --profile "$profile" "file://$here/paste_page.html" >"$tmp/$1.log" 2>&1 &
            ;;
    esac
    pids+=($!)
}

paste_into() {  # paste_into BROWSER: "FIELD|TEXT": what Ctrl+V inserts and the paste's text/plain
    local window title
    start_browser "$1"
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^ready' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$1 did not show the page"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 1
    xdotool mousemove --window "$window" 200 200 click 1
    sleep 0.3
    xdotool key --window "$window" --clearmodifiers ctrl+v
    for _ in $(seq 100); do
        title=$(xdotool getwindowname "$window")
        [[ $title == inserted:* ]] && break
        sleep 0.1
    done
    echo "$1: ${title:-no title}" >&2
    kill "${pids[-1]}" 2>/dev/null || true
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
    sed -e 's/^inserted://' -e 's/ types:.*$//' -e 's/ text:/|/' <<<"$title"
}

for browser in "${browsers[@]}"; do
    for clip in link tab; do
        id=$link_id
        [ $clip = tab ] && id=$tab_id
        "$pastiq" restore "$id" >/dev/null || fail "restore $clip"
        pasted=$(paste_into "$browser")
        [ "${pasted%%|*}" = "$url" ] || fail "$browser inserted \"${pasted%%|*}\" for the restored $clip, not $url"
        [ "${pasted#*|}" = "$url" ] || fail "$browser's page got \"${pasted#*|}\" as text for the restored $clip"
        echo "ok: $browser pastes the restored $clip as its address"
    done
done
"$pastiq" quit >/dev/null 2>&1 || true
