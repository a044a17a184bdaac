# SPDX-License-Identifier: GPL-3.0-or-later
"""Large pictures composed from shapes: each function draws one scene on a fresh canvas.

    python3 scenes.py [SLUG...]     writes the sources (all scenes when no slug is given)

It prints the sources that regen.sh then hands to `mozaika-tool fix`, which moves a few edge
cells until line solving alone decides the picture.
"""
import math
import sys

from canvas import (Canvas, write_source, LEVEL_DIRS, BLACK, RED, GREEN, YELLOW, BLUE, BROWN, ORANGE,
                    PURPLE, PINK, NAVY, OLIVE, VIOLET, SKY, MAGENTA, CYAN, LIME, LIGHTBLUE)

SCENES = []
# Drawn exactly as composed, never repaired: search, not line solving, proves them unique.
AS_DRAWN = {'shahmatnaya-doska'}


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
    # a bunch of sixteen balloons, back rows first, so the front ones overlap them
    rows = [(5, [8, 17, 26, 35]), (12, [4, 13, 22, 31, 40]), (19, [8, 17, 26, 35]), (26, [13, 22, 31])]
    spots = [(x, y) for y, xs in rows for x in xs]
    colours = [RED, GREEN, YELLOW, BLUE, BROWN, ORANGE, PURPLE, PINK, NAVY, OLIVE, VIOLET,
               SKY, MAGENTA, CYAN, LIME, LIGHTBLUE]
    knot = (22.5, 42)
    for x, y in spots[-3:]:
        cv.line(x, y + 5, knot[0], knot[1], 1.6, BLACK)
    for (cx, cy), col in zip(spots, colours):
        cv.ellipse(cx, cy, 4.4, 4.6, col)
        cv.set(int(cx), int(cy + 4.8), col)
    cv.polygon([(19, 41), (26, 41), (22.5, 44)], RED)
    cv.rect(21, 44, 24, 49, BLACK)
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



def stars(cv, pts, colour):
    for x, y in pts:
        cv.set(x, y, colour)
        cv.set(x + 1, y, colour)


@scene(5, 'gorod-nochyu', 'Город ночью')
def night_city():
    cv = Canvas(80, 50)
    cv.rect(0, 0, 80, 50, NAVY)
    cv.circle(66, 9, 5, YELLOW)
    cv.circle(68.5, 7.5, 4.2, NAVY)
    stars(cv, [(5, 4), (14, 8), (24, 3), (33, 9), (45, 5), (52, 12), (76, 18), (8, 15)], YELLOW)
    # buildings: (x0, x1, top)
    blocks = [(0, 8, 28), (8, 15, 20), (15, 23, 32), (23, 31, 16), (31, 36, 26), (36, 46, 22),
              (46, 52, 30), (52, 61, 14), (61, 68, 24), (68, 80, 29)]
    for i, (x0, x1, top) in enumerate(blocks):
        cv.rect(x0, top, x1, 50, BLACK)
        for wy in range(top + 2, 46, 3):
            for wx in range(x0 + 1, x1 - 1, 2):
                if (wx * 7 + wy * 3 + i) % 5 < 3:
                    cv.set(wx, wy, YELLOW)
    # spire and antenna
    cv.polygon([(25, 16), (29, 16), (27, 8)], BLACK)
    cv.rect(56, 7, 57, 14, BLACK)
    cv.set(56, 6, RED)
    return cv


@scene(5, 'derevo-v-pole', 'Дерево в поле')
def tree_in_field():
    cv = Canvas(50, 50)
    cv.rect(0, 0, 50, 50, SKY)
    cv.circle(8, 8, 5, YELLOW)
    cv.circle(38, 8, 3, LIGHTBLUE)
    cv.circle(42, 7, 4, LIGHTBLUE)
    cv.circle(46, 9, 3, LIGHTBLUE)
    cv.func_below(lambda x: 36 + 2.5 * math.sin(x / 9.0), LIME)
    cv.func_below(lambda x: 43 + 1.5 * math.sin(x / 5.0 + 1), GREEN)
    cv.polygon([(22, 40), (28, 40), (27, 24), (23, 24)], BROWN)
    cv.line(25, 28, 17, 20, 2, BROWN)
    cv.line(25, 27, 33, 19, 2, BROWN)
    for cx, cy, r in ((25, 14, 9), (16, 18, 7), (34, 18, 7), (20, 10, 6), (30, 10, 6)):
        cv.circle(cx, cy, r, GREEN)
    for ax, ay in ((19, 15), (28, 9), (32, 19), (23, 20), (15, 21)):
        cv.circle(ax, ay, 1.2, RED)
    # flowers in the grass
    for fx in range(3, 50, 7):
        cv.set(fx, 45 + fx % 3, YELLOW)
    return cv


@scene(5, 'matryoshka', 'Матрёшка')
def matryoshka():
    cv = Canvas(40, 60)
    # body and head
    cv.ellipse(20, 40, 16, 18, RED)
    cv.circle(20, 17, 12, RED)
    cv.ellipse(20, 17, 8.5, 9, PINK)
    cv.ellipse(20, 17.5, 6.5, 7.5, LIGHTBLUE)
    cv.region(lambda x, y: ((x - 20) / 6.5) ** 2 + ((y - 17.5) / 7.5) ** 2 <= 1 and y < 12.5, BROWN)
    # face
    cv.rect(16, 16, 18, 17, BLACK)
    cv.rect(22, 16, 24, 17, BLACK)
    cv.rect(14.5, 19, 16.5, 21, PINK)
    cv.rect(23.5, 19, 25.5, 21, PINK)
    cv.rect(19, 21, 21, 22, RED)
    # apron with a flower
    cv.ellipse(20, 42, 10, 13, YELLOW)
    cv.circle(20, 40, 4, ORANGE)
    cv.circle(20, 40, 1.6, RED)
    for dx, dy in ((-5, 5), (5, 5), (0, 9)):
        cv.ellipse(20 + dx, 44 + dy, 1.6, 1.2, GREEN)
    # scarf knot and base
    cv.polygon([(16, 28), (24, 28), (20, 32)], GREEN)
    cv.rect(6, 56, 34, 58, BLACK)
    return cv


@scene(5, 'raketa-v-kosmose', 'Ракета в космосе')
def rocket_in_space():
    cv = Canvas(50, 70)
    cv.rect(0, 0, 50, 70, BLACK)
    stars(cv, [(3, 5), (12, 2), (40, 4), (46, 14), (5, 25), (44, 30), (8, 45), (42, 50),
               (30, 3), (20, 62), (45, 66), (2, 60)], YELLOW)
    cv.circle(40, 58, 9, ORANGE)
    cv.region(lambda x, y: ((x - 40) / 14) ** 2 + ((y - 58) / 3) ** 2 <= 1 and
              ((x - 40) ** 2 + (y - 58) ** 2 > 81), BROWN)
    # body
    cv.region(lambda x, y: 10 <= y <= 46 and abs(x - 22) <= 6 * min(1, (y - 8) / 10.0), LIGHTBLUE)
    cv.polygon([(16, 18), (28, 18), (22, 5)], RED)
    cv.circle(22, 25, 3.2, BLUE)
    cv.circle(22, 25, 1.8, SKY)
    cv.circle(22, 35, 2.2, BLUE)
    cv.polygon([(16, 36), (10, 48), (16, 46)], RED)
    cv.polygon([(28, 36), (34, 48), (28, 46)], RED)
    cv.rect(20, 38, 24, 48, RED)
    # flame
    cv.polygon([(17, 47), (27, 47), (22, 62)], ORANGE)
    cv.polygon([(19, 47), (25, 47), (22, 56)], YELLOW)
    return cv


