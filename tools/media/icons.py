#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the program's icon, an SVG made only of (rounded) rectangles, to PNG files.

Usage: icons.py ICON.svg OUTDIR SIZE...

Writes OUTDIR/SIZE/mozaika.png for each SIZE (a square picture with an alpha channel). The SVG
may hold <rect> elements with x, y, width, height, rx and a #rrggbb fill, nothing else that
draws: anything else is refused, so the PNGs never silently differ from the SVG. Edges are
anti-aliased by the exact covered area, rounded corners by 8 x 8 samples per pixel.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SVG = '{http://www.w3.org/2000/svg}'
SAMPLES = 8


def hexrgb(text):
    text = text.lstrip('#')
    if len(text) != 6:
        raise ValueError('fill must be #rrggbb: ' + text)
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def read_rects(path):
    root = ET.parse(path).getroot()
    if root.tag != SVG + 'svg':
        raise ValueError(path + ': not an SVG file')
    vb = [float(v) for v in root.get('viewBox', '').split()]
    if len(vb) != 4 or vb[2] != vb[3]:
        raise ValueError(path + ': a square viewBox is needed')
    rects = []
    for el in root.iter():
        if el.tag == SVG + 'svg':
            continue
        if el.tag != SVG + 'rect':
            raise ValueError('%s: <%s> cannot be rendered here' % (path, el.tag.replace(SVG, '')))
        r = {k: float(el.get(k, '0')) for k in ('x', 'y', 'width', 'height', 'rx')}
        r['fill'] = hexrgb(el.get('fill', ''))
        rects.append(r)
    if not rects:
        raise ValueError(path + ': nothing to draw')
    return vb, rects


def coverage(px, py, x0, y0, x1, y1, rad):
    """The part of pixel (px, py) covered by the rounded rectangle."""
    ax, ay = max(px, x0), max(py, y0)
    bx, by = min(px + 1, x1), min(py + 1, y1)
    if bx <= ax or by <= ay:
        return 0.0
    near_x = px < x0 + rad or px + 1 > x1 - rad
    near_y = py < y0 + rad or py + 1 > y1 - rad
    if rad <= 0 or not (near_x and near_y):
        return (bx - ax) * (by - ay)
    inside = 0
    for i in range(SAMPLES):
        sy = py + (i + 0.5) / SAMPLES
        for j in range(SAMPLES):
            sx = px + (j + 0.5) / SAMPLES
            if not (x0 <= sx <= x1 and y0 <= sy <= y1):
                continue
            cx = min(max(sx, x0 + rad), x1 - rad)
            cy = min(max(sy, y0 + rad), y1 - rad)
            if (sx - cx) ** 2 + (sy - cy) ** 2 <= rad * rad:
                inside += 1
    return inside / (SAMPLES * SAMPLES)


def render(vb, rects, size):
    scale = size / vb[2]
    # Premultiplied RGBA as floats.
    pix = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for r in rects:
        x0, y0 = (r['x'] - vb[0]) * scale, (r['y'] - vb[1]) * scale
        x1, y1 = x0 + r['width'] * scale, y0 + r['height'] * scale
        rad = min(r['rx'] * scale, (x1 - x0) / 2, (y1 - y0) / 2)
        col = r['fill']
        for py in range(max(0, int(y0)), min(size, int(y1) + 1)):
            for px in range(max(0, int(x0)), min(size, int(x1) + 1)):
                a = coverage(px, py, x0, y0, x1, y1, rad)
                if a <= 0:
                    continue
                p = pix[py * size + px]
                for k in range(3):
                    p[k] = col[k] * a + p[k] * (1 - a)
                p[3] = a + p[3] * (1 - a)
    return pix


def png_bytes(pix, size):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            r, g, b, a = pix[y * size + x]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            raw += bytes(min(255, max(0, int(round(v)))) for v in (r, g, b, a * 255))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def check_png(data, size):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or struct.unpack('>II', data[16:24]) != (size, size):
        raise ValueError('PNG of size %d written wrong' % size)


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    vb, rects = read_rects(argv[1])
    for s in argv[3:]:
        size = int(s)
        if not 8 <= size <= 1024:
            raise ValueError('size out of range: ' + s)
        pix = render(vb, rects, size)
        if sum(1 for p in pix if p[3] > 0.5) < size * size // 2:
            raise ValueError('the icon at %d pixels is mostly transparent' % size)
        data = png_bytes(pix, size)
        check_png(data, size)
        folder = os.path.join(argv[2], str(size))
        os.makedirs(folder, exist_ok=True)
        tmp = os.path.join(folder, 'mozaika.png.tmp')
        with open(tmp, 'wb') as f:
            f.write(data)
        os.replace(tmp, os.path.join(folder, 'mozaika.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
