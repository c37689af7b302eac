// The map editor: painting, rectangle fills, the palette, the camera, the coordinate line and
// the key list, map files through F1 and F2, and leaving.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/NolBitmapFont.h"
#include "resources/SpriteManager.h"
#include "tests/support/FixtureData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedPlatform.h"
#include "world/Map.h"

namespace cryotest {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// A map file whose tile (column, row) has the type [typeAt](column, row).
template <typename F>
std::string mapText(F typeAt) {
  std::string text;
  // Each row becomes Map::kSize letters and a newline, with type t written as the letter 'A' + t.
  // So type 3 is 'D', as the F2 test reads back.
  for (int row = 0; row < Map::kSize; row++) {
    for (int column = 0; column < Map::kSize; column++)
      text += static_cast<char>('A' + typeAt(column, row));
    text += '\n';
  }
  return text;
}

// Map 0 is ground with one type-2 tile in its corner, so that a reload of it shows.
const std::string kMap0 = mapText([](int c, int r) { return c == 0 && r == 0 ? 2 : 0; });
// Tile (c, r) of map 1 has type (c + r) % 10, so tile (3, 4) is 7 and tile (10, 10) is 0, which
// the F1 test checks.
const std::string kMap1 = mapText([](int c, int r) { return (c + r) % 10; });

// Every test starts from a fresh editor state and a known set of map files: map0.dat rewritten
// with kMap0, and map1.dat and map2.dat absent. F1 and F2 then find the files their expectations
// assume.
class EditorTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game->editor.reset();
    game->quitLoop = false;
    // With no frame time, any held scroll key moves the camera by nothing, so clicks land where
    // the test put the camera.
    game->frameDelta = 0.0f;
    writeFile("data/map0.dat", kMap0);
    std::remove("data/map1.dat");
    std::remove("data/map2.dat");
  }
  void TearDown() override {
    std::remove("data/map1.dat");
    std::remove("data/map2.dat");
  }

  Map& map() { return *game->map; }

  // Every tile of the map, row by row.
  std::vector<int> tilesNow() {
    // The tiles are read as one contiguous block, so entry row * kSize + column is tile (column,
    // row), the indexing every expected vector uses.
    return std::vector<int>(&map().tiles[0][0], &map().tiles[0][0] + Map::kSize * Map::kSize);
  }

  // A world coordinate inside tile column (or row) [t]; tiles left of or above the map need
  // points 48 or more pixels out.
  static float insideTile(int t) {
    // Tile columns come from truncating division by 48, so tile 0 covers -47 to 47 and tile -1
    // starts at -48. insideTile(-1) is -58, which truncates to -1, while -10 would still be tile
    // 0.
    return static_cast<float>(t >= 0 ? t * 48 + 10 : t * 48 - 10);
  }

  // One editorInput call with a mouse press of [button] at the screen centre, the camera on
  // world point (camX, camY).
  void clickAt(Uint8 button, float camX, float camY) {
    // The platform lives for this one call, so its scripted frame feeds only this editorInput. The
    // press is at the centre of the 800 by 600 screen, where the world point is the camera point.
    ScriptedPlatform platform;
    platform.frame().mouseButton(button, true, 400, 300);
    game->editor.camX = camX;
    game->editor.camY = camY;
    game->editorInput();
  }
  // The same on tile (tx, ty).
  void clickTile(Uint8 button, int tx, int ty) {
    clickAt(button, insideTile(tx), insideTile(ty));
  }

  // One editorInput call with one key press.
  void pressKey(SDLKey key) {
    ScriptedPlatform platform;
    platform.frame().press(key);
    game->editorInput();
  }
};

struct LayCase {
  const char* name;
  Uint8 button;
  int sx, sy;
  float camX, camY;
  const char* message;
  int tx, ty;  // the tile laid; outside the map nothing changes
};

