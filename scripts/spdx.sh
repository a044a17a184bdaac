#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file of the repository the SPDX-License-Identifier line of its licence:
# the program (code, build files, scripts, translations, manual pages) is GPL-3.0-or-later, the
# content it ships (content/: puzzles' help, music, themes; the icon) CC-BY-SA-4.0, and the
# AppStream metadata CC0-1.0, as it says itself. The line goes in the file's own comment syntax
# after what must stay first (#!, <?xml ...?>, <!DOCTYPE ...>). Files whose format has no comment
# (JSON, the puzzle sources, the licence texts, Debian's changelog and copyright) are left out:
# debian/copyright names their licence.
#
#   scripts/spdx.sh           adds the line where it is missing
#   scripts/spdx.sh --check   lists the files without it (or with another licence) and fails
set -eu
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1

# The licence of a file, by its place.
licence_of() {
  case $1 in
    *.metainfo.xml*) echo CC0-1.0 ;;
    content/*.cmake | content/CMakeLists.txt) echo GPL-3.0-or-later ;;
    content/* | packaging/icons/*.svg) echo CC-BY-SA-4.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

# The comment that holds the line, "open close", or nothing when the format has none.
# lupdate rewrites the .ts file whole and drops comments, so it is named in debian/copyright.
comment_of() {
  case $1 in
    LICENSE | LICENSES/* | debian/changelog | debian/copyright | debian/source/format) ;;
    *.json | content/puzzles/*.txt | *.ts | *.png | *.bmp | *.wav | *.mid) ;;
    *.cpp | *.h) echo '//' ;;
    *.html | *.md | *.xml | *.xml.in | *.svg) echo '<!-- -->' ;;
    *.css) echo '/* */' ;;
    *.6) echo '.\"' ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | Makefile | *.txt | *.in | *.supp | .gitignore | \
      .clang-format | .ci/* | debian/*) echo '#' ;;
  esac
}

# How many of the first lines must stay above the licence line.
keep_lines() {
  local f=$1 n=0
  local first second
  first=$(sed -n 1p "$f")
  second=$(sed -n 2p "$f")
  case $first in '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) n=1 ;; esac
  [ $n -eq 1 ] && case $second in '<!DOCTYPE'*) n=2 ;; esac
  echo $n
}

missing=0
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  comment=$(comment_of "$f")
  [ -n "$comment" ] || continue
  licence=$(licence_of "$f")
  found=$(head -n 5 "$f" | sed -n 's/.*SPDX-License-Identifier: *\([A-Za-z0-9.+-]*\).*/\1/p' | head -1)
  [ "$found" = "$licence" ] && continue
  if [ $check -eq 1 ] || [ -n "$found" ]; then
    if [ -n "$found" ]; then
      echo "$f: SPDX-License-Identifier is $found, not $licence"
    else
      echo "$f: no SPDX-License-Identifier ($licence)"
    fi
    missing=1
    continue
  fi
  open=${comment%% *}
  close=
  [ "$open" != "$comment" ] && close=" ${comment#* }"
  line="$open SPDX-License-Identifier: $licence$close"
  keep=$(keep_lines "$f")
  tmp=$(mktemp "$f.XXXXXX")
  { head -n "$keep" "$f"; printf '%s\n' "$line"; tail -n +"$((keep + 1))" "$f"; } >"$tmp"
  chmod --reference="$f" "$tmp"
  mv "$tmp" "$f"
  echo "$f: $licence"
done < <(git ls-files -z)
exit $missing
