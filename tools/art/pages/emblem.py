"""The Gearwise emblem (an orange gear holding a check mark), the product picture of the welcome
page and the logo of the first progress page."""
import math

import cairo

from .common import (ACCENT, ACCENT_DARK, FOOTER, FRAME, WHITE, check_path, gear_path, rounded_rect,
                     surface)


def draw_gear_mark(ctx, cx, cy, r, gear_colour, hole_colour, check_colour, progress=1.0):
    """Eight-toothed gear of outer radius r with a round hub and a check mark in it."""
    ctx.new_path()
    gear_path(ctx, cx, cy, r, r * 0.80, 8, tooth_ratio=0.52, rotation=-math.pi / 2)
    ctx.set_source_rgb(*gear_colour)
    ctx.set_line_width(r * 0.06)
    ctx.fill_preserve()
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.55, 0, 2 * math.pi)
    ctx.set_source_rgb(*hole_colour)
    ctx.fill()
    if progress > 0:
        check_path(ctx, cx, cy + r * 0.02, r * 0.62, progress)
        ctx.set_source_rgb(*check_colour)
        ctx.set_line_width(r * 0.15)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()


def product_icon(size=110):
    """An app tile: an orange rounded square with a soft shadow, a white gear and an orange check."""
    surf, ctx = surface(size, size)
    inset = size * 0.07
    tile = size - 2 * inset
    radius = tile * 0.22
    # Soft shadow: a few widening translucent layers under the tile.
    for i in range(6, 0, -1):
        ctx.set_source_rgba(0, 0, 0, 0.018)
        rounded_rect(ctx, inset - i * 0.5, inset + 3 + i * 0.6, tile + i, tile + i * 0.4, radius + i)
        ctx.fill()
    rounded_rect(ctx, inset, inset, tile, tile, radius)
    grad = cairo.LinearGradient(0, inset, 0, inset + tile)
    grad.add_color_stop_rgb(0, 1.0, 0.624, 0.20)  # lighter orange at the top
    grad.add_color_stop_rgb(1, *ACCENT_DARK)
    ctx.set_source(grad)
    ctx.fill()
    # A faint highlight along the upper half gives the tile some depth.
    ctx.save()
    rounded_rect(ctx, inset, inset, tile, tile, radius)
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.10)
    ctx.new_path()
    ctx.arc(size * 0.5, -size * 0.55, size * 1.05, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    draw_gear_mark(ctx, size / 2, size / 2, tile * 0.36, WHITE, ACCENT, WHITE)
    return surf


def logo(width=180, height=60):
    """The emblem beside the word mark "Gearwise" and the maker's name."""
    surf, ctx = surface(width, height)
    r = 22
    cx, cy = 4 + r, height / 2
    draw_gear_mark(ctx, cx, cy, r, ACCENT, WHITE, ACCENT)
    x = cx + r + 9
    ctx.select_font_face('Roboto', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(29)
    ctx.move_to(x, 35)
    ctx.set_source_rgb(*FOOTER)
    ctx.show_text('Gearwise')
    ctx.select_font_face('Roboto', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(12)
    ctx.move_to(x + 1, 51)
    ctx.set_source_rgb(*FRAME)
    ctx.show_text('by Lumivane')
    return surf
