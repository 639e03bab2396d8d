#!/usr/bin/env python3
"""Composes the game's music in code: a calm loop for each place and for the menus, and the
splash jingle. Writes them finished (normalised; loops as OGG) into OUT_DIR.

Each loop is 16 bars: a melody in four phrases (a theme, its variation, a middle part, the
theme's return with a new ending that leads back to the start), chords named by degree of
the key, and one instrument voice per line: the melody, an accompaniment (arpeggio, comping
or waltz chords), a bass, often a soft pad and a little percussion. Notes that ring past the
end are folded onto the start, and the reverb is run over two rounds of the loop and the
second kept, so the loop is circular: no seam and no level step at its wrap.

Notation: a melody token is DEGREE[octave marks]:BEATS, the degree 1-7 of the key's scale
with an optional # or b before it, ' an octave up and , an octave down; r is a rest. A
chord is a degree in Roman numerals (I ii iii IV V vi vii), with 7 for the seventh chord.

  tools/sounds/compose.py OUT_DIR [NAME...]   (music_*.ogg, splash_jingle.wav; NAME: only those loops)
Randomness (plucked strings, shakers) comes from generators with fixed seeds, so a rerun
writes the same bytes.
"""
import array
import math
import os
import random
import re
import subprocess
import sys
import tempfile
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

RATE = loudness.RATE
TAU = 2 * math.pi
MAJOR = (0, 2, 4, 5, 7, 9, 11)


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# ---- instruments: each returns the samples of one note (its tail included) ----

def music_box(f, dur, vel, rng):
    n = int((dur + 1.2) * RATE)
    w = TAU * f / RATE
    return [vel * min(1.0, i / 260) * math.exp(-3.2 * i / RATE) *
            (math.sin(w * i) + 0.25 * math.sin(2 * w * i) + 0.08 * math.sin(3 * w * i)) for i in range(n)]


def celesta(f, dur, vel, rng):
    """A small bell: the fundamental and a bright, quickly fading inharmonic partial."""
    n = int((dur + 1.4) * RATE)
    w = TAU * f / RATE
    return [vel * min(1.0, i / 200) * (math.exp(-2.6 * i / RATE) * math.sin(w * i) +
                                       0.3 * math.exp(-9 * i / RATE) * math.sin(4.07 * w * i)) for i in range(n)]


def marimba(f, dur, vel, rng):
    """A wooden bar: a round fundamental and its fourth partial, which dies first."""
    n = int((min(dur, 0.8) + 0.6) * RATE)
    w = TAU * f / RATE
    return [vel * min(1.0, i / 90) * (math.exp(-5 * i / RATE) * math.sin(w * i) +
                                      0.35 * math.exp(-22 * i / RATE) * math.sin(3.93 * w * i)) for i in range(n)]


def xylophone(f, dur, vel, rng):
    n = int(0.55 * RATE)
    w = TAU * f / RATE
    return [vel * min(1.0, i / 60) * (math.exp(-8 * i / RATE) * math.sin(w * i) +
                                      0.4 * math.exp(-30 * i / RATE) * math.sin(3.0 * w * i)) for i in range(n)]


def vibes(f, dur, vel, rng):
    """A vibraphone: a pure tone with a slow tremolo, held for the note, then let ring."""
    n = int((dur + 0.9) * RATE)
    w = TAU * f / RATE
    hold = dur * RATE
    out = []
    for i in range(n):
        env = min(1.0, i / 150) * math.exp(-1.4 * i / RATE)
        if i > hold:
            env *= math.exp(-6 * (i - hold) / RATE)
        trem = 1 - 0.25 * (0.5 - 0.5 * math.cos(TAU * 5.5 * i / RATE))
        out.append(vel * env * trem * (math.sin(w * i) + 0.1 * math.sin(4 * w * i)))
    return out


