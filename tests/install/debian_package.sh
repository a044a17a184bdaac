#!/usr/bin/env bash
# CPack's Debian package, built into a temporary folder from the build tree and listed.
set -u
command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb is not installed (not a Debian system)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/mozaika-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

"${CPACK:-cpack}" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb was made"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

dpkg-deb -c "$deb" >"$work/list.txt" || bad "dpkg-deb -c"
id=$MOZAIKA_APP_ID
for f in ./usr/bin/mozaika ./usr/bin/mozaika-tool ./usr/share/mozaika/default.mzc \
         ./usr/share/mozaika/WAV/10.wav ./usr/share/mozaika/help/index.html \
         ./usr/share/mozaika/help/en/index.html ./usr/share/mozaika/translations/mozaika_en.qm \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/mime/packages/$id.xml ./usr/share/icons/hicolor/scalable/apps/mozaika.svg \
         ./usr/share/icons/hicolor/256x256/apps/mozaika.png ./usr/share/man/man6/mozaika.6; do
  grep -q " $f\$" "$work/list.txt" || bad "$f is not in the package"
done
grep -E ' \./usr/bin/.' "$work/list.txt" | grep -vE ' \./usr/bin/(mozaika|mozaika-tool)$' && bad "bin holds more than the programs"
grep -q ' \./usr/local' "$work/list.txt" && bad "the package installs under /usr/local"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 fonts-dejavu-core; do
  printf '%s' "$depends" | grep -q "\b$p\b" || bad "Depends lacks $p"
done
[ "$(dpkg-deb -f "$deb" Package)" = mozaika ] || bad "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || bad "section"
exit $fail
