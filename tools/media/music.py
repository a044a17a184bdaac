#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Arranges the tunes of content/music/NN-name.txt and writes them as midi/NN.mid.

Usage: music.py MUSIC_DIR OUT_DIR [--verbose]

A tune file holds a header of "key: value" lines and sections "[A]" with a melody line
("mel:") and a chord line ("chords:"); see content/music/README.md. The arranger adds
harmony, bass and drums from the chords in the patterns the header names. Every bar is
checked for its length, every file is read back, and a piece shorter than 45 seconds or
without melody, harmony and bass fails the build.
"""

import os
import random
import re
import sys

# Keep the source tree free of compiled helper modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import smf

PPQ = 480
WHOLE = PPQ * 4
PIECES = 14          # the game plays midi/0.mid .. midi/13.mid
MIN_SECONDS = 45.0
MAX_SECONDS = 300.0

CH_LEAD, CH_LEAD2, CH_HARMONY, CH_BASS, CH_DRUMS = 0, 1, 2, 3, 9
HARMONY_PATTERNS = ('block', 'pulse', 'offbeat', 'waltz', 'arp')
BASS_PATTERNS = ('root', 'beat', 'root5', 'waltz')
DRUM_PATTERNS = ('none', 'beat', 'march', 'waltz', 'soft')

NOTE_RE = re.compile(r'^([a-g])(#|b)?(\d)?(?::(\S+))?$')
REST_RE = re.compile(r'^r(?::(\S+))?$')
CHORD_RE = re.compile(r'^([A-G])(#|b)?(maj7|m7|m6|m|dim7|dim|aug|sus4|sus2|7|6|9)?'
                      r'(?:/([A-G])(#|b)?)?(?::(\S+))?$')
STEP = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}
QUALITY = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
           'maj7': (0, 4, 7, 11), 'dim': (0, 3, 6), 'dim7': (0, 3, 6, 9), 'aug': (0, 4, 8),
           'sus4': (0, 5, 7), 'sus2': (0, 2, 7), '6': (0, 4, 7, 9), 'm6': (0, 3, 7, 9),
           '9': (0, 4, 7, 10, 14)}
FORM_RE = re.compile(r"^([A-Za-z][A-Za-z0-9]*)('?)([+-]\d+)?('?)(?:@(\d+))?$")


class TuneError(Exception):
    pass


def duration(text, where):
    """"4" quarter, "8." dotted eighth, "4t" triplet quarter, "2+8" tied; in ticks."""
    total = 0
    for part in text.split('+'):
        m = re.match(r'^(1|2|4|8|16|32)(\.{0,2})(t?)$', part)
        if not m:
            raise TuneError('%s: bad duration "%s"' % (where, text))
        d = WHOLE // int(m.group(1))
        ticks = d
        for _ in m.group(2):
            d //= 2
            ticks += d
        if m.group(3):
            ticks = ticks * 2 // 3
        total += ticks
    return total


class Meter:
    def __init__(self, text):
        m = re.match(r'^(\d+)/(1|2|4|8|16)$', text)
        if not m:
            raise TuneError('bad meter "%s"' % text)
        self.num, self.den = int(m.group(1)), int(m.group(2))
        self.bar = WHOLE * self.num // self.den
        compound = self.den == 8 and self.num % 3 == 0 and self.num > 3
        self.beat = WHOLE * 3 // 8 if compound else WHOLE // self.den
        self.beats = self.bar // self.beat


def split_bars(tokens):
    bars, cur = [], []
    for t in tokens:
        if t == '|':
            bars.append(cur)
            cur = []
        else:
            cur.append(t)
    if cur:
        bars.append(cur)
    return bars


def parse_melody(text, meter, where):
    """Returns [(start, length, pitch or None)], checking every bar's length."""
    notes, t = [], 0
    octave, dur = 4, WHOLE // 4
    for b, bar in enumerate(split_bars(text.split())):
        start = t
        for tok in bar:
            m = REST_RE.match(tok)
            if m:
                if m.group(1):
                    dur = duration(m.group(1), where)
                notes.append((t, dur, None))
                t += dur
                continue
            m = NOTE_RE.match(tok)
            if not m:
                raise TuneError('%s: bad note "%s"' % (where, tok))
            letter, acc, octv, d = m.groups()
            if octv is not None:
                octave = int(octv)
            if d:
                dur = duration(d, where)
            pitch = 12 * (octave + 1) + STEP[letter] + {'#': 1, 'b': -1}.get(acc, 0)
            notes.append((t, dur, pitch))
            t += dur
        if t - start != meter.bar:
            raise TuneError('%s: melody bar %d lasts %d ticks, not %d' %
                            (where, b + 1, t - start, meter.bar))
    return notes, t


