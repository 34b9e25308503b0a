#!/usr/bin/env python3
"""Writes the font tables, src/fonts/font_data_bitmap.cc and font_data_stroked.cc.

The CP437 bitmap fonts come from Debian's console-setup-linux and console-cyrillic (PSF fonts
with a Unicode table), the stroked fonts from Debian's hershey-fonts-data. The output is
committed, so a build needs none of them; run this again only to change the tables:

    scripts/make_font_tables.py [OUTPUT_DIRECTORY]
"""

import gzip
import os
import sys

CONSOLE_FONTS = "/usr/share/consolefonts"  # console-setup-linux: NAME.psf.gz
CYRILLIC_FONTS = "/usr/share/console-cyrillic"  # console-cyrillic: NAME.psf
HERSHEY_FONTS = "/usr/share/hershey-fonts"
HEADER = "// Generated; regenerate with scripts/make_font_tables.py. Do not edit.\n"

# What the IBM PC shows for each CP437 byte, as Unicode: the graphic glyphs for the control
# bytes, the house for 0x7F, and 0x00 and 0xFF blank.
CP437 = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
] + list(range(0x20, 0x7F)) + [0x2302] + [
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
]
BLANK = {0x00, 0x20, 0xFF}

# Glyphs that other fonts draw closer to the terminals' than Uni2 does. Each table takes them
# from the fonts of its height, and from those two rows taller without their first and last
# rows, in console-setup-linux (but its Ethiopian fonts, given under the GPL) and in
# console-cyrillic (its 866, Alt-pln, CAG, UniCyr and UniCyrX fonts, not those based on kbd's
# fonts, whose licence is the GPL, nor those of no known author). They are chosen by how well
# they match the reference renders of two RIPscrip terminals: each glyph from the font whose
# glyph has the fewest pixels unlike the terminals' (unlike both where they agree, else unlike
# SyncTERM's), then the fewest unlike where they agree; Uni2's glyph stays unless another is
# closer, and of equally close fonts the first gives it (the table's height first, then
# console-setup's, then by name), but the pointers 0x10 and 0x11 come as a pair from one font,
# and box drawing as a set (BOX_DRAWING).
# The terminals draw cells of 7 x 14 in a narrower font of their own, not the 8 x 14 one cut
# down, so that table is chosen by how close the glyphs come in seven columns. For each table,
# the fonts and the CP437 bytes each gives.
SIBLINGS = {
    "8x8": {
        "Arabic-VGA8": "!'-.012356789:;<=IW`\x80\x82\x85\x89\x8A\x93\x94\x9A\x9C\x9D\xAA\xE3\xF1"
                       "\xF2\xF3\xF7",
        "CyrKoi-VGA8": "*CKMabdghmnpquy\xB2",
        "FullCyrSlav-VGA8": "\x1E\x1F",
        "Hebrew-VGA8": ">?\x81\x98\xAC",
        "Lat38-VGA8": "\x15$S\x7F\x84\x90\x95\x97\xA2\xA3\xAB\xE1\xF6",
        "Lat7-VGA8": "^~",
        "866_8x8": "\xF9\xFA\xFB",
        "Alt-pln-8x8": "\x12\x19\x1DDEFGLQTZfjkrz|",
        "CAG-8x8": "BJPRYest\xFC\xFD",
        "UniCyr-pln-8x8": "\x87\x8D\x8F\xA1\xA4",
        "UniCyr_8x8": "\x8B\xF4\xF5",
    },
    "8x14": {
        "Arabic-VGA14": "$*+.>^_\x99\xF6",
        "Armenian-Fixed14": "T",
        "CyrAsia-Fixed14": "\xE8",
        "CyrAsia-Terminus14": "I\xFE",
        "CyrAsia-TerminusBold14": "\x1A#6BCDEFKPQSW\\ahnz\xE2",
        "CyrKoi-Terminus14": "\xF9",
        "CyrKoi-TerminusBold14": "\x80\x84\x85\xA0\xA5\xA8",
        "CyrKoi-TerminusBoldVGA14": "\x91",
        "CyrKoi-VGA14": "\"",
        "CyrSlav-VGA14": "\xE3",
        "FullCyrAsia-Fixed14": "\x16\x1F\xAB\xAC",
        "FullCyrAsia-Terminus14": "\x1E\x9D\xA9",
        "FullCyrAsia-TerminusBold14": "\x12\x1C\x1D\x9E\xEC\xF0\xFC",
        "FullGreek-TerminusBold14": "\xE4\xE9\xEA",
        "FullGreek-VGA14": "\x15\x82",
        "Hebrew-VGA14": ",:<\xF1",
        "Lat15-TerminusBold14": "\x86",
        "Lat2-VGA14": "\x190@NUVils\x8C",
        "Lat7-VGA14": "'25A`emt\x8F",
        "CAG-8x14": "\x17)7;[]",
        "UniCyrX-ibm-8x14": "\xFB",
        "Arabic-Fixed16": "\xB0\xFA",
        "Arabic-VGA16": "!\x81\x87\xAA",
        "CyrAsia-Terminus16": "-",
        "CyrAsia-TerminusBold16": "%/49Lbdgpquy\x89\xAE\xAF",
        "CyrAsia-TerminusBoldVGA16": "\x14",
        "CyrKoi-Terminus16": "\x8B",
        "CyrKoi-TerminusBold16": "\x83\x88\x8A\x93\x94\x96\x97\x98\xA1\xA3\xA4",
        "CyrKoi-VGA16": "\xA2\xAD\xE1",
        "FullCyrAsia-Terminus16": "\x13",
        "FullCyrAsia-TerminusBold16": "\x7F",
        "FullGreek-TerminusBold16": "\x9F\xEE",
        "FullGreek-VGA16": "\xE0\xE5\xE7\xED",
        "Lat15-Terminus16": "\x8D",
        "Lat15-VGA16": "\x95",
        "866_8x16": "\x10\x11v",
        "CAG-8x16": "Zk\xF4",
        "UniCyr-ibm-8x16": "\x9A",
        "UniCyr-lenta-8x16": "r\xF5",
        "UniCyr-sans-8x16": "&GRYfj",
    },
    "7x14": {
        "Arabic-VGA14": "$*<>^\x99\xF9",
        "Armenian-Fixed14": "-T",
        "CyrAsia-Fixed14": "\xE8",
        "CyrAsia-Terminus14": ".I\xFE",
        "CyrAsia-TerminusBold14": "\x1A#67BCDEFKLPQSWahn\xE2",
        "CyrKoi-TerminusBold14": "\x80\x84\x85\xA0\xA5\xA8\xFB",
        "CyrKoi-TerminusBoldVGA14": "\x92",
        "CyrKoi-VGA14": "\"\x9C",
        "CyrSlav-VGA14": "\xE3",
        "FullCyrAsia-Fixed14": "\x13\x16\x1F\xAB\xAC",
        "FullCyrAsia-Terminus14": "\x1E\x9D\xA9",
        "FullCyrAsia-TerminusBold14": "\x12\x1C\x1D\x9E\xEC\xF0\xFC",
        "FullGreek-TerminusBold14": "\xE4\xE9\xEA",
        "FullGreek-VGA14": "\x15\x82\x91",
        "Hebrew-VGA14": ",\xF1",
        "Lat15-TerminusBold14": "\x86",
        "Lat2-VGA14": "0@NUi\x8C",
        "Lat7-VGA14": "'25A`emst\x8F",
        "CAG-8x14": "\x17)[\\]}",
        "Arabic-Fixed16": "\xB0\xFA",
        "Arabic-VGA16": "!&z\x81\x87\xAA",
        "CyrAsia-TerminusBold16": "%49Zbdgpquy\x89\xAE\xAF",
        "CyrAsia-TerminusBoldVGA16": "\x14",
        "CyrKoi-Terminus16": "\x8B",
        "CyrKoi-TerminusBold16": "\x83\x88\x8A\x93\x94\x96\x97\x98\xA1\xA4",
        "CyrKoi-VGA16": "\xA2\xAD\xE1",
        "FullCyrAsia-TerminusBoldVGA16": "\x7F",
        "FullGreek-TerminusBold16": "\x9F\xE7\xEE",
        "FullGreek-VGA16": "\xE0\xE5\xED",
        "Lat15-Terminus16": "\x8D",
        "Lat15-TerminusBold16": "\x95",
        "866_8x16": "\x10\x11v",
        "CAG-8x16": "/k\xF4",
        "UniCyr-ibm-8x16": "\x9A",
        "UniCyr-lenta-8x16": "r\xF5",
        "UniCyr-sans-8x16": "GRYfj\xA3",
    },
}

