"""The three animations of the progress page's content pages. Each plays once and ends on a
frame that stays on screen: page 1 ends empty (the logo fades in over it), pages 3 and 4 end on
their finished picture."""
import math

import cairo

from . import devices
from .common import (ACCENT, HALO, INK, MID, PAGE, TRACK, WHITE, back_out, check_path,
                     circle, ease_in_out, ease_out, line, rect, rounded_rect, surface)

PAGE1_SIZE = (360, 170)
PAGE1_FRAMES = 12
SMALL_SIZE = (240, 120)
SMALL_FRAMES = 10
# Every frame is stored whole (a few kilobytes each), so the animations are short steps of a
# tenth of a second rather than smooth motion.
DELAY_MS = 100


def _phase(t, start, end):
    """0 before `start`, 1 after `end`, linear in between."""
    return max(0.0, min(1.0, (t - start) / (end - start)))


class _ScaledStrokes(cairo.Context):
    """A context whose line widths are multiplied, so that a device picture drawn small keeps
    outlines that can still be seen."""
    factor = 1.0

    def set_line_width(self, width):
        super().set_line_width(width * self.factor)


def _device_glyph(surf, name, cx, cy, size, alpha):
    """Draws the device picture `name` (140x140) at `size` pixels centred on (cx, cy)."""
    glyph = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    g = _ScaledStrokes(glyph)
    scale = size / devices.SIZE
    g.factor = 0.62 / scale * (1.9 / 3.0) / 0.62  # outlines of about 1.9 px at any size
    g.scale(scale, scale)
    g.set_line_join(cairo.LINE_JOIN_ROUND)
    g.set_line_cap(cairo.LINE_CAP_ROUND)
    devices.DEVICES[name](g)
    ctx = cairo.Context(surf)
    ctx.set_source_surface(glyph, cx - size / 2, cy - size / 2)
    ctx.paint_with_alpha(alpha)


def _badge(ctx, cx, cy, r, found, alpha):
    """A status badge: orange with "!" for a driver to update, dark with a check when current."""
    circle(ctx, cx, cy, r + 2, WHITE, None, alpha=alpha)
    circle(ctx, cx, cy, r, ACCENT if found else INK, None, alpha=alpha)
    if found:
        line(ctx, [(cx, cy - r * 0.45), (cx, cy + r * 0.12)], WHITE, 2.4, alpha)
        circle(ctx, cx, cy + r * 0.45, 1.3, WHITE, None, alpha=alpha)
    else:
        ctx.new_path()
        check_path(ctx, cx, cy, r * 1.1)
        ctx.set_source_rgba(*WHITE, alpha)
        ctx.set_line_width(2.2)
        ctx.stroke()


def _magnifier(ctx, cx, cy, alpha):
    # One ring: a second, thinner one doubles the edges every frame has to store.
    ctx.save()
    line(ctx, [(cx + 22, cy + 22), (cx + 36, cy + 36)], INK, 8, alpha)
    circle(ctx, cx, cy, 28, None, INK, 5, alpha)
    ctx.restore()


