"""The link drawn between the device and the PC on the device page: a dotted line between the
two pictures (whose inner edges lie 15 px and 23 px inside its ends) with a round badge in the
middle carrying arrows both ways."""
from .common import ACCENT, INK, MID, WHITE, circle, line, surface

WIDTH, HEIGHT = 200, 30


def connection():
    surf, ctx = surface(WIDTH, HEIGHT)
    cy = HEIGHT / 2
    # The cable: dots of the frame grey, leaving room for the badge.
    for x in list(range(24, 84, 8)) + list(range(120, 180, 8)):
        circle(ctx, x, cy, 2.2, MID, None)
    circle(ctx, WIDTH / 2, cy, 13, ACCENT, INK, 2.5)
    # Arrows both ways on the badge.
    cx = WIDTH / 2
    line(ctx, [(cx - 6, cy - 3.5), (cx + 6, cy - 3.5)], WHITE, 2.2)
    line(ctx, [(cx + 3, cy - 6.5), (cx + 6, cy - 3.5), (cx + 3, cy - 0.5)], WHITE, 2.2)
    line(ctx, [(cx + 6, cy + 3.5), (cx - 6, cy + 3.5)], WHITE, 2.2)
    line(ctx, [(cx - 3, cy + 0.5), (cx - 6, cy + 3.5), (cx - 3, cy + 6.5)], WHITE, 2.2)
    return surf
