"""Supersampled drawing: shapes are drawn at [ss] times the size and box-filtered down, which
gives clean anti-aliased edges and real alpha. Coordinates are in final pixels (floats)."""

from PIL import Image, ImageDraw, ImageFilter

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = FONT_DIR + "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
MONO_BOLD = FONT_DIR + "DejaVuSansMono-Bold.ttf"


def rgba(c, a=None):
    """A colour as an RGBA tuple; [a] overrides the alpha."""
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if a is not None:
        c = (c[0], c[1], c[2], a)
    return tuple(int(max(0, min(255, round(v)))) for v in c)


def mix(c1, c2, t):
    """Linear blend of two colours, t = 0 gives c1."""
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def shade(c, f):
    """Colour [c] with its RGB multiplied by [f] (alpha kept)."""
    c = rgba(c)
    return rgba((c[0] * f, c[1] * f, c[2] * f, c[3]))


class Canvas:
    def __init__(self, w, h, ss=4, bg=(0, 0, 0, 0), zoom=1.0):
        """[zoom] enlarges every shape about the image centre, so that a figure laid out on a
        64-pixel grid can fill more of its image."""
        self.w, self.h, self.ss, self.zoom = w, h, ss, zoom
        self.img = Image.new("RGBA", (w * ss, h * ss), rgba(bg))

    # --- coordinate helpers -------------------------------------------------------------
    def s(self, v):
        """A length in supersampled pixels."""
        return v * self.ss * self.zoom

    def px(self, x):
        return ((x - self.w / 2.0) * self.zoom + self.w / 2.0) * self.ss

    def py(self, y):
        return ((y - self.h / 2.0) * self.zoom + self.h / 2.0) * self.ss

    def pts(self, points):
        return [(self.px(x), self.py(y)) for x, y in points]

    def _draw(self, fill, outline, fn):
        """Runs [fn] on a draw context; translucent colours go through a layer so that they
        blend with what is below instead of replacing it."""
        translucent = (fill is not None and rgba(fill)[3] < 255) or \
                      (outline is not None and rgba(outline)[3] < 255)
        if translucent:
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            fn(ImageDraw.Draw(layer))
            self.img = Image.alpha_composite(self.img, layer)
        else:
            fn(ImageDraw.Draw(self.img))

    # --- shapes ---------------------------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=1.0):
        box = [self.px(cx - rx), self.py(cy - ry), self.px(cx + rx), self.py(cy + ry)]
        f = rgba(fill) if fill is not None else None
        o = rgba(outline) if outline is not None else None
        self._draw(fill, outline, lambda d: d.ellipse(box, fill=f, outline=o,
                                                      width=max(1, int(self.s(width)))))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0, radius=0.0):
        box = [self.px(x0), self.py(y0), self.px(x1) - 1, self.py(y1) - 1]
        f = rgba(fill) if fill is not None else None
        o = rgba(outline) if outline is not None else None
        w = max(1, int(self.s(width)))
        if radius > 0:
            self._draw(fill, outline, lambda d: d.rounded_rectangle(
                box, radius=self.s(radius), fill=f, outline=o, width=w))
        else:
            self._draw(fill, outline, lambda d: d.rectangle(box, fill=f, outline=o, width=w))

    def poly(self, points, fill=None, outline=None, width=1.0):
        p = self.pts(points)
        f = rgba(fill) if fill is not None else None
        o = rgba(outline) if outline is not None else None
        if outline is not None and width > 0:
            def go(d):
                if f is not None:
                    d.polygon(p, fill=f)
                d.line(p + [p[0]], fill=o, width=max(1, int(self.s(width))), joint="curve")
            self._draw(fill, outline, go)
        else:
            self._draw(fill, None, lambda d: d.polygon(p, fill=f))

    def line(self, points, fill, width=1.0, round_caps=True):
        p = self.pts(points)
        c = rgba(fill)
        w = max(1, int(self.s(width)))

        def go(d):
            d.line(p, fill=c, width=w, joint="curve")
            if round_caps:
                r = w / 2.0
                for x, y in (p[0], p[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=c)
        self._draw(fill, None, go)

    def text(self, x, y, s, font, fill, anchor="la"):
        """Text at final-pixel position; [font] must be loaded at ss times its final size."""
        c = rgba(fill)
        self._draw(fill, None, lambda d: d.text((self.px(x), self.py(y)), s, font=font, fill=c,
                                                anchor=anchor))

    def blur_layer(self, fn, radius):
        """Draws with [fn](canvas) on a separate canvas, blurs it by [radius] final pixels and
        composites it over this one (glows, soft shadows, frost)."""
        other = Canvas(self.w, self.h, self.ss, zoom=self.zoom)
        fn(other)
        layer = other.img.filter(ImageFilter.GaussianBlur(radius * self.ss))
        self.img = Image.alpha_composite(self.img, layer)

    def paste_canvas(self, other):
        self.img = Image.alpha_composite(self.img, other.img)

    def image(self):
        """The final image: box-filtered from the supersampled one with premultiplied alpha,
        so that transparent pixels do not bleed a colour into the edges."""
        if self.ss == 1:
            return self.img.copy()
        pre = self.img.convert("RGBa")
        small = pre.resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


def add_grain(img, rng, amount, region=None):
    """Adds per-pixel brightness noise of +-[amount] to the opaque pixels of [img]."""
    px = img.load()
    x0, y0, x1, y1 = region if region else (0, 0, img.size[0], img.size[1])
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b, a = px[x, y]
            if a == 0:
                continue
            n = int(round((rng.random() * 2 - 1) * amount))
            px[x, y] = (max(0, min(255, r + n)), max(0, min(255, g + n)),
                        max(0, min(255, b + n)), a)
    return img


def save_png(img, path):
    """Writes an RGBA PNG with no ancillary chunks, at the highest compression."""
    img.save(path, format="PNG", optimize=False, compress_level=9)
