"""The tile set: one 64 x 64 picture per tile type (the game draws them 48 x 48).

A tile's type is its image index, and the game's walking and bullet rules are fixed by type, so
each entry of TILES names the rule class its picture must match: "open" (walk and shoot
through), "wall" (blocks both) or "low" (blocks walking, lets bullets and sight pass: water,
windows, fences, counters, benches, barriers)."""

import math

from .canvas import Canvas, add_grain, mix, rgba, shade
from .rng import Rng

SIZE = 64

GRASS = (86, 138, 62)
ASPHALT = (62, 64, 70)
PAVEMENT = (168, 166, 158)
WOOD = (150, 104, 62)
HOSPITAL_FLOOR = (222, 228, 230)
POLICE_FLOOR = (96, 112, 136)
BRICK = (146, 70, 52)
WHITE_WALL = (214, 214, 206)
POLICE_WALL = (52, 62, 88)
WATER = (38, 92, 150)
PLAZA = (178, 160, 134)


def _grass(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=GRASS)
    for _ in range(70):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        col = mix(GRASS, (120, 170, 80) if rng.random() < 0.5 else (60, 104, 44), 0.7)
        c.line([(x, y), (x + rng.uniform(-1.5, 1.5), y - rng.uniform(2, 4))], col, 0.8)


def _asphalt(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=ASPHALT)
    for _ in range(40):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(0.3, 0.9), fill=mix(ASPHALT, (110, 110, 116), rng.random()))


def _dashes(c, horizontal):
    col = (236, 226, 170)
    for i in range(2):
        a = 4 + i * 32
        if horizontal:
            c.rect(a, SIZE / 2 - 2, a + 22, SIZE / 2 + 2, fill=col)
        else:
            c.rect(SIZE / 2 - 2, a, SIZE / 2 + 2, a + 22, fill=col)


def _pavement(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=PAVEMENT)
    for i in range(2):
        for j in range(2):
            tone = mix(PAVEMENT, (150, 148, 140), rng.random() * 0.6)
            c.rect(i * 32 + 1, j * 32 + 1, i * 32 + 31, j * 32 + 31, fill=tone)
    for k in (0, 32):
        c.rect(k, 0, k + 1, SIZE, fill=(120, 118, 112))
        c.rect(0, k, SIZE, k + 1, fill=(120, 118, 112))


def _crossing(c, rng, vertical_bars):
    _asphalt(c, rng)
    for i in range(4):
        a = 3 + i * 16
        if vertical_bars:
            c.rect(a, 0, a + 9, SIZE, fill=(232, 232, 226))
        else:
            c.rect(0, a, SIZE, a + 9, fill=(232, 232, 226))


def _wood(c, rng):
    for i in range(4):
        tone = mix(WOOD, (118, 80, 46), rng.random() * 0.7)
        c.rect(0, i * 16, SIZE, i * 16 + 16, fill=tone)
        c.rect(0, i * 16 + 15, SIZE, i * 16 + 16, fill=(90, 60, 34))
        cut = rng.uniform(10, 54)
        c.rect(cut, i * 16, cut + 1, i * 16 + 15, fill=(96, 64, 38))
        for _ in range(3):
            y = i * 16 + rng.uniform(3, 12)
            c.line([(rng.uniform(0, 30), y), (rng.uniform(34, 64), y)],
                   shade(tone, 0.9), 0.5)


def _floor_tiles(c, rng, base, grout, n=4):
    c.rect(0, 0, SIZE, SIZE, fill=grout)
    step = SIZE / n
    for i in range(n):
        for j in range(n):
            tone = mix(base, shade(base, 0.93), rng.random())
            c.rect(i * step + 1, j * step + 1, (i + 1) * step - 1, (j + 1) * step - 1, fill=tone)


def _hospital_floor(c, rng):
    _floor_tiles(c, rng, HOSPITAL_FLOOR, (186, 194, 198))


def _police_floor(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=POLICE_FLOOR)
    for _ in range(30):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(0.5, 1.2), fill=mix(POLICE_FLOOR, (130, 146, 170), rng.random()))