# Box drawing, 0xB3 to 0xDA, comes as one set from one font, so that its lines join: for each
# table the font of its height whose set comes closest to the terminals', and how many rows it is
# moved down, its top row repeated so that the vertical lines still run through the cell.
BOX_DRAWING = {"8x8": ("866_8x8", 1), "8x14": ("866_8x14", 0), "7x14": ("866_8x14", 0)}
BOX = range(0xB3, 0xDB)


# Glyphs that no font gives closer to the terminals' are drawn here, in the style of the VGA
# glyphs around them; the not sign turned round serves as the reversed one where no sibling
# gives it.
MIRRORED = {0x2310: 0x00AC}


def rows_of(*pictures):
    return [int(p, 2) for p in pictures]


DRAWN = {
    8: {
        0x25BA: rows_of("10000000", "11100000", "11111000", "11111110", "11111000",
                        "11100000", "10000000", "00000000"),
        0x25C4: rows_of("00000010", "00001110", "00111110", "11111110", "00111110",
                        "00001110", "00000010", "00000000"),
        0x20A7: rows_of("11111000", "11001100", "11001100", "11111010", "11000110",
                        "11001111", "11000110", "11000111"),
        0x221E: rows_of("00000000", "00000000", "01111110", "11011011", "11011011",
                        "01111110", "00000000", "00000000"),
        0x2229: rows_of("01111000", "11001100", "11001100", "11001100", "11001100",
                        "11001100", "00000000", "00000000"),
        0x2261: rows_of("00000000", "11111100", "00000000", "11111100", "00000000",
                        "11111100", "00000000", "00000000"),
    },
    14: {
        0x2229: [0] * 2 + rows_of("00111000", "01101100", "11000110", "11000110", "11000110",
                                  "11000110", "11000110", "11000110") + [0] * 4,
    },
}


