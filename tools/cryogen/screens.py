"""The big pictures of the main sprite set: the menu's title emblem and corner art, the talk
panel, the credits background and the help screen with the controls."""

from PIL import Image, ImageFont

from . import items, people
from .canvas import SANS, SANS_BOLD, Canvas, mix, rgba

NIGHT = (14, 22, 40)
FROST = (150, 215, 245)


def _font(path, size, ss):
    return ImageFont.truetype(path, int(size * ss))


def title():
    """The round title emblem that drifts and turns on the menu (256 x 256)."""
    c = Canvas(256, 256)
    c.blur_layer(lambda o: o.circle(128, 128, 122, fill=rgba(FROST, 170)), 5)
    c.circle(128, 128, 118, fill=(20, 36, 64), outline=(230, 245, 255), width=5)
    c.circle(128, 128, 104, outline=rgba(FROST, 200), width=2)
    items.snowflake(c, 128, 128, 92, rgba((120, 180, 230), 110), 7)
    big = _font(SANS_BOLD, 44, c.ss)
    huge = _font(SANS_BOLD, 92, c.ss)
    c.text(128 + 2, 100 + 2, "CRYOBIN", big, (0, 0, 0, 170), anchor="mm")
    c.text(128, 100, "CRYOBIN", big, (240, 248, 255), anchor="mm")
    c.text(128 + 3, 168 + 3, "2", huge, (0, 0, 0, 170), anchor="mm")
    c.text(128, 168, "2", huge, (210, 40, 48), anchor="mm")
    return c.image()


def menu_cryobin():
    """Menu corner art: a cryobin breathing frost (128 x 128)."""
    c = Canvas(128, 128)
    bin_img = items.cryobin(1).resize((104, 104), Image.LANCZOS)
    c.img.alpha_composite(bin_img.resize((104 * c.ss, 104 * c.ss), Image.LANCZOS),
                          (12 * c.ss, 18 * c.ss))
    c.blur_layer(lambda o: [o.circle(40 + k * 24, 14 + (k % 2) * 6, 13, fill=(230, 245, 255, 110))
                            for k in range(3)], 4)
    return c.image()


def menu_gunman():
    """Menu corner art: the player, seen from above, gun raised (128 x 128)."""
    c = Canvas(128, 128)
    c.blur_layer(lambda o: o.circle(64, 64, 56, fill=(210, 40, 48, 110)), 6)
    c.circle(64, 64, 54, fill=(30, 30, 40, 200), outline=(230, 245, 255), width=3)
    fig = people.figure(people.PLAYER, 0, firing=True)
    c.img.alpha_composite(fig.resize((112 * c.ss, 112 * c.ss), Image.LANCZOS),
                          (6 * c.ss, 8 * c.ss))
    return c.image()


def talk_panel():
    """The talk box (256 x 128): the portrait goes at (100, 4), the text from (4, 72)."""
    c = Canvas(256, 128)
    c.rect(0, 0, 256, 128, fill=(10, 18, 34, 215), radius=10)
    c.rect(1.5, 1.5, 254.5, 126.5, outline=rgba(FROST, 230), width=2, radius=9)
    c.rect(97, 1, 167, 71, fill=(4, 8, 16, 230), radius=4)
    c.rect(97, 1, 167, 71, outline=rgba(FROST, 255), width=2, radius=4)
    c.line([(8, 69), (92, 69)], rgba(FROST, 120), 1)
    c.line([(172, 69), (248, 69)], rgba(FROST, 120), 1)
    for x, y, r in ((20, 30, 9), (60, 20, 6), (200, 28, 8), (236, 44, 5)):
        items.snowflake(c, x, y, r, rgba(FROST, 60), 1.2)
    return c.image()


def _skyline(c, rng, w, h, ground):
    x = 0
    while x < w:
        bw = rng.uniform(60, 150)
        bh = rng.uniform(90, 260)
        tone = mix((22, 30, 52), (34, 44, 70), rng.random())
        c.rect(x, ground - bh, x + bw, ground, fill=tone)
        for wy in range(int(ground - bh + 14), int(ground - 16), 26):
            for wx in range(int(x + 10), int(x + bw - 14), 22):
                if rng.random() < 0.35:
                    c.rect(wx, wy, wx + 9, wy + 12, fill=(236, 204, 120, 200))
        x += bw + rng.uniform(4, 20)


def _snow(c, rng, w, h, count):
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(0.8, 2.6)
        c.circle(x, y, r, fill=(240, 248, 255, int(rng.uniform(90, 220))))


def _wide(c):
    """Full-screen pictures are laid out on 800 x 600 and stored at 1024 x 512, the texture
    size the game's loader would scale them to anyway."""
    return c.image().resize((1024, 512), Image.LANCZOS)