def _gravel(c, rng):
    base = (128, 112, 90)
    c.rect(0, 0, SIZE, SIZE, fill=base)
    for _ in range(120):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(0.6, 1.8), fill=mix(base, (170, 156, 130) if rng.random() < 0.5
                                                        else (96, 84, 66), rng.random()))


def _brick(c, rng, base=BRICK, mortar=(104, 96, 90)):
    c.rect(0, 0, SIZE, SIZE, fill=mortar)
    for row in range(8):
        off = 0 if row % 2 == 0 else -8
        for col in range(5):
            x0 = off + col * 16
            tone = mix(base, shade(base, 0.8), rng.random())
            c.rect(x0 + 1, row * 8 + 1, x0 + 15, row * 8 + 7, fill=tone)
    # The top edge of a wall catches light: a thin bright band reads as height.
    c.rect(0, 0, SIZE, 2, fill=rgba((255, 255, 255), 40))


def _white_wall(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=WHITE_WALL)
    for i in range(0, SIZE, 16):
        c.rect(0, i, SIZE, i + 1, fill=(190, 190, 182))
    c.rect(0, 0, SIZE, SIZE, outline=(170, 170, 164), width=1.5)


def _police_wall(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=POLICE_WALL)
    for i in range(0, SIZE, 16):
        c.rect(i, 0, i + 1, SIZE, fill=(40, 48, 70))
    c.rect(0, 28, SIZE, 36, fill=(226, 226, 232))
    c.rect(0, 30, SIZE, 34, fill=(48, 78, 168))


def _roof_tiles(c, rng):
    base = (168, 64, 44)
    c.rect(0, 0, SIZE, SIZE, fill=shade(base, 0.7))
    for row in range(6):
        off = 0 if row % 2 == 0 else 6
        for col in range(-1, 6):
            x = off + col * 12
            tone = mix(base, shade(base, 0.82), rng.random())
            c.ellipse(x + 6, row * 11 + 8, 6, 6.5, fill=tone)
            c.rect(x, row * 11 + 2, x + 12, row * 11 + 8, fill=tone)


def _flat_roof(c, rng, vent=False):
    base = (120, 122, 124)
    c.rect(0, 0, SIZE, SIZE, fill=base)
    for _ in range(90):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(0.4, 1.0), fill=mix(base, (150, 150, 150) if rng.random() < .5
                                                        else (96, 98, 100), rng.random()))
    if vent:
        c.rect(12, 12, 52, 52, fill=(74, 76, 80), radius=3)
        c.rect(14, 14, 50, 50, fill=(176, 180, 184), radius=3)
        c.circle(32, 32, 14, fill=(60, 62, 66))
        for k in range(4):
            a = math.radians(k * 90 + 20)
            c.line([(32, 32), (32 + 12 * math.cos(a), 32 + 12 * math.sin(a))], (140, 144, 150), 3)
        c.circle(32, 32, 3, fill=(190, 190, 196))


def _hedge(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=(40, 82, 36))
    for _ in range(45):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(4, 8), fill=mix((52, 104, 44), (74, 132, 58), rng.random()))
    for _ in range(25):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(1, 2.5), fill=(98, 156, 74))


def _tree(c, rng):
    _grass(c, rng)
    c.blur_layer(lambda o: o.circle(36, 36, 27, fill=(0, 0, 0, 120)), 3)
    c.circle(32, 32, 28, fill=(34, 78, 34))
    for _ in range(16):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(4, 18)
        c.circle(32 + r * math.cos(a), 32 + r * math.sin(a), rng.uniform(7, 11),
                 fill=mix((46, 100, 42), (70, 134, 56), rng.random()))
    for _ in range(10):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0, 18)
        c.circle(26 + r * math.cos(a), 26 + r * math.sin(a), rng.uniform(2, 4), fill=(104, 164, 76))


def _slate_roof(c, rng):
    base = (70, 80, 96)
    c.rect(0, 0, SIZE, SIZE, fill=shade(base, 0.7))
    for row in range(8):
        off = 0 if row % 2 == 0 else 8
        for col in range(-1, 5):
            x = off + col * 16
            tone = mix(base, shade(base, 0.8), rng.random())
            c.rect(x + 1, row * 8 + 1, x + 15, row * 8 + 8, fill=tone)


