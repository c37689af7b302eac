"""Guns, power-ups, bullets, effects, cryobins and HUD icons of the main sprite set.

Guns lie on the ground turned at random and show in the HUD upright, so they are drawn from
the side, muzzle to the right; bullets fly right and the cryobin arrow points right."""

import math

from PIL import Image, ImageFilter

from .canvas import Canvas, mix, rgba, shade

STEEL = (46, 48, 54)
DARK = (24, 24, 28)
WOODEN = (134, 84, 44)
ICE = (150, 210, 240)


def outlined(img, colour=(230, 236, 240), alpha=200, grow=3):
    """[img] over a light rim that follows its outline, so that dark objects stay visible on
    dark ground."""
    a = img.getchannel("A")
    rim = a.filter(ImageFilter.MaxFilter(grow)).point(lambda v: min(alpha, v))
    layer = Image.new("RGBA", img.size, rgba(colour, 0))
    layer.putalpha(rim)
    base = Image.new("RGBA", img.size, (0, 0, 0, 0))
    base.paste(rgba(colour, 255)[:3], (0, 0, img.size[0], img.size[1]))
    base.putalpha(rim)
    return Image.alpha_composite(base, img)


def _gun_canvas():
    return Canvas(64, 64)


def shotgun():
    c = _gun_canvas()
    c.poly([(2, 30), (18, 27), (20, 36), (4, 42)], fill=WOODEN, outline=shade(WOODEN, 0.6), width=1)
    c.rect(18, 26, 36, 35, fill=STEEL, radius=1.5)
    c.rect(34, 26, 62, 30, fill=(70, 72, 80))
    c.rect(34, 31, 56, 34, fill=DARK)
    c.rect(38, 30.5, 50, 36, fill=WOODEN, radius=1.5)
    c.line([(22, 35), (24, 40), (28, 40)], DARK, 1.5)
    return outlined(c.image())


def smg():
    c = _gun_canvas()
    c.rect(4, 25, 18, 28, fill=DARK)
    c.rect(4, 25, 7, 36, fill=DARK)
    c.rect(16, 22, 46, 33, fill=STEEL, radius=2)
    c.rect(46, 25, 58, 29, fill=DARK)
    c.rect(28, 33, 34, 50, fill=DARK, radius=1)
    c.poly([(18, 33), (24, 33), (22, 44), (16, 44)], fill=DARK)
    c.rect(20, 20, 26, 22, fill=DARK)
    c.line([(22, 27), (42, 27)], (90, 92, 100), 1)
    return outlined(c.image())


def revolver():
    c = _gun_canvas()
    c.rect(28, 24, 60, 29, fill=(150, 152, 160), radius=1)
    c.rect(56, 22, 59, 24, fill=(150, 152, 160))
    c.rect(18, 22, 32, 34, fill=(120, 122, 130), radius=2)
    c.ellipse(25, 29, 6, 5.5, fill=(100, 102, 110), outline=(70, 72, 80), width=1)
    for k in range(3):
        c.line([(21 + k * 3.5, 25), (21 + k * 3.5, 33)], (80, 82, 90), 0.8)
    c.poly([(14, 30), (22, 30), (20, 48), (10, 46)], fill=WOODEN, outline=shade(WOODEN, 0.6),
           width=1)
    c.line([(22, 34), (24, 39), (28, 38)], DARK, 1.4)
    c.poly([(14, 24), (19, 22), (19, 26)], fill=DARK)
    return outlined(c.image())


def micro_ar():
    c = _gun_canvas()
    c.poly([(2, 26), (16, 26), (16, 34), (4, 38)], fill=DARK)
    c.rect(14, 24, 44, 33, fill=STEEL, radius=1.5)
    c.rect(44, 26, 62, 29, fill=DARK)
    c.rect(40, 24, 52, 31, fill=(60, 62, 70), radius=1)
    c.rect(22, 20, 34, 24, fill=DARK)
    c.poly([(28, 33), (34, 33), (38, 46), (32, 48)], fill=DARK)
    c.poly([(16, 33), (21, 33), (20, 42), (15, 42)], fill=DARK)
    c.line([(18, 28), (40, 28)], (90, 92, 100), 1)
    return outlined(c.image())