def flute(f, dur, vel, rng):
    """A soft flute: a breathy onset, a gentle vibrato that comes in late, a short release."""
    n = int((dur + 0.15) * RATE)
    hold = dur * RATE
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        vib = 1 + 0.004 * min(1.0, max(0.0, (t - 0.25) / 0.3)) * math.sin(TAU * 5 * t)
        ph += TAU * f * vib / RATE
        env = min(1.0, t / 0.06)
        if i > hold:
            env *= max(0.0, 1 - (i - hold) / (0.15 * RATE))
        breath = rng.uniform(-1, 1) * 0.08 * math.exp(-t / 0.05)
        out.append(vel * env * (math.sin(ph) + 0.22 * math.sin(2 * ph) + 0.05 * math.sin(3 * ph) + breath))
    return out


def horn(f, dur, vel, rng):
    """A muted horn: a few falling harmonics, a soft swell and release."""
    n = int((dur + 0.12) * RATE)
    hold = dur * RATE * 0.9
    w = TAU * f / RATE
    out = []
    for i in range(n):
        env = min(1.0, i / (0.04 * RATE)) * (1 - 0.25 * min(1.0, i / (0.4 * RATE)))
        if i > hold:
            env *= max(0.0, 1 - (i - hold) / (0.12 * RATE))
        out.append(vel * env * (math.sin(w * i) + 0.45 * math.sin(2 * w * i) + 0.2 * math.sin(3 * w * i) +
                                0.08 * math.sin(4 * w * i)))
    return out


def epiano(f, dur, vel, rng):
    """An electric piano: a sine whose brightness (frequency modulation) fades after the hit."""
    n = int((dur + 0.5) * RATE)
    w = TAU * f / RATE
    hold = dur * RATE
    out = []
    for i in range(n):
        t = i / RATE
        index = 0.2 + 1.3 * math.exp(-t / 0.12)
        env = min(1.0, i / 120) * math.exp(-2.2 * t)
        if i > hold:
            env *= math.exp(-10 * (i - hold) / RATE)
        out.append(vel * env * math.sin(w * i + index * math.sin(w * i)))
    return out


def pluck(f, dur, vel, rng, damp=0.5):
    """A plucked string (a short burst of noise circulating in a delay line that smooths it)."""
    n = int((dur + 0.6) * RATE)
    p = max(2, int(round(RATE / f)))
    buf = [rng.uniform(-1, 1) for _ in range(p)]
    for _ in range(2):  # a soft pick: the burst starts rounded
        buf = [0.5 * (buf[k] + buf[k - 1]) for k in range(p)]
    loss = 0.998 - 0.00002 * f
    hold = dur * RATE
    out = []
    for i in range(n):
        k = i % p
        v = buf[k]
        buf[k] = loss * (damp * v + (1 - damp) * buf[(k + 1) % p])
        env = 1.0 if i < hold else math.exp(-12 * (i - hold) / RATE)
        out.append(vel * env * v)
    return out


def harp(f, dur, vel, rng):
    return pluck(f, max(dur, 1.0), vel, rng, damp=0.5)


def nylon(f, dur, vel, rng):
    return pluck(f, dur, vel, rng, damp=0.55)


def bass_tri(f, dur, vel, rng):
    n = int((dur + 0.3) * RATE)
    hold = dur * RATE
    out = []
    for i in range(n):
        ph = (f * i / RATE) % 1.0
        env = min(1.0, i / 400) * math.exp(-2.0 * i / RATE)
        if i > hold:
            env *= math.exp(-14 * (i - hold) / RATE)
        out.append(vel * env * (4 * abs(ph - 0.5) - 1))
    return out


def upright(f, dur, vel, rng):
    """A plucked upright bass: round, with a thump at the start."""
    n = int((dur + 0.25) * RATE)
    w = TAU * f / RATE
    hold = dur * RATE
    out = []
    for i in range(n):
        env = min(1.0, i / 200) * math.exp(-2.8 * i / RATE)
        if i > hold:
            env *= math.exp(-16 * (i - hold) / RATE)
        out.append(vel * env * (math.sin(w * i) + 0.3 * math.sin(2 * w * i) * math.exp(-8 * i / RATE)))
    return out