def _shelf(c, rng):
    _wood(c, rng)
    c.rect(4, 6, 60, 58, fill=(70, 50, 34))
    c.rect(7, 9, 57, 55, fill=(110, 80, 52))
    colours = [(200, 60, 50), (60, 120, 200), (230, 190, 60), (80, 170, 90), (220, 220, 220)]
    for row in range(3):
        x = 9
        while x < 54:
            w = rng.uniform(4, 8)
            c.rect(x, 11 + row * 15, min(x + w, 55), 22 + row * 15, fill=rng.choice(colours))
            x += w + 1


def _bed(c, rng):
    _hospital_floor(c, rng)
    c.rect(6, 4, 58, 60, fill=(150, 156, 166), radius=3)
    c.rect(8, 6, 56, 58, fill=(238, 242, 246), radius=3)
    c.rect(12, 8, 52, 20, fill=(255, 255, 255), radius=4)
    c.rect(8, 26, 56, 58, fill=(150, 190, 220), radius=2)
    c.line([(8, 27), (56, 27)], (120, 160, 196), 1.5)


def _water(c, rng, phase):
    c.rect(0, 0, SIZE, SIZE, fill=WATER)
    for row in range(5):
        y0 = row * 13 + 4
        pts = []
        for k in range(17):
            x = k * 4
            pts.append((x, y0 + 2.2 * math.sin((x / SIZE) * 2 * math.pi * 2 + phase * 2.1 + row)))
        c.line(pts, mix(WATER, (120, 176, 224), 0.55), 1.6)
    for k in range(5):
        # Glints move along with the frame so that the water seems to flow.
        x = (k * 17 + phase * 7) % SIZE
        y = (k * 23 + 5) % SIZE
        c.ellipse(x, y, 3, 1, fill=(200, 230, 255, 170))


def _sand(c, rng):
    base = (214, 194, 142)
    c.rect(0, 0, SIZE, SIZE, fill=base)
    for _ in range(80):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        c.circle(x, y, rng.uniform(0.3, 0.8), fill=mix(base, (170, 150, 100), rng.random()))


def _plaza(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=(140, 124, 104))
    for row in range(4):
        off = 0 if row % 2 == 0 else -8
        for col in range(-1, 5):
            x = off + col * 16
            tone = mix(PLAZA, (196, 180, 150), rng.random())
            c.rect(x + 1, row * 16 + 1, x + 15, row * 16 + 15, fill=tone, radius=2)


def _parking(c, rng):
    _asphalt(c, rng)
    c.rect(0, 0, 3, SIZE, fill=(232, 232, 226))


def _hospital_sign_wall(c, rng):
    _white_wall(c, rng)
    c.rect(12, 12, 52, 52, fill=(250, 250, 250), radius=4)
    c.rect(27, 16, 37, 48, fill=(210, 30, 36))
    c.rect(16, 27, 48, 37, fill=(210, 30, 36))


def _star(c, cx, cy, r, fill):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts, fill=fill)


def _police_sign_wall(c, rng):
    _police_wall(c, rng)
    c.circle(32, 32, 18, fill=(30, 40, 70))
    c.circle(32, 32, 16, fill=(232, 196, 72))
    _star(c, 32, 33, 12, (30, 40, 70))


def _window(c, rng, horizontal):
    c.rect(0, 0, SIZE, SIZE, fill=(110, 110, 112))
    if horizontal:
        c.rect(0, 18, SIZE, 46, fill=(70, 72, 76))
        c.rect(2, 22, SIZE - 2, 42, fill=(150, 200, 226))
        c.line([(8, 40), (22, 24)], (220, 240, 250), 1.5)
        c.line([(30, 40), (40, 28)], (220, 240, 250), 1.0)
        c.rect(31, 18, 33, 46, fill=(70, 72, 76))
    else:
        c.rect(18, 0, 46, SIZE, fill=(70, 72, 76))
        c.rect(22, 2, 42, SIZE - 2, fill=(150, 200, 226))
        c.line([(24, 22), (40, 8)], (220, 240, 250), 1.5)
        c.line([(24, 44), (36, 34)], (220, 240, 250), 1.0)
        c.rect(18, 31, 46, 33, fill=(70, 72, 76))


