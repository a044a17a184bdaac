#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a temporary prefix: the layout a desktop expects, the metadata valid,
# and the installed game, in folders made read-only and with a temporary home, starts, finds
# its collection and data in ../share/mozaika, and keeps the player's files in the home's data
# folder: it saves a game at the desktop's close, resumes it at the next start, and leaves the
# installation as it was. The game knows it is installed by where its data lies, so even root's
# game, which could write through the read-only bits, leaves its folders alone; root also
# starts it once as the user "nobody" where it can.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/mozaika-install.XXXXXX")
game_pid=
# The game runs under timeout: the game goes first, since killing timeout alone leaves it running.
stop_game() {
  pkill -KILL -P "$1" 2>/dev/null
  kill -9 "$1" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && stop_game "$game_pid"
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

prefix="$work/prefix"
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

id=$MOZAIKA_APP_ID
for f in games/mozaika games/mozaika-tool libexec/mozaika/mozaika-convert libexec/mozaika/mozaika-render \
         share/mozaika/default.mzc share/mozaika/theme.lst share/mozaika/Ptheme.lst \
         share/mozaika/splash.png share/mozaika/help/index.html share/mozaika/help/en/index.html \
         share/mozaika/translations/mozaika_en.qm share/mozaika/midi/0.mid \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/icons/hicolor/scalable/apps/mozaika.svg \
         share/man/man6/mozaika.6 share/man/man6/mozaika-tool.6 \
         share/man/ru/man6/mozaika.6 share/man/ru/man6/mozaika-tool.6; do
  [ -s "$prefix/$f" ] || bad "$f is not installed"
done
for n in 0 1 2 3 4 5 6 7 8 9 10; do
  [ -s "$prefix/share/mozaika/WAV/$n.wav" ] || bad "WAV/$n.wav is not installed"
done
ls "$prefix"/share/mozaika/skins/*/skin.mzs >/dev/null 2>&1 || bad "no theme is installed"
for s in $ICON_SIZES; do
  png="$prefix/share/icons/hicolor/${s}x${s}/apps/mozaika.png"
  # The PNG's own header holds its size: bytes 16..23, width and height big-endian.
  size=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${s}x${s}" ] || bad "icon ${s}x${s} is '$size'"
done
[ -x "$prefix/games/mozaika" ] && [ -x "$prefix/games/mozaika-tool" ] || bad "the programs are not executable"
# Nothing of the build tree or the test suite goes along, and games go where games do.
extra=$(find "$prefix/games" -type f ! -name mozaika ! -name mozaika-tool)
[ -z "$extra" ] || bad "games holds more than the programs: $extra"
[ -e "$prefix/bin" ] && bad "something is installed in bin: $(ls "$prefix/bin")"

grep -q '^Categories=Game;LogicGame;$' "$prefix/share/applications/$id.desktop" || bad "desktop entry category"
grep -q '^Name\[ru\]=Мозаика$' "$prefix/share/applications/$id.desktop" || bad "desktop entry Russian name"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || bad "desktop-file-validate"
else
  echo "note: desktop-file-validate is not installed, the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || bad "appstreamcli validate"
else
  echo "note: appstreamcli is not installed, the AppStream metadata is not validated"
fi
if command -v update-mime-database >/dev/null; then
  # A copy of the MIME folder compiled on its own: the types must come out with their globs.
  cp -r "$prefix/share/mime" "$work/mime"
  update-mime-database "$work/mime" >/dev/null || bad "update-mime-database"
  for pair in "mzc application/x-mozaika-collection" "mzs application/x-mozaika-saved-game" \
              "non application/x-nonogram"; do
    set -- $pair
    grep -q "^$2:\*\.$1$" "$work/mime/globs" || bad "*.$1 is not $2"
  done
fi
if command -v man >/dev/null; then
  for page in man6/mozaika man6/mozaika-tool ru/man6/mozaika ru/man6/mozaika-tool; do
    out=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/$page.6" 2>&1 >/dev/null)
    [ -z "$out" ] || bad "man page $page: $out"
  done
fi

chmod -R a-w "$prefix"
as=
home="$work/home"
runtime="$work"
mkdir -p "$home"
user="$home/.local/share/mozaika"
# Every file of the installation with its size and time: what the game must not change.
installed() { (cd "$prefix" && find . -printf '%p %s %T@\n' | LC_ALL=C sort); }
installed >"$work/installed-before.txt"

"$prefix/games/mozaika-tool" info "$prefix/share/mozaika/default.mzc" >"$work/info.txt" 2>&1 ||
  bad "installed mozaika-tool cannot read the installed collection"
puzzles=$(wc -l <"$work/info.txt")
"$prefix/games/mozaika-tool" render "$prefix/share/mozaika/default.mzc" 0 --size 400x300 \
  -o "$work/board.png" >"$work/render.txt" 2>&1 || { cat "$work/render.txt"; bad "installed mozaika-tool cannot render"; }
[ -s "$work/board.png" ] || bad "render wrote no picture"
# The commands mozaika-tool hands on to mozaika-convert in libexec.
"$prefix/games/mozaika-tool" export-non "$prefix/share/mozaika/default.mzc" 0 >"$work/puzzle.non" 2>&1 ||
  { cat "$work/puzzle.non"; bad "installed mozaika-tool cannot export a puzzle"; }
grep -q '^width ' "$work/puzzle.non" || bad "export-non wrote no puzzle"
# The installed tool speaks English from the installed translation, in both its halves.
for cmd in "info $work/none.mzc" "export-non $work/none.mzc 0"; do
  said=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 "$prefix/games/mozaika-tool" \
         $cmd 2>&1)
  [ "$said" = "File \"$work/none.mzc\" not found." ] || bad "installed mozaika-tool $cmd in English said: $said"
done

# One start of the installed game: it reports where it found its files once its start-up is
# over and waits for the player; there it is closed the way a desktop closes it (SIGTERM),
# which saves a game in progress. $1 is the report file; $speak is the locale it runs in.
speak=LANG=C.UTF-8
play() {
  # A game that does not close in time is killed: the check fails instead of hanging. (In the
  # foreground mode timeout hands the closing signal to the game once, as a desktop sends it.)
  timeout --foreground -s KILL 60 $as env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u LC_ALL \
    -u LC_MESSAGES -u LANGUAGE $speak HOME="$home" \
    XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen MOZAIKA_STARTUP_REPORT=1 \
    "$prefix/games/mozaika" >"$1" 2>"$1.stderr" &
  game_pid=$!
  for _ in $(seq 1 300); do
    grep -q '^window:' "$1" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$game_pid" 2>/dev/null
  wait "$game_pid"
  local rc=$?
  game_pid=
  [ "$rc" -eq 0 ] || { bad "the game did not close normally at SIGTERM (exit $rc)"; cat "$1.stderr"; }
}
value() { sed -n "s/^$2: //p" "$1"; }
uses() { tr -d '\r' <"$user/param.ini" 2>/dev/null | sed -n 's/^Use=//p'; }

# The first start: no saved game, so it waits in the selection of a new one.
play "$work/report.txt"
echo "--- the installed game reported:"; cat "$work/report.txt"
report="$work/report.txt"
want_folder=$(cd "$prefix/share/mozaika" && pwd -P)
[ "$(value "$report" folder)" = "$want_folder" ] || { bad "data folder"; cat "$report.stderr"; }
[ "$(value "$report" files)" = "$user" ] || bad "the player's files are in '$(value "$report" files)', not in $user"
[ "$(value "$report" collection)" = "$want_folder/default.mzc" ] || bad "collection"
[ "$(value "$report" puzzles)" = "$puzzles" ] && [ "$puzzles" -gt 0 ] || bad "puzzles: $(value "$report" puzzles), the tool lists $puzzles"
[ "$(value "$report" sounds)" = yes ] || bad "sounds not found"
[ "$(value "$report" help)" = yes ] || bad "help not found"
# The window's icon, built into the game, in every size rendered.
[ "$(value "$report" icon)" = "$ICON_SIZES" ] || bad "window icon sizes '$(value "$report" icon)', not '$ICON_SIZES'"
[ "$(value "$report" menus)" = "Игра|Правка|Вид|Помощь" ] || bad "menus in C.UTF-8: '$(value "$report" menus)'"
[ "$(value "$report" window)" = TFSelectForm ] || bad "first start shows '$(value "$report" window)', not the selection"
[ "$(uses)" = 1 ] || bad "the start was not counted in $user/param.ini"
for f in theme.lst Ptheme.lst; do
  cmp -s "$prefix/share/mozaika/$f" "$user/$f" || bad "$f was not copied into the player's folder"
done
[ -d "$user/skins" ] || bad "the player's themes folder was not made"

# A game saved earlier by the player, 100 seconds into the collection's first puzzle; the
# player's settings say to replace it at the close without asking.
printf '[SaveLoad]\r\nQuerySave=0\r\n' >>"$user/param.ini"
{ head -c 10044 "$prefix/share/mozaika/default.mzc"; head -c $((10000 + 2 * 2626)) /dev/zero
  printf '\144\000\000\000'; } >"$user/quick.mzs"
seconds() { od -An -tu4 -j25296 -N4 "$user/quick.mzs" | tr -d ' '; }
play "$work/report2.txt"
[ "$(value "$work/report2.txt" window)" = game ] || bad "the saved game was not resumed: '$(value "$work/report2.txt" window)'"
[ "$(stat -c %s "$user/quick.mzs")" = 25300 ] && [ "$(seconds)" -gt 100 ] ||
  bad "the game was not saved at the close: $(stat -c %s "$user/quick.mzs") bytes, $(seconds) s"
cmp -s -n 10044 "$prefix/share/mozaika/default.mzc" "$user/quick.mzs" || bad "the saved game holds another puzzle"
saved=$(seconds)
# An English desktop gets the installed English translation.
speak=LANG=en_US.UTF-8
play "$work/report3.txt"
speak=LANG=C.UTF-8
[ "$(value "$work/report3.txt" language)" = en ] &&
  [ "$(value "$work/report3.txt" menus)" = "Game|Edit|View|Help" ] ||
  bad "in en_US.UTF-8: language '$(value "$work/report3.txt" language)', menus '$(value "$work/report3.txt" menus)'"
[ "$(value "$work/report3.txt" window)" = game ] || bad "the game saved at the close was not resumed"
[ "$(seconds)" -gt "$saved" ] || bad "the resumed game was not saved again"
[ "$(uses)" = 3 ] || bad "three starts counted as '$(uses)'"

# Root also starts it as an ordinary user. (An ordinary user's run above did so already.)
if [ "$(id -u)" -ne 0 ]; then
  :
elif id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  chmod a+rx "$work"
  home="$work/nobody-home" runtime="$work/nobody-home/run" user="$work/nobody-home/.local/share/mozaika"
  mkdir -p "$runtime" && chmod 700 "$runtime" && chown -R nobody "$home"
  as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  play "$work/report-nobody.txt"
  [ "$(value "$work/report-nobody.txt" files)" = "$user" ] ||
    bad "as an ordinary user the player's files are in '$(value "$work/report-nobody.txt" files)'"
  [ "$(uses)" = 1 ] || bad "an ordinary user's start was not counted in $user/param.ini"
else
  echo "note: no user 'nobody' or no setpriv: the game was not started as an ordinary user"
fi

installed >"$work/installed-after.txt"
diff "$work/installed-before.txt" "$work/installed-after.txt" || bad "the game changed its installation"

# The build folder keeps its data beside the program.
HOME="$home" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen MOZAIKA_STARTUP_REPORT=1 \
  timeout -s KILL 30 "$BUILD_DIR/bin/mozaika" >"$work/build-report.txt" 2>/dev/null &
game_pid=$!
for _ in $(seq 1 300); do
  grep -q '^window:' "$work/build-report.txt" && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
stop_game "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=
[ "$(sed -n 's/^folder: //p' "$work/build-report.txt")" = "$(cd "$BUILD_DIR/bin" && pwd -P)" ] ||
  bad "the build folder's game does not read its own folder"
[ "$(sed -n 's/^files: //p' "$work/build-report.txt")" = "$(cd "$BUILD_DIR/bin" && pwd -P)" ] ||
  bad "the build folder's game does not keep the player's files beside it"

exit $fail
