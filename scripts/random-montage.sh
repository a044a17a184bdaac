#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes 40 random puzzles of mixed sizes, families and colour counts, renders each solved
# with `mozaika-tool render --solved` and puts the boards side by side into one PNG with
# ImageMagick's montage, to look at what the generator draws:
#   scripts/random-montage.sh OUT.png [BUILD_DIR]
# Prints one line per puzzle: its number in the montage (row by row), size, colours, family
# and the tool's line.
set -euo pipefail
out=${1:?usage: random-montage.sh OUT.png [BUILD_DIR]}
tool=${2:-build}/bin/mozaika-tool
command -v montage >/dev/null || { echo "montage (ImageMagick) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(10 15 20 25 30 40 50 60 80 100)
colours=(1 2 3 4 6 8 1 5 12 17)
motifs=(animal plant landscape vehicle thing sign ornament face)
tiles=()
for i in $(seq 0 39); do
    s=${sizes[$((i % 10))]}
    c=${colours[$(((i * 3 + i / 10) % 10))]}
    m=${motifs[$((i % 8))]}
    # Grade 2 is offered at every size in colour; black and white past 4900 cells needs 3.
    g=2
    if [ "$c" = 1 ] && [ $((s * s)) -gt 4900 ]; then g=3; fi
    line=$("$tool" generate --size "${s}x$s" --colours "$c" --grade "$g" --motif "$m" \
        --seed $((500 + i * 37)) -o "$work/$i.mzc" 2>&1 | tail -1)
    printf '%s\t%s\t%s\t%s\t%s\n' "$i" "$s" "$c" "$m" "$line"
    "$tool" render "$work/$i.mzc" 0 --size 600x600 --solved -o "$work/$i.png" 2>/dev/null
    tiles+=("$work/$i.png")
done
montage "${tiles[@]}" -tile 8x5 -geometry 300x300+4+4 -depth 8 "$out"
