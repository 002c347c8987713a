#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation catalogues are whole and current: lupdate over today's sources finds no text the
# catalogues lack and none they keep for nothing (scripts/update-translations.sh brings them up to
# date), every message is translated, and each translation keeps its source's placeholders (%1, %n …)
# so no number or name goes missing from a sentence.
# usage: translations.sh SOURCE-ROOT
set -euo pipefail
root=$(realpath "$1")
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || { echo "needs lupdate (qt6-l10n-tools)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$root"/translations/pastiq_*.ts "$tmp/"
cp "$root/scripts/update-translations.sh" "$tmp/update.sh"
mkdir -p "$tmp/scripts" && mv "$tmp/update.sh" "$tmp/scripts/update-translations.sh"
mkdir -p "$tmp/translations" && mv "$tmp"/pastiq_*.ts "$tmp/translations/"
ln -s "$root/src" "$tmp/src"
"$tmp/scripts/update-translations.sh" "$lupdate"
/usr/bin/python3 - "$root/translations" "$tmp/translations" <<'PY'
import glob, os, re, sys
import xml.etree.ElementTree as ET

def messages(path):
    out = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            out[(name, message.findtext("source"), message.findtext("comment") or "")] = message
    return out

placeholder = re.compile(r"%(?:L?\d+|n)")
failures = []
for committed in sorted(glob.glob(os.path.join(sys.argv[1], "pastiq_*.ts"))):
    language = os.path.basename(committed)
    kept = messages(committed)
    current = messages(os.path.join(sys.argv[2], language))
    for key in sorted(set(current) - set(kept)):
        failures.append("%s lacks %r (%s): run scripts/update-translations.sh" % (language, key[1], key[0]))
    for key in sorted(set(kept) - set(current)):
        failures.append("%s keeps %r (%s), which no source has any more" % (language, key[1], key[0]))
    for (context, source, _), message in sorted(kept.items(), key=lambda item: item[0]):
        translation = message.find("translation")
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        if translation.get("type") == "unfinished" or not all(f.strip() for f in forms):
            failures.append("%s: %r (%s) is not translated" % (language, source, context))
            continue
        wanted = set(placeholder.findall(source))
        for form in forms:
            if set(placeholder.findall(form)) != wanted:
                failures.append("%s: %r (%s) translated as %r, placeholders differ" % (language, source, context, form))
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
PY
echo "PASS: the catalogues are current, complete and keep every placeholder"
