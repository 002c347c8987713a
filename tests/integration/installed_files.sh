#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program and the files a desktop reads, each checked by its own validator: installed
# into a private prefix from the build, the desktop entry validated and pointing at a program that
# answers, the AppStream metadata valid and launching that entry, the icon where the entry's name finds it (as SVG and at the fixed sizes), the D-Bus service starting the installed program,
# the manual page rendering without warnings, and the shell completion completing commands. The
# German and French texts of the entry, the metadata and the manual page are checked as well.
# usage: installed_files.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1
source_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"

desktop="$share/applications/org.pastiq.Pastiq.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
[ -f "$share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$desktop").svg" ] || fail "no icon for the entry"
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/org.pastiq.Pastiq.png"
    [ "$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$png")" = "$size $size" ] ||
        fail "icon at $size: $png"
done
# Every text a menu shows, in each group (the actions' names too), in German and French.
/usr/bin/python3 - "$desktop" <<'PY' || fail "desktop entry's translations"
import configparser, sys
entry = configparser.ConfigParser(interpolation=None)
entry.optionxform = str
entry.read(sys.argv[1], encoding="utf-8")
for group in entry.sections():
    for key in ("Name", "GenericName", "Comment", "Keywords"):
        if key not in entry[group]:
            continue
        for lang in ("de", "fr"):
            text = entry[group].get(f"{key}[{lang}]", "").strip()
            assert text, f"[{group}] has no {key}[{lang}]"
            if key != "Name" or group != "Desktop Entry":
                assert text != entry[group][key], f"[{group}] {key}[{lang}] is the English text"
PY
for exec in $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | sort -u); do
    [ "$exec" = pastiq ] || fail "the entry runs $exec"
done
metainfo="$share/metainfo/org.pastiq.Pastiq.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metadata"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" || fail "metadata's launchable"
# The release it names is the changelog's newest, version and date.
/usr/bin/python3 - "$metainfo" "$source_dir/debian/changelog" <<'PY' || fail "metadata's release"
import email.utils, re, sys
import xml.etree.ElementTree as ET
release = ET.parse(sys.argv[1]).getroot().find("releases/release")
changelog = open(sys.argv[2]).read()
version = re.match(r"pastiq \(([^)]*)\)", changelog).group(1)
date = email.utils.parsedate_to_datetime(re.search(r"^ -- .*?>  (.*)$", changelog, re.M).group(1)).date()
assert (release.get("version"), release.get("date")) == (version, date.isoformat()), (release.attrib, version, date)
PY
# The smallest screen it asks for is the window's own smallest size (its shorter side).
/usr/bin/python3 - "$metainfo" "$source_dir/src/ui/qml/Main.qml" <<'PY' || fail "metadata's display length"
import re, sys
import xml.etree.ElementTree as ET
asked = ET.parse(sys.argv[1]).getroot().find("requires/display_length")
qml = open(sys.argv[2]).read()
smallest = min(int(re.search(r"minimum%s:\s*(\d+)" % side, qml).group(1)) for side in ("Width", "Height"))
assert asked is not None and asked.get("compare") == "ge" and int(asked.text) == smallest, (asked, smallest)
PY
# Each text a software centre shows (name, summary, every paragraph and list item, captions,
# keywords) has its German and French version beside it, and the summaries are translated.
/usr/bin/python3 - "$metainfo" <<'PY' || fail "metadata's translations"
import sys, xml.etree.ElementTree as ET
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
root = ET.parse(sys.argv[1]).getroot()
summary = {s.get(LANG): (s.text or "").strip() for s in root.findall("summary")}
for lang in ("de", "fr"):
    assert summary.get(lang) and summary[lang] != summary[None], f"no {lang} summary"
parents = [root, root.find("description"), root.find("keywords")]
parents += root.findall("description/ul") + root.findall("screenshots/screenshot")
for parent in parents:
    for tag in ("name", "summary", "p", "li", "caption", "keyword"):
        english = [e for e in parent.findall(tag) if e.get(LANG) is None]
        for lang in ("de", "fr"):
            translated = [e for e in parent.findall(tag) if e.get(LANG) == lang]
            assert len(translated) == len(english), f"{len(english)} <{tag}>, {len(translated)} in {lang}"
            assert all((e.text or "").strip() for e in translated), f"an empty <{tag}> in {lang}"