def page1_frames():
    """Scanning for drivers: four devices appear, a magnifier passes over them and marks the
    outdated ones, a bar fills; then everything fades and leaves the room to the logo."""
    w, h = PAGE1_SIZE
    row_y = 100
    xs = [60 + 80 * k for k in range(4)]
    names = ['MONITOR', 'PRINTER', 'WIFI', 'HDD']
    outdated = [True, False, True, True]
    sweep_from, sweep_to = 30, 330
    frames = []
    for i in range(PAGE1_FRAMES):
        t = i / (PAGE1_FRAMES - 1)
        surf, ctx = surface(w, h, PAGE)
        # The last frames: the result without the lens, half faded, then empty.
        fade = 1 - _phase(t, 0.86, 0.96)
        lens_x = sweep_from + (sweep_to - sweep_from) * ease_in_out(_phase(t, 0.12, 0.7))
        # Track and fill of the scan.
        bar = (40, 154, 280, 6)
        rect(ctx, *bar, 3, TRACK, None, alpha=fade)
        done = max(0.0, min(1.0, (lens_x - 40) / 280)) if t >= 0.12 else 0.0
        if done > 0:
            rect(ctx, bar[0], bar[1], max(6.0, bar[2] * done), bar[3], 3, ACCENT, None, alpha=fade)
        for k, (x, name) in enumerate(zip(xs, names)):
            appear = _phase(t, 0.035 * k, 0.12 + 0.035 * k)
            if appear <= 0:
                continue
            scale = 0.7 + 0.3 * back_out(appear)
            a = min(1.0, appear * 2) * fade
            _device_glyph(surf, name, x, row_y, int(round(56 * scale)) // 2 * 2, a)
            passed = _phase(lens_x, x - 2, x + 22)
            if passed > 0:
                r = 10 * back_out(passed)
                _badge(ctx, x + 21, row_y - 21, r, outdated[k], fade)
        lens_alpha = min(_phase(t, 0.06, 0.16), 1 - _phase(t, 0.7, 0.8))
        if lens_alpha > 0:
            _magnifier(ctx, lens_x, row_y, lens_alpha)
        frames.append(surf)
    return frames


def _shield_path(ctx, cx, cy, s):
    """A shield 2s wide and about 2.3s high, centred on (cx, cy)."""
    top = cy - 1.1 * s
    ctx.move_to(cx, top)
    ctx.curve_to(cx + 0.45 * s, top + 0.22 * s, cx + 0.75 * s, top + 0.28 * s, cx + s, top + 0.28 * s)
    ctx.curve_to(cx + s, cy + 0.35 * s, cx + 0.7 * s, cy + 0.9 * s, cx, cy + 1.2 * s)
    ctx.curve_to(cx - 0.7 * s, cy + 0.9 * s, cx - s, cy + 0.35 * s, cx - s, top + 0.28 * s)
    ctx.curve_to(cx - 0.75 * s, top + 0.28 * s, cx - 0.45 * s, top + 0.22 * s, cx, top)
    ctx.close_path()


def _driver_card(ctx, cx, cy, scale, alpha):
    """A small driver package: a page with a folded corner and a chip on it."""
    w, h = 26 * scale, 32 * scale
    x, y = cx - w / 2, cy - h / 2
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.line_to(x + w - 8 * scale, y)
    ctx.line_to(x + w, y + 8 * scale)
    ctx.line_to(x + w, y + h)
    ctx.line_to(x, y + h)
    ctx.close_path()
    ctx.set_source_rgba(*WHITE, alpha)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INK, alpha)
    ctx.set_line_width(2)
    ctx.stroke()
    rect(ctx, cx - 6 * scale, cy - 2 * scale, 12 * scale, 12 * scale, 2, ACCENT, None, alpha=alpha)


def _sparkle(ctx, cx, cy, r, alpha):
    ctx.new_path()
    for k in range(8):
        a = k * math.pi / 4
        rr = r if k % 2 == 0 else r * 0.32
        ctx.line_to(cx + rr * math.cos(a - math.pi / 2), cy + rr * math.sin(a - math.pi / 2))
    ctx.close_path()
    ctx.set_source_rgba(*ACCENT, alpha)
    ctx.fill()


def page3_frames():
    """Drivers from trusted makers: two driver packages fly into a shield, the shield fills with
    orange, a check mark is drawn and a few sparkles appear."""
    w, h = SMALL_SIZE
    cx, cy, s = w / 2, 58, 40
    frames = []
    for i in range(SMALL_FRAMES):
        t = i / (SMALL_FRAMES - 1)
        surf, ctx = surface(w, h, PAGE)
        halo = ease_out(_phase(t, 0.0, 0.35))
        if halo > 0:
            circle(ctx, cx, cy + 2, 56 * halo, HALO, None)
        # Packages travel from both sides towards the shield and vanish behind it.
        for side in (-1, 1):
            p = ease_in_out(_phase(t, 0.05, 0.42))
            if p < 1:
                x = cx + side * (100 - 70 * p)
                y = cy + 8 - 10 * math.sin(p * math.pi)
                _driver_card(ctx, x, y, 1.0 - 0.35 * p, 1.0 - _phase(p, 0.7, 1.0))
        pop = _phase(t, 0.08, 0.32)
        if pop > 0:
            sc = s * (0.6 + 0.4 * back_out(pop))
            ctx.new_path()
            _shield_path(ctx, cx, cy, sc)
            ctx.set_source_rgb(*TRACK)
            ctx.fill_preserve()
            # The orange fill rises from the bottom.
            fill = ease_in_out(_phase(t, 0.36, 0.6))
            if fill > 0:
                ctx.save()
                ctx.clip_preserve()
                top = cy + 1.25 * sc - fill * 2.5 * sc
                ctx.rectangle(0, top, w, h)
                ctx.set_source_rgb(*ACCENT)
                ctx.fill()
                ctx.restore()
            ctx.new_path()
        tick = ease_out(_phase(t, 0.6, 0.8))
        if tick > 0:
            ctx.new_path()
            check_path(ctx, cx, cy + 4, 34, tick)
            ctx.set_source_rgb(*WHITE)
            ctx.set_line_width(6)
            ctx.stroke()
        for k, (dx, dy, r) in enumerate(((-62, -30, 8), (60, -18, 6), (52, 36, 5), (-54, 30, 4.5))):
            sp = _phase(t, 0.74 + 0.04 * k, 0.86 + 0.04 * k)
            if sp > 0:
                _sparkle(ctx, cx + dx, cy + dy, r * back_out(sp), 1.0)
        frames.append(surf)
    return frames