@scene(5, 'sova', 'Сова на ветке')
def owl():
    cv = Canvas(45, 50)
    cv.rect(0, 0, 45, 50, NAVY)
    cv.circle(37, 7, 4, YELLOW)
    stars(cv, [(4, 4), (12, 2), (27, 3), (41, 16), (3, 18)], YELLOW)
    cv.line(0, 42, 45, 40, 3, BROWN)
    cv.line(30, 41, 40, 47, 2, BROWN)
    cv.ellipse(22, 28, 12, 14, BROWN)
    cv.polygon([(10, 12), (15, 20), (11, 22)], BROWN)
    cv.polygon([(34, 12), (29, 20), (33, 22)], BROWN)
    cv.ellipse(22, 33, 7.5, 8, ORANGE)
    for ex in (16.5, 27.5):
        cv.circle(ex, 21, 4.5, YELLOW)
        cv.circle(ex, 21, 2, BLACK)
    cv.polygon([(20.5, 25), (23.5, 25), (22, 29)], ORANGE)
    for fx in (18, 21, 24, 27):
        cv.rect(fx, 41, fx + 1, 43, ORANGE)
    for by in range(31, 39, 3):
        for bx in range(18, 27, 3):
            cv.set(bx + (by // 3) % 2, by, BROWN)
    return cv


@scene(5, 'derevnya', 'Домик в деревне')
def village_house():
    cv = Canvas(60, 45)
    cv.rect(0, 0, 60, 45, SKY)
    cv.circle(52, 7, 4, YELLOW)
    cv.rect(0, 34, 60, 45, LIME)
    # house
    cv.rect(10, 20, 34, 36, BROWN)
    for y in range(21, 36, 2):
        cv.rect(10, y, 34, y + 1, ORANGE)
    cv.polygon([(7, 21), (37, 21), (22, 9)], RED)
    cv.rect(28, 8, 31, 15, BLACK)
    cv.circle(30, 5, 1.5, LIGHTBLUE)
    cv.circle(33, 3, 2, LIGHTBLUE)
    cv.rect(14, 24, 20, 30, LIGHTBLUE)
    cv.rect(16, 24, 17, 30, BROWN)
    cv.rect(14, 26, 20, 27, BROWN)
    cv.rect(24, 25, 30, 36, BLACK)
    cv.set(28, 30, YELLOW)
    # fence
    for fx in range(37, 60, 4):
        cv.rect(fx, 29, fx + 2, 37, YELLOW)
    cv.rect(37, 31, 60, 32, YELLOW)
    cv.rect(0, 37, 60, 39, GREEN)
    # birch on the left
    cv.rect(3, 14, 5, 37, LIGHTBLUE)
    for by in (17, 22, 28, 33):
        cv.set(3, by, BLACK)
        cv.set(4, by + 2, BLACK)
    cv.ellipse(4, 11, 4, 7, GREEN)
    # path
    cv.polygon([(24, 36), (30, 36), (36, 45), (18, 45)], YELLOW)
    return cv


@scene(5, 'podsolnuh', 'Подсолнух')
def sunflower():
    cv = Canvas(40, 60)
    cx, cy = 20, 17
    for k in range(16):
        a = 2 * math.pi * k / 16
        cv.ellipse(cx + 10.5 * math.cos(a), cy + 10.5 * math.sin(a), 3.2, 3.2, YELLOW)
    cv.circle(cx, cy, 8.5, ORANGE)
    cv.circle(cx, cy, 7, BROWN)
    for y in range(11, 24, 2):
        for x in range(14 + (y // 2) % 2, 27, 2):
            if (x - cx) ** 2 + (y - cy) ** 2 < 36:
                cv.set(x, y, BLACK)
    cv.rect(19, 30, 21, 60, GREEN)
    cv.polygon([(21, 40), (34, 33), (30, 42)], GREEN)
    cv.polygon([(19, 47), (6, 40), (10, 50)], GREEN)
    cv.rect(0, 56, 40, 60, BROWN)
    return cv


@scene(5, 'cherepaha', 'Черепаха')
def turtle():
    cv = Canvas(60, 40)
    cv.rect(0, 32, 60, 40, YELLOW)
    # legs, head, tail
    for lx in (14, 40):
        cv.ellipse(lx, 31, 4, 3.5, LIME)
    cv.ellipse(52, 22, 6, 4.5, LIME)
    cv.set(54, 20, BLACK)
    cv.rect(53, 24, 57, 25, BLACK)
    cv.polygon([(6, 26), (0, 29), (8, 29)], LIME)
    # shell dome with plates
    cv.region(lambda x, y: y <= 28 and ((x - 27) / 21) ** 2 + ((y - 28) / 20) ** 2 <= 1, GREEN)
    cv.rect(6, 27, 49, 29, OLIVE)
    for px, py in ((27, 17), (17, 21), (37, 21), (22, 12), (32, 12), (27, 24), (13, 26), (41, 26)):
        cv.ellipse(px, py, 3.2, 2.4, OLIVE)
    return cv


@scene(5, 'akvarium', 'Аквариум')
def aquarium():
    cv = Canvas(60, 45)
    cv.rect(0, 0, 60, 45, CYAN)
    cv.rect(0, 0, 60, 3, LIGHTBLUE)
    cv.func_below(lambda x: 40 + 1.2 * math.sin(x / 4.0), YELLOW)
    # weeds
    for wx, hgt in ((6, 18), (10, 12), (50, 20), (55, 13)):
        for y in range(40 - hgt, 41):
            cv.set(int(wx + 1.5 * math.sin(y / 2.5)), y, GREEN)
            cv.set(int(wx + 1 + 1.5 * math.sin(y / 2.5)), y, GREEN)
    def fish(x, y, s, body, fin, left):
        d = -1 if left else 1
        cv.ellipse(x, y, 5 * s, 3 * s, body)
        cv.polygon([(x - d * 4 * s, y), (x - d * 8 * s, y - 3 * s), (x - d * 8 * s, y + 3 * s)], fin)
        cv.polygon([(x - s, y - 2.5 * s), (x + 2 * s, y - 2.5 * s), (x, y - 5 * s)], fin)
        cv.set(int(x + d * 3 * s), int(y - s), BLACK)
    fish(20, 12, 1.2, ORANGE, RED, False)
    fish(42, 20, 1.4, YELLOW, BLUE, True)
    fish(24, 30, 1.0, MAGENTA, VIOLET, True)
    fish(44, 34, 0.8, RED, ORANGE, False)
    for bx, by in ((28, 6), (30, 9), (47, 8), (46, 12), (14, 22)):
        cv.set(bx, by, LIGHTBLUE)
    cv.polygon([(30, 40), (36, 34), (40, 40)], BROWN)
    return cv


@scene(5, 'snegovik', 'Снеговик')
def snowman():
    cv = Canvas(40, 55)
    cv.rect(0, 0, 40, 55, NAVY)
    stars(cv, [(3, 3), (35, 5), (7, 20), (33, 22), (2, 36), (36, 40), (20, 2), (14, 12)], LIGHTBLUE)
    cv.rect(0, 47, 40, 55, LIGHTBLUE)
    cv.circle(20, 39, 11, LIGHTBLUE)
    cv.circle(20, 23, 8, LIGHTBLUE)
    cv.circle(20, 11, 6, LIGHTBLUE)
    cv.rect(14, 2, 26, 4, BLACK)
    cv.rect(16, -1, 24, 3, BLACK)
    cv.set(18, 10, BLACK)
    cv.set(21, 10, BLACK)
    cv.polygon([(20, 12), (20, 14), (27, 13)], ORANGE)
    cv.rect(13, 16, 27, 18, RED)
    cv.rect(23, 17, 26, 24, RED)
    for by in (22, 26, 35, 40):
        cv.set(19, by, BLACK)
        cv.set(20, by, BLACK)
    cv.line(12, 22, 4, 15, 1, BROWN)
    cv.line(28, 22, 36, 15, 1, BROWN)
    return cv


@scene(5, 'zamok', 'Замок')
def castle():
    cv = Canvas(70, 55)
    cv.rect(0, 0, 70, 55, SKY)
    cv.rect(0, 46, 70, 55, GREEN)
    def crenel(x0, x1, y):
        for x in range(x0, x1, 4):
            cv.rect(x, y - 2, x + 2, y, BLACK)
    # walls and towers
    cv.rect(10, 26, 60, 47, BLACK)
    crenel(10, 60, 26)
    for tx, top in ((4, 16), (28, 8), (58, 16)):
        cv.rect(tx, top, tx + 9 if tx != 28 else tx + 14, 47, BLACK)
    cv.polygon([(3, 17), (14, 17), (8.5, 6)], RED)
    cv.polygon([(57, 17), (68, 17), (62.5, 6)], RED)
    cv.polygon([(27, 9), (43, 9), (35, -2)], RED)
    cv.rect(35, 0, 36, 1, BLACK)
    # gate and windows
    cv.region(lambda x, y: 30 <= x <= 40 and (y >= 39 or (x - 35) ** 2 + (y - 39) ** 2 <= 25) and y < 47,
              BROWN)
    for wx, wy in ((7, 24), (60, 24), (33, 15), (36, 15), (18, 32), (49, 32)):
        cv.rect(wx, wy, wx + 2, wy + 3, YELLOW)
    # moat
    cv.rect(0, 48, 70, 51, BLUE)
    cv.rect(30, 47, 41, 52, BROWN)
    # flag
    cv.rect(62, 1, 63, 7, BLACK)
    cv.polygon([(63, 1), (68, 2.5), (63, 4)], YELLOW)
    return cv


@scene(5, 'gory-i-ozero', 'Горы и озеро')
def mountains():
    cv = Canvas(80, 50)
    cv.rect(0, 0, 80, 50, LIGHTBLUE)
    cv.circle(66, 8, 4, YELLOW)
    cv.polygon([(0, 34), (18, 8), (36, 34)], VIOLET)
    cv.polygon([(20, 34), (44, 4), (70, 34)], PURPLE)
    cv.polygon([(50, 34), (66, 14), (80, 28), (80, 34)], VIOLET)
    for px, py, s in ((18, 8, 5), (44, 4, 7), (66, 14, 4)):
        cv.polygon([(px - s, py + s * 1.2), (px + s, py + s * 1.2), (px, py)], LIGHTBLUE)
        cv.set(px, py, LIGHTBLUE)
    cv.rect(0, 34, 80, 50, BLUE)
    # reflections as broken lines
    for y in range(36, 48, 3):
        for x in range((y * 5) % 7, 80, 11):
            cv.rect(x, y, x + 4, y + 1, SKY)
    # fir trees on the shore
    for tx in (4, 10, 72, 77):
        cv.polygon([(tx - 3, 35), (tx + 3, 35), (tx, 25)], GREEN)
    cv.rect(0, 34, 80, 35, GREEN)
    return cv


@scene(5, 'parovoz', 'Паровоз')
def locomotive():
    cv = Canvas(70, 40)
    cv.rect(0, 0, 70, 40, SKY)
    for cx, cy, r in ((18, 6, 3), (24, 4, 4), (31, 3, 3)):
        cv.circle(cx, cy, r, LIGHTBLUE)
    cv.rect(0, 36, 70, 40, BROWN)
    cv.rect(0, 35, 70, 36, BLACK)
    # boiler, cab, chimney
    cv.rect(10, 18, 44, 30, GREEN)
    cv.rect(44, 10, 60, 30, RED)
    cv.rect(46, 13, 52, 19, YELLOW)
    cv.rect(42, 8, 62, 10, BLACK)
    cv.rect(14, 9, 20, 18, BLACK)
    cv.rect(12, 7, 22, 9, BLACK)
    cv.rect(26, 14, 31, 18, YELLOW)
    cv.polygon([(10, 26), (3, 34), (10, 34)], BLACK)
    cv.rect(8, 29, 62, 31, BLACK)
    for wx, r in ((16, 4), (27, 4), (38, 4), (53, 5)):
        cv.circle(wx, 31, r, BLACK)
        cv.circle(wx, 31, r - 2, RED)
        cv.set(int(wx), 31, BLACK)
    cv.line(16, 31, 38, 31, 1, BLACK)
    cv.circle(9, 22, 2, YELLOW)
    return cv


@scene(5, 'novogodnyaya-yolka', 'Новогодняя ёлка')
def new_year_tree():
    cv = Canvas(45, 60)
    cv.rect(0, 0, 45, 60, NAVY)
    stars(cv, [(3, 4), (40, 6), (5, 20), (39, 24), (2, 40), (41, 44)], LIGHTBLUE)
    for top, base, half in ((8, 22, 9), (15, 33, 13), (24, 45, 17), (34, 53, 21)):
        cv.polygon([(22.5 - half, base), (22.5 + half, base), (22.5, top)], GREEN)
    cv.rect(19, 53, 26, 59, BROWN)
    # star on top
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 5 if k % 2 == 0 else 2.2
        pts.append((22.5 + r * math.cos(a), 6.5 + r * math.sin(a)))
    cv.polygon(pts, YELLOW)
    for bx, by, col in ((20, 18, RED), (26, 21, BLUE), (17, 28, YELLOW), (29, 30, MAGENTA),
                        (22, 36, ORANGE), (13, 41, BLUE), (32, 41, RED), (18, 48, MAGENTA),
                        (27, 47, YELLOW), (38, 50, ORANGE), (7, 50, RED)):
        cv.circle(bx, by, 1.6, col)
    # garland
    cv.line(14, 24, 31, 20, 1, CYAN)
    cv.line(10, 37, 35, 31, 1, CYAN)
    cv.line(6, 48, 40, 42, 1, CYAN)
    return cv


@scene(5, 'muhomor', 'Мухомор')
def fly_agaric():
    cv = Canvas(40, 45)
    cv.rect(0, 38, 40, 45, GREEN)
    cv.region(lambda x, y: y <= 20 and ((x - 20) / 18) ** 2 + ((y - 20) / 15) ** 2 <= 1, RED)
    for sx, sy, r in ((12, 11, 2.2), (20, 8, 2.5), (28, 12, 2.2), (8, 17, 1.6), (32, 18, 1.6),
                      (17, 15, 1.6), (24, 16, 1.8)):
        cv.circle(sx, sy, r, LIGHTBLUE)
    cv.rect(4, 20, 36, 22, LIGHTBLUE)
    cv.polygon([(15, 22), (25, 22), (27, 40), (13, 40)], LIGHTBLUE)
    cv.rect(13, 27, 27, 29, YELLOW)
    for gx in range(1, 40, 4):
        cv.polygon([(gx, 38), (gx + 2, 38), (gx + 1, 34)], GREEN)
    return cv


@scene(5, 'palma', 'Пальма на острове')
def palm():
    cv = Canvas(60, 50)
    cv.rect(0, 0, 60, 50, SKY)
    cv.circle(50, 9, 5, YELLOW)
    cv.rect(0, 38, 60, 50, BLUE)
    waves(cv, 44, NAVY, 1.0, 9)
    cv.ellipse(26, 40, 20, 5, YELLOW)
    cv.rect(0, 36, 60, 38, SKY)
    cv.region(lambda x, y: y < 38 and ((x - 26) / 20) ** 2 + ((y - 40) / 5) ** 2 <= 1, YELLOW)
    # curved trunk
    for y in range(14, 38):
        t = (38 - y) / 24.0
        x = 26 + 6 * t * t
        cv.rect(int(x) - 1, y, int(x) + 2, y + 1, BROWN if y % 3 else ORANGE)
    # leaves as thick arcs
    top = (32, 13)
    for ang, ln in ((-170, 16), (-140, 14), (-100, 10), (-40, 14), (-10, 16), (20, 12), (160, 12)):
        a = math.radians(ang)
        pts = []
        for i in range(8):
            t = i / 7.0
            pts.append((top[0] + ln * t * math.cos(a), top[1] + ln * t * math.sin(a) + 6 * t * t))
        cv.polyline(pts, 2.2, GREEN)
    for cx, cy in ((30, 15), (33, 16), (31, 17)):
        cv.circle(cx, cy, 1.2, BROWN)
    return cv


@scene(5, 'avtobus', 'Автобус')
def bus():
    cv = Canvas(60, 36)
    cv.rect(0, 30, 60, 36, BLACK)
    for x in range(2, 60, 8):
        cv.rect(x, 32, x + 4, 33, YELLOW)
    cv.rect(3, 8, 57, 28, YELLOW)
    cv.rect(3, 22, 57, 24, RED)
    for wx in range(6, 44, 9):
        cv.rect(wx, 11, wx + 7, 18, SKY)
    cv.rect(47, 11, 54, 28, SKY)
    cv.rect(50, 11, 51, 28, YELLOW)
    cv.rect(55, 24, 57, 26, ORANGE)
    for wx in (13, 45):
        cv.circle(wx, 28, 4, BLACK)
        cv.circle(wx, 28, 1.6, LIGHTBLUE)
    cv.rect(20, 5, 24, 8, BLACK)
    return cv


@scene(5, 'melnica', 'Мельница')
def windmill():
    cv = Canvas(50, 60)
    cv.rect(0, 0, 50, 60, SKY)
    cv.rect(0, 50, 50, 60, LIME)
    cv.polygon([(17, 52), (33, 52), (29, 24), (21, 24)], BROWN)
    cv.polygon([(19, 25), (31, 25), (25, 17)], RED)
    cv.rect(23, 44, 27, 52, BLACK)
    cv.rect(24, 32, 26, 35, YELLOW)
    hub = (25, 24)
    for k in range(4):
        a = math.radians(30 + 90 * k)
        ex, ey = hub[0] + 20 * math.cos(a), hub[1] + 20 * math.sin(a)
        cv.line(hub[0], hub[1], ex, ey, 1.2, BLACK)
        # sail: a rectangle beside the arm
        px, py = -math.sin(a), math.cos(a)
        p0 = (hub[0] + 6 * math.cos(a), hub[1] + 6 * math.sin(a))
        cv.polygon([p0, (ex, ey), (ex + 5 * px, ey + 5 * py), (p0[0] + 5 * px, p0[1] + 5 * py)],
                   LIGHTBLUE)
        cv.line(hub[0], hub[1], ex, ey, 1.2, BLACK)
    cv.circle(25, 24, 1.5, BLACK)
    return cv


@scene(5, 'velosiped', 'Велосипед')
def bicycle():
    cv = Canvas(60, 40)
    for cx in (13, 47):
        cv.ring(cx, 26, 8.5, 11, BLACK)
        cv.circle(cx, 26, 1.5, BLACK)
    frame = [(13, 26), (25, 14), (43, 14), (47, 26)]
    cv.line(13, 26, 26, 27, 2, BLACK)
    cv.line(26, 27, 25, 12, 2, BLACK)
    cv.line(26, 27, 43, 14, 2, BLACK)
    cv.line(25, 14, 43, 14, 2, BLACK)
    cv.line(13, 26, 25, 14, 2, BLACK)
    cv.line(43, 14, 47, 26, 2, BLACK)
    cv.line(43, 14, 42, 7, 2, BLACK)
    cv.rect(38, 5, 47, 7, BLACK)
    cv.rect(21, 9, 30, 11, BLACK)
    cv.circle(26, 27, 2.6, BLACK)
    del frame
    return cv


@scene(5, 'kremlyovskaya-bashnya', 'Кремлёвская башня')
def kremlin_tower():
    cv = Canvas(40, 80)
    cv.rect(0, 0, 40, 80, SKY)
    cv.rect(0, 62, 40, 80, RED)
    for y in range(64, 80, 4):
        for x in range((y // 4) % 2 * 3, 40, 6):
            cv.rect(x, y, x + 5, y + 3, BROWN)
    for x in range(0, 40, 4):
        cv.rect(x, 59, x + 2, 62, RED)
    cv.rect(8, 36, 32, 80, RED)
    for x in range(8, 32, 4):
        cv.rect(x, 33, x + 2, 36, RED)
    cv.rect(11, 24, 29, 36, RED)
    cv.circle(20, 30, 4.2, LIGHTBLUE)
    cv.circle(20, 30, 3.3, BLACK)
    cv.circle(20, 30, 2.6, LIGHTBLUE)
    cv.line(20, 30, 20, 28, 1, BLACK)
    cv.line(20, 30, 22, 30, 1, BLACK)
    cv.rect(14, 16, 26, 24, RED)
    cv.rect(15, 18, 17, 22, LIGHTBLUE)
    cv.rect(23, 18, 25, 22, LIGHTBLUE)
    cv.polygon([(13, 17), (27, 17), (20, 4)], GREEN)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 3.5 if k % 2 == 0 else 1.5
        pts.append((20 + r * math.cos(a), 3.5 + r * math.sin(a)))
    cv.polygon(pts, RED)
    cv.region(lambda x, y: 16 <= x <= 24 and y >= 68 and (y >= 72 or (x - 20) ** 2 + (y - 72) ** 2 <= 16),
              BLACK)
    for wy in (42, 50):
        cv.rect(12, wy, 14, wy + 4, BLACK)
        cv.rect(26, wy, 28, wy + 4, BLACK)
    return cv


@scene(5, 'raduga', 'Радуга над полем')
def rainbow():
    cv = Canvas(80, 45)
    cv.rect(0, 0, 80, 45, LIGHTBLUE)
    for i, col in enumerate((RED, ORANGE, YELLOW, LIME, SKY, BLUE, VIOLET)):
        r1 = 36 - 2 * i
        cv.ring(40, 40, r1 - 2, r1, col)
    cv.ring(40, 40, 0, 22, LIGHTBLUE)
    cv.func_below(lambda x: 36 + 2 * math.sin(x / 8.0), GREEN)
    cv.func_below(lambda x: 41 + 1.5 * math.sin(x / 5.0 + 2), LIME)
    for cx, cy in ((8, 8), (12, 6), (15, 9), (66, 10), (70, 8), (74, 11)):
        cv.circle(cx, cy, 3.5, CYAN)
    return cv


@scene(5, 'pingviny', 'Пингвины на льдине')
def penguins():
    cv = Canvas(50, 45)
    cv.rect(0, 0, 50, 45, SKY)
    cv.rect(0, 36, 50, 45, NAVY)
    cv.polygon([(3, 36), (47, 36), (44, 40), (6, 40)], LIGHTBLUE)
    for px, s in ((13, 1.0), (25, 1.25), (38, 0.9)):
        base = 36
        cv.ellipse(px, base - 9 * s, 6 * s, 9 * s, BLACK)
        cv.ellipse(px, base - 8 * s, 4 * s, 7 * s, LIGHTBLUE)
        cv.circle(px, base - 20 * s, 4.5 * s, BLACK)
        cv.set(int(px - 2 * s), int(base - 21 * s), LIGHTBLUE)
        cv.set(int(px + 2 * s), int(base - 21 * s), LIGHTBLUE)
        cv.polygon([(px - 1.5, base - 19 * s), (px + 1.5, base - 19 * s), (px, base - 16.5 * s)], ORANGE)
        cv.rect(px - 4 * s, base - 1, px - 1, base, ORANGE)
        cv.rect(px + 1, base - 1, px + 4 * s, base, ORANGE)
    return cv


def star_points(cx, cy, r0, r1, n=5, rot=-math.pi / 2):
    pts = []
    for k in range(2 * n):
        a = rot + k * math.pi / n
        r = r0 if k % 2 == 0 else r1
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


@scene(4, 'bolshaya-ulitka', 'Улитка на листе')
def snail_on_leaf():
    cv = Canvas(45, 35)
    cv.ellipse(22, 29, 22, 5, GREEN)
    cv.line(2, 29, 42, 29, 1, LIME)
    # body
    cv.region(lambda x, y: 24 <= y <= 27 and 6 <= x <= 40, YELLOW)
    cv.ellipse(37, 21, 4, 6, YELLOW)
    cv.line(36, 16, 34, 8, 1, YELLOW)
    cv.line(39, 16, 41, 8, 1, YELLOW)
    cv.circle(34, 8, 1.2, BLACK)
    cv.circle(41, 8, 1.2, BLACK)
    # spiral shell
    cv.circle(20, 15, 11, BROWN)
    for i in range(120):
        t = i / 119.0 * 4.2 * math.pi
        r = 1 + 9 * t / (4.2 * math.pi)
        cv.set(int(20 + r * math.cos(t)), int(15 + r * math.sin(t)), ORANGE)
    return cv


@scene(4, 'bolshaya-babochka', 'Махаон')
def swallowtail():
    cv = Canvas(45, 36)
    def wing(sign):
        cx = 22.5
        cv.polygon([(cx, 8), (cx + sign * 20, 2), (cx + sign * 21, 10), (cx + sign * 14, 18), (cx, 18)], BLACK)
        cv.polygon([(cx, 17), (cx + sign * 15, 17), (cx + sign * 17, 27), (cx + sign * 9, 33), (cx, 26)], BLACK)
        cv.polygon([(cx + sign * 3, 9), (cx + sign * 17, 5), (cx + sign * 17, 10), (cx + sign * 12, 15), (cx + sign * 3, 15)], YELLOW)
        cv.polygon([(cx + sign * 3, 19), (cx + sign * 13, 19), (cx + sign * 14, 25), (cx + sign * 8, 29), (cx + sign * 3, 24)], YELLOW)
        cv.circle(cx + sign * 11, 27, 1.6, BLUE)
        cv.circle(cx + sign * 6, 27, 1.2, RED)
        cv.line(cx + sign * 13, 29, cx + sign * 14, 35, 1.5, BLACK)
    wing(-1)
    wing(1)
    cv.rect(21, 6, 24, 30, BLACK)
    cv.line(22, 6, 17, 1, 1, BLACK)
    cv.line(23, 6, 28, 1, 1, BLACK)
    return cv


@scene(4, 'pchela', 'Пчела на цветке')
def bee():
    cv = Canvas(40, 40)
    cv.rect(0, 0, 40, 40, SKY)
    cv.rect(19, 26, 21, 40, GREEN)
    cv.ellipse(14, 34, 5, 2, GREEN)
    cv.ellipse(26, 31, 5, 2, GREEN)
    for k in range(6):
        a = 2 * math.pi * k / 6
        cv.circle(20 + 5 * math.cos(a), 22 + 5 * math.sin(a), 3.3, PINK)
    cv.circle(20, 22, 2.8, YELLOW)
    # bee
    cv.ellipse(15, 7, 4, 3, LIGHTBLUE)
    cv.ellipse(22, 6, 4, 3, LIGHTBLUE)
    cv.ellipse(19, 12, 7, 4, YELLOW)
    for sx in (16, 20):
        cv.rect(sx, 8, sx + 2, 17, BLACK)
    cv.circle(27, 11, 3, BLACK)
    cv.set(28, 10, LIGHTBLUE)
    cv.polygon([(12, 11), (12, 13), (9, 12)], BLACK)
    return cv


@scene(4, 'chay', 'Чашка чая')
def tea_cup():
    cv = Canvas(40, 35)
    cv.ellipse(20, 30, 18, 3, LIGHTBLUE)
    cv.region(lambda x, y: 12 <= y <= 29 and abs(x - 18) <= 12 - max(0, y - 22) * 0.9, RED)
    cv.rect(7, 14, 30, 16, LIGHTBLUE)
    cv.ring(31, 20, 2.5, 5, RED)
    cv.rect(14, 18, 23, 24, LIGHTBLUE)
    cv.circle(18.5, 21, 2, RED)
    for sx in (11, 18, 25):
        for y in range(2, 12):
            x = int(sx + 1.5 * math.sin(y / 1.6))
            cv.rect(x, y, x + 2, y + 1, SKY)
    return cv


@scene(4, 'zmey', 'Воздушный змей')
def kite():
    cv = Canvas(40, 45)
    cv.rect(0, 0, 40, 45, LIGHTBLUE)
    cv.polygon([(24, 2), (36, 12), (24, 26), (12, 12)], RED)
    cv.polygon([(24, 2), (36, 12), (24, 12)], YELLOW)
    cv.polygon([(12, 12), (24, 26), (24, 12)], YELLOW)
    cv.line(24, 2, 24, 26, 1, BLACK)
    cv.line(12, 12, 36, 12, 1, BLACK)
    tail = [(24, 26), (20, 30), (24, 34), (19, 38), (22, 42)]
    cv.polyline(tail, 1, BLACK)
    for bx, by, col in ((21, 30, BLUE), (23, 34, GREEN), (19.5, 38, BLUE)):
        cv.polygon([(bx - 2, by - 1), (bx + 2, by + 1), (bx - 2, by + 1), (bx + 2, by - 1)], col)
    cv.line(12, 12, 2, 44, 1, BLACK)
    for cx, cy in ((6, 6), (9, 5), (33, 34), (36, 33)):
        cv.circle(cx, cy, 2.5, CYAN)
    return cv


@scene(4, 'piramidy', 'Пирамиды')
def pyramids():
    cv = Canvas(50, 35)
    cv.rect(0, 0, 50, 35, SKY)
    cv.circle(40, 7, 4, YELLOW)
    cv.rect(0, 27, 50, 35, YELLOW)
    cv.polygon([(2, 28), (32, 28), (17, 8)], ORANGE)
    cv.polygon([(17, 8), (32, 28), (22, 28)], BROWN)
    cv.polygon([(24, 28), (46, 28), (35, 14)], ORANGE)
    cv.polygon([(35, 14), (46, 28), (39, 28)], BROWN)
    # camel
    cv.rect(6, 29, 16, 31, BROWN)
    cv.circle(10, 28.5, 2, BROWN)
    cv.rect(16, 26, 17, 30, BROWN)
    cv.rect(16, 25, 19, 27, BROWN)
    for lx in (7, 9, 13, 15):
        cv.rect(lx, 31, lx + 1, 34, BROWN)
    return cv


@scene(4, 'zont-pod-dozhdem', 'Зонтик под дождём')
def umbrella_rain():
    cv = Canvas(40, 45)
    cv.rect(0, 0, 40, 45, LIGHTBLUE)
    for cx, cy in ((8, 4), (14, 3), (20, 5), (27, 3), (33, 5)):
        cv.circle(cx, cy, 4, SKY)
    for x in range(1, 40, 4):
        for y in range(10 + (x * 3) % 5, 44, 6):
            cv.rect(x, y, x + 1, y + 2, BLUE)
    cv.region(lambda x, y: y <= 22 and ((x - 20) / 15) ** 2 + ((y - 22) / 10) ** 2 <= 1, RED)
    for k in range(5):
        cv.ellipse(8 + k * 6, 22, 3, 1.4, LIGHTBLUE)
    cv.rect(19, 12, 21, 38, BLACK)
    cv.ring(17, 38, 1.5, 3, BLACK)
    cv.rect(14, 36, 20, 38, LIGHTBLUE)
    cv.ring(17, 37, 1.5, 3, BLACK)
    cv.rect(14, 34, 20, 37, LIGHTBLUE)
    cv.rect(19, 12, 21, 38, BLACK)
    cv.rect(0, 42, 40, 45, BLUE)
    return cv


@scene(4, 'kloun', 'Клоун')
def clown():
    cv = Canvas(40, 42)
    cv.polygon([(12, 12), (28, 12), (20, 0)], BLUE)
    cv.circle(20, 1.5, 1.8, YELLOW)
    for yy in (4, 8):
        cv.circle(20, yy + 1.5, 1, YELLOW)
    cv.circle(8, 18, 6, ORANGE)
    cv.circle(32, 18, 6, ORANGE)
    cv.circle(20, 23, 11, PINK)
    cv.circle(20, 23, 9.5, LIGHTBLUE)
    for ex in (16, 24):
        cv.ellipse(ex, 19, 2, 3, BLACK)
        cv.set(ex, 18, LIGHTBLUE)
    cv.circle(20, 24, 2.6, RED)
    cv.region(lambda x, y: 27 <= y <= 30 and abs(x - 20) <= 6 - (30 - y) * 0.8, RED)
    cv.polygon([(10, 36), (20, 34), (30, 36), (30, 42), (10, 42)], GREEN)
    cv.polygon([(15, 33), (20, 37), (25, 33), (25, 39), (20, 36), (15, 39)], YELLOW)
    return cv


@scene(4, 'podlodka', 'Подводная лодка')
def submarine():
    cv = Canvas(50, 30)
    cv.rect(0, 0, 50, 30, NAVY)
    cv.rect(0, 0, 50, 2, SKY)
    cv.ellipse(24, 17, 18, 6, YELLOW)
    cv.rect(18, 7, 28, 12, YELLOW)
    cv.rect(24, 3, 25, 7, BLACK)
    cv.rect(24, 3, 28, 4, BLACK)
    for wx in (14, 21, 28, 35):
        cv.circle(wx, 17, 1.8, SKY)
    cv.polygon([(5, 12), (8, 17), (5, 22)], YELLOW)
    for px in (2, 3):
        cv.rect(px, 14, px + 1, 20, ORANGE)
    for bx, by in ((44, 12), (46, 8), (45, 4), (40, 6)):
        cv.set(bx, by, LIGHTBLUE)
    cv.func_below(lambda x: 27 + math.sin(x / 3.0), BROWN)
    return cv


@scene(4, 'globus', 'Глобус')
def globe():
    cv = Canvas(40, 45)
    cv.circle(20, 18, 15, BLUE)
    for cx, cy, rx, ry in ((14, 10, 6, 4), (12, 17, 4, 5), (26, 13, 5, 6), (28, 22, 4, 5), (17, 27, 5, 3)):
        cv.ellipse(cx, cy, rx, ry, GREEN)
    cv.ring(20, 18, 15, 17, ORANGE)
    cv.rect(19, 35, 21, 40, BROWN)
    cv.rect(12, 40, 28, 43, BROWN)
    return cv


@scene(4, 'kaktus-v-pustyne', 'Кактус в пустыне')
def desert_cactus():
    cv = Canvas(40, 45)
    cv.rect(0, 0, 40, 45, SKY)
    cv.circle(32, 7, 4, YELLOW)
    cv.func_below(lambda x: 36 + 2 * math.sin(x / 7.0), YELLOW)
    cv.func_below(lambda x: 41 + math.sin(x / 4.0 + 1), ORANGE)
    cv.region(lambda x, y: abs(x - 18) <= 3.5 and 8 <= y <= 38 and (y > 10 or abs(x - 18) < 3), GREEN)
    cv.region(lambda x, y: abs(x - 9) <= 2.5 and 14 <= y <= 24, GREEN)
    cv.rect(9, 22, 16, 26, GREEN)
    cv.region(lambda x, y: abs(x - 27) <= 2.5 and 10 <= y <= 20, GREEN)
    cv.rect(21, 18, 27, 22, GREEN)
    cv.circle(18, 7, 2, PINK)
    cv.rect(17, 10, 18, 36, LIME)
    return cv


@scene(5, 'shahmatnaya-doska', 'Шахматная доска')
def chessboard():
    cv = Canvas(40, 40)
    for by in range(8):
        for bx in range(8):
            if (bx + by) % 2:
                cv.rect(bx * 5, by * 5, bx * 5 + 5, by * 5 + 5, BLACK)
    # a king and a rook standing on it, drawn in the opposite colour of their squares
    def piece(bx, by, shape):
        col = 0 if (bx + by) % 2 else BLACK
        cv.text(shape, bx * 5, by * 5, {'#': col})
    piece(3, 3, ['..#..', '.###.', '..#..', '.###.', '#####'])
    piece(5, 5, ['#.#.#', '#####', '.###.', '.###.', '#####'])
    return cv


@scene(5, 'sobor', 'Собор на площади')
def cathedral():
    cv = Canvas(70, 80)
    cv.rect(0, 0, 70, 80, LIGHTBLUE)
    cv.rect(0, 70, 70, 80, BLACK)
    cv.rect(0, 70, 70, 71, BROWN)
    def dome(cx, base, r, h, c1, c2, stripe):
        def inside(x, y):
            if y > base or y < base - h:
                return False
            t = (base - y) / h
            half = r * math.sin(math.pi * min(1.0, 0.25 + 0.75 * t)) * (1 - t ** 3)
            return abs(x - cx) <= half + 0.2
        cv.region(inside, c1)
        cv.region(lambda x, y: inside(x, y) and int((x - cx + 20 + (base - y) * 0.6) // stripe) % 2 == 0, c2)
        cv.rect(cx, base - h - 4, cx + 1, base - h, YELLOW)
        cv.rect(cx - 1, base - h - 3, cx + 2, base - h - 2, YELLOW)
    # towers
    towers = [(35, 30, 8, 40), (14, 44, 6, 28), (56, 44, 6, 28), (24, 50, 5, 20), (46, 50, 5, 20)]
    for cx, top, half, _ in towers:
        cv.rect(cx - half, top, cx + half + 1, 70, RED)
        for wy in range(top + 4, 66, 7):
            cv.rect(cx - 1, wy, cx + 2, wy + 3, YELLOW)
    cv.polygon([(29, 30), (42, 30), (35.5, 6)], RED)
    dome(35.5, 10, 4, 7, GREEN, YELLOW, 3)
    dome(14.5, 44, 7, 11, BLUE, LIGHTBLUE, 3)
    dome(56.5, 44, 7, 11, GREEN, YELLOW, 3)
    dome(24.5, 50, 6, 9, RED, YELLOW, 3)
    dome(46.5, 50, 6, 9, BLUE, GREEN, 3)
    cv.region(lambda x, y: 31 <= x <= 40 and y >= 60 and (y >= 64 or (x - 35.5) ** 2 + (y - 64) ** 2 <= 20), BROWN)
    return cv


@scene(5, 'koshka-na-kryshe', 'Кошка на крыше')
def cat_on_roof():
    cv = Canvas(60, 60)
    cv.circle(46, 14, 10, BLACK)
    cv.circle(50, 11, 9, 0)
    cv.polygon([(0, 45), (60, 38), (60, 60), (0, 60)], BLACK)
    cv.rect(8, 28, 14, 44, BLACK)
    cv.rect(6, 26, 16, 29, BLACK)
    for k in range(5):
        cv.line(0, 49 + k * 2.4, 60, 42 + k * 2.4, 0.7, 0)
    # cat sitting, seen from behind
    cv.ellipse(30, 34, 7, 8, BLACK)
    cv.circle(30, 23, 4.5, BLACK)
    cv.polygon([(26, 21), (27.5, 15.5), (29.5, 20)], BLACK)
    cv.polygon([(34, 21), (32.5, 15.5), (30.5, 20)], BLACK)
    cv.polyline([(36, 39), (41, 38), (43, 34), (42, 30)], 1.8, BLACK)
    for sx, sy in ((5, 6), (14, 12), (24, 5), (33, 9), (8, 18), (20, 16), (56, 28), (40, 4)):
        cv.set(sx, sy, BLACK)
    return cv


@scene(5, 'samovar', 'Самовар')
def samovar():
    cv = Canvas(50, 60)
    cv.rect(0, 0, 50, 60, LIGHTBLUE)
    cv.rect(0, 50, 50, 60, RED)
    for x in range(2, 50, 6):
        cv.rect(x, 52, x + 3, 53, YELLOW)
    cv.rect(20, 4, 30, 8, BLACK)
    cv.rect(23, 1, 27, 4, BLACK)
    cv.polygon([(16, 8), (34, 8), (38, 16), (12, 16)], YELLOW)
    cv.ellipse(25, 28, 15, 13, ORANGE)
    cv.ellipse(21, 24, 4, 6, YELLOW)
    cv.ring(9, 26, 3, 5, BROWN)
    cv.ring(41, 26, 3, 5, BROWN)
    cv.rect(13, 22, 37, 24, BROWN)
    cv.polygon([(18, 38), (32, 38), (29, 44), (21, 44)], ORANGE)
    cv.rect(16, 44, 34, 47, BROWN)
    cv.rect(14, 47, 36, 50, BROWN)
    cv.rect(25, 34, 31, 36, BROWN)
    cv.rect(30, 34, 32, 40, BROWN)
    # cup and bagels
    cv.rect(40, 42, 47, 49, LIGHTBLUE)
    cv.rect(41, 43, 46, 49, BLUE)
    cv.ring(8, 45, 1.5, 4, BROWN)
    return cv


@scene(5, 'kosmonavt', 'Космонавт')
def cosmonaut():
    cv = Canvas(60, 70)
    cv.rect(0, 0, 60, 70, BLACK)
    stars(cv, [(3, 3), (50, 4), (8, 30), (55, 40), (5, 60), (52, 65), (30, 2), (20, 66)], YELLOW)
    cv.circle(50, 12, 7, BLUE)
    cv.ellipse(48, 10, 3, 2, GREEN)
    cv.ellipse(52, 15, 2, 1.5, GREEN)
    # suit
    cv.circle(28, 18, 10, LIGHTBLUE)
    cv.ellipse(28, 19, 7, 6, NAVY)
    cv.ellipse(25, 17, 2, 1.5, SKY)
    cv.rect(18, 28, 39, 50, LIGHTBLUE)
    cv.rect(22, 32, 35, 38, RED)
    cv.rect(23, 33, 26, 36, YELLOW)
    cv.line(18, 30, 9, 42, 5, LIGHTBLUE)
    cv.line(39, 30, 48, 24, 5, LIGHTBLUE)
    cv.circle(9, 43, 2.6, RED)
    cv.circle(49, 23, 2.6, RED)
    cv.rect(19, 50, 27, 64, LIGHTBLUE)
    cv.rect(30, 50, 38, 64, LIGHTBLUE)
    cv.rect(18, 63, 27, 67, RED)
    cv.rect(30, 63, 39, 67, RED)
    cv.rect(18, 44, 39, 46, BLUE)
    return cv


@scene(5, 'lisa', 'Лиса в лесу')
def fox():
    cv = Canvas(60, 50)
    cv.rect(0, 0, 60, 50, LIGHTBLUE)
    for tx, ty, h in ((5, 40, 26), (14, 40, 32), (50, 40, 30), (57, 40, 22)):
        cv.rect(tx - 1, ty - 4, tx + 1, ty, BROWN)
        cv.polygon([(tx - 6, ty - 4), (tx + 6, ty - 4), (tx, ty - h)], GREEN)
    cv.rect(0, 40, 60, 50, LIGHTBLUE)
    cv.func_below(lambda x: 39 + math.sin(x / 6.0), LIGHTBLUE)
    # fox body, tail, head
    cv.ellipse(31, 33, 9, 5, ORANGE)
    cv.polyline([(22, 34), (16, 30), (14, 24)], 5, ORANGE)
    cv.circle(14, 22, 2.5, LIGHTBLUE)
    cv.circle(40, 26, 5, ORANGE)
    cv.polygon([(36, 23), (37, 16), (40, 22)], ORANGE)
    cv.polygon([(41, 22), (44, 16), (44, 23)], ORANGE)
    cv.polygon([(43, 26), (49, 29), (42, 30)], ORANGE)
    cv.set(49, 29, BLACK)
    cv.set(41, 25, BLACK)
    cv.ellipse(31, 36, 5, 2, LIGHTBLUE)
    for lx in (25, 28, 34, 37):
        cv.rect(lx, 37, lx + 2, 42, ORANGE)
        cv.rect(lx, 41, lx + 2, 42, BLACK)
    return cv


@scene(4, 'zhuk', 'Жук')
def beetle():
    cv = Canvas(40, 44)
    for side in (-1, 1):
        for k, ly in enumerate((18, 25, 32)):
            cv.polyline([(20 + side * 8, ly), (20 + side * 14, ly - 2 + k * 2), (20 + side * 17, ly + 2 + k)], 1.3, BLACK)
        cv.polyline([(20 + side * 2, 7), (20 + side * 6, 2), (20 + side * 9, 1)], 1.2, BLACK)
    cv.ellipse(20, 27, 10, 14, GREEN)
    cv.ellipse(20, 10, 6, 4.5, BLACK)
    cv.rect(19, 14, 21, 41, BLACK)
    cv.ellipse(14.5, 24, 2.5, 3.5, LIME)
    cv.ellipse(25.5, 24, 2.5, 3.5, LIME)
    cv.circle(14.5, 33, 1.8, LIME)
    cv.circle(25.5, 33, 1.8, LIME)
    cv.set(17, 9, YELLOW)
    cv.set(22, 9, YELLOW)
    return cv


@scene(4, 'kit-v-okeane', 'Кит в океане')
def whale_ocean():
    cv = Canvas(50, 36)
    cv.rect(0, 0, 50, 36, SKY)
    cv.circle(44, 5, 3.5, YELLOW)
    cv.rect(0, 14, 50, 36, BLUE)
    waves(cv, 14, BLUE, 0.8, 7)
    cv.ellipse(22, 22, 15, 7, NAVY)
    cv.region(lambda x, y: ((x - 22) / 13) ** 2 + ((y - 25) / 4) ** 2 <= 1 and y > 24, LIGHTBLUE)
    cv.polygon([(36, 20), (46, 13), (45, 21), (48, 27), (37, 24)], NAVY)
    cv.circle(12, 20, 1, BLACK)
    for k, (dx, h) in enumerate(((-2, 5), (0, 7), (2, 5))):
        cv.line(16, 14, 16 + dx * 1.5, 14 - h, 1, LIGHTBLUE)
    cv.circle(13, 7, 1.4, LIGHTBLUE)
    cv.circle(19, 7, 1.4, LIGHTBLUE)
    waves(cv, 31, NAVY, 0.8, 9, 1)
    return cv


@scene(4, 'aerostat', 'Воздушный шар')
def hot_air_balloon():
    cv = Canvas(40, 50)
    cv.rect(0, 0, 40, 50, LIGHTBLUE)
    for cx, cy in ((6, 30), (10, 28), (13, 31), (31, 10), (35, 9)):
        cv.circle(cx, cy, 3, CYAN)
    def envelope(x, y):
        if y < 18:
            return (x - 20) ** 2 + (y - 17) ** 2 <= 15 ** 2
        return y <= 34 and abs(x - 20) <= 15 * (1 - (y - 18) / 19.0)
    cv.region(envelope, RED)
    bands = [(-9, -4, YELLOW), (-1, 1, YELLOW), (4, 9, YELLOW)]
    for a, b, col in bands:
        cv.region(lambda x, y, a=a, b=b: envelope(x, y) and a <= (x - 20) * 15 / max(3.0, 15 - max(0, y - 18) * 0.8) / 1.5 <= b, col)
    cv.line(14, 34, 17, 41, 1, BROWN)
    cv.line(26, 34, 23, 41, 1, BROWN)
    cv.rect(16, 41, 25, 47, BROWN)
    cv.rect(16, 42, 25, 43, ORANGE)
    return cv


@scene(4, 'zimniy-les', 'Зимний лес')
def winter_forest():
    cv = Canvas(50, 40)
    cv.rect(0, 0, 50, 40, SKY)
    for sx, sy in ((3, 3), (12, 6), (21, 2), (33, 5), (44, 3), (8, 12), (40, 13), (27, 10)):
        cv.set(sx, sy, LIGHTBLUE)
    cv.func_below(lambda x: 30 + 2 * math.sin(x / 8.0), LIGHTBLUE)
    for tx, base, h in ((7, 32, 20), (17, 30, 26), (29, 31, 22), (40, 30, 27), (47, 32, 15)):
        for k in range(3):
            top = base - h + k * h / 3.5
            half = 3 + k * 2.2
            cv.polygon([(tx - half, top + h / 2.5), (tx + half, top + h / 2.5), (tx, top)], GREEN)
            cv.polygon([(tx - half, top + h / 2.5), (tx + half, top + h / 2.5), (tx + half - 1, top + h / 2.5 - 1.2), (tx - half + 1, top + h / 2.5 - 1.2)], LIGHTBLUE)
        cv.rect(tx - 1, base - 2, tx + 1, base + 2, BROWN)
    cv.circle(24, 36, 1.8, BROWN)
    cv.rect(23, 33, 26, 35, BROWN)
    return cv


@scene(4, 'zakat', 'Закат на озере')
def sunset():
    cv = Canvas(50, 40)
    for i, col in enumerate((VIOLET, PURPLE, MAGENTA, RED, ORANGE)):
        cv.rect(0, i * 5, 50, i * 5 + 5, col)
    cv.region(lambda x, y: (x - 25) ** 2 + (y - 25) ** 2 <= 64 and y < 25, YELLOW)
    cv.rect(0, 25, 50, 40, NAVY)
    for k, y in enumerate(range(27, 38, 2)):
        half = 7 - k
        cv.rect(25 - half, y, 25 + half, y + 1, YELLOW)
    cv.polygon([(0, 25), (0, 18), (6, 14), (12, 19), (16, 25)], BLACK)
    cv.polygon([(34, 25), (40, 16), (45, 20), (50, 15), (50, 25)], BLACK)
    # a small boat
    cv.polygon([(8, 31), (18, 31), (16, 33), (10, 33)], BLACK)
    cv.rect(12, 24, 13, 31, BLACK)
    cv.polygon([(13, 24), (13, 30), (17, 30)], BLACK)
    return cv


@scene(4, 'shatyor', 'Цирк')
def circus_tent():
    cv = Canvas(45, 42)
    cv.rect(0, 0, 45, 42, LIGHTBLUE)
    cv.rect(0, 38, 45, 42, GREEN)
    def roof(x, y):
        return 8 <= y <= 20 and abs(x - 22.5) <= (y - 8) * 1.6
    cv.region(roof, RED)
    cv.region(lambda x, y: roof(x, y) and int((x - 22.5) / max(1.0, (y - 7) * 0.4) + 100) % 2 == 0, YELLOW)
    cv.rect(4, 20, 41, 38, RED)
    for x in range(4, 41, 6):
        cv.rect(x, 20, x + 3, 38, YELLOW)
    cv.region(lambda x, y: abs(x - 22.5) <= 4.5 and y >= 26 and (y >= 30 or (x - 22.5) ** 2 + (y - 30) ** 2 <= 20), BLACK)
    cv.rect(4, 20, 41, 22, BLUE)
    cv.rect(22, 1, 23, 8, BLACK)
    cv.polygon([(23, 1), (29, 3), (23, 5)], BLUE)
    return cv


@scene(4, 'gribnaya-semeyka', 'Грибная семейка')
def mushrooms():
    cv = Canvas(45, 35)
    cv.rect(0, 29, 45, 35, GREEN)
    for cx, cap, r, h, col in ((12, 10, 9, 19, BROWN), (29, 16, 7, 13, RED), (40, 22, 4, 7, ORANGE)):
        cv.region(lambda x, y, cx=cx, cap=cap, r=r: y <= cap + 2 and ((x - cx) / r) ** 2 + ((y - cap - 2) / (r * 0.8)) ** 2 <= 1, col)
        cv.rect(cx - r * 0.35, cap + 2, cx + r * 0.35 + 1, cap + h, LIGHTBLUE)
    for sx, sy in ((26, 12), (31, 10), (33, 14), (27, 16)):
        cv.set(sx, sy, LIGHTBLUE)
    for gx in range(0, 45, 3):
        cv.rect(gx, 27 + gx % 2, gx + 1, 29, GREEN)
    cv.ellipse(21, 30, 2, 1, YELLOW)
    return cv


@scene(4, 'ryabina', 'Ветка рябины')
def rowan():
    cv = Canvas(40, 40)
    cv.polyline([(0, 6), (14, 10), (26, 8), (40, 3)], 2, BROWN)
    cv.line(14, 10, 19, 17, 1.4, BROWN)
    for k in range(5):
        a = math.radians(200 + k * 35)
        cv.line(30, 7, 30 + 9 * math.cos(a) * -1, 7 + 9 * math.sin(a) * -1, 1, GREEN)
        cv.ellipse(30 - 9 * math.cos(a), 7 - 9 * math.sin(a), 2.2, 2.2, GREEN)
    berries = [(15, 19), (19, 19), (23, 19), (13, 23), (17, 23), (21, 23), (25, 23), (15, 27), (19, 27),
               (23, 27), (17, 31), (21, 31), (19, 35)]
    for bx, by in berries:
        cv.circle(bx, by, 2.2, RED)
        cv.set(bx, by - 1, ORANGE)
    for lx, ly in ((6, 14), (4, 20)):
        cv.ellipse(lx, ly, 3, 1.8, GREEN)
    return cv


@scene(4, 'parohod', 'Пароход')
def steamship():
    cv = Canvas(50, 35)
    cv.rect(0, 0, 50, 35, SKY)
    cv.rect(0, 25, 50, 35, BLUE)
    waves(cv, 30, NAVY, 0.8, 8)
    cv.polygon([(3, 20), (47, 20), (43, 28), (7, 28)], BLACK)
    cv.rect(3, 24, 47, 25, RED)
    cv.rect(10, 14, 40, 20, LIGHTBLUE)
    cv.rect(14, 10, 34, 14, LIGHTBLUE)
    for wx in range(12, 39, 4):
        cv.rect(wx, 16, wx + 2, 18, NAVY)
    for fx in (19, 27):
        cv.rect(fx, 3, fx + 4, 10, RED)
        cv.rect(fx, 3, fx + 4, 5, BLACK)
    for cx, cy, r in ((16, 2, 1.8), (12, 1, 1.2)):
        cv.circle(cx, cy, r, LIGHTBLUE)
    for px in (10, 16, 34, 40):
        cv.circle(px, 22, 1, YELLOW)
    return cv


@scene(4, 'gusenica', 'Гусеница')
def caterpillar():
    cv = Canvas(50, 28)
    cv.rect(0, 22, 50, 28, GREEN)
    for k in range(7):
        x = 6 + k * 5.5
        y = 17.5 - 1.5 * math.sin(k * 0.9)
        cv.rect(x - 1, y + 2, x + 1, 22, BROWN)
        cv.circle(x, y, 3.8, LIME if k % 2 else GREEN)
    cv.circle(44, 13, 5, LIME)
    cv.set(43, 12, BLACK)
    cv.set(46, 12, BLACK)
    cv.rect(43, 15, 47, 16, RED)
    cv.line(42, 8, 40, 3, 1, BLACK)
    cv.line(46, 8, 48, 3, 1, BLACK)
    return cv


@scene(4, 'baraban', 'Барабан')
def drum():
    cv = Canvas(40, 40)
    cv.ellipse(20, 12, 15, 5, LIGHTBLUE)
    cv.rect(5, 12, 36, 32, RED)
    cv.ellipse(20, 32, 15.5, 5, RED)
    cv.rect(5, 12, 36, 14, YELLOW)
    cv.rect(5, 29, 36, 31, YELLOW)
    for k in range(6):
        x0 = 6 + k * 5
        cv.line(x0, 14, x0 + 5, 29, 1, YELLOW)
        cv.line(x0 + 5, 14, x0, 29, 1, YELLOW)
    cv.line(10, 2, 24, 11, 1.6, BROWN)
    cv.line(32, 1, 22, 11, 1.6, BROWN)
    cv.circle(10, 2, 1.5, BROWN)
    cv.circle(32, 1.5, 1.5, BROWN)
    return cv


def fish_at(cv, x, y, s, body, fin, left, stripe=None):
    d = -1 if left else 1
    cv.ellipse(x, y, 5 * s, 3 * s, body)
    cv.polygon([(x - d * 4 * s, y), (x - d * 8 * s, y - 3 * s), (x - d * 8 * s, y + 3 * s)], fin)
    if stripe:
        cv.region(lambda px, py: ((px - x) / (5 * s)) ** 2 + ((py - y) / (3 * s)) ** 2 <= 1 and
                  abs(px - x) <= 0.8 * s, stripe)
    cv.set(int(x + d * 3 * s), int(y - s), BLACK)


@scene(5, 'podvodnyy-mir', 'Подводный мир')
def underwater():
    cv = Canvas(90, 70)
    cv.rect(0, 0, 90, 70, BLUE)
    cv.rect(0, 0, 90, 4, SKY)
    cv.func_below(lambda x: 62 + 2 * math.sin(x / 6.0), YELLOW)
    # corals and weeds
    for cx, col in ((10, RED), (38, MAGENTA), (72, ORANGE)):
        for k in range(3):
            a = math.radians(-140 + k * 50)
            cv.line(cx, 63, cx + 9 * math.cos(a), 63 + 12 * math.sin(a), 2, col)
    for wx, h in ((24, 20), (56, 24), (84, 18)):
        for y in range(62 - h, 63):
            cv.set(int(wx + 1.5 * math.sin(y / 2.5)), y, GREEN)
            cv.set(int(wx + 1 + 1.5 * math.sin(y / 2.5)), y, GREEN)
    fish_at(cv, 20, 15, 1.6, ORANGE, RED, False, LIGHTBLUE)
    fish_at(cv, 62, 12, 1.3, YELLOW, BLUE, True)
    fish_at(cv, 45, 30, 2.0, CYAN, NAVY, False, NAVY)
    fish_at(cv, 15, 40, 1.1, MAGENTA, VIOLET, True)
    fish_at(cv, 75, 38, 1.4, LIME, GREEN, True, YELLOW)
    fish_at(cv, 48, 50, 0.9, RED, ORANGE, False)
    # a starfish and a shell on the sand
    cv.polygon(star_points(30, 64, 4, 1.8), ORANGE)
    cv.ellipse(64, 65, 3, 2, PINK)
    for bx, by in ((30, 8), (31, 5), (70, 26), (71, 22), (8, 28)):
        cv.set(bx, by, LIGHTBLUE)
    return cv


@scene(5, 'osenniy-park', 'Осенний парк')
def autumn_park():
    cv = Canvas(80, 60)
    cv.rect(0, 0, 80, 60, LIGHTBLUE)
    cv.rect(0, 44, 80, 60, OLIVE)
    cv.polygon([(34, 60), (46, 60), (42, 44), (38, 44)], YELLOW)
    for tx, ty, r, col in ((12, 20, 11, ORANGE), (34, 16, 9, YELLOW), (60, 18, 12, RED), (75, 26, 7, ORANGE)):
        cv.rect(tx - 1.5, ty, tx + 1.5, 46, BROWN)
        cv.circle(tx, ty, r, col)
        cv.circle(tx - r * 0.4, ty + r * 0.3, r * 0.45, YELLOW if col != YELLOW else ORANGE)
    # bench
    cv.rect(50, 40, 70, 42, BROWN)
    cv.rect(50, 36, 70, 37, BROWN)
    cv.rect(51, 42, 52, 47, BLACK)
    cv.rect(68, 42, 69, 47, BLACK)
    # falling leaves
    for lx, ly, col in ((25, 30, ORANGE), (45, 28, RED), (5, 38, YELLOW), (72, 40, YELLOW), (30, 50, RED),
                        (20, 54, ORANGE), (60, 54, YELLOW), (8, 50, RED)):
        cv.rect(lx, ly, lx + 2, ly + 1, col)
    return cv


@scene(5, 'saturn', 'Сатурн')
def saturn():
    cv = Canvas(70, 60)
    cv.rect(0, 0, 70, 60, BLACK)
    stars(cv, [(3, 4), (15, 2), (62, 6), (66, 20), (5, 50), (60, 55), (30, 56), (40, 3), (9, 30)], LIGHTBLUE)
    cv.circle(35, 30, 15, ORANGE)
    for y0, col in ((20, YELLOW), (26, BROWN), (33, YELLOW), (38, BROWN)):
        cv.region(lambda x, y, y0=y0: (x - 35) ** 2 + (y - 30) ** 2 <= 225 and y0 <= y < y0 + 2.5, col)
    def ring(x, y):
        u = (x - 35) * math.cos(0.3) + (y - 30) * math.sin(0.3)
        v = -(x - 35) * math.sin(0.3) + (y - 30) * math.cos(0.3)
        e = (u / 30) ** 2 + (v / 7) ** 2
        return 0.55 <= e <= 1.0
    def in_front(x, y):
        u = (x - 35) * math.cos(0.3) + (y - 30) * math.sin(0.3)
        v = -(x - 35) * math.sin(0.3) + (y - 30) * math.cos(0.3)
        return v > 0 or (x - 35) ** 2 + (y - 30) ** 2 > 225
    cv.region(lambda x, y: ring(x, y) and in_front(x, y), YELLOW)
    cv.circle(60, 12, 3, LIGHTBLUE)
    return cv


@scene(5, 'zhiraf-v-savanne', 'Жираф в саванне')
def giraffe_savanna():
    cv = Canvas(60, 80)
    cv.rect(0, 0, 60, 80, SKY)
    cv.circle(50, 10, 5, YELLOW)
    cv.rect(0, 66, 60, 80, YELLOW)
    cv.func_below(lambda x: 66 + 1.5 * math.sin(x / 5.0), YELLOW)
    # acacia
    cv.rect(47, 40, 50, 68, BROWN)
    cv.ellipse(48, 38, 11, 4, GREEN)
    # giraffe
    cv.ellipse(24, 48, 12, 7, ORANGE)
    cv.polygon([(29, 44), (35, 44), (38, 14), (33, 14)], ORANGE)
    cv.ellipse(38, 12, 6, 3.5, ORANGE)
    cv.rect(34, 5, 35, 9, BROWN)
    cv.rect(37, 5, 38, 9, BROWN)
    cv.set(39, 11, BLACK)
    for lx in (14, 19, 28, 33):
        cv.rect(lx, 52, lx + 2, 70, ORANGE)
        cv.rect(lx, 69, lx + 2, 71, BROWN)
    cv.line(12, 46, 8, 56, 1, BROWN)
    for px, py in ((18, 45), (24, 44), (30, 47), (21, 50), (27, 51), (15, 49), (34, 38), (33, 30),
                   (36, 22), (32, 34), (35, 17)):
        cv.circle(px, py, 1.3, BROWN)
    return cv


@scene(5, 'zimnyaya-derevnya', 'Зимняя деревня')
def winter_village():
    cv = Canvas(100, 70)
    cv.rect(0, 0, 100, 70, NAVY)
    cv.circle(85, 10, 5, YELLOW)
    stars(cv, [(5, 4), (14, 9), (26, 3), (38, 8), (50, 4), (62, 10), (72, 3), (95, 20), (3, 22), (46, 18)],
          LIGHTBLUE)
    cv.func_below(lambda x: 52 + 3 * math.sin(x / 14.0), LIGHTBLUE)
    houses = [(6, 34, 18, BROWN, RED), (34, 38, 16, ORANGE, BROWN), (62, 32, 20, BROWN, GREEN)]
    for hx, top, w, wall, roof in houses:
        cv.rect(hx, top, hx + w, 54, wall)
        cv.polygon([(hx - 3, top + 1), (hx + w + 3, top + 1), (hx + w / 2, top - 9)], roof)
        cv.polygon([(hx - 3, top + 1), (hx + w / 2, top - 9), (hx + w / 2, top - 7), (hx - 1, top + 1)], LIGHTBLUE)
        cv.rect(hx + 3, top + 5, hx + 8, top + 10, YELLOW)
        cv.rect(hx + w - 7, top + 5, hx + w - 3, top + 10, YELLOW)
        cv.rect(hx + w - 6, top - 11, hx + w - 3, top - 3, BLACK)
        for k in range(3):
            cv.circle(hx + w - 4.5 + k * 2, top - 13 - k * 3, 1.2 + k * 0.4, LIGHTBLUE)
    for tx in (28, 56, 88, 96):
        for k in range(3):
            top = 28 + k * 6
            cv.polygon([(tx - 3 - k * 2, top + 8), (tx + 3 + k * 2, top + 8), (tx, top)], GREEN)
        cv.rect(tx - 1, 52, tx + 1, 56, BROWN)
    cv.rect(0, 56, 100, 70, LIGHTBLUE)
    for fx in range(2, 100, 10):
        cv.rect(fx, 57, fx + 2, 62, BROWN)
    cv.rect(0, 58, 100, 59, BROWN)
    # sledge
    cv.rect(40, 65, 52, 66, RED)
    cv.rect(41, 63, 51, 65, RED)
    cv.rect(40, 67, 53, 68, BLACK)
    return cv


@scene(5, 'olen', 'Северный олень')
def reindeer():
    cv = Canvas(50, 55)
    # antlers
    for side in (-1, 1):
        base = (25 + side * 3, 16)
        cv.polyline([base, (25 + side * 8, 8), (25 + side * 12, 1)], 1.6, BLACK)
        cv.line(25 + side * 8, 8, 25 + side * 15, 6, 1.3, BLACK)
        cv.line(25 + side * 6, 12, 25 + side * 3, 4, 1.3, BLACK)
        cv.line(25 + side * 10, 5, 25 + side * 16, 1, 1.2, BLACK)
    cv.ellipse(25, 20, 5, 4.5, BLACK)
    cv.polygon([(21, 20), (29, 20), (27, 30), (23, 30)], BLACK)
    cv.circle(25, 30, 2.2, BLACK)
    cv.ellipse(18.5, 17, 3, 1.3, BLACK)
    cv.ellipse(31.5, 17, 3, 1.3, BLACK)
    cv.set(23, 20, 0)
    cv.set(27, 20, 0)
    # neck and body
    cv.polygon([(20, 26), (30, 26), (34, 40), (16, 40)], BLACK)
    cv.ellipse(26, 41, 16, 7, BLACK)
    for lx in (13, 19, 32, 38):
        cv.rect(lx, 44, lx + 2, 54, BLACK)
    cv.polygon([(41, 37), (46, 34), (43, 40)], BLACK)
    return cv


@scene(4, 'zebra', 'Зебра')
def zebra():
    cv = Canvas(45, 40)
    cv.rect(0, 0, 45, 40, SKY)
    cv.rect(0, 33, 45, 40, LIME)
    def body(x, y):
        if ((x - 20) / 13) ** 2 + ((y - 20) / 6.5) ** 2 <= 1:
            return True
        if 28 <= x <= 37 and 6 <= y <= 20 and (x - 28) >= (y - 6) * 0.35 - 1 and x - 28 <= 6 + (20 - y) * 0.2:
            return True
        if ((x - 37.5) / 5) ** 2 + ((y - 8) / 3) ** 2 <= 1:
            return True
        for lx in (10, 15, 25, 29):
            if lx <= x <= lx + 2.2 and 22 <= y <= 34:
                return True
        return False
    cv.region(body, LIGHTBLUE)
    cv.region(lambda x, y: body(x, y) and int((x + y * 0.25) / 2) % 2 == 0, BLACK)
    cv.rect(29, 3, 31, 7, BLACK)
    cv.rect(31, 4, 33, 8, BLACK)
    cv.polyline([(7, 18), (4, 22), (4, 27)], 1.2, BLACK)
    cv.rect(40, 7, 43, 10, BLACK)
    return cv


@scene(4, 'vaza-s-cvetami', 'Ваза с цветами')
def vase_flowers():
    cv = Canvas(40, 48)
    for (fx, fy), col, stem in (((10, 8), RED, (17, 28)), ((20, 5), YELLOW, (20, 28)), ((30, 9), VIOLET, (23, 28)),
                                ((15, 16), MAGENTA, (18, 28)), ((26, 17), ORANGE, (22, 28))):
        cv.line(fx, fy, stem[0], stem[1], 1.2, GREEN)
    for (fx, fy), col in (((10, 8), RED), ((20, 5), YELLOW), ((30, 9), VIOLET), ((15, 16), MAGENTA), ((26, 17), ORANGE)):
        for k in range(5):
            a = 2 * math.pi * k / 5
            cv.circle(fx + 2.3 * math.cos(a), fy + 2.3 * math.sin(a), 1.8, col)
        cv.circle(fx, fy, 1.2, YELLOW if col != YELLOW else ORANGE)
    cv.ellipse(8, 22, 3, 1.5, GREEN)
    cv.ellipse(32, 22, 3, 1.5, GREEN)
    def vase(x, y):
        if not 27 <= y <= 46:
            return False
        t = (y - 27) / 19.0
        half = 5 + 6 * math.sin(math.pi * min(1.0, t * 1.1)) if t > 0.15 else 5 - t * 6
        return abs(x - 20) <= half
    cv.region(vase, BLUE)
    cv.region(lambda x, y: vase(x, y) and 35 <= y <= 38, SKY)
    cv.rect(6, 46, 34, 48, BROWN)
    return cv


@scene(4, 'tramvay', 'Трамвай')
def tram():
    cv = Canvas(50, 32)
    cv.rect(0, 0, 50, 32, LIGHTBLUE)
    cv.rect(0, 2, 50, 3, BLACK)
    cv.line(22, 3, 26, 8, 1, BLACK)
    cv.line(30, 3, 26, 8, 1, BLACK)
    cv.rect(4, 9, 46, 26, RED)
    cv.rect(4, 8, 46, 10, YELLOW)
    cv.rect(4, 20, 46, 22, YELLOW)
    for wx in range(7, 40, 8):
        cv.rect(wx, 12, wx + 5, 18, SKY)
    cv.rect(41, 12, 45, 26, SKY)
    cv.rect(43, 12, 44, 26, RED)
    for wx in (12, 36):
        cv.circle(wx, 27, 2.5, BLACK)
    cv.rect(0, 29, 50, 30, BROWN)
    cv.rect(0, 30, 50, 32, OLIVE)
    return cv


@scene(4, 'flamingo', 'Фламинго')
def flamingo():
    cv = Canvas(36, 48)
    cv.rect(0, 0, 36, 48, SKY)
    cv.rect(0, 38, 36, 48, BLUE)
    waves(cv, 38, BLUE, 0.6, 6)
    cv.ellipse(20, 22, 8, 5, PINK)
    cv.polygon([(26, 20), (32, 16), (28, 23)], MAGENTA)
    cv.polyline([(14, 21), (11, 14), (13, 8), (17, 6)], 2.2, PINK)
    cv.circle(17, 6, 2.3, PINK)
    cv.polygon([(19, 5), (23, 7), (21, 10), (19, 8)], BLACK)
    cv.set(16, 5, BLACK)
    cv.rect(20, 26, 21, 42, MAGENTA)
    cv.line(21, 32, 25, 30, 1, MAGENTA)
    cv.line(25, 30, 22, 27, 1, MAGENTA)
    return cv


@scene(4, 'uley', 'Улей')
def beehive():
    cv = Canvas(40, 44)
    cv.rect(0, 0, 40, 44, LIGHTBLUE)
    cv.rect(0, 38, 40, 44, GREEN)
    for k, (w, y) in enumerate(((10, 6), (14, 11), (17, 16), (18, 21), (17, 26), (15, 31))):
        cv.ellipse(20, y + 2, w, 3, YELLOW if k % 2 == 0 else ORANGE)
    cv.rect(6, 34, 34, 39, BROWN)
    cv.ellipse(20, 28, 3, 2.5, BLACK)
    for bx, by in ((6, 6), (33, 9), (30, 20), (8, 25)):
        cv.ellipse(bx, by, 1.8, 1.2, YELLOW)
        cv.set(bx, by, BLACK)
        cv.set(bx, by - 2, LIGHTBLUE)
    cv.rect(19, 2, 21, 4, BROWN)
    return cv


@scene(4, 'chasy-s-kukushkoy', 'Часы с кукушкой')
def cuckoo_clock():
    cv = Canvas(36, 50)
    cv.polygon([(3, 14), (33, 14), (18, 2)], BROWN)
    cv.polygon([(7, 13), (29, 13), (18, 5)], ORANGE)
    cv.rect(6, 14, 30, 34, BROWN)
    cv.rect(15, 7, 21, 12, BLACK)
    cv.ellipse(18, 9.5, 2, 1.5, YELLOW)
    cv.set(20, 9, ORANGE)
    cv.circle(18, 23, 7, LIGHTBLUE)
    cv.line(18, 23, 18, 18, 1, BLACK)
    cv.line(18, 23, 22, 25, 1, BLACK)
    for k in range(12):
        a = 2 * math.pi * k / 12
        if k % 3 == 0:
            cv.set(int(18 + 6 * math.cos(a)), int(23 + 6 * math.sin(a)), BLACK)
    cv.rect(12, 34, 13, 44, BLACK)
    cv.rect(23, 34, 24, 40, BLACK)
    cv.rect(11, 44, 14, 49, GREEN)
    cv.rect(22, 40, 25, 45, GREEN)
    cv.rect(17, 34, 19, 42, YELLOW)
    cv.circle(18, 43, 2.2, YELLOW)
    return cv


@scene(5, 'gorod-u-reki', 'Город у реки')
def river_town():
    cv = Canvas(100, 100)
    cv.rect(0, 0, 100, 60, LIGHTBLUE)
    cv.circle(16, 14, 7, YELLOW)
    for cx, cy in ((60, 10), (66, 8), (72, 11), (80, 16), (86, 14)):
        cv.circle(cx, cy, 4, CYAN)
    # hills behind the town
    cv.func_below(lambda x: 44 + 5 * math.sin(x / 13.0 + 1), GREEN)
    # houses along the bank: (x, width, height, wall, roof)
    # a row of houses along the bank, wall to wall
    looks = [(12, YELLOW, RED), (16, PINK, BROWN), (10, ORANGE, RED), (18, YELLOW, GREEN),
             (13, LIGHTBLUE, BLUE), (20, PINK, RED), (12, YELLOW, BROWN), (15, ORANGE, GREEN)]
    widths = [12, 10, 14, 11, 14, 10, 13, 16]
    base, hx = 60, 0
    for w, (h, wall, roof) in zip(widths, looks):
        top = base - h
        cv.rect(hx, top, hx + w, base, wall)
        cv.polygon([(hx - 0.5, top + 0.5), (hx + w + 0.5, top + 0.5), (hx + w / 2, top - 6)], roof)
        for wy in range(top + 2, base - 3, 5):
            cv.rect(hx + w // 2 - 1, wy, hx + w // 2 + 1, wy + 3, NAVY)
        hx += w
    # church on the hill
    cv.rect(38, 24, 42, 42, YELLOW)
    cv.polygon([(37, 25), (43, 25), (40, 16)], GREEN)
    cv.rect(39.5, 12, 40.5, 17, BLACK)
    # river with a bridge and a boat
    cv.rect(0, 60, 100, 100, BLUE)
    for y in range(64, 98, 4):
        for x in range((y * 7) % 9, 100, 13):
            cv.rect(x, y, x + 5, y + 1, SKY)
    cv.rect(0, 60, 100, 62, BROWN)
    def arch(x, y):
        return 62 <= y <= 74 and 48 <= x <= 96 and not ((x - 60) ** 2 + (y - 76) ** 2 <= 64 or
                                                       (x - 84) ** 2 + (y - 76) ** 2 <= 64)
    cv.region(lambda x, y: arch(x, y) and y <= 66 or (arch(x, y) and (abs(x - 48) < 3 or abs(x - 72) < 3 or abs(x - 95) < 2)), BROWN)
    cv.polygon([(10, 84), (34, 84), (30, 90), (14, 90)], RED)
    cv.rect(21, 70, 22, 84, BLACK)
    cv.polygon([(22, 71), (22, 83), (31, 83)], LIGHTBLUE)
    cv.polygon([(21, 73), (21, 83), (14, 83)], LIGHTBLUE)
    # ducks
    for dx, dy in ((60, 90), (68, 93)):
        cv.ellipse(dx, dy, 3, 1.5, BROWN)
        cv.circle(dx + 3, dy - 2, 1.3, GREEN)
        cv.set(dx + 5, dy - 2, ORANGE)
    return cv

def main():
    wanted = set(sys.argv[1:])
    for level, slug, name, fn in SCENES:
        if wanted and slug not in wanted:
            continue
        cv = fn()
        path = write_source('%s/%s.txt' % (LEVEL_DIRS[level], slug), name, level, cv)
        # the paths printed are the ones regen.sh hands to the repair
        if slug not in AS_DRAWN:
            print(path)


if __name__ == '__main__':
    main()