def _railing(c, rng):
    _pavement(c, rng)
    c.blur_layer(lambda o: o.rect(0, 30, SIZE, 38, fill=(0, 0, 0, 110)), 1.5)
    c.rect(0, 27, SIZE, 33, fill=(40, 44, 50))
    for x in range(4, SIZE, 12):
        c.circle(x, 30, 3.5, fill=(26, 28, 32))
        c.circle(x - 0.8, 29.2, 1.4, fill=(120, 126, 136))


def _counter(c, rng):
    _floor_tiles(c, rng, (200, 200, 196), (170, 170, 166))
    c.blur_layer(lambda o: o.rect(4, 10, 62, 58, fill=(0, 0, 0, 110)), 2)
    c.rect(2, 6, 62, 56, fill=(92, 66, 44), radius=3)
    c.rect(4, 8, 60, 54, fill=(198, 150, 96), radius=2)
    c.rect(10, 14, 26, 26, fill=(50, 50, 56), radius=1)
    c.rect(11, 15, 25, 23, fill=(90, 170, 210))
    c.rect(36, 30, 52, 42, fill=(244, 244, 238))


def _crates(c, rng):
    _gravel(c, rng)
    for (x, y, s) in ((4, 4, 30), (30, 28, 32), (32, 4, 24)):
        c.rect(x, y, x + s, y + s, fill=(110, 76, 40))
        c.rect(x + 2, y + 2, x + s - 2, y + s - 2, fill=(176, 128, 70))
        c.line([(x + 3, y + 3), (x + s - 3, y + s - 3)], (120, 84, 44), 2)
        c.line([(x + s - 3, y + 3), (x + 3, y + s - 3)], (120, 84, 44), 2)


def _flash_floor(c, rng, frame):
    c.rect(0, 0, SIZE, SIZE, fill=(70, 74, 84))
    for k in range(0, SIZE, 16):
        c.poly([(k, SIZE), (k + 8, SIZE), (k + 16, 48), (k + 8, 48)], fill=(214, 180, 40))
        c.poly([(k, 16), (k + 8, 16), (k + 16, 0), (k + 8, 0)], fill=(214, 180, 40))
    red = (255, 50, 40) if frame == 0 else (90, 30, 30)
    blue = (60, 120, 255) if frame == 2 else (30, 40, 90)
    if frame == 1:
        red, blue = (170, 50, 50), (50, 80, 170)
    for cx, col in ((18, red), (46, blue)):
        if col in ((255, 50, 40), (60, 120, 255)):
            c.blur_layer(lambda o, cx=cx, col=col: o.circle(cx, 32, 14, fill=rgba(col, 200)), 4)
        c.circle(cx, 32, 8, fill=col)
        c.circle(cx - 2, 30, 2.5, fill=rgba((255, 255, 255), 150))


def _dumpster(c, rng):
    _gravel(c, rng)
    c.blur_layer(lambda o: o.rect(6, 10, 62, 60, fill=(0, 0, 0, 120)), 2)
    c.rect(4, 6, 60, 56, fill=(30, 80, 46), radius=3)
    c.rect(6, 8, 31, 54, fill=(44, 110, 64), radius=2)
    c.rect(33, 8, 58, 54, fill=(40, 102, 60), radius=2)
    for y in (16, 30, 44):
        c.line([(8, y), (29, y)], (30, 80, 46), 1.2)
        c.line([(35, y), (56, y)], (30, 80, 46), 1.2)


def _doormat(c, rng):
    c.rect(0, 0, SIZE, SIZE, fill=(120, 116, 110))
    c.rect(6, 10, 58, 54, fill=(86, 60, 40), radius=3)
    for y in range(14, 52, 4):
        c.line([(10, y), (54, y)], (110, 80, 54), 1.2)