def credits_background(rng):
    c = Canvas(800, 600, ss=2)
    for y in range(0, 600, 4):
        c.rect(0, y, 800, y + 4, fill=mix((4, 8, 20), (28, 48, 84), y / 600.0))
    c.blur_layer(lambda o: o.circle(640, 120, 60, fill=(220, 236, 255, 120)), 30)
    c.circle(640, 120, 34, fill=(232, 240, 250))
    _skyline(c, rng, 800, 600, 600)
    c.rect(0, 560, 800, 600, fill=(200, 214, 230))
    _snow(c, rng, 800, 600, 260)
    c.rect(0, 0, 800, 600, fill=(0, 0, 0, 70))
    return _wide(c)


KEYS = [
    (["W", "A", "S", "D"], "or the arrow keys: walk"),
    (["Mouse"], "aim"),
    (["Left button"], "fire"),
    (["R"], "or the right button: reload"),
    (["SPACE"], "take a gun or power-up; in the story also"),
    ([], "pick up or drop a corpse, and talk to people"),
    (["I"], "hold, in the story: people left, corpses left, stored"),
    (["H"], "this help"),
    (["F2"], "screenshot"),
    (["`"], "console"),
    (["Esc"], "back to the menu"),
]

# The help comes up at the start of both games: each line says which game it is about.
GOAL = [
    ("STORY", "Leave nobody alive in town, and hide every corpse in a cryobin:"),
    ("", "walk a body next to one (the arrow points to the nearest one)."),
    ("", "Shots, and bodies seen carried, alarm people: civilians run, police shoot."),
    ("", "Pills slow time, health packs heal; die, and you wake up in a hospital."),
    ("SURVIVAL", "The police keep coming. Stay alive as long as you can."),
]
GOAL_LINE = 21

# What only the story game has: a survival game has no cryobins, corpses to carry, hospitals,
# power-ups or people to talk to.
STORY_ONLY = ("cryobin", "corpse", "body", "hospital", "pill", "health", "talk", "people")


def check_help_holds_for_both_games():
    """Every line that speaks of the story's things says that it is about the story."""
    story = False
    for caps, text in KEYS:
        story = "in the story" in text or (not caps and story)
        for word in STORY_ONLY:
            assert word not in text.lower() or story, "help line not for survival: %r" % text
    for game, text in GOAL:
        story = game == "STORY" or (game == "" and story)
        for word in STORY_ONLY:
            assert word not in text.lower() or story, "help line not for survival: %r" % text

def _keycap(c, x, y, label, font):
    w = max(30, 12 + len(label) * 10)
    c.rect(x, y + 3, x + w, y + 29, fill=(0, 0, 0, 160), radius=5)
    c.rect(x, y, x + w, y + 26, fill=(226, 236, 246), radius=5, outline=(60, 80, 110), width=2)
    c.text(x + w / 2, y + 13, label, font, (20, 30, 50), anchor="mm")
    return w


def help_screen():
    check_help_holds_for_both_games()
    c = Canvas(800, 600, ss=2)
    c.rect(0, 0, 800, 600, fill=(4, 8, 18, 170))
    c.rect(40, 20, 760, 580, fill=(12, 22, 42, 235), radius=18)
    c.rect(40, 20, 760, 580, outline=rgba(FROST, 255), width=3, radius=18)
    head = _font(SANS_BOLD, 32, c.ss)
    label = _font(SANS_BOLD, 14, c.ss)
    body = _font(SANS, 17, c.ss)
    small = _font(SANS, 15, c.ss)
    c.text(400, 54, "HOW TO PLAY", head, (240, 248, 255), anchor="mm")
    c.line([(120, 80), (680, 80)], rgba(FROST, 160), 2)
    y = 94
    for caps, text in KEYS:
        x = 90
        for cap in caps:
            x += _keycap(c, x, y, cap, label) + 6
        c.text(270, (y + 13) if caps else (y + 4), text, body, (230, 238, 246), anchor="lm")
        y += 31 if caps else 22
    y += 6
    bottom = y + 12 + len(GOAL) * GOAL_LINE
    c.rect(70, y, 730, bottom, fill=(30, 54, 90, 200), radius=10)
    for k, (game, line) in enumerate(GOAL):
        row = y + 6 + GOAL_LINE // 2 + k * GOAL_LINE
        c.text(84, row, game, label, (250, 210, 80), anchor="lm")
        c.text(170, row, line, small, (236, 244, 250), anchor="lm")
        assert 170 + small.getlength(line) / c.ss <= 722, "help line too wide: %r" % line
    assert bottom <= 552, "the help does not fit above its last line"
    c.text(400, 566, "Press any key to play", _font(SANS_BOLD, 22, c.ss), (250, 210, 80),
           anchor="mm")
    items.snowflake(c, 86, 54, 18, rgba(FROST, 200), 2.4)
    items.snowflake(c, 714, 54, 18, rgba(FROST, 200), 2.4)
    return _wide(c)

