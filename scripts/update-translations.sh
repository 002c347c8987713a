#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings the translation catalogues in translations/ up to date with the texts of src/ (C++ and
# QML): new texts are added unfinished, texts gone are dropped. Run after changing visible texts; the
# translations_current test fails until it is run.
# usage: scripts/update-translations.sh [LUPDATE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
cd "$root"
for ts in translations/pastiq_*.ts; do
    language=$(basename "$ts" .ts)
    language=${language#pastiq_}
    "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$language" \
        -extensions cpp,h,qml -I src src -ts "$ts"
done