def _flowerbed(c, rng):
    _grass(c, rng)
    colours = [(230, 60, 80), (250, 210, 60), (240, 240, 250), (180, 90, 220)]
    for _ in range(22):
        x, y = rng.uniform(4, 60), rng.uniform(4, 60)
        col = rng.choice(colours)
        for k in range(5):
            a = math.radians(k * 72)
            c.circle(x + 2 * math.cos(a), y + 2 * math.sin(a), 1.5, fill=col)
        c.circle(x, y, 1.1, fill=(250, 200, 50))


def _drain(c, rng):
    _asphalt(c, rng)
    c.rect(20, 20, 44, 44, fill=(40, 40, 44), radius=2)
    for x in range(23, 43, 4):
        c.rect(x, 23, x + 2, 41, fill=(20, 20, 22))


def _bench(c, rng):
    _plaza(c, rng)
    c.blur_layer(lambda o: o.rect(6, 22, 62, 50, fill=(0, 0, 0, 120)), 2)
    for x in (8, 50):
        c.rect(x, 18, x + 6, 48, fill=(50, 50, 56))
    for k in range(4):
        c.rect(4, 18 + k * 7, 60, 23 + k * 7, fill=(164, 110, 62), radius=1)


def _lamp(c, rng):
    _pavement(c, rng)
    c.blur_layer(lambda o: o.circle(32, 32, 26, fill=(255, 230, 150, 110)), 6)
    c.circle(32, 32, 9, fill=(50, 52, 58))
    c.circle(32, 32, 6, fill=(250, 236, 180))
    c.circle(30, 30, 2, fill=(255, 255, 255))


def _barrier(c, rng):
    _asphalt(c, rng)
    c.blur_layer(lambda o: o.rect(2, 20, 64, 48, fill=(0, 0, 0, 120)), 2)
    c.rect(0, 18, SIZE, 44, fill=(190, 190, 184))
    for k in range(0, SIZE, 16):
        c.poly([(k, 18), (k + 8, 18), (k + 16, 44), (k + 8, 44)], fill=(210, 60, 40))


def _planks(c, rng):
    base = (130, 98, 66)
    for i in range(4):
        tone = mix(base, (100, 74, 48), rng.random() * 0.6)
        c.rect(i * 16, 0, i * 16 + 15, SIZE, fill=tone)
        c.rect(i * 16 + 15, 0, i * 16 + 16, SIZE, fill=(50, 40, 30))
        for y in (10, 54):
            c.circle(i * 16 + 7.5, y, 1, fill=(60, 50, 40))


def _hospital_emblem(c, rng):
    _hospital_floor(c, rng)
    c.circle(32, 32, 24, fill=(200, 40, 46))
    c.rect(28, 16, 36, 48, fill=(255, 255, 255))
    c.rect(16, 28, 48, 36, fill=(255, 255, 255))


def _police_emblem(c, rng):
    _police_floor(c, rng)
    c.circle(32, 32, 24, fill=(40, 52, 90))
    _star(c, 32, 33, 20, (232, 196, 72))


def _carpet(c, rng):
    base = (128, 36, 44)
    c.rect(0, 0, SIZE, SIZE, fill=base)
    for i in range(0, SIZE, 16):
        for j in range(0, SIZE, 16):
            c.poly([(i + 8, j + 2), (i + 14, j + 8), (i + 8, j + 14), (i + 2, j + 8)],
                   fill=(150, 54, 60))
            c.circle(i + 8, j + 8, 1.5, fill=(212, 170, 70))


def _checker(c, rng):
    for i in range(4):
        for j in range(4):
            c.rect(i * 16, j * 16, i * 16 + 16, j * 16 + 16,
                   fill=(232, 232, 226) if (i + j) % 2 == 0 else (50, 54, 62))


