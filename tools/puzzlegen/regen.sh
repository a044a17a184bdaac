#!/bin/sh
# Redraws the code-drawn scenes and repairs them until line solving decides each one.
#   tools/puzzlegen/regen.sh [SLUG...]
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-puzzles/puzzlegen
cmake -S "$top/tools/puzzlegen" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
cd "$top/tools/puzzlegen"
python3 scenes.py "$@" | xargs "$build/nonocheck" --fix --max-flips=80
