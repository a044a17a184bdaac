# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders puzzle sources into one PNG contact sheet, to look at the pictures as a player will.

    python3 preview.py OUT.png FILE.txt...
"""
import struct
import sys
import zlib

RGB = {0: (255, 255, 255), 1: (0, 0, 0), 2: (255, 0, 0), 3: (0, 128, 0), 4: (255, 255, 0),
       5: (0, 0, 255), 6: (128, 64, 64), 7: (255, 128, 0), 8: (128, 0, 128), 9: (255, 128, 192),
       10: (0, 0, 160), 11: (128, 128, 0), 12: (128, 0, 255), 13: (0, 128, 255),
       14: (255, 0, 255), 15: (0, 255, 255), 16: (0, 255, 0), 17: (166, 202, 240)}


def read(path):
    head, rows, in_head = {}, [], True
    for line in open(path, encoding='utf-8').read().splitlines():
        if in_head:
            if not line.strip():
                in_head = False
            else:
                k, _, v = line.partition(':')
                head[k.strip()] = v.strip()
        elif line:
            rows.append(line)
    if 'palette' in head:
        m = {i.split('=')[0]: int(i.split('=')[1]) for i in head['palette'].split()}
    else:
        m = {'#': 1}
        m.update({chr(ord('a') + c - 1): c for c in range(1, 18)})
    return [[0 if ch in '. ' else m[ch] for ch in r] for r in rows]


def png(path, w, h, px):
    raw = b''.join(b'\0' + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def main():
    out, files = sys.argv[1], sys.argv[2:]
    pics = [read(f) for f in files]
    tile, cols = 210, 5
    rows = (len(pics) + cols - 1) // cols
    W, H = cols * tile, rows * tile
    px = [(200, 200, 200)] * (W * H)
    for i, p in enumerate(pics):
        ph, pw = len(p), len(p[0])
        s = max(1, (tile - 10) // max(pw, ph))
        ox, oy = (i % cols) * tile + 5, (i // cols) * tile + 5
        for y in range(ph):
            for x in range(pw):
                c = RGB[p[y][x]]
                for dy in range(s):
                    base = (oy + y * s + dy) * W + ox + x * s
                    px[base:base + s] = [c] * s
    png(out, W, H, px)


if __name__ == '__main__':
    main()
