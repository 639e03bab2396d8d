#!/usr/bin/env python3
"""The landing sounds, made by material: each is a short transient (a burst of filtered
noise, the moment of contact) over a body tone (the few resonances of the thing struck,
each dying at its own rate), written normalised into OUT_DIR.

  tools/sounds/materials.py OUT_DIR   (land_wood, land_glass, land_plate, land_metal, land_cloth .wav)
The noise comes from a generator with a fixed seed, so a rerun writes the same bytes.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

RATE = loudness.RATE
TAU = 2 * math.pi


def transient(rng, length, low, high, level):
    """Noise band-limited between `low` and `high` Hz (one-pole filters), fading fast."""
    n = int(length * RATE)
    a_hi = math.exp(-TAU * high / RATE)
    a_lo = math.exp(-TAU * low / RATE)
    lp = hp_in = hp = 0.0
    out = []
    for i in range(n):
        lp = (1 - a_hi) * rng.uniform(-1, 1) + a_hi * lp
        hp = a_lo * (hp + lp - hp_in)
        hp_in = lp
        out.append(level * hp * math.exp(-i / (0.25 * n)))
    return out


def body(length, modes):
    """modes: (frequency Hz, decay time s, level); each a sine from zero phase, decaying."""
    n = int(length * RATE)
    out = [0.0] * n
    for f, tau, level in modes:
        w = TAU * f / RATE
        for i in range(n):
            out[i] += level * math.sin(w * i) * math.exp(-i / (tau * RATE))
    return out


def strike(length, modes, hit, seed):
    rng = random.Random(seed)
    x = body(length, modes)
    t = transient(rng, *hit)
    for i, v in enumerate(t):
        x[i] += v
    fade = int(0.01 * RATE)  # the tail goes to zero, no click at the end
    for i in range(fade):
        x[-1 - i] *= i / fade
    return x


SOUNDS = {
    # A wooden knock: low, dull modes that stop quickly, a soft contact.
    "land_wood": (0.18, [(185, 0.045, 1.0), (415, 0.03, 0.45), (880, 0.015, 0.2)], (0.008, 300, 3000, 0.6)),
    # Glass: a high clear ring with an inharmonic overtone, a tiny bright tick.
    "land_glass": (0.45, [(1980, 0.16, 1.0), (4950, 0.07, 0.35), (7900, 0.035, 0.15)], (0.003, 3000, 12000, 0.5)),
    # Pottery (a plate): a shorter, duller clink than glass.
    "land_plate": (0.3, [(1320, 0.07, 1.0), (3050, 0.04, 0.45), (5150, 0.02, 0.2)], (0.005, 1500, 8000, 0.6)),
    # Metal (a spoon, a pan): long ringing partials in close pairs, so they shimmer.
    "land_metal": (0.55, [(1240, 0.22, 0.8), (1247, 0.22, 0.5), (3330, 0.1, 0.35), (6050, 0.05, 0.15)],
                   (0.003, 2000, 10000, 0.5)),
    # Cloth: a soft low thump and a muffled brush, nothing that rings.
    "land_cloth": (0.16, [(95, 0.035, 1.0), (190, 0.02, 0.3)], (0.05, 150, 1200, 1.4)),
}


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for k, (name, (length, modes, hit)) in enumerate(SOUNDS.items()):
        x = strike(length, modes, hit, seed=100 + k)
        loudness.write_wav(os.path.join(out, name + ".wav"), loudness.normalise(x, loudness.EFFECT_TARGET))
