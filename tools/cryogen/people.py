"""Top-down figures (the player, civilians, police), their corpses and their portraits.

Every figure faces right (+x): the game turns an image by the actor's heading, and heading 0
points right. Walk frames move the feet and the swinging arms; the firing frames hold the arms
out with a muzzle flash."""

import math

from .canvas import Canvas, mix, rgba, shade

SKIN = [(236, 196, 160), (200, 150, 110), (140, 96, 66), (244, 214, 186)]


class Look:
    """How one kind of figure is dressed."""

    def __init__(self, body, hair, skin, legs=(50, 50, 60), hat=None, hat_colour=None,
                 trim=None, shoes=(30, 28, 26), long_hair=False, hood=False):
        self.body, self.hair, self.skin, self.legs = body, hair, skin, legs
        self.hat, self.hat_colour, self.trim, self.shoes = hat, hat_colour, trim, shoes
        self.long_hair, self.hood = long_hair, hood


PLAYER = Look(body=(34, 34, 40), hair=(26, 22, 20), skin=SKIN[0], legs=(24, 24, 28),
              hat="beanie", hat_colour=(44, 44, 50), trim=(200, 30, 36))
POLICE = Look(body=(30, 46, 96), hair=(40, 30, 24), skin=SKIN[1], legs=(22, 30, 64),
              hat="police", hat_colour=(22, 30, 64), trim=(236, 200, 60))

# The civilian looks, in the order of their walk cycles in the sprite set.
CIVILIANS = [
    Look(body=(200, 46, 44), hair=(232, 200, 110), skin=SKIN[0], legs=(60, 70, 110)),
    Look(body=(240, 200, 40), hair=(90, 60, 40), skin=SKIN[3], legs=(70, 70, 80), hood=True),
    Look(body=(70, 150, 70), hair=(120, 70, 40), skin=SKIN[2], legs=(90, 70, 50),
         long_hair=True),
    Look(body=(140, 60, 170), hair=(20, 16, 16), skin=SKIN[1], legs=(140, 60, 170),
         long_hair=True),
    Look(body=(236, 236, 228), hair=(196, 196, 196), skin=SKIN[3], legs=(110, 100, 90)),
    Look(body=(40, 160, 170), hair=(60, 40, 30), skin=SKIN[2], legs=(50, 50, 60), hat="cap",
         hat_colour=(240, 130, 30)),
]


def _shadow(c, cx, cy):
    c.blur_layer(lambda o: o.ellipse(cx + 2, cy + 3, 14, 18, fill=(0, 0, 0, 110)), 2.5)


def _head(c, look, hx, hy):
    """The head seen from above; the face (nose) points right."""
    c.ellipse(hx + 6.5, hy, 2.2, 2.6, fill=shade(look.skin, 0.92))  # nose
    c.circle(hx, hy, 8, fill=look.skin, outline=shade(look.skin, 0.6), width=0.8)
    if look.hat == "police":
        c.ellipse(hx + 6.5, hy, 5, 8.5, fill=(14, 18, 30))          # visor
        c.circle(hx - 0.5, hy, 8.6, fill=look.hat_colour, outline=(10, 12, 24), width=0.8)
        c.circle(hx - 0.5, hy, 5.5, fill=shade(look.hat_colour, 1.3))
        c.rect(hx + 4, hy - 2, hx + 7, hy + 2, fill=(236, 200, 60))  # badge
        return
    if look.hat == "cap":
        c.ellipse(hx + 7, hy, 5, 6.5, fill=shade(look.hat_colour, 0.8))
        c.circle(hx - 0.5, hy, 8.4, fill=look.hat_colour, outline=shade(look.hat_colour, 0.6),
                 width=0.8)
        c.circle(hx - 0.5, hy, 1.6, fill=shade(look.hat_colour, 0.7))
        return
    if look.hat == "beanie":
        c.ellipse(hx - 1.5, hy, 7.6, 8.2, fill=look.hat_colour, outline=(18, 18, 22), width=0.8)
        for k in (-4, 0, 4):
            c.line([(hx - 7 + abs(k) * 0.3, hy + k), (hx + 2, hy + k)], shade(look.hat_colour, 0.7),
                   0.7)
        return
    if look.hood:
        c.ellipse(hx - 2, hy, 9, 9.6, fill=shade(look.body, 0.85), outline=shade(look.body, 0.6),
                  width=0.8)
        c.ellipse(hx + 3, hy, 4.5, 6, fill=look.skin)
        return
    if look.long_hair:
        c.ellipse(hx - 5, hy, 8, 9.5, fill=look.hair)
    c.ellipse(hx - 2, hy, 7, 8.2, fill=look.hair, outline=shade(look.hair, 0.7), width=0.6)