# Type, name, rule class, painter. The index in this table is the tile type.
TILES = [
    (0, "grass", "open", _grass),
    (1, "brick wall", "wall", _brick),
    (2, "asphalt", "open", _asphalt),
    (3, "road, lane line across", "open", lambda c, r: (_asphalt(c, r), _dashes(c, True))),
    (4, "road, lane line down", "open", lambda c, r: (_asphalt(c, r), _dashes(c, False))),
    (5, "pavement", "open", _pavement),
    (6, "crossing, bars down", "open", lambda c, r: _crossing(c, r, True)),
    (7, "crossing, bars across", "open", lambda c, r: _crossing(c, r, False)),
    (8, "wooden floor", "open", _wood),
    (9, "hospital floor", "open", _hospital_floor),
    (10, "police station floor", "open", _police_floor),
    (11, "gravel", "open", _gravel),
    (12, "white wall", "wall", _white_wall),
    (13, "police station wall", "wall", _police_wall),
    (14, "tiled roof", "wall", _roof_tiles),
    (15, "flat roof", "wall", _flat_roof),
    (16, "flat roof with vent", "wall", lambda c, r: _flat_roof(c, r, True)),
    (17, "hedge", "wall", _hedge),
    (18, "tree", "wall", _tree),
    (19, "slate roof", "wall", _slate_roof),
    (20, "shelf", "wall", _shelf),
    (21, "hospital bed", "wall", _bed),
    (22, "water", "low", lambda c, r: _water(c, r, 0)),
    (23, "water, frame 2", "open", lambda c, r: _water(c, r, 1)),
    (24, "water, frame 3", "open", lambda c, r: _water(c, r, 2)),
    (25, "sand", "open", _sand),
    (26, "plaza stones", "open", _plaza),
    (27, "parking bay", "open", _parking),
    (28, "hospital sign wall", "wall", _hospital_sign_wall),
    (29, "police sign wall", "wall", _police_sign_wall),
    (30, "window, wall across", "low", lambda c, r: _window(c, r, True)),
    (31, "window, wall down", "low", lambda c, r: _window(c, r, False)),
    (32, "railing", "low", _railing),
    (33, "counter", "low", _counter),
    (34, "crates", "wall", _crates),
    (35, "warning lights", "open", lambda c, r: _flash_floor(c, r, 0)),
    (36, "warning lights, frame 2", "open", lambda c, r: _flash_floor(c, r, 1)),
    (37, "warning lights, frame 3", "open", lambda c, r: _flash_floor(c, r, 2)),
    (38, "dumpster", "wall", _dumpster),
    (39, "doormat", "open", _doormat),
    (40, "flowerbed", "open", _flowerbed),
    (41, "drain", "open", _drain),
    (42, "bench", "low", _bench),
    (43, "street lamp", "wall", _lamp),
    (44, "road barrier", "low", _barrier),
    (45, "planks", "open", _planks),
    (46, "hospital emblem floor", "open", _hospital_emblem),
    (47, "police emblem floor", "open", _police_emblem),
    (48, "grass (script flag)", "open", _grass),
    (49, "pavement (script flag)", "open", _pavement),
    (50, "carpet", "open", _carpet),
    (51, "checkered floor", "open", _checker),
]

# The game's fixed rules per type (what blocks walking, what blocks bullets); the tile table
# above must agree with them.
WALK_BLOCKED = {1, 22, 28, 29, 30, 31, 32, 33, 34, 38, 42, 43, 44} | set(range(12, 22))
BULLET_PASSES = {22, 30, 31, 32, 33, 42, 44}
ANIMATED = {22: (23, 24), 35: (36, 37)}
# Tile types that only exist as animation frames; a map must not store them.
FRAME_ONLY = {23, 24, 36, 37}
# Tiles that look exactly like another one and serve scripts as one-time flags.
FLAG_TILES = {48: 0, 49: 5}


def rule_class(t):
    if t in WALK_BLOCKED:
        return "low" if t in BULLET_PASSES else "wall"
    return "open"


def check_table():
    for i, (t, name, cls, _) in enumerate(TILES):
        assert i == t, "tile table out of order at %d" % i
        assert rule_class(t) == cls, "tile %d (%s) is drawn as %s but the game treats it as %s" % (
            t, name, cls, rule_class(t))
    assert len(TILES) <= 62, "more tile types than map characters can hold"


def make_tiles():
    """Returns the list of tile images, index = type."""
    check_table()
    images = []
    for t, _name, _cls, painter in TILES:
        seed = FLAG_TILES.get(t, t)
        rng = Rng(1000 + seed)
        c = Canvas(SIZE, SIZE, ss=4)
        painter(c, rng)
        img = c.image()
        add_grain(img, Rng(5000 + seed), 5)
        images.append(img)
    return images
