"""Large pictures composed from shapes: each function draws one scene on a fresh canvas.

    python3 scenes.py [SLUG...]     writes the sources (all scenes when no slug is given)

Run nonocheck --fix on what it writes: it moves a few edge cells until line solving alone
decides the picture.
"""
import math
import sys

from canvas import (Canvas, write_source, BLACK, RED, GREEN, YELLOW, BLUE, BROWN, ORANGE,
                    PURPLE, PINK, NAVY, OLIVE, VIOLET, SKY, MAGENTA, CYAN, LIME, LIGHTBLUE)

SCENES = []


def scene(level, slug, name):
    def wrap(fn):
        SCENES.append((level, slug, name, fn))
        return fn
    return wrap


def waves(cv, y0, colour, amp=1.0, period=8.0, phase=0.0, x0=0, x1=None):
    cv.func_below(lambda x: y0 + amp * math.sin(2 * math.pi * x / period + phase), colour, x0, x1)


@scene(5, 'mayak', 'Маяк у моря')
def lighthouse():
    cv = Canvas(50, 60)
    cv.rect(0, 0, 50, 44, SKY)
    cv.circle(40, 9, 5, YELLOW)
    # rocks and sea
    waves(cv, 44, BLUE, 1.0, 10)
    waves(cv, 50, NAVY, 1.0, 12, 1.0)
    cv.ellipse(14, 47, 14, 5, BROWN)
    # tower: tapering, red and white bands
    top, bottom = 14, 46
    def tower(x, y):
        if not top <= y <= bottom:
            return False
        t = (y - top) / (bottom - top)
        half = 3.5 + 3.0 * t
        return abs(x - 14) <= half
    cv.region(tower, RED)
    for band in range(4):
        y0 = top + 2 + band * 8
        cv.region(lambda x, y, y0=y0: tower(x, y) and y0 + 4 <= y < y0 + 8, LIGHTBLUE)
    # lamp room, roof, light beams
    cv.rect(10, 9, 19, 14, YELLOW)
    cv.rect(9, 13, 20, 14, BLACK)
    cv.rect(11, 9, 12, 13, BLACK)
    cv.rect(17, 9, 18, 13, BLACK)
    cv.polygon([(8.5, 9), (20.5, 9), (14.5, 3)], BLACK)
    cv.polygon([(20, 10), (34, 5), (34, 15)], YELLOW)
    cv.rect(13, 36, 16, 42, BLACK)
    # gulls
    for gx, gy in ((28, 24), (35, 30), (24, 18)):
        cv.line(gx - 2, gy - 1, gx, gy, 1, BLACK)
        cv.line(gx, gy, gx + 2, gy - 1, 1, BLACK)
    return cv


@scene(5, 'parusnik', 'Парусник')
def sailing_ship():
    cv = Canvas(100, 100)
    cv.rect(0, 0, 100, 70, SKY)
    cv.circle(85, 14, 8, YELLOW)
    for cx, cy, r in ((20, 12, 6), (28, 10, 7), (36, 13, 5)):
        cv.circle(cx, cy, r, LIGHTBLUE)
    # sea in three bands of waves
    waves(cv, 70, BLUE, 1.5, 14)
    waves(cv, 80, NAVY, 1.5, 18, 2.0)
    waves(cv, 90, BLUE, 1.5, 16, 4.0)
    # hull
    cv.polygon([(18, 66), (84, 66), (76, 80), (26, 80)], BROWN)
    cv.rect(18, 65, 85, 67, RED)
    for px in range(32, 72, 8):
        cv.circle(px, 72, 1.6, BLACK)
    # masts
    cv.rect(36, 14, 38, 66, BLACK)
    cv.rect(58, 8, 60, 66, BLACK)
    # sails: curved quadrilaterals
    def sail(x0, x1, y0, y1, bulge):
        def inside(x, y):
            if not y0 <= y <= y1:
                return False
            t = (y - y0) / (y1 - y0)
            b = bulge * math.sin(math.pi * t)
            return x0 - b * 0.3 <= x <= x1 + b
        return inside
    cv.region(sail(25, 48, 18, 36, 3), LIGHTBLUE)
    cv.region(sail(24, 49, 39, 60, 4), LIGHTBLUE)
    cv.region(sail(47, 70, 12, 30, 3), LIGHTBLUE)
    cv.region(sail(46, 72, 33, 58, 4), LIGHTBLUE)
    cv.polygon([(61, 60), (61, 20), (90, 60)], LIGHTBLUE)
    cv.rect(36, 14, 38, 62, BLACK)
    cv.rect(58, 8, 60, 62, BLACK)
    # flag
    cv.polygon([(60, 4), (60, 9), (68, 6.5)], RED)
    cv.rect(58, 3, 60, 9, BLACK)
    # bowsprit
    cv.line(84, 66, 96, 58, 1.2, BLACK)
    # gulls
    for gx, gy in ((12, 30), (18, 40), (90, 36)):
        cv.line(gx - 3, gy - 2, gx, gy, 1, BLACK)
        cv.line(gx, gy, gx + 3, gy - 2, 1, BLACK)
    return cv