def nailgun():
    c = _gun_canvas()
    yellow = (236, 180, 30)
    c.rect(14, 20, 48, 34, fill=yellow, radius=5, outline=shade(yellow, 0.6), width=1)
    c.rect(46, 24, 60, 30, fill=DARK)
    c.rect(58, 22, 62, 32, fill=(90, 92, 100))
    c.poly([(20, 34), (30, 34), (27, 50), (17, 50)], fill=DARK)
    c.rect(34, 34, 50, 40, fill=(150, 152, 160))
    for x in range(35, 50, 2):
        c.line([(x, 34), (x, 40)], (100, 100, 108), 0.6)
    c.rect(16, 22, 24, 26, fill=DARK)
    return outlined(c.image())


def pistol():
    c = _gun_canvas()
    c.rect(18, 22, 50, 30, fill=DARK, radius=1.5)
    c.rect(19, 23, 49, 26, fill=(60, 62, 70))
    c.poly([(20, 29), (29, 29), (27, 46), (17, 45)], fill=(40, 40, 44))
    c.line([(29, 30), (31, 35), (35, 34)], DARK, 1.5)
    c.rect(47, 20, 49, 22, fill=DARK)
    return outlined(c.image())


def bullet():
    """A tracer in the middle of its image, flying right."""
    c = Canvas(64, 64)
    c.blur_layer(lambda o: o.line([(18, 32), (40, 32)], (255, 210, 90, 170), 3), 1.5)
    c.poly([(16, 32), (38, 30.8), (42, 32), (38, 33.2)], fill=(255, 236, 160))
    c.ellipse(40, 32, 3, 1.6, fill=(255, 255, 230))
    return c.image()


def nail():
    c = Canvas(64, 64)
    c.rect(20, 29, 23, 35, fill=(110, 112, 120))
    c.poly([(23, 31), (40, 31), (45, 32), (40, 33), (23, 33)], fill=(190, 192, 200))
    c.line([(24, 31.3), (40, 31.3)], (240, 240, 250), 0.5)
    return c.image()


def blood(rng, variant):
    c = Canvas(32, 32)
    red, dark = (170, 8, 12), (110, 0, 4)
    if variant == 0:
        c.circle(16, 16, 8, fill=dark)
        c.circle(15, 15, 6.5, fill=red)
        for _ in range(5):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(9, 13)
            c.circle(16 + r * math.cos(a), 16 + r * math.sin(a), rng.uniform(1, 2.2), fill=red)
    elif variant == 1:
        c.ellipse(16, 16, 12, 5, fill=dark)
        c.ellipse(14, 15, 9, 3.6, fill=red)
        c.circle(28, 17, 1.8, fill=red)
        c.circle(4, 14, 1.2, fill=red)
    else:
        for _ in range(7):
            c.circle(rng.uniform(8, 24), rng.uniform(8, 24), rng.uniform(2, 4.5), fill=red)
        c.circle(16, 16, 3, fill=dark)
    return c.image()


def bullet_hole():
    c = Canvas(32, 32)
    for k in range(6):
        a = math.radians(k * 60 + 15)
        c.line([(16, 16), (16 + 12 * math.cos(a), 16 + 12 * math.sin(a))], (20, 20, 20, 160), 0.8)
    c.circle(16, 16, 7, fill=(70, 70, 70, 200))
    c.circle(16, 16, 5, fill=(12, 12, 12))
    c.circle(15, 15, 2, fill=(40, 40, 40))
    return c.image()


def casing():
    c = Canvas(32, 32)
    c.rect(9, 13, 23, 19, fill=(184, 140, 40), radius=1.5, outline=(120, 86, 20), width=0.8)
    c.rect(21, 12.5, 24, 19.5, fill=(160, 120, 34))
    c.line([(11, 14.5), (21, 14.5)], (250, 220, 130), 0.8)
    return c.image()


def crosshair():
    c = Canvas(64, 64)
    dark = (20, 20, 20, 200)
    for colour, w in ((dark, 4.5), ((245, 245, 245), 2.2)):
        c.circle(32, 32, 14, outline=colour, width=w)
        for a in range(0, 360, 90):
            r = math.radians(a)
            c.line([(32 + 17 * math.cos(r), 32 + 17 * math.sin(r)),
                    (32 + 26 * math.cos(r), 32 + 26 * math.sin(r))], colour, w)
    c.circle(32, 32, 2.6, fill=dark)
    c.circle(32, 32, 1.4, fill=(255, 255, 255))
    return c.image()


