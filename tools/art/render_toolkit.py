#!/usr/bin/env python3
"""Draws the setup window's toolkit pictures and writes them to res/ui/.

Every shape is drawn here, at 16 times the size (8 times for the large icon), and reduced with an
area filter, so edges are anti-aliased by their exact coverage. The output is the same bytes on every
run (no time stamps, no randomness).

  BUTTON_GREEN.png          216 x 45 per row, 4 rows: normal, disabled, hover, pressed
  BUTTON_CANCEL.png         nine-slice source, border 3, 24 x 24 per row, same 4 rows, opaque
  ICON_MIN_BTN.png          24 x 24 per row, same 4 rows
  ICON_CLOSE_BTN.png        24 x 24 per row, same 4 rows
  ICON_ARROW_DOWN_BTN.png   10 x 6 per row, same 4 rows
  BTN_CHECKBOX.png          16 x 16 cells: columns normal, disabled, hover, pressed; rows unchecked, checked
  MAINICON.ico              16, 20, 24, 32 (32 bpp) and 48, 256 (PNG) - the product emblem

  render_toolkit.py [--out DIR] [--contact PNG]
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The theme's colours (shared with the pages' artwork).
ACCENT = "#F58500"
FOOTER = "#2A2A2A"
FOOTER_TEXT = "#BABABA"
FOOTER_LINE = "#515151"
FRAME = "#737373"
PAGE = "#FAFAFA"
DISABLED_TEXT = "#9F9F9F"
WHITE = "#FFFFFF"

# Derived shades of the accent for hover (lighter) and pressed (darker).
ACCENT_LIGHT = "#FF9A26"
ACCENT_DARK = "#D06E00"

STATES = ("normal", "disabled", "hover", "pressed")  # row (or column) order of every strip


def rgba(colour, alpha=1.0):
    colour = colour.lstrip("#")
    return (int(colour[0:2], 16), int(colour[2:4], 16), int(colour[4:6], 16), round(255 * alpha))


# --- Drawing at high resolution -------------------------------------------------------------------

class Shape:
    """Collects shapes in 1x coordinates on a supersampled coverage mask."""

    def __init__(self, size, ss=16):
        self.size = size
        self.ss = ss
        self.hi = Image.new("L", (size[0] * ss, size[1] * ss), 0)
        self.draw = ImageDraw.Draw(self.hi)

    def _box(self, x0, y0, x1, y1):
        s = self.ss
        return (round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1)

    def rect(self, x0, y0, x1, y1, value=255):
        self.draw.rectangle(self._box(x0, y0, x1, y1), fill=value)
        return self

    def rrect(self, x0, y0, x1, y1, radius, value=255):
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * self.ss, fill=value)
        return self

    def circle(self, cx, cy, r, value=255):
        return self.ellipse(cx - r, cy - r, cx + r, cy + r, value)

    def ellipse(self, x0, y0, x1, y1, value=255):
        self.draw.ellipse(self._box(x0, y0, x1, y1), fill=value)
        return self

    def polygon(self, points, value=255):
        s = self.ss
        self.draw.polygon([(x * s, y * s) for x, y in points], fill=value)
        return self

    def stroke(self, points, width, value=255, round_ends=True):
        """A polyline of the given width with round joins (and round or flat ends)."""
        half = width / 2
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            nx, ny = -(y1 - y0) / length * half, (x1 - x0) / length * half
            self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], value)
        joins = points if round_ends else points[1:-1]
        for x, y in joins:
            self.circle(x, y, half, value)
        return self

    def soften(self, radius):
        """Rounds the corners of what is drawn so far (about radius pixels at 1x)."""
        if radius * self.ss >= 1:
            blurred = self.hi.filter(ImageFilter.GaussianBlur(radius * self.ss))
            self.hi = blurred.point(lambda v: 255 if v >= 128 else 0)
            self.draw = ImageDraw.Draw(self.hi)
        return self

    def coverage(self):
        return self.hi.resize(self.size, Image.BOX)


def fill(target, coverage, paint, opacity=1.0, at=(0, 0)):
    """Composites a colour or an RGBA image onto target through a coverage mask."""
    layer = Image.new("RGBA", coverage.size, rgba(paint)) if isinstance(paint, str) else paint.copy()
    alpha = ImageChops.multiply(layer.getchannel("A"), coverage)
    if opacity < 1.0:
        alpha = alpha.point(lambda v: round(v * opacity))
    layer.putalpha(alpha)
    box = (at[0], at[1], at[0] + coverage.size[0], at[1] + coverage.size[1])
    target.paste(Image.alpha_composite(target.crop(box), layer), box[:2])


def vertical_gradient(size, stops):
    """An RGBA image whose colour runs top to bottom through (position 0..1, colour) stops."""
    w, h = size
    image = Image.new("RGBA", size)
    stops = [(p, rgba(c)) for p, c in stops]
    for y in range(h):
        t = (y + 0.5) / h
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if t <= p1 or (p1 == stops[-1][0]):
                k = 0.0 if p1 == p0 else min(max((t - p0) / (p1 - p0), 0.0), 1.0)
                colour = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                break
        image.paste(colour, (0, y, w, y + 1))
    return image


def strip(rows):
    """Stacks equal-sized row images top to bottom."""
    w, h = rows[0].size
    image = Image.new("RGBA", (w, h * len(rows)), (0, 0, 0, 0))
    for i, row in enumerate(rows):
        image.paste(row, (0, i * h))
    return image


# --- Buttons --------------------------------------------------------------------------------------

# Start button: face gradient (top, bottom), 1-pixel edge, strength of the top light line.
GREEN = {
    "normal": ("#35A24F", "#2A8C42", "#237A38", 0.22),
    "disabled": ("#B9D5C0", "#ADCCB5", "#A2C2AA", 0.0),
    "hover": ("#3FB05A", "#33994B", "#2A8740", 0.26),
    "pressed": ("#268239", "#2B8B41", "#1F6E31", 0.0),
}


def green_row(state, size=(216, 45), radius=4):
    top, bottom, edge, light = GREEN[state]
    w, h = size
    row = Image.new("RGBA", size, (0, 0, 0, 0))
    fill(row, Shape(size).rrect(0, 0, w, h, radius).coverage(), edge)
    fill(row, Shape(size).rrect(1, 1, w - 1, h - 1, radius - 1).coverage(),
         vertical_gradient(size, [(0, top), (1, bottom)]))
    if light:
        # A thin light line under the top edge gives the face a little depth.
        fill(row, Shape(size).rect(radius, 1, w - radius, 2).coverage(), WHITE, light)
    if state == "pressed":
        fill(row, Shape(size).rect(radius - 1, 1, w - radius + 1, 2).coverage(), "#000000", 0.16)
    return row


# Cancel button: opaque, square corners (it sits on the light page and on the dark footer alike).
# Face gradient (top, bottom), edge, top light line.
CANCEL = {
    "normal": ("#F6F6F6", "#E8E8E8", "#BDBDBD", 1.0),
    "disabled": ("#F3F3F3", "#EFEFEF", "#D8D8D8", 0.0),
    "hover": ("#FFFFFF", "#F1F1F1", "#9C9C9C", 1.0),
    "pressed": ("#DCDCDC", "#E6E6E6", "#8E8E8E", 0.0),
}


def cancel_row(state, size=(24, 24)):
    top, bottom, edge, light = CANCEL[state]
    w, h = size
    row = Image.new("RGBA", size, rgba(edge))
    fill(row, Shape(size).rect(1, 1, w - 1, h - 1).coverage(),
         vertical_gradient(size, [(0, top), (1, bottom)]))
    if light:
        fill(row, Shape(size).rect(1, 1, w - 1, 2).coverage(), WHITE, light)
    return row


# --- Caption buttons and the drop-down arrow ------------------------------------------------------

# Glyph colour and the rounded plate behind it (None: transparent) per state.
CAPTION = {
    "normal": (FRAME, None),
    "disabled": ("#C8C8C8", None),
    "hover": ("#2A2A2A", "#E6E6E6"),
    "pressed": ("#000000", "#D4D4D4"),
}
CLOSE = dict(CAPTION, hover=(WHITE, "#E0443C"), pressed=(WHITE, "#B8322B"))


def caption_row(state, glyph, size=(24, 24)):
    colour, plate = (CLOSE if glyph == "close" else CAPTION)[state]
    row = Image.new("RGBA", size, (0, 0, 0, 0))
    if plate:
        fill(row, Shape(size).rrect(0, 0, size[0], size[1], 3).coverage(), plate)
    if glyph == "min":
        mark = Shape(size).rect(7, 12, 17, 13)
    else:
        mark = Shape(size).stroke([(7.5, 7.5), (16.5, 16.5)], 1.35, round_ends=False)
        mark.stroke([(16.5, 7.5), (7.5, 16.5)], 1.35, round_ends=False)
    fill(row, mark.coverage(), colour)
    return row


ARROW = {"normal": FRAME, "disabled": "#C8C8C8", "hover": ACCENT, "pressed": ACCENT_DARK}


def arrow_row(state, size=(10, 6)):
    row = Image.new("RGBA", size, (0, 0, 0, 0))
    fill(row, Shape(size).stroke([(1.2, 1.3), (5.0, 4.9), (8.8, 1.3)], 1.6).coverage(), ARROW[state])
    return row


# --- Check box ------------------------------------------------------------------------------------

# Unchecked: (edge, face); checked: (face, mark).
BOX_OFF = {
    "normal": ("#8C8C8C", WHITE),
    "disabled": ("#D0D0D0", "#F3F3F3"),
    "hover": (ACCENT, "#FFF7EE"),
    "pressed": (ACCENT_DARK, "#FCE6CC"),
}
BOX_ON = {
    "normal": (ACCENT, WHITE),
    "disabled": ("#D0D0D0", WHITE),
    "hover": (ACCENT_LIGHT, WHITE),
    "pressed": (ACCENT_DARK, "#FFF1E0"),
}


def checkbox_cell(state, checked, size=(16, 16)):
    cell = Image.new("RGBA", size, (0, 0, 0, 0))
    if checked:
        face, mark = BOX_ON[state]
        fill(cell, Shape(size).rrect(1, 1, 15, 15, 2.5).coverage(), face)
        fill(cell, Shape(size).stroke([(4.3, 8.2), (6.9, 10.8), (11.8, 5.3)], 1.9).coverage(), mark)
    else:
        edge, face = BOX_OFF[state]
        fill(cell, Shape(size).rrect(1, 1, 15, 15, 2.5).coverage(), edge)
        fill(cell, Shape(size).rrect(2, 2, 14, 14, 1.5).coverage(), face)
    return cell


def checkbox_strip():
    image = Image.new("RGBA", (64, 32), (0, 0, 0, 0))
    for row, checked in enumerate((False, True)):
        for column, state in enumerate(STATES):
            image.paste(checkbox_cell(state, checked), (column * 16, row * 16))
    return image


# --- The product emblem ---------------------------------------------------------------------------

def gear_outline(cx, cy, outer, root, teeth, top_share=0.42, base_share=0.62, steps=24):
    """Points of a gear: trapezoid teeth on a root circle, the first tooth pointing up."""
    points = []
    pitch = 2 * math.pi / teeth
    top_half = pitch * top_share / 2
    base_half = pitch * base_share / 2
    for k in range(teeth):
        centre = -math.pi / 2 + k * pitch
        # root arc from the end of the previous tooth to the start of this one
        a0 = centre - pitch + base_half
        a1 = centre - base_half
        for i in range(steps + 1):
            a = a0 + (a1 - a0) * i / steps
            points.append((cx + root * math.cos(a), cy + root * math.sin(a)))
        for i in range(steps + 1):
            a = centre - top_half + 2 * top_half * i / steps
            points.append((cx + outer * math.cos(a), cy + outer * math.sin(a)))
    return points


# Per size: tile inset, tile corner radius, teeth, outer and root radius, hub hole radius (share of size).
EMBLEM = {
    16: (0.0, 3.0, 6, 0.40, 0.29, 0.125),
    20: (0.0, 3.5, 7, 0.39, 0.29, 0.12),
    24: (1.0, 4.0, 8, 0.38, 0.285, 0.115),
    32: (1.0, 5.5, 8, 0.36, 0.275, 0.11),
    48: (1.5, 8.0, 8, 0.355, 0.27, 0.105),
    256: (8.0, 44.0, 8, 0.35, 0.265, 0.10),
}


def emblem(size):
    inset, radius, teeth, outer, root, hole = EMBLEM[size]
    ss = 8 if size > 64 else 16
    box = (size, size)
    image = Image.new("RGBA", box, (0, 0, 0, 0))
    tile = Shape(box, ss).rrect(inset, inset, size - inset, size - inset, radius).coverage()
    fill(image, tile, vertical_gradient(box, [(0, "#FFA23A"), (0.55, ACCENT), (1, "#E27400")]))
    # A darker rim keeps the tile's edge visible on light task bars.
    inner = Shape(box, ss).rrect(inset + 1, inset + 1, size - inset - 1, size - inset - 1, max(radius - 1, 0.5)).coverage()
    rim = ImageChops.subtract(tile, inner)
    fill(image, rim, "#B85A00", 0.55 if size < 32 else 0.4)
    c = size / 2
    gear = Shape(box, ss).polygon(gear_outline(c, c, outer * size, root * size, teeth)).soften(size / 90)
    gear.circle(c, c, hole * size, 0)
    gear_cov = ImageChops.multiply(gear.coverage(), tile)
    if size >= 32:
        # a crisp drop under the gear (a blurred one would double the large image's size)
        drop = ImageChops.offset(gear_cov, 0, max(1, round(size / 56)))
        fill(image, ImageChops.multiply(drop, inner), "#A94E00", 0.45)
    fill(image, gear_cov, WHITE)
    return image


def write_icon(path, bitmaps=(16, 20, 24, 32), pngs=(48, 256)):
    """The sizes the window, task bar and tray draw are 32-bit bitmaps (every user32 reads them
    without an image codec); the larger ones, which only Explorer's views show, are stored as PNG
    (Windows reads those since Vista, and only as 32-bit RGBA), a fifth of their bitmap size."""
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for size in bitmaps:
            name = os.path.join(tmp, f"{size}.png")
            emblem(size).save(name)
            files.append(name)
        raw = []
        for size in pngs:
            name = os.path.join(tmp, f"{size}.png")
            save_png(emblem(size), name)
            squeeze_png(name)
            with open(name, "rb") as f:
                header = f.read(26)
            assert header[24:26] == bytes([8, 6]), f"the {size}-pixel icon image must stay 8-bit RGBA"
            raw += ["-r", name]
        subprocess.run(["icotool", "-c", "-o", path] + files + raw, check=True)


def squeeze_png(path):
    """Recompresses a PNG with zopfli when it is there (same pixels, same colour type)."""
    if not shutil.which("zopflipng"):
        return
    smaller = path + ".z.png"
    subprocess.run(["zopflipng", "-y", "--iterations=15", "--filters=01234mepb", path, smaller],
                   check=True, stdout=subprocess.DEVNULL)
    with open(smaller, "rb") as f:
        header = f.read(26)
    if header[24:26] == bytes([8, 6]) and os.path.getsize(smaller) < os.path.getsize(path):
        os.replace(smaller, path)


# --- Output ---------------------------------------------------------------------------------------

def save_png(image, path):
    image.save(path, optimize=True)


def render(out):
    os.makedirs(out, exist_ok=True)
    pictures = {
        "BUTTON_GREEN": strip([green_row(s) for s in STATES]),
        "BUTTON_CANCEL": strip([cancel_row(s) for s in STATES]),
        "ICON_MIN_BTN": strip([caption_row(s, "min") for s in STATES]),
        "ICON_CLOSE_BTN": strip([caption_row(s, "close") for s in STATES]),
        "ICON_ARROW_DOWN_BTN": strip([arrow_row(s) for s in STATES]),
        "BTN_CHECKBOX": checkbox_strip(),
    }
    for name, image in pictures.items():
        save_png(image, os.path.join(out, name + ".png"))
    write_icon(os.path.join(out, "MAINICON.ico"))
    return pictures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "res", "ui"))
    parser.add_argument("--contact", help="also write a contact sheet of every picture to this PNG")
    args = parser.parse_args()
    pictures = render(args.out)
    for name in sorted(os.listdir(args.out)):
        if name.split(".")[0] in pictures or name == "MAINICON.ico":
            print(f"  {name:26} {os.path.getsize(os.path.join(args.out, name)):6} bytes")
    if args.contact:
        from contact_sheet_toolkit import contact_sheet
        contact_sheet(pictures, [emblem(s) for s in EMBLEM], args.contact)
    return 0


if __name__ == "__main__":
    sys.exit(main())
