#!/usr/bin/env python3
"""Makes the fuzz seeds that sit at the limits the readers check (fuzz/seeds/): particle
counts and rates, camera sizes and animation nesting for the scene target, sounds at and
past the rate, channel and length limits for the header target, a repeated key for the
preferences target. Each limit gets one input just inside it and one just past it, so the
fuzzers start from both sides.

  tools/make_fuzz_seeds.py
"""
import json
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = os.path.join(ROOT, "fuzz", "seeds")


def write(path, data):
    path = os.path.join(SEEDS, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def scene(type_, fields):
    return json.dumps({"objects": [{"name": "Room", "children": [
        {"name": "Thing", "components": [dict({"type": type_}, **fields)]}]}]}, indent=1) + "\n"


def wav(channels, rate, seconds_of_data, streamed=False):
    data = bytes(int(rate * seconds_of_data) * channels * 2)
    size = 0xFFFFFFFF if streamed else len(data)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * 2, channels * 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", size) + data
    return b"RIFF" + struct.pack("<I", min(len(body), 0xFFFFFFFF)) + body


def ogg_crc(page):
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if r & 0x80000000 else (r << 1) & 0xFFFFFFFF
        table.append(r)
    crc = 0
    for i, b in enumerate(page):
        if 22 <= i < 26:
            b = 0
        crc = ((crc << 8) & 0xFFFFFFFF) ^ table[((crc >> 24) & 0xFF) ^ b]
    return crc


def ogg_claiming(seconds):
    """The test tone with its last page's sample count changed to `seconds` of sound."""
    with open(os.path.join(ROOT, "tests/fixtures/audio/tone_stereo_22k.ogg"), "rb") as f:
        d = bytearray(f.read())
    pos, pages = 0, []
    while pos < len(d):
        segs = d[pos + 26]
        size = 27 + segs + sum(d[pos + 27:pos + 27 + segs])
        pages.append((pos, size))
        pos += size
    first = pages[0][0] + 27 + d[pages[0][0] + 26]
    rate = struct.unpack("<I", bytes(d[first + 12:first + 16]))[0]
    p, size = pages[-1]
    d[p + 6:p + 14] = struct.pack("<q", int(rate * seconds))
    d[p + 22:p + 26] = struct.pack("<I", ogg_crc(d[p:p + size]))
    return bytes(d)


def main():
    write("scene/particles_at_the_limits.json",
          scene("ParticleSystem", {"maxParticles": 10000, "burstCount": 10000, "emissionRate": 10000}))
    write("scene/particles_past_the_limits.json",
          scene("ParticleSystem", {"maxParticles": 10001, "burstCount": 2147483647, "emissionRate": 1e9}))
    write("scene/camera_smallest_size.json", scene("Camera", {"orthographicSize": 1e-6}))
    write("scene/camera_size_zero.json", scene("Camera", {"orthographicSize": 0}))
    write("scene/clip_at_the_nesting_limit.anim.json",
          '{"curves": [{"property": "localPosition", "keys": [[0, [1, 2]]]}], "events": '
          + "[" * 13 + "]" * 13 + "}\n")
    write("scene/clip_past_the_nesting_limit.anim.json", '{"curves": ' + "[" * 16 + "]" * 16 + "}\n")
    write("scene/clip_with_a_key_twice.anim.json", '{"length": 1, "loop": true, "length": 2}\n')
    write("asset_headers/wav_at_the_lowest_rate.wav", wav(1, 8000, 0.01))
    write("asset_headers/wav_below_the_lowest_rate.wav", wav(1, 7999, 0.01))
    write("asset_headers/wav_1_hz.wav", wav(1, 1, 2000))
    write("asset_headers/wav_8_channels.wav", wav(8, 8000, 0.01))
    write("asset_headers/wav_9_channels.wav", wav(9, 8000, 0.01))
    write("asset_headers/wav_streamed.wav", wav(2, 44100, 0.01, streamed=True))
    write("asset_headers/ogg_at_the_longest.ogg", ogg_claiming(300))
    write("asset_headers/ogg_claiming_two_hours.ogg", ogg_claiming(7200))
    write("prefs/key_twice.json", '{"Music": 1, "Volume": 1, "Music": 0}\n')


if __name__ == "__main__":
    main()