TEST_F(EditorTest, EveryButtonButTheRightLaysTheSelectedTileUnderTheMouse) {
  // The world point is the camera, cut to an int, plus the offset from (400, 300). Point 390,305
  // with camera 0 gives -10,5, tile (0,0); 350 gives -50, tile -1, a message but no tile. Camera
  // 1000.6,2000.9 gives 1000/48 = 20 and 2000/48 = 41. Point 799,599 with camera 3440,3541 gives
  // 3839/48 = 79 and 3840/48 = 80, a row past the map.
  const LayCase cases[] = {
      {"just left of the map", SDL_BUTTON_LEFT, 390, 305, 0, 0, "Laying tile at (0,0)\n", 0, 0},
      {"a tile left of the map", SDL_BUTTON_LEFT, 350, 305, 0, 0, "Laying tile at (-1,0)\n", -1,
       0},
      {"middle, camera cut", SDL_BUTTON_MIDDLE, 400, 300, 1000.6f, 2000.9f,
       "Laying tile at (20,41)\n", 20, 41},
      {"wheel up", SDL_BUTTON_WHEELUP, 0, 0, 400, 300, "Laying tile at (0,0)\n", 0, 0},
      {"wheel down", SDL_BUTTON_WHEELDOWN, 799, 599, 3440, 3541, "Laying tile at (79,80)\n", 79,
       80},
  };
  for (const LayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Zero bytes make every tile type 0, so each case starts from the same map whatever earlier
    // cases laid.
    std::memset(map().tiles, 0, sizeof map().tiles);
    game->editor.selectedTile = 7;
    // A pending fill corner is set to show that laying a tile with any button but the right one
    // leaves it in place.
    game->editor.fillCornerX = 3;
    game->editor.fillCornerY = 4;
    game->editor.camX = c.camX;
    game->editor.camY = c.camY;
    std::vector<int> expected = tilesNow();
    // Only a tile inside the map's 80 by 80 bounds changes; off-map cases expect the map
    // untouched, though the message is still printed.
    if (c.tx >= 0 && c.tx < 80 && c.ty >= 0 && c.ty < 80) expected[c.ty * 80 + c.tx] = 7;

    ScriptedPlatform platform;
    platform.frame().mouseButton(c.button, true, c.sx, c.sy);
    CaptureStdout();
    game->editorInput();
    EXPECT_EQ(GetCapturedStdout(), c.message);
    EXPECT_EQ(tilesNow(), expected);
    EXPECT_EQ(game->editor.fillCornerX, 3) << "a pending corner stays";
    EXPECT_EQ(game->editor.fillCornerY, 4);
  }
}

struct FillCase {
  const char* name;
  int x0, y0;                    // the first right-clicked tile, on the map
  float camX, camY;              // the world point of the second right click
  int left, top, right, bottom;  // the tiles that change: the rectangle's part inside the map
  int lines;                     // "Flood filling" lines, one per tile that changes
};

TEST_F(EditorTest, TwoRightClicksFillTheRectangleBetweenThemWithinTheMap) {
  // The camera is not held to the map, and far out the world point is held within the int
  // range: a second corner there lies some 44 million tiles away.
  const float far = 1e12f;
  // Expected tiles are the rectangle clipped to 0..79 on each axis. From (2,3) to the far point
  // gives columns 2..79 and rows 3..79, 78 × 77 tiles. insideTile(-2) and insideTile(-5) are tiles
  // (-2,-5), clipped to columns 0..3 and rows 0..4, 20 tiles.
  const FillCase cases[] = {
      {"corners in either order", 5, 7, insideTile(2), insideTile(3), 2, 3, 5, 7, 20},
      {"top-left corner first", 2, 3, insideTile(5), insideTile(7), 2, 3, 5, 7, 20},
      {"a single tile", 9, 9, insideTile(9), insideTile(9), 9, 9, 9, 9, 1},
      {"the far corner of the map", 79, 79, insideTile(78), insideTile(77), 78, 77, 79, 79, 6},
      {"past the far corner", 78, 78, insideTile(81), insideTile(79), 78, 78, 79, 79, 4},
      {"right of the map in its row", 78, 2, insideTile(80), insideTile(2), 78, 2, 79, 2, 2},
      {"left of and above the map", 3, 4, insideTile(-2), insideTile(-5), 0, 0, 3, 4, 20},
      {"far past the bottom right", 2, 3, far, far, 2, 3, 79, 79, 78 * 77},
      {"far past the top left", 1, 1, -far, -far, 0, 0, 1, 1, 4},
      {"far below, in the map's columns", 10, 70, insideTile(12), far, 10, 70, 12, 79, 30},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting per case clears any corner left by the previous case, so the first right click
    // below starts a new rectangle.
    game->editor.reset();
    std::memset(map().tiles, 0, sizeof map().tiles);
    game->editor.selectedTile = 5;
    std::vector<int> expected = tilesNow();
    for (int row = c.top; row <= c.bottom; row++)
      for (int column = c.left; column <= c.right; column++) expected[row * 80 + column] = 5;

    CaptureStdout();
    clickTile(SDL_BUTTON_RIGHT, c.x0, c.y0);
    // The first right click only records the corner; nothing is filled or printed yet.
    EXPECT_EQ(game->editor.fillCornerX, c.x0);
    EXPECT_EQ(game->editor.fillCornerY, c.y0);
    clickAt(SDL_BUTTON_RIGHT, c.camX, c.camY);
    std::string out = GetCapturedStdout();

    std::string lines;
    for (int i = 0; i < c.lines; i++) lines += "Flood filling\n";
    EXPECT_EQ(out, lines);
    EXPECT_EQ(tilesNow(), expected);
    // The second right click fills and then clears both corners to -1, so the next right click
    // starts a new rectangle.
    EXPECT_EQ(game->editor.fillCornerX, -1);
    EXPECT_EQ(game->editor.fillCornerY, -1);
  }
}

