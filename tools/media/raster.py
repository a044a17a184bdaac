# SPDX-License-Identifier: GPL-3.0-or-later
"""Small RGB raster with the drawing the theme and splash generators need, and BMP/PNG output.

Pure standard library. Colours are (r, g, b) tuples of floats or ints in 0..255; pixels are
stored as floats so that several layers can be blended before the final rounding.
"""

import math
import struct
import zlib


def clamp8(v):
    v = int(round(v))
    return 0 if v < 0 else 255 if v > 255 else v


def mix(a, b, t):
    """Linear blend of two colours, t = 0 gives a, t = 1 gives b."""
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def hexrgb(text):
    text = text.lstrip('#')
    if len(text) != 6:
        raise ValueError('colour must be #rrggbb: ' + text)
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def luminance(c):
    """Relative luminance (sRGB), used to check that texts stay readable."""
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    if la < lb:
        la, lb = lb, la
    return (la + 0.05) / (lb + 0.05)


class Raster:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.w = width
        self.h = height
        self.px = [tuple(map(float, colour))] * (width * height)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        self.px[y * self.w + x] = c

    def blend(self, x, y, c, alpha):
        if alpha <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = y * self.w + x
        self.px[i] = mix(self.px[i], c, min(alpha, 1.0))

    def fill(self, fn):
        """Sets every pixel to fn(x, y)."""
        w = self.w
        self.px = [fn(i % w, i // w) for i in range(w * self.h)]

    def map(self, fn):
        """Replaces every pixel with fn(x, y, colour)."""
        w = self.w
        self.px = [fn(i % w, i // w, c) for i, c in enumerate(self.px)]

    def bevel(self, width, light, dark):
        """Raised edge: lighter top and left, darker bottom and right, fading inwards."""
        for y in range(self.h):
            for x in range(self.w):
                d_tl = min(x, y)
                d_br = min(self.w - 1 - x, self.h - 1 - y)
                if d_br < width and d_br <= d_tl:
                    self.blend(x, y, (0, 0, 0), dark * (1.0 - d_br / width))
                elif d_tl < width:
                    self.blend(x, y, (255, 255, 255), light * (1.0 - d_tl / width))

    def coverage_shape(self, dist_fn, colour, alpha=1.0, samples=4):
        """Paints an antialiased shape given by a signed distance function (negative inside)."""
        step = 1.0 / samples
        n = samples * samples
        for y in range(self.h):
            for x in range(self.w):
                # Skip pixels far from the shape cheaply.
                if dist_fn(x + 0.5, y + 0.5) > 1.0:
                    continue
                hit = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if dist_fn(x + (sx + 0.5) * step, y + (sy + 0.5) * step) <= 0.0:
                            hit += 1
                if hit:
                    self.blend(x, y, colour, alpha * hit / n)

    def rows8(self):
        for y in range(self.h):
            yield [tuple(clamp8(v) for v in self.px[y * self.w + x]) for x in range(self.w)]

    def bmp_bytes(self):
        """24-bit uncompressed Windows bitmap, bottom-up rows padded to 4 bytes."""
        row_size = (self.w * 3 + 3) & ~3
        pad = b'\0' * (row_size - self.w * 3)
        body = bytearray()
        rows = list(self.rows8())
        for row in reversed(rows):
            for r, g, b in row:
                body += bytes((b, g, r))
            body += pad
        offset = 14 + 40
        header = struct.pack('<2sIHHI', b'BM', offset + len(body), 0, 0, offset)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(body),
                           2835, 2835, 0, 0)
        return header + info + bytes(body)

    def png_bytes(self):
        raw = bytearray()
        for row in self.rows8():
            raw.append(0)
            for c in row:
                raw += bytes(c)

        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data +
                    struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
        ihdr = struct.pack('>IIBBBBB', self.w, self.h, 8, 2, 0, 0, 0)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def check_bmp(data, width, height):
    """Re-reads a bitmap we wrote and raises if its headers are inconsistent."""
    if data[:2] != b'BM':
        raise ValueError('no BM signature')
    size, _, _, offset = struct.unpack_from('<IHHI', data, 2)
    hsize, w, h, planes, bpp, comp, img_size = struct.unpack_from('<IiiHHII', data, 14)
    row_size = (w * 3 + 3) & ~3
    if (size != len(data) or offset != 54 or hsize != 40 or (w, h) != (width, height) or
            planes != 1 or bpp != 24 or comp != 0 or img_size != row_size * h or
            offset + img_size != len(data)):
        raise ValueError('bad bitmap header')


# Signed distance helpers (negative inside) for antialiased drawing.

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(qx * qx + qy * qy)


def polyline_sdf(points, half_width):
    segs = list(zip(points, points[1:]))
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, x1 = min(xs) - half_width - 1, max(xs) + half_width + 1
    y0, y1 = min(ys) - half_width - 1, max(ys) + half_width + 1

    def sdf(x, y):
        if x < x0 - 1 or x > x1 + 1 or y < y0 - 1 or y > y1 + 1:
            return 99.0
        return min(seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - half_width
    return sdf


def circle_sdf(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def union(*fns):
    return lambda x, y: min(f(x, y) for f in fns)
