#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the game's sound effects 0..10 as 16-bit mono PCM WAV files.

Usage: sounds.py OUT_DIR

Each sound is built from sine partials, filtered noise and envelopes; every file is read back
and checked for its length, its level and silent ends, and a fault stops the build.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
PEAK = 0.5         # normalised peak, about -6 dBFS: effects sit under the music
EDGE = 0.004       # seconds of fade in, so that nothing clicks
RELEASE = 0.03     # seconds of fade out


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(dst, src, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def env_ad(n, attack, decay_tau):
    """Attack in seconds, then an exponential decay with time constant decay_tau."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(0.5 - 0.5 * math.cos(math.pi * i / a))
        else:
            out.append(math.exp(-(i - a) / (decay_tau * RATE)))
    return out


def env_hump(n, peak_at=0.4):
    """Rises and falls smoothly, with the top at the fraction peak_at of the length."""
    out = []
    for i in range(n):
        t = i / max(1, n - 1)
        if t < peak_at:
            out.append(math.sin(0.5 * math.pi * t / peak_at) ** 2)
        else:
            out.append(math.cos(0.5 * math.pi * (t - peak_at) / (1 - peak_at)) ** 2)
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, tau=0.2, sweep_to=None, vibrato=0.0):
    n = int(seconds * RATE)
    env = env_ad(n, attack, tau)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / n
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** t
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            s += amp * math.sin(phase[k])
        out.append(s * env[i])
    return out


def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


class Biquad:
    """Band-pass, low-pass or high-pass section (the audio cookbook's formulas)."""

    def __init__(self, kind, freq, q):
        self.set(kind, freq, q)
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def set(self, kind, freq, q):
        w = 2 * math.pi * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * q)
        if kind == 'band':
            b = (alpha, 0.0, -alpha)
        elif kind == 'low':
            b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        else:
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        a0 = 1 + alpha
        self.b = tuple(v / a0 for v in b)
        self.a = (-2 * cw / a0, (1 - alpha) / a0)

    def run(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(src, kind, freq, q=0.7, freq_fn=None):
    """freq_fn(t) with t in 0..1 moves the centre while the sound plays."""
    f = Biquad(kind, freq, q)
    out = []
    n = len(src)
    for i, x in enumerate(src):
        if freq_fn and i % 32 == 0:
            f.set(kind, freq_fn(i / n), q)
        out.append(f.run(x))
    return out


def shaped(src, env):
    return [a * b for a, b in zip(src, env)]


# ---- the sounds -------------------------------------------------------------------------

def s0_click():
    # A soft knock of a tile set down: a damped woody tone over a tiny noise tap.
    body = tone(1150, 0.07, ((1, 1.0), (2.3, 0.25)), attack=0.0015, tau=0.012)
    tap = shaped(filtered(noise(0.07, 10), 'band', 2500, 1.2), env_ad(int(0.07 * RATE), 0.001, 0.004))
    return add(body, tap, gain=0.6)


def s1_tick():
    # A pencil touching paper: a bright short tick with a faint wooden ring.
    n = int(0.085 * RATE)
    tick = shaped(filtered(noise(0.085, 11), 'band', 4200, 2.0), env_ad(n, 0.001, 0.008))
    ring = tone(2300, 0.085, ((1, 1.0),), attack=0.001, tau=0.015)
    return add(tick, ring, gain=0.35)


def s2_blip():
    return tone(700, 0.13, ((1, 1.0), (2, 0.2)), attack=0.006, tau=0.05, sweep_to=1500)


def s3_eraser():
    # Rubber on paper: low rustling noise, rising and fading, rubbing back and forth.
    n = int(0.32 * RATE)
    src = filtered(noise(0.32, 13), 'band', 900, 1.3, freq_fn=lambda t: 700 + 400 * t)
    src = filtered(src, 'low', 2200, 0.7)
    env = env_hump(n, 0.35)
    rub = [0.65 + 0.35 * math.sin(2 * math.pi * 14 * i / RATE) for i in range(n)]
    return [s * e * r for s, e, r in zip(src, env, rub)]


def s4_scratch():
    # Two quick strokes of a pen across a number.
    out = silence(0.30)
    for k, (at, length, centre) in enumerate(((0.0, 0.12, 3200), (0.15, 0.13, 3800))):
        n = int(length * RATE)
        src = filtered(noise(length, 14 + k), 'band', centre, 3.0,
                       freq_fn=lambda t, c=centre: c * (0.85 + 0.3 * t))
        rnd = random.Random(40 + k)
        grit = []
        g = 1.0
        for i in range(n):
            if i % 180 == 0:
                g = 0.5 + 0.5 * rnd.random()
            grit.append(g)
        add(out, [s * e * gr for s, e, gr in zip(src, env_hump(n, 0.3), grit)], at)
    return out


def s5_sparkle():
    out = silence(0.7)
    rnd = random.Random(15)
    for k in range(9):
        f = 1800 * 2 ** (k / 6.0) * (1 + 0.02 * rnd.random())
        ping = tone(f, 0.35, ((1, 1.0), (2.01, 0.3)), attack=0.002, tau=0.07)
        add(out, ping, at=k * 0.038, gain=0.55 - 0.03 * k)
    return out


def s6_page():
    # A page turned back: a sweep of air rising then falling, with a paper flutter.
    n = int(0.36 * RATE)
    src = filtered(noise(0.36, 16), 'band', 800, 0.9,
                   freq_fn=lambda t: 600 + 3000 * math.sin(math.pi * t) ** 2)
    src = filtered(src, 'low', 5000, 0.7)
    flutter = [0.7 + 0.3 * math.sin(2 * math.pi * (30 + 40 * i / n) * i / RATE) for i in range(n)]
    return [s * e * f for s, e, f in zip(src, env_hump(n, 0.55), flutter)]


BELL = ((1, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.08))


def s7_chime():
    out = silence(0.95)
    add(out, tone(783.99, 0.75, BELL, attack=0.003, tau=0.22), 0.0)      # G5
    add(out, tone(1046.5, 0.75, BELL, attack=0.003, tau=0.25), 0.2)      # C6
    return out


def s8_close():
    out = silence(1.35)
    warm = ((1, 1.0), (2, 0.3), (3, 0.12))
    for k, f in enumerate((261.63, 329.63, 392.0, 523.25)):                # C4 E4 G4 C5
        add(out, tone(f, 1.3 - k * 0.03, warm, attack=0.06, tau=0.45), k * 0.03, 0.5)
    return out


def s9_lost():
    out = silence(1.45)
    soft = ((1, 1.0), (3, 0.18), (5, 0.06))
    notes = ((392.0, 0.0, 0.3), (349.23, 0.28, 0.3), (311.13, 0.56, 0.3), (293.66, 0.84, 0.6))
    for f, at, length in notes:                                              # G F Eb D
        add(out, tone(f, length, soft, attack=0.02, tau=length * 0.7, vibrato=0.004), at)
    return out


def s10_fanfare():
    out = silence(1.4)
    brass = tuple((k, 1.0 / k ** 1.1) for k in range(1, 9))
    notes = ((523.25, 0.0, 0.14), (659.25, 0.12, 0.14), (783.99, 0.24, 0.14),
             (1046.5, 0.38, 0.95))
    for f, at, length in notes:
        t = tone(f, length, brass, attack=0.015, tau=0.5 if length > 0.5 else 0.12,
                 vibrato=0.003 if length > 0.5 else 0.0)
        add(out, filtered(t, 'low', 3500, 0.7), at)
    # A chord under the last note so that it lands full.
    for f in (523.25, 659.25, 783.99):
        add(out, tone(f / 2, 0.95, brass[:4], attack=0.03, tau=0.45), 0.38, 0.35)
    return out


# Each sound with its level: long held tones sound louder than short noises at the same peak.
SOUNDS = [(s0_click, 1.0), (s1_tick, 1.0), (s2_blip, 0.8), (s3_eraser, 1.0), (s4_scratch, 1.0),
          (s5_sparkle, 1.0), (s6_page, 1.0), (s7_chime, 0.9), (s8_close, 0.9), (s9_lost, 0.65),
          (s10_fanfare, 1.0)]


# ---- output and checks ------------------------------------------------------------------

def finish(samples, level):
    peak = max(abs(v) for v in samples) or 1.0
    out = [v * PEAK * level / peak for v in samples]
    n = len(out)
    # A very short fade in keeps attacks crisp; the release is longer so tails die away.
    for fade, at_end in ((int(EDGE * RATE), False), (int(RELEASE * RATE), True)):
        for i in range(min(fade, n)):
            g = 0.5 - 0.5 * math.cos(math.pi * i / fade)
            out[n - 1 - i if at_end else i] *= g
    return out


def write_wav(path, samples):
    frames = b''.join(struct.pack('<h', int(round(max(-1.0, min(1.0, v)) * 32767)))
                      for v in samples)
    tmp = path + '.tmp'
    with wave.open(tmp, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def check_wav(path):
    with wave.open(path, 'rb') as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            raise ValueError('%s: not 16-bit mono %d Hz' % (path, RATE))
        n = w.getnframes()
        data = struct.unpack('<%dh' % n, w.readframes(n))
    seconds = n / RATE
    if not 0.05 <= seconds <= 1.5:
        raise ValueError('%s: %.3f s long' % (path, seconds))
    peak = max(abs(v) for v in data) / 32767
    if not 0.2 <= peak <= 0.6:
        raise ValueError('%s: peak %.2f' % (path, peak))
    edge = max(abs(v) for v in data[:20] + data[-20:]) / 32767
    if edge > 0.01:
        raise ValueError('%s: starts or ends with a click (%.3f)' % (path, edge))
    return seconds, peak


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    try:
        for n, (make, level) in enumerate(SOUNDS):
            path = os.path.join(out_dir, '%d.wav' % n)
            write_wav(path, finish(make(), level))
            check_wav(path)
    except (ValueError, OSError) as e:
        print('sounds: ' + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