def parse_chords(text, meter, where):
    """Returns [(start, length, root pitch class or None, intervals, bass pitch class)]."""
    chords, t = [], 0
    dur = meter.bar
    for b, bar in enumerate(split_bars(text.split())):
        start = t
        for k, tok in enumerate(bar):
            # Without a duration, a bar's last chord lasts to the bar line.
            if ':' not in tok and k == len(bar) - 1 and start + meter.bar > t:
                dur = start + meter.bar - t
            if tok in ('N', '-') or tok.startswith(('N:', '-:')):
                if ':' in tok:
                    dur = duration(tok.split(':', 1)[1], where)
                chords.append((t, dur, None, (), None))
                t += dur
                continue
            m = CHORD_RE.match(tok)
            if not m:
                raise TuneError('%s: bad chord "%s"' % (where, tok))
            root, acc, qual, broot, bacc, d = m.groups()
            if d:
                dur = duration(d, where)
            pc = (STEP[root.lower()] + {'#': 1, 'b': -1}.get(acc, 0)) % 12
            bass = pc if broot is None else (STEP[broot.lower()] + {'#': 1, 'b': -1}.get(bacc, 0)) % 12
            chords.append((t, dur, pc, QUALITY[qual or ''], bass))
            t += dur
        if t - start != meter.bar:
            raise TuneError('%s: chord bar %d lasts %d ticks, not %d' %
                            (where, b + 1, t - start, meter.bar))
    return chords, t


def parse_part(text, where, patterns=None):
    fields = text.split()
    if not fields or not fields[0].isdigit() or not 0 <= int(fields[0]) <= 127:
        raise TuneError('%s: a part starts with its program number 0..127' % where)
    part = {'program': int(fields[0]), 'octave': 0, 'vol': None, 'pattern': None}
    for f in fields[1:]:
        k, _, v = f.partition('=')
        if k == 'octave':
            part['octave'] = int(v)
        elif k == 'vol':
            part['vol'] = int(v)
        elif k == 'pattern' and patterns and v in patterns:
            part['pattern'] = v
        else:
            raise TuneError('%s: unknown setting "%s"' % (where, f))
    if patterns and not part['pattern']:
        raise TuneError('%s: pattern= one of %s' % (where, ', '.join(patterns)))
    return part


def parse_tune(path):
    name = os.path.basename(path)
    head, sections, order = {}, {}, []
    current = None
    with open(path, encoding='utf-8') as f:
        for n, raw in enumerate(f, 1):
            # '#' also marks sharps, so a comment is a line starting with '#' or " # ".
            line = raw.rstrip('\n')
            if line.lstrip().startswith('#'):
                continue
            line = re.split(r'\s#(?:\s|$)', line, maxsplit=1)[0].strip()
            if not line:
                continue
            where = '%s:%d' % (name, n)
            m = re.match(r'^\[([A-Za-z][A-Za-z0-9]*)\]$', line)
            if m:
                current = m.group(1)
                if current in sections:
                    raise TuneError('%s: section %s twice' % (where, current))
                sections[current] = {'mel': '', 'chords': '', 'line': where}
                order.append(current)
                continue
            key, sep, value = line.partition(':')
            if not sep:
                raise TuneError('%s: expected "key: value"' % where)
            key, value = key.strip(), value.strip()
            if current is None:
                head[key] = (value, where)
            elif key in ('mel', 'chords'):
                sections[current][key] += ' ' + value
            else:
                raise TuneError('%s: unknown line "%s" in a section' % (where, key))
    for key in ('title', 'tempo', 'meter', 'lead', 'harmony', 'bass', 'form'):
        if key not in head:
            raise TuneError('%s: header "%s" missing' % (name, key))
    meter = Meter(head['meter'][0])
    tune = {
        'file': name,
        'title': head['title'][0],
        'name': head.get('name', ('Mozaika', ''))[0],
        'tempo': int(head['tempo'][0]),
        'meter': meter,
        'lead': parse_part(*head['lead']),
        'lead2': parse_part(*head['lead2']) if 'lead2' in head else None,
        'harmony': parse_part(*head['harmony'], patterns=HARMONY_PATTERNS),
        'bass': parse_part(*head['bass'], patterns=BASS_PATTERNS),
        'drums': head.get('drums', ('none', ''))[0],
        'rit': int(head.get('rit', ('1', ''))[0]),
        'sections': {},
    }
    if not tune['name'].isascii():
        raise TuneError('%s: name must be ASCII (it goes into the file)' % name)
    if tune['drums'] not in DRUM_PATTERNS:
        raise TuneError('%s: drums one of %s' % (name, ', '.join(DRUM_PATTERNS)))
    if not 30 <= tune['tempo'] <= 260:
        raise TuneError('%s: tempo out of range' % name)
    for s in order:
        where = '%s [%s]' % (name, s)
        mel, mlen = parse_melody(sections[s]['mel'], meter, where)
        chords, clen = parse_chords(sections[s]['chords'], meter, where)
        if mlen == 0 or mlen != clen:
            raise TuneError('%s: melody lasts %d ticks, chords %d' % (where, mlen, clen))
        tune['sections'][s] = {'mel': mel, 'chords': chords, 'length': mlen}
    tune['form'] = []
    for tok in head['form'][0].split():
        m = FORM_RE.match(tok)
        if not m or m.group(1) not in tune['sections']:
            raise TuneError('%s: bad form entry "%s"' % (name, tok))
        second = bool(m.group(2) or m.group(4))
        if second and not tune['lead2']:
            raise TuneError('%s: "%s" needs a lead2 part' % (name, tok))
        if m.group(2) and m.group(4):
            raise TuneError('%s: bad form entry "%s"' % (name, tok))
        tune['form'].append((m.group(1), second, int(m.group(3) or 0),
                             int(m.group(5)) if m.group(5) else None))
    return tune


