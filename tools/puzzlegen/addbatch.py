# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns a batch of hand drawings into puzzle sources, one file each.

Batch format (stdin): a line `@ LEVEL SLUG NAME`, then the picture rows in the mnemonic
characters of canvas.CHARS, then a blank line.  The sources written are the ones kept; their
paths are printed, one a line, for `xargs mozaika-tool grade` (or `fix`).
"""
import os
import sys

import canvas


def main():
    entries, cur = [], None
    for raw in sys.stdin.read().splitlines():
        line = raw.rstrip()
        if line.startswith('@'):
            _, level, slug, name = line.split(None, 3)
            cur = (int(level), slug, name, [])
            entries.append(cur)
        elif line and cur is not None:
            cur[3].append(line)
    for level, slug, name, rows in entries:
        width = max(len(r) for r in rows)
        rows = [r.ljust(width, '.') for r in rows]
        cv = canvas.from_rows(rows)
        rel = os.path.join(canvas.LEVEL_DIRS[level], slug + '.txt')
        print(canvas.write_source(rel, name, level, cv))


if __name__ == '__main__':
    main()