def read_psf(name):
    """A PSF1 font with a Unicode table: its height, glyph rows and code point -> glyph."""
    path = os.path.join(CONSOLE_FONTS, name + ".psf.gz")
    if os.path.exists(path):
        data = gzip.open(path).read()
    else:
        with open(os.path.join(CYRILLIC_FONTS, name + ".psf"), "rb") as f:
            data = f.read()
    if data[0:2] != b"\x36\x04" or not data[2] & 2:
        sys.exit(name + ": not a PSF1 font with a Unicode table")
    count = 512 if data[2] & 1 else 256
    height = data[3]
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    table = {}
    pos = 4 + count * height
    glyph = 0
    in_sequence = False
    while pos + 1 < len(data) and glyph < count:
        value = data[pos] | data[pos + 1] << 8
        pos += 2
        if value == 0xFFFF:
            glyph += 1
            in_sequence = False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            table.setdefault(value, glyph)
    return height, glyphs, table


def sibling_rows(height, siblings):
    """CP437 byte -> glyph rows, for the bytes each font named takes: a table of SIBLINGS, or
    the box drawing of BOX_DRAWING's font."""
    rows = {}
    for name, chars in siblings.items():
        font_height, glyphs, table = read_psf(name)
        # A font two rows taller gives its glyphs without their first and last rows.
        first = (font_height - height) // 2
        assert font_height in (height, height + 2)
        for char in chars:
            rows[ord(char)] = glyphs[table[CP437[ord(char)]]][first:first + height]
    return rows


def cp437_rows(height, siblings, box_drawing):
    """The 256 glyphs of a table: Uni2's, but where the table of SIBLINGS given takes a glyph
    from another font, and its box drawing from BOX_DRAWING's."""
    font_height, glyphs, table = read_psf("Uni2-VGA%d" % height)
    assert font_height == height
    siblings = sibling_rows(height, siblings)
    box_font, moved = box_drawing
    for byte, rows in sibling_rows(height, {box_font: "".join(map(chr, BOX))}).items():
        siblings[byte] = rows[:1] * moved + rows[:height - moved]
    rows = []
    for byte, code in enumerate(CP437):
        if byte in BLANK:
            rows.append(bytes(height))
        elif byte in siblings:
            rows.append(siblings[byte])
        elif code in DRAWN[height]:
            rows.append(bytes(DRAWN[height][code]))
        elif code in MIRRORED:
            # Reversed within the 7 columns a VGA glyph uses, so that it keeps its place; Uni2's
            # not sign even where a sibling gives the table's, as it comes closer reversed.
            rows.append(bytes(int("{:08b}".format(r)[::-1], 2) << 1 & 0xFF
                              for r in glyphs[table[MIRRORED[code]]]))
        else:
            rows.append(glyphs[table[code]])
    return rows


