#!/usr/bin/env python3
"""Loudness of the game's sounds: measures it, normalises a sound to a target, and prints the
table of every file in a folder. Standard library only; sox decodes what Python cannot read.

Loudness here is a K-weighted, gated mean square, like a broadcast loudness meter but with
short blocks so that a 40 ms click is measured too: the signal goes through the K filter (a
high shelf of +4 dB above ~1.7 kHz, so bright sounds count more, and a high-pass at 38 Hz, so
rumble counts less), is cut into 100 ms blocks overlapping by half (a sound shorter than a
block is one block), blocks below -70 dB are dropped, then blocks more than 10 dB under the
mean of the rest; the mean square of what is left, in dB, less 0.691, is the loudness "LK".
A full-scale 1 kHz sine measures -3.0 LK, like its RMS in dBFS.

  tools/sounds/loudness.py table DIR             every .wav/.ogg: length, loudness, RMS, peak; loops: wrap step
  tools/sounds/loudness.py norm IN OUT TARGET    IN (any sox format) to a 16-bit WAV at TARGET LK
  tools/sounds/loudness.py wrap FILE             a loop's wrap step alone

Normalising applies one gain, then, if a peak would pass -1 dBFS, a peak limiter (instant
attack, 60 ms release) and a little more gain until the target is met. Samples are rounded
to 16 bits without dither, so the same input always gives the same bytes.
"""
import array
import math
import os
import subprocess
import sys
import wave

RATE = 44100
CEILING_DB = -1.0
EFFECT_TARGET = -18.0  # every effect
MUSIC_TARGET = -24.0  # every music loop: 6 dB under the effects


def decode(path):
    """The sound at `path` as mono floats at RATE."""
    raw = subprocess.run(["sox", "-R", "-V1", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    a = array.array("f")
    a.frombytes(raw)
    if sys.byteorder != "little":
        a.byteswap()
    return a


def biquad(x, b0, b1, b2, a1, a2):
    y = array.array("d", bytes(8 * len(x)))
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_weight(x):
    # The two stages of the K filter, made for RATE from their analogue parameters.
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / RATE)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / RATE)
    a0 = 1 + k / q + k * k
    high = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return biquad(biquad(x, *shelf), *high)


def loudness(x):
    """The gated K-weighted loudness of `x` (LK), or -inf for silence."""
    if not x:
        return float("-inf")
    y = k_weight(x)
    block, hop = int(0.1 * RATE), int(0.05 * RATE)
    powers = []
    if len(y) <= block:
        powers.append(sum(v * v for v in y) / len(y))
    else:
        for s in range(0, len(y) - block + 1, hop):
            seg = y[s:s + block]
            powers.append(sum(v * v for v in seg) / block)
    powers = [p for p in powers if p > 10 ** (-70 / 10)]
    if not powers:
        return float("-inf")
    rel = sum(powers) / len(powers) * 10 ** (-10 / 10)
    kept = [p for p in powers if p >= rel]
    return -0.691 + 10 * math.log10(sum(kept) / len(kept))


def peak_db(x):
    p = max((abs(v) for v in x), default=0.0)
    return 20 * math.log10(p) if p > 0 else float("-inf")


def rms_db(x):
    if not x:
        return float("-inf")
    ms = sum(v * v for v in x) / len(x)
    return 10 * math.log10(ms) if ms > 0 else float("-inf")


def wrap_step(x):
    """Level of the last half second less that of the first, in dB: what a listener hears
    jump when the loop comes round."""
    n = int(0.5 * RATE)
    return rms_db(x[-n:]) - rms_db(x[:n])


def limit(x, ceiling, release=0.06):
    """Peak limiter: the gain drops at once to keep every sample under `ceiling` and
    recovers smoothly."""
    coef = math.exp(-1.0 / (release * RATE))
    g = 1.0
    out = array.array("d", bytes(8 * len(x)))
    for i, v in enumerate(x):
        a = abs(v)
        need = ceiling / a if a > ceiling else 1.0
        g = 1.0 - (1.0 - g) * coef
        if need < g:
            g = need
        out[i] = v * g
    return out


def normalise(x, target):
    """`x` at `target` LK with no peak over CEILING_DB."""
    ceiling = 10 ** (CEILING_DB / 20)
    y = array.array("d", x)
    for _ in range(6):
        l = loudness(y)
        if l == float("-inf"):
            return y
        gain = 10 ** ((target - l) / 20)
        y = array.array("d", (v * gain for v in y))
        if max(abs(v) for v in y) <= ceiling:
            return y
        y = limit(y, ceiling)
        if abs(loudness(y) - target) < 0.05:
            return y
    return y


def write_wav(path, x):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if sys.byteorder != "little":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def is_loop(name):
    return name.endswith(".ogg")


def table(folder):
    rows = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith((".wav", ".ogg")):
            continue
        x = decode(os.path.join(folder, name))
        row = [name, f"{len(x) / RATE:.2f}", f"{loudness(x):.1f}", f"{rms_db(x):.1f}", f"{peak_db(x):.1f}"]
        row.append(f"{wrap_step(x):+.2f}" if is_loop(name) else "")
        rows.append(row)
    head = ["sound", "length s", "loudness LK", "RMS dBFS", "peak dBFS", "wrap step dB"]
    width = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(head, width)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in width) + "|")
    for r in rows:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, width)) + " |")


def main(argv):
    if len(argv) == 3 and argv[1] == "table":
        table(argv[2])
    elif len(argv) == 5 and argv[1] == "norm":
        write_wav(argv[3], normalise(decode(argv[2]), float(argv[4])))
    elif len(argv) == 3 and argv[1] == "wrap":
        print(f"{wrap_step(decode(argv[2])):+.2f}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
