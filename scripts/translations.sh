#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes translations/*.ts from the game's sources with lupdate: new texts come in
# unfinished, texts gone from the sources go out. The Russian texts are the sources.
# mozaika-tool's texts (tools/mozaika-tool) are in the same files: its half without Qt reads
# the compiled translation itself.
# --check leaves the files alone and fails when the sources hold a text a .ts lacks or leaves
# untranslated.
set -eu
cd "$(dirname "$0")/.."
check=
[ "${1:-}" = --check ] && check=1
LUPDATE=$(command -v lupdate 2>/dev/null || true)
if [ -z "$LUPDATE" ]; then
  bins=$(qtpaths6 --query QT_HOST_BINS 2>/dev/null || echo /usr/lib/qt6/bin)
  LUPDATE=$bins/lupdate
fi
[ -x "$LUPDATE" ] || { echo "lupdate not found: run scripts/setup.sh" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for ts in translations/mozaika_*.ts; do
  lang=$(basename "$ts" .ts); lang=${lang#mozaika_}
  out=$ts
  [ -n "$check" ] && { cp "$ts" "$tmp/"; out=$tmp/$(basename "$ts"); }
  "$LUPDATE" -silent -no-obsolete -locations none -source-language ru_RU -target-language "$lang" \
    src tools/mozaika-tool -ts "$out"
  left=$(grep -c 'type="unfinished"' "$out" || true)
  echo "$ts: $(grep -c '<message' "$out") texts, $left untranslated"
  if [ -n "$check" ] && { [ "$left" -gt 0 ] || ! cmp -s "$ts" "$out"; }; then
    echo "$ts is not up to date with the sources: run make translations and translate" >&2
    status=1
  fi
done
exit $status