def _heart(c, cx, cy, r, fill, outline=None):
    pts = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * r / 17, cy + y * r / 17))
    c.poly(pts, fill=fill, outline=outline, width=1.5 if outline else 0)


def pip(full):
    c = Canvas(32, 32)
    if full:
        _heart(c, 16, 17, 13, (220, 24, 36), outline=(90, 0, 8))
        c.ellipse(11, 11, 3.2, 2.2, fill=(255, 180, 180, 220))
    else:
        _heart(c, 16, 17, 13, (60, 60, 66, 200), outline=(150, 150, 156))
    return c.image()


def pill():
    """The slow-motion pill; it is also the slow-motion dial that turns, so it carries a hand."""
    c = Canvas(64, 64)
    c.blur_layer(lambda o: o.circle(32, 32, 26, fill=(120, 200, 255, 150)), 3)
    c.circle(32, 32, 22, fill=(236, 244, 250), outline=(70, 110, 150), width=2)
    c.poly([(32, 10), (32, 54)] + [(32 - 22 * math.sin(math.radians(a)),
                                     32 + 22 * math.cos(math.radians(a))) for a in range(0, 181, 10)],
           fill=(70, 150, 230))
    c.circle(32, 32, 22, outline=(40, 80, 130), width=2)
    for a in range(0, 360, 30):
        r = math.radians(a)
        c.line([(32 + 17 * math.cos(r), 32 + 17 * math.sin(r)),
                (32 + 20 * math.cos(r), 32 + 20 * math.sin(r))], (30, 50, 80), 1.2)
    c.line([(32, 32), (32, 15)], (200, 30, 40), 3)
    c.circle(32, 32, 3, fill=(30, 50, 80))
    return c.image()


def health_pack():
    c = Canvas(64, 64)
    c.blur_layer(lambda o: o.rect(10, 14, 58, 58, fill=(0, 0, 0, 120), radius=5), 2)
    c.rect(8, 10, 56, 54, fill=(244, 244, 240), radius=5, outline=(150, 30, 30), width=2)
    c.rect(26, 16, 38, 48, fill=(214, 30, 36))
    c.rect(16, 26, 48, 38, fill=(214, 30, 36))
    c.rect(24, 6, 40, 12, fill=(110, 110, 116), radius=2)
    return c.image()


def skull():
    c = Canvas(64, 64)
    bone, dark = (240, 240, 232), (20, 20, 24)
    c.circle(32, 28, 20, fill=bone, outline=dark, width=2.5)
    c.rect(21, 40, 43, 54, fill=bone, outline=dark, width=2.5, radius=3)
    c.rect(22.5, 38, 41.5, 44, fill=bone)
    for ex in (24, 40):
        c.ellipse(ex, 30, 6, 6.5, fill=dark)
    c.poly([(32, 35), (28.5, 42), (35.5, 42)], fill=dark)
    for x in (27, 32, 37):
        c.line([(x, 46), (x, 53)], dark, 1.6)
    return c.image()


def person_icon():
    c = Canvas(64, 64)
    light, dark = (240, 240, 236), (20, 20, 24)
    c.ellipse(32, 54, 22, 16, fill=light, outline=dark, width=2.5)
    c.rect(6, 54, 58, 64, fill=(0, 0, 0, 0))
    c.circle(32, 24, 13, fill=light, outline=dark, width=2.5)
    return c.image()


def snowflake(c, cx, cy, r, colour, width):
    for k in range(6):
        a = math.radians(k * 60 + 90)
        x1, y1 = cx + r * math.cos(a), cy + r * math.sin(a)
        c.line([(cx, cy), (x1, y1)], colour, width)
        for t in (0.5, 0.75):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(45)
                c.line([(bx, by), (bx + r * 0.25 * math.cos(b), by + r * 0.25 * math.sin(b))],
                       colour, width * 0.8)


def stored_icon():
    c = Canvas(64, 64)
    c.rect(6, 8, 58, 58, fill=(60, 90, 130), radius=6, outline=(20, 20, 24), width=2.5)
    c.rect(10, 12, 54, 54, fill=(150, 210, 240), radius=4)
    snowflake(c, 32, 33, 17, (255, 255, 255), 2.6)
    return c.image()


