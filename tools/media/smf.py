# SPDX-License-Identifier: GPL-3.0-or-later
"""Standard MIDI File writing (format 1) and a strict reader used to check what was written."""

import struct


def varlen(n):
    if n < 0:
        raise ValueError('negative delta time')
    out = [n & 0x7f]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7f))
        n >>= 7
    return bytes(reversed(out))


class Track:
    """Events as (tick, order, bytes); order puts note-offs before note-ons at the same tick."""

    def __init__(self, name):
        self.events = []
        self.meta(0, 0x03, name.encode('ascii'))

    def add(self, tick, data, order=1):
        self.events.append((int(tick), order, len(self.events), bytes(data)))

    def meta(self, tick, kind, data):
        self.add(tick, bytes((0xff, kind)) + varlen(len(data)) + data, order=0)

    def tempo(self, tick, bpm):
        self.meta(tick, 0x51, struct.pack('>I', int(round(60000000 / bpm)))[1:])

    def note(self, tick, length, channel, pitch, velocity):
        if not (0 <= pitch <= 127 and 1 <= velocity <= 127 and length > 0):
            raise ValueError('bad note %d vel %d len %d' % (pitch, velocity, length))
        self.add(tick, (0x90 | channel, pitch, velocity), order=2)
        self.add(tick + length, (0x80 | channel, pitch, 0), order=0)

    def control(self, tick, channel, number, value):
        self.add(tick, (0xb0 | channel, number, value), order=1)

    def program(self, tick, channel, number):
        self.add(tick, (0xc0 | channel, number), order=1)

    def chunk(self, end_tick=None):
        events = sorted(self.events)
        last = events[-1][0] if events else 0
        end = max(last, end_tick or 0)
        body = bytearray()
        now = 0
        for tick, _, _, data in events:
            body += varlen(tick - now) + data
            now = tick
        body += varlen(end - now) + b'\xff\x2f\x00'
        return b'MTrk' + struct.pack('>I', len(body)) + bytes(body)


def write(tracks, ppq, end_tick):
    data = b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), ppq)
    return data + b''.join(t.chunk(end_tick) for t in tracks)


def read(data):
    """Parses a whole file and returns a summary; raises ValueError on any malformation."""
    if data[:4] != b'MThd':
        raise ValueError('no MThd')
    hlen, fmt, ntracks, division = struct.unpack_from('>IHHH', data, 4)
    if hlen != 6 or fmt != 1 or division & 0x8000 or division == 0:
        raise ValueError('unexpected header')
    pos = 8 + hlen
    tempos = []                 # (tick, microseconds per quarter)
    notes = {}                  # channel -> count
    programs = {}               # channel -> program
    end_tick = 0
    for _ in range(ntracks):
        if data[pos:pos + 4] != b'MTrk':
            raise ValueError('missing MTrk at %d' % pos)
        length, = struct.unpack_from('>I', data, pos + 4)
        p, end = pos + 8, pos + 8 + length
        if end > len(data):
            raise ValueError('track runs past the end of the file')
        tick, status, ended = 0, None, False
        sounding = {}
        while p < end:
            if ended:
                raise ValueError('events after end of track')
            delta, p = _varlen_at(data, p)
            tick += delta
            b = data[p]
            if b & 0x80:
                status = b
                p += 1
            elif status is None or status >= 0xf0:
                raise ValueError('running status without a status')
            if status == 0xff:
                kind = data[p]
                n, p = _varlen_at(data, p + 1)
                body = data[p:p + n]
                p += n
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(body, 'big')))
                elif kind == 0x2f:
                    ended = True
                status = None
            elif status in (0xf0, 0xf7):
                n, p = _varlen_at(data, p)
                p += n
                status = None
            else:
                kind, ch = status & 0xf0, status & 0x0f
                size = 1 if kind in (0xc0, 0xd0) else 2
                args = data[p:p + size]
                if len(args) != size or any(a & 0x80 for a in args):
                    raise ValueError('bad channel message')
                p += size
                if kind == 0x90 and args[1]:
                    key = (ch, args[0])
                    sounding[key] = sounding.get(key, 0) + 1
                    notes[ch] = notes.get(ch, 0) + 1
                elif kind == 0x80 or kind == 0x90:
                    key = (ch, args[0])
                    if not sounding.get(key):
                        raise ValueError('note off without note on')
                    sounding[key] -= 1
                elif kind == 0xc0:
                    programs[ch] = args[0]
        if not ended:
            raise ValueError('track without end')
        if any(sounding.values()):
            raise ValueError('notes left sounding')
        end_tick = max(end_tick, tick)
        pos = end
    if pos != len(data):
        raise ValueError('trailing bytes')
    seconds = 0.0
    tempos.sort()
    last_tick, us = 0, 500000
    for t, v in tempos:
        seconds += (t - last_tick) * us / division / 1e6
        last_tick, us = t, v
    seconds += (end_tick - last_tick) * us / division / 1e6
    return {'seconds': seconds, 'notes': notes, 'programs': programs, 'tracks': ntracks}


def _varlen_at(data, p):
    n = 0
    for _ in range(4):
        b = data[p]
        p += 1
        n = (n << 7) | (b & 0x7f)
        if not b & 0x80:
            return n, p
    raise ValueError('length too long')