def figure(look, frame, firing=False, gun=False):
    """One 64 x 64 frame. [frame] 0 stands, 1 and 2 step with the left and the right foot;
    [firing] holds both arms out with a flash; [gun] shows a pistol in the leading hand."""
    c = Canvas(64, 64, zoom=1.38)
    cx, cy = 30.0, 32.0
    _shadow(c, cx, cy)
    stride = {0: 0.0, 1: 7.0, 2: -7.0}[frame]
    if firing:
        stride = 2.0
    # Feet and legs, under the body: the left foot is at -y (left of the walking direction).
    for side, s in ((-1, stride), (1, -stride)):
        fx = cx + 2 + s
        fy = cy + side * 6.5
        c.line([(cx, cy + side * 6), (fx, fy)], look.legs, 6)
        c.ellipse(fx + 2, fy, 4.5, 3.2, fill=look.shoes)
    # Arms: swinging against the feet, or held out together when firing.
    if firing or gun:
        hand_x = cx + 12
        for side in (-1, 1):
            c.line([(cx + 1, cy + side * 12), (hand_x - 2, cy + side * 2.5)], look.body, 5.5)
        c.rect(hand_x - 2, cy - 2, hand_x + 7, cy + 2, fill=(24, 24, 28))  # pistol
        c.circle(hand_x - 1, cy, 3.4, fill=look.skin)
        if firing:
            c.blur_layer(lambda o: o.circle(hand_x + 11, cy, 5, fill=(255, 220, 120, 230)), 1.5)
            c.poly([(hand_x + 7, cy - 2), (hand_x + 15, cy - 4.5), (hand_x + 12, cy),
                    (hand_x + 15, cy + 4.5), (hand_x + 7, cy + 2)], fill=(255, 244, 200))
    else:
        for side, s in ((-1, -stride), (1, stride)):
            hx = cx + s * 0.9
            hy = cy + side * 15.5
            c.line([(cx, cy + side * 12), (hx, hy)], look.body, 5.5)
            c.circle(hx + 0.5, hy, 3.2, fill=look.skin)
    # Torso: shoulders span the y axis.
    c.ellipse(cx, cy, 9, 15, fill=look.body, outline=shade(look.body, 0.55), width=1.0)
    c.ellipse(cx - 2, cy, 5, 11, fill=shade(look.body, 0.85))
    if look.trim is not None:
        if look.hat == "police":
            for side in (-1, 1):
                c.rect(cx - 4, cy + side * 12 - 1.5, cx + 4, cy + side * 12 + 1.5, fill=look.trim)
        else:
            c.ellipse(cx + 1, cy, 5, 8.5, fill=look.trim)
    _head(c, look, cx + 2, cy)
    return c.image()


def corpse(look, police=False):
    """A body lying on its back, head to the left, in a pool of blood (64 x 64)."""
    c = Canvas(64, 64)
    c.blur_layer(lambda o: (o.ellipse(34, 34, 24, 16, fill=(110, 0, 0, 200)),
                            o.ellipse(20, 40, 10, 7, fill=(110, 0, 0, 200))), 1.2)
    pale = mix(look.skin, (170, 180, 176), 0.45)
    # Legs splayed toward +x.
    for side, a in ((-1, -16), (1, 20)):
        r = math.radians(a)
        x1, y1 = 36 + 20 * math.cos(r), 32 + 6 * side + 20 * math.sin(r)
        c.line([(36, 32 + 5 * side), (x1, y1)], look.legs, 7)
        c.ellipse(x1 + 2, y1, 4, 3.4, fill=look.shoes)
    # Arms flung out.
    for side, pts in ((-1, [(24, 20), (18, 8), (28, 4)]), (1, [(24, 44), (30, 56), (40, 58)])):
        c.line(pts, look.body, 6)
        c.circle(pts[-1][0], pts[-1][1], 3.4, fill=pale)
    c.ellipse(28, 32, 13, 14, fill=look.body, outline=shade(look.body, 0.55), width=1.0)
    if police:
        c.rect(22, 20, 30, 23, fill=look.trim)
        c.rect(22, 41, 30, 44, fill=look.trim)
        c.rect(30, 26, 34, 30, fill=(236, 200, 60))
    c.circle(12, 33, 8, fill=pale, outline=shade(pale, 0.6), width=0.8)
    c.ellipse(8, 33, 5, 7.5, fill=look.hair)
    # Closed eyes (crosses) on the face, which looks up.
    for ey in (30, 36):
        c.line([(13, ey - 1.5), (16, ey + 1.5)], (60, 30, 30), 0.9)
        c.line([(13, ey + 1.5), (16, ey - 1.5)], (60, 30, 30), 0.9)
    if police:
        # The cap has rolled off beside the head.
        c.circle(10, 52, 7.5, fill=look.hat_colour, outline=(10, 12, 24), width=0.8)
        c.ellipse(16, 52, 3.5, 6, fill=(14, 18, 30))
        c.rect(6, 50, 9, 54, fill=(236, 200, 60))
    c.circle(42, 28, 2.6, fill=(150, 0, 0))
    return c.image()


