"""Palette, drawing helpers and writers shared by every picture of the progress pages.

Everything is drawn with cairo at the final size (cairo anti-aliases every edge), then written
as a small palette PNG (pngquant) or a palette GIF whose frames share one colour table.
"""
import io
import math
import shutil
import subprocess

import cairo
from PIL import Image

from . import gif


def rgb(hex_colour):
    h = hex_colour.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# The toolkit's palette: accent, footer, frame, page, text.
ACCENT = rgb('#F58500')
ACCENT_DARK = rgb('#D96F00')
ACCENT_LIGHT = rgb('#FFE3C2')
FOOTER = rgb('#2A2A2A')
FRAME = rgb('#737373')
PAGE = rgb('#FAFAFA')
TEXT = rgb('#000000')
TEXT_SOFT = rgb('#4D4D4D')
# Neutrals of the device pictures.
INK = rgb('#4D4D4D')        # every outline
WHITE = rgb('#FFFFFF')
LIGHT = rgb('#EDEDED')      # secondary panels
MID = rgb('#C9C9C9')        # grooves, vents, slots
SCREEN = rgb('#3A3A3A')     # screens and lenses
TRACK = rgb('#E4E4E4')      # empty tracks of bars and gauges
HALO = rgb('#FDEDDB')       # a soft accent glow: ACCENT_LIGHT at 55 % over the page, flat

STROKE = 3.0                # outline width of the device set, in pixels


def surface(width, height, background=None):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if background is not None:
        ctx.set_source_rgb(*background)
        ctx.paint()
    return surf, ctx


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def fill_stroke(ctx, fill, stroke=INK, width=STROKE, alpha=1.0):
    """Fills the current path and outlines it with the set's stroke."""
    if fill is not None:
        ctx.set_source_rgba(*fill, alpha)
        ctx.fill_preserve()
    if stroke is not None:
        ctx.set_source_rgba(*stroke, alpha)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def shape(ctx, path, fill, stroke=INK, width=STROKE, alpha=1.0):
    """Builds a path with `path(ctx)` and paints it."""
    ctx.new_path()
    path(ctx)
    fill_stroke(ctx, fill, stroke, width, alpha)


def polygon(ctx, points, fill, stroke=INK, width=STROKE, alpha=1.0):
    """A closed shape through `points`, painted like every other shape."""
    def path(c):
        c.move_to(*points[0])
        for p in points[1:]:
            c.line_to(*p)
        c.close_path()
    shape(ctx, path, fill, stroke, width, alpha)


def rect(ctx, x, y, w, h, r, fill, stroke=INK, width=STROKE, alpha=1.0):
    shape(ctx, lambda c: rounded_rect(c, x, y, w, h, r), fill, stroke, width, alpha)


def circle(ctx, cx, cy, r, fill, stroke=INK, width=STROKE, alpha=1.0):
    shape(ctx, lambda c: (c.new_sub_path(), c.arc(cx, cy, r, 0, 2 * math.pi)), fill, stroke, width, alpha)


