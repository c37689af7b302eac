"""Map 0, the town, and map 1, a small second map for the editor.

The town is a grid of three streets each way with pavements and crossings, a river on the
east side with three bridges, and blocks between the streets: a park at the start corner, two
hospitals, shops and a bar, the police station, the town square in the middle (where a
survival game starts, at pixel (2000, 2000)), houses, warehouses and docks."""

from .tiles import FRAME_ONLY

W = H = 80

GRASS, BRICK, ASPHALT, LANE_ACROSS, LANE_DOWN, PAVEMENT = 0, 1, 2, 3, 4, 5
CROSS_DOWN, CROSS_ACROSS, WOOD, HOSPITAL, POLICE_FLOOR, GRAVEL = 6, 7, 8, 9, 10, 11
WHITE_WALL, POLICE_WALL, ROOF, FLAT_ROOF, VENT_ROOF, HEDGE, TREE, SLATE = 12, 13, 14, 15, 16, 17, 18, 19
SHELF, BED, WATER, SAND, PLAZA, PARKING = 20, 21, 22, 25, 26, 27
HOSPITAL_SIGN, POLICE_SIGN, WINDOW_ACROSS, WINDOW_DOWN, RAILING, COUNTER = 28, 29, 30, 31, 32, 33
CRATES, WARNING, DUMPSTER, DOORMAT, FLOWERS, DRAIN, BENCH, LAMP, BARRIER = 34, 35, 38, 39, 40, 41, 42, 43, 44
PLANKS, HOSPITAL_EMBLEM, POLICE_EMBLEM, CARPET, CHECKER = 45, 46, 47, 50, 51

# Streets: (first, last) rows of the east-west streets and columns of the north-south ones.
STREET_ROWS = [(12, 14), (32, 34), (56, 58)]
STREET_COLS = [(14, 16), (34, 36), (58, 60)]
RIVER = (68, 71)

# Tiles that scripts use as one-time flags: they start as grass and a script turns them into
# the grass look-alike tile 48 once it has acted.
FLAG_INFORMANT = (0, 79)
FLAG_ALARM = (79, 54)
FLAG_NOTICE = (0, 54)


class Grid:
    def __init__(self, fill=GRASS):
        self.t = [[fill] * W for _ in range(H)]

    def set(self, x, y, v):
        if 0 <= x < W and 0 <= y < H:
            self.t[y][x] = v

    def get(self, x, y):
        return self.t[y][x]

    def fill(self, x0, y0, x1, y1, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, v)

    def building(self, x0, y0, x1, y1, wall, floor, doors=(), windows=4, sign=None):
        """Walls on the border with a window every [windows] tiles, [floor] inside, a doormat
        at each door; [sign] replaces the wall tiles at the middle of the top side."""
        self.fill(x0, y0, x1, y1, floor)
        for x in range(x0, x1 + 1):
            for y in (y0, y1):
                edge = (x - x0) % windows == windows // 2 and x0 < x < x1
                self.set(x, y, WINDOW_ACROSS if edge else wall)
        for y in range(y0, y1 + 1):
            for x in (x0, x1):
                edge = (y - y0) % windows == windows // 2 and y0 < y < y1
                self.set(x, y, WINDOW_DOWN if edge else wall)
        if sign is not None:
            mid = (x0 + x1) // 2
            for x in (mid - 3, mid + 3):
                self.set(x, y0, sign)
        for (x, y) in doors:
            self.set(x, y, DOORMAT)

    def rows(self):
        return ["".join(chr(65 + v) for v in row) for row in self.t]


