#!/usr/bin/env python3
"""Draws the programs' icons: 32 x 32 pixels, 16 colours (4 bits a pixel),
one image per .ico file, in the standard 16-colour palette.

    python3 resources/make-icons.py      # rewrites resources/*.ico

KORVEX.ICO     icon group "101", the translator program's own icon
ORVANE.ICO     icon group "ORVANEICON", the translator's shell window
TIVERSET.ICO   the installer's icon (resource 109)
"""
import os
import struct

# The 16 colours of the standard VGA palette, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, TEAL, SILVER, GREY, YELLOW, BLUE, CYAN, WHITE = 0, 4, 6, 7, 8, 11, 12, 14, 15
SIZE = 32


class Image:
    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]  # None: transparent

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(SIZE, y1 + 1)):
            for x in range(max(0, x0), min(SIZE, x1 + 1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + width - 1, y + width - 1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def ico(self):
        """The .ico file: header, one directory entry, the DIB (XOR image
        bottom-up, 4 bits a pixel, then the 1-bit AND mask)."""
        xor = bytearray()
        mask = bytearray()
        for y in reversed(range(SIZE)):
            row = self.px[y]
            for x in range(0, SIZE, 2):
                a = row[x] if row[x] is not None else 0
                b = row[x + 1] if row[x + 1] is not None else 0
                xor.append((a << 4) | b)
            bits = 0
            for x in range(SIZE):
                bits = (bits << 1) | (1 if row[x] is None else 0)
            mask += struct.pack(">I", bits)
        palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
        header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                             len(xor) + len(mask), 0, 0, 16, 0)
        dib = header + palette + bytes(xor) + bytes(mask)
        directory = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(dib), 6 + 16)
        return directory + entry + dib


def korvex():
    """The translator: a page of Clipper code turning into a window."""
    im = Image()
    im.rect(2, 4, 15, 27, WHITE)
    im.frame(2, 4, 15, 27, BLACK)
    for y in range(8, 25, 3):
        im.rect(4, y, 12 if y % 2 else 10, y, GREY)
    im.line(15, 15, 19, 15, NAVY, 2)
    im.line(17, 12, 20, 15, NAVY, 2)
    im.line(17, 18, 20, 15, NAVY, 2)
    im.rect(19, 6, 30, 25, SILVER)
    im.rect(19, 6, 30, 9, NAVY)
    im.frame(19, 6, 30, 25, BLACK)
    im.rect(21, 12, 28, 13, WHITE)
    im.rect(21, 16, 28, 17, WHITE)
    im.rect(23, 21, 27, 23, GREY)
    return im


def orvane():
    """The shell window: a blue K on a cyan disc."""
    im = Image()
    im.disc(15.5, 15.5, 15, CYAN)
    im.disc(15.5, 15.5, 13, TEAL)
    im.rect(9, 7, 12, 24, WHITE)
    im.line(12, 15, 21, 6, WHITE, 3)
    im.line(12, 15, 21, 24, WHITE, 3)
    return im


def tiverset():
    """The installer: a diskette with an arrow into a box."""
    im = Image()
    im.rect(3, 3, 20, 20, NAVY)
    im.rect(7, 3, 16, 9, SILVER)
    im.rect(13, 4, 15, 8, NAVY)
    im.rect(6, 12, 17, 20, WHITE)
    im.frame(3, 3, 20, 20, BLACK)
    im.line(20, 12, 25, 17, YELLOW, 3)
    im.rect(18, 22, 30, 30, SILVER)
    im.frame(18, 22, 30, 30, BLACK)
    im.rect(21, 17, 27, 20, YELLOW)
    return im


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw in (("KORVEX.ICO", korvex), ("ORVANE.ICO", orvane), ("TIVERSET.ICO", tiverset)):
        with open(os.path.join(here, name.lower()), "wb") as out:
            out.write(draw().ico())


if __name__ == "__main__":
    main()
