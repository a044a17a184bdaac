#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the solution pictures of a collection side by side into one PNG, to look at what the
generator makes: montage.py IN.mzc OUT.png [COLUMNS]. Prints each tile's number and name."""
import struct
import sys
import zlib

COLORS = [0xFFFFFF, 0x000000, 0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x404080, 0x0080FF,
          0x800080, 0xC080FF, 0xA00000, 0x008080, 0xFF0080, 0xFF8000, 0xFF00FF, 0xFFFF00,
          0x00FF00, 0xF0CAA6]  # $00BBGGRR
RECORD = 10044
TILE = 204  # pixels per tile side, the picture scaled to fit


def rgb(v):
    c = COLORS[v] if v < len(COLORS) else 0x808080
    return (c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                              0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    data = open(sys.argv[1], "rb").read()
    cols = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    recs = [data[i:i + RECORD] for i in range(0, len(data) - RECORD + 1, RECORD)]
    rows_n = (len(recs) + cols - 1) // cols
    W, H = cols * (TILE + 4), rows_n * (TILE + 4)
    img = [[128] * (3 * W) for _ in range(H)]
    for k, r in enumerate(recs):
        w, h = r[41], r[42]
        pic = r[44:]
        cell = max(1, min(TILE // w, TILE // h))
        ox, oy = (k % cols) * (TILE + 4) + 2, (k // cols) * (TILE + 4) + 2
        for y in range(TILE):
            for x in range(TILE):
                cx, cy = x // cell, y // cell
                v = pic[cx * 100 + cy] if cx < w and cy < h else None
                col = rgb(v) if v is not None else (200, 200, 200)
                img[oy + y][3 * (ox + x):3 * (ox + x) + 3] = col
        name = r[0:20].split(b"\0")[0].decode("cp1251", "replace")
        print(k, f"{w}x{h}", name)
    open(sys.argv[2], "wb").write(png(W, H, img))


main()
