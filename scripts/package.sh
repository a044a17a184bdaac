#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make package: the Debian package from a copy of the source files (those git tracks or would,
# so nothing of a build folder), built by dpkg-buildpackage in OUT_DIR, then checked: lintian
# with its pedantic hints must find no error and no warning, and hardening-check must pass on
# every program. The package's file list goes to OUT_DIR/files.txt. MAINTAINER, when not empty, names the binary package's maintainer.
#   scripts/package.sh OUT_DIR [MAINTAINER]
set -eu
cd "$(dirname "$0")/.."
out=$1
maintainer=${2:-}
version=$(dpkg-parsechangelog -S Version)
src="$out/mozaika-$version"
rm -rf "$out"
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
  [ -e "$f" ] && printf '%s\0' "$f"
done | xargs -0 cp --parents -t "$src"
(cd "$src" && MOZAIKA_MAINTAINER="$maintainer" dpkg-buildpackage -us -uc -b -j"${JOBS:-2}") >"$out/build.log" 2>&1 ||
  { tail -40 "$out/build.log"; echo "package: dpkg-buildpackage failed, see $out/build.log"; exit 1; }
deb=$(ls "$out"/mozaika_"$version"_*.deb)
echo "packages: $(cd "$out" && ls mozaika*_"$version"_*.deb | tr '\n' ' ')"
for d in "$out"/mozaika*_"$version"_*.deb; do
  echo "--- $(basename "$d")"
  dpkg-deb -c "$d"
done >"$out/files.txt"
status=0
echo "--- lintian --pedantic"
lintian --pedantic --info --display-info --fail-on error,warning "$out"/mozaika_"$version"_*.changes || status=1
echo "--- hardening-check"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
# Control-flow protection is asked only of the programs' own code: Debian 12's C start files
# carry no CET notes, so the linker drops them from every program there (/usr/bin/ls too).
hardening-check --nocfprotection "$work"/usr/games/* "$work"/usr/libexec/mozaika/* || status=1
exit $status