# ---- arranging --------------------------------------------------------------------------

def voicing(pcs, previous, low=52, high=74):
    """The chord's notes in close position nearest to the previous voicing."""
    best, best_cost = None, None
    n = len(pcs)
    for inv in range(n):
        order = pcs[inv:] + pcs[:inv]
        for base in range(low - 12, high + 1):
            if base % 12 != order[0]:
                continue
            notes = [base]
            for pc in order[1:]:
                nxt = notes[-1] + 1
                while nxt % 12 != pc:
                    nxt += 1
                notes.append(nxt)
            if notes[0] < low or notes[-1] > high:
                continue
            if previous:
                cost = sum(abs(a - b) for a, b in zip(sorted(notes), sorted(previous)))
                cost += abs(len(notes) - len(previous)) * 3
            else:
                cost = abs(sum(notes) / n - 63)
            if best_cost is None or cost < best_cost:
                best, best_cost = notes, cost
    return best


def bass_note(pc, low=40):
    n = low
    while n % 12 != pc:
        n += 1
    return n


def arrange(tune):
    meter = tune['meter']
    rnd = random.Random(tune['file'])
    conductor = smf.Track(tune['name'])
    # Time signature: numerator, log2 denominator, clocks per click, 32nds per quarter.
    dd = {1: 0, 2: 1, 4: 2, 8: 3, 16: 4}[meter.den]
    conductor.meta(0, 0x58, bytes((meter.num, dd, 24 * meter.beat // PPQ, 8)))
    lead = smf.Track('Melody')
    lead2 = smf.Track('Melody 2')
    harmony = smf.Track('Harmony')
    bass = smf.Track('Bass')
    drums = smf.Track('Drums')

    def setup(track, ch, part, volume, pan):
        track.program(0, ch, part['program'])
        track.control(0, ch, 7, part['vol'] if part['vol'] is not None else volume)
        track.control(0, ch, 10, pan)
        track.control(0, ch, 91, 48)
        track.control(0, ch, 93, 16)
    setup(lead, CH_LEAD, tune['lead'], 110, 64)
    if tune['lead2']:
        setup(lead2, CH_LEAD2, tune['lead2'], 108, 52)
    setup(harmony, CH_HARMONY, tune['harmony'], 78, 80)
    setup(bass, CH_BASS, tune['bass'], 100, 60)
    if tune['drums'] != 'none':
        drums.control(0, CH_DRUMS, 7, 80)
        drums.control(0, CH_DRUMS, 91, 30)

    def vel(base, tick):
        accent = 6 if (tick % meter.bar) == 0 else 0
        return max(1, min(127, base + accent + rnd.randint(-4, 4)))

    tempo = tune['tempo']
    conductor.tempo(0, tempo)
    t0 = 0
    prev_voicing = None
    bar_index = 0
    form = tune['form']
    for i, (name, second, shift, new_tempo) in enumerate(form):
        sec = tune['sections'][name]
        last = i == len(form) - 1
        if new_tempo and new_tempo != tempo:
            tempo = new_tempo
            conductor.tempo(t0, tempo)
        if last:
            # Broaden the final bars a beat at a time.
            bars = min(tune['rit'], sec['length'] // meter.bar)
            start = t0 + sec['length'] - bars * meter.bar
            steps = bars * meter.beats
            for k in range(steps):
                conductor.tempo(start + k * meter.beat, tempo * (1 - 0.3 * (k + 1) / steps))
        part = tune['lead2'] if second else tune['lead']
        track, ch = (lead2, CH_LEAD2) if second else (lead, CH_LEAD)
        for start, length, pitch in sec['mel']:
            if pitch is None:
                continue
            p = pitch + shift + 12 * part['octave']
            gate = max(30, length * 92 // 100) if length > PPQ // 4 else max(20, length * 80 // 100)
            track.note(t0 + start, gate, ch, p, vel(96, start))

        for start, length, root, ivs, bpc in sec['chords']:
            if root is None:
                continue
            root = (root + shift) % 12
            bpc = (bpc + shift) % 12
            pcs = sorted({(root + iv) % 12 for iv in ivs}, key=lambda pc: (pc - root) % 12)
            if len(pcs) > 4:
                pcs = [pc for pc in pcs if pc != (root + 7) % 12][:4]
            voice = voicing(pcs, prev_voicing)
            prev_voicing = voice
            voice = [n + 12 * tune['harmony']['octave'] for n in voice]
            # Split the chord at bar lines so that every bar strikes it anew.
            pieces = []
            s = start
            while s < start + length:
                e = min(start + length, (s // meter.bar + 1) * meter.bar)
                pieces.append((s, e))
                s = e
            for s, e in pieces:
                harmony_pattern(harmony, tune['harmony']['pattern'], voice, s, e, t0, meter, vel)
                bass_pattern(bass, tune['bass']['pattern'], root, bpc, ivs, s, e, t0, meter, vel,
                             tune['bass']['octave'])
        if tune['drums'] != 'none':
            if last:
                drums.note(t0, PPQ, CH_DRUMS, 49, 70)
                drums.note(t0, PPQ, CH_DRUMS, 36, 70)
            else:
                for b in range(sec['length'] // meter.bar):
                    drum_bar(drums, tune['drums'], t0 + b * meter.bar, meter, vel, bar_index + b)
        bar_index += sec['length'] // meter.bar
        t0 += sec['length']
    end = t0 + PPQ
    tracks = [conductor, lead] + ([lead2] if tune['lead2'] else []) + [harmony, bass]
    if tune['drums'] != 'none':
        tracks.append(drums)
    return smf.write(tracks, PPQ, end)


def harmony_pattern(track, pattern, voice, s, e, t0, meter, vel):
    beat = meter.beat
    if pattern == 'block':
        for n in voice:
            track.note(t0 + s, max(30, (e - s) * 96 // 100), CH_HARMONY, n, vel(62, s))
        return
    if pattern == 'arp':
        step = beat // 3 if meter.beat * 8 == WHOLE * 3 else beat // 2
        seq = voice + [voice[0] + 12] + voice[1:][::-1]
        k = 0
        t = s
        while t < e:
            n = seq[k % len(seq)]
            track.note(t0 + t, max(20, min(step * 2, e - t) * 90 // 100), CH_HARMONY, n, vel(58, t))
            t += step
            k += 1
        return
    t = (s // beat) * beat
    while t < e:
        in_bar = (t % meter.bar) // beat
        if pattern == 'pulse':
            hits = [(t, beat // 2)]
        elif pattern == 'offbeat':
            hits = [(t + beat // 2, beat * 2 // 5)]
        else:  # waltz: every beat but the first of the bar
            hits = [] if in_bar == 0 else [(t, beat * 3 // 5)]
        for h, length in hits:
            if s <= h < e:
                for n in voice:
                    track.note(t0 + h, length, CH_HARMONY, n, vel(60, h))
        t += beat


def bass_pattern(track, pattern, root, bpc, ivs, s, e, t0, meter, vel, octave):
    beat = meter.beat
    low = bass_note(bpc) + 12 * octave
    fifth_iv = 7 if 7 in ivs else (6 if 6 in ivs else (8 if 8 in ivs else 7))
    fifth = bass_note((root + fifth_iv) % 12) + 12 * octave
    if fifth > low + 7:
        fifth -= 12
    if pattern == 'root':
        track.note(t0 + s, max(30, (e - s) * 95 // 100), CH_BASS, low, vel(92, s))
        return
    t = s
    k = 0
    while t < e:
        length = min(beat, e - t)
        in_bar = (t % meter.bar) // beat
        bar_no = t // meter.bar
        if pattern == 'beat':
            track.note(t0 + t, length * 85 // 100, CH_BASS, low, vel(90, t))
        elif pattern == 'root5':
            track.note(t0 + t, length * 80 // 100, CH_BASS, low if k % 2 == 0 else fifth,
                       vel(92, t))
        elif pattern == 'waltz' and (in_bar == 0 or t == s):
            n = low if bar_no % 2 == 0 or t == s and in_bar != 0 else fifth
            track.note(t0 + t, length * 90 // 100, CH_BASS, n, vel(94, t))
        t += length
        k += 1


def drum_bar(track, pattern, t, meter, vel, bar_no):
    beat, beats = meter.beat, meter.beats
    KICK, SNARE, HAT, RIDE, TAMB = 36, 38, 42, 51, 54
    for b in range(beats):
        at = t + b * beat
        if pattern == 'beat':
            if b % 2 == 0:
                track.note(at, beat // 2, CH_DRUMS, KICK, vel(84, at - t))
            else:
                track.note(at, beat // 2, CH_DRUMS, SNARE, vel(70, at - t))
            track.note(at, beat // 4, CH_DRUMS, HAT, vel(50, at - t))
            track.note(at + beat // 2, beat // 4, CH_DRUMS, HAT, vel(40, at - t))
        elif pattern == 'march':
            if b == 0:
                track.note(at, beat // 2, CH_DRUMS, KICK, vel(84, at - t))
            track.note(at, beat // 4, CH_DRUMS, SNARE, vel(58 if b else 72, at - t))
            if b == beats - 1:
                track.note(at + beat // 2, beat // 4, CH_DRUMS, SNARE, vel(50, at - t))
        elif pattern == 'waltz':
            if b == 0:
                track.note(at, beat // 2, CH_DRUMS, KICK, vel(70, at - t))
            else:
                track.note(at, beat // 4, CH_DRUMS, HAT, vel(44, at - t))
        elif pattern == 'soft':
            if b == 0:
                track.note(at, beat // 2, CH_DRUMS, KICK, vel(60, at - t))
            track.note(at, beat // 2, CH_DRUMS, RIDE if bar_no % 8 != 7 else TAMB, vel(42, at - t))


# ---- driver -----------------------------------------------------------------------------

def check(data, tune):
    info = smf.read(data)
    if not MIN_SECONDS <= info['seconds'] <= MAX_SECONDS:
        raise TuneError('%s: %.1f s long' % (tune['file'], info['seconds']))
    for ch, what in ((CH_LEAD, 'melody'), (CH_HARMONY, 'harmony'), (CH_BASS, 'bass')):
        if not info['notes'].get(ch):
            raise TuneError('%s: no %s notes' % (tune['file'], what))
        if ch not in info['programs']:
            raise TuneError('%s: no program for the %s' % (tune['file'], what))
    return info


def main(argv):
    args = [a for a in argv[1:] if a != '--verbose']
    verbose = len(args) != len(argv) - 1
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src, out = args
    try:
        files = {}
        for name in sorted(os.listdir(src)):
            m = re.match(r'^0*(\d+)-.*\.txt$', name)
            if m:
                n = int(m.group(1))
                if n in files:
                    raise TuneError('two tunes numbered %d' % n)
                files[n] = os.path.join(src, name)
        missing = [n for n in range(PIECES) if n not in files]
        if missing or len(files) != PIECES:
            raise TuneError('tunes must be numbered 0..%d; missing %s' % (PIECES - 1, missing))
        os.makedirs(out, exist_ok=True)
        for n in range(PIECES):
            tune = parse_tune(files[n])
            data = arrange(tune)
            info = check(data, tune)
            path = os.path.join(out, '%d.mid' % n)
            with open(path + '.tmp', 'wb') as f:
                f.write(data)
            os.replace(path + '.tmp', path)
            if verbose:
                print('%2d.mid %6.1f s  %d tracks  %s' % (n, info['seconds'], info['tracks'],
                                                         tune['title']))
    except (TuneError, ValueError, OSError) as e:
        print('music: ' + str(e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