struct OffMapCase {
  const char* name;
  int x0, y0, x1, y1;  // the two right-clicked tiles, the first off the map
};

// A right click off the map is dropped rather than stored, so the next right click on the map
// becomes the first corner and fills nothing.
TEST_F(EditorTest, AFirstRightClickOffTheMapSetsNoCorner) {
  const OffMapCase cases[] = {
      {"left of the map, then on it", -1, 2, 2, 2},
      {"above the map, then on it", 4, -1, 3, 0},
      {"right of the map, then on it", 80, 5, 1, 1},
      {"below the map, then on it", 5, 80, 6, 6},
  };
  for (const OffMapCase& c : cases) {
    SCOPED_TRACE(c.name);
    game->editor.reset();
    std::memset(map().tiles, 0, sizeof map().tiles);
    game->editor.selectedTile = 5;
    const std::vector<int> before = tilesNow();

    CaptureStdout();
    clickTile(SDL_BUTTON_RIGHT, c.x0, c.y0);
    EXPECT_EQ(game->editor.fillCornerX, -1);
    EXPECT_EQ(game->editor.fillCornerY, -1);
    clickTile(SDL_BUTTON_RIGHT, c.x1, c.y1);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(tilesNow(), before);
    EXPECT_EQ(game->editor.fillCornerX, c.x1) << "the click on the map is the first corner";
    EXPECT_EQ(game->editor.fillCornerY, c.y1);
  }
}

// The left click on (20,20) lays tile 3 but leaves the corner at (5,7). The later right click then
// fills columns 2..5 and rows 3..7 with the newly selected type 4, so (6,7) just outside stays 0.
TEST_F(EditorTest, ALeftClickBetweenTheCornersLaysItsTileAndKeepsTheCorner) {
  game->editor.selectedTile = 3;
  clickTile(SDL_BUTTON_RIGHT, 5, 7);
  clickTile(SDL_BUTTON_LEFT, 20, 20);
  EXPECT_EQ(map().getTileAt(20, 20), 3);
  EXPECT_EQ(game->editor.fillCornerX, 5);
  game->editor.selectedTile = 4;
  clickTile(SDL_BUTTON_RIGHT, 2, 3);
  EXPECT_EQ(map().getTileAt(2, 3), 4);
  EXPECT_EQ(map().getTileAt(5, 7), 4);
  EXPECT_EQ(map().getTileAt(6, 7), 0);
}

TEST_F(EditorTest, EventsAfterTheFirstCornerWaitForTheNextFrame) {
  game->editor.selectedTile = 6;
  ScriptedPlatform platform;
  // The right click at 450,350 is 50 pixels right of and below the centre, tile (1,1) from a
  // camera at the origin; the left click at the centre is tile (0,0).
  platform.frame().mouseButton(SDL_BUTTON_RIGHT, true, 450, 350).mouseButton(SDL_BUTTON_LEFT,
                                                                            true, 400, 300);
  game->editorInput();
  EXPECT_EQ(game->editor.fillCornerX, 1);
  EXPECT_EQ(game->editor.fillCornerY, 1);
  EXPECT_EQ(map().getTileAt(0, 0), 0) << "the left click is still queued";
  // The second call reads the left click still queued from the same frame, and laying it keeps the
  // corner.
  game->editorInput();
  EXPECT_EQ(map().getTileAt(0, 0), 6);
  EXPECT_EQ(game->editor.fillCornerX, 1);
}

