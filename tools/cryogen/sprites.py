"""The main sprite set and the portraits.

The game draws many sprites by fixed index (the player's walk cycle from 0, the crosshair at
13, the cryobins at 37 to 39, ...), and a set ends at its first missing number, so every index
up to the last one must exist. MAIN lists them all, with the size each image is stored at."""

from . import items, people, screens
from .rng import Rng

# The civilian walk cycles follow the fixed indices, three frames per look.
FIRST_CIVILIAN_SPRITE = 45
FRAMES_PER_LOOK = 3


def civilian_start_sprite(look):
    return FIRST_CIVILIAN_SPRITE + look * FRAMES_PER_LOOK


def _main_table():
    t = {}
    for f in range(3):
        t[f] = ("player walking, frame %d" % f, lambda f=f: people.figure(people.PLAYER, f))
    t[3] = ("player firing", lambda: people.figure(people.PLAYER, 0, firing=True))
    t[4] = ("alert sign (spare, for scripts)", items.alert_icon)
    t[5] = ("snowflake (spare, for scripts)", items.snowflake_sprite)
    t[6] = ("menu title emblem", screens.title)
    t[7] = ("health pip, empty", lambda: items.pip(False))
    t[8] = ("health pip, full", lambda: items.pip(True))
    t[9] = ("bullet", items.bullet)
    for k in range(3):
        t[10 + k] = ("blood drop %d" % (k + 1), lambda k=k: items.blood(Rng(300 + k), k))
    t[13] = ("crosshair", items.crosshair)
    t[14] = ("shotgun", items.shotgun)
    t[15] = ("submachine gun", items.smg)
    t[16] = ("revolver", items.revolver)
    t[17] = ("civilian corpse", lambda: people.corpse(people.CIVILIAN_CORPSE))
    t[18] = ("talk panel", screens.talk_panel)
    t[19] = ("menu art: cryobin", screens.menu_cryobin)
    t[20] = ("menu art: gunman", screens.menu_gunman)
    t[21] = ("speech bubble (spare, for scripts)", items.speech_icon)
    t[22] = ("micro assault rifle", items.micro_ar)
    t[23] = ("credits background", lambda: screens.credits_background(Rng(23)))
    t[24] = ("bullet hole", items.bullet_hole)
    t[25] = ("spent casing", items.casing)
    t[26] = ("slow-motion pill and dial", items.pill)
    t[27] = ("nail", items.nail)
    t[28] = ("nailgun", items.nailgun)
    for f in range(3):
        t[29 + f] = ("police walking, frame %d" % f, lambda f=f: people.figure(people.POLICE, f))
    t[32] = ("police firing", lambda: people.figure(people.POLICE, 0, firing=True))
    t[33] = ("police corpse", lambda: people.corpse(people.POLICE, police=True))
    t[34] = ("health pack", items.health_pack)
    t[35] = ("pistol", items.pistol)
    t[36] = ("skull icon", items.skull)
    for s in range(3):
        t[37 + s] = ("cryobin, step %d" % s, lambda s=s: items.cryobin(s))
    t[40] = ("frost cloud", lambda: items.frost_cloud(Rng(40)))
    t[41] = ("people-left icon", items.person_icon)
    t[42] = ("corpses-stored icon", items.stored_icon)
    t[43] = ("help screen", screens.help_screen)
    t[44] = ("cryobin arrow", items.arrow)
    for look in range(len(people.CIVILIANS)):
        for f in range(FRAMES_PER_LOOK):
            t[civilian_start_sprite(look) + f] = (
                "civilian look %d, frame %d" % (look, f),
                lambda look=look, f=f: people.figure(people.CIVILIANS[look], f))
    return t


MAIN = _main_table()
assert sorted(MAIN) == list(range(len(MAIN))), "the main sprite set has a gap"


def make_main():
    return [MAIN[i][1]() for i in range(len(MAIN))]


# Portraits: 0 the player, 1 the informant, 2 the police, 3 the voice of the area messages,
# then one per civilian look.
PORTRAIT_INFORMANT = 1
PORTRAIT_POLICE = 2
PORTRAIT_GUIDE = 3
FIRST_LOOK_PORTRAIT = 4

INFORMANT = people.Look(body=(92, 76, 60), hair=(50, 40, 30), skin=people.SKIN[1],
                        hat="cap", hat_colour=(60, 60, 66))
GUIDE = people.Look(body=(40, 60, 80), hair=(30, 24, 20), skin=people.SKIN[0],
                    trim=(120, 200, 240))

EXPRESSIONS = ["smile", "worried", "plain", "smile", "worried", "plain"]
BACKGROUNDS = [(150, 90, 80), (170, 150, 70), (80, 130, 90), (120, 90, 140), (120, 120, 120),
               (70, 130, 140)]


def civilian_portrait(look):
    return FIRST_LOOK_PORTRAIT + look


def make_portraits():
    out = [
        people.portrait(people.PLAYER, (70, 70, 90)),
        people.portrait(INFORMANT, (90, 80, 70), glasses=True, beard=True),
        people.portrait(people.POLICE, (60, 80, 130), "angry"),
        people.portrait(GUIDE, (40, 90, 120), "smile", headset=True),
    ]
    for look, style in enumerate(people.CIVILIANS):
        out.append(people.portrait(style, BACKGROUNDS[look], EXPRESSIONS[look]))
    return out