def _streets(g):
    for (r0, r1) in STREET_ROWS:
        g.fill(0, r0 - 1, W - 1, r0 - 1, PAVEMENT)
        g.fill(0, r1 + 1, W - 1, r1 + 1, PAVEMENT)
    for (c0, c1) in STREET_COLS:
        g.fill(c0 - 1, 0, c0 - 1, H - 1, PAVEMENT)
        g.fill(c1 + 1, 0, c1 + 1, H - 1, PAVEMENT)
    g.fill(RIVER[0], 0, RIVER[1], H - 1, WATER)
    for (r0, r1) in STREET_ROWS:
        g.fill(0, r0, W - 1, r1, ASPHALT)
        for x in range(W):
            g.set(x, (r0 + r1) // 2, LANE_ACROSS)
        # The pavements end at the river: a bridge has railings instead.
        for x in range(RIVER[0], RIVER[1] + 1):
            g.set(x, r0 - 1, RAILING)
            g.set(x, r1 + 1, RAILING)
    for (c0, c1) in STREET_COLS:
        g.fill(c0, 0, c1, H - 1, ASPHALT)
        for y in range(H):
            g.set((c0 + c1) // 2, y, LANE_DOWN)
    for (r0, r1) in STREET_ROWS:
        for (c0, c1) in STREET_COLS:
            g.fill(c0, r0, c1, r1, ASPHALT)
            for y in range(r0, r1 + 1):
                g.set(c0 - 1, y, CROSS_ACROSS)
                g.set(c1 + 1, y, CROSS_ACROSS)
            for x in range(c0, c1 + 1):
                g.set(x, r0 - 1, CROSS_DOWN)
                g.set(x, r1 + 1, CROSS_DOWN)
        for (c0, c1) in STREET_COLS:
            g.set(c0 - 3, r0, DRAIN)
            g.set(c1 + 3, r1, DRAIN)


def _park(g):
    """The start corner: grass, a gravel path, trees and flowers."""
    g.fill(0, 0, 12, 10, GRASS)
    g.fill(0, 4, 12, 4, GRAVEL)
    g.fill(4, 0, 4, 10, GRAVEL)
    for (x, y) in ((1, 6), (2, 9), (11, 1), (12, 9), (6, 9)):
        g.set(x, y, TREE)
    g.fill(0, 7, 1, 7, FLOWERS)
    g.fill(10, 0, 10, 0, FLOWERS)
    g.set(6, 3, BENCH)
    g.set(2, 3, LAMP)


def _north_hospital(g):
    g.fill(18, 0, 32, 10, GRASS)
    g.fill(18, 10, 32, 10, PAVEMENT)
    g.fill(24, 10, 26, 10, PAVEMENT)
    g.building(19, 1, 31, 9, WHITE_WALL, HOSPITAL, doors=[(24, 9), (25, 9), (26, 9)],
               sign=HOSPITAL_SIGN)
    for x in (21, 23, 27, 29):
        g.set(x, 2, BED)
    g.fill(20, 6, 22, 6, COUNTER)
    g.set(25, 5, HOSPITAL_EMBLEM)
    g.set(30, 5, SHELF)
    g.fill(19, 0, 31, 0, HEDGE)


def _shops(g):
    g.fill(38, 0, 56, 10, PAVEMENT)
    # Grocery shop.
    g.building(38, 1, 46, 9, BRICK, WOOD, doors=[(42, 9)])
    for x in (40, 41, 43, 44):
        g.set(x, 3, SHELF)
        g.set(x, 5, SHELF)
    g.fill(39, 7, 40, 7, COUNTER)
    # The bar.
    g.building(48, 1, 56, 9, BRICK, CARPET, doors=[(52, 9)])
    g.fill(49, 3, 55, 3, COUNTER)
    g.fill(49, 2, 55, 2, SHELF)
    g.set(55, 8, CHECKER)
    g.set(49, 8, CHECKER)


def _parking_lot(g):
    g.fill(62, 0, 67, 10, PARKING)
    g.fill(62, 5, 67, 5, ASPHALT)
    g.set(62, 0, DUMPSTER)
    g.set(67, 10, LAMP)


def _docks(g, y0, y1, warehouse=True):
    g.fill(72, y0, 79, y1, PLANKS)
    if warehouse:
        g.fill(75, y0 + 1, 79, y1 - 2, FLAT_ROOF)
        g.set(77, y0 + 2, VENT_ROOF)
    g.set(72, y0, CRATES)
    g.set(73, y1, CRATES)


def _houses(g, x0, y0, x1, y1, roof):
    """A row of houses with gardens and hedges."""
    g.fill(x0, y0, x1, y1, GRASS)
    g.fill(x0, y0, x1, y0, HEDGE)
    for k, hx in enumerate(range(x0 + 1, x1 - 3, 6)):
        g.fill(hx, y0 + 2, hx + 3, y0 + 5, roof if k % 2 == 0 else SLATE)
        g.set(hx + 1, y0 + 6, GRAVEL)
        g.set(hx + 1, y0 + 7, GRAVEL)
        g.set(hx + 4, y0 + 2, TREE)


def _house_row(g, x0, x1, y, roofs):
    """Houses side by side with a gravel path each, on ground already laid."""
    for k, hx in enumerate(range(x0 + 1, x1 - 3, 6)):
        g.fill(hx, y, hx + 3, y + 3, roofs[k % len(roofs)])
        g.set(hx + 1, y + 4, GRAVEL)


def _apartments(g):
    g.fill(18, 16, 32, 30, GRAVEL)
    g.fill(19, 17, 31, 22, FLAT_ROOF)
    for x in (21, 25, 29):
        g.set(x, 19, VENT_ROOF)
    g.set(19, 24, DUMPSTER)
    g.set(20, 24, DUMPSTER)
    g.set(31, 24, CRATES)
    g.fill(19, 27, 31, 30, GRASS)
    g.set(22, 28, TREE)
    g.set(28, 28, TREE)
    g.set(25, 29, BENCH)


def _police_station(g):
    g.fill(38, 16, 56, 30, PAVEMENT)
    g.building(39, 17, 52, 27, POLICE_WALL, POLICE_FLOOR,
               doors=[(45, 27), (46, 27)], sign=POLICE_SIGN)
    g.set(45, 28, WARNING)
    g.set(46, 28, WARNING)
    g.set(45, 22, POLICE_EMBLEM)
    g.fill(41, 25, 43, 25, COUNTER)
    g.fill(48, 25, 50, 25, COUNTER)
    g.fill(40, 18, 40, 20, SHELF)
    # Holding cells along the top wall behind a low counter.
    g.fill(47, 18, 51, 18, CHECKER)
    g.fill(47, 19, 51, 19, COUNTER)
    g.fill(54, 16, 56, 30, PARKING)
    g.fill(54, 23, 56, 23, BARRIER)
    g.set(55, 23, PARKING)


def _square(g):
    g.fill(38, 36, 56, 54, PLAZA)
    g.fill(47, 44, 50, 47, WATER)
    for (x, y) in ((38, 36), (56, 36), (38, 54), (56, 54)):
        g.set(x, y, TREE)
    for (x, y) in ((46, 43), (51, 43), (46, 48), (51, 48)):
        g.set(x, y, LAMP)
    for (x, y) in ((44, 45), (53, 46), (48, 40), (49, 51)):
        g.set(x, y, BENCH)
    g.fill(38, 45, 39, 46, FLOWERS)
    g.fill(55, 45, 56, 46, FLOWERS)


def _riverside(g):
    g.fill(62, 16, 67, 30, GRASS)
    for (x, y) in ((63, 18), (66, 21), (63, 26), (66, 29)):
        g.set(x, y, TREE)
    g.set(65, 24, BENCH)
    g.fill(62, 36, 67, 54, SAND)
    g.fill(72, 36, 79, 54, GRASS)
    for (x, y) in ((74, 38), (78, 41), (75, 48), (77, 52)):
        g.set(x, y, TREE)
    g.fill(62, 60, 67, 79, SAND)
    g.fill(66, 60, 67, 79, PLANKS)


def _playground(g):
    g.fill(0, 36, 12, 54, GRASS)
    g.fill(3, 39, 9, 45, SAND)
    g.fill(0, 49, 12, 49, GRAVEL)
    for (x, y) in ((1, 37), (11, 37), (1, 53), (11, 53)):
        g.set(x, y, TREE)
    g.set(6, 47, BENCH)


def _south_hospital(g):
    g.fill(18, 60, 32, 79, GRAVEL)
    g.fill(18, 60, 32, 60, PAVEMENT)
    g.building(19, 61, 31, 71, WHITE_WALL, HOSPITAL, doors=[(24, 61), (25, 61), (26, 61)],
               sign=None)
    for x in (22, 28):
        g.set(x, 71, HOSPITAL_SIGN)
    for x in (21, 23, 27, 29):
        g.set(x, 70, BED)
    g.fill(28, 63, 30, 63, COUNTER)
    g.set(25, 66, HOSPITAL_EMBLEM)
    g.fill(18, 74, 32, 79, PARKING)
    g.fill(18, 76, 32, 76, ASPHALT)


def _industry(g):
    g.fill(38, 60, 56, 79, GRAVEL)
    g.fill(39, 68, 47, 72, FLAT_ROOF)
    g.set(43, 70, VENT_ROOF)
    g.fill(49, 61, 56, 66, FLAT_ROOF)
    g.set(52, 63, VENT_ROOF)
    for (x, y) in ((39, 61), (40, 61), (39, 62), (55, 70), (55, 71), (50, 78)):
        g.set(x, y, CRATES)
    g.set(46, 62, DUMPSTER)


def town():
    g = Grid()
    _park(g)
    _north_hospital(g)
    _shops(g)
    _parking_lot(g)
    _docks(g, 0, 10)
    _houses(g, 0, 16, 12, 30, ROOF)
    _apartments(g)
    _police_station(g)
    _riverside(g)
    _docks(g, 16, 30)
    _playground(g)
    _houses(g, 18, 36, 32, 54, ROOF)
    _houses(g, 18, 45, 32, 54, SLATE)
    _square(g)
    _houses(g, 0, 60, 12, 79, SLATE)
    _house_row(g, 0, 12, 68, [ROOF, SLATE])
    _house_row(g, 0, 12, 74, [SLATE, ROOF])
    _house_row(g, 0, 12, 25, [SLATE, ROOF])
    _south_hospital(g)
    _industry(g)
    _docks(g, 60, 79)
    _streets(g)
    for (x, y) in (FLAG_INFORMANT, FLAG_ALARM, FLAG_NOTICE):
        g.set(x, y, GRASS)
    return g


def editor_map():
    """Map 1: a walled yard with one of every tile type along the top, for the editor."""
    g = Grid(PAVEMENT)
    g.fill(0, 0, W - 1, 0, BRICK)
    g.fill(0, H - 1, W - 1, H - 1, BRICK)
    g.fill(0, 0, 0, H - 1, BRICK)
    g.fill(W - 1, 0, W - 1, H - 1, BRICK)
    from .tiles import TILES
    for t, _name, _cls, _p in TILES:
        if t not in FRAME_ONLY:
            g.set(2 + (t % 38) * 2, 2 + (t // 38) * 2, t)
    g.fill(10, 30, 69, 49, GRASS)
    g.fill(30, 36, 49, 43, WATER)
    return g


def map_text(grid):
    """The map file exactly as the game's map writer (the editor's F2) writes it: one line per
    row, top row first, the character of type + 65 per tile, each line ended by a line feed,
    and nothing else, so that saving a map nobody changed leaves its file as it was."""
    rows = grid.rows()
    assert len(rows) == H and all(len(row) == W for row in rows)
    return "".join(row + "\n" for row in rows)
