#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make fuzz: builds the fuzz targets of tests/fuzz with clang's libFuzzer (sanitized) in a
# build folder of their own, seeds them from the program files of the main build, and runs
# each for FUZZ_SECONDS. The corpora grow in FUZZ_BUILD/fuzz/corpus between runs; an input
# that fails is kept in FUZZ_BUILD/fuzz/ as crash-*, leak-* or timeout-*.
set -eu
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-2}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, the fuzz targets are not built (scripts/setup.sh installs it)."
  exit 0
fi
if [ ! -f "$FUZZ_BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$FUZZ_BUILD" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOZAIKA_FUZZ=ON -DMOZAIKA_SEED_BIN_DIR="$PWD/$BUILD/bin"
fi
cmake --build "$FUZZ_BUILD" -j "$JOBS" --target fuzzers

out="$FUZZ_BUILD/fuzz"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The largest input each reader is given: a few records, one saved game, a theme picture.
declare -A maxlen=([collection]=40200 [savedgame]=26000 [non]=16384 [xml]=32768 [ini]=8192 [leaders]=8192
                   [theme]=16384 [midi]=20000 [update]=4096)
failed=()
for t in collection savedgame non xml ini leaders theme midi update; do
  mkdir -p "$out/corpus/$t"
  echo "fuzz: $t for ${FUZZ_SECONDS} s"
  if ! "$out/fuzz_$t" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
      -max_len="${maxlen[$t]}" -print_final_stats=1 -artifact_prefix="$out/" \
      "$out/corpus/$t" "$out/seeds/$t" >"$out/$t.log" 2>&1; then
    failed+=("$t")
    tail -40 "$out/$t.log"
  fi
  grep -E "stat::number_of_executed_units|Done" "$out/$t.log" | tr '\n' ' '; echo
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]} (inputs kept in $out/)"
  exit 1
fi
