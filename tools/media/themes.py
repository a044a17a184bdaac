#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the board themes described in content/themes/*.json into the program folder.

Usage: themes.py THEMES_DIR BIN_DIR [--png PREVIEW_DIR] [--lists LISTS_DIR]

For each theme it writes skins/<folder>/skin.mzs (code page 1251, CR LF; "name_en" and
"note_en" become the English Name.en and Note.en), the 24 pictures it
names and tool.bmp; then theme.lst and Ptheme.lst list the themes in their "order", in BIN_DIR
and, untouched by any game, in LISTS_DIR, whence they are installed. Every
picture is read back and the theme's colours are checked for readable texts; any fault stops
the build with a message.
"""

import concurrent.futures
import json
import math
import os
import sys

# Keep the source tree free of compiled helper modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Raster, check_bmp, circle_sdf, contrast, darken, hexrgb, lighten, mix,
                    polyline_sdf, union)
import texture

# The board's colours of cell codes 1..17 (entry 0 unused), as red, green, blue.
CELL_COLORS = [
    (255, 255, 255), (0, 0, 0), (255, 0, 0), (0, 128, 0), (255, 255, 0), (0, 0, 255),
    (128, 64, 64), (255, 128, 0), (128, 0, 128), (255, 128, 192), (0, 0, 160),
    (128, 128, 0), (128, 0, 255), (0, 128, 255), (255, 0, 255), (0, 255, 255),
    (0, 255, 0), (166, 202, 240),
]

PICTURE_KEYS = (['TopBorder', 'LeftBorder', 'TopDigit', 'LeftDigit', 'CBlack'] +
                ['C%d' % k for k in range(2, 18)] + ['CKrest', 'CClear', 'Cquest'])
COLOR_KEYS = ['CBorder', 'CBack', 'CGrid', 'CBorderDigit', 'CFiveLine', 'CDigit', 'CLevel',
              'Cwind']

CELL = 32          # cell pictures are stretched into cells of any size
BAND = (512, 24)   # border bands: about as long and thin as the bands they fill
CLUE = (320, 96)   # clue areas
TOOL = 64          # the tiled tool-band picture


class ThemeError(Exception):
    pass


def toolkit_colour(rgb):
    """$00BBGGRR as a decimal integer."""
    return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16)


def average(r):
    n = len(r.px)
    return tuple(sum(c[i] for c in r.px) / n for i in range(3))


def darkest_lightest(r):
    lum = sorted(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2] for c in r.px)
    # Ignore the rarest few percent (single stars, bevel corners) when judging readability.
    return lum[len(lum) // 50], lum[-1 - len(lum) // 50]


# ---- pictures ---------------------------------------------------------------------------

def band(t, along_x):
    w, h = BAND if along_x else BAND[::-1]
    r = Raster(w, h)
    style, p, seed = t['style'], t['palette'], t['seed'] + (0 if along_x else 7)
    if style == 'wood':
        texture.wood(r, p['band_light'], p['band_dark'], seed, along_x, rings=2.5, figure=1.4)
    elif style == 'sea':
        texture.sea(r, p['band_dark'], p['band_light'], p['crest'], seed, along_x,
                    waves=1.6, foam=0.35)
    elif style == 'paper':
        texture.cloth(r, p['band_light'], p['band_dark'], seed)
    else:
        texture.sky(r, p['band_light'], p['band_dark'], p['star'], seed, density=0.003)
        if not along_x:
            # The sky of the left band darkens from the band's inner edge outwards.
            src = r.px[:]
            r.fill(lambda x, y: src[y * w + (w - 1 - x)])
    r.bevel(2, 0.35, 0.45)
    return r


def clue_area(t, along_x, size):
    w, h = size if along_x else size[::-1]
    r = Raster(w, h)
    style, p, seed = t['style'], t['palette'], t['seed'] + (20 if along_x else 27)
    if style == 'wood':
        texture.wood(r, p['clue_light'], p['clue_dark'], seed, along_x, rings=2.2, figure=0.45)
    elif style == 'sea':
        texture.sea(r, p['clue_dark'], p['clue_light'], lighten(p['clue_light'], 0.6), seed,
                    along_x, waves=2.5, foam=0.45)
    elif style == 'paper':
        texture.paper(r, p['clue_light'], p['clue_dark'], seed)
    else:
        texture.sky(r, p['clue_light'], p['clue_dark'], p['star'], seed, density=0.004,
                    glow=0.35)
    r.bevel(2, 0.15, 0.2)
    return r


def empty_cell(t):
    p, style = t['palette'], t['style']
    r = Raster(CELL, CELL)
    e = p['empty']
    if style == 'wood':
        texture.wood(r, lighten(e, 0.25), darken(e, 0.06), t['seed'] + 40, True, rings=1.3,
                     figure=0.6)
    elif style == 'sea':
        r.fill(lambda x, y: mix(lighten(e, 0.35), darken(e, 0.05), y / (CELL - 1)))
    elif style == 'paper':
        texture.paper(r, e, e, t['seed'] + 40)
    else:
        r.fill(lambda x, y: mix(lighten(e, 0.08), darken(e, 0.1),
                                math.hypot(x - 10, y - 10) / 32))
    # A recess rather than a raised tile: dark at the top left, light at the bottom right.
    # Paper stays nearly flat, as a page would.
    depth = 0.3 if style == 'paper' else 1.0
    for i in range(CELL):
        for j in range(2):
            a = (0.22 if j == 0 else 0.1) * depth
            r.blend(i, j, (0, 0, 0), a)
            r.blend(j, i, (0, 0, 0), a)
            r.blend(i, CELL - 1 - j, (255, 255, 255), a)
            r.blend(CELL - 1 - j, i, (255, 255, 255), a)
    return r


def filled_cell(t, colour):
    style = t['style']
    r = Raster(CELL, CELL, colour)
    black = colour == (0, 0, 0)
    rise = 0.3 if black else 0.2
    fall = 0.0 if black else 0.22

    def shade(x, y):
        v = y / (CELL - 1)
        if v < 0.35:
            return lighten(colour, rise * (1 - v / 0.35))
        if v > 0.65:
            return darken(colour, fall * (v - 0.65) / 0.35)
        return colour
    r.fill(shade)
    # The middle third keeps the exact colour so that cells and clue boxes read as themselves.
    if style == 'wood':
        n = texture.PeriodicNoise(t['seed'] + 50, 4, 8)
        r.map(lambda x, y, c: lighten(c, 0.07 * n.at(x / 8, y / 4))
              if not black else lighten(c, 0.1 * n.at(x / 8, y / 4)))
        r.bevel(3, 0.45, 0.5)
    elif style == 'paper':
        # Felt-pen colour: slightly uneven strokes, a soft pressed edge and no shine.
        n = texture.PeriodicNoise(t['seed'] + 50, 8, 4)
        r.map(lambda x, y, c: darken(c, 0.08 * n.at(x / 4, y / 8)) if not black
              else lighten(c, 0.06 * n.at(x / 4, y / 8)))
        r.bevel(2, 0.25, 0.3)
    elif style == 'sea':
        r.bevel(2, 0.5, 0.45)
        # A soft sea-glass shine across the upper part, fading out before the centre.
        strength = 0.4 if not black else 0.3
        for y in range(CELL):
            for x in range(CELL):
                e = ((x + 0.5 - 16) / 12.5) ** 2 + ((y + 0.5 - 8) / 6.0) ** 2
                if e < 1.0:
                    r.blend(x, y, (255, 255, 255), strength * (1.0 - e) ** 1.5 *
                            (1.0 - y / 16.0))
    else:
        # Moonlight from above: a thin bright rim and a soft sheen along the top edge.
        r.bevel(2, 0.55, 0.5)
        for y in range(2, 9):
            for x in range(2, CELL - 2):
                r.blend(x, y, (235, 240, 255), 0.16 * (1 - (y - 2) / 7.0))
    return r


def cross_cell(t):
    r = empty_cell(t)
    ink = t['palette']['mark']
    shape = union(polyline_sdf([(8, 8), (24, 24)], 1.9), polyline_sdf([(24, 8), (8, 24)], 1.9))
    r.coverage_shape(shape, ink)
    return r


def question_shape():
    """The question-mark glyph as strokes: a hook over a short stem, then a dot."""
    cx, cy, rad = 16.0, 11.5, 5.5
    pts = []
    for i in range(23):
        a = math.radians(200 - i * 11)  # from the left, over the top, round to the right
        pts.append((cx + rad * math.cos(a), cy - rad * math.sin(a)))
    pts += [(17.5, 15.8), (16.0, 17.8), (16.0, 20.0)]
    return union(polyline_sdf(pts, 2.1), circle_sdf(16.0, 25.2, 2.3))


def question_cell(t):
    r = empty_cell(t)
    r.coverage_shape(question_shape(), t['palette']['mark'])
    return r


def tool_tile(t):
    p, style = t['palette'], t['style']
    r = Raster(TOOL, TOOL)
    if style == 'wood':
        texture.wood(r, p['tool_light'], p['tool_dark'], t['seed'] + 60, True, rings=2.0,
                     figure=0.9)
    elif style == 'sea':
        texture.sea(r, p['tool_dark'], p['tool_light'], lighten(p['tool_light'], 0.5),
                    t['seed'] + 60, True, waves=2.0, foam=0.35)
        # The sea texture darkens downwards; mirror it so that the tile wraps vertically.
        src = r.px[:]
        half = TOOL // 2
        r.fill(lambda x, y: src[(y * 2 if y < half else (TOOL - 1 - y) * 2) * TOOL + x])
    elif style == 'paper':
        texture.paper(r, p['tool_light'], p['tool_dark'], t['seed'] + 60, spacing=16,
                      strength=0.5, wrap=True)
        for y in range(TOOL):
            for x in range(15, TOOL, 16):
                r.blend(x, y, p['tool_dark'], 0.5)
    else:
        r = Raster(TOOL, TOOL, p['tool_light'])
        texture.sky(r, p['tool_light'], p['tool_light'], p['tool_dark'], t['seed'] + 60,
                    density=0.006, glow=0.5, wrap=True)
    return r


# ---- checks -----------------------------------------------------------------------------

def check_theme(t, pics):
    col = t['colors']
    need = [
        ('clue numbers on the column-clue picture', col['CDigit'], average(pics['TopDigit']), 4.5),
        ('clue numbers on the row-clue picture', col['CDigit'], average(pics['LeftDigit']), 4.5),
        ('border numbers on the top band', col['CBorderDigit'], average(pics['TopBorder']), 3.5),
        ('border numbers on the left band', col['CBorderDigit'], average(pics['LeftBorder']), 3.5),
        ('corner text on the clue strip', col['CLevel'], average(pics['TopDigit']), 3.0),
        ('pause text on the window colour', col['CLevel'], col['Cwind'], 3.0),
        # The settings dialog's theme panel takes Cwind behind its black captions.
        ('dialog captions on the window colour', (0, 0, 0), col['Cwind'], 4.5),
        ('marks on an empty cell', t['palette']['mark'], average(pics['CClear']), 3.0),
        ('black cells against empty ones', average(pics['CBlack']), average(pics['CClear']), 3.0),
        ('grid lines against empty cells', col['CGrid'], average(pics['CClear']), 1.3),
    ]
    faults = []
    for what, a, b, least in need:
        c = contrast(a, b)
        if c < least:
            faults.append('%s: contrast %.2f < %.1f' % (what, c, least))
    # Clue numbers must not be lost in the texture either: no wide spread of light and dark.
    for key in ('TopDigit', 'LeftDigit'):
        lo, hi = darkest_lightest(pics[key])
        if hi - lo > 90:
            faults.append('%s texture too busy for numbers (%d..%d)' % (key, lo, hi))
    for k in range(1, 18):
        key = 'CBlack' if k == 1 else 'C%d' % k
        centre = pics[key].get(CELL // 2, CELL // 2)
        if max(abs(centre[i] - CELL_COLORS[k][i]) for i in range(3)) > 24:
            faults.append('%s centre %s strays from its colour %s' %
                          (key, tuple(round(v) for v in centre), CELL_COLORS[k]))
    if faults:
        raise ThemeError('theme "%s": ' % t['folder'] + '; '.join(faults))


# ---- output -----------------------------------------------------------------------------

def load_theme(path):
    with open(path, encoding='utf-8') as f:
        t = json.load(f)
    for key in ('folder', 'name', 'note', 'font', 'style', 'order', 'seed', 'colors', 'palette'):
        if key not in t:
            raise ThemeError('%s: key "%s" missing' % (path, key))
    if t['style'] not in ('wood', 'sea', 'night', 'paper'):
        raise ThemeError('%s: unknown style "%s"' % (path, t['style']))
    if not t['folder'].isascii() or not t['folder'].isidentifier():
        raise ThemeError('%s: folder name must be plain ASCII' % path)
    missing = [k for k in COLOR_KEYS if k not in t['colors']]
    if missing:
        raise ThemeError('%s: colours missing: %s' % (path, ', '.join(missing)))
    t['colors'] = {k: hexrgb(v) for k, v in t['colors'].items()}
    t['palette'] = {k: hexrgb(v) for k, v in t['palette'].items()}
    t.setdefault('author', 'Мозаика')
    t.setdefault('version', '1.0')
    return t


def file_names():
    names = {'TopBorder': 'top.bmp', 'LeftBorder': 'left.bmp', 'TopDigit': 'topdigit.bmp',
             'LeftDigit': 'leftdigit.bmp', 'CBlack': 'black.bmp', 'CKrest': 'krest.bmp',
             'CClear': 'clear.bmp', 'Cquest': 'quest.bmp'}
    for k in range(2, 18):
        names['C%d' % k] = 'c%d.bmp' % k
    return names


def write_bytes(path, data):
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def crlf_1251(lines):
    return ''.join(line + '\r\n' for line in lines).encode('cp1251')


def write_theme(t, bin_dir, png_dir):
    pics = {
        'TopBorder': band(t, True),
        'LeftBorder': band(t, False),
        'TopDigit': clue_area(t, True, CLUE),
        'LeftDigit': clue_area(t, False, CLUE),
    }
    for k in range(1, 18):
        pics['CBlack' if k == 1 else 'C%d' % k] = filled_cell(t, CELL_COLORS[k])
    pics['CKrest'] = cross_cell(t)
    pics['CClear'] = empty_cell(t)
    pics['Cquest'] = question_cell(t)
    check_theme(t, pics)

    folder = os.path.join(bin_dir, 'skins', t['folder'])
    os.makedirs(folder, exist_ok=True)
    names = file_names()
    tool = tool_tile(t)
    for key, r in list(pics.items()) + [('tool', tool)]:
        name = names.get(key, 'tool.bmp')
        data = r.bmp_bytes()
        check_bmp(data, r.w, r.h)
        write_bytes(os.path.join(folder, name), data)
        if png_dir:
            os.makedirs(os.path.join(png_dir, t['folder']), exist_ok=True)
            write_bytes(os.path.join(png_dir, t['folder'], name[:-4] + '.png'), r.png_bytes())

    c = t['colors']
    # Name.en and Note.en, the English ones, are keys older readers pass over.
    lines = ['[Info]', 'Name=' + t['name'], 'Author=' + t['author'], 'Version=' + t['version'],
             'Note=' + t['note']]
    lines += ['%s.en=%s' % (key, t[key.lower() + '_en']) for key in ('Name', 'Note')
              if t.get(key.lower() + '_en')]
    lines += ['', '[Path]']
    lines += ['%s=%s' % (key, names[key]) for key in PICTURE_KEYS]
    lines += ['', '[Color]']
    lines += ['%s=%d' % (key, toolkit_colour(c[key])) for key in COLOR_KEYS]
    lines += ['', '[Font]', 'ForAll=' + t['font']]
    write_bytes(os.path.join(folder, 'skin.mzs'), crlf_1251(lines))


def parse_args(argv):
    if len(argv) < 3 or len(argv) % 2 == 0:
        return None
    options = dict(zip(argv[3::2], argv[4::2]))
    if not set(options) <= {'--png', '--lists'}:
        return None
    return argv[1], argv[2], options.get('--png'), options.get('--lists')


def main(argv):
    args = parse_args(argv)
    if args is None:
        print(__doc__, file=sys.stderr)
        return 2
    src, bin_dir, png_dir, lists_dir = args
    try:
        themes = [load_theme(os.path.join(src, n))
                  for n in sorted(os.listdir(src)) if n.endswith('.json')]
        if not themes:
            raise ThemeError('no themes in ' + src)
        themes.sort(key=lambda t: t['order'])
        folders = [t['folder'].lower() for t in themes]
        if len(set(folders)) != len(folders):
            raise ThemeError('two themes share a folder')
        # Themes are independent; drawing them side by side keeps the build quick.
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(4, len(themes))) as pool:
            for job in [pool.submit(write_theme, t, bin_dir, png_dir) for t in themes]:
                job.result()
        for folder in [bin_dir] + ([lists_dir] if lists_dir else []):
            os.makedirs(folder, exist_ok=True)
            write_bytes(os.path.join(folder, 'theme.lst'), crlf_1251([t['name'] for t in themes]))
            write_bytes(os.path.join(folder, 'Ptheme.lst'),
                        crlf_1251(['\\%s\\skin.mzs' % t['folder'] for t in themes]))
    except (ThemeError, ValueError, UnicodeEncodeError, OSError) as e:
        print('themes: ' + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
