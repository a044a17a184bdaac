"""Packs puzzle sources into a collection file, for trying pictures in the game and the checker
before the real collection build runs.

    python3 tomzc.py OUT.mzc FILE.txt...
"""
import sys

from preview import read


def header(path):
    head = {}
    for line in open(path, encoding='utf-8'):
        if not line.strip():
            break
        k, _, v = line.partition(':')
        head[k.strip()] = v.strip()
    return head


def record(path):
    head, pic = header(path), read(path)
    h, w = len(pic), len(pic[0])
    name = head['name'].encode('cp1251')[:20].ljust(20, b'\0')
    author = head.get('author', '').encode('cp1251')[:20].ljust(20, b'\0')
    body = bytearray(10000)
    for x in range(w):
        for y in range(h):
            body[x * 100 + y] = pic[y][x]
    return name + author + bytes([int(head.get('level', '1')), w, h, 0]) + bytes(body)


def main():
    with open(sys.argv[1], 'wb') as f:
        for p in sys.argv[2:]:
            f.write(record(p))


if __name__ == '__main__':
    main()
