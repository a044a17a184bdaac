# SPDX-License-Identifier: GPL-3.0-or-later
"""Procedural textures for the themes: wood grain, sea waves, a starry sky.

Every texture is a function of the pixel position drawn from a seeded generator, so the same
data always gives the same pictures. Textures meant for tiling wrap around their size.
"""

import math
import random

from raster import mix, lighten, darken


class PeriodicNoise:
    """Smooth value noise on a lattice of cells_x by cells_y that wraps at its edges."""

    def __init__(self, seed, cells_x, cells_y):
        rnd = random.Random(seed)
        self.cx, self.cy = cells_x, cells_y
        self.v = [[rnd.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def at(self, u, v):
        """u, v in lattice units; returns 0..1."""
        x0 = math.floor(u)
        y0 = math.floor(v)
        fx, fy = u - x0, v - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        x0 %= self.cx
        y0 %= self.cy
        x1 = (x0 + 1) % self.cx
        y1 = (y0 + 1) % self.cy
        a = self.v[y0][x0] + (self.v[y0][x1] - self.v[y0][x0]) * fx
        b = self.v[y1][x0] + (self.v[y1][x1] - self.v[y1][x0]) * fx
        return a + (b - a) * fy


def wood(raster, light, dark, seed, along_x=True, rings=7.0, figure=1.0):
    """Plank grain running along the long side: dark late-wood lines on a lighter ground."""
    w, h = raster.w, raster.h
    length, across = (w, h) if along_x else (h, w)
    big = PeriodicNoise(seed, 6, 3)
    fine = PeriodicNoise(seed + 1, max(8, length // 3), 64)

    def px(x, y):
        s, t = (x, y) if along_x else (y, x)
        u = s / length
        v = t / across
        warp = big.at(u * 6, v * 3) * 2.2 * figure
        ring = math.sin((v * rings + warp) * math.pi * 2)
        g = (0.5 + 0.5 * ring) ** 3
        fibre = fine.at(u * fine.cx, v * 64) - 0.5
        c = mix(light, dark, 0.15 + 0.7 * g)
        return lighten(c, 0.06 * fibre) if fibre > 0 else darken(c, -0.10 * fibre)
    raster.fill(px)


def sea(raster, deep, shallow, crest, seed, along_x=True, waves=3.0, foam=0.6):
    """Water deepening away from the light side, with rows of wave crests."""
    w, h = raster.w, raster.h
    length, across = (w, h) if along_x else (h, w)
    noise = PeriodicNoise(seed, 8, 4)

    def px(x, y):
        s, t = (x, y) if along_x else (y, x)
        u = s / length
        v = t / across
        base = mix(shallow, deep, v)
        phase = (v * waves + 0.18 * math.sin(u * math.pi * 2 * 9 + v * 5) +
                 0.35 * noise.at(u * 8, v * 4))
        f = phase - math.floor(phase)
        # A crest is a sharp light rise followed by a slow fall into the trough.
        k = math.exp(-((f - 0.15) / 0.07) ** 2) * foam
        return mix(base, crest, k)
    raster.fill(px)


def sky(raster, top, bottom, star, seed, density=0.012, glow=1.0, wrap=False):
    """A night gradient with small stars; density is stars per pixel."""
    w, h = raster.w, raster.h
    raster.fill(lambda x, y: mix(top, bottom, y / max(1, h - 1)))
    rnd = random.Random(seed)
    count = int(w * h * density)
    for _ in range(count):
        sx = rnd.random() * w
        sy = rnd.random() * h
        bright = 0.45 + 0.55 * rnd.random() ** 2
        # Soft round blobs: pictures are stretched, and a hard one-pixel star would turn
        # into a dash.
        sigma = 0.7 + 0.7 * rnd.random() ** 2
        reach = int(sigma * 3) + 1
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                x = int(sx) + dx
                y = int(sy) + dy
                if wrap:
                    x %= w
                    y %= h
                elif not (0 <= x < w and 0 <= y < h):
                    continue
                d2 = (x + 0.5 - sx) ** 2 + (y + 0.5 - sy) ** 2
                a = bright * glow * math.exp(-d2 / (2 * sigma * sigma))
                raster.blend(x, y, star, a)
    return raster


def cloth(raster, light, dark, seed):
    """Book-binding cloth: a fine weave of warp and weft threads with uneven dye."""
    w, h = raster.w, raster.h
    dye = PeriodicNoise(seed, 8, 8)

    def px(x, y):
        warp = 0.5 + 0.5 * math.sin(x * math.pi / 1.5)
        weft = 0.5 + 0.5 * math.sin(y * math.pi / 1.5)
        over = warp if (x // 3 + y // 3) % 2 else weft
        t = 0.35 + 0.35 * over + 0.3 * dye.at(x / w * 8, y / h * 8)
        return mix(dark, light, t)
    raster.fill(px)


def paper(raster, base, ink, seed, spacing=0, strength=0.0, wrap=False):
    """Writing paper: faint fibres, and ruled lines every spacing pixels when spacing > 0."""
    w, h = raster.w, raster.h
    fibres = PeriodicNoise(seed, max(4, w // 4), max(4, h // 4))
    rnd = random.Random(seed)

    def px(x, y):
        f = fibres.at(x / 4, y / 4) - 0.5
        c = lighten(base, 0.5 * f) if f > 0 else darken(base, -0.08 * f)
        if spacing and (y % spacing) == spacing - 1:
            c = mix(c, ink, strength)
        return c
    raster.fill(px)
    # A few darker fibres.
    for _ in range(int(w * h * 0.002)):
        x, y = rnd.randrange(w), rnd.randrange(h)
        for k in range(rnd.randint(2, 4)):
            xx, yy = x + k, y + (k if rnd.random() < 0.5 else 0)
            if wrap:
                xx %= w
                yy %= h
            raster.blend(xx, yy, darken(base, 0.25), 0.35)
