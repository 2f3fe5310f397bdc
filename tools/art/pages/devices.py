"""The device pictures of the device page: one set drawn front-on at 140x140 with the same
3-pixel outline, white bodies, light-grey panels, dark screens and one orange detail each."""
import math

from .common import (ACCENT, ACCENT_LIGHT, INK, LIGHT, MID, SCREEN, STROKE, WHITE, circle, line, polygon,
                     rect, text)

SIZE = 140
SCREEN_GLARE = (0.30, 0.30, 0.30)


def _glare(ctx, x, y, w, h):
    """A soft diagonal reflection across a dark screen."""
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.move_to(x + w * 0.55, y)
    ctx.line_to(x + w, y)
    ctx.line_to(x + w, y + h * 0.15)
    ctx.line_to(x + w * 0.35, y + h)
    ctx.line_to(x + w * 0.05, y + h)
    ctx.close_path()
    ctx.set_source_rgb(*SCREEN_GLARE)
    ctx.fill()
    ctx.restore()


def _screen(ctx, x, y, w, h, r=2):
    rect(ctx, x, y, w, h, r, SCREEN, None)
    _glare(ctx, x, y, w, h)


def monitor(ctx):
    rect(ctx, 60, 96, 20, 16, 2, LIGHT)
    rect(ctx, 38, 110, 64, 9, 4.5, LIGHT)
    rect(ctx, 12, 24, 116, 76, 7, WHITE)
    _screen(ctx, 20, 32, 100, 58)
    circle(ctx, 70, 95, 1.8, ACCENT, None)


def pc(ctx):
    # Tower behind the monitor, to its right; drawn 6 px right of the box's centre so that the
    # device page's text keeps clear of the monitor.
    ctx.translate(6, 0)
    rect(ctx, 92, 26, 38, 96, 6, WHITE)
    for y in (38, 46):
        line(ctx, [(102, y), (120, y)], MID, 3)
    circle(ctx, 111, 106, 5, ACCENT, None)
    circle(ctx, 111, 106, 5, None, INK, 2)
    rect(ctx, 44, 92, 16, 16, 2, LIGHT)
    rect(ctx, 26, 105, 52, 9, 4.5, LIGHT)
    rect(ctx, 8, 36, 90, 60, 6, WHITE)
    _screen(ctx, 15, 43, 76, 46)


def _card(ctx, board_fill=WHITE):
    """An expansion card: bracket at the left, board, gold contacts along the bottom edge."""
    for i in range(12):
        x = 38 + i * 6.5 + (8 if i >= 3 else 0)
        rect(ctx, x, 98, 3.5, 9, 1, ACCENT, None)
    rect(ctx, 22, 30, 108, 70, 6, board_fill)
    rect(ctx, 10, 22, 12, 98, 3, LIGHT)


def graphics_card(ctx):
    _card(ctx)
    rect(ctx, 30, 38, 92, 54, 8, LIGHT)
    for cx in (53, 99):
        circle(ctx, cx, 65, 19, WHITE)
        ctx.save()
        ctx.set_line_width(2.5)
        ctx.set_source_rgb(*MID)
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.move_to(cx + 5 * math.cos(a), 65 + 5 * math.sin(a))
            ctx.curve_to(cx + 10 * math.cos(a + 0.2), 65 + 10 * math.sin(a + 0.2),
                         cx + 14 * math.cos(a + 0.7), 65 + 14 * math.sin(a + 0.7),
                         cx + 15 * math.cos(a + 1.0), 65 + 15 * math.sin(a + 1.0))
            ctx.stroke()
        ctx.restore()
        circle(ctx, cx, 65, 5.5, ACCENT, INK, 2)


def sound_card(ctx):
    _card(ctx)
    # Jacks on the bracket.
    for y, fill in ((46, ACCENT), (62, WHITE), (78, WHITE)):
        circle(ctx, 16, y, 4, fill, INK, 2)
    rect(ctx, 34, 42, 22, 22, 3, LIGHT, INK, 2)
    rect(ctx, 34, 72, 22, 16, 3, LIGHT, INK, 2)
    # Speaker with sound waves.
    polygon(ctx, [(70, 56), (78, 56), (90, 46), (90, 84), (78, 74), (70, 74)], ACCENT, INK, 2.5)
    ctx.set_line_width(STROKE)
    ctx.set_source_rgb(*INK)
    for r in (9, 17):
        ctx.new_path()
        ctx.arc(92, 65, r, -0.85, 0.85)
        ctx.stroke()


