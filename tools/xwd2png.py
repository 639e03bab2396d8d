#!/usr/bin/env python3
"""Turns an X window dump (xwd, 24/32-bit TrueColor) read from stdin into a PNG file, with
nothing but the standard library: bench/shell_journey.sh takes its pictures with it.
  xwd -root -silent | tools/xwd2png.py shot.png"""
import struct
import sys
import zlib

data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
bytes_per_line, ncolors = fields[12], fields[19]
pixels = data[header_size + ncolors * 12:]
rows = []
for y in range(height):
    line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
    row = bytearray(b"\x00")
    for x in range(width):
        b, g, r = line[4 * x], line[4 * x + 1], line[4 * x + 2]
        row += bytes((r, g, b))
    rows.append(bytes(row))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
with open(sys.argv[1], "wb") as f:
    f.write(png)