PY
# Each screenshot is a picture kept in data/screenshots (published under the site), at the size the
# metadata gives; none is kept that the metadata does not show.
/usr/bin/python3 - "$metainfo" "$source_dir/data/screenshots" <<'PY' || fail "screenshots"
import os, struct, sys, xml.etree.ElementTree as ET
shots = ET.parse(sys.argv[1]).getroot().findall("screenshots/screenshot")
assert [s.get("type") for s in shots].count("default") == 1, "one default screenshot"
named = set()
for shot in shots:
    image = shot.find("image")
    assert (shot.findtext("caption") or "").strip(), "a caption for " + image.text
    assert image.text.startswith("https://"), image.text
    name = image.text.rsplit("/", 1)[1]
    with open(os.path.join(sys.argv[2], name), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", name + " is not a PNG"
    size = struct.unpack(">II", head[16:24])
    assert size == (int(image.get("width")), int(image.get("height"))), f"{name} is {size}"
    named.add(name)
kept = set(os.listdir(sys.argv[2]))
assert kept == named, f"not shown: {sorted(kept - named)}"
PY
[[ "$(DISPLAY= "$prefix/bin/pastiq" --version)" =~ ^pastiq\ [0-9.]+$ ]] || fail "installed --version"

service="$share/dbus-1/services/org.pastiq.Pastiq.service"
grep -qx "Name=org.pastiq.Pastiq" "$service" || fail "service name"
exec_line=$(sed -n 's/^Exec=//p' "$service")
# The prefix the build was made for (where a package puts the program), not this test's.
[[ "$exec_line" == /*/bin/pastiq ]] || fail "the service runs '$exec_line'"

page="$share/man/man1/pastiq.1.gz"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "quick-search" || fail "manual page lacks the commands"
# The translations where man looks for a German or French reader, rendering as cleanly, with a
# NAME line whatis reads, in their own language, and describing the same commands, options, files
# and variables as the English page (the tag of every item is kept as it is).
tags() { zcat "$1" | sed -n '/^\.TP/{n;p}'; }
for lang_words in "de:BEFEHLE:Zwischenablage" "fr:COMMANDES:presse-papiers"; do
    IFS=: read -r lang heading word <<<"$lang_words"
    translated="$share/man/$lang/man1/pastiq.1.gz"
    found=$(MANPATH="$share/man" LC_ALL=C.UTF-8 man -L "$lang" -w pastiq) || fail "man -L $lang finds no page"
    [ "$found" = "$translated" ] || fail "man -L $lang finds $found"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$translated" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$lang manual page: $warnings"
    warnings=$(zcat "$translated" | groff -ww -z -man -K utf8 2>&1)
    [ -z "$warnings" ] || fail "$lang manual page (groff): $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$translated" 2>/dev/null | grep -qx "$heading" || fail "$lang manual page lacks $heading"
    whatis_line=$(lexgrog "$translated") || fail "whatis cannot read the $lang manual page"
    [[ "$whatis_line" == *": \"pastiq - "*"$word"* ]] || fail "$lang NAME line: $whatis_line"
    ! zgrep -q "@[A-Z_]*@" "$translated" || fail "$lang manual page not configured"
    [ "$(tags "$translated")" = "$(tags "$page")" ] ||
        fail "$lang manual page out of step: $(diff <(tags "$page") <(tags "$translated") | grep '^[<>]' | head -3)"
done

completion="$share/bash-completion/completions/pastiq"
words=$(bash -c 'source "$1"; COMP_WORDS=(pastiq qu); COMP_CWORD=1; _pastiq; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "quit quick-search" ] || [ "$words" = "quick-search quit" ] || fail "completion of 'qu': $words"
words=$(bash -c 'source "$1"; COMP_WORDS=(pastiq auto-sync laptop o); COMP_CWORD=3; _pastiq; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "on off" ] || fail "completion of auto-sync's switch: $words"
# zsh's and fish's, where those shells are here to read them.
for shell_file in "zsh:$share/zsh/vendor-completions/_pastiq" "fish:$share/fish/vendor_completions.d/pastiq.fish"; do
    [ -f "${shell_file#*:}" ] || fail "missing ${shell_file#*:}"
    if command -v "${shell_file%%:*}" >/dev/null; then
        "${shell_file%%:*}" -n "${shell_file#*:}" || fail "${shell_file#*:} does not parse"
    fi
done
echo "installed files ok"
