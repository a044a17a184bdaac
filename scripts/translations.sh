#!/usr/bin/env bash
# Refreshes translations/*.ts from the game's sources with lupdate: new texts come in
# unfinished, texts gone from the sources go out. The Russian texts are the sources.
# mozaika-tool (tools/) speaks Russian only and is not scanned.
set -eu
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate 2>/dev/null || true)
if [ -z "$LUPDATE" ]; then
  bins=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)
  LUPDATE=$bins/lupdate
fi
[ -x "$LUPDATE" ] || { echo "lupdate not found: run scripts/setup.sh" >&2; exit 1; }
for ts in translations/mozaika_*.ts; do
  lang=$(basename "$ts" .ts); lang=${lang#mozaika_}
  "$LUPDATE" -silent -no-obsolete -locations none -source-language ru_RU -target-language "$lang" \
    src/app src/board src/core src/dialogs src/image src/uikit -ts "$ts"
  echo "$ts: $(grep -c '<message' "$ts") texts, $(grep -c 'type="unfinished"' "$ts") untranslated"
done