def byte_table(name, rows, height):
    out = ["const std::uint8_t %s[256 * %d] = {\n" % (name, height)]
    for byte, glyph in enumerate(rows):
        out.append("    " + ", ".join("0x%02X" % b for b in glyph) + ",  // 0x%02X\n" % byte)
    out.append("};\n")
    return "".join(out)


def bitmap_source():
    return (HEADER + "// The CP437 glyphs of console-setup's Uni2-VGA8 and Uni2-VGA14 console fonts\n"
            "// (public domain), with some taken from other fonts of that package and of\n"
            "// console-cyrillic, whose shapes are closer to the RIPscrip terminals', and the few\n"
            "// that none holds drawn. See FONTS-NOTICE beside this file for their licences.\n\n"
            '#include "fonts/font_data.h"\n\nnamespace quorval::fonts {\n\n'
            + "\n".join(byte_table("kCp437Rows" + name, cp437_rows(height, SIBLINGS[name],
                                                                   BOX_DRAWING[name]), height)
                        for name, height in (("8x8", 8), ("8x14", 14), ("7x14", 14)))
            + "\n}  // namespace quorval::fonts\n")


# RIPscrip font number -> the Hershey family whose look is closest to the font's. The glyphs'
# places and sizes come from the fonts' metrics (src/fonts), not from Hershey's widths.
FAMILIES = {
    1: "rowmant",    # triplex: Roman triplex
    2: "rowmans",    # small: Roman simplex
    3: "futuram",    # sans serif: sans duplex
    4: "gothiceng",  # gothic: English gothic
    5: "scripts",    # script: script simplex
    6: "rowmans",    # simplex: Roman simplex
    7: "timesi",     # triplex script: a slanted triplex, solid
    8: "timesr",     # complex: Roman complex
    9: "rowmand",    # european: Roman duplex
    10: "futural",   # bold: sans simplex, drawn as the outline of a broad pen
}


def read_hershey(family):
    """The 95 glyphs ' ' to '~' of a Hershey font in James Hurt's format: each is its left and
    right edge and its strokes, the points in Hershey's units, y growing downwards."""
    with open(os.path.join(HERSHEY_FONTS, family + ".jhf"), encoding="ascii") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    records = []
    for line in lines:
        # A long glyph continues on the next line; its vertex count says how long it is.
        if records and len(records[-1]) < 8 + 2 * int(records[-1][5:8]):
            records[-1] += line
        else:
            records.append(line)
    glyphs = []
    for record in records[:95]:
        pairs = record[8:8 + 2 * int(record[5:8])]
        left, right = ord(pairs[0]) - ord("R"), ord(pairs[1]) - ord("R")
        strokes = [[]]
        for i in range(2, len(pairs), 2):
            if pairs[i:i + 2] == " R":
                strokes.append([])
            else:
                strokes[-1].append((ord(pairs[i]) - ord("R"), ord(pairs[i + 1]) - ord("R")))
        glyphs.append((left, right, [s for s in strokes if s]))
    if len(glyphs) != 95:
        sys.exit(family + ": not the 95 glyphs of a text font")
    return glyphs


# Hershey's baseline: capitals stand on y = 9.
BASELINE = 9
PEN_UP = -128

# The Greek family beside each font's, for CP437's Greek letters.
GREEK = {1: "greekc", 7: "greekc", 8: "greekc", 10: "greek"}

# Accents drawn here above (or, the cedilla, below) a letter of the font, in Hershey's units: a
# box 6 wide and 4 high whose bottom stands 2 above the letter's ink.
ACCENTS = {
    "acute": [[(1, 4), (5, 0)]],
    "grave": [[(1, 0), (5, 4)]],
    "circumflex": [[(0, 4), (3, 0), (6, 4)]],
    "dieresis": [[(0, 2), (1, 2)], [(5, 2), (6, 2)]],
    "ring": [[(2, 0), (4, 0), (5, 1), (5, 3), (4, 4), (2, 4), (1, 3), (1, 1), (2, 0)]],
    "tilde": [[(0, 3), (1, 1), (3, 2), (5, 3), (6, 1)]],
}

