# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the figures of the puzzle sources and flags what breaks the collection's rules.

    python3 stats.py [content/puzzles]
"""
import collections
import glob
import os
import sys

from preview import read

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'puzzles'))


def clue_count(line):
    n, prev = 0, 0
    for v in line:
        if v and v != prev:
            n += 1
        prev = v
    return n


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    files = sorted(glob.glob(os.path.join(root, '**', '*.txt'), recursive=True))
    problems, names = [], collections.Counter()
    per_level = collections.Counter()
    colour, five, all17, big, hundred = 0, 0, 0, 0, 0
    sizes = []
    for f in files:
        head = {}
        for line in open(f, encoding='utf-8'):
            if not line.strip():
                break
            k, _, v = line.partition(':')
            head[k.strip()] = v.strip()
        pic = read(f)
        h, w = len(pic), len(pic[0])
        name, level = head.get('name', ''), int(head.get('level', '0'))
        names[name] += 1
        used = {v for row in pic for v in row if v}
        rel = os.path.relpath(f, root)
        if len(name.encode('cp1251')) > 20:
            problems.append('%s: name longer than 20 bytes' % rel)
        if not 1 <= level <= 5:
            problems.append('%s: no level' % rel)
        if not (5 <= w <= 100 and 5 <= h <= 100):
            problems.append('%s: size %dx%d' % (rel, w, h))
        lines = pic + [list(c) for c in zip(*pic)]
        if max(clue_count(l) for l in lines) > 25:
            problems.append('%s: a line with more than 25 clues' % rel)
        if level == 1 and (max(w, h) > 15 or used != {1}):
            problems.append('%s: level 1 must be small black-and-white' % rel)
        if level == 5 and max(w, h) < 40:
            problems.append('%s: level 5 must be 40 or larger' % rel)
        per_level[level] += 1
        colour += used != {1}
        five += len(used) >= 5
        all17 += len(used) == 17
        big += max(w, h) >= 40
        hundred += w == 100 and h == 100
        sizes.append((w, h))
    for n, c in names.items():
        if c > 1:
            problems.append('name used %d times: %s' % (c, n))
    print('puzzles %d' % len(files))
    print('per level ' + ' '.join('%d:%d' % (l, per_level[l]) for l in range(1, 6)))
    print('colour %d, five or more colours %d, all 17 colours %d' % (colour, five, all17))
    print('side 40 or more %d, 100x100 %d, smallest %s, largest %s' % (
        big, hundred, min(sizes, key=lambda s: s[0] * s[1]), max(sizes, key=lambda s: s[0] * s[1])))
    for p in problems:
        print('PROBLEM ' + p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