def network_card(ctx):
    _card(ctx)
    # Link lights on the bracket and an RJ45 socket on the board.
    circle(ctx, 16, 40, 3.5, ACCENT, INK, 1.5)
    circle(ctx, 16, 52, 3.5, MID, INK, 1.5)
    polygon(ctx, [(50, 40), (102, 40), (102, 80), (88, 80), (88, 88), (64, 88), (64, 80), (50, 80)], SCREEN)
    for i in range(8):
        x = 59 + i * 5
        line(ctx, [(x, 44), (x, 54)], ACCENT, 2)


def hdd(ctx):
    rect(ctx, 22, 12, 96, 116, 8, WHITE)
    for x, y in ((30, 20), (110, 20), (30, 120), (110, 120)):
        circle(ctx, x, y, 2.5, MID, None)
    circle(ctx, 70, 56, 36, LIGHT)
    circle(ctx, 70, 56, 24, None, MID, 1.5)
    circle(ctx, 70, 56, 8, WHITE)
    circle(ctx, 70, 56, 3, INK, None)
    # Actuator arm from its pivot at the lower right to the head over the platter.
    line(ctx, [(100, 108), (78, 72)], INK, 7)
    line(ctx, [(100, 108), (78, 72)], WHITE, 2.5)
    rect(ctx, 72, 64, 12, 10, 2, INK, None)
    circle(ctx, 100, 108, 8, ACCENT)


def disc(label):
    def draw(ctx):
        circle(ctx, 64, 64, 50, LIGHT)
        ctx.save()
        ctx.new_path()
        ctx.arc(64, 64, 48, 0, 2 * math.pi)
        ctx.clip()
        ctx.move_to(64, 64)
        ctx.arc(64, 64, 60, -2.2, -1.45)
        ctx.close_path()
        ctx.move_to(64, 64)
        ctx.arc(64, 64, 60, 0.95, 1.7)
        ctx.close_path()
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
        ctx.restore()
        circle(ctx, 64, 64, 50, None)
        circle(ctx, 64, 64, 17, WHITE, MID, 2)
        circle(ctx, 64, 64, 7, (0.98, 0.98, 0.98))
        w = 14 + 11 * len(label)
        rect(ctx, 124 - w, 90, w, 28, 7, ACCENT, INK, 2.5)
        text(ctx, label, 124 - w / 2, 104, 16, WHITE)
    return draw


def camera(ctx):
    rect(ctx, 42, 26, 34, 18, 4, LIGHT)
    rect(ctx, 14, 38, 112, 78, 12, WHITE)
    rect(ctx, 96, 30, 18, 10, 2, ACCENT)
    rect(ctx, 24, 50, 16, 9, 2, LIGHT, INK, 2)
    circle(ctx, 70, 78, 28, LIGHT)
    circle(ctx, 70, 78, 19, SCREEN, INK, 2)
    circle(ctx, 70, 78, 8, (0.25, 0.25, 0.25), None)
    circle(ctx, 63, 71, 4, (0.85, 0.85, 0.85), None)


def webcam(ctx):
    rect(ctx, 36, 108, 68, 12, 6, LIGHT)
    rect(ctx, 63, 92, 14, 20, 2, LIGHT)
    circle(ctx, 70, 58, 40, WHITE)
    circle(ctx, 70, 62, 22, LIGHT)
    circle(ctx, 70, 62, 15, SCREEN, INK, 2)
    circle(ctx, 65, 57, 4, (0.85, 0.85, 0.85), None)
    circle(ctx, 70, 30, 3.5, ACCENT, None)


def _chip_legs(ctx, x, y, w, h, count, sides):
    """Small legs along the given sides ('t', 'b', 'l', 'r') of a chip body."""
    for side in sides:
        for i in range(count):
            if side in 'tb':
                px = x + (i + 0.5) * w / count
                y0, y1 = (y - 9, y) if side == 't' else (y + h, y + h + 9)
                line(ctx, [(px, y0), (px, y1)], INK, 4)
            else:
                py = y + (i + 0.5) * h / count
                x0, x1 = (x - 9, x) if side == 'l' else (x + w, x + w + 9)
                line(ctx, [(x0, py), (x1, py)], INK, 4)


def cpu(ctx):
    _chip_legs(ctx, 30, 30, 80, 80, 6, 'tblr')
    rect(ctx, 30, 30, 80, 80, 7, WHITE)
    rect(ctx, 46, 46, 48, 48, 4, LIGHT, INK, 2)
    text(ctx, 'CPU', 70, 70, 17, INK)
    polygon(ctx, [(36, 36), (46, 36), (36, 46)], ACCENT, None)


def bios(ctx):
    _chip_legs(ctx, 22, 42, 96, 56, 7, 'tb')
    rect(ctx, 22, 42, 96, 56, 5, SCREEN)
    ctx.new_path()
    ctx.arc(22, 70, 7, -math.pi / 2, math.pi / 2)
    ctx.set_source_rgb(*MID)
    ctx.fill()
    text(ctx, 'BIOS', 72, 70, 20, WHITE)
    circle(ctx, 34, 88, 3, ACCENT, None)


