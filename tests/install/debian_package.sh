#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package in debian/ against the sources it packages: the version of its
# changelog is the program's, every build dependency it names exists (all are installed on a
# machine that built this tree), and its copyright file is machine-readable and describes
# files that exist with licences it spells out. `make package` builds the package itself and
# runs lintian and hardening-check on it (minutes, so not here).
set -u
command -v dpkg-parsechangelog >/dev/null || { echo "skipped: dpkg-dev is not installed (not a Debian system)"; exit 77; }
src=$SOURCE_DIR
fail=0
bad() { echo "FAIL: $*"; fail=1; }

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version) || bad "debian/changelog does not parse"
[ "$version" = "$MOZAIKA_VERSION" ] || bad "debian/changelog is at $version, the program at $MOZAIKA_VERSION"
(cd "$src" && dpkg-checkbuilddeps) || bad "debian/control names build dependencies this machine lacks"

# debian/copyright: the files of each Files paragraph exist, and each licence named there has a
# paragraph of its own with its text.
copyright="$src/debian/copyright"
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  bad "debian/copyright is not in the machine-readable format"
patterns=$(awk '/^Files:/ {sub(/^Files:/, ""); files = 1} files && /^ / || /^Files:/ {print} !/^ / && !/^Files:/ {files = 0}' "$copyright" |
  tr ' ' '\n' | grep -v '^$' | grep -vx 'Files:')
files=$(cd "$src" && git ls-files --cached --others --exclude-standard 2>/dev/null || find . -type f | sed 's|^\./||')
set -f
for p in $patterns; do
  [ "$p" = '*' ] && continue
  regex=$(printf '%s' "$p" | sed -e 's/[.[\^$+?(){}|]/\\&/g' -e 's/\*/.*/g')
  printf '%s\n' "$files" | grep -qx "$regex" || bad "debian/copyright names '$p', which matches no file"
done
set +f
used=$(awk '/^Files:/ {f = 1} /^$/ {f = 0} f && /^License:/ {print $2}' "$copyright" | sort -u)
for l in $used; do
  awk -v l="$l" '/^Files:/ {f = 1} /^$/ {f = 0} !f && $1 == "License:" && $2 == l {found = 1} END {exit !found}' \
    "$copyright" || bad "debian/copyright has no text for the licence $l"
done
for l in GPL-3.0-or-later CC-BY-SA-4.0; do
  [ -s "$src/LICENSES/$l.txt" ] || bad "LICENSES/$l.txt is missing"
done
cmp -s "$src/LICENSE" "$src/LICENSES/GPL-3.0-or-later.txt" || bad "LICENSE is not the GPL's text"
exit $fail
