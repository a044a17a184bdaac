#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the splash picture: the title "Мозаика" laid out as a mosaic of coloured cells.

Usage: splash.py OUT.png

The picture is 216 by 54 pixels, the upper part of the loading panel; it is read back and
checked after writing.
"""

import os
import struct
import sys
import zlib

# Keep the source tree free of compiled helper modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Raster, darken, lighten, mix

# The main window's loading panel shows 218 x 54 and the about box 217 x 58; a picture that
# fits both is shown unscaled, so its cells stay sharp.
WIDTH, HEIGHT = 216, 54
PITCH = 6   # a 5-pixel tile and a 1-pixel joint

# МОЗАИКА in a cell font seven cells high.
LETTERS = {
    'М': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'О': ['.##.', '#..#', '#..#', '#..#', '#..#', '#..#', '.##.'],
    'З': ['.##.', '#..#', '...#', '.##.', '...#', '#..#', '.##.'],
    'А': ['.##.', '#..#', '#..#', '####', '#..#', '#..#', '#..#'],
    'И': ['#..#', '#..#', '#..#', '#.##', '##.#', '#..#', '#..#'],
    'К': ['#..#', '#..#', '#.#.', '##..', '#.#.', '#..#', '#..#'],
}
TITLE = 'МОЗАИКА'
# One board colour per letter: red, orange, green, sky blue, blue, violet, magenta.
COLOURS = [(255, 0, 0), (255, 128, 0), (0, 128, 0), (0, 128, 255), (0, 0, 255),
           (128, 0, 255), (255, 0, 255)]


def tile(r, x0, y0, colour, raised):
    for y in range(PITCH - 1):
        for x in range(PITCH - 1):
            c = colour
            if raised:
                if x == 0 or y == 0:
                    c = lighten(colour, 0.45)
                elif x == PITCH - 2 or y == PITCH - 2:
                    c = darken(colour, 0.35)
            r.set(x0 + x, y0 + y, c)


def draw():
    cols = sum(len(LETTERS[ch][0]) + 1 for ch in TITLE) - 1
    rows = 7
    grid_w, grid_h = (WIDTH - 2) // PITCH, (HEIGHT - 2) // PITCH
    ox = (WIDTH - grid_w * PITCH) // 2 + 1
    oy = (HEIGHT - grid_h * PITCH) // 2 + 1
    tx = (grid_w - cols) // 2
    ty = (grid_h - rows) // 2
    top, bottom = (250, 246, 236), (226, 232, 246)
    r = Raster(WIDTH, HEIGHT)
    r.fill(lambda x, y: mix(top, bottom, y / (HEIGHT - 1)))
    lit = set()
    left = tx
    for i, ch in enumerate(TITLE):
        for y, line in enumerate(LETTERS[ch]):
            for x, mark in enumerate(line):
                if mark == '#':
                    lit.add((left + x, ty + y, i))
        left += len(LETTERS[ch][0]) + 1
    on = {(gx, gy): i for gx, gy, i in lit}
    for gy in range(grid_h):
        for gx in range(grid_w):
            x0, y0 = ox + gx * PITCH, oy + gy * PITCH
            if (gx, gy) in on:
                tile(r, x0, y0, COLOURS[on[(gx, gy)]], True)
            else:
                # Empty cells of the board under the title, fading towards the edges.
                edge = min(gx, gy, grid_w - 1 - gx, grid_h - 1 - gy)
                tile(r, x0, y0, darken(r.get(x0, y0), 0.05 if edge > 0 else 0.02), False)
    # A frame like a board's border band.
    for x in range(WIDTH):
        for y in (0, HEIGHT - 1):
            r.set(x, y, (90, 100, 150))
    for y in range(HEIGHT):
        for x in (0, WIDTH - 1):
            r.set(x, y, (90, 100, 150))
    return r


def check_png(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('no PNG signature')
    pos, idat, size = 8, b'', None
    while pos < len(data):
        n, = struct.unpack_from('>I', data, pos)
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        crc, = struct.unpack_from('>I', data, pos + 8 + n)
        if zlib.crc32(kind + body) & 0xffffffff != crc:
            raise ValueError('bad CRC in ' + kind.decode('ascii', 'replace'))
        if kind == b'IHDR':
            size = struct.unpack_from('>II', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    if size != (WIDTH, HEIGHT) or len(zlib.decompress(idat)) != HEIGHT * (1 + WIDTH * 3):
        raise ValueError('bad picture size')


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        data = draw().png_bytes()
        check_png(data)
        os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
        tmp = argv[1] + '.tmp'
        with open(tmp, 'wb') as f:
            f.write(data)
        os.replace(tmp, argv[1])
    except (ValueError, OSError) as e:
        print('splash: ' + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
