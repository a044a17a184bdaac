#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make test-sanitize: the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (any finding ends the test that shows it) in a build folder of its own.
set -eu
cd "$(dirname "$0")/.."
SAN_BUILD=${SAN_BUILD:-build-sanitize}
JOBS=${JOBS:-2}
if [ ! -f "$SAN_BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$SAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOZAIKA_SANITIZE=ON
fi
cmake --build "$SAN_BUILD" -j "$JOBS"
export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$SAN_BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS"
