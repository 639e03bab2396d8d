#!/usr/bin/env python3
"""Composes the menu music loop and the splash jingle in code and writes them as WAV files
(make_sounds.sh turns the loop into OGG and normalises both).

The loop: 16 bars in F major at 84 beats a minute (about 46 s), a music-box melody in four
phrases (a theme, its variation, a middle part, the theme's return), a soft pad on the
chords, a plucked bass on beats one and three, and a light bell arpeggio in the second
half. Notes that ring past the end are folded back onto the start, so the wrap has no seam.
  tools/make_music.py OUT_DIR    (writes music_menu.wav and splash_jingle.wav)
"""
import math
import struct
import sys
import wave

RATE = 44100
BPM = 84
BEAT = 60.0 / BPM


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


CHORDS = {"F": (53, 57, 60), "Dm": (50, 53, 57), "Bb": (46, 50, 53), "C": (48, 52, 55),
          "Am": (45, 48, 52)}
BARS = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"]
# (midi note or None for a rest, length in beats), four beats a bar.
MELODY = [
    [(69, 1), (72, 1), (77, 1.5), (76, 0.5)], [(74, 2), (72, 1), (69, 1)],
    [(70, 1), (74, 1), (77, 1), (74, 1)], [(72, 3), (None, 1)],
    [(69, 1), (72, 1), (77, 1), (79, 1)], [(76, 1.5), (74, 0.5), (72, 2)],
    [(74, 1), (70, 1), (72, 1), (74, 1)], [(76, 2), (79, 1), (76, 1)],
    [(77, 1.5), (76, 0.5), (74, 1), (69, 1)], [(70, 2), (74, 1), (77, 1)],
    [(81, 1.5), (79, 0.5), (77, 1), (72, 1)], [(79, 2), (76, 1), (72, 1)],
    [(74, 1), (77, 1), (74, 1), (72, 1)], [(76, 1), (79, 1), (76, 1), (72, 1)],
    [(69, 1), (72, 1), (77, 2)], [(77, 2), (None, 1), (72, 1)],
]


def add(buf, start, samples):
    n = len(buf)
    for i, s in enumerate(samples):
        buf[(start + i) % n] += s  # folded onto the start: a seamless wrap


def music_box(f, length, vol):
    """A sine with a little second and third harmonic, a quick attack and a long decay."""
    n = int((length + 1.2) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.006) * math.exp(-3.2 * t)
        w = 2 * math.pi * f * t
        out.append(vol * env * (math.sin(w) + 0.25 * math.sin(2 * w) + 0.08 * math.sin(3 * w)))
    return out


def pad(notes, length, vol):
    """Soft detuned sines that swell in and out within the bar, so bars blend evenly."""
    n = int((length + 0.6) * RATE)
    out = [0.0] * n
    for m in notes:
        f = freq(m + 12)
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / 0.5) * min(1.0, max(0.0, (length + 0.6 - t) / 0.8))
            out[i] += vol * env * (math.sin(2 * math.pi * f * t) + 0.6 * math.sin(2 * math.pi * f * 1.003 * t))
    return out


def bass(m, length, vol):
    f = freq(m - 12)
    n = int((length + 0.3) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * math.exp(-2.5 * t)
        ph = (f * t) % 1.0
        tri = 4 * abs(ph - 0.5) - 1
        out.append(vol * env * tri)
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32000 * s / peak)) for s in samples))


def menu_loop():
    bar = 4 * BEAT
    buf = [0.0] * int(round(len(BARS) * bar * RATE))
    for b, chord in enumerate(BARS):
        t0 = b * bar
        add(buf, int(t0 * RATE), pad(CHORDS[chord], bar, 0.05))
        root, _, fifth = CHORDS[chord]
        add(buf, int(t0 * RATE), bass(root, 2 * BEAT, 0.22))
        add(buf, int((t0 + 2 * BEAT) * RATE), bass(fifth, 2 * BEAT, 0.18))
        t = t0
        for note, beats in MELODY[b]:
            if note is not None:
                add(buf, int(t * RATE), music_box(freq(note), beats * BEAT, 0.3))
            t += beats * BEAT
        if b >= 8:  # the second half gets a light bell arpeggio on the off-beats
            for k, m in enumerate(CHORDS[chord] * 2):
                if k % 2 == 1:
                    add(buf, int((t0 + k * BEAT / 2) * RATE), music_box(freq(m + 24), 0.3, 0.06))
    return buf


def jingle():
    buf = [0.0] * int(1.4 * RATE)
    for k, m in enumerate((72, 76, 79, 84, 88)):
        start = int(k * 0.085 * RATE)
        for i, s in enumerate(music_box(freq(m), 0.2, 0.3)):
            if start + i < len(buf):
                buf[start + i] += s
    n = len(buf)
    return [s * min(1.0, (n - i) / (0.2 * RATE)) for i, s in enumerate(buf)]


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write(f"{out}/music_menu.wav", menu_loop())
    write(f"{out}/splash_jingle.wav", jingle())