def pad(f, dur, vel, rng):
    """Two slightly detuned sines that swell in and out, so chords blend into each other."""
    n = int((dur + 0.7) * RATE)
    w1, w2 = TAU * f / RATE, TAU * f * 1.003 / RATE
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.45) * min(1.0, max(0.0, (dur + 0.7 - t) / 0.9))
        out.append(vel * env * (math.sin(w1 * i) + 0.6 * math.sin(w2 * i)))
    return out


def bubble(f, dur, vel, rng):
    """A bubble: a short sine that glides up."""
    n = int(0.09 * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += TAU * f * (1 + 2.5 * t / 0.09) / RATE
        out.append(vel * math.sin(ph) * min(1.0, i / 40) * math.exp(-t / 0.03))
    return out


def shaker(f, dur, vel, rng):
    n = int(0.06 * RATE)
    last = 0.0
    out = []
    for i in range(n):
        v = rng.uniform(-1, 1)
        out.append(vel * (v - last) * 0.5 * math.exp(-i / (0.012 * RATE)))
        last = v
    return out


def brush(f, dur, vel, rng):
    n = int(0.16 * RATE)
    y = 0.0
    out = []
    for i in range(n):
        y += 0.35 * (rng.uniform(-1, 1) - y)
        out.append(vel * y * min(1.0, i / 300) * math.exp(-i / (0.05 * RATE)))
    return out


def kick(f, dur, vel, rng):
    n = int(0.2 * RATE)
    ph = 0.0
    out = []
    for i in range(n):
        t = i / RATE
        ph += TAU * (50 + 70 * math.exp(-t / 0.03)) / RATE
        out.append(vel * math.sin(ph) * min(1.0, i / 60) * math.exp(-t / 0.07))
    return out


def woodblock(f, dur, vel, rng):
    n = int(0.08 * RATE)
    w = TAU * 1150 / RATE
    return [vel * math.exp(-i / (0.015 * RATE)) * (math.sin(w * i) + 0.4 * math.sin(1.6 * w * i)) for i in range(n)]


INSTRUMENTS = {k: v for k, v in globals().items() if callable(v) and k in (
    "music_box", "celesta", "marimba", "xylophone", "vibes", "flute", "horn", "epiano", "harp", "nylon",
    "bass_tri", "upright", "pad", "bubble", "shaker", "brush", "kick", "woodblock")}


# ---- the score ----

class Key:
    def __init__(self, tonic):
        self.tonic = tonic  # midi number of degree 1 in the melody's octave

    def note(self, degree, octave=0, accidental=0):
        d = degree - 1
        return self.tonic + 12 * (octave + d // 7) + MAJOR[d % 7] + accidental

    def chord(self, name):
        """Midi notes (root first, around the octave under the melody) of a chord name."""
        m = re.fullmatch(r"(i{1,3}|iv|v|vi{0,2}|I{1,3}|IV|V|VI{0,2})(7?)", name)
        roman = ["i", "ii", "iii", "iv", "v", "vi", "vii"].index(m.group(1).lower())
        steps = [0, 2, 4, 6] if m.group(2) else [0, 2, 4]
        return [self.note(roman + 1 + s, -1) for s in steps]


TOKEN = re.compile(r"([#b]?)([1-7])([',]*):([0-9.]+)|r:([0-9.]+)")


def parse_bar(key, text):
    notes = []
    for tok in text.split():
        m = TOKEN.fullmatch(tok)
        if not m:
            raise ValueError(f"bad note {tok!r}")
        if m.group(5):
            notes.append((None, float(m.group(5))))
            continue
        acc = {"#": 1, "b": -1, "": 0}[m.group(1)]
        octave = m.group(3).count("'") - m.group(3).count(",")
        notes.append((key.note(int(m.group(2)), octave, acc), float(m.group(4))))
    return notes


class Song:
    def __init__(self, name, tonic, bpm, meter, chords, melody, lead, parts, seed, reverb=30):
        self.name, self.key, self.bpm, self.meter = name, Key(tonic), bpm, meter
        self.chords = chords.split()
        self.melody = [b.strip() for phrase in melody for b in phrase.split("|")]
        self.lead, self.parts, self.seed, self.reverb = lead, parts, seed, reverb
        if len(self.chords) != len(self.melody):
            raise ValueError(f"{name}: {len(self.chords)} chords for {len(self.melody)} bars")

    @property
    def beat(self):
        return 60.0 / self.bpm


def render(song):
    rng = random.Random(song.seed)
    beat = song.beat
    bar = song.meter * beat
    bars = len(song.chords)
    buf = array.array("d", bytes(8 * int(round(bars * bar * RATE))))
    n = len(buf)

    def add(t, samples):
        start = int(round(t * RATE))
        for i, s in enumerate(samples):
            buf[(start + i) % n] += s  # folded onto the start: a circular loop

    def play(inst, t, midi, beats, vel):
        add(t, INSTRUMENTS[inst](freq(midi), beats * beat, vel, rng))

    for b, text in enumerate(song.melody):
        t = b * bar
        notes = parse_bar(song.key, text)
        total = sum(d for _, d in notes)
        if abs(total - song.meter) > 1e-6:
            raise ValueError(f"{song.name} bar {b + 1}: {total} beats")
        inst, vel = song.lead
        for k, (midi, d) in enumerate(notes):
            if midi is not None:
                # A little weight on the bar's first note, none lost on the rest.
                play(inst, t, midi, d, vel * (1.08 if k == 0 else 1.0))
            t += d
    for b, name in enumerate(song.chords):
        chord = song.key.chord(name)
        nxt = song.key.chord(song.chords[(b + 1) % bars])
        t0 = b * bar
        for part in song.parts:
            part(play, t0, b, chord, nxt, song.meter, beat)
    return buf


# ---- accompaniment lines: each plays one bar ----

def pad_line(inst="pad", vel=0.05, up=12):
    def line(play, t0, b, chord, nxt, meter, beat):
        for m in chord[:3]:
            play(inst, t0, m + up, meter, vel)
    return line


def bass_line(inst="bass_tri", vel=0.22, pattern=(0, 2)):
    """The root on the bar's first beat, the fifth on the other beats listed."""
    def line(play, t0, b, chord, nxt, meter, beat):
        for k, beat in enumerate(pattern):
            m = chord[0] if k % 2 == 0 else chord[2] - 12
            length = (pattern[k + 1] if k + 1 < len(pattern) else meter) - beat
            play(inst, t0 + beat * beat, m - 12, length, vel)
    return line


def walking_bass(inst="upright", vel=0.26):
    """Quarter notes: root, third, fifth, then a step into the next chord's root."""
    def line(play, t0, b, chord, nxt, meter, beat):
        target = nxt[0]
        notes = [chord[0], chord[1], chord[2], target - 1 if (b % 2) else target + 2]
        for k, m in enumerate(notes[:meter]):
            play(inst, t0 + k * beat, m - 12, 1, vel * (1.1 if k == 0 else 1))
    return line


def arpeggio(inst="harp", vel=0.1, order=(0, 1, 2, 1, 3, 1, 2, 1), step=0.5, up=12, from_bar=0):
    def line(play, t0, b, chord, nxt, meter, beat):
        if b < from_bar:
            return
        tones = chord[:3] + [chord[0] + 12]
        for k in range(int(round(meter / step))):
            play(inst, t0 + k * step * beat, tones[order[k % len(order)]] + up, step, vel)
    return line


def comp(inst="epiano", vel=0.07, beats=(1, 3), length=0.8, up=12):
    """Chord stabs on the given beats (the off-beats of a swing or a bossa)."""
    def line(play, t0, b, chord, nxt, meter, beat):
        for beat in beats:
            for m in chord:
                play(inst, t0 + beat * beat, m + up, length, vel)
    return line


def waltz(inst="harp", vel=0.06, up=12):
    """Three-four: the chord's upper notes on beats two and three."""
    def line(play, t0, b, chord, nxt, meter, beat):
        for beat in (1, 2):
            for m in chord[1:3]:
                play(inst, t0 + beat * beat, m + up, 1, vel)
    return line


def drums(hits, from_bar=0):
    """hits: (instrument, beat, velocity) played every bar."""
    def line(play, t0, b, chord, nxt, meter, beat):
        if b < from_bar:
            return
        for inst, beat, vel in hits:
            play(inst, t0 + beat * beat, 60, 0.1, vel)
    return line


def bubbles(vel=0.05):
    """A bubble on the off-beats of every other bar, rising through the chord."""
    def line(play, t0, b, chord, nxt, meter, beat):
        if b % 2:
            for k, beat in enumerate((1.5, 2.5, 3.5)):
                play("bubble", t0 + beat * beat, chord[k % 3] + 24, 0.2, vel)
    return line


def songs():
    return [
        Song("menu", 65, 84, 4,
             "I vi IV V  I iii IV V  vi IV I V  IV V I I",
             ["3:1 5:1 1':1.5 7:0.5 | 6:2 5:1 3:1 | 4:1 6:1 1':1 6:1 | 5:3 r:1",
              "3:1 5:1 1':1 2':1 | 7:1.5 6:0.5 5:2 | 6:1 4:1 5:1 6:1 | 7:2 2':1 7:1",
              "1':1.5 7:0.5 6:1 3:1 | 4:2 6:1 1':1 | 3':1.5 2':0.5 1':1 5:1 | 2':2 7:1 5:1",
              "6:1 1':1 6:1 5:1 | 7:1 2':1 7:1 5:1 | 3:1 5:1 1':2 | 1':2 5:1 7,:0.5 2:0.5"],
             ("music_box", 0.3),
             [pad_line(vel=0.05), bass_line(vel=0.22), arpeggio("celesta", 0.05, (1, 0, 2, 1), 0.5, 24, 8)],
             seed=1, reverb=40),
        Song("kitchen", 67, 104, 4,
             "I IV V I  vi ii V I  IV I ii V  I vi IV V",
             ["1:0.5 3:0.5 5:1 5:0.5 6:0.5 5:1 | 4:1 6:1 1':1.5 6:0.5 | 7:0.5 6:0.5 5:1 2:1 4:1 | 3:2 1:1 r:1",
              "1:0.5 3:0.5 5:1 5:0.5 6:0.5 1':1 | 6:1 4:1 6:0.5 5:0.5 4:1 | 2:1 4:0.5 5:0.5 7:1 6:0.5 7:0.5 | 1':2 5:1 r:1",
              "4:1 6:1 1':1 6:1 | 5:0.5 4:0.5 3:1 1:1 3:1 | 2:1 4:1 6:1.5 5:0.5 | 5:2 7,:1 2:1",
              "3:0.5 5:0.5 1':1 7:0.5 6:0.5 5:1 | 6:1 1':1 6:0.5 5:0.5 3:1 | 4:0.5 5:0.5 6:1 1':1 6:1 | 5:1 4:1 2:1 7,:1"],
             ("marimba", 0.32),
             [arpeggio("nylon", 0.23, (0, 2, 1, 2), 0.5, 0), bass_line("bass_tri", 0.24, (0, 2)),
              drums([("shaker", 0.5, 0.05), ("shaker", 1.5, 0.05), ("shaker", 2.5, 0.05), ("shaker", 3.5, 0.05),
                     ("kick", 0, 0.12), ("kick", 2, 0.09)])],
             seed=2, reverb=25),
        Song("bathroom", 60, 92, 4,
             "I vi IV V  I vi ii V  IV V iii vi  ii V I V",
             ["5:2 3:1 5:1 | 6:3 5:1 | 4:1.5 3:0.5 2:1 4:1 | 5:4",
              "5:2 3:1 1':1 | 1':2 6:1 5:1 | 4:1 6:1 5:1 4:1 | 2:4",
              "6:1.5 7:0.5 1':1 6:1 | 5:2 2:2 | 3:1 4:1 5:1 3:1 | 6:3 5:1",
              "4:2 6:1 4:1 | 2:2 5:1 7:1 | 1':3 7:0.5 6:0.5 | 5:3 2:0.5 4:0.5"],
             ("flute", 0.22),
             [pad_line(vel=0.045), bass_line("upright", 0.22, (0, 2)), bubbles(0.13),
              arpeggio("music_box", 0.1, (0, 1, 2, 3), 1, 12, 4)],
             seed=3, reverb=45),
        Song("police", 62, 108, 4,
             "I IV V I  I vi ii V  IV I IV V  I vi ii V",
             ["1:0.75 1:0.25 3:1 5:1 5:1 | 6:1 4:1 6:1 1':1 | 7:1 5:0.5 6:0.5 7:1 5:1 | 1':2 5:2",
              "1:0.75 1:0.25 3:1 5:1 1':1 | 1':1 6:1 3:1 6:1 | 2:1 4:1 6:1 4:1 | 5:2 7,:1 2:1",
              "4:1 6:1 1':1.5 6:0.5 | 5:1 3:1 1:2 | 6:1 4:1 1:1 4:1 | 5:0.75 5:0.25 6:1 7:1 5:1",
              "3:0.75 3:0.25 5:1 1':1 3':1 | 1':1 6:1 3:1 6:1 | 4:1 6:1 2':1 6:1 | 5:2 7,:1 5,:1"],
             ("horn", 0.18),
             [bass_line("upright", 0.17, (0, 1, 2, 3)), comp("marimba", 0.08, (1, 3), 0.4, 12),
              drums([("kick", 0, 0.12), ("kick", 2, 0.1), ("woodblock", 1, 0.04), ("woodblock", 3, 0.04),
                     ("shaker", 3.5, 0.04)])],
             seed=4, reverb=25),
        Song("hotel", 70, 88, 4,
             "I7 vi7 ii7 V7  iii7 vi7 ii7 V7  IV7 IV7 iii7 vi7  ii7 V7 I7 V7",
             ["3:1.5 2:0.5 1:1 3:1 | 5:2 1':1 6:1 | 4:1.5 3:0.5 2:1 4:1 | 7,:2 2:1 4:1",
              "3:1.5 5:0.5 7:1 5:1 | 1':2 6:1 3:1 | 2:1 4:1 6:1 1':1 | 7:3 r:1",
              "6:1 5:1 4:1 3:1 | 4:2 6:1 1':1 | 7:1.5 5:0.5 3:1 2:1 | 3:2 1:1 6,:1",
              "2:1 4:1 6:1 4:1 | 5:1.5 4:0.5 2:1 7,:1 | 1:2 3:1 5:1 | 4:2 r:1 2:1"],
             ("vibes", 0.26),
             [walking_bass("upright", 0.17), comp("epiano", 0.05, (1.5, 3.5), 0.6, 0),
              drums([("brush", 1, 0.14), ("brush", 3, 0.14), ("shaker", 0.5, 0.07), ("shaker", 2.5, 0.07)])],
             seed=5, reverb=35),
        Song("bedroom", 63, 72, 3,
             "I V I IV  I vi ii V  IV I ii V  I IV ii V",
             ["5:2 3:1 | 2:2 5,:1 | 1:1 3:1 5:1 | 6:3",
              "5:2 3:1 | 1':2 6:1 | 5:1 4:1 2:1 | 5:3",
              "6:1.5 1':0.5 6:1 | 5:2 3:1 | 4:1 6:1 4:1 | 2:3",
              "3:1 5:1 1':1 | 6:2 4:1 | 6:1 4:1 2:1 | 2:2 4:1"],
             ("celesta", 0.28),
             [pad_line(vel=0.03), bass_line("bass_tri", 0.2, (0,)), waltz("harp", 0.15, 12)],
             seed=6, reverb=50),
        Song("playroom", 69, 116, 4,
             "I V vi IV  I V IV V  vi IV I V  ii V I V",
             ["1:0.5 3:0.5 5:0.5 3:0.5 1':1 5:1 | 7,:0.5 2:0.5 5:0.5 2:0.5 7:1 5:1 | 6:0.5 5:0.5 3:0.5 1:0.5 6,:1 3:1 | 4:1 6:1 1':1 6:1",
              "1:0.5 3:0.5 5:0.5 3:0.5 1':1 3':1 | 2':1 7:0.5 5:0.5 7:1 5:1 | 4:0.5 6:0.5 1':0.5 6:0.5 4:1 6:1 | 5:1 2:1 5:1 r:1",
              "3:1 6:0.5 3:0.5 1:1 3:1 | 4:0.5 6:0.5 1':1 6:0.5 4:0.5 1:1 | 3:0.5 5:0.5 1':1 5:0.5 3:0.5 1:1 | 2:1 5:1 7:1 5:1",
              "2:0.5 4:0.5 6:0.5 4:0.5 2:1 6:1 | 5:0.5 7:0.5 2':0.5 7:0.5 5:1 r:1 | 1':1 5:0.5 3:0.5 1:1 3:0.5 5:0.5 | 7:1 5:1 2:1 5,:1"],
             ("xylophone", 0.3),
             [bass_line("upright", 0.14, (0, 1, 2, 3)), comp("music_box", 0.055, (1, 3), 0.3, 12),
              drums([("kick", 0, 0.12), ("kick", 2, 0.1), ("shaker", 1, 0.05), ("shaker", 3, 0.05),
                     ("woodblock", 3.5, 0.03)])],
             seed=7, reverb=25),
        Song("cafe", 68, 96, 4,
             "I7 ii7 iii7 ii7  I7 vi7 ii7 V7  IV7 iii7 vi7 ii7  ii7 V7 I7 V7",
             ["3:1.5 2:0.5 3:1 5:1 | 4:1.5 3:0.5 2:2 | 5:1.5 3:0.5 2:1 7,:1 | 1:1 2:1 4:1.5 3:0.5",
              "3:1.5 2:0.5 3:1 5:1 | 6:1.5 5:0.5 3:2 | 4:1 6:1 1':1.5 6:0.5 | 5:3 r:1",
              "6:1 1':1 3':1.5 1':0.5 | 7:1.5 5:0.5 3:2 | 1':1 6:1 5:1 3:1 | 4:1.5 2:0.5 6:2",
              "2:1 4:1 6:1.5 4:0.5 | 5:1 7:1 2':1.5 7:0.5 | 1':2 5:1 3:1 | 2:1.5 4:0.5 5:1 r:1"],
             ("flute", 0.22),
             [comp("nylon", 0.18, (0, 1.5, 2.5), 0.5, 0), bass_line("upright", 0.24, (0, 1.5, 2, 3.5)),
              drums([("shaker", k * 0.5, 0.15 if k % 2 else 0.09) for k in range(8)])],
             seed=8, reverb=35),
        # The playroom radio's tune: cheerful, over a walking root; its last phrase answers
        # the first and comes home to where it starts.
        Song("radio", 67, 120, 4,
             "I I IV IV  vi vi V V  I I IV V  I I V I",
             ["1:1 3:1 5:1 3:1 | 4:1 2:1 3:1 1:1 | 6,:1 1:1 3:1 1:1 | 2:1 7,:1 1:1 5,:1",
              "1:1 3:1 5:1 6:1 | 5:1 3:1 4:1 2:1 | 3:1 2:1 1:1 6,:1 | 7,:1 2:1 1:1 1:1",
              "5:1 6:1 5:1 3:1 | 4:1 3:1 2:1 1:1 | 6:1 5:1 4:1 2:1 | 3:1 2:1 1:1 5,:1",
              "1:1 2:1 3:1 5:1 | 4:1 2:1 7,:1 2:1 | 1:1 3:1 2:1 7,:1 | 1:1 5,:1 1:1 1:1"],
             ("harp", 0.3),
             [bass_line("bass_tri", 0.1, (0,)), pad_line(vel=0.012)],
             seed=10, reverb=25),
    ]


def reverb_circular(x, amount, workdir):
    """The reverb over two rounds of the loop; the second round, whose start already holds
    the tail of the first, is circular."""
    raw_in = os.path.join(workdir, "in.f32")
    raw_out = os.path.join(workdir, "out.f32")
    a = array.array("f", x)
    a.extend(array.array("f", x))
    if sys.byteorder != "little":
        a.byteswap()
    with open(raw_in, "wb") as f:
        f.write(a.tobytes())
    fmt = ["-t", "f32", "-r", str(RATE), "-c", "1"]
    subprocess.run(["sox", "-R", "-V1", *fmt, raw_in, *fmt, raw_out, "reverb", str(amount), "50", "60"],
                   check=True)
    b = array.array("f")
    with open(raw_out, "rb") as f:
        b.frombytes(f.read())
    if sys.byteorder != "little":
        b.byteswap()
    return b[len(x):2 * len(x)]


def level_step(x, o):
    """What the wrap step would be if the loop started at sample `o`."""
    h = int(0.5 * RATE)
    before = [x[(o - h + i) % len(x)] for i in range(h)]
    after = [x[(o + i) % len(x)] for i in range(h)]
    return loudness.rms_db(before) - loudness.rms_db(after)


def rotate_to_even_wrap(song, x):
    """The circular loop started at the point (on a grid of 32nd notes, within a bar of the
    first downbeat) where the music is as loud just before as just after, the nearest one
    within 0.5 dB: a downbeat right after a bar's quiet end would sound like a step up at
    every wrap."""
    step = song.beat / 8
    span = 8 * song.meter
    steps = []
    for k in range(-span, span + 1):
        o = int(round(k * step * RATE)) % len(x)
        steps.append((abs(level_step(x, o)), abs(k), o))
    good = [s for s in steps if s[0] <= 0.5]
    _, _, o = min(good, key=lambda s: s[1]) if good else min(steps)
    return x[o:] + x[:o]


def encode_ogg(wav, ogg):
    subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "1", "-o", ogg, wav], check=True)