# CP437's accented letters: the byte, the letter and its accent.
ACCENTED = {
    0x81: ("u", "dieresis"), 0x82: ("e", "acute"), 0x83: ("a", "circumflex"),
    0x84: ("a", "dieresis"), 0x85: ("a", "grave"), 0x86: ("a", "ring"), 0x88: ("e", "circumflex"),
    0x89: ("e", "dieresis"), 0x8A: ("e", "grave"), 0x8B: ("\u0131", "dieresis"),
    0x8C: ("\u0131", "circumflex"), 0x8D: ("\u0131", "grave"), 0x8E: ("A", "dieresis"),
    0x8F: ("A", "ring"), 0x90: ("E", "acute"), 0x93: ("o", "circumflex"),
    0x94: ("o", "dieresis"), 0x95: ("o", "grave"), 0x96: ("u", "circumflex"), 0x97: ("u", "grave"),
    0x98: ("y", "dieresis"), 0x99: ("O", "dieresis"), 0x9A: ("U", "dieresis"),
    0xA0: ("a", "acute"), 0xA1: ("\u0131", "acute"), 0xA2: ("o", "acute"), 0xA3: ("u", "acute"),
    0xA4: ("n", "tilde"), 0xA5: ("N", "tilde"),
}

# CP437's Greek letters and the Latin letters Hershey's Greek fonts keep them under: the Greek
# alphabet in order from A, without J, from alpha to omega.
GREEK_LETTERS = {0xE0: "a", 0xE1: "b", 0xE2: "C", 0xE3: "p", 0xE4: "R", 0xE5: "r", 0xE6: "l",
                 0xE7: "s", 0xE8: "U", 0xE9: "H", 0xEA: "X", 0xEB: "d", 0xED: "u", 0xEE: "e"}

# CP437's box drawing, 0xB3 to 0xDA: the lines from the middle to the left, right, top and
# bottom edge, each none (0), single (1) or double (2).
BOX_ARMS = [
    (0, 0, 1, 1), (1, 0, 1, 1), (2, 0, 1, 1), (1, 0, 2, 2), (1, 0, 0, 2), (2, 0, 0, 1),
    (2, 0, 2, 2), (0, 0, 2, 2), (2, 0, 0, 2), (2, 0, 2, 0), (1, 0, 2, 0), (2, 0, 1, 0),
    (1, 0, 0, 1), (0, 1, 1, 0), (1, 1, 1, 0), (1, 1, 0, 1), (0, 1, 1, 1), (1, 1, 0, 0),
    (1, 1, 1, 1), (0, 2, 1, 1), (0, 1, 2, 2), (0, 2, 2, 0), (0, 2, 0, 2), (2, 2, 2, 0),
    (2, 2, 0, 2), (0, 2, 2, 2), (2, 2, 0, 0), (2, 2, 2, 2), (2, 2, 1, 0), (1, 1, 2, 0),
    (2, 2, 0, 1), (1, 1, 0, 2), (0, 1, 2, 0), (0, 2, 1, 0), (0, 2, 0, 1), (0, 1, 0, 2),
    (1, 1, 2, 2), (2, 2, 1, 1), (1, 0, 1, 0), (0, 1, 0, 1),
]
# A box glyph's cell, in Hershey's units: from x 0 to 16, from the capitals' top to the lowest
# descender; double lines 2 either side of the middle.
CELL = (0, 16, -12, 16)
DOUBLE = 2


def box_strokes(left, right, up, down):
    x0, x1, y0, y1 = CELL
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    strokes = []
    # Each arm runs from the middle (or, for a double arm, the lines either side of it) to its
    # edge; a double arm meeting a single line stops at it.
    for kind, horizontal, edge in ((left, True, x0), (right, True, x1), (up, False, y0),
                                   (down, False, y1)):
        offsets = [0] if kind == 1 else [-DOUBLE, DOUBLE] if kind == 2 else []
        for d in offsets:
            if horizontal:
                strokes.append([(cx, cy + d), (edge, cy + d)])
            else:
                strokes.append([(cx + d, cy), (cx + d, edge)])
    return strokes


def hatched(x0, x1, y0, y1, step):
    """A filled block as the rows of strokes that cover it."""
    strokes = [[(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)]]
    y = y0 + step
    while y < y1:
        strokes.append([(x0, y), (x1, y)])
        y += step
    return strokes


def shifted(strokes, dx, dy):
    return [[(x + dx, y + dy) for x, y in stroke] for stroke in strokes]


