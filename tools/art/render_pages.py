#!/usr/bin/python3
"""Renders the artwork of the welcome page's product picture, the progress page's animations and
logo, and the device page's pictures into res/ui/, each file named after its resource (the rendered
files are committed: the build embeds them and never renders).

Usage: tools/art/render_pages.py [--out DIR] [--sheet FILE]
  --out    where to write the pictures (default: res/ui of this repository)
  --sheet  also write a contact sheet of every picture on the page colour, at 1x
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pages import anims, common, connection, devices, emblem  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def device_picture(draw):
    surf, ctx = common.surface(devices.SIZE, devices.SIZE)
    draw(ctx)
    return surf


def render(out):
    """Writes every picture; returns (file name, bytes) for each written file."""
    os.makedirs(os.path.join(out, 'devices'), exist_ok=True)
    written = []

    def png(surf, name, colours=None):
        path = os.path.join(out, name)
        common.save_png(surf, path, colours)
        written.append((name, os.path.getsize(path)))

    def gif(frames, name, colours):
        path = os.path.join(out, name)
        common.save_gif(frames, path, anims.DELAY_MS, colours)
        written.append((name, os.path.getsize(path)))

    png(emblem.product_icon(), 'ICON_PRODUCT.png')
    png(emblem.logo(), 'PROGRESS_PAGE1_LOGO.png', 96)
    # Small tables: every extra bit of an index costs in every frame. The shield's curved edges
    # on its halo need a few more shades than the others.
    gif(anims.page1_frames(), 'PROGRESS_PAGE1_GIF.gif', 8)
    gif(anims.page3_frames(), 'PROGRESS_PAGE3_GIF.gif', 16)
    gif(anims.page4_frames(), 'PROGRESS_PAGE4_GIF.gif', 8)
    png(device_picture(devices.pc), 'DEVICE_PC_ICON.png', 48)
    png(connection.connection(), 'DEVICE_CONNECTION_ICON.png', 32)
    for name, draw in sorted(devices.DEVICES.items()):
        png(device_picture(draw), 'devices/DEVICE_%s_IMG.png' % name, 48)
    return written


def contact_sheet(out, path):
    """Every picture at 1x on the page colour; each animation as a strip of its frames."""
    from PIL import Image, ImageSequence
    page = (250, 250, 250, 255)
    tiles = []
    for name in ['ICON_PRODUCT.png', 'PROGRESS_PAGE1_LOGO.png', 'DEVICE_PC_ICON.png', 'DEVICE_CONNECTION_ICON.png']:
        tiles.append(Image.open(os.path.join(out, name)).convert('RGBA'))
    for name in sorted(os.listdir(os.path.join(out, 'devices'))):
        tiles.append(Image.open(os.path.join(out, 'devices', name)).convert('RGBA'))
    strips = []
    for name in ['PROGRESS_PAGE1_GIF.gif', 'PROGRESS_PAGE3_GIF.gif', 'PROGRESS_PAGE4_GIF.gif']:
        frames = [f.convert('RGBA') for f in ImageSequence.Iterator(Image.open(os.path.join(out, name)))]
        w, h = frames[0].size
        per_row = max(1, 1100 // (w + 6))
        rows = (len(frames) + per_row - 1) // per_row
        strip = Image.new('RGBA', (per_row * (w + 6), rows * (h + 6)), (200, 200, 200, 255))
        for i, f in enumerate(frames):
            strip.paste(f, ((i % per_row) * (w + 6), (i // per_row) * (h + 6)))
        strips.append(strip)
    width = 1100
    x = y = row_h = 0
    placed = []
    for t in tiles:
        if x + t.width > width:
            x, y, row_h = 0, y + row_h + 10, 0
        placed.append((t, x, y))
        x += t.width + 10
        row_h = max(row_h, t.height)
    y += row_h + 10
    for s in strips:
        placed.append((s, 0, y))
        y += s.height + 10
    sheet = Image.new('RGBA', (width, y), page)
    for img, px, py in placed:
        sheet.alpha_composite(img, (px, py))
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(ROOT, 'res', 'ui'))
    parser.add_argument('--sheet')
    args = parser.parse_args()
    written = render(args.out)
    for name, size in written:
        print('%7d  %s' % (size, name))
    print('%7d  total' % sum(size for _, size in written))
    if args.sheet:
        contact_sheet(args.out, args.sheet)


if __name__ == '__main__':
    main()