CIVILIAN_CORPSE = Look(body=(150, 116, 80), hair=(90, 60, 40), skin=SKIN[0], legs=(70, 70, 84))


def portrait(look, background, expression="plain", glasses=False, headset=False, beard=False):
    """A 64 x 64 face seen from the front, for the talk box."""
    c = Canvas(64, 64)
    c.rect(0, 0, 64, 64, fill=shade(background, 0.6), radius=6)
    c.rect(2, 2, 62, 62, fill=background, radius=5)
    c.blur_layer(lambda o: o.circle(32, 24, 22, fill=rgba((255, 255, 255), 60)), 6)
    # Shoulders and neck.
    c.ellipse(32, 66, 26, 16, fill=look.body, outline=shade(look.body, 0.6), width=1)
    if look.trim is not None and look.hat == "police":
        c.rect(8, 56, 18, 60, fill=look.trim)
        c.rect(46, 56, 56, 60, fill=look.trim)
        c.rect(36, 56, 41, 62, fill=(236, 200, 60))
    elif look.trim is not None:
        c.poly([(22, 50), (42, 50), (36, 60), (28, 60)], fill=look.trim)
    c.rect(27, 40, 37, 52, fill=shade(look.skin, 0.88))
    if look.long_hair:
        c.rect(14, 22, 50, 54, fill=look.hair, radius=10)
    if look.hood:
        c.ellipse(32, 30, 20, 24, fill=shade(look.body, 0.85))
    c.ellipse(32, 30, 14, 17, fill=look.skin, outline=shade(look.skin, 0.65), width=0.8)
    # Hair or hat on top.
    if look.hat == "police":
        c.rect(15, 10, 49, 20, fill=look.hat_colour, radius=4)
        c.rect(13, 18, 51, 22, fill=(14, 18, 30), radius=2)
        c.rect(29, 11, 35, 17, fill=(236, 200, 60))
    elif look.hat == "cap":
        c.ellipse(32, 17, 15, 9, fill=look.hat_colour)
        c.rect(17, 17, 47, 21, fill=shade(look.hat_colour, 0.8), radius=2)
    elif look.hat == "beanie":
        c.ellipse(32, 17, 15, 10, fill=look.hat_colour)
        c.rect(17, 17, 47, 22, fill=shade(look.hat_colour, 0.75), radius=2)
    elif not look.hood:
        c.ellipse(32, 17, 15, 8, fill=look.hair)
        c.rect(17, 15, 21, 28, fill=look.hair)
        c.rect(43, 15, 47, 28, fill=look.hair)
    # Eyes, brows and mouth.
    for ex in (26, 38):
        if glasses:
            c.rect(ex - 5, 27, ex + 5, 33, fill=(20, 20, 24), radius=2)
        else:
            c.ellipse(ex, 30, 2.6, 2, fill=(255, 255, 255))
            c.circle(ex + 0.4, 30, 1.3, fill=(40, 30, 30))
        brow_tilt = {"angry": 2, "worried": -2}.get(expression, 0)
        side = -1 if ex < 32 else 1
        c.line([(ex - 4, 25.5 - brow_tilt * side * 0.5), (ex + 4, 25.5 + brow_tilt * side * 0.5)],
               shade(look.hair, 0.8), 1.3)
    if glasses:
        c.line([(31, 29), (33, 29)], (20, 20, 24), 1)
    c.line([(32, 31), (31, 36), (33, 36.5)], shade(look.skin, 0.7), 1)
    if beard:
        c.ellipse(32, 42, 10, 6, fill=shade(look.hair, 0.9))
    mouth = {"plain": [(28, 40.5), (36, 40.5)], "smile": [(27, 39.5), (32, 42), (37, 39.5)],
             "angry": [(27, 41.5), (32, 40), (37, 41.5)], "worried": [(28, 41.5), (32, 40.5),
                                                                      (36, 41.5)]}[expression]
    c.line(mouth, (120, 50, 50), 1.4)
    if headset:
        c.ellipse(32, 16, 17, 10, outline=(40, 40, 44), width=2)
        c.rect(14, 24, 19, 34, fill=(40, 40, 44), radius=2)
        c.line([(17, 34), (22, 42), (27, 42)], (40, 40, 44), 1.3)
        c.circle(27, 42, 1.8, fill=(200, 40, 40))
    return c.image()
