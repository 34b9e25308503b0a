#!/usr/bin/env python3
"""Writes src/fonts/stroked_metrics_data.cc: the metrics of the ten stroked fonts, read from a
sysop's BGI font files (TRIP.CHR ... BOLD.CHR, any case) in the folder given.

Only metrics are taken: each glyph's advance width and the box its ink covers, and each font's
heights. The strokes stay in the files, which are never copied into the project.

    scripts/make_font_metrics.py FONT_DIRECTORY [OUTPUT_FILE]
"""

import os
import struct
import sys

FILES = ["TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO", "BOLD"]
HEADER = "// Generated; regenerate with scripts/make_font_metrics.py. Do not edit.\n"


def seven_bits(b):
    v = b & 0x7F
    return v - 128 if v & 0x40 else v


def read_chr(path):
    """cap, descent, first byte and, per glyph, its advance and ink box (or None)."""
    data = open(path, "rb").read()
    header = struct.unpack_from("<H", data, data.index(b"\x1a") + 1)[0]
    count, = struct.unpack_from("<H", data, header + 1)
    first = data[header + 4]
    strokes, = struct.unpack_from("<H", data, header + 5)
    cap, _, descent = struct.unpack_from("<bbb", data, header + 8)
    offsets = struct.unpack_from("<%dH" % count, data, header + 16)
    widths = data[header + 16 + 2 * count:header + 16 + 3 * count]
    glyphs = []
    for i in range(count):
        pos = header + strokes + offsets[i]
        ink = []
        last = None
        while True:
            b1, b2 = data[pos], data[pos + 1]
            pos += 2
            op = (b1 >> 7) << 1 | b2 >> 7
            if op == 0:
                break
            point = (seven_bits(b1), seven_bits(b2))
            if op == 3 and last is not None:
                ink += [last, point]
            last = point
        box = None
        if ink:
            xs = [x for x, _ in ink]
            ys = [y for _, y in ink]
            box = (min(xs), max(xs), min(ys), max(ys))
        glyphs.append((widths[i], box))
    return cap, descent, first, glyphs


def find(directory, name):
    for entry in os.listdir(directory):
        if entry.upper() == name + ".CHR":
            return os.path.join(directory, entry)
    sys.exit("%s: no %s.CHR" % (directory, name))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "fonts", "stroked_metrics_data.cc")
    out = [HEADER, '\n#include "fonts/stroked_metrics.h"\n\nnamespace quorval::fonts {\n\n'
           "namespace {\n\n"]
    fonts = []
    for number, name in enumerate(FILES, 1):
        cap, descent, first, glyphs = read_chr(find(sys.argv[1], name))
        out.append("// Font %d, %s.CHR: advance, and the ink's left, right, bottom and top.\n"
                   % (number, name))
        out.append("const GlyphMetrics kGlyphs%d[] = {\n" % number)
        for i, (advance, box) in enumerate(glyphs):
            box = box or (0, -1, 0, -1)
            out.append("    {%d, %d, %d, %d, %d},  // 0x%02X\n" % ((advance,) + box + (first + i,)))
        out.append("};\n\n")
        fonts.append('    {"%s.CHR", %d, %d, %d, %d, kGlyphs%d},\n'
                     % (name, cap, descent, first, len(glyphs), number))
    out.append("}  // namespace\n\nconst StrokedMetrics kStrokedMetrics[kStrokedFontCount] = {\n")
    out += fonts
    out.append("};\n\n}  // namespace quorval::fonts\n")
    with open(out_path, "w") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
