"""A contact sheet of the toolkit's pictures for reviewing them by eye: each strip at 1x and zoomed on
the light page and the dark footer, the buttons at their real sizes with their captions (nine-slice as
the toolkit draws it), and the emblem at every size on light and dark task bars."""
import os

from PIL import Image, ImageDraw, ImageFont

PAGE = (0xFA, 0xFA, 0xFA, 255)
FOOTER = (0x2A, 0x2A, 0x2A, 255)
LIGHT_BAR = (0xEE, 0xF1, 0xF6, 255)
DARK_BAR = (0x1C, 0x1C, 0x1C, 255)
LABEL = (0x4D, 0x4D, 0x4D, 255)

FONT_CANDIDATES = [
    os.path.join(os.path.dirname(__file__), "..", "..", "res", "font", "RobotoCondensed-Medium-Subset.ttf"),
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Medium.ttf",
]


def font(px):
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return ImageFont.truetype(path, px)
    return ImageFont.load_default()


def zoom(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


def nine_slice(source, size, border):
    """Draws source into size the way the toolkit's nine-slice drawing does."""
    w, h = size
    sw, sh = source.size
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    xs = [(0, border, 0, border), (border, sw - border, border, w - border), (sw - border, sw, w - border, w)]
    ys = [(0, border, 0, border), (border, sh - border, border, h - border), (sh - border, sh, h - border, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            part = source.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
            out.paste(part, (dx0, dy0))
    return out


def rows(strip, count=4):
    h = strip.height // count
    return [strip.crop((0, i * h, strip.width, i * h + h)) for i in range(count)]


def button(row, size, caption, colour, px, border=0):
    face = nine_slice(row, size, border) if border else row.resize(size, Image.BILINEAR)
    d = ImageDraw.Draw(face)
    f = font(px)
    box = d.textbbox((0, 0), caption, font=f)
    x = (size[0] - (box[2] - box[0])) // 2 - box[0]
    y = (size[1] - (box[3] - box[1])) // 2 - box[1]
    d.text((x, y), caption, font=f, fill=colour)
    return face


def contact_sheet(pictures, emblems, path):
    sheet = Image.new("RGBA", (1620, 1250), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    title = font(15)
    y = 10
    x = 10
    column_w = 0
    # 1. Every strip at 1x and zoomed, on the page colour and on the footer colour.
    for name, image in pictures.items():
        factor = 1 if image.width > 64 else (8 if image.width <= 16 else 4)
        panel_w = image.width * (1 + (factor if factor > 1 else 0)) + 30
        panel_h = image.height * factor + 20
        if y + panel_h + 30 > 1240:
            y, x, column_w = 10, x + column_w + 20, 0
        column_w = max(column_w, 2 * panel_w + 10)
        d.text((x, y), name, font=title, fill=LABEL)
        y += 20
        for i, bg in enumerate((PAGE, FOOTER)):
            panel = Image.new("RGBA", (panel_w, panel_h), bg)
            panel.alpha_composite(image, (10, 10))
            if factor > 1:
                panel.alpha_composite(zoom(image, factor), (image.width + 20, 10))
            sheet.alpha_composite(panel, (x + i * (panel_w + 10), y))
        y += panel_h + 10
    # 2. Buttons at their real sizes with captions, in all four states, light page and dark footer.
    x0 = 1050
    yy = 10
    green = rows(pictures["BUTTON_GREEN"])
    cancel = rows(pictures["BUTTON_CANCEL"])
    for i, state in enumerate(("normal", "disabled", "hover", "pressed")):
        panel = Image.new("RGBA", (560, 65), PAGE)
        panel.alpha_composite(button(green[i], (216, 45), "Start installation", (255, 255, 255, 255), 18), (10, 10))
        panel.alpha_composite(button(cancel[i], (115, 45), "Cancel", (0x9F, 0x9F, 0x9F, 255) if state == "disabled" else (0, 0, 0, 255), 14, 3), (236, 10))
        dark = Image.new("RGBA", (190, 65), FOOTER)
        dark.alpha_composite(button(cancel[i], (115, 45), "Cancel", (0x9F, 0x9F, 0x9F, 255) if state == "disabled" else (0, 0, 0, 255), 14, 3), (20, 10))
        panel.alpha_composite(dark, (365, 0))
        sheet.alpha_composite(panel, (x0, yy))
        yy += 70
    # 3. A caption strip: frame, language button, minimize and close at their places.
    for i, state in enumerate(("normal", "disabled", "hover", "pressed")):
        cap = Image.new("RGBA", (551, 36), PAGE)
        cd = ImageDraw.Draw(cap)
        cd.rectangle((0, 0, 550, 35), outline=(0x73, 0x73, 0x73, 255))
        cd.text((11, 9), "Gearwise Setup", font=font(14), fill=(0, 0, 0, 255))
        cd.text((380, 9), "English", font=font(14), fill=(0, 0, 0, 255))
        cap.alpha_composite(rows(pictures["ICON_ARROW_DOWN_BTN"])[i], (380 + 44, 15))
        cap.alpha_composite(rows(pictures["ICON_MIN_BTN"])[i], (477, 7))
        cap.alpha_composite(rows(pictures["ICON_CLOSE_BTN"])[i], (511, 7))
        sheet.alpha_composite(cap, (x0, yy))
        yy += 40
    # 4. Check boxes with a caption.
    boxes = pictures["BTN_CHECKBOX"]
    panel = Image.new("RGBA", (560, 60), PAGE)
    pd = ImageDraw.Draw(panel)
    for col in range(4):
        for row in range(2):
            cell = boxes.crop((col * 16, row * 16, col * 16 + 16, row * 16 + 16))
            panel.alpha_composite(cell, (10 + col * 135, 8 + row * 24))
            pd.text((31 + col * 135, 7 + row * 24), "Also install the offer", font=font(13), fill=(0, 0, 0, 255))
    sheet.alpha_composite(panel, (x0, yy))
    yy += 70
    # 5. The emblem at every size on light and dark task bars, and zoomed.
    for bg in (LIGHT_BAR, DARK_BAR):
        bar = Image.new("RGBA", (560, 270), bg)
        x = 10
        for image in emblems:
            if image.width <= 48:
                bar.alpha_composite(image, (x, 10))
                bar.alpha_composite(zoom(image, 4), (x, 70))
                x += image.width * 4 + 12
            else:
                bar.alpha_composite(image.resize((128, 128), Image.LANCZOS), (x, 10))
        sheet.alpha_composite(bar, (x0, yy))
        yy += 280
    sheet.convert("RGB").save(path)