@scene(5, 'vozdushnye-shary', 'Воздушные шары')
def balloons():
    cv = Canvas(45, 50)
    spots = [(6, 7), (15, 5), (24, 7), (33, 5), (41, 8), (10, 15), (19, 14), (28, 15),
             (37, 15), (5, 22), (14, 23), (23, 22), (32, 24), (40, 22), (18, 30), (28, 31)]
    colours = [RED, GREEN, YELLOW, BLUE, BROWN, ORANGE, PURPLE, PINK, NAVY, OLIVE, VIOLET,
               SKY, MAGENTA, CYAN, LIME, LIGHTBLUE]
    knot_y = 45
    for (cx, cy), col in zip(spots, colours):
        cv.line(cx, cy + 4, 22.5, knot_y, 1, BLACK)
    for (cx, cy), col in zip(spots, colours):
        cv.ellipse(cx, cy, 3.6, 4.4, col)
        cv.set(int(cx), int(cy + 4.6), col)
    cv.rect(21, 44, 25, 49, BLACK)
    return cv


@scene(5, 'koshka-morda', 'Кошачья мордочка')
def cat_face():
    cv = Canvas(45, 45)
    # ears, head
    cv.polygon([(5, 3), (18, 12), (8, 22)], BLACK)
    cv.polygon([(40, 3), (27, 12), (37, 22)], BLACK)
    cv.ellipse(22.5, 26, 19, 16, BLACK)
    cv.polygon([(8, 7), (15, 12), (10, 17)], 0)
    cv.polygon([(37, 7), (30, 12), (35, 17)], 0)
    # eyes with slit pupils
    for ex in (14.5, 30.5):
        cv.ellipse(ex, 22, 4.5, 3.6, 0)
        cv.ellipse(ex, 22, 1.1, 3.2, BLACK)
    # nose and mouth
    cv.polygon([(20, 29), (25, 29), (22.5, 32)], 0)
    cv.line(22.5, 32, 22.5, 34, 1, 0)
    cv.line(22.5, 34.5, 18, 36.5, 1, 0)
    cv.line(22.5, 34.5, 27, 36.5, 1, 0)
    # whiskers reaching out past the head
    for dy in (-1.5, 1.5):
        cv.line(1, 30 + dy * 2, 13, 31 + dy, 1, 0)
        cv.line(32, 31 + dy, 44, 30 + dy * 2, 1, 0)
    for dy in (-1.5, 1.5):
        cv.line(0, 30 + dy * 2.2, 3.5, 30 + dy * 2.1, 1, BLACK)
        cv.line(41.5, 30 + dy * 2.1, 45, 30 + dy * 2.2, 1, BLACK)
    return cv


def main():
    wanted = set(sys.argv[1:])
    for level, slug, name, fn in SCENES:
        if wanted and slug not in wanted:
            continue
        cv = fn()
        print(write_source('%s/%s.txt' % (__import__('canvas').LEVEL_DIRS[level], slug),
                           name, level, cv))


if __name__ == '__main__':
    main()
