"""The level that map 0 is played as: the entity list, the actor definitions, the scripts and
the checks that keep it winnable.

A level is won when every NPC is dead and every corpse lies in a cryobin, so every NPC must be
one the player's bullets can hit (a positive team), with real health, standing where the
player can walk to, and a cryobin must be within reach of walkable ground."""

from . import sprites
from .tiles import FRAME_ONLY, WALK_BLOCKED

TILE = 48


def at(tx, ty, dx=4, dy=4):
    """The pixel position of a box [dx], [dy] inside tile (tx, ty)."""
    return (tx * TILE + dx, ty * TILE + dy)


START = (40, 40)
SURVIVAL_START = (2000, 2000)

# (keyword, tile x, tile y, fourth number); guns and power-ups take the top-left of a 32-pixel
# box, cryobins the top-left of their 128-pixel box and a rotation.
THINGS = [
    ("pistol", 3, 1), ("health", 1, 5), ("pill", 28, 7), ("health", 21, 4),
    ("revolver", 45, 7), ("shotgun", 54, 6), ("smg", 26, 25), ("ar", 55, 27),
    ("nailgun", 44, 75), ("pistol", 73, 25), ("pill", 52, 40), ("health", 22, 64),
    ("pill", 64, 50), ("health", 74, 70), ("shotgun", 9, 41), ("smg", 29, 48),
]
CRYOBINS = [((7, 0), 0), ((63, 3), 90), ((52, 49), 0), ((75, 43), 30), ((47, 74), 0)]
HOSPITALS = [(25, 7), (25, 64)]

POLICE_TIP = ("Police come running to gunfire, and\\shoot at trouble close by: a shot,\\"
              "a kill, a corpse carried. Hit them\\from afar, out of their sight.")
AREA_MESSAGES = [
    # (centre x, centre y, radius, text); the player's top-left corner must be inside. Where two
    # circles overlap only the first in the file acts, so the circles of different tips are kept
    # apart: the start tip stops short of the pistol tip.
    (144, 48, 57, "Stand on the pistol and press SPACE\\to take it. Left button fires,\\"
                  "R reloads."),
    (40, 40, 45, "Walk with W A S D or the arrow keys,\\aim with the mouse. A pistol lies\\"
                 "just east of here. H shows the\\controls again."),
    (400, 180, 120, "A cryobin. SPACE lifts a corpse;\\walk it next to the bin and it goes\\"
                    "in. Let nobody see you carry it.\\Hold I to count who is still alive."),
    # Where the streets leave the park: the first police are out there.
    (744, 240, 200, POLICE_TIP),
    (744, 624, 120, POLICE_TIP),
    (300, 624, 200, POLICE_TIP),
    (1224, 490, 70, "The hospital. If you die, you wake\\up in one of the town's hospitals."),
    # On the pavement south of the station door, clear of the station alarm's circle: where both
    # act, the message would replace the alarm's line in the next frame.
    (2230, 1478, 60, "The police station. Gunfire brings\\the officers running."),
]
AREA_SCRIPTS = [
    (2208, 1380, 40, "data/scripts/station_alarm.vesk"),
    (1848, 2200, 40, "data/scripts/notice_board.vesk"),
]
INERT_MARKERS = [
    ("light", 2232, 2088, 160), ("light", 2472, 2328, 160), ("areasound", 3300, 1800, 200),
    ("areasound", 2520, 220, 120), ("jailspawn", 2328, 880, 0), ("null", 0, 0, 0),
]


class Civilian:
    def __init__(self, tile, look, dialogue, heading=0, script=None, portrait=None):
        self.tile, self.look, self.dialogue, self.heading = tile, look, dialogue, heading
        self.script = script
        self.portrait = portrait if portrait is not None else sprites.civilian_portrait(look)


