#!/usr/bin/env python3
"""Draws the progress dialog's looping clip: resources/progress.gif.

72 x 24 pixels, 12 frames at 10 frames per second, looping forever. A row of
twelve cells with a bright head and a fading tail that walks from left to
right. Standard library only, so the clip can be rebuilt anywhere:

    python3 scripts/make_progress_gif.py resources/progress.gif
"""

import struct
import sys

WIDTH, HEIGHT, FRAMES = 72, 24, 12
DELAY_CS = 10  # hundredths of a second per frame -> 10 frames per second
CELL = WIDTH // FRAMES

# 16-colour palette: 0 background, 1 cell frame, 2 idle cell, 3..5 tail
# (dark to bright), 6 head; the rest unused.
PALETTE = [
    (0xF0, 0xF0, 0xF0), (0x80, 0x80, 0x80), (0xD8, 0xD8, 0xE0), (0x9C, 0xA8, 0xE8),
    (0x6C, 0x80, 0xE0), (0x40, 0x5C, 0xD8), (0x18, 0x30, 0xB0),
] + [(0, 0, 0)] * 9


def draw_frame(index):
    pixels = [0] * (WIDTH * HEIGHT)
    for cell in range(FRAMES):
        behind = (index - cell) % FRAMES
        fill = {0: 6, 1: 5, 2: 4, 3: 3}.get(behind, 2)
        x0, x1 = cell * CELL + 1, cell * CELL + CELL - 1
        y0, y1 = 6, HEIGHT - 6
        for y in range(y0, y1):
            for x in range(x0, x1):
                edge = y in (y0, y1 - 1) or x in (x0, x1 - 1)
                pixels[y * WIDTH + x] = 1 if edge else fill
    return pixels


def lzw_literal(pixels, min_code_size):
    """LZW data that encodes every pixel as a literal code.

    A clear code is sent before the decoder's table would widen the code, so
    every code has min_code_size + 1 bits. Larger than real LZW, but simple
    and valid for every decoder.
    """
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    run = (1 << min_code_size) - 2
    codes = []
    for start in range(0, len(pixels), run):
        codes.append(clear)
        codes.extend(pixels[start:start + run])
    codes.append(end)

    out, acc, bits = bytearray(), 0, 0
    for code in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start:start + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def build_gif():
    min_code_size = 4  # 16 colours
    gif = bytearray(b"GIF89a")
    # Logical screen: global colour table of 2^(3+1) = 16 entries.
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80 | 0x30 | 0x03, 0, 0)
    for r, g, b in PALETTE:
        gif += bytes((r, g, b))
    # Loop forever.
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"
    for index in range(FRAMES):
        # Graphic control: no disposal, the delay of one frame.
        gif += b"\x21\xF9\x04" + struct.pack("<BHB", 0x04, DELAY_CS, 0) + b"\x00"
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        gif.append(min_code_size)
        gif += sub_blocks(lzw_literal(draw_frame(index), min_code_size))
    gif += b"\x3B"
    return bytes(gif)


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("-h", "--help"):
        print("Usage: scripts/make_progress_gif.py [TARGET]\n")
        print(__doc__.strip())
        return
    if len(sys.argv) > 2 or (len(sys.argv) > 1 and sys.argv[1].startswith("-")):
        sys.exit("Usage: scripts/make_progress_gif.py [TARGET]  (default resources/progress.gif)")
    target = sys.argv[1] if len(sys.argv) > 1 else "resources/progress.gif"
    with open(target, "wb") as out:
        out.write(build_gif())


if __name__ == "__main__":
    main()
