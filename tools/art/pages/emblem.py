"""The Gearwise emblem as the welcome page's product picture and in the first progress page's
logo: the same eight-toothed gear with a hub hole as the window's icon, on the same orange tile."""
import math

import cairo

from .common import ACCENT, FOOTER, FRAME, WHITE, gear_path, rgb, rounded_rect, surface

# Proportions shared with the window's icon (tools/art/render_toolkit.py): outer and root radius
# and hub hole as shares of the tile's box, and the tile's gradient and rim.
GEAR_OUTER, GEAR_ROOT, GEAR_HOLE = 0.35, 0.265, 0.10
TILE_TOP, TILE_BOTTOM, TILE_RIM, GEAR_DROP = rgb('#FFA23A'), rgb('#E27400'), rgb('#B85A00'), rgb('#A94E00')


def gear_with_hole(ctx, cx, cy, box):
    """The emblem's gear for a tile of `box` pixels, as one path with its hub hole cut out."""
    ctx.new_path()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    gear_path(ctx, cx, cy, GEAR_OUTER * box, GEAR_ROOT * box, 8)
    ctx.new_sub_path()
    ctx.arc(cx, cy, GEAR_HOLE * box, 0, 2 * math.pi)


def _paint_gear(ctx, cx, cy, box, colour, alpha=1.0):
    gear_with_hole(ctx, cx, cy, box)
    ctx.set_source_rgba(*colour, alpha)
    # A hairline of the same colour rounds the teeth's corners a little.
    ctx.set_line_width(box / 90)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.fill_preserve()
    ctx.stroke()


def product_icon(size=110):
    """The window's icon at picture size, with a soft shadow under the tile for the light page."""
    surf, ctx = surface(size, size)
    inset = round(size * 0.06)
    tile = size - 2 * inset
    radius = tile * 0.18
    for i in range(6, 0, -1):
        ctx.set_source_rgba(0, 0, 0, 0.018)
        rounded_rect(ctx, inset - i * 0.5, inset + 3 + i * 0.6, tile + i, tile + i * 0.4, radius + i)
        ctx.fill()
    rounded_rect(ctx, inset, inset, tile, tile, radius)
    grad = cairo.LinearGradient(0, inset, 0, inset + tile)
    grad.add_color_stop_rgb(0, *TILE_TOP)
    grad.add_color_stop_rgb(0.55, *ACCENT)
    grad.add_color_stop_rgb(1, *TILE_BOTTOM)
    ctx.set_source(grad)
    ctx.fill()
    ctx.set_line_width(1)
    rounded_rect(ctx, inset + 0.5, inset + 0.5, tile - 1, tile - 1, radius - 0.5)
    ctx.set_source_rgba(*TILE_RIM, 0.4)
    ctx.stroke()
    c = size / 2
    ctx.save()
    rounded_rect(ctx, inset + 1, inset + 1, tile - 2, tile - 2, radius - 1)
    ctx.clip()
    _paint_gear(ctx, c, c + tile / 56, tile * 1.07, GEAR_DROP, 0.45)
    ctx.restore()
    _paint_gear(ctx, c, c, tile * 1.07, WHITE)
    return surf


def logo(width=180, height=60):
    """The orange gear beside the word mark "Gearwise" and the maker's name."""
    surf, ctx = surface(width, height)
    box = 62
    cx, cy = 4 + GEAR_OUTER * box, height / 2
    _paint_gear(ctx, cx, cy, box, ACCENT)
    x = cx + GEAR_OUTER * box + 9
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