def headset(ctx):
    ctx.new_path()
    ctx.arc(70, 74, 46, math.pi, 2 * math.pi)
    ctx.set_line_width(9)
    ctx.set_source_rgb(*INK)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(70, 74, 46, math.pi, 2 * math.pi)
    ctx.set_line_width(3.5)
    ctx.set_source_rgb(*LIGHT)
    ctx.stroke()
    rect(ctx, 14, 66, 26, 46, 10, WHITE)
    rect(ctx, 100, 66, 26, 46, 10, WHITE)
    rect(ctx, 34, 72, 8, 34, 3, LIGHT, INK, 2)
    rect(ctx, 98, 72, 8, 34, 3, LIGHT, INK, 2)
    # The Bluetooth rune on an orange badge.
    circle(ctx, 70, 96, 17, ACCENT, INK, 2.5)
    s = 18
    line(ctx, [(70 - 0.28 * s, 96 - 0.26 * s), (70 + 0.28 * s, 96 + 0.24 * s), (70, 96 + 0.5 * s),
               (70, 96 - 0.5 * s), (70 + 0.28 * s, 96 - 0.24 * s), (70 - 0.28 * s, 96 + 0.26 * s)],
         WHITE, 2.5)


def _paper(ctx, x, y, w, h, lines=3):
    rect(ctx, x, y, w, h, 2, WHITE)
    for i in range(lines):
        ly = y + 8 + i * 7
        if ly < y + h - 4:
            line(ctx, [(x + 8, ly), (x + w - 8 - (12 if i == lines - 1 else 0), ly)], MID, 2)


def printer(ctx):
    _paper(ctx, 38, 14, 64, 36, 0)
    rect(ctx, 12, 42, 116, 56, 10, WHITE)
    rect(ctx, 24, 82, 92, 8, 3, SCREEN, None)
    circle(ctx, 108, 58, 4, ACCENT, None)
    line(ctx, [(26, 58), (56, 58)], MID, 3)
    _paper(ctx, 38, 86, 64, 36)


def mfp(ctx):
    _paper(ctx, 40, 14, 60, 24, 0)
    rect(ctx, 10, 30, 120, 14, 5, LIGHT)
    rect(ctx, 12, 44, 116, 56, 8, WHITE)
    rect(ctx, 82, 52, 34, 16, 3, SCREEN, INK, 2)
    rect(ctx, 86, 56, 12, 8, 1.5, ACCENT, None)
    rect(ctx, 24, 84, 92, 8, 3, SCREEN, None)
    line(ctx, [(26, 58), (62, 58)], MID, 3)
    _paper(ctx, 38, 88, 64, 34)


def scanner(ctx):
    # A page rising out of the scanner, crossed by the orange scanning light.
    _paper(ctx, 40, 14, 60, 80, 0)
    for i, y in enumerate((26, 34, 42, 50, 58, 66, 74)):
        line(ctx, [(48, y), (92 - (14 if i % 3 == 2 else 0), y)], MID if y > 52 else INK, 2)
    rect(ctx, 28, 49, 84, 7, 3.5, ACCENT_LIGHT, None)
    line(ctx, [(30, 52.5), (110, 52.5)], ACCENT, 3)
    rect(ctx, 12, 84, 116, 34, 8, WHITE)
    rect(ctx, 24, 84, 92, 6, 2, SCREEN, None)
    rect(ctx, 26, 100, 30, 8, 3, LIGHT, INK, 2)
    circle(ctx, 112, 104, 3.5, ACCENT, None)


def modem(ctx):
    rect(ctx, 14, 56, 112, 44, 12, WHITE)
    rect(ctx, 24, 104, 14, 8, 2, LIGHT, INK, 2)
    rect(ctx, 102, 104, 14, 8, 2, LIGHT, INK, 2)
    for i in range(5):
        colour = ACCENT if i in (0, 3) else MID
        circle(ctx, 34 + i * 12, 82, 3.5, colour, None)
    for x in (96, 104, 112):
        line(ctx, [(x, 70), (x, 90)], MID, 2.5)
    # Up and down arrows: data both ways.
    line(ctx, [(58, 44), (58, 18)], ACCENT, 4)
    line(ctx, [(50, 26), (58, 18), (66, 26)], ACCENT, 4)
    line(ctx, [(82, 18), (82, 44)], INK, 4)
    line(ctx, [(74, 36), (82, 44), (90, 36)], INK, 4)


