# SPDX-License-Identifier: GPL-3.0-or-later
"""A small cell canvas for composing puzzle pictures, and the writer of the source format.

Colours are the collection's numbers 1..17 (0 is background). Shapes are filled by testing
cell centres, so the same scene code draws at any size.
"""
import math
import os

# One mnemonic character per colour, shared with the hand-drawn sources.
CHARS = {1: '#', 2: 'r', 3: 'g', 4: 'y', 5: 'b', 6: 'n', 7: 'o', 8: 'p', 9: 'k',
         10: 'v', 11: 'l', 12: 'u', 13: 's', 14: 'm', 15: 'c', 16: 'e', 17: 'q'}
COLOR_OF = {ch: c for c, ch in CHARS.items()}

BLACK, RED, GREEN, YELLOW, BLUE, BROWN, ORANGE, PURPLE, PINK, NAVY, OLIVE, VIOLET, \
    SKY, MAGENTA, CYAN, LIME, LIGHTBLUE = range(1, 18)

LEVEL_DIRS = {1: '1-pervyj', 2: '2-vtoroj', 3: '3-tretij', 4: '4-chetvertyj', 5: '5-pyatyj'}
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'puzzles'))


class Canvas:
    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.c = [[fill] * w for _ in range(h)]

    def set(self, x, y, v):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.c[y][x] = v

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.c[y][x]
        return 0

    def region(self, test, v):
        """Fills every cell whose centre (x+0.5, y+0.5) passes test."""
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    self.c[y][x] = v

    def rect(self, x0, y0, x1, y1, v):
        """Fills cells x0..x1-1, y0..y1-1 (integers)."""
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.c[y][x] = v

    def ellipse(self, cx, cy, rx, ry, v):
        self.region(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, v)

    def circle(self, cx, cy, r, v):
        self.ellipse(cx, cy, r, r, v)

    def ring(self, cx, cy, r0, r1, v):
        self.region(lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1, v)

    def polygon(self, pts, v):
        def inside(x, y):
            n, ins = len(pts), False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    ins = not ins
                j = i
            return ins
        self.region(inside, v)

    def line(self, x0, y0, x1, y1, width, v):
        """A thick segment: cells whose centre lies within width/2 of it."""
        r = width / 2.0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy or 1e-9

        def near(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            px, py = x0 + t * dx - x, y0 + t * dy - y
            return px * px + py * py <= r * r
        self.region(near, v)

    def polyline(self, pts, width, v):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], width, v)

    def func_below(self, f, v, x0=0, x1=None):
        """Fills every cell below the curve y = f(x) (screen y grows downwards)."""
        x1 = self.w if x1 is None else x1
        self.region(lambda x, y: x0 <= x < x1 and y >= f(x), v)

    def paste(self, other, ox, oy, transparent=0):
        for y in range(other.h):
            for x in range(other.w):
                v = other.c[y][x]
                if v != transparent:
                    self.set(ox + x, oy + y, v)

    def text(self, rows, ox, oy, mapping=None, scale=1):
        """Stamps a small hand-drawn picture (list of strings)."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in '. ':
                    continue
                v = mapping[ch] if mapping else COLOR_OF[ch]
                for sy in range(scale):
                    for sx in range(scale):
                        self.set(ox + x * scale + sx, oy + y * scale + sy, v)

    def outline(self, v, of=None):
        """Draws a one-cell border of colour v around the cells of colour `of` (all filled cells
        when None), on the background outside them."""
        src = [row[:] for row in self.c]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] != 0:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.w and 0 <= ny < self.h:
                        s = src[ny][nx]
                        if s != 0 and (of is None or s == of):
                            self.c[y][x] = v
                            break

    def colours(self):
        return sorted({v for row in self.c for v in row if v})


def write_source(rel_path, name, level, canvas, author='Мозаика'):
    """Writes one puzzle source under content/puzzles/."""
    assert len(name.encode('cp1251')) <= 20, name
    used = canvas.colours()
    path = os.path.join(ROOT, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['name: ' + name, 'author: ' + author, 'level: %d' % level,
             'palette: ' + ' '.join('%s=%d' % (CHARS[c], c) for c in used), '']
    for row in canvas.c:
        lines.append(''.join(CHARS[v] if v else '.' for v in row))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    return path


def from_rows(rows):
    cv = Canvas(len(rows[0]), len(rows))
    cv.text(rows, 0, 0)
    return cv
