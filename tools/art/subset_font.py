#!/usr/bin/env python3
"""Makes the window's font: Roboto Condensed Medium (Apache-2.0, Debian's fonts-roboto-unhinted)
cut down to the characters the setup window can show, written to res/font/.

The character set is every character of the six language tables, plus Latin-1, Latin Extended-A,
Greek and Cyrillic (the language button names languages in the system's own language, and the title
names a device taken from the stub's file name) and the common typographic marks. Layout tables are dropped: GDI draws the window's text and applies none of them.

  subset_font.py [--source TTF] [--out TTF]
"""
import argparse
import glob
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCE = "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Medium.ttf"
OUT = os.path.join(ROOT, "res", "font", "RobotoCondensed-Medium-Subset.ttf")

# Always present, whatever the tables say today.
BASE_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1
    (0x0100, 0x017F),  # Latin Extended-A
    (0x0218, 0x021B),  # Romanian S and T with comma below
    (0x0384, 0x03CE),  # Greek
    (0x0400, 0x045F),  # Cyrillic (Russian, Ukrainian, Belarusian, Bulgarian, Serbian)
    (0x0490, 0x0491),  # Ukrainian Ghe with upturn
]
TYPOGRAPHY = [
    0x2013, 0x2014,  # en and em dash
    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,  # quotation marks
    0x2039, 0x203A,  # single guillemets
    0x2022, 0x2026,  # bullet, ellipsis
    0x20AC, 0x2122,  # euro, trade mark
]


def table_characters(lang_dir):
    chars = set()
    for path in sorted(glob.glob(os.path.join(lang_dir, "*.txt"))):
        with open(path, encoding="utf-8-sig") as f:
            chars.update(ord(c) for c in f.read() if c >= " ")
    return chars


def wanted_characters(lang_dir):
    chars = table_characters(lang_dir)
    for first, last in BASE_RANGES:
        chars.update(range(first, last + 1))
    chars.update(TYPOGRAPHY)
    return chars


def make_subset(source, out, chars):
    options = subset.Options()
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 16, 17]
    options.notdef_outline = True
    options.hinting = False
    options.glyph_names = False
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(chars))
    subsetter.subset(font)
    missing = sorted(c for c in chars if c not in font.getBestCmap())
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.save(out)
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", default=SOURCE)
    parser.add_argument("--out", default=OUT)
    args = parser.parse_args()
    chars = wanted_characters(os.path.join(ROOT, "res", "lang"))
    missing = make_subset(args.source, args.out, chars)
    # The font has no glyph for a few control-like code points of Latin-1 (soft hyphen is fine).
    needed = table_characters(os.path.join(ROOT, "res", "lang"))
    lost = [c for c in missing if c in needed]
    if lost:
        print("subset_font: the font lacks characters of the language tables: "
              + " ".join(f"U+{c:04X}" for c in lost), file=sys.stderr)
        return 1
    print(f"  {os.path.relpath(args.out, ROOT)}  {os.path.getsize(args.out)} bytes, "
          f"{len(chars) - len(missing)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