def scaled_strokes(strokes, factor, dx, dy):
    return [[(round(x * factor) + dx, round(y * factor) + dy) for x, y in stroke]
            for stroke in strokes]


def ink_box(strokes):
    xs = [x for stroke in strokes for x, _ in stroke]
    ys = [y for stroke in strokes for _, y in stroke]
    return min(xs), max(xs), min(ys), max(ys)


def composed(glyphs, greek):
    """CP437's bytes 0x80 to 0xFE that a font's shapes can make: its letters with accents, the
    Greek family's letters, box drawing and blocks, and a few signs from its own glyphs. Byte ->
    strokes."""
    def letter(c):
        if c == "\u0131":
            # The dotless i: the i without its dot, the strokes wholly above the x's top.
            x_height = ink_box(glyphs[ord("x") - 32][2])[2]
            return [s for s in glyphs[ord("i") - 32][2] if max(y for _, y in s) > x_height]
        return glyphs[ord(c) - 32][2]
    out = {}
    for byte, (c, accent) in ACCENTED.items():
        base = letter(c)
        x0, x1, y0, _ = ink_box(base)
        mark = shifted(ACCENTS[accent], (x0 + x1) // 2 - 3, y0 - 2 - 4)
        out[byte] = base + mark
    for byte, c in ((0x80, "C"), (0x87, "c")):
        base = letter(c)
        x0, x1, _, _ = ink_box(base)
        cx = (x0 + x1) // 2
        out[byte] = base + [[(cx, BASELINE), (cx, BASELINE + 2), (cx + 2, BASELINE + 3),
                             (cx, BASELINE + 5)]]
    for byte, c in GREEK_LETTERS.items():
        out[byte] = greek[ord(c) - 32][2]
    for i, arms in enumerate(BOX_ARMS):
        out[0xB3 + i] = box_strokes(*arms)
    x0, x1, y0, y1 = CELL
    middle = (y0 + y1) // 2
    out[0xDB] = hatched(x0, x1, y0, y1, 2)
    out[0xDC] = hatched(x0, x1, middle, y1, 2)
    out[0xDD] = hatched(x0, (x0 + x1) // 2, y0, y1, 2)
    out[0xDE] = hatched((x0 + x1) // 2, x1, y0, y1, 2)
    out[0xDF] = hatched(x0, x1, y0, middle, 2)
    out[0xFE] = hatched(4, 12, -2, 6, 2)
    for byte, step in ((0xB0, 6), (0xB1, 4), (0xB2, 2)):
        out[byte] = [[(x, y0), (x + (y1 - y0) // 2, y1)] for x in range(x0 - 14, x1, step)]
    # Signs made of the font's own glyphs: turned over, put side by side or one above another.
    def turned(c):
        x0, x1, y0, y1 = ink_box(letter(c))
        return [[(x0 + x1 - x, y0 + y1 - y + 3) for x, y in s] for s in letter(c)]
    out[0xA8] = turned("?")
    out[0xAD] = turned("!")
    out[0xAE] = letter("<") + shifted(letter("<"), 6, 0)
    out[0xAF] = letter(">") + shifted(letter(">"), 6, 0)
    out[0xF1] = letter("+") + shifted(letter("-"), 0, 9)
    out[0xF0] = letter("=") + shifted(letter("-"), 0, -5)
    out[0xF2] = letter(">") + shifted(letter("_"), 0, -6)
    out[0xF3] = letter("<") + shifted(letter("_"), 0, -6)
    out[0xF6] = letter("-") + shifted(letter("."), 0, -13) + shifted(letter("."), 0, -3)
    out[0xF7] = letter("~") + shifted(letter("~"), 0, 6)
    out[0xF8] = scaled_strokes(letter("o"), 0.6, 0, -12)
    out[0xF9] = shifted(letter("."), 0, -6)
    out[0xFA] = shifted(letter("."), 0, -6)
    out[0xFC] = scaled_strokes(letter("n"), 0.6, 0, -12)
    out[0xFD] = scaled_strokes(letter("2"), 0.6, 0, -8)
    out[0x9B] = letter("c") + [[((lambda b: (b[0] + b[1]) // 2)(ink_box(letter("c"))), -8),
                                ((lambda b: (b[0] + b[1]) // 2)(ink_box(letter("c"))), 12)]]
    out[0x9F] = letter("f")
    out[0xA6] = scaled_strokes(letter("a"), 0.7, 0, -6) + [[(-5, 9), (5, 9)]]
    out[0xA7] = scaled_strokes(letter("o"), 0.7, 0, -6) + [[(-5, 9), (5, 9)]]
    def beside(a, b):
        return a + shifted(b, ink_box(a)[1] - ink_box(b)[0] + 1, 0)
    out[0x91] = beside(letter("a"), letter("e"))
    out[0x92] = beside(letter("A"), letter("E"))
    out[0x9D] = letter("Y") + [[(-5, 2), (5, 2)], [(-5, 5), (5, 5)]]
    out[0xA9] = [[(0, -2), (0, -5), (10, -5)]]
    out[0xAA] = [[(0, -5), (10, -5), (10, -2)]]
    small_one = scaled_strokes(letter("1"), 0.5, 0, -8)
    out[0xAB] = small_one + [[(12, -12), (0, 9)]] + scaled_strokes(letter("2"), 0.5, 10, 4)
    out[0xAC] = small_one + [[(12, -12), (0, 9)]] + scaled_strokes(letter("4"), 0.5, 10, 4)
    small_o = scaled_strokes(letter("o"), 0.6, 0, 0)
    out[0xEC] = beside(small_o, small_o)
    out[0xEF] = turned("u")
    out[0xF4] = [[(2, 16), (2, -9), (3, -11), (5, -12), (6, -11)]]
    out[0xF5] = [[(4, -12), (4, 13), (3, 15), (1, 16), (0, 15)]]
    out[0xFB] = [[(0, 2), (3, 0), (6, 9), (12, -12), (16, -12)]]
    return out


def stroked_source():
    out = [HEADER, "// The stand-ins' glyphs for the stroked fonts 1 to 10, from the Hershey fonts of Debian's\n"
           "// hershey-fonts-data. See FONTS-NOTICE beside this file for the acknowledgement that goes\n"
           "// with them.\n\n"
           '#include "fonts/font_data.h"\n\nnamespace quorval::fonts {\n\nnamespace {\n\n']
    # All stand-ins draw from one pool of points, where a glyph's shape stands once however
    # many fonts share it (the signs and box drawing from 0x80 up are the same in most); fonts
    # drawn from the same Hershey shapes also share their glyphs.
    points = []
    runs = {}
    arrays = {}
    names = {}
    glyph_tables = []
    for font, family in FAMILIES.items():
        if family in names:
            arrays[font] = names[family]
            continue
        glyphs = read_hershey(family)
        extra = composed(glyphs, read_hershey(GREEK.get(font, "greek")))
        entries = []
        shapes = [strokes for _, _, strokes in glyphs]
        shapes += [extra.get(byte, []) for byte in range(0x7F, 0xFF)]
        for strokes in shapes:
            run = []
            for n, stroke in enumerate(strokes):
                if n:
                    run.append((PEN_UP, PEN_UP))
                run.extend((x, y - BASELINE) for x, y in stroke)
            key = tuple(run)
            if key not in runs:
                runs[key] = len(points) if run else 0
                points.extend(run)
            entries.append((runs[key], len(run)))
        name = family.capitalize()
        glyph_tables.append((font, family, name, entries))
        names[family] = "{k%sGlyphs, kHersheyPoints}" % name
        arrays[font] = names[family]
    out.append("const HersheyPoint kHersheyPoints[] = {\n")
    for i in range(0, len(points), 8):
        out.append("    " + " ".join("{kPenUp, kPenUp}," if p == (PEN_UP, PEN_UP) else
                                     "{%d, %d}," % p for p in points[i:i + 8]) + "\n")
    out.append("};\n\n")
    for font, family, name, entries in glyph_tables:
        out.append("// Font %d's stand-in: %s.\n" % (font, family))
        out.append("const HersheyGlyph k%sGlyphs[kHersheyGlyphCount] = {\n" % name)
        for code, (first, count) in enumerate(entries):
            out.append("    {%d, %d},  // 0x%02X\n" % (first, count, 32 + code))
        out.append("};\n\n")
    out.append("}  // namespace\n\nconst HersheyFont kHersheyFonts[kStrokedFontCount] = {\n")
    for font in FAMILIES:
        out.append("    %s,\n" % arrays[font])
    out.append("};\n\n}  // namespace quorval::fonts\n")
    return "".join(out)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "fonts")
    for name, text in (("font_data_bitmap.cc", bitmap_source()),
                       ("font_data_stroked.cc", stroked_source())):
        with open(os.path.join(out_dir, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
