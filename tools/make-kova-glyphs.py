#!/usr/bin/env python3
"""Writes the pack's own glyph bitmaps into resources/ (run again after changing a drawing):

  KovaGlyphs.bmp         64 x 16, 1 bit per pixel: glyph pixels white (1) on black (0); the
                         themes load it with white as the mask colour.
  KovaSysMenuImages.bmp  64 x 16, 4 bits per pixel with the standard 16-colour palette: glyph
                         pixels black on silver, silver being the transparent colour.

Each bitmap holds four 16 x 16 glyphs side by side; '#' marks a glyph pixel.
"""
import os
import struct
import sys

# close, maximize, minimize, restore: the themes' window-frame glyphs.
THEME_GLYPHS = [
    [  # 0 close
        "................",
        "................",
        "................",
        "................",
        "................",
        "....##....##....",
        ".....##..##.....",
        "......####......",
        ".......##.......",
        "......####......",
        ".....##..##.....",
        "....##....##....",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # 1 maximize
        "................",
        "................",
        "................",
        "................",
        "...#########....",
        "...#########....",
        "...#.......#....",
        "...#.......#....",
        "...#.......#....",
        "...#.......#....",
        "...#.......#....",
        "...#.......#....",
        "...#########....",
        "................",
        "................",
        "................",
    ],
    [  # 2 minimize
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "....######......",
        "....######......",
        "................",
        "................",
        "................",
    ],
    [  # 3 restore
        "................",
        "................",
        "................",
        "................",
        ".....#######....",
        ".....#######....",
        ".....#.....#....",
        "...#######.#....",
        "...#######.#....",
        "...#.....###....",
        "...#.....#......",
        "...#.....#......",
        "...#######......",
        "................",
        "................",
        "................",
    ],
]

# close, maximise, minimise, restore: the MDI system menu's entries. The minimise bar is one
# pixel wider than the theme glyph's.
SYSMENU_GLYPHS = [
    THEME_GLYPHS[0],
    THEME_GLYPHS[1],
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "....#######.....",
        "....#######.....",
        "................",
        "................",
        "................",
    ],
    THEME_GLYPHS[3],
]

# The standard 16-colour palette, as (red, green, blue).
PALETTE16 = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0x80, 0x80, 0x80),
    (0xC0, 0xC0, 0xC0), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, SILVER, WHITE = 0, 8, 15


def strip_rows(glyphs):
    """Rows of the 64 x 16 strip, top first, as lists of booleans (True = glyph pixel)."""
    for glyph in glyphs:
        if len(glyph) != 16 or any(len(row) != 16 or set(row) - {"#", "."} for row in glyph):
            sys.exit("make-kova-glyphs: every glyph must be 16 rows of 16 '#' or '.'")
    return [[c == "#" for glyph in glyphs for c in glyph[y]] for y in range(16)]


def pack_row(indexes, bits):
    """One scan line of palette indexes at 1 or 4 bits per pixel, padded to 4 bytes."""
    per_byte = 8 // bits
    data = bytearray()
    for x in range(0, len(indexes), per_byte):
        byte = 0
        for i in range(per_byte):
            byte = (byte << bits) | indexes[x + i]
        data.append(byte)
    return bytes(data) + b"\0" * (-len(data) % 4)


def write_bmp(path, rows, bits, palette):
    width, height = len(rows[0]), len(rows)
    pixels = b"".join(pack_row(row, bits) for row in reversed(rows))  # bottom-up
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(palette), 0)
    with open(path, "wb") as f:
        f.write(header + info + colours + pixels)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                             "resources")
    theme = [[1 if set_ else 0 for set_ in row] for row in strip_rows(THEME_GLYPHS)]
    write_bmp(os.path.join(out, "KovaGlyphs.bmp"), theme, 1, [(0, 0, 0), (0xFF, 0xFF, 0xFF)])
    sysmenu = [[BLACK if set_ else SILVER for set_ in row] for row in strip_rows(SYSMENU_GLYPHS)]
    write_bmp(os.path.join(out, "KovaSysMenuImages.bmp"), sysmenu, 4, PALETTE16)


if __name__ == "__main__":
    main()