struct PaletteCase {
  int selected, top;
  SDLKey key;
  int selectedAfter, topAfter;
};

TEST_F(EditorTest, ZAndXMoveTheSelectionWithinTheTileSetAndThePaletteFollows) {
  // The expected values below rely on the fixture's tile count, so a changed fixture stops the
  // test here rather than giving misleading palette results.
  ASSERT_EQ(game->tiles->size(), kFixtureTiles);
  const int last = kFixtureTiles - 1;
  // 600 pixels hold 600 / 48 = 12 full slots, so slots run from paletteTop to paletteTop + 11.
  // Moving from 11 to 12 with top 0 pushes the top to 1, and moving from 12 to 11 with top 12
  // pulls it to 11.
  const PaletteCase cases[] = {
      {0, 0, SDLK_z, 0, 0},                  // nothing below tile 0
      {last, last - 11, SDLK_x, last, last - 11},  // nothing past the last image
      {11, 0, SDLK_x, 12, 1},                // 12 slots at a height of 600
      {12, 12, SDLK_z, 11, 11},
      {5, 0, SDLK_z, 4, 0},
      {5, 0, SDLK_x, 6, 0},
  };
  for (const PaletteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.selected << " key " << c.key);
    game->editor.selectedTile = c.selected;
    game->editor.paletteTop = c.top;
    pressKey(c.key);
    EXPECT_EQ(game->editor.selectedTile, c.selectedAfter);
    EXPECT_EQ(game->editor.paletteTop, c.topAfter);
  }
}

struct PaletteDraw {
  int index, x, y;
  bool operator==(const PaletteDraw& o) const {
    return index == o.index && x == o.x && y == o.y;
  }
};

std::ostream& operator<<(std::ostream& os, const PaletteDraw& d) {
  return os << "{" << d.index << " at " << d.x << "," << d.y << "}";
}