def router(ctx):
    line(ctx, [(34, 82), (28, 40)], INK, 6)
    line(ctx, [(106, 82), (112, 40)], INK, 6)
    rect(ctx, 12, 78, 116, 34, 10, WHITE)
    for i in range(4):
        circle(ctx, 30 + i * 12, 95, 3.5, ACCENT if i == 0 else MID, None)
    for x in (92, 100, 108):
        line(ctx, [(x, 88), (x, 102)], MID, 2.5)
    # Wi-Fi waves above the box.
    for r in (12, 23, 34):
        ctx.new_path()
        ctx.arc(70, 66, r, math.pi * 1.25, math.pi * 1.75)
        ctx.set_line_width(5)
        ctx.set_source_rgb(*ACCENT)
        ctx.stroke()
    circle(ctx, 70, 66, 4.5, ACCENT, None)


def motherboard(ctx):
    rect(ctx, 14, 14, 112, 112, 6, WHITE)
    rect(ctx, 22, 22, 22, 34, 3, LIGHT, INK, 2)
    rect(ctx, 54, 26, 36, 36, 3, LIGHT, INK, 2.5)
    rect(ctx, 61, 33, 22, 22, 2, ACCENT, None)
    for x in (100, 107, 114):
        rect(ctx, x - 2, 22, 4, 50, 2, SCREEN, None)
    for y in (84, 100):
        rect(ctx, 24, y, 66, 6, 3, SCREEN, None)
    rect(ctx, 98, 84, 18, 18, 2, LIGHT, INK, 2)
    for x, y in ((30, 70), (40, 70), (104, 114)):
        circle(ctx, x, y, 3.5, MID, INK, 1.5)
    line(ctx, [(24, 116), (82, 116)], MID, 2)


def mouse(ctx):
    rect(ctx, 42, 18, 56, 104, 28, WHITE)
    line(ctx, [(70, 18), (70, 56)], INK, 2.5)
    line(ctx, [(43, 56), (97, 56)], INK, 2.5)
    rect(ctx, 65, 28, 10, 18, 5, ACCENT, INK, 2)
    circle(ctx, 70, 100, 3, MID, None)


def phone(ctx):
    rect(ctx, 42, 12, 56, 116, 11, WHITE)
    _screen(ctx, 48, 26, 44, 86)
    tiles = [(54, 34, ACCENT), (66, 34, (0.5, 0.5, 0.5)), (78, 34, (0.5, 0.5, 0.5)),
             (54, 46, (0.5, 0.5, 0.5)), (66, 46, (0.5, 0.5, 0.5))]
    for x, y, c in tiles:
        rect(ctx, x, y, 8, 8, 2, c, None)
    line(ctx, [(62, 19), (78, 19)], MID, 3)
    line(ctx, [(63, 120), (77, 120)], MID, 3)


def scsi(ctx):
    # A ribbon cable leaving a D-shaped 50-pin plug.
    rect(ctx, 38, 84, 64, 42, 2, LIGHT)
    for x in range(44, 100, 6):
        line(ctx, [(x, 92), (x, 124)], MID, 1.5)
    line(ctx, [(41, 88), (41, 124)], ACCENT, 2.5)
    rect(ctx, 10, 34, 120, 56, 8, WHITE)
    polygon(ctx, [(24, 46), (116, 46), (106, 78), (34, 78)], SCREEN)
    for row, (x0, x1, y) in enumerate(((34, 106, 56), (41, 99, 68))):
        n = 12 if row == 0 else 10
        for i in range(n):
            circle(ctx, x0 + (x1 - x0) * i / (n - 1), y, 1.8, MID, None)
    circle(ctx, 17, 62, 3.5, ACCENT, INK, 1.5)
    circle(ctx, 123, 62, 3.5, ACCENT, INK, 1.5)


# Every device word that can show the device page, with its picture.
DEVICES = {
    'AUDIO': sound_card, 'BIOS': bios, 'BLUETOOTH': headset, 'BLURAY': disc('BD'),
    'CAMERA': camera, 'CD': disc('CD'), 'CPU': cpu, 'DISK': hdd, 'DISPLAY': monitor,
    'DVD': disc('DVD'), 'GRAPHICS': graphics_card, 'HDD': hdd, 'MFP': mfp, 'MODEM': modem,
    'MONITOR': monitor, 'MOTHERBOARD': motherboard, 'MOUSE': mouse, 'NETWORK': network_card,
    'PORTABLEDEVICE': phone, 'PRINTER': printer, 'SCANNER': scanner, 'SCSI': scsi,
    'SOUND': sound_card, 'VGA': graphics_card, 'VIDEOCARD': graphics_card, 'WEBCAM': webcam,
    'WIFI': router, 'WIRELESS': router,
}