CIVILIANS = [
    Civilian((5, 8), 0, "Lovely night for a walk.\\They say it will snow again."),
    Civilian((10, 2), 3, "I lost my dog somewhere around\\here. Have you seen him?", 180),
    Civilian((22, 7), 4, "I have been waiting three hours\\for a doctor. Three hours!", 90),
    Civilian((28, 10), 1, "Visiting hours are over.\\Go home, stranger.", 270),
    Civilian((42, 6), 2, "We are out of bread.\\And milk. And everything."),
    Civilian((51, 5), 5, "Buy me a drink and I will tell you\\a secret. No? Suit yourself.", 270),
    # Outside the bar door, more than 300 pixels from the barfly before him: nearer, SPACE could
    # reach both, and the barfly, first in file order, would answer for him.
    Civilian((55, 10), 0, "This town used to be quiet.", 180),
    Civilian((65, 8), 4, "Somebody scratched my car.\\If I ever find out who..."),
    Civilian((73, 6), 1, "The river never freezes here.\\Something keeps it warm.", 180),
    Civilian((9, 24), 2, "Keep off my lawn, please."),
    Civilian((24, 26), 5, "", 90, script="data/scripts/informant.vesk",
             portrait=sprites.PORTRAIT_INFORMANT),
    Civilian((44, 30), 3, "I am reporting a stolen bicycle.\\Again.", 90),
    Civilian((40, 38), 0, "The fountain is lovely at night."),
    Civilian((45, 50), 1, "Did you hear shots just now?\\No? Must be the cold.", 90),
    Civilian((54, 40), 4, "I feed the pigeons every day.\\Where did they all go?", 180),
    Civilian((64, 45), 5, "Best beach in town.\\Also the only one."),
    Civilian((76, 48), 2, "I come here to be alone.\\Mostly it works.", 180),
    Civilian((20, 43), 3, "My neighbour keeps strange hours.\\Always carrying big bags."),
    Civilian((24, 67), 4, "The food here is terrible,\\but the nurses are kind.", 90),
    Civilian((41, 65), 5, "Night shift at the warehouse.\\Nothing ever happens here."),
]
POLICE = [((46, 23), 90), ((42, 21), 0), ((49, 30), 270), ((48, 38), 0), ((73, 28), 180),
          ((30, 78), 90)]

CIVILIAN_HP = 60
POLICE_HP = 120


def actor_definition(fields):
    return "".join("%s=%s\n" % (k, v) for k, v in fields)


def civilian_def(c):
    x, y = at(*c.tile)
    fields = [("isAI", 1), ("isCop", 0), ("hasScript", 1 if c.script else 0)]
    if c.dialogue:
        fields.append(("dialogue", c.dialogue))
    fields += [("runAwayAngle", 20 + c.look * 4), ("state", 0), ("targetX", 0), ("targetY", 0)]
    if c.script:
        fields.append(("script", c.script))
    fields += [("hp", CIVILIAN_HP), ("max_hp", CIVILIAN_HP), ("level", 1), ("heading", c.heading),
               ("numSprites", sprites.FRAMES_PER_LOOK),
               ("startSprite", sprites.civilian_start_sprite(c.look)),
               ("portrait", c.portrait), ("x", x), ("y", y), ("team", 1)]
    return actor_definition(fields)


def police_def(tile, heading):
    x, y = at(*tile)
    # Every sprite and team key is written: a missing one would store 0 over the officer's own
    # walk cycle, portrait and team.
    fields = [("isAI", 1), ("isCop", 1), ("hasScript", 0), ("runAwayAngle", 17), ("state", 0),
              ("targetX", 0), ("targetY", 0), ("hp", POLICE_HP), ("max_hp", POLICE_HP),
              ("level", 1), ("heading", heading), ("numSprites", 3), ("startSprite", 29),
              ("portrait", sprites.PORTRAIT_POLICE), ("x", x), ("y", y), ("team", 2)]
    return actor_definition(fields)


def actor_files():
    out = [civilian_def(c) for c in CIVILIANS]
    out += [police_def(t, h) for t, h in POLICE]
    return out


def actor_boxes():
    """(x, y, is_police) of every NPC."""
    boxes = [at(*c.tile) + (False,) for c in CIVILIANS]
    boxes += [at(*t) + (True,) for t, _h in POLICE]
    return boxes


def cryobin_boxes():
    return [(tx * TILE, ty * TILE) for (tx, ty), _r in CRYOBINS]


def pickup_boxes():
    return [(kind, tx * TILE + 8, ty * TILE + 8) for kind, tx, ty in THINGS]