def make_loop(args):
    name, out = args
    song = next(s for s in songs() if s.name == name)
    dry = render(song)
    with tempfile.TemporaryDirectory() as work:
        wet = rotate_to_even_wrap(song, reverb_circular(dry, song.reverb, work))
        wav = os.path.join(work, "music.wav")
        loudness.write_wav(wav, loudness.normalise(wet, loudness.MUSIC_TARGET))
        encode_ogg(wav, os.path.join(out, f"music_{song.name}.ogg"))
    return song.name


def jingle():
    rng = random.Random(9)
    buf = [0.0] * int(1.4 * RATE)
    for k, m in enumerate((72, 76, 79, 84, 88)):
        start = int(k * 0.085 * RATE)
        for i, s in enumerate(music_box(freq(m), 0.2, 0.3, rng)):
            if start + i < len(buf):
                buf[start + i] += s
    n = len(buf)
    return [s * min(1.0, (n - i) / (0.2 * RATE)) for i, s in enumerate(buf)]


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    loudness.write_wav(os.path.join(out, "splash_jingle.wav"), loudness.normalise(jingle(), loudness.EFFECT_TARGET))
    only = sys.argv[2:]
    todo = [(s.name, out) for s in songs() if not only or s.name in only]
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        for name in pool.imap(make_loop, todo):
            pass
