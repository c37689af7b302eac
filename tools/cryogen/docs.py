"""Overview pictures for the README: map 0 drawn from the tile images with the level's things
marked on it, and the main sprite set as a sheet."""

from PIL import Image, ImageDraw, ImageFont

from .canvas import SANS, rgba

CELL = 12


def map_overview(grid, tiles, entities, actors, cryobins):
    """[entities]: (kind, x, y); [actors]: (x, y, is_police); [cryobins]: (x, y)."""
    small = [t.resize((CELL, CELL), Image.LANCZOS) for t in tiles]
    img = Image.new("RGBA", (80 * CELL, 80 * CELL), (0, 0, 0, 255))
    for y in range(80):
        for x in range(80):
            img.alpha_composite(small[grid.get(x, y)], (x * CELL, y * CELL))
    d = ImageDraw.Draw(img)
    scale = CELL / 48.0
    for (x, y) in cryobins:
        d.rectangle([x * scale, y * scale, (x + 128) * scale, (y + 128) * scale],
                    fill=(140, 210, 250, 255), outline=(10, 40, 70, 255), width=2)
    colours = {"gun": (250, 220, 60), "power": (240, 80, 200), "hospitalspawn": (255, 60, 60),
               "areamessage": (80, 255, 120), "areascript": (80, 200, 255)}
    for kind, x, y in entities:
        c = colours.get(kind)
        if c is None:
            continue
        cx, cy = x * scale, y * scale
        if kind in ("areamessage", "areascript"):
            d.ellipse([cx - 5, cy - 5, cx + 5, cy + 5], outline=rgba(c), width=2)
        else:
            d.rectangle([cx, cy, cx + 6, cy + 6], fill=rgba(c), outline=(0, 0, 0, 255))
    for (x, y, police) in actors:
        cx, cy = (x + 24) * scale, (y + 24) * scale
        d.ellipse([cx - 4, cy - 4, cx + 4, cy + 4],
                  fill=(40, 80, 230, 255) if police else (255, 255, 255, 255),
                  outline=(0, 0, 0, 255))
    d.rectangle([40 * scale, 40 * scale, 88 * scale, 88 * scale], outline=(255, 0, 0, 255), width=2)
    legend = [("civilian", (255, 255, 255)), ("police", (40, 80, 230)), ("gun", colours["gun"]),
              ("pill / health", colours["power"]), ("hospital spawn", colours["hospitalspawn"]),
              ("area message", colours["areamessage"]), ("area script", colours["areascript"]),
              ("cryobin", (140, 210, 250))]
    font = ImageFont.truetype(SANS, 13)
    box = Image.new("RGBA", (img.size[0], 24), (20, 24, 32, 255))
    bd = ImageDraw.Draw(box)
    x = 6
    for name, c in legend:
        bd.rectangle([x, 7, x + 10, 17], fill=rgba(c), outline=(0, 0, 0, 255))
        bd.text((x + 14, 5), name, font=font, fill=(230, 230, 230, 255))
        x += 24 + int(bd.textlength(name, font=font))
    out = Image.new("RGBA", (img.size[0], img.size[1] + 24))
    out.paste(img, (0, 0))
    out.paste(box, (0, img.size[1]))
    return out.convert("RGB")


def sprite_sheet(images, columns=16, cell=64):
    rows = (len(images) + columns - 1) // columns
    font = ImageFont.truetype(SANS, 11)
    sheet = Image.new("RGBA", (columns * cell, rows * (cell + 14)), (96, 120, 96, 255))
    d = ImageDraw.Draw(sheet)
    for i, im in enumerate(images):
        w, h = im.size
        f = min(cell / float(w), cell / float(h))
        thumb = im.resize((max(1, int(w * f)), max(1, int(h * f))), Image.LANCZOS)
        x, y = (i % columns) * cell, (i // columns) * (cell + 14)
        sheet.alpha_composite(thumb, (x + (cell - thumb.size[0]) // 2, y + (cell - thumb.size[1]) // 2))
        d.text((x + 2, y + cell), str(i), font=font, fill=(255, 255, 255, 255))
    return sheet.convert("RGB")