def entities_text():
    lines = ["# Cryobin 2: everything that stands or lies in the town, and its triggers.",
             "# Player start (the game places the player itself; this marks it).",
             "spawn %d %d 0" % START]
    lines.append("# Guns, pills and health packs: top-left corner of a 32-pixel box.")
    for kind, x, y in pickup_boxes():
        lines.append("%s %d %d 0" % (kind, x, y))
    lines.append("# Cryobins: top-left corner of a 128-pixel box, then the turn in degrees.")
    for (x, y), (_t, r) in zip(cryobin_boxes(), CRYOBINS):
        lines.append("cryobin %d %d %d" % (x, y, r))
    lines.append("# Where the player wakes up after dying.")
    for tx, ty in HOSPITALS:
        lines.append("hospitalspawn %d %d 0" % (tx * TILE, ty * TILE))
    lines.append("# Messages and scripts while the player walks inside a circle.")
    for x, y, r, text in AREA_MESSAGES:
        lines.append("areamessage %d %d %d %s" % (x, y, r, text))
    for x, y, r, path in AREA_SCRIPTS:
        lines.append("areascript %d %d %d %s" % (x, y, r, path))
    lines.append("# Markers the game keeps but does not act on.")
    for kind, x, y, r in INERT_MARKERS:
        lines.append("%s %d %d %d" % (kind, x, y, r))
    for line in lines:
        assert line.strip(), "a blank line would end the entity list"
        assert len(line) <= 199, "entity line too long: " + line
        assert "\t" not in line
    return "\n".join(lines) + "\n"


# --- checks ------------------------------------------------------------------------------

