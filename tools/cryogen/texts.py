"""The text files of the data set: scripts, cinema scenes, credits, notices, physics.

Scripts use tiles as one-time flags (a run starts from a fresh script state, so nothing else
survives between runs): each flag tile starts as grass and the script turns it into the grass
look-alike tile once it has acted."""

from . import level, sprites, town
from .tiles import FLAG_TILES

FLAG_SET = [t for t, look in FLAG_TILES.items() if look == town.GRASS][0]

# Texts the talk box shows from scripts; an at sign starts a new line.
INFORMANT_FIRST = ("Psst. Looking for somewhere cold?@There is a cryobin on the east bank."
                   "@Let me show you.")
INFORMANT_LATER = ("Cryobins: the park, the lot by the@river, the town square, the east bank"
                   "@and the yard behind the warehouses.")
EAST_BANK = "Over the bridge, on the east bank.@Nobody walks there after dark."
ALARM = "Dispatch to all units: a stranger@is hanging around the station."
WIN_LINES = [
    (0, "Quiet at last.@Every bin is full."),
    (2, "Evening, citizen.@Seen anything odd tonight?"),
    (0, "Not a thing, officer.@Not a single thing."),
]
SAY_TEXTS = [INFORMANT_FIRST, INFORMANT_LATER, EAST_BANK, ALARM] + [t for _p, t in WIN_LINES]

EAST_BANK_BIN = level.cryobin_boxes()[3]


def informant():
    fx, fy = town.FLAG_INFORMANT
    return """// The informant: the first talk shows the cryobin on the east bank, later ones list
// every cryobin in town.
if (getTile({fx}, {fy}) == {grass}) {{
    changeTile({fx}, {fy}, {flag});
    playCinema("data/cinema/east_bank.vesk");
}} else {{
    say({portrait}, "{later}");
}}
""".format(fx=fx, fy=fy, grass=town.GRASS, flag=FLAG_SET, portrait=sprites.PORTRAIT_INFORMANT,
           later=INFORMANT_LATER)


def east_bank():
    """The informant's scene: he speaks where he stands, then the camera shows the cryobin on
    the east bank. A scene draws only its own actors, so he is added to it."""
    informant = [c for c in level.CIVILIANS if c.script][0]
    ix, iy = level.at(*informant.tile)
    x, y = EAST_BANK_BIN
    return """# The informant shows the cryobin on the east bank, then play goes on.
snapCamera({cx}, {cy});
var informant = npcAdd({sprite}, {frames}, {ix}, {iy});
npcTurn(informant, {fx}, {iy});
sayLock({portrait}, "{first}");
snapCamera({bx}, {by});
sayLock({portrait}, "{text}");
done();
""".format(cx=ix + 24, cy=iy + 24, sprite=sprites.civilian_start_sprite(informant.look),
           frames=sprites.FRAMES_PER_LOOK, ix=ix, iy=iy, fx=ix + 200,
           portrait=sprites.PORTRAIT_INFORMANT, first=INFORMANT_FIRST, bx=x + 64, by=y + 64,
           text=EAST_BANK)


def station_alarm():
    fx, fy = town.FLAG_ALARM
    return """// In front of the police station: the first visit switches on the warning lights.
if (getTile({fx}, {fy}) == {grass}) {{
    changeTile({fx}, {fy}, {flag});
    var x;
    for (x = 44; x <= 47; x += 1) {{
        changeTile(x, 29, {warning});
    }}
    say(2, "{text}");
}}
""".format(fx=fx, fy=fy, grass=town.GRASS, flag=FLAG_SET, warning=town.WARNING, text=ALARM)


def notice_board():
    fx, fy = town.FLAG_NOTICE
    return """// The notice board on the square: the town's notices scroll by, once.
if (getTile({fx}, {fy}) == {grass}) {{
    changeTile({fx}, {fy}, {flag});
    scrollyText("data/texts/notices.txt", 23);
}}
""".format(fx=fx, fy=fy, grass=town.GRASS, flag=FLAG_SET)


def win():
    lines = [
        "# The win scene: morning on the town square, the player and one officer who came late;",
        "# the officer falls, and the player walks off alone.",
        "snapCamera(2000, 2000);",
        "var hero = npcAdd(0, 3, 1880, 1976);",
        "var cop = npcAdd(29, 3, 2300, 1976);",
        "npcTurn(hero, 2300, 2000);",
        "npcTurn(cop, 1880, 2000);",
        'sayLock(%d, "%s");' % WIN_LINES[0],
        "lockWalk(cop, 2040, 1976);",
        'sayLock(%d, "%s");' % WIN_LINES[1],
        'sayLock(%d, "%s");' % WIN_LINES[2],
        "npcKill(cop);",
        "playSample(8, 0);",
        "lockWalk(hero, 1880, 1800);",
        "scrollCamera(2000, 1880);",
        "done();",
    ]
    return "\n".join(lines) + "\n"


SCRIPTS = {
    "data/scripts/informant.vesk": informant,
    "data/scripts/station_alarm.vesk": station_alarm,
    "data/scripts/notice_board.vesk": notice_board,
    "data/cinema/east_bank.vesk": east_bank,
    "data/cinema/win.vesk": win,
}

CREDITS = [
    "CRYOBIN 2",
    "",
    "A quiet town. A cold night.",
    "Nobody saw a thing.",
    "",
    "",
    "GAME AND ENGINE",
    "The Cryobin 2 team",
    "",
    "VESKSCRIPT",
    "The script language that runs the talk,",
    "the triggers and the scenes",
    "",
    "TOWN, PEOPLE AND PICTURES",
    "Drawn by the content generator in tools/",
    "",
    "SOUNDS AND MUSIC",
    "Synthesised by the same generator",
    "",
    "LETTERS",
    "Rendered from the DejaVu fonts",
    "",
    "",
    "No citizens were harmed",
    "outside of this game.",
    "",
    "",
    "Thanks for playing.",
]

NOTICES = [
    "TOWN NOTICES",
    "",
    "Lost: small brown dog, answers to Biscuit.",
    "Ask at the park.",
    "",
    "The hospital asks visitors to leave",
    "before midnight.",
    "",
    "Ice on the bridges. Walk with care.",
    "",
    "Warehouse night shift wanted.",
    "No questions asked.",
    "",
    "The police remind you:",
    "report anything odd at the station.",
]

PHYSICS = [("PLAYER_SPEED", 2750), ("SLOWMO_MULTIPLIER", 18), ("FRICTION_MULTIPLIER", 10),
           ("BULLET_SPEED_MULTIPLIER", 10)]


def physics():
    return "".join("%s=%d\n" % kv for kv in PHYSICS)


def lines_file(lines):
    for line in lines:
        assert "\\" not in line and len(line) < 200
    return "\n".join(lines) + "\n"