TEST_F(EditorTest, PaletteShowsTheTilesFromItsTopWithTheSelectedOneIndented) {
  struct Case {
    int top, selected;
    std::vector<PaletteDraw> draws;
  };
  std::vector<PaletteDraw> full;
  // With top 0, slot i shows tile i at y = i * 48, and only the selected tile 3 is drawn 20 pixels
  // to the right.
  for (int i = 0; i < 12; i++) full.push_back({i, i == 3 ? 20 : 0, i * 48});
  const Case cases[] = {
      {0, 3, full},
      {40, 44, {{40, 0, 0}, {41, 0, 48}, {42, 0, 96}, {43, 0, 144}, {44, 20, 192}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    game->editor.paletteTop = c.top;
    game->editor.selectedTile = c.selected;
    RecordingObserver observer;
    game->editorHUD();
    std::vector<PaletteDraw> drawn;
    // Only draws from the tile set count, and each palette tile must be scaled to 48 by 48.
    for (const SpriteDraw& d : observer.drawsOf(game->tiles)) {
      EXPECT_EQ(d.w, 48);
      EXPECT_EQ(d.h, 48);
      drawn.push_back({d.index, d.x, d.y});
    }
    EXPECT_EQ(drawn, c.draws);
  }
}

TEST_F(EditorTest, AnEmptyTileSetLeavesNothingToSelectOrShow) {
  SpriteManager* kept = game->tiles;
  SpriteManager empty("data/no-such-tiles");
  game->tiles = &empty;
  pressKey(SDLK_x);
  RecordingObserver observer;
  game->editorHUD();
  // The real set is put back before the checks so the fixture does not keep a pointer to this
  // stack object after it goes out of scope.
  game->tiles = kept;
  EXPECT_EQ(game->editor.selectedTile, 0);
  EXPECT_TRUE(observer.drawsOf(&empty).empty());
}

struct CoordinateCase {
  float camX, camY;
  int mouseX, mouseY;
  const char* line;
};

TEST_F(EditorTest, CoordinateLineShowsTheWorldPointAndTileUnderTheMouse) {
  // The world point is the camera plus the mouse offset from (400,300), cut to an int, and the
  // tile divides it by 48, truncating. Point 0,0 with camera 0 gives -400,-300 and tiles -8,-6;
  // 799,599 with camera 3000 gives 3399/48 = 70 and 3299/48 = 68.
  const CoordinateCase cases[] = {
      {100.7f, 250.2f, 400, 300, "100,250 (2, 5)"},  // the screen centre shows the camera
      {0, 0, 0, 0, "-400,-300 (-8, -6)"},
      {0, 0, 390, 305, "-10,5 (0, 0)"},
      {0, 0, 350, 305, "-50,5 (-1, 0)"},
      {3000, 3000, 799, 599, "3399,3299 (70, 68)"},
  };
  for (const CoordinateCase& c : cases) {
    SCOPED_TRACE(c.line);
    game->editor.camX = c.camX;
    game->editor.camY = c.camY;
    game->editor.mouseX = c.mouseX;
    game->editor.mouseY = c.mouseY;
    RecordingObserver observer;
    game->editorHUD();
    ASSERT_EQ(observer.texts.size(), 1u);
    EXPECT_EQ(observer.texts[0].font, game->font);
    EXPECT_EQ(observer.texts[0].text, c.line);
    EXPECT_EQ(observer.texts[0].x, 0);
    EXPECT_EQ(observer.texts[0].y, 0);
  }
}

TEST_F(EditorTest, MouseMotionMovesThePointTheCoordinateLineShows) {
  ScriptedPlatform platform;
  // Only the last motion event sets the mouse: 460,350 is 60,50 from the centre, tile (1,1) with
  // the camera at the origin.
  platform.frame().mouseMotion(10, 20).mouseMotion(460, 350);
  game->editorInput();
  EXPECT_EQ(game->editor.mouseX, 460);
  EXPECT_EQ(game->editor.mouseY, 350);
  RecordingObserver observer;
  game->editorHUD();
  EXPECT_TRUE(observer.printed("60,50 (1, 1)"));
}

TEST_F(EditorTest, HoldingHListsTheKeysUpFromTheBottom) {
  const int lh = game->font->getLineHeight();
  const int H = game->screenHeight;
  // The key list comes from editorInput itself; without H it prints nothing, not even the
  // coordinate line.
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    ScriptedPlatform platform;
    platform.frame();
    if (held) platform.hold(SDLK_h);
    RecordingObserver observer;
    game->editorInput();
    std::vector<std::pair<std::string, int>> printed;
    for (const TextPrint& t : observer.texts) {
      EXPECT_EQ(t.font, game->font);
      EXPECT_EQ(t.x, 0);
      printed.emplace_back(t.text, t.y);
    }
    std::vector<std::pair<std::string, int>> expected;
    if (held)
      expected = {{"Z/X: Scroll tile palette", H - 5 * lh},
                  {"Cursor keys/WASD: Scroll the map", H - 4 * lh},
                  {"   + SPACE: Scroll faster", H - 3 * lh},
                  {"F1: Load next map", H - 2 * lh},
                  {"F2: Save map to disk", H - lh}};
    EXPECT_EQ(printed, expected);
  }
}

struct ScrollCase {
  const char* name;
  std::vector<SDLKey> held;
  float dx, dy;
};

TEST_F(EditorTest, HeldKeysScrollTheCameraByTheFrameTime) {
  // A held key moves 355 pixels per second of frame time, and SPACE multiplies that by four, to
  // 1420. Up wins over down and left over right, and a diagonal moves 355 on each axis.
  const ScrollCase cases[] = {
      {"D", {SDLK_d}, 355, 0},
      {"right arrow", {SDLK_RIGHT}, 355, 0},
      {"A", {SDLK_a}, -355, 0},
      {"W", {SDLK_w}, 0, -355},
      {"down arrow", {SDLK_DOWN}, 0, 355},
      {"SPACE and S", {SDLK_SPACE, SDLK_s}, 0, 1420},
      {"up wins over down", {SDLK_s, SDLK_UP}, 0, -355},
      {"left wins over right", {SDLK_d, SDLK_LEFT}, -355, 0},
      {"diagonal, not scaled", {SDLK_w, SDLK_a}, -355, -355},
      {"SPACE alone", {SDLK_SPACE}, 0, 0},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    game->editor.camX = 1000;
    game->editor.camY = 1000;
    game->frameDelta = 1.0f;
    ScriptedPlatform platform;
    platform.frame();
    for (SDLKey key : c.held) platform.hold(key);
    game->editorInput();
    EXPECT_FLOAT_EQ(game->editor.camX, 1000 + c.dx);
    EXPECT_FLOAT_EQ(game->editor.camY, 1000 + c.dy);
  }
}

TEST_F(EditorTest, ASecondOfSpaceAndDMovesTheCamera1420PixelsWithoutAnimatingTiles) {
  map().animFrame = 1;
  map().animTimer = 0.1f;
  // The expected frameDelta of 0.1 for these frames shows the editor's frame time does not use
  // this divisor.
  game->timeDivisor = 3600.0f;  // slow motion left over from a game does not reach the editor
  ScriptedPlatform platform(100);
  platform.frame().hold(SDLK_SPACE).hold(SDLK_d);
  platform.frames(10).press(SDLK_ESCAPE);
  game->editorLoop();
  game->timeDivisor = 1000.0f;

  // The first frame has no frame time and the ten after it 0.1 s each, the last also taking the
  // Escape. Ten frames of 0.1 s at 1420 pixels per second add up to 1420.
  EXPECT_EQ(platform.swaps(), 11);
  EXPECT_NEAR(game->editor.camX, 1420.0f, 0.01f) << "the first frame has no frame time yet";
  EXPECT_FLOAT_EQ(game->editor.camY, 0.0f);
  EXPECT_FLOAT_EQ(game->frameDelta, 0.1f);
  EXPECT_EQ(map().animFrame, 1);
  EXPECT_FLOAT_EQ(map().animTimer, 0.1f);
}

TEST_F(EditorTest, EachFrameDrawsTheTilesAroundTheCutCameraThenTheOverlay) {
  // Tile (0,0) is drawn at the screen centre minus the cut camera: 400 - 100 = 300 and 300 - 47 =
  // 253.
  game->editor.camX = 100.9f;
  game->editor.camY = 47.5f;
  map().setTileAt(0, 0, 9);
  ScriptedPlatform platform;
  platform.frame().press(SDLK_ESCAPE);
  RecordingObserver observer;
  game->editorLoop();

  std::vector<SpriteDraw> draws = observer.drawsOf(game->tiles);
  ASSERT_GT(draws.size(), 12u);
  EXPECT_EQ(draws[0].index, 9);
  EXPECT_EQ(draws[0].x, 300) << "camera x 100.9 is taken as 100";
  EXPECT_EQ(draws[0].y, 253);
  // The last twelve tile-set draws are the palette, drawn after all map tiles. Map tiles start at
  // x 300 because nothing left of the map is drawn.
  const size_t palette = draws.size() - 12;
  for (size_t i = 0; i < palette; i++) EXPECT_GE(draws[i].x, 300) << "map tiles first";
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(draws[palette + i].index, i) << "then the palette";
    EXPECT_EQ(draws[palette + i].y, i * 48);
  }
  // The line adds before cutting: 100.9 - 400 = -299.1 and 47.5 - 300 = -252.5 become -299 and
  // -252.
  ASSERT_EQ(observer.texts.size(), 1u);
  EXPECT_EQ(observer.texts[0].text, "-299,-252 (-6, -5)") << "the line keeps the camera's fraction";
}

