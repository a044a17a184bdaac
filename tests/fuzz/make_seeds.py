#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Seed corpora for the fuzz targets, cut from the program's own built files.

    make_seeds.py BIN_DIR OUT_DIR
"""
import os
import struct
import subprocess
import sys

RECORD = 10044
GAME = 25300


def put(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    bin_dir, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(bin_dir, "default.mzc"), "rb") as f:
        mzc = f.read()
    records = [mzc[i:i + RECORD] for i in range(0, len(mzc) - RECORD + 1, RECORD)]
    # A black-and-white and a colour record, small ones first: they give the fuzzer most.
    by_size = sorted(records, key=lambda r: r[41] * r[42])
    colour = [r for r in by_size if any(v > 1 for v in r[44:44 + 10000])]
    bw = [r for r in by_size if r not in colour]
    small = (bw[:2] + colour[:1] + by_size)[:3]

    put(f"{out}/collection", "one", small[0])
    put(f"{out}/collection", "three", b"".join(small[:3]))
    put(f"{out}/collection", "tail", small[1] + b"\x01\x02\x03")

    for i, r in enumerate(small[:3]):
        w, h = r[41], r[42]
        cells = bytearray(100 * 100)
        for x in range(w):
            for y in range(h):
                if (x + y) % 3 == 0:
                    cells[x * 100 + y] = r[44 + x * 100 + y] or 0xFE
        struck = bytearray(26 * 101 * 2)
        struck[0] = 1
        put(f"{out}/savedgame", f"game{i}", r + bytes(cells) + bytes(struck) + struct.pack("<I", 3600 + i))

    tool = os.path.join(bin_dir, "mozaika-tool")
    coll = os.path.join(out, "collection", "three")
    for i in range(3):
        non = subprocess.run([tool, "export-non", coll, str(i)], check=True,
                             capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
        put(f"{out}/non", f"puzzle{i}.non", non)

    xml = subprocess.run([tool, "export-xml", coll], check=True, capture_output=True,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout
    put(f"{out}/xml", "three.xml", xml)
    # The reader's other ways in: clues without a picture, a character map, a document type.
    put(f"{out}/xml", "clues.xml",
        b'<?xml version="1.0"?>\n<!DOCTYPE puzzleset>\n<puzzleset><puzzle type="grid" '
        b'defaultcolor="white"><title>&lt;Clues&gt; &amp; more</title><color name="white" '
        b'char=".">fff</color><color name="black" char="X">000</color><color name="red" '
        b'char="r">#ff0000</color><clues type="rows"><line><count color="red">2</count>'
        b'</line><line><count>1</count><count>1</count></line></clues><clues type="columns">'
        b'<line><count>1</count></line><line><count color="red">1</count></line><line>'
        b'<count>2</count></line></clues><solution><image>|rr.|\n|X.X|</image></solution>'
        b'</puzzle></puzzleset>\n')

    skins = os.path.join(bin_dir, "skins")
    themes = sorted(os.listdir(skins))
    for t in themes:
        with open(os.path.join(skins, t, "skin.mzs"), "rb") as f:
            ini = f.read()
        put(f"{out}/ini", f"{t}.mzs", ini)
        bmps = sorted(n for n in os.listdir(os.path.join(skins, t)) if n.lower().endswith(".bmp"))
        smallest = min(bmps, key=lambda n: os.path.getsize(os.path.join(skins, t, n)))
        with open(os.path.join(skins, t, smallest), "rb") as f:
            pic = f.read()
        put(f"{out}/theme", t, struct.pack("<H", len(ini)) + ini + pic)
    put(f"{out}/ini", "param.ini",
        "[Param]\r\nFileOfCross=C:\\Игры\\Мозаика\\default.mzc\r\n[Theme]\r\nSelected=1\r\n"
        "Use=1\r\nPath=\\sea\\skin.mzs\r\n[SaveLoad]\r\nAutoSave=1\r\n; a comment\r\n\r\n"
        "[Statistic]\r\nUse=$7FFFFFFF\r\nWin=12\r\nLose=-3\r\n".encode("cp1251"))

    sep = "\x08"
    put(f"{out}/leaders", "lider.dat",
        ("Кот" + sep + "Ира" + sep + "00:01:05\r\nФлаг" + sep + "Без имени" + sep +
         "01:00:00\r\nодно поле\r\nдва" + sep + "поля\n").encode("cp1251"))

    # Steps on the player's files: faults, then an operation and its bytes.
    put(f"{out}/update", "steps", bytes([0, 0, 3, 65, 66, 67, 0, 1, 0, 2, 7, 8, 0, 4, 1, 0,
                                         16, 0, 2, 65, 66, 1, 0x81, 0, 3, 3, 1, 0, 6, 2, 1, 1]))

    midi = os.path.join(bin_dir, "midi")
    for n in sorted(os.listdir(midi), key=lambda n: os.path.getsize(os.path.join(midi, n)))[:3]:
        with open(os.path.join(midi, n), "rb") as f:
            put(f"{out}/midi", n, f.read())


if __name__ == "__main__":
    main()
