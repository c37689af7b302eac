"""The two bitmap fonts: a 256 x 256 page of white glyphs on transparent black and a glyph
definition in the subset of the text format the game reads.

The reader takes line 1 as a header it ignores, line 2 as the common line (exactly six tokens
keep it quiet) and every later line as a char line (exactly ten tokens); a final line break
would read as a blank line and be reported, so the file ends without one."""

from PIL import Image, ImageDraw, ImageFont

from .canvas import SANS, SANS_BOLD

PAGE = 256
FIRST, LAST = 32, 126


class Font:
    def __init__(self, name, path, size, shadow):
        self.name, self.path, self.size, self.shadow = name, path, size, shadow
        self.face = ImageFont.truetype(path, size)
        ascent, descent = self.face.getmetrics()
        self.base = ascent
        self.line_height = ascent + descent
        self.glyphs = {}  # code -> dict of the definition fields
        self.page = None

    def advance(self, ch):
        return int(round(self.face.getlength(ch)))

    def width(self, text):
        """Pixels the game's printer moves for [text] on one line."""
        return sum(self.advance(ch) for ch in text)

    def _render(self, ch):
        """The glyph's image and its offset from the pen (left, top of the line)."""
        x0, y0, x1, y1 = self.face.getbbox(ch, anchor="la")
        pad = 2
        w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).text((pad - x0, pad - y0), ch, font=self.face, fill=255, anchor="la")
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        if self.shadow:
            shadow = Image.new("L", (w, h), 0)
            shadow.paste(mask, (1, 1))
            dark = Image.new("RGBA", (w, h), (24, 24, 28, 0))
            dark.putalpha(shadow.point(lambda v: v * 200 // 255))
            img = Image.alpha_composite(img, dark)
        white = Image.new("RGBA", (w, h), (255, 255, 255, 0))
        white.putalpha(mask)
        img = Image.alpha_composite(img, white)
        box = img.getchannel("A").getbbox()
        if box is None:
            return None, 0, 0
        return img.crop(box), x0 - pad + box[0], y0 - pad + box[1]

    def build(self):
        rendered = []
        for code in range(FIRST, LAST + 1):
            img, xo, yo = self._render(chr(code))
            rendered.append((code, img, xo, yo))
        page = Image.new("RGBA", (PAGE, PAGE), (0, 0, 0, 0))
        # Shelf packing, tallest glyphs first.
        order = sorted((r for r in rendered if r[1] is not None),
                       key=lambda r: (-r[1].size[1], r[0]))
        x = y = 1
        shelf = 0
        places = {}
        for code, img, xo, yo in order:
            w, h = img.size
            if x + w + 1 > PAGE:
                x, y = 1, y + shelf + 1
                shelf = 0
            assert y + h + 1 <= PAGE, "font %s does not fit its page" % self.name
            page.paste(img, (x, y))
            places[code] = (x, y)
            x += w + 1
            shelf = max(shelf, h)
        for code, img, xo, yo in rendered:
            gx, gy = places.get(code, (0, 0))
            w, h = img.size if img is not None else (0, 0)
            self.glyphs[code] = dict(id=code, x=gx, y=gy, width=w, height=h,
                                     xoffset=xo if img else 0, yoffset=yo if img else 0,
                                     xadvance=self.advance(chr(code)), page=0)
        self.page = page
        return self

    def definition(self):
        lines = ["info face=%s size=%d" % (self.name, self.size),
                 "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1" % (
                     self.line_height, self.base, PAGE, PAGE)]
        for code in range(FIRST, LAST + 1):
            g = self.glyphs[code]
            lines.append("char id=%(id)d x=%(x)d y=%(y)d width=%(width)d height=%(height)d "
                         "xoffset=%(xoffset)d yoffset=%(yoffset)d xadvance=%(xadvance)d "
                         "page=%(page)d" % g)
        return "\n".join(lines)


def big_font():
    return Font("cryobin-big", SANS_BOLD, 20, shadow=True).build()


def small_font():
    return Font("cryobin-small", SANS, 10, shadow=False).build()