TEST_F(EditorTest, F2WritesTheMapFileOfTheCurrentNumber) {
  map().setTileAt(0, 0, 2);
  // Type 62 is written as 'A' + 62. The file for map number 1 is map1.dat, whose first letter 'D'
  // is type 3.
  map().setTileAt(79, 79, 62);
  CaptureStdout();
  pressKey(SDLK_F2);
  EXPECT_EQ(GetCapturedStdout(), "Saving map...\nWritten. closing\n");
  EXPECT_EQ(readFile("data/map0.dat"), mapText([](int c, int r) {
              return c == 0 && r == 0 ? 2 : (c == 79 && r == 79 ? 62 : 0);
            }));

  game->editor.mapNumber = 1;
  map().setTileAt(0, 0, 3);
  pressKey(SDLK_F2);
  EXPECT_EQ(readFile("data/map1.dat")[0], 'D');
}

TEST_F(EditorTest, AMapThatCannotBeWrittenIsNotReportedAsSaved) {
  // A folder at the file's path makes the write fail for a reason other than the tile types.
  makeDirs("data/map3.dat");  // a folder where the file would go
  struct Case {
    const char* name;
    int mapNumber;
    int type;
    const char* path;
    std::string before;
  };
  // The first case fails on a type the letter encoding cannot hold; the second sets a valid type,
  // so only the path fails. In both, only the first line is printed, an error goes to stderr and
  // the file keeps its old contents, an empty read for the folder.
  const Case cases[] = {
      {"a type no map file holds", 0, 70, "data/map0.dat", kMap0},
      {"a path that cannot be written", 3, 1, "data/map3.dat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game->editor.mapNumber = c.mapNumber;
    map().setTileAt(4, 4, c.type);
    CaptureStdout();
    CaptureStderr();
    pressKey(SDLK_F2);
    EXPECT_EQ(GetCapturedStdout(), "Saving map...\n");
    EXPECT_NE(GetCapturedStderr(), "");
    EXPECT_EQ(readFile(c.path), c.before) << "the old file stays whole";
  }
  std::remove("data/map3.dat");
}

TEST_F(EditorTest, F1LoadsTheNextMapAndFallsBackToMap0PastTheLast) {
  writeFile("data/map1.dat", kMap1);
  game->editor.selectedTile = 8;
  game->editor.paletteTop = 2;
  game->editor.camX = 123;
  game->editor.fillCornerX = 4;
  game->editor.fillCornerY = 5;
  map().setTileAt(10, 10, 9);  // an unsaved edit is dropped

  CaptureStdout();
  // F1 drops the unsaved edit and loads map 1 from kMap1, where (3,4) is 7.
  pressKey(SDLK_F1);
  EXPECT_EQ(GetCapturedStdout(), "Changing map to 1\nmap loaded....\n");
  EXPECT_EQ(game->editor.mapNumber, 1);
  EXPECT_EQ(map().getTileAt(10, 10), 0);
  EXPECT_EQ(map().getTileAt(3, 4), 7);

  CaptureStdout();
  CaptureStderr();
  // map2.dat is absent, so the editor reports it on stderr and falls back to map 0, though it
  // still prints that the map was loaded.
  pressKey(SDLK_F1);
  EXPECT_EQ(GetCapturedStdout(), "Changing map to 2\nmap loaded....\n");
  EXPECT_EQ(GetCapturedStderr(), "map file data/map2.dat is missing\n");
  EXPECT_EQ(game->editor.mapNumber, 0);
  EXPECT_EQ(map().getTileAt(0, 0), 2) << "map 0 is back";
  EXPECT_EQ(map().getTileAt(3, 4), 0);

  EXPECT_EQ(game->editor.selectedTile, 8) << "the editor's own state survives map changes";
  EXPECT_EQ(game->editor.paletteTop, 2);
  EXPECT_FLOAT_EQ(game->editor.camX, 123);
  EXPECT_EQ(game->editor.fillCornerX, 4);
  EXPECT_EQ(game->editor.fillCornerY, 5);
}

TEST_F(EditorTest, F1AfterTheLargestMapNumberGoesBackToMap0) {
  // The number after INT_MAX is 0 as printed, not an overflowed negative number, and map 0 is then
  // loaded.
  game->editor.mapNumber = INT_MAX;
  CaptureStdout();
  pressKey(SDLK_F1);
  EXPECT_EQ(GetCapturedStdout(), "Changing map to 0\nmap loaded....\n");
  EXPECT_EQ(game->editor.mapNumber, 0);
  EXPECT_EQ(map().getTileAt(0, 0), 2);
}

TEST_F(EditorTest, EscapeOrWindowCloseLeavesWithoutSaving) {
  // The first frame lays type 5 at (0,0) with a left click at the centre. The second ends the
  // loop, so the three frames after it never run and only two swaps happen.
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "window close" : "Escape");
    game->quitLoop = false;
    std::memset(map().tiles, 0, sizeof map().tiles);
    game->editor.selectedTile = 5;
    ScriptedPlatform platform;
    platform.frame().mouseButton(SDL_BUTTON_LEFT, true, 400, 300);
    platform.frame();
    if (close)
      platform.quit();
    else
      platform.press(SDLK_ESCAPE);
    platform.frames(3);
    game->editorLoop();
    EXPECT_TRUE(game->quitLoop);
    EXPECT_EQ(platform.swaps(), 2);
    EXPECT_EQ(map().getTileAt(0, 0), 5) << "the edit lives on in memory";
    // Leaving does not save: map0.dat still holds kMap0 without the new tile.
    EXPECT_EQ(readFile("data/map0.dat"), kMap0);
  }
}

}  // namespace
}  // namespace cryotest