def line(ctx, points, colour=INK, width=STROKE, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.stroke()


def gear_path(ctx, cx, cy, r_outer, r_root, teeth, top_share=0.42, base_share=0.62, rotation=-math.pi / 2):
    """A gear outline: trapezoid teeth on a root circle, the first tooth at `rotation` (up).
    The shares are the parts of a tooth's pitch taken by its top land and by its base."""
    step = 2 * math.pi / teeth
    top = step * top_share / 2
    base = step * base_share / 2
    ctx.new_sub_path()
    for i in range(teeth):
        a = rotation + i * step
        ctx.arc(cx, cy, r_root, a - step + base, a - base)
        ctx.line_to(cx + r_outer * math.cos(a - top), cy + r_outer * math.sin(a - top))
        ctx.arc(cx, cy, r_outer, a - top, a + top)
        ctx.line_to(cx + r_root * math.cos(a + base), cy + r_root * math.sin(a + base))
    ctx.close_path()


def check_path(ctx, cx, cy, size, progress=1.0):
    """A check mark centred on (cx, cy); progress 0..1 draws it from its start."""
    a = (cx - 0.42 * size, cy + 0.02 * size)
    b = (cx - 0.12 * size, cy + 0.32 * size)
    c = (cx + 0.45 * size, cy - 0.30 * size)
    l1 = math.dist(a, b)
    l2 = math.dist(b, c)
    d = progress * (l1 + l2)
    ctx.move_to(*a)
    if d <= l1:
        t = d / l1
        ctx.line_to(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        return
    ctx.line_to(*b)
    t = (d - l1) / l2
    ctx.line_to(b[0] + (c[0] - b[0]) * t, b[1] + (c[1] - b[1]) * t)


def text(ctx, s, cx, cy, size, colour, bold=True, family='Roboto', alpha=1.0):
    """Text centred on (cx, cy) by its ink box."""
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(s)
    ctx.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    ctx.set_source_rgba(*colour, alpha)
    ctx.show_text(s)
    ctx.new_path()


def ease_out(t):
    t = max(0.0, min(1.0, t))
    return 1 - (1 - t) ** 3


def ease_in_out(t):
    t = max(0.0, min(1.0, t))
    return 3 * t * t - 2 * t * t * t


def back_out(t, overshoot=1.6):
    t = max(0.0, min(1.0, t)) - 1
    return t * t * ((overshoot + 1) * t + overshoot) + 1


def to_image(surf):
    """cairo's premultiplied BGRA surface as a straight-alpha PIL RGBA image."""
    buf = io.BytesIO()
    surf.write_to_png(buf)
    buf.seek(0)
    return Image.open(buf).convert('RGBA')


def save_png(surf, path, colours=None):
    """Writes a PNG; with `colours`, quantised by pngquant to a palette PNG with alpha."""
    img = to_image(surf)
    img.save(path, optimize=True)
    if colours and shutil.which('pngquant'):
        subprocess.run(['pngquant', '--force', '--strip', '--speed', '1', '--quality', '70-100',
                        str(colours), '--output', str(path), str(path)], check=True)
    if shutil.which('optipng'):
        subprocess.run(['optipng', '-quiet', '-o5', '-strip', 'all', str(path)], check=True)


# Colours an animation keeps exactly: the page behind it and the flat fills of its shapes.
GIF_KEY_COLOURS = [PAGE, WHITE, ACCENT, INK, TRACK, MID, SCREEN, HALO]


def _byte_colour(colour):
    return tuple(int(round(c * 255)) for c in colour)


def save_gif(frames, path, delay_ms, colours=64):
    """Writes an animation that plays once: full frames, one shared palette, no transparency,
    disposal "none" and the same delay on every frame (written by gif.py, which keeps every
    frame whole: the encoders of image libraries crop frames and merge equal ones)."""
    rgb_frames = [to_image(f).convert('RGB') for f in frames]
    # One palette for the whole animation: the key colours exactly, then the colours that
    # median cut finds in every frame for the anti-aliased edges and fades.
    sheet = Image.new('RGB', (rgb_frames[0].width, rgb_frames[0].height * len(rgb_frames)))
    for i, f in enumerate(rgb_frames):
        sheet.paste(f, (0, i * f.height))
    # Only the key colours the animation shows: a small table leaves more room for edges.
    shown = set()
    for f in rgb_frames:
        shown.update(c for _, c in f.getcolors(1 << 24))
    keys = [c for c in (_byte_colour(k) for k in GIF_KEY_COLOURS) if c in shown]
    found = sheet.quantize(colors=colours - len(keys), method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE).getpalette()[:3 * (colours - len(keys))]
    entries = list(keys)
    for i in range(0, len(found), 3):
        c = tuple(found[i:i + 3])
        if c not in entries:
            entries.append(c)
    table = [v for c in entries for v in c]
    # Each pixel takes the nearest entry, exactly (the image library's own mapping goes through
    # a coarse colour cache and would move the page colour off #FAFAFA).
    nearest = {}

    def index_of(c):
        i = nearest.get(c)
        if i is None:
            i = min(range(len(entries)), key=lambda k: sum((a - b) ** 2 for a, b in zip(c, entries[k])))
            nearest[c] = i
        return i

    pixels = [bytes(index_of(c) for c in f.getdata()) for f in rgb_frames]
    gif.write(path, rgb_frames[0].width, rgb_frames[0].height, table, pixels, delay_ms // 10)
