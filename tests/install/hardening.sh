#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs of an optimised build carry the hardening CMake gives them: position-independent,
# stack protector, fortified functions, read-only relocations bound at start. Control-flow
# protection is left out: Debian 12's C start files carry no CET notes, so no program there has
# it whole.
set -u
[ "${MOZAIKA_HARDENED:-0}" = 1 ] || { echo "skipped: this build is not hardened (Debug or sanitized)"; exit 77; }
command -v hardening-check >/dev/null || { echo "skipped: hardening-check (devscripts) is not installed"; exit 77; }
hardening-check --nocfprotection "$BUILD_DIR"/bin/mozaika "$BUILD_DIR"/bin/mozaika-tool \
  "$BUILD_DIR"/bin/mozaika-convert "$BUILD_DIR"/bin/mozaika-render