def snowflake_sprite():
    c = Canvas(64, 64)
    c.blur_layer(lambda o: snowflake(o, 32, 32, 26, (140, 210, 255, 220), 5), 2)
    snowflake(c, 32, 32, 26, (250, 252, 255), 2.6)
    return c.image()


def alert_icon():
    c = Canvas(64, 64)
    c.poly([(32, 4), (60, 56), (4, 56)], fill=(250, 200, 40), outline=(40, 30, 10), width=3)
    c.rect(28.5, 20, 35.5, 42, fill=(30, 24, 10), radius=2)
    c.circle(32, 49, 3.8, fill=(30, 24, 10))
    return c.image()


def speech_icon():
    c = Canvas(64, 64)
    c.ellipse(32, 28, 27, 20, fill=(250, 250, 250), outline=(30, 30, 36), width=2.5)
    c.poly([(18, 42), (14, 58), (30, 46)], fill=(250, 250, 250), outline=(30, 30, 36), width=2.5)
    c.ellipse(32, 28, 25, 18, fill=(250, 250, 250))
    for x in (20, 32, 44):
        c.circle(x, 28, 3.5, fill=(30, 30, 36))
    return c.image()


def arrow():
    """Points right, toward the nearest cryobin once the game turns it."""
    c = Canvas(64, 64)
    pts = [(6, 24), (36, 24), (36, 12), (60, 32), (36, 52), (36, 40), (6, 40)]
    c.blur_layer(lambda o: o.poly(pts, fill=(120, 220, 255, 200)), 2.5)
    c.poly(pts, fill=(170, 236, 255), outline=(10, 40, 70), width=2.5)
    return c.image()


def frost_cloud(rng):
    c = Canvas(64, 64)

    def puff(o):
        for _ in range(14):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(0, 14)
            o.circle(32 + r * math.cos(a), 34 + r * math.sin(a), rng.uniform(8, 14),
                     fill=(225, 242, 255, 90))
    c.blur_layer(puff, 4)
    for _ in range(9):
        snowflake(c, rng.uniform(14, 50), rng.uniform(14, 50), rng.uniform(2.5, 4.5),
                  (255, 255, 255, 220), 0.8)
    return c.image()


def cryobin(step):
    """The cold-storage container from above; steps 1 and 2 show a corpse going in."""
    c = Canvas(128, 128)
    c.blur_layer(lambda o: o.rect(8, 10, 126, 126, fill=(0, 0, 0, 140), radius=12), 4)
    c.rect(4, 4, 124, 124, fill=(120, 130, 142), radius=12, outline=(40, 46, 56), width=3)
    c.rect(10, 10, 118, 118, fill=(150, 160, 172), radius=9)
    for x in (10, 112):
        c.rect(x, 30, x + 6, 98, fill=(90, 98, 110), radius=2)
    glow = [(90, 170, 230), (140, 210, 255), (230, 248, 255)][step]
    c.rect(20, 20, 108, 108, fill=(30, 50, 70), radius=6)
    c.rect(23, 23, 105, 105, fill=mix((40, 90, 140), glow, 0.35 + 0.25 * step), radius=5)
    for k in range(5):
        x = 30 + k * 17
        c.line([(x, 26), (x - 6, 102)], rgba((255, 255, 255), 40 + 20 * step), 2)
    snowflake(c, 64, 64, 24, rgba((255, 255, 255), 170 + 40 * step), 3)
    if step > 0:
        c.blur_layer(lambda o: o.rect(20, 20, 108, 108, fill=rgba(glow, 90 + 60 * step),
                                      radius=6), 6)
    for x, y in ((14, 14), (114, 14), (14, 114), (114, 114)):
        c.circle(x, y, 3, fill=(70, 76, 86))
    leds = [(40, 220, 120), (250, 200, 40), (80, 180, 255)]
    for k in range(3):
        on = (k == step) or step == 0
        c.circle(44 + k * 20, 114, 3.2, fill=leds[k] if on else shade(leds[k], 0.35))
    c.rect(44, 6, 84, 14, fill=(40, 46, 56), radius=2)
    c.rect(46, 8, 82, 12, fill=(200, 230, 250), radius=1)
    return c.image()