def walk_solid(grid, px, py):
    if px < 0 or py < 0 or px >= 80 * TILE or py >= 80 * TILE:
        return True
    return grid.get(int(px) // TILE, int(py) // TILE) in WALK_BLOCKED


def box_hits_cryobin(x, y):
    for cx, cy in cryobin_boxes():
        if not (y > cy + 128 or cy > y + 48 or x > cx + 128 or cx > x + 48):
            return True
    return False


def box_blocked(grid, x, y, with_cryobins=True):
    """The game's actor box test: four points 40 pixels apart, then the cryobin boxes."""
    if x < 0 or y < 0:
        return True
    for px, py in ((x, y), (x + 40, y), (x, y + 40), (x + 40, y + 40)):
        if walk_solid(grid, px, py):
            return True
    return with_cryobins and box_hits_cryobin(x, y)


def reachable_tiles(grid, start):
    """Tiles whose top-left box the player can reach from [start], 4-connected."""
    seen = set()
    todo = [(start[0] // TILE, start[1] // TILE)]
    while todo:
        tx, ty = todo.pop()
        if (tx, ty) in seen or not (0 <= tx < 80 and 0 <= ty < 80):
            continue
        if box_blocked(grid, tx * TILE, ty * TILE):
            continue
        seen.add((tx, ty))
        todo += [(tx + 1, ty), (tx - 1, ty), (tx, ty + 1), (tx, ty - 1)]
    return seen


def check(grid, tile_count):
    problems = []
    for y in range(80):
        for x in range(80):
            t = grid.get(x, y)
            if t >= tile_count or t in FRAME_ONLY:
                problems.append("tile (%d, %d) has type %d" % (x, y, t))
    reach = reachable_tiles(grid, START)
    if box_blocked(grid, *START):
        problems.append("the start box is blocked")

    def tile_of(x, y):
        return (int(x) // TILE, int(y) // TILE)
    for x, y, police in actor_boxes():
        if box_blocked(grid, x, y):
            problems.append("actor at (%d, %d) is blocked" % (x, y))
        elif tile_of(x, y) not in reach:
            problems.append("actor at (%d, %d) cannot be reached" % (x, y))
    for tx, ty in HOSPITALS:
        if box_blocked(grid, tx * TILE, ty * TILE) or (tx, ty) not in reach:
            problems.append("hospital spawn at tile (%d, %d) is unusable" % (tx, ty))
    for kind, x, y in pickup_boxes():
        if tile_of(x + 16, y + 16) not in reach:
            problems.append("%s at (%d, %d) cannot be reached" % (kind, x, y))
    for cx, cy in cryobin_boxes():
        ccx, ccy = cx + 64, cy + 64
        if not any((tx * TILE - ccx) ** 2 + (ty * TILE - ccy) ** 2 <= 17000 for tx, ty in reach):
            problems.append("cryobin at (%d, %d) cannot be reached" % (cx, cy))
        for x, y, _p in actor_boxes():
            if box_hits_cryobin(x, y):
                problems.append("cryobin at (%d, %d) overlaps an actor" % (cx, cy))
    if box_hits_cryobin(*START):
        problems.append("a cryobin overlaps the start")
    sx, sy = SURVIVAL_START
    if box_blocked(grid, sx, sy, with_cryobins=False):
        problems.append("the survival start is blocked")
    return problems + hidden_by_tips(grid) + overlapping_triggers()


def overlapping_triggers():
    """Circles that take the place of another where both hold the player: an area message or
    area script over an earlier one of its kind with another text or script (only the first
    acts), and an area script over an area message (the message replaces what it says)."""
    def overlap(a, b):
        return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 <= (a[2] + b[2]) ** 2
    problems = []
    for name, circles in (("area message", AREA_MESSAGES), ("area script", AREA_SCRIPTS)):
        for k, later in enumerate(circles):
            for earlier in circles[:k]:
                if later[3] != earlier[3] and overlap(later, earlier):
                    problems.append("the %s at (%d, %d) overlaps the one at (%d, %d)"
                                    % (name, later[0], later[1], earlier[0], earlier[1]))
    for script in AREA_SCRIPTS:
        for message in AREA_MESSAGES:
            if overlap(script, message):
                problems.append("the area script at (%d, %d) overlaps the area message at "
                                "(%d, %d)" % (script[0], script[1], message[0], message[1]))
    return problems


# The talk box in world pixels relative to the player's corner cut to whole pixels: the panel's
# screen box (W - 258, H - 130, 256 x 128 on an 800 x 600 screen) around a camera on the
# centre of the player's box.
TALK_BOX = (800 - 258 - 400 + 24, 600 - 130 - 300 + 24, 256 - 2, 128 - 2)


def hidden_by_tips(grid):
    """Guns, power-ups and cryobins (what the tips talk about) that a tip's box hides from a
    player who stands where the tip shows (inside its circle, where no earlier tip acts)."""
    reach = reachable_tiles(grid, START)
    things = [(kind, x, y, 32) for kind, x, y in pickup_boxes()]
    things += [("cryobin", x, y, 128) for x, y in cryobin_boxes()]
    problems = []
    for k, (cx, cy, r, _text) in enumerate(AREA_MESSAGES):
        earlier = AREA_MESSAGES[:k]
        hits = set()
        for py in range(cy - r, cy + r + 1, 4):
            for px in range(cx - r, cx + r + 1, 4):
                if (px - cx) ** 2 + (py - cy) ** 2 > r * r or px < 0 or py < 0:
                    continue
                if any((px - ex) ** 2 + (py - ey) ** 2 <= er * er for ex, ey, er, _t in earlier):
                    continue
                if box_blocked(grid, px, py) or ((px + 24) // TILE, (py + 24) // TILE) not in reach:
                    continue
                left, top = px + TALK_BOX[0], py + TALK_BOX[1]
                right, bottom = left + TALK_BOX[2], top + TALK_BOX[3]
                for kind, x, y, size in things:
                    if not (x > right or x + size < left or y > bottom or y + size < top):
                        hits.add("the tip at (%d, %d) hides the %s at (%d, %d)" % (cx, cy, kind, x, y))
        problems += sorted(hits)
    return problems


def survival_ring_open(grid):
    """Share of points 500 to 749 pixels from the survival start that are walkable."""
    import math
    total = open_ = 0
    for d in range(500, 750, 50):
        for a in range(0, 360, 5):
            x = SURVIVAL_START[0] + math.cos(math.radians(a)) * d
            y = SURVIVAL_START[1] - math.sin(math.radians(a)) * d
            total += 1
            open_ += 0 if walk_solid(grid, x, y) else 1
    return open_ / float(total)