def _bolt(ctx, cx, cy, s, colour, alpha):
    ctx.new_path()
    for px, py in ((0.15, -1), (-0.55, 0.12), (-0.02, 0.12), (-0.2, 1), (0.55, -0.2), (0.02, -0.2)):
        ctx.line_to(cx + px * s, cy + py * s)
    ctx.close_path()
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def _lock(ctx, cx, cy, s, colour, alpha):
    ctx.new_path()
    ctx.arc(cx, cy - 0.2 * s, 0.42 * s, math.pi, 2 * math.pi)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(0.22 * s)
    ctx.stroke()
    ctx.new_path()
    rounded_rect(ctx, cx - 0.7 * s, cy - 0.2 * s, 1.4 * s, 1.05 * s, 0.18 * s)
    ctx.fill()
    circle(ctx, cx, cy + 0.3 * s, 0.14 * s, ACCENT, None, alpha=alpha)


def page4_frames():
    """A faster, more stable, more secure PC: a gauge's needle swings up to the top of its scale
    while the arc fills; a bolt and a lock appear beside it."""
    w, h = SMALL_SIZE
    cx, cy, r = w / 2, 92, 64
    start, sweep = math.pi, math.pi
    frames = []
    for i in range(SMALL_FRAMES):
        t = i / (SMALL_FRAMES - 1)
        surf, ctx = surface(w, h, PAGE)
        value = 0.86 * back_out(_phase(t, 0.08, 0.7), 1.2)
        ctx.new_path()
        ctx.arc(cx, cy, r, start, start + sweep)
        ctx.set_source_rgb(*TRACK)
        ctx.set_line_width(14)
        ctx.stroke()
        if value > 0.005:
            ctx.new_path()
            ctx.arc(cx, cy, r, start, start + sweep * value)
            ctx.set_source_rgb(*ACCENT)
            ctx.stroke()
        for k in range(11):
            a = start + sweep * k / 10
            inner = r - 20 if k % 5 == 0 else r - 16
            line(ctx, [(cx + inner * math.cos(a), cy + inner * math.sin(a)),
                       (cx + (r - 11) * math.cos(a), cy + (r - 11) * math.sin(a))],
                 INK if k % 5 == 0 else MID, 2.5 if k % 5 == 0 else 2)
        a = start + sweep * value
        nx, ny = math.cos(a), math.sin(a)
        ctx.new_path()
        ctx.move_to(cx + (r - 22) * nx, cy + (r - 22) * ny)
        ctx.line_to(cx - 5 * ny, cy + 5 * nx)
        ctx.line_to(cx + 5 * ny, cy - 5 * nx)
        ctx.close_path()
        ctx.set_source_rgb(*INK)
        ctx.fill()
        circle(ctx, cx, cy, 9, INK, None)
        circle(ctx, cx, cy, 3.5, ACCENT, None)
        for k, (bx, draw) in enumerate(((30, _bolt), (210, _lock))):
            p = _phase(t, 0.62 + 0.1 * k, 0.8 + 0.1 * k)
            if p > 0:
                sc = back_out(p)
                circle(ctx, bx, 98, 16 * sc, WHITE, INK, 2.5)
                draw(ctx, bx, 98, 8.5 * sc, ACCENT if draw is _bolt else INK, 1.0)
        frames.append(surf)
    return frames
