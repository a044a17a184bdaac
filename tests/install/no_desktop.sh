#!/usr/bin/env bash
# Without a display the game says in one line, in the locale's language, that it needs a
# desktop and exits with 1, both when none is named and when the named one cannot be reached.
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
exit $fail
