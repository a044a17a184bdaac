#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the game says in one line, in the locale's language, that it needs a
# desktop and exits with 1, both when none is named and when the named one cannot be reached;
# --help and --version answer there all the same, in the locale's language, and exit with 0.
set -u
game="$BUILD_DIR/bin/mozaika"
fail=0
# In the locale's language: $said is what the line must hold.
said='нужен графический рабочий стол'
check() {
  local what=$1; shift
  local err rc
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG=${LANG_FOR_CHECK:-C.UTF-8} "$@" timeout 20 "$game" 2>&1 >/dev/null)
  rc=$?
  if [ "$rc" -ne 1 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
     ! printf '%s' "$err" | grep -q "$said"; then
    echo "FAIL ($what): exit $rc, said:"; printf '%s\n' "$err"; fail=1
  fi
}
check "no display named"
check "display not reachable" DISPLAY=:9917
check "wayland not reachable" WAYLAND_DISPLAY=mozaika-none-9917 XDG_RUNTIME_DIR=/nonexistent
LANG_FOR_CHECK=en_US.UTF-8 said='needs a graphical desktop'
check "English, no display named"
check "English, display not reachable" DISPLAY=:9917
# $1 the option, $2 the locale, $3 what the first line must be, $4 what the answer must hold.
answers() {
  local out rc
  out=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG=$2 timeout 20 "$game" "$1" 2>&1)
  rc=$?
  if [ "$rc" -ne 0 ] || [ "$(printf '%s\n' "$out" | head -1)" != "$3" ] ||
     ! printf '%s' "$out" | grep -q -- "$4"; then
    echo "FAIL ($1 in $2): exit $rc, said:"; printf '%s\n' "$out"; fail=1
  fi
}
answers --help C.UTF-8 'Использование: mozaika [ФАЙЛ]' 'графический рабочий стол'
answers --help en_US.UTF-8 'Usage: mozaika [FILE]' '--version  version and licence'
answers -h en_US.UTF-8 'Usage: mozaika [FILE]' 'graphical desktop'
answers --version C.UTF-8 "mozaika $MOZAIKA_VERSION" 'GPL-3.0-or-later'
answers --version en_US.UTF-8 "mozaika $MOZAIKA_VERSION" 'free software'
exit $fail
