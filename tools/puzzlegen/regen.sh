#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Redraws the code-drawn scenes and repairs them until line solving decides each one.
#   tools/puzzlegen/regen.sh [SLUG...]
set -e
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build
[ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target mozaika-tool >/dev/null
cd "$top/tools/puzzlegen"
python3 scenes.py "$@" | xargs -r "$build/bin/mozaika-tool" fix --max-changes 80
